/*
 * Drives the ledger window's side bar by selecting rows, opening and closing its folders and
 * sending mouse and key events, then checks the lists, labels, buttons, reports and settings that
 * follow. Journal rows switch the list shown, NAMES is filled from the journal shown and QUERIES
 * from queryArray. Tests number rows as they appear on screen, so opening a folder shifts the
 * numbers of the rows below it. Test data goes into the lists and arrays before the row is chosen
 * or the folder opened that displays it.
 */
#include "MainWindowFixture.h"

#include "accounts/Chart.h"
#include "app/Pictures.h"
#include "book/Text.h"
#include "ledger/JournalPayloads.h"
#include "reports/ReportWindow.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

using namespace mainwindowtest;

namespace {
// Walks the on-screen numbering, in which the children of an open folder count and those of a
// closed one do not. One name under an open NAMES moves QUERIES from row 9 to row 10.
QStringList rowTexts(LedgerWindow* w) {
    QStringList texts;
    for (int i = 0; i < w->sideBarRowCount(); ++i)
        texts.append(w->sideBarRow(i)->text(0));
    return texts;
}

// Qt signals no change of the current item when the item is already current, so a test that needs
// a real switch has to choose another row first.
void choose(LedgerWindow* w, int row) {
    w->SideBar->setCurrentItem(w->sideBarRow(row));
}

// Returns -1 with nothing selected. It reads the selection and not the current item, because the
// two can differ in a Qt tree.
int selectedRow(LedgerWindow* w) {
    const QList<QTreeWidgetItem*> s = w->SideBar->selectedItems();
    return s.isEmpty() ? -1 : w->sideBarIndex(s.first());
}

// Top-level positions do not count children, so 8 stays right however many names are open.
QTreeWidgetItem* names(LedgerWindow* w) {
    return w->SideBar->topLevelItem(8);
}

// Position 9 among the top-level items is fixed, while the row number of QUERIES grows with the
// names shown above it; queriesRow() gives that moving number.
QTreeWidgetItem* queries(LedgerWindow* w) {
    return w->SideBar->topLevelItem(9);
}

// A mouse event on the side bar's rows area at x (side bar coordinates).
void mouseOnSideBar(LedgerWindow* w, QEvent::Type type, int x, Qt::MouseButtons buttons) {
    // The viewport, not the tree itself, receives mouse events in a Qt scroll area. Subtracting
    // its x offset lets callers give positions on the same scale as the side bar's width.
    QWidget* vp = w->SideBar->viewport();
    const QPoint local(x - vp->x(), 10);
    // No single button causes a move, so for moves the held buttons travel in the buttons argument
    // alone.
    QMouseEvent e(type, local, vp->mapToGlobal(local),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    // sendEvent() delivers before it returns and does not take ownership, so the event can live on
    // the stack and the caller can check the result at once.
    QCoreApplication::sendEvent(vp, &e);
}

// isVisibleTo(w) answers as if the window itself were shown, so this works while the window is
// hidden. Comparing the whole result with one name also proves the other six lists hidden.
QStringList visibleLists(LedgerWindow* w) {
    QStringList shown;
    for (ListBox* list : std::initializer_list<ListBox*>{w->Cash, w->General, w->Sales, w->Retail,
                                                         w->Purchases, w->Folios, w->PayJnl})
        if (list->isVisibleTo(w)) shown.append(list->objectName());
    return shown;
}
} // namespace

class SideBarTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test calls init() before each test function and again before each row of its data table,
    // so no row sees what the one before it left in the window.
    void init() { freshWindow(); }

    void rowsOfANewWindow() {
        LedgerWindow* w = LedgerWindow::instance();
        QCOMPARE(rowTexts(w),
                 (QStringList{"JOURNALS", "Bank Account", "General Journal", "Invoices / Credit Sales",
                              "Cash Sales / Received", "Purchases Journal", "Payroll Journal",
                              "Folios / Quotations", "NAMES", "QUERIES"}));
        QCOMPARE(selectedRow(w), 1);
        QCOMPARE(visibleLists(w), QStringList{"Cash"});
        QVERIFY(w->CashBalance->isVisibleTo(w));
        QVERIFY(w->BankButton->isVisibleTo(w));
        // Rows 1 to 7 are the journals; the headings at 0, 8 and 9 are left out of the icon check.
        for (int r = 1; r <= 7; ++r)
            QVERIFY(!w->sideBarRow(r)->icon(0).isNull());
    }

