#include "book/MonthToMonth.h"

#include "book/BankSide.h"
#include "book/Journal.h"
#include "book/Names.h"
#include "book/Text.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <array>
#include <vector>

namespace {
using Months = std::array<Money, 12>;

// The blocks of the report, in the order they are listed.
enum Group { Assets, Liabilities, Capital, Income, CostOfSales, Operating, Other, NoClass, GroupCount };

Group groupOf(int cls) {
    switch (cls) {
    case 1:
        return Assets;
    case 2:
        return Liabilities;
    case 3:
        return Capital;
    case 4:
        return Income;
    case 5:
        return CostOfSales;
    case 6:
    case 7:
        return Operating;
    case 8:
    case 9:
        return Other;
    default:
        return NoClass;
    }
}

// Credits show positive on liabilities, capital, income and other income.
bool creditSide(int cls) {
    return cls == 2 || cls == 3 || cls == 4 || cls == 8 || cls == 9;
}

struct AccountMonths {
    QString account;
    int cls = 0;
    Months months{};
    quint16 moved = 0; // bit m: the account has a row in month m
};

QString amountText(Money m) {
    // Rounded to the cent first, so an amount that rounds to nothing reads 0.00, never -0.00.
    return formatMask(m.rounded(2), MonthToMonthMask);
}

Months added(std::initializer_list<const Months*> parts) {
    Months out{};
    for (const Months* p : parts)
        for (int m = 0; m < 12; ++m)
            out[std::size_t(m)] += (*p)[std::size_t(m)];
    return out;
}

// A row of amounts: every month when `moved` is null, else only the months it marks; the
// year is the sum of the twelve months as they stand, formatted once.
MonthRow amountRow(MonthRow::Kind kind, const QString& label, const Months& months, bool negated,
                   std::optional<quint16> moved = std::nullopt) {
    MonthRow row{kind, QStringList(MonthToMonthColumns)};
    row.cells[0] = label;
    Money year;
    for (int m = 0; m < 12; ++m) {
        const Money v = months[std::size_t(m)];
        year += v;
        if (!moved || (*moved & (1u << m))) row.cells[m + 1] = amountText(negated ? -v : v);
    }
    row.cells[13] = amountText(negated ? -year : year);
    return row;
}

MonthRow totalRow(const QString& label, const Months& months, bool negated) {
    return amountRow(MonthRow::Kind::Total, label, months, negated);
}

MonthRow blankRow() {
    return MonthRow{MonthRow::Kind::Blank, QStringList(MonthToMonthColumns)};
}

// The chart's titles by account number, letter case ignored; the upper row wins.
QHash<QString, QString> chartTitles(const ListModel& chart) {
    QHash<QString, QString> titles;
    for (int r = 0; r < chart.rowCount(); ++r) {
        const QString key = chart.cell(r, 0).toCaseFolded();
        if (!titles.contains(key)) titles.insert(key, chart.cell(r, 1));
    }
    return titles;
}

// The first day of each month of the year and of the next year, as Julian days.
std::array<qint64, 13> monthStarts(int year) {
    std::array<qint64, 13> starts{};
    const QDate first(year, 1, 1);
    for (int m = 0; m <= 12; ++m)
        starts[std::size_t(m)] = first.isValid() ? first.addMonths(m).toJulianDay() : TypedRow::NoDay;
    return starts;
}
} // namespace

bool MonthRow::spacedBelow() const {
    return kind == Kind::Total && (label() == u"Gross Margin" || label() == u"Operating Income");
}

