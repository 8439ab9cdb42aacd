// Main-window services the entry windows use.
#include "app/App.h"
#include "app/Money.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"

#include <QCheckBox>
#include <QLabel>

void LedgerWindow::bankTotal() {
    Money total;
    for (int r = 0; r < Cash->rowCount(); ++r)
        if (Cash->cellCheck(r)) total += readAmount(Cash->cell(r, 5)) - readAmount(Cash->cell(r, 4));
    const QString prefix = App::instance() ? App::instance()->currencySymbol : QString();
    CashBalance->setText(QStringLiteral("Bank Balance:  ") + prefix + formatMask(total, Mask::Statement));
}

void LedgerWindow::refreshBalance() {
    if (BankButton && BankButton->isChecked())
        bankTotal();
    else
        cashTotal();
}

void LedgerWindow::checksToPrintIndication() {
    // Element 0 of the queue is a placeholder, not a check.
    const int queued = int(checkList.size()) - 1;
    if (ChecksToPrint) {
        ChecksToPrint->setText(QString::number(qMax(queued, 0)));
        ChecksToPrint->setVisible(queued > 0);
    }
    if (TheDot) TheDot->setVisible(queued > 0);
}
