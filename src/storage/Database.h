#pragma once

#include "storage/Security.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace storage {
enum class Affinity;
}

class Statement;

// The most bytes one stored text or blob of a book may hold. A company file's texts are
// short: a line a user types holds at most 32,767 characters (the limit of a line field,
// under 100 KB as UTF-8), and the longest text the program keeps (a settings row, a tax
// table) has a few kilobytes. A cell larger than this is no book's: the opening refuses
// it before making a text of it (one of 100 MB would take half a minute and gigabytes to
// show), and no save writes one, so every book saved opens again.
inline constexpr int LargestCellBytes = 1 << 20;

// The company file's connection: SQLCipher's SQLite through its C API. Every value is
// bound; table and column names come only from the program's own schema list.
class Database {
  public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (or creates, when `create`) the file. With a key the file is keyed before
    // anything is read from it: a passphrase makes the file's key by the derivation the
    // file's head names (a new file gets the program's present one), unless `derived`
    // gives the key it makes for this file already (keySpec() of another connection).
    bool open(const QString& path, bool create = false, const QByteArray& key = {},
              const QByteArray& derived = {});
    // Opens the file for reading only, keyed like open(): nothing can be written through
    // this connection. One of these per thread reads tables side by side.
    bool openForReading(const QString& path, const QByteArray& key = {});
    // Opens the database in memory that `name` names, shared by this process's
    // connections that open or attach it by that name (attachShared): rows a thread of
    // its own fills for a file another connection writes. Plain, whatever a file's key.
    bool openShared(const QString& name);
    // Attaches the database in memory that `name` names (openShared) as `alias`, a name
    // of the program's own, plain; out of any transaction. Only a connection opened on an
    // absolute path takes one.
    bool attachShared(const QString& name, const QString& alias);
    // Whether the connection can attach one (attachShared).
    bool takesShared() const { return m_uris; }
    bool detach(const QString& alias);
    // Whether connections may live on several threads, one connection per thread: false
    // for a library built without any locking.
    static bool threadsAllowed();
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString& path() const { return m_path; }
    // The key the connection was opened with; empty for a plain database. Held only
    // while the connection is open, and wiped when it closes.
    const QByteArray& key() const { return m_key; }
    // The key as the connection handed it to the library: for an encrypted file opened
    // with a passphrase, the key derived from it for this file, in the raw form
    // (security::bookKey) that opens further connections to the file without deriving
    // it again; key() otherwise. It is derived once per connection and kept by nothing
    // but the connection (and what its caller copies of it): a closed connection's key
    // is gone, and the next connection derives it again.
    const QByteArray& keySpec() const { return m_keySpec.isEmpty() ? m_key.bytes() : m_keySpec.bytes(); }
    // False for an encrypted file keyed by a derivation of earlier versions: its next save
    // writes it anew under the present one.
    bool keyCurrent() const;
    // True when the file can be read as a database with the key given at open.
    bool readable();
    // False for a connection SQLite opened for reading only although asked to write (the
    // file could not be opened for writing at that moment).
    bool writable() const;

    bool exec(const QString& sql);
    Statement prepare(const QString& sql);
    // `immediate`: the file taken for writing at once, keeping every other writer out; a
    // deferred one takes each database as a statement first writes it.
    bool begin(bool immediate = true);
    // A COMMIT that fails (the file locked by a reader, a full disk) is rolled back at
    // once, so the connection is never left inside a transaction nobody will end; the
    // commit's own message stays the error.
    bool commit();
    bool rollback();
    bool inTransaction() const;

