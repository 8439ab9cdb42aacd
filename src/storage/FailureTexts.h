#pragma once

#include <QString>

class Database;

// What the user is told when the company file cannot be read or written: the user's words
// first, SQLite's or the system's after them. Every step on the file (the opening, the
// save, Save As, the password change, the year-end close) tells its failures through
// these, so one failure reads the same wherever it happens.
namespace bookfile {

// A read of the file that the disk failed: said to be one, since the book itself may be
// sound and open at the next try.
QString readError(const QString& reason);
// The user's words for a connection that could not read the file.
QString readFailure(Database& db);
// What the user can do about a file that cannot be opened as it is, appended to the words
// that say what is wrong with it.
QString withRemedy(const QString& what);
// A file found damaged: `finding` says how, the user is told what to do.
QString damaged(const QString& finding);
// A file SQLite does not take for a database at all.
QString notADatabase();
// What the user is told of a book whose stored password check is damaged
// (security::verifierProblem gives `problem`): it is refused before any password is
// hashed against it.
QString damagedVerifier(const QString& problem);
// A failed write of the company file `path` (or of a file beside it: its scratch file,
// its journal, which the user is told of as the book they were written for) for the
// user: what happened in the user's words first, where the failure has some, then in
// brackets what SQLite or the system said: "The disk is full (database or disk is
// full).", "The disk could not be written (disk I/O error).", "The folder
// "/home/ann/Books" cannot be written (unable to open database file).", "The file would
// be larger than the system lets the program write (File too large; disk I/O error)." A
// failing disk is told as one however SQLite met it (a file it could not open for
// writing, which it then opened for reading only, says "readonly"). A
// failure without such words keeps its own. `code` is SQLite's result code (0 for a
// failure of the system's alone), `systemError` the system's error number behind it (0
// when none is known), `words` what SQLite or the system said.
QString writeFailure(int code, int systemError, const QString& words, const QString& path);
// The same for the last error of `db`.
QString writeFailure(const Database& db, const QString& path);

} // namespace bookfile
