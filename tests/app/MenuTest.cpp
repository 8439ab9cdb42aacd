/*
 * Checks the menu table, the bars built from it and the way a command finds its handler. The first
 * three tests work without a window. The later ones show a MenuWindow, wait until it is active,
 * then trigger items, press shortcuts or call App, and the window's counters tell which handlers
 * ran. They share the one App instance and its window list, so they close their windows and call
 * spin() at the end. A flag changed on the window reaches the items only when the enabling step
 * runs again.
 */
#include "app/App.h"
#include "app/MenuBar.h"
#include "support/Harness.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {
// A window with a menu bar of its own and a few handlers, standing in for any of the
// program's windows.
class MenuWindow : public KWindow {
  public:
    // With ownBar false the window still has its handlers but no bar, which is the case where a
    // shortcut must come in through the application's bar.
    explicit MenuWindow(bool ownBar) {
        if (ownBar) installMenuBar();
        addMenuHandler(QStringLiteral("FileSave"), [this] {
            ++saves;
            return true;
        });
        // Spelled with a capital B here, while the tests ask for "SortbyDate": a lookup that
        // minded case would leave that item disabled and sorts at 0.
        addMenuHandler(QStringLiteral("SortByDate"), [this] {
            ++sorts;
            return true;
        });
        addMenuHandler(QStringLiteral("EntryCash"), [this] {
            ++bankEntries;
            return true;
        });
    }
    // The window's enabling step. EntryCash is set both ways, because having a handler does not
    // enable it. FileSave is only ever switched off here; it comes on because a handler for it is
    // found, and this step then overrides that.
    void menuBarSelected(MainMenuBar& bar) override {
        ++enablings;
        bar.item(QStringLiteral("EntryCash"))->setEnabled(allowBank);
        if (disableSave) bar.item(QStringLiteral("FileSave"))->setEnabled(false);
    }
    int saves = 0, sorts = 0, bankEntries = 0, enablings = 0;
    bool allowBank = false;
    bool disableSave = false;
};
} // namespace

class MenuTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void definitionHasSevenMenusAnd66Commands() {
        int menus = 0, commands = 0, separators = 0, submenus = 0;
        QStringList menuOrder;
        for (const MenuItemDef& d : menuDefinition()) {
            // The order of these checks matters: an entry without a parent counts as a menu
            // whatever else it holds, and a submenu header is taken out before the caption is
            // looked at. Only what is left over after the "-" captions counts as a command.
            if (!d.parent) {
                ++menus;
                menuOrder << QString::fromLatin1(d.caption);
            } else if (d.submenu) {
                ++submenus;
            } else if (qstrcmp(d.caption, "-") == 0) {
                ++separators;
            } else {
                ++commands;
            }
        }
        QCOMPARE(menus, 7);
        QCOMPARE(commands, 66);
        QCOMPARE(separators, 23);
        QCOMPARE(submenus, 4);
        QCOMPARE(menuOrder, (QStringList{"&File", "&Edit", "Entry", "Ledger", "Report", "Window", "&Help"}));
    }

    void shortcuts_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("shortcut");
        // The item name doubles as the row name, so a failure reports which item has the wrong
        // shortcut.
        for (auto [item, key] :
             std::initializer_list<std::pair<const char*, const char*>>{{"FileNew", "Ctrl+N"},
                                                                        {"FileOpen", "Ctrl+O"},
                                                                        {"FileClose", "Ctrl+W"},
                                                                        {"FileSave", "Ctrl+S"},
                                                                        {"EditUndo", "Ctrl+Z"},
                                                                        {"EditCut", "Ctrl+X"},
                                                                        {"EditCopy", "Ctrl+C"},
                                                                        {"EditPaste", "Ctrl+V"},
                                                                        {"EditSelectAll", "Ctrl+A"},
                                                                        {"EditFind", "Ctrl+F"},
                                                                        {"EditFindAgain", "Ctrl+G"},
                                                                        {"EntryCash", "Ctrl+E"},
                                                                        {"HelpSettings", "Ctrl+;"},
                                                                        {"FileQuit", "Ctrl+Q"},
                                                                        {"FileSaveAs", ""}})
            QTest::newRow(item) << QString::fromLatin1(item) << QString::fromLatin1(key);
    }
    void shortcuts() {
        QFETCH(QString, item);
        QFETCH(QString, shortcut);
        MainMenuBar bar;
        QCOMPARE(bar.item(item)->shortcut(), QKeySequence(shortcut));
    }

    void barMatchesDefinition() {
        MainMenuBar bar;
        // A bar's own actions are its top-level menus only, so this is 7 and not the number of
        // commands.
        QCOMPARE(bar.actions().size(), 7);
        QMenu* ledger = bar.menu(QStringLiteral("LedgerMenu"));
        QStringList captions;
        // Hidden actions are skipped, so the list is what a user would see, separators included.
        for (QAction* a : ledger->actions())
            if (a->isVisible()) captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(captions, (QStringList{"Info...", "Security...", "-", "Account Chart", "Job List", "-",
                                        "Query...", "Sort", "-", "Year End..."}));
        // Checked for existence first: the item must be in the bar and hidden, not left out of it.
        QVERIFY(bar.item(QStringLiteral("LedgerPrices")));
        QVERIFY(!bar.item(QStringLiteral("LedgerPrices"))->isVisible());
        QVERIFY(bar.menu(QStringLiteral("EditMenu"))->actions().last()->isSeparator());
        // Submenu entries are found by name although they are not children of a menu.
        QVERIFY(bar.item(QStringLiteral("PayrollJournal")));
        // Both spellings must lead to the same QAction, as pointers are compared here, not
        // captions.
        QCOMPARE(bar.item(QStringLiteral("payrolljournal")), bar.item(QStringLiteral("PayrollJournal")));
        // The same 66 as counted in the table, so separators and submenu headers must stay out of
        // commands().
        QCOMPARE(bar.commands().size(), 66);
        // The dynamic budget follows the month's budget in the Report menu.
        const QList<QAction*> report = bar.menu(QStringLiteral("ReportMenu"))->actions();
        const qsizetype monthsBudget = report.indexOf(bar.item(QStringLiteral("ReportMonthsBudget")));
        // indexOf() gives -1 for an action that is not in the menu, and at() must not be called
        // past the end; both are ruled out before the next entry is read.
        QVERIFY(monthsBudget >= 0 && monthsBudget + 1 < report.size());
        QCOMPARE(report.at(monthsBudget + 1), bar.item(QStringLiteral("ReportDynamicBudget")));
        QCOMPARE(report.at(monthsBudget + 1)->text(), QStringLiteral("Dynamic Budget"));
        // On macOS, Qt uses these roles to move the items into the application menu.
        QCOMPARE(bar.item(QStringLiteral("FileQuit"))->menuRole(), QAction::QuitRole);
        QCOMPARE(bar.item(QStringLiteral("HelpAboutKestol"))->menuRole(), QAction::AboutRole);
        QCOMPARE(bar.item(QStringLiteral("HelpSettings"))->menuRole(), QAction::PreferencesRole);
        // Two calls must give the same bar, not a new one each time, and MenuItems must hand out
        // the items of that shared bar.
        QCOMPARE(MainMenuBar::application(), MainMenuBar::application());
        QCOMPARE(MenuItems::FileNew(), MainMenuBar::application()->item(QStringLiteral("FileNew")));
    }

    void enablingFollowsHandlersAndWindowStep() {
        auto* w = new MenuWindow(true);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        MainMenuBar& bar = *w->ownMenuBar();
        App::instance()->updateMenus(bar);
        // Shows that the window's own step ran; how many times it ran is left open.
        QVERIFY(w->enablings > 0);
        QVERIFY(bar.item(QStringLiteral("FileSave"))->isEnabled());    // the window's handler
        QVERIFY(bar.item(QStringLiteral("SortbyDate"))->isEnabled());  // registered in another case
        QVERIFY(bar.item(QStringLiteral("FileNew"))->isEnabled());     // the application's handler
        QVERIFY(!bar.item(QStringLiteral("FileRevert"))->isEnabled()); // nobody handles it
        QVERIFY(!bar.item(QStringLiteral("EntryCash"))->isEnabled());  // not auto-enabled
        QVERIFY(bar.item(QStringLiteral("LedgerSort"))->isEnabled());  // headers stay enabled
        // Neither flag touches an item by itself. The next updateMenus() turns EntryCash from off
        // to on and FileSave from on to off, although FileSave still has its handler.
        w->allowBank = true;
        w->disableSave = true;
        App::instance()->updateMenus(bar);
        QVERIFY(bar.item(QStringLiteral("EntryCash"))->isEnabled());
        QVERIFY(!bar.item(QStringLiteral("FileSave"))->isEnabled());
        w->close();
        spin();
    }

    void commandGoesToFrontWindowThenApp() {
        auto* w = new MenuWindow(true);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Goes through the item in the window's own bar, as a click would; the calls below hand
        // the command name straight to App.
        w->ownMenuBar()->item(QStringLiteral("SortbyDate"))->trigger();
        QCOMPARE(w->sorts, 1);
        // Not handled by the window: the application's handler runs (Bring All to Front).
        QVERIFY(App::instance()->dispatchMenu(QStringLiteral("WindowBringAlltoFront")));
        // The result tells whether a handler was found: neither the window nor the application has
        // one for this command.
        QVERIFY(!App::instance()->dispatchMenu(QStringLiteral("FileRevert")));
        w->close();
        spin();
    }

    void shortcutRunsEnablingFirst() {
        auto* w = new MenuWindow(true);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Entry > Bank is enabled only by the window's enabling step.
        w->allowBank = false;
        // No updateMenus() is called in this test, so the key press itself has to bring the items
        // up to date. The first press must leave bankEntries at 0; after allowBank changes, the
        // second must bring it to 1, which an item still disabled from the first press would
        // prevent.
        QTest::keyClick(w, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(w->bankEntries, 0);
        w->allowBank = true;
        QTest::keyClick(w, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(w->bankEntries, 1);
        QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(w->saves, 1);
        // The reverse case: Save worked a moment ago, so an enabling state kept from that press
        // would raise saves to 2.
        w->disableSave = true;
        QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(w->saves, 1);
        w->close();
        spin();
    }

    void windowWithoutBarReachesApplicationBar() {
        auto* w = new MenuWindow(false);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(!w->ownMenuBar());
        QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        // Exactly 1: the window's handler is reached, and it does not run twice for one key press.
        QCOMPARE(w->saves, 1);
        w->close();
        spin();
    }

    void focusedFieldServesEditCommands() {
        auto* w = new MenuWindow(true);
        auto* field = new QLineEdit(w->content());
        field->setText(QStringLiteral("hello"));
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // MenuWindow registers no edit handlers, so Cut and Copy can be enabled only through the
        // focused field. Focus and selection must both be in place before updateMenus() runs.
        field->setFocus();
        field->selectAll();
        MainMenuBar& bar = *w->ownMenuBar();
        App::instance()->updateMenus(bar);
        QVERIFY(bar.item(QStringLiteral("EditCopy"))->isEnabled());
        QVERIFY(bar.item(QStringLiteral("EditCut"))->isEnabled());
        bar.item(QStringLiteral("EditCut"))->trigger();
        QCOMPARE(field->text(), QString());
        // The cut emptied the field and left nothing selected, so Copy has to go off at the next
        // update.
        App::instance()->updateMenus(bar);
        QVERIFY(!bar.item(QStringLiteral("EditCopy"))->isEnabled());
        w->close();
        spin();
    }

    void applicationEnablingOfWindowCommands() {
        App* app = App::instance();
        auto* front = new MenuWindow(true);
        auto* back = new KWindow;
        // Changing the flags of a visible widget hides it, so they are set before show(). There is
        // a minimize button but no maximize button, which is what the Minimize and Zoom checks
        // below depend on.
        back->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
        back->show();
        front->show();
        QVERIFY(QTest::qWaitForWindowActive(front));
        // Front window first: entry 1 is the window behind it, the one that Minimize acts on here.
        QCOMPARE(app->windowList().value(0), front);
        QCOMPARE(app->windowList().value(1), back);
        MainMenuBar& bar = *front->ownMenuBar();
        app->updateMenus(bar);
        QVERIFY(bar.item(QStringLiteral("WindowMinimize"))->isEnabled());
        QVERIFY(!bar.item(QStringLiteral("WindowZoom"))->isEnabled());
        app->dispatchMenu(QStringLiteral("WindowMinimize"));
        QVERIFY(back->isMinimized());
        QVERIFY(!front->isMinimized());
        // The flag is set by hand; no About window is opened. App outlives this test, so the flag
        // is put back below, or later tests would find New and Open disabled.
        app->aboutWindowOpen = true;
        app->updateMenus(bar);
        QVERIFY(!bar.item(QStringLiteral("FileNew"))->isEnabled());
        QVERIFY(!bar.item(QStringLiteral("FileOpen"))->isEnabled());
        QVERIFY(bar.item(QStringLiteral("FileClose"))->isEnabled());
        app->aboutWindowOpen = false;
        front->close();
        back->close();
        spin();
        // Only one window on screen (a hidden store behind it does not count): neither
        // Minimize nor Zoom, and the store stays hidden.
        auto* store = new KWindow;
        store->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
        // Once shown and then hidden, the store still stands second in windowList(). The length of
        // the list alone therefore cannot decide whether there is a window to minimize.
        store->show();
        store->hide();
        auto* only = new MenuWindow(true);
        only->show();
        QVERIFY(QTest::qWaitForWindowActive(only));
        QCOMPARE(app->windowList(), (QList<QWidget*>{only, store}));
        app->updateMenus(*only->ownMenuBar());
        QVERIFY(!only->ownMenuBar()->item(QStringLiteral("WindowMinimize"))->isEnabled());
        // Sent by name, past the disabled item, so the handler itself must leave the store alone:
        // minimizing a hidden widget with showMinimized() would bring it on screen.
        app->dispatchMenu(QStringLiteral("WindowMinimize"));
        QVERIFY(!store->isVisible());
        only->close();
        store->close();
        spin();
    }
};

KESTOL_TEST(MenuTest)
#include "MenuTest.moc"
