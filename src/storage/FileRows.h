#pragma once

#include "storage/Database.h"
#include "storage/Security.h"
#include "storage/TablesAside.h"

#include <QHash>
#include <QString>
#include <atomic>
#include <optional>
#include <vector>

class Book;

namespace schema {
struct Table;
}

namespace storage {

// The rows of a book's journals that the file the book was read from (or last saved
// into) holds as they are, for the whole book written into a new file: such a journal's
// table is filled aside (TablesAside) from the file's stored records inside SQLite,
// instead of from the book's rows value by value. A journal qualifies whose every row is
// a row of the file unchanged since it was read or last saved, in the file's order, in a
// file the book left as it is now and nobody changed since; so does the price list, where
// the file's was counted from the item rows as they stand. Any other journal is filled
// from the book's rows. So is a sorted journal, though its rows are the file's: each row
// then takes a new rowid and with it a new digest, and the rows cost more taken from the
// file than bound from the book, whether looked up in the new order, or read in the
// file's order and placed by their new rowids (into the filling's table, or through
// SQLite's sorter), even for a journal that a sort by date moves only within its days.
//
// While it lasts, the book's connection holds a read of the file (its own transaction,
// or one begun here), so that no other program commits to it: every connection that
// opens the file to copy from it reads the state checked here, and one whose file is not
// that one (device, inode and first bytes) copies nothing.
class FileRows {
  public:
    // What `source`, the book's connection to its file, holds of `book`'s journals as the
    // save holds them (SaveHold); nothing when the file is not in the state the book last
    // left it in.
    FileRows(Database& source, const Book& book);
    // Ends the read of the file begun here.
    ~FileRows();
    FileRows(const FileRows&) = delete;
    FileRows& operator=(const FileRows&) = delete;

    bool empty() const { return m_lists.isEmpty(); }
    bool holds(const QString& table) const { return m_lists.contains(table); }
    // Fills the table `t` of `part` (a filling's connection, inside the transaction that
    // made the table, empty) with the journal's rows from the file: through a connection
    // of the filling's own to the file, in the file's order, each row under the rowid the
    // book records of it, with their digest as a reading of the table would make it.
    // Nullopt where the file's table is not of the layout `t` makes, the file is not the
    // one checked, or a statement failed before the copy wrote: the table is still empty,
    // in the transaction, for the book's rows. A copy that failed after it began to write
    // (the rows are not those the book recorded) gives a filling of no rows, which the
    // file's connection does not move.
    // `stop` and the stop of `file`, the new file's connection, end the copy.
    std::optional<TablesAside::Filled> copyInto(Database& part, const schema::Table& t,
                                                const std::atomic<bool>& stop, const Database& file) const;

  private:
    struct List {
        qint64 rows = 0;
        // The rowid of the list's last row; 0 for the file's last (the price list).
        qint64 lastRowid = 0;
        // What the file's table holds, where the book's connection knows it.
        std::optional<TableDigest> digest;
    };
    // The copy through `reader`, the filling's connection to the file, into the database
    // in memory named `memory`, which it attaches; `wrote` tells that it began to write.
    bool copied(Database& reader, const QString& memory, const schema::Table& t, const List& list,
                TablesAside::Filled* filled, bool* attached, bool* wrote) const;
    Database* m_source = nullptr;
    bool m_began = false;
    QString m_path;
    security::SecretBytes m_key;
    Database::FileIdentity m_identity;
    QHash<QString, List> m_lists;
    // The digest of the price list's rows the book keeps (SavedFile::priceListRows).
    QByteArray m_priceListRows;
};

} // namespace storage
