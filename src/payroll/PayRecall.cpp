/*
 * Finds a paycheck in the open book's journal by its reference and hands its cells to the pay
 * entry window, or tells the user it is gone.
 */
#include "book/PaycheckAdvice.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "payroll/PayEntry.h"
#include "ui/dialogs/Notices.h"

void PayEntry::recallPaycheck(const QString& ref) {
    LedgerWindow* main = LedgerWindow::existing();
    // A summary or total row of the report names no paycheck.
    if (!main || ref.isEmpty()) return;
    const ListModel& payJnl = *main->book().PayJnl;
    int row = -1;
    for (int r = 0; r < payJnl.rowCount() && row < 0; ++r)
        if (textEq(payJnl.cell(r, PayCell::Ref), ref)) row = r;
    if (row < 0) {
        showNotice(QStringLiteral("The paycheck ") + ref +
                       QStringLiteral(" is no longer in the payroll journal."),
                   QStringLiteral("Run the payroll report again to see the paychecks it holds."));
        return;
    }
    // Asked only after the paycheck is found, so a reference no longer in the journal leaves
    // unfinished work alone.
    if (!mayDiscard()) {
        showInFront(this);
        return;
    }
    showPostedRow(payJnl.row(row).cells, false);
}
