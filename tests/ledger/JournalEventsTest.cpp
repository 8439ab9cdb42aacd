/*
 * Drives the ledger window's journal lists with simulated clicks and keys, or by calling its
 * handlers directly, then checks the balance label, the changed flag, the rows and the entry that
 * opens. The tests share one LedgerWindow instance, so each starts from freshWindow() and ends
 * with its entry windows closed and the main window hidden. Tests that send real mouse or key
 * events call show() first, while the others work on the hidden window. Bank and general entries
 * are checked on the live entry windows; the other journals' entries are checked as text recorded
 * in SeamLog.
 */
#include "MainWindowFixture.h"

#include "app/MenuBar.h"
#include "book/DateText.h"
#include "book/Text.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace mainwindowtest;

namespace {
// Double-clicks a row of a shown list as the user does.
void doubleClickRow(JnlBox* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // visualRect() answers in viewport coordinates, so the events below go to the viewport and not
    // to the list itself. The row has to be laid out on screen, hence show() before this helper.
    const QPoint at = list->visualRect(list->model()->index(row, 1)).center();
    // The first click of the pair, then the second that makes it a double-click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, modifiers, at);
}

// Brings up the journal at that side bar row and waits for the window, since clicks need laid-out
// rows and keys need a shown list. A failed QVERIFY returns from this helper alone.
void show(LedgerWindow* w, int sideBarRow) {
    w->SideBar->setCurrentItem(w->sideBarRow(sideBarRow));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
}

// Ticks or unticks a row's cleared box as the user does.
void clickBox(JnlBox* list, int row, bool on) {
    // Writes the check state through the model, as Qt's standard delegate does for a click on a
    // box. No mouse event is involved, so this works on a hidden window and leaves the selection
    // alone.
    list->model()->setData(list->model()->index(row, JnlBox::Jnl), on ? Qt::Checked : Qt::Unchecked,
                           Qt::CheckStateRole);
}
} // namespace

