#include "book/DynamicBudget.h"

#include "book/Journal.h"
#include "book/Names.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The blocks of the statement, in the order they are listed.
enum class Block { Income, CostOfGoods, Expenses, Other };

Block blockOf(int cls) {
    switch (cls) {
    case 5:
        return Block::CostOfGoods;
    case 6:
    case 7:
        return Block::Expenses;
    case 8:
    case 9:
        return Block::Other;
    default:
        return Block::Income;
    }
}

// Income and the other income and expenses count credits less debits, so revenue and
// other income come out positive; the costs count debits less credits.
bool creditSide(int cls) {
    return cls == 4 || cls == 8 || cls == 9;
}

// How a total row is made from the shown figures of the rows above it.
enum class TotalRule {
    None,
    Revenue, // a block of income or other items, added into the running result
    Costs,   // a block of costs, taken off the running result
    Running, // the running result: gross margin, operating income, net income
};

// One account's rows in the report's span.
struct AccountSum {
    const TypedRow* first; // the first in account sort order: it gives the title
    Money pastDebit;
    Money pastCredit;
    Money monthDebit;
    Money monthCredit;
};

// Writes the statement's rows, account by account in account order, closing each block
// with its subtotals as the next account leaves it.
class Statement {
  public:
    explicit Statement(QList<BudgetRow>& rows) : m_rows(rows) { blank(); }

    void account(const QString& number, const QString& title, const AccountSum& sum) {
        const int cls = accountClass(number);
        enter(blockOf(cls));
        BudgetRow row;
        row.kind = BudgetRow::Kind::Account;
        row.account = number;
        row.title = title;
        row.revenue = cls == 4;
        if (creditSide(cls)) {
            row.past = sum.pastCredit - sum.pastDebit;
            row.actual = sum.monthCredit - sum.monthDebit;
        } else {
            row.past = sum.pastDebit - sum.pastCredit;
            row.actual = sum.monthDebit - sum.monthCredit;
        }
        m_blockPast += row.past;
        m_blockActual += row.actual;
        append(row, TotalRule::None);
    }

    // The closing total of the block the accounts ended in, then the net income.
    void close() {
        switch (m_block) {
        case Block::Income:
            total(QStringLiteral("Total Revenue"), m_blockPast, m_blockActual, TotalRule::Revenue, true);
            addBlock();
            takeRevenue();
            break;
        case Block::Other:
            total(QStringLiteral("Other Income & Expenses"), m_blockPast, m_blockActual, TotalRule::Revenue);
            addBlock();
            break;
        case Block::CostOfGoods:
        case Block::Expenses:
            total(QStringLiteral("Total Expenses"), m_blockPast, m_blockActual, TotalRule::Costs);
            subtractBlock();
            break;
        }
        blank();
        total(QStringLiteral("Net Income"), m_runningPast, m_runningActual, TotalRule::Running);
    }

    Money revenuePast() const { return m_revenuePast; }
    Money revenueActual() const { return m_revenueActual; }
    // Each row's rule, in the order of the rows.
    const QList<TotalRule>& rules() const { return m_rules; }

  private:
    // A later block begins: the one the statement is in closes with its subtotals. A block
    // without accounts gets none.
    void enter(Block next) {
        if (next <= m_block) return;
        switch (m_block) {
        case Block::Income:
            total(QStringLiteral("Net Revenue"), m_blockPast, m_blockActual, TotalRule::Revenue, true);
            blank();
            addBlock();
            takeRevenue();
            break;
        case Block::CostOfGoods:
            closeCosts(QStringLiteral("Cost of Goods Sold"), QStringLiteral("Gross Margin"));
            break;
        case Block::Expenses:
            closeCosts(QStringLiteral("Operating Expenses"), QStringLiteral("Operating Income"));
            break;
        case Block::Other:
            break;
        }
        m_block = next;
        m_blockPast = Money();
        m_blockActual = Money();
    }

    void closeCosts(const QString& label, const QString& margin) {
        total(label, m_blockPast, m_blockActual, TotalRule::Costs);
        blank();
        subtractBlock();
        total(margin, m_runningPast, m_runningActual, TotalRule::Running);
        blank();
    }

