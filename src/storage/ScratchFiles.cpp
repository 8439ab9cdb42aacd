#include "storage/ScratchFiles.h"

#include "storage/BookVfs.h"
#include "storage/Database.h"
#include "storage/Security.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QScopeGuard>
#include <QtEndian>
#include <QUrl>
#include <QUuid>
#include <cerrno>
#include <fcntl.h>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bookfile {

namespace {
const QLatin1StringView ScratchEnd(".saving");
const QLatin1StringView JournalEnd("-journal");

bool hexDigits(QStringView text) {
    if (text.size() != 8) return false;
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
    return true;
}

// The name of the file that `name` is the scratch file of (".<target>.<8 lower-case hex
// digits>.saving"), empty when `name` is no scratch file's name.
QString targetOfName(const QString& name) {
    const qsizetype tail = 1 + 8 + ScratchEnd.size();
    if (name.size() < 2 + tail || !name.startsWith(u'.') || !name.endsWith(ScratchEnd)) return {};
    const qsizetype dot = name.size() - tail;
    if (name.at(dot) != u'.' || !hexDigits(QStringView(name).mid(dot + 1, 8))) return {};
    return name.mid(1, dot - 1);
}

// Whether `name` is the name this program gives a scratch file of the file named
// `target`.
bool scratchNameOf(const QString& name, const QString& target) {
    return !target.isEmpty() && targetOfName(name) == target;
}

// Whether `name` is the name of the folder check's probe (folderTakesFiles).
bool probeName(const QString& name) {
    static const QLatin1StringView end(".probe");
    return name.size() == 1 + 8 + end.size() && name.startsWith(u'.') && name.endsWith(end) &&
           hexDigits(QStringView(name).mid(1, 8));
}

bool userOwnFile(const QFileInfo& info) {
    // Only this user's own files, never through a link: in a folder others write, their
    // files are theirs to remove.
    return info.exists() && !info.isSymLink() && info.isFile() && info.ownerId() == ::getuid();
}

// The program's own number in a database's header (application_id, "KSTL"), which with
// the name's tag in user_version marks a plain scratch file.
constexpr quint32 ProgramId = 0x4b53544c;

// The tag of a scratch file's name: 32 bits of a digest of it, the same in every copy of
// the program. A copy of a finished book under another scratch name carries the tag of
// the name it was written under, which is not this one.
quint32 nameTag(const QString& name, QByteArrayView more = {}) {
    QCryptographicHash digest(QCryptographicHash::Sha256);
    digest.addData("Kestol scratch file\n");
    digest.addData(name.toUtf8());
    digest.addData(more);
    const QByteArray d = digest.result();
    return qFromBigEndian<quint32>(d.constData());
}

// The bytes of an encrypted scratch head that carry its name's tag: its last four.
constexpr int HeadTagAt = security::FileHeadBytes - 4;
QByteArray headTag(const QString& name, const QByteArray& head) {
    QByteArray tag(4, '\0');
    qToBigEndian(nameTag(name, QByteArrayView(head.constData(), HeadTagAt)), tag.data());
    return tag;
}

// Reads the mark in the header of an encrypted file through its key: a reading of the
// file as it stands (a journal beside it is neither played into it nor keeps it from
// being read).
bool markedThroughKey(const QString& path, const QByteArray& key) {
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() +
                           QByteArrayLiteral("?immutable=1");
    sqlite3* db = nullptr;
    const auto closing = qScopeGuard([&db] { sqlite3_close_v2(db); });
    // Through the book's file system, as every look into a book is: nothing beside it is
    // opened.
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, bookvfs::name()) !=
        SQLITE_OK)
        return false;
    if (sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK) return false;
    // A file killed in its first transaction holds fewer pages than its header counts:
    // the library takes that for damage, unless told the schema may be read as it is.
    // Only the header is read.
    sqlite3_exec(db, "pragma writable_schema = on", nullptr, nullptr, nullptr);
    if (const QString pageSize = security::pageSizeStatement(key);
        !pageSize.isEmpty() && sqlite3_exec(db, pageSize.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    auto value = [db](const char* sql, qint64* out) {
        sqlite3_stmt* s = nullptr;
        bool ok = sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW;
        if (ok) *out = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return ok;
    };
    qint64 id = 0, version = 0;
    return value("pragma application_id", &id) && value("pragma user_version", &version) &&
           quint32(id) == ProgramId && quint32(version) == nameTag(QFileInfo(path).fileName());
}

// What the content of a file named as a scratch file shows of it.
enum class Proof {
    Ours,     // it carries the program's mark for its name
    Empty,    // nothing is in it yet
    Unproven, // anything else: a user's file, a copy of a book, or one whose mark shows
              // only to a key not at hand
};

// Whether the file at `path` carries the program's mark for its own name: a plain file
// in its header, an encrypted one in its head or, read through the book's key, in its
// header.
Proof proofOf(const QString& path, const QByteArray& passphrase, const QByteArray& keySpec) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Proof::Unproven;
    const QByteArray head = file.read(100);
    file.close();
    if (head.isEmpty()) return Proof::Empty;
    const QString name = QFileInfo(path).fileName();
    static const QByteArray plain("SQLite format 3\0", 16);
    if (head.startsWith(plain))
        return head.size() >= 72 && qFromBigEndian<quint32>(head.constData() + 68) == ProgramId &&
                       qFromBigEndian<quint32>(head.constData() + 60) == nameTag(name)
                   ? Proof::Ours
                   : Proof::Unproven;
    const QByteArray salt = head.left(security::FileHeadBytes);
    if (!security::isBookHead(salt)) return Proof::Unproven;
    if (salt.mid(HeadTagAt) == headTag(name, salt)) return Proof::Ours;
    // Written under the book's key (a save written whole keeps the book's head): only
    // that key reads its mark, and a key made for another head is made for it here.
    if (!keySpec.isEmpty() && markedThroughKey(path, keySpec)) return Proof::Ours;
    if (passphrase.isEmpty()) return Proof::Unproven;
    const security::SecretBytes own = security::bookKey(passphrase, salt);
    return !own.isEmpty() && own.bytes() != keySpec && markedThroughKey(path, own) ? Proof::Ours
                                                                                  : Proof::Unproven;
}

