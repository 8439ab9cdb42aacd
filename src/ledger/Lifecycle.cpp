// The main window's life: a new book, the closing question, the changed indication.

#include "app/App.h"
#include "app/Text.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "storage/Database.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Confirmations.h"

#include <QLabel>

void LedgerWindow::newFile() {
    ledger = std::make_unique<Database>();
    Document.clear();
    CashBalance->setText(QStringLiteral("0.00"));
    Changed = false;
    saveIndication();
    for (QWidget* w : std::initializer_list<QWidget*>{Sales, Purchases, General, Retail, PayJnl, Folios})
        w->setVisible(false);
    Cash->setVisible(true);
    setWindowTitle(QStringLiteral("untitled"));
    setWindowTitle(QStringLiteral("New Bookkeeping File"));
    show();
}

bool LedgerWindow::cancelClosing(bool appQuitting) {
    Q_UNUSED(appQuitting);
    App* app = App::instance();
    app->closeOpenWindows();
    if (app->stopClosing) return true;
    if (!Changed) return false;
    const QString word = SaveChanges::ask(windowTitle());
    if (textEq(word, u"Save")) {
        SaveFile(windowTitle(), false);
        if (Changed) {
            // The save failed or was cancelled: the book stays.
            app->stopClosing = true;
            return true;
        }
        return false;
    }
    if (textEq(word, u"DontSave")) {
        Changed = false;
        saveIndication();
        return false;
    }
    app->stopClosing = true;
    return true;
}

void LedgerWindow::closing() {
    App* app = App::instance();
    if (!app->newFlag && !app->openFlag && !app->dropFlag) app->requestQuit();
}

void LedgerWindow::setChanged(bool changed) {
    Changed = changed;
    saveIndication();
}

void LedgerWindow::saveIndication() {
    Canvas6->setVisible(Changed);
    Canvas9->setVisible(!Changed);
}
