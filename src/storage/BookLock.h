#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <sys/types.h>

// One writer to a company file at a time, among all copies of the program, of any user.
//
// The lock is a lock of the open file that the system drops with the process that holds
// it (a crash, a kill, a power cut leave none behind), taken on the book itself so that
// whoever may write the book may take it, without a file of its own beside the book. It
// lies on bytes far past any SQLite locks (SQLite's locks end near the first gigabyte),
// and it belongs to the one open file the lock holds, never to the process: SQLite's own
// locks of the same file, which the system drops whenever any descriptor of the file in
// the process closes, neither take nor let go of it. Its place among its bytes says who
// took it and when, so a second copy can tell the user since when the book is open. Both
// are write locks, which only a process that may write the file can take: a read lock on
// those bytes (of a program that only reads the file) is nobody's hold on the book and
// names nobody, and a lock of another shape (a program that locks the whole file) is told
// as another program's.
//
// Inside one process the lock of a file is shared: the windows of one copy of the program
// hand one book to each other (an opening that replaces the main window, a revert).
namespace booklock {

// Where a scratch file is claimed while it is written (bookfile::ScratchClaim): a byte far
// past any that SQLite locks and past the writer's bytes, under a lock of the open file
// itself, which SQLite's own locks of the file in the same process neither take nor let
// go.
constexpr off_t ScratchClaimByte = off_t(0x7000000000000000);

// Who holds a book's lock, as another copy of the program finds it.
struct Holder {
    // A copy of this program, or another program whose lock on the file is of another
    // kind than the program's.
    enum class Kind { Copy, OtherProgram };
    Kind kind = Kind::Copy;
    // Whether the file can be read while the lock is held: another program's lock over
    // SQLite's bytes keeps even a reading copy out.
    bool readable = true;
    // Who took it and since when, as the holder marked it; `since` is invalid when the
    // holder left no mark.
    uid_t user = 0;
    QDateTime since;
    // The user's login name, or their number when the system does not know it.
    QString userName() const;
};

class BookLock {
  public:
    ~BookLock();
    BookLock(const BookLock&) = delete;
    BookLock& operator=(const BookLock&) = delete;

    // How far the lock holds other copies back.
    enum class Hold {
        // No other copy takes the book as its writer.
        Held,
        // This process may only read the file: it holds nothing back, and needs not.
        ReadOnly,
        // The file system keeps no locks: nothing tells the copies apart.
        NoLocks,
        // Another program holds read locks on the lock's bytes (it only reads the file):
        // the book is this copy's to write, but the lock cannot be taken.
        Blocked,
    };

    // The file the lock was taken on.
    const QString& path() const { return m_path; }
    Hold hold() const { return m_hold; }
    // What the user is told of a book opened for writing under a lock that holds nothing
    // back; empty for a lock that holds, or a file only read.
    QString notice() const;

  private:
    friend std::shared_ptr<BookLock> take(const QString&, Holder*);
    BookLock() = default;
    QString m_path;
    quint64 m_device = 0, m_inode = 0;
    int m_fd = -1;
    Hold m_hold = Hold::Held;
};

// Takes the lock of the book at `path` for this process, or shares the one this process
// holds already. Null when another process holds it (`holder`, when given, then says who
// and since when). A file this process may only read, one on a system without such
// locks, and one whose lock's bytes a program that only reads it holds, get a lock that
// holds nothing back (BookLock::hold says why): nothing can be written to it through this
// process anyway, or nothing can tell the copies apart, and no reader keeps its owner from
// saving.
std::shared_ptr<BookLock> take(const QString& path, Holder* holder = nullptr);

// Whether a process other than this one holds the lock of the book at `path` (`holder`
// then says who and since when). False for a file that is not there.
bool heldElsewhere(const QString& path, Holder* holder = nullptr);

// Whether another process holds any of SQLite's locks on the file, or another writing of
// this program (in any process) claims it.
bool lockedByAnotherProcess(const QString& path);

// Why the book at `path` may not be written by this process: another copy holds it.
// Empty when it may.
QString writeRefusal(const QString& path);

// What the user is told of a book that another copy of the program has open: its file
// name, who and since when; or of a book that another program holds locked.
QString inUseText(const QString& path, const Holder& holder);

// The name SQLite opens (or attaches) the file at `path` by. Where SQLite's own locks
// fail on its file system (a network file system without its lock service answers every
// lock with ENOLCK), SQLite would take the file for locked by another program and open it
// not at all: there it goes without them, as the program's own lock does, by a URI that
// says so (SQLITE_OPEN_URI is then added to `flags`). `path` may name a file about to be
// made.
QByteArray sqliteName(const QString& path, int* flags);

} // namespace booklock