// Whether the file is a rollback journal as SQLite begins one, which the program's
// connections leave only when a write of theirs was cut short: its header whole, or as
// SQLite first writes it, before the journal's first sync sets its mark (the mark's eight
// bytes and the count of pages nought), or (`emptyToo`, beside a scratch file known to
// be the program's) still empty: a new file's pages past its end need no copy in it.
bool sqliteJournal(const QString& path, bool emptyToo) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(28);
    if (head.isEmpty()) return emptyToo && file.size() == 0;
    static const QByteArray magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    if (head.startsWith(magic)) return true;
    if (head.size() < 28 || head.left(12) != QByteArray(12, '\0')) return false;
    auto powerOfTwo = [](quint32 v) { return v >= 512 && v <= 65536 && (v & (v - 1)) == 0; };
    return powerOfTwo(qFromBigEndian<quint32>(head.constData() + 20)) &&
           powerOfTwo(qFromBigEndian<quint32>(head.constData() + 24));
}

// Removes the scratch file at `path` (of a name checked by the caller) with its journal
// when it carries the program's mark, or (`noted`, for a file the program noted as one
// of its own) when it is empty; and its journal alone when the scratch file is gone.
// Nothing that another process holds or that is not this user's own.
void removeProven(const QString& path, bool noted, const QByteArray& passphrase = {},
                  const QByteArray& keySpec = {}) {
    const QFileInfo info(path);
    bool ours = noted;
    if (userOwnFile(info) && !lockedByAnotherProcess(path)) {
        const Proof proof = proofOf(path, passphrase, keySpec);
        ours = ours || proof == Proof::Ours;
        if (proof == Proof::Ours || (noted && proof == Proof::Empty)) QFile::remove(path);
    }
    const QString journal = path + JournalEnd;
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink() && userOwnFile(QFileInfo(journal)) &&
        !lockedByAnotherProcess(journal) && sqliteJournal(journal, ours))
        QFile::remove(journal);
}

// The first line of a note the program writes, which names the note itself.
QByteArray noteHead(const QString& noteName) {
    return QByteArrayLiteral("Kestol scratch files ") + QByteArray::number(nameTag(noteName), 16) + '\n';
}

// The program's note of the scratch files this process made and has not yet seen go: a
// file of lines "+<path>" and "-<path>" in the record folder after a first line of the
// program's own, held under a lock of the open file while the process lives, so that the
// next start tells a running copy's note from a dead one's.
struct Record {
    QMutex mutex;
    std::function<QString()> where;
    QString folder;
    int fd = -1;
    bool failed = false;

