#pragma once

struct sqlite3_file;
struct sqlite3_vfs;

// A book's file that a connection only reads, read a run of pages at a time. SQLite asks
// the system for one page a call, and the pages of a table mostly lie one after another
// in the file: an opening reads a book's file three times (its check, the count of its
// rows, the rows), and the calls cost it more than the copying. A run is read only where
// the pages asked for follow one another, onwards or back; any other read goes to the
// system's file as asked. What was read ahead holds only while the connection keeps the
// lock it was read under, in which no connection can change the file, and goes with it.
// The file is not mapped into memory instead: a file cut short or a disk failing under a
// mapping would end the process where a read is refused.
namespace readingahead {

// The room the file read ahead takes before the system's own (szOsFile of the file system
// that opens it).
int headBytes();

// Opens the book's file at `path` through `base`, the system's file system, into `file`,
// read ahead; as the system's xOpen answers.
int open(sqlite3_vfs* base, const char* path, sqlite3_file* file, int flags, int* outFlags);

// The system's own file beneath `file` where it is read ahead; `file` itself otherwise.
sqlite3_file* systemFile(sqlite3_file* file);

} // namespace readingahead
