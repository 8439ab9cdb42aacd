#pragma once

class Book;
class Database;
class QString;

namespace storage {

// Hears every save of a book into a company file (writeBook and writeBookFile alike), for
// a check of the program's own that holds what the file reads back against the book; the
// program itself watches none. Set once, at start-up.
class SaveWatch {
  public:
    virtual ~SaveWatch() = default;
    // The save of `book` through `db` begins: nothing of it is written yet, and what it
    // writes is the book as it is now, whatever changes while it writes, with the window
    // layout and the verifier of the password (none when empty) it was given.
    virtual void saving(Database& db, const Book& book, const QString& windowSettings,
                        const QString& password) = 0;
    // The save ended. `db` is the connection it wrote through, its transaction committed,
    // so that the file holds the book for good; null when the save failed and the file
    // holds the book as it was before. The connection goes on serving the book: a reading
    // through it leaves it as it found it.
    virtual void saved(Database* db) = 0;
};

void setSaveWatch(SaveWatch* watch);
SaveWatch* saveWatch();

} // namespace storage
