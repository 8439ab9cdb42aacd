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
#include <QRegularExpression>

namespace {
// Pays a dropped bill into the bank journal as a check under the next check number.
// Returns the new bank row's payload; empty when the book no longer holds the bill (a
// payload of a bill paid or removed meanwhile never pays twice).
QString payDroppedBill(LedgerWindow& w, const QString& payload) {
    const QString bill = billFromPayload(payload);
    const int at = findBill(w.unpaidbills, bill);
    if (at < 0) return {};
    w.unpaidbills.removeAt(at);

    JnlBox* cash = w.Cash;
    const QDateTime now = QDateTime::currentDateTime();
    // A unique check number: after the last numbered bank row, the first one in a book
    // without any.
    QString ref = entry::nextCheckNumber(cash);
    if (ref.isEmpty()) ref = QStringLiteral("1");
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList mailing = field(payload, 7).split(lineBreak);
    QStringList cells(cash->cellCount());
    cells[JnlBox::Date] = shortDate(now.date());
    cells[JnlBox::Description] = field(payload, 2);
    cells[JnlBox::Ref] = ref;
    cells[JnlBox::Acct] = field(payload, 5);
    journalAmounts(readFormattedAmount(field(payload, 4)), Money(), cells[JnlBox::Debit],
                   cells[JnlBox::Credit]);
    cells[JnlBox::Jnl] = QStringLiteral("Bank");
    cells[JnlBox::Title] = field(payload, 6);
    cells[JnlBox::Seconds] = secondsKey(now);
    cells[JnlBox::Memo] = field(payload, 3);
    cells[cash->streetCell()] = mailing.value(0);
    cells[cash->cityCell()] = mailing.value(1);
    cash->addRow(cells, false);

    w.refreshBalance();
    w.setChanged(true);
    billPaid(bill);
    w.billsToPayIndication();
    return journalRowPayload(cash, cash->lastIndex());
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