    void write(QChar sign, const QString& path) {
        const QMutexLocker locker(&mutex);
        if (!where) return;
        if (const QString now = where(); now != folder) {
            if (fd >= 0) ::close(fd);
            fd = -1;
            failed = false;
            folder = now;
        }
        if (folder.isEmpty() || failed) return;
        if (fd < 0 && !open()) return;
        const QByteArray line = (QString(sign) + QFileInfo(path).absoluteFilePath() + u'\n').toUtf8();
        // One write for each line, appended: a note cut short by a kill is one line lost.
        if (::write(fd, line.constData(), size_t(line.size())) != line.size()) failed = true;
    }
    bool open() {
        if (!QDir().mkpath(folder)) {
            failed = true;
            return false;
        }
        const QString name = QStringLiteral("%1.%2.list")
                                 .arg(::getpid())
                                 .arg(QUuid::createUuid().toString(QUuid::WithoutBraces).left(8));
        fd = ::open(QFile::encodeName(QDir(folder).filePath(name)).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0) {
            failed = true;
            return false;
        }
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        ::fcntl(fd, F_OFD_SETLK, &lock);
        const QByteArray first = noteHead(name);
        if (::write(fd, first.constData(), size_t(first.size())) != first.size()) failed = true;
        return !failed;
    }
};
Record& record() {
    static Record r;
    return r;
}

// Whether `name` has the form of a note's name (Record::open): "<pid>.<8 hex digits>.list".
bool noteName(const QString& name) {
    const QStringList parts = name.split(u'.');
    if (parts.size() != 3 || parts.at(2) != u"list" || parts.at(1).size() != 8 || parts.at(0).isEmpty()) return false;
    bool pid = false, tag = false;
    parts.at(0).toLongLong(&pid);
    parts.at(1).toULongLong(&tag, 16);
    return pid && tag;
}

// The files a note of a copy no longer running names as left: only a note of the
// program's own (its first line), and only paths in the form the program writes them
// (whole, of a scratch file's or a probe's name).
QStringList notedLeft(const QString& noteName, const QByteArray& note) {
    QList<QByteArray> lines = note.split('\n');
    if (lines.isEmpty() || lines.takeFirst() + '\n' != noteHead(noteName)) return {};
    QStringList left;
    for (const QByteArray& line : std::as_const(lines)) {
        const QString path = QString::fromUtf8(line.mid(1));
        const QString name = QFileInfo(path).fileName();
        if (!QDir::isAbsolutePath(path) || QDir::cleanPath(path) != path ||
            (targetOfName(name).isEmpty() && !probeName(name)))
            continue;
        if (line.startsWith('+'))
            left.append(path);
        else if (line.startsWith('-'))
            left.removeAll(path);
    }
    return left;
}
} // namespace

void setScratchRecordFolder(std::function<QString()> folder) {
    Record& r = record();
    const QMutexLocker locker(&r.mutex);
    r.where = std::move(folder);
}

void removeRememberedScratch() {
    Record& r = record();
    QString folder;
    {
        const QMutexLocker locker(&r.mutex);
        if (r.where) folder = r.where();
    }
    if (folder.isEmpty()) return;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.list")}, QDir::Files)) {
        const QString file = dir.filePath(name);
        if (!userOwnFile(QFileInfo(file))) continue;
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // A copy still running holds its note.
        if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
            ::close(fd);
            continue;
        }
        QFile note;
        QStringList left;
        bool ours = false;
        if (note.open(fd, QIODevice::ReadOnly)) {
            const QByteArray text = note.read(qint64(1) << 20);
            // A note made and not yet begun (its copy killed before its first line) is
            // empty, under a name of the note's form: it names nothing, and goes too.
            ours = text.startsWith(noteHead(name)) || (text.isEmpty() && note.size() == 0 && noteName(name));
            left = notedLeft(name, text);
            note.close();
        }
        // A file the program only began (killed before its first write) is empty, and
        // so is a probe; an encrypted one whose mark shows only to the book's key stays
        // for the book's next opening or save, which finds it beside the book.
        for (const QString& path : std::as_const(left))
            removeProven(path, true);
        // Only the program's own notes go; any other file here is left as it is.
        if (ours) QFile::remove(file);
        ::close(fd);
    }
}

