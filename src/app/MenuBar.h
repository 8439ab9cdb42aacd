#pragma once

#include <QHash>
#include <QList>
#include <QMenuBar>
#include <QString>

class QAction;
class QMenu;

enum class MenuItemKind { Plain, Quit, Application, Preferences };

// One entry of the menu definition. A null parent marks a menu of the bar; a parent
// that is itself an entry makes a submenu. Separators have the caption "-".
struct MenuItemDef {
    const char* name;
    const char* caption;
    const char* shortcut;
    const char* parent;
    bool autoEnabled = true;
    bool visible = true;
    MenuItemKind kind = MenuItemKind::Plain;
    bool submenu = false;
};

// The one menu definition, in build order; every menu bar of the program is built from it.
const QList<MenuItemDef>& menuDefinition();

// A menu bar built from the definition. The application keeps one that no window
// shows; each window that has a menu bar of its own builds another from the same
// definition, so every bar holds the same tree.
class MainMenuBar : public QMenuBar {
    Q_OBJECT
  public:
    explicit MainMenuBar(QWidget* parent = nullptr);

    // The application's bar, built on first use.
    static MainMenuBar* application();

    // Item by name, menus and submenu headers included; names ignore letter case.
    QAction* item(const QString& name) const;
    const MenuItemDef* definition(const QString& name) const;
    QMenu* menu(const QString& name) const;
    // Every command: items that are neither menus, submenu headers nor separators.
    QList<QAction*> commands() const;
    bool isHeader(QAction* action) const;

  Q_SIGNALS:
    void commandTriggered(const QString& name);
    // A menu of this bar is about to open; its items need their enabled state.
    void aboutToOpen();

  private:
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    void Untitled5();
    void Untitled6();
    void buildMenu(const char* menuName);
    QAction* add(const MenuItemDef& def);

    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, const MenuItemDef*> m_defs;
    QList<QAction*> m_commands;
};

// The application's menu items that windows without a bar of their own enable.
namespace MenuItems {
QAction* item(const char* name);
inline QAction* FileNew() {
    return item("FileNew");
}
inline QAction* FileOpen() {
    return item("FileOpen");
}
inline QAction* FileClose() {
    return item("FileClose");
}
inline QAction* FileSave() {
    return item("FileSave");
}
inline QAction* FileSaveAs() {
    return item("FileSaveAs");
}
inline QAction* FilePageSetup() {
    return item("FilePageSetup");
}
inline QAction* FilePrint() {
    return item("FilePrint");
}
inline QAction* FileQuit() {
    return item("FileQuit");
}
inline QAction* EntryCash() {
    return item("EntryCash");
}
inline QAction* EntryInvoice() {
    return item("EntryInvoice");
}
inline QAction* EntryReceipts() {
    return item("EntryReceipts");
}
inline QAction* EntryGeneral() {
    return item("EntryGeneral");
}
inline QAction* EntryPayroll() {
    return item("EntryPayroll");
}
inline QAction* LedgerInfo() {
    return item("LedgerInfo");
}
inline QAction* LedgerChart() {
    return item("LedgerChart");
}
inline QAction* LedgerJobList() {
    return item("LedgerJobList");
}
inline QAction* LedgerPrices() {
    return item("LedgerPrices");
}
inline QAction* ReportPayroll() {
    return item("ReportPayroll");
}
inline QAction* PayrollEmployees() {
    return item("PayrollEmployees");
}
inline QAction* PayrollJournal() {
    return item("PayrollJournal");
}
inline QAction* PayrollQuarterly() {
    return item("PayrollQuarterly");
}
inline QAction* PayrollPostMonth() {
    return item("PayrollPostMonth");
}
inline QAction* WindowMinimize() {
    return item("WindowMinimize");
}
inline QAction* WindowZoom() {
    return item("WindowZoom");
}
inline QAction* HelpKestolHelp() {
    return item("HelpKestolHelp");
}
inline QAction* HelpAboutKestol() {
    return item("HelpAboutKestol");
}
inline QAction* HelpSettings() {
    return item("HelpSettings");
}
} // namespace MenuItems
