#pragma once

#include "book/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class Journal;

// The sales tax report: the tax collected and the tax paid on the sales tax account,
// grouped by description, under a summary of sales, purchases and the net tax (by month
// for a quarter). Computed from the journals without any window, so it can be checked on
// small books; amounts stay Money until the rows are written.

// The period the report covers, as the sales tax dialog names it.
struct SalesTaxPeriod {
    enum class Kind { Month, Quarter, Year, Range };
    Kind kind = Kind::Year;
    int month = 0;   // Month: 1-12 (0 for a period word the report does not know: nothing in it)
    int quarter = 0; // Quarter: 1-4
    int year = 0;    // every kind but Range
    QDate start, end;
    // "March", "Quarter 2", "Transactions between 1/1/24 and 3/31/24"; empty for the year.
    QString label;

    // From the dialog's period word ("Jan".."Dec", "Qtr 1".."Qtr 4", "All", "Dates"), its
    // year, and the two range dates as typed (kept as typed in the label).
    static SalesTaxPeriod fromWord(const QString& timePeriod, int year, const QString& startText = {},
                                   const QString& endText = {});

    // Whether the report reads the rows of this day at all: the year, or the range. A
    // range is judged by its dates alone, so it may run across a year end.
    bool inScope(qint64 julianDay) const;
    // Whether a row of this day is listed and summed.
    bool contains(qint64 julianDay) const;
    // A year the report cannot cover (no date of the book falls in it); a range has none.
    bool hasNoYear() const { return kind != Kind::Range && year < 1; }
    // The report's title line.
    QString title() const;
    // The period as the total rows name it after "for": the label, or for the year
    // "Year to Date 2024", as the title does.
    QString words() const;
    // The full names of a quarter's three months; empty for every other period.
    QStringList quarterMonthNames() const;
};

// One journal row on the sales tax account, typed. The rows of the Sales and Retail
// journals are sales and those of the Purchases journal purchases, returns included (a
// negative sale, its tax refunded on the debit side); a row of another journal is tax
// collected when its Debit is empty and tax paid otherwise.
struct TaxLine {
    QString description;
    QString secondsKey; // the row's date key, the order within a description
    QString ref;
    QString date; // the Date cell as the journal holds it
    qint64 day = 0;
    Money taxable; // the sale or purchase the tax was charged on
    Money tax;
    // The Taxable and Debit cells as the journal holds them: the purchases section lists
    // them unchanged.
    QString taxableText;
    QString taxText;
    // The tax stands on the other side of its block (a return): its amount is negative.
    bool reversed = false;
    bool inPeriod = false;
};

struct TaxLines {
    std::vector<TaxLine> collected;
    std::vector<TaxLine> paid;
};

// The journals the report reads, in the order Sales, Purchases, Retail, General.
using SalesTaxJournals = QList<const Journal*>;
// Hears the row index every few thousand rows.
using RowProgress = std::function<void(qsizetype index)>;

// The tax lines of the period's scope, in journal and row order, each marked whether it
// falls in the period: one pass over the journals that looks further only at rows on
// `taxAccount` (compared as text, letter case ignored). A row whose date does not read
// is left out.
TaxLines salesTaxLines(const SalesTaxJournals& journals, const QString& taxAccount,
                       const SalesTaxPeriod& period, const RowProgress& progress = {});

struct SalesTaxSums {
    Money taxable;
    Money tax;
    // By the month's place in its quarter (January, April, July, October first).
    std::array<Money, 3> monthTaxable{};
    std::array<Money, 3> monthTax{};
};

struct SalesTaxReport {
    QString title;
    // Five cells a row: date, transaction, reference, sale, tax.
    QList<QStringList> rows;
    SalesTaxSums sales;
    SalesTaxSums purchases;
};

// The report's rows: the summary, then (after a blank row) the tax collected on sales and
// the tax paid on purchases, each grouped by description with a subtotal per description.
// `detail` lists every line above its subtotal, with heading and total rows. Lines
// without a description are a group of their own. `currency` prefixes every amount.
SalesTaxReport salesTaxReport(const TaxLines& lines, const SalesTaxPeriod& period, bool detail,
                              const QString& currency);
SalesTaxReport salesTaxReport(const SalesTaxJournals& journals, const QString& taxAccount,
                              const SalesTaxPeriod& period, bool detail, const QString& currency,
                              const RowProgress& progress = {});
