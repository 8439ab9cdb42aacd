/*
 * Builds menu bars from one constant table and finds their items by name. The constructor builds
 * the top-level menus one after another; buildMenu picks a menu's rows out of the table and add
 * turns each row into a menu, a separator or a command, filing it in the lookup tables. A chosen
 * command leaves the bar as commandTriggered with its name, and a menu about to open as
 * aboutToOpen, so the bar itself carries out no command. The order of the rows matters, since a
 * menu has to exist before anything is added to it.
 */
#include "app/MenuBar.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {
constexpr MenuItemKind Quit = MenuItemKind::Quit;
constexpr MenuItemKind AppItem = MenuItemKind::Application;
constexpr MenuItemKind Prefs = MenuItemKind::Preferences;
constexpr MenuItemKind Plain = MenuItemKind::Plain;

// name, caption, shortcut, parent, auto-enabled, visible, kind, submenu
const QList<MenuItemDef> kMenus = {
    {"FileMenu", "&File", "", nullptr},
    {"FileNew", "New", "Ctrl+N", "FileMenu"},
    {"FileOpen", "Open...", "Ctrl+O", "FileMenu"},
    {"FileClose", "Close", "Ctrl+W", "FileMenu"},
    {"UntitledSeparator", "-", "", "FileMenu"},
    {"FileSave", "Save", "Ctrl+S", "FileMenu"},
    {"FileSaveAs", "Save As...", "", "FileMenu"},
    {"UntitledSeparator0", "-", "", "FileMenu"},
    {"FileRevert", "Revert", "", "FileMenu"},
    {"UntitledSeparator17", "-", "", "FileMenu"},
    {"FileImport", "Import...", "", "FileMenu"},
    {"FileExport", "Export...", "", "FileMenu"},
    {"UntitledSeparator1", "-", "", "FileMenu"},
    {"FilePageSetup", "Page Setup...", "", "FileMenu"},
    {"FilePrint", "Print...", "", "FileMenu"},
    {"UntitledSeparator2", "-", "", "FileMenu"},
    {"FileQuit", "E&xit", "Ctrl+Q", "FileMenu", true, true, Quit},

    {"EditMenu", "&Edit", "", nullptr},
    {"EditUndo", "&Undo", "Ctrl+Z", "EditMenu"},
    {"EditSeparator1", "-", "", "EditMenu"},
    {"EditCut", "Cu&t", "Ctrl+X", "EditMenu"},
    {"EditCopy", "&Copy", "Ctrl+C", "EditMenu"},
    {"EditPaste", "&Paste", "Ctrl+V", "EditMenu"},
    {"EditClear", "&Delete", "", "EditMenu"},
    {"EditSeparator2", "-", "", "EditMenu"},
    {"EditSelectAll", "Select All", "Ctrl+A", "EditMenu"},
    {"UntitledSeparator3", "-", "", "EditMenu"},
    {"EditFind", "Find...", "Ctrl+F", "EditMenu"},
    {"EditFindAgain", "Find Again", "Ctrl+G", "EditMenu"},
    {"UntitledSeparator4", "-", "", "EditMenu"},

    {"Entree", "Entry", "", nullptr},
    {"EntryCash", "Bank", "Ctrl+E", "Entree", false},
    {"UntitledSeparator11", "-", "", "Entree"},
    {"EntryInvoice", "Invoice", "", "Entree", false},
    {"EntryReceipts", "Cash", "", "Entree", false},
    {"EntryGeneral", "General", "", "Entree", false},
    {"EntryPurchase", "Purchase", "", "Entree", false},
    {"EntryPayroll", "Payroll", "", "Entree", false},
    {"EntryFolio", "Folio", "", "Entree", false},

    {"LedgerMenu", "Ledger", "", nullptr},
    {"LedgerInfo", "Info...", "", "LedgerMenu"},
    {"LedgerSecurity", "Security...", "", "LedgerMenu"},
    {"UntitledSeparator5", "-", "", "LedgerMenu"},
    {"LedgerChart", "Account Chart", "", "LedgerMenu"},
    {"LedgerJobList", "Job List", "", "LedgerMenu"},
    {"LedgerPrices", "Prices", "", "LedgerMenu", true, false},
    {"UntitledSeparator6", "-", "", "LedgerMenu"},
    {"LedgerQuery", "Query...", "", "LedgerMenu"},
    {"LedgerSort", "Sort", "", "LedgerMenu", true, true, Plain, true},
    {"SortbyDate", "by Date", "", "LedgerSort"},
    {"SortbyDescription", "by Description", "", "LedgerSort"},
    {"SortbyJournal", "by Journal", "", "LedgerSort"},
    {"SortbyAccount", "by Account", "", "LedgerSort"},
    {"UntitledSeparator7", "-", "", "LedgerMenu"},
    {"LedgerYearEnd", "Year End...", "", "LedgerMenu"},

    {"ReportMenu", "Report", "", nullptr},
    {"ReportBankReconcilement", "Bank Reconcilement", "", "ReportMenu"},
    {"UntitledSeparator18", "-", "", "ReportMenu"},
    {"ReportAccountsReceivable", "Accounts Receivable", "", "ReportMenu"},
    {"ReportSalesTax", "Sales Tax...", "", "ReportMenu"},
    {"UntitledSeparator8", "-", "", "ReportMenu"},
    {"ReportAccountsPayable", "Accounts Payable...", "", "ReportMenu"},
    {"UntitledSeparator19", "-", "", "ReportMenu"},
    {"ReportPayroll", "Payroll", "", "ReportMenu", true, true, Plain, true},
    {"PayrollEmployees", "Employees", "", "ReportPayroll"},
    {"UntitledSeparator15", "-", "", "ReportPayroll"},
    {"PayrollJournal", "Journal...", "", "ReportPayroll"},
    {"PayrollQuarterly", "Quarterly...", "", "ReportPayroll"},
    {"UntitledSeparator16", "-", "", "ReportPayroll"},
    {"PayrollPostMonth", "Post Month...", "", "ReportPayroll"},
    {"UntitledSeparator9", "-", "", "ReportMenu"},
    {"ReportTrialBalance", "Trial Balance...", "", "ReportMenu"},
    {"ReportBalanceSheet", "Balance Sheet...", "", "ReportMenu"},
    {"ReportIncomeStatement", "Income Statement...", "", "ReportMenu"},
    {"UntitledSeparator10", "-", "", "ReportMenu"},
    {"ReportMonthsBudget", "Month's Budget", "", "ReportMenu"},
    {"ReportDynamicBudget", "Dynamic Budget", "", "ReportMenu"},
    {"ReportMonthToMonth", "Month To Month", "", "ReportMenu", true, true, Plain, true},
    {"MonthToMonthAll", "All Accounts", "", "ReportMonthToMonth"},
    {"MonthToMonthBalance", "Balance Sheets", "", "ReportMonthToMonth"},
    {"MonthToMonthIncome", "Income Statements", "", "ReportMonthToMonth"},

    {"WindowMenu", "Window", "", nullptr},
    {"WindowMinimize", "Minimize", "", "WindowMenu"},
    {"WindowZoom", "Zoom", "", "WindowMenu"},
    {"UntitledSeparator12", "-", "", "WindowMenu"},
    {"WindowBringAlltoFront", "Bring All to Front", "", "WindowMenu"},

    {"HelpMenu", "&Help", "", nullptr},
    {"HelpKestolHelp", "Kestol Help", "", "HelpMenu"},
    {"UntitledSeparator13", "-", "", "HelpMenu"},
    {"HelpKestolManual", "Kestol Manual", "", "HelpMenu"},
    {"HelpSupportDownloads", "Support Downloads", "", "HelpMenu", true, true, Plain, true},
    {"SupportDownloadsTarnVideoSample", "Tarn Video Sample", "", "HelpSupportDownloads"},
    {"SupportDownloadsSampleVoucherChecl", "Sample Voucher Check", "", "HelpSupportDownloads"},
    {"SupportDownloadsPayrollTaxTables", "Payroll Tax Tables", "", "HelpSupportDownloads"},
    {"HelpAccountChartBuilder", "Account Chart Builder...", "", "HelpMenu"},
    {"HelpSupportRequest", "Support Request...", "", "HelpMenu"},
    {"UntitledSeparator14", "-", "", "HelpMenu"},
    {"HelpWhatsNewinthisVersion", "What's New in this Version?", "", "HelpMenu"},
    {"HelpAboutKestol", "About Kestol...", "", "HelpMenu", true, true, AppItem},
    {"HelpSettings", "Settings...", "Ctrl+;", "HelpMenu", true, true, Prefs},
};

