/*
 * Gives the two check page windows their common frame: title, menu bar, Escape and the File
 * commands. Print goes to the derived class through the virtual printCheck.
 */
#include "purchases/CheckPageWindow.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "ledger/LedgerWindow.h"

#include <QAction>

CheckPageWindow::CheckPageWindow(const QString& title) {
    setWindowTitle(title);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    installMenuBar();
    // A page looked at and let go, as every other window of the program lets go of it.
    setEscapeCloses(true);
    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    addMenuHandler(QStringLiteral("FilePageSetup"), [] {
        App::instance()->PgSetup();
        return true;
    });
    addMenuHandler(QStringLiteral("FilePrint"), [this] {
        printCheck();
        return true;
    });
}

void CheckPageWindow::menuBarSelected(MainMenuBar& bar) {
    // The base class's menuBarSelected is not called, so these three items are all this override
    // enables; a name the bar lacks is skipped.
    for (const char* name : {"FileClose", "FilePageSetup", "FilePrint"})
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(true);
}

void CheckPageWindow::keepInBook(LedgerWindow& main) {
    main.setChanged(true);
    // Save is enabled directly, when the menu item exists.
    if (QAction* save = MenuItems::FileSave()) save->setEnabled(true);
}
