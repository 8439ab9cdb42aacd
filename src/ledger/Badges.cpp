// The checks-to-print and bills icons: their counts, their pictures while pressed or
// under a drag, the click that opens the bills window, and what is dropped on them.

#include "app/App.h"
#include "app/DragPayload.h"
#include "app/Pictures.h"
#include "book/DateText.h"
#include "book/Text.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalPayloads.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "ui/Canvas.h"
#include "ui/Form.h"

#include <QDate>
#include <QLabel>

namespace {
// The payload of a drag of this program while it is over a target; empty for any other
// drag. The drag hands it over in App::aDropItem for as long as it runs.
QString payloadUnderDrag(const QMimeData* item) {
    App* app = App::instance();
    return app && hasDragPayload(item) ? app->aDropItem : QString();
}

void showBillsWindow() {
    if (pendingWindows().showBills) pendingWindows().showBills();
}
} // namespace

void LedgerWindow::Canvas1_Opening() {
    Canvas1->acceptDrops();
}

bool LedgerWindow::Canvas1_DragEnter(const QMimeData* item) {
    // Only this program's own drags can be queued; others are refused at the door.
    if (!hasDragPayload(item)) return false;
    form::setCanvasPicture(Canvas1, LaserCheckDim());
    return true;
}

void LedgerWindow::Canvas1_DragExit() {
    form::setCanvasPicture(Canvas1, LaserCheck());
}

void LedgerWindow::Canvas1_DropObject(const QMimeData* item) {
    queueForPrinting(takeDropPayload(item).value_or(QString()));
}

void LedgerWindow::queueForPrinting(const QString& payload) {
    // A bank row without a check amount has nothing to print.
    if (!payload.isEmpty() && !mayQueueForPrinting(payload)) {
        form::setCanvasPicture(Canvas1, LaserCheck());
        return;
    }
    App::instance()->aCheckToPrint = payload;
    addToCheckprint();
}

bool LedgerWindow::Canvas1_MouseDown() {
    form::setCanvasPicture(Canvas1, LaserCheckDim());
    return true;
}

void LedgerWindow::Canvas1_MouseUp() {
    form::setCanvasPicture(Canvas1, LaserCheck());
    showBillsWindow();
}

void LedgerWindow::Canvas5_Opening() {
    Canvas5->acceptDrops();
}

bool LedgerWindow::Canvas5_DragEnter(const QMimeData* item) {
    if (!hasDragPayload(item)) return false;
    if (isNamePayload(payloadUnderDrag(item)) || Purchases->isVisibleTo(this))
        form::setCanvasPicture(Canvas5, unpaidDim());
    return true;
}

void LedgerWindow::Canvas5_DragExit() {
    form::setCanvasPicture(Canvas5, unpaid());
}

void LedgerWindow::Canvas5_DropObject(const QMimeData* item) {
    const std::optional<QString> payload = takeDropPayload(item);
    if (payload) makeBill(*payload);
}

void LedgerWindow::makeBill(const QString& t) {
    const QDate today = QDate::currentDate();
    if (isNamePayload(t)) {
        // The payee's last bank row gives the bill; the bill is dated today.
        const QString name = field(t, 2);
        for (int r = Cash->lastIndex(); r >= 0; --r) {
            if (!textEq(Cash->cell(r, JnlBox::Description), name)) continue;
            const QString amount = Cash->cell(r, JnlBox::Debit);
            const BillDraft bill{
                shortDate(today), Cash->cell(r, JnlBox::Description), Cash->cell(r, JnlBox::Acct),
                amount,           Cash->cell(r, JnlBox::Memo),        !amount.isEmpty()};
            if (pendingWindows().billDraft) pendingWindows().billDraft(bill);
            return;
        }
        return;
    }
    // A row of the Purchases journal on screen; bills, paychecks, bank rows and the
    // tagged payloads of other lists are no purchase rows.
    if (!Purchases->isVisibleTo(this) || isBillPayload(t) || isBankRowPayload(t) || isPaycheckPayload(t) ||
        field(t, 1).startsWith(u"from", Qt::CaseInsensitive))
        return;
    if (field(t, 6).isEmpty()) return;
    const BillDraft bill{field(t, 1), field(t, 2), field(t, 4), field(t, 6), field(t, 3), std::nullopt};
    if (pendingWindows().billDraft) pendingWindows().billDraft(bill);
}

bool LedgerWindow::Canvas5_MouseDown() {
    form::setCanvasPicture(Canvas5, unpaidDim());
    return true;
}

void LedgerWindow::Canvas5_MouseUp(QWidget* control) {
    control->setCursor(Qt::WaitCursor);
    showBillsWindow();
    control->unsetCursor();
}

bool LedgerWindow::BillsToPay_MouseDown() {
    return true;
}

void LedgerWindow::TheDot_Opening() {}

void LedgerWindow::billsToPayIndication() {
    // Element 0 of the bills is a placeholder, not a bill.
    const int waiting = std::max(0, int(unpaidbills.size()) - 1);
    BillsToPay->setText(QString::number(waiting));
    BillsToPay->setVisible(waiting > 0);
    PayDot->setVisible(waiting > 0);
}
