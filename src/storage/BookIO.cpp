// The company file into a book and a book into the company file.

#include "storage/BookIO.h"

#include "book/BankSide.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "book/PayPosting.h"
#include "book/Products.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "storage/BookFile.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "storage/Security.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

using namespace bookfile;

namespace storage {

namespace {

// Everything the loading reads, gathered before any of it reaches the window, so that a
// book that cannot be read whole is never shown in part.
struct StagedBook {
    QHash<QString, TypedRows> journals;
    QVector<ListRow> payroll;
    QString entityData;
    QString logoFile;
    QVector<ListRow> chart;
    QString payPrefs;
    QStringList taxes;
    QVector<ListRow> employees;
    QString payExpAccts, payAccruals, invoiceAccts, purchaseAccts;
    QStringList salesTaxRates;
    bool hasWindowSettings = false;
    QString windowSettings;
    QStringList jobList{QString()};
    QStringList queryArray{QString()};
    QStringList unpaidbills{QString()};
    QStringList checkList{QString()};
    QStringList paycheckList{QString()};
    QString checkLayout, paycheckLayout;
};

// A part of a journal table read on a thread of its own: the rows of a range of rowids
// (the whole table when the table is not split), made in place among the journal's rows.
struct JournalPart {
    qint64 first = 0, last = 0; // the rowids, when the table is split
    qsizetype count = 0;        // rows in the part
    qsizetype offset = 0;       // rows of the parts before it
    RowFault fault;             // a cell that cannot be read, its row counted within the part
    QString error;              // why the part could not be read otherwise
    BankTotals bank;            // what its rows add to the cash balance
};

// A journal table read in parts, side by side.
struct JournalTable {
    QString name;
    bool split = false;
    qint64 span = 0; // rowids from the first to the last, when split
    std::vector<JournalPart> parts;
    TypedRows rows;
    // Under the readers' lock: whether every rowid of the span holds a row, once known;
    // the parts whose rows are counted, and whether the table's rows have their room.
    bool densityKnown = false;
    bool dense = false;
    std::size_t counted = 0;
    bool roomMade = false;
};

// The journal tables the book has, each being read in parts on threads of their own
// from the moment this is made, and the file's whole check beside them; every thread
// has ended when it is gone. Each part counts its rows first; once every part of a
// table is counted, the table's rows get their room at once and each part makes its
// rows in its own stretch of them, so no row is ever moved or copied.
class JournalReaders {
  public:
    JournalReaders(const Database& db, std::vector<JournalTable>& tables, bool checkWhole,
                   std::atomic<qint64>& rowsRead)
        : m_tables(tables), m_rowsRead(rowsRead) {
        for (JournalTable& table : m_tables)
            m_parts += table.parts.size();
        m_threads.reserve(m_parts + 1);
        for (JournalTable& table : m_tables)
            for (JournalPart& part : table.parts)
                start([this, path = db.path(), key = db.key(), &table,
                       &part] { readPart(path, key, table, part); },
                      [this, &table, &part] {
                          part.error =
                              QStringLiteral("the %1 table could not be read: no thread could be started")
                                  .arg(table.name);
                          if (&part == &table.parts.front()) settleDensity(table, false);
                          counted(table, part, false);
                      });
        if (checkWhole)
            start(
                [this, path = db.path(), key = db.key()] {
                    bookfile::checkWhole(path, key, &m_damage);
                    finished();
                },
                [this, path = db.path(), key = db.key()] { bookfile::checkWhole(path, key, &m_damage); });
    }
    ~JournalReaders() { joinAll(); }
    JournalReaders(const JournalReaders&) = delete;
    JournalReaders& operator=(const JournalReaders&) = delete;

