#include "storage/Database.h"

#include "storage/BookLock.h"
#include "storage/CompanionFiles.h"
#include "storage/FileCheck.h"
#include "storage/FileSafety.h"
#include "storage/Security.h"

#include <QFile>
#include <QRegularExpression>

#include <bit>
#include <cmath>
#include <cstring>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <utility>

namespace {
Database::StatementFault& faultSlot() {
    static Database::StatementFault fault;
    return fault;
}

// The message of an armed test fault for this statement; empty when it runs normally.
QString faultFor(const char* sql) {
    const Database::StatementFault& fault = faultSlot();
    return fault && sql ? fault(QString::fromUtf8(sql)) : QString();
}
} // namespace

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

void Database::setStatementFault(StatementFault fault) {
    faultSlot() = std::move(fault);
}

Database::~Database() {
    close();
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
    m_contents = Contents();
    m_path = path;
    m_key = std::move(given);
    m_readOnly = (flags & SQLITE_OPEN_READONLY) != 0;
    const QByteArray p = booklock::sqliteName(path, &flags);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(p.constData(), &db, flags, nullptr);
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
            if (!head.isEmpty())
                m_keySpec = security::fileKey(m_key, head, kdfRounds());
            else if (fresh && !m_readOnly)
                m_keySpec = security::bookKey(m_key, security::newBookHead());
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
    if (!m_stop && newConnectionsWatch().stop) {
        m_stop = newConnectionsWatch().stop;
        m_turn = newConnectionsWatch().turn;
        m_steps = newConnectionsWatch().steps;
    }
    installWatch();
    rememberFile();
    setError(QString(), 0);
    return true;
}

namespace {
// How many steps of the library's machine lie between two looks at the stop: a few
// hundred microseconds.
constexpr int StepsBetweenLooks = 4096;
} // namespace

void Database::watchNewConnections(const std::atomic<bool>* stop, std::function<void()> turn, int steps) {
    newConnectionsWatch() =
        NewConnectionsWatch{stop, stop ? std::move(turn) : std::function<void()>(), steps};
}

