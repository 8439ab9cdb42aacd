// Main-window services the entry windows use.
#include "app/App.h"
#include "app/Pictures.h"
#include "book/Money.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ui/Form.h"

#include <QCheckBox>
#include <QLabel>

void LedgerWindow::checksToPrintIndication() {
    // The count belongs to the journal on screen: paychecks while the payroll journal
    // is shown, checks otherwise. Element 0 of each queue is a placeholder, not a check.
    const bool payroll = PayJnl && PayJnl->isVisibleTo(this);
    const int queued = std::max(0, int((payroll ? paycheckList : checkList).size()) - 1);
    if (TheDot) {
        form::setCanvasPicture(TheDot, payroll ? copperdot() : reddot());
        TheDot->setVisible(queued > 0);
    }
    if (ChecksToPrint) {
        ChecksToPrint->setText(QString::number(queued));
        ChecksToPrint->setVisible(queued > 0);
    }
}
