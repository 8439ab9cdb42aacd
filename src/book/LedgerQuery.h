#pragma once

#include "book/Book.h"
#include "book/Report.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

// The days a query keeps, both ends included.
struct DateSpan {
    QDate from;
    QDate to;
    bool contains(qint64 julianDay) const {
        return julianDay >= from.toJulianDay() && julianDay <= to.toJulianDay();
    }
    bool operator==(const DateSpan&) const = default;
};

// A description, job or memo as a ledger query compares it: the part before its first
// "-", so an item row answers to its product's name without quantity and price.
QStringView beforeFirstDash(const QString& text);

// One ledger query: the field looked in ("Description", "Account", "Journal",
// "Memo/Job#", or "Date" for the account detail), the value sought (for "Date" the month
// "Jan" to "Dec" or "All"), the date range when one is asked for, and what the report
// needs of its surroundings.
struct LedgerQuery {
    QString field;
    QString value;
    std::optional<DateSpan> range;
    int selectedYear = 0; // the book's working year; 0 when none is set
    QDate today;
    QString company;
    QString currency;
};

// A "Folios" line without a debit and not cleared is a quotation's or a folio's line not
// yet billed: a query lists it only when it lies on one of the sales account settings
// (the receivables account, say). Every other line passes.
class FolioRule {
  public:
    explicit FolioRule(const QString& invoiceAccounts);
    bool keeps(const TypedRow& row) const;

  private:
    QSet<QString> m_accounts;
};

// The journals a field query reads: all six, but the account query leaves the folios'
// lines out (documents of their own).
QList<const Journal*> fieldQueryJournals(const Book& book, const QString& field);

// Which rows of its journals a field query lists whatever its value: the dated ones,
// the folios' lines by the folio rule. The query dialog's type-ahead asks it too, so
// Query is offered only for a value the query will list.
class FieldQueryRows {
  public:
    FieldQueryRows(const Book& book, const QString& field)
        : m_folios(book.InvoiceAccts), m_account(field.compare(u"Account", Qt::CaseInsensitive) == 0) {}
    bool lists(const Journal& journal, int row) const;

  private:
    FolioRule m_folios;
    bool m_account;
};

// Told the number of journal rows passed every few thousand rows, so a long run can move
// its bar and give the event loop a turn.
using RowProgress = std::function<void(qsizetype rows)>;

// The report of a query, or none when it found nothing to report. A field query lists
// the dated rows of the journals whose field holds the value (descriptions and jobs or
// memos up to their first "-", accounts and journal codes whole; letter case ignored)
// within the range, in date order; its balance is their debits minus their credits. The
// account detail lists every account's rows of the period.
std::optional<Report> runLedgerQuery(const Book& book, const LedgerQuery& query,
                                     const RowProgress& progress = {});

// The field queries alone: the report even when it lists nothing.
Report fieldQuery(const Book& book, const LedgerQuery& query, const RowProgress& progress = {});

// The period of the account detail: a month of the period year, the year to date
// ("All": January 1 to the day that stands for today, December 31 for a year before this
// one), or the date range. The period
// year is the range's end year, else the working year, else the year of the bank
// journal's last row, else this year.
struct AccountDetailPeriod {
    int month = 0; // 1-12, 13 for the year to date, 0 for a range or a value that is no month
    int year = 0;  // the period year; below 1 nothing is reported
    DateSpan days; // the days listed; empty (from after to) for a value that is no month
    QDate end;     // the period end, which dates the cash account's totals
    QString label; // the report's definition line
};
AccountDetailPeriod accountDetailPeriod(const Book& book, const LedgerQuery& query);

// The account detail of a period: the cash account's block (the rows posted to the bank
// account, then the bank's deposits and checks by the bank rule of BankSide.h, so its
// figure is the statements' bank), then each other account in account order with its
// rows and totals, then the grand total.
Report accountDetail(const Book& book, const LedgerQuery& query, const AccountDetailPeriod& period,
                     const RowProgress& progress = {});

// ------------------------------------------------------------------ remembered queries
// The book's queryArray keeps each remembered query as "value<TAB>field" from element 1
// on, followed by "<TAB>from<TAB>to" (short dates) for a query run over a date range.
// An account query keeps the account's number; books written before kept its title,
// and such an entry still runs and shows as before.

// The date range a remembered query runs over; none for a query without one (every
// entry an older book kept).
std::optional<DateSpan> rememberedQueryRange(const QString& element);
// What the side bar shows for a remembered query: an account query's title (its number
// when the chart lacks the account), any other query's value; with its range when it has
// one ("From 1/1/2024 to 3/15/2024" alone for an account detail).
QString rememberedQueryCaption(const Book& book, const QString& element);
// The value a remembered query runs with: for an account query the account's number (a
// title kept by an older book finds its first account), else the value kept.
QString rememberedQueryValue(const Book& book, const QString& element);
// Remembers a query that produced a report, unless the same field with the same value
// (an account by its number, letter case ignored) and the same range is remembered
// already; the book is marked changed when it was added. True when added.
bool rememberQuery(Book& book, const QString& field, const QString& value,
                   const std::optional<DateSpan>& range = std::nullopt);
