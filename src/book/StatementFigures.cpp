#include "book/StatementFigures.h"

#include "book/AccountClass.h"
#include "book/BankSide.h"
#include "book/Cores.h"
#include "book/DateText.h"
#include "book/Journal.h"
#include "book/Text.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>

namespace {
// The fields of a sort line the statements read, as views into the line.
struct LineFields {
    QStringView account;     // 1
    QStringView date;        // 4
    QStringView description; // 5
    QStringView debit;       // 6
    QStringView credit;      // 7
    QStringView title;       // 9
    // A discount row that only keeps its document's percent, which the statements pass
    // over as the journal forms do.
    bool keepsOnlyAPercent() const {
        return debit.isEmpty() && credit.isEmpty() && ::keepsOnlyAPercent(description, Money(), Money());
    }
};

LineFields splitLine(const QString& line) {
    std::array<QStringView, 9> f{};
    const QStringView s(line);
    qsizetype start = 0;
    for (int n = 0; n < 9; ++n) {
        const qsizetype tab = s.indexOf(u'\t', start);
        if (tab < 0) {
            f[n] = s.mid(start);
            break;
        }
        f[n] = s.mid(start, tab - start);
        start = tab + 1;
    }
    return {f[0], f[3], f[4], f[5], f[6], f[8]};
}

QDate monthEnd(int month, int year) {
    const QDate first(year, month, 1);
    return first.isValid() ? first.addMonths(1).addDays(-1) : QDate();
}

const std::array<const char*, 12> MonthNames{"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};

QString monthName(int month) {
    return QString::fromLatin1(MonthNames.at(month - 1));
}

// The sorted lines: the given list when it is already in order, else a sorted copy.
const QStringList& inOrder(const QStringList& lines, QStringList& copy) {
    if (std::is_sorted(lines.begin(), lines.end())) return lines;
    copy = lines;
    sortReportLines(copy);
    return copy;
}

// One account's selected lines.
struct AccountSum {
    QString account;
    QString title; // of its first selected line
    int cls = 0;
    Money debit;
    Money credit;
};

// Adds a line to the account it belongs to; the lines of one account stand together.
void addToAccount(QList<AccountSum>& accounts, const LineFields& f, int cls, Money debit, Money credit) {
    if (accounts.isEmpty() || !textEq(accounts.last().account, f.account))
        accounts.append(AccountSum{f.account.toString(), f.title.toString(), cls, Money(), Money()});
    accounts.last().debit += debit;
    accounts.last().credit += credit;
}

// A statement row while it is built: amounts stay numbers until the rows are written.
struct FigureRow {
    QString account;
    QString title;
    std::optional<Money> column2;
    std::optional<Money> column3;
};

QStringList writtenRow(const FigureRow& row, const QString& currency, const std::optional<double>& percent) {
    auto amount = [&](const std::optional<Money>& m) {
        return m ? currency + formatMask(*m, Mask::Statement) : QString();
    };
    return {row.account, row.title, amount(row.column2), amount(row.column3),
            percent ? formatMask(*percent, u"##0.00\\%;(##0.00\\%)") : QString()};
}

QList<QStringList> writtenRows(const QList<FigureRow>& rows, const QString& currency, Money percentBase) {
    QList<QStringList> out;
    out.reserve(rows.size());
    for (const FigureRow& row : rows) {
        std::optional<double> percent;
        if (!percentBase.isZero()) {
            // The share of the amount as shown (to the cent); column 3 wins in a row
            // with both.
            const std::optional<Money>& shown = row.column3 ? row.column3 : row.column2;
            if (shown) percent = shown->rounded(2).toDouble() / percentBase.toDouble() * 100.0;
        }
        out.append(writtenRow(row, currency, percent));
    }
    return out;
}
} // namespace

void sortReportLines(QStringList& lines) {
    std::sort(lines.begin(), lines.end());
}

int monthOfPeriod(const QString& timePeriod) {
    static const QStringList abbreviations{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m)
        if (textEq(timePeriod, abbreviations.at(m))) return m + 1;
    return 0;
}

QString abbreviatedDate(const QDate& date) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("MMM d, yyyy"));
}

