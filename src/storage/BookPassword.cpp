#include "storage/BookPassword.h"

#include "book/Text.h"
#include "book/ThreadAside.h"
#include "book/Yield.h"
#include "storage/BookLock.h"
#include "storage/CompanionFiles.h"
#include "storage/Database.h"
#include "storage/FailureTexts.h"
#include "storage/FileCheck.h"
#include "storage/FileFacts.h"
#include "storage/FileReplace.h"
#include "storage/FileSafety.h"
#include "storage/Schema.h"
#include "storage/ScratchFiles.h"
#include "storage/Security.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unistd.h>

using namespace bookfile;

namespace storage {

// The stored value of the book's Security table: its first row, empty without one.
// False when the table cannot be read (an older file without it).
bool storedSecurityValue(Database& db, QString* value) {
    QSet<QString> names;
    const schema::Table& t = schema::table(u"Security");
    if (!tableNames(db, &names) || !names.contains(t.nameText().toLower())) return false;
    Statement s = db.prepare(t.selectAllStatement());
    if (!s.isValid()) return false;
    value->clear();
    if (s.next()) {
        // A value larger than a cell of a book is kept only in part, still too long for a
        // password (security::verifierProblem).
        int size = 0;
        const char* bytes = s.utf8(0, &size);
        *value = utf8Text(bytes, std::min(size, LargestCellBytes));
    }
    return !s.failed();
}

namespace {
// The new password's verifier, hashed on a thread of its own while the new file's key is
// derived and the export runs: it is written last, and neither needs the other.
class VerifierAside {
  public:
    explicit VerifierAside(const QString& password) : m_password(password) {
        if (password.isEmpty()) {
            m_done = true;
            return;
        }
        m_wake = eventLoopWaker();
        m_thread.begin([this] { run(); });
    }
    // The verifier, empty for an empty password, once it is made (the event loop handed
    // turns meanwhile); false when it could not be made.
    bool take(QString* stored) {
        turnUntil(m_done);
        m_thread.join();
        *stored = m_stored;
        return !m_failed;
    }

  private:
    void run() {
        try {
            m_stored = security::makeVerifier(m_password);
        } catch (const std::exception&) {
            // No random salt, or no hash.
            m_failed = true;
        }
        m_done = true;
        if (m_wake) m_wake();
    }
    const QString& m_password;
    QString m_stored;
    bool m_failed = false;
    std::atomic<bool> m_done = false;
    std::function<void()> m_wake;
    // Last, so that it is joined before anything it uses goes.
    ThreadAside m_thread;
};

// The export's pages go to the disk while the next are written, as those of every new
// file do (Database::startWriteBack), so that the flush before the rename waits for
// little: a thread of its own has the system begin writing back what the export wrote,
// a few times a second, through a descriptor of its own on the new file. That is closed
// only once the library has let go of the file (the detach): closing a descriptor on a
// file lets go of every lock the process holds on it.
class WriteBackAside {
  public:
    explicit WriteBackAside(const QString& path) {
#ifdef __linux__
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0) return;
        try {
            m_thread = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            // No thread to be had: the flush writes it all.
        }
#else
        Q_UNUSED(path);
#endif
    }
    // Ends the writing back; the descriptor stays until the end.
    void stop() {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_woken.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }
    ~WriteBackAside() {
        stop();
        if (m_fd >= 0) ::close(m_fd);
    }
    WriteBackAside(const WriteBackAside&) = delete;
    WriteBackAside& operator=(const WriteBackAside&) = delete;

  private:
    void run() {
#ifdef __linux__
        std::unique_lock lock(m_mutex);
        while (!m_woken.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_stop; }))
            ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    }
    int m_fd = -1;
    std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_stop = false;
    std::thread m_thread;
};
} // namespace

