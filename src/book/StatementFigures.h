#pragma once

#include "book/Money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The figures of the balance sheet and the income statement, computed from the journals'
// sort lines (account, seconds key, ref, date, description, debit, credit, journal code,
// title, ... tab-joined) without any window, so they can be checked on small books.
// Every sum is exact (Money); amounts become text once, when the rows are written.

class Journal;
struct TypedRow;

// The journals the statements read: bank, sales, general, purchases, retail. The bank
// rule of book/BankSide.h picks the bank's rows for every statement: each row of the
// bank journal stands for the bank on the opposite side, and a row of any journal posted
// to "101" is the bank's own; so a Retail row described "Deposit" is no bank row.
using StatementJournals = QList<const Journal*>;

// Called once per sort line with the line's index in sorted order; the report windows
// advance their progress bar and yield to the event loop from it.
using LineProgress = std::function<void(qsizetype index)>;

// The sort lines in ascending text order (account first, then the date key).
void sortReportLines(QStringList& lines);

// "Feb" -> 2; 0 for "All" or anything that names no month.
int monthOfPeriod(const QString& timePeriod);

// One written statement: its title line and its rows of five cells.
struct StatementRows {
    QString title;
    QList<QStringList> rows;
    // Sort lines that the period selected; none means there is nothing to report.
    int selectedLines = 0;
};

// ------------------------------------------------------------------ balance sheet
struct BalanceSheet : StatementRows {
    QDate cutOff;
    Money bankBalance;
    Money totalAssets;
    Money totalLiabilities;
    Money currentIncome;
    Money totalCapital; // capital accounts plus the current income
    Money liabilitiesAndCapital;
    // The accounts of no class the sheet lists among the assets, in their order.
    QStringList unclassed;
};

// The position at the end of `month` (1-12; 0 for the whole year, which is December 31)
// of `year`. Rows of every earlier date count. The bank account "101" is the bank side of
// the bank journal's lines (`bankLines`) plus any line posted to 101 itself; `otherLines`
// are the sort lines of the other journals, and neither list needs to be in order.
// Accounts whose number does not begin with 1-9 belong to no class: they follow the
// assets under the caption "Accounts of No Class", debits less credits, so a book that
// holds such rows still balances and shows them. `currency` prefixes every amount.
BalanceSheet balanceSheetFigures(const QStringList& bankLines, const QStringList& otherLines, int month,
                                 int year, const QString& currency, const LineProgress& progress = {});

// ------------------------------------------------------------------ income statement
struct IncomePeriod {
    int month = 0;           // 1-12; 0 for the whole year
    bool yearToDate = false; // with a month: January 1 to the month's end
    int year = 0;
};

struct IncomeStatement : StatementRows {
    QDate lastDay; // the month's last day; invalid for the whole year
    Money netRevenue;
    Money netIncome;
};

// Revenue (class 4), cost of goods sold (5), operating expenses (6, 7) and other income
// and expenses (8, 9) of the period, with every amount's percent of net revenue when the
// statement has left the revenue section with a net revenue other than zero.
IncomeStatement incomeStatementFigures(const QStringList& sortLines, const IncomePeriod& period,
                                       const QString& currency, const LineProgress& progress = {});

// ------------------------------------------------------------------ trial balance
struct TrialPeriod {
    int month = 0;           // 1-12; 0 for every dated line ("All")
    bool yearToDate = false; // with a month: January 1 to the month's end
    int year = 0;
};

struct TrialBalance : StatementRows {
    // For "All" the first and last line dates; for a month only `to`, its last day.
    QDate from;
    QDate to;
    Money bankDeposits; // the "101" row's debits
    Money bankChecks;   // and its credits
    Money totalDebits;
    Money totalCredits;
    // "All" over a book without one dated line has no period to show.
    bool nothingToReport() const { return !to.isValid(); }
};