    // Waits until every part is counted: the number of rows they hold together.
    qint64 waitCounted() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_partsCounted == m_parts; });
        return m_rowsCounted;
    }
    // Waits until every part is read and the check is done; `meanwhile` runs every few
    // hundredths of a second on this thread (the progress window's turn).
    void waitAll(const std::function<void()>& meanwhile) {
        {
            std::unique_lock lock(m_mutex);
            while (m_done < tasks()) {
                m_changed.wait_for(lock, std::chrono::milliseconds(20));
                if (m_done == tasks() || !meanwhile) continue;
                lock.unlock();
                meanwhile();
                lock.lock();
            }
        }
        joinAll();
    }
    // What the whole check found wrong, for the user; empty for a sound file.
    const QString& damage() const { return m_damage; }

  private:
    // Runs `work` on a thread of its own; where no thread can be started, `instead` runs
    // here and the work counts as done.
    template <class Work, class Instead> void start(Work work, Instead instead) {
        try {
            m_threads.emplace_back(std::move(work));
        } catch (const std::system_error&) {
            instead();
            std::lock_guard lock(m_mutex);
            ++m_started; // done without a thread
            ++m_done;
        }
    }
    std::size_t tasks() const { return m_threads.size() + m_started; }
    void joinAll() {
        for (std::thread& t : m_threads)
            if (t.joinable()) t.join();
    }
    void finished() {
        std::lock_guard lock(m_mutex);
        ++m_done;
        m_changed.notify_all();
    }

    // Runs on a thread of its own: touches only its part, its table's rows once they have
    // room, and (under the lock) the counts.
    void readPart(const QString& path, const QByteArray& key, JournalTable& table, JournalPart& part) {
        Database db;
        auto failed = [&] {
            part.error = db.lastError().isEmpty() ? QStringLiteral("unknown error") : db.lastError();
        };
        const schema::Table& schemaTable = schema::table(table.name);
        const QString range = QStringLiteral(" where rowid between ?1 and ?2");
        auto statement = [&](const QString& sql) {
            Statement s = db.prepare(table.split ? sql + range : sql);
            if (s.isValid() && table.split) {
                s.bind(1, part.first);
                s.bind(2, part.last);
            }
            return s;
        };
        if (!db.openForReading(path, key)) {
            if (&part == &table.parts.front()) settleDensity(table, false);
            failed();
        } else if (!countPart(db, table, part, statement)) {
            failed();
        }
        counted(table, part, true);
        if (part.error.isEmpty()) {
            Statement s = statement(schemaTable.selectAllStatement());
            if (!s.isValid()) {
                failed();
            } else {
                const qsizetype read = readTypedJournalRowsInto(
                    s, table.name == u"Sales", table.rows.data() + part.offset, part.count,
                    [this](qsizetype n) { m_rowsRead += n; }, &part.fault);
                if (s.failed())
                    failed();
                else if (read != part.count && part.fault.why.isEmpty())
                    // The read transaction keeps every writer out: this does not happen.
                    part.error = QStringLiteral("the %1 table changed while it was read").arg(table.name);
                else if (table.name != u"Folios")
                    // Summed while the rows are at hand: the main window shows the balance first.
                    part.bank = bankTotals(table.rows.data() + part.offset, std::size_t(part.count),
                                           table.name == u"Cash");
            }
        }
        finished();
    }

    // The rows of the part. A table whose every rowid in its span holds a row, as a save
    // leaves it, has each part's count in its range: its first part counts the whole table
    // at once, which SQLite answers from its tree's pages without going through the rows,
    // while the other parts wait for what it finds. Otherwise each part counts its range.
    template <class Ranged>
    bool countPart(Database& db, JournalTable& table, JournalPart& part, const Ranged& ranged) {
        const QString whole = schema::table(table.name).countStatement();
        auto count = [](Statement s, qint64* n) {
            if (!s.isValid() || !s.next()) return false;
            *n = s.integer(0);
            return true;
        };
        qint64 rows = 0;
        if (!table.split) {
            if (!count(db.prepare(whole), &rows)) return false;
            part.count = qsizetype(rows);
            return true;
        }
        if (&part == &table.parts.front()) {
            const bool counted = count(db.prepare(whole), &rows);
            settleDensity(table, counted && rows == table.span);
            if (!counted) return false;
        } else {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&table] { return table.densityKnown; });
        }
        if (table.dense) {
            part.count = qsizetype(part.last - part.first + 1);
            return true;
        }
        if (!count(ranged(whole), &rows)) return false;
        part.count = qsizetype(rows);
        return true;
    }
    void settleDensity(JournalTable& table, bool dense) {
        std::lock_guard lock(m_mutex);
        table.dense = dense;
        table.densityKnown = true;
        m_changed.notify_all();
    }

    // The part's rows are counted: the last part of its table to be counted makes the
    // room of the whole table; a part that is to read its rows (`waits`) waits for it.
    void counted(JournalTable& table, JournalPart& part, bool waits) {
        std::unique_lock lock(m_mutex);
        m_rowsCounted += part.count;
        ++m_partsCounted;
        if (++table.counted == table.parts.size()) {
            qsizetype rows = 0;
            for (JournalPart& p : table.parts) {
                p.offset = rows;
                rows += p.count;
            }
            lock.unlock();
            table.rows.resize(std::size_t(rows));
            lock.lock();
            table.roomMade = true;
        }
        m_changed.notify_all();
        if (waits) m_changed.wait(lock, [&table] { return table.roomMade; });
    }

    std::vector<JournalTable>& m_tables;
    std::atomic<qint64>& m_rowsRead;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_parts = 0;
    std::size_t m_partsCounted = 0;
    qint64 m_rowsCounted = 0;
    std::size_t m_done = 0;
    std::size_t m_started = 0; // tasks done here for want of a thread
    QString m_damage;
};

class Loader {
  public:
    Loader(Database& db, const ReadOptions& options) : m_db(db), m_options(options) {}

    bool load(StagedBook& b) {
        if (!tableNames(m_db, &m_tables)) return failed();
        if (!sideBySide()) {
            if (m_options.checkWhole && !bookfile::checkWhole(m_db, &m_error)) {
                m_damaged = true;
                return false;
            }
            if (m_options.counted) {
                bool ok = false;
                const qint64 total = countRows(&ok);
                if (!ok) return failed();
                m_options.counted(total);
            }
            for (const QString& name : schema::journalTables())
                if (!loadJournal(name, b.journals[name])) return false;
            if (!loadRest(b)) return false;
            advanceBar(true);
            return true;
        }
        // The journals are tables of their own: each is read in parts, each part on a thread
        // of its own through a read-only connection, while this connection reads the rest.
        // This connection's read transaction, begun before any of them, keeps every writer
        // out until all are read, so together they read one state of the file.
        ReadTransaction held(m_db);
        if (!held.active()) return failed();
        std::vector<JournalTable> tables = planJournals();
        // Pages this connection holds from earlier reads (the check of the file, the plan)
        // would stay beside the pages the journal connections read: the opening's memory
        // stays that of one copy of the file.
        m_db.releaseMemory();
        JournalReaders readers(m_db, tables, m_options.checkWhole, m_journalRows);
        // The payroll rows are counted here while the journals' parts count theirs.
        qint64 payrollRows = 0;
        QString countError;
        if (has(QStringLiteral("Payroll"))) {
            Statement count = m_db.prepare(schema::table(QStringLiteral("Payroll")).countStatement());
            if (count.isValid() && count.next())
                payrollRows = count.integer(0);
            else
                countError = m_db.lastError().isEmpty() ? QStringLiteral("unknown error") : m_db.lastError();
        }
        const qint64 journalRows = readers.waitCounted();
        if (m_options.counted && countError.isEmpty()) m_options.counted(journalRows + payrollRows);
        const bool rest = countError.isEmpty() && loadRest(b);
        readers.waitAll([this] {
            if (turnDue()) {
                advanceBar(true);
                yieldNow();
            }
        });
        // What the reading in turn would have met first is told: the file's check, the
        // count, then each journal's fault in the journals' order, then the rest's.
        if (!readers.damage().isEmpty()) {
            m_error = readers.damage();
            m_damaged = true;
            return false;
        }
        if (!countError.isEmpty()) {
            m_error = countError;
            return false;
        }
        for (JournalTable& table : tables) {
            for (const JournalPart& part : table.parts) {
                if (!part.error.isEmpty()) {
                    m_error = part.error;
                    return false;
                }
                if (!part.fault.why.isEmpty()) {
                    m_error =
                        QStringLiteral("the %1 table, %2.").arg(table.name, part.fault.text(part.offset));
                    return false;
                }
                m_bank += part.bank;
            }
            b.journals[table.name] = std::move(table.rows);
        }
        if (!rest) return false;
        m_readSideBySide = true;
        advanceBar(true);
        return true;
    }

