/*
 * Builds a starter chart of accounts from a set of options and numbers its rows. Each group owns
 * one block of a hundred, and a row's number follows from its position and the separators above
 * it. groupNumbers holds that rule alone; recount writes its result into the rows, while
 * groupTakesAccount and misnumberedAccount compare against it without changing anything.
 * reviewRows then flattens the groups into one list, and chartOfReview drops the divider rows from
 * that list again.
 */
#include "book/ChartBuilder.h"

#include <initializer_list>

namespace {

const QString Separator = QStringLiteral("--");

// The order is part of the numbering: a group's value picks its hundred, its slot in the chart and
// its name in builderGroupName. Assets (0) start at 101 and OtherExpense (8) at 901.
enum Group { Assets, Liabilities, Capital, Income, Costs, Expenses, Payroll, OtherIncome, OtherExpense };

// Rows are appended without a number, so the order of calls decides the numbers recount gives
// later.
void add(BuilderChart& chart, Group group, std::initializer_list<const char*> titles) {
    for (const char* t : titles)
        chart[group].append(BuilderRow{QString(), QString::fromUtf8(t)});
}

} // namespace

bool isSeparatorTitle(const QString& title) {
    return title == Separator;
}

QString builderGroupName(int group) {
    static const char* const names[ChartGroupCount] = {
        "Asset Accounts",   "Liabilities Accounts",   "Capital Accounts",
        "Income Accounts",  "Cost of Goods Accounts", "Operating Expense Accounts",
        "Payroll Accounts", "Other Income Accounts",  "Other Expense Accounts"};
    return group >= 0 && group < ChartGroupCount ? QString::fromLatin1(names[group]) : QString();
}

QString builderGroupRange(int group) {
    const int first = (group + 1) * 100 + 1;
    return QStringLiteral("The %1 are numbered %2 to %3")
        .arg(builderGroupName(group))
        .arg(first)
        .arg(first + 98);
}

// The result runs parallel to titles, with an empty string for a separator and for a row past the
// block's end. Two titles, a separator and a third title in group 0 give 101, 102, empty, 110. An
// untitled row uses up a number like any other.
QStringList groupNumbers(int group, const QStringList& titles) {
    QStringList numbers(titles.size());
    const int end = (group + 2) * 100;
    int counter = (group + 1) * 100 + 1;
    for (qsizetype r = 0; r < titles.size(); ++r) {
        // Group 0 stops at 200, so 199 is its last number. A separator can jump there too: after
        // 195 the counter stands at 196 and moves to 200, leaving the rest blank.
        if (counter >= end) break;
        if (isSeparatorTitle(titles.at(r))) {
            // On to the next ten, unless the counter stands on one already.
            counter = (counter + 9) / 10 * 10;
        } else {
            numbers[r] = QString::number(counter++);
        }
    }
    return numbers;
}

namespace {
QStringList titlesOf(const BuilderGroup& rows) {
    QStringList titles;
    titles.reserve(rows.size());
    for (const BuilderRow& r : rows)
        titles.append(r.title);
    return titles;
}
} // namespace

void recount(int group, BuilderGroup& rows) {
    const QStringList numbers = groupNumbers(group, titlesOf(rows));
    // Rows that get no number keep the one they had, so an account past the end of the block may
    // hold a stale number; misnumberedAccount reports it.
    for (qsizetype r = 0; r < rows.size(); ++r)
        if (!numbers.at(r).isEmpty()) rows[r].number = numbers.at(r);
}

bool groupTakesAccount(int group, const BuilderGroup& rows) {
    QStringList titles = titlesOf(rows);
    // Any title but the separator stands for the new account.
    titles.append(QString());
    // The last entry belongs to the trial row, and it is blank once the block is used up. The list
    // holds at least that row, so constLast() has something to read.
    return !groupNumbers(group, titles).constLast().isEmpty();
}

MisnumberedAccount misnumberedAccount(const BuilderChart& chart) {
    // An account the numbering cannot reach comes first: a renumbering mends the others.
    MisnumberedAccount stale;
    // Every group is searched even after a stale number is found, since an account without a
    // possible number in a later group takes precedence. The last field is true where recount
    // would put the number right.
    for (int g = 0; g < ChartGroupCount; ++g) {
        const BuilderGroup& rows = chart[g];
        const QStringList numbers = groupNumbers(g, titlesOf(rows));
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const BuilderRow& row = rows.at(r);
            if (row.title.isEmpty() || isSeparatorTitle(row.title)) continue;
            if (numbers.at(r).isEmpty()) return MisnumberedAccount{g, int(r), row.title, false};
            // The group test keeps the first stale row found; later ones do not replace it.
            if (row.number != numbers.at(r) && stale.group < 0)
                stale = MisnumberedAccount{g, int(r), row.title, true};
        }
    }
    return stale;
}

BuilderGroup reviewRows(const BuilderChart& chart) {
    BuilderGroup out;
    for (int g = 0; g < ChartGroupCount; ++g) {
        const BuilderGroup& rows = chart[g];
        // The dashes go in the number field and the title stays empty, which is how chartOfReview
        // recognises the divider. An empty group adds none.
        if (g > 0 && !rows.isEmpty()) out.append(BuilderRow{QStringLiteral("\t--"), QString()});
        for (const BuilderRow& row : rows)
            if (!isSeparatorTitle(row.title)) out.append(row);
    }
    return out;
}

