/*
 * Drives the bills window through its widgets and slots and checks that the list, the book's
 * records and the changed flag agree after each step. A test typically starts with freshBook,
 * opens the window with Unpaids::showBills, acts on it, and compares ListBox1 with w->unpaidbills.
 * Those records are tab-separated texts behind a blank first entry, so the first bill is at index
 * 1 and a book with two bills holds three entries. The tests share the one application and its
 * ledger window, which is why settings a test needs are put in after freshBook has reset them.
 */
#include "BillsFixture.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "book/DateText.h"
#include "book/Text.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "purchases/Unpaids.h"
#include "support/Harness.h"
#include "support/WindowFixture.h"
#include "ui/Canvas.h"
#include "ui/ListBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace billstest;

namespace {
// Gives the payees in list order, so one comparison checks both which bills are there and how they
// are sorted.
QStringList payees(const Unpaids* u) {
    QStringList names;
    for (const Bill& b : u->bills())
        names.append(b.description);
    return names;
}

QStringList menuRows(const QComboBox* combo) {
    QStringList rows;
    for (int i = 0; i < combo->count(); ++i)
        rows.append(combo->itemText(i));
    return rows;
}

// Compares pictures by address and not by their pixels: the same shared picture must have been set
// on the label. A label without the property gives null.
const void* pictureOf(const QLabel* canvas) {
    return canvas->property("picture").value<const void*>();
}

// The notice a refused bill brings up: its first line, answered with OK.
QString answerNotice() {
    QString line;
    whenModal([&line](QWidget* w) {
        line = labelText(w, QStringLiteral("StaticText1"));
        click(w, QStringLiteral("OKButton"));
    });
    return line;
}
} // namespace

Q_DECLARE_METATYPE(Bill)

class BillsWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test runs this after every test function and every data row, also when a failed check has
    // left the test early. Closing the window here, and not at the end of a test, keeps it from
    // reaching the next one.
    void cleanup() { closeBills(); }

    void opensOnTheBooksBills() {
        LedgerWindow* w = freshBook();
        // Four entries make two rows: the two blank ones are passed over. The first bill has six
        // fields and no mailing address, the second an empty memo between two tabs, so both gaps
        // are read here.
        w->unpaidbills = {QString(), QString(), "1/5/2026\tAcme\t1,234.50\t6100\tRent Expense\tJob 1",
                          "1/9/2026\tPower Co\t80.00\t6100\tRent Expense\t\t1 Main St\rSpringfield"};
        const QStringList stored = w->unpaidbills;
        Unpaids* u = Unpaids::showBills();
        QCOMPARE(u->windowTitle(), QStringLiteral("Bills & Payments"));
        QCOMPARE(u->ListBox1->rowCount(), 2);
        // The row's order is not the record's: the memo, sixth in the record, is the third cell,
        // and the amount moves from third to fourth. The missing mailing field becomes an empty
        // last cell.
        QCOMPARE(u->ListBox1->model()->row(0).cells,
                 (QStringList{"1/5/2026", "Acme", "Job 1", "1,234.50", "6100", "Rent Expense", ""}));
        QCOMPARE(u->ListBox1->cell(1, 6), QStringLiteral("1 Main St\rSpringfield"));
        for (int c = 4; c < 7; ++c)
            QVERIFY(u->ListBox1->isColumnHidden(c));
        // 1,234.50 and 80.00 make 1,314.50.
        QCOMPARE(u->StaticText1->text(), QStringLiteral("Total Items Pending:  1,314.50"));
        QCOMPARE(u->DateField->text(), shortDate(QDate::currentDate()));
        QCOMPARE(pictureOf(w->Canvas5), static_cast<const void*>(unpaidDim()));
        // A second call hands back the window that is already open, so there are never two lists
        // over the same records.
        QCOMPARE(Unpaids::showBills(), u);

        // Looking changes nothing; closing restores the icon.
        u->close();
        // The comparison covers both blank entries at the front, so it also shows that opening and
        // closing did not write the records anew from the list.
        QCOMPARE(w->unpaidbills, stored);
        QVERIFY(!w->Changed);
        QCOMPARE(pictureOf(w->Canvas5), static_cast<const void*>(unpaid()));
        QVERIFY(!Unpaids::isOpen());

        // Without bills the total keeps the form's text.
        freshBook();
        QCOMPARE(Unpaids::showBills()->StaticText1->text(), QStringLiteral("Total Items Pending:  0.00"));
    }

    void mainWindowSlotsOpenIt() {
        LedgerWindow* w = freshBook({bill("1/5/2026", "Acme", "10")});
        pendingWindows().showBills();
        QVERIFY(Unpaids::isOpen());
        // The window is closed in between, so that the draft has to open it itself and does not
        // merely fill one that is already there.
        closeBills();
        pendingWindows().billDraft(BillDraft{"2/3/2026", "Acme", "610", "40.00", "P-77", std::nullopt});
        Unpaids* u = Unpaids::existing();
        QVERIFY(u);
        QCOMPARE(u->DateField->text(), QStringLiteral("2/3/2026"));
        QCOMPARE(u->Description->currentText(), QStringLiteral("Acme"));
        QCOMPARE(u->AccountField->currentText(), QStringLiteral("610"));
        // The draft carries the number alone; the title comes from the chart. 610 must give Rent
        // although 6100 begins with the same digits.
        QCOMPARE(u->TitleField->text(), QStringLiteral("Rent"));
        QCOMPARE(u->Amount->text(), QStringLiteral("40.00"));
        QCOMPARE(u->Memo->text(), QStringLiteral("P-77"));
        QVERIFY(u->PushButton2->isEnabled());
        // A draft is not a bill until it is added.
        QCOMPARE(u->ListBox1->rowCount(), 1);
        QVERIFY(!w->Changed);
    }

    void addingABill_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The expected text is used for the list cell and for the stored record alike: both keep
        // two decimals and the thousands comma, so 1234.5 is stored as 1,234.50.
        QTest::newRow("grouped") << "1234.5"
                                 << "1,234.50";
        QTest::newRow("below one") << "0.5"
                                   << "0.50";
        QTest::newRow("with a dollar sign") << "$ 12"
                                            << "12.00";
    }
    void addingABill() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        LedgerWindow* w = freshBook({bill("1/5/2026", "Acme", "10")});
        Unpaids* u = Unpaids::showBills();
        typeBill(u, "2/1/2026", "Landlord", "6100", typed, "Unit 4");
        QVERIFY(u->PushButton2->isEnabled());
        // The box is ticked before the address is typed, because ticking fills the address field
        // from the bank rows and enables it.
        u->CheckBox1->setChecked(true);
        u->AddressField->setPlainText(QStringLiteral("1 Main St\nSpringfield"));
        QTest::mouseClick(u->PushButton2, Qt::LeftButton);

        QCOMPARE(u->ListBox1->rowCount(), 2);
        // The address is typed with \n between its lines but is kept with \r, in the cell as in
        // the record.
        QCOMPARE(u->ListBox1->model()->row(1).cells,
                 (QStringList{"2/1/2026", "Landlord", "Unit 4", shown, "6100", "Rent Expense",
                              "1 Main St\rSpringfield"}));
        // The book holds the bill at once and shows it is changed.
        QCOMPARE(w->unpaidbills.size(), 3);
        QCOMPARE(w->unpaidbills.at(2),
                 "2/1/2026\tLandlord\t" + shown + "\t6100\tRent Expense\tUnit 4\t1 Main St\rSpringfield");
        QVERIFY(w->Changed);
        QCOMPARE(w->BillsToPay->text(), QStringLiteral("2"));
        // isVisibleTo asks whether the dot would show if the main window did, so the check does
        // not depend on the main window being on the screen.
        QVERIFY(w->PayDot->isVisibleTo(w));
        // The fields are ready for the next bill of the same date.
        QCOMPARE(u->DateField->text(), QStringLiteral("2/1/2026"));
        for (const QString& text :
             {u->Description->currentText(), u->AccountField->currentText(), u->TitleField->text(),
              u->Amount->text(), u->Memo->text(), u->AddressField->toPlainText()})
            QCOMPARE(text, QString());
        QVERIFY(!u->CheckBox1->isChecked());
        QVERIFY(!u->AddressField->isEnabled());
        // With the fields emptied there is nothing to add, so the button goes off again until the
        // next bill is typed.
        QVERIFY(!u->PushButton2->isEnabled());
    }

    void addRefusesAnIncompleteBill_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("amount");
        // The notice's first line; "bill": one of the bills' own refusals, which name it.
        QTest::addColumn<QString>("notice");
        QTest::newRow("no payee") << "2/1/2026"
                                  << ""
                                  << "6100"
                                  << "5"
                                  << "bill";
        // Blanks alone count as no payee.
        QTest::newRow("blank payee") << "2/1/2026"
                                     << "   "
                                     << "6100"
                                     << "5"
                                     << "bill";
        QTest::newRow("no account") << "2/1/2026"
                                    << "Acme"
                                    << ""
                                    << "5"
                                    << "bill";
        QTest::newRow("not a date") << "soon"
                                    << "Acme"
                                    << "6100"
                                    << "5"
                                    << "bill";
        // Text that is no number is refused as every typed figure is.
        QTest::newRow("no number") << "2/1/2026"
                                   << "Acme"
                                   << "6100"
                                   << "abc"
                                   << "The Amount \"abc\" is not an amount.";
        // A comma parts thousands and needs three digits after it, as in 1,234.50. The text is
        // refused and not read as 12.5 or as 125.
        QTest::newRow("a comma for a point") << "2/1/2026"
                                             << "Acme"
                                             << "6100"
                                             << "12,5"
                                             << "The Amount \"12,5\" is not an amount.";
        QTest::newRow("a first group of zeros") << "2/1/2026"
                                                << "Acme"
                                                << "6100"
                                                << "0,500"
                                                << "The Amount \"0,500\" is not an amount.";
        // Zero and -5 are well-formed numbers, so they get past the reading of the figure and are
        // refused as bills. That is why these rows expect the bills' own notice.
        QTest::newRow("zero") << "2/1/2026"
                              << "Acme"
                              << "6100"
                              << "0"
                              << "bill";
        QTest::newRow("negative") << "2/1/2026"
                                  << "Acme"
                                  << "6100"
                                  << "-5"
                                  << "bill";
    }
    void addRefusesAnIncompleteBill() {
        QFETCH(QString, date);
        QFETCH(QString, payee);
        QFETCH(QString, account);
        QFETCH(QString, amount);
        QFETCH(QString, notice);
        LedgerWindow* w = freshBook({bill("1/5/2026", "Acme", "10")});
        const QStringList stored = w->unpaidbills;
        Unpaids* u = Unpaids::showBills();
        typeBill(u, date, payee, account, amount);
        const QString said = answerNotice();
        // The slot is called directly because a disabled button ignores a mouse click; this way
        // the bill's check is reached whatever state the button is in.
        u->PushButton2_Pressed();
        if (notice == u"bill")
            QVERIFY2(said.contains(QStringLiteral("bill")), qPrintable(said));
        else
            QCOMPARE(said, notice);
        QCOMPARE(u->ListBox1->rowCount(), 1);
        // A refused bill leaves no trace: the list, the records and the changed flag are as they
        // were before Add.
        QCOMPARE(w->unpaidbills, stored);
        QVERIFY(!w->Changed);
        // The typed bill stays in the fields to be put right.
        QCOMPARE(u->Amount->text(), amount);
    }

    // A bill's account the chart lacks (a number typed after the one a payee filled in) is
    // asked about at Add, naming the number and the title: Cancel (the default) keeps the
    // bill in the fields, the focus on the account, with nothing stored; Create stores the
    // bill and adds the account.
    void addAsksAboutAnAccountTheChartLacks() {
        LedgerWindow* w = freshBook({bill("1/5/2026", "Acme", "10")});
        const QStringList stored = w->unpaidbills;
        // The chart's size is noted first, so that the refused Add can be shown to leave it alone
        // and the accepted one to add exactly one row.
        const int chartRows = w->book().chart->rowCount();
        Unpaids* u = Unpaids::showBills();
        typeBill(u, "2/1/2026", "Power Co", "604604", "45", "March");
        // The title goes in after the account, whose look-up has then already run. No account
        // begins with 604604, so the look-up has no title to offer.
        u->TitleField->setText(QStringLiteral("Utilities"));
        // The focus is put on another field first. Finding it on the account afterwards then shows
        // that the cancelled Add moved it there.
        u->Amount->setFocus();
        // The answer has to be waiting before the click, since the question is modal and holds the
        // click up until it is closed. The text behind the pointer is read after that.
        auto asked = answerNewAccount(QString());
        QTest::mouseClick(u->PushButton2, Qt::LeftButton);
        QCOMPARE(*asked,
                 QStringLiteral("The account 604604 \"Utilities\" does not exist. Create it?|Cancel"));
        QCOMPARE(u->ListBox1->rowCount(), 1);
        QCOMPARE(w->unpaidbills, stored);
        QCOMPARE(w->book().chart->rowCount(), chartRows);
        QCOMPARE(u->AccountField->currentText(), QStringLiteral("604604"));
        QCOMPARE(u->focusWidget(), u->AccountField);
        QVERIFY(!w->Changed);

        u->AccountField->setEditText(QStringLiteral("6040"));
        u->TitleField->setText(QStringLiteral("Utilities"));
        asked = answerNewAccount(QStringLiteral("OKButton"));
        QTest::mouseClick(u->PushButton2, Qt::LeftButton);
        QCOMPARE(*asked, QStringLiteral("The account 6040 \"Utilities\" does not exist. Create it?|Cancel"));
        QCOMPARE(u->ListBox1->rowCount(), 2);
        // A negative row means the chart has no such account, so the row is checked before its
        // title cell is read.
        const int row = w->book().findAccount(QStringLiteral("6040"));
        QVERIFY(row >= 0);
        QCOMPARE(w->book().chart->cell(row, 1), QStringLiteral("Utilities"));
        QCOMPARE(w->book().chart->rowCount(), chartRows + 1);
        QVERIFY(w->Changed);
    }

    // A bill is paid by a bank row on its account: an account that is no number of class
    // 1 to 9, or the bank itself, is refused with the bank window's notice naming it, and
    // the typed bill stays in the fields.
    void addRefusesAnAccountNoBankRowMayName_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("headline"); // empty: added
        const QString noClass = QStringLiteral("Enter an account number of class 1 to 9.");
        // 110 is on the chart, yet 0110 is refused: the leading zero is not dropped to make it
        // fit, and 0 is no class.
        QTest::newRow("leading zero") << "0110" << noClass;
        QTest::newRow("letters") << "Misc" << noClass;
        // A tab or a line break becomes a blank as it is typed; another control character
        // stays for Add to refuse.
        QTest::newRow("a control character")
            << "6100\x01" << QStringLiteral("Enter the account number without tabs or line breaks.");
        // A class digit, then any text a journal row keeps, is an account number.
        QTest::newRow("digits then letters") << "61A" << QString();
        // The chart has none of these numbers, so they pass the check of the form and then go
        // through the question about a new account.
        QTest::newRow("a blank inside") << "61 00" << QString();
        QTest::newRow("a decimal point") << "1010.1" << QString();
        QTest::newRow("a hyphen") << "4000-01" << QString();
        // 101 is on the chart and of class 1, so its form is right. It is refused because a bank
        // row needs an account other than the bank's own.
        QTest::newRow("the bank account") << "101"
                                          << "Enter the account on the other side of the bank item.";
        // The two added rows differ in the chart: 6100 is there and is stored without a question,
        // while 6200 is asked about and created first.
        QTest::newRow("an expense account") << "6100" << QString();
        QTest::newRow("a number the chart lacks") << "6200" << QString();
    }
    void addRefusesAnAccountNoBankRowMayName() {
        QFETCH(QString, account);
        QFETCH(QString, headline);
        LedgerWindow* w = freshBook({bill("1/5/2026", "Acme", "10")});
        const QStringList stored = w->unpaidbills;
        const int chartRows = w->book().chart->rowCount();
        Unpaids* u = Unpaids::showBills();
        typeBill(u, "2/1/2026", "Landlord", account, "45", "Unit 4");
        QVERIFY(u->PushButton2->isEnabled());
        QStringList notice;
        // At most one answer is queued for a row: OK to the refusal, or OK to the question about a
        // new account. 6100 brings up neither, so nothing is queued for it.
        if (!headline.isEmpty()) answerRecording(QStringLiteral("OKButton"), &notice);
        // An account number the chart lacks is asked about, and created.
        if (headline.isEmpty() && w->book().findAccount(account) < 0)
            answerNewAccount(QStringLiteral("OKButton"));
        QTest::mouseClick(u->PushButton2, Qt::LeftButton);
        // Nothing left waiting means that the expected notice or question really came up. An
        // unused answer would otherwise go unnoticed.
        QCOMPARE(pendingModalActions(), 0);
        // value(0) of an empty list is an empty string, so the same comparison serves the added
        // rows, which have no headline.
        QCOMPARE(notice.value(0), headline);
        if (headline.isEmpty()) {
            QCOMPARE(u->ListBox1->rowCount(), 2);
            QCOMPARE(u->bills().at(1).account, account);
            return;
        }
        // The second text of the notice quotes the number as typed; for the first row it begins
        // with The account "0110".
        QVERIFY2(notice.value(1).startsWith(QStringLiteral("The account \"") + account + u'"'),
                 qPrintable(notice.value(1)));
        QCOMPARE(u->ListBox1->rowCount(), 1);
        QCOMPARE(w->unpaidbills, stored);
        QVERIFY(!w->Changed);
        QCOMPARE(w->book().chart->rowCount(), chartRows);
        // All four typed fields must survive the refusal, so that the user has one thing to
        // correct and not a bill to type again.
        QCOMPARE((QStringList{u->Description->currentText(), u->AccountField->currentText(),
                              u->Amount->text(), u->Memo->text()}),
                 (QStringList{"Landlord", account, "45", "Unit 4"}));
        QVERIFY(u->PushButton2->isEnabled());
    }

    void editKeepsTheBillUntilAddReplacesIt() {
        LedgerWindow* w =
            freshBook({bill("1/5/2026", "Acme", "1234.5", "Job 1"), bill("1/9/2026", "Power Co", "80")});
        const QStringList stored = w->unpaidbills;
        Unpaids* u = Unpaids::showBills();
        u->ListBox1->setListIndex(0);
        QVERIFY(u->PushButton3->isEnabled());
        QTest::mouseClick(u->PushButton3, Qt::LeftButton);
        // The field takes the amount without the thousands comma, 1234.50, while the list and the
        // record show 1,234.50.
        QCOMPARE(u->Amount->text(), QStringLiteral("1234.50"));
        QCOMPARE(u->Memo->text(), QStringLiteral("Job 1"));
        QCOMPARE(u->PushButton2->text(), QStringLiteral("Change"));
        QVERIFY(u->PushButton2->isEnabled());
        // The bill is still in the list and in the book.
        QCOMPARE(payees(u), (QStringList{"Acme", "Power Co"}));
        QCOMPARE(w->unpaidbills, stored);
        QVERIFY(!w->Changed);

        u->Amount->setText(QStringLiteral("99"));
        QTest::mouseClick(u->PushButton2, Qt::LeftButton);
        // The changed bill keeps its place. Taking it out and adding it at the end would give
        // Power Co first.
        QCOMPARE(payees(u), (QStringList{"Acme", "Power Co"}));
        QCOMPARE(u->ListBox1->cell(0, 3), QStringLiteral("99.00"));
        // Index 1 is the first bill, behind the blank entry. The tab at the end is the empty
        // mailing address, which keeps its place as the seventh field.
        QCOMPARE(w->unpaidbills.at(1), QStringLiteral("1/5/2026\tAcme\t99.00\t6100\tRent Expense\tJob 1\t"));
        QCOMPARE(u->PushButton2->text(), QStringLiteral("Add"));
        // 99.00 and 80.00 make 179.00, so the old 1,234.50 is no longer counted.
        QCOMPARE(u->StaticText1->text(), QStringLiteral("Total Items Pending:  179.00"));

        // Edit, then close the window: nothing is lost.
        const QStringList changed = w->unpaidbills;
        u->ListBox1->setListIndex(1);
        u->editEntry();
        // The window remembers which bill the fields came from, and that bill stays in the list
        // meanwhile. Closing therefore has nothing to put back.
        QVERIFY(u->billBeingChanged().has_value());
        u->close();
        QCOMPARE(w->unpaidbills, changed);
        QCOMPARE(payees(Unpaids::showBills()), (QStringList{"Acme", "Power Co"}));
    }

    // A bill typed into the fields and not yet added is asked about before Edit or a drafted
    // bill (Ctrl+B on a purchase) takes the fields: the question's Return keeps it.
    void typedBillIsAskedAboutBeforeTheFieldsAreRefilled_data() {
        QTest::addColumn<bool>("byDraft");
        QTest::newRow("Edit") << false;
        QTest::newRow("a drafted bill") << true;
    }
    void typedBillIsAskedAboutBeforeTheFieldsAreRefilled() {
        QFETCH(bool, byDraft);
        freshBook({bill("1/5/2026", "Acme", "1234.5", "Job 1")});
        Unpaids* u = Unpaids::showBills();
        u->Memo->setFocus();
        // Real key presses are used because the question is about typing. In Qt, setText does not
        // count as an edit by the user, while keys sent to the field do.
        QTest::keyClicks(u->Memo, QStringLiteral("Half now"));
        // The same step runs twice, first refused and then allowed, so the answer to the question
        // is the one thing that differs between the two outcomes.
        auto refill = [&] {
            if (byDraft) {
                Unpaids::showDraft(BillDraft{"2/1/2026", "Mill Works", "201", "45.00", "P1", std::nullopt});
            } else {
                u->ListBox1->setListIndex(0);
                u->editEntry();
            }
        };
        QStringList asked;
        whenModal([&asked](QWidget* d) {
            asked.append(labelText(d, QStringLiteral("StaticText1")));
            QTest::keyClick(d, Qt::Key_Return);
        });
        refill();
        // The list has exactly one entry, so the question came once and not again for each field
        // that was to be filled.
        QCOMPARE(asked, QStringList{"Do you wish to discard this entry?"});
        QCOMPARE(u->Memo->text(), QStringLiteral("Half now"));
        // Keeping the entry stops the whole step. Had the window already noted the listed bill as
        // being changed, the next Add would replace Acme with the typed text.
        QVERIFY(!u->billBeingChanged());
        // Let go, the fields take the other bill.
        answerNext(QStringLiteral("OKButton"));
        refill();
        // The second answer was used, so the question came up again: keeping the entry once does
        // not switch it off.
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(u->Memo->text(), byDraft ? QStringLiteral("P1") : QStringLiteral("Job 1"));
        // What the program filled in is no typing: the window closes without a word.
        QVERIFY(u->close());
    }

    void editRestoresTheBillsOwnAddress_data() {
        QTest::addColumn<QString>("mailing");
        QTest::newRow("its own address") << "1 Main St\rSpringfield";
        QTest::newRow("none") << "";
    }
    void editRestoresTheBillsOwnAddress() {
        QFETCH(QString, mailing);
        freshBook({bill("1/5/2026", "Landlord", "900", "", mailing)});
        // The bank journal knows another address and account for the payee.
        addBankRow("12/1/2025", "Landlord", "99", "610", "900.00", "Rent", "9 Bank Rd", "Town");
        // The bank row would give the account 610 and the address 9 Bank Rd as soon as the payee
        // is looked up. Edit fills in the payee too, so the bill's own 6100 and address have to
        // win over that look-up.
        Unpaids* u = Unpaids::showBills();
        // An older address typed before the edit.
        u->CheckBox1->setChecked(true);
        // This text must be gone after Edit even when the bill has no address. Left standing, it
        // would be stored with the bill at the next Add.
        u->AddressField->setPlainText(QStringLiteral("Old St\nOld Town"));
        u->ListBox1->setListIndex(0);
        u->editEntry();
        // The stored \r becomes \n in the field. For the bill without an address the field is
        // empty and disabled, and the box is not ticked.
        QCOMPARE(u->AddressField->toPlainText(), QString(mailing).replace(u'\r', u'\n'));
        QCOMPARE(u->CheckBox1->isChecked(), !mailing.isEmpty());
        QCOMPARE(u->AddressField->isEnabled(), !mailing.isEmpty());
        QCOMPARE(u->AccountField->currentText(), QStringLiteral("6100"));
        QCOMPARE(u->TitleField->text(), QStringLiteral("Rent Expense"));
        // Adding without a change has to bring back the same mailing text, \r included, so the way
        // into the field and out of it loses nothing.
        QTest::mouseClick(u->PushButton2, Qt::LeftButton);
        QCOMPARE(u->ListBox1->cell(0, 6), mailing);
    }

    void doublePressEdits() {
        freshBook({bill("1/5/2026", "Acme", "10")});
        Unpaids* u = Unpaids::showBills();
        // No row is selected beforehand; the press on row 0 has to be enough to load the bill.
        Q_EMIT u->ListBox1->doublePressed(0);
        QCOMPARE(u->Description->currentText(), QStringLiteral("Acme"));
        QCOMPARE(u->billBeingChanged(), std::optional<Bill>(bill("1/5/2026", "Acme", "10")));
    }

    void deleteTakesTheSelectedBill() {
        LedgerWindow* w = freshBook({bill("1/5/2026", "Acme", "10"), bill("1/9/2026", "Power Co", "80")});
        Unpaids* u = Unpaids::showBills();
        // With no row selected there is nothing to delete, so the button starts disabled.
        QVERIFY(!u->PushButton4->isEnabled());
        u->ListBox1->setListIndex(0);
        QTest::mouseClick(u->PushButton4, Qt::LeftButton);
        QCOMPARE(payees(u), QStringList{"Power Co"});
        QCOMPARE(w->unpaidbills, recordsFromBills({bill("1/9/2026", "Power Co", "80")}));
        QCOMPARE(w->BillsToPay->text(), QStringLiteral("1"));
        QCOMPARE(u->StaticText1->text(), QStringLiteral("Total Items Pending:  80.00"));
        QVERIFY(w->Changed);
        // Row 0 is now Power Co, since the remaining bill has moved up.
        u->ListBox1->setListIndex(0);
        u->PushButton4_Pressed();
        // The last delete leaves the blank first entry and not an empty list, so the next bill
        // again goes to index 1.
        QCOMPARE(w->unpaidbills, QStringList{QString()});
        QVERIFY(!w->PayDot->isVisibleTo(w));
        QVERIFY(!w->BillsToPay->isVisibleTo(w));
        QCOMPARE(u->StaticText1->text(), QStringLiteral("Total Items Pending:  0.00"));
        // The selected row went with the bill, so Edit and Delete must go off again.
        QVERIFY(!u->PushButton3->isEnabled());
        QVERIFY(!u->PushButton4->isEnabled());
    }

    void headingsSort() {
        LedgerWindow* w = freshBook(
            {bill("3/1/2026", "b", "200"), bill("1/15/2026", "c", "1,200"), bill("2/1/2026", "A", "65.5")});
        Unpaids* u = Unpaids::showBills();
        // The amount by value: 65.50, 200.00, 1,200.00; a second click turns it round.
        QTest::mouseClick(u->ListBox1->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(u->ListBox1->columnViewportPosition(3) + 5, 5));
        // Compared as text, 1,200.00 would come before 200.00 and 65.50, which is c, b, A. The
        // order A, b, c shows that the values are compared.
        QCOMPARE(payees(u), (QStringList{"A", "b", "c"}));
        // Sorting reorders the book's own records and not just the view, so it counts as a change
        // to be saved.
        QVERIFY(w->Changed);
        QCOMPARE(w->unpaidbills, recordsFromBills(u->bills()));
        u->ListBox1_ColumnSorted(3);
        QCOMPARE(payees(u), (QStringList{"c", "b", "A"}));
        // Dates: earliest first, every time.
        u->ListBox1_ColumnSorted(0);
        // 1/15 for c, 2/1 for A and 3/1 for b. The direction left by the amount column does not
        // carry over to the dates.
        QCOMPARE(payees(u), (QStringList{"c", "A", "b"}));
        u->ListBox1_ColumnSorted(0);
        QCOMPARE(payees(u), (QStringList{"c", "A", "b"}));
        QCOMPARE(w->unpaidbills, recordsFromBills(u->bills()));
        u->ListBox1_ColumnSorted(1);
        QCOMPARE(payees(u), (QStringList{"A", "b", "c"}));
    }

    // Tabs and line breaks would break the tab-separated bill record; a ";" does not
    // and stays as typed.
    void tabsAndLineBreaksNeverReachABill() {
        LedgerWindow* w = freshBook();
        Unpaids* u = Unpaids::showBills();
        u->activateWindow();
        u->Description->setFocus();
        QTest::keyClicks(u->Description->lineEdit(), QStringLiteral("Smith; Jones"));
        QCOMPARE(u->Description->currentText(), QStringLiteral("Smith; Jones"));
        // The clipboard text holds a tab and a line break, which a paste brings in without any key
        // being pressed for them.
        QApplication::clipboard()->setText(QStringLiteral("Job\t7\r\n;A"));
        u->Memo->setFocus();
        u->Memo->paste();
        QVERIFY(!u->Memo->text().contains(u'\t'));
        QVERIFY(u->Memo->text().contains(u';'));
        u->CheckBox1->setChecked(true);
        u->AddressField->setPlainText(QStringLiteral("1 Main\tSt;\nTown"));
        // In the address the tab becomes a blank but the line break stays, since an address has
        // several lines.
        QCOMPARE(u->AddressField->toPlainText(), QStringLiteral("1 Main St;\nTown"));
        // Text put in by the program is made safe when the bill is added.
        typeBill(u, "2/1/2026", "A\tB", "6100", "5", "x;y");
        u->PushButton2_Pressed();
        // field counts from 1: the payee is field 2 and the memo field 6.
        QCOMPARE(field(w->unpaidbills.at(1), 2), QStringLiteral("A B"));
        // A tab left in the payee would make eight fields and push the amount and all that follows
        // one place along.
        QCOMPARE(countFields(w->unpaidbills.at(1)), 7);
        QCOMPARE(field(w->unpaidbills.at(1), 6), QStringLiteral("x;y"));
    }

    void accountLookUp_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QString>("title");
        // 101, 102 and 110 all begin with 1, so the menu has three titles. None of the numbers is
        // 1 itself, so the title is cleared.
        QTest::newRow("one digit") << "1" << QStringList{"Cash", "Savings", "Receivables"} << "";
        QTest::newRow("two digits") << "10" << QStringList{"Cash", "Savings"} << "";
        QTest::newRow("a whole number") << "101" << QStringList{"Cash"} << "Cash";
        QTest::newRow("exact beats longer") << "610" << QStringList{"Rent", "Rent Expense"} << "Rent";
        // No account begins with 1019, so the menu empties, but the title Cash from the 101 typed
        // before it stays.
        QTest::newRow("no such number keeps the title") << "1019" << QStringList{} << "Cash";
        QTest::newRow("a title in lower case") << "rent expense" << QStringList{} << "Rent Expense";
    }
    void accountLookUp() {
        QFETCH(QString, typed);
        QFETCH(QStringList, menu);
        QFETCH(QString, title);
        freshBook();
        Unpaids* u = Unpaids::showBills();
        // This first number sets the title Cash and a menu of one row, so that the second text can
        // show whether each of them is replaced, emptied or kept.
        u->AccountField->setEditText(QStringLiteral("101"));
        u->AccountField->setEditText(typed);
        // A text that does not begin with a digit is looked up as a title and leaves the menu
        // alone, so it still holds Cash from 101.
        if (!typed.front().isDigit()) menu = QStringList{"Cash"};
        QCOMPARE(menuRows(u->AccountField), menu);
        QCOMPARE(u->TitleField->text(), title);
        QCOMPARE(u->AccountField->currentText(), typed);
    }

    void titleChosenFromTheMenu() {
        freshBook();
        Unpaids* u = Unpaids::showBills();
        u->AccountField->setEditText(QStringLiteral("1"));
        // The menu lists titles, so choosing a row puts a title where the number belongs. The test
        // puts that title in and then calls the slot, which turns it into 110.
        u->AccountField->setEditText(QStringLiteral("Receivables"));
        u->AccountField_SelectionChanged();
        QCOMPARE(u->AccountField->currentText(), QStringLiteral("110"));
        QCOMPARE(u->TitleField->text(), QStringLiteral("Receivables"));
        // With 110 in the field the menu is looked up again and narrows from three titles to the
        // one that fits.
        QCOMPARE(menuRows(u->AccountField), QStringList{"Receivables"});
    }

    void payeeTypeAhead() {
        freshBook();
        addBankRow("1/1/2026", "Acme Supply", "1", "101", "5.00", "Cash", "1 Main St", "Springfield");
        addBankRow("1/2/2026", "apex paper", "2", "102", "5.00", "Savings");
        addBankRow("1/3/2026", "ACME SUPPLY", "3", "610", "5.00", "Rent");
        addBankRow("1/4/2026", "Ajax", "4", "110", "5.00", "Receivables");
        Unpaids* u = Unpaids::showBills();
        u->Description->setEditText(QStringLiteral("a"));
        // Acme Supply and ACME SUPPLY are one payee: the menu has it once, in the spelling of the
        // first row.
        QCOMPARE(menuRows(u->Description), (QStringList{"Acme Supply", "Ajax", "apex paper"}));
        // Filling the menu must leave the cursor behind the typed letter, or the next key would
        // land in the wrong place.
        QCOMPARE(u->Description->lineEdit()->cursorPosition(), 1);
        u->Description->setEditText(QStringLiteral("acme supply"));
        // The latest row for the payee, 1/3/2026, decides the account. It has no street, so the
        // address further down comes from the row of 1/1/2026.
        QCOMPARE(u->AccountField->currentText(), QStringLiteral("610"));
        QCOMPARE(u->TitleField->text(), QStringLiteral("Rent"));
        // The latest row with a street gives the address.
        u->CheckBox1->setChecked(true);
        QCOMPARE(u->AddressField->toPlainText(), QStringLiteral("1 Main St\nSpringfield"));
        QVERIFY(u->AddressField->isEnabled());
        u->CheckBox1->setChecked(false);
        QCOMPARE(u->AddressField->toPlainText(), QString());
        QVERIFY(!u->AddressField->isEnabled());
        u->Description->setEditText(QString());
        // An empty payee offers no names at all, although every name would match it.
        QCOMPARE(u->Description->count(), 0);
    }

    void rowColours_data() {
        QTest::addColumn<QStringList>("colors");
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("colour");
        // The first entry is the switch and the others go by account class: entry 5 is the colour
        // of class 5, entry 7 that of class 7, each as red, green and blue.
        const QStringList on{"colorsOn", "", "", "", "", "10,20,30", "", "200,100,50"};
        QTest::newRow("bands: even") << QStringList{"colorsOff"} << 0 << QColor(242, 234, 211);
        QTest::newRow("bands: odd") << QStringList{"colorsOff"} << 1 << QColor(Qt::white);
        QTest::newRow("bands below the bills") << QStringList{"colorsOff"} << 6 << QColor(242, 234, 211);
        QTest::newRow("class 5") << on << 0 << QColor(10, 20, 30);
        QTest::newRow("class 7") << on << 1 << QColor(200, 100, 50);
        // X1 has no class digit, so there is no entry to use, and an invalid QColor stands for no
        // colour of its own.
        QTest::newRow("an account of letters") << on << 2 << QColor();
        // Row 5 is odd and would be white with the bands alone; with the colours on, this row
        // below the bills has the shaded band.
        QTest::newRow("below the bills") << on << 5 << QColor(242, 234, 211);
        QTest::newRow("no setting") << QStringList{""} << 0 << QColor();
    }
    void rowColours() {
        QFETCH(QStringList, colors);
        QFETCH(int, row);
        QFETCH(QColor, colour);
        // The three bills differ in account alone, so rows 0, 1 and 2 stand for class 5, class 7
        // and no class.
        Bill b1 = bill("1/1/2026", "A", "1");
        b1.account = "5100";
        Bill b2 = b1;
        b2.account = "7000";
        Bill b3 = b1;
        b3.account = "X1";
        freshBook({b1, b2, b3});
        // This must follow freshBook, which sets colorsOff.
        App::instance()->transactionColors = colors;
        Unpaids* u = Unpaids::showBills();
        if (darkAppearance()) QSKIP("the light appearance's shades");
        QCOMPARE(u->rowBackground(row), colour);
    }

    void textSizes() {
        LedgerWindow* w = freshBook();
        // The text size is the fourth of the tab-separated settings. 12.9 gives 12, so the
        // fraction is cut off and not rounded. The setting goes in before the window opens, as
        // that is when it is read.
        w->windowSettings = QStringLiteral("a\tb\tc\t12.9\te");
        Unpaids* u = Unpaids::showBills();
        QCOMPARE(u->ListBox1->font().pointSize(), 12);
        u->setListBoxTextSizes(10);
        QCOMPARE(u->ListBox1->font().pointSize(), 10);
        QCOMPARE(u->PrintBin->font().pointSize(), 10);
        QCOMPARE(u->ListBox1->verticalHeader()->defaultSectionSize(), 18);
    }

    void closesFromItsMenuAndKeys() {
        LedgerWindow* w = freshBook();
        Unpaids* u = Unpaids::showBills();
        // Return adds a bill only while Add is enabled.
        QTest::keyClick(u->Amount, Qt::Key_Return);
        // The fields are still empty, so Add is off and Return does nothing.
        QCOMPARE(u->ListBox1->rowCount(), 0);
        typeBill(u, "2/1/2026", "Acme", "6100", "5");
        QTest::keyClick(u->Amount, Qt::Key_Return);
        QCOMPARE(u->ListBox1->rowCount(), 1);
        QCOMPARE(w->unpaidbills.size(), 2);
        QVERIFY(u->hasMenuHandler(QStringLiteral("FileClose")));
        // The window handles its own Close but offers nothing for Save.
        QVERIFY(!u->hasMenuHandler(QStringLiteral("FileSave")));
        QVERIFY(u->handleMenu(QStringLiteral("FileClose")));
        QVERIFY(!Unpaids::isOpen());
        // The pointer is fetched again because the old one belongs to the window just closed.
        u = Unpaids::showBills();
        QTest::keyClick(u, Qt::Key_Escape);
        QVERIFY(!Unpaids::isOpen());
    }

    // Long payees and memos show whole, at the default and the largest text size: the
    // window widens for them as far as the screen allows, the drawer takes what it needs
    // for its payees; past the screen's edge the payees and memos of both lists give way
    // (whole in their tooltips) before a date, a number or an amount is cut.
    void longTextsShowWhole_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("default text size") << 12;
        QTest::newRow("largest text size") << 18;
    }
    void longTextsShowWhole() {
        QFETCH(int, size);
        LedgerWindow* w = freshBook();
        w->windowSettings = QStringLiteral("780\t480\t\t%1").arg(size);
        // The first bill has a long payee and a long memo, the second short ones with a wider
        // amount, so the text columns and the figures compete for the room.
        w->unpaidbills = {
            QString(),
            "1/5/2026\tNorthwestern Industrial Supply\t1,234.50\t6100\tRent Expense\tLoading dock "
            "doors for the east warehouse",
            "1/6/2026\tPower Co\t12,345.50\t6100\tRent Expense\tJob 17"};
        // The checks for the drawer are kept with semicolons and not tabs, again behind a blank
        // first entry. The payee is the third part.
        w->checkList = {QString(), "1/5/2026;1001;Northwestern Industrial Supply Company",
                        "1/6/2026;1002;Power Co"};
        Unpaids* u = Unpaids::showBills();
        // The widths are read after the pending events have run, so that the layout has settled.
        spin();
        for (const QTableView* list :
             {static_cast<QTableView*>(u->ListBox1), static_cast<QTableView*>(u->PrintBin)}) {
            // The payee and the memo give way where the window is as wide as the screen.
            const QString cut = cutCell(list, list == u->ListBox1 ? QList<int>{1, 2} : QList<int>{2});
            // Cut payees and memos are let through here because the next check deals with them:
            // they may give way when the window is as wide as the screen. Any other cut cell fails
            // at once.
            QVERIFY2(cut.isEmpty(), qPrintable(list->objectName() + u' ' + cut));
            // The columns together must fit the visible part of the list. If they do not, the
            // window must already have taken the full width of the screen.
            const bool whole = list->horizontalHeader()->length() <= list->viewport()->width();
            QVERIFY2(whole || u->frameGeometry().width() >= u->screen()->availableGeometry().width(),
                     qPrintable(list->objectName()));
        }
        // The bills list did not give its room to the drawer.
        QVERIFY(u->ListBox1->width() >= 411);
        QVERIFY(u->ListBox1->geometry().right() < u->PrintBin->geometry().left());
    }

    void widensAndStopsAtItsHeight() {
        freshBook();
        Unpaids* u = Unpaids::showBills();
        const QRect list = u->ListBox1->geometry();
        const QRect drawer = u->PrintBin->geometry();
        const QRect date = u->DateField->geometry();
        u->resize(u->width() + 100, u->height() + 40);
        spin();
        // The bills list takes all the extra room: its left and top edges stay, its right edge
        // moves by 100 and its bottom by 40.
        QCOMPARE(u->ListBox1->geometry(), list.adjusted(0, 0, 100, 40));
        // The drawer moves right by 100 and keeps its width; its left and right edges move
        // together, and it gains 40 in height.
        QCOMPARE(u->PrintBin->geometry(), drawer.adjusted(100, 0, 100, 40));
        QCOMPARE(u->DateField->geometry(), date);
        // 2000 is more than the window allows, and Qt holds a resize to the maximum height.
        u->resize(u->width(), 2000);
        QVERIFY(u->height() <= u->maximumHeight());
    }
};

// The .moc file has to be included because the Q_OBJECT class is defined in a .cpp file. Without
// it the class has no meta-object code, and Qt Test finds its slots through that.
KESTOL_TEST(BillsWindowTest)
#include "BillsWindowTest.moc"