// Debits and credits of every account with lines in the period, led by the "101" "Cash
// Account" row and closed by "Total Debits & Credits". Every line of the bank journal
// (`bankLines`) stands for its own account and, on the other side, for the bank: its
// deposits are the bank's debits and its checks the bank's credits. A line posted to 101
// itself counts in that one bank row, never in a row of its own, so the totals agree on
// every book and its bank is the balance sheet's. `otherLines` are the sort lines of
// the other journals; neither list needs to be in order. An account's title is that of
// its first line in sort order. A month selects its own lines, or with `yearToDate`
// every line of the year up to its last day.
TrialBalance trialBalanceFigures(const QStringList& bankLines, const QStringList& otherLines,
                                 const TrialPeriod& period, const QString& currency,
                                 const LineProgress& progress = {});

// ------------------------------------------------------------------ from the journals
// The same statements computed straight from the journals' rows, without sorting them:
// the rows of the period are summed per account (a large book's in runs side by side, on
// threads of their own, joined as one pass would sum them) and only the accounts are
// sorted, as text, each titled from its first row in the order the account sort lines
// give. The figures and texts are those of the sort-line forms above. `progress` hears,
// on the calling thread, the rows gone through now and then (every few thousand rows).
// The rows must not change until the figures are made.
BalanceSheet balanceSheetFigures(const Journal& bank, const StatementJournals& others, int month, int year,
                                 const QString& currency, const LineProgress& progress = {});
IncomeStatement incomeStatementFigures(const StatementJournals& journals, const IncomePeriod& period,
                                       const QString& currency, const LineProgress& progress = {});

// The trial balance from the bank journal and the others' rows, as the sort-line form
// gives it.
TrialBalance trialBalanceFigures(const Journal& bank, const StatementJournals& others,
                                 const TrialPeriod& period, const QString& currency,
                                 const LineProgress& progress = {});

// ------------------------------------------------------------------ sums per account
// One account's rows summed, titled from its first row in the order the account sort
// lines give.
struct AccountTotal {
    QString account;
    QString title;
    Money debit;
    Money credit;
    Money balance() const { return debit - credit; }
};

// Sums per account of the rows added, in one pass; only the accounts are sorted, as
// text. The rows must outlive the sums.
class AccountTotals {
  public:
    void add(const TypedRow& row, Money debit, Money credit);
    // Adds the sums of rows that come after those added here, as if added one by one.
    void join(const AccountTotals& later);
    QList<AccountTotal> sorted() const;

  private:
    struct Sum {
        const TypedRow* first;
        Money debit;
        Money credit;
    };
    int indexOf(const QString& account);

    QHash<QString, int> m_index;
    // The rows a book's reading made share one text per recurring account, so an account
    // is found first by where its text lies: a hash of an address, not of the text.
    struct Placed {
        qsizetype size;
        int index;
    };
    QHash<const void*, Placed> m_byAddress;
    std::vector<Sum> m_sums;
};

// The trial balance's sums, a row at a time, for the trial balance and for any pass that
// does more with the rows (the year-end close's worksheet): every bank-journal row also
// stands for the bank on its other side, its deposits the bank's debits and its checks
// its credits; a row of any journal posted to 101 is the bank's own row, never an
// account of its own. The totals include the bank's side.
class TrialSums {
  public:
    // A dated row of the period; `bankJournal` for a row of the bank journal.
    void add(const TypedRow& row, bool bankJournal);
    // Adds the sums of rows that come after those added here.
    void join(const TrialSums& later);
    Money bankDeposits() const { return m_bankDeposits; }
    Money bankChecks() const { return m_bankChecks; }
    Money totalDebits() const { return m_debits + m_bankDeposits; }
    Money totalCredits() const { return m_credits + m_bankChecks; }
    QList<AccountTotal> accounts() const { return m_accounts.sorted(); }

  private:
    AccountTotals m_accounts;
    Money m_bankDeposits, m_bankChecks, m_debits, m_credits;
};

// The abbreviated date of the year-to-date title, "Feb 29, 2024".
QString abbreviatedDate(const QDate& date);
