#include "storage/JournalReaders.h"

#include "book/Text.h"
#include "book/ThreadAside.h"
#include "storage/BookFile.h"
#include "storage/BookRead.h"
#include "storage/Database.h"
#include "storage/FileFacts.h"
#include "storage/Schema.h"
#include "storage/TypedRowReader.h"

#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

using namespace bookfile;

namespace storage {

namespace {

constexpr qint64 MostPartsOfATable = 64;
// The parts shrink as the reading goes on: each about the rows left over this many times
// the threads. A thread that is done takes the next part, so the early parts may be
// large; the last ones are small, and the threads end within a small part of each other.
// With parts of one size, one thread could still be reading a whole part when the others
// had nothing left.
constexpr qint64 ShareOfTheRest = 2;
// The smallest part but for a table's last, as a share of every row: small enough for
// the threads to end together, large enough that the parts stay few.
constexpr qint64 LeastShare = 32;

// The first rowid of the table and how many rowids lie from there to its last; false
// when the rowids cannot split it: an empty table, one without rowids, or one with a
// column of its own named "rowid", which the ranges would then read in their place.
bool rowidSpan(Database& db, const QString& table, qint64* first, qint64* span) {
    for (const QString& column : db.columns(table))
        if (textEq(column, u"rowid")) return false;
    // Each in a select of its own, which SQLite answers from the ends of the table's
    // tree; asked together they would go through every row.
    const QString name = schema::table(table).nameText();
    Statement s = db.prepare(
        QStringLiteral("select (select min(rowid) from %1), (select max(rowid) from %1)").arg(name));
    if (!s.isValid() || !s.next() || s.isNull(0) || s.isNull(1)) return false;
    const qint64 lo = s.integer(0), hi = s.integer(1);
    qint64 width = 0;
    if (__builtin_sub_overflow(hi, lo, &width) || width == std::numeric_limits<qint64>::max()) return false;
    *first = lo;
    *span = width + 1;
    return true;
}

ReadingSeam& seamSlot() {
    static ReadingSeam seam;
    return seam;
}

} // namespace

void setReadingSeam(ReadingSeam seam) {
    seamSlot() = std::move(seam);
}

void atReadingMoment(ReadingMoment moment, const QString& table) {
    if (const ReadingSeam& seam = seamSlot()) seam(moment, table);
}

std::vector<JournalTable> planJournals(Database& db, const QSet<QString>& has, int threadCount,
                                       qint64 smallestPart) {
    std::vector<JournalTable> tables;
    std::vector<std::pair<qint64, qint64>> spans;
    qint64 total = 0;
    for (const QString& name : schema::journalTables()) {
        if (!has.contains(name.toLower())) continue;
        JournalTable table;
        table.name = name;
        table.withRowids = rowidLayout(db, name);
        qint64 first = 0, span = 0;
        table.split = rowidSpan(db, name, &first, &span);
        table.span = span;
        // Rowids a file chose may span nearly the whole range: the sum stops at the largest.
        if (table.split && __builtin_add_overflow(total, span, &total))
            total = std::numeric_limits<qint64>::max();
        spans.emplace_back(first, span);
        tables.push_back(std::move(table));
    }
    const qint64 threads = threadCount > 0 ? threadCount : coresAvailable();
    const qint64 least = std::max<qint64>({1, smallestPart, total / (threads * LeastShare)});
    qint64 left = total;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        JournalTable& table = tables[t];
        const auto [first, span] = spans[t];
        std::vector<qint64> sizes;
        for (qint64 rest = table.split ? span : 0; rest > 0;) {
            qint64 size = std::max(least, left / (threads * ShareOfTheRest));
            // No sliver at the table's end: a part smaller than the least joins the one before.
            if (rest - size < least || qint64(sizes.size()) + 1 == MostPartsOfATable) size = rest;
            sizes.push_back(size);
            rest -= size;
            left = std::max<qint64>(0, left - size);
        }
        table.split = sizes.size() > 1;
        table.parts.resize(std::max<std::size_t>(1, sizes.size()));
        // Each part's last rowid from its first, so that none is passed the largest rowid.
        qint64 from = first;
        for (std::size_t k = 0; k < sizes.size() && table.split; ++k) {
            JournalPart& part = table.parts[k];
            part.first = from;
            part.last = from + (sizes[k] - 1);
            if (k + 1 < sizes.size()) from = part.last + 1;
        }
    }
    return tables;
}