    // Notes the file as it is now: which file the path names, what identifies its
    // contents (size and modification time) and its data version. The opening
    // and every commit through this connection do it.
    void rememberFile();
    // True when the file at the path is no longer the one this connection opened, or
    // another connection (another program) has written to it since rememberFile(). Where
    // only the file's status-change time moved (its permissions changed, or a program
    // wrote it over and set its size, first bytes and time back), every row is read and
    // held against contents(); inside a transaction that cannot be done, and it is true.
    bool fileChanged();
    // Whether the last fileChanged() answered true only because the file's state could not
    // be read (another program holds it locked): nothing is known to have changed, and
    // the step may be tried again once that program lets go.
    bool fileUnread() const { return m_unread; }
    // Why a file beside the book was refused as the library went to open it, since the
    // connection was made (a journal or log of another user's, a link: storage/BookVfs.h),
    // in the words of companionfiles::refusal; empty when none was.
    QString refusedBeside() const { return m_refusedBeside; }
    // After a write of this connection's own that failed (its transaction already rolled
    // back, or abandoned by the library after an I/O error): the connection is closed and
    // a new one opened on the file with the same key, so that nothing the failed write
    // left in the library's memory is trusted. A rollback cut short by the disk can leave
    // pages of the failed transaction in the connection's cache while the file has the
    // old ones; read again, they pass for the file's, and a later write that fails too
    // puts them into it. The new connection's first read rolls back a journal left beside
    // the file. When nothing of the failed write is left (`ownWrite`: the connection held
    // the file since it last checked it for changes by others), the file is noted as it
    // is now, so the program's own failure never passes for a change made by another
    // program. False while the journal is still there (the disk still fails) or when the
    // file cannot be opened again (the connection is then closed).
    bool settleAfterFailedWrite(bool ownWrite);
    // What the file held when the book was last read from it whole or written into it
    // through this connection: the rows of each table and a digest of every row of them
    // (storage makes it, storage::contentsOf). Empty (unknown) for a connection just opened; kept
    // when the connection is made anew after a failed write.
    struct Contents {
        QHash<QString, qint64> rows;
        // The sum of the digests of each table's rows (storage::RowDigest).
        QHash<QString, quint64> sums;
        QByteArray digest;
        bool known() const { return !digest.isEmpty(); }
        bool operator==(const Contents&) const = default;
    };
    const Contents& contents() const {
        settleContents();
        return m_contents;
    }
    void setContents(Contents contents) {
        dropContentsAside();
        m_contents = std::move(contents);
    }
    // The contents worked out by `work` on a thread of its own, through a connection of
    // its own that holds the file in the state this one read (no writer commits while it
    // reads): the first look at them waits for it. Here and now when no thread can be made.
    void setContentsAside(std::function<Contents()> work);

    // The rollback journal SQLite keeps beside the file while a transaction writes it.
    static QString journalOf(const QString& path) { return path + QStringLiteral("-journal"); }

    // What identifies the file the connection has open (not whatever its path names
    // now) and the state it lies in: its device and inode, and its first bytes as they
    // are on the disk. A plain book's header counts its commits; an encrypted book's
    // first page is written anew under a new random vector with each. False when the
    // connection's file cannot be reached (no connection, or a library file of a kind
    // other than the system's own).
    struct FileIdentity {
        quint64 device = 0, inode = 0;
        QByteArray head;
        bool operator==(const FileIdentity&) const = default;
    };
    bool openFileIdentity(FileIdentity* identity) const;
    // Opens `path` for reading inside a read transaction of its own: true when the file
    // it reads is the one `identity` names, in that state. Begun while the connection
    // `identity` was taken from holds a read transaction, whose shared lock keeps every
    // writer from committing, both then read one state.
    bool openSameState(const QString& path, const QByteArray& key, const FileIdentity& identity);

    // For tests of failure paths: every statement whose SQL `fault` answers with a
    // non-empty message fails with that message instead of running. Empty to stop. It is
    // asked on the thread that prepares the statement, one call at a time: what it records
    // needs no lock of its own, and it must not wait for another thread that prepares one.
    using StatementFault = std::function<QString(const QString& sql)>;
    static void setStatementFault(StatementFault fault);

