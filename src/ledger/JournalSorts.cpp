// The main window's journal sorts: the journal shown by date, description, journal code
// or account, and the payroll journal by pay date.

#include "book/DateText.h"
#include "book/Text.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ui/ListBox.h"

namespace {

// Every journal list of the order that is shown gets the sort; the side bar shows one.
void sortShown(LedgerWindow& w, void (JnlBox::*sort)(SortMode), SortMode mode) {
    for (JnlBox* list : {w.Cash, w.Sales, w.General, w.Purchases, w.Retail, w.Folios})
        if (list->isVisibleTo(&w)) (list->*sort)(mode);
}

} // namespace

void LedgerWindow::sortByTheDate(SortMode mode) {
    sortShown(*this, &JnlBox::sortByDate, mode);
}

void LedgerWindow::sortByTheDescription(SortMode mode) {
    sortShown(*this, &JnlBox::sortByDescription, mode);
}

void LedgerWindow::sortByTheJournal(SortMode mode) {
    sortShown(*this, &JnlBox::sortByJournal, mode);
}

void LedgerWindow::sortByTheAccount(SortMode mode) {
    sortShown(*this, &JnlBox::sortByAccount, mode);
}

void LedgerWindow::sortPayrollByDate() {
    sortPayroll(*PayJnl->model());
}