void Database::watchStatements(const std::atomic<bool>* stop, std::function<void()> turn, int steps) {
    m_stop = stop;
    m_turn = stop ? std::move(turn) : std::function<void()>();
    m_steps = steps;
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

namespace {
// COMMIT, ROLLBACK and END: a stopped step still ends its transaction, and lets go of the
// file.
bool endsTransaction(const QByteArray& sql) {
    const QByteArray word = sql.trimmed().left(8).toUpper();
    return word.startsWith("COMMIT") || word.startsWith("ROLLBACK") || word.startsWith("END");
}
} // namespace

void Database::turnBetweenStatements() {
    if (m_stop && m_turn) turn();
}

void Database::setInterrupted() {
    setError(QString::fromUtf8(sqlite3_errstr(SQLITE_INTERRUPT)), SQLITE_INTERRUPT);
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
    setError(message, code, m_db ? sqlite3_system_errno(m_db) : 0);
}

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

bool Database::begin() {
    // SQLite writes a transaction through the file's name, into a journal it opens
    // beside the file (following links) and into any write-ahead log it finds there: a
    // name another user has laid there is not written through.
    if (const QString why = companionfiles::writeRefusal(m_path); !why.isEmpty()) {
        setError(why, SQLITE_PERM);
        return false;
    }
    return exec(QStringLiteral("BEGIN IMMEDIATE"));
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

namespace {
// Which file the path names and what identifies its contents: a file copied over it in
// place (same inode, same size and change count) still has another modification time.
// A program can set that time back, but not the status-change time, which every write
// moves; a change of permissions moves it too, so it only calls for a look at the rows.
struct FileStamp {
    quint64 device = 0, inode = 0;
    qint64 size = -1, modified = 0, statusChanged = 0;
};
bool fileStamp(const QString& path, FileStamp* id) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    id->device = quint64(st.st_dev);
    id->inode = quint64(st.st_ino);
    id->size = qint64(st.st_size);
    id->modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id->statusChanged = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return true;
}

qint64 dataVersion(Database& db) {
    Statement s = db.prepare(QStringLiteral("PRAGMA data_version"));
    return s.isValid() && s.next() ? s.integer(0) : -1;
}
} // namespace

void Database::rememberFile() {
    if (!m_db) return;
    const QString error = m_error;
    const int code = m_errorCode;
    const int systemError = m_systemError;
    // Read first: the data version's read ends a rollback the file still needed, and
    // the times noted are those after it.
    m_dataVersion = dataVersion(*this);
    FileStamp id;
    if (!fileStamp(m_path, &id)) id = FileStamp{};
    m_device = id.device;
    m_inode = id.inode;
    m_size = id.size;
    m_modified = id.modified;
    m_statusChanged = id.statusChanged;
    m_unsettled = false;
    setError(error, code, systemError);
}

bool Database::fileChanged() {
    m_unread = false;
    if (!m_db) return false;
    FileStamp id;
    if (!fileStamp(m_path, &id) || id.device != m_device || id.inode != m_inode) return true;
    if (m_unsettled) {
        // The journal of the connection's own failed write is rolled back by this read;
        // what it changes is no one else's.
        if (settleAfterFailedWrite(true)) return false;
        return true;
    }
    if (id.size != m_size || id.modified != m_modified) return true;
    const QString error = m_error;
    const int code = m_errorCode;
    const int systemError = m_systemError;
    const qint64 version = dataVersion(*this);
    setError(error, code, systemError);
    if (version < 0) m_unread = true;
    if (version != m_dataVersion) return true;
    if (id.statusChanged != m_statusChanged) return !holdsItsRows();
    return false;
}

bool Database::holdsItsRows() {
    // Inside a transaction the connection cannot be made anew, and its cached pages are
    // those of the file as it was: nothing read through it would show another program's.
    if (inTransaction() || !m_contents.known()) return false;
    const QString error = m_error;
    const int code = m_errorCode;
    const int systemError = m_systemError;
    // SQLite keeps its cached pages while the file's first bytes stay as they were: the
    // check reads the rows through a connection made anew.
    const bool same = storage::checkFile(*this).state == storage::FileCheck::State::AsLastSaved;
    setError(error, code, systemError);
    // The new connection's data version is the one later checks compare with.
    if (same) rememberFile();
    return same;
}

bool Database::settleAfterFailedWrite(bool ownWrite) {
    if (!m_db || inTransaction()) return false;
    // A journal that is not this program's is not played into the book.
    if (!companionfiles::refusal(m_path, companionfiles::Step::Write).isEmpty()) return false;
    const QString error = m_error;
    const int code = m_errorCode;
    const int systemError = m_systemError;
    // Taken before connect(), which wipes what the connection holds.
    const QString path = m_path;
    const security::SecretBytes key(m_key.bytes());
    const security::SecretBytes derived(m_keySpec.bytes());
    Contents contents = std::move(m_contents);
    // A failed write that may not be this connection's alone leaves the file as it was
    // noted: a change another program made before it still shows.
    const quint64 device = m_device, inode = m_inode;
    const qint64 size = m_size, modified = m_modified;
    const bool unsettled = m_unsettled;
    const bool reopened =
        connect(path, (m_readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX,
                key.bytes(), derived.bytes());
    m_contents = std::move(contents);
    // The last error then says why the file could not be opened again.
    if (!reopened) return false;
    // Any read does: it finds the journal hot and plays it back into the file.
    sqlite3_exec(m_db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    setError(error, code, systemError);
    const bool settled = !QFile::exists(journalOf(m_path));
    if (ownWrite) {
        if (settled)
            rememberFile();
        else
            m_unsettled = true;
    } else {
        m_device = device;
        m_inode = inode;
        m_size = size;
        m_modified = modified;
        m_unsettled = unsettled;
    }
    return settled;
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

int Database::fileDescriptor() const {
    sqlite3_file* file = nullptr;
    if (!m_db || sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return -1;
    // The library hands out its file only as an opaque object. That of its unix files
    // has begun with its methods, its file system and its lock record, then the
    // descriptor, for as long as the library has had them; it is taken only from the
    // system's own unix file system, and only once the descriptor is seen to be a file
    // that the path named when the library last looked.
    struct UnixFileHead {
        const sqlite3_io_methods* methods;
        sqlite3_vfs* vfs;
        void* lockRecord;
        int descriptor;
    };
    const auto* head = reinterpret_cast<const UnixFileHead*>(file);
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    if (!system || head->vfs != system || std::strncmp(system->zName, "unix", 4) != 0) return -1;
    const int fd = head->descriptor;
    struct stat open {};
    struct stat named {};
    if (fd < 0 || ::fstat(fd, &open) != 0 || !S_ISREG(open.st_mode)) return -1;
    int moved = 1;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && !moved &&
        (::stat(QFile::encodeName(m_path).constData(), &named) != 0 || named.st_ino != open.st_ino))
        return -1;
    return fd;
}

bool Database::openFileIdentity(FileIdentity* identity) const {
    const int fd = fileDescriptor();
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return false;
    identity->device = quint64(st.st_dev);
    identity->inode = quint64(st.st_ino);
    // A header's worth: a plain book's page counts and commit counter, an encrypted
    // book's salt and the start of its first page.
    constexpr qsizetype HeadBytes = 100;
    identity->head = QByteArray(HeadBytes, '\0');
    const ssize_t got = ::pread(fd, identity->head.data(), std::size_t(HeadBytes), 0);
    if (got < 0) return false;
    identity->head.truncate(qsizetype(got));
    return true;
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

// ------------------------------------------------------------------ Statement

Statement::~Statement() {
    unboundRows();
    if (m_stmt) sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_failed(other.m_failed),
      m_refusedText(std::move(other.m_refusedText)), m_runs(other.m_runs), m_namedRow(other.m_namedRow),
      m_bounded(other.m_bounded), m_ownLimit(other.m_ownLimit), m_rowsGiven(other.m_rowsGiven),
      m_params(std::move(other.m_params)), m_digested(std::move(other.m_digested)),
      m_keepBound(other.m_keepBound), m_bound(std::move(other.m_bound)) {
    other.m_stmt = nullptr;
    other.m_bounded = false;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        unboundRows();
        if (m_stmt) sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_bounded = std::exchange(other.m_bounded, false);
        m_ownLimit = other.m_ownLimit;
        m_rowsGiven = other.m_rowsGiven;
        m_stmt = other.m_stmt;
        m_failed = other.m_failed;
        m_refusedText = std::move(other.m_refusedText);
        m_runs = other.m_runs;
        m_namedRow = other.m_namedRow;
        m_params = std::move(other.m_params);
        m_digested = std::move(other.m_digested);
        m_keepBound = other.m_keepBound;
        m_bound = std::move(other.m_bound);
        forgetRow();
        other.m_stmt = nullptr;
    }
    return *this;
}

namespace {
// The text's UTF-8 into `out`, reusing its room. Plain ASCII, nearly every value of a
// book, is narrowed in place.
void makeUtf8(const QString& text, QByteArray& out) {
    const qsizetype n = text.size();
    out.resize(n);
    char* bytes = out.data();
    const char16_t* in = text.data_ptr().data();
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] >= 0x80) {
            out = text.toUtf8();
            return;
        }
        bytes[i] = char(in[i]);
    }
}

// The place of the characters at `chars` among `places` (a power of two): texts lie
// apart by their allocations, and every bit of the address counts.
std::size_t placeOf(const char16_t* chars, std::size_t places) {
    return std::size_t((quint64(quintptr(chars)) * 0x9e3779b97f4a7c15ULL) >> 40) & (places - 1);
}

// Every empty text is the same: it is known by this address, which no text's characters
// have.
const char16_t* keyOf(const QString& text) {
    static const char16_t empty = 0;
    return text.isEmpty() ? &empty : text.data_ptr().data();
}
} // namespace

void Statement::digestBound(const QList<storage::Affinity>& columns) {
    m_digested = columns;
    // Copies digested for other columns, or for none, go.
    m_params.clear();
    if (m_stmt) sqlite3_clear_bindings(m_stmt);
}

void Statement::digest(int index, Bound& bound, const StoredCell& cell) const {
    bound.termKnown = false;
    if (index > m_digested.size()) return;
    StoredCell stored;
    bound.termKnown = storage::storedForm(m_digested.at(index - 1), cell, &stored);
    if (bound.termKnown) bound.term = storage::RowDigest::term(index - 1, stored);
}

std::optional<quint64> Statement::boundDigest(qint64 rowid) const {
    if (std::size_t(m_digested.size()) > m_params.size()) return std::nullopt;
    storage::RowDigest row(rowid);
    for (qsizetype c = 0; c < m_digested.size(); ++c) {
        const Bound& bound = m_params[std::size_t(c)].bound;
        if (!bound.termKnown) return std::nullopt;
        row.addTerm(bound.term);
    }
    return row.value();
}

Statement::BoundText& Statement::madeText(int index, Parameter& parameter, const QString& text, int* at) {
    BoundTexts& slot = parameter.texts;
    const qsizetype n = text.size();
    BoundText* copy = &slot.loose;
    *at = -2;
    if (n && !text.data_ptr().isMutable()) {
        makeUtf8(text, copy->bytes);
    } else {
        const char16_t* chars = keyOf(text);
        ++slot.binds;
        ++slot.misses;
        std::size_t places = slot.older.size();
        // More room while many texts miss, looked at once the binds since the last look
        // could have filled the room a few times over; a few places again, for good, where
        // nearly every text misses in ample room (each row's own reference), so that what
        // is kept stays in the processor's cache. The copies made go (the one bound to the
        // parameter among them: it is bound anew here).
        if (places == 0 || slot.binds >= qint64(places) * 8) {
            std::size_t room = places;
            if (places == 0) {
                room = FewestBoundTexts / 2;
            } else if (!slot.settled && slot.misses * 32 > slot.binds) {
                if (places * 2 >= AmpleBoundTexts && slot.misses * 8 > slot.binds * 7) {
                    room = FewestBoundTexts / 2;
                    slot.settled = true;
                } else if (places * 2 < MostBoundTexts) {
                    room = places * 4;
                }
            }
            if (room != places) {
                places = room;
                slot.texts = std::vector<BoundText>(places * 2);
                slot.older.assign(places, 0);
            }
            slot.binds = slot.misses = 0;
        }
        const std::size_t place = placeOf(chars, places);
        const int way = slot.older[place];
        slot.older[place] = quint8(1 - way);
        *at = int(place * 2 + std::size_t(way));
        copy = &slot.texts[std::size_t(*at)];
        copy->key = chars;
        copy->from = text;
        makeUtf8(text, copy->bytes);
    }
    copy->termKnown = false;
    if (index <= m_digested.size() && copy->bytes.size() <= LargestCellBytes) {
        Bound digested;
        digest(index, digested,
               StoredCell{StoredCell::Text, 0, 0, copy->bytes.constData(), int(copy->bytes.size())});
        copy->term = digested.term;
        copy->termKnown = digested.termKnown;
    }
    return *copy;
}

void Statement::bindCopy(int index, Bound& bound, const BoundText& copy, int at, bool made) {
    const int size = int(copy.bytes.size());
    // The bytes stay as they are until this parameter is bound again or the statement is
    // finalized; SQLite reads them when the statement runs.
    if (made || bound.type != StoredCell::Text || bound.value != at) {
        sqlite3_bind_text(m_stmt, index, copy.bytes.constData(), size, SQLITE_STATIC);
        bound.type = StoredCell::Text;
        bound.value = at;
    }
    bound.term = copy.term;
    bound.termKnown = copy.termKnown;
    keep(index, StoredCell{StoredCell::Text, 0, 0, copy.bytes.constData(), size});
}

void Statement::bind(int index, const QString& text) {
    if (!m_stmt || index < 1) return;
    Parameter& p = parameter(index);
    const qsizetype n = text.size();
    BoundTexts& slot = p.texts;
    // A text made before, found at its place.
    if (const std::size_t places = slot.older.size(); places && (n == 0 || text.data_ptr().isMutable())) {
        const char16_t* chars = keyOf(text);
        const std::size_t place = placeOf(chars, places);
        BoundText* two = &slot.texts[place * 2];
        const int way = two[0].key == chars && two[0].from.size() == n   ? 0
                        : two[1].key == chars && two[1].from.size() == n ? 1
                                                                         : -1;
        if (way >= 0) {
            ++slot.binds;
            slot.older[place] = quint8(1 - way);
            bindCopy(index, p.bound, two[way], int(place * 2) + way, false);
            return;
        }
    }
    int at = -2;
    BoundText& copy = madeText(index, p, text, &at);
    // A cell the opening would refuse is never written: the statement fails instead. Its
    // copy goes, so the text is looked at again when it is bound again.
    if (copy.bytes.size() > LargestCellBytes) {
        if (m_refusedText.isEmpty()) m_refusedText = refusal(index, copy.bytes.size());
        copy = BoundText{};
        p.bound = Bound{};
        sqlite3_bind_null(m_stmt, index);
        keep(index, StoredCell{});
        return;
    }
    bindCopy(index, p.bound, copy, at, true);
}

template <class Bind>
void Statement::bindNumber(int index, const StoredCell& cell, qint64 bits, const Bind& bind) {
    if (index >= 1) {
        Bound& bound = parameter(index).bound;
        if (bound.type != cell.type || bound.value != bits) {
            if (m_stmt) bind();
            bound.type = cell.type;
            bound.value = bits;
            digest(index, bound, cell);
        }
    }
    keep(index, cell);
}

namespace {
QString tooLarge(qint64 bytes) {
    return QStringLiteral("a cell of %1 bytes, more than a cell of a book may hold (%2 bytes)")
        .arg(bytes)
        .arg(LargestCellBytes);
}
} // namespace

QString Statement::refusal(int index, qint64 bytes) const {
    // An insert of the program's schema names its columns in the order of its values, and
    // writes one row each time it runs; an update names each column beside its value.
    static const QRegularExpression insert(QStringLiteral("^insert into \\S+ \\(([^)]*)\\)"));
    static const QRegularExpression update(QStringLiteral("^update \\S+ set (.*) where "));
    const QString sql = QString::fromUtf8(sqlite3_sql(m_stmt));
    QStringList columns;
    if (const QRegularExpressionMatch m = insert.match(sql); m.hasMatch())
        columns = m.captured(1).split(u',');
    else if (const QRegularExpressionMatch u = update.match(sql); u.hasMatch())
        for (const QString& set : u.captured(1).split(u','))
            columns.append(set.section(u'=', 0, 0).trimmed());
    if (index > columns.size()) return tooLarge(bytes);
    return QStringLiteral("row %1, column %2: %3")
        .arg(m_namedRow > 0 ? m_namedRow : m_runs + 1)
        .arg(columns.at(index - 1), tooLarge(bytes));
}

bool Statement::refusedText() {
    if (m_refusedText.isEmpty()) return false;
    m_failed = true;
    if (m_db) m_db->setError(m_refusedText, SQLITE_TOOBIG);
    return true;
}

void Statement::bind(int index, qint64 value) {
    bindNumber(index, StoredCell{StoredCell::Integer, value}, value,
               [&] { sqlite3_bind_int64(m_stmt, index, value); });
}

void Statement::bind(int index, double value) {
    // The library binds a value that is not a number as null.
    if (std::isnan(value)) {
        bindNull(index);
        return;
    }
    bindNumber(index, StoredCell{StoredCell::Real, 0, value}, std::bit_cast<qint64>(value),
               [&] { sqlite3_bind_double(m_stmt, index, value); });
}

void Statement::bind(int index, const QByteArray& blob) {
    if (m_stmt) sqlite3_bind_blob(m_stmt, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
    if (index >= 1) {
        Bound& bound = parameter(index).bound;
        bound = Bound{};
        digest(index, bound, StoredCell{StoredCell::Blob, 0, 0, blob.constData(), int(blob.size())});
    }
    // Its bytes are the caller's, gone by the time the row is digested.
    keep(index, StoredCell{StoredCell::Blob, 0, 0, nullptr, -1});
}

void Statement::bindKey(int index, const QByteArray& key) {
    if (m_stmt) sqlite3_bind_blob(m_stmt, index, key.constData(), int(key.size()), SQLITE_STATIC);
    if (index >= 1) parameter(index).bound = Bound{};
    keep(index, StoredCell{StoredCell::Blob, 0, 0, nullptr, -1});
}

void Statement::bindNull(int index) {
    bindNumber(index, StoredCell{}, 0, [&] { sqlite3_bind_null(m_stmt, index); });
}

void Statement::bindValue(int index, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        bindNull(index);
        break;
    case QMetaType::Bool:
        bind(index, value.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        bind(index, value.toLongLong());
        break;
    case QMetaType::Double:
        bind(index, value.toDouble());
        break;
    case QMetaType::QByteArray:
        bind(index, value.toByteArray());
        break;
    default:
        bind(index, value.toString());
        break;
    }
}

bool Statement::next() {
    forgetRow();
    if (!m_stmt || refusedText()) return false;
    if (stopped()) return false;
    const int rc = m_bounded ? stepBounded() : sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        m_failed = true;
        if (m_db) m_db->setLibraryError(QString::fromUtf8(sqlite3_errmsg(m_db->handle())), rc);
    }
    return false;
}

bool Statement::stopped() {
    if (!m_db || !m_db->stopRequested() || sqlite3_stmt_busy(m_stmt)) return false;
    m_failed = true;
    m_db->setInterrupted();
    return true;
}

void Statement::boundRows() {
    if (!m_stmt || m_bounded || !m_db || sqlite3_get_autocommit(m_db->handle())) return;
    m_ownLimit = sqlite3_limit(m_db->handle(), SQLITE_LIMIT_LENGTH, RowBound);
    m_bounded = true;
    m_rowsGiven = 0;
}

void Statement::unboundRows() {
    if (!m_bounded) return;
    m_bounded = false;
    if (m_db && m_db->handle()) sqlite3_limit(m_db->handle(), SQLITE_LIMIT_LENGTH, m_ownLimit);
}

int Statement::stepBounded() {
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_TOOBIG) {
        // A row past the bound: read again with the connection's own limit, up to it.
        unboundRows();
        sqlite3_reset(m_stmt);
        rc = SQLITE_ROW;
        for (qint64 n = 0; n <= m_rowsGiven && rc == SQLITE_ROW; ++n)
            rc = sqlite3_step(m_stmt);
        return rc;
    }
    if (rc == SQLITE_ROW) ++m_rowsGiven;
    return rc;
}

bool Statement::run() {
    forgetRow();
    if (!m_stmt || refusedText()) return false;
    // A statement that writes one row runs straight through the library's machine, where
    // the watch's look comes only at a loop: the turn comes between two of them too.
    if (m_db) m_db->turnBetweenStatements();
    if (stopped()) return false;
    if (const QString fault = faultFor(sqlite3_sql(m_stmt)); !fault.isEmpty()) {
        m_failed = true;
        if (m_db) m_db->setError(fault, SQLITE_ERROR);
        return false;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        sqlite3_reset(m_stmt);
        ++m_runs;
        return true;
    }
    m_failed = true;
    if (m_db) m_db->setLibraryError(QString::fromUtf8(sqlite3_errmsg(m_db->handle())), rc);
    sqlite3_reset(m_stmt);
    return false;
}

void Statement::reset() {
    forgetRow();
    m_refusedText.clear();
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    for (Parameter& p : m_params)
        p.bound = Bound{};
}

int Statement::columnCount() const {
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString Statement::columnName(int column) const {
    return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, column)) : QString();
}

