// The menu bar: which items are on for the front window and the focused text control,
// and where a chosen item goes.

#include "app/App.h"
#include "app/MenuBar.h"
#include "book/Text.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <optional>

// Keeps menu items matched to what can act on them and carries a chosen item to whoever handles
// it. Attaching a bar joins its two signals to the two halves: opening a menu runs the enabling
// pass, choosing an item runs the dispatch. Both ask the focused text control first for the six
// editing commands, then the front window, then the application. They share one routine for text
// controls, run either to test a command or to perform it, so an item's state and its effect
// follow the same rules.
MainMenuBar* App::menuBar() const {
    return MainMenuBar::application();
}

// The mark is kept on the bar itself, so attaching the same bar again does nothing. A second pair
// of connections would run each chosen command twice.
void App::attachMenuBar(MainMenuBar* bar) {
    if (bar->property("attached").toBool()) return;
    bar->setProperty("attached", true);
    connect(bar, &MainMenuBar::commandTriggered, this, [this](const QString& name) { dispatchMenu(name); });
    connect(bar, &MainMenuBar::aboutToOpen, this, [this, bar] { updateMenus(*bar); });
}

namespace {
// Standard editing of the focused text control serves the Edit commands.
QWidget* focusedEditor() {
    QWidget* f = QApplication::focusWidget();
    if (qobject_cast<QLineEdit*>(f) || qobject_cast<QTextEdit*>(f) || qobject_cast<QPlainTextEdit*>(f))
        return f;
    return nullptr;
}

enum class EditCommand { Undo, Cut, Copy, Paste, Clear, SelectAll };

// Names are compared in lower case, so "EditCopy" and "editcopy" give the same command. No value
// means the name is not an editing command, and the caller looks elsewhere.
std::optional<EditCommand> editCommand(const QString& name) {
    static const QHash<QString, EditCommand> commands{
        {QStringLiteral("editundo"), EditCommand::Undo},
        {QStringLiteral("editcut"), EditCommand::Cut},
        {QStringLiteral("editcopy"), EditCommand::Copy},
        {QStringLiteral("editpaste"), EditCommand::Paste},
        {QStringLiteral("editclear"), EditCommand::Clear},
        {QStringLiteral("editselectall"), EditCommand::SelectAll}};
    const auto it = commands.constFind(name.toLower());
    return it == commands.constEnd() ? std::nullopt : std::optional<EditCommand>(*it);
}

// The same rules for every kind of text control; only the calls differ.
bool selectionOf(QLineEdit* e) {
    return e->hasSelectedText();
}
bool undoOf(QLineEdit* e) {
    return e->isUndoAvailable();
}
bool anyTextOf(QLineEdit* e) {
    return !e->text().isEmpty();
}
// With nothing selected, del() removes the character after the cursor, so this relies on the
// caller having found Clear enabled, which needs a selection.
void clearSelectionOf(QLineEdit* e) {
    e->del();
}
template <class T> bool selectionOf(T* e) {
    return e->textCursor().hasSelection();
}
// The document keeps its undo history even in a read-only control, hence the second test.
template <class T> bool undoOf(T* e) {
    return e->document()->isUndoAvailable() && !e->isReadOnly();
}
// Select All therefore stays on in an empty multi-line control, while an empty line edit turns it
// off.
template <class T> bool anyTextOf(T*) {
    return true;
}
template <class T> void clearSelectionOf(T* e) {
    e->textCursor().removeSelectedText();
}

// Reports through `enabled` whether the command is possible now, then performs it unless
// `enablingOnly` is set. It performs without checking that state, so callers ask first. With text
// selected in a read-only control, Copy is on but Cut, Clear and Paste are off.
template <class T> bool editIn(T* e, EditCommand c, bool enablingOnly, bool* enabled) {
    const bool sel = selectionOf(e);
    const bool ro = e->isReadOnly();
    bool en = false;
    switch (c) {
    case EditCommand::Undo:
        en = undoOf(e);
        break;
    case EditCommand::Cut:
    case EditCommand::Clear:
        en = sel && !ro;
        break;
    case EditCommand::Copy:
        en = sel;
        break;
    case EditCommand::Paste:
        en = !ro;
        break;
    case EditCommand::SelectAll:
        en = anyTextOf(e);
        break;
    }
    if (enabled) *enabled = en;
    if (enablingOnly) return true;
    switch (c) {
    case EditCommand::Undo:
        e->undo();
        break;
    case EditCommand::Cut:
        e->cut();
        break;
    case EditCommand::Copy:
        e->copy();
        break;
    case EditCommand::Paste:
        e->paste();
        break;
    case EditCommand::Clear:
        clearSelectionOf(e);
        break;
    case EditCommand::SelectAll:
        e->selectAll();
        break;
    }
    return true;
}

// True means the command belongs to the editor, not that it is enabled or did anything; false
// leaves it to the windows and the application.
bool editorHandles(QWidget* editor, const QString& name, bool enablingOnly, bool* enabled = nullptr) {
    const std::optional<EditCommand> c = editCommand(name);
    if (!c) return false;
    if (auto* e = qobject_cast<QLineEdit*>(editor)) return editIn(e, *c, enablingOnly, enabled);
    if (auto* e = qobject_cast<QTextEdit*>(editor)) return editIn(e, *c, enablingOnly, enabled);
    if (auto* e = qobject_cast<QPlainTextEdit*>(editor)) return editIn(e, *c, enablingOnly, enabled);
    return false;
}
} // namespace

