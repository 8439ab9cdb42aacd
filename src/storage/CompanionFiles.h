#pragma once

#include "storage/BookVfs.h"

#include <QString>

// The files SQLite keeps beside a book: its rollback journal ("-journal"), and for a book
// in WAL mode its write-ahead log ("-wal") and that log's index ("-shm"). SQLite takes
// whatever lies under those names as the book's own: a journal it finds hot is played
// into the book (pages of any file written over the user's), and a log is read as the
// book's newest state and written with every change, even beside a book kept in rollback
// mode. In a folder others may write, another user can lay any of them there, or a link
// under their name to a file of the user's. The safety is the book's file system's
// (storage/BookVfs.h), which judges each such file on the descriptor SQLite uses; the
// look here, by name before a book is opened or written, words the refusal early. The
// book is left alone while there is:
// - a file or link of another user's (the superuser counts as the user's own here; the
//   file system takes only the effective user's),
// - a link of any owner's, or anything but a plain file (a pipe would hang the opening),
// - a log or its index beside a book, or a book whose header asks for its log: the
//   program keeps its books in rollback mode and never opens a log.
// A journal of the user's own is the book's, and is played as SQLite plays it.
namespace companionfiles {

// What the refusal is told for: the opening, or a write of the book.
enum class Step { Open, Write };

// Why the book at `path` is not opened (or written) while a file beside it is there: the
// file's name and its owner, and that nothing was read from it or written to it. Empty
// when no file beside it stands in the way.
QString refusal(const QString& path, Step step);
// The same words for a file beside the book at `path` that the book's file system
// refused as it opened it (bookvfs::takeRefusal); empty for no refusal.
QString refusal(const QString& path, const bookvfs::Refusal& refused, Step step);
// Whether `text` is one of those refusals, which a reading's connections give as their
// error: the whole message for the user.
bool isRefusal(const QString& text);
// Why the book at `path` may not be written: its name is a link another user laid
// (filesafety::linkRefusal), or a file beside it stands in the way as above.
QString writeRefusal(const QString& path);

} // namespace companionfiles
