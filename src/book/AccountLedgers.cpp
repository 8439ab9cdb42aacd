#include "book/AccountLedgers.h"

#include "book/Book.h"
#include "book/DateText.h"
#include "book/SelectedLines.h"
#include "book/Text.h"

#include <QHash>
#include <algorithm>

namespace {

constexpr QStringView LedgerBalance = u"###,###,##0.00;(###,###,##0.00)";
constexpr QStringView LedgerTotal = u"###,###,##0.00";
constexpr QStringView SummarySum = u"###,###,###,##0.00";

// The journals a side reads, its account and which of a row's amounts raises what is
// owed.
struct Side {
    AccountSide side;
    QList<const Journal*> journals;
    QString account;
    int raises;
    int lowers;

    Money raised(const TypedRow& row) const { return row.amount(raises); }
    // Texts of other lengths never compare equal, and most rows' accounts are such.
    bool onAccount(const TypedRow& row) const {
        return row.account.size() == account.size() && textEq(row.account, account);
    }
    Money lowered(const TypedRow& row) const { return row.amount(lowers); }
};

Side sideOf(const Book& b, AccountSide side) {
    if (side == AccountSide::Receivables)
        return {side,
                {b.Cash, b.Sales, b.General, b.Retail},
                field(b.InvoiceAccts, 2),
                Journal::Debit,
                Journal::Credit};
    return {side,
            {b.Cash, b.General, b.Purchases, b.Retail},
            field(b.PurchaseAccts, 2),
            Journal::Credit,
            Journal::Debit};
}

// The side's dated rows on its account that `name` takes (all of them without one), in
// date order.
std::vector<SelectedLine> accountLines(const Side& s, const QString* name = nullptr) {
    return selectedLines(s.journals, SortKey::Date, [&](const TypedRow& row) {
        return s.onAccount(row) && (!name || textEq(row.description, *name));
    });
}

// The running sums of one account.
struct Running {
    Money raised;
    Money lowered;
    Money balance;
    void add(const Side& s, const TypedRow& row) {
        raised += s.raised(row);
        lowered += s.lowered(row);
        balance += s.raised(row) - s.lowered(row);
    }
};

// A row of an account: date, journal word, reference, the raising and the lowering
// amount, and the balance after it, all three in the one grouped mask of the printout.
ReportRow accountRow(const SelectedLine& line, const Side& s, const QString& journalWord, Running& sums) {
    const TypedRow& row = line.typed();
    sums.add(s, row);
    ReportRow listed;
    listed.cells =
        QStringList{row.text(Journal::Date),
                    journalWord,
                    row.ref,
                    QString(),
                    row.amountEmpty(s.raises) ? QString() : formatMask(s.raised(row), LedgerBalance),
                    row.amountEmpty(s.lowers) ? QString() : formatMask(s.lowered(row), LedgerBalance),
                    formatMask(sums.balance, LedgerBalance)};
    listed.entry = JournalRowRef::of(*line.journal, line.row);
    return listed;
}

ReportRow totalsRow(const Running& sums, const QString& currency, const QString& balance) {
    return ReportRow{{QString(), QStringLiteral("Totals:"), QString(), QString(),
                      currency + formatMask(sums.raised, LedgerTotal),
                      currency + formatMask(sums.lowered, LedgerTotal), balance},
                     false,
                     std::nullopt};
}

// One customer's or vendor's lines, in date order, and their sums.
struct NamedAccount {
    QString name;
    std::vector<const SelectedLine*> lines;
    Running sums;
};

// The lines by name, in name order: one pass, names looked up case-folded.
std::vector<NamedAccount> byName(const Side& s, const std::vector<SelectedLine>& lines) {
    std::vector<NamedAccount> accounts;
    QHash<QString, std::size_t> where;
    for (const SelectedLine& line : lines) {
        const TypedRow& row = line.typed();
        const QString folded = row.description.toCaseFolded();
        auto it = where.constFind(folded);
        if (it == where.constEnd()) {
            it = where.insert(folded, accounts.size());
            accounts.push_back(NamedAccount{row.description, {}, {}});
        }
        NamedAccount& account = accounts[*it];
        account.lines.push_back(&line);
        account.sums.add(s, row);
    }
    std::stable_sort(accounts.begin(), accounts.end(), [](const NamedAccount& a, const NamedAccount& b) {
        const int folded = textCompare(a.name, b.name);
        return folded != 0 ? folded < 0 : a.name < b.name;
    });
    return accounts;
}

// Whether `a` stands after `b` in the reports' order as far as its date text goes: the
// seconds key, the reference, the date.
bool standsAfter(const TypedRow& a, const TypedRow& b) {
    auto plain = [](const TypedRow& r) {
        return !(r.kept & TypedRow::KeptSeconds) && r.seconds >= 0 && r.seconds < 10'000'000'000'000;
    };
    int c = 0;
    if (plain(a) && plain(b))
        c = a.seconds < b.seconds ? -1 : a.seconds > b.seconds ? 1 : 0;
    else
        c = textCompare(a.text(Journal::Seconds), b.text(Journal::Seconds));
    if (c == 0) c = textCompare(a.ref, b.ref);
    if (c == 0) c = textCompare(a.text(Journal::Date), b.text(Journal::Date));
    // Rows that tie keep their order, so the last of them stands last.
    return c >= 0;
}

// The date of the latest dated row of the journals as a short date; empty when there is
// none or its date does not read.
QString latestDate(const QList<const Journal*>& journals) {
    const TypedRow* latest = nullptr;
    for (const Journal* journal : journals)
        for (int r = 0; r < journal->rowCount(); ++r)
            if (journal->isDated(r) && (!latest || standsAfter(journal->typedRow(r), *latest)))
                latest = &journal->typedRow(r);
    if (!latest) return {};
    const QDate date = parseDate(latest->text(Journal::Date));
    return date.isValid() ? shortDate(date) : QString();
}

} // namespace

