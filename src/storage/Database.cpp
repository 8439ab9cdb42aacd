// The connection to a company file: opening it under its key, its settings, running
// statements on it and its transactions. The watch of its statements is in
// DatabaseWatch.cpp, what it knows of the file it has open in DatabaseFile.cpp, its
// statements in Statement.cpp.
#include "storage/Database.h"

#include "storage/BookLock.h"
#include "storage/BookVfs.h"
#include "storage/CompanionFiles.h"
#include "storage/FileCheck.h"
#include "storage/FileSafety.h"
#include "storage/Security.h"

#include <QFile>
#include <QUrl>
#include <atomic>
#include <mutex>
#include <system_error>

#include <sqlcipher/sqlite3.h>
#include <unistd.h>
#include <utility>

namespace {
// The fault is asked on whichever thread prepares a statement, the fillings' and
// readers' among them, so it is asked one call at a time: what a fault records is then
// never written by two threads at once. Recursive, for a fault that itself prepares.
struct FaultSlot {
    std::recursive_mutex lock;
    std::atomic<bool> set = false;
    Database::StatementFault fault;
};

FaultSlot& faultSlot() {
    static FaultSlot slot;
    return slot;
}

} // namespace

QString Database::faultFor(const char* sql) {
    FaultSlot& slot = faultSlot();
    if (!sql || !slot.set.load(std::memory_order_acquire)) return QString();
    const std::lock_guard<std::recursive_mutex> asked(slot.lock);
    return slot.fault ? slot.fault(QString::fromUtf8(sql)) : QString();
}

void Database::setStatementFault(StatementFault fault) {
    FaultSlot& slot = faultSlot();
    const std::lock_guard<std::recursive_mutex> changed(slot.lock);
    slot.fault = std::move(fault);
    slot.set.store(bool(slot.fault), std::memory_order_release);
}

Database::~Database() {
    close();
}

void Database::setContentsAside(std::function<Contents()> work) {
    dropContentsAside();
    try {
        // A copy: the work is still at hand when no thread can be made.
        m_contentsAside = std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        m_contents = work();
    }
}

void Database::settleContents() const {
    if (m_contentsAside.valid()) m_contents = m_contentsAside.get();
}

void Database::dropContentsAside() {
    // A future of std::async waits for its thread as it goes.
    m_contentsAside = {};
}

namespace {
// Settings of the library as a whole, made once before its first connection. A book is
// read by several connections at once, one per thread, but a connection never serves
// two threads: the library's own locks around every call of a connection (its
// serialized mode) only cost time, while its shared caches and allocator keep theirs.
// The memory counting takes a global lock on every allocation, and nothing reads it.
void configureLibraryOnce() {
    static const bool configured = [] {
        sqlite3_config(sqlite3_threadsafe() ? SQLITE_CONFIG_MULTITHREAD : SQLITE_CONFIG_SINGLETHREAD);
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}
} // namespace

namespace {
// The rounds of SQLCipher's key derivation for a file keyed without a setting of its
// own, as this library has them; the program never sets another.
int kdfRounds() {
    static const int rounds = [] {
        int n = 0;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_key(db, "k", 1) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA kdf_iter", -1, &s, nullptr) == SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW)
                n = sqlite3_column_int(s, 0);
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
        return n;
    }();
    return rounds;
}

// The first bytes of an encrypted file, its salt, read through the connection's own
// descriptor where it is known, so they are those of the file the connection has open.
// Empty for a plain file or one too short to be encrypted; `fresh` tells a file without
// any bytes yet (a new one).
QByteArray fileHead(int fd, const QString& path, bool* fresh) {
    QByteArray head(security::FileHeadBytes, '\0');
    qint64 got = -1;
    if (fd >= 0) {
        got = ::pread(fd, head.data(), std::size_t(head.size()), 0);
    } else {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) got = file.read(head.data(), head.size());
    }
    *fresh = got == 0;
    if (got != head.size() || head.startsWith(QByteArrayView("SQLite format 3\0", 16))) return {};
    return head;
}
} // namespace

bool Database::threadsAllowed() {
    configureLibraryOnce();
    return sqlite3_threadsafe() != 0;
}

bool Database::open(const QString& path, bool create, const QByteArray& key, const QByteArray& derived) {
    // Each connection serves one thread at a time: no lock on every call.
    return connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0), key,
                   derived);
}

