#pragma once

#include "storage/Database.h"

#include <QHash>
#include <QString>
#include <functional>

// The check of a company file against the book the program last read from it or wrote
// into it: what a message may say of the file after a step on it failed.
namespace storage {

// What one table holds, as the check compares it: its rows, and the sum of their
// digests (rowDigest), which a reading in parts adds up and a save of some rows keeps up
// to date row by row.
struct TableDigest {
    qint64 rows = 0;
    quint64 sum = 0;
    void add(quint64 row) {
        ++rows;
        sum += row;
    }
    void remove(quint64 row) {
        --rows;
        sum -= row;
    }
};
// The digest of the row `row` stands on, of its first `columns` columns and its rowid:
// each value's storage class and its value as stored. Two readings of one row give the
// same digest; a row that changed in any value, or moved to another rowid, gives another.
// Taken before anything else reads the row's values (a reading that makes text of a
// number makes its storage class unknown).
quint64 rowDigest(const Statement& row, int columns, qint64 rowid);

// What the file of `db` holds now, as Database::contents keeps it: its layout, and each
// table of the program's schema it has with every row (TableDigest). The tables in
// `known` are taken as given (a reading or a writing went through their rows just now);
// every row of the others is read. `rowsRead` hears how many rows were read since it last
// heard, now and then. Read through `db`, inside its transaction when it is in one. False
// when the file cannot be read so.
bool contentsOf(Database& db, const QHash<QString, TableDigest>& known, Database::Contents* contents,
                const std::function<void(qint64)>& rowsRead = {});

// Whether the file still holds the book as `db` last read or wrote it, after a step on it
// that failed: `db` is made anew on the file first (Database::settleAfterFailedWrite),
// then the file goes through SQLite's quick check and every row of its tables is held
// against db.contents(). `rowsRead` as for contentsOf.
struct FileCheck {
    enum class State {
        AsLastSaved, // checked: the file holds the book as it was last read or saved
        Damaged,     // SQLite's check found the file damaged
        // The file is whole, but holds rows other than those it was last read or saved
        // with: another program (another copy of this one) wrote it.
        ChangedElsewhere,
        Unchecked, // the file could not be checked (not opened, not read, no record)
    };
    State state = State::Unchecked;
    // Why the file is damaged, other than it was or could not be checked, for the user.
    QString why;
};
FileCheck checkFile(Database& db, const std::function<void(qint64)>& rowsRead = {});

} // namespace storage
