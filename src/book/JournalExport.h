#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

class Book;
class Journal;
struct TypedRow;

// The export of the journals as tab-separated text, comma-separated text or SQL insert
// statements: which journal names the user may pick, which rows a choice selects, their
// records in order, and the lines of the file. The export settings window reads its
// controls into one ExportChoice and writes the lines these give.

enum class ExportFormat { Text, Csv, Sql };

// ".txt", ".csv" or ".sql".
QString exportExtension(ExportFormat format);

// How values become one line of a file, shared by every export of journal rows.
struct LineForm {
    ExportFormat format = ExportFormat::Text;
    // The SQL table the statements insert into.
    QString table;
    // SQL values separated by ", " rather than ",".
    bool spaceAfterComma = false;
    // The payroll statements' form: the first value right after "(0,".
    bool blankAfterRowNumber = true;
};

// Values joined by tabs; a tab or line break inside a value becomes a blank, so every
// value stays in its place and every record stays on one line: the plain tab-separated
// form that spreadsheets and other programs read, with no quoting for them to misread.
// The comma-separated form carries such values whole.
QString tabLine(const QStringList& values);
// An SQL identifier: the name in double quotes, its double quotes doubled.
QString sqlIdentifier(QStringView name);
// An SQL text literal: the value in single quotes, its single quotes doubled. A backslash
// is an ordinary character.
QString sqlLiteral(QStringView value);
// "INSERT INTO "<table>" VALUES (0, <values>);" with the row number 0 first; the table
// name is always quoted, so a name that is an SQL keyword ("order") still loads. Control
// characters (line breaks among them) are written as a blank in the table name and the
// values, so a statement stays on one line.
QString sqlInsert(const QString& table, const QStringList& values, bool spaceAfterComma);
// One line of the form's format: a tab line, a comma line in the dialect the journal
// import reads (book/Csv.h: a value holding a comma, a quote or a line break is quoted)
// or an insert statement.
QString exportLine(const LineForm& form, const QStringList& values);

// Which rows a period selects, by their date: every row ("All"), the rows of one day
// ("On"), of that day and later ("After"), or of one month of any year ("Jan" to "Dec").
// Any other word selects no row; a row whose date does not read is selected only by "All".
class ExportPeriod {
  public:
    // `dateText` is read for "On" and "After" only.
    ExportPeriod(const QString& word, const QString& dateText);
    // "On" or "After" with a date that does not read: the export is refused.
    bool dateUnreadable() const { return m_kind == Kind::Unreadable; }
    // A row of that Julian day (TypedRow::NoDay when its date does not read).
    bool selects(qint64 day) const;
    // A row whose date cell holds this text.
    bool selectsText(QStringView dateText) const;

  private:
    enum class Kind { All, On, After, Month, None, Unreadable };
    Kind m_kind = Kind::None;
    qint64 m_day = 0;
    int m_month = 0;
};

// The export settings as the user left them.
struct ExportChoice {
    LineForm form;
    // "All" for every journal, else a name of the journal menu.
    QString journal = QStringLiteral("All");
    // With "All": the payroll journal is exported too, to a file of its own.
    bool includePayroll = false;
    // "All", "On", "After" or "Jan" to "Dec", and the date of "On" and "After".
    QString period = QStringLiteral("All");
    QString dateText;

    ExportPeriod exportPeriod() const { return ExportPeriod(period, dateText); }
    // The payroll journal is exported in place of the journals.
    bool payrollOnly() const;
};

// The journal menu: "Bank", "Invoices", "Purchases", "Cash Receipts", "Folios", then each
// journal code of the General journal once (letter case ignored), in the order of its
// first row; an empty code adds nothing.
QStringList exportJournalNames(const Journal& general);
// The menu name of a journal list ("Cash" gives "Bank", "Sales" "Invoices", "Retail"
// "Cash Receipts", "Purchases" and "Folios" themselves); empty for any other list.
QString exportJournalOf(const QString& listName);

// The record of one selected journal row: fields 1 to 11 are the journal code, the
// seconds key, Ref, Date, Description, Acct, Debit, Credit, Title, Taxable and the job
// number or memo, each the cell's text; field 12 is the cleared flag "true" or "false"
// of a bank row, the folio date of an invoices row, "true" for a completed folio line
// (empty for an open one, so the import, which reads "true" at that place, gives the
// line back completed), and absent elsewhere. A record reads its row, so it holds while
// the book's rows stay as they are.
struct ExportRecord {
    enum class Last : quint8 { None, Cleared, FolioDate, Completed };
    const TypedRow* row = nullptr;
    Last last = Last::None;
    int count() const { return last == Last::None ? 11 : 12; }
    // Field n, numbered from 1; empty past the last field.
    QString field(int n) const;
    // The fields joined by tabs.
    QString text() const;
};
using ExportRecords = std::vector<ExportRecord>;

// The records of the rows the choice selects, from the bank, invoices, purchases, cash
// receipts, folios and general journals, ordered by journal code, then the seconds key,
// then the further fields (letter case ignored, then exactly). One pass over each
// journal; the journal menu names "Purchases" and the general journals' codes select
// by the row's code.
ExportRecords exportRecords(const Book& book, const ExportChoice& choice);

// The name the save dialog proposes: "Ledger" for all journals, "Check Register" for the
// bank journal, else the journal's name; then the format's extension.
QString exportFileName(const QString& journal, ExportFormat format);

// The values of a record in the order of a line: Date, Description, Ref, Acct, Debit,
// Credit, field 12, the journal code, Title, Taxable, the job number or memo; tab and
// comma lines add the folio date again for a record whose code is "Sales".
QStringList exportValues(const ExportRecord& record, ExportFormat format);
// One line per record, in order.
QStringList exportLines(const ExportRecords& records, const LineForm& form);
