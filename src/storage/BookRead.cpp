// The company file into a book.

#include "storage/BookRead.h"

#include "storage/CompanionFiles.h"

#include "book/BankSide.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "book/PayPosting.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "storage/BookFile.h"
#include "storage/CellReaders.h"
#include "storage/Database.h"
#include "storage/FileCheck.h"
#include "storage/FileFacts.h"
#include "storage/JournalReaders.h"
#include "storage/Schema.h"
#include "storage/SchemaCheck.h"
#include "storage/TypedRowReader.h"

#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <optional>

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
    // What the save needs to know of the file: the rowids of the journal and payroll
    // tables of the program's layout, by table; the rows of the tables written whole;
    // the file's state; whether it has its price list.
    QHash<QString, std::vector<qint64>> rowids;
    // The rows of each journal and the payroll whose date is empty.
    QHash<QString, std::vector<qsizetype>> undated;
    QHash<QString, QList<QVariantList>> tables;
    // What the tables read with their rowids hold, for the check of the file after a step
    // on it that fails.
    QHash<QString, TableDigest> digests;
    QByteArray state;
    bool priceList = false;
};

class Loader {
  public:
    Loader(Database& db, const ReadOptions& options) : m_db(db), m_options(options) {}

    bool load(StagedBook& b) {
        // Everything is read inside one read transaction (the connection's own, when it
        // is inside one already), so that all of it comes from one state of the file.
        std::optional<ReadTransaction> held;
        if (!m_db.inTransaction()) {
            held.emplace(m_db);
            if (!held->active()) return failed();
        }
        if (!tableNames(m_db, &m_tables)) return failed();
        // The state the file is read in, which the next save finds it in when nobody else
        // wrote to it meanwhile.
        b.state = fileState(m_db);
        atReadingMoment(ReadingMoment::Begun);
        if (held) {
            bool read = false;
            if (sideBySide(b, &read)) return read && noteContentsAside(b);
        }
        return inTurn(b) && noteContents(b);
    }

    // What the file held as it was read, in the state the reading saw: the rows of the
    // journals and the payroll as read, every row of the rest read now. A file whose
    // contents cannot be noted is read all the same; a check after a failed save then has
    // nothing to hold the file against until the save notes them.
    bool noteContents(const StagedBook& b) {
        if (!contentsOf(m_db, b.digests, &m_contents)) m_contents = Database::Contents();
        return true;
    }

    // The same, once the readers have read the journals, on a thread of its own while the
    // book goes into its window: the tables they did not read (the price list above all,
    // a third as many rows as the journals) are digested through a connection that holds
    // the file in the state read, opened here, before this connection's read transaction
    // ends, so that no writer commits between the two.
    bool noteContentsAside(const StagedBook& b) {
        Database::FileIdentity identity;
        auto own = std::make_shared<Database>();
        if (!m_db.openFileIdentity(&identity) || !own->openSameState(m_db.path(), m_db.keySpec(), identity))
            return noteContents(b);
        m_contentsAside = [own, digests = b.digests] {
            Database::Contents contents;
            try {
                if (!contentsOf(*own, digests, &contents)) contents = Database::Contents();
            } catch (...) {
                contents = Database::Contents();
            }
            own->close();
            return contents;
        };
        return true;
    }

    qint64 countRows(bool* ok) {
        *ok = tableNames(m_db, &m_tables);
        return *ok ? sumRows(ok) : 0;
    }

    QString error() const { return m_error; }
    bool damaged() const { return m_damaged; }
    Database::Contents& contents() { return m_contents; }
    // The contents, when they are being worked out aside instead (noteContentsAside).
    std::function<Database::Contents()>& contentsAside() { return m_contentsAside; }
    bool stopped() const { return m_options.stop && m_options.stop->load(); }
    // The book's cash balance, summed as its journals were read.
    Money cashBalance() const { return m_bank.side + m_bank.own; }

  private:
    bool has(const QString& table) const { return m_tables.contains(table.toLower()); }

    // The rows of the counted tables among those already named.
    qint64 sumRows(bool* ok) {
        const PassingRead pass(m_db);
        qint64 total = 0;
        for (const QString& name : schema::countedTables()) {
            if (!has(name)) continue;
            qint64 rows = 0;
            if (!countTable(name, &rows)) {
                *ok = false;
                return 0;
            }
            total += rows;
        }
        *ok = true;
        return total;
    }

    // The rows `table` holds; false when they cannot be counted.
    bool countTable(const QString& table, qint64* rows) {
        Statement s = m_db.prepare(schema::table(table).countStatement());
        if (!s.isValid() || !s.next()) return false;
        *rows = s.integer(0);
        return true;
    }

