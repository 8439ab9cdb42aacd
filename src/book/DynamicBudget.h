#pragma once

#include "book/ExactAmount.h"
#include "book/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Journal;

// The dynamic (flexible) budget of one month, the report month: the month of the latest
// bank row on an income-statement account (classes 4 to 9). Each such account shows its
// monthly budget (its net over the months before the report month, averaged), that net
// scaled by the ratio of the report month's net revenue to the earlier months' (the
// adjusted budget), the report month's actual net, and the variances between them, in
// blocks by class with their subtotals, the closing total and the net income. Every
// total shows the sum of the figures shown in the rows it totals. Classes 8 and 9 keep
// the income statement's sign: credits less debits, so an other expense reads below zero.

// The column headings of the report's list: the account number (hidden), the title and
// the five amounts.
inline constexpr QStringView BudgetHeadings =
    u"Account\tTitle\tBudget\tVolume (+/-)\tAdjusted\tEfficiency (+/-)\tActual";
inline constexpr int BudgetColumns = 7;

struct BudgetRow {
    enum class Kind { Blank, Account, Total };
    Kind kind = Kind::Blank;
    QString account; // an account row's number
    QString title;   // an account's title or a total's label
    // A revenue row (an income account, "Net Revenue", "Total Revenue"): its adjusted
    // budget is its actual figure.
    bool revenue = false;
    // Nets before the report month and in it: credits less debits for income and the
    // other income and expenses (classes 4, 8, 9), debits less credits for the costs.
    Money past;
    Money actual;
    // The shown figures, worked out by setVariances; empty where there is no basis.
    std::optional<Money> budget;
    std::optional<Money> volume;
    std::optional<Money> adjusted;
    std::optional<Money> efficiency;

    // The row's cells as the list shows them: the account, the title and the five
    // amounts, each `currency` followed by the amount in the statement mask.
    QStringList cells(const QString& currency) const;
};

struct DynamicBudget {
    QDate monthStart; // the report month's first day; invalid when there is none
    // Whole months from the month of the earliest bank row on an income-statement account
    // to the report month.
    int monthCount = 0;
    QString reportName; // "Dynamic Budget Report:  March 2024"
    // The net revenue before the report month and in it.
    Money revenueBudget;
    Money revenueActual;
    QList<BudgetRow> rows;

    // No bank row on an income-statement account has a date.
    bool nothingToReport() const { return !monthStart.isValid(); }
    // Budgets need an earlier month and earlier revenue to scale by; without them only the
    // actual figures show.
    bool hasBudget() const { return monthCount > 0 && !revenueBudget.isZero(); }
    // Every row's cells, as BudgetRow::cells.
    QList<QStringList> cells(const QString& currency) const;
};

// The report month and the months before it, from the bank journal's rows on accounts of
// classes 4 to 9 whose date reads: the latest gives the month, the earliest the first of
// the earlier months.
struct BudgetMonth {
    QDate monthStart; // invalid: no such row
    QDate firstMonth; // the first day of the earliest row's month
    int monthCount = 0;
};
BudgetMonth budgetMonth(const Journal& bank);

// The shown figures of a row: the monthly budget (the earlier net over `monthCount`),
// the adjusted budget (the actual figure on a revenue row, else the earlier net times
// `ratio`, worked exactly and rounded once), Volume = Adjusted - Budget and Efficiency =
// Actual - Adjusted, each from the figures rounded to the cent, so the two variances add
// up to Actual - Budget as shown. Without a ratio only the actual figure stays.
void setVariances(BudgetRow& row, int monthCount, std::optional<ExactAmount> ratio);

// The ratio of the report month's net revenue to the earlier months', held exactly;
// none when there was no earlier revenue.
std::optional<ExactAmount> budgetRatio(Money revenueActual, Money revenueBudget);

// Called with the index of the journal row reached, every few thousand rows.
using BudgetProgress = std::function<void(qsizetype row)>;

// The report from the bank journal and the other journals (Sales, General, Purchases,
// Retail) in one pass over their rows: the rows on accounts of classes 4 to 9 whose date
// reads, from the first day of the earliest month to the report month's last day, summed
// per account before the report month and in it. Accounts come in text order, each
// titled from its first row in the order of the account sort lines.
DynamicBudget dynamicBudget(const Journal& bank, const QList<const Journal*>& others,
                            const BudgetProgress& progress = {});
// The same for the report month already worked out from `bank`.
DynamicBudget dynamicBudget(const BudgetMonth& month, const Journal& bank,
                            const QList<const Journal*>& others, const BudgetProgress& progress = {});
