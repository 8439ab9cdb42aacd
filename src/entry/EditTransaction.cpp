// Reopening a posted journal row in the entry window of its journal, for replacement.

#include "app/App.h"
#include "book/DateText.h"
#include "book/Text.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"

namespace {
void reopenThrough(const QString& code, int row, const QString& date, const QString& ref) {
    if (const auto& reopen = pendingWindows().reopenEntry) reopen(code, row, date, ref);
}
} // namespace

void LedgerWindow::editTransaction(const QString& jnl, int row, const QString& date, const QString& ref) {
    // A bank row is reopened by its index in the bank journal, so the index has to name
    // that very row; a row of another journal that carries the code "Bank" is a general
    // entry of that name.
    if (textEq(jnl, u"Bank") && row >= 0 && row < Cash->rowCount() &&
        textEq(Cash->cell(row, JnlBox::Jnl), jnl) && sameDate(Cash->cell(row, JnlBox::Date), date) &&
        Cash->cell(row, JnlBox::Ref) == ref) {
        editTransaction(Cash, row);
        return;
    }
    for (const char16_t* code : {u"Sales", u"Cash", u"Purchases", u"Folios"}) {
        if (textEq(jnl, QStringView(code))) {
            App::instance()->isChartOpen();
            reopenThrough(jnl, row, date, ref);
            return;
        }
    }
    App::instance()->isChartOpen();
    GenEntry::openForReplace(jnl, date, ref);
}

void LedgerWindow::editTransaction(JnlBox* list, int row) {
    if (!list || row < 0 || row >= list->rowCount()) return;
    // The chart lookups that filling a window sets off need the chart list.
    App::instance()->isChartOpen();
    const QString jnl = list->cell(row, JnlBox::Jnl);
    const QString date = list->cell(row, JnlBox::Date);
    const QString ref = list->cell(row, JnlBox::Ref);
    // The list a row lives in says which window posted it; its code alone does not (an
    // imported or general entry may carry any code).
    if (list == Cash) {
        // The deposit a cash receipts entry posts belongs to that entry; every other row
        // of the bank journal is one bank item.
        if (textEq(jnl, u"Cash"))
            reopenThrough(QStringLiteral("Cash"), row, date, ref);
        else
            EntryWindow::replaceOpening(row);
    } else if (list == Retail) {
        reopenThrough(QStringLiteral("Cash"), row, date, ref);
    } else if (list == Sales) {
        reopenThrough(QStringLiteral("Sales"), row, date, ref);
    } else if (list == Purchases) {
        reopenThrough(QStringLiteral("Purchases"), row, date, ref);
    } else if (list == Folios) {
        reopenThrough(QStringLiteral("Folios"), row, date, ref);
    } else {
        GenEntry::openForReplace(jnl, date, ref);
    }
}
