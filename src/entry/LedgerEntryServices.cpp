// Main-window services the entry windows use.
#include "app/App.h"
#include "app/Money.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"

#include <QCheckBox>
#include <QLabel>

void LedgerWindow::checksToPrintIndication() {
    // Element 0 of the queue is a placeholder, not a check.
    const int queued = int(checkList.size()) - 1;
    if (ChecksToPrint) {
        ChecksToPrint->setText(QString::number(qMax(queued, 0)));
        ChecksToPrint->setVisible(queued > 0);
    }
    if (TheDot) TheDot->setVisible(queued > 0);
}
