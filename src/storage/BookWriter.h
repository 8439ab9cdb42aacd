#pragma once

#include "storage/Database.h"
#include "storage/Security.h"

#include <QString>
#include <QVector>
#include <memory>

class Book;
namespace booklock {
class BookLock;
}

// A book into a company file: the save, Save As and the year-end close's new files. Nothing
// here asks the user anything or shows anything: the windows do that around these calls.
namespace storage {

struct TableDigest;

// Writes the book into the file in one transaction, with the window layout and the
// verifier of `password` (none when empty): afterwards the file holds either the book as
// it was or the book as it is. When the file is in the state the book last left it in
// (book.savedFile), only what changed since is written: the journal and payroll rows
// removed, changed and added (each row keeps its rowid, a new one takes a rowid between
// those of its neighbours, and a table whose rows changed order or left no room between
// them is written whole), and each other table whose rows changed. Otherwise every
// table is written whole, its journal and payroll rows with room between their rowids.
// Afterwards the book knows what the file holds; a failed save leaves every change still
// to be written. False with the reason when it could not; a file that another program
// changed since the connection last opened or saved it is not written (the reason is then
// FileChangedMessage). Triggers and views in the file are left out of the saved book.
extern const QString FileChangedMessage;
// What a save is told when the file's state cannot be read (Database::fileUnread).
extern const QString FileInUseMessage;
// What a step is told once fileChanged() answered true: FileChangedMessage, or where the
// file's state could not be read FileInUseMessage, or the refusal of a file beside it
// that kept it from being read (Database::refusedBeside).
QString changedFileMessage(const Database& db);
bool writeBook(Database& db, Book& book, const QString& windowSettings, const QString& password,
               QString* error);

// Writes the whole book into a new company file at `target`, encrypted under the key of
// `password` (plain without one): the file is written beside the target and takes its
// place only once complete, so a target that was there stays as it was when the write
// fails. False with the reason when it could not. Afterwards the book knows what the new
// file holds, for the next save into it. `fileKey` receives the key made for the new file
// (Database::keySpec), so a connection to it needs no derivation of its own; `written`
// receives what the new file holds (Database::contents), for that connection.
// `derivedKey`, when given, is the key the password makes for the file the new one
// replaces (its connection's keySpec): the new file takes it, with no derivation of its
// own. `lock`, when given, receives the book's lock (booklock::take), taken on the new
// file before it takes the target's name, so that no other copy of the program can take
// the book in between. `source`, when given, is the book's connection to the file it was
// read from or last saved into: the journals whose rows that file holds unchanged are
// taken from it as they are stored there (FileRows), the others written from the book.
bool writeBookFile(Book& book, const QString& target, const QString& windowSettings, const QString& password,
                   QString* error, security::SecretBytes* fileKey = nullptr,
                   Database::Contents* written = nullptr, const QByteArray& derivedKey = {},
                   std::shared_ptr<booklock::BookLock>* lock = nullptr, Database* source = nullptr);

// Makes every table of the program's schema in a new, empty file; in a scratch file (its
// path `scratch`), with the program's mark written in the same first transaction.
bool createTables(Database& db, QString* error, const QString& scratch = {});

// The first journal or payroll row whose date does not read as a date, described for
// the user; empty when every row has its date. Such a book is not written.
QString undatedRow(const Book& book);

} // namespace storage
