/*
 * Drives the invoice window through its fields and handlers and checks the texts it shows and the
 * rows it leaves in the Sales journal. The main path is a fresh book, a new invoice, items, totals
 * and posting, then re-opening for Replace or Delete. Totals depend on the items, their taxable
 * boxes and the book's rates; posting turns them into rows, which are found again by date, number
 * and journal code. A modal dialog holds the call that opens it, so its answer is armed before
 * that call.
 */
#include "SalesFixture.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "app/MenuBar.h"
#include "app/Window.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "book/Text.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "sales/InvAccts.h"
#include "sales/InvEntry.h"
#include "sales/SalesTaxes.h"
#include "sales/invoice/Invoice.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace salestest;

namespace {
// Answers the next question with `button` and keeps its first line in `line`.
void answerQuestion(const QString& button, QString* line) {
    // The action runs later, when the dialog is up, and keeps the pointer, so the string behind
    // line has to live until the dialog is answered. A null line means that the text is not
    // wanted. The text is read before the button is pressed, as the press ends the dialog.
    whenModal([button, line](QWidget* w) {
        if (line) *line = labelText(w, QStringLiteral("StaticText1"));
        click(w, button);
    });
}

// The worked invoice: 3 x 30.00 taxable, 1 x 45.50 untaxed.
Invoice* workedInvoice() {
    // The total is 90.00 + 45.50 = 135.50. Account 4010 is marked taxable in the chart of the
    // fresh book and 4020 is not, so 90.00 of it is taxable before a discount.
    Invoice* w =
        newInvoice(QStringLiteral("3/14/2026"), QStringLiteral("1043"), QStringLiteral("Harbour Supply"));
    addItem(w, QStringLiteral("3"), QStringLiteral("Widget"), QStringLiteral("30"), QStringLiteral("4010"));
    addItem(w, QStringLiteral("1"), QStringLiteral("Fitting"), QStringLiteral("45.50"),
            QStringLiteral("4020"));
    return w;
}
} // namespace