// The form in which names are stored and looked up. Each insert and each lookup must go through
// it, or the name is not found. Two rows whose names differ only in letter case would share one
// key, and the later one would replace the earlier.
QString key(const QString& name) {
    return name.toLower();
}
} // namespace

const QList<MenuItemDef>& menuDefinition() {
    return kMenus;
}

// The order of these calls is the order of the menus in the bar, from left to right.
MainMenuBar::MainMenuBar(QWidget* parent) : QMenuBar(parent) {
    setObjectName(QStringLiteral("MainMenuBar"));
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
}

void MainMenuBar::Untitled0() {
    buildMenu("FileMenu");
}
void MainMenuBar::Untitled1() {
    buildMenu("EditMenu");
}
void MainMenuBar::Untitled2() {
    buildMenu("Entree");
}
void MainMenuBar::Untitled3() {
    buildMenu("LedgerMenu");
}
void MainMenuBar::Untitled4() {
    buildMenu("ReportMenu");
}
void MainMenuBar::Untitled5() {
    buildMenu("WindowMenu");
}
void MainMenuBar::Untitled6() {
    buildMenu("HelpMenu");
}

// Adds one top-level menu with all its rows. A row without a parent switches inMenu on or off, so
// a menu's rows are those between its own header and the next one. For "EditMenu", the File rows
// are skipped, EditMenu switches it on and Entree switches it off again. A new row must therefore
// stand inside the block of its top-level menu, whatever parent it names.
void MainMenuBar::buildMenu(const char* menuName) {
    bool inMenu = false;
    for (const MenuItemDef& def : kMenus) {
        if (!def.parent) {
            inMenu = qstrcmp(def.name, menuName) == 0;
            if (inMenu) add(def);
            continue;
        }
        if (inMenu) add(def);
    }
}