// ------------------------------------------------------------------ balance sheet

namespace {
const QString UnclassedCaption = QStringLiteral("Accounts of No Class");

BalanceSheet startBalanceSheet(int month, int year) {
    BalanceSheet sheet;
    // The whole year is the sheet at its end.
    const int m = month >= 1 && month <= 12 ? month : 12;
    sheet.cutOff = monthEnd(m, year);
    sheet.title = QStringLiteral("Balance Sheet:  ") + monthName(m) + u' ' +
                  QString::number(sheet.cutOff.isValid() ? sheet.cutOff.day() : 0) + QStringLiteral(", ") +
                  QString::number(year);

    return sheet;
}

void finishBalanceSheet(BalanceSheet& sheet, const QList<AccountSum>& accounts, const QString& currency) {
    QList<FigureRow> rows;
    rows.append(FigureRow{});
    // Assets: the bank account first, whatever the order of the accounts after it.
    rows.append(
        FigureRow{QStringLiteral("101"), QStringLiteral("Cash Account"), std::nullopt, sheet.bankBalance});
    sheet.totalAssets = sheet.bankBalance;
    for (const AccountSum& a : std::as_const(accounts)) {
        if (a.cls != 1) continue;
        const Money balance = a.debit - a.credit;
        rows.append(FigureRow{a.account, a.title, std::nullopt, balance});
        sheet.totalAssets += balance;
    }
    // Accounts of no class (rows a book kept from before the entry windows refused such
    // numbers) stand with the assets under a caption of their own, debits less credits:
    // they are the other side of rows the sheet counts, so without them it would not
    // balance, and the caption shows the bookkeeper which accounts to move.
    bool anyUnclassed = false;
    for (const AccountSum& a : std::as_const(accounts)) {
        if (a.cls != 0) continue;
        if (!anyUnclassed) rows.append(FigureRow{QString(), UnclassedCaption, std::nullopt, std::nullopt});
        anyUnclassed = true;
        const Money balance = a.debit - a.credit;
        rows.append(FigureRow{a.account, a.title, std::nullopt, balance});
        sheet.totalAssets += balance;
        sheet.unclassed.append(a.account);
    }
    rows.append(FigureRow{QString(), QStringLiteral("Total Assets"), std::nullopt, sheet.totalAssets});
    rows.append(FigureRow{});

    // Liabilities, when the book has any.
    bool anyLiability = false;
    for (const AccountSum& a : std::as_const(accounts)) {
        if (a.cls != 2) continue;
        anyLiability = true;
        const Money balance = a.credit - a.debit;
        rows.append(FigureRow{a.account, a.title, balance, std::nullopt});
        sheet.totalLiabilities += balance;
    }
    if (anyLiability) {
        rows.append(
            FigureRow{QString(), QStringLiteral("Total Liabilities"), std::nullopt, sheet.totalLiabilities});
        rows.append(FigureRow{});
    }

    // Capital, closed by the current income of the income and expense accounts.
    for (const AccountSum& a : std::as_const(accounts)) {
        if (a.cls != 3) continue;
        const Money balance = a.credit - a.debit;
        rows.append(FigureRow{a.account, a.title, balance, std::nullopt});
        sheet.totalCapital += balance;
    }
    rows.append(FigureRow{QStringLiteral(" "), QStringLiteral("Current Income (Loss)"), sheet.currentIncome,
                          std::nullopt});
    sheet.totalCapital += sheet.currentIncome;
    rows.append(FigureRow{QString(), QStringLiteral("Total Capital"), std::nullopt, sheet.totalCapital});
    rows.append(FigureRow{});
    sheet.liabilitiesAndCapital = sheet.totalCapital + sheet.totalLiabilities;
    rows.append(FigureRow{QString(), QStringLiteral("Total Liabilities & Capital"), std::nullopt,
                          sheet.liabilitiesAndCapital});

    sheet.rows = writtenRows(rows, currency, Money());
}

} // namespace

