/*
 * Pays stored bills in the ways the program offers, by a drop on the bank journal, the print icon
 * or the check drawer, by a key and from the context menu, and follows each payment to its end. A
 * bill travels as a text payload; a payment adds a bank row, takes the bill off the list in
 * Unpaids and in the main window's unpaidbills, and for a check also adds an entry to checkList,
 * which the drawer shows. These places must agree after each step. Refused payments must leave
 * them, the chart of accounts and the Changed mark untouched. The later tests cover editing,
 * reordering, printing and saving.
 */
#include "BillsFixture.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "book/DateText.h"
#include "book/PrintQueue.h"
#include "book/Text.h"
#include "entry/EntryWindow.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "purchases/CheckDrawer.h"
#include "purchases/CheckTemplate.h"
#include "purchases/Unpaids.h"
#include "support/Harness.h"
#include "support/WindowFixture.h"
#include "ui/Canvas.h"
#include "ui/ListBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <optional>

using namespace billstest;

namespace {
// Reads the bills of the window in their list order, so a comparison checks the order as well as
// which bills are left.
QStringList payees(const Unpaids* u) {
    QStringList names;
    for (const Bill& b : u->bills())
        names.append(b.description);
    return names;
}

QStringList lastBankRow(const LedgerWindow* w) {
    const JnlBox* cash = w->Cash;
    QStringList cells = cash->model()->row(cash->lastIndex()).cells;
    // The Seconds cell is blanked in this copy so that a whole row can be compared with fixed
    // texts; the journal itself is not changed.
    cells[JnlBox::Seconds].clear();
    return cells;
}

// Three bills of 1,334.50 together. The first has a memo and an address of two lines parted by a
// carriage return, and its amount lacks the last zero, so the tests can see it become 1234.50. The
// other two have neither memo nor address.
const Bills threeBills() {
    return {bill("1/5/2026", "Landlord", "1234.5", "Unit 4", "1 Main St\rSpringfield"),
            bill("1/9/2026", "Power Co", "80"), bill("1/12/2026", "Water", "20")};
}
} // namespace

