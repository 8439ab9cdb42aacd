// The blank-entry openers: each brings up its entry window ready for a new entry.
// The windows start from an empty form and leave replace mode; work not yet posted in
// them is asked about first.

#include "entry/EntryValues.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "folios/FolioOpeners.h"
#include "ledger/EntryOpeners.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "payroll/PayEntry.h"

#include <QDate>

namespace {
template <class Slot, class... Args> void call(const Slot& slot, Args&&... args) {
    if (slot) slot(std::forward<Args>(args)...);
}
} // namespace

void LedgerWindow::cashForm() {
    EntryWindow::blankOpening();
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
    GenEntry::newEntry();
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
    // Paychecks and bank items share the check numbers: every paycheck also writes a
    // bank row under its reference.
    return PayEntry::blankOpening(entry::nextCheckNumber(Cash));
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

void LedgerWindow::installEntryOpeners() {
    installFolioWindows();
    EntryOpeners& open = entryOpeners();
    open.bankEntry = [](const QString& name, const QString& account) {
        if (name.isNull())
            EntryWindow::blankOpening();
        else
            EntryWindow::openForName(name, account);
    };
    open.generalItem = [](const QString& name, const QString& account) {
        if (name.isNull())
            GenEntry::newEntry();
        else
            GenEntry::itemForName(name, account);
    };
}