MonthToMonth monthToMonth(const Journal& bank, const QList<const Journal*>& others, const ListModel& chart,
                          int year, const MonthProgress& progress) {
    MonthToMonth report;
    report.year = year;

    // One pass: the sums per account and month, per class and month, and the bank's side.
    const std::array<qint64, 13> starts = monthStarts(year);
    QHash<QString, int> index;
    std::vector<AccountMonths> accounts;
    std::array<Months, 10> byClass{};
    Months bankSide{};
    qsizetype seen = 0;
    auto take = [&](const Journal* journal, bool fromBank) {
        if (!journal) return;
        for (const TypedRow& row : journal->typedRows()) {
            if (progress && (seen & 4095) == 0) progress(seen);
            ++seen;
            const qint64 day = row.readDay();
            if (day == TypedRow::NoDay || starts[0] == TypedRow::NoDay || day < starts[0] ||
                day >= starts[12] || row.keepsOnlyAPercent())
                continue;
            const auto m =
                std::size_t(std::upper_bound(starts.begin(), starts.end(), day) - starts.begin() - 1);
            const Money amount = row.amount(JournalCells::Debit) - row.amount(JournalCells::Credit);
            // The bank rule of the statements: a row on the bank account is the bank's row.
            const BankMove move = bankMove(row, fromBank);
            bankSide[m] += move.in - move.out;
            if (move.bankAccount) continue;
            const auto found = index.constFind(row.account);
            int at = found == index.constEnd() ? -1 : *found;
            if (at < 0) {
                at = int(accounts.size());
                index.insert(row.account, at);
                accounts.push_back(AccountMonths{row.account, accountClass(row.account), {}, 0});
            }
            AccountMonths& a = accounts[std::size_t(at)];
            a.months[m] += amount;
            a.moved |= quint16(1u << m);
            byClass[std::size_t(a.cls)][m] += amount;
        }
    };
    take(&bank, true);
    for (const Journal* j : others)
        take(j, false);
    if (progress) progress(seen);

    // The accounts in text order, each under its block.
    std::vector<const AccountMonths*> order;
    order.reserve(accounts.size());
    for (const AccountMonths& a : accounts)
        order.push_back(&a);
    std::sort(order.begin(), order.end(),
              [](const AccountMonths* a, const AccountMonths* b) { return a->account < b->account; });
    std::array<std::vector<const AccountMonths*>, GroupCount> groups;
    for (const AccountMonths* a : order)
        groups[groupOf(a->cls)].push_back(a);

    const QHash<QString, QString> titles = chartTitles(chart);
    QList<MonthRow>& rows = report.rows;
    auto listAccounts = [&](Group g) {
        for (const AccountMonths* a : groups[g]) {
            const QString title = titles.value(a->account.toCaseFolded());
            rows.append(amountRow(MonthRow::Kind::Account, title.isEmpty() ? a->account : title, a->months,
                                  creditSide(a->cls), a->moved));
        }
    };
    auto has = [&](Group g) { return !groups[g].empty(); };
    auto blankUnlessThere = [&] {
        if (rows.isEmpty() || rows.last().kind != MonthRow::Kind::Blank) rows.append(blankRow());
    };
    const Months& c1 = byClass[1];
    const Months& c2 = byClass[2];
    const Months& c3 = byClass[3];
    const Months& c4 = byClass[4];
    const Months& c5 = byClass[5];
    const Months operating = added({&byClass[6], &byClass[7]});
    const Months other = added({&byClass[8], &byClass[9]});
    const Months currentIncome = added({&c4, &c5, &operating, &other});
    const bool incomeRows = has(Income) || has(CostOfSales) || has(Operating) || has(Other);
    // The year's income is capital: with income rows the balance sheet closes with the
    // capital group, so its "Total Liab & Cap" stands beside "Total Assets".
    const bool capitalGroup = has(Capital) || incomeRows;

    rows.append(amountRow(MonthRow::Kind::Bank, QStringLiteral("Cash Account"), bankSide, false));
    listAccounts(Assets);
    rows.append(totalRow(QStringLiteral("Total Assets"), added({&c1, &bankSide}), false));
    if (has(Liabilities) || capitalGroup || has(NoClass)) rows.append(blankRow());
    if (has(Liabilities)) {
        listAccounts(Liabilities);
        rows.append(totalRow(QStringLiteral("Total Liabilities"), c2, true));
        if (capitalGroup || has(NoClass)) rows.append(blankRow());
    }
    if (capitalGroup) {
        listAccounts(Capital);
        rows.append(
            amountRow(MonthRow::Kind::CurrentIncome, QStringLiteral("Current Income"), currentIncome, true));
        const Months capital = added({&c3, &currentIncome});
        rows.append(totalRow(QStringLiteral("Total Capital"), capital, true));
        rows.append(blankRow());
        rows.append(totalRow(QStringLiteral("Total Liab & Cap"), added({&c2, &capital}), true));
        rows.append(MonthRow{MonthRow::Kind::Heading, QStringList(MonthToMonthColumns)});
        rows.last().cells[0] = QStringLiteral("Income Statement Accounts");
        rows.append(blankRow());
    }
    if (incomeRows) {
        if (has(Income)) {
            listAccounts(Income);
            rows.append(totalRow(QStringLiteral("Total Income"), c4, true));
            rows.append(blankRow());
        }
        if (has(CostOfSales)) {
            listAccounts(CostOfSales);
            rows.append(totalRow(QStringLiteral("Cost of Sales"), c5, false));
            rows.append(blankRow());
            rows.append(totalRow(QStringLiteral("Gross Margin"), added({&c4, &c5}), true));
        }
        if (has(Operating)) {
            listAccounts(Operating);
            rows.append(totalRow(QStringLiteral("Operating Expenses"), operating, false));
            rows.append(blankRow());
            rows.append(totalRow(QStringLiteral("Operating Income"), added({&c4, &c5, &operating}), true));
        }
        if (has(Other)) {
            listAccounts(Other);
            rows.append(totalRow(QStringLiteral("Other Income & Expenses"), other, true));
        }
        blankUnlessThere();
        rows.append(totalRow(QStringLiteral("Net Income"), currentIncome, true));
    }
    // Accounts whose number names no class stand apart at the end, in no total.
    if (has(NoClass)) {
        blankUnlessThere();
        listAccounts(NoClass);
    }
    return report;
}

std::optional<QString> keepReportKind(QList<MonthRow>& rows, const QString& kind) {
    const auto heading = std::find_if(rows.begin(), rows.end(),
                                      [](const MonthRow& r) { return r.kind == MonthRow::Kind::Heading; });
    const qsizetype at = heading == rows.end() ? -1 : qsizetype(heading - rows.begin());
    if (textEq(kind, u"BalanceSheet")) {
        if (at >= 0) rows.resize(at);
        return QStringLiteral("Balance Sheet Accounts");
    }
    if (textEq(kind, u"IncomeStatement")) {
        if (at < 0) {
            rows.clear();
        } else {
            rows.remove(0, at + 1);
            if (!rows.isEmpty() && rows.first().kind == MonthRow::Kind::Blank) rows.removeFirst();
        }
        // A year without income rows still has its net income: none.
        if (rows.isEmpty()) rows.append(totalRow(QStringLiteral("Net Income"), Months{}, true));
        return QStringLiteral("Income Statement Accounts");
    }
    if (textEq(kind, u"All")) {
        if (at >= 0) rows.removeAt(at);
        return QStringLiteral("All Accounts");
    }
    return std::nullopt;
}
