// The bank and cash balances of the main window.

#include "app/App.h"
#include "book/Money.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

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
    showBalance(QStringLiteral("Cash Balance:  "), balance);
}

void LedgerWindow::bankTotal() {
    showBalance(QStringLiteral("Bank Balance:  "), book().bankBalance());
}

void LedgerWindow::showZeroBalance() {
    showBalance(QStringLiteral("Cash Balance:  "), Money());
}

void LedgerWindow::showBalance(const QString& caption, Money total) {
    CashBalance->setText(caption + balanceFigure(total));
    fitBalance();
}

void LedgerWindow::fitBalance() {
    // A balance in the hundreds of millions, in parentheses, is wider than the form's
    // label: cut at its left, it would show "ash Balance:".
    constexpr int Gap = 8;
    const QRect place = CashBalance->geometry();
    const int needed =
        CashBalance->fontMetrics().horizontalAdvance(CashBalance->text()) + 2 * CashBalance->margin() + 2;
    const int room = place.right() - EditBtn->geometry().right() - Gap;
    const int width = std::max(BalanceLeastWidth, std::min(needed, room));
    if (width != place.width())
        CashBalance->setGeometry(place.right() + 1 - width, place.y(), width, place.height());
}

void LedgerWindow::refreshBalance() {
    if (BankButton->isChecked())
        bankTotal();
    else
        cashTotal();
}