    qint64 countRows(bool* ok) {
        if (!tableNames(m_db, &m_tables)) {
            *ok = false;
            return 0;
        }
        const PassingRead pass(m_db);
        qint64 total = 0;
        for (const QString& name : schema::countedTables()) {
            if (!has(name)) continue;
            Statement s = m_db.prepare(schema::table(name).countStatement());
            if (!s.isValid() || !s.next()) {
                *ok = false;
                return 0;
            }
            total += s.integer(0);
        }
        *ok = true;
        return total;
    }

    QString error() const { return m_error; }
    bool damaged() const { return m_damaged; }
    // The cash balance of the journals read side by side; none when they were read in turn.
    std::optional<Money> cashBalance() const {
        if (!m_readSideBySide) return std::nullopt;
        return m_bank.side + m_bank.own;
    }

  private:
    bool has(const QString& table) const { return m_tables.contains(table.toLower()); }

    bool failed() {
        m_error = m_db.lastError();
        if (m_error.isEmpty()) m_error = QStringLiteral("unknown error");
        return false;
    }

    // Runs the plain select of a table. A table the file does not have (an older layout)
    // gives no result and its step is skipped; any other failure is an error.
    enum class Select { Rows, Missing, Failed };
    Select select(const QString& table, Statement* out) {
        if (!has(table)) return Select::Missing;
        *out = m_db.prepare(schema::table(table).selectAllStatement());
        if (out->isValid()) return Select::Rows;
        failed();
        return Select::Failed;
    }

    // Stops the opening at a value the book cannot read, naming its table, row and column.
    bool refuse(const QString& table, qsizetype row, const Statement& s, int column, const QString& problem) {
        m_error = QStringLiteral("the %1 table, row %2, column %3: %4.")
                      .arg(table)
                      .arg(row)
                      .arg(s.columnName(column), problem);
        return false;
    }

    // Steps a result; false after its last row, or when reading failed (then m_error).
    bool next(Statement& s) {
        if (s.next()) return true;
        if (s.failed()) failed();
        return false;
    }
    bool ended(const Statement& s) { return !s.failed(); }

    void advanceBar(bool force = false) {
        if (m_options.rowsRead && (force || (m_rows & 1023) == 0))
            m_options.rowsRead(m_rows + m_journalRows.load());
    }

    bool loadRest(StagedBook& b) { return loadCompany(b) && loadPayroll(b) && loadSettings(b); }

    // The journal tables the file has, in the order they are read, each split by its
    // rowids into parts of about equal size, so that together the parts keep the
    // machine's cores busy; a small book reads each journal whole.
    std::vector<JournalTable> planJournals() {
        std::vector<JournalTable> tables;
        std::vector<std::pair<qint64, qint64>> spans;
        qint64 total = 0;
        for (const QString& name : schema::journalTables()) {
            if (!has(name)) continue;
            JournalTable table;
            table.name = name;
            qint64 first = 0, span = 0;
            table.split = rowidSpan(name, &first, &span);
            table.span = span;
            if (table.split) total += span;
            spans.emplace_back(first, span);
            tables.push_back(std::move(table));
        }
        const qint64 threads =
            m_options.threads > 0 ? m_options.threads : std::max(1u, std::thread::hardware_concurrency());
        const qint64 partRows =
            std::max<qint64>({1, m_options.smallestPart, (total + threads - 1) / threads});
        for (std::size_t t = 0; t < tables.size(); ++t) {
            JournalTable& table = tables[t];
            const auto [first, span] = spans[t];
            const qint64 parts =
                table.split ? std::clamp<qint64>((span + partRows - 1) / partRows, 1, MostPartsOfATable) : 1;
            table.split = parts > 1;
            table.parts.resize(std::size_t(parts));
            // Spans shared out without a product that could pass the largest rowid.
            const qint64 each = span / parts, more = span % parts;
            qint64 from = first;
            for (qint64 k = 0; k < parts && table.split; ++k) {
                JournalPart& part = table.parts[std::size_t(k)];
                part.first = from;
                from += each + (k < more ? 1 : 0);
                part.last = from - 1;
            }
        }
        return tables;
    }
    static constexpr qint64 MostPartsOfATable = 64;

    // The first rowid of the table and how many rowids lie from there to its last; false
    // when the rowids cannot split it: an empty table, one without rowids, or one with a
    // column of its own named "rowid", which the ranges would then read in their place.
    bool rowidSpan(const QString& table, qint64* first, qint64* span) {
        for (const QString& column : m_db.columns(table))
            if (textEq(column, u"rowid")) return false;
        // Each in a select of its own, which SQLite answers from the ends of the table's
        // tree; asked together they would go through every row.
        const QString name = schema::table(table).nameText();
        Statement s = m_db.prepare(
            QStringLiteral("select (select min(rowid) from %1), (select max(rowid) from %1)").arg(name));
        if (!s.isValid() || !s.next() || s.isNull(0) || s.isNull(1)) return false;
        const qint64 lo = s.integer(0), hi = s.integer(1);
        qint64 width = 0;
        if (__builtin_sub_overflow(hi, lo, &width) || width == std::numeric_limits<qint64>::max())
            return false;
        *first = lo;
        *span = width + 1;
        return true;
    }