namespace {
sqlite3_value* asValue(void* cell) {
    return static_cast<sqlite3_value*>(cell);
}

// The value as the file stores it: a number is not made text, nor a text a number.
StoredCell storedOf(sqlite3_value* v) {
    static_assert(StoredCell::Integer == SQLITE_INTEGER && StoredCell::Real == SQLITE_FLOAT &&
                  StoredCell::Text == SQLITE_TEXT && StoredCell::Blob == SQLITE_BLOB &&
                  StoredCell::Null == SQLITE_NULL);
    StoredCell stored;
    stored.type = sqlite3_value_type(v);
    switch (stored.type) {
    case SQLITE_INTEGER:
        stored.integer = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        stored.real = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT:
        stored.bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
        stored.size = stored.bytes ? sqlite3_value_bytes(v) : 0;
        break;
    case SQLITE_BLOB:
        stored.bytes = static_cast<const char*>(sqlite3_value_blob(v));
        stored.size = sqlite3_value_bytes(v);
        break;
    default:
        break;
    }
    return stored;
}
} // namespace

void* Statement::askCell(int column) const {
    sqlite3_value* value = sqlite3_column_value(m_stmt, column);
    if (column >= 0 && column < CachedColumns) {
        m_cells[std::size_t(column)] = value;
        m_cellsAsked |= 1u << column;
    }
    return value;
}