Report accountLedger(const Book& book, AccountSide side, const QString& name, const QString& currency,
                     bool billing) {
    const Side s = sideOf(book, side);
    Report report =
        Report::ofKind(side == AccountSide::Receivables ? ReportKind::Receivables : ReportKind::Payables);
    report.company = field(book.entityData, 1);
    report.definition = name;
    report.mailAsStatement = billing && side == AccountSide::Receivables;
    Running sums;
    for (const SelectedLine& line : accountLines(s, &name))
        report.rows.append(accountRow(line, s, line.typed().jnl, sums));
    report.balance = currency + formatMask(sums.balance, LedgerBalance);
    report.rows.append(totalsRow(sums, currency, report.balance));
    return report;
}

QString ledgerAmountText(const QString& journalAmount) {
    if (journalAmount.trimmed().isEmpty()) return journalAmount;
    return formatMask(readAmount(journalAmount), LedgerBalance);
}

StatementListing accountSummary(const Book& book, AccountSide side, const QString& currency) {
    const Side s = sideOf(book, side);
    const bool receivables = side == AccountSide::Receivables;
    StatementListing report;
    report.windowTitle =
        receivables ? QStringLiteral("Accounts Receivable") : QStringLiteral("Accounts Payable");
    report.kind = receivables ? QStringLiteral("Receivables") : QStringLiteral("Payables");
    report.company = field(book.entityData, 1);
    report.title = (receivables ? QStringLiteral("Account Receivable Summary:  ")
                                : QStringLiteral("Account Payable Summary:  ")) +
                   latestDate(s.journals);
    report.headings = QStringList{" ", receivables ? QStringLiteral("Customer") : QStringLiteral("Vendor"),
                                  receivables ? QStringLiteral("Invoices") : QStringLiteral("Orders"),
                                  "Payments", "Balance"};
    // A customer's balance stands bare, a vendor's after the currency prefix.
    const QString prefix = receivables ? QString() : currency;
    const std::vector<SelectedLine> lines = accountLines(s);
    Running all;
    for (const NamedAccount& account : byName(s, lines)) {
        const Running& sums = account.sums;
        report.rows.append(QStringList{QString(), account.name, formatMask(sums.raised, SummarySum),
                                       formatMask(sums.lowered, SummarySum),
                                       prefix + formatMask(sums.balance, Mask::Statement)});
        all.raised += sums.raised;
        all.lowered += sums.lowered;
        all.balance += sums.balance;
    }
    report.rows.append(QStringList{QString(), QStringLiteral("Totals:"), formatMask(all.raised, SummarySum),
                                   formatMask(all.lowered, SummarySum),
                                   currency + formatMask(all.balance, Mask::Statement)});
    return report;
}

QVector<Report> customerStatements(const Book& book, int month, int year, const QString& currency) {
    const QDate first(year, month, 1);
    if (!first.isValid()) return {};
    const Side s = sideOf(book, AccountSide::Receivables);
    const std::vector<SelectedLine> lines = accountLines(s);
    const qint64 firstDay = first.toJulianDay();
    const qint64 lastDay = first.addMonths(1).toJulianDay() - 1;
    QVector<Report> statements;
    for (const NamedAccount& account : byName(s, lines)) {
        // Everything before the month first, so the month's rows go on from it whatever
        // order their seconds keys give.
        Money forward;
        // A customer with nothing before the month has no balance to bring forward: the
        // cell stays empty; one whose earlier rows net to zero shows 0.00.
        bool anyBefore = false;
        for (const SelectedLine* line : account.lines) {
            const qint64 day = line->typed().readDay();
            if (day == TypedRow::NoDay || day >= firstDay) continue;
            forward += s.raised(line->typed()) - s.lowered(line->typed());
            anyBefore = true;
        }
        Running sums;
        sums.balance = forward;
        QVector<ReportRow> month;
        for (const SelectedLine* line : account.lines) {
            const TypedRow& row = line->typed();
            const qint64 day = row.readDay();
            if (day == TypedRow::NoDay || day < firstDay || day > lastDay) continue;
            const QString word = textEq(row.jnl, u"Sales") ? QStringLiteral("Invoice")
                                 : textEq(row.jnl, u"Bank") || textEq(row.jnl, u"Cash")
                                     ? QStringLiteral("Received On Account")
                                     : QString();
            month.append(accountRow(*line, s, word, sums));
        }
        if (sums.balance <= Money()) continue;

        Report statement = Report::ofKind(ReportKind::Receivables);
        statement.company = field(book.entityData, 1);
        statement.definition = account.name;
        statement.mailAsStatement = true;
        statement.balance = currency + formatMask(sums.balance, LedgerBalance);
        statement.rows.reserve(month.size() + 2);
        statement.rows.append(
            ReportRow{{shortDate(first), QStringLiteral("Balance Forward:"), QString(), QString(), QString(),
                       QString(), anyBefore ? formatMask(forward, LedgerBalance) : QString()},
                      false,
                      std::nullopt});
        statement.rows.append(month);
        statement.rows.append(totalsRow(sums, currency, QString()));
        statements.append(std::move(statement));
    }
    return statements;
}