    // Whether the journals can be read side by side: the book is a file that other
    // connections can open, and this connection holds nothing they could not see.
    bool sideBySide() const {
        return Database::threadsAllowed() && !m_db.inTransaction() && QFileInfo(m_db.path()).isFile();
    }

    // A read transaction: the shared lock it takes at its first read keeps writers from
    // committing until it ends; it writes nothing.
    class ReadTransaction {
      public:
        explicit ReadTransaction(Database& db) : m_db(db) {
            m_active = db.exec(QStringLiteral("BEGIN")) && db.readable();
        }
        ~ReadTransaction() {
            if (m_db.inTransaction()) m_db.exec(QStringLiteral("COMMIT"));
        }
        bool active() const { return m_active; }

      private:
        Database& m_db;
        bool m_active = false;
    };

    void countRow() {
        ++m_rows;
        advanceBar();
    }

    bool loadJournal(const QString& name, TypedRows& rows) {
        Statement s;
        const Select sel = select(name, &s);
        if (sel == Select::Missing) return true;
        if (sel == Select::Failed) return false;
        // Room for every row at once: the rows are never moved while the table is read.
        qint64 expected = 0;
        if (Statement count = m_db.prepare(schema::table(name).countStatement());
            count.isValid() && count.next())
            expected = count.integer(0);
        QString problem;
        rows = readTypedJournalRows(
            s, name == u"Sales",
            [this](qsizetype n) {
                // Every few thousand rows, when a turn is due: the bar moves and the events get it.
                m_rows += n;
                if (!turnDue()) return;
                advanceBar(true);
                yieldNow();
            },
            expected, &problem);
        if (!problem.isEmpty()) {
            m_error = QStringLiteral("the %1 table, %2.").arg(name, problem);
            return false;
        }
        if (s.failed()) failed();
        return ended(s);
    }

    // The first row's column 0 of a single-value table; empty without a row.
    bool firstValue(const QString& table, QString* value, bool* present = nullptr) {
        Statement s;
        const Select sel = select(table, &s);
        if (present) *present = sel == Select::Rows;
        if (sel == Select::Missing) return true;
        if (sel == Select::Failed) return false;
        *value = next(s) ? textAt(s, 0) : QString();
        return ended(s);
    }

    // Column 0 of every row, appended to `list`.
    bool allValues(const QString& table, QStringList& list, bool* present = nullptr) {
        Statement s;
        const Select sel = select(table, &s);
        if (present) *present = sel == Select::Rows;
        if (sel == Select::Missing) return true;
        if (sel == Select::Failed) return false;
        while (next(s)) {
            list.append(textAt(s, 0));
            yieldToEvents();
        }
        return ended(s);
    }

    bool loadCompany(StagedBook& b) {
        if (!firstValue(QStringLiteral("Entity"), &b.entityData)) return false;
        if (!firstValue(QStringLiteral("EntityLogo"), &b.logoFile)) return false;
        {
            Statement s;
            const Select sel = select(QStringLiteral("AccountChart"), &s);
            if (sel == Select::Failed) return false;
            if (sel == Select::Rows) {
                while (next(s)) {
                    ListRow row;
                    QString budget, problem;
                    if (!checkedBoolAt(s, 2, &row.checked, &problem))
                        return refuse(QStringLiteral("AccountChart"), b.chart.size() + 1, s, 2, problem);
                    if (!checkedNumberTextAt(s, 3, &budget, &problem))
                        return refuse(QStringLiteral("AccountChart"), b.chart.size() + 1, s, 3, problem);
                    row.cells = {textAt(s, 0), textAt(s, 1), QString(), budget};
                    b.chart.append(std::move(row));
                    yieldToEvents();
                }
                if (!ended(s)) return false;
            }
        }
        if (!firstValue(QStringLiteral("PayrollPrefs"), &b.payPrefs)) return false;
        {
            QStringList rows;
            if (!allValues(QStringLiteral("PayrollTaxes"), rows)) return false;
            b.taxes = QStringList(Book::TaxSlots, QString());
            for (int i = 0; i < rows.size() && i < Book::TaxSlots; ++i) {
                QString text = rows.at(i);
                // Bracket rows of the older layout have six fields; the current one has
                // eight, the last two repeating the sixth.
                if (countFields(text) == 6) text += u'\t' + field(text, 6) + u'\t' + field(text, 6);
                b.taxes[i] = text;
            }
        }
        Statement s;
        const Select sel = select(QStringLiteral("Employees"), &s);
        if (sel == Select::Failed) return false;
        if (sel == Select::Rows) {
            const int n = s.columnCount();
            while (next(s)) {
                ListRow row;
                row.cells.resize(Book::EmployeeCells);
                for (int k = 0; k < Book::EmployeeCells && k < n; ++k)
                    row.cells[k] = textAt(s, k);
                b.employees.append(std::move(row));
                yieldToEvents();
            }
            if (!ended(s)) return false;
        }
        return true;
    }

    bool loadPayroll(StagedBook& b) {
        Statement s;
        const Select sel = select(QStringLiteral("Payroll"), &s);
        if (sel == Select::Missing) return true;
        if (sel == Select::Failed) return false;
        const int n = s.columnCount();
        static const QList<int> texts{1, 2, 3, 20, 22, 25};
        while (next(s)) {
            countRow();
            ListRow row;
            row.cells.resize(26);
            for (int k = 0; k < 26 && k < n; ++k) {
                QString problem;
                if (k == 0 || k == 12) {
                    if (!checkedDateAt(s, k, &row.cells[k], &problem))
                        return refuse(QStringLiteral("Payroll"), b.payroll.size() + 1, s, k, problem);
                } else if (texts.contains(k)) {
                    row.cells[k] = textAt(s, k);
                } else {
                    Money amount;
                    if (!checkedAmountAt(s, k, &amount, &problem))
                        return refuse(QStringLiteral("Payroll"), b.payroll.size() + 1, s, k, problem);
                    row.cells[k] = payrollCellText(k, amount);
                }
            }
            b.payroll.append(std::move(row));
            yieldToEvents();
        }
        return ended(s);
    }

