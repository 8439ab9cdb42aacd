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
    // "insert into Name (c1,...) values (?1,...)" for every column.
    QString insertStatement(const QString& in = {}) const;
    QString deleteStatement(const QString& in = {}) const;
    QString dropStatement() const;
    QString selectAllStatement() const;
    QString countStatement() const;
    // The table's first and last rowid, and the first row at or after the rowid ?1: a
    // sample of the table's rows without going through all of them.
    QString rowidRangeStatement() const;
    QString rowFromStatement() const;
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

} // namespace schema