    void addBlock() {
        m_runningPast += m_blockPast;
        m_runningActual += m_blockActual;
    }
    void subtractBlock() {
        m_runningPast -= m_blockPast;
        m_runningActual -= m_blockActual;
    }
    void takeRevenue() {
        m_revenuePast = m_runningPast;
        m_revenueActual = m_runningActual;
    }

    void total(const QString& label, Money past, Money actual, TotalRule rule, bool revenue = false) {
        BudgetRow row;
        row.kind = BudgetRow::Kind::Total;
        row.title = label;
        row.revenue = revenue;
        row.past = past;
        row.actual = actual;
        append(row, rule);
    }
    void blank() { append(BudgetRow{}, TotalRule::None); }
    void append(const BudgetRow& row, TotalRule rule) {
        m_rows.append(row);
        m_rules.append(rule);
    }

    QList<BudgetRow>& m_rows;
    QList<TotalRule> m_rules;
    Block m_block = Block::Income;
    Money m_blockPast, m_blockActual;
    Money m_runningPast, m_runningActual;
    Money m_revenuePast, m_revenueActual;
};

// The figures of a row as it shows them.
struct Shown {
    std::optional<Money> budget;
    std::optional<Money> adjusted;
    Money actual;
    Shown& add(const BudgetRow& row, int sign) {
        auto fold = [sign](std::optional<Money>& sum, const std::optional<Money>& part) {
            if (part) sum = sum.value_or(Money()) + (sign < 0 ? -*part : *part);
        };
        fold(budget, row.budget);
        fold(adjusted, row.adjusted);
        actual += sign < 0 ? -row.actual.rounded(2) : row.actual.rounded(2);
        return *this;
    }
    Shown& add(const Shown& other, int sign) {
        BudgetRow row;
        row.budget = other.budget;
        row.adjusted = other.adjusted;
        row.actual = other.actual;
        return add(row, sign);
    }
};

// Every total row becomes the sum of the figures shown in the rows it totals, so a
// column adds up to the cent as it reads: a block total the block's account rows, a
// running result the block totals before it.
void sumShownTotals(QList<BudgetRow>& rows, const QList<TotalRule>& rules) {
    Shown block;
    Shown running;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        BudgetRow& row = rows[i];
        if (row.kind == BudgetRow::Kind::Account) {
            block.add(row, 1);
            continue;
        }
        const TotalRule rule = rules.value(i, TotalRule::None);
        if (row.kind != BudgetRow::Kind::Total || rule == TotalRule::None) continue;
        Shown sum = running;
        if (rule != TotalRule::Running) {
            sum = block;
            running.add(block, rule == TotalRule::Costs ? -1 : 1);
            block = Shown{};
        }
        row.actual = sum.actual;
        if (!row.budget) continue; // no basis for budgets: only the actual figure shows
        row.budget = sum.budget.value_or(Money());
        row.adjusted = sum.adjusted.value_or(Money());
        row.volume = *row.adjusted - *row.budget;
        row.efficiency = row.actual - *row.adjusted;
    }
}

QDate firstOfMonth(const QDate& day) {
    return QDate(day.year(), day.month(), 1);
}

} // namespace

QStringList BudgetRow::cells(const QString& currency) const {
    if (kind == Kind::Blank) return QStringList(BudgetColumns);
    auto amount = [&currency](const std::optional<Money>& m) {
        return m ? currency + formatMask(*m, Mask::Statement) : QString();
    };
    return {account,
            title,
            amount(budget),
            amount(volume),
            amount(adjusted),
            amount(efficiency),
            amount(actual.rounded(2))};
}

QList<QStringList> DynamicBudget::cells(const QString& currency) const {
    QList<QStringList> out;
    out.reserve(rows.size());
    for (const BudgetRow& row : rows)
        out.append(row.cells(currency));
    return out;
}

BudgetMonth budgetMonth(const Journal& bank) {
    qint64 earliest = std::numeric_limits<qint64>::max();
    qint64 latest = std::numeric_limits<qint64>::min();
    for (const TypedRow& row : bank.typedRows()) {
        if (accountClass(row.account) < 4) continue;
        const qint64 day = row.readDay();
        if (day == TypedRow::NoDay) continue;
        earliest = std::min(earliest, day);
        latest = std::max(latest, day);
    }
    BudgetMonth month;
    if (earliest > latest) return month;
    month.monthStart = firstOfMonth(QDate::fromJulianDay(latest));
    month.firstMonth = firstOfMonth(QDate::fromJulianDay(earliest));
    month.monthCount = 12 * (month.monthStart.year() - month.firstMonth.year()) + month.monthStart.month() -
                       month.firstMonth.month();
    return month;
}