    bool loadSettings(StagedBook& b) {
        // Payroll account settings: row 1 the expense accounts, row 2 the accruals.
        QStringList rows;
        if (!allValues(QStringLiteral("PayrollAccounts"), rows)) return false;
        b.payExpAccts = rows.value(0);
        b.payAccruals = rows.value(1);

        bool present = false;
        if (!firstValue(QStringLiteral("InvoiceAccounts"), &b.invoiceAccts, &present)) return false;
        if (present) {
            // A file of the older layout keeps its one tax rate in the sales settings.
            const QString name = textEq(field(b.invoiceAccts, 8), u"VATon") ? QStringLiteral("VAT Tax-")
                                                                            : QStringLiteral("Sales Tax-");
            b.salesTaxRates.append(name + field(b.invoiceAccts, 7));
        }
        if (!firstValue(QStringLiteral("PurchaseAccounts"), &b.purchaseAccts)) return false;
        QStringList taxes;
        if (!allValues(QStringLiteral("SalesTaxes"), taxes, &present)) return false;
        if (present) b.salesTaxRates = taxes;
        if (!firstValue(QStringLiteral("WindowSettings"), &b.windowSettings, &b.hasWindowSettings))
            return false;
        if (!allValues(QStringLiteral("JobList"), b.jobList)) return false;

        Statement s;
        const Select sel = select(QStringLiteral("Queries"), &s);
        if (sel == Select::Failed) return false;
        if (sel == Select::Rows) {
            while (next(s)) {
                b.queryArray.append(textAt(s, 0) + u'\t' + textAt(s, 1));
                yieldToEvents();
            }
            if (!ended(s)) return false;
            // Leading entries without query text (the saved placeholder among them) go.
            while (b.queryArray.size() > 1 && field(b.queryArray.at(1), 1).isEmpty())
                b.queryArray.removeAt(1);
        }
        if (!allValues(QStringLiteral("Unpaids"), b.unpaidbills)) return false;
        while (b.unpaidbills.size() > 1 && b.unpaidbills.at(1).isEmpty())
            b.unpaidbills.removeAt(1);

        QStringList queue;
        if (!allValues(QStringLiteral("ChecksToPrint"), queue)) return false;
        if (!queue.isEmpty()) b.checkLayout = queue.takeFirst();
        b.checkList += queue;
        queue.clear();
        if (!allValues(QStringLiteral("PayrollToPrint"), queue)) return false;
        if (!queue.isEmpty()) b.paycheckLayout = queue.takeFirst();
        b.paycheckList += queue;
        return true;
    }

    Database& m_db;
    const ReadOptions& m_options;
    qint64 m_rows = 0;
    // The rows the journal threads have read so far.
    std::atomic<qint64> m_journalRows = 0;
    QSet<QString> m_tables;
    QString m_error;
    bool m_damaged = false;
    bool m_readSideBySide = false;
    BankTotals m_bank;
};

void applyBook(Book& book, StagedBook& b) {
    for (Journal* journal : book.journals())
        journal->replaceAllTyped(std::move(b.journals[journal->name()]));
    book.PayJnl->replaceAll(std::move(b.payroll));
    book.entityData = b.entityData;
    book.LogoFile = b.logoFile;
    book.chart->replaceAll(std::move(b.chart));
    book.PayPrefs = b.payPrefs;
    if (!b.taxes.isEmpty()) book.Taxes = b.taxes;
    book.employees->replaceAll(std::move(b.employees));
    book.PayExpAccts = b.payExpAccts;
    book.PayAccruals = b.payAccruals;
    book.InvoiceAccts = b.invoiceAccts;
    book.PurchaseAccts = b.purchaseAccts;
    book.SalesTaxRates = b.salesTaxRates;
    book.windowSettings = b.hasWindowSettings ? b.windowSettings : QString();
    book.JobList = b.jobList;
    book.queryArray = b.queryArray;
    book.unpaidbills = b.unpaidbills;
    book.checkList = b.checkList;
    book.paycheckList = b.paycheckList;
    book.checkLayout = b.checkLayout;
    book.paycheckLayout = b.paycheckLayout;
    // Counted from the rows when first needed: an opening does not wait for them.
    book.forgetProducts();
}

} // namespace

bool countRows(Database& db, qint64* total, QString* error) {
    const ReadOptions none;
    Loader loader(db, none);
    bool ok = false;
    *total = loader.countRows(&ok);
    if (!ok && error) *error = db.lastError();
    return ok;
}

bool readBook(Database& db, Book& book, const ReadOptions& options, ReadOutcome* outcome) {
    StagedBook staged;
    Loader loader(db, options);
    if (!loader.load(staged)) {
        if (outcome) {
            outcome->error = loader.error();
            outcome->damaged = loader.damaged();
        }
        return false;
    }
    if (outcome) outcome->hasWindowSettings = staged.hasWindowSettings;
    applyBook(book, staged);
    if (outcome) outcome->cashBalance = loader.cashBalance() ? *loader.cashBalance() : book.cashBalance();
    return true;
}

bool readBook(Database& db, Book& book, QString* error, bool* hasWindowSettings,
              const std::function<void(qint64)>& rowsRead) {
    ReadOptions options;
    options.rowsRead = rowsRead;
    ReadOutcome outcome;
    const bool read = readBook(db, book, options, &outcome);
    if (!read && error) *error = outcome.error;
    if (hasWindowSettings) *hasWindowSettings = outcome.hasWindowSettings;
    return read;
}