// QtTest runs the private slots as tests, with init() and cleanup() around each one and around
// each row of a data-driven one. A slot ending in _data supplies the rows for the slot of the same
// name.
class JournalEventsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshWindow(); }
    // Runs after a failed test too, so an entry window left open cannot satisfy or upset the
    // existing() checks of the next test.
    void cleanup() {
        closeEntryWindows();
        LedgerWindow::instance()->hide();
    }

    void clearedBoxRefreshesTheBalance() {
        LedgerWindow* w = LedgerWindow::instance();
        // Amounts stand on the side of the other account: the second amount column adds to the
        // bank and the first takes from it. Here that is 500.00 - 200.00 = 300.00. The last
        // argument marks the deposit as cleared.
        addBankRow("1/5/2026", "Deposit", "Dep", "4000", "", "500.00", "Sales", true);
        addBankRow("1/6/2026", "Landlord", "101", "6100", "200.00", "", "Rent");
        w->cashTotal();
        QCOMPARE(w->CashBalance->text(), QStringLiteral("Cash Balance:  $ 300.00"));
        MainMenuBar* bar = w->ownMenuBar();
        // Save starts disabled, so finding it enabled below proves that the tick did it.
        bar->item(QStringLiteral("FileSave"))->setEnabled(false);

        // The cash balance does not depend on the cleared marks.
        clickBox(w->Cash, 1, true);
        QVERIFY(w->Changed);
        // A changed book shows Canvas6 in place of Canvas9. isVisibleTo() asks about the state
        // relative to the window, so it gives an answer even while the window is hidden.
        QVERIFY(w->Canvas6->isVisibleTo(w));
        QVERIFY(!w->Canvas9->isVisibleTo(w));
        QVERIFY(bar->item(QStringLiteral("FileSave"))->isEnabled());
        QCOMPARE(w->CashBalance->text(), QStringLiteral("Cash Balance:  $ 300.00"));

        // The bank balance counts the box's new state.
        w->BankButton->setChecked(true);
        QCOMPARE(w->CashBalance->text(), QStringLiteral("Bank Balance:  $ 300.00"));
        // With both rows cleared the bank balance was 500.00 - 200.00; unticking the 200.00 row
        // leaves the deposit alone, 500.00.
        clickBox(w->Cash, 1, false);
        QCOMPARE(w->CashBalance->text(), QStringLiteral("Bank Balance:  $ 500.00"));
    }

    void bankButtonSwitchesTheBalance() {
        LedgerWindow* w = LedgerWindow::instance();
        addBankRow("1/5/2026", "Deposit", "Dep", "4000", "", "500.00", "Sales");
        addBankRow("1/6/2026", "Landlord", "101", "6100", "200.00", "", "Rent", true);
        // No cashTotal() call comes before this, so switching the button has to recompute the
        // label by itself. Only the 200.00 payment is cleared, and a negative balance is shown in
        // parentheses.
        w->BankButton->setChecked(true);
        QCOMPARE(w->CashBalance->text(), QStringLiteral("Bank Balance:  $ (200.00)"));
        w->BankButton->setChecked(false);
        QCOMPARE(w->CashBalance->text(), QStringLiteral("Cash Balance:  $ 300.00"));
        // Switching between the balances is a matter of display and must not mark the book as
        // changed.
        QVERIFY(!w->Changed);
    }

    // Space on the selected row ticks its cleared box as a click on the box does: the book
    // is marked changed, Save enabled, the bank balance follows; a second Space clears it.
    void spaceTogglesTheClearedBox() {
        LedgerWindow* w = LedgerWindow::instance();
        addBankRow("1/5/2026", "Deposit", "Dep", "4000", "", "500.00", "Sales", true);
        addBankRow("1/6/2026", "Landlord", "101", "6100", "200.00", "", "Rent");
        show(w, 1);
        w->BankButton->setChecked(true);
        QCOMPARE(w->CashBalance->text(), QStringLiteral("Bank Balance:  $ 500.00"));
        MainMenuBar* bar = w->ownMenuBar();
        // Save and the changed flag are reset after the setup, so the checks below see only what
        // Space does.
        bar->item(QStringLiteral("FileSave"))->setEnabled(false);
        w->setChanged(false);

        // Nothing selected: nothing ticks.
        w->Cash->setListIndex(-1);
        QTest::keyClick(w->Cash, Qt::Key_Space);
        QVERIFY(w->Cash->cellCheck(0) && !w->Cash->cellCheck(1));
        QVERIFY(!w->Changed);

        w->Cash->setListIndex(1);
        QTest::keyClick(w->Cash, Qt::Key_Space);
        QVERIFY(w->Cash->cellCheck(1));
        QVERIFY(w->Cash->cellCheck(0));
        QVERIFY(w->Changed);
        QVERIFY(w->Canvas6->isVisibleTo(w));
        QVERIFY(bar->item(QStringLiteral("FileSave"))->isEnabled());
        QCOMPARE(w->CashBalance->text(), QStringLiteral("Bank Balance:  $ 300.00"));

        // Reset again, because the second Space must mark the change on its own and not pass on
        // the flag left by the first.
        w->setChanged(false);
        QTest::keyClick(w->Cash, Qt::Key_Space);
        QVERIFY(!w->Cash->cellCheck(1));
        QVERIFY(w->Changed);
        QCOMPARE(w->CashBalance->text(), QStringLiteral("Bank Balance:  $ 500.00"));
        // The row stays selected through both toggles, which is what lets a repeated Space act on
        // the same row.
        QCOMPARE(w->Cash->listIndex(), 1);
    }

    // A folio line's mark is kept in its folio: Space on the Folios journal undoes itself
    // as the click does, and a journal without a box takes no Space for one.
    void spaceFollowsTheListsRules() {
        LedgerWindow* w = LedgerWindow::instance();
        // The description holds item, quantity and price: 2 at 50.00 gives the 100.00 in the
        // amount column.
        addRow(w->Folios, "1/5/2026", "Design-2-50.00", "F1", "4000", "", "100.00", "Folios", "Fees");
        show(w, 7);
        w->Folios->setListIndex(0);
        QTest::keyClick(w->Folios, Qt::Key_Space);
        QVERIFY(!w->Folios->cellCheck(0));
        QVERIFY(!w->Changed);
        addRow(w->General, "1/5/2026", "X", "1", "101", "1.00", "", "General");
        show(w, 2);
        w->General->setListIndex(0);
        QTest::keyClick(w->General, Qt::Key_Space);
        QVERIFY(!w->General->cellCheck(0));
        QVERIFY(!w->Changed);
    }

    // A double-click on a row, or Return or Enter on the selected row, opens its entry.
    void rowReopensItsEntry_data() {
        QTest::addColumn<int>("sideBarRow");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("reopened");
        QTest::addColumn<int>("key"); // 0: a double-click
        // One journal and what its second row should open. The values "bank" and "general" choose
        // the window checks in the test; other values are the exact text expected in the log.
        struct Kind {
            const char* name;
            int sideBarRow;
            const char* list;
            const char* code;
            const char* reopened;
        };
        // The logged text holds the row's journal code, its index, date and reference. The code is
        // not the list's name: receipts live in the Retail list but carry the code Cash, so their
        // text begins "reopen|Cash".
        const Kind kinds[] = {{"bank", 1, "Cash", "Bank", "bank"},
                              {"general", 2, "General", "Adjusting", "general"},
                              {"invoice", 3, "Sales", "Sales", "reopen|Sales|1|1/6/2026|B"},
                              {"receipts", 4, "Retail", "Cash", "reopen|Cash|1|1/6/2026|B"},
                              {"purchase", 5, "Purchases", "Purchases", "reopen|Purchases|1|1/6/2026|B"},
                              {"folio", 7, "Folios", "Folios", "reopen|Folios|1|1/6/2026|B"}};
        // Return and Enter are separate key codes in Qt, the main key and the keypad one, so each
        // needs its own case.
        const std::pair<const char*, int> gestures[] = {
            {"double-click", 0}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}};
        // Pairs each journal with each gesture, 6 x 3 = 18 cases, named for example "bank,
        // Return".
        for (const Kind& k : kinds)
            for (const auto& [gesture, key] : gestures)
                QTest::addRow("%s, %s", k.name, gesture)
                    << k.sideBarRow << QString::fromLatin1(k.list) << QString::fromLatin1(k.code)
                    << QString::fromLatin1(k.reopened) << key;
    }
    void rowReopensItsEntry() {
        QFETCH(int, sideBarRow);
        QFETCH(QString, list);
        QFETCH(QString, code);
        QFETCH(QString, reopened);
        QFETCH(int, key);
        LedgerWindow* w = LedgerWindow::instance();
        SeamLog log;
        JnlBox* l = w->journal(list);
        // The two rows differ in date, reference and description, so opening the wrong one shows
        // up in the checks below.
        addRow(l, "1/5/2026", "First", "A", "1200", "10.00", "", code, "Receivables");
        addRow(l, "1/6/2026", "Second", "B", "4000", "", "10.00", code, "Sales");
        show(w, sideBarRow);
        if (key) {
            // Return with no row selected opens nothing.
            l->setListIndex(-1);
            QTest::keyClick(l, Qt::Key(key));
            QVERIFY(!EntryWindow::existing() && !GenEntry::existing());
            QCOMPARE(log.calls, QStringList());
            l->setListIndex(1);
            QTest::keyClick(l, Qt::Key(key));
        } else {
            doubleClickRow(l, 1);
        }
        // Whichever gesture opened the entry, the list must be back to the plain arrow pointer.
        QCOMPARE(l->viewport()->cursor().shape(), Qt::ArrowCursor);
        if (reopened == u"bank") {
            EntryWindow* bank = EntryWindow::existing();
            QVERIFY(bank);
            // "Replace" and the kept row 1 show that the window edits the existing row instead of
            // adding a new one.
            QCOMPARE(bank->EnterButton->text(), QStringLiteral("Replace"));
            QCOMPARE(bank->keptRow(), 1);
            QCOMPARE(bank->DescriptionField->currentText(), QStringLiteral("Second"));
        } else if (reopened == u"general") {
            GenEntry* g = GenEntry::existing();
            QVERIFY(g);
            QVERIFY(g->editFlag);
            QCOMPARE((QStringList{g->postDate, g->postRef, g->postJnl}),
                     (QStringList{"1/6/2026", "B", "Adjusting"}));
            // The first row has another date and reference, so it belongs to another entry and is
            // not gathered in.
            QCOMPARE(g->Entry->rowCount(), 1);
        } else {
            QCOMPARE(log.calls, QStringList{reopened});
        }
    }

    void doubleClickWithoutSelectionOpensNothing() {
        LedgerWindow* w = LedgerWindow::instance();
        SeamLog log;
        addBankRow("1/5/2026", "Landlord", "101", "6100", "200.00");
        addRow(w->Sales, "1/5/2026", "Acme", "1", "1200", "10.00", "", "Sales");
        // The handlers are called directly because a real double-click would select the row first.
        // Cash and Sales hold a row and the other lists were given none, so this covers both a
        // filled list without a selection and an empty one.
        for (JnlBox* l : w->journals()) {
            l->setListIndex(-1);
            if (l == w->General)
                w->General_DoublePressed(l);
            else if (l == w->Folios)
                w->Folios_DoublePressed(l);
            else
                w->Cash_DoublePressed(l);
            QCOMPARE(l->viewport()->cursor().shape(), Qt::ArrowCursor);
        }
        QVERIFY(!EntryWindow::existing());
        QVERIFY(!GenEntry::existing());
        QCOMPARE(log.calls, QStringList());
    }

    void aBankCodeOutsideTheBankJournalIsAGeneralEntry() {
        LedgerWindow* w = LedgerWindow::instance();
        addBankRow("1/5/2026", "Landlord", "101", "6100", "200.00");
        // Both lines share date, reference and code, so they form one entry of two lines. Row 0
        // exists in the Cash list as well, which would make a mix-up of the lists visible.
        addRow(w->General, "2/1/2026", "Transfer", "9", "1010", "50.00", "", "Bank", "Savings");
        addRow(w->General, "2/1/2026", "Transfer", "9", "1000", "", "50.00", "Bank", "Checking");
        w->General->setListIndex(0);
        w->General_DoublePressed(w->General);
        // Not the bank row that happens to share the index.
        QVERIFY(!EntryWindow::existing());
        GenEntry* g = GenEntry::existing();
        QVERIFY(g && g->editFlag);
        QCOMPARE(g->Entry->rowCount(), 2);
    }

    void copyOfAGeneralEntry_data() {
        // QFETCH must name the same type as the column, here the single enum value; it converts to
        // the flag set when passed to doubleClickRow().
        QTest::addColumn<Qt::KeyboardModifier>("modifier");
        QTest::newRow("Alt") << Qt::AltModifier;
        QTest::newRow("Ctrl") << Qt::ControlModifier;
    }
    void copyOfAGeneralEntry() {
        QFETCH(Qt::KeyboardModifier, modifier);
        LedgerWindow* w = LedgerWindow::instance();
        // An entry is the set of rows that share date, reference and code. Rows 0 and 3 match on
        // 3/5/2026, 7 and General; row 1 differs in date, row 2 in reference and row 4 in code.
        addRow(w->General, "3/5/2026", "Paint", "7", "5100", "40.00", "", "General", "Supplies");
        addRow(w->General, "3/9/2026", "Paid", "7", "101", "", "30.00", "General", "Cash");
        addRow(w->General, "3/5/2026", "Other", "8", "101", "", "1.00", "General", "Cash");
        addRow(w->General, "3/5/2026", "Paid", "7", "101", "", "40.00", "General", "Cash");
        addRow(w->General, "3/5/2026", "Accrual", "7", "2100", "", "5.00", "Adjusting", "Payable");
        show(w, 2);
        // Also on the row selected already, which the modifier's first click deselects.
        w->General->setListIndex(3);
        doubleClickRow(w->General, 3, modifier);
        GenEntry* g = GenEntry::existing();
        QVERIFY(g);
        // The lines of that one entry, as new lines dated today; the journal is unchanged.
        QCOMPARE(g->Entry->rowCount(), 2);
        // An entry line keeps description, account, the two amounts and the account name. The
        // lines come in journal order, so Paint is first although the Paid row was clicked.
        QCOMPARE((QStringList{g->Entry->cell(0, 0), g->Entry->cell(0, 1), g->Entry->cell(0, 2),
                              g->Entry->cell(0, 3), g->Entry->cell(0, 4)}),
                 (QStringList{"Paint", "5100", "40.00", "", "Supplies"}));
        QCOMPARE(g->Entry->cell(1, 0), QStringLiteral("Paid"));
        QCOMPARE(g->DateField->text(), shortDate(QDate::currentDate()));
        // A copy is a new entry, so unlike a reopened one it must not be flagged as an edit of the
        // posted rows.
        QVERIFY(!g->editFlag);
        QCOMPARE(w->General->rowCount(), 5);
        QCOMPARE(w->General->viewport()->cursor().shape(), Qt::ArrowCursor);
    }

    void rowsDraggedOut_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("tag");
        QTest::newRow("Cash") << "Cash"
                              << "Bank"
                              << "\tfromCashJournal";
        QTest::newRow("General") << "General"
                                 << "General"
                                 << "";
        QTest::newRow("Sales") << "Sales"
                               << "Sales"
                               << "";
        QTest::newRow("Retail") << "Retail"
                                << "Cash"
                                << "";
        QTest::newRow("Purchases") << "Purchases"
                                   << "Purchases"
                                   << "";
        QTest::newRow("Folios") << "Folios"
                                << "Folios"
                                << "";
    }
    void rowsDraggedOut() {
        QFETCH(QString, list);
        QFETCH(QString, code);
        QFETCH(QString, tag);
        LedgerWindow* w = LedgerWindow::instance();
        JnlBox* l = w->journal(list);
        // Eleven cells, of which the last three must not travel with the drag. The empty amount in
        // the middle checks that blank cells keep their place.
        QStringList cells{"1/5/2026", "Acme", "12", "2000", "", "45.00", code, "Payables", "x", "y", "memo"};
        l->addRow(cells, true);
        const QString payload = payloadOfDrag([&] { Q_EMIT l->dragRow(0); });
        // The first eight cells as they stand; a bank row carries its tag after them.
        QCOMPARE(payload, QStringList(cells.mid(0, 8)).join(u'\t') + tag);
        // field() counts from 1, so 5 is the empty amount after "2000"; a dropped blank would
        // bring up 45.00 here.
        QCOMPARE(field(payload, 5), QString());
        QCOMPARE(App::instance()->aDropItem, QString());
    }

    void bankRowsReordered() {
        LedgerWindow* w = LedgerWindow::instance();
        addBankRow("1/5/2026", "A", "310", "6000", "1.00", "", "", true);
        addBankRow("1/6/2026", "B", "305", "6000", "2.00");
        addBankRow("1/7/2026", "C", "Dep", "4000", "", "3.00");
        w->cashTotal();
        const QString balance = w->CashBalance->text();
        // The last argument is the gap to drop into, counted before the row is taken out. With
        // three rows, gap 3 lies after the last one, so A goes to the end.
        w->Cash_DragReorderRows(w->Cash, 0, 3);
        QCOMPARE(columnOf(w->Cash, JnlBox::Description), (QStringList{"B", "C", "A"}));
        // The tick travels with its row: A was ticked at row 0 and is now row 2.
        QVERIFY(w->Cash->cellCheck(2));
        QVERIFY(w->Changed);
        QCOMPARE(w->CashBalance->text(), balance);
        // The next check number follows the new order.
        w->cashForm();
        // The numbered checks now run 305 then 310, with the deposit's "Dep" between them, so the
        // number offered is 310 + 1 = 311.
        QCOMPARE(EntryWindow::existing()->RefField->text(), QStringLiteral("311"));
        w->Cash_DragReorderRows(w->Cash, 2, 0);
        QCOMPARE(columnOf(w->Cash, JnlBox::Description), (QStringList{"A", "B", "C"}));

        // Dropped where it is: no move, no change.
        w->setChanged(false);
        // Gap 2 is the one just below row 1, so the row would land where it already is.
        w->Cash_DragReorderRows(w->Cash, 1, 2);
        QCOMPARE(columnOf(w->Cash, JnlBox::Description), (QStringList{"A", "B", "C"}));
        QVERIFY(!w->Changed);
        // The other journals offer no reordering.
        addRow(w->General, "1/5/2026", "X", "1", "101", "1.00", "", "General");
        addRow(w->General, "1/5/2026", "Y", "1", "101", "", "1.00", "General");
        w->Cash_DragReorderRows(w->General, 0, 2);
        QCOMPARE(columnOf(w->General, JnlBox::Description), (QStringList{"X", "Y"}));
        QVERIFY(!w->Changed);
    }

    void folioMarksStayAsTheyWere() {
        LedgerWindow* w = LedgerWindow::instance();
        addRow(w->Folios, "1/5/2026", "Design-2-50.00", "F1", "4000", "", "100.00", "Folios", "Fees");
        clickBox(w->Folios, 0, true);
        QVERIFY(!w->Folios->cellCheck(0));
        // setCellCheck() sets the mark directly and it stays, while a click is undone. Testing
        // from both states shows that a click restores the former mark and does not simply clear
        // it.
        w->Folios->setCellCheck(0, true);
        clickBox(w->Folios, 0, false);
        QVERIFY(w->Folios->cellCheck(0));
        w->Folios_CellAction(w->Folios, 0, 3);
        QVERIFY(w->Folios->cellCheck(0));
        QVERIFY(!w->Changed);
    }

    void copyOfAFolio() {
        LedgerWindow* w = LedgerWindow::instance();
        SeamLog log;
        // Folio F1 is gathered by reference across two dates, unlike a general entry. The name
        // itself holds a hyphen, so "T-shirt-4-6.25" must split from the right: quantity 4, price
        // 6.25, total 25.00.
        addRow(w->Folios, "1/5/2026", "T-shirt-4-6.25", "F1", "4000", "", "25.00", "Folios", "Sales");
        addRow(w->Folios, "1/5/2026", "Other folio-1-9.00", "F2", "4000", "", "9.00", "Folios", "Sales");
        addRow(w->Folios, "1/6/2026", "Consulting", "F1", "4100", "", "", "Folios", "Fees");
        addRow(w->Folios, "1/6/2026", "Refund-1-5.00", "F1", "4000", "5.00", "", "Folios", "Sales");
        addRow(w->Folios, "1/6/2026", "Sales tax", "F1", "2200", "", "1.50", "Folios", "Tax");
        addRow(w->Folios, "1/6/2026", "Balance", "F1", "1200", "26.50", "", "Folios", "Receivables");
        show(w, 7);
        // On the balance row of the folio: the same item lines as from any of its rows.
        doubleClickRow(w->Folios, 5, Qt::ControlModifier);
        QCOMPARE(log.calls, QStringList{"folioCopy:today"});
        // Only two of F1's rows become item lines; the refund, sales tax and balance rows stay
        // out, and so does folio F2. A description without quantity and price, such as Consulting,
        // gives empty fields.
        QCOMPARE(log.folioLines, (QList<FolioLine>{{"4", "T-shirt", "6.25", "25.00", "4000", "Sales"},
                                                   {"", "Consulting", "", "", "4100", "Fees"}}));
        // Emptied so that the next comparison sees only the plain double-click, which reopens the
        // folio instead of copying it.
        log.calls.clear();
        doubleClickRow(w->Folios, 5);
        QCOMPARE(log.calls, QStringList{"reopen|Folios|5|1/6/2026|F1"});
    }
};

// The moc include that follows is needed because a Q_OBJECT class is declared in this .cpp;
// without it the class has no meta-object code to link.
KESTOL_TEST(JournalEventsTest)
#include "JournalEventsTest.moc"