    bool failed() {
        m_error = m_db.lastError();
        if (m_error.isEmpty()) m_error = QStringLiteral("unknown error");
        return false;
    }

    // Runs the plain select of a table. A table the file does not have (an older layout)
    // gives no result and its step is skipped; any other failure is an error.
    enum class Select { Rows, Missing, Failed };
    Select select(const QString& table, Statement* out, bool withRowids = false) {
        if (!has(table)) return Select::Missing;
        m_table = table;
        m_row = 0;
        const schema::Table& t = schema::table(table);
        *out = m_db.prepare(withRowids ? t.selectWithRowidsStatement() : t.selectAllStatement());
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

    // Steps a result of the table last selected; false after its last row, or when reading
    // failed or met a cell larger than a book's (then m_error).
    bool next(Statement& s) {
        if (s.next()) {
            ++m_row;
            const int large = s.oversizedColumn();
            if (large < 0) return true;
            m_cellRefused = true;
            return refuse(m_table, m_row, s, large, s.oversizedText(large));
        }
        if (s.failed()) failed();
        return false;
    }
    bool ended(const Statement& s) { return !s.failed() && !m_cellRefused; }

    void advanceBar(bool force = false) {
        if (m_options.rowsRead && (force || (m_rows & 1023) == 0))
            m_options.rowsRead(m_rows + m_journalRowsFrom->load());
    }

    bool loadRest(StagedBook& b) {
        return loadCompany(b) && loadPayroll(b) && loadSettings(b) && loadWholeTables(b);
    }

    // The tables the save writes whole as the file holds them, so that the save leaves
    // those whose rows stay the same alone. A table of another layout is not taken: the
    // save makes it anew.
    bool loadWholeTables(StagedBook& b) {
        for (const QString& name : schema::wholeTables()) {
            if (!ownLayout(name)) continue;
            Statement s;
            if (select(name, &s) != Select::Rows) return false;
            QList<QVariantList>& rows = b.tables[name];
            while (next(s)) {
                QVariantList row;
                row.reserve(s.columnCount());
                for (int c = 0; c < s.columnCount(); ++c)
                    row.append(storedValue(s, c));
                rows.append(std::move(row));
            }
            if (!ended(s)) return false;
        }
        b.priceList =
            ownLayout(QStringLiteral("PriceList")) && bookfile::madeAsNow(m_db, schema::table(u"PriceList"));
        return true;
    }

    // Every table through this connection, in turn.
    bool inTurn(StagedBook& b) {
        if (m_options.checkWhole && !bookfile::checkWhole(m_db, &m_error)) {
            m_damaged = true;
            return false;
        }
        if (m_options.counted && !m_countTold) {
            bool ok = false;
            const qint64 total = sumRows(&ok);
            if (!ok) return failed();
            m_options.counted(total);
            atReadingMoment(ReadingMoment::Counted);
        }
        for (const QString& name : schema::journalTables())
            if (!loadJournal(name, b.journals[name], b)) return false;
        if (!loadRest(b)) return false;
        advanceBar(true);
        return true;
    }

    // The readers the journals are shared among: as many as asked, else one per core.
    int readerCount() const { return m_options.threads > 0 ? m_options.threads : coresAvailable(); }

    // The journals are tables of their own: each is read in parts, the parts shared among
    // reader threads with read-only connections of their own, while this connection
    // reads the rest. False when the journals are to be read through this connection
    // instead (`read` is then left as it is); otherwise `read` tells whether the book
    // was read. Each reader makes sure it reads the file this connection holds, in the
    // state this connection's read transaction holds (see JournalReaders.h); when one
    // cannot, nothing the readers read is kept and everything is read again here.
    bool sideBySide(StagedBook& b, bool* read) {
        if (!Database::threadsAllowed() || !QFileInfo(m_db.path()).isFile() || readerCount() < 2)
            return false;
        // A file in WAL mode (another SQLite program may leave one so) shows each
        // connection the file as it was when the connection's transaction began, while
        // others commit beside it: connections begun one after the other could read two
        // states. This library cannot hand one connection's state to another, so such a
        // file is read through this connection alone.
        if (inWalMode(m_db)) return false;
        Database::FileIdentity identity;
        if (!m_db.openFileIdentity(&identity)) return false;
        // The readers begun at the program's start, when they read this file in the state
        // this transaction holds (and so planned the same tables); else readers of this
        // opening's own.
        std::unique_ptr<EarlyJournals> early = takeEarlyJournals(identity);
        std::vector<JournalTable> ownTables;
        std::optional<JournalReaders> ownReaders;
        if (early) {
            m_journalRowsFrom = &early->rowsRead;
        } else {
            ownTables = planJournals(m_db, m_tables, m_options.threads, m_options.smallestPart);
            // Pages this connection holds from earlier reads (the check of the file, the
            // plan) would stay beside the pages the journal connections read: the
            // opening's memory stays that of one copy of the file.
            m_db.releaseMemory();
            ownReaders.emplace(m_db, identity, ownTables, m_options.checkWhole, m_journalRows, readerCount(),
                               m_options.stop);
        }
        JournalReaders& readers = early ? *early->readers : *ownReaders;
        std::vector<JournalTable>& tables = early ? early->tables : ownTables;
        // The payroll rows are counted here while the journals' parts count theirs.
        qint64 payrollRows = 0;
        QString countError;
        if (has(QStringLiteral("Payroll")) && !countTable(QStringLiteral("Payroll"), &payrollRows))
            countError = m_db.lastError().isEmpty() ? QStringLiteral("unknown error") : m_db.lastError();
        const auto meanwhile = [this, &early] {
            if (early && stopped()) early->stop = true;
            if (turnDue()) {
                advanceBar(true);
                yieldNow();
            }
        };
        const qint64 journalRows = readers.waitCounted(meanwhile);
        if (m_options.counted && countError.isEmpty() && !readers.abandoned()) {
            m_options.counted(journalRows + payrollRows);
            m_countTold = true;
            atReadingMoment(ReadingMoment::Counted);
        }
        const bool rest = countError.isEmpty() && !stopped() && loadRest(b);
        // The rows of the tables the readers do not read are digested once they are done,
        // aside (noteContentsAside): here they would take the readers' processors.
        readers.waitAll(meanwhile);
        if (stopped()) {
            *read = false;
            return true;
        }
        if (readers.abandoned()) {
            // Read again from the start, through this connection alone, in the same state.
            const QByteArray state = b.state;
            b = StagedBook();
            b.state = state;
            m_rows = 0;
            m_journalRows = 0;
            m_journalRowsFrom = &m_journalRows;
            m_bank = BankTotals();
            m_error.clear();
            return false;
        }
        *read = false;
        // What the reading in turn would have met first is told: the file's check, the
        // count, then each journal's fault in the journals' order, then the rest's.
        if (!readers.damage().isEmpty()) {
            m_error = readers.damage();
            m_damaged = true;
            return true;
        }
        if (!countError.isEmpty()) {
            m_error = countError;
            return true;
        }
        for (JournalTable& table : tables) {
            for (const JournalPart& part : table.parts) {
                if (!part.error.isEmpty()) {
                    m_error = part.error;
                    return true;
                }
                if (!part.fault.why.isEmpty()) {
                    m_error =
                        QStringLiteral("the %1 table, %2.").arg(table.name, part.fault.text(part.offset));
                    return true;
                }
                m_bank += part.bank;
                for (const qsizetype r : part.undated)
                    b.undated[table.name].push_back(part.offset + r);
            }
            if (table.withRowids) {
                TableDigest& digest = b.digests[table.name];
                digest.rows = qint64(table.rows.size());
                for (const JournalPart& part : table.parts)
                    digest.sum += part.rowSum;
            }
            b.journals[table.name] = std::move(table.rows);
            if (table.withRowids) b.rowids[table.name] = std::move(table.rowids);
        }
        if (!rest) return true;
        advanceBar(true);
        *read = true;
        return true;
    }

    // A read transaction: everything read inside it comes from the state of the file it
    // found at its first read (the shared lock it takes then keeps writers from
    // committing to the file until it ends; in WAL mode, where they commit beside it, it
    // goes on seeing the state it began with). It writes nothing.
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

    // Whether the file's table has the program's layout.
    bool ownLayout(const QString& table) {
        return has(table) && schema::table(table).isLayoutOf(m_db.columns(table));
    }
    // A journal or the payroll of the program's layout is read with its rowids, and a
    // save writes only its rows that changed.
    bool readsRowids(const QString& table) { return has(table) && rowidLayout(m_db, table); }

    bool loadJournal(const QString& name, TypedRows& rows, StagedBook& b) {
        const bool withRowids = readsRowids(name);
        Statement s;
        const Select sel = select(name, &s, withRowids);
        if (sel == Select::Missing) return true;
        if (sel == Select::Failed) return false;
        // Room for every row at once: the rows are never moved while the table is read.
        qint64 expected = 0;
        countTable(name, &expected);
        QString problem;
        quint64 rowSum = 0;
        rows = readTypedJournalRows(
            s, name == u"Sales",
            [this](qsizetype n) {
                // Every few thousand rows, when a turn is due: the bar moves and the events get it.
                m_rows += n;
                if (!turnDue()) return;
                advanceBar(true);
                yieldNow();
            },
            expected, &problem, withRowids ? &b.rowids[name] : nullptr, &b.undated[name], &rowSum);
        if (!problem.isEmpty()) {
            m_error = QStringLiteral("the %1 table, %2.").arg(name, problem);
            return false;
        }
        if (withRowids) b.digests[name] = TableDigest{qint64(rows.size()), rowSum};
        if (s.failed()) failed();
        m_bank += bankTotals(name, rows.data(), rows.size());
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
        const QString table = QStringLiteral("Payroll");
        const bool withRowids = readsRowids(table);
        Statement s;
        const Select sel = select(table, &s, withRowids);
        if (sel == Select::Missing) return true;
        if (sel == Select::Failed) return false;
        const int n = s.columnCount() - (withRowids ? 1 : 0);
        std::vector<qint64>* rowids = withRowids ? &b.rowids[table] : nullptr;
        TableDigest digest;
        static const QList<int> texts{1, 2, 3, 20, 22, 25};
        while (next(s)) {
            countRow();
            if (rowids) {
                const qint64 rowid = s.integer(n);
                rowids->push_back(rowid);
                // Before any value is read as another kind than it is stored.
                digest.add(rowDigest(s, n, rowid));
            }
            ListRow row;
            row.cells.resize(26);
            for (int k = 0; k < 26 && k < n; ++k) {
                QString problem;
                if (k == 0 || k == 12) {
                    if (!checkedDateAt(s, k, &row.cells[k], &problem))
                        return refuse(QStringLiteral("Payroll"), b.payroll.size() + 1, s, k, problem);
                    if (k == 0 && row.cells[k].isEmpty()) b.undated[table].push_back(b.payroll.size());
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
        if (rowids) b.digests[table] = digest;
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
    // The count the progress reads: this reading's own, or that of the early readers it took.
    const std::atomic<qint64>* m_journalRowsFrom = &m_journalRows;
    QSet<QString> m_tables;
    // The table last selected and the rows stepped in it.
    QString m_table;
    qsizetype m_row = 0;
    bool m_cellRefused = false;
    QString m_error;
    bool m_damaged = false;
    bool m_countTold = false;
    Database::Contents m_contents;
    std::function<Database::Contents()> m_contentsAside;
    BankTotals m_bank;
};

void applyBook(Book& book, StagedBook& b) {
    // The rows of a table read with its rowids stand where the file holds them; any
    // other table is written whole at the next save.
    auto place = [&b](ListModel& list, const QString& table) {
        auto it = b.rowids.find(table);
        if (it == b.rowids.end() || it->size() != std::size_t(list.rowCount())) return;
        RowMarks& marks = list.fileRows();
        marks.settle(std::move(*it));
        // A row without a date stops a save until it has one, as a changed one does.
        for (const qsizetype r : b.undated.value(table))
            marks.altered(std::size_t(r), std::size_t(r));
    };
    for (Journal* journal : book.journals()) {
        journal->replaceAllTyped(std::move(b.journals[journal->name()]));
        place(*journal, journal->name());
    }
    book.PayJnl->replaceAll(std::move(b.payroll));
    place(*book.PayJnl, QStringLiteral("Payroll"));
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
    SavedFile& saved = book.savedFile;
    saved = SavedFile();
    saved.state = b.state;
    saved.tables = std::move(b.tables);
    // The price list a file of the program keeps was counted from its item rows.
    saved.priceList = b.priceList;
    saved.productRows = book.productRowsRevision();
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
    // Only for this reading: the connection goes on serving the book afterwards.
    if (options.stop) db.watchStatements(options.stop, options.turn);
    const bool loaded = loader.load(staged);
    if (options.stop) db.watchStatements(nullptr);
    if (!loaded || loader.stopped()) {
        if (outcome) {
            outcome->stopped = loader.stopped();
            outcome->error = outcome->stopped ? QString() : loader.error();
            outcome->damaged =
                !outcome->stopped && (loader.damaged() || companionfiles::isRefusal(outcome->error));
        }
        return false;
    }
    if (outcome) outcome->hasWindowSettings = staged.hasWindowSettings;
    applyBook(book, staged);
    if (loader.contentsAside())
        db.setContentsAside(std::move(loader.contentsAside()));
    else
        db.setContents(std::move(loader.contents()));
    if (outcome) outcome->cashBalance = loader.cashBalance();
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

} // namespace storage
