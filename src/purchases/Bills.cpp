#include "purchases/Bills.h"

#include "book/Book.h"
#include "book/JournalLine.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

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
    const JournalLine check = billPayment(bill, QDateTime::currentDateTime(), ref);
    // A bill stored before its account was asked about (a book of an earlier version)
    // asks now, before its check is written.
    const QList<TypedAccount> fresh = book.accountsToCreate({check});
    if (!agreeToCreateAccounts(fresh)) return -1;
    if (!book.payBill(bill.record(), check)) return -1;
    book.createAccounts(fresh);

    JnlBox* cash = w.Cash;
    const int row = cash->lastIndex();
    cash->scrollTo(cash->model()->index(row, 0), QAbstractItemView::PositionAtTop);
    w.billsToPayIndication();
    billPaid(bill);
    return row;
}