bool createTables(Database& db, QString* error) {
    // One transaction for all of them: one write to the disk rather than one per table.
    Transaction tx(db);
    for (const schema::Table& t : schema::tables()) {
        if (!db.exec(t.createStatement())) {
            if (error) *error = db.lastError();
            return false;
        }
    }
    if (tx.active() && !tx.commit()) {
        if (error) *error = db.lastError();
        return false;
    }
    return true;
}

namespace {

// A cell of a row read in place; the empty text past the row's last cell.
const QString& cellOf(const QStringList& cells, int k) {
    static const QString none;
    return k < cells.size() ? cells.at(k) : none;
}

// A row whose date does not read, described for the user.
QString describeUndated(const ListModel& list, int r) {
    const Journal* journal = qobject_cast<const Journal*>(&list);
    const QString name = !journal                     ? QStringLiteral("payroll")
                         : journal->name() == u"Cash" ? QStringLiteral("bank")
                                                      : journal->name();
    return QStringLiteral("Row %1 of the %2 journal (date \"%3\", %4 \"%5\", ref \"%6\") has no date "
                          "that can be read.")
        .arg(r + 1)
        .arg(name, list.cell(r, 0), journal ? QStringLiteral("description") : QStringLiteral("name"),
             list.cell(r, 1), list.cell(r, 2));
}

// Raised inside the writing when a statement fails; the whole save is rolled back.
struct WriteError {
    QString message;
};

// Drop statements for every trigger and view in the database `in` ("" for the main
// one, "newbook." for an attached one). Their names come from the file, so each is
// quoted as an identifier, never spliced in as it is.
bool foreignCodeDrops(Database& db, const QString& in, QStringList* drops) {
    Statement s = db.prepare(QStringLiteral("select type, name from %1sqlite_master "
                                            "where type in ('trigger', 'view')")
                                 .arg(in));
    while (s.isValid() && s.next()) {
        QString name = s.text(1);
        name.replace(u'"', QStringLiteral("\"\""));
        drops->append(
            QStringLiteral("drop %1 if exists %2\"%3\"")
                .arg(s.text(0) == u"view" ? QStringLiteral("view") : QStringLiteral("trigger"), in, name));
    }
    return s.isValid() && !s.failed();
}

class Writer {
  public:
    Writer(Database& db, const Book& book, const QString& windowSettings, const QString& password)
        : m_db(db), m_b(book), m_windowSettings(windowSettings), m_password(password) {}

    void writeBook() {
        dropForeignCode();
        const schema::Table& priceList = schema::table(u"PriceList");
        if (columnsOf(priceList)) run(priceList.dropStatement());
        run(priceList.createStatement());

        writeJournal(*m_b.Cash);
        writeQueue(u"ChecksToPrint", m_b.checkLayout, m_b.checkList);
        writeQueue(u"PayrollToPrint", m_b.paycheckLayout, m_b.paycheckList);
        for (const Journal* journal : {m_b.Folios, m_b.General, m_b.Purchases, m_b.Retail, m_b.Sales})
            writeJournal(*journal);

        writeValues(u"Entity", {m_b.entityData});
        writeValues(u"EntityLogo", m_b.LogoFile.isEmpty() ? QStringList() : QStringList{m_b.LogoFile});
        writeChart();

        writeValues(u"PayrollPrefs", m_b.PayPrefs.isEmpty() ? QStringList() : QStringList{m_b.PayPrefs});
        QStringList taxes = m_b.Taxes;
        taxes.resize(Book::TaxSlots - 1);
        writeValues(u"PayrollTaxes", taxes);
        writeRows(u"Employees", *m_b.employees);
        writePayroll();
        writeValues(u"PayrollAccounts", {m_b.PayExpAccts, m_b.PayAccruals});

        writeValues(u"InvoiceAccounts",
                    m_b.InvoiceAccts.isEmpty() ? QStringList() : QStringList{m_b.InvoiceAccts});
        writeValues(u"PurchaseAccounts",
                    m_b.PurchaseAccts.isEmpty() ? QStringList() : QStringList{m_b.PurchaseAccts});
        writeValues(u"SalesTaxes", m_b.SalesTaxRates);
        writeValues(u"WindowSettings", {m_windowSettings});
        writeValues(u"JobList", m_b.JobList.mid(1));
        writeQueries();
        writeValues(u"Unpaids", m_b.unpaidbills.mid(1));
        writeValues(u"Security", {m_password.isEmpty() ? QString() : security::makeVerifier(m_password)});

        // Kept empty, but a file of the program always has it.
        const schema::Table& descriptionary = schema::table(u"Descriptionary");
        if (!columnsOf(descriptionary)) run(descriptionary.createStatement());

        QString error;
        if (!insertProducts(m_db, m_b.countedProducts().rows(), &error)) throw WriteError{error};
    }

  private:
    void run(const QString& sql) {
        if (!m_db.exec(sql)) throw WriteError{m_db.lastError()};
    }

    // The program makes no triggers or views: any in the file came from elsewhere and
    // is left out of the saved book.
    void dropForeignCode() {
        QStringList drops;
        if (!foreignCodeDrops(m_db, QString(), &drops)) throw WriteError{m_db.lastError()};
        for (const QString& drop : std::as_const(drops))
            run(drop);
    }

    // The number of columns the file lists for the table; 0 when it has none.
    int columnsOf(const schema::Table& t) { return int(m_db.columns(t.nameText()).size()); }

    // Empties the table, or makes it anew in its current layout when the file has
    // another layout or none: every row is written again from memory, so nothing is
    // lost by the rebuild.
    Statement prepareTable(const schema::Table& t) {
        const QStringList present = m_db.columns(t.nameText());
        bool same = present.size() == t.columnCount();
        const QStringList names = t.columnNames();
        for (int i = 0; same && i < names.size(); ++i)
            same = textEq(present.at(i), names.at(i));
        if (same) {
            run(t.deleteStatement());
        } else {
            if (!present.isEmpty()) run(t.dropStatement());
            run(t.createStatement());
        }
        Statement insert = m_db.prepare(t.insertStatement());
        if (!insert.isValid()) throw WriteError{m_db.lastError()};
        return insert;
    }

