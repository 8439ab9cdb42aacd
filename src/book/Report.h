#pragma once

#include "book/Money.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class Book;
class Journal;

// What a report of the transaction report window is. The kind, never the window's
// title, chooses the printout, and it survives an export.
enum class ReportKind {
    Listing,         // journal rows with no report of their own
    Query,           // the rows a ledger query selected
    AccountDetail,   // account by account, with their totals
    Search,          // the description search of the main window's search field
    JobDetail,       // one job's rows, account by account
    Payables,        // one vendor's payables account
    Receivables,     // one customer's receivables account, or a customer's statement
    InventoryVolume, // product volume by customer or vendor
};

enum class ColumnAlign { Left, Right, Centre };

// A listed row that stands for a posted journal row: the journal it lives in (the
// book's name: "Cash", "General", "Sales", "Retail", "Purchases", "Folios"), its place
// when the report was made, and what identifies it, so that it is found again after rows
// before it came or went: its description, and a digest of its date, reference, debit,
// credit and journal code texts (a long listing holds a row's identity in a few bytes).
struct JournalRowRef {
    QString journal;
    QString description;
    quint64 identity = 0;
    int row = -1;

    static JournalRowRef of(const Journal& journal, int row);
    // Whether row `row` of `journal` is still this row.
    bool isRow(const Journal& journal, int row) const;
    // Where the row is now: its old place when it is still there, else the first row
    // carrying the same texts; -1 when it has gone.
    int locate(const Book& book) const;
    bool operator==(const JournalRowRef&) const = default;
};

// One listed row: its cells as the window shows them (column 0 on), the cleared mark
// of a bank row, and the journal row it stands for. Headings, totals, balance lines and
// rows of the inventory volume stand for none and open nothing.
struct ReportRow {
    QStringList cells;
    bool checked = false;
    std::optional<JournalRowRef> entry;

    // A journal row as the query and search listings show it: date, description,
    // reference, account, debit, credit, journal code, title, job or memo.
    static ReportRow journalRow(const Journal& journal, int row);
    bool operator==(const ReportRow&) const = default;
};

// Makes the listed rows of many journal rows, as ReportRow::journalRow does: each day's
// date text is made once and shared by the rows of that day, so a long listing holds
// one text per day rather than one per row.
class JournalRowLister {
  public:
    ReportRow row(const Journal& journal, int row);

  private:
    QHash<qint64, QString> m_dates;
};

// A report of the transaction report window: everything the window shows for it. The
// window sets all of it from the value, so nothing of an earlier report stays behind.
struct Report {
    ReportKind kind = ReportKind::Listing;
    QString title;      // the window's title
    QString name;       // the report's name, proposed as the export file's name
    QString company;    // the company line
    QString definition; // the definition line under it
    QStringList headings;
    QList<int> widths; // percentages of the list's width; 0 hides a column
    QList<ColumnAlign> align;
    QString balance;              // the text of the balance label
    bool mailAsStatement = false; // a receivables account printed as a statement to mail
    bool clearedMarks = false;    // bank rows show their cleared mark in the Jnl column
    QVector<ReportRow> rows;

    // A report of the kind with its title, name, headings, widths and alignments; the
    // name of a query, a search or a listing is its caller's.
    static Report ofKind(ReportKind kind);

    // The name the export proposes: the report's name, else its title.
    QString exportName() const;
    // The rows' texts, as the statement printouts and tests read them.
    QString cell(int row, int column) const { return rows.value(row).cells.value(column); }
};

// The tallies of a listing, worked on the Debit (4) and Credit (5) cells of each row,
// each read as the number it begins with (a "$ 1,500.00" totals cell counts nothing).
// A row with both amounts counts both.
enum class TotalSense {
    DebitsMinusCredits, // the description search's balance
    CreditsMinusDebits, // the job detail's balance
};
Money listedTotal(int rowCount, const std::function<QString(int row, int column)>& cell, TotalSense sense);
Money listedTotal(const QVector<ReportRow>& rows, TotalSense sense);
// The balance label's text of a total: the currency prefix, then the amount with
// grouping commas and a negative one in parentheses ("$ (1,234.50)").
QString totalText(Money total, const QString& currency);

// The customer's postal address for a statement: the last Sales row whose description
// is the customer's name and whose Street is not empty. Empty when there is none.
struct PostalAddress {
    QString street;
    QString city;
    bool isEmpty() const { return street.isEmpty(); }
};
PostalAddress customerAddress(const Journal& sales, const QString& customer);

// The description search: every dated journal row whose description holds `text`
// (letter case ignored), in date order, then by reference and the row's other cells.
// Its balance is the debits minus the credits of the rows listed.
Report descriptionSearch(const Book& book, const QString& text, const QString& company,
                         const QString& currency);

// The inventory volume by customer or vendor in the report window: the rows as the
// volume computation gives them, seven cells each.
Report inventoryVolumeReport(const QVector<QStringList>& rows, const QString& company);
