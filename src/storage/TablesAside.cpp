#include "storage/TablesAside.h"

#include "book/Yield.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <QCoreApplication>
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
    if (!Database::threadsAllowed()) return;
    // Each save's databases in memory have names of their own in the process.
    static std::atomic<quint64> saves = 0;
    const quint64 save = ++saves;
    for (const QString& table : tables) {
        const int k = int(m_parts.size());
        Part p{schema::table(table).nameText(),
               QStringLiteral("aside-%1-%2-%3").arg(QCoreApplication::applicationPid()).arg(save).arg(k),
               QStringLiteral("aside%1").arg(k), nullptr};
        if (!m_file.attachShared(p.name, p.alias)) break;
        m_parts.push_back(std::move(p));
    }
}

TablesAside::~TablesAside() {
    m_stop = true;
    for (Part& p : m_parts)
        if (p.run && p.run->thread.joinable()) p.run->thread.join();
    // A connection made anew after a failed write has none of them attached: the failure
    // it holds stays its last.
    const QString error = m_file.lastError();
    const int code = m_file.lastErrorCode();
    const int system = m_file.lastSystemError();
    for (const Part& p : m_parts)
        m_file.detach(p.alias);
    m_file.setError(error, code, system);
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
        Database part;
        // The table is made in a transaction of its own: while a connection's transaction
        // has changed the layout of a database in memory that others share, no other
        // connection attached to it prepares any statement.
        const bool made = part.openShared(p.name) && part.exec(QStringLiteral("BEGIN")) &&
                          part.exec(t.createStatement()) && part.exec(keepIndexStatement(t, QString())) &&
                          part.exec(QStringLiteral("COMMIT"));
        run.made = true;
        m_wake();
        if (made && part.exec(QStringLiteral("BEGIN"))) {
            Filled f = m_fill(part, t, m_stop);
            // A filling the stop (this one's or the save's) ended leaves its table to the
            // writing, which then stops.
            if (!m_stop && !m_file.stopRequested() && part.exec(QStringLiteral("COMMIT")))
                run.filled = std::move(f);
        }
    } catch (...) {
        run.failure = std::current_exception();
    }
    run.made = true;
    run.done = true;
    m_wake();
}

void TablesAside::start(Fill fill) {
    m_fill = std::move(fill);
    m_wake = eventLoopWaker();
    for (Part& p : m_parts) {
        p.run = std::make_unique<Run>();
        try {
            p.run->thread = std::thread([this, &p] { fillOne(p); });
        } catch (const std::system_error&) {
            // No thread to be had: filled here and now.
            fillOne(p);
        }
    }
    // The file's connection prepares nothing until then.
    for (Part& p : m_parts)
        turnUntil(p.run->made, [this] { m_file.watchTurn(); });
}

const TablesAside::Filled* TablesAside::filled(const QString& table) {
    const Part* p = part(table);
    if (!p || !p->run) return nullptr;
    turnUntil(p->run->done, [this] { m_file.watchTurn(); });
    if (p->run->thread.joinable()) p->run->thread.join();
    if (p->run->failure) std::rethrow_exception(std::exchange(p->run->failure, nullptr));
    return p->run->filled ? &*p->run->filled : nullptr;
}

TablesAside::Moved TablesAside::moveInto(const schema::Table& t, qint64 lastRowid) {
    const Part* p = part(t.nameText());
    if (!p || !p->run || !p->run->filled) return Moved::NotWhole;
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
