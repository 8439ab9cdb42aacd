// The blank-entry openers: each brings up its entry window ready for a new entry.
// The windows start from an empty form and leave replace mode; work not yet posted in
// them is asked about first.

#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"

#include <QDate>

namespace {
template <class Slot, class... Args> void call(const Slot& slot, Args&&... args) {
    if (slot) slot(std::forward<Args>(args)...);
}
// The invoice, purchase, receipts and folio windows need their account settings: while
// those are empty the settings are asked for first. The invoice, purchase and folio
// wait for the command to be given again; the receipts go on once the settings are kept.
void openBlank(const QString& settings, const std::function<void()>& askSettings,
               const std::function<void(const QDate&)>& blank, bool goOnWhenSet) {
    if (settings.isEmpty()) {
        call(askSettings);
        if (!goOnWhenSet || settings.isEmpty()) return;
    }
    call(blank, QDate::currentDate());
}
} // namespace

void LedgerWindow::cashForm() {
    call(pendingWindows().blankBank);
}

void LedgerWindow::invoiceForm() {
    openBlank(InvoiceAccts, pendingWindows().salesAccountSettings, pendingWindows().blankInvoice, false);
}

void LedgerWindow::generalForm() {
    call(pendingWindows().blankGeneral);
}

void LedgerWindow::purchaseForm() {
    openBlank(PurchaseAccts, pendingWindows().purchaseAccountSettings, pendingWindows().blankPurchase, false);
}

void LedgerWindow::payrollForm() {
    openPaycheck();
}

PayEntry* LedgerWindow::openPaycheck() {
    const auto& open = pendingWindows().blankPaycheck;
    return open ? open() : nullptr;
}

void LedgerWindow::receiptsForm() {
    openBlank(InvoiceAccts, pendingWindows().salesAccountSettings, pendingWindows().blankReceipts, true);
}

void LedgerWindow::folioForm() {
    openBlank(InvoiceAccts, pendingWindows().salesAccountSettings, pendingWindows().blankFolio, false);
}
