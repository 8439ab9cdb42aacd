#pragma once

#include <QString>

// The files SQLite keeps beside a book: its rollback journal ("-journal"), and for a book
// in WAL mode its write-ahead log ("-wal") and that log's index ("-shm"). SQLite takes
// whatever lies under those names as the book's own: a journal it finds hot is played
// into the book (pages of any file written over the user's), and a log is read as the
// book's newest state and written with every change, even beside a book kept in rollback
// mode. In a folder others may write, another user can lay any of them there, or a link
// under their name to a file of the user's. So each is looked at before a book is
// opened or written, and the book is left alone while one is:
// - a file or link of another user's (the superuser counts as the user's own),
// - a link of any owner's, or anything but a plain file (a pipe would hang the opening),
// - a log or its index beside a book kept in rollback mode, as the program keeps every
//   book it writes (a log of the user's own beside a book another SQLite program left in
//   WAL mode is that book's, and is read as SQLite reads it).
// A journal of the user's own is the book's, and is played as SQLite plays it.
namespace companionfiles {

// What the refusal is told for: the opening, or a write of the book.
enum class Step { Open, Write };

// Why the book at `path` is not opened (or written) while a file beside it is there: the
// file's name and its owner, and that nothing was read from it or written to it. Empty
// when no file beside it stands in the way.
QString refusal(const QString& path, Step step);
// Why the book at `path` may not be written: its name is a link another user laid
// (filesafety::linkRefusal), or a file beside it stands in the way as above.
QString writeRefusal(const QString& path);

} // namespace companionfiles