BalanceSheet balanceSheetFigures(const QStringList& bankLines, const QStringList& otherLines, int month,
                                 int year, const QString& currency, const LineProgress& progress) {
    BalanceSheet sheet = startBalanceSheet(month, year);
    auto selected = [&sheet](const LineFields& f) {
        const QDate date = parseDate(f.date);
        return date.isValid() && sheet.cutOff.isValid() && date <= sheet.cutOff;
    };
    // A bank-journal line names the other side; the bank side is implied.
    for (const QString& line : bankLines)
        if (const LineFields f = splitLine(line); selected(f) && !f.keepsOnlyAPercent())
            sheet.bankBalance += readAmount(f.credit) - readAmount(f.debit);
    QStringList lines = bankLines + otherLines;
    sortReportLines(lines);
    QList<AccountSum> accounts; // classes 0-3, 101 aside
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (progress) progress(i);
        const LineFields f = splitLine(lines.at(i));
        if (!selected(f) || f.keepsOnlyAPercent()) continue;
        const int cls = accountClass(f.account);
        ++sheet.selectedLines;
        const Money debit = readAmount(f.debit);
        const Money credit = readAmount(f.credit);
        if (isBankAccount(f.account)) {
            sheet.bankBalance += debit - credit;
            continue;
        }
        if (cls > 3) {
            sheet.currentIncome += credit - debit;
            continue;
        }
        addToAccount(accounts, f, cls, debit, credit);
    }

    finishBalanceSheet(sheet, accounts, currency);
    return sheet;
}

// ------------------------------------------------------------------ income statement

namespace {
enum class Section { Income, Cogs, Expenses, Other };

Section sectionOf(int cls) {
    switch (cls) {
    case 4:
        return Section::Income;
    case 5:
        return Section::Cogs;
    case 6:
    case 7:
        return Section::Expenses;
    default:
        return Section::Other;
    }
}

// Revenue and other items count credits minus debits; costs and expenses the reverse.
Money accountBalance(const AccountSum& a) {
    return a.cls == 4 || a.cls >= 8 ? a.credit - a.debit : a.debit - a.credit;
}

FigureRow accountRow(const AccountSum& a) {
    const Money balance = accountBalance(a);
    if (a.cls == 4) return FigureRow{a.account, a.title, std::nullopt, balance};
    return FigureRow{a.account, a.title, balance, std::nullopt};
}

FigureRow totalRow(const QString& label, Money amount) {
    return FigureRow{QString(), label, std::nullopt, amount};
}

struct IncomeRun {
    QList<FigureRow> rows;
    Section section = Section::Income;
    Money sectionTotal;
    Money netIncome;
    Money netRevenue;

    // Closes the open section when an account of a later section begins.
    void enter(Section next) {
        if (next <= section) return;
        switch (section) {
        case Section::Income:
            rows.append(totalRow(QStringLiteral("Net Revenue"), sectionTotal));
            rows.append(FigureRow{});
            netIncome += sectionTotal;
            netRevenue = netIncome;
            break;
        case Section::Cogs:
            rows.append(totalRow(QStringLiteral("Cost of Goods Sold"), sectionTotal));
            rows.append(FigureRow{});
            netIncome -= sectionTotal;
            rows.append(totalRow(QStringLiteral("Gross Margin"), netIncome));
            rows.append(FigureRow{});
            break;
        case Section::Expenses:
            rows.append(totalRow(QStringLiteral("Operating Expenses"), sectionTotal));
            rows.append(FigureRow{});
            netIncome -= sectionTotal;
            rows.append(totalRow(QStringLiteral("Operating Income"), netIncome));
            rows.append(FigureRow{});
            break;
        case Section::Other:
            break;
        }
        section = next;
        sectionTotal = Money();
    }

    void close() {
        switch (section) {
        case Section::Income:
            rows.append(totalRow(QStringLiteral("Total Revenue"), sectionTotal));
            netIncome += sectionTotal;
            break;
        case Section::Other:
            rows.append(totalRow(QStringLiteral("Other Income & Expenses"), sectionTotal));
            netIncome += sectionTotal;
            break;
        case Section::Cogs:
        case Section::Expenses:
            rows.append(totalRow(QStringLiteral("Total Expenses"), sectionTotal));
            netIncome -= sectionTotal;
            break;
        }
        rows.append(FigureRow{});
        rows.append(totalRow(QStringLiteral("Net Income"), netIncome));
    }
};
} // namespace

