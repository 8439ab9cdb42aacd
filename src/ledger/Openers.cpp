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
} // namespace

void LedgerWindow::cashForm() {
    call(pendingWindows().blankBank);
}

void LedgerWindow::invoiceForm() {
    if (InvoiceAccts.isEmpty()) {
        // The settings first; the invoice waits for the command to be given again.
        call(pendingWindows().salesAccountSettings);
        return;
    }
    call(pendingWindows().blankInvoice, QDate::currentDate());
}

void LedgerWindow::generalForm() {
    call(pendingWindows().blankGeneral);
}

void LedgerWindow::purchaseForm() {
    if (PurchaseAccts.isEmpty()) {
        call(pendingWindows().purchaseAccountSettings);
        return;
    }
    call(pendingWindows().blankPurchase, QDate::currentDate());
}

void LedgerWindow::payrollForm() {
    openPaycheck();
}

PayEntry* LedgerWindow::openPaycheck() {
    const auto& open = pendingWindows().blankPaycheck;
    return open ? open() : nullptr;
}

void LedgerWindow::receiptsForm() {
    if (InvoiceAccts.isEmpty()) call(pendingWindows().salesAccountSettings);
    if (InvoiceAccts.isEmpty()) return;
    call(pendingWindows().blankReceipts, QDate::currentDate());
}

void LedgerWindow::folioForm() {
    if (InvoiceAccts.isEmpty()) {
        call(pendingWindows().salesAccountSettings);
        return;
    }
    call(pendingWindows().blankFolio, QDate::currentDate());
}
