// Provided by the form: stand-ins for the blank-entry openers of the journals view, so
// that the menu commands and tool-strip buttons have something to call until the form's
// own openers are merged. They are replaced whole by the form's versions.

#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "ledger/LedgerWindow.h"

// provided by the form
void LedgerWindow::cashForm() {
    EntryWindow::blankOpening();
}
// provided by the form
void LedgerWindow::invoiceForm() {}
// provided by the form
void LedgerWindow::generalForm() {
    GenEntry::newEntry();
}
// provided by the form
void LedgerWindow::purchaseForm() {}
// provided by the form
void LedgerWindow::payrollForm() {}
// provided by the form
void LedgerWindow::receiptsForm() {}
// provided by the form
void LedgerWindow::folioForm() {}
