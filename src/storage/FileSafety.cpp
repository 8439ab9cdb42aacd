#include "storage/FileSafety.h"


#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace filesafety {

namespace {

OwnerRule& ruleSlot() {
    static OwnerRule rule;
    return rule;
}

// The superuser can write anything anyway: a link or a journal of its own is no other
// user's doing.
bool ownOwner(uid_t owner) {
    if (const OwnerRule& rule = ruleSlot()) return rule(owner);
    return owner == ::geteuid() || owner == 0;
}

bool failed(QString* error, int code) {
    if (error) *error = QString::fromLocal8Bit(std::strerror(code));
    return false;
}

// Whether users other than the folder's owner may make, rename or remove names in it.
bool othersMayWrite(const QString& folder) {
    struct stat st {};
    return ::stat(QFile::encodeName(folder).constData(), &st) == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// The first symbolic link on the way to `path`, its folders and each link of a chain
// taken in turn as the system would, that a user other than this program's put in a
// folder others may write. Empty when there is none.
QString foreignLink(const QString& path) {
    QStringList rest = QFileInfo(path).absoluteFilePath().split(u'/', Qt::SkipEmptyParts);
    // Where the walk has come to: a real folder, no link on its way any more.
    QString at = QStringLiteral("/");
    int links = 0;
    while (!rest.isEmpty()) {
        const QString part = rest.takeFirst();
        if (part == u".") continue;
        if (part == u"..") {
            at = QFileInfo(at).path();
            continue;
        }
        const QString next = at.endsWith(u'/') ? at + part : at + u'/' + part;
        const QByteArray name = QFile::encodeName(next);
        struct stat st {};
        // A name not there yet leads nowhere: whatever comes after it is made anew.
        if (::lstat(name.constData(), &st) != 0) return {};
        if (!S_ISLNK(st.st_mode)) {
            at = next;
            continue;
        }
        if (!ownOwner(st.st_uid) && othersMayWrite(at)) return next;
        // A loop of links: the system refuses to open it anyway.
        if (++links > 40) return {};
        char target[PATH_MAX];
        const ssize_t n = ::readlink(name.constData(), target, sizeof target);
        if (n <= 0) return {};
        const QString to = QFile::decodeName(QByteArray(target, qsizetype(n)));
        rest = to.split(u'/', Qt::SkipEmptyParts) + rest;
        if (to.startsWith(u'/')) at = QStringLiteral("/");
    }
    return {};
}

// The user's umask, read without setting it: setting it to read it would change it for a
// moment for every thread of the program.
mode_t currentUmask() {
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found) return mode_t(mask);
    }
    static std::mutex reading;
    const std::lock_guard lock(reading);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

} // namespace

bool createPrivate(const QString& path, QString* error) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return failed(error, errno);
    // The umask may have taken the owner's own reading or writing away.
    const bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    const int code = errno;
    ::close(fd);
    if (ok) return true;
    QFile::remove(path);
    return failed(error, code);
}

bool giveModeOf(int fd, const QString& target, QString* error) {
    struct stat own {};
    if (::fstat(fd, &own) != 0) return failed(error, errno);
    struct stat old {};
    mode_t mode = 0;
    if (::stat(QFile::encodeName(target).constData(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 0777;
        if (old.st_gid != own.st_gid && ::fchown(fd, uid_t(-1), old.st_gid) != 0) mode &= ~mode_t(S_IRWXG);
    } else {
        mode = 0666 & ~currentUmask();
    }
    if (::fchmod(fd, mode) != 0) return failed(error, errno);
    return true;
}

bool giveModeOf(const QString& path, const QString& target, QString* error) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return failed(error, errno);
    struct stat st {};
    bool ok = false;
    if (::fstat(fd, &st) != 0)
        failed(error, errno);
    else if (!S_ISREG(st.st_mode))
        failed(error, EINVAL);
    else
        ok = giveModeOf(fd, target, error);
    ::close(fd);
    return ok;
}

QString linkRefusal(const QString& path) {
    const QString link = foreignLink(path);
    if (link.isEmpty()) return {};
    return QStringLiteral("\"%1\" is a link that another user made in a folder others can write to, so "
                          "nothing is written through it. Choose another name or folder.")
        .arg(QDir::toNativeSeparators(link));
}

void setOwnerRule(OwnerRule rule) {
    ruleSlot() = std::move(rule);
}

bool ownedByProgramsUser(uid_t owner) {
    return ownOwner(owner);
}

bool ownedByEffectiveUser(uid_t owner) {
    return owner == ::geteuid() && ownOwner(owner);
}

} // namespace filesafety