    // While `stop` is given, every statement of the connection (from its next connection
    // on too) is watched: every few thousand steps of the library's machine `turn` runs,
    // when given, and once `stop` is set the statement ends, failing as interrupted.
    // Null to end the watch. `steps` looks more often: every few steps, for statements that
    // each take few steps but may call a slow function in one (a save's inserts under a
    // check of the file's own).
    void watchStatements(const std::atomic<bool>* stop, std::function<void()> turn = {}, int steps = 0);
    // While `stop` is given, every connection this thread opens from then on is watched
    // as watchStatements() watches one (a save's, that of the new file it writes among
    // them); null to end it. A connection opened meanwhile keeps its watch until it is
    // told otherwise.
    static void watchNewConnections(const std::atomic<bool>* stop, std::function<void()> turn = {},
                                    int steps = 0);
    // The watch kept, looking at the stop only every few thousand steps: for a connection
    // whose statements call no function of anyone else's (a new file of the program's own
    // tables, which no other program gave a check), where a look every few steps would
    // only slow each row written.
    void watchAtUsualSpacing();
    // The watch's turn now, when the connection is watched with one: for a wait of its
    // own writing on other threads (storage/TablesAside.h).
    void watchTurn();
    // Whether the last failure was a statement ended by the watch's stop.
    bool interrupted() const;
    // Whether the watch's stop is set: from then on no statement of the connection runs
    // (it fails as interrupted before it takes a step), however short it is, but for those
    // that end a transaction. The library looks at the stop only every few thousand steps,
    // and a step of the opening made of short statements would otherwise go on to its end.
    bool stopRequested() const { return m_stop && m_stop->load(); }

    // Has the system begin writing to the disk what the connection has written to the
    // file so far, without waiting for it: the flush that ends a long writing then waits
    // only for the rest.
    void startWriteBack() const;
    // Lets go of the pages the connection keeps in memory and is not using now.
    void releaseMemory();
    // How many of the file's pages the connection keeps in memory.
    enum class Cache {
        // Room for a whole book's pages, as a save in place wants.
        Whole,
        // Room for the pages a writing into a new file goes back to.
        NewFile,
        // A few.
        Few,
    };
    // Leaves the last error as it was.
    void setCache(Cache cache);

    bool tableExists(const QString& table);
    QStringList columns(const QString& table);
    qint64 rowCount(const QString& table);

    // Whether the last failure was a constraint of the file's own refusing a row.
    bool refusedByConstraint() const;
    QString lastError() const { return m_error; }
    int lastErrorCode() const { return m_errorCode; }
    // The system's error number behind the last error the library gave (ENOSPC, EIO,
    // EFBIG, ...); 0 when it gave none.
    int lastSystemError() const { return m_systemError; }
    // The rows the last insert, update or delete through the connection changed.
    qint64 changes() const;
    sqlite3* handle() const { return m_db; }
    // An error of the program's own (no system error number), or one noted before and
    // set back with its number.
    void setError(const QString& message, int code, int systemError = 0);
    // An error the library gave just now, with the system's error number behind it.
    void setLibraryError(const QString& message, int code);

  private:
    bool connect(const QString& path, int flags, const QByteArray& key, const QByteArray& derived);
    // A new connection kept from running anyone else's code (extensions, triggers);
    // false, closed, where that cannot be had.
    bool lockDown();
    // Whether the file, all else the same but its status-change time, still holds every
    // row as contents() noted it, read afresh; false when it cannot be told.
    bool holdsItsRows();
    // The descriptor of the file the connection has open; -1 when it cannot be known.
    int fileDescriptor() const;
    void installWatch();
    // Takes on the watch that watchNewConnections set for this thread, if it has none.
    void takeNewConnectionsWatch();
    // The message of an armed test fault for the statement `sql`; empty when it runs
    // normally (setStatementFault).
    static QString faultFor(const char* sql);
    static int watched(void* connection);
    // The last error: a statement ended by the watch's stop.
    void setInterrupted();
    // The watch's turn, before a statement that writes runs.
    void turnBetweenStatements();
    // Runs the watch's turn, unless it ran within the system's last tick.
    void turn();
    friend class Statement;

