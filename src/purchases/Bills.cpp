#include "purchases/Bills.h"

#include "book/Book.h"
#include "book/JournalLine.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"

#include <QDateTime>

namespace {
JournalLines bankLines(const Journal* cash) {
    JournalLines lines;
    lines.reserve(cash->rowCount());
    for (int r = 0; r < cash->rowCount(); ++r)
        lines.append(cash->line(r));
    return lines;
}
} // namespace

int payDroppedBill(LedgerWindow& w, const QString& payload, BillPaidBy how) {
    if (!Bill::isPayload(payload)) return -1;
    const Bill bill = Bill::fromPayload(payload);
    if (!bill.amount.isValid() || bill.amount <= Money()) return -1;
    Book& book = w.book();
    const QString ref =
        how == BillPaidBy::Check ? nextCheckNumber(bankLines(book.Cash)) : QStringLiteral("Bnk");
    if (!book.payBill(bill.record(), billPayment(bill, QDateTime::currentDateTime(), ref))) return -1;

    JnlBox* cash = w.Cash;
    const int row = cash->lastIndex();
    cash->scrollTo(cash->model()->index(row, 0), QAbstractItemView::PositionAtTop);
    w.billsToPayIndication();
    billPaid(bill);
    return row;
}
