/*
 * Drives the general entry item dialog over a general entry window and checks what reaches the
 * entry's list, the chart and the journal. init starts a test from a fresh book holding kChart,
 * and cleanup fails it if a queued dialog answer was not used up. Answers to modal dialogs are
 * queued before the call that raises the dialog, because that call is expected to run the dialog
 * through. The entry has to exist before the item dialog is fetched. Both windows are reached
 * through static accessors, so a null or hidden GenItem::existing() is how the tests see that the
 * dialog has gone.
 */
#include "EntryFixture.h"

#include "app/App.h"
#include "entry/GenEntry.h"
#include "entry/GenItem.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "support/Harness.h"
#include "ui/dialogs/QtyEntry.h"

#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>

using namespace entrytest;

namespace {
// The tests depend on the size and order of these six. "1" must match exactly 101 and 110, and a
// new 5010 must land at index 5, between 4010 and 5100. An account added here changes those
// expectations and the row counts in addWritesTheItem_data.
const QList<Account> kChart{{"101", "Cash"},
                            {"110", "Accounts Receivable"},
                            {"201", "Accounts Payable"},
                            {"3000", "Capital"},
                            {"4010", "Sales"},
                            {"5100", "Supplies"}};

// The item dialog over a new general entry, as the entry's Edit button leaves it.
GenItem* openItem() {
    // The entry comes first, since the dialog is fetched to work over the entry that is open.
    GenEntry::newEntry();
    return GenItem::instance();
}

// Queues an answer for one modal dialog: it copies the notice's text into *text, then presses OK.
// The string must outlive the queued action. If no notice appears, *text stays empty and the
// action stays queued, so such a caller has to run clearModalActions() before cleanup counts what
// is left.
void noteNext(QString* text) {
    whenModal([text](QWidget* w) {
        *text = labelText(w, QStringLiteral("StaticText1"));
        click(w, QStringLiteral("OKButton"));
    });
}
} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data supplies the rows for
// the slot of the same name, which then runs once per row, with init and cleanup around each run.
class GenItemTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(kChart); }
    void cleanup() {
        // A leftover answer means that a dialog the test counted on never opened, which would
        // otherwise pass unnoticed.
        QCOMPARE(pendingModalActions(), 0);
        closeEntryWindows();
    }

    // Add is enabled only while description, account, title and an amount are all filled. The test
    // fills them one after another, then empties title and account in turn to show that either one
    // alone disables the button.
    void addFollowsTheBlanks() {
        GenItem* d = openItem();
        QCOMPARE(d->windowTitle(), QStringLiteral("General Entry Item"));
        QCOMPARE(d->StaticText4->text(), QStringLiteral("Acct:"));
        QVERIFY(d->isVisible());
        QVERIFY(!d->AddButton->isEnabled());
        d->Description->setEditText(QStringLiteral("Paint"));
        // Typing a whole account number also brings in its title, so after this only the amount is
        // missing.
        d->Account->setEditText(QStringLiteral("5100"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Supplies"));
        QVERIFY(!d->AddButton->isEnabled());
        // Zero counts as filled: the button looks at whether there is text, not at its value.
        d->Credit->setText(QStringLiteral("0.00"));
        QVERIFY(d->AddButton->isEnabled());
        d->TitleField->clear();
        QVERIFY(!d->AddButton->isEnabled());
        // Two spaces are text too, so a blank-looking title is enough to enable Add.
        d->TitleField->setText(QStringLiteral("  "));
        QVERIFY(d->AddButton->isEnabled());
        d->Account->setEditText(QString());
        QVERIFY(!d->AddButton->isEnabled());
    }

    // The titles offered for the typed digits show whole; once a whole account number is
    // typed the list closes, so the next click lands where it is aimed.
    void accountSuggestions() {
        // 5100 is also the beginning of 51000. After "5100" is typed a longer number still
        // matches, and the list has to close all the same. The long title is there to make the
        // list's width matter.
        fillChart({{"101", "Cash"},
                   {"5100", "Supplies"},
                   {"51000", "Supplies bought for the Riverside renovation"}});
        GenItem* d = openItem();
        GenEntry* g = GenEntry::instance();
        // The popup and the click through the window handle need a window that is really on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // Description and amount are filled beforehand, so that the account is the last thing Add
        // waits for.
        d->Description->setEditText(QStringLiteral("Paint"));
        d->Debit->setText(QStringLiteral("12.00"));
        d->Account->setFocus();
        QTest::keyClicks(d->Account->lineEdit(), QStringLiteral("51"));
        spin();
        QWidget* popup = d->Account->completer()->popup();
        QVERIFY(popup->isVisible());
        QFontMetrics fm(popup->font());
        // The needed width is measured in the popup's own font, so the check holds whatever font
        // the platform picks.
        QVERIFY2(popup->width() >=
                     fm.horizontalAdvance(QStringLiteral("Supplies bought for the Riverside renovation")),
                 qPrintable(QString::number(popup->width())));
        // Completes "51" to "5100", an exact number, which sets the title and closes the list.
        QTest::keyClicks(d->Account->lineEdit(), QStringLiteral("00"));
        spin();
        QCOMPARE(d->TitleField->text(), QStringLiteral("Supplies"));
        QVERIFY(!popup->isVisible());
        QVERIFY(d->AddButton->isEnabled());
        // Clicked as the window system delivers it.
        const QPoint at = d->AddButton->mapTo(d, d->AddButton->rect().center());
        // The click is sent to the window and not to the button, so Qt chooses the receiver
        // itself. A popup still open would take it, while a click sent straight to the button
        // widget would hide that. The dialog is the top-level widget, so its coordinates are the
        // window's.
        QTest::mouseClick(d->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        spin();
        // A successful Add closes the dialog, so no instance is left.
        QVERIFY(!GenItem::existing());
        QCOMPARE(g->Entry->rowCount(), 1);
        QVERIFY(g->Entry->model()->row(0).cells.contains(QStringLiteral("5100")));
    }

    // A click beside the open suggestion list closes it and lands whole where it was
    // aimed: a button is pressed and released.
    void clickBesideTheSuggestions() {
        fillChart({{"101", "Cash"}, {"5100", "Supplies"}, {"5110", "Supplies for the shop"}});
        GenItem* d = openItem();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        d->Account->setFocus();
        QTest::keyClicks(d->Account->lineEdit(), QStringLiteral("51"));
        spin();
        // A guarded pointer, because the popup may be destroyed along with the dialog that Cancel
        // closes. It then reads as null, which the check below accepts as closed.
        const QPointer<QWidget> popup = d->Account->completer()->popup();
        QVERIFY(popup->isVisible());
        const QPoint at = d->CancelButton->mapTo(d, d->CancelButton->rect().center());
        QTest::mouseClick(d->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        spin();
        QVERIFY(!popup || !popup->isVisible());
        // The dialog may be gone or merely hidden; either shows that the one click both closed the
        // list and pressed Cancel.
        QVERIFY(!GenItem::existing() || !GenItem::existing()->isVisible());
    }

    // Text put into one amount empties the other, in both directions. An item therefore holds a
    // debit or a credit, not both.
    void amountsExcludeEachOther() {
        GenItem* d = openItem();
        d->Credit->setText(QStringLiteral("15.00"));
        d->Debit->setText(QStringLiteral("2"));
        QCOMPARE(d->Credit->text(), QString());
        d->Credit->setText(QStringLiteral("3"));
        QCOMPARE(d->Debit->text(), QString());
        // Emptying a field is not an entry in it: after 4 is typed as debit and removed, the
        // credit stays empty and does not come back as 3.
        d->Credit->clear();
        d->Debit->setText(QStringLiteral("4"));
        d->Debit->clear();
        QCOMPARE(d->Credit->text(), QString());
    }

    // Gives the text typed into an amount and the text expected once the field is left. The same
    // row is used for debit and credit.
    void leavingAnAmountFormatsIt_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("12.5") << "12.5"
                              << "12.50";
        QTest::newRow("7") << "7"
                           << "7.00";
        QTest::newRow("-3") << "-3"
                            << "-3.00";
        // Text that is no number is kept as typed, for Add to refuse.
        QTest::newRow("no number") << "abc"
                                   << "abc";
        // Not read as 500 or as 0.5: the text stays exactly as typed, like the row before it.
        QTest::newRow("a first group of zeros") << "0,500"
                                                << "0,500";
        QTest::newRow("empty stays") << ""
                                     << "";
        // The half cent rounds up, .125 to .13, and no thousands separators are put in.
        QTest::newRow("seven digits") << "1234567.125"
                                      << "1234567.13";
    }
    void leavingAnAmountFormatsIt() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        GenItem* d = openItem();
        // Leaving a field says nothing, whatever it holds.
        QStringList said;
        // This answer is queued so that a dialog, should one appear, would be recorded and closed
        // instead of blocking the run. None may appear, so it must still be pending at the end.
        answerRecording(QStringLiteral("OKButton"), &said);
        d->Debit->setText(typed);
        d->Debit_FocusLost();
        QCOMPARE(d->Debit->text(), shown);
        // The debit is compared before this line, because text in the credit field empties the
        // debit.
        d->Credit->setText(typed);
        // With false the quantity question is not asked; quantityPricing passes true to raise it.
        d->Credit_FocusLost(false);
        QCOMPARE(d->Credit->text(), shown);
        // Exactly the one queued answer is left, so neither field opened a dialog. It has to be
        // cleared here or cleanup would fail.
        QCOMPARE(pendingModalActions(), 1);
        clearModalActions();
        QVERIFY(said.isEmpty());
    }

    // The row column lists the cells in the entry's order: description, account, debit, credit,
    // title. chartRows stays at 6 throughout, since adding an item does not touch the chart.
    void addWritesTheItem_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<int>("chartRows");
        QTest::newRow("debit formatted") << "5100"
                                         << "Supplies"
                                         << "12.5"
                                         << "" << QStringList{"Item", "5100", "12.50", "", "Supplies"} << 6;
        QTest::newRow("credit formatted") << "101"
                                          << "Cash"
                                          << ""
                                          << "7" << QStringList{"Item", "101", "", "7.00", "Cash"} << 6;
        // 101 is in the chart as "Cash", so the typed title "Checking" is replaced in the row.
        QTest::newRow("chart title wins") << "101"
                                          << "Checking"
                                          << "1"
                                          << "" << QStringList{"Item", "101", "1.00", "", "Cash"} << 6;
        // "cash" differs from the chart's "Cash" in case only, so the typed form is kept.
        QTest::newRow("case of the title kept") << "101"
                                                << "cash"
                                                << "1"
                                                << "" << QStringList{"Item", "101", "1.00", "", "cash"} << 6;
        // The entry asks about it when it is posted.
        QTest::newRow("new account stays out of the chart")
            << "5010"
            << "Shop supplies"
            << "1"
            << "" << QStringList{"Item", "5010", "1.00", "", "Shop supplies"} << 6;
    }
    void addWritesTheItem() {
        QFETCH(QString, account);
        QFETCH(QString, title);
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(QStringList, row);
        QFETCH(int, chartRows);
        GenEntry* g = GenEntry::newEntry();
        // An existing row shows that the item is appended as row 1 and does not replace row 0.
        g->Entry->addRow({"First", "101", "5.00", "", "Cash"});
        GenItem* d = GenItem::instance();
        d->fill(QStringLiteral("Item"), debit, credit, account, title);
        QVERIFY(d->AddButton->isEnabled());
        // The amount fields were not left before this click, so turning 12.5 into 12.50 is also
        // done on Add.
        d->AddButton->click();
        QVERIFY(!GenItem::existing());
        QCOMPARE(g->Entry->rowCount(), 2);
        QCOMPARE(g->Entry->model()->row(1).cells, row);
        // Add marks the entry as changed. The addRow call above does not, as
        // cancelOfANewItemLeavesTheEntry shows.
        QVERIFY(g->Changed);
        QCOMPARE(chartAccounts().size(), chartRows);
    }

    // An account number is its class digit and any text a journal row keeps: the item
    // joins the entry (the number joins the chart when the entry is posted). Anything else is refused with a
    // notice naming it, and neither the entry nor the chart changes.
    void accountNumbersAsTheChartKeepsThem_data() {
        // Two rules are covered. The first character must be a digit from 1 to 9, and the text may
        // not hold control characters. Letters, points and hyphens after the class digit are fine.
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("refusal"); // the notice's first line; empty when added
        const QString noClass = QStringLiteral("Enter an account number of class 1 to 9.");
        const QString control = QStringLiteral("Enter the account number without tabs or line breaks.");
        QTest::newRow("a letter after") << "6100A"
                                        << "";
        QTest::newRow("a decimal point") << "1010.1"
                                         << "";
        QTest::newRow("a hyphen") << "4000-01"
                                  << "";
        // Starts with a digit, but 0 is no class, so it gets the same notice as a letter in front.
        QTest::newRow("leading zero") << "0500" << noClass;
        QTest::newRow("a letter first") << "A100" << noClass;
        // Begins with a valid class digit, so it is the tab alone that causes the refusal.
        QTest::newRow("a tab") << "61\t00" << control;
        QTest::newRow("another control character") << "6100\x01" << control;
    }
    void accountNumbersAsTheChartKeepsThem() {
        QFETCH(QString, account);
        QFETCH(QString, refusal);
        GenEntry* g = GenEntry::newEntry();
        GenItem* d = GenItem::instance();
        d->fill(QStringLiteral("Item"), QStringLiteral("1"), QString(), account, QStringLiteral("Other"));
        QString shown;
        // Queued for accepted rows as well, where no notice comes up. shown then stays empty and
        // equals the empty refusal, so one comparison serves both kinds of row.
        noteNext(&shown);
        d->AddButton->click();
        QCOMPARE(shown, refusal);
        // Drops the answer that an accepted row left unused.
        clearModalActions();
        const QList<Account> chart = chartAccounts();
        if (!refusal.isEmpty()) {
            // After a refusal the dialog stays open with the item still to be corrected, and
            // nothing has reached the entry.
            QVERIFY(GenItem::existing());
            QCOMPARE(g->Entry->rowCount(), 0);
            QCOMPARE(chart.size(), kChart.size());
            return;
        }
        // The account goes into the row exactly as typed, such as "4000-01", while the amount 1 is
        // written as 1.00.
        QCOMPARE(g->Entry->model()->row(0).cells, (QStringList{"Item", account, "1.00", "", "Other"}));
        QCOMPARE(chart.size(), kChart.size());
    }

    // debitShown is the debit text after the field was left and Add was refused. The credit has no
    // such column, because it is expected to stay as typed.
    void unfitAmountsAreRefused_data() {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("debitShown");
        // A negative amount is a proper number, so leaving the field formats it to -5.00. Only Add
        // refuses it.
        QTest::newRow("negative") << "-5" << QString() << "An entry amount cannot be negative."
                                  << "-5.00";
        QTest::newRow("debit beyond the book")
            << "999999999999999" << QString() << "The Debit is more than the book can hold."
            << "999999999999999";
        // The currency sign and the commas are not what is refused: the notice is about the size.
        // The text keeps them.
        QTest::newRow("credit beyond the book") << QString() << "$1,000,000,000,000,000"
                                                << "The Credit is more than the book can hold." << QString();
    }
    void unfitAmountsAreRefused() {
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(QString, message);
        QFETCH(QString, debitShown);
        GenEntry* g = GenEntry::newEntry();
        GenItem* d = GenItem::instance();
        d->fill(QStringLiteral("Refund"), debit, credit, QStringLiteral("101"), QStringLiteral("Cash"));
        // Leaving the fields keeps what cannot be shown as an amount.
        d->Debit_FocusLost();
        d->Credit_FocusLost(false);
        QString shown;
        // Queued only after both fields were left, so the notice it catches is the one raised by
        // Add.
        noteNext(&shown);
        d->AddButton->click();
        QCOMPARE(shown, message);
        // The dialog stays open and the entry stays empty, so the amount can be mended in place.
        QVERIFY(GenItem::existing());
        QCOMPARE(g->Entry->rowCount(), 0);
        QCOMPARE(d->Debit->text(), debitShown);
        QCOMPARE(d->Credit->text(), credit);
    }

    // A new account typed into an item joins the chart only once the entry is posted, after
    // the question naming it: Cancel (the default, so Return too) keeps the entry open to
    // mend the number, Create adds the account in its place by number; an entry never
    // posted leaves the chart and the book as they were.
    void aNewAccountWaitsForThePosting() {
        // Goes through three stages in one entry: adding the item, posting with the question
        // declined, and posting again with it confirmed. Chart, journal and changed mark are
        // checked after each stage.
        GenEntry* g = GenEntry::newEntry();
        g->DateField->setText(QStringLiteral("3/5/2026"));
        g->Reference->setText(QStringLiteral("7"));
        g->Journal->setText(QStringLiteral("General"));
        // The credit of 1.00 balances the item's debit of 1 added below.
        g->Entry->addRow({"First", "101", "", "1.00", "Cash"});
        // Resets the book's mark, so that the later checks on it speak only about this test's
        // steps.
        LedgerWindow::instance()->setChanged(false);
        GenItem* d = GenItem::instance();
        d->fill(QStringLiteral("Item"), QStringLiteral("1"), QString(), QStringLiteral("5010"),
                QStringLiteral("Shop supplies"));
        d->AddButton->click();
        // Adding the item leaves 5010 out of the chart and the book unmarked; the new account
        // exists only in the entry's row so far.
        QCOMPARE(chartAccounts().size(), kChart.size());
        QVERIFY(!LedgerWindow::instance()->Changed);
        g->checkForBlanks();

        // Given an empty button name, this leaves the question with Cancel. The recorded text ends
        // in "|Cancel", which the comparison below checks together with the wording.
        auto asked = answerNewAccount(QString());
        g->PostButton->click();
        spin();
        QCOMPARE(*asked,
                 QStringLiteral("The account 5010 \"Shop supplies\" does not exist. Create it?|Cancel"));
        // The same entry is still open, with nothing posted and no account created, so Post can be
        // pressed again.
        QCOMPARE(GenEntry::existing(), g);
        QCOMPARE(chartAccounts().size(), kChart.size());
        QCOMPARE(LedgerWindow::instance()->General->rowCount(), 0);
        QVERIFY(!LedgerWindow::instance()->Changed);

        // Here OKButton is the button that creates the account, and posting then goes through.
        asked = answerNewAccount(QStringLiteral("OKButton"));
        g->PostButton->click();
        spin();
        QVERIFY(!asked->isEmpty());
        const QList<Account> chart = chartAccounts();
        QCOMPARE(chart.size(), kChart.size() + 1);
        // In its place by number, in text order.
        QCOMPARE(chart.at(5).number, QStringLiteral("5010"));
        QCOMPARE(chart.at(5).title, QStringLiteral("Shop supplies"));
        QCOMPARE(chart.at(6).number, QStringLiteral("5100"));
        // Both rows of the entry, First and the new item, are now in the journal.
        QCOMPARE(LedgerWindow::instance()->General->rowCount(), 2);
        QVERIFY(LedgerWindow::instance()->Changed);
    }

    // Cancelling a new item drops what was typed: the row count stays at 1 and the entry is not
    // marked as changed.
    void cancelOfANewItemLeavesTheEntry() {
        GenEntry* g = GenEntry::newEntry();
        g->Entry->addRow({"First", "101", "5.00", "", "Cash"});
        GenItem* d = GenItem::instance();
        d->Description->setEditText(QStringLiteral("Typed"));
        d->CancelButton->click();
        QVERIFY(!GenItem::existing());
        QCOMPARE(g->Entry->rowCount(), 1);
        QVERIFY(!g->Changed);
    }

    void anItemBeingChangedIsNeverLost() {
        GenEntry* g = GenEntry::newEntry();
        g->Entry->addRow({"A", "101", "5.00", "", "Cash"});
        g->Entry->addRow({"B", "5100", "", "5.00", "Supplies"});
        // The button below acts on the selected row, so B has to be selected first.
        g->Entry->setListIndex(1);
        g->BevelButton3_Pressed();
        // The row being changed is taken out of the list while the dialog holds it, so 2 rows
        // become 1. Until it is put back, the dialog has the only copy.
        QCOMPARE(g->Entry->rowCount(), 1);
        // Closed by other means than its buttons: the item goes back.
        GenItem::existing()->close();
        // The item returns to its old position 1, and the balance is 0.00 again with 5.00 on both
        // sides.
        QCOMPARE(g->Entry->rowCount(), 2);
        QCOMPARE(g->Entry->cell(1, 0), QStringLiteral("B"));
        QCOMPARE(g->Balance->text(), QStringLiteral("0.00"));
    }

    // ------------------------------------------------------------ quantity pricing

    void quantityPricing_data() {
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("answer"); // the quantity typed; "cancel"; "-" for no dialog
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("shownCredit");
        // 100 divided by 4 gives 25.00 a unit.
        QTest::newRow("four widgets") << "100"
                                      << "4"
                                      << "Widgets-4-25.00"
                                      << "100.00";
        // 10 divided by 2.5 gives 4.00; the quantity keeps its own decimals, while the price gets
        // two.
        QTest::newRow("fraction of a unit") << "10"
                                            << "2.5"
                                            << "Widgets-2.5-4.00"
                                            << "10.00";
        QTest::newRow("cancelled") << "100"
                                   << "cancel"
                                   << "Widgets"
                                   << "100.00";
        QTest::newRow("confirmed empty") << "100"
                                         << ""
                                         << "Widgets"
                                         << "100.00";
        // Without a credit there is nothing to divide, so the question is not raised and no answer
        // may be queued.
        QTest::newRow("no amount asks nothing") << ""
                                                << "-"
                                                << "Widgets"
                                                << "";
    }
    void quantityPricing() {
        QFETCH(QString, credit);
        QFETCH(QString, answer);
        QFETCH(QString, description);
        QFETCH(QString, shownCredit);
        GenItem* d = openItem();
        d->fill(QStringLiteral("Widgets"), QString(), credit, QStringLiteral("4010"),
                QStringLiteral("Sales"));
        bool asked = false;
        if (answer != u"-") {
            // The lambda refers to locals of this test, so it must have run or been cleared before
            // the test returns.
            whenModal([&](QWidget* w) {
                asked = true;
                if (answer == u"cancel") {
                    click(w, QStringLiteral("PushButton2"));
                    return;
                }
                setFieldText(w, QStringLiteral("EditField1"), answer);
                click(w, QStringLiteral("PushButton1"));
            });
        }
        // True asks for the quantity pricing that the tests above switch off with false.
        d->Credit_FocusLost(true);
        // Checks both directions: the dialog opened when one was expected, and stayed away for
        // "-".
        QCOMPARE(asked, answer != u"-");
        clearModalActions();
        QCOMPARE(d->Description->currentText(), description);
        QCOMPARE(d->Credit->text(), shownCredit);
        // The item keeps its account and title.
        QCOMPARE(d->Account->currentText(), QStringLiteral("4010"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Sales"));
        if (QtyEntry* q = QtyEntry::existing()) q->close();
    }

    void quantityPricingKeepsTheAccountOverAnEarlierItem() {
        // An earlier item with the new description went to another account; the split
        // only adds to the description.
        addGeneralRow("1/1/2026", "Widgets-4-25.00", "1", "101", "", "100.00", "General", "Cash");
        // Typing a known description normally brings in the account last used with it, which would
        // be 101 here. The item's own 4010 has to survive when the description is rewritten to
        // match that row.
        GenItem* d = openItem();
        d->fill(QStringLiteral("Widgets"), QString(), QStringLiteral("100"), QStringLiteral("4010"),
                QStringLiteral("Sales"));
        whenModal([](QWidget* w) {
            setFieldText(w, QStringLiteral("EditField1"), QStringLiteral("4"));
            click(w, QStringLiteral("PushButton1"));
        });
        d->Credit_FocusLost(true);
        QCOMPARE(d->Description->currentText(), QStringLiteral("Widgets-4-25.00"));
        QCOMPARE(d->Account->currentText(), QStringLiteral("4010"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Sales"));
    }

    void aQuantityOfZeroIsRefused() {
        GenItem* d = openItem();
        d->fill(QStringLiteral("Widgets"), QString(), QStringLiteral("10"), QStringLiteral("4010"),
                QStringLiteral("Sales"));
        // Two answers are queued in the order the dialogs open: the first enters 0 in the quantity
        // dialog, the second reads the notice that follows. Swapped, each would look for its
        // controls in the wrong dialog.
        whenModal([](QWidget* w) {
            setFieldText(w, QStringLiteral("EditField1"), QStringLiteral("0"));
            click(w, QStringLiteral("PushButton1"));
        });
        QString shown;
        noteNext(&shown);
        d->Credit_FocusLost(true);
        QCOMPARE(shown, QStringLiteral("The quantity must be a number greater than zero."));
        QCOMPARE(d->Description->currentText(), QStringLiteral("Widgets"));
    }

    // A debit of 100 is left without a question and without a split; pricing by quantity belongs
    // to the credit side.
    void debitHasNoQuantityPricing() {
        GenItem* d = openItem();
        d->fill(QStringLiteral("Widgets"), QStringLiteral("100"), QString(), QStringLiteral("4010"),
                QStringLiteral("Sales"));
        d->Debit_FocusLost();
        QCOMPARE(d->Description->currentText(), QStringLiteral("Widgets"));
        QVERIFY(!QtyEntry::existing());
    }

    // ------------------------------------------------------------ type-ahead

    void accountTypeAhead() {
        GenItem* d = openItem();
        d->Account->setEditText(QStringLiteral("1"));
        // Numbers match from their beginning, so "1" offers 101 and 110 but not 201. The list
        // shows titles, not numbers.
        QCOMPARE(d->Account->count(), 2);
        QCOMPARE(d->Account->itemText(0), QStringLiteral("Cash"));
        QCOMPARE(d->Account->itemText(1), QStringLiteral("Accounts Receivable"));
        // Two candidates and no exact number, so no title is filled in yet.
        QCOMPARE(d->TitleField->text(), QString());
        d->Account->setEditText(QStringLiteral("101"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Cash"));
        // A title typed into the account field shows as the title; the text stays.
        d->Account->setEditText(QStringLiteral("cash"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Cash"));
        QCOMPARE(d->Account->currentText(), QStringLiteral("cash"));
        // The list now holds matches by title, and only Cash fits.
        QCOMPARE(d->Account->count(), 1);
        // Choosing a title from the list gives its number.
        d->Account_SelectionChanged();
        QCOMPARE(d->Account->currentText(), QStringLiteral("101"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Cash"));
        // An exact number wins over a longer one that begins with it.
        setChart({{"101", "Cash"}, {"1010", "Petty Cash"}});
        // Cleared first because the field already holds "101", and setting the same text again
        // would not count as a change.
        d->Account->setEditText(QString());
        d->Account->setEditText(QStringLiteral("101"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Cash"));
        // The exact match decides the title, but Petty Cash is still offered in the list.
        QCOMPARE(d->Account->count(), 2);
    }

    // Suggestions come from descriptions already in the journal, matched from the beginning
    // without regard to case. An exact match also fills in the account of its latest row.
    void descriptionTypeAhead() {
        addGeneralRow("1/1/2026", "Rent", "1", "6100", "1.00", "", "General", "Rent Expense");
        addGeneralRow("1/2/2026", "repairs", "2", "5100", "1.00", "", "General", "Supplies");
        addGeneralRow("1/3/2026", "Rent", "3", "101", "", "1.00", "General", "Cash");
        GenItem* d = openItem();
        d->Account->setEditText(QStringLiteral("5100"));
        d->Description->setEditText(QStringLiteral("re"));
        // "Rent" stands in two journal rows but is offered once, next to "repairs".
        QCOMPARE(d->Description->count(), 2);
        QCOMPARE(d->Description->itemText(0), QStringLiteral("Rent"));
        QCOMPARE(d->Description->itemText(1), QStringLiteral("repairs"));
        // A description that is only begun empties the account, here the 5100 set two steps
        // before.
        QCOMPARE(d->Account->currentText(), QString());
        d->Description->setEditText(QStringLiteral("Rent"));
        // The two Rent rows went to 6100 and then to 101; the later one wins.
        QCOMPARE(d->Account->currentText(), QStringLiteral("101"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Cash"));
        d->Description->setEditText(QString());
        QCOMPARE(d->Description->count(), 0);
        // Emptying the description clears the suggestions but leaves the account as it was.
        QCOMPARE(d->Account->currentText(), QStringLiteral("101"));
        d->Description->setEditText(QStringLiteral("R"));
        // The cursor must stay right behind the typed letter, or further typing would go to the
        // wrong place.
        QCOMPARE(d->Description->lineEdit()->cursorPosition(), 1);
    }

    void titleTypeAhead() {
        // Cash stands before Capital here although it sorts after it by title, so the "c" below
        // shows that chart order picks the match.
        setChart({{"201", "Accounts Payable"}, {"101", "Cash"}, {"3000", "Capital"}});
        GenItem* d = openItem();
        QTest::keyClicks(d->TitleField, QStringLiteral("c"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Cash"));
        QCOMPARE(d->Account->currentText(), QStringLiteral("101"));
        // The field holds the whole title, but the cursor stays after the one letter typed, so the
        // next key continues the typed part.
        QCOMPARE(d->TitleField->cursorPosition(), 1);
        // While the title is a completion it is shown in this blue; leaving the field turns it
        // black.
        QCOMPARE(d->TitleField->palette().color(QPalette::Text), QColor(80, 80, 255));
        QTest::keyClicks(d->TitleField, QStringLiteral("a"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Cash"));
        // "ca" still fits Cash, the first match. "cap" fits only Capital, and the account moves
        // with the title to 3000.
        QTest::keyClicks(d->TitleField, QStringLiteral("p"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Capital"));
        QCOMPARE(d->Account->currentText(), QStringLiteral("3000"));
        d->TitleField_FocusLost();
        QCOMPARE(d->TitleField->palette().color(QPalette::Text), QColor(0, 0, 0));
        d->TitleField->clear();
        d->Account->setEditText(QString());
        QTest::keyClicks(d->TitleField, QStringLiteral("cx"));
        // After "c" the field held "Cash" with account 101. "cx" fits no title, so the completed
        // rest and the account are taken away, while the capital letter stays.
        QCOMPARE(d->TitleField->text(), QStringLiteral("Cx"));
        QCOMPARE(d->Account->currentText(), QString());
        // Backspace in an empty field empties the account as well.
        d->Account->setEditText(QStringLiteral("101"));
        d->TitleField->clear();
        QTest::keyClick(d->TitleField, Qt::Key_Backspace);
        QCOMPARE(d->Account->currentText(), QString());
        // A new account's title is typed freely.
        d->Account->setEditText(QStringLiteral("999"));
        QTest::keyClicks(d->TitleField, QStringLiteral("ca"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("ca"));
        QCOMPARE(d->Account->currentText(), QStringLiteral("999"));
    }

    void openersDoNotTriggerCompletion() {
        // Two accounts share a title: the item's own account must survive the fill.
        setChart({{"5100", "Supplies"}, {"5101", "Supplies"}});
        GenItem* d = openItem();
        // If filling the title ran the completion, "Supplies" would find 5100 first and the item
        // would silently change its account.
        d->fill(QStringLiteral("Paint"), QStringLiteral("4.00"), QString(), QStringLiteral("5101"),
                QStringLiteral("Supplies"));
        QCOMPARE(d->Account->currentText(), QStringLiteral("5101"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Supplies"));
    }
};

// The moc output is included after this because the Q_OBJECT class is defined in a .cpp file.
KESTOL_TEST(GenItemTest)
#include "GenItemTest.moc"
