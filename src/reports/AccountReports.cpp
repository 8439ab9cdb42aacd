// The main window's account reports: the bank reconcilement, the payables and
// receivables reports with their option dialogs and the customer statements, and the
// job list's job detail. Each is worked out by the book; these put it before the user.

#include "app/App.h"
#include "book/AccountLedgers.h"
#include "book/BankReconcilement.h"
#include "book/JobDetail.h"
#include "book/Yield.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "reports/AccountQueries.h"
#include "reports/Financials.h"
#include "reports/ReportProgress.h"
#include "reports/ReportWindow.h"
#include "ui/dialogs/Notices.h"

namespace {
QString currency() {
    App* app = App::instance();
    return app ? app->currencySymbol : QString();
}

// A month's statements under one printer dialog. A statement that could not be printed
// stops the batch; the customers left are said, as the statements go in name order
// from the first of them.
void printStatements(const Book& book, int month, int year) {
    const QVector<Report> statements = customerStatements(book, month, year, currency());
    if (statements.isEmpty()) return;
    const ReportWindow::StatementBatch batch = ReportWindow::instance()->printStatements(statements);
    if (batch.cancelled || batch.left.isEmpty()) return;
    const qsizetype others = batch.left.size() - 1;
    showNoticeLater(QStringLiteral("Printing stopped at the statement of %1.").arg(batch.left.first()),
                    others == 0
                        ? QStringLiteral("That statement was not printed.")
                        : QStringLiteral("That statement and the %1 after it in name order were not printed.")
                              .arg(others == 1 ? QStringLiteral("one") : QString::number(others)));
}

void bankReconcilement(LedgerWindow& main) {
    if (main.Cash->rowCount() == 0) {
        showNoticeLater(EmptyBookText);
        return;
    }
    Financials::instance()->showListing(reconcilement(main.book(), currency()));
}

void accountsPayable(LedgerWindow& main) {
    if (main.PurchaseAccts.isEmpty()) {
        showNoticeLater(EmptyBookText);
        return;
    }
    // The choice, not the name, says which report: a vendor named "All" has a ledger.
    const PayablesChoice choice = PayablesQuery::ask();
    switch (choice.kind) {
    case PayablesChoice::Kind::None:
        return;
    case PayablesChoice::Kind::Detail:
        ReportWindow::instance()->showReport(
            accountLedger(main.book(), AccountSide::Payables, choice.vendor, currency()));
        return;
    case PayablesChoice::Kind::Summary:
        Financials::instance()->showListing(accountSummary(main.book(), AccountSide::Payables, currency()));
        return;
    }
}

void accountsReceivable(LedgerWindow& main) {
    if (main.InvoiceAccts.isEmpty()) {
        showNoticeLater(
            QStringLiteral("This file is new and no receivables transactions have been added to it."));
        return;
    }
    const ReceivablesChoice choice = AccrualQuery::ask();
    switch (choice.kind) {
    case ReceivablesChoice::Kind::None:
        return;
    case ReceivablesChoice::Kind::Record:
        ReportWindow::instance()->showReport(accountLedger(main.book(), AccountSide::Receivables,
                                                           choice.customer, currency(), choice.billing));
        return;
    case ReceivablesChoice::Kind::Balances:
        Financials::instance()->showListing(
            accountSummary(main.book(), AccountSide::Receivables, currency()));
        return;
    case ReceivablesChoice::Kind::Statements:
        printStatements(main.book(), choice.month, choice.year);
        return;
    }
}

void jobDetail(LedgerWindow& main, const QString& job, const QString& name) {
    if (main.noTransactions()) {
        showNoticeLater(EmptyBookText);
        return;
    }
    qsizetype count = 0;
    for (const JnlBox* list : {main.Cash, main.Sales, main.General, main.Purchases, main.Folios})
        count += list->rowCount();
    ReportProgress progress(QStringLiteral("Sorting transactions for the job detail report..."), count);
    progress.selecting(QStringLiteral("Selecting transactions for the job detail report..."));
    // One pass over the rows; it yields only to repaint (user input is held back), so the
    // rows stay as they are.
    const Report report =
        jobDetailReport(main.book(), job, name, currency(), [&progress, count](qsizetype i) {
            progress.step(count + i);
            yieldToEvents();
        });
    progress.close();
    if (report.rows.isEmpty()) {
        ReportError::instance()->Show();
        return;
    }
    ReportWindow::instance()->showReport(report);
}

} // namespace

void installAccountReports() {
    PendingWindows& pending = pendingWindows();
    pending.bankReconcilement = bankReconcilement;
    pending.accountsPayable = accountsPayable;
    pending.accountsReceivable = accountsReceivable;
    pending.jobDetail = [](const QString& job, const QString& name) {
        jobDetail(*LedgerWindow::instance(), job, name);
    };
}