    sqlite3* m_db = nullptr;
    QString m_path;
    security::SecretBytes m_key;
    security::SecretBytes m_keySpec;
    bool m_readOnly = false;
    // Whether the connection reads a name that begins with "file:" as a URI.
    bool m_uris = false;
    // Waits for the contents being worked out aside, if any, and takes them.
    void settleContents() const;
    void dropContentsAside();
    mutable Contents m_contents;
    mutable std::future<Contents> m_contentsAside;
    QString m_error;
    int m_errorCode = 0;
    int m_systemError = 0;
    // What rememberFile() saw: the file's device and inode, what identifies its contents,
    // and SQLite's data version.
    quint64 m_device = 0, m_inode = 0;
    qint64 m_size = -1, m_modified = 0, m_statusChanged = 0;
    qint64 m_dataVersion = -1;
    bool m_unread = false;
    QString m_refusedBeside;
    // A failed write of this connection's own left its journal, which the next read
    // rolls back: that rollback is no change by another program.
    bool m_unsettled = false;
    const std::atomic<bool>* m_stop = nullptr;
    std::function<void()> m_turn;
    qint64 m_turnTick = -1;
    int m_steps = 0;
};

// One value as SQLite holds it: its storage class (SQLITE_INTEGER 1, SQLITE_FLOAT 2,
// SQLITE_TEXT 3, SQLITE_BLOB 4, SQLITE_NULL 5) and the value of that class. The bytes of a
// text or blob are the library's or the statement's own, valid as long as the value they
// were taken from (until the row's next step, or the parameter's next binding).
struct StoredCell {
    enum Type { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 };
    int type = Null;
    qint64 integer = 0;
    double real = 0;
    const char* bytes = nullptr;
    int size = 0;
};

// One prepared statement; finalized when it goes out of scope.
class Statement {
  public:
    Statement() = default;
    Statement(Database* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isValid() const { return m_stmt != nullptr; }

    // Binding, 1-based like SQLite.
    void bind(int index, const QString& text);
    void bind(int index, qint64 value);
    void bind(int index, int value) { bind(index, qint64(value)); }
    void bind(int index, double value);
    void bind(int index, bool value) { bind(index, qint64(value ? 1 : 0)); }
    void bind(int index, const QByteArray& blob);
    // Binds a key as a blob read in place, so the statement makes no copy of it that
    // would be freed unwiped; `key` must outlive the statement's run.
    void bindKey(int index, const QByteArray& key);
    void bindNull(int index);
    void bindValue(int index, const QVariant& value);

    // Steps once: true while a row is available.
    bool next();
    // Runs a statement that returns no rows; false on error.
    bool run();
    void reset();
    // The row of its table the values bound next go into, counted from 1, for a refusal
    // that names it: a statement that writes rows here and there (a save of what
    // changed). Unnamed, it is the statement's next run.
    void nameRow(qint64 row) { m_namedRow = row; }

    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int column) const;
    QString text(int column) const;
    // The column's text as UTF-8 bytes, valid until the next step; null for null.
    const char* utf8(int column, int* bytes) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QByteArray blob(int column) const;
    // SQLite's storage class of the column value in the current row.
    int type(int column) const;
    // The column's value in the current row as stored, in one ask of the library: a
    // number is not made text, nor a text a number.
    StoredCell storedCell(int column) const;
    // The first `count` columns of the current row, each as storedCell gives it, asked of
    // the library in one pass (the row's other readers ask again).
    void storedCells(StoredCell* cells, int count) const;
    // While kept, the value last bound to each parameter is kept beside the statement,
    // as boundCell gives it: what a writer binds, for the digest of the row it writes.
    void keepBound(bool keep) { m_keepBound = keep; }
    // The value bound to the parameter `index` (from 1) while kept; a null value for one
    // not bound while kept. A blob's bytes are not kept: its size is -1.
    StoredCell boundCell(int index) const;
    // While given, each value bound is digested as it binds, as the file stores it in the
    // column of that affinity (the parameters from 1 go into columns of these affinities,
    // in order): the digest of the row a writer writes (storage::RowDigest) without a
    // second look at its values, and a text bound again is digested once. The bindings so
    // far are cleared.
    // `stride`: for a statement that writes several rows, the parameters each row takes
    // (its columns, then any of its own, such as the rowid); the rows' parameters follow
    // each other. 0 for one row.
    void digestBound(const QList<storage::Affinity>& columns, int stride = 0);
    // The digest of the row bound, as the row `rowid`, its columns bound from the
    // parameter `first`; nullopt when the value of a column cannot be told as stored
    // (storage::storedForm), or none was bound to it since digestBound().
    std::optional<quint64> boundDigest(qint64 rowid, int first = 1) const;
    // The first column of the current row whose text or blob is larger than
    // LargestCellBytes, found without making a copy of it; -1 when none is.
    int oversizedColumn() const;
    // What the user is told of that cell: its size against the bound.
    QString oversizedText(int column) const;