namespace {
IncomeStatement startIncomeStatement(const IncomePeriod& period) {
    IncomeStatement statement;
    const bool wholeYear = period.month < 1 || period.month > 12;
    if (!wholeYear) statement.lastDay = monthEnd(period.month, period.year);
    const QString year = QString::number(period.year);
    if (wholeYear)
        statement.title = QStringLiteral("Income Statement: Year to Date Totals ") + year;
    else if (period.yearToDate)
        statement.title =
            QStringLiteral("Income Statement for the year to date: ") + abbreviatedDate(statement.lastDay);
    else
        statement.title = QStringLiteral("Income Statement:  ") + monthName(period.month) + u' ' + year;

    return statement;
}

void finishIncomeStatement(IncomeStatement& statement, const QList<AccountSum>& accounts,
                           const QString& currency) {
    IncomeRun run;
    run.rows.append(FigureRow{});
    for (const AccountSum& a : std::as_const(accounts)) {
        // Classes never fall along the sorted lines, so a later section only opens.
        run.enter(sectionOf(a.cls));
        run.rows.append(accountRow(a));
        run.sectionTotal += accountBalance(a);
    }
    run.close();

    statement.netRevenue = run.netRevenue;
    statement.netIncome = run.netIncome;
    statement.rows = writtenRows(run.rows, currency, run.netRevenue);
}
} // namespace

IncomeStatement incomeStatementFigures(const QStringList& sortLines, const IncomePeriod& period,
                                       const QString& currency, const LineProgress& progress) {
    QStringList copy;
    const QStringList& lines = inOrder(sortLines, copy);
    IncomeStatement statement = startIncomeStatement(period);
    const bool wholeYear = period.month < 1 || period.month > 12;
    QList<AccountSum> accounts;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (progress) progress(i);
        const LineFields f = splitLine(lines.at(i));
        const int cls = accountClass(f.account);
        if (cls < 4 || f.keepsOnlyAPercent()) continue;
        const QDate date = parseDate(f.date);
        if (!date.isValid() || date.year() != period.year) continue;
        if (!wholeYear && date.month() != period.month && !(period.yearToDate && date <= statement.lastDay))
            continue;
        ++statement.selectedLines;
        addToAccount(accounts, f, cls, readAmount(f.debit), readAmount(f.credit));
    }

    finishIncomeStatement(statement, accounts, currency);
    return statement;
}

// ------------------------------------------------------------------ trial balance

namespace {
// The rows and the title of a trial balance whose sums are taken: the bank's row, the
// accounts in order, the totals.
void finishTrialBalance(TrialBalance& trial, const QList<AccountSum>& accounts, const TrialPeriod& period,
                        const QString& currency) {
    const bool all = period.month < 1 || period.month > 12;
    auto amount = [&currency](Money m) { return currency + formatMask(m, Mask::Statement); };
    trial.rows.append({QStringLiteral("101"), QStringLiteral("Cash Account"), amount(trial.bankDeposits),
                       amount(trial.bankChecks), amount(trial.bankDeposits - trial.bankChecks)});
    for (const AccountSum& a : accounts)
        trial.rows.append(
            {a.account, a.title, amount(a.debit), amount(a.credit), amount(a.debit - a.credit)});
    trial.rows.append({QString(), QStringLiteral("Total Debits & Credits"), amount(trial.totalDebits),
                       amount(trial.totalCredits), amount(trial.totalDebits - trial.totalCredits)});

    if (all && trial.from.isValid())
        trial.title = QStringLiteral("Trial Balance from ") + shortDate(trial.from) + QStringLiteral(" to ") +
                      shortDate(trial.to);
    else if (!all && period.yearToDate)
        trial.title = QStringLiteral("Trial Balance for the year to date: ") + abbreviatedDate(trial.to);
    else if (!all)
        trial.title = QStringLiteral("Trial Balance:  ") + monthName(period.month) + u' ' +
                      QString::number(period.year);
}
} // namespace

