// What a connection knows of the file it has open: the file's stamps and SQLite's data
// version noted at the last read or save, whether another program changed the file since
// (with the every-row check that settles a moved time), the settling of a failed write's
// journal, and the file's descriptor and identity.
#include "storage/Database.h"

#include "storage/CompanionFiles.h"
#include "storage/FileCheck.h"
#include "storage/ReadAhead.h"

#include <QFile>

#include <cstring>
#include <sqlcipher/sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Which file the path names and what may tell of a change to its contents. A file copied
// over it in place (same inode, same size and change count) has other times, but so has
// one merely touched or given other permissions: a moved time only calls for a look at
// the rows. A program can set the modification time back, but not the status-change
// time, which every write moves.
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
    m_refusedBeside.clear();
    if (!m_db) return false;
    FileStamp id;
    if (!fileStamp(m_path, &id) || id.device != m_device || id.inode != m_inode) return true;
    if (m_unsettled) {
        // The journal of the connection's own failed write is rolled back by this read;
        // what it changes is no one else's.
        if (settleAfterFailedWrite(true)) return false;
        return true;
    }
    if (id.size != m_size) return true;
    const QString error = m_error;
    const int code = m_errorCode;
    const int systemError = m_systemError;
    const qint64 version = dataVersion(*this);
    setError(error, code, systemError);
    if (version < 0) m_unread = true;
    if (version != m_dataVersion) return true;
    // A copy of the same size written over the file in place keeps the change count, so
    // only its rows tell; a touch or a chmod moves the times over the same rows.
    if (id.modified != m_modified || id.statusChanged != m_statusChanged) return !holdsItsRows();
    return false;
}

bool Database::holdsItsRows() {
    // Inside a transaction the connection cannot be made anew, and its cached pages are
    // those of the file as it was: nothing read through it would show another program's.
    if (inTransaction() || !contents().known()) return false;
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
    settleContents();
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

int Database::fileDescriptor() const {
    sqlite3_file* file = nullptr;
    if (!m_db || sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return -1;
    // The library hands out its file only as an opaque object. That of its unix files
    // has begun with its methods, its file system and its lock record, then the
    // descriptor, for as long as the library has had them; it is taken only from the
    // system's own unix file system, and only once the descriptor is seen to be a file
    // that the path named when the library last looked. The book's own file system
    // (storage/BookVfs) hands the book's file to the system's, and a file read ahead
    // (storage/ReadAhead) keeps the system's beneath it.
    file = readingahead::systemFile(file);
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

bool Database::openSameState(const QString& path, const QByteArray& key, const FileIdentity& identity) {
    FileIdentity own;
    return openForReading(path, key) && exec(QStringLiteral("BEGIN")) && readable() && openFileIdentity(&own) &&
           own == identity;
}

void Database::startWriteBack() const {
#ifdef __linux__
    // Through the library's own descriptor: closing one of ours would let go of its locks.
    if (const int fd = fileDescriptor(); fd >= 0) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}