    // While the rows are bounded, the library refuses a row whose stored size passes
    // RowBound, and a row it gives can hold no cell past LargestCellBytes (a text stored
    // as UTF-16 grows by half at most as UTF-8): oversizedColumn() then has nothing to
    // look for, and a reading skips the look at every cell of every row. The first row
    // refused lifts the bound: the statement runs again up to that row, and from there
    // oversizedColumn() looks at every cell. Running again gives the same rows only
    // inside a transaction, so outside one the rows are not bounded. unboundRows() gives
    // the connection back its own limit.
    static constexpr int RowBound = LargestCellBytes / 3 * 2;
    void boundRows();
    void unboundRows();

    bool failed() const { return m_failed; }

  private:
    // Says where the text bound at `index` would go, and its size.
    QString refusal(int index, qint64 bytes) const;
    // Fails the statement as interrupted when the connection's watch has stopped it
    // before its first step; one under way is left to the library's look at the stop.
    bool stopped();
    // Fails the statement with the refusal of a text bound; false when there is none.
    bool refusedText();

    Database* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_failed = false;
    // Why a text bound is refused (larger than LargestCellBytes): the statement then fails
    // when it runs. The runs so far, counting the rows an insert has written.
    QString m_refusedText;
    qint64 m_runs = 0;
    qint64 m_namedRow = 0;
    // While bounded: the connection's own limit, and the rows given so far.
    bool m_bounded = false;
    int m_ownLimit = 0;
    qint64 m_rowsGiven = 0;
    int stepBounded();
    // The UTF-8 of the texts bound, with their digests, made once for each text a column's
    // rows share (their accounts, codes, titles and days: the reading hands the rows of a
    // journal one copy of each) and kept beside the statement, known by the address of the
    // characters they were made from. Each keeps the text it was made from, so those
    // characters cannot change or go while it is kept, and the same address with the same
    // size is the same text. SQLite reads the bytes in place when the statement runs; those
    // kept are never changed or let go until the bindings are cleared (digestBound), so the
    // parameters of every row a statement writes at once (each row's column the same) share
    // them. A column keeps at most MostKeptTexts of them, of up to LongestKeptText
    // characters; once it holds that many and most of its texts still miss (each row's own
    // reference or description), it is looked in no more. A text it does not keep, or one
    // over characters of another's (raw data, a literal), is made each time into the
    // parameter's own room, where it stays until the parameter is bound again.
    // A place of the table the kept texts are found by: small, so that the table of a
    // column of a few thousand texts (a book's days) stays in the processor's nearest
    // caches as the rows are bound in any order.
    struct KeptPlace {
        // The address of the characters it was made from; for the empty text, one of its
        // own. Null for a free place.
        const char16_t* key = nullptr;
        quint32 size = 0;
        quint32 text = 0;
    };
    // What is bound of a kept text, side by side with the others.
    struct KeptValue {
        const char* bytes = nullptr;
        quint64 term = 0;
        int bytesSize = 0;
        bool termKnown = false;
    };
    struct KeptText {
        QString from;
        QByteArray bytes;
    };
    struct KeptTexts {
        // A table of a power of two places, at most half of them taken.
        std::vector<KeptPlace> places;
        std::vector<KeptValue> values;
        std::vector<KeptText> texts;
        // Of the binds since the column's room was last looked at.
        qint64 binds = 0, misses = 0;
        // Looked in no more.
        bool settled = false;
        const KeptValue* find(const char16_t* key, qsizetype size) const;
        // Takes the place of a text not kept yet, `values.size()`, for the value pushed next.
        void add(const char16_t* key, qsizetype size);
    };
    static constexpr std::size_t MostKeptTexts = 4096;
    static constexpr qsizetype LongestKeptText = 256;
    // What each parameter holds as this statement last bound it, so that the same value is
    // not bound again (a binding stays through the statement's runs): a number's bits, or
    // the address of a kept text's bytes (-2 for one made each time); and the value's digest.
    struct Bound {
        int type = 0; // a StoredCell::Type; 0 for not known
        qint64 value = 0;
        quint64 term = 0;
        bool termKnown = false;
    };
    struct Parameter {
        Bound bound;
        // The text made for the parameter alone, bound in place.
        QByteArray made;
        // columnOf(), worked out once: a division at every bind of a row's cells costs
        // more than finding its text.
        int column = 0;
    };
    std::vector<Parameter> m_params;
    Parameter& parameter(int index) {
        if (std::size_t(index) > m_params.size()) addParameters(index);
        return m_params[std::size_t(index - 1)];
    }
    void addParameters(int count);
    // By the column of the row a parameter binds (columnOf).
    std::vector<KeptTexts> m_kept;
    QList<storage::Affinity> m_digested;
    int m_digestStride = 0;
    // The column of its row a parameter binds: of a statement that writes several rows
    // (digestBound's stride), each row's parameters bind the same columns.
    int columnOf(int index) const { return m_digestStride > 0 ? (index - 1) % m_digestStride : index - 1; }
    // The column a parameter binds, as digested; -1 for one not digested.
    int digestedColumn(int index) const;
    // The digest of `cell`, bound to `index`, as its column stores it.
    void digest(int index, Bound& bound, const StoredCell& cell) const;
    bool m_keepBound = false;
    std::vector<StoredCell> m_bound;
    void keep(int index, const StoredCell& cell) {
        if (!m_keepBound || index < 1) return;
        if (std::size_t(index) > m_bound.size()) m_bound.resize(std::size_t(index));
        m_bound[std::size_t(index - 1)] = cell;
    }
    // Binds the kept text `value`, unless the parameter holds it already.
    void bindKept(int index, Bound& bound, const KeptValue& value);
    // Binds a number unless the parameter holds it already.
    template <class Bind> void bindNumber(int index, const StoredCell& cell, qint64 bits, const Bind& bind);

