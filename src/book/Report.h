#pragma once

#include "book/Money.h"

#include <QHash>
#include <QList>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

class Book;
class Journal;
struct TypedRow;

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

// The listed rows of a report. Most are made rows (ReportRow); a long listing such as the
// account detail holds its journal rows as they were when it was made instead, in a copy
// of each typed row whose texts are the journal's own, and makes a row's cells when they
// are asked for: a million rows would otherwise be held as nine texts each. A journal
// row changed or removed after the listing was made stays listed as it was. Copies of
// the rows share them until one of them is changed.
class ReportRows {
  public:
    ReportRows();
    ReportRows(QVector<ReportRow> rows);
    ReportRows(std::initializer_list<ReportRow> rows);
    ReportRows(const ReportRows& other);
    ReportRows(ReportRows&& other) noexcept;
    ReportRows& operator=(const ReportRows& other);
    ReportRows& operator=(ReportRows&& other) noexcept;
    ~ReportRows();

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    // Row `row` made whole, as a ReportRow; value() gives an empty row out of range.
    ReportRow at(qsizetype row) const;
    ReportRow value(qsizetype row) const;
    ReportRow first() const { return at(0); }
    ReportRow last() const { return at(size() - 1); }
    QVector<ReportRow> mid(qsizetype from, qsizetype count = -1) const;
    QVector<ReportRow> toVector() const { return mid(0); }

    // One cell's text, its cleared mark and the journal of the row it stands for (empty
    // for none), without making the row; an empty text out of range.
    QString cell(qsizetype row, int column) const;
    bool checked(qsizetype row) const;
    QString journalOf(qsizetype row) const;

    // A row's cells as views, for a pass over many rows: a listed journal row's date and
    // amounts are written into the buffer rather than made texts of their own. The views
    // of `columns` (each below CellBuffer::Columns) go into `views`, one each, and hold
    // until the next call with the same buffer, while the rows are unchanged.
    struct CellBuffer {
        static constexpr int Columns = 10;
        QHash<qint64, QString> dates; // one text a day
        qint64 lastDay = 0;
        QStringView lastDate;
        QString made[Columns];
        char16_t figures[2][32];
    };
    void cellViews(qsizetype row, const QVector<int>& columns, QStringView* views, CellBuffer& buffer) const;
    // Asks memory for what row `row`'s cells are read from, a few rows before they are.
    void readAhead(qsizetype row) const;

    void reserve(qsizetype rows);
    void append(ReportRow row);
    void append(const QVector<ReportRow>& rows);

    // Journal rows kept as they are now, for a listing that places them in an order of
    // its own: kept in the order they are met, they lie together in memory for the
    // sort that orders them.
    class Kept {
      public:
        Kept();
        Kept(Kept&& other) noexcept;
        Kept& operator=(Kept&& other) noexcept;
        ~Kept();
        void reserve(qsizetype rows);
        void keep(const Journal& journal, int row);
        qsizetype size() const;
        bool isEmpty() const { return size() == 0; }
        const TypedRow& typed(qsizetype i) const;
        const Journal& journal(qsizetype i) const;
        int row(qsizetype i) const;

      private:
        friend class ReportRows;
        struct Block;
        std::unique_ptr<Block> m_block;
    };
    // The kept rows as the account detail lists them, `order` naming them in turn: the
    // cells of ReportRow::journalRow without the job or memo and without a cleared mark.
    void appendDetailRows(Kept kept, const std::vector<quint32>& order);

    class const_iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ReportRow;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = ReportRow;
        const_iterator(const ReportRows* rows, qsizetype at) : m_rows(rows), m_at(at) {}
        ReportRow operator*() const { return m_rows->at(m_at); }
        const_iterator& operator++() {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++m_at;
            return was;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }

      private:
        const ReportRows* m_rows;
        qsizetype m_at;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

  private:
    struct Data;
    struct Listed;
    struct Place;
    const Data& data() const;
    // Where row `row` is: a made row, or a kept one.
    Place placeOf(qsizetype row) const;
    Data& toChange();
    QSharedDataPointer<Data> d;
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
    ReportRows rows;

    // A report of the kind with its title, name, headings, widths and alignments; the
    // name of a query, a search or a listing is its caller's.
    static Report ofKind(ReportKind kind);

    // The name the export proposes: the report's name, else its title.
    QString exportName() const;
    // The rows' texts, as the statement printouts and tests read them.
    QString cell(int row, int column) const { return rows.cell(row, column); }
};

// The tallies of a listing, worked on the Debit (4) and Credit (5) cells of each row,
// each read as the number it begins with (a "$ 1,500.00" totals cell counts nothing).
// A row with both amounts counts both.
enum class TotalSense {
    DebitsMinusCredits, // the description search's balance
    CreditsMinusDebits, // the job detail's balance
};
Money listedTotal(int rowCount, const std::function<QString(int row, int column)>& cell, TotalSense sense);
Money listedTotal(const ReportRows& rows, TotalSense sense);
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
