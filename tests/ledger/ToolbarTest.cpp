/*
 * Drives the ledger window's buttons, text-size arrows and search field by calling their handlers
 * directly, then checks which windows exist and what the lists, settings and fields hold. The
 * windows are reached through instance() and existing(), so state would carry from one test to the
 * next; each test therefore starts on a fresh ledger window and ends by closing what it opened.
 * Some commands end in a callback of pendingWindows(), which a test fills before the press to
 * record what was handed over. A modal dialog likewise needs its action queued first, and journal
 * rows must be in place before a command reads them.
 */
#include "CommandsFixture.h"

#include "book/Text.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "ledger/Commands.h"
#include "ledger/WindowSettings.h"
#include "reports/QueryDialog.h"
#include "reports/ReportWindow.h"
#include "ui/dialogs/Notices.h"

#include <QHeaderView>
#include <QTest>

namespace {

// Also called in the middle of tests that press a second button: the later checks that a window is
// absent hold only once the earlier one is gone. Actions queued for modal dialogs are dropped
// first, so none left over from a failed test can fire on a dialog of the next.
void closeWindows() {
    clearModalActions();
    if (GenEntry* g = GenEntry::existing()) {
        // Marked unchanged before close(), so the entry does not count as having edits when it
        // goes.
        g->Changed = false;
        g->close();
    }
    // existing() gives null for a window that was not opened, so the loop skips those.
    for (QWidget* w : std::initializer_list<QWidget*>{EntryWindow::existing(), ReportWindow::existing(),
                                                      FindMessage::existing(), ReportError::existing()})
        if (w) w->close();
    // Lets the events that the closes queued run before the caller looks at existing() again.
    spin();
}

// Holds the Alt key down on the main window while it lives.
class AltHeld {
  public:
    // windowHandle() is null until the widget has a native window, so the main window must be
    // shown before this is built. The handlers take no arguments, so the held key can reach them
    // only as the application's keyboard state, which this press sets.
    explicit AltHeld(QWidget* w) : m_window(w->windowHandle()) {
        QTest::keyPress(m_window, Qt::Key_Alt, Qt::AltModifier);
    }
    // Released without the modifier, so the next press in the same test is seen as one without
    // Alt.
    ~AltHeld() { QTest::keyRelease(m_window, Qt::Key_Alt, Qt::NoModifier); }

  private:
    // Not owned; the main window has to outlive the guard.
    QWindow* m_window;
};

// The folio of reference 31: two item lines, a discount, tax and the balance; another
// folio's line; the same reference on another date.
void fillFolios(JnlBox* folios) {
    // Cells run date, description, reference, account, debit, credit, journal, account name. An
    // item's description packs three parts: "Service call-1-85.00" is the name, 1 and the price
    // 85.00.
    addJournalRow(folios,
                  {"4/2/2024", "Service call-1-85.00", "31", "401", "", "85.00", "Folios", "Service"});
    // Two at 12.50 make the credit of 25.00, so price and amount differ here and a mix-up of the
    // two would show.
    addJournalRow(folios, {"4/2/2024", "Parts-2-12.50", "31", "402", "", "25.00", "Folios", "Parts"});
    // 10 % of the items' 110.00 is 11.00, a debit. Its description ends in a number like an
    // item's, yet it must not be copied as one.
    addJournalRow(folios, {"4/2/2024", "Discount-10", "31", "410", "11.00", "", "Folios", "Discounts"});
    addJournalRow(folios, {"4/2/2024", "Sales Tax-6", "31", "220", "", "6.60", "Folios", "Tax"});
    // Balances the folio: debits 11.00 + 105.60 and credits 85.00 + 25.00 + 6.60 are both 116.60.
    // This is row 4, which the Alt test selects by index, so new rows belong after it.
    addJournalRow(folios, {"4/2/2024", "Ames", "31", "110", "105.60", "", "Folios", "Receivables"});
    addJournalRow(folios, {"4/3/2024", "Other job-1-5.00", "32", "401", "", "5.00", "Folios", "Service"});
    addJournalRow(folios, {"5/9/2024", "T-shirt-3-9.00", "31", "401", "", "27.00", "Folios", "Service"});
}

} // namespace