bool Database::openForReading(const QString& path, const QByteArray& key) {
    return connect(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, key, {});
}

bool Database::keyCurrent() const {
    return m_key.isEmpty() || security::isCurrentKey(keySpec());
}

bool Database::connect(const QString& path, int flags, const QByteArray& key, const QByteArray& keyDerived) {
    configureLibraryOnce();
    // Taken before close(), which wipes the keys held now: `key` may be one of them.
    security::SecretBytes given(key);
    const security::SecretBytes derived(keyDerived);
    close();
    setContents(Contents());
    m_path = path;
    m_key = std::move(given);
    m_readOnly = (flags & SQLITE_OPEN_READONLY) != 0;
    const QByteArray p = booklock::sqliteName(path, &flags);
    // A name that begins with a slash never reads as a URI: the flag only lets the
    // connection attach a database in memory by its name (attachShared).
    if (!(flags & SQLITE_OPEN_READONLY) && p.startsWith('/')) flags |= SQLITE_OPEN_URI;
    sqlite3* db = nullptr;
    m_refusedBeside.clear();
    m_dataVersion = -1;
    const int rc = sqlite3_open_v2(p.constData(), &db, flags, bookvfs::name());
    m_uris = (flags & SQLITE_OPEN_URI) != 0;
    if (rc != SQLITE_OK) {
        setError(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("Cannot open the file."), rc,
                 db ? sqlite3_system_errno(db) : 0);
        if (db) sqlite3_close(db);
        return false;
    }
    m_db = db;
    // A reading connection runs one statement at a time: the memory set aside for many
    // small allocations of a busy connection would only raise the opening's peak.
    if (flags & SQLITE_OPEN_READONLY) sqlite3_db_config(m_db, SQLITE_DBCONFIG_LOOKASIDE, nullptr, 0, 0);
    if (!lockDown()) return false;
    // Another program reading the file holds a lock for a moment; wait for it a little
    // before reporting the file locked.
    sqlite3_busy_timeout(m_db, 2000);
    if (!m_key.isEmpty()) {
        // The passphrase's key is derived here, once, and handed over in its raw form:
        // the connection then reads as it would with the passphrase, and the opening's
        // other connections to the file take the same raw key without deriving it again.
        // A plain file keeps the passphrase (and does not read with it).
        // Nothing keeps the raw key but this connection (and the copies its caller takes
        // for the opening's readers): a table of keys known by their passphrase would let
        // a memory image of the process (a core dump, the swap) test passwords at the
        // speed of a hash instead of through the rounds of the derivation.
        // A new file gets a head of the program's own and its key; one with a head takes
        // the key of the derivation its head names. The key may be derived already for
        // this file (`derived`).
        if (security::isDerivedKey(derived)) {
            m_keySpec = security::SecretBytes(derived);
        } else if (!security::isDerivedKey(m_key)) {
            bool fresh = false;
            const QByteArray head = fileHead(fileDescriptor(), path, &fresh);
            // The stop watched for the statements ends the wait on the derivation too: a
            // head may ask for seconds of it.
            security::KeyWait wait;
            wait.stop = m_stop;
            if (m_stop && m_turn) wait.turn = [this] { m_turn(); };
            if (!head.isEmpty())
                m_keySpec = security::fileKey(m_key, head, kdfRounds(), wait);
            else if (fresh && !m_readOnly)
                m_keySpec = security::bookKey(m_key, security::newBookHead(), wait);
            if (m_keySpec.isEmpty() && m_stop && m_stop->load()) {
                close();
                setInterrupted();
                return false;
            }
        }
        const QByteArray& key = keySpec();
        if (sqlite3_key(m_db, key.constData(), int(key.size())) != SQLITE_OK) {
            setLibraryError(QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_errcode(m_db));
            close();
            return false;
        }
        // Before the first page is read or written: the key's head names the pages' size.
        if (const QString pageSize = security::pageSizeStatement(key);
            !pageSize.isEmpty() && !exec(pageSize)) {
            close();
            return false;
        }
    }
    // Ignored by SQLCipher 3.4 (SQLite 3.15), which predates the setting; extension
    // loading stays off above whatever the library.
    exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
    // A whole book is rewritten in one transaction: room for it in memory keeps the
    // pages of a large book from spilling to the file before the commit. A connection
    // that only reads goes through its table once and never asks for a page twice: a
    // cache of its own the size of the table would only raise the opening's memory.
    exec((flags & SQLITE_OPEN_READONLY) ? QStringLiteral("PRAGMA cache_size = 16")
                                        : QStringLiteral("PRAGMA cache_size = -65536"));
    takeNewConnectionsWatch();
    rememberFile();
    setError(QString(), 0);
    return true;
}

