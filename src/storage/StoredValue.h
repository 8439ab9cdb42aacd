#pragma once

#include "storage/Database.h"

#include <sqlcipher/sqlite3.h>

// Inside the storage layer only: the library's own values, for the statement wrapper and
// the functions the program registers on a connection.

// The value as the file stores it, into `stored` field by field: a number is not made
// text, nor a text a number. Built aside and copied whole, each cell of every row was read
// back through stores of other widths, which the processor cannot forward: a stall at every
// cell of the opening.
inline void fillStored(sqlite3_value* v, StoredCell& stored) {
    static_assert(StoredCell::Integer == SQLITE_INTEGER && StoredCell::Real == SQLITE_FLOAT &&
                  StoredCell::Text == SQLITE_TEXT && StoredCell::Blob == SQLITE_BLOB &&
                  StoredCell::Null == SQLITE_NULL);
    const int type = sqlite3_value_type(v);
    stored.type = type;
    stored.integer = 0;
    stored.real = 0;
    stored.bytes = nullptr;
    stored.size = 0;
    switch (type) {
    case SQLITE_INTEGER:
        stored.integer = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        stored.real = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT:
        if (const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v))) {
            stored.bytes = bytes;
            stored.size = sqlite3_value_bytes(v);
        }
        break;
    case SQLITE_BLOB:
        stored.bytes = static_cast<const char*>(sqlite3_value_blob(v));
        stored.size = sqlite3_value_bytes(v);
        break;
    default:
        break;
    }
}