// Each pass starts afresh: an item without automatic enabling is turned off here and stays off
// unless a menuBarSelected below turns it on. The application's runs last, so its settings win
// over the front window's.
void App::updateMenus(MainMenuBar& bar) {
    WindowBase* front = frontWindow();
    QWidget* editor = focusedEditor();
    for (QAction* a : bar.commands()) {
        const QString name = a->objectName();
        const MenuItemDef* def = bar.definition(name);
        bool enabled = false;
        if (def && def->autoEnabled) {
            if (editor && editorHandles(editor, name, true, &enabled)) {
                // the editor's own state decides
            } else {
                enabled = (front && front->hasMenuHandler(name)) || hasMenuHandler(name);
            }
        }
        a->setEnabled(enabled);
    }
    if (front) front->menuBarSelected(bar);
    menuBarSelected(bar);
}

bool App::dispatchMenu(const QString& itemName) {
    if (QWidget* editor = focusedEditor()) {
        bool enabled = false;
        // A disabled editing command still ends here: Cut with nothing selected must not fall
        // through to a window's own handler of that name.
        if (editorHandles(editor, itemName, true, &enabled)) {
            if (enabled) editorHandles(editor, itemName, false);
            return true;
        }
    }
    if (WindowBase* front = frontWindow(); front && front->handleMenu(itemName)) return true;
    if (handleMenu(itemName)) return true;
    // Reached when no handler took the item; App::FileQuit returns false on purpose to get here.
    if (textEq(itemName, u"FileQuit")) {
        quitProgram();
        return true;
    }
    return false;
}

void App::menuBarSelected(MainMenuBar& bar) {
    auto enable = [&](const char* name, bool on) {
        // A bar without the named item is passed over, so one list serves bars with different
        // items.
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(on);
    };
    enable("HelpAboutKestol", true);
    enable("HelpSettings", true);
    enable("FileNew", true);
    enable("FileOpen", true);
    enable("FileQuit", true);
    enable("HelpKestolHelp", true);
    const QList<QWidget*> list = shownWindowList();
    if (list.size() > 1) {
        // The second window is the one WindowMinimize and WindowZoom act on, so its flags decide.
        QWidget* second = list[1];
        enable("WindowMinimize", second->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        enable("WindowZoom", second->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    } else {
        // Nothing stands behind the front window for these to act on.
        enable("WindowMinimize", false);
        enable("WindowZoom", false);
    }
    // Must come after the lines above, which have just turned New and Open on.
    if (aboutWindowOpen) {
        enable("FileNew", false);
        enable("FileOpen", false);
        enable("FileClose", true);
    }
}
