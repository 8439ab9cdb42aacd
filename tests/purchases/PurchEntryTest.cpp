/*
 * Drives the purchase line dialog and checks what it leaves in the purchase window's item list, in
 * the chart and, once posted, in the ledger. Each test starts from a fresh book with a blank
 * purchase open. Most then fill the shared PurchEntry instance through enterLine and read the
 * written row back through lineCells. Where a modal window is expected, its answer is queued
 * before the call that opens it. The windows are single shared instances, so existing() tells
 * whether one is open, while instance() opens one at need.
 */
#include "PurchaseFixture.h"

#include "accounts/Chart.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "purchases/PurchEntry.h"
#include "purchases/Purchase.h"
#include "support/Harness.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace purchasetest;

namespace {
// Fills the dialog as a user would and presses its button.
void enterLine(const QString& qty, const QString& description, const QString& price, const QString& account,
               const QString& title, const QString& job = {}) {
    PurchEntry* d = PurchEntry::instance();
    d->Description->setEditText(description);
    d->Qty->setText(qty);
    d->Amount->setText(price);
    // The account goes in before the title, because setting the account can itself fill the title
    // from the chart. In the other order a chart title would replace the one given here.
    d->Account->setEditText(account);
    d->setTitleText(title);
    d->JobRef->setText(job);
    // The handler is called directly, not through a click, so the entry goes ahead whatever state
    // checkForBlanks gave the button.
    d->checkForBlanks();
    d->AddButton_Pressed();
}

// The cells run: quantity, description, price, debit, account, title, a cell not read here, job.
// The tests index them by these positions, so a new column in the list shifts their numbers.
QStringList lineCells(int row) {
    return Purchase::instance()->Entry->model()->row(row).cells;
}
} // namespace

