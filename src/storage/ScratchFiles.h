#pragma once

#include "storage/BookLock.h"

#include <QString>
#include <functional>

class Database;

// The files the program writes beside a book or a target before they take its name (a
// save written whole, Save As, a password change, the year-end close's files), and what
// an interrupted one leaves behind.
//
// A scratch file is named after the file it was written for: ".<target's name>.<8 hex
// digits>.saving", with SQLite's journal beside it while it is written. A name proves
// nothing, nor do the tables inside (a user's own SQLite file may well have a table named
// Cash, or be a copy of a book): the program removes a scratch file only when the file
// carries the program's mark for that very name, written into it with its first page
// (markScratch, scratchHead), or when it is an empty file of that name that the program
// noted as one of its own. A copy of a finished book under a scratch name carries the
// mark of another name and stays. The program also notes in its own folder where it
// leaves each scratch file until that file has gone or taken its target's name, so that
// what a killed copy left is removed at the next start, wherever it lies; a note names a
// file, it proves nothing of it.
namespace bookfile {

// Where the program notes the scratch files it makes (a folder of its own data), asked
// at each note; none, until it is set, notes nothing.
void setScratchRecordFolder(std::function<QString()> folder);
// Removes what copies of the program that are no longer running noted and left: each
// scratch file still there that is a book of the program's own, its journal, and the
// folder check's probes. Run at the start.
void removeRememberedScratch();

// Removes what an interrupted save, Save As, password change or year-end close of the
// file `path` (a book opened, or a file about to be written) left beside it: its hidden
// scratch files that carry the program's mark, and their journals. A scratch file that
// another program is writing right now (it holds SQLite's lock on it, or a ScratchClaim)
// stays. An encrypted scratch file written under the book's own key shows its mark only
// to that key: `passphrase` (security::passwordKey) and `keySpec` (the raw key of the
// book's file) read it; without them it stays until the book is opened or saved with
// its password.
void removeLeftovers(const QString& path, const QByteArray& passphrase = {}, const QByteArray& keySpec = {});
// Held while a scratch file is written, from its making to its taking the target's name
// or its removal: removeLeftovers in any process leaves it alone, also between the
// writing's transactions.
class ScratchClaim {
  public:
    explicit ScratchClaim(const QString& path);
    ~ScratchClaim();
    ScratchClaim(const ScratchClaim&) = delete;
    ScratchClaim& operator=(const ScratchClaim&) = delete;

  private:
    int m_fd = -1;
};

// A file name beside `target` that does not exist yet, for writing a new file before it
// replaces the target; noted as the program's until removeScratch or scratchTaken.
QString scratchPathBeside(const QString& target);
// Writes the program's mark for the scratch file `scratch` into the header of the
// database `schema` of `db` (application_id and user_version), to be run inside the
// transaction that writes the file's first page, so that no state a kill can leave it in
// has pages without the mark. The finished book keeps it, harmlessly: it is the mark of
// a name the book no longer has. False with the connection's error when it fails.
bool markScratch(Database& db, const QString& scratch, const QString& schema = QStringLiteral("main"));
// The head (security::newBookHead) of a new encrypted scratch file at `scratch`: its last
// bytes, random in any other head, carry the program's mark for that name, which shows
// without the key (a password change killed half way leaves a file under a key the user
// never got).
QByteArray scratchHead(const QString& scratch);
// The file a scratch file (or its journal) at `path` was written for; `path` itself for
// any other file.
QString scratchTarget(const QString& path);
// Removes a scratch database file and its journal.
void removeScratch(const QString& path);
// The scratch file at `path` took its target's name: nothing is left of it to remove.
void scratchTaken(const QString& path);
// Whether the folder takes new files: tried, leaving nothing in it. `error` hears the
// system's error number when it does not.
bool folderTakesFiles(const QString& folder, int* error = nullptr);

// The lock's own file answers whether another process holds a file (BookLock.h).
using booklock::lockedByAnotherProcess;

} // namespace bookfile