QVector<ListRow> chartOfReview(const BuilderGroup& reviewed) {
    QVector<ListRow> rows;
    // Accounts still without a title are dropped together with the dividers.
    for (const BuilderRow& r : reviewed)
        if (!r.title.isEmpty()) rows.append(ListRow{{r.number, r.title, QString(), QString()}, false});
    return rows;
}

// Rows are only collected here, group by group, so each added block must stand in the order its
// accounts should be numbered.
BuilderChart starterChart(const StarterOptions& o) {
    BuilderChart c;
    add(c, Assets, {"Bank Account"});
    // A personal chart looks at capitalDetail alone and ignores the business options. With detail,
    // the spending accounts go into the capital group, from Groceries at 302 to Net Earnings at
    // 310.
    if (o.personal) {
        add(c, Capital, {"Beginning Capital"});
        if (o.capitalDetail) {
            add(c, Assets, {"Savings Account"});
            add(c, Capital,
                {"Groceries", "Transportation", "Clothing", "Utilities", "Space Rent", "Miscellaneous",
                 "Bank Charges", "Dining", "Net Earnings"});
        } else {
            add(c, Capital, {"Drawing Account", "Net Earnings"});
        }
    } else {
        add(c, Assets, {"Cash On Hand"});
        // The two ownership flags are tested separately, so setting both adds both sets of capital
        // accounts.
        if (o.proprietorship) add(c, Capital, {"Beginning Capital", "Drawing Account", "Additional Capital"});
        if (o.corporation)
            add(c, Capital,
                {"Common Stock", "Additional Paid-In Capital", "Dividends Declared", "Dividends Paid",
                 "Retained Earnings"});
        if (o.sales) {
            add(c, Income, {"Sales Income"});
            add(c, Costs, {"Goods Purchases"});
        }
        if (o.services) add(c, Income, {"Services Income"});
        if (o.invoices) {
            add(c, Assets, {"--", "Accounts Receivable"});
            // The separator puts Sales Discounts at 410 whether none, one or both of the income
            // accounts stand before it.
            add(c, Income, {"--", "Sales Discounts", "Sales Refunds"});
        }
        if (o.sales)
            add(c, Assets, {"--", "Merchandise Inventory", "Supplies Inventory"});
        else
            add(c, Assets, {"--", "Supplies Inventory"});
        // With sales and invoices on, the assets run 101 and 102, 110 for receivables, 120 and 121
        // for inventories, 130 and 131 for equipment, and 140 for depreciation.
        add(c, Assets, {"--", "Office Equipment", "Production Equipment", "--", "Accumulated Depreciation"});
        if (o.purchasing) {
            add(c, Liabilities, {"Accounts Payable"});
            add(c, Costs, {"--", "Purchases Discounts", "Purchases Returns"});
        }
        if (!o.scheduleC) {
            // Short (Over) is the ninth title and gets 609. The counter then stands on 610, so the
            // separator skips nothing and Dues & Publications takes 610.
            add(c, Expenses,
                {"Utilities", "Telephone and Internet", "Postage and Delivery", "Supplies", "Advertising",
                 "Space Rent", "Miscellaneous Expense", "Bank Charges", "Short (Over)", "--",
                 "Dues & Publications", "Licenses & Fees", "Repair & Maintenance", "Insurance Expense",
                 "Legal and Professional", "Business Travel", "Meals and Lodging", "--", "Business Taxes"});
        } else {
            add(c, Expenses,
                {"Advertising Expense", "Car and Truck Expense", "Commissions and Fees", "Contract Labor",
                 "Depletion Expense", "Depreciation Expense", "Employee Benefit Programs",
                 "Business Insurance"});
            // Short (Over) fills 609 when invoices are on. The separator that follows leads to 610
            // either way, so the later accounts keep their numbers.
            if (o.invoices) add(c, Expenses, {"Short (Over)"});
            add(c, Expenses,
                {"--", "Mortgage Interest", "Interest Expense", "Legal and Professional", "Office Expense",
                 "Pension and Profit Sharing", "Space Lease", "Equipment Lease", "Repair and Maintenance",
                 "Supplies Expense", "Taxes and Licenses", "--", "Business Travel", "Meals and Lodging",
                 "Utilities Expense", "Miscellaneous Expense"});
        }
        if (o.payroll) {
            add(c, Liabilities,
                {"--", "Federal Withholding Payable", "FICA Taxes Payable", "State Withholding Payable",
                 "FUTA Taxes Payable", "SUTA Taxes Payable", "Worker Injury Insurance Payable",
                 "Wages Payable"});
            add(c, Payroll,
                {"Payroll Expense", "Payroll Taxes", "Worker Injury Insurance", "Employee Benefits Expense",
                 "Temporary Labor"});
        }
        // Added after the payroll liabilities, so its number depends on them: 220 with payroll,
        // where those run from 210 to 216, and 210 without.
        if (o.invoices) add(c, Liabilities, {"--", "Sales Tax Payable"});
        add(c, OtherIncome, {"Interest Income"});
        // The Schedule C list already holds both titles among the operating expenses, so adding
        // them here would enter them twice.
        if (!o.scheduleC) add(c, OtherExpense, {"Interest Expense", "Depreciation Expense"});
    }
    // Numbering waits until all groups are complete, because a row's number depends on what stands
    // above it.
    for (int g = 0; g < ChartGroupCount; ++g)
        recount(g, c[g]);
    return c;
}
