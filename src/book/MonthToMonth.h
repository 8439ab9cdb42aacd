#pragma once

#include "book/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

class Journal;
class ListModel;

// The month-to-month totals of a working year: every account that moved in the year with
// its net movement in each month and in the whole year, the bank account's own row on
// top, the accounts grouped by class and each class closed by its totals.

// The mask of every amount of the report.
inline constexpr QStringView MonthToMonthMask = u"###,###,###,##0.00;-###,###,###,##0.00";

// Column 0 the label, 1-12 January to December, 13 the year.
inline constexpr int MonthToMonthColumns = 14;

struct MonthRow {
    enum class Kind {
        Bank,          // the bank account's own side, "Cash Account"
        Account,       // one account, titled from the chart
        CurrentIncome, // the year's income inside the capital group
        Total,         // a class's closing figure
        Heading,       // "Income Statement Accounts", between the balance sheet and the income statement
        Blank,
    };
    Kind kind = Kind::Blank;
    QStringList cells; // MonthToMonthColumns texts
    // The account's number on an account's row and the bank's ("101") on the bank's row,
    // shown before the title so rows of like titles are told apart; empty on the others.
    QString account = {};

    QString label() const { return cells.value(0); }
    // The label as the window shows it: the account's number before its title (the number
    // alone where the chart has no title).
    QString numberedLabel() const;
    bool isTotal() const { return kind == Kind::Total; }
    // A total after which the printout leaves an empty line: the gross margin and the
    // operating income close a block that the next block reads on from.
    bool spacedBelow() const;
};

struct MonthToMonth {
    int year = 0;
    QList<MonthRow> rows;
};

// Called with the index of the journal row reached, every few thousand rows.
using MonthProgress = std::function<void(qsizetype row)>;

// The report of `year` from the bank journal and the other journals (Sales, General,
// Purchases, Retail): one pass over their rows with the sums per account and month. Each
// bank row names the other account of its entry, so it also stands for the bank, on the
// other side: the bank row adds its deposits less its checks, and counts with the assets.
// Accounts come out in text order under their chart titles (the upper chart row where two
// share a number; the number where the chart has none). Debits count positive; the
// credit-side classes (2, 3, 4, 8, 9) are shown with the sign reversed.
MonthToMonth monthToMonth(const Journal& bank, const QList<const Journal*>& others, const ListModel& chart,
                          int year, const MonthProgress& progress = {});

// The rows of one report kind: "All", "BalanceSheet" or "IncomeStatement" (letter case
// ignored). Returns the label the kind shows ("All Accounts", "Balance Sheet Accounts",
// "Income Statement Accounts"); any other kind keeps every row and returns nothing.
std::optional<QString> keepReportKind(QList<MonthRow>& rows, const QString& kind);
