// The main window's menu commands and their enabling.

#include "app/MenuBar.h"
#include "ledger/LedgerWindow.h"

void LedgerWindow::registerMenuHandlers() {}

void LedgerWindow::menuBarSelected(MainMenuBar& bar) {
    Q_UNUSED(bar);
}
