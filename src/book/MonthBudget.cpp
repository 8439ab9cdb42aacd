#include "book/MonthBudget.h"

#include "book/Journal.h"
#include "book/Names.h"
#include "book/Text.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <vector>

namespace {
const QLocale English(QLocale::English, QLocale::UnitedStates);

// Income and the other income and expenses keep their credits, as on the income
// statement, so an other expense reads below zero; the costs keep their debits.
bool incomeClass(int cls) {
    return cls == 4 || cls == 8 || cls == 9;
}

// A twelfth of an annual budget, rounded once to the cent from its exact value.
Money twelfth(Money annual) {
    if (!annual.isValid()) return annual;
    const qint64 units = annual.units();
    qint64 cents = units / 1200;
    const qint64 rest = units % 1200;
    if (2 * (rest < 0 ? -rest : rest) >= 1200) cents += units < 0 ? -1 : 1;
    return Money::fromCents(cents);
}

// How a total row of the income statement is made from the shown figures above it.
enum class TotalRule {
    None,
    Revenue, // a block of income or other items: added into the running result
    Costs,   // a block of costs: taken off the running result
    Running, // the running result: gross margin, operating income, net income
};

TotalRule totalRule(const QString& label) {
    static const QStringList revenue{"Net Revenue", "Total Revenue", "Other Income & Expenses"};
    static const QStringList costs{"Cost of Goods Sold", "Operating Expenses", "Total Expenses"};
    static const QStringList running{"Gross Margin", "Operating Income", "Net Income"};
    if (revenue.contains(label)) return TotalRule::Revenue;
    if (costs.contains(label)) return TotalRule::Costs;
    if (running.contains(label)) return TotalRule::Running;
    return TotalRule::None;
}

// The three budget figures of a row as shown: annual, monthly and actual.
struct ShownFigures {
    Money annual;
    Money monthly;
    Money actual;
    ShownFigures& operator+=(const ShownFigures& o) {
        annual += o.annual;
        monthly += o.monthly;
        actual += o.actual;
        return *this;
    }
    ShownFigures& operator-=(const ShownFigures& o) {
        annual -= o.annual;
        monthly -= o.monthly;
        actual -= o.actual;
        return *this;
    }
};

struct AccountMonth {
    QString account;
    int cls = 0;
    QString title;
    qint64 titleSeconds = 0; // the Seconds of the row the title came from
    Money debit;
    Money credit;
};

// What the income statement's blocks are, in the order the month moves through them.
enum class Block { Income, Costs, Expenses, Other };

class Layout {
  public:
    Layout(const QHash<QString, QString>& budgets, const QString& symbol)
        : m_budgets(budgets), m_symbol(symbol) {
        blank();
    }

    // The account's line, after the closings its block calls for.
    void income(const AccountMonth& a) {
        enter(a.cls);
        accountLine(a);
    }

    // The open block's total and the month's net income.
    void close() {
        switch (m_block) {
        case Block::Income:
            total(QStringLiteral("Total Revenue"));
            break;
        case Block::Other:
            total(QStringLiteral("Other Income & Expenses"));
            break;
        case Block::Costs:
        case Block::Expenses:
            total(QStringLiteral("Total Expenses"));
            break;
        }
        blank();
        total(QStringLiteral("Net Income"));
    }

    // An account outside the income statement: its line and nothing else.
    void apart(const AccountMonth& a) { accountLine(a); }
    void blank() {
        m_rows.append(MonthBudgetRow{MonthBudgetRow::Kind::Blank, QStringList(MonthBudgetColumns)});
    }

    QList<MonthBudgetRow> rows() const { return m_rows; }

  private:
    // The closings of the blocks the month leaves for the account's class.
    void enter(int cls) {
        Block next = m_block;
        if (cls == 5) next = Block::Costs;
        if (cls == 6 || cls == 7) next = Block::Expenses;
        if (cls == 8 || cls == 9) next = Block::Other;
        if (next <= m_block) return;
        switch (m_block) {
        case Block::Income:
            total(QStringLiteral("Net Revenue"));
            blank();
            break;
        case Block::Costs:
            total(QStringLiteral("Cost of Goods Sold"));
            blank();
            total(QStringLiteral("Gross Margin"));
            blank();
            break;
        case Block::Expenses:
            total(QStringLiteral("Operating Expenses"));
            blank();
            total(QStringLiteral("Operating Income"));
            blank();
            break;
        case Block::Other:
            break;
        }
        m_block = next;
    }

    void accountLine(const AccountMonth& a) {
        // Each figure rounded to the cent as it shows, and the variance from those, so
        // the totals below add up to what the rows show.
        const Money annual = readAmount(m_budgets.value(a.account.toCaseFolded())).rounded(2);
        const Money monthly = twelfth(annual);
        const bool credits = a.cls == 3 || incomeClass(a.cls);
        const Money actual = (credits ? a.credit - a.debit : a.debit - a.credit).rounded(2);
        m_rows.append(MonthBudgetRow{MonthBudgetRow::Kind::Account,
                                     {a.account, a.title, shownAmount(annual, m_symbol),
                                      shownAmount(monthly, m_symbol), shownAmount(actual, m_symbol),
                                      shownAmount(budgetVariance(a.cls, monthly, actual), m_symbol)}});
    }