// Makes the action for one row and files it under its name. The parent is looked up among the
// menus made so far and used without a check, so a submenu's header row must come before its
// children: LedgerSort before SortbyDate. The submenu flag alone makes a row a submenu; having
// children does not.
QAction* MainMenuBar::add(const MenuItemDef& def) {
    const QString name = QString::fromLatin1(def.name);
    QAction* action = nullptr;
    if (!def.parent || def.submenu) {
        auto* menu = new QMenu(QString::fromUtf8(def.caption), this);
        menu->setObjectName(name);
        // Submenus are connected too, so opening Ledger and then Sort sends the signal twice.
        connect(menu, &QMenu::aboutToShow, this, &MainMenuBar::aboutToOpen);
        if (!def.parent)
            addMenu(menu);
        else
            m_menus.value(key(QString::fromLatin1(def.parent)))->addMenu(menu);
        m_menus.insert(key(name), menu);
        // A menu is filed by its own action, so item() finds headers as well as commands.
        action = menu->menuAction();
    } else {
        QMenu* parentMenu = m_menus.value(key(QString::fromLatin1(def.parent)));
        if (qstrcmp(def.caption, "-") == 0) {
            // A separator gets no shortcut, role or connection and stays out of m_commands, but it
            // is still filed by name below. That is why separators need distinct names.
            action = parentMenu->addSeparator();
        } else {
            action = parentMenu->addAction(QString::fromUtf8(def.caption));
            if (*def.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(def.shortcut)));
            // On macOS, Qt moves actions with the quit, about and preferences roles into the
            // application menu. A new action's default role lets Qt guess from its caption, so
            // plain commands are given NoRole to keep them in the menu the table names.
            switch (def.kind) {
            case MenuItemKind::Quit:
                action->setMenuRole(QAction::QuitRole);
                break;
            case MenuItemKind::Application:
                action->setMenuRole(QAction::AboutRole);
                break;
            case MenuItemKind::Preferences:
                action->setMenuRole(QAction::PreferencesRole);
                break;
            case MenuItemKind::Plain:
                action->setMenuRole(QAction::NoRole);
                break;
            }
            // The name is captured by value because the connection outlives this call. Receivers
            // get it in the table's spelling, "FileNew", and not as the lower-case key.
            connect(action, &QAction::triggered, this, [this, name] { Q_EMIT commandTriggered(name); });
            m_commands.append(action);
        }
    }
    action->setObjectName(name);
    // A row marked invisible, such as LedgerPrices, is still built and can be found by name and
    // shown later.
    action->setVisible(def.visible);
    m_items.insert(key(name), action);
    // This is the address of the row inside kMenus, so def must refer to the table's own row and
    // never to a local copy. The list is constant, so the address stays good.
    m_defs.insert(key(name), &def);
    return action;
}

// The QPointer turns null if the bar is deleted, and the next call then builds a new one, so an
// action kept from the old bar must not be used again. As a widget, the bar needs the QApplication
// to exist before the first call.
MainMenuBar* MainMenuBar::application() {
    static QPointer<MainMenuBar> bar;
    if (!bar) bar = new MainMenuBar(nullptr);
    return bar;
}

// Null for a name that is not in the table.
QAction* MainMenuBar::item(const QString& name) const {
    return m_items.value(key(name));
}

const MenuItemDef* MainMenuBar::definition(const QString& name) const {
    return m_defs.value(key(name));
}

// Null for commands and separators as well, since only menus and submenus are filed here.
QMenu* MainMenuBar::menu(const QString& name) const {
    return m_menus.value(key(name));
}

// In build order, hidden commands included.
QList<QAction*> MainMenuBar::commands() const {
    return m_commands;
}

bool MainMenuBar::isHeader(QAction* action) const {
    return action && action->menu() != nullptr;
}

// Reaches into the application's bar only. Each bar has actions of its own, so enabling an item
// here leaves the same item in a window's bar unchanged.
QAction* MenuItems::item(const char* name) {
    return MainMenuBar::application()->item(QString::fromLatin1(name));
}
