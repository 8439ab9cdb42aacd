#pragma once

// The reference workload the speed figures are judged against: the company file read
// whole through the sqlite3 C API on one thread, as the plainest reader would do it.
// Timed in the same run as the figures, it carries the machine's speed and load at that
// moment, so a figure divided by it says the same on a fast machine and a busy one.

#include <QByteArray>
#include <QString>

#include <sqlcipher/sqlite3.h>

// Every row of every table, every column taken as its stored type gives it (a number as
// a number, a text as its bytes). Gives a sum of what it read, so that nothing is left
// unread; -1 when the file cannot be read. `key` for an encrypted file.
inline qint64 plainRead(const QString& path, const QByteArray& key = {}) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    if (!key.isEmpty()) sqlite3_key(db, key.constData(), int(key.size()));
    qint64 sum = 0;
    sqlite3_stmt* tables = nullptr;
    sqlite3_prepare_v2(db, "select name from sqlite_master where type = 'table'", -1, &tables, nullptr);
    while (tables && sqlite3_step(tables) == SQLITE_ROW) {
        // The names come from the file: quoted as identifiers.
        QByteArray name(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
        name.replace('"', "\"\"");
        const QByteArray sql = "select * from \"" + name + '"';
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &rows, nullptr) != SQLITE_OK) {
            sum = -1;
            break;
        }
        const int columns = sqlite3_column_count(rows);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(rows, c)) {
                case SQLITE_INTEGER:
                    sum += sqlite3_column_int64(rows, c);
                    break;
                case SQLITE_FLOAT:
                    sum += qint64(sqlite3_column_double(rows, c));
                    break;
                case SQLITE_TEXT:
                    sum += sqlite3_column_text(rows, c)[0] + sqlite3_column_bytes(rows, c);
                    break;
                case SQLITE_BLOB:
                    sum += sqlite3_column_bytes(rows, c);
                    break;
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(rows);
    }
    sqlite3_finalize(tables);
    sqlite3_close(db);
    return sum;
}
