/*
 * Gathers one job's lines from five journals, already sorted by account, and turns them into
 * report rows in a single pass. A selection test decides which rows count; the loop then watches
 * for a change of account, which closes the running group and opens the next. Group sums restart
 * at each heading, while the overall sums run on to the balance.
 */
#include "book/JobDetail.h"

#include "book/Book.h"
#include "book/ItemDescription.h"
#include "book/SelectedLines.h"
#include "book/Text.h"

Report jobDetailReport(const Book& book, const QString& job, const QString& name, const QString& currency,
                       const std::function<void(qsizetype)>& progress) {
    Report report = Report::ofKind(ReportKind::JobDetail);
    report.company = field(book.entityData, 1);
    report.definition = job + QStringLiteral(":  ") + name;
    const QString receivables = field(book.InvoiceAccts, 2);
    // The memo cell is tested first, so a folio row naming the job there is listed even on the
    // receivables account; that exclusion applies only to rows matched by reference.
    auto belongs = [&](const TypedRow& row) {
        if (textEq(row.text(Journal::Memo), job)) return true;
        return textEq(row.jnl, u"Folios") && textEq(row.ref, job) && !textEq(row.account, receivables);
    };
    const std::vector<SelectedLine> lines =
        selectedLines({book.Cash, book.Sales, book.General, book.Purchases, book.Folios}, SortKey::Account,
                      belongs, progress);

    auto sum = [&currency](Money value) { return currency + formatMask(value, Mask::Statement); };
    QString account, title;
    Money debits, credits, allDebits, allCredits;
    // Reads the group's variables by reference, so it must run before they are overwritten for the
    // next account. Debits of 30.00 and credits of 100.00 net to 70.00.
    auto closeGroup = [&] {
        report.rows.append(ReportRow{{account, QStringLiteral("Totals for ") + title, QString(), QString(),
                                      sum(debits), sum(credits), QString(), sum(credits - debits)},
                                     false,
                                     std::nullopt});
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TypedRow& row = lines[i].typed();
        // The sort puts one account's rows together, whatever their letter case.
        if (i == 0 || !textEq(row.account, account)) {
            // The first row needs its own test: `account` starts empty and would equal a blank
            // account, leaving that group without a heading.
            if (i > 0) closeGroup();
            account = row.account;
            title = row.title;
            debits = credits = Money();
            report.rows.append(ReportRow{QStringList(8), false, std::nullopt});
            report.rows.append(
                ReportRow{{account, title, QString(), QString(), QString(), QString(), QString(), QString()},
                          false,
                          std::nullopt});
        }
        ReportRow listed;
        listed.cells =
            QStringList{row.text(Journal::Date),  itemInWords(row.description), row.ref, row.account,
                        row.text(Journal::Debit), row.text(Journal::Credit),    row.jnl, QString()};
        listed.entry = JournalRowRef::of(*lines[i].journal, lines[i].row);
        report.rows.append(std::move(listed));
        debits += row.amount(Journal::Debit);
        credits += row.amount(Journal::Credit);
        allDebits += row.amount(Journal::Debit);
        allCredits += row.amount(Journal::Credit);
    }
    // No change of account follows the last group, so it is closed here.
    if (!lines.empty()) closeGroup();
    report.balance = totalText(allCredits - allDebits, currency);
    return report;
}