TrialBalance trialBalanceFigures(const QStringList& bankLines, const QStringList& otherLines,
                                 const TrialPeriod& period, const QString& currency,
                                 const LineProgress& progress) {
    TrialBalance trial;
    const bool all = period.month < 1 || period.month > 12;
    if (!all) trial.to = monthEnd(period.month, period.year);

    // Sums per account in one pass; the accounts are put in order afterwards. An
    // account's title is that of its first line in sort order (the lowest line text).
    struct Sum {
        const QString* first = nullptr;
        Money debit;
        Money credit;
    };
    QHash<QString, Sum> sums;
    qsizetype index = 0;
    auto take = [&](const QString& line, bool bank) {
        if (progress) progress(index);
        ++index;
        const LineFields f = splitLine(line);
        const QDate date = parseDate(f.date);
        if (!date.isValid() || f.keepsOnlyAPercent()) return;
        if (all) {
            if (!trial.from.isValid() || date < trial.from) trial.from = date;
            if (!trial.to.isValid() || date > trial.to) trial.to = date;
        } else if (date.year() != period.year ||
                   (date.month() != period.month && !(period.yearToDate && date <= trial.to))) {
            return;
        }
        ++trial.selectedLines;
        const Money debit = readAmount(f.debit);
        const Money credit = readAmount(f.credit);
        const BankMove move = bankMove(f.account, debit, credit, bank);
        trial.bankDeposits += move.in;
        trial.bankChecks += move.out;
        // A row on the bank account is the bank's row, not an account of its own.
        if (move.bankAccount) return;
        Sum& sum = sums[f.account.toString()];
        if (!sum.first || line < *sum.first) sum.first = &line;
        sum.debit += debit;
        sum.credit += credit;
        trial.totalDebits += debit;
        trial.totalCredits += credit;
    };
    for (const QString& line : bankLines)
        take(line, true);
    for (const QString& line : otherLines)
        take(line, false);
    trial.totalDebits += trial.bankDeposits;
    trial.totalCredits += trial.bankChecks;

    QStringList accounts = sums.keys();
    std::sort(accounts.begin(), accounts.end());
    QList<AccountSum> totals;
    for (const QString& account : std::as_const(accounts)) {
        const Sum& sum = sums[account];
        totals.append(AccountSum{account, splitLine(*sum.first).title.toString(), 0, sum.debit, sum.credit});
    }
    finishTrialBalance(trial, totals, period, currency);
    return trial;
}

// ------------------------------------------------------------------ from the journals

int AccountTotals::indexOf(const QString& account) {
    // The rows outlive the sums and do not change while they are made, so a text at an
    // address and of a size is the same text all along.
    const void* text = account.constData();
    if (const auto placed = m_byAddress.constFind(text);
        placed != m_byAddress.constEnd() && placed->size == account.size())
        return placed->index;
    auto it = m_index.constFind(account);
    if (it == m_index.constEnd()) {
        it = m_index.insert(account, int(m_sums.size()));
        m_sums.push_back(Sum{nullptr, Money(), Money()});
    }
    // Texts of rows typed or pasted one by one are each their own: their addresses would
    // only grow the table, so it takes a few for each account and no more.
    if (m_byAddress.size() < 8 * qsizetype(m_sums.size()) + 64)
        m_byAddress.insert(text, Placed{account.size(), *it});
    return *it;
}

void AccountTotals::add(const TypedRow& row, Money debit, Money credit) {
    Sum& sum = m_sums[std::size_t(indexOf(row.account))];
    if (!sum.first) sum.first = &row;
    sum.debit += debit;
    sum.credit += credit;
    if (accountLineBefore(row, *sum.first)) sum.first = &row;
}

void AccountTotals::join(const AccountTotals& later) {
    for (const Sum& s : later.m_sums) {
        Sum& sum = m_sums[std::size_t(indexOf(s.first->account))];
        sum.debit += s.debit;
        sum.credit += s.credit;
        // The earlier of two rows that come alike, as one pass keeps it.
        if (!sum.first || accountLineBefore(*s.first, *sum.first)) sum.first = s.first;
    }
}

