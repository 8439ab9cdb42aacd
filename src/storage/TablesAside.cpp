#include "storage/TablesAside.h"

#include "book/Cores.h"
#include "book/Yield.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <utility>

namespace storage {

namespace {
// The index that makes SQLite's transfer keep each record's rowid: into a table without
// one, it numbers the records it copies from 1, leaving no room between two rows for a
// row a later save puts there. It holds no entry (`where 0`) and goes once the table is
// moved.
constexpr auto KeepIndex = "aside_rowids";

QString keepIndexStatement(const schema::Table& t, const QString& in) {
    return QStringLiteral("create index %1%2 on %3 (%4) where 0")
        .arg(in, QLatin1String(KeepIndex), t.nameText(), QString::fromLatin1(t.columns.first().name));
}

} // namespace

TablesAside::TablesAside(Database& file, const QStringList& tables) : m_file(file) {
    if (!Database::threadsAllowed() || !m_file.takesShared()) return;
    // Each save's databases in memory have names of their own in the process.
    static std::atomic<quint64> saves = 0;
    const quint64 save = ++saves;
    for (const QString& table : tables) {
        const int k = int(m_parts.size());
        m_parts.push_back(Part{schema::table(table).nameText(),
                               QStringLiteral("aside-%1-%2-%3").arg(QCoreApplication::applicationPid()).arg(save).arg(k),
                               QStringLiteral("aside%1").arg(k), nullptr});
    }
}

TablesAside::~TablesAside() {
    m_stop = true;
    for (std::thread& worker : m_workers)
        if (worker.joinable()) worker.join();
    // A connection made anew after a failed write has none of them attached: the failure
    // it holds stays its last.
    const QString error = m_file.lastError();
    const int code = m_file.lastErrorCode();
    const int system = m_file.lastSystemError();
    for (const Part& p : m_parts)
        if (p.attached) m_file.detach(p.alias);
    m_file.setError(error, code, system);
}

TablesAside::Part* TablesAside::part(const QString& table) {
    return const_cast<Part*>(std::as_const(*this).part(table));
}

const TablesAside::Part* TablesAside::part(const QString& table) const {
    for (const Part& p : m_parts)
        if (p.table == table) return &p;
    return nullptr;
}

bool TablesAside::holds(const QString& table) const {
    return part(table) != nullptr;
}

void TablesAside::fillOne(Part& p) {
    Run& run = *p.run;
    try {
        const schema::Table& t = schema::table(p.table);
        // A filling the save's end came before is left to the writing, which then stops.
        if (!m_stop && !m_file.stopRequested()) {
            run.db = std::make_unique<Database>();
            Database& part = *run.db;
            // Pages as large as the library makes them: a sixteenth of the pages to make
            // and link for the same rows. The move copies records, whatever their pages.
            if (part.openShared(p.name) && part.exec(QStringLiteral("PRAGMA page_size = 65536")) &&
                part.exec(QStringLiteral("BEGIN")) && part.exec(t.createStatement()) &&
                part.exec(keepIndexStatement(t, QString()))) {
                Filled f = m_fill(part, t, m_stop);
                // A filling the stop (this one's or the save's) ended leaves its table to the
                // writing, which then stops.
                if (!m_stop && !m_file.stopRequested() && part.exec(QStringLiteral("COMMIT")))
                    run.filled = std::move(f);
            }
            if (!run.filled) run.db.reset();
        }
    } catch (...) {
        run.failure = std::current_exception();
        run.db.reset();
    }
    run.done = true;
    m_ended = true;
    m_wake();
}

void TablesAside::start(Fill fill) {
    m_fill = std::move(fill);
    m_wake = eventLoopWaker();
    for (Part& p : m_parts)
        p.run = std::make_unique<Run>();
    // As many as the cores: the file's connection has little to do until the first
    // filling ends, and its moves after take a core from the last fillings, fewer than
    // the workers by then.
    const std::size_t workers = std::min(m_parts.size(), std::size_t(std::max(1, coresAvailable())));
    auto work = [this] {
        for (std::size_t k = m_taken++; k < m_parts.size(); k = m_taken++)
            fillOne(m_parts[k]);
    };
    for (std::size_t w = 0; w < workers; ++w) {
        try {
            m_workers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    // No thread to be had: filled here and now.
    if (m_workers.empty()) work();
}

QString TablesAside::nextEnded(const QStringList& tables) {
    if (tables.isEmpty()) return QString();
    for (;;) {
        m_ended = false;
        for (const QString& table : tables) {
            const Part* p = part(table);
            if (!p || !p->run || p->run->done) return table;
        }
        turnUntil(m_ended, [this] { m_file.watchTurn(); });
    }
}

bool TablesAside::failedFilling(const QString& table) const {
    const Part* p = part(table);
    return p && p->run && p->run->done && p->run->failure;
}

const TablesAside::Filled* TablesAside::filled(const QString& table) {
    const Part* p = part(table);
    if (!p || !p->run) return nullptr;
    turnUntil(p->run->done, [this] { m_file.watchTurn(); });
    if (p->run->failure) std::rethrow_exception(std::exchange(p->run->failure, nullptr));
    return p->run->filled ? &*p->run->filled : nullptr;
}

bool TablesAside::attach(Part& p) {
    const bool held = m_file.inTransaction();
    if (held && !m_file.commit()) return false;
    // The databases moved before go with their connections: the file holds their rows.
    for (Part& moved : m_parts)
        if (moved.attached && moved.moved && m_file.detach(moved.alias)) {
            moved.attached = false;
            moved.run->db.reset();
        }
    p.attached = m_file.attachShared(p.name, p.alias);
    // The transaction goes on whether or not the database could be attached: the rows
    // are then written one by one.
    if (held && !m_file.exec(QStringLiteral("BEGIN"))) return false;
    return true;
}

TablesAside::Moved TablesAside::moveInto(const schema::Table& t, qint64 lastRowid) {
    Part* p = part(t.nameText());
    if (!p || !p->run || !p->run->filled) return Moved::NotWhole;
    if (!p->attached && !attach(*p)) return Moved::Failed;
    if (!p->attached) return Moved::NotWhole;
    p->moved = true;
    if (!m_file.exec(keepIndexStatement(t, QStringLiteral("main."))) ||
        !m_file.exec(QStringLiteral("insert into main.%1 select * from %2.%1").arg(t.nameText(), p->alias)) ||
        !m_file.exec(QStringLiteral("drop index main.") + QLatin1String(KeepIndex)))
        return Moved::Failed;
    // Where SQLite would not transfer the records whole it copied them one by one, each
    // under a new rowid.
    Statement last = m_file.prepare(QStringLiteral("select max(rowid) from main.") + t.nameText());
    if (!last.isValid() || !last.next()) return Moved::Failed;
    const qint64 found = last.isNull(0) ? 0 : last.integer(0);
    last.reset();
    if (found == lastRowid) {
        // The table's pages go to the disk while the next are written.
        m_file.startWriteBack();
        return Moved::Whole;
    }
    if (!m_file.exec(t.deleteStatement(QStringLiteral("main.")))) return Moved::Failed;
    return Moved::NotWhole;
}

} // namespace storage