    // A total's figures come from the rows above it once they all stand (sumBudgetTotals).
    void total(const QString& label) {
        QStringList cells(MonthBudgetColumns);
        cells[1] = label;
        m_rows.append(MonthBudgetRow{MonthBudgetRow::Kind::Total, cells});
    }

    const QHash<QString, QString>& m_budgets;
    const QString& m_symbol;
    QList<MonthBudgetRow> m_rows;
    Block m_block = Block::Income;
};
} // namespace

MonthBudgetRow::Kind MonthBudgetRow::kindOf(const QStringList& cells) {
    if (!cells.value(0).isEmpty()) return Kind::Account;
    if (!cells.value(1).isEmpty()) return Kind::Total;
    return Kind::Blank;
}

void sumBudgetTotals(QList<MonthBudgetRow>& rows, const QString& currencySymbol) {
    auto read = [&currencySymbol](const QString& text) {
        return readShownAmount(text, currencySymbol).value_or(Money()).rounded(2);
    };
    ShownFigures block;
    ShownFigures running;
    for (MonthBudgetRow& row : rows) {
        if (row.kind == MonthBudgetRow::Kind::Account) {
            // Capital accounts stand apart, in no total.
            if (accountClass(row.cells.value(0)) < 4) continue;
            block +=
                ShownFigures{read(row.cells.value(2)), read(row.cells.value(3)), read(row.cells.value(4))};
            continue;
        }
        if (row.kind != MonthBudgetRow::Kind::Total) continue;
        const TotalRule rule = totalRule(row.cells.value(1));
        if (rule == TotalRule::None) continue;
        ShownFigures shown = running;
        if (rule == TotalRule::Revenue) {
            shown = block;
            running += block;
        } else if (rule == TotalRule::Costs) {
            shown = block;
            running -= block;
        }
        if (rule != TotalRule::Running) block = ShownFigures{};
        // A block of costs did better when it spent less; every other total when it
        // came out higher.
        const Money variance =
            rule == TotalRule::Costs ? shown.monthly - shown.actual : shown.actual - shown.monthly;
        row.cells.resize(MonthBudgetColumns);
        row.cells[2] = shownAmount(shown.annual, currencySymbol);
        row.cells[3] = shownAmount(shown.monthly, currencySymbol);
        row.cells[4] = shownAmount(shown.actual, currencySymbol);
        row.cells[5] = shownAmount(variance, currencySymbol);
    }
}

bool MonthBudget::nothingToReport() const {
    return std::none_of(rows.begin(), rows.end(),
                        [](const MonthBudgetRow& r) { return r.kind == MonthBudgetRow::Kind::Account; });
}

QString monthName(int month) {
    return month >= 1 && month <= 12 ? English.monthName(month) : QString();
}

int monthOfName(const QString& name) {
    for (int m = 1; m <= 12; ++m)
        if (textEq(name, English.monthName(m))) return m;
    return 0;
}

int budgetYear(int month, int workingYear, const QDate& today) {
    if (workingYear != 0) return workingYear;
    return month > today.month() ? today.year() - 1 : today.year();
}

QString shownAmount(Money value, const QString& currencySymbol) {
    // Rounded to the cent first, so what rounds to nothing shows 0.00, never (0.00).
    return currencySymbol + formatMask(value.rounded(2), Mask::Statement);
}

std::optional<Money> readShownAmount(const QString& text, const QString& currencySymbol) {
    QString t = text.trimmed();
    const QString symbol = currencySymbol.trimmed();
    if (!symbol.isEmpty() && t.startsWith(symbol)) t = t.mid(symbol.size());
    // Read as every typed figure is: "1,200" is twelve hundred, "1,5" no number.
    const AmountCheck read = checkTypedAmount(t, 4);
    if (!read.ok()) return std::nullopt;
    return read.value;
}

Money budgetVariance(int accountClass, Money monthly, Money actual) {
    return incomeClass(accountClass) ? actual - monthly : monthly - actual;
}