namespace {
QByteArray sharedUri(const QString& name) {
    return QByteArrayLiteral("file:") + QUrl::toPercentEncoding(name) +
           QByteArrayLiteral("?mode=memory&cache=shared");
}
} // namespace

bool Database::lockDown() {
    // A company file may come from anywhere: no extensions, and no schema-borne code.
    sqlite3_enable_load_extension(m_db, 0);
    // A trigger stored in the file would run on the program's own statements (changing
    // amounts as a save writes them): none runs on a company file's connection.
    int triggers = 1;
    if (sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &triggers) != SQLITE_OK || triggers) {
        setError(QStringLiteral("Triggers cannot be switched off for the file."), SQLITE_MISUSE);
        close();
        return false;
    }
    sqlite3_extended_result_codes(m_db, 1);
    return true;
}

bool Database::openShared(const QString& name) {
    configureLibraryOnce();
    close();
    setContents(Contents());
    m_path = name;
    m_readOnly = false;
    m_refusedBeside.clear();
    m_dataVersion = -1;
    sqlite3* db = nullptr;
    // The file system of the connections that attach it: SQLite shares a database in
    // memory only between connections of one.
    const int rc = sqlite3_open_v2(sharedUri(name).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI |
                                       SQLITE_OPEN_NOMUTEX,
                                   bookvfs::name());
    if (rc != SQLITE_OK) {
        setError(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("Cannot open the database."), rc);
        if (db) sqlite3_close(db);
        return false;
    }
    m_db = db;
    m_uris = true;
    if (!lockDown()) return false;
    takeNewConnectionsWatch();
    setError(QString(), 0);
    // Nothing is ever rolled back in it: the rows are filled again from the book.
    return exec(QStringLiteral("PRAGMA journal_mode = OFF"));
}

bool Database::attachShared(const QString& name, const QString& alias) {
    // Elsewhere the name would make a file of that name in the working folder.
    if (!m_uris) {
        setError(QStringLiteral("The connection takes no database in memory."), SQLITE_MISUSE);
        return false;
    }
    Statement attach = prepare(QStringLiteral("attach database ?1 as %1 key ''").arg(alias));
    attach.bind(1, QString::fromLatin1(sharedUri(name)));
    return attach.isValid() && attach.run();
}

bool Database::detach(const QString& alias) {
    Statement d = prepare(QStringLiteral("detach database ?1"));
    d.bind(1, alias);
    return d.isValid() && d.run();
}

bool Database::refusedByConstraint() const {
    return (m_errorCode & 0xff) == SQLITE_CONSTRAINT;
}

bool Database::interrupted() const {
    return (m_errorCode & 0xff) == SQLITE_INTERRUPT;
}

void Database::close() {
    // The library wipes its own copy of the key as the connection closes.
    m_keySpec.wipe();
    m_key.wipe();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool Database::readable() {
    if (!m_db) return false;
    Statement s = prepare(QStringLiteral("select count(*) from sqlite_master"));
    return s.isValid() && s.next();
}

bool Database::writable() const {
    return m_db && sqlite3_db_readonly(m_db, "main") == 0;
}

void Database::setError(const QString& message, int code, int systemError) {
    m_error = message;
    m_errorCode = code;
    m_systemError = systemError;
}

void Database::setLibraryError(const QString& message, int code) {
    // A file beside the book that its file system refused to open: said as what it is.
    if (const bookvfs::Refusal refused = bookvfs::takeRefusal()) {
        m_refusedBeside = companionfiles::refusal(
            m_path, refused, m_dataVersion < 0 ? companionfiles::Step::Open : companionfiles::Step::Write);
        setError(m_refusedBeside, SQLITE_PERM);
        return;
    }
    setError(message, code, m_db ? sqlite3_system_errno(m_db) : 0);
}

namespace {
// COMMIT, ROLLBACK and END: a stopped step still ends its transaction, and lets go of the
// file.
bool endsTransaction(const QByteArray& sql) {
    const QByteArray word = sql.trimmed().left(8).toUpper();
    return word.startsWith("COMMIT") || word.startsWith("ROLLBACK") || word.startsWith("END");
}
} // namespace

bool Database::exec(const QString& sql) {
    if (!m_db) {
        setError(QStringLiteral("Not connected."), SQLITE_MISUSE);
        return false;
    }
    const QByteArray text = sql.toUtf8();
    if (const QString fault = faultFor(text.constData()); !fault.isEmpty()) {
        setError(fault, SQLITE_ERROR);
        return false;
    }
    turnBetweenStatements();
    if (stopRequested() && !endsTransaction(text)) {
        setInterrupted();
        return false;
    }
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, text.constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        setLibraryError(err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc)), rc);
        sqlite3_free(err);
        return false;
    }
    return true;
}