    void insertRow(Statement& insert, const schema::Table& t) {
        if (!insert.run()) throw WriteError{t.nameText() + QStringLiteral(": ") + m_db.lastError()};
    }

    void writeValues(QStringView table, const QStringList& values) {
        const schema::Table& t = schema::table(table);
        Statement insert = prepareTable(t);
        for (const QString& v : values) {
            insert.bind(1, v);
            insertRow(insert, t);
            yieldToEvents();
        }
    }

    void writeQueue(QStringView table, const QString& layout, const QStringList& queue) {
        writeValues(table, QStringList{layout} + queue.mid(1));
    }

    void writeQueries() {
        const schema::Table& t = schema::table(u"Queries");
        Statement insert = prepareTable(t);
        for (const QString& q : std::as_const(m_b.queryArray)) {
            insert.bind(1, field(q, 1));
            // The field, and the range of a query kept with one: the reader joins the
            // columns with a TAB again, and an older book's field stands alone.
            insert.bind(2, q.section(u'\t', 1));
            insertRow(insert, t);
            yieldToEvents();
        }
    }

    void writeRows(QStringView table, const ListModel& list) {
        const schema::Table& t = schema::table(table);
        Statement insert = prepareTable(t);
        for (const ListRow& row : list.rows()) {
            for (int c = 0; c < t.columnCount(); ++c)
                insert.bind(c + 1, row.cells.value(c));
            insertRow(insert, t);
            yieldToEvents();
        }
    }

    void writeChart() {
        const schema::Table& t = schema::table(u"AccountChart");
        Statement insert = prepareTable(t);
        for (const ListRow& row : m_b.chart->rows()) {
            insert.bind(1, row.cells.value(0));
            insert.bind(2, row.cells.value(1));
            insert.bind(3, row.checked);
            // An empty budget stays empty, so the chart reads back as it was.
            const QString budget = row.cells.value(3);
            if (budget.isEmpty())
                insert.bindNull(4);
            else
                insert.bind(4, readNumber(budget));
            insertRow(insert, t);
            yieldToEvents();
        }
    }

    // An amount beyond the book's range is refused, never written as another number or
    // as an empty cell.
    // `shown` makes the amount's text for the message only: a journal row has none at hand.
    template <class Shown>
    static double checked(Money value, const Shown& shown, const schema::Table& t, qsizetype row) {
        if (!value.isValid())
            throw WriteError{
                QStringLiteral("Row %1 of the %2 table holds the amount \"%3\", beyond the largest "
                               "the book holds (%4).")
                    .arg(row + 1)
                    .arg(t.nameText(), shown(), largestAmountText())};
        return value.toDouble();
    }
    static double amount(const QString& cell, const schema::Table& t, qsizetype row) {
        return checked(
            readAmount(cell), [&] { return cell; }, t, row);
    }

    // One pass per journal: each row's date is checked as its row is written, and a
    // row whose date does not read stops the save (the whole transaction is dropped).
    void writeJournal(const Journal& journal) {
        const schema::Table& t = schema::table(journal.name());
        Statement insert = prepareTable(t);
        const bool clearedFlag = journal.keepsChecks();
        const int last = journal.isSales() ? 13 : 12;
        const TypedRows& rows = journal.typedRows();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const TypedRow& row = rows[r];
            const qint64 day = row.readDay();
            if (day == TypedRow::NoDay) throw WriteError{describeUndated(journal, int(r))};
            insert.bind(1, isoDate(QDate::fromJulianDay(day)));
            insert.bind(2, row.description);
            insert.bind(3, row.ref);
            insert.bind(4, row.account);
            for (const int c : {Journal::Debit, Journal::Credit})
                insert.bind(c + 1, checked(
                                       row.amount(c), [&] { return row.text(c); }, t, qsizetype(r)));
            insert.bind(7, clearedFlag && row.checked);
            insert.bind(8, row.jnl);
            insert.bind(9, row.title);
            const QString none;
            auto more = [&](int k) -> const QString& {
                return k - 9 < row.more.size() ? row.more.at(k - 9) : none;
            };
            // A folio or invoice line's taxable mark is a word, not an amount: kept as
            // written, so the line re-opens taxed after the book is saved.
            const QString& taxable = more(Journal::Taxable);
            if (textEq(taxable, u"Tx"))
                insert.bind(10, taxable);
            else
                insert.bind(10, taxable.isEmpty() ? 0.0 : amount(taxable, t, qsizetype(r)));
            for (int k = Journal::Memo; k <= last; ++k)
                insert.bind(k + 1, more(k));
            insertRow(insert, t);
            yieldToEvents();
        }
    }

    void writePayroll() {
        const schema::Table& t = schema::table(u"Payroll");
        Statement insert = prepareTable(t);
        static const QList<int> texts{1, 2, 3, 20, 22, 25};
        for (qsizetype r = 0; r < m_b.PayJnl->rows().size(); ++r) {
            const QStringList& c = m_b.PayJnl->rows().at(r).cells;
            for (int k = 0; k < 26; ++k) {
                if (k == 0) {
                    insert.bind(1, isoDate(parseDate(cellOf(c, 0))));
                } else if (k == 12) {
                    const QDate end = parseDate(cellOf(c, 12));
                    if (end.isValid())
                        insert.bind(13, isoDate(end));
                    else
                        insert.bindNull(13);
                } else if (texts.contains(k)) {
                    insert.bind(k + 1, cellOf(c, k));
                } else {
                    insert.bind(k + 1, amount(cellOf(c, k), t, r));
                }
            }
            insertRow(insert, t);
            yieldToEvents();
        }
    }

    Database& m_db;
    const Book& m_b;
    const QString& m_windowSettings;
    const QString& m_password;
};

} // namespace

