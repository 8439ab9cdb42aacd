#pragma once

#include "book/Products.h"
#include "storage/FileCheck.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>
#include <vector>

class Database;

namespace schema {
struct Table;
}

namespace storage {

// Large tables of a whole book written into a new file, each filled first on a thread of
// its own into a database in memory beside the file's connection, then moved into the
// file by SQLite's transfer of stored records (`insert into ... select * from` a table of
// the same layout), which copies each record whole instead of taking it apart and making
// it again. The file's one connection writes one row at a time; the threads fill the
// tables side by side.
class TablesAside {
  public:
    // What a table's filling gave: its rows, and their digest as a reading of the file
    // would make it (none where a value could not be told as stored).
    struct Filled {
        qint64 rows = 0;
        std::optional<TableDigest> digest;
        // For the price list, the rows counted for it, and their digest as the book keeps
        // it (SavedFile::priceListRows).
        QVector<ProductRow> products;
        QByteArray productsDigest;
    };
    // The filling of table `t` through `part`, a connection on a thread of its own to the
    // table's database in memory, the table made there, empty, inside a transaction that
    // is committed after. Throws what stops the save (WriteError).
    using Fill = std::function<Filled(Database& part, const schema::Table& t)>;

    // Attaches a database in memory to `file` (out of any transaction) for each of the
    // program's tables named in `tables`; none where the library allows no threads or
    // one cannot be attached (holds() then answers false, and the table is written as
    // any other).
    TablesAside(Database& file, const QStringList& tables);
    ~TablesAside();
    TablesAside(const TablesAside&) = delete;
    TablesAside& operator=(const TablesAside&) = delete;

    bool holds(const QString& table) const;
    // Runs `fill` for each table held, on threads side by side, the event loop handed
    // turns meanwhile. The first failure in the order of the tables comes out here; a
    // table whose filling did not end (the save's stop) is left to be written as any other.
    void fill(const Fill& fill);
    // What the filling of `table` gave; null when it was not filled.
    const Filled* filled(const QString& table) const;
    enum class Moved {
        Whole,
        // SQLite did not copy the records whole, and they took new rowids: the table is
        // empty again, for the rows to be written one by one.
        NotWhole,
        // A statement failed (`error` says why).
        Failed,
    };
    // Moves the rows filled for `t` into the file's table of that name, which is empty:
    // each keeps its rowid, the last of them `lastRowid`.
    Moved moveInto(const schema::Table& t, qint64 lastRowid, QString* error);

  private:
    struct Part {
        QString table;
        QString name;
        QString alias;
        std::optional<Filled> filled;
    };
    const Part* part(const QString& table) const;
    Database& m_file;
    std::vector<Part> m_parts;
};

} // namespace storage