Statement Database::prepare(const QString& sql) {
    if (!m_db) {
        setError(QStringLiteral("Not connected."), SQLITE_MISUSE);
        return {};
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray s = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, s.constData(), int(s.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        setLibraryError(QString::fromUtf8(sqlite3_errmsg(m_db)), rc);
        if (stmt) sqlite3_finalize(stmt);
        return {};
    }
    return Statement(this, stmt);
}

bool Database::begin(bool immediate) {
    // A journal another user has laid beside the book, or a link in its place, is refused
    // by the book's file system as SQLite opens it (storage/BookVfs.h); looked at here by
    // name first, it is told before the write begins.
    if (const QString why = companionfiles::writeRefusal(m_path); !why.isEmpty()) {
        setError(why, SQLITE_PERM);
        return false;
    }
    return exec(immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

bool Database::commit() {
    if (exec(QStringLiteral("COMMIT"))) {
        rememberFile();
        return true;
    }
    const QString message = m_error;
    const int code = m_errorCode;
    const int systemError = m_systemError;
    if (inTransaction()) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    setError(message, code, systemError);
    return false;
}

bool Database::rollback() {
    if (!inTransaction()) return true;
    return exec(QStringLiteral("ROLLBACK"));
}

qint64 Database::changes() const {
    return m_db ? qint64(sqlite3_changes(m_db)) : 0;
}

bool Database::inTransaction() const {
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

void Database::setCache(Cache cache) {
    if (!m_db) return;
    // A reading connection keeps its few pages whatever it is asked (see connect()).
    if (m_readOnly) cache = Cache::Few;
    const char* size = "PRAGMA cache_size = 16";
    switch (cache) {
    case Cache::Whole:
        size = "PRAGMA cache_size = -65536";
        break;
    case Cache::NewFile:
        // A new file holds no rows from before: the pages its rows fill are not
        // journaled, so one that leaves the cache simply goes to the file, and only the
        // tables' upper pages, which every row goes through, are asked for again. Room
        // for the whole book would hold a copy of it (50 MB at 1,000,000 rows) beside
        // the book being written.
        size = "PRAGMA cache_size = -2048";
        break;
    case Cache::Few:
        break;
    }
    sqlite3_exec(m_db, size, nullptr, nullptr, nullptr);
}

void Database::releaseMemory() {
    if (m_db) sqlite3_db_release_memory(m_db);
}

bool Database::tableExists(const QString& table) {
    Statement s = prepare(QStringLiteral("select 1 from sqlite_master where type = 'table' and name = ?1"));
    if (!s.isValid()) return false;
    s.bind(1, table);
    return s.next();
}

QStringList Database::columns(const QString& table) {
    QStringList names;
    // pragma table_info takes no bound parameter; the name is quoted and comes from
    // the program's own schema list.
    QString quoted = table;
    quoted.replace(u'"', QStringLiteral("\"\""));
    Statement s = prepare(QStringLiteral("pragma table_info(\"%1\")").arg(quoted));
    while (s.isValid() && s.next())
        names.append(s.text(1));
    return names;
}

qint64 Database::rowCount(const QString& table) {
    QString quoted = table;
    quoted.replace(u'"', QStringLiteral("\"\""));
    Statement s = prepare(QStringLiteral("select count(*) from \"%1\"").arg(quoted));
    if (s.isValid() && s.next()) return s.integer(0);
    return 0;
}
