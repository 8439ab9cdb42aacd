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

// Large tables of a whole book written into a new file, each filled first on a worker
// thread into a database in memory of its own, then moved into the file by SQLite's
// transfer of stored records (`insert into ... select * from` a table of the same layout),
// which copies each record whole instead of taking it apart and making it again. The
// file's one connection moves one table at a time, each as its filling ends, and writes
// every other table meanwhile; the workers, as many as the cores, fill the tables side
// by side, the largest first.
//
// A database in memory is attached to the file's connection only once its filling has
// ended: SQLite's shared cache makes every statement the file's connection prepares wait
// for the lock of each database it has attached, which a filling holds at nearly every
// moment. Attaching ends the transaction of the file (nothing is attached inside one)
// and begins another: only a new file, which keeps no journal and is nobody's until
// it takes its target's name, is written so.
class TablesAside {
  public:
    // What a table's filling gave: its rows, and their digest as a reading of the file
    // would make it (none where a value could not be told as stored).
    struct Filled {
        qint64 rows = 0;
        std::optional<TableDigest> digest;
        // The rowid of the last row where the rows keep those the file they were taken
        // from gave them (FileRows); 0 where they stand RowidStep apart from RowidStep.
        qint64 lastRowid = 0;
        // For the price list, the rows counted for it, and their digest as the book keeps
        // it (SavedFile::priceListRows).
        QVector<ProductRow> products;
        QByteArray productsDigest;
    };
    // The filling of table `t` through `part`, a worker's connection to the table's
    // database in memory, inside a transaction that made the table there, empty, and is
    // committed after. Throws what stops the save (WriteError). It ends early, its
    // rows left to be written as any other table's, once `stop` is set (the save's end).
    using Fill = std::function<Filled(Database& part, const schema::Table& t, const std::atomic<bool>& stop)>;

    // The program's tables named in `tables`, in the order they are filled (the largest
    // first), each to be filled aside for `file`; none where the library allows no threads
    // or the file's connection takes no database in memory (holds() then answers false,
    // and the table is written as any other).
    TablesAside(Database& file, const QStringList& tables);
    // Ends the fillings still under way and waits for their threads; then detaches.
    ~TablesAside();
    TablesAside(const TablesAside&) = delete;
    TablesAside& operator=(const TablesAside&) = delete;

    bool holds(const QString& table) const;
    // Starts `fill` for each table held, on worker threads side by side; `fill` and all
    // it refers to must last until the fillings end (filled() for each, or the
    // destruction).
    void start(Fill fill);
    // The first of `tables` whose filling has ended, or that is not filled aside, once
    // there is one (the event loop handed turns meanwhile); empty for none.
    QString nextEnded(const QStringList& tables);
    // Whether the filling of `table` ended in a failure (filled() then throws it).
    bool failedFilling(const QString& table) const;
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
    // each keeps its rowid, the last of them `lastRowid`. Its database is attached first,
    // between two transactions of the file's, and those moved before are detached.
    Moved moveInto(const schema::Table& t, qint64 lastRowid);

  private:
    // A table's filling, shared with its thread.
    struct Run {
        std::atomic<bool> done = false;
        std::exception_ptr failure;
        std::optional<Filled> filled;
        // The filling's connection, kept open until the file's has attached its database
        // and moved it: a database in memory lasts while a connection holds it.
        std::unique_ptr<Database> db;
    };
    struct Part {
        QString table;
        QString name;
        QString alias;
        std::unique_ptr<Run> run;
        bool attached = false;
        bool moved = false;
    };
    Part* part(const QString& table);
    const Part* part(const QString& table) const;
    void fillOne(Part& p);
    // Attaches the database of `p` to the file's connection, between two of its
    // transactions when it is in one; those moved before are detached there.
    bool attach(Part& p);
    Database& m_file;
    std::vector<Part> m_parts;
    Fill m_fill;
    std::atomic<bool> m_stop = false;
    // Set by each filling as it ends, for nextEnded().
    std::atomic<bool> m_ended = false;
    // The parts taken by the workers so far.
    std::atomic<std::size_t> m_taken = 0;
    std::vector<std::thread> m_workers;
    std::function<void()> m_wake;
};

} // namespace storage