// Qt Test runs init() before and cleanup() after every test function and every data row, also when
// a check has failed and returned early. No test may count on what another left behind.
class ToolbarTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { freshCommandsWindow(); }
    void cleanup() {
        closeWindows();
        // The callbacks set by the tests capture local variables by reference. They must be
        // replaced before another test runs, or a later press would write into variables that no
        // longer exist.
        pendingWindows() = PendingWindows{};
    }

    // ------------------------------------------------------------ new entry

    void folioCopyTakesTheItemLinesOnly() {
        LedgerWindow* w = LedgerWindow::instance();
        fillFolios(w->Folios);
        // Rows are matched by reference alone: the T-shirt of 5/9 comes along with the lines of
        // 4/2, while folio 32 stays out. "T-shirt-3-9.00" splits at its last two hyphens into
        // "T-shirt", 3 and 9.00, with 27.00 taken from the credit cell.
        const QList<FolioLine> lines = folioItemLines(*w->Folios, QStringLiteral("31"));
        const QList<FolioLine> expected{
            {"1", "Service call", "85.00", "85.00", "401", "Service"},
            {"2", "Parts", "12.50", "25.00", "402", "Parts"},
            // Read from the right: the hyphen of the item's own name stays in it.
            {"3", "T-shirt", "9.00", "27.00", "401", "Service"},
        };
        QCOMPARE(lines, expected);
        // A folio with only its balance row gives no line.
        QVERIFY(folioItemLines(*w->Folios, QStringLiteral("99")).isEmpty());
    }

    void newEntryButtonOpensTheShownJournalsEntry() {
        LedgerWindow* w = LedgerWindow::instance();
        w->show();
        addJournalRow(w->Cash, {"3/1/2024", "Rent", "2200", "601", "10.00", "", "Bank", "Rent"});
        addJournalRow(w->Cash, {"3/2/2024", "Deposit", "Dep", "401", "", "10.00", "Bank", "Sales"});
        showList(w, QStringLiteral("Cash"));
        w->BevelButton2_Pressed();
        QVERIFY(EntryWindow::existing() && EntryWindow::existing()->isVisible());
        // One more than 2200; the later row's reference "Dep" is no number and does not disturb
        // the count.
        QCOMPARE(EntryWindow::existing()->RefField->text(), QStringLiteral("2201"));
        QCOMPARE(EntryWindow::existing()->EnterButton->text(), QStringLiteral("Enter"));
        // Without this the bank entry window would still exist when the general journal's press is
        // checked for not opening one.
        closeWindows();
        showList(w, QStringLiteral("General"));
        w->BevelButton2_Pressed();
        QVERIFY(GenEntry::existing() && GenEntry::existing()->isVisible());
        QVERIFY(!EntryWindow::existing());
    }

    void altOnTheFoliosJournalStartsFromTheSelectedFolio() {
        LedgerWindow* w = LedgerWindow::instance();
        w->show();
        // AltHeld sends its key to the native window, which has to be on screen by then.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        fillFolios(w->Folios);
        showList(w, QStringLiteral("Folios"));
        // Sales settings made, so a blank folio asks for none.
        w->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates");
        QList<FolioLine> got;
        QDate dated;
        int calls = 0;
        // Called only when item lines are handed over, so a blank folio shows up as a count that
        // does not rise. The count also catches a second call, which the copied list alone would
        // hide.
        pendingWindows().copyFolioLines = [&](const QList<FolioLine>& lines, const QDate& date) {
            got = lines;
            dated = date;
            ++calls;
        };
        // The balance row selected: the folio's item lines come, dated today.
        w->Folios->setListIndex(4);
        {
            // The inner braces end the guard right after the press; Alt must be up again before
            // the next one.
            AltHeld alt(w);
            w->BevelButton2_Pressed();
        }
        QCOMPARE(calls, 1);
        QCOMPARE(dated, QDate::currentDate());
        // Service call, Parts and T-shirt: the selected row only supplies the reference 31, and
        // its own date does not limit the lines.
        QCOMPARE(got.size(), 3);
        QCOMPARE(got.value(0).description, QStringLiteral("Service call"));
        // Without a selected row, Alt opens a blank folio.
        w->Folios->setListIndex(-1);
        {
            AltHeld alt(w);
            w->BevelButton2_Pressed();
        }
        // Still the one call from the first press.
        QCOMPARE(calls, 1);
        // Without Alt, a blank folio too.
        w->Folios->setListIndex(4);
        w->BevelButton2_Pressed();
        QCOMPARE(calls, 1);
    }

    // ------------------------------------------------------------ edit

    void editReopensTheSelectedRowOrStartsANewEntry() {
        LedgerWindow* w = LedgerWindow::instance();
        w->show();
        setChartRows({{"601", "Rent"}, {"101", "Cash Account"}});
        addJournalRow(w->Cash, {"3/1/2024", "Landlord", "1001", "601", "500.00", "", "Bank", "Rent"});
        showList(w, QStringLiteral("Cash"));
        w->Cash->setListIndex(0);
        w->EditBtn_Pressed();
        EntryWindow* bank = EntryWindow::existing();
        QVERIFY(bank && bank->isVisible());
        // The button's text tells the two modes apart: "Replace" for a reopened row, "Enter" for a
        // new entry.
        QCOMPARE(bank->EnterButton->text(), QStringLiteral("Replace"));
        QCOMPARE(bank->RefField->text(), QStringLiteral("1001"));
        closeWindows();
        // Index -1 means no row is selected.
        w->Cash->setListIndex(-1);
        w->EditBtn_Pressed();
        // Fetched again through existing(), because the pointer in bank belongs to the window just
        // closed.
        QCOMPARE(EntryWindow::existing()->EnterButton->text(), QStringLiteral("Enter"));
        // A new entry continues from the row above: 1001 + 1.
        QCOMPARE(EntryWindow::existing()->RefField->text(), QStringLiteral("1002"));
        closeWindows();

        // Two rows of 80.00, debit and credit, form one entry through their shared reference J7.
        addJournalRow(w->General, {"3/4/2024", "Accrual", "J7", "601", "80.00", "", "Adjusting", "Rent"});
        addJournalRow(w->General,
                      {"3/4/2024", "Accrual", "J7", "101", "", "80.00", "Adjusting", "Cash Account"});
        showList(w, QStringLiteral("General"));
        // The entry's second row is selected, so reopening has to work from a row that is not the
        // entry's first.
        w->General->setListIndex(1);
        w->EditBtn_Pressed();
        QVERIFY(GenEntry::existing() && GenEntry::existing()->isVisible());
        QCOMPARE(GenEntry::existing()->Reference->text(), QStringLiteral("J7"));
        closeWindows();
    }

    void editOfEntriesWithoutTheirWindowYetReachesTheirSlot() {
        LedgerWindow* w = LedgerWindow::instance();
        QStringList posted;
        int payroll = 0;
        // Sales rows are handed over by journal name, row index, date and reference; paychecks go
        // through a separate callback that takes only a number.
        pendingWindows().reopenEntry = [&](const QString& code, int row, const QString& date,
                                           const QString& ref) {
            // The row number is turned into text so that one list comparison covers all four
            // values.
            posted = {code, QString::number(row), date, ref};
        };
        pendingWindows().reopenPaycheck = [&](int) { ++payroll; };
        addJournalRow(w->Sales, {"3/1/2024", "Ames", "51", "110", "20.00", "", "Sales", "Receivables"});
        addJournalRow(w->Sales, {"3/1/2024", "Lamp-1-20.00", "51", "401", "", "20.00", "Sales", "Sales"});
        showList(w, QStringLiteral("Sales"));
        w->Sales->setListIndex(1);
        w->EditBtn_Pressed();
        // Row 1 is the item line, passed as selected and not moved to the entry's first row.
        QCOMPARE(posted, (QStringList{"Sales", "1", "3/1/2024", "51"}));
        addPayRow(w, "3/15/2024", "Smith", "2201", "101");
        showList(w, QStringLiteral("PayJnl"));
        w->PayJnl->setListIndex(0);
        w->EditBtn_Pressed();
        QCOMPARE(payroll, 1);
    }

    // ------------------------------------------------------------ queries, chart, checks

    void removingAQueryForgetsIt() {
        LedgerWindow* w = LedgerWindow::instance();
        // Element 0 is an empty placeholder that is never listed, so child 0 of the tree is
        // element 1 here. Each query is its text, a tab and the field it searches.
        w->queryArray = QStringList{QString(), "rent\tDescription", "601\tAcct"};
        // Found by position: QUERIES is the tenth top-level item, so a change in the sidebar's
        // order has to be followed here.
        QTreeWidgetItem* queries = w->SideBar->topLevelItem(9);
        // The user opens QUERIES, which lists the remembered queries, and picks one.
        queries->setExpanded(true);
        QCOMPARE(queries->childCount(), 2);
        QTreeWidgetItem* rent = queries->child(0);
        QCOMPARE(rent->text(0), QStringLiteral("rent"));
        w->SideBar->setCurrentItem(rent);
        // Picking a query is what enables the remove button; after the removal it must be disabled
        // again.
        QVERIFY(w->BevelButton3->isEnabled());
        w->BevelButton3_Pressed();
        QCOMPARE(w->queryArray, (QStringList{QString(), "601\tAcct"}));
        QCOMPARE(queries->childCount(), 1);
        QVERIFY(!w->BevelButton3->isEnabled());
        // isVisibleTo() asks whether the canvas would show if the window did, so the check does
        // not need the window on screen.
        QVERIFY(w->Changed && w->Canvas6->isVisibleTo(w));
        // A selected row that matches no query changes nothing.
        w->setChanged(false);
        // Added to the tree alone; queryArray has no "gone" entry.
        auto* stray = new QTreeWidgetItem(queries, QStringList{"gone", "Description"});
        w->SideBar->setCurrentItem(stray);
        w->BevelButton3->setEnabled(true);
        w->BevelButton3_Pressed();
        // The placeholder and "601" make two elements, and the "601" and "gone" rows make two
        // children, so neither side lost anything.
        QCOMPARE(w->queryArray.size(), 2);
        QCOMPARE(queries->childCount(), 2);
        QVERIFY(!w->Changed);
        // The last one: only the placeholder stays.
        w->SideBar->setCurrentItem(queries->child(0));
        w->BevelButton3_Pressed();
        QCOMPARE(w->queryArray, QStringList{QString()});
    }

    void addQueryShowsTheQueryDialog() {
        LedgerWindow* w = LedgerWindow::instance();
        QString shown;
        // Queued before the press, because a modal dialog holds up the handler until it closes.
        // The action closes it and lets the press return.
        whenModal([&shown](QWidget* d) {
            shown = d->objectName();
            d->close();
        });
        w->BevelButton1_Pressed();
        QCOMPARE(shown, QueryDialog::instance()->objectName());
    }

    void chartButtonShowsTheChartAtTheRecordsSize() {
        LedgerWindow* w = LedgerWindow::instance();
        Chart* chart = Chart::instance();
        // With no record stored, the chart keeps the font it already has, 11 points.
        w->windowSettings.clear();
        QFont f = chart->AccountChart->font();
        f.setPointSize(11);
        chart->AccountChart->setFont(f);
        w->ChartBtn_Pressed();
        QVERIFY(chart->isVisible());
        QCOMPARE(chart->AccountChart->font().pointSize(), 11);
        chart->hide();
        // The text size is the fourth tab-separated field, 14 here, and it overrides the 11 points
        // set before.
        w->windowSettings = QStringLiteral("800\t600\t50,50\t14\t600\t180\t600\t0\t0");
        w->ChartBtn_Pressed();
        QCOMPARE(chart->AccountChart->font().pointSize(), 14);
        chart->hide();
    }

    void checksToPrintOpensTheBills() {
        int opened = 0;
        // The handler's whole visible effect here is this callback, so the test counts its calls.
        pendingWindows().showBills = [&opened] { ++opened; };
        LedgerWindow::instance()->ChecksToPrint_MouseUp();
        QCOMPARE(opened, 1);
    }

    // ------------------------------------------------------------ list text size

    void arrowsChangeEveryListsTextSize_data() {
        // Each press moves the size by one point within 9 to 18: three ups from 12 give 15, two
        // downs give 10, and a press at either end changes nothing.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("ups");
        QTest::addColumn<int>("downs");
        QTest::addColumn<int>("size");
        QTest::newRow("three up from 12") << 12 << 3 << 0 << 15;
        QTest::newRow("up at 18 stays") << 18 << 1 << 0 << 18;
        QTest::newRow("down at 9 stays") << 9 << 0 << 1 << 9;
        QTest::newRow("down from 12") << 12 << 0 << 2 << 10;
    }
    void arrowsChangeEveryListsTextSize() {
        QFETCH(int, start);
        QFETCH(int, ups);
        QFETCH(int, downs);
        QFETCH(int, size);
        LedgerWindow* w = LedgerWindow::instance();
        // Sets the starting size everywhere first, so the result depends on the presses and not on
        // the size the window came with.
        w->setListboxTextSizes(start);
        showList(w, QStringLiteral("General"));
        for (int i = 0; i < ups; ++i)
            w->UpDownArrows1_UpPressed();
        for (int i = 0; i < downs; ++i)
            w->UpDownArrows1_DownPressed();
        QCOMPARE(w->UpDownArrows1->toolTip(), QString::number(size) + QStringLiteral(" pts"));
        // One press must reach every journal and the chart of accounts, not just the journal
        // shown.
        for (ListBox* list :
             std::initializer_list<ListBox*>{w->Cash, w->Sales, w->General, w->Purchases, w->PayJnl,
                                             w->Retail, w->Folios, Chart::instance()->AccountChart}) {
            QCOMPARE(list->font().pointSize(), size);
            // Row height follows the font with 8 pixels to spare: 15 points give rows of 23.
            QCOMPARE(list->verticalHeader()->defaultSectionSize(), size + 8);
        }
        QCOMPARE(w->SideBar->font().pointSize(), size);
        // The message dialogs follow it.
        QCOMPARE(chosenTextSize(), size);
        // Field numbers count from 1; the size sits in the same field that the chart button reads.
        QCOMPARE(field(w->windowSettings, 4), QString::number(size));
        // This holds in the two limit rows as well, where the size ends as it began.
        QVERIFY(w->Changed && w->Canvas6->isVisibleTo(w));
        // Hovering shows the bank journal's size.
        w->UpDownArrows1->setToolTip(QString());
        w->UpDownArrows1_MouseEnter();
        QCOMPARE(w->UpDownArrows1->toolTip(), QString::number(size) + QStringLiteral(" pts"));
    }

    void layoutRecordHasNineFields_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("field5");
        // The fifth field is the window's height but at least 400: 380 is recorded as 400, and 401
        // as itself.
        QTest::newRow("low window") << 380 << "400";
        QTest::newRow("tall window") << 401 << "401";
    }
    void layoutRecordHasNineFields() {
        QFETCH(int, height);
        QFETCH(QString, field5);
        LedgerWindow* w = LedgerWindow::instance();
        // Lowers the window's own minimum, which could otherwise keep resize() from reaching a
        // height of 380.
        w->setMinimumSize(100, 100);
        w->resize(800, height);
        showList(w, QStringLiteral("Cash"));
        const QString record = w->changeWindowSettings();
        // Eight tabs separate nine fields. The next check makes sure that the last of them is not
        // empty.
        QCOMPARE(record.count(u'\t'), 8);
        QVERIFY(!record.endsWith(u'\t'));
        QCOMPARE(field(record, 2), QString::number(w->height()));
        QCOMPARE(field(record, 5), field5);
        QCOMPARE(field(record, 3), columnWidthText(w->Cash));
        // A comma means at least two widths were written; the comparison before it would also pass
        // if both sides were empty.
        QVERIFY(field(record, 3).contains(u','));
        // No journal shown: the standard size.
        showList(w, QString());
        QCOMPARE(field(w->changeWindowSettings(), 4), QStringLiteral("12"));
    }

    // ------------------------------------------------------------ search field

    void searchListsMatchingDescriptions() {
        LedgerWindow* w = LedgerWindow::instance();
        w->show();
        // The report's heading takes only the part before the first tab.
        w->entityData = QStringLiteral("Corner Shop\tMain St");
        addJournalRow(w->Cash, {"3/5/2024", "Office rent", "9", "601", "50.00", "", "Bank", "Rent"});
        addJournalRow(w->Cash, {"3/1/2024", "Rent refund", "8", "601", "", "80.00", "Bank", "Rent"});
        addJournalRow(w->General, {"3/5/2024", "RENT accrual", "10", "601", "5.00", "", "General", "Rent"});
        // "rent" stands in the reference and the account name but not in the description, so this
        // row must stay out.
        addJournalRow(w->General, {"3/6/2024", "Payroll", "rent", "601", "5.00", "", "General", "Rent"});
        // Its description matches, but a row without a date is not listed.
        addJournalRow(w->General, {"", "Undated rent", "11", "601", "5.00", "", "General", "Rent"});
        w->SearchText->setText(QStringLiteral("rent"));
        // The handler returns false even when it runs the search, so the return value does not
        // tell whether one took place.
        QVERIFY(!w->SearchText_KeyDown(Qt::Key_Return));
        ReportWindow* report = ReportWindow::existing();
        QVERIFY(report && report->isVisible());
        QCOMPARE(report->windowTitle(), QStringLiteral("Query"));
        QCOMPARE(report->QueryDef->text(), QStringLiteral("Description:  rent"));
        QCOMPARE(report->StaticText2->text(), QStringLiteral("Corner Shop"));
        QStringList listed;
        // Column 1 is the description and column 6 the journal, enough to tell the rows and their
        // order apart.
        for (int r = 0; r < report->ReportList->rowCount(); ++r)
            listed.append(report->ReportList->cell(r, 1) + u'|' + report->ReportList->cell(r, 6));
        // Date order; on one date reference 10 before 9.
        QCOMPARE(listed, (QStringList{"Rent refund|Bank", "RENT accrual|General", "Office rent|Bank"}));
        QCOMPARE(report->ReportList->cell(2, 4), QStringLiteral("50.00"));
        // Debits less credits of the three listed rows: 50.00 + 5.00 - 80.00 = -25.00, shown in
        // parentheses. Either excluded row would have added 5.00.
        QCOMPARE(report->CashBalance->text(), QStringLiteral("$ (25.00)"));
        // Only the placeholder is left: a search from this field is not kept in reportArray.
        QCOMPARE(w->reportArray, QStringList{QString()});
        // Leaving the field empties it.
        w->SearchText_FocusLost();
        QVERIFY(w->SearchText->text().isEmpty());
    }

    void searchFindingNothingSaysSo_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        // The two data rows also cover both keys that start a search, Enter on the keypad and
        // Return.
        QTest::newRow("no description holds it") << "zebra" << int(Qt::Key_Enter);
        QTest::newRow("found only in a reference") << "J77" << int(Qt::Key_Return);
    }
    void searchFindingNothingSaysSo() {
        QFETCH(QString, text);
        QFETCH(int, key);
        LedgerWindow* w = LedgerWindow::instance();
        addJournalRow(w->General, {"3/5/2024", "Accrual", "J77", "601", "5.00", "", "General", "Rent"});
        w->SearchText->setText(text);
        w->SearchText_KeyDown(key);
        QVERIFY(ReportError::existing() && ReportError::existing()->isVisible());
        // J77 stands in the reference cell, which this search does not look at, so no row is
        // listed.
        QCOMPARE(ReportWindow::instance()->ReportList->rowCount(), 0);
    }

    void otherKeysDoNotSearch() {
        LedgerWindow* w = LedgerWindow::instance();
        addJournalRow(w->General, {"3/5/2024", "Accrual", "J77", "601", "5.00", "", "General", "Rent"});
        w->SearchText->setText(QStringLiteral("Accrual"));
        // The typed text would match the row, so only the key explains why no report opens.
        QVERIFY(!w->SearchText_KeyDown(Qt::Key_A));
        QVERIFY(!ReportWindow::existing());
    }

    // Nothing typed searches nothing: no report and no notice, in a book with rows or
    // without.
    void anEmptySearchStartsNothing() {
        LedgerWindow* w = LedgerWindow::instance();
        // The first pass has an empty book and the second a book with one row. Those two cases
        // give different notices when text was typed, and neither may appear here.
        for (int withRows = 0; withRows < 2; ++withRows) {
            if (withRows)
                addJournalRow(w->General,
                              {"3/5/2024", "Accrual", "J77", "601", "5.00", "", "General", "Rent"});
            w->SearchText->clear();
            QVERIFY(!w->SearchText_KeyDown(Qt::Key_Return));
            // The notice of an empty book may come after the handler has returned, so events are
            // run before its absence is checked.
            spin();
            QVERIFY(!ReportWindow::existing());
            QVERIFY(!ReportError::existing());
            QVERIFY(!FindMessage::existing());
        }
    }

    void searchOfAnEmptyBookSaysItIsNew() {
        LedgerWindow* w = LedgerWindow::instance();
        w->SearchText->setText(QStringLiteral("rent"));
        w->SearchText_KeyDown(Qt::Key_Return);
        // Waits for the notice to appear. The null check comes first because the window may not
        // exist yet on the early polls.
        QVERIFY(waitFor([] { return FindMessage::existing() && FindMessage::existing()->isVisible(); }));
        QCOMPARE(FindMessage::existing()->StaticText1->text(),
                 QStringLiteral("This file is new and no transactions have been added to it."));
        // An empty book gets this one notice and not also the one for a search without matches.
        QVERIFY(!ReportError::existing());
    }

    void droppedNameFillsTheSearchField_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("text");
        // The payload is a source tag, the text and an account, separated by tabs. Only the tag
        // "fromDescriptions" fills the field, and with the middle part alone; a journal row leaves
        // it empty.
        QTest::newRow("a name") << "fromDescriptions\tOffice rent\t601"
                                << "Office rent";
        QTest::newRow("a journal row") << "fromCashJournal\tOffice rent\t601"
                                       << "";
    }
    void droppedNameFillsTheSearchField() {
        QFETCH(QString, payload);
        QFETCH(QString, text);
        LedgerWindow* w = LedgerWindow::instance();
        w->SearchText_DropObject(payload);
        QCOMPARE(w->SearchText->text(), text);
        // The hand-over string serves when the drop brings no text of its own.
        w->SearchText->clear();
        App::instance()->aDropItem = payload;
        w->SearchText_DropObject(QString());
        QCOMPARE(w->SearchText->text(), text);
        // The application object outlives the test, so its drop text is emptied for the tests that
        // follow.
        App::instance()->aDropItem.clear();
        // A drop only fills the field; the search still waits for Enter or Return.
        QVERIFY(!ReportWindow::existing());
    }
};

// The class is declared in a source file with Q_OBJECT, so its moc output has to be included
// below, after the full class definition.
KESTOL_TEST(ToolbarTest)
#include "ToolbarTest.moc"