bool Statement::isNull(int column) const {
    return type(column) == SQLITE_NULL;
}

QString Statement::text(int column) const {
    int bytes = 0;
    const char* t = utf8(column, &bytes);
    return t ? QString::fromUtf8(t, bytes) : QString();
}

const char* Statement::utf8(int column, int* bytes) const {
    *bytes = 0;
    if (!m_stmt) return nullptr;
    auto* v = asValue(cell(column));
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (t) *bytes = sqlite3_value_bytes(v);
    return t;
}

qint64 Statement::integer(int column) const {
    return m_stmt ? sqlite3_value_int64(asValue(cell(column))) : 0;
}

double Statement::real(int column) const {
    return m_stmt ? sqlite3_value_double(asValue(cell(column))) : 0.0;
}

QByteArray Statement::blob(int column) const {
    if (!m_stmt) return {};
    auto* v = asValue(cell(column));
    const void* b = sqlite3_value_blob(v);
    return b ? QByteArray(static_cast<const char*>(b), sqlite3_value_bytes(v)) : QByteArray();
}

int Statement::type(int column) const {
    return m_stmt ? sqlite3_value_type(asValue(cell(column))) : SQLITE_NULL;
}

StoredCell Statement::storedCell(int column) const {
    return m_stmt ? storedOf(asValue(cell(column))) : StoredCell();
}

void Statement::storedCells(StoredCell* cells, int count) const {
    for (int c = 0; c < count; ++c)
        cells[c] = m_stmt ? storedOf(sqlite3_column_value(m_stmt, c)) : StoredCell();
}

StoredCell Statement::boundCell(int index) const {
    return index >= 1 && std::size_t(index) <= m_bound.size() ? m_bound[std::size_t(index - 1)]
                                                              : StoredCell{};
}

int Statement::oversizedColumn() const {
    if (!m_stmt || m_bounded) return -1;
    const int columns = sqlite3_column_count(m_stmt);
    for (int c = 0; c < columns; ++c) {
        // Asked of a text or a blob only: the size of a number would turn it into text.
        auto* v = asValue(cell(c));
        const int type = sqlite3_value_type(v);
        if ((type == SQLITE_TEXT || type == SQLITE_BLOB) && sqlite3_value_bytes(v) > LargestCellBytes)
            return c;
    }
    return -1;
}

QString Statement::oversizedText(int column) const {
    return tooLarge(m_stmt ? sqlite3_value_bytes(asValue(cell(column))) : 0);
}
