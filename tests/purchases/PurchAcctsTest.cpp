/*
 * Checks the dialog that sets the accounts purchases are booked to: what it proposes on opening,
 * how it reacts when a field is left, and what OK and Cancel do to the stored settings. Those
 * settings are one tab-separated string in LedgerWindow::PurchaseAccts: five accounts in the order
 * of accounts(), the sales tax account, the rate, and a number carried over by a year-end close.
 * The main window and the chart are shared between tests, so init() starts from a new book, and a
 * chart or settings the dialog is to read must be in place before PurchAccts::instance() opens it.
 * Answers to modal questions are queued before the call that raises them.
 */
#include "PurchaseFixture.h"

#include "accounts/Chart.h"
#include "book/ChartBuilder.h"
#include "book/Text.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "purchases/PurchAccts.h"
#include "purchases/Purchase.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace purchasetest;

namespace {
// The order is that of the stored settings: cash, payables, discounts, short (over), returns. Some
// member names differ from what they show here: ReceivablesLabel carries the payables title and
// RefundsLabel the title of the purchases returns.
QStringList captions(PurchAccts* a) {
    return {a->PettyCashLabel->text(), a->ReceivablesLabel->text(), a->DiscountsLabel->text(),
            a->ShortOverLbl->text(), a->RefundsLabel->text()};
}
// A chart holding every purchase role under the dialog's own title.
QList<Account> purchaseRoles() {
    // Numbers and titles equal what the dialog proposes by itself, so OK has no differing title to
    // ask about and no account to add. Tests on this chart can press OK without queuing an answer.
    return {{"102", "Cash on Hand"},
            {"201", "Accounts Payable"},
            {"510", "Purchases Discounts"},
            {"609", "Short (Over)"},
            {"511", "Purchases Returns"}};
}
// Same order as captions(), so both lists can be compared position by position. The sales tax
// account, sixth in the stored string, is left out; tests that need it read SalesTax directly.
QStringList accounts(PurchAccts* a) {
    return {a->PettyCash->text(), a->Receivables->text(), a->SalesDiscounts->text(), a->ShortOver->text(),
            a->Refunds->text()};
}
} // namespace

class PurchAcctsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Leaves PurchaseAccts empty, which the tests of the proposed accounts and
    // cancelKeepsTheSettings() rely on.
    void init() { freshBook(standardChart(), QString()); }
    void cleanup() {
        // A queued answer that was not used means an expected question or notice never came, so a
        // leftover fails the test even if its own checks passed.
        QCOMPARE(pendingModalActions(), 0);
        closePurchaseWindows();
    }

    void opensWithTheFormWhenNothingIsStored() {
        PurchAccts* a = PurchAccts::instance();
        QCOMPARE(a->windowTitle(), QStringLiteral("Purchases Accounts"));
        // With no stored settings, these numbers are the dialog's own proposals.
        QCOMPARE(accounts(a), (QStringList{"102", "201", "510", "609", "511"}));
        // The chart's own titles are not looked up for the form's accounts.
        QCOMPARE(captions(a), (QStringList{"Cash on Hand", "Accounts Payable", "Purchases Discounts",
                                           "Short (Over)", "Purchases Returns"}));
        // isHidden() reads the field's own hidden state, so it does not depend on whether the
        // dialog is on screen. Hidden fields still count: other tests read SalesTax and find the
        // rate in the stored string.
        QVERIFY(a->SalesTax->isHidden() && a->Rate->isHidden());
    }

    // A new company's chart holds the purchase roles' accounts already: the settings
    // propose them, and accepting adds nothing beside them.
    void proposesTheBuildersAccounts() {
        // A company with invoices and purchasing switched on.
        StarterOptions options;
        options.personal = false;
        options.invoices = true;
        options.purchasing = true;
        QList<Account> chart;
        // The starter chart goes through the same kind of rows the review list uses; cell 0 of a
        // row is the account number and cell 1 its title.
        for (const ListRow& r : chartOfReview(reviewRows(starterChart(options))))
            chart.append({r.cells.value(0), r.cells.value(1)});
        setChart(chart);
        // Counted before the dialog opens, so the comparison at the end also covers rows added by
        // opening it.
        const int before = Chart::instance()->AccountChart->rowCount();
        PurchAccts* a = PurchAccts::instance();
        QCOMPARE(accounts(a), (QStringList{"102", "201", "510", "609", "511"}));
        // The capital O in "Cash On Hand" is the builder's spelling; the form's own caption is
        // "Cash on Hand". The check therefore shows that the title comes from the chart.
        QCOMPARE(captions(a), (QStringList{"Cash On Hand", "Accounts Payable", "Purchases Discounts",
                                           "Short (Over)", "Purchases Returns"}));
        // The builder's sales tax account, where a chart without one gets 220, as
        // okStoresTheSettingsAndAddsMissingAccounts() shows.
        QCOMPARE(a->SalesTax->text(), QStringLiteral("210"));
        a->OKButton_Pressed();
        // The string ends in a tab because the rate, the seventh field, is empty.
        QCOMPARE(LedgerWindow::instance()->PurchaseAccts, QStringLiteral("102\t201\t510\t609\t511\t210\t"));
        QCOMPARE(Chart::instance()->AccountChart->rowCount(), before);
    }

    void opensWithTheStoredSettings() {
        LedgerWindow* main = LedgerWindow::instance();
        // The third field is empty, so the dialog must fill in its own proposal for the discounts
        // account. The sixth holds 220, to be outdone by the sales settings below.
        main->PurchaseAccts = QStringLiteral("105\t201\t\t609\t511\t220\t");
        // Field 6 (225) and field 7 (8.25) of the sales settings are the sales tax account and
        // rate.
        main->InvoiceAccts = QStringLiteral("1\t2\t3\t4\t5\t225\t8.25\tVAToff\t9");
        setChart({{"105", "Till"}, {"201", "Payables"}, {"225", "State Tax"}});
        PurchAccts* a = PurchAccts::instance();
        QCOMPARE(accounts(a), (QStringList{"105", "201", "510", "609", "511"}));
        // 105 and 201 are in the chart and take its titles. 510, 609 and 511 are not, so they keep
        // the captions of the form.
        QCOMPARE(captions(a), (QStringList{"Till", "Payables", "Purchases Discounts", "Short (Over)",
                                           "Purchases Returns"}));
        // 225 from the sales settings wins over the 220 stored with the purchase settings, and
        // brings its chart title along.
        QCOMPARE(a->SalesTax->text(), QStringLiteral("225"));
        QCOMPARE(a->SalesTaxLbl->text(), QStringLiteral("State Tax"));
        QCOMPARE(a->Rate->text(), QStringLiteral("8.25"));
    }

    // The number a year-end close carried into the purchase settings (field 8) is no
    // setting of the dialog: it stays through a change of the accounts.
    void okKeepsTheNumberOfTheYearsBefore() {
        setChart({{"102", "Cash on Hand"}, {"201", "Accounts Payable"}});
        LedgerWindow* main = LedgerWindow::instance();
        // Field 7, the rate, is empty and field 8 holds 77. The two tabs before 77 keep it in its
        // place.
        main->PurchaseAccts = QStringLiteral("102\t201\t510\t609\t511\t220\t\t77");
        PurchAccts* a = PurchAccts::instance();
        // The rate gives OK something to change, so the string is really rewritten: the empty
        // field 7 becomes 6.5 while 77 stays in field 8.
        a->Rate->setText(QStringLiteral("6.5"));
        a->OKButton_Pressed();
        QCOMPARE(main->PurchaseAccts, QStringLiteral("102\t201\t510\t609\t511\t220\t6.5\t77"));
    }

    void okStoresTheSettingsAndAddsMissingAccounts() {
        setChart({{"102", "Cash on Hand"}, {"201", "Accounts Payable"}});
        LedgerWindow* main = LedgerWindow::instance();
        PurchAccts* a = PurchAccts::instance();
        a->OKButton_Pressed();
        // Proposed accounts are stored even though nobody typed them. The sales tax account 220 is
        // stored as well, although the chart lacks it.
        QCOMPARE(main->PurchaseAccts, QStringLiteral("102\t201\t510\t609\t511\t220\t"));
        QVERIFY(main->Changed);
        QVERIFY(!PurchAccts::existing());
        // The accounts the chart lacked are there now, titled by their captions.
        QCOMPARE(Chart::instance()->AccountChart->rowCount(), 5);
        QCOMPARE(Chart::instance()->AccountChart->cell(chartRow("511"), 1),
                 QStringLiteral("Purchases Returns"));
    }

    void refusedSetupChangesNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("answer"); // to the chart question, empty for none
        QTest::addColumn<QString>("explanation");
        // The chart calls 201 "Trade Payables" while the dialog still says "Accounts Payable", so
        // OK asks. This row says no by the button, the next by closing the question.
        QTest::newRow("cancel at a differing title") << "Receivables"
                                                     << "201"
                                                     << "CancelButton"
                                                     << "";
        QTest::newRow("close box at a differing title") << "Receivables"
                                                        << "201"
                                                        << "closebox"
                                                        << "";
        // The message names the field by its caption, not by its member name.
        QTest::newRow("empty account") << "SalesDiscounts"
                                       << ""
                                       << ""
                                       << "\"Purchases Discounts\" needs an account number.";
        QTest::newRow("a letter first") << "ShortOver"
                                        << "x69"
                                        << ""
                                        << "\"x69\" is not an account number.";
        // The settings are joined by tabs, so a tab inside a number would split one field into two
        // and shift those behind it.
        QTest::newRow("a tab") << "ShortOver"
                               << "6\t9"
                               << ""
                               << "\"6\t9\" is not an account number.";
    }
    void refusedSetupChangesNothing() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, answer);
        QFETCH(QString, explanation);
        // 102 is missing from the chart: it is noted, but never added.
        setChart({{"201", "Trade Payables"}, {"510", "Purchases Discounts"}});
        PurchAccts* a = PurchAccts::instance();
        LedgerWindow* main = LedgerWindow::instance();
        // Set after the dialog is open, so it is not read as settings; it is a marker that must
        // still be there at the end.
        main->PurchaseAccts = QStringLiteral("old");
        // Clears the flag the preparation may have set, so that a change mark found later comes
        // from OK.
        main->setChanged(false);
        setFieldText(a, field, text);
        // For the other fields the caption is made equal to the chart title of 201, so no title
        // question comes before the error under test.
        if (field != u"Receivables") a->ReceivablesLabel->setText(QStringLiteral("Trade Payables"));
        QStringList question, notice;
        // Modal actions are used in the order they are queued: first the answer to the chart
        // question, where one is expected, then the notice that the setup was cancelled.
        if (answer == u"closebox")
            closeNextByCloseBox();
        else if (!answer.isEmpty())
            answerRecording(answer, &question);
        whenModal([&notice](QWidget* w) {
            notice << labelText(w, QStringLiteral("StaticText1"))
                   << labelText(w, QStringLiteral("StaticText2"));
            // The notice can only be acknowledged, so its Cancel button must not show.
            QVERIFY(!child(w, QStringLiteral("CancelButton"))->isVisible());
            click(w, QStringLiteral("OKButton"));
        });
        a->OKButton_Pressed();
        QCOMPARE(notice, (QStringList{"Purchase accounts setup was cancelled.", explanation}));
        // The close box action records no text, so the wording is compared for the Cancel row
        // alone.
        if (answer == u"CancelButton")
            QCOMPARE(question, (QStringList{"This account is already in the chart.",
                                            "Use Trade Payables for Accounts Payable?"}));
        // A refusal leaves the settings, the change mark and the chart alone, yet the dialog
        // closes.
        QCOMPARE(main->PurchaseAccts, QStringLiteral("old"));
        QVERIFY(!main->Changed);
        QCOMPARE(chartRow("102"), -1);
        QVERIFY(!PurchAccts::existing());
    }

    void chartCheckAtOk_data() {
        QTest::addColumn<QString>("caption"); // of the cash account, whose chart title is Petty Cash
        QTest::addColumn<QString>("button");  // answer to the question; empty when none comes
        QTest::addColumn<QString>("refunds"); // the refunds account and the short (over) one
        QTest::addColumn<int>("added");       // chart rows added
        // In the standard chart 102 is titled "Petty Cash", and the other proposed accounts are
        // present too, hence 0 rows added.
        QTest::newRow("same title asks nothing") << "Petty Cash"
                                                 << ""
                                                 << "511" << 0;
        // Titles are compared without regard to case, so "petty cash" raises no question.
        QTest::newRow("letter case is the same title") << "petty cash"
                                                       << ""
                                                       << "511" << 0;
        QTest::newRow("other title, OK takes the chart's") << "Cash on Hand"
                                                           << "OKButton"
                                                           << "511" << 0;
        // 515 is given to two fields but must add a single row.
        QTest::newRow("missing account is added") << "Petty Cash"
                                                  << ""
                                                  << "515" << 1;
    }
    void chartCheckAtOk() {
        QFETCH(QString, caption);
        QFETCH(QString, button);
        QFETCH(QString, refunds);
        QFETCH(int, added);
        LedgerWindow* main = LedgerWindow::instance();
        PurchAccts* a = PurchAccts::instance();
        // The caption stands for the title the user has in mind; OK holds it against the chart
        // title of the account number in the field.
        a->PettyCashLabel->setText(caption);
        // A number given twice joins the chart once, with the first caption.
        setFieldText(a, QStringLiteral("Refunds"), refunds);
        // Both fields get 515 and the same caption, so the title expected in the chart does not
        // depend on which field is handled first. 609 is then no longer in use, but its chart row
        // stays.
        if (refunds != u"511") {
            setFieldText(a, QStringLiteral("ShortOver"), refunds);
            a->ShortOverLbl->setText(a->RefundsLabel->text());
        }
        QStringList question;
        if (!button.isEmpty()) answerRecording(button, &question);
        a->OKButton_Pressed();
        if (!button.isEmpty())
            QCOMPARE(question, (QStringList{"This account is already in the chart.",
                                            "Use Petty Cash for Cash on Hand?"}));
        // Fields are counted from 1, so 5 is the refunds account behind cash, payables, discounts
        // and short (over).
        QCOMPARE(field(main->PurchaseAccts, 5), refunds);
        QCOMPARE(Chart::instance()->AccountChart->rowCount(), standardChart().size() + added);
        if (added) QCOMPARE(Chart::instance()->AccountChart->cell(chartRow(refunds), 1), "Purchases Returns");
        QVERIFY(!PurchAccts::existing());
    }

    void leavingAnAccountField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("caption");
        // An unknown number is accepted silently with the caption unchanged.
        QTest::newRow("account not in the chart") << "299"
                                                  << ""
                                                  << "299"
                                                  << "Accounts Payable";
        QTest::newRow("chart title equals the caption") << "201"
                                                        << ""
                                                        << "201"
                                                        << "Accounts Payable";
        QTest::newRow("other title, OK") << "220"
                                         << "OKButton"
                                         << "220"
                                         << "Sales Tax Payable";
        // Cancel rejects the number as well as the title: 220 goes and 201, the account from
        // before the edit, returns.
        QTest::newRow("other title, Cancel puts the account back") << "220"
                                                                   << "CancelButton"
                                                                   << "201"
                                                                   << "Accounts Payable";
    }
    void leavingAnAccountField() {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, account);
        QFETCH(QString, caption);
        PurchAccts* a = PurchAccts::instance();
        // Must run before the text is changed: it is what lets the Cancel row get back the 201 the
        // field held when it was entered.
        a->accountFocusReceived(a->Receivables);
        a->Receivables->setText(typed);
        QStringList question;
        if (!button.isEmpty()) answerRecording(button, &question);
        a->accountFocusLost(a->Receivables, a->ReceivablesLabel);
        QCOMPARE(a->Receivables->text(), account);
        QCOMPARE(a->ReceivablesLabel->text(), caption);
        // The wording differs from that of the question OK asks, so the two cannot share one
        // expected text.
        if (!button.isEmpty())
            QCOMPARE(question, (QStringList{"This account is already in the account chart.",
                                            "Do you wish to use Sales Tax Payable for Accounts Payable?"}));
    }

    void cashOnHandAsksNothingWhileClosing() {
        PurchAccts* a = PurchAccts::instance();
        // 220 has another title in the chart and would raise the question on leaving the field.
        // With editFlag set nothing is asked, so no answer is queued and the caption stays.
        a->editFlag = true;
        a->PettyCash->setText(QStringLiteral("220"));
        a->accountFocusLost(a->PettyCash, a->PettyCashLabel);
        QCOMPARE(a->PettyCashLabel->text(), QStringLiteral("Cash on Hand"));
    }

    void rateIsFormatted_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // At least one decimal is shown: 7 becomes 7.0.
        QTest::newRow("whole") << "7"
                               << "7.0";
        QTest::newRow("two decimals") << "8.25"
                                      << "8.25";
        QTest::newRow("one decimal") << "6.5"
                                     << "6.5";
        // More than two decimals survive; a rate such as 8.875 must not be rounded to 8.88.
        QTest::newRow("decimals past the mask") << "8.875"
                                                << "8.875";
        // The sign is dropped and so is the trailing zero, which leaves 7.5.
        QTest::newRow("a dollar sign") << "$7.50"
                                       << "7.5";
        // An empty rate stays empty and does not turn into 0.0, since empty means that no rate is
        // set.
        QTest::newRow("empty") << ""
                               << "";
    }
    void rateIsFormatted() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        PurchAccts* a = PurchAccts::instance();
        a->Rate->setText(typed);
        a->Rate_FocusLost();
        QCOMPARE(a->Rate->text(), shown);
    }

    void cancelKeepsTheSettings() {
        LedgerWindow* main = LedgerWindow::instance();
        PurchAccts* a = PurchAccts::instance();
        a->PettyCash->setText(QStringLiteral("999"));
        click(a, QStringLiteral("CancelButton"));
        QVERIFY(!PurchAccts::existing());
        QVERIFY(main->PurchaseAccts.isEmpty());
        QVERIFY(!main->Changed);
        // A new dialog shows the proposal again, so the 999 typed before did not outlive Cancel.
        QCOMPARE(PurchAccts::instance()->PettyCash->text(), QStringLiteral("102"));
    }

    void okWhilePurchasesShowOpensThePurchase() {
        setChart(purchaseRoles());
        LedgerWindow* main = LedgerWindow::instance();
        // Field 7 holds the rate of 6.5 that is expected in the purchase's tax field at the end.
        main->InvoiceAccts = QStringLiteral("1\t2\t3\t4\t5\t220\t6.5\tVAToff\t9");
        // Stored settings take the sales rate in.
        main->PurchaseAccts = kSettings;
        // isVisibleTo() tells whether the box would show with its window, which is right even
        // while the main window itself is hidden; isVisible() would be false then.
        const bool shown = main->Purchases->isVisibleTo(main);
        main->Purchases->setVisible(true);
        PurchAccts::instance()->OKButton_Pressed();
        // Put back before the checks: a failing check returns at once and would leave the shared
        // main window altered for later tests.
        main->Purchases->setVisible(shown);
        Purchase* p = Purchase::existing();
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->Tax->text(), QStringLiteral("6.5"));
        QCOMPARE(p->DateField->text().isEmpty(), false);
    }

    // An open purchase charging the book's first tax: OK without a rate leaves it that
    // tax; the sales settings' rate, which the dialog takes in, is charged under the name
    // the list gives it, or none.
    void okLeavesThePurchaseTheTaxItNames_data() {
        QTest::addColumn<QString>("settingsRate");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("rate");
        // The empty rate leaves the open purchase as it was, with the 7.36 of the first entry in
        // the list.
        QTest::newRow("no rate") << ""
                                 << "Millbrook"
                                 << "7.36";
        // 2 is the rate of "County-2", so the caption becomes County.
        QTest::newRow("a rate of the list") << "2"
                                            << "County"
                                            << "2";
        // No entry of the list has the rate 8, so the plain caption "Sales Tax:" stands in for a
        // name.
        QTest::newRow("a rate the list lacks") << "8"
                                               << "Sales Tax:"
                                               << "8";
    }
    void okLeavesThePurchaseTheTaxItNames() {
        QFETCH(QString, settingsRate);
        QFETCH(QString, caption);
        QFETCH(QString, rate);
        setChart(purchaseRoles());
        LedgerWindow* main = LedgerWindow::instance();
        // The rate under test lands in field 7 of the sales settings, between the tax account 220
        // and the VAT switch.
        main->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t") + settingsRate +
                             QStringLiteral("\tVATon\tnoFolioDates");
        // Each entry is a name and a rate joined by a hyphen; the first one is charged on a new
        // purchase.
        main->SalesTaxRates = {QStringLiteral("Millbrook-7.36"), QStringLiteral("County-2")};
        main->PurchaseAccts = kSettings;
        const bool shown = main->Purchases->isVisibleTo(main);
        main->Purchases->setVisible(true);
        // Opened before the dialog, so OK meets a purchase that already carries a tax. The two
        // checks below make sure it starts from Millbrook.
        Purchase* p = Purchase::blankOpening(QDate(2026, 3, 14));
        QCOMPARE(p->StaticText16->text(), QStringLiteral("Millbrook"));
        QCOMPARE(p->Tax->text(), QStringLiteral("7.36"));
        PurchAccts::instance()->OKButton_Pressed();
        main->Purchases->setVisible(shown);
        // OK must update the open purchase in place; a second window would make the later checks
        // on p meaningless.
        QCOMPARE(Purchase::existing(), p);
        QCOMPARE(p->StaticText16->text(), caption);
        QCOMPARE(p->Tax->text(), rate);
    }
};

KESTOL_TEST(PurchAcctsTest)
#include "PurchAcctsTest.moc"
