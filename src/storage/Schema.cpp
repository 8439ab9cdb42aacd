/*
 * Holds the layout of the company file's tables in one list and builds SQL text from it; nothing
 * here runs a statement. The lookups by name give back the schema's own entry or throw, and the
 * statement builders join its names with numbered parameters, so values stay out of the text.
 * Column order ties the parts together: it sets the order in the created table, the parameter
 * numbers and what isLayoutOf accepts. Moving a column in the list therefore changes what every
 * caller that binds or reads by position must do.
 */
#include "storage/Schema.h"

#include "book/Text.h"

#include <stdexcept>

namespace schema {

namespace {

// Thirteen columns, or fourteen for Sales. FolioDate goes in before Street, so Street is at index
// 12 in Sales but at 11 in the other journals, and code that reads by position has to allow for
// that.
QList<Column> journalColumns(bool sales) {
    QList<Column> c{{"TransDate", "Date"},      {"Description", "varchar"}, {"Ref", "varchar"},
                    {"Acct", "varchar"},        {"Debit", "double"},        {"Credit", "double"},
                    {"Clr", "Boolean"},         {"Jnl", "varchar"},         {"Title", "varchar"},
                    {"TaxableSales", "double"}, {"JobNumber", "varchar"}};
    if (sales) c.append(Column{"FolioDate", "varchar"});
    c.append(Column{"Street", "varchar"});
    c.append(Column{"City", "varchar"});
    return c;
}

// The order here is the order tables() hands out, and wholeTables() keeps it. A tail such as the
// price list's key is given without its leading comma, which createStatement adds.
QList<Table> buildTables() {
    return {
        {"Cash", journalColumns(false)},
        {"Sales", journalColumns(true)},
        {"General", journalColumns(false)},
        {"Purchases", journalColumns(false)},
        {"Retail", journalColumns(false)},
        {"Folios", journalColumns(false)},
        {"PriceList",
         {{"Description", "varchar"},
          {"Price", "varchar"},
          {"Cost", "varchar"},
          {"Sold", "varchar"},
          {"Pchs", "varchar"},
          {"IncAcct", "varchar"},
          {"PurchAcct", "varchar"}},
         " primary key (Description,Price,Cost)"},
        {"Entity", {{"EntityData", "varchar"}}},
        {"EntityLogo", {{"LogoFile", "varchar"}}},
        {"AccountChart",
         {{"Account", "varchar"}, {"Title", "varchar"}, {"Taxable", "boolean"}, {"Budget", "double"}}},
        {"PayrollPrefs", {{"Preferences", "varchar"}}},
        {"PayrollTaxes", {{"TaxTables", "varchar"}}},
        {"Employees",
         {{"Employee", "varchar"},
          {"Address", "varchar"},
          {"City", "varchar"},
          {"Phone", "varchar"},
          {"SSN", "varchar"},
          {"Exemptions", "varchar"},
          {"Status", "varchar"},
          {"HireDate", "varchar"},
          {"PayRate", "varchar"},
          {"ERcontact", "varchar"},
          {"ERphone", "varchar"},
          {"Family", "varchar"},
          {"AddWH", "varchar"},
          {"TwoJobs", "varchar"},
          {"Dependents", "varchar"},
          {"OtherIncome", "varchar"},
          {"OtherDeductions", "varchar"}}},
        {"Payroll", {{"TransDate", "Date"},    {"Employee", "varchar"},
                     {"Ref", "varchar"},       {"Acct", "varchar"},
                     {"Gross", "double"},      {"Federal", "double"},
                     {"FICA", "double"},       {"State", "double"},
                     {"Benefits", "double"},   {"Advances", "double"},
                     {"EIC", "double"},        {"Net", "double"},
                     {"PayEnd", "date"},       {"RegHours", "decimal(3.2)"},
                     {"Regular", "double"},    {"OTHours", "decmial(3.2)"},
                     {"Overtime", "double"},   {"Sales", "double"},
                     {"Commission", "double"}, {"Bonus", "double"},
                     {"Other1", "varchar"},    {"OtherPay1", "double"},
                     {"Other2", "varchar"},    {"OtherPay2", "double"},
                     {"ExemptPay", "double"},  {"FamExempt", "varchar"}}},
        {"PayrollAccounts", {{"AccountString", "varchar"}}},
        {"InvoiceAccounts", {{"AccountString", "varchar"}}},
        {"PurchaseAccounts", {{"AccountString", "varchar"}}},
        {"SalesTaxes", {{"SalesTax", "varchar"}}},
        {"WindowSettings", {{"Preferences", "varchar"}}},
        {"JobList", {{"JobItem", "varchar"}}},
        {"Descriptionary", {{"Description", "varchar"}, {"Account", "varchar"}}},
        {"Queries", {{"QueryString", "varchar"}, {"QueryField", "varchar"}}},
        {"Unpaids", {{"UnpaidItem", "varchar"}}},
        {"Security", {{"SecurityKey", "varchar"}}},
        {"ChecksToPrint", {{"CheckPrintItem", "varchar"}}},
        {"PayrollToPrint", {{"PayPrintItem", "varchar"}}},
    };
}

} // namespace

QStringList Table::columnNames() const {
    QStringList names;
    for (const Column& c : columns)
        names.append(QString::fromLatin1(c.name));
    return names;
}

// Gives back the schema's spelling rather than the caller's text, so a name passed in never
// becomes part of a statement itself.
QString Table::column(QStringView name) const {
    for (const Column& c : columns)
        if (textEq(QString::fromLatin1(c.name), name)) return QString::fromLatin1(c.name);
    throw std::invalid_argument("not a column of the table");
}

// `in` is pasted straight before the name and must bring its own dot: "newbook." with Entity gives
// "create table newbook.Entity (EntityData varchar)".
QString Table::createStatement(const QString& in) const {
    QStringList parts;
    for (const Column& c : columns)
        parts.append(QString::fromLatin1(c.name) + u' ' + QString::fromLatin1(c.type));
    QString sql = QStringLiteral("create table ") + in + nameText() + QStringLiteral(" (") + parts.join(u',');
    // The tail is one more entry inside the brackets, after the last column, as SQL wants a table
    // constraint placed.
    if (tail) sql += u',' + QString::fromLatin1(tail);
    return sql + u')';
}

namespace {
// "(?1,...,?each),(?each+1,...)" for `rows` rows: the parameters of each row follow those
// of the row before.
QString rowsOfParameters(int rows, int each) {
    // With 2 rows of 3 the result is "(?1,?2,?3),(?4,?5,?6)": row r starts at r * each + 1. `rows`
    // must be at least 1, for zero rows leave nothing after "values", and rows * each must stay
    // within SQLite's limit on parameters.
    QStringList values;
    for (int r = 0; r < rows; ++r) {
        QStringList marks;
        for (int i = 1; i <= each; ++i)
            marks.append(QStringLiteral("?%1").arg(r * each + i));
        values.append(u'(' + marks.join(u',') + u')');
    }
    return values.join(u',');
}
} // namespace

QString Table::insertStatement(const QString& in, int rows) const {
    return QStringLiteral("insert into ") + in + nameText() + QStringLiteral(" (") +
           columnNames().join(u',') + QStringLiteral(") values ") + rowsOfParameters(rows, columnCount());
}

QString Table::deleteStatement(const QString& in) const {
    return QStringLiteral("delete from ") + in + nameText();
}

QString Table::dropStatement() const {
    return QStringLiteral("drop table ") + nameText();
}

// Has no "order by", so SQLite promises no row order; selectWithRowidsStatement is the one that
// fixes it.
QString Table::selectAllStatement() const {
    return QStringLiteral("select * from ") + nameText();
}

QString Table::countStatement() const {
    return QStringLiteral("select count(*) from ") + nameText();
}

// An empty table still gives one row, holding two nulls.
QString Table::rowidRangeStatement() const {
    // Each in a select of its own: SQLite finds a lone min or max at the end of the
    // table's tree, but goes through every row for the two together.
    return QStringLiteral("select (select min(rowid) from %1), (select max(rowid) from %1)").arg(nameText());
}

// Rowids may have gaps where rows were deleted, so this takes the next row present instead of
// asking for an exact match. Past the last rowid it finds no row.
QString Table::rowFromStatement() const {
    return QStringLiteral("select * from ") + nameText() +
           QStringLiteral(" where rowid >= ?1 order by rowid limit 1");
}

bool Table::isLayoutOf(const QStringList& present) const {
    // Comes first because the loop reads `present` at each of the table's column positions.
    if (present.size() != columnCount()) return false;
    for (int i = 0; i < columnCount(); ++i)
        if (!textEq(present.at(i), QString::fromLatin1(columns.at(i).name))) return false;
    return true;
}

// The rowid is read at index columnCount(), and both ends of the range are included.
QString Table::selectWithRowidsStatement(bool range) const {
    return QStringLiteral("select *, rowid from ") + nameText() +
           (range ? QStringLiteral(" where rowid between ?1 and ?2") : QString()) +
           QStringLiteral(" order by rowid");
}

// The rowid counts as one more parameter in each row: Cash has 13 columns, so its first row's
// rowid is ?14 and the second row starts at ?15.
QString Table::insertWithRowidStatement(int rows) const {
    return QStringLiteral("insert into ") + nameText() + QStringLiteral(" (") + columnNames().join(u',') +
           QStringLiteral(",rowid) values ") + rowsOfParameters(rows, columnCount() + 1);
}

// Parameters are numbered as in a one-row insertWithRowidStatement, the columns first and then the
// rowid, so the same bindings fit both. For Entity it reads "update Entity set EntityData = ?1
// where rowid = ?2".
QString Table::updateByRowidStatement() const {
    QStringList sets;
    for (int i = 0; i < columnCount(); ++i)
        sets.append(QString::fromLatin1(columns.at(i).name) + QStringLiteral(" = ?%1").arg(i + 1));
    return QStringLiteral("update ") + nameText() + QStringLiteral(" set ") + sets.join(u',') +
           QStringLiteral(" where rowid = ?%1").arg(columnCount() + 1);
}

QString Table::deleteByRowidStatement() const {
    return QStringLiteral("delete from ") + nameText() + QStringLiteral(" where rowid = ?1");
}

const QList<Table>& tables() {
    // Built on the first call and kept until the program ends, so references from table() stay
    // valid.
    static const QList<Table> list = buildTables();
    return list;
}

const Table& table(QStringView name) {
    for (const Table& t : tables())
        if (textEq(QString::fromLatin1(t.name), name)) return t;
    throw std::invalid_argument("not a table of the company file");
}

// Not the order of tables(): General comes last here but third there.
QStringList journalTables() {
    return {QStringLiteral("Cash"),   QStringLiteral("Sales"),  QStringLiteral("Purchases"),
            QStringLiteral("Retail"), QStringLiteral("Folios"), QStringLiteral("General")};
}

QStringList countedTables() {
    return {QStringLiteral("Cash"),      QStringLiteral("Sales"),  QStringLiteral("General"),
            QStringLiteral("Purchases"), QStringLiteral("Retail"), QStringLiteral("Folios"),
            QStringLiteral("Payroll")};
}

// Works by exclusion: 26 tables less the six journals and three named ones leave 17. A table added
// to buildTables() is thus included here unless it is named below.
QStringList wholeTables() {
    QStringList names;
    const QStringList journals = journalTables();
    for (const Table& t : tables()) {
        const QString name = t.nameText();
        if (!journals.contains(name) && name != u"Payroll" && name != u"PriceList" &&
            name != u"Descriptionary")
            names.append(name);
    }
    return names;
}

} // namespace schema
