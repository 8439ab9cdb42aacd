/*
 * Takes a test from one book to the next by closing the old main window and making a new one, and
 * saves or opens files through the window's own commands. newFlag is raised for the closing only,
 * and openBookFile sets its request before the window is replaced, since openFile comes after.
 */
#include "support/BookBuilder.h"

#include "app/App.h"
#include "ledger/LedgerWindow.h"
#include "support/Harness.h"

void closeAllButTheMainWindow() {
    for (QWidget* w : App::instance()->windowList())
        if (w != LedgerWindow::existing()) w->close();
}

void closeEveryWindow() {
    App* app = App::instance();
    closeAllButTheMainWindow();
    if (LedgerWindow* main = LedgerWindow::existing()) {
        main->setChanged(false);
        app->newFlag = true;
        main->close();
        app->newFlag = false;
    }
    spin();
}

LedgerWindow* freshMainWindow(bool closeOtherWindows) {
    App* app = App::instance();
    if (closeOtherWindows) closeAllButTheMainWindow();
    if (LedgerWindow* old = LedgerWindow::existing()) {
        old->book().setChanged(false);
        // A pending request keeps the closing from ending the program.
        const bool newFlag = app->newFlag;
        app->newFlag = true;
        old->close();
        app->newFlag = newFlag;
    }
    spin(0);
    app->aDropItem.clear();
    return LedgerWindow::instance();
}

void saveBookAs(LedgerWindow* w, const QString& path) {
    FileChooserStub chooser;
    // Queued before SaveFile, which asks for the path while it runs.
    chooser.queue(path);
    w->SaveFile(w->windowTitle(), true);
}

LedgerWindow* openBookFile(const QString& path) {
    App* app = App::instance();
    app->openFlag = true;
    app->openData = path;
    LedgerWindow* w = freshMainWindow();
    w->openFile();
    return w;
}
