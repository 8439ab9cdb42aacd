// The sales windows in the main window's one way of opening windows: the blank-entry
// openers, the drops on the Sales and Retail journals, re-editing a posted invoice, and
// the forms the item dialog serves.

#include "app/Window.h"
#include "book/SalesTaxRates.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "sales/InvEntry.h"
#include "sales/ItemForm.h"
#include "sales/PriceList.h"
#include "sales/Receipts.h"
#include "sales/invoice/Invoice.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void installSalesWindows() {
    // The slots outlive the main window; a later main window finds them in place.
    static bool installed = false;
    if (installed) return;
    installed = true;

    registerItemForm(QStringLiteral("Invoice"), [] { return static_cast<ItemForm*>(Invoice::instance()); });
    registerItemForm(QStringLiteral("Receipts"), [] { return static_cast<ItemForm*>(Receipts::instance()); });

    PendingWindows& pending = pendingWindows();
    pending.blankInvoice = [](const QDate& today) { Invoice::blankOpening(today); };
    pending.blankReceipts = [](const QDate& today) { Receipts::blankOpening(today); };
    pending.loadPriceList = [](LedgerWindow& main) {
        PriceList::instance()->load(main.book().currentProducts().rows());
    };
    // Posted invoices reopen here; the other journal codes keep the window they had.
    pending.reopenEntry = [other = pending.reopenEntry](const QString& code, int row, const QString& date,
                                                        const QString& ref) {
        if (textEq(code, u"Sales"))
            Invoice::openForReplace(date, ref);
        else if (textEq(code, u"Cash"))
            Receipts::openForReplace(date, ref);
        else if (other)
            other(code, row, date, ref);
    };

    // The sales settings were confirmed while the Sales journal showed: the invoice window
    // is re-totalled at the settings' rate, named as a new invoice would name it. Settings
    // without a rate choose none: the invoice keeps the tax it charges (a new one the
    // book's starting tax), so no caption is left naming a rate that is not charged.
    pending.retotalInvoice = [](const QString& taxRate) {
        if (!Invoice::existing()) Invoice::blankOpening(QDate::currentDate());
        Invoice* w = Invoice::instance();
        if (!taxRate.isEmpty()) w->showTax(startingTaxRate(taxRate, LedgerWindow::instance()->SalesTaxRates));
        w->totalInvoice();
        showInFront(w);
    };
    pending.showReceipts = [] {
        if (!Receipts::existing()) Receipts::blankOpening(QDate::currentDate());
        showInFront(Receipts::instance());
    };

    pending.invoice = [](const QString& name) {
        LedgerWindow::instance()->invoiceForm();
        Invoice* w = Invoice::existing();
        if (w && !name.isNull()) w->Customer->setText(name);
    };
    pending.receiptsItem = [](const QString& name, const QString& account) {
        LedgerWindow::instance()->receiptsForm();
        if (!Receipts::existing() || name.isNull()) return;
        InvEntry* d = InvEntry::instance();
        d->Description->setEditText(name);
        d->Account->setEditText(account);
        d->StaticText3->setText(QStringLiteral("Amount:"));
        d->theWindow = QStringLiteral("Receipts");
        d->ShowModal();
    };
}
