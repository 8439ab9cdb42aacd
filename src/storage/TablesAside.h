#pragma once

#include "book/Products.h"
#include "storage/FileCheck.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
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
    // table's database in memory, the table made there, empty, and a transaction begun
    // that is committed after. Throws what stops the save (WriteError). It ends early, its
    // rows left to be written as any other table's, once `stop` is set (the save's end).
    using Fill = std::function<Filled(Database& part, const schema::Table& t, const std::atomic<bool>& stop)>;

    // Attaches a database in memory to `file` (out of any transaction) for each of the
    // program's tables named in `tables`; none where the library allows no threads or
    // one cannot be attached (holds() then answers false, and the table is written as
    // any other). The transaction that moves them must not be begun IMMEDIATE: that
    // would take each attached database for writing while its thread fills it.
    TablesAside(Database& file, const QStringList& tables);
    // Ends the fillings still under way and waits for their threads; then detaches.
    ~TablesAside();
    TablesAside(const TablesAside&) = delete;
    TablesAside& operator=(const TablesAside&) = delete;

    bool holds(const QString& table) const;
    // Starts `fill` for each table held, on threads side by side; `fill` and all it
    // refers to must last until the fillings end (filled() for each, or the
    // destruction).
    void start(Fill fill);
    // What the filling of `table` gave, once it ends (the event loop handed turns
    // meanwhile); null when it was not filled. A failure of its filling comes out here.
    const Filled* filled(const QString& table);
    enum class Moved {
        Whole,
        // SQLite did not copy the records whole, and they took new rowids: the table is
        // empty again, for the rows to be written one by one.
        NotWhole,
        // A statement failed: the file's connection's last error says why.
        Failed,
    };
    // Moves the rows filled for `t` into the file's table of that name, which is empty:
    // each keeps its rowid, the last of them `lastRowid`.
    Moved moveInto(const schema::Table& t, qint64 lastRowid);

  private:
    // A table's filling, shared with its thread.
    struct Run {
        // Its table made, committed.
        std::atomic<bool> made = false;
        std::atomic<bool> done = false;
        std::exception_ptr failure;
        std::optional<Filled> filled;
        std::thread thread;
    };
    struct Part {
        QString table;
        QString name;
        QString alias;
        std::unique_ptr<Run> run;
    };
    const Part* part(const QString& table) const;
    void fillOne(Part& p);
    Database& m_file;
    std::vector<Part> m_parts;
    Fill m_fill;
    std::atomic<bool> m_stop = false;
    std::function<void()> m_wake;
};

} // namespace storage
