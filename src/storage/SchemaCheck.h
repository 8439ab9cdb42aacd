#pragma once

#include <QString>

class Database;
namespace schema {
struct Table;
}

namespace bookfile {

// Whether the file's schema is one the program can read and write safely, judged by what
// SQLite builds from it: SQLite makes each object from the statement in the `sql` column
// of sqlite_master and compares it with neither the `type` nor the `name` column, so
// those two prove nothing. Every object is judged by its statement:
// - a table under a name of the book's (schema::tables()) is made by one of the CREATE
//   TABLE statements this program writes or an earlier version wrote (the columns of the
//   program's layout from the first, as far as that version had them, each with the type
//   the program declares, and nothing more: no constraint, no default, no collation, no
//   table of another kind). A declared type decides how SQLite stores a value: a text
//   column made an integer one turns the reference "007" into 7;
// - no view, trigger or index the program does not make names a book table, in its
//   statement or in its `tbl_name`: the file's code would run as the book is read or
//   written (a view that never ends, a check or an indexed expression that takes seconds
//   a row);
// - every row names the object its statement makes.
// The library predates the settings that keep a schema from running anything, so the
// schema is read here before any table is. False with the reason for the user, naming
// the object, or with an empty reason when the schema cannot be read.
bool schemaSound(Database& db, QString* problem);

// Whether the file's objects, judged by their statements as schemaSound judges them, are
// the book's tables as the program makes them, the price list's key and views and
// triggers (which every save drops) alone: nothing that the book written whole into a new
// file would leave out. False when the schema cannot be read.
bool onlyBookTables(Database& db);

// Whether the file's table `t` is made as the program makes it now: every column with its
// type and the table's own key. A price list made otherwise was counted by another
// program or by an earlier version, one record for each product, and is counted again.
bool madeAsNow(Database& db, const schema::Table& t);

} // namespace bookfile
