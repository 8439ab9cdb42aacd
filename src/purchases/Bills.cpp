#include "purchases/Bills.h"

#include "book/Book.h"
#include "book/JournalLine.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ui/dialogs/Notices.h"

#include <QDateTime>

int payDroppedBill(LedgerWindow& w, const QString& payload, BillPaidBy how) {
    if (!Bill::isPayload(payload)) return -1;
    const Bill bill = Bill::fromPayload(payload);
    if (!bill.amount.isValid() || bill.amount <= Money()) return -1;
    // A bill kept from before the account rule (or a stored book's) still has to name an
    // account the bank row may post to; it stays in the list to be put right.
    if (refusedAccount(bill.account, true)) return -1;
    Book& book = w.book();
    // A check takes the number past the largest in use, as the bank window proposes it.
    QString ref = QStringLiteral("Bnk");
    if (how == BillPaidBy::Check) {
        ref = nextCheckNumber(*book.Cash);
        if (ref.isEmpty()) ref = QStringLiteral("1");
    }
    if (!book.payBill(bill.record(), billPayment(bill, QDateTime::currentDateTime(), ref))) return -1;

    JnlBox* cash = w.Cash;
    const int row = cash->lastIndex();
    cash->scrollTo(cash->model()->index(row, 0), QAbstractItemView::PositionAtTop);
    w.billsToPayIndication();
    billPaid(bill);
    return row;
}
