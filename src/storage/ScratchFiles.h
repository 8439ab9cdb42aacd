#pragma once

#include <QString>
#include <functional>

// The files the program writes beside a book or a target before they take its name (a
// save written whole, Save As, a password change, the year-end close's files), and what
// an interrupted one leaves behind.
//
// A scratch file is named after the file it was written for: ".<target's name>.<8 hex
// digits>.saving", with SQLite's journal beside it while it is written. Only the scratch
// files of the book or target at hand are ever taken for leftovers there, and only once
// their content is a book of the program's own (or its journal); a file of the user's
// that merely looks alike stays. The program also notes in its own folder where it leaves
// each scratch file until that file has gone or taken its target's name, so that what a
// killed copy left is removed at the next start, wherever it lies.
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
// scratch files whose content is a book of the program's own, and their journals. A
// scratch file that another program is writing right now (it holds SQLite's lock on it,
// or a ScratchClaim) stays.
void removeLeftovers(const QString& path);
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
// Removes a scratch database file and its journal.
void removeScratch(const QString& path);
// The scratch file at `path` took its target's name: nothing is left of it to remove.
void scratchTaken(const QString& path);
// Whether the folder takes new files: tried, leaving nothing in it. `error` hears the
// system's error number when it does not.
bool folderTakesFiles(const QString& folder, int* error = nullptr);

// Whether another process holds any of SQLite's locks on the file, or another writing of
// this program (in any process) claims it.
bool lockedByAnotherProcess(const QString& path);

} // namespace bookfile
