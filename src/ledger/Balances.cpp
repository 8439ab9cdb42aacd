// The bank and cash balances of the main window.

#include "app/App.h"
#include "app/Money.h"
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

namespace {
// The balance as the label shows it; a sum beyond the book's range says so, without a
// currency sign, rather than show a wrapped figure.
QString balanceFigure(Money total) {
    if (!total.isValid()) return OutOfRangeText.toString();
    const QString prefix = App::instance() ? App::instance()->currencySymbol : QString();
    return prefix + formatMask(total, Mask::Statement);
}
} // namespace

void LedgerWindow::cashTotal() {
    Money total;
    for (int r = 0; r < Cash->rowCount(); ++r)
        total += bankRowAmount(r);
    CashBalance->setText(QStringLiteral("Cash Balance:  ") + balanceFigure(total));
}

void LedgerWindow::bankTotal() {
    Money total;
    for (int r = 0; r < Cash->rowCount(); ++r)
        if (Cash->cellCheck(r)) total += bankRowAmount(r);
    CashBalance->setText(QStringLiteral("Bank Balance:  ") + balanceFigure(total));
}

void LedgerWindow::refreshBalance() {
    if (BankButton->isChecked())
        bankTotal();
    else
        cashTotal();
}
