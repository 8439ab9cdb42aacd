/*
 * Follows a menu command through the main window: whether its item is enabled, whether the window
 * has a handler for its name, and what the handler then opens or calls. The tests pass item names
 * to handleMenu, or once through the application's dispatchMenu, and then look at real windows or
 * at recorders put into the shared pendingWindows(). Before each test init gives a fresh window.
 * Afterwards cleanup closes the windows that were opened and empties the slots, so nothing
 * recorded or left open reaches the next test.
 */
#include "CommandsFixture.h"

#include "app/MenuBar.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "folios/JobWindow.h"
#include "settings/Defaults.h"
#include "ui/dialogs/Notices.h"

#include <QAction>
#include <QLabel>
#include <QTest>

namespace {

// Items that must be enabled whatever journal is shown and whether or not the book has changed. A
// few of them, such as LedgerSort and ReportMonthToMonth, are not in the list of handlers checked
// further down.
const QStringList AlwaysEnabled{"FileSaveAs",
                                "FileExport",
                                "EditFind",
                                "EditFindAgain",
                                "HelpSettings",
                                "LedgerInfo",
                                "LedgerSecurity",
                                "LedgerChart",
                                "LedgerJobList",
                                "LedgerPrices",
                                "LedgerQuery",
                                "LedgerYearEnd",
                                "LedgerSort",
                                "SortbyDate",
                                "SortbyDescription",
                                "SortbyJournal",
                                "SortbyAccount",
                                "EntryCash",
                                "EntryInvoice",
                                "EntryReceipts",
                                "EntryGeneral",
                                "EntryPurchase",
                                "EntryPayroll",
                                "EntryFolio",
                                "ReportBankReconcilement",
                                "ReportAccountsReceivable",
                                "ReportSalesTax",
                                "ReportAccountsPayable",
                                "ReportTrialBalance",
                                "ReportBalanceSheet",
                                "ReportIncomeStatement",
                                "ReportMonthToMonth"};
// Items that are enabled only while the payroll journal is the one shown.
const QStringList PayrollItems{"ReportPayroll", "PayrollEmployees", "PayrollJournal", "PayrollQuarterly",
                               "PayrollPostMonth"};

void closeEntryWindows() {
    if (GenEntry* g = GenEntry::existing()) {
        // With the flag dropped first, the entry counts as unchanged when it is closed.
        g->Changed = false;
        g->close();
    }
    if (EntryWindow* e = EntryWindow::existing()) e->close();
    spin();
}

} // namespace

class MenuCommandsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { freshCommandsWindow(); }
    void cleanup() {
        // Answers still waiting go before any window is closed, so that none is spent on a
        // question raised by the closing.
        clearModalActions();
        closeEntryWindows();
        // existing() gives null for a window that was not made, so the pointer is tested before it
        // is used.
        for (QWidget* w : std::initializer_list<QWidget*>{JobWindow::existing(), Defaults::existing(),
                                                          FindMessage::existing()})
            if (w) w->close();
        spin();
        // The recorders set by a test refer to its local variables, which are gone by now.
        // Emptying all slots keeps a later command from calling them.
        pendingWindows() = PendingWindows{};
    }

    void enablingFollowsTheChangedFlagAndThePayrollJournal_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("saved, bank journal") << false << "Cash";
        QTest::newRow("changed, bank journal") << true << "Cash";
        QTest::newRow("saved, payroll journal") << false << "PayJnl";
        QTest::newRow("changed, folios") << true << "Folios";
        // An empty name stands for a window with no journal shown; the payroll items must be off
        // then as well.
        QTest::newRow("no journal shown") << false << "";
    }
    void enablingFollowsTheChangedFlagAndThePayrollJournal() {
        QFETCH(bool, changed);
        QFETCH(QString, shown);
        App* app = App::instance();
        LedgerWindow* w = LedgerWindow::instance();
        w->show();
        w->raise();
        w->activateWindow();
        showList(w, shown);
        w->setChanged(changed);
        MainMenuBar& bar = *w->ownMenuBar();
        // Every item wrongly set first, so each must be set by the enabling.
        for (QAction* a : bar.commands())
            a->setEnabled(false);
        // The payroll items start enabled, so the rows without the payroll journal prove that
        // updateMenus switches them off.
        for (const QString& name : PayrollItems)
            bar.item(name)->setEnabled(true);
        // Makes sure that the ledger is the front window before the menus are updated, so the
        // states read below belong to it. With another kind of window in front the cast gives null
        // and the test stops here.
        QCOMPARE(dynamic_cast<LedgerWindow*>(app->frontWindow()), w);
        app->updateMenus(bar);
        // Saving depends on the changed flag alone: "changed, folios" expects it enabled, "saved,
        // payroll journal" does not.
        QCOMPARE(bar.item(QStringLiteral("FileSave"))->isEnabled(), changed);
        // LedgerPrices is enabled too, but a hidden item never reads as enabled.
        for (const QString& name : AlwaysEnabled)
            QVERIFY2(bar.item(name)->isEnabled() || name == u"LedgerPrices", qPrintable(name));
        for (const QString& name : PayrollItems)
            QCOMPARE(bar.item(name)->isEnabled(), shown == u"PayJnl");
        // Commands the window handles but does not enable stay available.
        for (const char* name : {"FileRevert", "FileImport", "ReportMonthsBudget", "ReportDynamicBudget",
                                 "MonthToMonthAll", "MonthToMonthBalance", "MonthToMonthIncome"})
            QVERIFY2(bar.item(QString::fromLatin1(name))->isEnabled(), name);
    }

    void everyCommandHasItsHandler() {
        LedgerWindow* w = LedgerWindow::instance();
        // Handlers are looked up by these exact names, so an item that is renamed in the menu must
        // be renamed here and in the window's handlers too.
        const QStringList names{"FileSave",
                                "FileSaveAs",
                                "FileRevert",
                                "FileImport",
                                "FileExport",
                                "EditFind",
                                "EditFindAgain",
                                "EntryCash",
                                "EntryInvoice",
                                "EntryReceipts",
                                "EntryGeneral",
                                "EntryPurchase",
                                "EntryPayroll",
                                "EntryFolio",
                                "LedgerInfo",
                                "LedgerSecurity",
                                "LedgerChart",
                                "LedgerJobList",
                                "LedgerPrices",
                                "LedgerQuery",
                                "SortbyDate",
                                "SortbyDescription",
                                "SortbyJournal",
                                "SortbyAccount",
                                "LedgerYearEnd",
                                "ReportBankReconcilement",
                                "ReportAccountsReceivable",
                                "ReportSalesTax",
                                "ReportAccountsPayable",
                                "PayrollEmployees",
                                "PayrollJournal",
                                "PayrollQuarterly",
                                "PayrollPostMonth",
                                "ReportTrialBalance",
                                "ReportBalanceSheet",
                                "ReportIncomeStatement",
                                "ReportMonthsBudget",
                                "MonthToMonthAll",
                                "MonthToMonthBalance",
                                "MonthToMonthIncome",
                                "HelpSettings",
                                "ReportDynamicBudget",
                                "ReportMonthlyReport"};
        // Guards the list itself: a name lost in an edit would otherwise mean one check fewer
        // without any failure.
        QCOMPARE(names.size(), 43);
        // Asks only whether a handler exists and runs none of them, so no window or report opens
        // here.
        for (const QString& name : names)
            QVERIFY2(w->hasMenuHandler(name), qPrintable(name));
        // Left to the application or to other windows.
        for (const char* name : {"FileNew", "FileOpen", "FileQuit", "FileClose", "FilePrint", "EditCopy",
                                 "FilePageSetup", "HelpAboutKestol"})
            QVERIFY2(!w->hasMenuHandler(QString::fromLatin1(name)), name);
    }

    // Each row pairs a menu item with the text that the recorder of its slot writes. The texts
    // must match the names given to the recorders in the test below.
    void commandsReachTheirReports_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("reached");
        QTest::newRow("export") << "FileExport"
                                << "exportSelect";
        QTest::newRow("info") << "LedgerInfo"
                              << "entityWindow";
        QTest::newRow("prices") << "LedgerPrices"
                                << "loadPriceList";
        QTest::newRow("year end") << "LedgerYearEnd"
                                  << "closeBooks";
        QTest::newRow("reconcilement") << "ReportBankReconcilement"
                                       << "bankReconcilement";
        QTest::newRow("receivables") << "ReportAccountsReceivable"
                                     << "accountsReceivable";
        QTest::newRow("payables") << "ReportAccountsPayable"
                                  << "accountsPayable";
        QTest::newRow("month's budget") << "ReportMonthsBudget"
                                        << "monthlyBudget";
        // This item and ReportMonthsBudget lead to the same slot, so both expect the same text.
        QTest::newRow("monthly report") << "ReportMonthlyReport"
                                        << "monthlyBudget";
        QTest::newRow("dynamic budget") << "ReportDynamicBudget"
                                        << "budgetReport";
        // The three month to month items share one slot and differ in the kind passed to it. The
        // recorder writes the kind after "moToMo ", so a wrong kind fails just as a wrong slot
        // does.
        QTest::newRow("month to month, all") << "MonthToMonthAll"
                                             << "moToMo All";
        QTest::newRow("month to month, balance") << "MonthToMonthBalance"
                                                 << "moToMo BalanceSheet";
        QTest::newRow("month to month, income") << "MonthToMonthIncome"
                                                << "moToMo IncomeStatement";
        QTest::newRow("roster") << "PayrollEmployees"
                                << "printRoster";
        QTest::newRow("payroll journal") << "PayrollJournal"
                                         << "payrollJournalReport";
        QTest::newRow("quarterly") << "PayrollQuarterly"
                                   << "quarterlyReport";
        QTest::newRow("post month") << "PayrollPostMonth"
                                    << "monthEntry";
    }
    void commandsReachTheirReports() {
        QFETCH(QString, item);
        QFETCH(QString, reached);
        LedgerWindow* w = LedgerWindow::instance();
        QStringList calls;
        PendingWindows& p = pendingWindows();
        // Makes a recorder for slots that are given the ledger, and checks that it is this very
        // window by comparing addresses.
        auto onBook = [&](const char* name) {
            return [&calls, name, w](LedgerWindow& on) {
                // On a mismatch QCOMPARE returns from this lambda only, not from the test. The
                // name is then not recorded, so the comparison of the calls at the end fails as
                // well.
                QCOMPARE(&on, w);
                calls.append(QString::fromLatin1(name));
            };
        };
        // The same for slots that take no arguments.
        auto plain = [&](const char* name) {
            return [&calls, name] { calls.append(QString::fromLatin1(name)); };
        };
        p.exportSelect = plain("exportSelect");
        p.entityWindow = plain("entityWindow");
        p.loadPriceList = onBook("loadPriceList");
        p.closeBooks = onBook("closeBooks");
        p.bankReconcilement = onBook("bankReconcilement");
        p.accountsReceivable = onBook("accountsReceivable");
        p.accountsPayable = onBook("accountsPayable");
        p.monthlyBudget = onBook("monthlyBudget");
        p.budgetReport = onBook("budgetReport");
        // This slot has a second argument, so neither of the two makers above fits it.
        p.moToMo = [&calls](LedgerWindow&, const QString& kind) {
            calls.append(QStringLiteral("moToMo ") + kind);
        };
        p.printRoster = plain("printRoster");
        p.payrollJournalReport = plain("payrollJournalReport");
        p.quarterlyReport = plain("quarterlyReport");
        p.monthEntry = plain("monthEntry");
        QVERIFY(w->handleMenu(item));
        // The whole list is compared, so the command must reach its slot exactly once and none of
        // the other slots filled here.
        QCOMPARE(calls, QStringList{reached});
    }

    void commandsWithoutTheirWindowStillCountAsHandled() {
        LedgerWindow* w = LedgerWindow::instance();
        // The test fills no slot, so the handlers find theirs empty. One command is taken from
        // each kind of slot: without arguments, with the ledger, and with the ledger and a kind.
        for (const char* name : {"FileExport", "LedgerPrices", "MonthToMonthAll"})
            QVERIFY(w->handleMenu(QString::fromLatin1(name)));
    }

    void entryCommandsShowTheirJournalFirst() {
        App* app = App::instance();
        LedgerWindow* w = LedgerWindow::instance();
        w->show();
        // A check with ref 1041, so that the entry window has a last number to go on from; it must
        // offer 1042 below.
        addJournalRow(w->Cash, {"3/1/2024", "Supplies", "1041", "610", "10.00", "", "Bank", "Supplies"});
        // Another journal is shown first, so that the command has to switch to the bank journal
        // for the checks to pass.
        showList(w, QStringLiteral("General"));
        // This command goes through the application, while the others in this test are given to
        // the window directly.
        QVERIFY(app->dispatchMenu(QStringLiteral("EntryCash")));
        // The side bar must follow the journal: its current item has to be the second top-level
        // one, since the index counts from 0.
        QCOMPARE(w->SideBar->indexOfTopLevelItem(w->SideBar->currentItem()), 1);
        QVERIFY(w->Cash->isVisibleTo(w) && !w->General->isVisibleTo(w));
        QVERIFY(EntryWindow::existing() && EntryWindow::existing()->isVisible());
        QCOMPARE(EntryWindow::existing()->RefField->text(), QStringLiteral("1042"));
        // Closed before the next command, so that a leftover entry window does not stand in front
        // of the ledger.
        closeEntryWindows();

        w->activateWindow();
        QVERIFY(w->handleMenu(QStringLiteral("EntryGeneral")));
        QVERIFY(w->General->isVisibleTo(w));
        QVERIFY(GenEntry::existing() && GenEntry::existing()->isVisible());
        closeEntryWindows();

        // The payroll journal shown makes the payroll reports available.
        QVERIFY(w->handleMenu(QStringLiteral("EntryPayroll")));
        QVERIFY(w->PayJnl->isVisibleTo(w));
        // The items keep their state until the enabling runs again, so it is called by hand after
        // the change of journal.
        w->menuBarSelected(*w->ownMenuBar());
        QVERIFY(w->ownMenuBar()->item(QStringLiteral("PayrollJournal"))->isEnabled());

        // With the sales settings made, the openers go no further than their pending windows.
        w->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates");
        // Item names with the journal list that each must bring up. EntryReceipts belongs to the
        // list named Retail; the other names are closer to their items.
        const QList<QPair<QString, QString>> others{{"EntryInvoice", "Sales"},
                                                    {"EntryReceipts", "Retail"},
                                                    {"EntryPurchase", "Purchases"},
                                                    {"EntryFolio", "Folios"}};
        // The commands run one after another on the same window, so each has to switch away from
        // the journal shown by the one before.
        for (const auto& [item, list] : others) {
            QVERIFY(w->handleMenu(item));
            QVERIFY2(w->journal(list)->isVisibleTo(w), qPrintable(item));
        }
    }

    // The job list and the settings window stay open beside the ledger and are closed by cleanup.
    void windowCommandsOpenTheirWindows() {
        LedgerWindow* w = LedgerWindow::instance();
        QVERIFY(w->handleMenu(QStringLiteral("LedgerJobList")));
        QVERIFY(JobWindow::existing() && JobWindow::existing()->isVisible());
        QVERIFY(w->handleMenu(QStringLiteral("HelpSettings")));
        QVERIFY(Defaults::existing() && Defaults::existing()->isVisible());
        QVERIFY(w->handleMenu(QStringLiteral("LedgerChart")));
        QVERIFY(Chart::instance()->isVisible());
        // The chart is not among the windows that cleanup closes, so it is hidden here.
        Chart::instance()->hide();
        QString shown;
        // The answer is set up before the command, because a modal dialog holds handleMenu until
        // it is closed. The lambda notes which dialog came up and then presses a button to end it.
        whenModal([&shown](QWidget* d) {
            shown = d->objectName();
            click(d, QStringLiteral("PushButton2"));
        });
        QVERIFY(w->handleMenu(QStringLiteral("LedgerSecurity")));
        // If no dialog came up, the text is still empty and the comparison fails.
        QCOMPARE(shown, QStringLiteral("PassWSet"));
    }

    // Three reports that have nothing to work on in a new book; each must give the same message
    // instead of a report.
    void statementsOfAnEmptyBookSayItIsNew_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("balance sheet") << "ReportBalanceSheet";
        QTest::newRow("trial balance") << "ReportTrialBalance";
        QTest::newRow("sales tax") << "ReportSalesTax";
    }
    void statementsOfAnEmptyBookSayItIsNew() {
        QFETCH(QString, item);
        // A message still open from before would satisfy the wait below, so it is closed first and
        // the one found must come from this command.
        if (FindMessage* shown = FindMessage::existing()) shown->close();
        LedgerWindow* w = LedgerWindow::instance();
        QVERIFY(w->handleMenu(item));
        // The message may appear only after handleMenu has returned, so the test waits until it
        // exists and is visible before reading its text.
        QVERIFY(waitFor([] { return FindMessage::existing() && FindMessage::existing()->isVisible(); }));
        QCOMPARE(FindMessage::existing()->StaticText1->text(),
                 QStringLiteral("This file is new and no transactions have been added to it."));
    }
};

KESTOL_TEST(MenuCommandsTest)
#include "MenuCommandsTest.moc"