// The slots named with _data feed the slot of the same name, which runs once per row, with init
// and cleanup around each run.
class PurchEntryTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The book comes first: freshBook closes any purchase window still open, so a purchase opened
    // before it would be lost.
    void init() {
        freshBook();
        Purchase::blankOpening(QDate(2026, 3, 14));
    }
    void cleanup() {
        // A queued answer still waiting means that an expected modal window never appeared, which
        // the test body may not notice. When this comparison fails the slot returns before closing
        // anything, and the freshBook call of the next init then clears the queue and the windows.
        QCOMPARE(pendingModalActions(), 0);
        closePurchaseWindows();
    }

    // Follows the Add button as the fields fill: description and account are enough, a price of 5
    // alone disables it again, and a quantity of 2 brings it back.
    void opensEmptyInAddMode() {
        PurchEntry* d = PurchEntry::instance();
        QCOMPARE(d->windowTitle(), QStringLiteral("Inventory Item"));
        QCOMPARE(d->AddButton->text(), QStringLiteral("Add"));
        QVERIFY(!d->AddButton->isEnabled());
        // A price needs a quantity; an empty price does not.
        d->Description->setEditText(QStringLiteral("Paper"));
        d->Account->setEditText(QStringLiteral("520"));
        // Nothing has set the title here; it comes from the chart's row for 520.
        QCOMPARE(d->TitleField->text(), QStringLiteral("Merchandise"));
        QVERIFY(d->AddButton->isEnabled());
        d->Amount->setText(QStringLiteral("5"));
        QVERIFY(!d->AddButton->isEnabled());
        d->Qty->setText(QStringLiteral("2"));
        QVERIFY(d->AddButton->isEnabled());
    }

    // The debit is worked from the figures as typed and then rounded to cents, not from rounded
    // cells.
    void addWritesTheLine_data() {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QStringList>("cells"); // qty, price, debit
        QTest::newRow("plain") << "2"
                               << "3.5" << QStringList{"2.0", "3.50", "7.00"};
        // The masks show a figure only where they drop no decimal typed.
        QTest::newRow("the masks' decimals") << "2.50"
                                             << "$3.5" << QStringList{"2.5", "3.50", "8.75"};
        // 1.234 x 2.3456 is 2.8944704, written as 2.89. Figures first cut to one and two decimals
        // would give 1.2 x 2.35 = 2.82.
        QTest::newRow("decimals past the masks") << "1.234"
                                                 << "2.3456" << QStringList{"1.234", "2.3456", "2.89"};
        // 2.005 x 1.0005 is 2.0060025, so 2.01; from 2.0 and 1.00 it would come to 2.00.
        QTest::newRow("half-way figures") << "2.005"
                                          << "1.0005" << QStringList{"2.005", "1.0005", "2.01"};
        // A negative price makes the debit negative, which the list shows in parentheses, while
        // the price cell keeps its minus sign.
        QTest::newRow("return") << "2"
                                << "-5" << QStringList{"2.0", "-5.00", "(10.00)"};
        QTest::newRow("nothing priced") << ""
                                        << "" << QStringList{"", "0.00", "0.00"};
    }
    void addWritesTheLine() {
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QStringList, cells);
        enterLine(qty, QStringLiteral("T-shirt"), price, QStringLiteral("520"), QStringLiteral("Merchandise"),
                  QStringLiteral("J7"));
        // A successful add closes the dialog; a refused one leaves it open, as the refusal tests
        // rely on.
        QVERIFY(!PurchEntry::existing());
        Purchase* p = Purchase::instance();
        QCOMPARE(p->Entry->rowCount(), 1);
        const QStringList row = lineCells(0);
        QCOMPARE((QStringList{row[0], row[2], row[3]}), cells);
        QCOMPARE(row[1], QStringLiteral("T-shirt"));
        QCOMPARE(row[4], QStringLiteral("520"));
        QCOMPARE(row[7], QStringLiteral("J7"));
        // 520 is the one account marked taxable in the standard chart, so its line arrives ticked.
        QVERIFY(p->Entry->cellCheck(0));
        QVERIFY(p->Changed);
        QCOMPARE(p->ItemCount->text(), QStringLiteral("1 item(s)"));
        // The next line proposes the job.
        QCOMPARE(PurchEntry::instance()->JobRef->text(), QStringLiteral("J7"));
    }

    // The plain row for 520 stands before the taxable one, so a lookup that stopped at the first
    // match would leave the line clear.
    void anyTaxableRowOfTheAccountTicksTheLine() {
        // A chart from an older file may hold an account twice; the invoice item reads
        // such a chart the same way.
        setChart({{"201", "Accounts Payable"}, {"520", "Merchandise"}, {"520", "Merchandise", true}});
        enterLine(QStringLiteral("1"), QStringLiteral("Paper"), QStringLiteral("5"), QStringLiteral("520"),
                  QStringLiteral("Merchandise"));
        QVERIFY(!PurchEntry::existing());
        QVERIFY(Purchase::instance()->Entry->cellCheck(0));
    }

    // 102, 510, 511 and 609 are named in the fixture's settings and are in its chart. 150 and 4010
    // are in neither, so for them the row count would show a wrongly added account.
    void refusedAccountsNeverReachTheChart_data() {
        QTest::addColumn<QString>("account");
        QTest::newRow("an asset") << "150";
        QTest::newRow("the discounts account") << "510";
        QTest::newRow("the returns account") << "511";
        QTest::newRow("short (over)") << "609";
        QTest::newRow("cash on hand") << "102";
        QTest::newRow("income") << "4010";
    }
    void refusedAccountsNeverReachTheChart() {
        QFETCH(QString, account);
        const int rows = Chart::instance()->AccountChart->rowCount();
        // The focus elsewhere, as when Add is reached from the price.
        PurchEntry::instance()->Show();
        PurchEntry::instance()->Amount->setFocus();
        QStringList notice;
        // The answer has to be queued before enterLine, since the notice opens from within the Add
        // handler.
        whenModal([&notice](QWidget* w) {
            notice << labelText(w, QStringLiteral("StaticText1"))
                   << labelText(w, QStringLiteral("StaticText2"));
            click(w, QStringLiteral("OKButton"));
        });
        enterLine(QStringLiteral("1"), QStringLiteral("Paper"), QStringLiteral("5"), account,
                  QStringLiteral("Anything"));
        QCOMPARE(notice,
                 (QStringList{"You're entering an account that is reserved or not used for this form.",
                              "Enter purchase accounts for these items."}));
        PurchEntry* d = PurchEntry::existing();
        // The line is refused but the dialog stays, with account and title emptied. That in turn
        // disables Add until an account is entered.
        QVERIFY(d);
        QVERIFY(d->Account->currentText().isEmpty() && d->TitleField->text().isEmpty());
        QVERIFY(!d->AddButton->isEnabled());
        // The account is typed again where it was refused.
        QCOMPARE(d->focusWidget(), d->Account);
        QCOMPARE(Chart::instance()->AccountChart->rowCount(), rows);
        QCOMPARE(Purchase::instance()->Entry->rowCount(), 0);
    }

    // A purchase account with a tab in it is no account number: refused with a notice
    // naming it, after the form's own rule.
    void anAccountOfNoClassIsRefused() {
        const int rows = Chart::instance()->AccountChart->rowCount();
        QStringList notice;
        whenModal([&notice](QWidget* w) {
            notice << labelText(w, QStringLiteral("StaticText1"))
                   << labelText(w, QStringLiteral("StaticText2"));
            click(w, QStringLiteral("OKButton"));
        });
        enterLine(QStringLiteral("1"), QStringLiteral("Paper"), QStringLiteral("5"), QStringLiteral("52\t0"),
                  QStringLiteral("Anything"));
        // value() yields an empty string when no notice was seen, so the comparison fails cleanly
        // instead of indexing past the end of the list.
        QCOMPARE(notice.value(0), QStringLiteral("Enter the account number without tabs or line breaks."));
        QVERIFY2(notice.value(1).startsWith(QStringLiteral("The account \"52\t0\" holds a tab")),
                 qPrintable(notice.value(1)));
        PurchEntry* d = PurchEntry::existing();
        QVERIFY(d);
        QVERIFY(d->Account->currentText().isEmpty() && d->TitleField->text().isEmpty());
        QCOMPARE(Chart::instance()->AccountChart->rowCount(), rows);
        QCOMPARE(Purchase::instance()->Entry->rowCount(), 0);
    }

    // An accepted account the chart lacks stays out of it while the purchase is written;
    // the purchase's posting asks, Cancel (the default) keeps it open, Create adds the
    // account in its place by number.
    void acceptedAccountsWaitForThePosting() {
        // The flag is cleared first so that the later checks tell whether writing a line, or only
        // posting, marks the book as changed.
        LedgerWindow::instance()->setChanged(false);
        const int rows = Chart::instance()->AccountChart->rowCount();
        enterLine(QStringLiteral("1"), QStringLiteral("Freight"), QStringLiteral("12"), QStringLiteral("515"),
                  QStringLiteral("Freight In"));
        QCOMPARE(chartRow(QStringLiteral("515")), -1);
        QCOMPARE(Chart::instance()->AccountChart->rowCount(), rows);
        QVERIFY(!LedgerWindow::instance()->Changed);
        // A known account takes the chart's title.
        enterLine(QStringLiteral("1"), QStringLiteral("Pens"), QStringLiteral("3"), QStringLiteral("610"),
                  QStringLiteral("Stationery"));
        // "Stationery" was typed, but 610 is in the chart as "Office Supplies", and that title
        // wins. 515 has no row there, so its typed title stands.
        QCOMPARE(lineCells(1)[5], QStringLiteral("Office Supplies"));
        QCOMPARE(lineCells(0)[5], QStringLiteral("Freight In"));

        Purchase* p = Purchase::instance();
        p->Reference->setText(QStringLiteral("105"));
        p->Customer->setText(QStringLiteral("Acme"));
        // The fields are set from code, so the blank check is run by hand before the button is
        // clicked; click() does nothing on a disabled button.
        p->checkForBlanks();
        auto asked = answerNewAccount(QStringLiteral("CancelButton"));
        p->PostButton->click();
        spin();
        QCOMPARE(*asked, QStringLiteral("The account 515 \"Freight In\" does not exist. Create it?|Cancel"));
        QCOMPARE(Purchase::existing(), p);
        // Cancel must leave no trace: the purchase is still open, the account is not in the chart
        // and the journal has no rows.
        QCOMPARE(chartRow(QStringLiteral("515")), -1);
        QCOMPARE(LedgerWindow::instance()->Purchases->rowCount(), 0);
        // The first answer was used up by the first click, so a second one is queued for the new
        // attempt.
        asked = answerNewAccount(QStringLiteral("OKButton"));
        p->PostButton->click();
        spin();
        QVERIFY(!asked->isEmpty());
        const int r = chartRow(QStringLiteral("515"));
        // Zero is refused as well as -1, because the row above is read next.
        QVERIFY(r > 0);
        QCOMPARE(Chart::instance()->AccountChart->cell(r, 1), QStringLiteral("Freight In"));
        // In account order, right after 511.
        QCOMPARE(Chart::instance()->AccountChart->cell(r - 1, 0), QStringLiteral("511"));
        QVERIFY(LedgerWindow::instance()->Purchases->rowCount() > 0);
        QVERIFY(LedgerWindow::instance()->Changed);
    }

    // The tick follows the account. While the account stays the same, a box set by hand is kept,
    // even against the chart's mark; a different account brings its own mark, ticked for 520 and
    // clear for 620.
    void changeRewritesItsLine_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("ticked"); // the line's box before the change
        QTest::addColumn<bool>("expected");
        QTest::newRow("same account keeps a ticked box") << "610" << true << true;
        QTest::newRow("another account takes its own mark") << "520" << false << true;
        QTest::newRow("a clear line on the same account stays clear") << "610" << false << false;
        QTest::newRow("ticked line, other plain account, clears") << "620" << true << false;
    }
    void changeRewritesItsLine() {
        QFETCH(QString, account);
        QFETCH(bool, ticked);
        QFETCH(bool, expected);
        // 620 is added as a plain account, giving one case a move between two accounts that are
        // both untaxed.
        setChart(standardChart() + QList<Account>{{"620", "Repairs"}});
        Purchase* p = composed("3/14/2026", "105", "Acme",
                               {{"1.0", "A", "1.00", "610", "Office Supplies"},
                                {"1.0", "B", "2.00", "610", "Office Supplies"},
                                {"1.0", "C", "3.00", "610", "Office Supplies"}});
        // The box is set after composed has built the rows, so the case's value is the one in
        // force when the dialog opens.
        p->Entry->setCellCheck(1, ticked);
        p->Entry->setListIndex(1);
        QStringList opened;
        whenModal([&opened, account](QWidget* w) {
            auto* d = qobject_cast<PurchEntry*>(w);
            QVERIFY(d);
            // The fields are recorded before any is changed, to show that the dialog opened on the
            // selected line and with its button reading "Change".
            opened << d->Qty->text() << d->Description->currentText() << d->Amount->text()
                   << d->Account->currentText() << d->TitleField->text() << d->AddButton->text();
            d->Qty->setText(QStringLiteral("4"));
            d->Account->setEditText(account);
            d->checkForBlanks();
            d->AddButton_Pressed();
        });
        p->BevelButton3_Pressed();
        QCOMPARE(opened, (QStringList{"1.0", "B", "2.00", "610", "Office Supplies", "Change"}));
        // The row is rewritten in place, so there are still three. Four at 2.00 make 8.00, and
        // with the untouched 1.00 and 3.00 the purchase totals 12.00.
        QCOMPARE(p->Entry->rowCount(), 3);
        QCOMPARE(lineCells(1)[0], QStringLiteral("4.0"));
        QCOMPARE(lineCells(1)[3], QStringLiteral("8.00"));
        QCOMPARE(lineCells(1)[4], account);
        QCOMPARE(p->Entry->cellCheck(1), expected);
        QCOMPARE(p->TotalSale->text(), QStringLiteral("12.00"));
        // The next opening is for a new line again.
        QCOMPARE(PurchEntry::instance()->AddButton->text(), QStringLiteral("Add"));
    }

    // A partial number offers the titles of the accounts that begin with it, in chart order: "5"
    // gives 510, 511 and 520. The list is not narrowed by what Add accepts, since 510 and 511 are
    // offered here yet refused there.
    void accountTypeAhead() {
        PurchEntry* d = PurchEntry::instance();
        d->Account->setEditText(QStringLiteral("5"));
        QStringList offered;
        for (int i = 0; i < d->Account->count(); ++i)
            offered << d->Account->itemText(i);
        QCOMPARE(offered, (QStringList{"Purchases Discounts", "Purchases Returns", "Merchandise"}));
        d->Account->setEditText(QStringLiteral("511"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Purchases Returns"));
    }

    // Dropped text is split by tabs, with the source named first. From the job list the second
    // field becomes the job, 42 here; a price list item leaves the job alone, where otherwise
    // "Widget" would replace it.
    void aJobDroppedOnTheDialog() {
        PurchEntry* d = PurchEntry::instance();
        d->enterDropItem(QStringLiteral("fromJobList\t42\tRoof repair"));
        QCOMPARE(d->JobRef->text(), QStringLiteral("42"));
        d->enterDropItem(QStringLiteral("fromPriceList\tWidget\t1\t2\t401\t520"));
        QCOMPARE(d->JobRef->text(), QStringLiteral("42"));
    }

    // Leaving the price without a quantity brings up a question. Answering 4 for a price of 100
    // appends the quantity and the unit price, 100 / 4 = 25.00, to the description. The amount
    // remains the whole 100.00 and the quantity field stays empty.
    void priceSplitByAQuantity() {
        PurchEntry* d = PurchEntry::instance();
        d->Description->setEditText(QStringLiteral("Widgets"));
        d->Amount->setText(QStringLiteral("100"));
        whenModal([](QWidget* w) {
            setFieldText(w, QStringLiteral("EditField1"), QStringLiteral("4"));
            click(w, QStringLiteral("PushButton1"));
        });
        d->Amount_FocusLost(true);
        QCOMPARE(d->Description->currentText(), QStringLiteral("Widgets-4-25.00"));
        QCOMPARE(d->Amount->text(), QStringLiteral("100.00"));
        QVERIFY(d->Qty->text().isEmpty());
    }
};

KESTOL_TEST(PurchEntryTest)
#include "PurchEntryTest.moc"
