/*
 * Builds the book, chart and purchases that the purchase window tests work on, and reads the
 * results back as plain strings. freshBook resets the shared ledger window and comes before
 * composed, which opens a purchase and fills it. closePurchaseWindows ends a test and also starts
 * freshBook, so windows left by a failed test do not reach the next one.
 */
#include "PurchaseFixture.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "book/Money.h"
#include "book/PurchaseOrder.h"
#include "folios/JobWindow.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "purchases/PurchAccts.h"
#include "purchases/PurchEntry.h"
#include "purchases/Purchase.h"
#include "support/Harness.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/QtyEntry.h"
#include "ui/dialogs/Questions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace purchasetest {

// Rows stand in account number order, and 520 alone is marked taxable. Tests count on both.
QList<Account> standardChart() {
    return {{"102", "Petty Cash"},          {"201", "Accounts Payable"},
            {"220", "Sales Tax Payable"},   {"401", "Sales"},
            {"510", "Purchases Discounts"}, {"511", "Purchases Returns"},
            {"520", "Merchandise", true},   {"609", "Short (Over)"},
            {"610", "Office Supplies"}};
}

void closePurchaseWindows() {
    // Queued answers go first, so that none is left to act on a later window. The existing() calls
    // keep the clean-up from creating the windows it is meant to close.
    clearModalActions();
    if (PurchEntry* d = PurchEntry::existing()) d->close();
    discardOpen<Purchase>();
    if (PurchAccts* a = PurchAccts::existing()) a->close();
    if (JobWindow* j = JobWindow::existing()) j->close();
    closeOpen(
        {FindMessage::existing(), InvMessage::existing(), QtyEntry::existing(), DeleteRecord::existing()});
    spin();
}

void setChart(const QList<Account>& chart) {
    fillChart(chart);
}

// Gives the first row whose number matches exactly, or -1. For an account held twice, chartTaxable
// therefore reads the first row's mark alone.
int chartRow(const QString& account) {
    ListBox* list = Chart::instance()->AccountChart;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->cell(r, 0) == account) return r;
    return -1;
}

bool chartTaxable(const QString& account) {
    const int r = chartRow(account);
    return r >= 0 && Chart::instance()->AccountChart->cellCheck(r);
}

LedgerWindow* freshBook(const QList<Account>& chart, const QString& settings) {
    closePurchaseWindows();
    LedgerWindow* main = LedgerWindow::instance();
    emptyBook(main);
    main->PurchaseAccts = settings;
    main->JobList = QStringList{QString()};
    // The ledger window outlives a single test, so the box is made once and reused. Its parent
    // widget owns it.
    if (!main->BankButton) main->BankButton = new QCheckBox(main->content());
    main->BankButton->setChecked(false);
    resetSession(main);
    setChart(chart);
    return main;
}

// Rows go straight into the list, past the line dialog and its account checks. The totals and the
// blank check run last, once all rows and fields are in place.
Purchase* composed(const QString& date, const QString& ref, const QString& supplier,
                   const QList<QStringList>& lines) {
    Purchase* p = Purchase::blankOpening(QDate::currentDate());
    p->DateField->setText(date);
    p->Reference->setText(ref);
    p->Customer->setText(supplier);
    for (const QStringList& l : lines) {
        const Money amount = purchaseLineAmount(l.value(0), l.value(2));
        // Cells missing from a short line come out empty through value(), so the job, the sixth
        // entry, may be left off. The mask's second half puts negative amounts in parentheses.
        p->Entry->addRow({l.value(0), l.value(1), l.value(2), formatMask(amount, u"#####0.00;(#####0.00)"),
                          l.value(3), l.value(4), QString(), l.value(5)});
        p->isTaxable();
    }
    p->totalPurchase();
    p->checkForBlanks();
    return p;
}

QStringList rowCells(int row) {
    return LedgerWindow::instance()->Purchases->model()->row(row).cells;
}

// A dash marks an empty side, so a row debiting 7.00 to 520 reads "520 7.00 -".
QStringList journalShape() {
    JnlBox* j = LedgerWindow::instance()->Purchases;
    QStringList out;
    for (int r = 0; r < j->rowCount(); ++r)
        out.append(j->cell(r, JnlBox::Acct) + u' ' +
                   (j->cell(r, JnlBox::Debit).isEmpty() ? QStringLiteral("-") : j->cell(r, JnlBox::Debit)) +
                   u' ' +
                   (j->cell(r, JnlBox::Credit).isEmpty() ? QStringLiteral("-") : j->cell(r, JnlBox::Credit)));
    return out;
}

} // namespace purchasetest
