#pragma once

#include <QByteArray>
#include <QString>

class Book;
class Database;

// A finished new file put in the company file's place. Every step that writes a book whole
// (Save As, a save written whole, the password change, the year-end close) writes it
// beside the target first and then hands it here, so that the target is only ever the old
// file or the new one, and no journal of the old one is played into the new.
namespace bookfile {

// Everything written to the file at `path` on the disk, its size included: the one flush
// a new file written without a journal needs before it takes its target's name. A failure
// is told of `target`, the file it is written for.
bool flushedToDisk(const QString& path, const QString& target, QString* error);
// Puts `from` in the place of `to` in one step (the old `to`, if any, goes).
bool replaceFile(const QString& from, const QString& to, QString* error);
// Whether the company file `path` may be replaced: a rollback journal beside it would be
// played into whatever file takes its name at the next opening (pages of the old book
// in the new one, under a password pages of another key). A hot journal is rolled back
// first, through a connection keyed with `key`; one that no transaction holds is then
// removed. False with the reason when the journal stays (it cannot be rolled back, or
// another program is inside a transaction on the file).
bool journalSettled(const QString& path, const QByteArray& key, QString* error);

} // namespace bookfile

namespace storage {

// Whether the save of `book` into the file `db` has open is better made by writing the
// whole book into a new file that takes the file's place (writeBookFile): by an estimate
// of what each way costs, the rows the save into the file would write (the lists put in
// another order written whole, every list of a file not in the state the book last left
// it in, the rows changed in the others) against every row of the book written once into
// a new file; the file is large enough for that to count, and a new file in its place
// loses nothing of it. A save into the file copies every old page it changes into a
// journal before writing it; a new file is written once.
bool betterWrittenAnew(Database& db, const Book& book);
// The least size of a file that betterWrittenAnew may answer true for (4 MiB); a test
// sets a smaller one to see it on a small book.
void setWrittenAnewFrom(qint64 bytes);

} // namespace storage
