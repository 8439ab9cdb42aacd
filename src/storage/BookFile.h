#pragma once

#include <QByteArray>
#include <QString>

class Database;

// The connection to a company file: a file is taken for a book, unlocked with its password
// and checked whole before anything of it is read, and refused with the reason when it is
// none. Every step that reads a book (the opening, the check of a file, the year-end
// close, a reading in parts) connects through here.
namespace bookfile {

// Connecting to an existing company file.
enum class Access {
    Readable,      // `db` is connected to a sound book
    NeedsPassword, // an encrypted file: only the book's password can open it
    Refused,       // not a book, damaged, unreadable or locked: db.lastError() says which
};
// How much of a file connectBook checks: all of it, or all but SQLite's quick check,
// which the opening then runs beside its reading (storage::ReadOptions::checkWhole).
enum class Check { Whole, LeaveQuickCheck };
// Connects `db` to the file at `path`: an SQLite file plainly; an encrypted one gives
// NeedsPassword unconnected. Before anything is read the file's header is checked, and
// a connected book is checked whole (size against its page count, SQLite's quick
// check). Nothing is ever written to the file. Refused leaves `db` unconnected with the
// reason for the user as its last error.
Access connectBook(Database& db, const QString& path, Check check = Check::Whole);
// connectBook on a connection that only reads (Database::openForReading), with the same
// checks before anything else is read.
Access connectBookForReading(Database& db, const QString& path, Check check = Check::Whole);
// Connects `db` to an encrypted book with the key derived from `password`, or to a book
// protected by an earlier version (under the former built-in key) whose verifier takes
// `password`, checked as connectBook does. NeedsPassword when the password does not
// open the file.
Access unlockBook(Database& db, const QString& path, const QString& password, Check check = Check::Whole);
// SQLite's quick check of the connected file: false with the message for the user when
// the file is damaged or cannot be read. The second form checks the file at `path`
// through a read-only connection of its own keyed with `key`, giving the message in
// `damage` (left as it is for a sound file).
bool checkWhole(Database& db, QString* damage);
// The same check in SQLite's words: Damaged with what it found; Unread when the file
// could not be read for it, with what the check found when the disk failed to read a page
// of it, empty when the check could not run at all (the connection's last error says why).
enum class Soundness { Sound, Damaged, Unread };
Soundness quickCheck(Database& db, QString* finding);
void checkWhole(const QString& path, const QByteArray& key, QString* damage);
// connectBook, then unlockBook with `password` when the file asks for it.
Access connectBook(Database& db, const QString& path, const QString& password);

} // namespace bookfile
