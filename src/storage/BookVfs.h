#pragma once

#include <QString>
#include <sys/types.h>

// The file system a book is opened through: SQLite's own for the book's file (read ahead
// where a connection only reads it, storage/ReadAhead.h), and a judge of every file
// SQLite opens beside it, on the descriptor it then reads and writes.
//
// SQLite opens the book's rollback journal (and a super-journal it names) by name, each
// time it looks, following links, and plays a hot one into the book: in a folder others
// may write, a look at those names before SQLite opens them leaves a moment in which
// another user's file can be put in their place. Here each is opened once, without
// following a link, judged on that descriptor and read and written through it alone: it
// must be a plain file of the process's effective user (the superuser takes no other
// user's file either) with no other name, in the book's own folder. Anything else is
// refused before a byte of it is read, and the refusal is noted for the message
// (takeRefusal).
//
// The program keeps its books in rollback mode: a write-ahead log and its index beside a
// book are never opened. They are said not to exist, and a book whose header asks for
// its log is refused where SQLite would open one.
namespace bookvfs {

// The name to give sqlite3_open_v2 for a book; made known to the library at the first
// call.
const char* name();

// A file beside a book that was refused.
struct Refusal {
    enum class Kind {
        None,
        Link,         // a symbolic link
        NotPlain,     // a folder, a pipe, a device
        Foreign,      // a file of another user's
        SecondName,   // a file with another name besides this one
        OtherFolder,  // a file that is not of the folder its name is in
        Log,          // a write-ahead log or its index
    };
    Kind kind = Kind::None;
    QString file;   // the refused file's path
    uid_t owner = 0; // its owner, where it is known
    bool ownerKnown = false;
    explicit operator bool() const { return kind != Kind::None; }
};

// The last refusal noted on this thread, which is then forgotten; none when nothing was
// refused since the last take.
Refusal takeRefusal();

} // namespace bookvfs