MonthBudget monthBudget(const QList<const Journal*>& journals, const ListModel& chart, int month,
                        int workingYear, const QDate& today, const QString& currencySymbol,
                        const BudgetProgress& progress) {
    MonthBudget report;
    report.month = month;
    report.year = budgetYear(month, workingYear, today);
    const QDate first(report.year, month, 1);
    if (!first.isValid()) return report;
    const qint64 firstDay = first.toJulianDay();
    const qint64 lastDay = first.addMonths(1).toJulianDay() - 1;

    // One pass: the month's debits and credits per account of classes 3 to 9.
    QHash<QString, int> index;
    std::vector<AccountMonth> accounts;
    qsizetype seen = 0;
    for (const Journal* journal : journals) {
        if (!journal) continue;
        for (const TypedRow& row : journal->typedRows()) {
            if (progress && (seen & 4095) == 0) progress(seen);
            ++seen;
            // An undated row reads as NoDay, which lies before every month.
            const qint64 day = row.readDay();
            if (day < firstDay || day > lastDay || row.keepsOnlyAPercent()) continue;
            const int cls = accountClass(row.account);
            if (cls < 3) continue;
            const auto found = index.constFind(row.account);
            int at = found == index.constEnd() ? -1 : *found;
            if (at < 0) {
                at = int(accounts.size());
                index.insert(row.account, at);
                accounts.push_back(AccountMonth{row.account, cls, row.title, row.seconds, {}, {}});
            } else if (row.seconds < accounts[std::size_t(at)].titleSeconds) {
                accounts[std::size_t(at)].title = row.title;
                accounts[std::size_t(at)].titleSeconds = row.seconds;
            }
            AccountMonth& a = accounts[std::size_t(at)];
            a.debit += row.amount(JournalCells::Debit);
            a.credit += row.amount(JournalCells::Credit);
        }
    }
    if (progress) progress(seen);
    // A month in which nothing moved has nothing to report, whatever its budgets.
    if (accounts.empty()) return report;

    // The chart's budgets and titles by account number; the upper row wins.
    QHash<QString, QString> budgets;
    QHash<QString, QString> titles;
    QHash<QString, int> moved; // the month's accounts, letter case ignored
    for (std::size_t i = 0; i < accounts.size(); ++i)
        moved.insert(accounts[i].account.toCaseFolded(), int(i));
    for (int r = 0; r < chart.rowCount(); ++r) {
        const QString number = chart.cell(r, 0);
        const QString key = number.toCaseFolded();
        if (budgets.contains(key)) continue;
        budgets.insert(key, chart.cell(r, 3));
        titles.insert(key, chart.cell(r, 1));
        // A budgeted account shows against its budget in a month it did not move, with
        // nothing as its actual amount.
        const int cls = accountClass(number);
        if (cls < 3 || moved.contains(key) || readAmount(chart.cell(r, 3)).rounded(2).isZero()) continue;
        moved.insert(key, int(accounts.size()));
        accounts.push_back(AccountMonth{number, cls, chart.cell(r, 1), 0, {}, {}});
    }
    for (AccountMonth& a : accounts)
        if (a.title.isEmpty()) a.title = titles.value(a.account.toCaseFolded());

    std::sort(accounts.begin(), accounts.end(),
              [](const AccountMonth& a, const AccountMonth& b) { return a.account < b.account; });
    Layout layout(budgets, currencySymbol);
    for (const AccountMonth& a : accounts)
        if (a.cls != 3) layout.income(a);
    layout.close();
    bool capitalShown = false;
    for (const AccountMonth& a : accounts) {
        if (a.cls != 3) continue;
        if (!capitalShown) layout.blank();
        capitalShown = true;
        layout.apart(a);
    }
    report.rows = layout.rows();
    sumBudgetTotals(report.rows, currencySymbol);
    return report;
}

std::optional<BudgetFigures> editBudget(BudgetColumn column, const QString& typed, const QString& actual,
                                        int accountClass, const QString& currencySymbol) {
    const std::optional<Money> value = readShownAmount(typed, currencySymbol);
    if (!value) return std::nullopt;
    const Money typedValue = value->rounded(2);
    const Money annual = column == BudgetColumn::Annual ? typedValue : typedValue * 12;
    const Money monthly = column == BudgetColumn::Annual ? twelfth(typedValue) : typedValue;
    if (!annual.isValid() || !monthly.isValid()) return std::nullopt;
    const Money a = readShownAmount(actual, currencySymbol).value_or(Money()).rounded(2);
    return BudgetFigures{shownAmount(annual, currencySymbol), shownAmount(monthly, currencySymbol),
                         shownAmount(budgetVariance(accountClass, monthly, a), currencySymbol)};
}

QString budgetText(Money annual) {
    return formatMask(annual.rounded(2), u"##############0.##");
}

int storeBudgets(ListModel& chart, const QList<AccountBudget>& budgets) {
    QHash<QString, int> rows;
    for (int r = chart.rowCount() - 1; r >= 0; --r)
        rows.insert(chart.cell(r, 0).toCaseFolded(), r);
    int written = 0;
    for (const AccountBudget& b : budgets) {
        const auto found = rows.constFind(b.account.toCaseFolded());
        if (found == rows.constEnd()) continue;
        const QString text = budgetText(b.annual);
        if (chart.cell(*found, 3) != text) chart.setCell(*found, 3, text);
        ++written;
    }
    return written;
}
