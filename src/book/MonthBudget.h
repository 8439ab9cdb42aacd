#pragma once

#include "book/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Journal;
class ListModel;

// One month's budget against its actual amounts: for every account of classes 3 to 9
// that moved in the month or has a budget in the chart, its annual budget, the month's
// twelfth of it, the month's actual amount and the variance, in blocks by class with
// their totals and the month's net income.

// Column 0 the account, 1 the title, 2 the annual budget, 3 the monthly budget, 4 the
// actual amount, 5 the variance (+/-).
inline constexpr int MonthBudgetColumns = 6;

struct MonthBudgetRow {
    enum class Kind {
        Account, // all six cells
        Total,   // a label in cell 1 and the sums of the rows it totals in cells 2 to 5
        Blank,
    };
    Kind kind = Kind::Blank;
    QStringList cells; // MonthBudgetColumns texts

    // The kind of a row as a list shows it: an account in cell 0, or a label in cell 1.
    static Kind kindOf(const QStringList& cells);
};

struct MonthBudget {
    int month = 0; // 1 to 12
    int year = 0;
    QList<MonthBudgetRow> rows;
    // No account moved in the month (its budgets alone make no report).
    bool nothingToReport() const;
};

// The English name of month 1 to 12 ("January"), and the month of such a name (letter
// case ignored; 0 for none).
QString monthName(int month);
int monthOfName(const QString& name);

// The year of a month's report: the working year when one is set (not 0); else this
// year, or the year before for a month still to come, so the month is never in the
// future.
int budgetYear(int month, int workingYear, const QDate& today);

// The shown form of an amount: the currency symbol, then the amount rounded to the cent
// with "###,###,###,##0.00;(###,###,###,##0.00)", so -1234.5 shows as "$ (1,234.50)".
QString shownAmount(Money value, const QString& currencySymbol);
// Reads a shown or typed amount: the currency symbol (with or without its blank), then
// one number as typedAmount reads it (grouping commas, parentheses for a minus); a blank
// text is 0. Nothing for text that is no number or an amount beyond the book's range.
std::optional<Money> readShownAmount(const QString& text, const QString& currencySymbol);

// The variance of an account: above zero when it did better than its budget, so the
// actual less the budget for income and the other income and expenses (classes 4, 8 and
// 9, whose amounts keep the income statement's sign), the budget less the actual for
// the costs.
Money budgetVariance(int accountClass, Money monthly, Money actual);

// Called with the index of the journal row reached, every few thousand rows.
using BudgetProgress = std::function<void(qsizetype row)>;

// The report of `month` of the year budgetYear gives, from the rows of `journals` (the
// bank, Sales, General, Purchases and Retail journals) dated in that month of that year,
// in one pass with the sums per account. The accounts come in text order, each titled
// by its earliest row of the month (by the chart where that row has no title), budgeted
// by the first chart row of its number (letter case ignored; 0 without one); a chart
// account with a budget that did not move shows with an actual amount of 0.00 (in a month
// in which some account moved; otherwise there are no rows). The actual
// amount is credits less debits on classes 3, 4, 8 and 9, debits less credits on 5, 6
// and 7, the income statement's signs. Classes 4 to 9 make the income statement, a first
// blank row, the blocks closed as the month moves from income to cost of goods, expenses
// and other income and expenses, and "Net Income" last; capital accounts (class 3) stand
// apart below it, in no total. Every total is the sum of the figures shown above it.
MonthBudget monthBudget(const QList<const Journal*>& journals, const ListModel& chart, int month,
                        int workingYear, const QDate& today, const QString& currencySymbol,
                        const BudgetProgress& progress = {});

// Writes the four amounts of every total row (cell 1 "Net Revenue", "Gross Margin", ...)
// as the sums of the shown figures of the account rows above it, so they stay true after
// an edit of a row's budget. The variance of a total of costs is its budget less its
// actual amount, of every other total its actual amount less its budget.
void sumBudgetTotals(QList<MonthBudgetRow>& rows, const QString& currencySymbol);

// An edit of a budget cell of an account's row.
enum class BudgetColumn { Annual = 2, Monthly = 3 };
struct BudgetFigures {
    QString annual;
    QString monthly;
    QString variance;
    bool operator==(const BudgetFigures&) const = default;
};
// The row's annual, monthly and variance cells after `typed` was entered in `column`,
// against the row's Actual cell: the annual budget is twelve times the monthly one. A
// blank or 0 clears the budget to 0.00. Nothing when `typed` is no number or gives an
// amount beyond the book's range: the cell keeps its figure.
std::optional<BudgetFigures> editBudget(BudgetColumn column, const QString& typed, const QString& actual,
                                        int accountClass, const QString& currencySymbol);

// An annual budget as the chart keeps it: a plain number ("1200", "-1200", "999.96").
QString budgetText(Money annual);

struct AccountBudget {
    QString account;
    Money annual;
};
// Writes each annual budget into the Budget cell (3) of the first chart row of its
// account (letter case ignored); an account the chart lacks gets nothing. Returns how
// many accounts the chart held.
int storeBudgets(ListModel& chart, const QList<AccountBudget>& budgets);