std::optional<ExactAmount> budgetRatio(Money revenueActual, Money revenueBudget) {
    if (revenueBudget.isZero()) return std::nullopt;
    return ExactAmount(revenueActual).dividedByExact(ExactAmount(revenueBudget));
}

void setVariances(BudgetRow& row, int monthCount, std::optional<ExactAmount> ratio) {
    row.budget.reset();
    row.volume.reset();
    row.adjusted.reset();
    row.efficiency.reset();
    if (row.kind == BudgetRow::Kind::Blank || monthCount <= 0 || !ratio || !ratio->isValid()) return;
    const Money actual = row.actual.rounded(2);
    const Money budget = row.past.dividedBy(monthCount, 2);
    const Money adjusted = row.revenue ? actual : ExactAmount(row.past).timesExact(*ratio).toCents();
    row.budget = budget;
    row.adjusted = adjusted;
    row.volume = adjusted - budget;
    row.efficiency = actual - adjusted;
}

DynamicBudget dynamicBudget(const Journal& bank, const QList<const Journal*>& others,
                            const BudgetProgress& progress) {
    return dynamicBudget(budgetMonth(bank), bank, others, progress);
}

DynamicBudget dynamicBudget(const BudgetMonth& month, const Journal& bank,
                            const QList<const Journal*>& others, const BudgetProgress& progress) {
    DynamicBudget report;
    if (!month.monthStart.isValid()) return report;
    report.monthStart = month.monthStart;
    report.monthCount = month.monthCount;
    report.reportName = QStringLiteral("Dynamic Budget Report:  ") +
                        QLocale(QLocale::English, QLocale::UnitedStates).monthName(month.monthStart.month()) +
                        u' ' + QString::number(month.monthStart.year());

    // One pass: the sums per account before the report month and in it.
    const qint64 firstDay = month.firstMonth.toJulianDay();
    const qint64 monthStart = month.monthStart.toJulianDay();
    const qint64 lastDay = month.monthStart.addMonths(1).addDays(-1).toJulianDay();
    QHash<QString, int> index;
    std::vector<AccountSum> sums;
    QList<const Journal*> journals{&bank};
    journals.append(others);
    qsizetype seen = 0;
    for (const Journal* journal : std::as_const(journals)) {
        if (!journal) continue;
        for (const TypedRow& row : journal->typedRows()) {
            if (progress && (seen & 4095) == 0) progress(seen);
            ++seen;
            if (accountClass(row.account) < 4) continue;
            const qint64 day = row.readDay();
            if (day == TypedRow::NoDay || day < firstDay || day > lastDay || row.keepsOnlyAPercent())
                continue;
            auto it = index.constFind(row.account);
            if (it == index.constEnd()) {
                it = index.insert(row.account, int(sums.size()));
                sums.push_back(AccountSum{&row, {}, {}, {}, {}});
            }
            AccountSum& sum = sums[std::size_t(*it)];
            if (accountLineBefore(row, *sum.first)) sum.first = &row;
            const Money debit = row.amount(JournalCells::Debit);
            const Money credit = row.amount(JournalCells::Credit);
            if (day < monthStart) {
                sum.pastDebit += debit;
                sum.pastCredit += credit;
            } else {
                sum.monthDebit += debit;
                sum.monthCredit += credit;
            }
        }
    }
    if (progress) progress(seen);

    // Only the accounts are sorted, as text.
    QStringList accounts = index.keys();
    std::sort(accounts.begin(), accounts.end());
    Statement statement(report.rows);
    for (const QString& account : std::as_const(accounts)) {
        const AccountSum& sum = sums[std::size_t(index.value(account))];
        statement.account(account, sum.first->title, sum);
    }
    statement.close();
    report.revenueBudget = statement.revenuePast();
    report.revenueActual = statement.revenueActual();

    std::optional<ExactAmount> ratio;
    if (report.hasBudget()) ratio = budgetRatio(report.revenueActual, report.revenueBudget);
    for (BudgetRow& row : report.rows)
        setVariances(row, report.monthCount, ratio);
    sumShownTotals(report.rows, statement.rules());
    return report;
}