class JournalReaders::Threads {
  public:
    Threads(const Database& db, const Database::FileIdentity& identity, std::vector<JournalTable>& tables,
            bool checkWhole, std::atomic<qint64>& rowsRead, int threads, const std::atomic<bool>* stop)
        : m_path(db.path()), m_key(db.keySpec()), m_identity(identity), m_tables(tables),
          m_rowsRead(rowsRead), m_checkLeft(checkWhole), m_stop(stop) {
        for (JournalTable& table : m_tables)
            for (JournalPart& part : table.parts)
                m_parts.push_back({&table, &part});
        const std::size_t tasks = m_tables.size() + m_parts.size() + (checkWhole ? 1 : 0);
        const std::size_t wanted = std::min<std::size_t>(std::size_t(std::max(1, threads)), tasks);
        m_threads.reserve(wanted);
        for (std::size_t i = 0; i < wanted; ++i) {
            try {
                m_threads.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                break; // the threads started take every part
            }
        }
        m_workers = m_threads.size();
        if (m_workers == 0 && tasks > 0) {
            // Not one thread: the work is done here, in turn.
            m_workers = 1;
            work();
        }
    }
    ~Threads() { joinAll(); }
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;

    qint64 waitCounted(const std::function<void()>& meanwhile) {
        std::unique_lock lock(m_mutex);
        waitFor(
            lock, [this] { return m_tablesCounted == m_tables.size(); }, meanwhile);
        return m_rowsCounted;
    }
    void waitOpened() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_opened == m_workers; });
    }
    void waitAll(const std::function<void()>& meanwhile) {
        {
            std::unique_lock lock(m_mutex);
            waitFor(
                lock, [this] { return m_finished == m_workers; }, meanwhile);
        }
        joinAll();
    }
    const QString& damage() const { return m_damage; }
    bool abandoned() const { return m_abandoned.load(); }

  private:
    struct Task {
        JournalTable* table;
        JournalPart* part;
    };

    void joinAll() {
        for (std::thread& t : m_threads)
            if (t.joinable()) t.join();
    }

    // Waits under the lock until `done`, running `meanwhile` every few hundredths of a
    // second without the lock.
    template <class Done>
    void waitFor(std::unique_lock<std::mutex>& lock, Done done, const std::function<void()>& meanwhile) {
        while (!done()) {
            m_changed.wait_for(lock, std::chrono::milliseconds(20));
            if (done() || !meanwhile) continue;
            lock.unlock();
            meanwhile();
            lock.lock();
        }
    }

    // One reader: its connection, then the check if no other reader has taken it, then
    // tables to count while any are left, then parts to read once their tables have
    // their room.
    void work() {
        Database db;
        if (!openSame(db)) m_abandoned = true;
        {
            std::lock_guard lock(m_mutex);
            ++m_opened;
            m_changed.notify_all();
        }
        if (m_checkLeft.exchange(false)) check(db);
        for (JournalTable* table = nextTable(); table; table = nextTable())
            count(db, *table);
        // Recurring texts pooled for the table being read: the texts of one journal recur
        // within it, and a pool filled with another journal's would only miss. The parts
        // come in the tables' order, so a table left is not met again.
        std::optional<TextPools> pools;
        const JournalTable* pooled = nullptr;
        for (Task* task = next(m_nextRead); task; task = next(m_nextRead)) {
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [task] { return task->table->roomMade; });
            }
            if (task->table != pooled) {
                pools.emplace();
                pooled = task->table;
            }
            read(db, *task->table, *task->part, *pools);
            partRead(*task->table);
        }
        db.close();
        std::lock_guard lock(m_mutex);
        ++m_finished;
        m_changed.notify_all();
    }

    Task* next(std::size_t& index) {
        std::lock_guard lock(m_mutex);
        return index < m_parts.size() ? &m_parts[index++] : nullptr;
    }
    JournalTable* nextTable() {
        std::lock_guard lock(m_mutex);
        return m_nextCount < m_tables.size() ? &m_tables[m_nextCount++] : nullptr;
    }

    // Opens the file read-only inside a read transaction of its own: true when it is the
    // file the book's connection holds, in the state that one's transaction holds. Its
    // transaction began after the book's, whose shared lock keeps every writer from
    // committing to that file until the opening ends, so the two then read one state.
    bool openSame(Database& db) {
        try {
            db.watchStatements(m_stop);
            return db.openSameState(m_path, m_key, m_identity);
        } catch (...) {
            return false;
        }
    }

    // The whole check. A reader whose file is not the book's leaves it to the opening.
    void check(Database& db) {
        if (m_abandoned) return;
        try {
            bookfile::checkWhole(db, &m_damage);
        } catch (const std::exception& e) {
            m_damage = QStringLiteral("This file could not be read: ") + QString::fromLocal8Bit(e.what());
        } catch (...) {
            m_damage = QStringLiteral("This file could not be read: unknown error");
        }
    }

    static QString thrown(const JournalTable& table, const char* what) {
        return QStringLiteral("the %1 table could not be read: %2")
            .arg(table.name, what ? QString::fromLocal8Bit(what) : QStringLiteral("unknown error"));
    }
    static QString failure(const Database& db) {
        return db.lastError().isEmpty() ? QStringLiteral("unknown error") : db.lastError();
    }

    // The part's statement `sql`, limited to the part's rowids when its table is split.
    static Statement statement(Database& db, const JournalTable& table, const JournalPart& part,
                               const QString& sql) {
        return bound(db.prepare(table.split ? sql + QStringLiteral(" where rowid between ?1 and ?2") : sql),
                     table, part);
    }
    // The part's rows with their rowids, in the order of their rowids.
    static Statement rowidsOfPart(Database& db, const JournalTable& table, const JournalPart& part) {
        return bound(db.prepare(schema::table(table.name).selectWithRowidsStatement(table.split)), table,
                     part);
    }
    // A statement of a part, its range of rowids bound when its table is split.
    static Statement bound(Statement s, const JournalTable& table, const JournalPart& part) {
        if (s.isValid() && table.split) {
            s.bind(1, part.first);
            s.bind(2, part.last);
        }
        return s;
    }

    // The rows of the table, which SQLite counts from its tree's pages without going
    // through the rows, then their room. Every table is counted, an abandoned reading's
    // too, so that no reader waits for it.
    void count(Database& db, JournalTable& table) {
        qint64 rows = 0;
        QString error;
        try {
            if (!m_abandoned) {
                Statement s = db.prepare(schema::table(table.name).countStatement());
                if (s.isValid() && s.next())
                    rows = s.integer(0);
                else
                    error = failure(db);
                if (error.isEmpty()) makeRoom(table, rows);
            }
        } catch (const std::exception& e) {
            error = thrown(table, e.what());
        } catch (...) {
            error = thrown(table, nullptr);
        }
        std::lock_guard lock(m_mutex);
        // Without its room no part of the table reads.
        if (!error.isEmpty())
            for (JournalPart& part : table.parts)
                if (part.error.isEmpty()) part.error = error;
        table.count = rows;
        table.roomMade = true;
        m_rowsCounted += rows;
        ++m_tablesCounted;
        m_changed.notify_all();
    }

    // Each part's room: its share of the table's rows by its share of the rowids, and a
    // little over, as the rows of a file the program wrote lie evenly among their rowids;
    // never more than the rows of the table or the rowids of the part. A part that finds
    // more rows keeps the rest aside. The rows are made here, on the thread that counted
    // the table: each part making its own share on its own thread was no quicker, as the
    // threads' first touches of new memory hold each other up.
    static void makeRoom(JournalTable& table, qint64 rows) {
        qsizetype base = 0;
        for (JournalPart& part : table.parts) {
            qint64 share = rows;
            if (table.split && table.span > 0) {
                const qint64 rowids = part.last - part.first + 1;
                share = qint64(__int128(rows) * rowids / table.span);
                share = std::min({share + share / 64 + 16, rows, rowids});
            }
            part.base = base;
            part.room = qsizetype(share);
            base += part.room;
        }
        table.rows.reserve(std::size_t(base));
        table.rows.resize(std::size_t(base));
        if (table.withRowids) table.rowids.resize(std::size_t(base));
    }

    // The part is read: the last part of its table to be read closes the table's rows up.
    void partRead(JournalTable& table) {
        {
            std::lock_guard lock(m_mutex);
            if (++table.partsRead < table.parts.size()) return;
        }
        closeUp(table);
    }

    // Each part's rows from the top of the table; then, when every part was read whole,
    // the rows brought together in the parts' order.
    void closeUp(JournalTable& table) {
        qsizetype rows = 0;
        bool whole = !m_abandoned;
        for (JournalPart& part : table.parts) {
            part.offset = rows;
            rows += part.count;
            whole = whole && part.error.isEmpty() && part.fault.why.isEmpty();
        }
        if (!whole) return;
        if (rows != table.count) {
            // The same transaction counted the rows: only a program that writes the file
            // without taking its locks makes them differ.
            table.parts.front().error =
                QStringLiteral("the %1 table changed while it was read").arg(table.name);
            return;
        }
        closeUpRows(table.rows, table.parts, &JournalPart::more);
        table.rows.resize(std::size_t(rows));
        if (table.withRowids) {
            closeUpRows(table.rowids, table.parts, &JournalPart::moreRowids);
            table.rowids.resize(std::size_t(rows));
        }
    }

    // The parts' rows moved from their rooms to their places (`offset`), each part's rows
    // past its room after its own. The parts whose rows move towards the end go first,
    // from the last, then those that move towards the front, from the first: so no row
    // is overwritten before it has moved, and each moves once.
    template <class Rows>
    static void closeUpRows(Rows& rows, std::vector<JournalPart>& parts, Rows JournalPart::*more) {
        auto place = [&rows, more](JournalPart& part) {
            Rows& over = part.*more;
            const qsizetype inRoom = part.count - qsizetype(over.size());
            auto* from = rows.data() + part.base;
            auto* to = rows.data() + part.offset;
            if (to > from)
                std::move_backward(from, from + inRoom, to + inRoom);
            else if (to < from)
                std::move(from, from + inRoom, to);
            std::move(over.begin(), over.end(), to + inRoom);
            Rows().swap(over);
        };
        for (auto part = parts.rbegin(); part != parts.rend(); ++part)
            if (part->offset > part->base) place(*part);
        for (JournalPart& part : parts)
            if (part.offset <= part.base) place(part);
    }

    // Touches only its part, its room among the table's rows and the count of rows read.
    void read(Database& db, JournalTable& table, JournalPart& part, TextPools& pools) {
        if (m_abandoned || !part.error.isEmpty()) return;
        try {
            atReadingMoment(ReadingMoment::PartReading, table.name);
            Statement s = table.withRowids
                              ? rowidsOfPart(db, table, part)
                              : statement(db, table, part, schema::table(table.name).selectAllStatement());
            if (!s.isValid()) {
                part.error = failure(db);
                return;
            }
            TypedRow* room = table.rows.data() + part.base;
            const qsizetype read = readTypedJournalRowsInto(
                s, table.name == u"Sales", room, table.withRowids ? table.rowids.data() + part.base : nullptr,
                part.room, [this](qsizetype n) { m_rowsRead += n; }, &part.fault, &part.undated, &part.more,
                table.withRowids ? &part.moreRowids : nullptr, &pools,
                table.withRowids ? &part.rowSum : nullptr);
            if (s.failed()) {
                part.error = failure(db);
            } else if (read >= 0) {
                part.count = read;
                // Summed while the rows are at hand: the main window shows the balance first.
                part.bank = bankTotals(table.name, room, std::size_t(read) - part.more.size());
                part.bank += bankTotals(table.name, part.more.data(), part.more.size());
            }
        } catch (const std::exception& e) {
            part.error = thrown(table, e.what());
        } catch (...) {
            part.error = thrown(table, nullptr);
        }
    }

    const QString m_path;
    const security::SecretBytes m_key;
    const Database::FileIdentity m_identity;
    std::vector<JournalTable>& m_tables;
    std::atomic<qint64>& m_rowsRead;
    std::vector<Task> m_parts;
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_checkLeft;
    const std::atomic<bool>* m_stop;
    std::atomic<bool> m_abandoned = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Under the lock: the next table to count and part to read, what is counted, and the
    // readers that have ended.
    std::size_t m_nextCount = 0;
    std::size_t m_nextRead = 0;
    std::size_t m_tablesCounted = 0;
    qint64 m_rowsCounted = 0;
    std::size_t m_workers = 0;
    std::size_t m_opened = 0;
    std::size_t m_finished = 0;
    QString m_damage;
};