// Some tests wait for window activation and send real keys and clicks, so the platform they run on
// has to grant activation to a window that asks for it.
class InvoiceWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test runs init before and cleanup after every data row as well, so the journal is empty
    // and no invoice is open when a test body starts.
    void init() { freshBook(); }
    void cleanup() { closeSalesWindows(); }

    // The proposal is one more than the largest number among the Sales rows and the one kept from
    // closed books: 5040 and 5031 give 5041. A reference counts by the digits it begins with, so
    // 12B counts as 12, while A17, 0 and -3 give nothing to count from and the proposal is 1.
    void proposedNumber_data() {
        QTest::addColumn<QStringList>("refs"); // "ref code" per Sales row, in list order
        // The largest invoice number of the books closed before (field 10 of the settings).
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("empty journal") << QStringList{} << ""
                                       << "1";
        QTest::newRow("largest after a sort") << QStringList{"40 Sales", "17 Sales", "12 Sales"} << ""
                                              << "41";
        QTest::newRow("general rows do not count") << QStringList{"17 Sales", "900 General"} << ""
                                                   << "18";
        QTest::newRow("leading number") << QStringList{"12B Sales"} << ""
                                        << "13";
        QTest::newRow("no numbers") << QStringList{"A17 Sales", "0 Sales", "-3 Sales"} << ""
                                    << "1";
        QTest::newRow("after a year-end close") << QStringList{} << "5031"
                                                << "5032";
        QTest::newRow("the new year past the old") << QStringList{"5040 Sales"} << "5031"
                                                   << "5041";
    }
    void proposedNumber() {
        QFETCH(QStringList, refs);
        QFETCH(QString, before);
        QFETCH(QString, proposed);
        // The kept number is appended as a further tab-separated field, and only when the case has
        // one, so the other rows run with the shorter settings text.
        if (!before.isEmpty()) LedgerWindow::instance()->InvoiceAccts = kSettings + u'\t' + before + u'\t';
        // section(' ', 0, 0) takes the reference and section(' ', 1) what follows the first space,
        // the journal code.
        for (const QString& r : refs)
            addSalesRow("3/1/2026", "Someone", r.section(u' ', 0, 0), "110", "10.00", "", r.section(u' ', 1));
        Invoice* w = Invoice::blankOpening(QDate(2026, 3, 14));
        QCOMPARE(w->Reference->text(), proposed);
        QCOMPARE(w->DateField->text(), QStringLiteral("3/14/2026"));
        QVERIFY(!w->Changed);
    }

    void openingWithoutSettings() {
        // An empty settings text stands for a book whose sales accounts are not set: the window
        // still opens, but it proposes no number, names no rate and takes no drops.
        freshBook(standardChart(), QString());
        Invoice* w = Invoice::instance();
        QVERIFY(w->Reference->text().isEmpty());
        QCOMPARE(w->StaticText16->text(), QStringLiteral("Sales Tax:"));
        QVERIFY(!w->acceptDrops());
    }

    // A new invoice starts with the default rate of the sales settings, named after the
    // rate of the list that has it; without one, with the first rate of the list.
    void defaultTax_data() {
        QTest::addColumn<QString>("settingsRate");
        QTest::addColumn<QStringList>("rates");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("one rate") << "" << QStringList{"State-6.5"} << "State"
                                  << "6.5" << QStringList{"State-6.5"};
        QTest::newRow("two rates") << "" << QStringList{"State-6.5", "County-1.0"} << "State"
                                   << "6.5" << QStringList{"State-6.5", "County-1.0"};
        // With no list, the settings rate becomes the one menu entry, Sales Tax-5.5, so the button
        // stays enabled.
        QTest::newRow("settings rate without a list") << "5.5" << QStringList{} << "Sales Tax:"
                                                      << "5.5" << QStringList{"Sales Tax-5.5"};
        // The settings hold 1 and the list 1.0: the two match as numbers, County lends its name,
        // and the rate box keeps the text of the settings.
        QTest::newRow("settings rate named by the list")
            << "1" << QStringList{"State-6.5", "County-1.0"} << "County"
            << "1" << QStringList{"State-6.5", "County-1.0"};
        // A rate the list does not have still applies, under the plain caption, but the menu
        // offers the list alone.
        QTest::newRow("settings rate the list lacks") << "7.25" << QStringList{"State-6.5"} << "Sales Tax:"
                                                      << "7.25" << QStringList{"State-6.5"};
        QTest::newRow("nothing to offer") << "" << QStringList{} << "Sales Tax:"
                                          << "" << QStringList{};
    }
    void defaultTax() {
        QFETCH(QString, settingsRate);
        QFETCH(QStringList, rates);
        QFETCH(QString, caption);
        QFETCH(QString, rate);
        QFETCH(QStringList, offered);
        // The rate is the seventh tab-separated field, after the six accounts; an empty rate
        // leaves the field in its place but blank.
        freshBook(standardChart(), QStringLiteral("102\t110\t410\t609\t411\t220\t") + settingsRate +
                                       QStringLiteral("\tVAToff\tnoFolioDates"));
        LedgerWindow::instance()->SalesTaxRates = rates;
        Invoice* w = Invoice::instance();
        QCOMPARE(w->StaticText16->text(), caption);
        QCOMPARE(w->Tax->text(), rate);
        QStringList menu;
        for (QAction* a : w->SalesTaxMenu->actions())
            menu.append(a->text());
        QCOMPARE(menu, offered);
        // The button is disabled exactly when its menu would be empty.
        QCOMPARE(w->SalesTaxBtn->isEnabled(), !offered.isEmpty());
    }

    // The rate typed in the sales settings taxes every later invoice, not only the one
    // open when it was typed.
    void settingsRateTaxesLaterInvoices() {
        freshBook(standardChart(), QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates"));
        LedgerWindow* main = LedgerWindow::instance();
        // The settings change before the invoice exists, so the rate can reach it only through
        // InvoiceAccts. 9 x 45.00 is 405.00, and 5.5 % of that is 22.275, rounded up to 22.28.
        main->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t5.5\tVAToff\tnoFolioDates");
        Invoice* w =
            newInvoice(QStringLiteral("3/14/2026"), QStringLiteral("1044"), QStringLiteral("Harbour Supply"));
        addItem(w, QStringLiteral("9"), QStringLiteral("Widget"), QStringLiteral("45"),
                QStringLiteral("4010"));
        QCOMPARE(w->TaxableSale->text(), QStringLiteral("405.00"));
        QCOMPARE(w->SalesTax->text(), QStringLiteral("22.28"));
    }

    void workedTotals() {
        LedgerWindow::instance()->SalesTaxRates = {QStringLiteral("State-6.5"),
                                                   QStringLiteral("County-7.25")};
        Invoice* w = workedInvoice();
        QCOMPARE(w->Entry->rowCount(), 2);
        // The taxable account ticks its item; the other stays clear.
        QVERIFY(w->Entry->cellCheck(0));
        QVERIFY(!w->Entry->cellCheck(1));
        QCOMPARE(w->Entry->cell(0, 3), QStringLiteral("90.00"));
        w->Discount->setText(QStringLiteral("10"));
        w->Discount_FocusLost();
        QCOMPARE(w->Discount->text(), QStringLiteral("10.0"));
        // The actions stand in the order of SalesTaxRates, so index 1 is County; triggering the
        // action takes the way of a user's choice in the menu.
        w->SalesTaxMenu->actions().at(1)->trigger();
        QCOMPARE(w->StaticText16->text(), QStringLiteral("County:"));
        w->Paid->setText(QStringLiteral("100"));
        w->Paid_FocusLost();
        // 10 % of 135.50 is 13.55, which leaves 121.95 net. The taxable 90.00 less the same 10 %
        // is 81.00, and 7.25 % of it is 5.8725, shown as 5.87. The balance is 121.95 + 5.87 -
        // 100.00 = 27.82.
        QCOMPARE(w->ItemCount->text(), QStringLiteral("2 item(s)"));
        QCOMPARE(w->TotalSale->text(), QStringLiteral("135.50"));
        QCOMPARE(w->SalesDiscount->text(), QStringLiteral("13.55"));
        QCOMPARE(w->NetSale->text(), QStringLiteral("121.95"));
        QCOMPARE(w->TaxableSale->text(), QStringLiteral("81.00"));
        QCOMPARE(w->SalesTax->text(), QStringLiteral("5.87"));
        QCOMPARE(w->Paid->text(), QStringLiteral("100.00"));
        QCOMPARE(w->Balance->text(), QStringLiteral("27.82"));
    }

    // A discount percent keeps the decimals typed once its field is left, by Tab or by a
    // click elsewhere: the mask shows it only where it drops none, and the discount is
    // worked on the percent typed.
    void aDiscountPercentKeepsItsDecimals_data() {
        QTest::addColumn<bool>("byTab");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("discount");
        for (const bool byTab : {true, false}) {
            const char* way = byTab ? "Tab" : "a click elsewhere";
            // 2.125 % of 135.50 is 2.879, shown as 2.88; cut to the one decimal of the mask, 2.1 %
            // would give 2.85. The amount thus tells a discount worked on the typed percent from
            // one worked on a shortened percent.
            QTest::addRow("%s, decimals past the mask", way) << byTab << "2.125"
                                                             << "2.125"
                                                             << "2.88";
            QTest::addRow("%s, the mask's decimals", way) << byTab << "10"
                                                          << "10.0"
                                                          << "13.55";
        }
    }
    void aDiscountPercentKeepsItsDecimals() {
        QFETCH(bool, byTab);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, discount);
        Invoice* w = workedInvoice();
        // The item dialog can still be open after the items are added, and the invoice has to be
        // the active window before the field can gain and lose the keyboard focus. Without that,
        // the Tab or the click would not bring the focus change under test.
        if (InvEntry* d = InvEntry::existing()) d->close();
        showInFront(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->Discount->setFocus(Qt::TabFocusReason);
        w->Discount->clear();
        QTest::keyClicks(w->Discount, typed);
        if (byTab)
            QTest::keyClick(w->Discount, Qt::Key_Tab);
        else
            QTest::mouseClick(w->Paid, Qt::LeftButton);
        QVERIFY(!w->Discount->hasFocus());
        QCOMPARE(w->Discount->text(), shown);
        QCOMPARE(w->TotalSale->text(), QStringLiteral("135.50"));
        QCOMPARE(w->SalesDiscount->text(), discount);
    }

    // An amount typed as the discount is turned into a percent of the total, so a zero total, with
    // nothing to divide by, leaves the percent alone.
    void discountAmount() {
        Invoice* w = newInvoice("3/14/2026", "7", "Ann");
        // On a zero total an amount gives no percent: the percent stays as it was.
        w->Discount->setText(QStringLiteral("5.0"));
        w->SalesDiscount->setText(QStringLiteral("10"));
        w->SalesDiscount_FocusLost();
        QCOMPARE(w->Discount->text(), QStringLiteral("5.0"));
        addItem(w, "1", "Survey", "300", "4020");
        w->SalesDiscount->setText(QStringLiteral("10"));
        w->SalesDiscount_FocusLost();
        // 10.00 of 300.00 is 3.333 %, kept as 3.33, and the amount is then worked out again from
        // that percent: 9.99, not the 10 that was typed.
        QCOMPARE(w->Discount->text(), QStringLiteral("3.33"));
        QCOMPARE(w->SalesDiscount->text(), QStringLiteral("9.99"));
        // A negative discount counts with its sign.
        w->Discount->setText(QStringLiteral("(10)"));
        w->Discount_FocusLost();
        // Brackets stand for a minus: -10 % of 300.00 is -30.00, and taking that off raises the
        // net to 330.00.
        QCOMPARE(w->SalesDiscount->text(), QStringLiteral("(30.00)"));
        QCOMPARE(w->NetSale->text(), QStringLiteral("330.00"));
    }

    void postAndPrintNeedItems() {
        Invoice* w = newInvoice("3/14/2026", "7", "Ann");
        QVERIFY(!w->PostButton->isEnabled());
        QVERIFY(!w->PrintButton->isEnabled());
        addItem(w, "1", "Survey", "300", "4020");
        QVERIFY(w->PostButton->isEnabled());
        // Print needs a customer as well as an item. The change of the text alone switches the
        // button, without the field being left.
        w->Customer->clear();
        QVERIFY(!w->PrintButton->isEnabled());
        w->Customer->setText(QStringLiteral("Ann"));
        // The button deletes the selected line, so one is selected first, and the answer to its
        // question is armed before the press.
        w->Entry->setListIndex(0);
        answerNext(QStringLiteral("Delete"));
        w->BevelButton2_Pressed();
        QCOMPARE(w->Entry->rowCount(), 0);
        // The last item gone, there is nothing to post or print.
        QVERIFY(!w->PostButton->isEnabled());
        QVERIFY(!w->PrintButton->isEnabled());
    }

    void post() {
        LedgerWindow* main = LedgerWindow::instance();
        Invoice* w = workedInvoice();
        w->Paid->setText(QStringLiteral("50"));
        w->Paid_FocusLost();
        w->CheckBox1->setChecked(true);
        w->AddressField->setPlainText(QStringLiteral("12 Elm Street\nSpringfield"));
        // QPointer turns null when the window is destroyed, and spin lets queued events run first,
        // so the check holds whether the posted window is only closed or already deleted.
        QPointer<Invoice> open(w);
        w->PostButton_Pressed();
        spin();
        QVERIFY(open.isNull() || open->isClosed());
        // The rows come as items, payment, balance: 135.50 less the 50.00 paid leaves 85.50 on
        // 110. The customer names both of the last rows, but the street goes on the receivable row
        // alone.
        QCOMPARE(salesColumn(JnlBox::Acct), (QStringList{"4010", "4020", "102", "110"}));
        QCOMPARE(salesColumn(JnlBox::Description),
                 (QStringList{"Widget-3.0-30.00", "Fitting-1.0-45.50", "Harbour Supply", "Harbour Supply"}));
        QCOMPARE(salesColumn(JnlBox::Debit), (QStringList{"", "", "50.00", "85.50"}));
        QCOMPARE(salesColumn(main->Sales->streetCell()), (QStringList{"", "", "", "12 Elm Street"}));
        QCOMPARE(salesColumn(JnlBox::Title).at(2), QStringLiteral("Cash on Hand"));
        QVERIFY(salesBalanced());
        QVERIFY(main->Changed);
    }

    // The Mail box takes the two lines a journal row keeps, the street and the city: what
    // is typed past the second line joins the city line, so what the box shows is what is
    // posted, and the customer statement prints it. The statement is dated in US form
    // whatever the locale, its phone stands after "Phone: ", and its amounts share one
    // grouped mask.
    void mailBoxIsWhatTheStatementPrints() {
        LedgerWindow* main = LedgerWindow::instance();
        // The fields are tab-separated, and the fourth is the phone that the statement prints
        // behind its caption.
        main->entityData = QStringLiteral("Harbour Books\t1 Quay St\tPortland, ME\t(207) 555-0100");
        main->selectedYear = 2026;
        Invoice* w =
            newInvoice(QStringLiteral("12/3/2026"), QStringLiteral("1044"), QStringLiteral("Harbour Supply"));
        addItem(w, QStringLiteral("38"), QStringLiteral("Survey"), QStringLiteral("30"),
                QStringLiteral("4020"));
        w->CheckBox1->setChecked(true);
        w->AddressField->setFocus();
        const QStringList typed{"12 Wharf Street", "Portland, ME 04101", "Attn: Jane Roe", "Dock 4"};
        for (const QString& line : typed) {
            if (line != typed.first()) QTest::keyClick(w->AddressField, Qt::Key_Return);
            QTest::keyClicks(w->AddressField, line);
        }
        QCOMPARE(w->AddressField->toPlainText(),
                 QStringLiteral("12 Wharf Street\nPortland, ME 04101, Attn: Jane Roe, Dock 4"));
        w->PostButton_Pressed();
        spin();
        QCOMPARE(salesColumn(main->Sales->streetCell()).last(), QStringLiteral("12 Wharf Street"));
        QCOMPARE(salesColumn(main->Sales->cityCell()).last(),
                 QStringLiteral("Portland, ME 04101, Attn: Jane Roe, Dock 4"));

        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("statements.pdf")));
        PrintDialogStub printer;
        // The report dialog is modal inside handleMenu, so its answers are armed first. Month
        // index 11 is December, counted from 0: the month of the invoice in the selected year
        // 2026.
        whenModal([](QWidget* d) {
            click(d, QStringLiteral("Statements"));
            childAs<QComboBox>(d, QStringLiteral("selectMonth"))->setCurrentIndex(11);
            click(d, QStringLiteral("ReportBtn"));
        });
        const QLocale before;
        // The default locale belongs to the whole process, so it is put back as soon as the report
        // is made. A German default would write the day and month in German and swap the
        // separators in the amounts, so US text on the page shows that the statement does not
        // follow it.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(main->handleMenu(QStringLiteral("ReportAccountsReceivable")));
        QLocale::setDefault(before);
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(printer.shown, 1);
        const QString text = pdf.text();
        const QString today = QLocale(QLocale::English, QLocale::UnitedStates)
                                  .toString(QDate::currentDate(), QStringLiteral("dddd, MMMM d, yyyy"));
        for (const QString& printed :
             {today, QStringLiteral("Phone: (207) 555-0100"), QStringLiteral("12 Wharf Street"),
              QStringLiteral("Portland, ME 04101, Attn: Jane Roe, Dock 4")})
            QVERIFY2(text.contains(printed), qPrintable(printed + u'\n' + text));
        // The invoice row, its balance and the totals line.
        QCOMPARE(text.count(QStringLiteral("1,140.00")), 3);
        // 38 x 30.00 is 1140, large enough to need a grouping comma; a figure printed without one
        // would come from another mask than the rest.
        QVERIFY2(!text.contains(QStringLiteral("1140.00")), qPrintable(text));
    }

    void overpaidPostsACredit() {
        Invoice* w = newInvoice("3/14/2026", "8", "Ann");
        addItem(w, "1", "Survey", "80", "4020");
        w->Paid->setText(QStringLiteral("100"));
        w->Paid_FocusLost();
        QCOMPARE(w->Balance->text(), QStringLiteral("(20.00)"));
        w->PostButton_Pressed();
        // 100.00 paid on 80.00 leaves -20.00. The receivable row takes it without its sign on the
        // credit side, so 80.00 + 20.00 match the 100.00 of cash.
        QCOMPARE(salesColumn(JnlBox::Acct), (QStringList{"4020", "102", "110"}));
        QCOMPARE(salesColumn(JnlBox::Credit), (QStringList{"80.00", "", "20.00"}));
        QVERIFY(salesBalanced());
    }

    void invalidDateIsNotPosted() {
        Invoice* w = newInvoice("3/14/2026", "9", "Ann");
        addItem(w, "1", "Survey", "80", "4020");
        w->DateField->setText(QStringLiteral("Tuesday"));
        QString notice;
        whenModal([&notice](QWidget* d) {
            notice = labelText(d, QStringLiteral("StaticText1"));
            click(d, QStringLiteral("OKButton"));
        });
        // The date is tested before any row is written: the journal stays empty, and the window
        // stays open with the text still to be corrected.
        w->PostButton_Pressed();
        QCOMPARE(notice, QStringLiteral("Enter a valid Date for this Invoice."));
        QCOMPARE(LedgerWindow::instance()->Sales->rowCount(), 0);
        QVERIFY(Invoice::existing());
    }

    void duplicateQuestion() {
        // Two Sales rows and one General row share the date and the number 1043. Only the journal
        // code tells them apart, so the General row is no part of what OK replaces.
        addSalesRow("3/14/2026", "Other", "1043", "110", "5.00", "");
        addSalesRow("3/14/2026", "Other", "1043", "4010", "", "5.00");
        addSalesRow("3/14/2026", "General entry", "1043", "101", "1.00", "", "General");
        // Cancel: nothing posted, the invoice stays with its work.
        Invoice* w = workedInvoice();
        QString asked;
        answerQuestion(QStringLiteral("CancelButton"), &asked);
        // postInvoice is called directly for its result: false means that nothing was written and
        // that the window keeps its work.
        QVERIFY(!w->postInvoice());
        QCOMPARE(asked, QStringLiteral("This entry already exists."));
        QCOMPARE(LedgerWindow::instance()->Sales->rowCount(), 3);
        QVERIFY(w->Changed);
        // The close box counts as Cancel, and so do Return and Escape: only a press of OK
        // replaces the posted invoice.
        closeNextByCloseBox();
        QVERIFY(!w->postInvoice());
        QCOMPARE(LedgerWindow::instance()->Sales->rowCount(), 3);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            whenModal([key](QWidget* d) { QTest::keyClick(d, key); });
            QVERIFY(!w->postInvoice());
            // No action left waiting shows that the question came up and got the key; without this
            // check, false could have another cause.
            QCOMPARE(pendingModalActions(), 0);
            QCOMPARE(LedgerWindow::instance()->Sales->rowCount(), 3);
        }
        // OK: the invoice of that identity is replaced in place; the General row stays.
        answerQuestion(QStringLiteral("OKButton"), nullptr);
        QVERIFY(w->postInvoice());
        // Two rows go and three come: the new invoice stands where the old rows were, ahead of the
        // General row.
        QCOMPARE(salesColumn(JnlBox::Description),
                 (QStringList{"Widget-3.0-30.00", "Fitting-1.0-45.50", "Harbour Supply", "General entry"}));
    }

    // The date of an invoice's identity is a day: typed another way it still names the
    // invoice posted on that day, for the duplicate question, the re-opening and Delete.
    void theSameDayTypedAnotherWay_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("two-digit year") << "3/12/24";
        QTest::newRow("leading zeros") << "03/12/2024";
    }
    void theSameDayTypedAnotherWay() {
        QFETCH(QString, typed);
        // This posting puts 3/12/2024 in the journal. Both typed forms have to lead to that day,
        // with the two-digit 24 read as 2024.
        Invoice* first =
            newInvoice(QStringLiteral("3/12/2024"), QStringLiteral("1043"), QStringLiteral("Harbour Supply"));
        addItem(first, "3", "Widget", "30", "4010");
        first->PostButton_Pressed();
        QCOMPARE(LedgerWindow::instance()->Sales->rowCount(), 2);

        Invoice* w = newInvoice(QStringLiteral("1/1/2024"), QStringLiteral("1043"), QStringLiteral("Ann"));
        w->DateField->setText(typed);
        addItem(w, "1", "Fitting", "45.50", "4020");
        QString asked;
        answerQuestion(QStringLiteral("CancelButton"), &asked);
        QVERIFY(!w->postInvoice());
        QCOMPARE(asked, QStringLiteral("This entry already exists."));
        QCOMPARE(salesColumn(JnlBox::Acct), (QStringList{"4010", "110"}));
        answerQuestion(QStringLiteral("OKButton"), nullptr);
        QVERIFY(w->postInvoice());
        QCOMPARE(salesColumn(JnlBox::Acct), (QStringList{"4020", "110"}));
        // The rows keep the date in the journal's own form and not as typed, so 03/12/2024 is
        // posted as 3/12/2024.
        QCOMPARE(salesColumn(JnlBox::Date), (QStringList{"3/12/2024", "3/12/2024"}));
        closeSalesWindows();

        // Re-opened, the day holds one invoice; Delete takes it, and only it.
        addSalesRow("3/13/2024", "Next day", "1043", "110", "5.00", "");
        Invoice* r = Invoice::openForReplace(typed, QStringLiteral("1043"));
        QVERIFY(r);
        QCOMPARE(r->Entry->rowCount(), 1);
        QCOMPARE(r->Customer->text(), QStringLiteral("Ann"));
        // Return at the question keeps the invoice.
        whenModal([](QWidget* d) { QTest::keyClick(d, Qt::Key_Return); });
        r->DeleteButton_Pressed();
        spin();
        QCOMPARE(pendingModalActions(), 0);
        // Two rows of the invoice and the Next day row are still there: nothing has been deleted
        // yet.
        QCOMPARE(LedgerWindow::instance()->Sales->rowCount(), 3);
        answerNext(QStringLiteral("OKButton"));
        r->DeleteButton_Pressed();
        spin();
        QCOMPARE(salesColumn(JnlBox::Description), QStringList{"Next day"});
    }

    void replaceInPlace() {
        addSalesRow("3/1/2026", "First", "1", "110", "10.00", "");
        addSalesRow("3/1/2026", "First", "1", "4020", "", "10.00");
        Invoice* w = workedInvoice();
        w->PostButton_Pressed();
        addSalesRow("3/20/2026", "Last", "2000", "110", "10.00", "");
        addSalesRow("3/20/2026", "Last", "2000", "4020", "", "10.00");
        Invoice* r = Invoice::openForReplace(QStringLiteral("3/14/2026"), QStringLiteral("1043"));
        QVERIFY(r);
        QCOMPARE(r->Entry->rowCount(), 2);
        QCOMPARE(r->Customer->text(), QStringLiteral("Harbour Supply"));
        QCOMPARE(r->Balance->text(), QStringLiteral("135.50"));
        QVERIFY(r->Entry->cellCheck(0));
        QVERIFY(r->DeleteButton->isVisibleTo(r));
        QCOMPARE(r->PostButton->text(), QStringLiteral("Replace"));
        QVERIFY(!r->Changed);
        // Paying the whole 135.50 changes the set of rows: the balance row on 110 goes and a cash
        // row on 102 takes its position. The customer's row keeps its text and changes only its
        // account, which is why the account is checked as well.
        r->Paid->setText(QStringLiteral("135.50"));
        r->Paid_FocusLost();
        r->PostButton_Pressed();
        // The replaced invoice keeps its place between the others.
        QCOMPARE(salesColumn(JnlBox::Description),
                 (QStringList{"First", "First", "Widget-3.0-30.00", "Fitting-1.0-45.50", "Harbour Supply",
                              "Last", "Last"}));
        QCOMPARE(salesColumn(JnlBox::Acct).at(4), QStringLiteral("102"));
    }

    void newDefaultRateRetotalsTheOpenInvoice() {
        Invoice* w = workedInvoice();
        QCOMPARE(w->Balance->text(), QStringLiteral("135.50")); // no rate chosen yet
        // The hook hands a new default rate to an invoice that is already open, and it has to be
        // set before it can be called. 10 % of the taxable 90.00 adds 9.00 to the 135.50.
        QVERIFY(pendingWindows().retotalInvoice);
        pendingWindows().retotalInvoice(QStringLiteral("10"));
        QCOMPARE(Invoice::existing(), w);
        QCOMPARE(w->Tax->text(), QStringLiteral("10"));
        QCOMPARE(w->Balance->text(), QStringLiteral("144.50"));
    }

    // A book without sales settings, set up as a newcomer does: Entry > Invoice brings the
    // Invoice Accounts; a rate is added under Sales Tax Rates and OK is pressed with the
    // dialog's own rate box empty, or with a rate typed in it. The same dialog reached by
    // the Accounts button of an open invoice. The invoice charges the tax its caption
    // names: the book's rate stays until another is chosen.
    void theAccountsLeaveTheInvoiceTheTaxItNames_data() {
        QTest::addColumn<bool>("fromAnOpenInvoice");
        QTest::addColumn<QString>("dialogRate");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("tax");
        // 7.36 % of 185.40 is 13.64544, shown as 13.65, and 8 % is 14.832, shown as 14.83, so the
        // tax tells which of the two rates was charged.
        QTest::newRow("Entry > Invoice, no rate in the dialog") << false << ""
                                                                << "Millbrook"
                                                                << "7.36"
                                                                << "13.65";
        QTest::newRow("Entry > Invoice, the list's rate in the dialog") << false << "7.36"
                                                                        << "Millbrook"
                                                                        << "7.36"
                                                                        << "13.65";
        QTest::newRow("Entry > Invoice, a rate the list lacks") << false << "8"
                                                                << "Sales Tax:"
                                                                << "8"
                                                                << "14.83";
        QTest::newRow("Accounts of an open invoice, no rate") << true << ""
                                                              << "Millbrook"
                                                              << "7.36"
                                                              << "13.65";
        QTest::newRow("Accounts of an open invoice, a rate the list lacks") << true << "8"
                                                                            << "Sales Tax:"
                                                                            << "8"
                                                                            << "14.83";
    }
    void theAccountsLeaveTheInvoiceTheTaxItNames() {
        QFETCH(bool, fromAnOpenInvoice);
        QFETCH(QString, dialogRate);
        QFETCH(QString, caption);
        QFETCH(QString, rate);
        QFETCH(QString, tax);
        // The chart holds every role under the dialog's own titles: OK asks nothing.
        LedgerWindow* main = freshBook(
            {{"102", "Cash on Hand"},
             {"110", "Accounts Receivable"},
             {"410", "Sales Discounts"},
             {"609", "Short (Over)"},
             {"411", "Sales Refunds"},
             {"220", "Sales Tax Payable"},
             {"4010", "Product Sales", true}},
            fromAnOpenInvoice ? QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates")
                              : QString());
        main->show();
        main->SideBar->setCurrentItem(main->SideBar->topLevelItem(3)); // the Sales journal
        QVERIFY(main->Sales->isVisibleTo(main));
        // OK is pressed from a zero timer, so this action returns to the event loop before the
        // dialog is closed; with d as the timer's context, the press is dropped if d is gone. A
        // QVERIFY that fails in the lambda leaves only the lambda, and the test body goes on.
        auto pressOk = [dialogRate](QWidget* w) {
            auto* d = qobject_cast<InvAccts*>(w);
            QVERIFY(d);
            d->Rate->setText(dialogRate);
            QTimer::singleShot(0, d, [d] { click(d, QStringLiteral("OKButton")); });
        };
        // With settings in the book the invoice opens straight away and the dialog comes from its
        // button. Without them invoiceForm itself brings the dialog up, so the OK has to be armed
        // before that call.
        if (fromAnOpenInvoice) {
            main->SalesTaxRates = {QStringLiteral("Millbrook-7.36")};
            main->invoiceForm();
            Invoice* w = Invoice::existing();
            QVERIFY(w);
            QCOMPARE(w->StaticText16->text(), QStringLiteral("Millbrook"));
            whenModal(pressOk);
            click(w, QStringLiteral("AcctsButton"));
        } else {
            // The rates go in first, through the dialog's Sales Tax Rates button.
            InvAccts* d = InvAccts::instance();
            whenModal([](QWidget* w) {
                auto* s = qobject_cast<SalesTaxes*>(w);
                QVERIFY(s);
                s->NameRate->setText(QStringLiteral("Millbrook"));
                s->TaxRate->setText(QStringLiteral("7.36"));
                s->AddBtn->click();
                s->PushButton1->click();
            });
            d->SalesTaxRatesBtn->click();
            QCOMPARE(main->SalesTaxRates, QStringList{QStringLiteral("Millbrook-7.36")});
            whenModal(pressOk);
            main->invoiceForm();
        }
        // Zero shows that the armed OK was used, so the accounts dialog did appear on this way in.
        QCOMPARE(pendingModalActions(), 0);
        Invoice* w = Invoice::existing();
        QVERIFY(w && w->isVisible());
        if (!fromAnOpenInvoice) {
            w->Reference->setText(QStringLiteral("1"));
            w->Customer->setText(QStringLiteral("Harbour Supply"));
        }
        addItem(w, QStringLiteral("1"), QStringLiteral("Lamp"), QStringLiteral("185.40"),
                QStringLiteral("4010"));
        QCOMPARE(w->StaticText16->text(), caption);
        QCOMPARE(w->Tax->text(), rate);
        QCOMPARE(w->TaxableSale->text(), QStringLiteral("185.40"));
        QCOMPARE(w->SalesTax->text(), tax);
    }

    void reopenedWithoutTaxKeepsItsTotals() {
        LedgerWindow::instance()->SalesTaxRates = {QStringLiteral("State-6.5"),
                                                   QStringLiteral("County-7.25")};
        Invoice* w = workedInvoice();
        // The list gives a new invoice 6.5 %, which is 5.85 on 90.00 and a balance of 141.35. An
        // invoice posted without a tax row must not pick that rate up when it opens again.
        w->Tax->clear();
        w->totalInvoice();
        QCOMPARE(w->Balance->text(), QStringLiteral("135.50"));
        w->PostButton_Pressed();
        Invoice* r = Invoice::openForReplace(QStringLiteral("3/14/2026"), QStringLiteral("1043"));
        QVERIFY(r->Tax->text().isEmpty());
        QCOMPARE(r->Balance->text(), QStringLiteral("135.50"));
    }

    void replaceOntoAnotherIdentityAsks() {
        addSalesRow("3/20/2026", "Last", "2000", "110", "10.00", "");
        addSalesRow("3/20/2026", "Last", "2000", "4020", "", "10.00");
        Invoice* w = workedInvoice();
        w->PostButton_Pressed();
        Invoice* r = Invoice::openForReplace(QStringLiteral("3/14/2026"), QStringLiteral("1043"));
        // The edited date and number move the replacement onto another posted invoice, so the
        // duplicate question applies to Replace as well. Cancel leaves both entries whole: two
        // rows of 2000 and three of 1043.
        r->DateField->setText(QStringLiteral("3/20/2026"));
        r->Reference->setText(QStringLiteral("2000"));
        QString asked;
        answerQuestion(QStringLiteral("CancelButton"), &asked);
        QVERIFY(!r->postInvoice());
        QCOMPARE(asked, QStringLiteral("This entry already exists."));
        QCOMPARE(LedgerWindow::instance()->Sales->rowCount(), 5);
    }

    void replaceWhenTheOldRowsAreGone() {
        Invoice* w = workedInvoice();
        w->PostButton_Pressed();
        Invoice* r = Invoice::openForReplace(QStringLiteral("3/14/2026"), QStringLiteral("1043"));
        // The rows vanish while the window is open, so there is no old place to put the new ones
        // in. Replace then posts as for a new invoice: the one row there and three new ones make
        // four.
        LedgerWindow::instance()->Sales->deleteAllRows();
        addSalesRow("3/20/2026", "Last", "2000", "110", "10.00", "");
        QVERIFY(r->postInvoice());
        // The new rows go to the end of the journal.
        QCOMPARE(salesColumn(JnlBox::Description).first(), QStringLiteral("Last"));
        QCOMPARE(LedgerWindow::instance()->Sales->rowCount(), 4);
    }

    void deleteByKeptIdentity() {
        addSalesRow("3/20/2026", "Other", "2000", "110", "10.00", "");
        Invoice* w = workedInvoice();
        w->PostButton_Pressed();
        // The flag is cleared after the posting, so finding it set at the end shows that the
        // delete marked the book.
        LedgerWindow::instance()->setChanged(false);
        Invoice* r = Invoice::openForReplace(QStringLiteral("3/14/2026"), QStringLiteral("1043"));
        // The fields now name the other invoice; the one opened is deleted.
        r->DateField->setText(QStringLiteral("3/20/2026"));
        r->Reference->setText(QStringLiteral("2000"));
        answerNext(QStringLiteral("OKButton"));
        QPointer<Invoice> open(r);
        r->DeleteButton_Pressed();
        spin();
        QCOMPARE(salesColumn(JnlBox::Description), QStringList{"Other"});
        QVERIFY(LedgerWindow::instance()->Changed);
        QVERIFY(open.isNull() || open->isClosed());
    }

    void deleteWhenNothingIsFound() {
        Invoice* w = workedInvoice();
        w->PostButton_Pressed();
        Invoice* r = Invoice::openForReplace(QStringLiteral("3/14/2026"), QStringLiteral("1043"));
        LedgerWindow::instance()->Sales->deleteAllRows();
        LedgerWindow::instance()->setChanged(false);
        // Two dialogs follow each other, the question and then the notice, and the answers are
        // used in the order in which they are armed.
        answerNext(QStringLiteral("OKButton"));
        QString notice;
        whenModal([&notice](QWidget* d) {
            notice = labelText(d, QStringLiteral("StaticText1"));
            click(d, QStringLiteral("OKButton"));
        });
        r->DeleteButton_Pressed();
        QCOMPARE(notice, QStringLiteral("This invoice was not found in the journal."));
        // Nothing was removed, so the book does not count as changed, and the window stays open
        // with the entry in it.
        QVERIFY(!LedgerWindow::instance()->Changed);
        QVERIFY(Invoice::existing() == r);
    }

    void taxBoxChangesTheChart() {
        Invoice* w = newInvoice("3/14/2026", "7", "Ann");
        addItem(w, "1", "Survey", "300", "4020");
        LedgerWindow::instance()->setChanged(false);
        // Qt views set a check box through setData with CheckStateRole, so this goes the way of a
        // user's tick. The item, account 4020 in the chart and the totals all have to follow, and
        // as the chart belongs to the book, the book counts as changed.
        w->Entry->model()->setData(w->Entry->model()->index(0, 6), Qt::Checked, Qt::CheckStateRole);
        QVERIFY(w->Entry->cellCheck(0));
        ListBox* chart = Chart::instance()->AccountChart;
        QVERIFY(chart->cellCheck(Chart::instance()->findRow(QStringLiteral("4020"))));
        QVERIFY(LedgerWindow::instance()->Changed);
        QCOMPARE(w->TaxableSale->text(), QStringLiteral("300.00"));
    }

    // The window that opened the item dialog is the active one again as the dialog closes,
    // so the first click the user makes on it acts and is not spent bringing it back.
    void theFormIsActiveAgainAfterTheItemDialog() {
        Invoice* w = newInvoice("3/14/2026", "7", "Ann");
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Adding the item brings up the dialog, which takes the activation away from the invoice
        // for a while.
        addItem(w, "1", "Survey", "300", "4020");
        // The activation is a queued event of the window system: a busy machine delivers it
        // late, never without the hand-back.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(w), 3000);
        QVERIFY(w->isActiveWindow());
    }

    // The Tx box takes the first click as it comes right after the item dialog closed, with the
    // window in front and the focus in a field, and Space on the selected line, once per press.
    void taxBoxByTheMouseAndBySpace() {
        Invoice* w = newInvoice("3/14/2026", "7", "Ann");
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->Customer->setFocus();
        addItem(w, "1", "Survey", "300", "4020");
        QVERIFY(!w->Entry->cellCheck(0));
        // Each tick is checked in two places, the item and its account in the chart, because the
        // box writes through to the chart. TaxableSale shows that the totals were worked out
        // again: 300.00 when ticked and 0.00 when not.
        const int account = Chart::instance()->findRow(QStringLiteral("4020"));
        ListBox* chart = Chart::instance()->AccountChart;
        clickBox(w->Entry, 0, InvoiceItemList::Tx);
        QVERIFY(w->Entry->cellCheck(0));
        QVERIFY(chart->cellCheck(account));
        QCOMPARE(w->TaxableSale->text(), QStringLiteral("300.00"));
        // No line selected: Space ticks nothing.
        w->Entry->setFocus();
        // Index -1 clears the selection, which leaves Space no line to act on.
        w->Entry->setListIndex(-1);
        pressKey(w->Entry, Qt::Key_Space);
        QVERIFY(w->Entry->cellCheck(0));
        w->Entry->setListIndex(0);
        pressKey(w->Entry, Qt::Key_Space);
        QVERIFY(!w->Entry->cellCheck(0));
        QVERIFY(!chart->cellCheck(account));
        QCOMPARE(w->TaxableSale->text(), QStringLiteral("0.00"));
        // The key held down: its repeats tick nothing.
        pressKey(w->Entry, Qt::Key_Space, true);
        // A repeat that was taken as a press would have ticked the box again and left it set.
        QVERIFY(!w->Entry->cellCheck(0));
    }

    void closingQuestion() {
        // cancelClosing returns true when the closing has to stop, so the blank invoice and the OK
        // answer give false, and the Cancel answer gives true.
        Invoice* w = Invoice::blankOpening(QDate(2026, 3, 14));
        // A blank invoice closes without a question.
        QVERIFY(!w->cancelClosing(false));
        w = Invoice::blankOpening(QDate(2026, 3, 14));
        w->Customer->setText(QStringLiteral("Ann"));
        QString asked;
        whenModal([&asked](QWidget* d) {
            asked = labelText(d, QStringLiteral("StaticText1"));
            pressCloseBox(d);
        });
        // Its close box is Cancel: the invoice stays, and so does the main window.
        QVERIFY(w->cancelClosing(false));
        QCOMPARE(asked, QStringLiteral("Do you wish to discard this entry?"));
        // The refusal is also left in this flag of the application, where it can be seen outside
        // the invoice window.
        QVERIFY(App::instance()->stopClosing);
        answerNext(QStringLiteral("OKButton"));
        QVERIFY(!w->cancelClosing(false));
    }

    void mailingAddress() {
        // The address comes from an earlier Sales row of the same customer that has one: Ann's
        // later row is empty and is passed over, and Bob's, the latest of all, belongs to another
        // name.
        addSalesRow("1/5/2026", "Ann", "1", "110", "10.00", "", "Sales", "1 Old Road", "Oldtown");
        addSalesRow("2/5/2026", "Ann", "2", "110", "10.00", "", "Sales", "", "");
        addSalesRow("2/6/2026", "Bob", "3", "110", "10.00", "", "Sales", "9 Bob St", "Bobville");
        Invoice* w = newInvoice("3/14/2026", "7", "Ann");
        w->CheckBox1->setChecked(true);
        QCOMPARE(w->AddressField->toPlainText(), QStringLiteral("1 Old Road\nOldtown"));
        QVERIFY(w->AddressField->isEnabled());
        w->CheckBox1->setChecked(false);
        QVERIFY(w->AddressField->toPlainText().isEmpty());
        QVERIFY(!w->AddressField->isEnabled());
        // Ticking the box again looks the address up anew. The reference line then begins with its
        // street and adds the number and the job.
        w->CheckBox1->setChecked(true);
        w->JobRef->setText(QStringLiteral("J4"));
        QCOMPARE(w->invoiceReferenceLine(), QStringLiteral("1 Old Road - Inv: 7 - Job: J4"));
    }

    void logoDrop() {
        TempAppData data;
        const QString picture = data.path(QStringLiteral("logo.png"));
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(picture));
        // The text file is dropped first: it has to leave LogoFile empty and the book unchanged,
        // which also shows that the flag found set at the end comes from the picture.
        const QString notPicture = data.path(QStringLiteral("logo.txt"));
        QFile f(notPicture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        Invoice* w = Invoice::blankOpening(QDate(2026, 3, 14));
        LedgerWindow* main = LedgerWindow::instance();
        w->ImageViewer1_DropObject(notPicture);
        QVERIFY(main->LogoFile.isEmpty());
        QVERIFY(!main->Changed);
        w->ImageViewer1_DropObject(picture);
        QCOMPARE(main->LogoFile, picture);
        QVERIFY(main->Changed);
    }

    void returnKeyOpensTheItemDialog() {
        Invoice* w = Invoice::blankOpening(QDate(2026, 3, 14));
        QString tag;
        whenModal([&tag](QWidget* d) {
            // The tag is read while the dialog is up, before Cancel ends it; it names the window
            // for which the dialog was opened.
            tag = qobject_cast<InvEntry*>(d)->theWindow;
            click(d, QStringLiteral("CancelButton"));
        });
        QTest::keyClick(w, Qt::Key_Return);
        spin();
        QCOMPARE(tag, QStringLiteral("Invoice"));
    }

    void menus() {
        Invoice* w = newInvoice("3/14/2026", "7", "Ann");
        MainMenuBar* bar = w->ownMenuBar();
        QVERIFY(bar);
        // The items are switched off by hand first, so that the state after menuBarSelected tells
        // something: one still off was left alone, and one that is on was enabled by the call.
        for (const char* name : {"FilePrint", "FilePageSetup", "FileSave"})
            if (QAction* a = bar->item(QString::fromLatin1(name))) a->setEnabled(false);
        w->menuBarSelected(*bar);
        QVERIFY(!bar->item(QStringLiteral("FilePrint"))->isEnabled());
        QVERIFY(!bar->item(QStringLiteral("FileSave"))->isEnabled());
        QVERIFY(bar->item(QStringLiteral("FileSaveAs"))->isEnabled());
        addItem(w, "1", "Survey", "300", "4020");
        w->menuBarSelected(*bar);
        QVERIFY(bar->item(QStringLiteral("FilePrint"))->isEnabled());
        QVERIFY(bar->item(QStringLiteral("FilePageSetup"))->isEnabled());
    }

    // Through the dispatcher, which enables every item the window handles: Print waits
    // for a printable invoice and Save for a change to the book.
    void menusThroughTheDispatcher() {
        Invoice* w = newInvoice("3/14/2026", "7", "Ann");
        MainMenuBar* bar = w->ownMenuBar();
        LedgerWindow::instance()->setChanged(false);
        App::instance()->updateMenus(*bar);
        auto on = [&](const char* name) { return bar->item(QString::fromLatin1(name))->isEnabled(); };
        QVERIFY(!on("FilePrint") && !on("FilePageSetup") && !on("FileSave"));
        QVERIFY(on("FileClose") && on("FileSaveAs") && on("LedgerJobList"));
        addItem(w, "1", "Survey", "300", "4020");
        // The item makes the invoice printable and the flag gives Save its change, so one update
        // has to switch all three on.
        LedgerWindow::instance()->setChanged(true);
        App::instance()->updateMenus(*bar);
        QVERIFY(on("FilePrint") && on("FilePageSetup") && on("FileSave"));
    }

    void nameDroppedOnTheSalesJournal() {
        // The payload is tab-separated: the list it comes from, the name and an account. The drop
        // opens an invoice for that customer, dated today.
        LedgerWindow::instance()->Sales->dropPayload(QStringLiteral("fromDescriptions\tHarbour Supply\t110"));
        Invoice* w = Invoice::existing();
        QVERIFY(w);
        QCOMPARE(w->Customer->text(), QStringLiteral("Harbour Supply"));
        QCOMPARE(w->DateField->text(), shortDate(QDate::currentDate()));
    }

    void otherJournalsKeepTheirReopening() {
        QStringList seen;
        PendingWindows& pending = pendingWindows();
        // The hooks are shared beyond this test, and the lambda below refers to the local list
        // seen. The former hook is therefore kept as a copy and put back before the test ends; a
        // later call would otherwise write to a list that no longer exists.
        const auto kept = pending.reopenEntry;
        // A window built later puts its own reopening in front of the invoice's.
        pending.reopenEntry = [&seen, kept](const QString& code, int row, const QString& date,
                                            const QString& ref) {
            if (textEq(code, u"Purchases"))
                seen.append(code);
            else
                kept(code, row, date, ref);
        };
        // The code Purchases is caught by the hook in front, so kept is not called and no invoice
        // opens; other codes would be passed on to it.
        LedgerWindow::instance()->editTransaction(QStringLiteral("Purchases"), 0, QStringLiteral("3/1/2026"),
                                                  QStringLiteral("5"));
        pending.reopenEntry = kept;
        QCOMPARE(seen, QStringList{"Purchases"});
        QVERIFY(!Invoice::existing());
    }

    void priceListAndJobDrops() {
        Invoice* w = newInvoice("3/14/2026", "7", "Ann");
        w->enterDropItem(QStringLiteral("fromJobList\tJ-12\tKitchen remodel"));
        QCOMPARE(w->JobRef->text(), QStringLiteral("J-12"));
        // Widget, 12.50 and 4010 go from the payload into the dialog, and the title comes from the
        // chart. A quantity is not among the dropped fields, so Add stays disabled and the invoice
        // has no line yet.
        w->enterDropItem(QStringLiteral("fromPriceList\tWidget\t12.50\t7.00\t4010\t130"));
        InvEntry* d = InvEntry::existing();
        QVERIFY(d);
        QCOMPARE(d->Description->currentText(), QStringLiteral("Widget"));
        QCOMPARE(d->Amount->text(), QStringLiteral("12.50"));
        QCOMPARE(d->Account->currentText(), QStringLiteral("4010"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Product Sales"));
        QCOMPARE(d->theWindow, QStringLiteral("Invoice"));
        QVERIFY(d->Qty->text().isEmpty());
        QVERIFY(!d->AddButton->isEnabled());
        QCOMPARE(w->Entry->rowCount(), 0);
    }

    void billingClock() {
        Invoice* w = newInvoice("3/14/2026", "7", "Ann");
        // The first press starts the clock; the second stops it and opens the item dialog with the
        // hours as the quantity. Pressed again at once, the time comes to 0.00 hours.
        w->TimerButton_Pressed();
        QCOMPARE(w->TimerButton->text(), QStringLiteral("Time Stop"));
        QVERIFY(w->TimeField->text().startsWith(QStringLiteral("Began: ")));
        QVERIFY(w->ProgressWheel1->isVisibleTo(w));
        w->TimerButton_Pressed();
        InvEntry* d = InvEntry::existing();
        QVERIFY(d);
        QCOMPARE(d->Qty->text(), QStringLiteral("0.00"));
        QCOMPARE(d->Description->currentText(), QStringLiteral("hrs:"));
        QCOMPARE(w->TimerButton->text(), QStringLiteral("Time Start"));
        QVERIFY(w->TimeField->text().isEmpty());
        QVERIFY(!w->ProgressWheel1->isVisibleTo(w));
    }

    // Every caption shows whole at the form's sizes.
    void captionsFit() {
        Invoice* w = Invoice::instance();
        for (QLabel* l : w->findChildren<QLabel*>()) {
            if (l->text().isEmpty() || l == w->ImageViewer1) continue;
            // horizontalAdvance measures the text in the widget's own font, so the result depends
            // on the fonts in use; the object name in the message tells which caption is too wide.
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(),
                     qPrintable(l->objectName()));
        }
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            if (b->text().isEmpty()) continue;
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= b->width(),
                     qPrintable(b->objectName()));
        }
    }

    void postWithoutSalesAccounts() {
        int shown = 0;
        // The hook only counts its calls in place of showing the settings. It refers to the local
        // shown, so it is cleared before the checks, which leave the test early when one fails.
        pendingWindows().salesAccountSettings = [&shown] { ++shown; };
        Invoice* w = newInvoice("3/14/2026", "7", "Ann");
        addItem(w, "1", "Survey", "300", "4020");
        // The accounts are emptied after the item is in, so the invoice itself is ready to post
        // and the missing accounts alone stop it.
        LedgerWindow::instance()->InvoiceAccts.clear();
        QString notice;
        whenModal([&notice](QWidget* d) {
            notice = labelText(d, QStringLiteral("StaticText1"));
            click(d, QStringLiteral("OKButton"));
        });
        w->PostButton_Pressed();
        pendingWindows().salesAccountSettings = nullptr;
        QCOMPARE(notice,
                 QStringLiteral("Invoice accounts need to be reserved before invoices can be posted."));
        QCOMPARE(shown, 1);
        QCOMPARE(LedgerWindow::instance()->Sales->rowCount(), 0);
        QCOMPARE(Invoice::existing(), w);
    }

    void listTextSize_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("rowHeight");
        // In these rows the height is the point size plus 8: 12 gives 20 and 10 gives 18. Without
        // settings the height is 20, and 0 points means that the font is not checked.
        QTest::newRow("12") << "12" << 12 << 20;
        QTest::newRow("fraction cut") << "10.5" << 10 << 18;
        QTest::newRow("no settings") << "" << 0 << 20;
    }
    void listTextSize() {
        QFETCH(QString, size);
        QFETCH(int, points);
        QFETCH(int, rowHeight);
        // The text size is the fourth tab-separated field of the window settings.
        LedgerWindow::instance()->windowSettings =
            size.isEmpty() ? QString() : QStringLiteral("0\t0\t0\t") + size;
        Invoice* w = Invoice::instance();
        if (points) QCOMPARE(w->Entry->font().pointSize(), points);
        QCOMPARE(w->Entry->verticalHeader()->defaultSectionSize(), rowHeight);
    }

    void resizing() {
        Invoice* w = Invoice::instance();
        w->show();
        spin();
        QCOMPARE(w->Entry->geometry(), QRect(0, 45, 700, 204));
        // The geometries are copied before the resize and then compared after a shift by the 120
        // added in width, the 60 lost in height, or both. Post and Paid follow the right and
        // bottom edges, Customer the right edge alone, JobRef the bottom alone, and the date stays
        // where it is.
        const QRect post = w->PostButton->geometry(), customer = w->Customer->geometry(),
                    job = w->JobRef->geometry(), date = w->DateField->geometry(), paid = w->Paid->geometry();
        w->resize(w->width() + 120, w->minimumHeight());
        spin();
        // At the smallest height the list gives up 60 pixels; the header stays.
        QCOMPARE(w->Entry->geometry(), QRect(0, 45, 820, 144));
        QCOMPARE(w->PostButton->geometry(), post.translated(120, -60));
        QCOMPARE(w->Paid->geometry(), paid.translated(120, -60));
        QCOMPARE(w->Customer->geometry(), customer.translated(120, 0));
        QCOMPARE(w->JobRef->geometry(), job.translated(0, -60));
        QCOMPARE(w->DateField->geometry(), date);
        QVERIFY(w->Entry->isColumnHidden(InvoiceItemList::FolioDate));
    }

    void reopenFromTheJournal() {
        Invoice* w = workedInvoice();
        w->PostButton_Pressed();
        // This call names the journal by its code and gives the date and number along with the
        // row. EditFlag then marks the window as holding a posted entry, and PostRef keeps the
        // number under which it was opened.
        LedgerWindow::instance()->editTransaction(QStringLiteral("Sales"), 0, QStringLiteral("3/14/2026"),
                                                  QStringLiteral("1043"));
        Invoice* r = Invoice::existing();
        QVERIFY(r);
        QVERIFY(r->EditFlag);
        QCOMPARE(r->PostRef, QStringLiteral("1043"));
        QCOMPARE(r->Entry->rowCount(), 2);
    }
};

KESTOL_TEST(InvoiceWindowTest)
#include "InvoiceWindowTest.moc"
