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
    showCashBalance(book().cashBalance());
}

void LedgerWindow::showCashBalance(Money balance) {
    CashBalance->setText(QStringLiteral("Cash Balance:  ") + balanceFigure(balance));
}

void LedgerWindow::bankTotal() {
    CashBalance->setText(QStringLiteral("Bank Balance:  ") + balanceFigure(book().bankBalance()));
}

void LedgerWindow::showZeroBalance() {
    CashBalance->setText(QStringLiteral("Cash Balance:  ") + balanceFigure(Money()));
}

void LedgerWindow::refreshBalance() {
    if (BankButton->isChecked())
        bankTotal();
    else
        cashTotal();
}
