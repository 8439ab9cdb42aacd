// Reopening a posted journal row in the entry window of its journal, for replacement.

#include "book/Text.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"

void LedgerWindow::editTransaction(const QString& jnl, int row, const QString& date, const QString& ref) {
    // A bank row is reopened by its index in the bank journal, so the index has to name
    // that very row; a row of another journal that carries the code "Bank" is a general
    // entry of that name.
    if (textEq(jnl, u"Bank") && row >= 0 && row < Cash->rowCount() &&
        textEq(Cash->cell(row, JnlBox::Jnl), jnl) && Cash->cell(row, JnlBox::Date) == date &&
        Cash->cell(row, JnlBox::Ref) == ref) {
        EntryWindow::replaceOpening(row);
        return;
    }
    for (const char16_t* code : {u"Sales", u"Cash", u"Purchases", u"Folios"}) {
        if (textEq(jnl, QStringView(code))) {
            if (pendingWindows().reopenEntry) pendingWindows().reopenEntry(jnl, row, date, ref);
            return;
        }
    }
    GenEntry::openForReplace(jnl, date, ref);
}