JournalReaders::JournalReaders(const Database& db, const Database::FileIdentity& identity,
                               std::vector<JournalTable>& tables, bool checkWhole,
                               std::atomic<qint64>& rowsRead, int threads, const std::atomic<bool>* stop)
    : m_threads(std::make_unique<Threads>(db, identity, tables, checkWhole, rowsRead, threads, stop)) {}

JournalReaders::~JournalReaders() = default;

qint64 JournalReaders::waitCounted(const std::function<void()>& meanwhile) {
    return m_threads->waitCounted(meanwhile);
}

void JournalReaders::waitOpened() {
    m_threads->waitOpened();
}

void JournalReaders::waitAll(const std::function<void()>& meanwhile) {
    m_threads->waitAll(meanwhile);
}

const QString& JournalReaders::damage() const {
    return m_threads->damage();
}

bool JournalReaders::abandoned() const {
    return m_threads->abandoned();
}

namespace {
std::mutex& earlyLock() {
    static std::mutex lock;
    return lock;
}
std::unique_ptr<EarlyJournals>& earlySlot() {
    static std::unique_ptr<EarlyJournals> early;
    return early;
}
// Out of the slot before it ends: its threads are joined without the lock held.
std::unique_ptr<EarlyJournals> takeSlot() {
    std::lock_guard lock(earlyLock());
    return std::move(earlySlot());
}
} // namespace

