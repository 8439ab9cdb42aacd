/*
 * Drops bank rows, paychecks, bills, names and foreign text on the two icons of the ledger window
 * and checks what is queued, paid or opened. Canvas1 takes checks to print and Canvas5 takes
 * bills; the counts beside them come from checkList, paycheckList and unpaidbills, which start
 * with an empty element that is not counted. The journal on screen, set through choose, decides
 * which count shows and whether a purchase row is accepted. A SeamLog made before the action
 * records the calls that leave the window, so the tests can compare them without opening the real
 * windows.
 */
#include "MainWindowFixture.h"
#include "support/WindowFixture.h"

#include "app/Pictures.h"
#include "book/DateText.h"
#include "book/Text.h"
#include "ui/Canvas.h"

#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>

using namespace mainwindowtest;

namespace {
// Gives the icon's address as an untyped pointer, so the checks ask for the very same icon object
// and not for one that looks alike.
const void* picture(const QIcon* icon) {
    return icon;
}

// The cells of a bank row in journal order, with the amount in the check column and the deposit
// column empty. The source tag comes last here, whereas paychecks and names carry theirs in front.
QString bankRowPayload(const QString& date, const QString& payee, const QString& ref) {
    return QStringList{date, payee, ref, "6100", "90.00", "", "Bank", "Rent", "fromCashJournal"}.join(u'\t');
}

// The text a bill is dragged as. Its fields are not in the order of the stored bill: the job comes
// before the amount here, while bill() below puts it after the account title. A carriage return
// parts the lines of the address.
QString billPayload(const QString& description, const QString& amount) {
    return QStringList{"2/1/2026",    description, "Job 4", amount, "6100", "Rent", "1 Main St\rSpringfield",
                       "from unpaids"}
        .join(u'\t');
}

// The stored form of the same bill, as unpaidbills holds it. Paying has to match the two forms
// despite their different field order.
QString bill(const QString& description, const QString& amount) {
    return QStringList{"2/1/2026", description, amount, "6100", "Rent", "Job 4", "1 Main St\rSpringfield"}
        .join(u'\t');
}

// Picks the journal on screen by its side bar row; the tests use 1 for the bank journal, 5 for
// purchases and 6 for payroll.
void choose(LedgerWindow* w, int row) {
    w->SideBar->setCurrentItem(w->sideBarRow(row));
}
} // namespace

class BadgesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshWindow(); }

    void bankRowQueuedAsACheck() {
        LedgerWindow* w = LedgerWindow::instance();
        SeamLog log;
        QVERIFY(dropOn(w->Canvas1, makeDragData(bankRowPayload("1/5/2026", "Landlord", "310"))));
        // The queued text is date;number;payee, so number and payee change places compared with
        // the dragged row.
        QCOMPARE(w->checkList, (QStringList{"", "1/5/2026;310;Landlord"}));
        QCOMPARE(log.calls, QStringList{"checkQueued|1/5/2026|310|Landlord"});
        QVERIFY(w->TheDot->isVisibleTo(w));
        // The list has two elements, but the first is the empty one, so the count is 1.
        QCOMPARE(w->ChecksToPrint->text(), QStringLiteral("1"));
        QCOMPARE(pictureOf(w->TheDot), picture(reddot()));
        QCOMPARE(pictureOf(w->Canvas1), picture(LaserCheck()));
        QVERIFY(w->Changed);
        // Both texts are shared by the whole application. They must be empty after the drop, or
        // the next drag would find what this one left behind.
        QCOMPARE(App::instance()->aDropItem, QString());
        QCOMPARE(App::instance()->aCheckToPrint, QString());
    }

    void paycheckQueued() {
        LedgerWindow* w = LedgerWindow::instance();
        // Two checks are already waiting, so a count of 1 below can only come from the paychecks.
        w->checkList = {QString(), "1/1/2026;1;A", "1/1/2026;2;B"};
        choose(w, 6);
        // Fields are tag, date, name, number; the queued text again puts the number before the
        // name.
        dropOn(w->Canvas1, makeDragData(QStringLiteral("fromPayJnl\t1/16/2026\tJane Roe\t2001")));
        QCOMPARE(w->paycheckList, (QStringList{"", "1/16/2026;2001;Jane Roe"}));
        QCOMPARE(w->ChecksToPrint->text(), QStringLiteral("1"));
        // The dot's colour tells the queues apart: copper for paychecks, red for checks.
        QCOMPARE(pictureOf(w->TheDot), picture(copperdot()));
        // A check queued meanwhile does not change the paychecks count on screen.
        dropOn(w->Canvas1, makeDragData(bankRowPayload("1/5/2026", "Landlord", "310")));
        QCOMPARE(w->checkList.size(), 4);
        QCOMPARE(w->ChecksToPrint->text(), QStringLiteral("1"));
        // Back on the bank journal the count is that of the checks: the two from the start and the
        // one just dropped.
        choose(w, 1);
        QCOMPARE(w->ChecksToPrint->text(), QStringLiteral("3"));
    }

    void billDroppedIsPaidAndQueued_data() {
        QTest::addColumn<QStringList>("refs");
        QTest::addColumn<QString>("check");
        // The deposit row marked "Dep" comes last but has no number, so the search goes on to 310
        // and the new check gets 311.
        QTest::newRow("after the last numbered bank row") << QStringList{"310", "Dep"} << "311";
        QTest::newRow("first check of a bank journal without numbers") << QStringList{"Dep"} << "1";
        QTest::newRow("empty bank journal") << QStringList{} << "1";
    }
    void billDroppedIsPaidAndQueued() {
        QFETCH(QStringList, refs);
        QFETCH(QString, check);
        LedgerWindow* w = LedgerWindow::instance();
        SeamLog log;
        for (const QString& ref : refs)
            addBankRow("1/5/2026", "Earlier", ref, "4000", "2000.00", "");
        // The stored amount is 1234.5 while the dragged text says 1,234.5. The grouping comma must
        // not keep the bill from being found.
        w->unpaidbills = {QString(), bill("Landlord", "1234.5"), bill("Power Co", "80.00")};
        // The list was assigned directly, so the count beside the icon has to be refreshed by
        // hand.
        w->billsToPayIndication();
        choose(w, 6);
        const QString today = shortDate(QDate::currentDate());

        // The bill's account is one the chart lacks: asked about, and created.
        answerNewAccount(QStringLiteral("OKButton"));
        dropOn(w->Canvas1, makeDragData(billPayload("Landlord", "1,234.5")));
        // The payment goes into the bank journal although payroll is on screen.
        JnlBox* cash = w->Cash;
        QCOMPARE(cash->rowCount(), refs.size() + 1);
        QStringList cells = rowCells(cash, cash->lastIndex());
        // The Seconds cell is left out of the comparison.
        cells[JnlBox::Seconds].clear();
        // The amount is written with two decimals, 1234.50, and the address is split at its
        // carriage return into two cells.
        QCOMPARE(cells, (QStringList{today, "Landlord", check, "6100", "1234.50", "", "Bank", "Rent", "", "",
                                     "Job 4", "1 Main St", "Springfield"}));
        // The paid bill leaves the list and the other one stays untouched, which brings the count
        // from 2 to 1.
        QCOMPARE(w->unpaidbills, (QStringList{QString(), bill("Power Co", "80.00")}));
        QCOMPARE(w->BillsToPay->text(), QStringLiteral("1"));
        QVERIFY(w->PayDot->isVisibleTo(w));
        QCOMPARE(w->checkList.last(), today + u';' + check + QStringLiteral(";Landlord"));
        QCOMPARE(log.calls.last(),
                 QStringLiteral("checkQueued|") + today + u'|' + check + QStringLiteral("|Landlord"));
        // The payroll journal is on screen: its count stays the paychecks'.
        QVERIFY(!w->ChecksToPrint->isVisibleTo(w));
        QVERIFY(w->Changed);

        // The same bill again pays nothing.
        dropOn(w->Canvas1, makeDragData(billPayload("Landlord", "1,234.5")));
        // The first drop took the bill out of unpaidbills, so the second finds nothing to pay: no
        // further bank row, and checkList keeps its empty element and one check.
        QCOMPARE(cash->rowCount(), refs.size() + 1);
        QCOMPARE(w->checkList.size(), 2);
    }

    void otherDropsQueueNothing() {
        LedgerWindow* w = LedgerWindow::instance();
        w->unpaidbills = {QString(), bill("Landlord", "10.00")};
        // A tag left from an earlier drag. The drops must go by their own data, and the text must
        // be empty at the end.
        App::instance()->aDropItem = QStringLiteral("fromCashJournal");
        // A row of the General journal, a name, and text from another program.
        dropOn(w->Canvas1, makeDragData(QStringLiteral("1/5/2026\tAdjust\t1\t101\t5.00\t\tGeneral\tCash")));
        dropOn(w->Canvas1, makeDragData(QStringLiteral("fromDescriptions\tAcme\t2000")));
        // The text is that of a real bill, but it does not come from this application's own drag,
        // so the drop itself is refused.
        QVERIFY(!dropOn(w->Canvas1, foreignText(billPayload("Landlord", "10.00"))));
        // Only the empty first element is left, which means that no check is waiting.
        QCOMPARE(w->checkList, QStringList{QString()});
        QCOMPARE(w->Cash->rowCount(), 0);
        QCOMPARE(w->unpaidbills.size(), 2);
        QVERIFY(!w->Changed);
        QCOMPARE(pictureOf(w->Canvas1), picture(LaserCheck()));
        QCOMPARE(App::instance()->aDropItem, QString());
    }

    void nameDroppedStartsABill() {
        LedgerWindow* w = LedgerWindow::instance();
        SeamLog log;
        addBankRow("1/5/2026", "Landlord", "101", "6100", "900.00", "", "Rent");
        // The memo sits on the row that must not be chosen: a draft with "Unit 4" or 900.00 in it
        // would have been made from the wrong row.
        w->Cash->setCell(0, JnlBox::Memo, QStringLiteral("Unit 4"));
        // Older than the row above but further down in the journal, so this one supplies the
        // draft.
        addBankRow("3/1/2025", "Landlord", "102", "6150", "950.00", "", "Rent");
        addBankRow("1/9/2026", "Power Co", "Dep", "6200", "", "12.00", "Refund");
        const QString today = shortDate(QDate::currentDate());
        // The row nearest the end, whatever its date; the bill is dated today.
        dropOn(w->Canvas5, makeDragData(QStringLiteral("fromDescriptions\tLandlord\t6100")));
        // Account and amount come from the bank row, 6150 and 950.00, not from the dragged name,
        // which says 6100. The last field is the state of the Add button.
        QCOMPARE(log.bills, (QList<BillDraft>{{today, "Landlord", "6150", "950.00", "", true}}));
        // A deposit gives no amount: Add stays disabled.
        dropOn(w->Canvas5, makeDragData(QStringLiteral("fromDescriptions\tPower Co\t6200")));
        // The 12.00 stands in the deposit column and is not taken as the amount of a bill.
        QCOMPARE(log.bills.last(), (BillDraft{today, "Power Co", "6200", "", "", false}));
        // A name without a bank row opens nothing.
        App::instance()->aDropItem = QStringLiteral("fromDescriptions\tNobody\t6000");
        dropOn(w->Canvas5, makeDragData(QStringLiteral("fromDescriptions\tNobody\t6000")));
        QCOMPARE(log.bills.size(), 2);
        // The text is cleared even when the drop leads to no bill.
        QCOMPARE(App::instance()->aDropItem, QString());
        // Opening a draft leaves the book as it was; nothing is entered yet.
        QVERIFY(!w->Changed);
    }

    void purchaseRowStartsABill() {
        LedgerWindow* w = LedgerWindow::instance();
        SeamLog log;
        // The two rows are the two sides of one purchase. This one has its amount in the credit
        // column and the payables account 2000; the other debits 5000 for the item bought.
        const QString credit =
            QStringLiteral("2/3/2026\tPaper-10-4.00\tP-77\t2000\t\t40.00\tPurchases\tPayables");
        const QString debit =
            QStringLiteral("2/3/2026\tPaper-10-4.00\tP-77\t5000\t40.00\t\tPurchases\tSupplies");
        // Not while another journal is on screen.
        dropOn(w->Canvas5, makeDragData(credit));
        QCOMPARE(log.bills.size(), 0);
        // From here on purchases are on screen, so the refusal of the debit row is due to the row
        // itself and no longer to the journal.
        choose(w, 5);
        dropOn(w->Canvas5, makeDragData(debit));
        QCOMPARE(log.bills.size(), 0);
        dropOn(w->Canvas5, makeDragData(credit));
        // Here the draft keeps the purchase's own date and takes its reference P-77. The last
        // field stays unset, unlike in a draft made from a name.
        QCOMPARE(log.bills,
                 (QList<BillDraft>{{"2/3/2026", "Paper-10-4.00", "2000", "40.00", "P-77", std::nullopt}}));
        // A bill of the bills window and text from elsewhere are no purchase rows.
        dropOn(w->Canvas5, makeDragData(billPayload("Landlord", "10.00")));
        QVERIFY(!dropOn(w->Canvas5, foreignText(credit)));
        QCOMPARE(log.bills.size(), 1);
    }

    // A key on the selected row does what dragging the row onto the checks-to-print or
    // the bills icon does; rows those icons refuse stay as they are.
    void rowKeysDoWhatTheirDropsDo_data() {
        QTest::addColumn<int>("sideBarRow");
        QTest::addColumn<QString>("row"); // list|cells joined by "|"
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("checks");
        QTest::newRow("a check, Ctrl+K") << 1 << "Cash|1/5/2026|Landlord|310|6100|90.00||Bank|Rent"
                                         << "Ctrl+K" << QStringList{"checkQueued|1/5/2026|310|Landlord"}
                                         << QStringList{"", "1/5/2026;310;Landlord"};
        // The 90.00 is in the deposit column, so the row is no check and Ctrl+K leaves it alone.
        QTest::newRow("a deposit, Ctrl+K") << 1 << "Cash|1/5/2026|Sales|Dep|4000||90.00|Bank|Sales"
                                           << "Ctrl+K" << QStringList{} << QStringList{""};
        QTest::newRow("a check, Ctrl+B") << 1 << "Cash|1/5/2026|Landlord|310|6100|90.00||Bank|Rent"
                                         << "Ctrl+B" << QStringList{} << QStringList{""};
        // The paycheck is reported as queued, yet checkList stays empty because paychecks have a
        // list of their own.
        QTest::newRow("a paycheck, Ctrl+K")
            << 6 << "PayJnl|1/16/2026|Jane Roe|2001|7100|1000.00"
            << "Ctrl+K" << QStringList{"paycheckQueued|1/16/2026|2001|Jane Roe"} << QStringList{""};
        QTest::newRow("a purchase's payable, Ctrl+B")
            << 5 << "Purchases|2/3/2026|Paper-10-4.00|P-77|2000||40.00|Purchases|Payables"
            << "Ctrl+B" << QStringList{"billDraft"} << QStringList{""};
        // The debit side of the purchase is refused by the key just as it is by a drop on the
        // bills icon.
        QTest::newRow("a purchase's item, Ctrl+B")
            << 5 << "Purchases|2/3/2026|Paper-10-4.00|P-77|5000|40.00||Purchases|Supplies"
            << "Ctrl+B" << QStringList{} << QStringList{""};
        QTest::newRow("a purchase, Ctrl+K")
            << 5 << "Purchases|2/3/2026|Paper-10-4.00|P-77|2000||40.00|Purchases|Payables"
            << "Ctrl+K" << QStringList{} << QStringList{""};
    }
    void rowKeysDoWhatTheirDropsDo() {
        QFETCH(int, sideBarRow);
        QFETCH(QString, row);
        QFETCH(QString, keys);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, checks);
        LedgerWindow* w = LedgerWindow::instance();
        SeamLog log;
        QStringList cells = row.split(u'|');
        const QString listName = cells.takeFirst();
        // The first part of the row text names the list. The payroll list is taken from its own
        // member, the others are looked up by name.
        ListBox* list = listName == u"PayJnl" ? w->PayJnl : w->journal(listName);
        list->addRow(cells);
        choose(w, sideBarRow);
        w->show();
        w->activateWindow();
        // Key sequences reach the window's shortcuts only while it is active, so the test waits
        // for that before sending any.
        QVERIFY(QTest::qWaitForWindowActive(w));
        list->setFocus();
        const QKeySequence key(keys);
        // Nothing selected: nothing happens.
        list->setListIndex(-1);
        // Pressed once without a selection, which must do nothing; the same key then works on row
        // 0.
        QTest::keySequence(list, key);
        QCOMPARE(log.calls, QStringList());
        list->setListIndex(0);
        QTest::keySequence(list, key);
        QCOMPARE(log.calls, calls);
        QCOMPARE(w->checkList, checks);
        // Queuing a check or paycheck changes the book, while opening a draft does not. For an
        // empty list value(0) gives an empty text, so no change is expected there.
        QCOMPARE(w->Changed, calls.value(0).contains(u"Queued"));
        // The log's "billDraft" entry says nothing of the bill's contents, so they are compared
        // here whenever a draft was opened.
        if (!log.bills.isEmpty())
            QCOMPARE(log.bills, (QList<BillDraft>{
                                    {"2/3/2026", "Paper-10-4.00", "2000", "40.00", "P-77", std::nullopt}}));
        w->hide();
    }

    void picturesFollowDragsAndPresses() {
        LedgerWindow* w = LedgerWindow::instance();
        SeamLog log;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The handlers are called directly with plain pointers, so the drag data stays owned by
        // this test and is freed at its end.
        std::unique_ptr<QMimeData> ours(
            makeDragData(QStringLiteral("1/5/2026\tAcme\t1\t101\t\t5.00\tGeneral\tCash")));
        std::unique_ptr<QMimeData> text(foreignText(QStringLiteral("hello")));

        // The bills icon dims for a name, or for any row while Purchases is on screen.
        App::instance()->aDropItem = QStringLiteral("1/5/2026\tAcme");
        // The same drag data is accepted in both cases. The picture goes by the shared drop text
        // instead: a journal row leaves the icon bright, a name dims it.
        QVERIFY(w->Canvas5_DragEnter(ours.get()));
        QCOMPARE(pictureOf(w->Canvas5), picture(unpaid()));
        App::instance()->aDropItem = QStringLiteral("fromDescriptions\tAcme\t2000");
        QVERIFY(w->Canvas5_DragEnter(ours.get()));
        QCOMPARE(pictureOf(w->Canvas5), picture(unpaidDim()));
        w->Canvas5_DragExit();
        QCOMPARE(pictureOf(w->Canvas5), picture(unpaid()));
        // Foreign text is refused on entering, and the picture must not change for it.
        QVERIFY(!w->Canvas5_DragEnter(text.get()));
        QCOMPARE(pictureOf(w->Canvas5), picture(unpaid()));

        // The dragged row is from the General journal, which a drop would not queue; the checks
        // icon dims for it all the same.
        QVERIFY(w->Canvas1_DragEnter(ours.get()));
        QCOMPARE(pictureOf(w->Canvas1), picture(LaserCheckDim()));
        w->Canvas1_DragExit();
        QCOMPARE(pictureOf(w->Canvas1), picture(LaserCheck()));
        QVERIFY(!w->Canvas1_DragEnter(text.get()));
        QCOMPARE(pictureOf(w->Canvas1), picture(LaserCheck()));

        // A press dims, the release opens the bills window wherever it happens.
        QTest::mousePress(w->Canvas1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(pictureOf(w->Canvas1), picture(LaserCheckDim()));
        QTest::mouseRelease(w->Canvas1, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
        QCOMPARE(pictureOf(w->Canvas1), picture(LaserCheck()));
        QTest::mousePress(w->Canvas5, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(pictureOf(w->Canvas5), picture(unpaidDim()));
        QTest::mouseRelease(w->Canvas5, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(w->Canvas5->cursor().shape(), Qt::ArrowCursor);
        // Two releases, one on each icon, and both lead to the bills window.
        QCOMPARE(log.calls, (QStringList{"bills", "bills"}));

        // The count on the bills icon takes the press without dimming the icon.
        w->Canvas5_DragExit();
        w->unpaidbills = {QString(), bill("Landlord", "10.00")};
        // Puts the count on the icon, so that there is something to press.
        w->billsToPayIndication();
        // The cast is unchecked: it relies on the count being created as a Canvas, which is what
        // lets it take presses at all.
        auto* count = static_cast<Canvas*>(w->BillsToPay);
        QTest::mousePress(count, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(pictureOf(w->Canvas5), picture(unpaid()));
        QTest::mouseRelease(count, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // The release on the count opens the bills window as well, the third call in the log.
        QCOMPARE(log.calls.size(), 3);
        w->hide();
    }
};

KESTOL_TEST(BadgesTest)
#include "BadgesTest.moc"
