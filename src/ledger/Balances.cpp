// The bank and cash balances of the main window.

#include "app/App.h"
#include "book/Money.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"

#include <QCheckBox>
#include <QLabel>

Money LedgerWindow::bankRowAmount(int row) const {
    // A row with a check counts only as the check; its deposit cell is not looked at.
    const QString check = Cash->cell(row, 4);
    if (!check.isEmpty()) return -readAmount(check);
    return readAmount(Cash->cell(row, 5));
}

void LedgerWindow::cashTotal() {
    Money total;
    for (int r = 0; r < Cash->rowCount(); ++r)
        total += bankRowAmount(r);
    const QString prefix = App::instance() ? App::instance()->currencySymbol : QString();
    CashBalance->setText(QStringLiteral("Cash Balance:  ") + prefix + formatMask(total, Mask::Statement));
}

void LedgerWindow::bankTotal() {
    Money total;
    for (int r = 0; r < Cash->rowCount(); ++r)
        if (Cash->cellCheck(r)) total += bankRowAmount(r);
    const QString prefix = App::instance() ? App::instance()->currencySymbol : QString();
    CashBalance->setText(QStringLiteral("Bank Balance:  ") + prefix + formatMask(total, Mask::Statement));
}

void LedgerWindow::refreshBalance() {
    if (BankButton->isChecked())
        bankTotal();
    else
        cashTotal();
}