    // The value of each of the current row's first columns, asked of the library once per
    // row. Each column call goes through the statement's checks before it reaches the
    // value, and a reading that asks a dozen cells a row their kind and size (for the
    // bound above), then their kind and text again, paid more for those checks than for
    // the decoding of the row. The values are the library's own, valid until the next
    // step, and read by this statement's thread alone.
    // Each is the library's sqlite3_value, which its header declares as a type of its own.
    static constexpr int CachedColumns = 32;
    mutable std::array<void*, CachedColumns> m_cells;
    mutable quint32 m_cellsAsked = 0; // the columns whose value is in m_cells
    void forgetRow() const { m_cellsAsked = 0; }
    void* cell(int column) const {
        if (unsigned(column) < unsigned(CachedColumns) && (m_cellsAsked >> column & 1u))
            return m_cells[std::size_t(column)];
        return askCell(column);
    }
    void* askCell(int column) const;
};

// While it lives, the connection keeps only a few pages in memory: for a pass over the
// whole file (a check, a count) whose pages nobody asks for again. Kept in the cache,
// they would stay beside the rows the opening makes, as the journals are read through
// connections of their own.
class PassingRead {
  public:
    explicit PassingRead(Database& db) : m_db(db) { db.setCache(Database::Cache::Few); }
    ~PassingRead() { m_db.setCache(Database::Cache::Whole); }
    PassingRead(const PassingRead&) = delete;
    PassingRead& operator=(const PassingRead&) = delete;

  private:
    Database& m_db;
};

// Rolls back unless committed.
class Transaction {
  public:
    explicit Transaction(Database& db) : m_db(db), m_active(db.begin()) {}
    ~Transaction() {
        if (m_active) m_db.rollback();
    }
    bool active() const { return m_active; }
    // False when the commit failed; the transaction is then rolled back.
    bool commit() {
        if (!m_active) return false;
        m_active = false;
        return m_db.commit();
    }

  private:
    Database& m_db;
    bool m_active;
};