ScratchClaim::ScratchClaim(const QString& path) {
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) return;
    struct flock claim {};
    claim.l_type = F_RDLCK;
    claim.l_whence = SEEK_SET;
    claim.l_start = booklock::ScratchClaimByte;
    claim.l_len = 1;
    // A system without locks of the open file leaves the scratch file unclaimed: only
    // SQLite's locks keep it then.
    ::fcntl(m_fd, F_OFD_SETLK, &claim);
}

ScratchClaim::~ScratchClaim() {
    if (m_fd >= 0) ::close(m_fd);
}

void removeLeftovers(const QString& path, const QByteArray& passphrase, const QByteArray& keySpec) {
    const QFileInfo target(path);
    const QString targetName = target.fileName();
    if (targetName.isEmpty()) return;
    QDir dir = target.absoluteDir();
    const QStringList found = dir.entryList({u'.' + targetName + QStringLiteral(".*.saving*")},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : found) {
        if (scratchNameOf(name, targetName)) {
            removeProven(dir.filePath(name), false, passphrase, keySpec);
        } else if (name.endsWith(JournalEnd) && scratchNameOf(name.chopped(JournalEnd.size()), targetName)) {
            // A journal whose scratch file is already gone.
            removeProven(dir.filePath(name.chopped(JournalEnd.size())), false);
        }
    }
}

bool markScratch(Database& db, const QString& scratch, const QString& schema) {
    // Numbers of the program's own making: a pragma takes no bound value. Both in one
    // step, inside the caller's transaction or as one of their own, so that no file has
    // one without the other.
    const QString quoted = QString(schema).replace(u'"', QStringLiteral("\"\""));
    if (!db.exec(QStringLiteral("savepoint scratch_mark"))) return false;
    const bool ok =
        db.exec(QStringLiteral("pragma \"%1\".application_id = %2").arg(quoted).arg(qint32(ProgramId))) &&
        db.exec(QStringLiteral("pragma \"%1\".user_version = %2")
                    .arg(quoted)
                    .arg(qint32(nameTag(QFileInfo(scratch).fileName())))) &&
        db.exec(QStringLiteral("release scratch_mark"));
    if (!ok && db.inTransaction()) {
        // The failure's words stay the connection's.
        const QString message = db.lastError();
        const int code = db.lastErrorCode(), systemError = db.lastSystemError();
        db.exec(QStringLiteral("rollback to scratch_mark"));
        db.exec(QStringLiteral("release scratch_mark"));
        db.setError(message, code, systemError);
    }
    return ok;
}

QByteArray scratchHead(const QString& scratch) {
    QByteArray head = security::newBookHead();
    head.replace(HeadTagAt, 4, headTag(QFileInfo(scratch).fileName(), head));
    return head;
}

QString scratchTarget(const QString& path) {
    const QFileInfo info(path);
    QString name = info.fileName();
    if (name.endsWith(JournalEnd)) name.chop(JournalEnd.size());
    const QString target = targetOfName(name);
    return target.isEmpty() ? path : info.dir().filePath(target);
}

QString scratchPathBeside(const QString& target) {
    const QFileInfo info(target);
    for (;;) {
        const QString name =
            QStringLiteral(".%1.%2.saving")
                .arg(info.fileName(), QUuid::createUuid().toString(QUuid::WithoutBraces).left(8));
        const QString path = info.absoluteDir().filePath(name);
        if (QFileInfo::exists(path)) continue;
        record().write(u'+', path);
        return path;
    }
}

void removeScratch(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + JournalEnd);
    record().write(u'-', path);
}

void scratchTaken(const QString& path) {
    record().write(u'-', path);
}

bool folderTakesFiles(const QString& folder, int* error) {
    // Tried rather than read from the permissions, which say nothing of a read-only disk
    // and do not hold for the administrator: a file without a name, which nothing has to
    // remove again, where the file system makes one.
    const QByteArray encoded = QFile::encodeName(folder);
    const int fd = ::open(encoded.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        if (error) *error = errno;
        return false;
    }
    // A named one, removed at once; one that a kill leaves is noted, and goes at the next
    // start.
    const QString probe = QDir(folder).filePath(
        QStringLiteral(".%1.probe").arg(QUuid::createUuid().toString(QUuid::WithoutBraces).left(8)));
    record().write(u'+', probe);
    const int fd2 = ::open(QFile::encodeName(probe).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                           S_IRUSR | S_IWUSR);
    const bool made = fd2 >= 0;
    if (!made && error) *error = errno;
    if (made) {
        ::close(fd2);
        QFile::remove(probe);
    }
    record().write(u'-', probe);
    return made;
}

} // namespace bookfile
