#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

class Database;

// What the program asks of a company file beside its rows: its tables, whether they keep
// rowids, its journal mode, the state it lies in, the code of other programs it holds,
// and the names it goes by. The opening, the save, the check and the password change each
// ask the same questions, so the answers are made in one place.
namespace bookfile {

// The file the connection has open and the state it lies in (Database::FileIdentity) as
// one value, which two connections to the file find alike while nobody writes to it;
// empty when it cannot be known.
QByteArray fileState(const Database& db);

// Whether the file's table has the program's layout and rowids (no table made without
// them), so that its rows can be read and written by their rowids.
bool rowidLayout(Database& db, const QString& table);

// Whether the file keeps its changes in a write-ahead log beside it (as another SQLite
// program may leave it).
bool inWalMode(Database& db);

// The book's name as the program shows it: the file name without ".ldg".
QString displayName(const QString& path);

// Names (lower case) of the tables and views of the database; false when even the
// schema cannot be read.
bool tableNames(Database& db, QSet<QString>* names);

// Whether two paths name one file (two spellings of it, a link among them).
bool sameFile(const QString& a, const QString& b);

// Drop statements for every trigger and view in the database `in` ("" for the main
// one, "newbook." for an attached one). Their names come from the file, so each is
// quoted as an identifier, never spliced in as it is.
bool foreignCodeDrops(Database& db, const QString& in, QStringList* drops);

} // namespace bookfile