EarlyJournals::~EarlyJournals() {
    stop = true;
    readers.reset();
}

namespace {
std::unique_ptr<EarlyJournals> beginEarly(const QString& path) {
    // Only long enough for the readers to begin: each opens a connection of its own.
    Database db;
    auto early = std::make_unique<EarlyJournals>();
    // The checks of any opening, before anything of the book is read.
    if (bookfile::connectBookForReading(db, path, bookfile::Check::LeaveQuickCheck) !=
        bookfile::Access::Readable)
        return nullptr;
    QSet<QString> names;
    if (!db.exec(QStringLiteral("BEGIN")) || !db.readable() || inWalMode(db) || !tableNames(db, &names) ||
        !db.openFileIdentity(&early->identity))
        return nullptr;
    early->tables = planJournals(db, names, 0, ReadOptions().smallestPart);
    db.releaseMemory();
    early->readers = std::make_unique<JournalReaders>(db, early->identity, early->tables, true,
                                                      early->rowsRead, coresAvailable(), &early->stop);
    // Each reader holds the state it compared with this one in a transaction of its own:
    // the file is not held against writers past the reading, for as long as the splash
    // shows. A commit meanwhile gives the file another state, which the opening then
    // finds is not the one read here.
    early->readers->waitOpened();
    db.exec(QStringLiteral("COMMIT"));
    return early;
}
} // namespace

