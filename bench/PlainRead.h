#pragma once

// The reference workloads the speed figures are judged against: the company file read
// whole through the sqlite3 C API on one thread, as the plainest reader would do it, and
// for the figures that write a company file, the same file copied row by row into a new
// one. Timed in the same run as the figures and beside them, they carry the machine's
// speed and load at that moment, so a figure divided by its reference says the same on a
// fast machine and a busy one; machines differ more in how fast they write a file than in
// how fast they read one, so a write is not judged against a read. A figure that writes
// a whole book is also set beside the two writes of the same file a user's machine could
// not beat by much: SQLite's own whole-database write (its export of every table into a new
// file, which copies the records as they are, without reading a value), and a copy of the
// file's bytes, each flushed to the disk as a save is.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <limits>
#include <fcntl.h>
#include <unistd.h>

#include "storage/Security.h"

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
    if (!key.isEmpty()) {
        sqlite3_key(db, key.constData(), int(key.size()));
        // The key's head names the size of the file's pages, which the library must know first.
        if (const QString pageSize = security::pageSizeStatement(key); !pageSize.isEmpty())
            sqlite3_exec(db, pageSize.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    qint64 sum = 0;
    sqlite3_stmt* tables = nullptr;
    // A file the key does not open has no table list to read: no read at all, not an empty one.
    if (sqlite3_prepare_v2(db, "select name from sqlite_master where type = 'table'", -1, &tables, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(tables);
        sqlite3_close(db);
        return -1;
    }
    int listed = SQLITE_ROW;
    while ((listed = sqlite3_step(tables)) == SQLITE_ROW) {
        // The names come from the file: quoted as identifiers.
        QByteArray name(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
        name.replace('"', "\"\"");
        const QByteArray sql = "select * from \"" + name + '"';
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &rows, nullptr) != SQLITE_OK) {
            listed = SQLITE_ERROR;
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
    // Never negative, whatever the rows hold: -1 says only that the read failed.
    return listed == SQLITE_DONE ? sum & std::numeric_limits<qint64>::max() : -1;
}

// The reference for the figures that write a company file: every table of the file at
// `path` copied row by row into a new file at `target`, each value bound from what the
// select gives, in one transaction, as the plainest writer would. True when the copy is
// complete; `target` is replaced.
inline bool plainCopy(const QString& path, const QString& target) {
    QFile::remove(target);
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    auto finish = [&](bool done) {
        sqlite3_close(from);
        sqlite3_close(to);
        return done;
    };
    if (sqlite3_open_v2(path.toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_open_v2(target.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        return finish(false);
    if (sqlite3_exec(to, "begin", nullptr, nullptr, nullptr) != SQLITE_OK) return finish(false);
    sqlite3_stmt* tables = nullptr;
    sqlite3_prepare_v2(from, "select name, sql from sqlite_master where type = 'table'", -1, &tables,
                       nullptr);
    bool done = tables != nullptr;
    while (done && sqlite3_step(tables) == SQLITE_ROW) {
        const char* create = reinterpret_cast<const char*>(sqlite3_column_text(tables, 1));
        done = create && sqlite3_exec(to, create, nullptr, nullptr, nullptr) == SQLITE_OK;
        // The names come from the file: quoted as identifiers.
        QByteArray name(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
        name.replace('"', "\"\"");
        sqlite3_stmt* rows = nullptr;
        sqlite3_stmt* insert = nullptr;
        if (done)
            done = sqlite3_prepare_v2(from, "select * from \"" + name + '"', -1, &rows, nullptr) == SQLITE_OK;
        const int columns = done ? sqlite3_column_count(rows) : 0;
        if (done) {
            QByteArray sql = "insert into \"" + name + "\" values (";
            for (int c = 0; c < columns; ++c)
                sql += c ? ", ?" : "?";
            done = sqlite3_prepare_v2(to, sql + ')', -1, &insert, nullptr) == SQLITE_OK;
        }
        while (done && sqlite3_step(rows) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                sqlite3_bind_value(insert, c + 1, sqlite3_column_value(rows, c));
            done = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
        }
        sqlite3_finalize(rows);
        sqlite3_finalize(insert);
    }
    sqlite3_finalize(tables);
    done = done && sqlite3_exec(to, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    return finish(done);
}

// The file at `path` on the disk: false when it cannot be opened or flushed.
inline bool flushedToDisk(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool done = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return done;
}

// SQLite's own write of the whole file at `path` into a new file at `target` (replaced),
// flushed. The library here predates VACUUM INTO; its export of every table into an
// attached new file is the same work: one "insert into ... select *" a table, which copies
// each record as it stands when both tables are made alike, without reading a value.
// With `key` (a raw key, security::bookKey) the new file is encrypted under it, in pages
// of the size its head names, as the program writes a protected book.
inline bool vacuumInto(const QString& path, const QString& target, const QByteArray& key = {}) {
    QFile::remove(target);
    sqlite3* db = nullptr;
    sqlite3_stmt* attach = nullptr;
    // Read and write so that the attached file can be made; nothing writes to `path`.
    bool done = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                nullptr) == SQLITE_OK &&
                sqlite3_prepare_v2(db, "attach database ?1 as copy key ?2", -1, &attach, nullptr) == SQLITE_OK;
    const QByteArray into = target.toUtf8();
    done = done && sqlite3_bind_text(attach, 1, into.constData(), int(into.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
           sqlite3_bind_blob(attach, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
           sqlite3_step(attach) == SQLITE_DONE;
    sqlite3_finalize(attach);
    // In pages of the file's own size, without a journal or a flush of its own, as VACUUM
    // INTO writes them: the one flush is flushedToDisk's.
    sqlite3_stmt* size = nullptr;
    int pageBytes = 0;
    if (done && sqlite3_prepare_v2(db, "pragma main.page_size", -1, &size, nullptr) == SQLITE_OK &&
        sqlite3_step(size) == SQLITE_ROW)
        pageBytes = sqlite3_column_int(size, 0);
    sqlite3_finalize(size);
    const QString keyedPages = key.isEmpty() ? QString() : security::pageSizeStatement(key, QStringLiteral("copy"));
    const QByteArray exportSql =
        (keyedPages.isEmpty() ? "pragma copy.page_size = " + QByteArray::number(pageBytes) : keyedPages.toUtf8()) +
        "; pragma copy.journal_mode = off; pragma copy.synchronous = off; select sqlcipher_export('copy')";
    done = done && pageBytes > 0 &&
           sqlite3_exec(db, exportSql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (done) sqlite3_exec(db, "detach database copy", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return done && flushedToDisk(target);
}

// The bytes of the file at `path` into a new file at `target` (replaced), a megabyte at a
// time, flushed.
inline bool byteCopy(const QString& path, const QString& target) {
    QFile::remove(target);
    QFile from(path), to(target);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly)) return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = from.read(block.data(), block.size());
        if (read < 0) return false;
        if (read == 0) break;
        if (to.write(block.constData(), read) != read) return false;
    }
    return to.flush() && ::fsync(to.handle()) == 0;
}
