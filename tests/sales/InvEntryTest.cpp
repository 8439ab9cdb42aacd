/*
 * Drives the InvEntry dialog the way the invoice, purchase and receipts forms use it, and checks
 * both the dialog's fields and the rows it leaves in the Invoice or Receipts list. Most tests open
 * a host form, load the dialog through filled, press Add through pressAdd, and then read cells of
 * the host's Entry. The dialog, the chart and the ledger window are shared single instances, so
 * init builds a fresh book and cleanup closes the windows around every run. Any answer to a modal
 * window has to be queued before the action that opens it.
 */
#include "SalesFixture.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "book/ItemDescription.h"
#include "book/Text.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "sales/InvEntry.h"
#include "sales/Receipts.h"
#include "sales/invoice/Invoice.h"
#include "support/Harness.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/dialogs/QtyEntry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace salestest;

namespace {
// Tab-separated account numbers that init puts into PurchaseAccts, so the account rules always run
// against the same list. 200, 220 and 609 come back as rows in accountRules_data; a change here
// can change which of them are accepted.
const QString kPurchaseSettings = QStringLiteral("101\t200\t510\t609\t520\t220\t5");

// The dialog for `tag`, filled; the notice a press of Add shows, if any.
QString pressAdd(InvEntry* d) {
    // Stays empty when Add raises no notice, which is how callers test for acceptance with
    // isEmpty().
    QString notice;
    // Queued before the press, because a modal notice holds up the code that opened it until
    // something answers.
    whenModal([&notice](QWidget* w) {
        if (qobject_cast<InvEntry*>(w)) return; // no notice: the dialog itself is still up
        notice = labelText(w, QStringLiteral("StaticText1"));
        click(w, QStringLiteral("OKButton"));
    });
    // Calls the handler itself instead of clicking. A click on a disabled button does nothing,
    // whereas this reaches the handler's own checks whatever state the button is in.
    d->AddButton_Pressed();
    spin();
    // Drops the action if no notice used it up. It holds a reference to the local notice, so left
    // queued it could fire on a later window and write to a variable that is gone.
    clearModalActions();
    return notice;
}

// Loads the one shared dialog in a fixed order: the form tag first, then the description, and the
// account after it. A known description fills in an account by itself, as descriptionTypeAhead
// shows, so setting the account earlier could see it replaced.
InvEntry* filled(const QString& tag, const QString& qty, const QString& description, const QString& amount,
                 const QString& account, const QString& title = QStringLiteral("A title")) {
    InvEntry* d = InvEntry::instance();
    d->theWindow = tag;
    d->Description->setEditText(description);
    d->Qty->setText(qty);
    d->Amount->setText(amount);
    d->Account->setEditText(account);
    // Only an account the chart cannot name gets the given title. With 4010 the account lookup has
    // already filled in "Product Sales" and the argument is ignored; with 4500 the field is still
    // empty and takes "Consulting Fees".
    if (d->TitleField->text().isEmpty()) d->setTitleText(title);
    return d;
}

// Column 0 of the chart in row order, so comparing two results checks the position of each account
// as well as its presence.
QStringList chartNumbers() {
    ListBox* chart = Chart::instance()->AccountChart;
    QStringList out;
    for (int r = 0; r < chart->rowCount(); ++r)
        out.append(chart->cell(r, 0));
    return out;
}
} // namespace

class InvEntryTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test runs init before each data row, not just before each function, so an account or
    // invoice line made by one row is not there for the next.
    void init() {
        freshBook();
        LedgerWindow::instance()->PurchaseAccts = kPurchaseSettings;
    }
    // Also runs when a check has failed and left the test early. Without it an old dialog could
    // carry its title into the next test, where filled leaves a non-empty title alone.
    void cleanup() { closeSalesWindows(); }

    void blanks_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("invoice needs a quantity") << "Invoice"
                                                  << "" << false;
        QTest::newRow("invoice with quantity") << "Invoice"
                                               << "2" << true;
        QTest::newRow("purchase needs a quantity") << "Purchase"
                                                   << "" << false;
        QTest::newRow("receipts without quantity") << "Receipts"
                                                   << "" << true;
        // A single space counts as filled here: the blank check looks for an empty field, not for
        // a number. Whether the quantity is usable is settled on the press, see quantityAboveZero.
        QTest::newRow("blank is filled") << "Invoice"
                                         << " " << true;
    }
    void blanks() {
        QFETCH(QString, tag);
        QFETCH(QString, qty);
        QFETCH(bool, enabled);
        InvEntry* d = filled(tag, qty, "Widget", "5", "4010");
        d->checkForBlanks();
        QCOMPARE(d->AddButton->isEnabled(), enabled);
        // No second checkForBlanks call follows, so clearing the title has to update the button by
        // itself. In the rows that expect a disabled button this step adds nothing; it matters in
        // the enabled ones.
        d->setTitleText(QString());
        QVERIFY(!d->AddButton->isEnabled());
    }

    // Receipts is the tag here because it accepts an empty quantity, which leaves the description
    // as the only blank. The edit alone must disable Add, as the test never calls checkForBlanks.
    void anEmptiedDescriptionDisablesAdd() {
        InvEntry* d = filled("Receipts", "", "Widget", "5", "4010");
        QVERIFY(d->AddButton->isEnabled());
        d->Description->setEditText(QString());
        QVERIFY(!d->AddButton->isEnabled());
    }

    void captionsFit() {
        InvEntry* d = InvEntry::instance();
        // Gives the label the caption it carries when the dialog works for Receipts, so that text
        // is measured too; receiptsChange checks the same caption.
        d->StaticText3->setText(QStringLiteral("Amount:"));
        // Measures each caption in the widget's own font against its width. A caption exactly as
        // wide as its widget passes, and a failure reports the object name.
        for (QLabel* l : d->findChildren<QLabel*>())
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(),
                     qPrintable(l->objectName()));
        for (QPushButton* b : d->findChildren<QPushButton*>())
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= b->width(),
                     qPrintable(b->objectName()));
    }

    // Each row pairs a form and an account with the text expected in the notice's second line. The
    // first digit is the class, but it does not settle the matter alone: for an invoice 110 passes
    // and 102 is refused, though both are class 1, and 4010 passes while 410 and 411 do not.
    void accountRules_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("refusal"); // the second line, empty when accepted
        const QString income = QStringLiteral("Enter income accounts for these items.");
        const QString purchase = QStringLiteral("Enter purchase accounts for these items.");
        QTest::newRow("invoice income") << "Invoice"
                                        << "4010"
                                        << "";
        QTest::newRow("invoice liability") << "Invoice"
                                           << "2500"
                                           << "";
        QTest::newRow("invoice expense") << "Invoice"
                                         << "5100" << income;
        QTest::newRow("invoice receivables, class 1") << "Invoice"
                                                      << "110"
                                                      << "";
        QTest::newRow("invoice tax payable") << "Invoice"
                                             << "220"
                                             << "";
        QTest::newRow("invoice discounts, class 4") << "Invoice"
                                                    << "410" << income;
        QTest::newRow("invoice refunds") << "Invoice"
                                         << "411" << income;
        QTest::newRow("invoice cash") << "Invoice"
                                      << "102" << income;
        QTest::newRow("invoice short and over") << "Invoice"
                                                << "609" << income;
        // The account is judged as typed, without trimming: the same number without the blank is
        // accepted in the first row.
        QTest::newRow("leading blank") << "Invoice"
                                       << " 4010" << income;
        QTest::newRow("receipts income") << "Receipts"
                                         << "4020"
                                         << "";
        QTest::newRow("receipts cash") << "Receipts"
                                       << "102" << income;
        QTest::newRow("purchase cost") << "Purchase"
                                       << "5100"
                                       << "";
        // 609 is refused for a purchase although it stands in kPurchaseSettings, while 200 from
        // the same list is accepted below.
        QTest::newRow("purchase short and over, class 6") << "Purchase"
                                                          << "609" << purchase;
        QTest::newRow("purchase payables, class 2") << "Purchase"
                                                    << "200"
                                                    << "";
        QTest::newRow("purchase income") << "Purchase"
                                         << "4010" << purchase;
        // With no form tag the form's own rules drop out, so 102, refused for Invoice and
        // Receipts, passes. The last row shows that the class check still applies.
        QTest::newRow("no form, no rule") << ""
                                          << "102"
                                          << "";
        // An account of no class is refused whatever the form, with a notice naming it.
        const auto noClass = [](const QString& account) {
            return QStringLiteral("The account \"") + account +
                   QStringLiteral("\" is no account number of class 1 to 9. An account number begins with "
                                  "its class (1 assets, 2 liabilities, 3 capital, 4 revenue ... 9 other "
                                  "expenses).");
        };
        // A class digit, then any text a journal row keeps, is an account number.
        QTest::newRow("invoice income, letters after") << "Invoice"
                                                       << "40A"
                                                       << "";
        QTest::newRow("receipts income, a hyphen") << "Receipts"
                                                   << "4020-01"
                                                   << "";
        QTest::newRow("invoice liability, a decimal point") << "Invoice"
                                                            << "2500.1"
                                                            << "";
        // The class digit 4 is fine here; the tab alone causes the refusal. The notice repeats the
        // account with the tab still in it, so the expected text holds one as well.
        QTest::newRow("invoice income, a tab")
            << "Invoice"
            << "40\t20"
            << "The account \"40\t20\" holds a tab, a line break or another "
               "control character, which no journal row can keep.";
        // The first digit is 0, outside 1 to 9, so the account is refused even though no form rule
        // applies.
        QTest::newRow("no form, leading zero") << ""
                                               << "0500" << noClass("0500");
    }
    void accountRules() {
        QFETCH(QString, tag);
        QFETCH(QString, account);
        QFETCH(QString, refusal);
        // Only the Invoice rows open a host form first. The other tags press Add without one
        // opened by this test, since the rule itself is what they check.
        if (textEq(tag, u"Invoice")) newInvoice("3/14/2026", "7", "Ann");
        const QStringList before = chartNumbers();
        // "New Title" reaches the dialog only for accounts the chart has no title for, because
        // filled keeps a title that the lookup supplied.
        InvEntry* d = filled(tag, "1", "Widget", "5", account, "New Title");
        QString second;
        // Much like pressAdd, but it reads StaticText2, the line with the reason, where pressAdd
        // returns StaticText1.
        whenModal([&second](QWidget* w) {
            if (qobject_cast<InvEntry*>(w)) return;
            second = labelText(w, QStringLiteral("StaticText2"));
            click(w, QStringLiteral("OKButton"));
        });
        d->AddButton_Pressed();
        spin();
        clearModalActions();
        // An accepted account raises no notice, so second is still empty and equals the empty
        // refusal of its row.
        QCOMPARE(second, refusal);
        if (!refusal.isEmpty()) {
            // Checked before d is read again: a refusal must leave the dialog up, and if it had
            // closed, d could point to a deleted window. The account and title are then blank,
            // ready for another entry.
            QVERIFY(InvEntry::existing());
            QVERIFY(d->Account->currentText().isEmpty());
            QVERIFY(d->TitleField->text().isEmpty());
            // A refused account never joins the chart.
            QCOMPARE(chartNumbers(), before);
        }
    }

    // An account the chart lacks stays out of it while the invoice is written; its posting
    // asks, Cancel (the default) keeps the invoice open, Create adds the account.
    void aNewAccountWaitsForThePosting() {
        Invoice* w = newInvoice("3/14/2026", "7", "Ann");
        // Resets the flag after the setup, so that the check below shows whether adding a line
        // marks the ledger changed. It must not; only the posting does.
        LedgerWindow::instance()->setChanged(false);
        const QStringList before = chartNumbers();
        InvEntry* d = filled("Invoice", "2", "Consulting", "75", "4500", "Consulting Fees");
        QVERIFY(pressAdd(d).isEmpty());
        QCOMPARE(chartNumbers(), before);
        QVERIFY(!LedgerWindow::instance()->Changed);
        // In the invoice list, column 5 is the account title and column 3 the line amount: 2 x 75
        // gives 150.00.
        QCOMPARE(w->Entry->cell(0, 5), QStringLiteral("Consulting Fees"));
        QCOMPARE(w->Entry->cell(0, 3), QStringLiteral("150.00"));

        // The reply is queued before the click, and the question is read through asked only after
        // spin has let the notice appear and be answered.
        auto asked = answerNewAccount(QStringLiteral("CancelButton"));
        w->PostButton->click();
        spin();
        QCOMPARE(*asked,
                 QStringLiteral("The account 4500 \"Consulting Fees\" does not exist. Create it?|Cancel"));
        // The refused posting leaves the same invoice open, the chart as it was and the Sales
        // journal empty, so Post can be pressed again on the same line.
        QCOMPARE(Invoice::existing(), w);
        QCOMPARE(chartNumbers(), before);
        QCOMPARE(LedgerWindow::instance()->Sales->rowCount(), 0);

        // A second reply is queued for the second press. The question must come again, since
        // cancelling did not add the account.
        asked = answerNewAccount(QStringLiteral("OKButton"));
        w->PostButton->click();
        spin();
        QVERIFY(!asked->isEmpty());
        // In its place by number: before the first account that comes after it.
        QStringList after = before;
        // The chart sorts numbers as text, so "4500" comes before "609" though 4500 is the larger
        // number. The fixture's chart has to contain 609, because indexOf would otherwise return
        // -1, which is no valid place to insert.
        after.insert(after.indexOf(QStringLiteral("609")), QStringLiteral("4500"));
        QCOMPARE(chartNumbers(), after);
        QVERIFY(LedgerWindow::instance()->Sales->rowCount() > 0);
        QVERIFY(LedgerWindow::instance()->Changed);
    }

    void knownAccountTakesTheChartTitle() {
        Invoice* w = newInvoice("3/14/2026", "7", "Ann");
        InvEntry* d = filled("Invoice", "1", "Widget", "5", "4010");
        // Typed over the title that the lookup supplied. For an account in the chart, Add writes
        // the chart's own title to the line, whatever the field says; a new account such as 4500
        // keeps the typed one.
        d->setTitleText(QStringLiteral("Something else"));
        pressAdd(d);
        QCOMPARE(w->Entry->cell(0, 5), QStringLiteral("Product Sales"));
    }

    // One dialog serves both presses, so the refused zero must leave it open and add no row before
    // the corrected figures go in.
    void quantityAboveZero() {
        Invoice* w = newInvoice("3/14/2026", "7", "Ann");
        InvEntry* d = filled("Invoice", "0", "Widget", "5", "4010");
        QCOMPARE(pressAdd(d), QStringLiteral("The quantity must be a number greater than zero."));
        QCOMPARE(w->Entry->rowCount(), 0);
        d->Qty->setText(QStringLiteral("1.23456"));
        d->Amount->setText(QStringLiteral("2.3756"));
        QVERIFY(pressAdd(d).isEmpty());
        // A quantity keeps four decimals: 1.23456 is kept, and shown, as 1.2346, and
        // 1.2346 x 2.3756 = 2.93291576 is 2.93.
        QCOMPARE(w->Entry->cell(0, 0), QStringLiteral("1.2346"));
        QCOMPARE(w->Entry->cell(0, 2), QStringLiteral("2.3756"));
        QCOMPARE(w->Entry->cell(0, 3), QStringLiteral("2.93"));
    }

    // However the quantity or the price is left and Add reached, the line keeps the figure
    // typed; the mask shows it only where it drops no decimal.
    void figuresAreKeptHoweverAddIsReached_data() {
        // The way of reaching Add travels as a plain int and is cast back to ReachOk in the test.
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("inQuantity"); // typed into the quantity, else the price
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("amount");
        // Every way of leaving the field runs against four figures. The field not typed into holds
        // 100, so the amount is the typed figure times 100: 1.2345 gives 123.45 and 2.3755 gives
        // 237.55, which a figure cut to two decimals would miss.
        for (const auto& [way, how] : waysToReachOk()) {
            QTest::addRow("%s, a quantity past the mask", qPrintable(way)) << int(how) << true << "1.2345"
                                                                           << "1.2345"
                                                                           << "123.45";
            // A quantity loses trailing zeros, so 2.50 is kept as 2.5, while a price shows at
            // least two decimals.
            QTest::addRow("%s, a quantity in the mask", qPrintable(way)) << int(how) << true << "2.50"
                                                                         << "2.5"
                                                                         << "250.00";
            QTest::addRow("%s, a price past the mask", qPrintable(way)) << int(how) << false << "2.3755"
                                                                        << "2.3755"
                                                                        << "237.55";
            // The dollar sign and the comma are accepted on input and dropped from the line:
            // $1,002.5 becomes 1002.50, and 100 of them make 100250.00.
            QTest::addRow("%s, a price in the mask", qPrintable(way)) << int(how) << false << "$1,002.5"
                                                                      << "1002.50"
                                                                      << "100250.00";
        }
    }
    void figuresAreKeptHoweverAddIsReached() {
        QFETCH(int, how);
        QFETCH(bool, inQuantity);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, amount);
        Invoice* w = newInvoice("3/14/2026", "7", "Ann");
        InvEntry* d = filled("Invoice", "100", "Widget", "100", "4010");
        d->show();
        // Typing and moving between fields need real keyboard focus, which only an active window
        // has. If the window never becomes active the test stops here instead of reporting a wrong
        // figure.
        QVERIFY(QTest::qWaitForWindowActive(d));
        typeAndReachOk(inQuantity ? d->Qty : d->Amount, typed, ReachOk(how), d->TitleField, d->AddButton);
        spin();
        QCOMPARE(w->Entry->rowCount(), 1);
        // Column 0 holds the quantity and column 2 the price, so the field typed into decides
        // which cell is compared.
        QCOMPARE(w->Entry->cell(0, inQuantity ? 0 : 2), kept);
        QCOMPARE(w->Entry->cell(0, 3), amount);
    }

    // Leaving the amount field opens QtyEntry, and the quantity given there is worked into the
    // description with the unit price. An amount of 10 over 4 gives "Widget-4-2.50"; over 3 it
    // gives 3.333, with a third decimal because 3.33 x 3 would come to only 9.99.
    void quantitySplit_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("description");
        QTest::newRow("four") << "4"
                              << "Widget-4-2.50";
        QTest::newRow("fraction") << "3"
                                  << "Widget-3-3.333";
        QTest::newRow("zero refused") << "0"
                                      << "Widget";
        QTest::newRow("negative refused") << "-2"
                                          << "Widget";
        // An empty quantity is the test's own sign for pressing PushButton2, the cancel path,
        // instead of PushButton1.
        QTest::newRow("cancelled") << ""
                                   << "Widget";
    }
    void quantitySplit() {
        QFETCH(QString, quantity);
        QFETCH(QString, description);
        InvEntry* d = filled("Invoice", "", "Widget", "10", "4010");
        // Two replies are queued in the order the windows appear: this one for QtyEntry, the next
        // for the refusal of 0 or -2. When nothing is refused, clearModalActions removes the
        // second.
        whenModal([quantity](QWidget* w) {
            auto* q = qobject_cast<QtyEntry*>(w);
            // A failed check here returns from the lambda only. The test is marked as failed, but
            // the code after the lambda still runs.
            QVERIFY(q);
            q->EditField1->setText(quantity);
            click(w, quantity.isEmpty() ? QStringLiteral("PushButton2") : QStringLiteral("PushButton1"));
        });
        answerNext(QStringLiteral("OKButton")); // the refusal, when there is one
        // Calls the handler directly, so the dialog need not be shown or hold the focus.
        d->Amount_FocusLost(true);
        spin();
        clearModalActions();
        QCOMPARE(d->Description->currentText(), description);
        // The amount is put into two-decimal form in every case, the cancelled and refused ones
        // included. The account must survive too, although a changed description can look up
        // another one.
        QCOMPARE(d->Amount->text(), QStringLiteral("10.00"));
        QCOMPARE(d->Account->currentText(), QStringLiteral("4010"));
    }

    // Only the quantity has to be above zero; a negative price is accepted and makes the line a
    // return. The two columns write it differently: the price with a minus sign, the line amount
    // in parentheses.
    void negativePrice() {
        Invoice* w = newInvoice("3/14/2026", "7", "Ann");
        QVERIFY(pressAdd(filled("Invoice", "1", "Returned widget", "-12.5", "4010")).isEmpty());
        // The price keeps its minus sign, as the item description carries it.
        QCOMPARE(w->Entry->cell(0, 2), QStringLiteral("-12.50"));
        QCOMPARE(w->Entry->cell(0, 3), QStringLiteral("(12.50)"));
    }

    void changeMode() {
        Invoice* w = newInvoice("3/14/2026", "7", "Ann");
        addItem(w, "1", "Widget", "5", "4010");
        addItem(w, "2", "Service", "40", "4020");
        // Column 7 has no field in the steps below, so the date put here shows whether a change
        // keeps the parts of the row it did not edit.
        w->Entry->setCell(0, 7, QStringLiteral("3/1/2026"));
        QVERIFY(w->Entry->cellCheck(0));
        // The row has to be selected before the button handler runs, as the selection tells it
        // which line to load into the dialog.
        w->Entry->setListIndex(0);
        w->BevelButton3_Pressed();
        InvEntry* d = InvEntry::existing();
        QVERIFY(d);
        QCOMPARE(d->AddButton->text(), QStringLiteral("Change"));
        // A quantity comes back with at least one decimal, so the 1 entered through addItem reads
        // 1.0.
        QCOMPARE(d->Qty->text(), QStringLiteral("1.0"));
        QVERIFY(d->AddButton->isEnabled());
        d->Account->setEditText(QStringLiteral("4020"));
        d->Amount->setText(QStringLiteral("7"));
        pressAdd(d);
        // Still two rows: the change rewrites the selected line instead of adding one.
        QCOMPARE(w->Entry->rowCount(), 2);
        QCOMPARE(w->Entry->cell(0, 3), QStringLiteral("7.00"));
        QCOMPARE(w->Entry->cell(0, 7), QStringLiteral("3/1/2026"));
        // The new account is not taxable, so neither is the item any more.
        QVERIFY(!w->Entry->cellCheck(0));
        // The first line is now 1 x 7 and the second is 2 x 40, so the sale comes to 87.00.
        QCOMPARE(w->TotalSale->text(), QStringLiteral("87.00"));
        // -1 means no row is selected, so finishing the change also lets go of the line.
        // Cancelling does the same, see the next test.
        QCOMPARE(w->Entry->listIndex(), -1);
    }

    void cancel() {
        Invoice* w = newInvoice("3/14/2026", "7", "Ann");
        addItem(w, "1", "Widget", "5", "4010");
        w->Entry->setListIndex(0);
        // A double press on the row is the other way into the change dialog, besides the button
        // used in changeMode.
        w->Entry_DoublePressed();
        InvEntry* d = InvEntry::existing();
        d->Amount->setText(QStringLiteral("99"));
        d->CancelButton_Pressed();
        spin();
        // From here d must not be touched, as the dialog is gone. The list still shows 5.00, so
        // the 99 typed before cancelling never reached the invoice.
        QVERIFY(!InvEntry::existing());
        QCOMPARE(w->Entry->cell(0, 2), QStringLiteral("5.00"));
        QCOMPARE(w->Entry->listIndex(), -1);
    }

    void accountTypeAhead_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("offered");
        // "10" begins both 101 and 1010 but equals neither, so both titles are offered and the
        // title field stays empty. "101" equals one account and takes its title, yet the longer
        // number is still offered.
        QTest::newRow("beginning of two") << "10"
                                          << "" << QStringList{"Cash", "Petty Cash"};
        QTest::newRow("exact wins over longer") << "101"
                                                << "Cash" << QStringList{"Cash", "Petty Cash"};
        QTest::newRow("longer") << "1010"
                                << "Petty Cash" << QStringList{"Petty Cash"};
        QTest::newRow("a title stands for its account") << "Petty Cash"
                                                        << "Petty Cash" << QStringList{"Petty Cash"};
    }
    void accountTypeAhead() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QStringList, offered);
        // Replaces the book made by init with a three-account chart, so the offered lists depend
        // on these numbers alone.
        freshBook({{"101", "Cash"}, {"1010", "Petty Cash"}, {"4010", "Sales"}});
        InvEntry* d = InvEntry::instance();
        d->Account->setEditText(typed);
        QCOMPARE(d->TitleField->text(), title);
        QStringList items;
        for (int i = 0; i < d->Account->count(); ++i)
            items.append(d->Account->itemText(i));
        QCOMPARE(items, offered);
    }

    void descriptionTypeAhead() {
        addSalesRow("3/1/2026", "Widget-2-5.00", "1", "4010", "", "10.00");
        LedgerWindow::instance()->Sales->setCell(0, JnlBox::Title, QStringLiteral("Product Sales"));
        // Retail rows given whole, with the item description in the second field and the account
        // in the fourth. "Widget" now stands in Sales under 4010 and in Retail under 4020, while
        // "Widgets" is in Retail only.
        LedgerWindow::instance()->Retail->addRow(
            {"3/2/2026", "Widgets-3-1.00", "5", "4020", "", "3.00", "Cash", "Services", "", "", "", "", ""});
        LedgerWindow::instance()->Retail->addRow(
            {"3/3/2026", "Widget-1-4.00", "6", "4020", "", "4.00", "Cash", "Services", "", "", "", "", ""});
        InvEntry* d = InvEntry::instance();
        d->Description->setEditText(QStringLiteral("Wid"));
        QStringList items;
        for (int i = 0; i < d->Description->count(); ++i)
            items.append(d->Description->itemText(i));
        // The quantity and price are cut off the stored descriptions, so "Widget-2-5.00" and
        // "Widget-1-4.00" become one entry. Text that merely begins a description offers choices
        // and sets no account.
        QCOMPARE(items, (QStringList{"Widget", "Widgets"}));
        QVERIFY(d->Account->currentText().isEmpty());
        // A description found in both journals takes the Sales row's account.
        d->Description->setEditText(QStringLiteral("Widget"));
        QCOMPARE(d->Account->currentText(), QStringLiteral("4010"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Product Sales"));
        d->Description->setEditText(QStringLiteral("Widgets"));
        QCOMPARE(d->Account->currentText(), QStringLiteral("4020"));
    }

    // On a receipt the amount typed is the whole line, and the unit price is worked out from it.
    // 10 over 3 gives 3.333, and 3 x 3.333 = 9.999 rounds back to 10.00. 19.99 over 2 needs 9.995,
    // because two decimals would give back 20.00 or 19.98; 20 over 2 stays at 10.00.
    void receiptsPlacement_data() {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("typed"); // the amount typed
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("amount"); // as the list shows it
        QTest::newRow("with quantity") << "3"
                                       << "10"
                                       << "4010"
                                       << "Coffee-3.0-3.333"
                                       << "10.00";
        QTest::newRow("a price of three decimals") << "2"
                                                   << "19.99"
                                                   << "4010"
                                                   << "Coffee-2.0-9.995"
                                                   << "19.99";
        QTest::newRow("a price of two decimals") << "2"
                                                 << "20"
                                                 << "4010"
                                                 << "Coffee-2.0-10.00"
                                                 << "20.00";
        // Parentheses mean a negative amount: (10) over 2 is -5.00. The first of the two hyphens
        // in the description is the separator, the second the minus sign.
        QTest::newRow("a return with a quantity") << "2"
                                                  << "(10)"
                                                  << "4010"
                                                  << "Coffee-2.0--5.00"
                                                  << "(10.00)";
        QTest::newRow("without quantity") << ""
                                          << "10"
                                          << "4010"
                                          << "Coffee"
                                          << "10.00";
        // For account 110 the quantity is left out of the description even though one was entered,
        // and the amount stays the typed total.
        QTest::newRow("on account") << "3"
                                    << "10"
                                    << "110"
                                    << "Coffee"
                                    << "10.00";
    }
    void receiptsPlacement() {
        QFETCH(QString, qty);
        QFETCH(QString, typed);
        QFETCH(QString, account);
        QFETCH(QString, description);
        QFETCH(QString, amount);
        Receipts* r = Receipts::blankOpening(QDate(2026, 3, 14));
        QVERIFY(!r->PostButton->isEnabled() || r->Entry->rowCount() == 0);
        InvEntry* d = filled("Receipts", qty, "Coffee", typed, account);
        QVERIFY(pressAdd(d).isEmpty());
        QCOMPARE(r->Entry->rowCount(), 1);
        QCOMPARE(r->Entry->cell(0, 0), description);
        QCOMPARE(r->Entry->cell(0, 2), amount);
        QCOMPARE(r->TotalReceipts->text(), amount);
        // The item description reads back to the amount the line posts.
        const ItemDescription item = splitItemDescription(description);
        // Rows whose description carries no quantity have nothing to multiply and are skipped.
        if (item.hasQuantity()) QCOMPARE(itemLineAmount(item.quantity, item.price), readAmount(amount));
        // Post and Print follow the form's check: the opening proposed a reference.
        QCOMPARE(r->Reference->text(), QStringLiteral("1"));
        QVERIFY(r->PostButton->isEnabled());
        // The line is still in the list, so the missing reference alone must disable Post.
        r->Reference->clear();
        QVERIFY(!r->PostButton->isEnabled());
        QVERIFY(r->Changed);
    }

    // The stored line is "Coffee-3.0-3.333", and opening it has to take it apart again into a
    // description, a quantity and the total amount, not the unit price.
    void receiptsChange() {
        Receipts* r = Receipts::blankOpening(QDate(2026, 3, 14));
        QVERIFY(pressAdd(filled("Receipts", "3", "Coffee", "10", "4010")).isEmpty());
        QVERIFY(pressAdd(filled("Receipts", "", "Tea", "4", "4020")).isEmpty());
        r->Entry->setListIndex(0);
        r->Entry_DoublePressed();
        InvEntry* d = InvEntry::existing();
        QVERIFY(d);
        QCOMPARE(d->Description->currentText(), QStringLiteral("Coffee"));
        QCOMPARE(d->Qty->text(), QStringLiteral("3.0"));
        QCOMPARE(d->Amount->text(), QStringLiteral("10.00"));
        QCOMPARE(d->StaticText3->text(), QStringLiteral("Amount:"));
        QCOMPARE(d->AddButton->text(), QStringLiteral("Change"));
        // Only the quantity is changed. The amount stays 10.00 and the price is worked out anew as
        // 10 / 4 = 2.50; with the 4.00 for Tea the total remains 14.00.
        d->Qty->setText(QStringLiteral("4"));
        QVERIFY(pressAdd(d).isEmpty());
        QCOMPARE(r->Entry->rowCount(), 2);
        QCOMPARE(r->Entry->cell(0, 0), QStringLiteral("Coffee-4.0-2.50"));
        QCOMPARE(r->TotalReceipts->text(), QStringLiteral("14.00"));
    }

    void paidOutAccountGoesToReceipts() {
        Receipts* r = Receipts::blankOpening(QDate(2026, 3, 14));
        r->Reference->setText(QStringLiteral("12"));
        // This entry point sets the form tag and the account itself, and the title then comes from
        // the chart. The test therefore sets the remaining fields by hand instead of calling
        // filled, which would overwrite the tag it wants to check.
        InvEntry* d = InvEntry::forReceiptsAccount(QStringLiteral("110"));
        QCOMPARE(d->theWindow, QStringLiteral("Receipts"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Receivables"));
        // A description that was never sold looks nothing up; the account is chosen again.
        d->Description->setEditText(QStringLiteral("Ann"));
        d->Account->setEditText(QStringLiteral("110"));
        d->Amount->setText(QStringLiteral("20"));
        QVERIFY(pressAdd(d).isEmpty());
        QCOMPARE(r->Entry->rowCount(), 1);
        QCOMPARE(r->Entry->cell(0, 1), QStringLiteral("110"));
        QVERIFY(r->PostButton->isEnabled());
    }
};

KESTOL_TEST(InvEntryTest)
#include "InvEntryTest.moc"
