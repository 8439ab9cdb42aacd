// The bank and cash balances of the main window.

#include "app/App.h"
#include "book/Money.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"

#include <QCheckBox>
#include <QLabel>

Money LedgerWindow::bankRowAmount(int row) const {
    return book().bankRowAmount(row);
}

void LedgerWindow::cashTotal() {
    const Money total = book().cashBalance();
    const QString prefix = App::instance() ? App::instance()->currencySymbol : QString();
    CashBalance->setText(QStringLiteral("Cash Balance:  ") + prefix + formatMask(total, Mask::Statement));
}

void LedgerWindow::bankTotal() {
    const Money total = book().bankBalance();
    const QString prefix = App::instance() ? App::instance()->currencySymbol : QString();
    CashBalance->setText(QStringLiteral("Bank Balance:  ") + prefix + formatMask(total, Mask::Statement));
}

void LedgerWindow::refreshBalance() {
    if (BankButton->isChecked())
        bankTotal();
    else
        cashTotal();
}