// Each test starts with freshBook() and builds the bills it needs, and cleanup() closes the bills
// window, so none relies on the order in which the tests run.
class BillPaymentTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() { closeBills(); }

    void dragCarriesTheBill() {
        freshBook(threeBills());
        Unpaids* u = Unpaids::showBills();
        // The payload has eight fields parted by tabs: date, payee, memo, amount, account, title,
        // address and the mark of where it comes from. Empty fields keep their tabs, as the second
        // bill shows, so the later fields do not move up.
        const QString payload = payloadOfDrag([u] { u->ListBox1_DragRow(0); });
        QCOMPARE(payload, QStringLiteral("1/5/2026\tLandlord\tUnit 4\t1234.50\t6100\tRent Expense\t"
                                         "1 Main St\rSpringfield\tfrom unpaids"));
        QCOMPARE(payloadOfDrag([u] { u->ListBox1_DragRow(1); }),
                 QStringLiteral("1/9/2026\tPower Co\t\t80.00\t6100\tRent Expense\t\tfrom unpaids"));
        // A drag that lands nowhere changes nothing.
        QCOMPARE(u->ListBox1->rowCount(), 3);
        // The text being dragged is held in the application only during the drag; left behind, it
        // could be taken for a later drop.
        QCOMPARE(App::instance()->aDropItem, QString());
    }

    void paidOnTheBankJournal() {
        LedgerWindow* w = freshBook(threeBills());
        Unpaids* u = Unpaids::showBills();
        // Another bill is selected: the drop pays the bill it carries.
        u->ListBox1->setListIndex(2);
        const QString payload = threeBills().at(0).payload();
        // A drop on the journal itself pays without a check, so the row gets the reference Bnk
        // instead of a number. The two address lines of the bill end up in cells of their own.
        QVERIFY(dropOn(w->Cash->viewport(), makeDragData(payload)));
        const QString today = shortDate(QDate::currentDate());
        QCOMPARE(lastBankRow(w), (QStringList{today, "Landlord", "Bnk", "6100", "1234.50", "", "Bank",
                                              "Rent Expense", "", "", "Unit 4", "1 Main St", "Springfield"}));
        QCOMPARE(payees(u), (QStringList{"Power Co", "Water"}));
        // The main window keeps the bills as records, and they have to match the list at once, not
        // only when the bills window closes. The total is now 80 + 20 = 100.00.
        QCOMPARE(w->unpaidbills, recordsFromBills(u->bills()));
        QCOMPARE(u->StaticText1->text(), QStringLiteral("Total Items Pending:  100.00"));
        QCOMPARE(w->BillsToPay->text(), QStringLiteral("2"));
        QVERIFY(w->Changed);
        QVERIFY(u->Changed);

        // The same payload again pays nothing; closing never brings the bill back.
        dropOn(w->Cash->viewport(), makeDragData(payload));
        QCOMPARE(w->Cash->rowCount(), 1);
        u->close();
        // Closing must not write back an older list that still holds the paid bill.
        QCOMPARE(billsFromRecords(w->unpaidbills), (Bills{threeBills().at(1), threeBills().at(2)}));
    }

    void paidByCheck_data() {
        // The refs are the bank rows in the order they were entered, and the check column is the
        // number the next check must get. The onDrawer column chooses between the two drop
        // targets, which have to number alike.
        QTest::addColumn<QStringList>("refs");
        QTest::addColumn<QString>("check");
        QTest::addColumn<bool>("onDrawer");
        // A check goes on from the last check written, past any number in use, as the bank
        // window proposes it.
        QTest::newRow("icon, empty journal") << QStringList{} << "1" << false;
        // Bnk and an empty reference are no numbers and are passed over, so counting goes on from
        // 5000.
        QTest::newRow("icon, last numbered from the bottom")
            << QStringList{"1001", "5000", "Bnk", ""} << "5001" << false;
        // The last number written counts, not the highest: 2210 gives 2211, which is free,
        // although 3000 exists.
        QTest::newRow("icon, a later smaller check") << QStringList{"3000", "2210"} << "2211" << false;
        // Check 1118 dated April entered before paycheck 1117 of June.
        QTest::newRow("icon, a check entered late") << QStringList{"1116", "1118", "1117"} << "1119" << false;
        // The last check is 1117, but 1118 is already in use, so the number moves on to 1119.
        QTest::newRow("drawer, a check entered late") << QStringList{"1118", "1117"} << "1119" << true;
        // Only the digits at the start count: 57A is read as 57, and in the next row 12.7 as 12.
        QTest::newRow("icon, its leading number") << QStringList{"57A"} << "58" << false;
        QTest::newRow("drawer, fraction cut") << QStringList{"3", "12.7"} << "13" << true;
        // "+" marks a deposit: the cash receipts number theirs 1, 2, 3 ..., and a deposit
        // never decides the next check.
        QTest::newRow("icon, receipts deposits last") << QStringList{"1044", "+2", "+1"} << "1045" << false;
        QTest::newRow("drawer, a receipts deposit last") << QStringList{"1044", "+1"} << "1045" << true;
    }
    void paidByCheck() {
        QFETCH(QStringList, refs);
        QFETCH(QString, check);
        QFETCH(bool, onDrawer);
        LedgerWindow* w = freshBook(threeBills());
        // Rows are added from first to last, so the last reference stands for the latest entry. A
        // plus sign makes a row with its amount in the deposit column; it is cut off, so the
        // journal holds a plain number that looks just like a check number.
        for (const QString& ref : refs)
            if (ref.startsWith(u'+'))
                w->Cash->addRow(
                    {"1/1/2026", "Deposit", ref.mid(1), "102", "", "75.00", "Bank", "Cash on Hand"});
            else
                addBankRow("1/1/2026", "Earlier", ref, "101", "5.00");
        Unpaids* u = Unpaids::showBills();
        QCOMPARE(u->StaticText11->text(), QStringLiteral("Checks to Print"));
        const Bill water = threeBills().at(2);
        dropOn(onDrawer ? u->PrintBin->viewport() : static_cast<QWidget*>(w->Canvas1),
               makeDragData(water.payload()));
        const QString today = shortDate(QDate::currentDate());
        QCOMPARE(w->Cash->rowCount(), refs.size() + 1);
        // The first eight cells are enough here: this bill has neither memo nor address, and the
        // check number is what differs from payment on the journal.
        QCOMPARE(lastBankRow(w).mid(0, 8),
                 (QStringList{today, "Water", check, "6100", "20.00", "", "Bank", "Rent Expense"}));
        // checkList always starts with an empty entry, so an empty queue has size 1 and the first
        // check is at index 1. An entry is date, number and payee parted by semicolons.
        QCOMPARE(w->checkList, (QStringList{QString(), today + ";" + check + ";Water"}));
        QCOMPARE(u->PrintBin->rowCount(), 1);
        QCOMPARE(u->PrintBin->model()->row(0).cells, (QStringList{today, check, "Water"}));
        QCOMPARE(payees(u), (QStringList{"Landlord", "Power Co"}));
        QCOMPARE(w->unpaidbills, recordsFromBills(u->bills()));
        QCOMPARE(w->ChecksToPrint->text(), QStringLiteral("1"));
        // The check on its way to the queue is held in the application only for a moment and must
        // be gone once it has arrived.
        QCOMPARE(App::instance()->aCheckToPrint, QString());
    }

    // A key on the selected bill pays it as dragging it does: Ctrl+J onto the bank
    // journal, Ctrl+K onto the checks to print. The list's context menu offers the same.
    void paidByAKey_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("ref");
        QTest::newRow("bank journal") << "Ctrl+J"
                                      << "PayInBank"
                                      << "Bnk";
        QTest::newRow("check to print") << "Ctrl+K"
                                        << "PayByCheck"
                                        << "1";
    }
    void paidByAKey() {
        QFETCH(QString, keys);
        QFETCH(QString, command);
        QFETCH(QString, ref);
        LedgerWindow* w = freshBook(threeBills());
        Unpaids* u = Unpaids::showBills();
        u->activateWindow();
        // Keys reach the shortcuts of the list only when its window is active and the list has the
        // focus, so the test waits for the one and then sets the other.
        QVERIFY(QTest::qWaitForWindowActive(u));
        u->ListBox1->setFocus();
        // Nothing selected: nothing is paid.
        u->ListBox1->setListIndex(-1);
        // Without a selection the key must not fall back on some bill, such as the first.
        QTest::keySequence(u->ListBox1, QKeySequence(keys));
        QCOMPARE(w->Cash->rowCount(), 0);
        QCOMPARE(u->ListBox1->rowCount(), 3);

        u->ListBox1->setListIndex(0);
        QTest::keySequence(u->ListBox1, QKeySequence(keys));
        const QString today = shortDate(QDate::currentDate());
        QCOMPARE(w->Cash->rowCount(), 1);
        // The row must equal that of the drag, memo and address included; only the reference
        // differs, Bnk or the first check number 1.
        QCOMPARE(lastBankRow(w), (QStringList{today, "Landlord", ref, "6100", "1234.50", "", "Bank",
                                              "Rent Expense", "", "", "Unit 4", "1 Main St", "Springfield"}));
        QCOMPARE(payees(u), (QStringList{"Power Co", "Water"}));
        QCOMPARE(w->unpaidbills, recordsFromBills(u->bills()));
        QCOMPARE(w->checkList,
                 ref == u"Bnk" ? QStringList{QString()} : (QStringList{QString(), today + ";1;Landlord"}));
        QCOMPARE(u->PrintBin->rowCount(), ref == u"Bnk" ? 0 : 1);
        QVERIFY(w->Changed && u->Changed);

        // With this policy Qt builds the context menu from the actions of the list, so finding the
        // action there with its shortcut shows that key and menu share one command.
        QCOMPARE(u->ListBox1->contextMenuPolicy(), Qt::ActionsContextMenu);
        QAction* offered = nullptr;
        for (QAction* a : u->ListBox1->actions())
            if (a->objectName() == command) offered = a;
        QVERIFY(offered);
        QCOMPARE(offered->shortcut(), QKeySequence(keys));
        // Offered from the menu, it pays the bill selected now.
        u->ListBox1->setListIndex(1);
        offered->trigger();
        QCOMPARE(payees(u), QStringList{"Power Co"});
        QCOMPARE(w->Cash->rowCount(), 2);
    }

    // A stored bill whose account the chart lacks (a bill kept from before the question at
    // Add) asks when it is paid: Cancel pays nothing, Create pays it and adds the account.
    void paymentOfABillOnAMissingAccountAsks_data() {
        QTest::addColumn<bool>("byCheck");
        QTest::newRow("on the bank journal") << false;
        QTest::newRow("by check") << true;
    }
    void paymentOfABillOnAMissingAccountAsks() {
        QFETCH(bool, byCheck);
        LedgerWindow* w = freshBook(threeBills());
        Bill fee = bill("1/20/2026", "Bank", "12");
        fee.account = QStringLiteral("6350");
        fee.title = QStringLiteral("Bank Fees");
        // Stored directly as a record, past the bills window, because a bill added there would
        // have been asked about its account already.
        w->unpaidbills.append(fee.record());
        // Cleared after the set-up, so a Changed mark found later can only come from the payment.
        w->setChanged(false);
        ListBox* chart = Chart::instance()->AccountChart;
        const int before = chart->rowCount();
        const int bankRows = w->Cash->rowCount();
        QWidget* target = byCheck ? static_cast<QWidget*>(w->Canvas1) : w->Cash->viewport();
        // Prepared before the drop, since the question holds the drop up until it is answered.
        // What asked points to is filled with the question and the caption of its cancel button,
        // so it is read only after the drop.
        auto asked = answerNewAccount(QStringLiteral("CancelButton"));
        dropOn(target, makeDragData(fee.payload()));
        QCOMPARE(*asked, QStringLiteral("The account 6350 \"Bank Fees\" does not exist. Create it?|Cancel"));
        // Cancel must undo nothing because nothing may have been done yet: no bank row, no new
        // account, the bill still stored and the book unchanged.
        QCOMPARE(w->Cash->rowCount(), bankRows);
        QCOMPARE(chart->rowCount(), before);
        QVERIFY(w->unpaidbills.contains(fee.record()));
        QVERIFY(!w->Changed);

        asked = answerNewAccount(QStringLiteral("OKButton"));
        // The same payload works again, which also shows that the cancelled attempt left the bill
        // able to be paid.
        dropOn(target, makeDragData(fee.payload()));
        QVERIFY(!asked->isEmpty());
        QCOMPARE(lastBankRow(w).value(JnlBox::Acct), QStringLiteral("6350"));
        QCOMPARE(chart->rowCount(), before + 1);
        const int row = w->book().findAccount(QStringLiteral("6350"));
        // The account is looked up by its number, as its place in the chart is not fixed, and it
        // must have the title the bill gave it.
        QVERIFY(row >= 0);
        QCOMPARE(chart->cell(row, 1), QStringLiteral("Bank Fees"));
        QVERIFY(w->Changed);
        // An account the chart has is not added again.
        dropOn(w->Cash->viewport(), makeDragData(threeBills().at(1).payload()));
        QCOMPARE(chart->rowCount(), before + 1);
    }

    // A bill kept with an account no bank row may name (from a book of before the rule) is
    // not paid: the notice names the account, and the bill stays to be put right.
    void aBillOnAnAccountNoBankRowMayNameIsNotPaid_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("byCheck");
        QTest::addColumn<QString>("headline");
        const QString noClass = QStringLiteral("Enter an account number of class 1 to 9.");
        QTest::newRow("letters, on the bank journal") << "Misc" << false << noClass;
        QTest::newRow("leading zero, by check") << "0500" << true << noClass;
        // 101 is of a valid class, but it is the bank account itself: the row would have the bank
        // on both sides, so it gets a headline of its own.
        QTest::newRow("the bank account, on the bank journal")
            << "101" << false << "Enter the account on the other side of the bank item.";
    }
    void aBillOnAnAccountNoBankRowMayNameIsNotPaid() {
        QFETCH(QString, account);
        QFETCH(bool, byCheck);
        QFETCH(QString, headline);
        Bill odd = bill("1/20/2026", "Odd Jobs", "12");
        odd.account = account;
        LedgerWindow* w = freshBook({odd});
        // Kept before the drop, so that the records can be compared as a whole afterwards.
        const QStringList stored = w->unpaidbills;
        const int chartRows = Chart::instance()->AccountChart->rowCount();
        Unpaids* u = Unpaids::showBills();
        QStringList notice;
        // A single OK is prepared for one notice. Here the account is refused outright, and no
        // question about creating it may follow, as the unchanged chart below confirms.
        answerRecording(QStringLiteral("OKButton"), &notice);
        dropOn(byCheck ? static_cast<QWidget*>(w->Canvas1) : w->Cash->viewport(),
               makeDragData(odd.payload()));
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(notice.value(0), headline);
        // The second text of the notice must quote the account as it was stored, so the user can
        // find the bill to put right.
        QVERIFY2(notice.value(1).startsWith(QStringLiteral("The account \"") + account + u'"'),
                 qPrintable(notice.value(1)));
        QCOMPARE(w->Cash->rowCount(), 0);
        QCOMPARE(w->checkList, QStringList{QString()});
        QCOMPARE(w->unpaidbills, stored);
        QCOMPARE(u->ListBox1->rowCount(), 1);
        QCOMPARE(Chart::instance()->AccountChart->rowCount(), chartRows);
        QVERIFY(!w->Changed);
    }

    void drawerButtons() {
        LedgerWindow* w = freshBook();
        w->checkList = {QString(), "1/5/2026;1001;Landlord", "1/6/2026;1002;Power Co"};
        // The queue was set directly, so the main window has to be told to count its entries anew
        // before the drawer is shown.
        w->checksToPrintIndication();
        Unpaids* u = Unpaids::showBills();
        QCOMPARE(u->PrintBin->rowCount(), 2);
        QString notice;
        whenModal([&notice](QWidget* d) {
            notice = labelText(d, QStringLiteral("StaticText1"));
            click(d, QStringLiteral("OKButton"));
        });
        // Nothing is selected yet, so Print must ask for a check instead of printing the first
        // one.
        QTest::mouseClick(u->Print, Qt::LeftButton);
        QCOMPARE(notice, QStringLiteral("Please select a check in the drawer to print."));
        // The remove button takes the selected check out of the queue.
        QTest::mouseClick(u->BevelButton5, Qt::LeftButton);
        // The remove button without a selection takes nothing out: the empty entry and both checks
        // are still there.
        QCOMPARE(w->checkList.size(), 3);
        u->PrintBin->setListIndex(0);
        QTest::mouseClick(u->BevelButton5, Qt::LeftButton);
        // Row 0 of the drawer is entry 1 of checkList, because the empty entry is not shown.
        // Removing by the bare row number would take out the empty entry and leave the check.
        QCOMPARE(w->checkList, (QStringList{QString(), "1/6/2026;1002;Power Co"}));
        QCOMPARE(u->PrintBin->rowCount(), 1);
        QCOMPARE(w->ChecksToPrint->text(), QStringLiteral("1"));
        QVERIFY(w->Changed);
    }

    // The last bill paid, the total shows a figure, not a bare point.
    void payingTheLastBillLeavesAZeroTotal_data() {
        QTest::addColumn<bool>("onDrawer");
        QTest::newRow("by a check in the drawer") << true;
        QTest::newRow("by a check on the print icon") << false;
    }
    // A single bill of 20.00 is paid, so the sum falls to nothing, a value that a number format
    // without a fixed digit before the point would show as .00.
    void payingTheLastBillLeavesAZeroTotal() {
        QFETCH(bool, onDrawer);
        LedgerWindow* w = freshBook({threeBills().at(2)});
        Unpaids* u = Unpaids::showBills();
        QCOMPARE(u->StaticText1->text(), QStringLiteral("Total Items Pending:  20.00"));
        dropOn(onDrawer ? u->PrintBin->viewport() : static_cast<QWidget*>(w->Canvas1),
               makeDragData(threeBills().at(2).payload()));
        QCOMPARE(payees(u), QStringList{});
        QCOMPARE(u->StaticText1->text(), QStringLiteral("Total Items Pending:  0.00"));
    }

    // A check waiting in the drawer is the bank row it was made as: the row re-opened and
    // changed in the bank window, the drawer shows and prints the row as it reads now.
    void theDrawerFollowsItsBankRow_data() {
        // Each row changes another part of the queue entry. Together they show that the entry is
        // tied to its bank row and not looked up by its old date, number or payee.
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("payee");
        QTest::newRow("re-dated") << "12/28/2025"
                                  << "1"
                                  << "Water";
        QTest::newRow("renumbered") << shortDate(QDate::currentDate()) << "2001"
                                    << "Water";
        QTest::newRow("payee renamed, re-dated") << "1/12/2026"
                                                 << "1"
                                                 << "Water Board";
    }
    void theDrawerFollowsItsBankRow() {
        QFETCH(QString, date);
        QFETCH(QString, ref);
        QFETCH(QString, payee);
        LedgerWindow* w = freshBook(threeBills());
        w->checkLayout.clear();
        Unpaids* u = Unpaids::showBills();
        // The journal is empty, so this is check 1 for 20.00, in bank row 0 and in drawer row 0.
        dropOn(u->PrintBin->viewport(), makeDragData(threeBills().at(2).payload()));
        u->PrintBin->setListIndex(0);

        // Opens bank row 0 for changing, so that Enter replaces the row instead of adding another.
        EntryWindow* e = EntryWindow::replaceOpening(0);
        e->DateField->setText(date);
        e->RefField->setText(ref);
        e->DescriptionField->setEditText(payee);
        // A payee the journal does not know yet brings no account: it is typed again.
        e->AccountField->setEditText(QStringLiteral("6100"));
        e->TitleField->setText(QStringLiteral("Rent Expense"));
        // The queue entry holds no amount. Raising it from 20.00 to 21.50 therefore shows, in the
        // printed words below, that printing reads the bank row as it is now.
        e->CheckAmt->setText(QStringLiteral("21.50"));
        e->EnterButton_Pressed();
        e->close();
        QCOMPARE(w->Cash->cell(0, JnlBox::Date), date);

        QCOMPARE(w->checkList, (QStringList{QString(), date + u';' + ref + u';' + payee}));
        QCOMPARE(u->PrintBin->model()->row(0).cells, (QStringList{date, ref, payee}));
        // The selection must survive the refresh of the drawer, as the print button acts on the
        // selected check.
        QCOMPARE(u->PrintBin->listIndex(), 0);
        const TempAppData dir;
        // Declared after the folder, so it is destroyed first, while the folder that holds its
        // file still exists. It has to be in place before Print is clicked.
        const PdfTarget pdf(dir.path("check.pdf"));
        QTest::mouseClick(u->Print, Qt::LeftButton);
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(pdf.pageCount(), 1);
        const QString text = pdf.text();
        QCOMPARE(w->checkList, QStringList{QString()});
        QVERIFY(text.contains(payee));
        QVERIFY(text.contains(QStringLiteral("Twenty one and 50/100")));
    }

    void aBillsCheckPrintsFromTheDrawer_data() {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("printed") << false;
        QTest::newRow("printer dialog cancelled") << true;
    }
    void aBillsCheckPrintsFromTheDrawer() {
        QFETCH(bool, cancelled);
        LedgerWindow* w = freshBook(threeBills());
        w->checkLayout.clear();
        Unpaids* u = Unpaids::showBills();
        dropOn(u->PrintBin->viewport(), makeDragData(threeBills().at(2).payload()));
        const QString today = shortDate(QDate::currentDate());
        QCOMPARE(w->checkList, (QStringList{QString(), today + ";1;Water"}));
        // The drop has just changed the book, so the mark is cleared to show whether printing
        // alone sets it.
        w->setChanged(false);
        const TempAppData dir;
        // Only the printing case has a PDF as its target; when cancelled it stays empty, and the
        // printer dialog comes up to be rejected.
        std::optional<PdfTarget> pdf;
        if (cancelled)
            whenModal([](QWidget* d) {
                if (auto* dialog = qobject_cast<QDialog*>(d)) dialog->reject();
            });
        else
            pdf.emplace(dir.path("check.pdf"));
        u->PrintBin->setListIndex(0);
        QTest::mouseClick(u->Print, Qt::LeftButton);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!CheckTemplate::isOpen());
        // The payment row stays whatever became of its check.
        QCOMPARE(w->Cash->rowCount(), 1);
        if (cancelled) {
            // A cancelled print keeps the check in the queue for another try, and nothing counts
            // as changed.
            QCOMPARE(w->checkList.size(), 2);
            QCOMPARE(u->PrintBin->rowCount(), 1);
            QVERIFY(!w->Changed);
            // Needed before the lines below, which read the PDF: it was not created in this case.
            return;
        }
        QCOMPARE(pdf->pageCount(), 1);
        const QString text = pdf->text();
        // Once printed, the check leaves the queue, and since the queue is kept with the book, the
        // book counts as changed.
        QCOMPARE(w->checkList, QStringList{QString()});
        QCOMPARE(u->PrintBin->rowCount(), 0);
        QVERIFY(w->Changed);
        QVERIFY(text.contains(QStringLiteral("Water")));
        QVERIFY(text.contains(QStringLiteral("Twenty and 00/100")));
    }

    void templateOpensTheCheckTemplate() {
        freshBook();
        Unpaids* u = Unpaids::showBills();
        QTest::mouseClick(u->BevelButton4, Qt::LeftButton);
        QVERIFY(CheckTemplate::isOpen());
        QVERIFY(CheckTemplate::existing()->isVisible());
        CheckTemplate::existing()->close();
        // One drawer serves the window: its buttons are the drawer's.
        QCOMPARE(CheckDrawer::openDrawers().size(), 1);
        QCOMPARE(u->drawer()->Print, u->Print);
    }

    void onlyBillsAboveZeroArePaid() {
        // Tried on both targets, as each has its own way to a payment. The bill stays in the list,
        // and no check is queued.
        Bill zero = bill("1/5/2026", "Nobody", "0");
        LedgerWindow* w = freshBook({zero});
        Unpaids* u = Unpaids::showBills();
        dropOn(w->Cash->viewport(), makeDragData(zero.payload()));
        dropOn(w->Canvas1, makeDragData(zero.payload()));
        QCOMPARE(w->Cash->rowCount(), 0);
        QCOMPARE(w->checkList, QStringList{QString()});
        QCOMPARE(u->ListBox1->rowCount(), 1);
        QVERIFY(!w->Changed);
    }

    void drawerOfPaychecksTakesNoBill() {
        LedgerWindow* w = freshBook(threeBills());
        // Chosen before the bills window opens: with the pay journal in front the drawer holds
        // paychecks, as its heading shows, and a bill's check has no place among them.
        w->SideBar->setCurrentItem(w->sideBarRow(6));
        // isVisibleTo() asks whether the journal would show within its window, so the result does
        // not depend on the window being on screen.
        QVERIFY(w->PayJnl->isVisibleTo(w));
        Unpaids* u = Unpaids::showBills();
        QCOMPARE(u->StaticText11->text(), QStringLiteral("Paychecks to Print"));
        dropOn(u->PrintBin->viewport(), makeDragData(threeBills().at(0).payload()));
        QCOMPARE(u->ListBox1->rowCount(), 3);
        QCOMPARE(w->Cash->rowCount(), 0);
        QVERIFY(!w->Changed);
    }

    void otherJournalsTakeNoBill() {
        LedgerWindow* w = freshBook(threeBills());
        Unpaids* u = Unpaids::showBills();
        dropOn(w->General->viewport(), makeDragData(threeBills().at(0).payload()));
        QCOMPARE(u->ListBox1->rowCount(), 3);
        QCOMPARE(w->General->rowCount(), 0);
        // Like checkList, the stored list has one entry more than there are bills, so three bills
        // make four and none was lost.
        QCOMPARE(w->unpaidbills.size(), 4);
    }

    void theBillBeingChangedIsPaid() {
        LedgerWindow* w = freshBook(threeBills());
        Unpaids* u = Unpaids::showBills();
        u->ListBox1->setListIndex(1);
        // Puts the selected bill into the fields for changing; the payload dropped next is the
        // bill as it was stored.
        u->editEntry();
        dropOn(w->Cash->viewport(), makeDragData(threeBills().at(1).payload()));
        // The paid bill cannot come back through the fields it was being changed in.
        QVERIFY(!u->billBeingChanged());
        QCOMPARE(u->Description->currentText(), QString());
        QCOMPARE(payees(u), (QStringList{"Landlord", "Water"}));
    }

    void reorderedByDragging() {
        LedgerWindow* w = freshBook(threeBills());
        Unpaids* u = Unpaids::showBills();
        // Position 3 is one past the last of the three rows, so the bill moves to the end. The row
        // to move is found by its payload.
        u->ListBox1_DragReorderRows(threeBills().at(0).payload(), 3);
        QCOMPARE(payees(u), (QStringList{"Power Co", "Water", "Landlord"}));
        // The new order belongs to the book, so it is stored at once and is still there when the
        // window is closed and opened again.
        QCOMPARE(w->unpaidbills, recordsFromBills(u->bills()));
        QVERIFY(w->Changed);
        u->close();
        QCOMPARE(payees(Unpaids::showBills()), (QStringList{"Power Co", "Water", "Landlord"}));
    }

    void aSaveStoresWhatTheWindowShows() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Bills.ldg"));
        LedgerWindow* w = freshBook(threeBills());
        Unpaids* u = Unpaids::showBills();
        typeBill(u, "2/1/2026", "Gas Co", "6100", "45");
        // Takes the typed bill into the list. Together with the payment that follows, the window
        // now differs from the book as it was opened by one bill more and one less.
        u->PushButton2_Pressed();
        dropOn(w->Cash->viewport(), makeDragData(threeBills().at(1).payload()));
        // Saved while the window is still open.
        saveAs(w, path);
        // The returned window is used from here on, so that what is compared comes from the file.
        w = openBook(path);
        QCOMPARE(billsFromRecords(w->unpaidbills),
                 (Bills{threeBills().at(0), threeBills().at(2), bill("2/1/2026", "Gas Co", "45")}));
        QCOMPARE(w->Cash->cell(0, JnlBox::Description), QStringLiteral("Power Co"));
        QCOMPARE(w->BillsToPay->text(), QStringLiteral("3"));
        QCOMPARE(payees(Unpaids::showBills()), (QStringList{"Landlord", "Water", "Gas Co"}));
    }

    // A payee is kept as typed, ";" included: in the bill, through a save and an
    // opening, on the check that pays it and in the queue of checks to print.
    void aPayeeKeepsItsSemicolons() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Bills.ldg"));
        LedgerWindow* w = freshBook({});
        Unpaids* u = Unpaids::showBills();
        const QString payee = QStringLiteral("Smith; Jones;; Co");
        // The payee is left empty here and typed below key by key; the memo has a semicolon too,
        // to show that it survives the same way.
        typeBill(u, "2/1/2026", QString(), "6100", "45", "lot 4; east");
        // As the user types it, one key at a time, so the field's guard sees every step.
        u->Description->lineEdit()->setFocus();
        QTest::keyClicks(u->Description->lineEdit(), payee);
        QCOMPARE(u->Description->currentText(), payee);
        u->PushButton2_Pressed();
        QCOMPARE(payees(u), QStringList{payee});
        u->close();
        saveAs(w, path);
        w = openBook(path);
        const Bills kept = billsFromRecords(w->unpaidbills);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.at(0).description, payee);
        QCOMPARE(kept.at(0).memo, QStringLiteral("lot 4; east"));

        // The window was closed before saving, so it is opened anew on the bills read from the
        // file.
        u = Unpaids::showBills();
        dropOn(u->PrintBin->viewport(), makeDragData(kept.at(0).payload()));
        QCOMPARE(w->Cash->cell(0, JnlBox::Description), payee);
        QCOMPARE(w->checkList.size(), 2);
        // The semicolon also parts the fields of a queue entry, so parsing must not cut the payee
        // at its own: Smith; Jones;; Co has to come back whole, both semicolons in the middle
        // included, with the check number still in its place.
        const PrintQueueItem queued = PrintQueueItem::parse(w->checkList.at(1));
        QCOMPARE(queued.payee, payee);
        QCOMPARE(queued.ref, w->Cash->cell(0, JnlBox::Ref));
        QCOMPARE(u->PrintBin->model()->row(0).cells.value(2), payee);
    }
};

// The meta-object code of the class must follow its definition, as Qt needs it for the Q_OBJECT
// class and its test slots.
KESTOL_TEST(BillPaymentTest)
#include "BillPaymentTest.moc"
