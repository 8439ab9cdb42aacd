// The watch of a connection's statements: SQLite's progress handler, which looks at the
// stop a few thousand steps apart and gives the event loop its turns meanwhile, so that
// Cancel and Ctrl+Q reach a statement that takes seconds.
#include "storage/Database.h"

#include <sqlcipher/sqlite3.h>
#include <time.h>
#include <utility>

namespace {
// The watch of the connections a thread opens from now on (watchNewConnections).
struct NewConnectionsWatch {
    const std::atomic<bool>* stop = nullptr;
    std::function<void()> turn;
    int steps = 0;
};
NewConnectionsWatch& newConnectionsWatch() {
    thread_local NewConnectionsWatch watch;
    return watch;
}
} // namespace

namespace {
// How many steps of the library's machine lie between two looks at the stop: a few
// hundred microseconds.
constexpr int StepsBetweenLooks = 4096;
} // namespace

void Database::watchNewConnections(const std::atomic<bool>* stop, std::function<void()> turn, int steps) {
    newConnectionsWatch() =
        NewConnectionsWatch{stop, stop ? std::move(turn) : std::function<void()>(), steps};
}

void Database::takeNewConnectionsWatch() {
    if (!m_stop && newConnectionsWatch().stop) {
        m_stop = newConnectionsWatch().stop;
        m_turn = newConnectionsWatch().turn;
        m_steps = newConnectionsWatch().steps;
    }
    installWatch();
}

void Database::watchStatements(const std::atomic<bool>* stop, std::function<void()> turn, int steps) {
    m_stop = stop;
    m_turn = stop ? std::move(turn) : std::function<void()>();
    m_steps = steps;
    installWatch();
}

void Database::watchAtUsualSpacing() {
    m_steps = 0;
    installWatch();
}

void Database::installWatch() {
    if (!m_db) return;
    if (m_stop)
        sqlite3_progress_handler(m_db, m_steps > 0 ? m_steps : StepsBetweenLooks, &Database::watched, this);
    else
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
}

int Database::watched(void* connection) {
    auto* db = static_cast<Database*>(connection);
    if (db->m_turn) db->turn();
    return db->m_stop && db->m_stop->load() ? 1 : 0;
}

void Database::turn() {
    // A save's statements each write a row, a few thousand a millisecond, and the turn reads
    // the processor's clock to know whether the event loop is due one (a few times a
    // second). The system's tick is read without it: the turns within one tick of the last
    // are passed over, and a slow statement still has its turn at every look.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    const qint64 tick = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    if (tick == m_turnTick) return;
    m_turnTick = tick;
    m_turn();
}


void Database::turnBetweenStatements() {
    if (m_stop && m_turn) turn();
}

void Database::watchTurn() {
    turnBetweenStatements();
}

void Database::setInterrupted() {
    setError(QString::fromUtf8(sqlite3_errstr(SQLITE_INTERRUPT)), SQLITE_INTERRUPT);
}
