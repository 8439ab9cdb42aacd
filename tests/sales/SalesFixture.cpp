/*
 * Builds the book that the sales tests share and works the sales windows on their behalf.
 * freshBook() closes leftover windows, empties the main window's book, then puts in settings and
 * chart. The other helpers act on that same LedgerWindow instance, so they are called after it.
 * addItem() and newInvoice() go through the real windows, while addSalesRow(), salesColumn() and
 * salesBalanced() touch the Sales journal directly.
 */
#include "SalesFixture.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "folios/JobWindow.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "sales/InvEntry.h"
#include "sales/PaidOut.h"
#include "sales/Receipts.h"
#include "sales/invoice/Invoice.h"
#include "support/Harness.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/QtyEntry.h"
#include "ui/dialogs/Questions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace salestest {

QList<Account> standardChart() {
    return {{"102", "Cash on Hand"},         {"110", "Receivables"},   {"220", "Sales Tax Payable"},
            {"410", "Sales Discounts"},      {"411", "Sales Refunds"}, {"609", "Short (Over)"},
            {"4010", "Product Sales", true}, {"4020", "Services"}};
}

// Queued dialog actions go first, so that none left by an earlier test answers something that
// comes up during the closing.
void closeSalesWindows() {
    clearModalActions();
    if (InvEntry* d = InvEntry::existing()) d->close();
    if (PaidOut* d = PaidOut::existing()) d->close();
    if (PayMessage* d = PayMessage::existing()) d->close();
    discardOpen<Invoice>();
    discardOpen<Receipts>();
    if (JobWindow* j = JobWindow::existing()) j->close();
    closeOpen(
        {FindMessage::existing(), InvMessage::existing(), QtyEntry::existing(), DeleteRecord::existing()});
    spin();
}

LedgerWindow* freshBook(const QList<Account>& chart, const QString& settings) {
    closeSalesWindows();
    LedgerWindow* main = LedgerWindow::instance();
    emptyBook(main);
    main->InvoiceAccts = settings;
    // The main window outlives a test, so the check box is made once and reused. Its parent widget
    // owns it.
    if (!main->BankButton) main->BankButton = new QCheckBox(main->content());
    resetSession(main);
    fillChart(chart);
    return main;
}

void addSalesRow(const QString& date, const QString& description, const QString& ref, const QString& account,
                 const QString& debit, const QString& credit, const QString& code, const QString& street,
                 const QString& city) {
    // The ninth cell holds a key computed from the date, and street and city go to the last two.
    // The empty strings keep those cells in their places.
    LedgerWindow::instance()->Sales->addRow({date, description, ref, account, debit, credit, code, QString(),
                                             secondsKey(parseDate(date)), QString(), QString(), QString(),
                                             street, city});
}

QString addItem(Invoice* w, const QString& qty, const QString& description, const QString& price,
                const QString& account, const QString& title) {
    QString notice;
    whenModal([=](QWidget* d) {
        auto* e = qobject_cast<InvEntry*>(d);
        QVERIFY(e);
        e->Description->setEditText(description);
        e->Qty->setText(qty);
        e->Amount->setText(price);
        e->Account->setEditText(account);
        if (!title.isEmpty()) e->setTitleText(title);
        click(e, QStringLiteral("AddButton"));
    });
    // A refused account: the notice, then the dialog is cancelled.
    whenModal([&notice](QWidget* d) {
        // This action meets a dialog only if the account was refused. Otherwise it stays queued,
        // and the notice returned is empty.
        if (auto* n = qobject_cast<FindMessage*>(d)) {
            notice = n->StaticText1->text();
            click(n, QStringLiteral("OKButton"));
            // The cancel waits for the event loop, so it runs after the notice's own click has
            // been handled.
            QTimer::singleShot(0, [] {
                if (InvEntry* e = InvEntry::existing()) e->CancelButton_Pressed();
            });
        }
    });
    w->BevelButton1_Pressed();
    spin();
    if (InvEntry* e = InvEntry::existing()) e->close();
    // Drops the second action if it found no dialog, or it would catch the next one a test opens.
    clearModalActions();
    return notice;
}

Invoice* newInvoice(const QString& date, const QString& ref, const QString& customer) {
    Invoice* w = Invoice::blankOpening(parseDate(date));
    w->Reference->setText(ref);
    w->Customer->setText(customer);
    return w;
}

QStringList salesColumn(int cell) {
    JnlBox* sales = LedgerWindow::instance()->Sales;
    QStringList out;
    for (int r = 0; r < sales->rowCount(); ++r)
        out.append(sales->cell(r, cell));
    return out;
}

// Compares totals over the whole journal, so two entries with opposite errors would cancel out. An
// empty journal balances.
bool salesBalanced() {
    JnlBox* sales = LedgerWindow::instance()->Sales;
    Money d, c;
    for (int r = 0; r < sales->rowCount(); ++r) {
        d += readAmount(sales->cell(r, JnlBox::Debit));
        c += readAmount(sales->cell(r, JnlBox::Credit));
    }
    return d == c;
}

} // namespace salestest
