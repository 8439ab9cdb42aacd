#include "ledger/LedgerWindow.h"

#include "app/App.h"
#include "ledger/JnlBox.h"
#include "storage/Database.h"

LedgerWindow::LedgerWindow() : ledger(std::make_unique<Database>()) {
    setObjectName(QStringLiteral("LedgerWindow"));
    installMenuBar();
    resize(780, 480);
    setMinimumSize(720, 360);
    setWindowTitle(QStringLiteral("Untitled"));
    buildForm();
    registerMenuHandlers();
    saveIndication();
    Event_Opening();
}

LedgerWindow::~LedgerWindow() = default;

QList<JnlBox*> LedgerWindow::journals() const {
    return {Cash, General, Sales, Retail, Purchases, Folios};
}

JnlBox* LedgerWindow::journal(const QString& name) const {
    for (JnlBox* j : journals())
        if (j->objectName() == name) return j;
    return nullptr;
}
