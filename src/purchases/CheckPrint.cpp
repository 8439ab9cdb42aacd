// The check print queue as the main window's drop targets feed it.

#include "app/App.h"
#include "app/Pictures.h"
#include "book/DateText.h"
#include "book/Text.h"
#include "entry/EntryValues.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalPayloads.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "purchases/Bills.h"
#include "ui/Canvas.h"
#include "ui/Form.h"

#include <QDateTime>

namespace {
// Pays a dropped bill into the bank journal as a check under the next check number.
// Returns the new bank row's payload; empty when the book no longer holds the bill (a
// payload of a bill paid or removed meanwhile never pays twice).
QString payDroppedBill(LedgerWindow& w, const QString& payload) {
    const QString bill = billFromPayload(payload);
    // A unique check number: after the last numbered bank row, the first one in a book
    // without any.
    QString ref = entry::nextCheckNumber(w.Cash);
    if (ref.isEmpty()) ref = QStringLiteral("1");
    if (!w.book().payBill(bill, billCheck(payload, ref, QDateTime::currentDateTime()))) return {};
    billPaid(bill);
    w.billsToPayIndication();
    return journalRowPayload(w.Cash, w.Cash->lastIndex());
}

void queue(LedgerWindow& w, bool paycheck, const QString& date, const QString& ref, const QString& payee) {
    (paycheck ? w.paycheckList : w.checkList).append(QStringList{date, ref, payee}.join(u';'));
    if (pendingWindows().checkQueued) pendingWindows().checkQueued(paycheck, date, ref, payee);
    w.checksToPrintIndication();
    w.setChanged(true);
}
} // namespace

void LedgerWindow::addToCheckprint() {
    App* app = App::instance();
    QString s = app->aCheckToPrint;
    const bool bill = isBillPayload(s);
    if (bill) s = payDroppedBill(*this, s);
    if (isBankRowPayload(s))
        queue(*this, false, field(s, 1), field(s, 3), field(s, 2));
    else if (isPaycheckPayload(s))
        queue(*this, true, field(s, 2), field(s, 4), field(s, 3));
    if (!bill) form::setCanvasPicture(Canvas1, LaserCheck());
    app->aCheckToPrint.clear();
    app->aDropItem.clear();
}
