#pragma once

#include <QString>
#include <QStringList>

// The company file's tables: the one place where table and column names, their declared
// types and the statements that create them are written down. Every statement that
// names a table or a column takes the name from here.
namespace schema {

struct Column {
    const char* name;
    const char* type;
};

struct Table {
    const char* name;
    QList<Column> columns;
    // Extra clause after the column list (the price list's key).
    const char* tail = nullptr;

    QString nameText() const { return QString::fromLatin1(name); }
    int columnCount() const { return int(columns.size()); }
    QStringList columnNames() const;
    // The name of one of the table's columns, as the schema spells it; throws for a name
    // the table does not have.
    QString column(QStringView name) const;
    // "create table Name (col type,...)". `in` names an attached database ("newbook.").
    QString createStatement(const QString& in = {}) const;
    // "insert into Name (c1,...) values (?1,...)" for every column; `rows` rows at once
    // (the parameters of each row follow those of the row before).
    QString insertStatement(const QString& in = {}, int rows = 1) const;
    QString deleteStatement(const QString& in = {}) const;
    QString dropStatement() const;
    QString selectAllStatement() const;
    QString countStatement() const;
    // The table's first and last rowid, and the first row at or after the rowid ?1: a
    // sample of the table's rows without going through all of them.
    QString rowidRangeStatement() const;
    QString rowFromStatement() const;
    // Whether `present` (a file's listing of the table's columns) is this layout: the
    // same names in the same order, letter case ignored.
    bool isLayoutOf(const QStringList& present) const;

    // The statements of a table kept row by row, each row known by its rowid.
    // "select *, rowid from Name order by rowid", the rowid after every column; with
    // `range`, only the rowids from ?1 to ?2.
    QString selectWithRowidsStatement(bool range = false) const;
    // "insert into Name (c1,...,rowid) values (?1,...)": the rowid after every column.
    // `rows` rows at once (the parameters of each row follow those of the row before).
    QString insertWithRowidStatement(int rows = 1) const;
    // "update Name set c1 = ?1,... where rowid = ?n": the rowid after every column.
    QString updateByRowidStatement() const;
    // "delete from Name where rowid = ?1".
    QString deleteByRowidStatement() const;
};

// The 26 tables in the order in which a new company file creates them.
const QList<Table>& tables();
// The table of that name (letter case ignored); throws for a name the program does not
// know, so no other text can reach a statement as a table name.
const Table& table(QStringView name);

// The six journal tables, in the order the opening reads them.
QStringList journalTables();
// The seven tables whose rows the opening counts for its progress window.
QStringList countedTables();
// The tables a save writes whole whenever their rows changed: all but the journals and
// the payroll (written row by row), the price list (counted from the journals) and
// Descriptionary (kept empty).
QStringList wholeTables();

} // namespace schema
