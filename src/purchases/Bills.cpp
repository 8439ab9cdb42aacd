#include "purchases/Bills.h"

#include "book/JournalLine.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"

namespace {
JournalLines bankLines(const JnlBox* cash) {
    JournalLines lines;
    lines.reserve(cash->rowCount());
    for (int r = 0; r < cash->rowCount(); ++r)
        lines.append(JournalLine::fromCells(cash->model()->row(r).cells, cash->cellCheck(r), false));
    return lines;
}

void appendLines(JnlBox* list, const JournalLines& lines) {
    for (const JournalLine& line : lines)
        list->addRow(line.cells(list->isSales()), line.cleared);
}
} // namespace

int payDroppedBill(LedgerWindow& w, const QString& payload, BillPaidBy how) {
    if (!Bill::isPayload(payload)) return -1;
    const Bill bill = Bill::fromPayload(payload);
    if (bill.amount <= Money()) return -1;
    qsizetype at = -1;
    for (qsizetype i = 1; i < w.unpaidbills.size() && at < 0; ++i)
        if (!w.unpaidbills.at(i).isEmpty() && Bill::fromRecord(w.unpaidbills.at(i)) == bill) at = i;
    if (at < 0) return -1;
    w.unpaidbills.removeAt(at);

    JnlBox* cash = w.Cash;
    const QString ref = how == BillPaidBy::Check ? nextCheckNumber(bankLines(cash)) : QStringLiteral("Bnk");
    appendLines(cash, {billPayment(bill, QDate::currentDate(), ref)});
    const int row = cash->lastIndex();
    cash->scrollTo(cash->model()->index(row, 0), QAbstractItemView::PositionAtTop);

    w.refreshBalance();
    w.setChanged(true);
    w.billsToPayIndication();
    billPaid(bill);
    return row;
}
