#pragma once

#include <QString>
#include <functional>

class KWindow;
class MainMenuBar;
class QPushButton;
class QuestionDialog;

// Commands the entry windows share with the main window.
namespace entry {
// Offers a command to the main window's own handler (the commands that open its other
// windows); reports it handled either way.
bool forwardToMain(const QString& itemName);
// File > Save and Save As from an entry window: saves the book the main window holds.
bool saveBook(bool saveAs);
// Ledger > Account Chart: the chart of accounts window, in the list size of the book's
// window settings.
bool showChart();
// Ledger > Job List.
bool showJobList();
// The window's enabling of File > Save: on only while the book has unsaved changes.
bool bookChanged();

// What every window that composes an entry (bank item, general entry, and the document
// windows above them) does alike.

// The buttons of a window opened on a posted entry: Delete shows, Post replaces.
void showReplaceButtons(QPushButton* post, QPushButton* remove);
// The tip of the Post button while it replaces a posted entry.
QString replaceButtonTip();

struct MenuChoices {
    // File > Print; none: the window has neither Print nor Page Setup.
    std::function<void()> print;
    bool jobList = true;
};
// File > Close, Save, Save As, Print and Page Setup; Ledger > Account Info, Chart,
// Job List and Price List.
void addMenuHandlers(KWindow* window, const MenuChoices& choices);
// Their enabling: Save while the book has unsaved changes, Print and Page Setup while
// the window may print.
void enableMenus(MainMenuBar& bar, bool printable, bool jobList = true);

// Asks with `asker` whether to discard the work of the window; `editing`: it holds a
// re-opened entry. Only OK discards; Cancel and the close box keep the work.
bool askDiscard(QuestionDialog& asker, bool editing);
} // namespace entry
