/*
 * Carries out the menu commands that entry windows hand on, sets which items are enabled, and
 * words the Replace button and the discard question. The handlers that need the main window look
 * it up when the command comes, so they hold no pointer to it and still report the command handled
 * when there is none. The enabling of Save rests on bookChanged, which reads the main window's
 * flag each time enableMenus runs.
 */
#include "entry/EntryMenus.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "app/MenuBar.h"
#include "app/Window.h"
#include "book/Money.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Questions.h"

#include <QAction>
#include <QPushButton>

namespace entry {

bool forwardToMain(const QString& itemName) {
    if (LedgerWindow* main = LedgerWindow::existing()) main->handleMenu(itemName);
    return true;
}

bool saveBook(bool saveAs) {
    if (LedgerWindow* main = LedgerWindow::existing()) main->SaveFile(main->windowTitle(), saveAs);
    return true;
}

bool showChart() {
    LedgerWindow* main = LedgerWindow::existing();
    // The main window's own command when it has one; it knows the chart's settings.
    if (main && main->handleMenu(QStringLiteral("LedgerChart"))) return true;
    Chart* chart = Chart::instance();
    // A size of 0, from the settings or because there is no main window, leaves the chart's font
    // as it is; setPointSize needs a value above zero.
    if (const int size = main ? main->book().listTextSize() : 0; size > 0) {
        QFont f = chart->AccountChart->font();
        f.setPointSize(size);
        chart->AccountChart->setFont(f);
    }
    showInFront(chart);
    return true;
}

bool showJobList() {
    // The hook may be unset; the command then does nothing and still counts as handled.
    if (const auto& open = pendingWindows().jobList) open();
    return true;
}

bool bookChanged() {
    LedgerWindow* main = LedgerWindow::existing();
    return main && main->Changed;
}

// Works one way only: nothing here turns the buttons back to posting a new entry.
void showReplaceButtons(QPushButton* post, QPushButton* remove) {
    remove->setVisible(true);
    post->setText(QStringLiteral("Replace"));
    post->setToolTip(replaceButtonTip());
    post->setEnabled(true);
}

QString replaceButtonTip() {
    return QStringLiteral("Update original journal entry");
}

void addMenuHandlers(KWindow* window, const MenuChoices& choices) {
    for (const char* name : {"LedgerPrices", "LedgerInfo"}) {
        const QString item = QString::fromLatin1(name);
        // The handler captures its own copy of the name, since `item` ends with each turn of the
        // loop.
        window->addMenuHandler(item, [item] { return forwardToMain(item); });
    }
    if (choices.jobList)
        window->addMenuHandler(QStringLiteral("LedgerJobList"), [] { return showJobList(); });
    window->addMenuHandler(QStringLiteral("LedgerChart"), [] { return showChart(); });
    // Save acts on the book; what the form holds unposted stays in the window.
    window->addMenuHandler(QStringLiteral("FileSaveAs"), [] { return saveBook(true); });
    window->addMenuHandler(QStringLiteral("FileSave"), [] { return saveBook(false); });
    if (choices.print) {
        // The callback is copied into the handler because `choices` is only a reference and may be
        // gone when the user prints.
        window->addMenuHandler(QStringLiteral("FilePrint"), [print = choices.print] {
            print();
            return true;
        });
        window->addMenuHandler(QStringLiteral("FilePageSetup"), [] {
            App::instance()->PgSetup();
            return true;
        });
    }
    window->addMenuHandler(QStringLiteral("FileClose"), [window] {
        window->close();
        return true;
    });
}

void enableMenus(MainMenuBar& bar, bool printable, bool jobList) {
    // Each item is set either way: the dispatcher has enabled every item with a handler.
    auto enable = [&](const char* name, bool on = true) {
        // A bar that lacks the item is passed over without complaint.
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(on);
    };
    enable("FileClose");
    enable("FileSave", bookChanged());
    enable("FileSaveAs");
    enable("FilePageSetup", printable);
    enable("FilePrint", printable);
    for (const char* name : {"LedgerInfo", "LedgerChart", "LedgerPrices"})
        enable(name);
    if (jobList) enable("LedgerJobList");
}

bool askDiscard(QuestionDialog& asker, bool editing) {
    const QString word =
        editing
            ? asker.askBeforeLosing(QStringLiteral("Discard the changes made to this entry?"),
                                    QStringLiteral("The original entry in the journal will not be changed."))
            : asker.askBeforeLosing(QStringLiteral("Do you wish to discard this entry?"),
                                    QStringLiteral("This information will be permanently lost."));
    // Any answer other than OK, an empty one included, comes back as false and keeps the work.
    return textEq(word, u"OK");
}

} // namespace entry