namespace {
// The thread that begins an early reading beside the program's start, joined before the
// slot is looked at, so that an opening never misses a reading still being begun.
ThreadAside& starter() {
    static ThreadAside s;
    return s;
}

bool beginInSlot(const QString& given) {
    // Its readers open the file by this path, whatever the working folder becomes.
    const QString path = QFileInfo(given).absoluteFilePath();
    if (given.isEmpty() || !Database::threadsAllowed() || coresAvailable() < 2 || !QFileInfo(path).isFile() ||
        QFileInfo::exists(Database::journalOf(path)))
        return false;
    std::unique_ptr<EarlyJournals> early;
    try {
        early = beginEarly(path);
    } catch (...) {
        // Reading ahead is only a head start: the opening reads the book itself, and
        // tells whatever stops it.
        return false;
    }
    if (!early) return false;
    std::lock_guard lock(earlyLock());
    earlySlot() = std::move(early);
    return true;
}
} // namespace

bool readJournalsEarly(const QString& given) {
    dropEarlyJournals();
    return beginInSlot(given);
}

void beginReadingJournalsEarly(const QString& given) {
    dropEarlyJournals();
    starter().begin([given] { beginInSlot(given); });
}

void dropEarlyJournals() {
    starter().join();
    takeSlot();
}

std::unique_ptr<EarlyJournals> takeEarlyJournals(const Database::FileIdentity& identity) {
    starter().join();
    std::unique_ptr<EarlyJournals> early = takeSlot();
    if (early && early->identity == identity) return early;
    return nullptr;
}

} // namespace storage
