// Re-editing a posted entry from the main window: the row's journal code chooses the
// entry window, which opens the entry in replace mode. The bank and general entry
// windows take theirs here; the invoice, cash receipts, purchase and folio windows are
// reached through their pending slot until they are built.

#include "app/Text.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "ledger/LedgerWindow.h"
#include "ledger/Pending.h"

void LedgerWindow::editTransaction(const QString& journalCode, int row, const QString& date,
                                   const QString& reference) {
    if (textEq(journalCode, u"Bank")) {
        EntryWindow::replaceOpening(row);
        return;
    }
    for (const char16_t* code : {u"Sales", u"Cash", u"Purchases", u"Folios"}) {
        if (textEq(journalCode, code)) {
            if (const auto& edit = pendingCommands().editPostedEntry) edit(journalCode, row, date, reference);
            return;
        }
    }
    // Any other code names a general journal ("General", "Adjusting", ...).
    GenEntry::openForReplace(journalCode, date, reference);
}