bool protectBook(Database& ledger, const QString& f, const QString& password, QString* error,
                 std::shared_ptr<booklock::BookLock>* lock) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (QString why = companionfiles::writeRefusal(f); !why.isEmpty()) return fail(why);
    if (QString why = booklock::writeRefusal(f); !why.isEmpty()) return fail(why);
    // The book is exported whole into a new file with the new key (none to decrypt), the
    // new password's verifier is written into that copy, and the copy then takes the
    // place of the file. The file never holds the new encryption with the old verifier.
    const security::SecretBytes newKey = security::passwordKey(password);
    VerifierAside verifier(password);
    const QString scratch = scratchPathBeside(f);
    // The new file's head and key are made here: the export writes the file through them.
    // The head carries the scratch file's mark, which shows without the new key.
    const security::SecretBytes newFileKey =
        password.isEmpty() ? security::SecretBytes() : security::bookKey(newKey, scratchHead(scratch));
    if (!password.isEmpty() && newFileKey.isEmpty()) {
        scratchTaken(scratch);
        return fail(QStringLiteral("The key could not be made."));
    }
    // Where the book's connection knows what the file holds, what the new file will hold
    // is read from the old one while the export runs, not from the new file after it: the
    // export gives some tables' rows new rowids. Begun once the key is made, whose
    // derivation, on every core it asks for, the reading would only slow.
    std::optional<CopyDigests> copied;
    if (ledger.contents().known()) copied.emplace(ledger);
    const QString alias = QStringLiteral("newbook");
    const QString in = alias + u'.';
    const schema::Table& t = schema::table(u"Security");

    // What an earlier change or save that was ended half way left in the folder goes
    // first. The book's connection may not create files; the new one starts as an empty
    // file, its owner's alone and claimed until it takes the book's name or is removed.
    removeLeftovers(f, ledger.key(), ledger.keySpec());
    if (QString why; !filesafety::createPrivate(scratch, &why)) return fail(writeFailure(0, errno, why, f));
    std::optional<ScratchClaim> claim(std::in_place, scratch);
    Statement attach = ledger.prepare(QStringLiteral("attach database ?1 as newbook key ?2"));
    // Without SQLite's locks on a file system that keeps none, as the book's connection,
    // which was opened to take such a name there.
    int flags = 0;
    attach.bind(1, QString::fromUtf8(booklock::sqliteName(scratch, &flags)));
    attach.bindKey(2, newFileKey);
    if (!attach.run()) {
        const QString why = writeFailure(ledger, f);
        removeScratch(scratch);
        return fail(why);
    }
    auto detach = [&ledger, alias] { return ledger.detach(alias); };
    // The new file's pages take the size its head names before the export writes one.
    // The new file is the program's own until it takes the book's name, and nothing is
    // ever rolled back into it: it keeps no journal and waits for no flush at each of the
    // export's commits (one a table), only for the one before its rename; its cache is a
    // new file's (Database::Cache::NewFile), for the tables' upper pages. Then the mark,
    // written with the new file's first page, before the export writes any other.
    const auto alone = [&ledger, &in] {
        for (const char* setting : {"journal_mode = OFF", "synchronous = OFF", "cache_size = -2048"})
            if (!ledger.exec(QStringLiteral("PRAGMA ") + in + QLatin1String(setting))) return false;
        return true;
    };
    if (const QString pageSize = security::pageSizeStatement(newFileKey, alias);
        (!pageSize.isEmpty() && !ledger.exec(pageSize)) || !alone() || !markScratch(ledger, scratch, alias)) {
        const QString why = writeFailure(ledger, f);
        detach();
        removeScratch(scratch);
        return fail(why);
    }
    bool ok = false;
    QString why;
    std::optional<WriteBackAside> writeBack(std::in_place, scratch);
    {
        Statement exportBook = ledger.prepare(QStringLiteral("select sqlcipher_export(?1)"));
        exportBook.bind(1, alias);
        ok = exportBook.isValid() && exportBook.run();
        writeBack->stop();
        // Triggers and views travel with the export; none of them is the program's.
        QStringList drops;
        ok = ok && foreignCodeDrops(ledger, in, &drops);
        for (const QString& drop : std::as_const(drops))
            ok = ok && ledger.exec(drop);
        if (ok) {
            const QString create = t.createStatement(in).replace(
                QStringLiteral("create table "), QStringLiteral("create table if not exists "));
            ok = ledger.exec(create) && ledger.exec(t.deleteStatement(in));
        }
        QString stored;
        if (ok && !verifier.take(&stored)) {
            ok = false;
            why = QStringLiteral("The password's check could not be made.");
        }
        if (ok) {
            Statement insert = ledger.prepare(t.insertStatement(in));
            insert.bind(1, stored);
            ok = insert.isValid() && insert.run();
        }
        if (!ok && why.isEmpty()) why = writeFailure(ledger, f);
    }
    // Every table but the verifier's, whose row is new.
    QHash<QString, TableDigest> known;
    if (ok && copied) {
        known = copied->digestsOf(ledger, alias);
        known.remove(t.nameText());
        copied.reset();
    }
    if (!detach() && ok) {
        ok = false;
        why = writeFailure(ledger, f);
    }
    writeBack.reset();
    // What the export handed the system reaches the disk before the file takes the
    // book's name.
    if (ok) ok = flushedToDisk(scratch, f, &why);
    if (!ok) {
        removeScratch(scratch);
        return fail(why);
    }
    const security::SecretBytes oldKey = ledger.key();
    const security::SecretBytes oldFileKey = ledger.keySpec();
    // The file's rows stay as they were but for the verifier's.
    Database::Contents contents = ledger.contents();
    ledger.close();
    // The book's lock is taken on the new file before it takes the book's name: no other
    // copy of the program takes the book in between, nor once the old file has gone.
    std::shared_ptr<booklock::BookLock> newLock = booklock::take(scratch);
    const bool replaced = replaceFile(scratch, f, &why);
    if (replaced) {
        scratchTaken(scratch);
        if (lock) *lock = std::move(newLock);
    } else {
        newLock.reset();
        removeScratch(scratch);
    }
    // Only with no connection on the file: the claim's going lets go of every lock of the
    // program's on it.
    claim.reset();
    if (!replaced) {
        if (ledger.open(f, false, oldKey, oldFileKey)) ledger.setContents(std::move(contents));
        return fail(why);
    }
    // The file has changed: from here the change is done whatever follows, and the
    // caller takes the new password. Saving goes on through this connection, with the key
    // the file now has; one that cannot be made now is left closed, and the next save
    // connects anew.
    if (!ledger.open(f, false, newKey, newFileKey) || !ledger.readable() || !ledger.writable()) {
        ledger.close();
        return true;
    }
    // The tables whose digests the reading beside the export could not tell are read in
    // the new file.
    if (contents.known() && contentsOf(ledger, known, &contents)) ledger.setContents(std::move(contents));
    return true;
}

} // namespace storage
