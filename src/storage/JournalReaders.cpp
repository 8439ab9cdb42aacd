#include "storage/JournalReaders.h"

#include "book/Text.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

using namespace bookfile;

namespace storage {

namespace {

constexpr qint64 MostPartsOfATable = 64;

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

} // namespace

std::vector<JournalTable> planJournals(Database& db, const QSet<QString>& has, int threadCount,
                                       qint64 smallestPart) {
    std::vector<JournalTable> tables;
    std::vector<std::pair<qint64, qint64>> spans;
    qint64 total = 0;
    for (const QString& name : schema::journalTables()) {
        if (!has.contains(name.toLower())) continue;
        JournalTable table;
        table.name = name;
        qint64 first = 0, span = 0;
        table.split = rowidSpan(db, name, &first, &span);
        table.span = span;
        if (table.split) total += span;
        spans.emplace_back(first, span);
        tables.push_back(std::move(table));
    }
    const qint64 threads = threadCount > 0 ? threadCount : std::max(1u, std::thread::hardware_concurrency());
    const qint64 partRows = std::max<qint64>({1, smallestPart, (total + threads - 1) / threads});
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

class JournalReaders::Threads {
  public:
    Threads(const Database& db, std::vector<JournalTable>& tables, bool checkWhole,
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
    ~Threads() { joinAll(); }
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;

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
                else
                    // Summed while the rows are at hand: the main window shows the balance first.
                    part.bank =
                        bankTotals(table.name, table.rows.data() + part.offset, std::size_t(part.count));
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

JournalReaders::JournalReaders(const Database& db, std::vector<JournalTable>& tables, bool checkWhole,
                               std::atomic<qint64>& rowsRead)
    : m_threads(std::make_unique<Threads>(db, tables, checkWhole, rowsRead)) {}

JournalReaders::~JournalReaders() = default;

qint64 JournalReaders::waitCounted() {
    return m_threads->waitCounted();
}

void JournalReaders::waitAll(const std::function<void()>& meanwhile) {
    m_threads->waitAll(meanwhile);
}

const QString& JournalReaders::damage() const {
    return m_threads->damage();
}

} // namespace storage