QList<AccountTotal> AccountTotals::sorted() const {
    std::vector<const Sum*> order;
    order.reserve(m_sums.size());
    for (const Sum& s : m_sums)
        order.push_back(&s);
    std::sort(order.begin(), order.end(),
              [](const Sum* a, const Sum* b) { return a->first->account < b->first->account; });
    QList<AccountTotal> out;
    out.reserve(qsizetype(order.size()));
    for (const Sum* s : order)
        out.append(AccountTotal{s->first->account, s->first->title, s->debit, s->credit});
    return out;
}

void TrialSums::add(const TypedRow& row, bool bankJournal) {
    const Money debit = row.amount(JournalCells::Debit);
    const Money credit = row.amount(JournalCells::Credit);
    const BankMove move = bankMove(row.account, debit, credit, bankJournal);
    m_bankDeposits += move.in;
    m_bankChecks += move.out;
    // A row on the bank account is the bank's row, not an account of its own.
    if (move.bankAccount) return;
    m_accounts.add(row, debit, credit);
    m_debits += debit;
    m_credits += credit;
}

void TrialSums::join(const TrialSums& later) {
    m_accounts.join(later.m_accounts);
    m_bankDeposits += later.m_bankDeposits;
    m_bankChecks += later.m_bankChecks;
    m_debits += later.m_debits;
    m_credits += later.m_credits;
}

