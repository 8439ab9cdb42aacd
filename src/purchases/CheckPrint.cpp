// The check print queue as the main window's drop targets feed it.

#include "app/App.h"
#include "app/Pictures.h"
#include "book/PrintQueue.h"
#include "book/Text.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalPayloads.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "purchases/Bills.h"
#include "ui/Canvas.h"
#include "ui/Form.h"
#include "ui/dialogs/Notices.h"

namespace {
void queue(LedgerWindow& w, bool paycheck, const QString& date, const QString& ref, const QString& payee) {
    // A ";" in the date or the reference would move the fields after it; the payee is
    // the last field, read to the end of the item, and keeps its text as typed.
    const PrintQueueItem item{QString(date).replace(u';', u','), QString(ref).replace(u';', u','), payee};
    QStringList& list = paycheck ? w.paycheckList : w.checkList;
    // A check in the queue twice would print twice.
    if (findQueueItem(list, item) >= 0) {
        showNotice(
            paycheck
                ? QStringLiteral("Paycheck %1 to %2 is already in the paychecks to print.").arg(ref, payee)
                : QStringLiteral("Check %1 to %2 is already in the checks to print.").arg(ref, payee),
            QStringLiteral("It prints once; nothing was added."));
        return;
    }
    list.append(item.text());
    if (pendingWindows().checkQueued) pendingWindows().checkQueued(paycheck, date, ref, payee);
    w.checksToPrintIndication();
    w.setChanged(true);
}
} // namespace

void LedgerWindow::addToCheckprint() {
    App* app = App::instance();
    QString s = app->aCheckToPrint;
    const bool bill = isBillPayload(s);
    if (bill) {
        const int row = payDroppedBill(*this, s, BillPaidBy::Check);
        s = row < 0 ? QString() : journalRowPayload(Cash, row);
    }
    if (isBankRowPayload(s))
        queue(*this, false, field(s, 1), field(s, 3), field(s, 2));
    else if (isPaycheckPayload(s))
        queue(*this, true, field(s, 2), field(s, 4), field(s, 3));
    if (!bill) form::setCanvasPicture(Canvas1, LaserCheck());
    app->aCheckToPrint.clear();
    app->aDropItem.clear();
}