QString undatedRow(const Book& book) {
    for (const Journal* list : book.journals()) {
        const TypedRows& rows = list->typedRows();
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (rows[r].readDay() == TypedRow::NoDay) return describeUndated(*list, int(r));
    }
    for (int r = 0; r < book.PayJnl->rowCount(); ++r)
        if (!parseDate(book.PayJnl->cell(r, 0)).isValid()) return describeUndated(*book.PayJnl, r);
    return QString();
}

const QString FileChangedMessage =
    QStringLiteral("The file was changed by another program since this book was opened or last saved.");

bool writeBook(Database& db, const Book& book, const QString& windowSettings, const QString& password,
               QString* error) {
    if (!db.begin()) {
        *error = db.lastError();
        return false;
    }
    // Checked again inside the transaction, which keeps every other writer out until
    // the book is written.
    if (db.fileChanged()) {
        *error = FileChangedMessage;
        db.rollback();
        return false;
    }
    try {
        Writer(db, book, windowSettings, password).writeBook();
    } catch (const WriteError& e) {
        *error = e.message;
        db.rollback();
        return false;
    } catch (const std::exception& e) {
        *error = QString::fromLocal8Bit(e.what());
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        *error = db.lastError();
        db.rollback();
        return false;
    }
    return true;
}

bool writeBookFile(const Book& book, const QString& target, const QString& windowSettings,
                   const QString& password, QString* error) {
    // The whole book goes into a new file beside the target through a connection of its
    // own; only a complete file takes the target's place.
    const QString scratch = scratchPathBeside(target);
    QString why;
    bool ok = false;
    {
        Database db;
        ok = db.open(scratch, true, security::passwordKey(password));
        if (!ok)
            why = withFolderProblem(db.lastError(), target);
        else
            ok = createTables(db, &why) && writeBook(db, book, windowSettings, password, &why);
    }
    if (ok) ok = replaceFile(scratch, target, &why);
    if (!ok) {
        removeScratch(scratch);
        if (error) *error = why;
    }
    return ok;
}

bool insertProducts(Database& db, const QVector<ProductRow>& rows, QString* error) {
    Statement insert = db.prepare(schema::table(u"PriceList").insertStatement());
    if (!insert.isValid()) {
        if (error) *error = db.lastError();
        return false;
    }
    for (const ProductRow& r : rows) {
        insert.bind(1, r.description);
        insert.bind(2, r.price);
        insert.bind(3, r.cost);
        insert.bind(4, r.sold);
        insert.bind(5, r.pchs);
        insert.bind(6, r.incAcct);
        insert.bind(7, r.purchAcct);
        if (!insert.run()) {
            if (error) *error = db.lastError();
            return false;
        }
    }
    return true;
}

// The stored value of the book's Security table: its first row, empty without one.
// False when the table cannot be read (an older file without it).
bool storedSecurityValue(Database& db, QString* value) {
    QSet<QString> names;
    const schema::Table& t = schema::table(u"Security");
    if (!tableNames(db, &names) || !names.contains(t.nameText().toLower())) return false;
    Statement s = db.prepare(t.selectAllStatement());
    if (!s.isValid()) return false;
    *value = s.next() ? s.text(0) : QString();
    return !s.failed();
}

bool protectBook(Database& ledger, const QString& f, const QString& password, QString* error) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // The book is exported whole into a new file with the new key (none to decrypt), the
    // new password's verifier is written into that copy, and the copy then takes the
    // place of the file. The file never holds the new encryption with the old verifier.
    const QByteArray newKey = security::passwordKey(password);
    const QString stored = password.isEmpty() ? QString() : security::makeVerifier(password);
    const QString scratch = scratchPathBeside(f);
    const QString alias = QStringLiteral("newbook");
    const QString in = alias + u'.';
    const schema::Table& t = schema::table(u"Security");

    // The book's connection may not create files; the new one starts as an empty file.
    if (QFile empty(scratch); !empty.open(QIODevice::WriteOnly)) return fail(empty.errorString());
    Statement attach = ledger.prepare(QStringLiteral("attach database ?1 as newbook key ?2"));
    attach.bind(1, scratch);
    attach.bind(2, QString::fromUtf8(newKey));
    if (!attach.run()) {
        const QString why = ledger.lastError();
        removeScratch(scratch);
        return fail(why);
    }
    auto detach = [&ledger, alias] {
        Statement d = ledger.prepare(QStringLiteral("detach database ?1"));
        d.bind(1, alias);
        return d.run();
    };
    bool ok = false;
    QString why;
    {
        Statement exportBook = ledger.prepare(QStringLiteral("select sqlcipher_export(?1)"));
        exportBook.bind(1, alias);
        ok = exportBook.isValid() && exportBook.run();
        // Triggers and views travel with the export; none of them is the program's.
        QStringList drops;
        ok = ok && foreignCodeDrops(ledger, in, &drops);
        for (const QString& drop : std::as_const(drops))
            ok = ok && ledger.exec(drop);
        if (ok) {
            const QString create = t.createStatement(in).replace(
                QStringLiteral("create table "), QStringLiteral("create table if not exists "));
            ok = ledger.exec(create) && ledger.exec(t.deleteStatement(in));
        }
        if (ok) {
            Statement insert = ledger.prepare(t.insertStatement(in));
            insert.bind(1, stored);
            ok = insert.isValid() && insert.run();
        }
        if (!ok) why = ledger.lastError();
    }
    if (!detach() && ok) {
        ok = false;
        why = ledger.lastError();
    }
    if (!ok) {
        removeScratch(scratch);
        return fail(why);
    }
    const QByteArray oldKey = ledger.key();
    ledger.close();
    if (!replaceFile(scratch, f, &why)) {
        removeScratch(scratch);
        ledger.open(f, false, oldKey);
        return fail(why);
    }
    // Saving goes on through this connection, with the key the file now has.
    if (!ledger.open(f, false, newKey) || !ledger.readable())
        return fail(QStringLiteral("The file cannot be read after the change."));
    return true;
}

} // namespace storage