    // Ties each row to the object name of its list and to the text expected in JournalText. The
    // two do not follow each other: Bank Account is the list Cash, while Cash Sales / Received is
    // the list Retail.
    void journalSwitch_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("label");
        QTest::newRow("bank") << 1 << "Cash"
                              << "Bank Account";
        QTest::newRow("general") << 2 << "General"
                                 << "General Journal";
        QTest::newRow("sales") << 3 << "Sales"
                               << "Invoices / Credit Sales";
        QTest::newRow("cash sales") << 4 << "Retail"
                                    << "Cash Sales / Received";
        QTest::newRow("purchases") << 5 << "Purchases"
                                   << "Purchases Journal";
        QTest::newRow("payroll") << 6 << "PayJnl"
                                 << "Payroll Journal";
        QTest::newRow("folios") << 7 << "Folios"
                                << "Folios / Quotations";
    }
    void journalSwitch() {
        QFETCH(int, row);
        QFETCH(QString, list);
        QFETCH(QString, label);
        LedgerWindow* w = LedgerWindow::instance();
        w->show();
        // A new window already has row 1 selected, so the bank case leaves for row 2 first. The
        // other cases start from row 1, and the second choice is then a real switch for all seven.
        choose(w, row == 1 ? 2 : 1);
        choose(w, row);
        QCOMPARE(visibleLists(w), QStringList{list});
        QCOMPARE(w->currentJournal, list);
        QCOMPARE(w->JournalText->text(), label);
        QCOMPARE(selectedRow(w), row);
        // focusWidget() is the window's own record of its focused child, so the check does not
        // need the window to be active on the desktop. The null test turns a missing focus into a
        // failed comparison instead of a crash.
        QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), list);
        QCOMPARE(w->CashBalance->isVisibleTo(w), row == 1);
        QCOMPARE(w->BankButton->isVisibleTo(w), row == 1);
        // BevelButton3 belongs to a selected query, so choosing a journal has to leave it
        // disabled.
        QVERIFY(!w->BevelButton3->isEnabled());
        w->hide();
    }

    void headingKeepsTheJournal() {
        LedgerWindow* w = LedgerWindow::instance();
        choose(w, 2);
        // Row 0 is the JOURNALS heading, which cannot stay selected: the selection returns to the
        // row of the journal shown, here 2.
        choose(w, 0);
        QCOMPARE(selectedRow(w), 2);
        QCOMPARE(visibleLists(w), QStringList{"General"});
        // With no journal shown yet, the bank journal.
        w->currentJournal.clear();
        choose(w, 0);
        QCOMPARE(selectedRow(w), 1);
        QCOMPARE(w->currentJournal, QStringLiteral("Cash"));
    }

    void foldersAndNamesLeaveTheJournal() {
        LedgerWindow* w = LedgerWindow::instance();
        // Entry 0 of queryArray is an empty placeholder and queries start at 1, so this array
        // holds one query. An entry is the text looked for, a tab, and the column it is looked for
        // in.
        w->queryArray = {QString(), "Acme\tDescription"};
        addBankRow("1/5/2026", "Acme", "101", "6000", "5.00");
        choose(w, 3);
        names(w)->setExpanded(true);
        queries(w)->setExpanded(true);
        QCOMPARE(rowTexts(w).mid(8), (QStringList{"NAMES", "QUERIES", "Acme"}));
        // With the Sales journal shown the names are those of Sales: none here.
        choose(w, 8);
        QCOMPARE(visibleLists(w), QStringList{"Sales"});
        QCOMPARE(w->currentJournal, QStringLiteral("Sales"));
        QVERIFY(!w->BevelButton3->isEnabled());
        // NAMES is open but empty, so QUERIES is row 9 and its one query row 10. Selecting the
        // query enables the button and leaves the journal and its label as they were.
        choose(w, 10);
        QVERIFY(w->BevelButton3->isEnabled());
        QCOMPARE(w->JournalText->text(), QStringLiteral("Invoices / Credit Sales"));
        choose(w, 9);
        QVERIFY(!w->BevelButton3->isEnabled());
        // The bank journal has the Acme row, so the open NAMES folder gains a child at row 9,
        // QUERIES moves to 10 and the query to 11. Row 9 below is therefore a name, where it was
        // the QUERIES heading a few lines above.
        choose(w, 1);
        QCOMPARE(rowTexts(w).mid(8), (QStringList{"NAMES", "Acme", "QUERIES", "Acme"}));
        QCOMPARE(w->queriesRow(), 10);
        choose(w, 11);
        QVERIFY(w->BevelButton3->isEnabled());
        choose(w, 9);
        QVERIFY(!w->BevelButton3->isEnabled());
    }

    // The payroll row counts paychecks and the other rows count checks. "payroll without" sets 2
    // checks and no paychecks, so a badge that counted the wrong list would show 2 instead of
    // staying hidden. The copper column is checked even when the badge is hidden.
    void checksBadge_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("checks");
        QTest::addColumn<int>("paychecks");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("copper");
        QTest::newRow("payroll with paychecks") << 6 << 2 << 3 << "3" << true;
        QTest::newRow("payroll without") << 6 << 2 << 0 << "" << true;
        QTest::newRow("bank with checks") << 1 << 2 << 3 << "2" << false;
        QTest::newRow("general with checks") << 2 << 1 << 3 << "1" << false;
        QTest::newRow("general without") << 2 << 0 << 3 << "" << false;
    }
    void checksBadge() {
        QFETCH(int, row);
        QFETCH(int, checks);
        QFETCH(int, paychecks);
        QFETCH(QString, count);
        QFETCH(bool, copper);
        LedgerWindow* w = LedgerWindow::instance();
        // Both lists start with an empty entry that must not be counted: 2 checks make 3 entries,
        // and the badge has to read 2.
        w->checkList = QStringList{QString()};
        for (int i = 0; i < checks; ++i)
            w->checkList.append(QStringLiteral("1/1/2026;%1;Payee").arg(100 + i));
        w->paycheckList = QStringList{QString()};
        for (int i = 0; i < paychecks; ++i)
            w->paycheckList.append(QStringLiteral("1/1/2026;%1;Employee").arg(200 + i));
        choose(w, row == 1 ? 2 : 1);
        choose(w, row);
        QCOMPARE(w->TheDot->isVisibleTo(w), !count.isEmpty());
        QCOMPARE(w->ChecksToPrint->isVisibleTo(w), !count.isEmpty());
        if (!count.isEmpty()) QCOMPARE(w->ChecksToPrint->text(), count);
        // Compares addresses, not pixels, so the label must hold the very picture that copperdot()
        // or reddot() returns.
        QCOMPARE(pictureOf(w->TheDot), static_cast<const void*>(copper ? copperdot() : reddot()));
    }

    // The button depends on a row being selected in the list shown. Sales has none, so it is
    // disabled there, and General keeps its selection while hidden, so returning to it enables the
    // button without a new pick.
    void editButtonFollowsTheListShown() {
        LedgerWindow* w = LedgerWindow::instance();
        addRow(w->General, "1/5/2026", "Adjust", "1", "101", "5.00", "", "General");
        choose(w, 2);
        QVERIFY(!w->EditBtn->isEnabled());
        w->General->setListIndex(0);
        QVERIFY(w->EditBtn->isEnabled());
        choose(w, 3);
        QVERIFY(!w->EditBtn->isEnabled());
        choose(w, 2);
        QVERIFY(w->EditBtn->isEnabled());
    }

    void namesFollowTheJournal() {
        LedgerWindow* w = LedgerWindow::instance();
        addBankRow("1/5/2026", "Zed Co", "101", "6000", "5.00");
        addBankRow("1/6/2026", "Acme", "102", "6100", "5.00");
        // Acme's second row has another account than its first, 2000 after 6100, which shows which
        // of the two rows the side bar takes the account from.
        addBankRow("1/7/2026", "Acme", "103", "2000", "5.00");
        addRow(w->General, "1/5/2026", "Adjust", "1", "1200", "5.00", "", "General");
        w->PayJnl->addRow({"1/5/2026", "Jane", "301", "7100"});
        w->PayJnl->addRow({"1/19/2026", "Abe", "302", "7200"});
        // Jane's second paycheck has account 7300 against 7100 in the first, so the check below
        // can tell the first from the last.
        w->PayJnl->addRow({"2/2/2026", "Jane", "303", "7300"});
        // Collapsed, NAMES stays collapsed across switches.
        choose(w, 2);
        QVERIFY(!names(w)->isExpanded());
        // A closed NAMES folder has no children at all, not merely hidden ones; they are there
        // once it is opened.
        QCOMPARE(names(w)->childCount(), 0);
        choose(w, 1);
        names(w)->setExpanded(true);
        // Names are sorted and listed once each: Zed Co was entered first and Acme has two rows.
        QCOMPARE(rowTexts(w).mid(9, 2), (QStringList{"Acme", "Zed Co"}));
        // The account of the name's last row.
        QCOMPARE(w->sideBarRow(9)->text(1), QStringLiteral("2000"));
        choose(w, 2);
        QVERIFY(names(w)->isExpanded());
        QCOMPARE(rowTexts(w).mid(8), (QStringList{"NAMES", "Adjust", "QUERIES"}));
        choose(w, 6);
        QCOMPARE(rowTexts(w).mid(8), (QStringList{"NAMES", "Abe", "Jane", "QUERIES"}));
        // An employee keeps the account of the first paycheck.
        QCOMPARE(w->sideBarRow(10)->text(1), QStringLiteral("7100"));
        // Replacing the names under the open folder must not move the selection off the journal
        // just chosen.
        QCOMPARE(selectedRow(w), 6);
    }

    void itemNamesReadFromTheRight() {
        LedgerWindow* w = LedgerWindow::instance();
        // An item cell is name, quantity and price joined by dashes, here 4 at 6.25 making 25.00.
        // The name may hold dashes itself, so the last two parts are cut off from the right;
        // cutting at the first dash would leave "T" instead of "T-shirt".
        addRow(w->Retail, "1/5/2026", "T-shirt-4-6.25", "1", "4000", "", "25.00", "Cash", "Sales");
        addRow(w->Retail, "1/5/2026", "Mugs-2-3.00", "1", "4000", "", "6.00", "Cash", "Sales");
        choose(w, 4);
        names(w)->setExpanded(true);
        QCOMPARE(rowTexts(w).mid(9, 2), (QStringList{"Mugs", "T-shirt"}));
        // The shortened name must still match the full cell text, or the name shown in the side
        // bar would not find its own rows.
        QVERIFY(w->Retail->rowMatches(0, QStringLiteral("T-shirt"), QStringLiteral("Description")));
    }

    void queriesFolder() {
        LedgerWindow* w = LedgerWindow::instance();
        queries(w)->setExpanded(true);
        QCOMPARE(queries(w)->childCount(), 0);
        QVERIFY(w->BevelButton1->isHidden());
        QVERIFY(w->BevelButton3->isHidden());
        // setExpanded(true) does nothing on an item that is already open, so the folder is closed
        // before the new array is set.
        queries(w)->setExpanded(false);

        w->queryArray = {QString(), "Acme\tDescription", "Rent\tAccount", "42\tReference"};
        queries(w)->setExpanded(true);
        // With NAMES closed the queries start at row 10. They keep the order of queryArray and are
        // not sorted, since "42" stays last.
        QCOMPARE(rowTexts(w).mid(10), (QStringList{"Acme", "Rent", "42"}));
        QCOMPARE(w->sideBarRow(11)->text(1), QStringLiteral("Account"));
        QVERIFY(w->BevelButton1->isVisibleTo(w));
        QVERIFY(w->BevelButton3->isVisibleTo(w));
        QVERIFY(w->BevelButton1->isEnabled());
        // Row 11 is the Rent query. Closing the folder while it is selected must hide and disable
        // both buttons, as there is no query left on screen for them to act on.
        choose(w, 11);
        queries(w)->setExpanded(false);
        QVERIFY(w->BevelButton1->isHidden());
        QVERIFY(w->BevelButton3->isHidden());
        QVERIFY(!w->BevelButton1->isEnabled());
        QVERIFY(!w->BevelButton3->isEnabled());
        // The selection goes back to the journal shown.
        QCOMPARE(selectedRow(w), 1);
    }

    void collapsingNamesSelectsTheJournal() {
        LedgerWindow* w = LedgerWindow::instance();
        w->PayJnl->addRow({"1/5/2026", "Jane", "301", "7100"});
        choose(w, 6);
        names(w)->setExpanded(true);
        choose(w, 9);
        QCOMPARE(w->sideBarRow(9)->text(0), QStringLiteral("Jane"));
        names(w)->setExpanded(false);
        QCOMPARE(selectedRow(w), 6);
        QCOMPARE(w->currentJournal, QStringLiteral("PayJnl"));
        // Ten rows are the top-level items alone, so closing the folder took Jane's row away.
        QCOMPARE(w->sideBarRowCount(), 10);
    }

    void namesAreDragged() {
        LedgerWindow* w = LedgerWindow::instance();
        addBankRow("1/5/2026", "Acme", "101", "6000", "5.00");
        w->queryArray = {QString(), "Acme\tDescription"};
        // With NAMES collapsed no row starts a drag.
        for (int r = 0; r < w->sideBarRowCount(); ++r) {
            QTreeWidgetItem* row = w->sideBarRow(r);
            // An empty payload means that the call started no drag.
            QCOMPARE(payloadOfDrag([&] { w->SideBar_DragRow(row); }), QString());
        }
        names(w)->setExpanded(true);
        queries(w)->setExpanded(true);
        // The payload holds a source tag, the name and its account, separated by tabs. Row 9 is
        // Acme, and 6000 comes from its bank row.
        QCOMPARE(payloadOfDrag([&] { QVERIFY(w->SideBar_DragRow(w->sideBarRow(9))); }),
                 QStringLiteral("fromDescriptions\tAcme\t6000"));
        // Once the drag is over nothing is left to hand over.
        QCOMPARE(App::instance()->aDropItem, QString());
        // With both folders open these are the JOURNALS heading, a journal, NAMES, QUERIES and the
        // query; row 9, the name, is the one row that can be dragged.
        for (int r : {0, 1, 8, 10, 11})
            QVERIFY(!w->SideBar_DragRow(w->sideBarRow(r)));
    }

    void queryDeletedByKey_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("remaining");
        QTest::newRow("Delete") << "Delete" << QStringList{"", "Acme\tDescription", "42\tReference"};
        QTest::newRow("Cancel") << "Cancel"
                                << QStringList{"", "Acme\tDescription", "Rent\tAccount", "42\tReference"};
    }
    void queryDeletedByKey() {
        QFETCH(QString, answer);
        QFETCH(QStringList, remaining);
        LedgerWindow* w = LedgerWindow::instance();
        w->queryArray = {QString(), "Acme\tDescription", "Rent\tAccount", "42\tReference"};
        queries(w)->setExpanded(true);
        // With NAMES closed QUERIES is row 9, so row 11 is entry 11 - 9 = 2 of queryArray, Rent.
        // Deleting it has to leave the placeholder and the order of the others alone.
        choose(w, 11);
        // Without the modifier, or on a row above the queries, nothing happens.
        QTest::keyClick(w->SideBar, Qt::Key_Backspace);
        choose(w, 9);
        QTest::keyClick(w->SideBar, Qt::Key_Backspace, Qt::ControlModifier);
        QCOMPARE(w->queryArray.size(), 4);
        QCOMPARE(pendingModalActions(), 0);

        choose(w, 11);
        QString question;
        // The answer has to be arranged before the key press, because the question is modal and
        // holds keyClick() until it is closed. The labels are read before the click, while the
        // dialog is still open.
        whenModal([&](QWidget* d) {
            question = labelText(d, "StaticText1") + u'|' + labelText(d, "StaticText2");
            click(d, answer);
        });
        QTest::keyClick(w->SideBar, Qt::Key_Backspace, Qt::ControlModifier);
        QCOMPARE(question,
                 QStringLiteral("Delete this query?|If you delete this query, it will be permanently lost?"));
        QCOMPARE(w->queryArray, remaining);
        // Cancel must leave no trace: the array, the changed mark and Canvas6 stay as they were.
        QCOMPARE(w->Changed, answer == u"Delete");
        QCOMPARE(w->Canvas6->isVisibleTo(w), answer == u"Delete");
        QCOMPARE(queries(w)->childCount(), remaining.size() - 1);
    }

    // A double click on a remembered query runs it again; an account title kept by an
    // older book runs as the first account of that title, and a kept number shows as
    // its account's title.
    void queryRunByDoubleClick() {
        LedgerWindow* w = LedgerWindow::instance();
        App::instance()->isChartOpen();
        ListBox* chart = Chart::instance()->AccountChart;
        // The chart is emptied so that titles can resolve to these three accounts alone. Rent is
        // there twice, to tell the first account, 6100, from the last, 6200.
        chart->deleteAllRows();
        chart->addRow({"6100", "Rent"});
        chart->addRow({"6200", "Rent"});
        chart->addRow({"6000", "Office"});
        addBankRow("1/5/2026", "Acme", "101", "6000", "5.00");
        addBankRow("1/6/2026", "Landlord", "102", "6100", "7.00");
        // With two names open these queries become rows 12 to 15. Row 14 keeps the number 6000 and
        // shows as Office; row 15 has a title that no account carries.
        w->queryArray = {QString(), "Acme\tDescription", "Rent\tAccount", "6000\tAccount",
                         "Nothing\tAccount"};
        w->setChanged(false);
        names(w)->setExpanded(true);
        queries(w)->setExpanded(true);
        QCOMPARE(rowTexts(w).mid(11), (QStringList{"QUERIES", "Acme", "Rent", "Office", "Nothing"}));
        // Gives an empty text when the report window does not exist or is hidden, so the
        // definition of a closed report is not taken for a new one.
        auto definition = [] {
            ReportWindow* report = ReportWindow::existing();
            return report && report->isVisible() ? report->QueryDef->text() : QString();
        };
        // A journal, NAMES, two names and QUERIES: a double click on these must open no report.
        // They come first, while no report is open yet.
        for (int r : {1, 8, 9, 10, 11}) {
            choose(w, r);
            w->SideBar_DoublePressed();
            QCOMPARE(definition(), QString());
        }
        const QStringList runs{"Description:  Acme", "Account:  6100", "Account:  6000"};
        // The report stays open between the runs, so each double click has to replace the
        // definition left by the one before.
        for (int r : {12, 13, 14}) {
            choose(w, r);
            w->SideBar_DoublePressed();
            QCOMPARE(definition(), runs.at(r - 12));
        }
        ReportWindow::existing()->close();
        // "Nothing" matches no account title, so the error window appears in place of a report.
        choose(w, 15);
        w->SideBar_DoublePressed();
        QVERIFY(ReportError::existing() && ReportError::existing()->isVisible());
        ReportError::existing()->close();
        // The queries run again are remembered already.
        QCOMPARE(w->queryArray.size(), 5);
        QVERIFY(!w->Changed);
    }

    // A query remembered with its date range shows the range and runs it again.
    void rangedQueryRunsItsRange() {
        LedgerWindow* w = LedgerWindow::instance();
        addBankRow("1/5/2026", "Acme", "101", "6000", "5.00");
        addBankRow("2/6/2026", "Landlord", "102", "6100", "7.00");
        // A ranged entry adds a first and a last date to the usual two fields. A Date query is
        // shown by its range alone, so "Jan" does not appear, while a Description query shows its
        // text and then the range.
        w->queryArray = {QString(), "Jan\tDate\t1/5/2026\t2/6/2026",
                         "Acme\tDescription\t2/1/2026\t2/28/2026"};
        w->setChanged(false);
        queries(w)->setExpanded(true);
        const QStringList texts = rowTexts(w);
        // The rows are found by their text, and indexOf() gives -1 for a missing one. Row 0 is the
        // JOURNALS heading, so a query found is above 0.
        const int detail = int(texts.indexOf(QStringLiteral("From 1/5/2026 to 2/6/2026")));
        const int description = int(texts.indexOf(QStringLiteral("Acme, 2/1/2026 to 2/28/2026")));
        QVERIFY(detail > 0 && description > 0);
        choose(w, detail);
        w->SideBar_DoublePressed();
        QVERIFY(ReportWindow::existing() && ReportWindow::existing()->isVisible());
        QCOMPARE(ReportWindow::existing()->QueryDef->text(), QStringLiteral("From 1/5/2026 to 2/6/2026"));
        ReportWindow::existing()->close();
        // Acme has no row in February: the range holds, so there is nothing to report.
        choose(w, description);
        w->SideBar_DoublePressed();
        QVERIFY(ReportError::existing() && ReportError::existing()->isVisible());
        ReportError::existing()->close();
        QCOMPARE(w->queryArray.size(), 3);
        QVERIFY(!w->Changed);
    }

    void resizedByItsEdge() {
        LedgerWindow* w = LedgerWindow::instance();
        // From the form's width (the text size may have widened it).
        w->placeSideBarEdge(184);
        QCOMPARE(w->SideBar->width(), 184);
        // At a width of 184 the strip that resizes takes the last four pixels, 180 to 183. With no
        // button held a move changes just the cursor.
        mouseOnSideBar(w, QEvent::MouseMove, 179, Qt::NoButton);
        QCOMPARE(w->SideBar->viewport()->cursor().shape(), Qt::ArrowCursor);
        mouseOnSideBar(w, QEvent::MouseMove, 180, Qt::NoButton);
        QCOMPARE(w->SideBar->viewport()->cursor().shape(), Qt::SplitHCursor);

        // A press beside the strip is the list's: it selects a row, and moves do not resize.
        QVERIFY(!w->SideBar_MouseDown(179, 10));
        QVERIFY(w->SideBar_MouseDown(180, 10));
        mouseOnSideBar(w, QEvent::MouseButtonPress, 179, Qt::LeftButton);
        mouseOnSideBar(w, QEvent::MouseMove, 250, Qt::LeftButton);
        mouseOnSideBar(w, QEvent::MouseButtonRelease, 250, Qt::NoButton);
        QCOMPARE(w->SideBar->width(), 184);
        QVERIFY(!w->Changed);

        mouseOnSideBar(w, QEvent::MouseButtonPress, 180, Qt::LeftButton);
        // 129 is the narrowest width accepted. A drag to 128 is ignored and not rounded up, so the
        // width stays at 184 and the book unchanged.
        mouseOnSideBar(w, QEvent::MouseMove, 128, Qt::LeftButton);
        QCOMPARE(w->SideBar->width(), 184);
        QVERIFY(!w->Changed);
        mouseOnSideBar(w, QEvent::MouseMove, 129, Qt::LeftButton);
        QCOMPARE(w->SideBar->width(), 129);
        // The hidden lists are moved along with the one shown, so that a later switch finds them
        // in place. They start at the side bar's edge and take the rest of the window's width.
        for (ListBox* list : std::initializer_list<ListBox*>{w->Cash, w->General, w->Sales, w->Retail,
                                                             w->Purchases, w->Folios, w->PayJnl})
            QCOMPARE(list->geometry(), QRect(129, 50, w->width() - 129, 405));
        QCOMPARE(w->JournalText->x(), 129);
        // The controls keep their distance from the edge: 129 + 4 = 133 here and 129 + 30 = 159
        // for EditBtn.
        QCOMPARE(w->BevelButton2->x(), 133);
        QCOMPARE(w->EditBtn->x(), 159);
        mouseOnSideBar(w, QEvent::MouseMove, 250, Qt::LeftButton);
        mouseOnSideBar(w, QEvent::MouseButtonRelease, 250, Qt::NoButton);
        // Field 6 of windowSettings holds the side bar's width as text, so the new width is kept
        // with the book, which is marked changed for it.
        QCOMPARE(field(w->windowSettings, 6), QStringLiteral("250"));
        QCOMPARE(field(w->windowSettings, 7), QStringLiteral("530"));
        QVERIFY(w->Changed);
        QVERIFY(w->Canvas6->isVisibleTo(w));
        // No selection was made by the resizing press.
        QCOMPARE(selectedRow(w), 1);
    }

    void neverWiderThanTheListsAllow() {
        LedgerWindow* w = LedgerWindow::instance();
        // Too wide a drag is cut down to the maximum, unlike one that is too narrow, which is
        // ignored. Asked for 700, the side bar stops at 420.
        w->SideBar_MouseDrag(700, 10);
        QCOMPARE(w->SideBar->width(), LedgerWindow::SideBarMaxWidth);
        QCOMPARE(w->Cash->geometry(), QRect(420, 50, w->width() - 420, 405));
        QVERIFY(w->width() - 420 >= 300);
    }
};

// The test class is declared in a source file, so its .moc file has to be included here, after the
// class; without it the functions that Q_OBJECT declares have no definition and the program does
// not link.
KESTOL_TEST(SideBarTest)
#include "SideBarTest.moc"
