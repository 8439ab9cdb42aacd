#include "storage/TablesAside.h"

#include "book/Yield.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <QCoreApplication>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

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
               QStringLiteral("aside%1").arg(k),
               {}};
        if (!m_file.attachShared(p.name, p.alias)) break;
        m_parts.push_back(std::move(p));
    }
}

TablesAside::~TablesAside() {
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

const TablesAside::Filled* TablesAside::filled(const QString& table) const {
    const Part* p = part(table);
    return p && p->filled ? &*p->filled : nullptr;
}

void TablesAside::fill(const Fill& fill) {
    const std::size_t count = m_parts.size();
    std::vector<std::exception_ptr> failures(count);
    std::vector<std::optional<Filled>> results(count);
    auto fillOne = [&](std::size_t k) {
        try {
            const schema::Table& t = schema::table(m_parts[k].table);
            Database part;
            if (!part.openShared(m_parts[k].name) || !part.exec(QStringLiteral("BEGIN")) ||
                !part.exec(t.createStatement()) || !part.exec(keepIndexStatement(t, QString())))
                return;
            Filled f = fill(part, t);
            // A filling the stop ended leaves its table to the writing, which then stops.
            if (m_file.stopRequested() || !part.exec(QStringLiteral("COMMIT"))) return;
            results[k] = std::move(f);
        } catch (...) {
            failures[k] = std::current_exception();
        }
    };
    runAside([&] {
        std::vector<std::thread> threads;
        for (std::size_t k = 1; k < count; ++k) {
            try {
                threads.emplace_back(fillOne, k);
            } catch (const std::system_error&) {
                // No thread to be had: filled here, after the first.
                threads.emplace_back();
            }
        }
        fillOne(0);
        for (std::size_t k = 1; k < count; ++k) {
            if (threads[k - 1].joinable())
                threads[k - 1].join();
            else
                fillOne(k);
        }
    });
    for (std::size_t k = 0; k < count; ++k) {
        if (failures[k]) std::rethrow_exception(failures[k]);
        m_parts[k].filled = std::move(results[k]);
    }
}

TablesAside::Moved TablesAside::moveInto(const schema::Table& t, qint64 lastRowid, QString* error) {
    const Part* p = part(t.nameText());
    if (!p || !p->filled) return Moved::NotWhole;
    auto failed = [&] {
        *error = m_file.lastError();
        return Moved::Failed;
    };
    if (!m_file.exec(keepIndexStatement(t, QStringLiteral("main."))) ||
        !m_file.exec(QStringLiteral("insert into main.%1 select * from %2.%1").arg(t.nameText(), p->alias)) ||
        !m_file.exec(QStringLiteral("drop index main.") + QLatin1String(KeepIndex)))
        return failed();
    // Where SQLite would not transfer the records whole it copied them one by one, each
    // under a new rowid.
    Statement last = m_file.prepare(QStringLiteral("select max(rowid) from main.") + t.nameText());
    if (!last.isValid() || !last.next()) return failed();
    const qint64 found = last.isNull(0) ? 0 : last.integer(0);
    last.reset();
    if (found == lastRowid) {
        // The table's pages go to the disk while the next are written.
        m_file.startWriteBack();
        return Moved::Whole;
    }
    if (!m_file.exec(t.deleteStatement(QStringLiteral("main.")))) return failed();
    return Moved::NotWhole;
}

} // namespace storage