namespace {

// The accounts' sums with their classes, in the accounts' order.
QList<AccountSum> withClasses(const QList<AccountTotal>& totals) {
    QList<AccountSum> out;
    out.reserve(totals.size());
    for (const AccountTotal& t : totals)
        out.append(AccountSum{t.account, t.title, accountClass(t.account), t.debit, t.credit});
    return out;
}

// A journal of a statement's pass, and whether each of its rows also stands for the bank.
struct PassJournal {
    const Journal* journal;
    bool bankSide;
};

std::vector<PassJournal> plainly(const StatementJournals& journals) {
    std::vector<PassJournal> pass;
    for (const Journal* j : journals)
        if (j) pass.push_back({j, false});
    return pass;
}

// The bank journal, its rows also standing for the bank, then the others.
std::vector<PassJournal> bankThenOthers(const Journal& bank, const StatementJournals& others) {
    std::vector<PassJournal> journals = plainly(others);
    journals.insert(journals.begin(), {&bank, true});
    return journals;
}

// Fewer rows than this to a thread would cost more in starting it than it saves.
constexpr qsizetype RowsPerThread = 16384;
constexpr int MostThreads = 8;

// Runs `visit(part, row, day, bankSide)` for every row of `journals` that eachDatedRow
// visits, the rows of all of them, in their order, cut into runs of about equal length:
// one on each of a few threads for a large book (no more than the cores), each summing
// its run into a `Part` of its own. The parts come back in the runs' order; sums joined
// in that order are those of one pass. This thread takes the first run and tells
// `progress` the rows gone through by all every few thousand rows of its own, and the
// count at the end, as eachDatedRow does. `threads` 1 makes it one pass.
template <class Part, class Visit>
std::vector<Part> inParts(const std::vector<PassJournal>& journals, const LineProgress& progress, Visit visit,
                          int threads = 0) {
    qsizetype total = 0;
    for (const PassJournal& j : journals)
        total += qsizetype(j.journal->typedRows().size());
    if (threads <= 0)
        threads =
            int(std::clamp<qsizetype>(total / RowsPerThread, 1, std::min(coresAvailable(), MostThreads)));
    const qsizetype each = (total + threads - 1) / threads;
    const auto runs = std::size_t(threads);
    std::vector<Part> parts(runs);
    std::atomic<qsizetype> doneByOthers = 0;
    auto run = [&](int t) {
        const qsizetype from = each * t, to = std::min(total, from + each);
        Part& part = parts[std::size_t(t)];
        qsizetype start = 0, uncounted = 0;
        for (const PassJournal& j : journals) {
            const TypedRows& rows = j.journal->typedRows();
            const qsizetype count = qsizetype(rows.size());
            for (qsizetype r = std::max(from, start) - start, end = std::min(to, start + count) - start;
                 r < end; ++r) {
                if (t > 0) {
                    if (++uncounted == 4096) {
                        doneByOthers += uncounted;
                        uncounted = 0;
                    }
                } else if (progress && ((start + r) & 4095) == 0) {
                    progress(start + r + doneByOthers.load(std::memory_order_relaxed));
                }
                const TypedRow& row = rows[std::size_t(r)];
                if (const qint64 day = visitedDay(row); day != TypedRow::NoDay)
                    visit(part, row, day, j.bankSide);
            }
            start += count;
        }
        doneByOthers += uncounted;
    };
    std::vector<std::exception_ptr> failures(runs);
    auto guarded = [&](int t) {
        try {
            run(t);
        } catch (...) {
            failures[std::size_t(t)] = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    int started = 1;
    for (; started < threads; ++started) {
        try {
            helpers.emplace_back(guarded, started);
        } catch (const std::system_error&) {
            break; // the runs left are this thread's
        }
    }
    guarded(0);
    for (int t = started; t < threads; ++t)
        guarded(t);
    for (std::thread& helper : helpers)
        helper.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
    if (progress) progress(total);
    return parts;
}

// What a statement's runs have in common: every amount a run sums also counts, without
// its sign, in `moved`. While that stays in the book's range, no sum of those amounts
// can leave it, in whatever order they are added, so the joined runs give exactly the
// figures of one pass; past it, the statement is worked again in one pass, where an
// amount out of range takes effect where it stands.
struct RunPart {
    Money moved;
    int selected = 0;
    void count(Money debit, Money credit) {
        moved += debit.abs() + credit.abs();
        ++selected;
    }
};

// `parts` joined in their order by `join(into, part)`; nullopt when they cannot stand
// for one pass (see RunPart).
template <class Part, class Join> std::optional<Part> joined(std::vector<Part>& parts, Join join) {
    Part whole = std::move(parts.front());
    for (std::size_t k = 1; k < parts.size(); ++k) {
        join(whole, parts[k]);
        whole.moved += parts[k].moved;
        whole.selected += parts[k].selected;
    }
    if (parts.size() > 1 && !whole.moved.isValid()) return std::nullopt;
    return whole;
}

// The pass of a statement in runs, joined; in one pass when the runs cannot stand for it.
template <class Part, class Visit, class Join>
Part statementPass(const std::vector<PassJournal>& journals, const LineProgress& progress, Visit visit,
                   Join join) {
    std::vector<Part> parts = inParts<Part>(journals, progress, visit);
    if (std::optional<Part> whole = joined(parts, join)) return std::move(*whole);
    std::vector<Part> one = inParts<Part>(journals, progress, visit, 1);
    return std::move(one.front());
}

qint64 julian(const QDate& d) {
    return d.isValid() ? d.toJulianDay() : TypedRow::NoDay;
}

} // namespace

BalanceSheet balanceSheetFigures(const Journal& bank, const StatementJournals& others, int month, int year,
                                 const QString& currency, const LineProgress& progress) {
    BalanceSheet sheet = startBalanceSheet(month, year);
    struct Part : RunPart {
        AccountTotals sums; // classes 0-3, 101 aside
        Money bankBalance, currentIncome;
    };
    Part whole;
    if (sheet.cutOff.isValid()) {
        const qint64 cutOff = sheet.cutOff.toJulianDay();
        whole = statementPass<Part>(
            bankThenOthers(bank, others), progress,
            [cutOff](Part& part, const TypedRow& row, qint64 day, bool bankSide) {
                const int cls = accountClass(row.account);
                if (day > cutOff) return;
                const Money debit = row.amount(JournalCells::Debit);
                const Money credit = row.amount(JournalCells::Credit);
                part.count(debit, credit);
                const BankMove move = bankMove(row.account, debit, credit, bankSide);
                part.bankBalance += move.in - move.out;
                if (move.bankAccount) return;
                if (cls > 3) {
                    part.currentIncome += credit - debit;
                    return;
                }
                part.sums.add(row, debit, credit);
            },
            [](Part& into, const Part& later) {
                into.sums.join(later.sums);
                into.bankBalance += later.bankBalance;
                into.currentIncome += later.currentIncome;
            });
    }
    sheet.selectedLines = whole.selected;
    sheet.bankBalance = whole.bankBalance;
    sheet.currentIncome = whole.currentIncome;
    finishBalanceSheet(sheet, withClasses(whole.sums.sorted()), currency);
    return sheet;
}

IncomeStatement incomeStatementFigures(const StatementJournals& journals, const IncomePeriod& period,
                                       const QString& currency, const LineProgress& progress) {
    IncomeStatement statement = startIncomeStatement(period);
    const bool wholeYear = period.month < 1 || period.month > 12;
    // The period as days: the year, the month, or January 1 to the month's end.
    const qint64 first = julian(wholeYear || period.yearToDate ? QDate(period.year, 1, 1)
                                                               : QDate(period.year, period.month, 1));
    const qint64 last = julian(wholeYear ? QDate(period.year, 12, 31) : statement.lastDay);
    struct Part : RunPart {
        AccountTotals sums;
    };
    Part whole;
    if (first != TypedRow::NoDay && last != TypedRow::NoDay) {
        whole = statementPass<Part>(
            plainly(journals), progress,
            [first, last](Part& part, const TypedRow& row, qint64 day, bool) {
                const int cls = accountClass(row.account);
                if (cls < 4 || day < first || day > last) return;
                const Money debit = row.amount(JournalCells::Debit);
                const Money credit = row.amount(JournalCells::Credit);
                part.count(debit, credit);
                part.sums.add(row, debit, credit);
            },
            [](Part& into, const Part& later) { into.sums.join(later.sums); });
    }
    statement.selectedLines = whole.selected;
    finishIncomeStatement(statement, withClasses(whole.sums.sorted()), currency);
    return statement;
}

TrialBalance trialBalanceFigures(const Journal& bank, const StatementJournals& others,
                                 const TrialPeriod& period, const QString& currency,
                                 const LineProgress& progress) {
    TrialBalance trial;
    const bool all = period.month < 1 || period.month > 12;
    qint64 firstDay = std::numeric_limits<qint64>::min(), lastDay = std::numeric_limits<qint64>::max();
    if (!all) {
        trial.to = monthEnd(period.month, period.year);
        lastDay = trial.to.toJulianDay();
        firstDay = QDate(period.year, period.yearToDate ? 1 : period.month, 1).toJulianDay();
    }
    struct Part : RunPart {
        TrialSums sums;
        qint64 earliest = std::numeric_limits<qint64>::max(), latest = std::numeric_limits<qint64>::min();
    };
    const Part whole = statementPass<Part>(
        bankThenOthers(bank, others), progress,
        [firstDay, lastDay](Part& part, const TypedRow& row, qint64 day, bool fromBank) {
            if (day < firstDay || day > lastDay) return;
            part.earliest = std::min(part.earliest, day);
            part.latest = std::max(part.latest, day);
            part.count(row.amount(JournalCells::Debit), row.amount(JournalCells::Credit));
            part.sums.add(row, fromBank);
        },
        [](Part& into, const Part& later) {
            into.sums.join(later.sums);
            into.earliest = std::min(into.earliest, later.earliest);
            into.latest = std::max(into.latest, later.latest);
        });
    const TrialSums& sums = whole.sums;
    trial.selectedLines = whole.selected;
    trial.bankDeposits = sums.bankDeposits();
    trial.bankChecks = sums.bankChecks();
    trial.totalDebits = sums.totalDebits();
    trial.totalCredits = sums.totalCredits();
    if (all && trial.selectedLines > 0) {
        trial.from = QDate::fromJulianDay(whole.earliest);
        trial.to = QDate::fromJulianDay(whole.latest);
    }
    finishTrialBalance(trial, withClasses(sums.accounts()), period, currency);
    return trial;
}
