#pragma once

#include "storage/BookFile.h"
#include "storage/BookLock.h"
#include "storage/BookRead.h"

#include <QString>
#include <memory>

class Database;

// A company file on its way into a main window: connected, asked for its password and
// read whole before anything of the open book is given up for it, so that a file that
// cannot be opened leaves that book, its window and its unsaved changes as they were.
struct BookOpening {
    BookOpening();
    ~BookOpening();
    BookOpening(const BookOpening&) = delete;
    BookOpening& operator=(const BookOpening&) = delete;

    // The file, with '/' separators.
    QString path;
    // The connection the opening reads through, and the window keeps.
    std::unique_ptr<Database> ledger;
    bookfile::Access access = bookfile::Access::Refused;
    // The password that opened it; empty for a plain book.
    QString password;
    // SQLite's quick check of the file is still to run, beside the reading.
    bool wholeCheckLeft = false;
    // What the reading came to.
    storage::ReadOutcome outcome;
    // This copy of the program's hold on the file, which keeps every other copy from
    // writing it; null when another copy holds it and the user chose to open it read-only.
    std::shared_ptr<booklock::BookLock> lock;
};
