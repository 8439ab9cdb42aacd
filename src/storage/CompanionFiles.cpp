/*
 * Turns what lies beside a book into the sentence the user reads when the book is not opened or
 * written. One refusal() looks for itself, by name, and stops at the first file in the way; the
 * other takes a verdict the file system already reached and only words it. Both build their text
 * through besideText() and walModeText(), whose fixed endings are what isRefusal() later
 * recognises. An empty string means nothing stands in the way, and no state is kept between calls.
 */
#include "storage/CompanionFiles.h"

#include "storage/FileSafety.h"

#include <QFile>
#include <QFileInfo>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace companionfiles {

namespace {

// The owner's login name, or the number where the system knows no name for it.
QString ownerName(uid_t owner) {
    // getpwuid_r puts the name's characters in this buffer, so the name is copied into a QString
    // before the buffer goes. A failed lookup, an unknown user or an empty name all fall through
    // to the number.
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(owner, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        *found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(owner);
}

// Whether the book's header says WAL mode: SQLite's plain header with both its format
// bytes 2. An encrypted book is one of the program's own, which keeps every book in
// rollback mode.
bool inWalMode(const QString& path) {
    // A book that cannot be opened or holds fewer than 20 bytes, such as a new empty one, counts
    // as not in WAL mode.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(20);
    return head.size() == 20 && head.startsWith(QByteArrayView("SQLite format 3\0", 16)) &&
           head.at(18) == 2 && head.at(19) == 2;
}

} // namespace

namespace {

QString ownerWords(uid_t owner) {
    return filesafety::ownedByProgramsUser(owner) ? QStringLiteral("yours")
                                                  : QStringLiteral("another user's, %1").arg(ownerName(owner));
}

QString stepWord(Step step) {
    return step == Step::Open ? QStringLiteral("opened") : QStringLiteral("written");
}

// The refusal of the file `companion` beside the book, which `what` says.
const QLatin1StringView BesideEnd(" while it is there.");
// isRefusal() compares with these endings, so they must stay the last words of their messages and
// take no arguments.
const QLatin1StringView WalModeEnd(
    "Open it in the program that set that mode and set it back (PRAGMA journal_mode = DELETE), then open it "
    "here again.");

QString besideText(const QString& companion, const QString& what, Step step) {
    // The three texts go in with one arg() call, so a file name that itself holds "%2" is not
    // filled in.
    return QStringLiteral("\"%1\" beside the book %2. Nothing was read from it or written to it, and the "
                          "book is not %3")
               .arg(QFileInfo(companion).fileName(), what, stepWord(step)) +
           BesideEnd;
}

QString walModeText(const QString& path, Step step) {
    return QStringLiteral("\"%1\" is kept in write-ahead log mode, as another SQLite program can leave a "
                          "book, and this program keeps its books in rollback mode: no log beside it is "
                          "read, and the book is not %2. ")
               .arg(QFileInfo(path).fileName(), stepWord(step)) +
           WalModeEnd;
}

} // namespace

QString refusal(const QString& path, Step step) {
    struct Beside {
        const char* suffix;
        bool log; // the write-ahead log or its index
    };
    static constexpr Beside files[] = {{"-journal", false}, {"-wal", true}, {"-shm", true}};
    for (const Beside& beside : files) {
        const QString companion = path + QLatin1StringView(beside.suffix);
        struct stat st {};
        // lstat looks at the link itself, so even one that points nowhere is found. Any failure of
        // the call counts as no file there.
        if (::lstat(QFile::encodeName(companion).constData(), &st) != 0) continue;
        const QString owner = ownerWords(st.st_uid);
        QString what;
        // The link test comes first because a link is no regular file either and would otherwise
        // get the next branch's words.
        if (S_ISLNK(st.st_mode)) {
            what = QStringLiteral("is a link (%1)").arg(owner);
        } else if (!S_ISREG(st.st_mode)) {
            what = QStringLiteral("is no plain file (%1)").arg(owner);
        } else if (!filesafety::ownedByProgramsUser(st.st_uid)) {
            what = QStringLiteral("belongs to another user, %1").arg(ownerName(st.st_uid));
        } else if (beside.log) {
            // With a WAL header the log is explained by the book's own mode; otherwise it is a
            // stray beside a rollback book.
            if (inWalMode(path)) return walModeText(path, step);
            what =
                QStringLiteral("is part of a write-ahead log (%1), which this book does not keep").arg(owner);
        } else {
            continue;
        }
        return besideText(companion, what, step);
    }
    // No log is ever opened beside a book: one whose header asks for its log is not
    // opened.
    if (inWalMode(path)) return walModeText(path, step);
    return {};
}

QString refusal(const QString& path, const bookvfs::Refusal& refused, Step step) {
    using Kind = bookvfs::Refusal::Kind;
    const QString owner = refused.ownerKnown ? ownerWords(refused.owner) : QStringLiteral("owner unknown");
    QString what;
    switch (refused.kind) {
    case Kind::None:
        return {};
    case Kind::Log:
        return walModeText(path, step);
    case Kind::Link:
        what = QStringLiteral("is a link (%1)").arg(owner);
        break;
    case Kind::NotPlain:
        what = QStringLiteral("is no plain file (%1)").arg(owner);
        break;
    case Kind::Foreign:
        what = QStringLiteral("belongs to another user, %1").arg(ownerName(refused.owner));
        break;
    case Kind::SecondName:
        what = QStringLiteral("is a second name of another file (%1)").arg(owner);
        break;
    case Kind::OtherFolder:
        what = QStringLiteral("is a file of another disk than its folder (%1)").arg(owner);
        break;
    }
    return besideText(refused.file, what, step);
}

bool isRefusal(const QString& text) {
    return (text.startsWith(u'"') && text.endsWith(BesideEnd)) || text.endsWith(WalModeEnd);
}

QString writeRefusal(const QString& path) {
    // The book's own name is judged first, since reading its header in refusal() would follow a
    // link.
    if (QString why = filesafety::linkRefusal(path); !why.isEmpty()) return why;
    return refusal(path, Step::Write);
}

} // namespace companionfiles
