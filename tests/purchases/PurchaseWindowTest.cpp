/*
 * Drives the purchase window through its fields and handlers and checks what it shows, what it
 * asks and what it writes to the Purchases journal. A test gets its window from composed(),
 * blankOpening() or openForReplace(), or through the main window, changes some fields, calls a
 * handler and then reads the labels, the journal rows or the Changed flags of window and book.
 * Dialogs are modal, so their answers are armed with whenModal() or answerNext() before the step
 * that opens them. A successful post closes the window, so a test that goes on afterwards fetches
 * a new pointer.
 */
#include "PurchaseFixture.h"

#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "book/DateText.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "purchases/PurchAccts.h"
#include "purchases/PurchEntry.h"
#include "purchases/Purchase.h"
#include "support/Harness.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace purchasetest;

namespace {
// A line holds quantity, description, unit price, account and title. The two come to 150.00, of
// which 100.00 is taxable, because the chart marks 520 and not 610; many expected figures below
// start from these.
const QList<QStringList> kTwoLines{{"1.0", "Paper", "100.00", "520", "Merchandise"},
                                   {"1.0", "Ink", "50.00", "610", "Office Supplies"}};

// The order is count, total, discount amount, net, taxable amount, tax and balance, and the
// expected lists in totalsFollowTheFields() must keep to it.
QStringList totals(Purchase* p) {
    return {p->ItemCount->text(),   p->TotalSale->text(), p->SalesDiscount->text(), p->NetSale->text(),
            p->TaxableSale->text(), p->SalesTax->text(),  p->Balance->text()};
}

// Posts the composed purchase, answering any question with `answer`.
void post(Purchase* p) {
    // Nothing is answered here: a test that expects a dialog arms its answer before calling.
    p->PostButton_Pressed();
}
} // namespace

// Handlers such as Discount_FocusLost() and Entry_CellAction() are called directly, since setting
// a text or a tick from code neither moves the focus nor clicks a cell.
class PurchaseWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(); }
    void cleanup() {
        // An answer still waiting means that a dialog the test expected never opened. Left
        // unnoticed, it could also answer a dialog of a later test.
        QCOMPARE(pendingModalActions(), 0);
        closePurchaseWindows();
    }

    // ------------------------------------------------------------ opening

    void newPurchaseStartsEmpty() {
        LedgerWindow::instance()->purchaseForm();
        Purchase* p = Purchase::existing();
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->windowTitle(), QStringLiteral("Purchase"));
        QCOMPARE(p->DateField->text(), shortDate(QDate::currentDate()));
        // The journal is empty, so the numbering starts at 1.
        QCOMPARE(p->Reference->text(), QStringLiteral("1"));
        QVERIFY(!p->PostButton->isEnabled() && !p->PrintButton->isEnabled());
        QVERIFY(p->DeleteButton->isHidden());
        QVERIFY(!p->BevelButton2->isEnabled() && !p->BevelButton3->isEnabled());
        QVERIFY(!p->AddressField->isEnabled() && p->AddressField->toPlainText().isEmpty());
        // The window filled in the date and the reference itself, and that must not count as an
        // edit, or closing an untouched window would ask about lost work.
        QVERIFY(!p->Changed);
        QVERIFY(!LedgerWindow::instance()->Changed);
    }

    void withoutSettingsTheCommandAsksForThem() {
        LedgerWindow* main = freshBook(standardChart(), QString());
        // The command opens the settings dialog in place of the purchase window; cancelling it
        // must leave the settings empty and open no purchase.
        answerNext(QStringLiteral("CancelButton"));
        main->purchaseForm();
        QVERIFY(!Purchase::existing());
        QVERIFY(main->PurchaseAccts.isEmpty());
    }

    void referenceProposal() {
        JnlBox* j = LedgerWindow::instance()->Purchases;
        j->addRow({"3/1/2026", "A", "50", "201", "", "5.00", "Purchases"});
        j->addRow({"3/2/2026", "B", "7", "201", "", "5.00", "Purchases"});
        // Cell 6 names the journal a row belongs to, so the 900 under General is passed over.
        // References compare as numbers: as text, 7 would rank above 50 and lead to 8.
        j->addRow({"3/2/2026", "C", "900", "201", "", "5.00", "General"});
        Purchase* p = Purchase::blankOpening(QDate(2026, 3, 3));
        // The largest reference of a purchase, so none is used twice.
        QCOMPARE(p->Reference->text(), QStringLiteral("51"));
    }

    // After a year-end close the new year's purchases go on from the largest number of
    // the book closed (field 8 of the settings).
    void referenceProposalAfterAClose() {
        LedgerWindow* main = LedgerWindow::instance();
        // The journal has no rows here, so the 78 can come only from the appended 77.
        main->PurchaseAccts += QStringLiteral("\t77");
        QCOMPARE(Purchase::blankOpening(QDate(2026, 3, 3))->Reference->text(), QStringLiteral("78"));
    }

    void taxCaptions_data() {
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rate");
        // A choice is a name and a rate joined by a dash: VAT-20 gives the caption VAT and the
        // rate 20. With VAT on, the first choice is taken at opening; with VAT off or no choices,
        // the plain caption stays and the rate is empty.
        QTest::newRow("VAT with one choice") << "VATon" << QStringList{"VAT-20"} << "VAT"
                                             << "20";
        QTest::newRow("VAT with two") << "VATon" << QStringList{"VAT-20", "Zero-0"} << "VAT"
                                      << "20";
        QTest::newRow("VAT without choices") << "VATon" << QStringList{} << "Purchases Tax:"
                                             << "";
        QTest::newRow("no VAT") << "VAToff" << QStringList{"VAT-20"} << "Purchases Tax:"
                                << "";
    }
    void taxCaptions() {
        QFETCH(QString, vat);
        QFETCH(QStringList, choices);
        QFETCH(QString, name);
        QFETCH(QString, rate);
        LedgerWindow* main = LedgerWindow::instance();
        // The VAT flag is the eighth of the tab-separated fields, so the empty field before it has
        // to stay. It is set before the window opens because the caption and the rate are checked
        // as they stand at opening.
        main->InvoiceAccts = QStringLiteral("1\t2\t3\t4\t5\t220\t\t") + vat + QStringLiteral("\t9");
        main->SalesTaxRates = choices;
        Purchase* p = Purchase::blankOpening(QDate(2026, 3, 3));
        QCOMPARE(p->StaticText16->text(), name);
        QCOMPARE(p->Tax->text(), rate);
        // The menu lists every choice even with VAT off, so a rate can still be picked by hand.
        QCOMPARE(p->SalesTaxBtn->menu()->actions().size(), choices.size());
    }

    // ------------------------------------------------------------ totals and buttons

    void totalsFollowTheFields() {
        Purchase* p = composed("3/14/2026", "105", "Acme", kTwoLines);
        // Only the Paper line is ticked, so 100.00 of the 150.00 is taxable. A discount or tax
        // that was not given shows as an empty text, not as 0.00.
        QCOMPARE(totals(p), (QStringList{"2 item(s)", "150.00", "", "150.00", "100.00", "", "150.00"}));
        p->Discount->setText(QStringLiteral("10"));
        p->Discount_FocusLost();
        QCOMPARE(p->Discount->text(), QStringLiteral("10.0"));
        // The rate is added after the window opened, so the handler has to look up index 0 in the
        // main window's list at the time of the press.
        LedgerWindow::instance()->SalesTaxRates = {QStringLiteral("State-8")};
        p->SalesTaxBtn_Pressed(0);
        QCOMPARE(p->StaticText16->text(), QStringLiteral("State"));
        p->Paid->setText(QStringLiteral("20"));
        p->Paid_FocusLost();
        QCOMPARE(p->Paid->text(), QStringLiteral("20.00"));
        // 10 % of 150.00 is 15.00, leaving 135.00. The discount lowers the taxable part as well,
        // 100.00 to 90.00, and 8 % of that is 7.20. The balance is 135.00 + 7.20 - 20.00 = 122.20.
        QCOMPARE(totals(p),
                 (QStringList{"2 item(s)", "150.00", "15.00", "135.00", "90.00", "7.20", "122.20"}));
        // A discount typed as an amount becomes the percent.
        p->SalesDiscount->setText(QStringLiteral("30"));
        // 30.00 of 150.00 is 20 %, worked out from the total before discount.
        p->SalesDiscount_FocusLost();
        QCOMPARE(p->Discount->text(), QStringLiteral("20.0"));
        QCOMPARE(p->SalesDiscount->text(), QStringLiteral("30.00"));
        QVERIFY(p->Changed);
    }

    void postAndPrintFollowTheBlanks() {
        Purchase* p = composed("3/14/2026", "105", "Acme", kTwoLines);
        QVERIFY(p->PostButton->isEnabled() && p->PrintButton->isEnabled());
        // Editing the customer updates the buttons at once, without a call to checkForBlanks().
        p->Customer->clear();
        QVERIFY(!p->PostButton->isEnabled() && !p->PrintButton->isEnabled());
        // A single space counts as filled in: just an empty text is a blank.
        p->Customer->setText(QStringLiteral(" "));
        QVERIFY(p->PostButton->isEnabled());
        // Without lines there is nothing to post or print.
        p->Entry->deleteAllRows();
        // Removing rows from code does not refresh the buttons here, so the check is asked for.
        p->checkForBlanks();
        QVERIFY(!p->PostButton->isEnabled() && !p->PrintButton->isEnabled());
    }

    void rowColours_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QList<QColor>>("colours"); // rows 0-2 (two lines, then the empty area)
        const QColor cream(242, 234, 211);
        // Row 2 lies below the two lines: with colours off the stripes run on into the empty area,
        // while with colours on it stays white.
        QTest::newRow("colours off alternate") << "colorsOff" << QList<QColor>{cream, Qt::white, cream};
        QTest::newRow("colours by class")
            << "colorsOn" << QList<QColor>{QColor(5, 5, 5), QColor(6, 6, 6), Qt::white};
        QTest::newRow("anything else is white") << "" << QList<QColor>{Qt::white, Qt::white, Qt::white};
    }
    void rowColours() {
        QFETCH(QString, mode);
        QFETCH(QList<QColor>, colours);
        // Entry 0 is the mode and entries 1 to 9 are the colours by first digit of the account,
        // here i,i,i for digit i. So 520 gets (5,5,5) and 610 gets (6,6,6).
        QStringList prefs{mode};
        for (int i = 1; i <= 9; ++i)
            prefs.append(QStringLiteral("%1,%1,%1").arg(i));
        App::instance()->transactionColors = prefs;
        Purchase* p = composed("3/14/2026", "105", "Acme", kTwoLines);
        for (int r = 0; r < colours.size(); ++r)
            QCOMPARE(p->Entry->rowBackground(r), colours[r]);
    }

    void dragPayload() {
        Purchase* p = composed(
            "3/14/24", "105", "Acme",
            {{"1.0", "Ink", "5.00", "610", "Office Supplies"}, {"2.0", "Paper", "3.00", "520", "M"}});
        // The payload is a tag, the date as typed, the quantity and the description, joined by
        // tabs.
        QCOMPARE(p->dragPayload(1), QStringLiteral("fromPurchase\t3/14/24\t2.0\tPaper"));
        p->DateField->clear();
        // An empty date still takes up its field, so whoever splits the payload finds quantity and
        // description in the same places.
        QCOMPARE(p->dragPayload(1).split(u'\t').size(), 4);
    }

    void tickingTxMarksTheChartAndTheBook() {
        Purchase* p = composed("3/14/2026", "105", "Acme", kTwoLines);
        QVERIFY(p->Entry->cellCheck(0)); // 520 is taxable in the chart
        QCOMPARE(p->TaxableSale->text(), QStringLiteral("100.00"));
        p->Entry->setCellCheck(1, true);
        // Column 6 is the Tx box. The handler carries the tick over to the account in the chart,
        // which belongs to the book, and that is why the book counts as changed.
        p->Entry_CellAction(1, 6);
        QVERIFY(chartTaxable(QStringLiteral("610")));
        QVERIFY(LedgerWindow::instance()->Changed);
        // The Ink line's 50.00 now joins the 100.00 of Paper.
        QCOMPARE(p->TaxableSale->text(), QStringLiteral("150.00"));
    }

    void removingALine() {
        Purchase* p = composed("3/14/2026", "105", "Acme", kTwoLines);
        // The button acts on the selected line, so a line is selected before each press. Cancel
        // must leave both lines in place.
        p->Entry->setListIndex(0);
        answerNext(QStringLiteral("Cancel"));
        p->BevelButton2_Pressed();
        QCOMPARE(p->Entry->rowCount(), 2);
        p->Entry->setListIndex(0);
        answerNext(QStringLiteral("Delete"));
        p->BevelButton2_Pressed();
        QCOMPARE(p->Entry->rowCount(), 1);
        // The total follows the removal without a further call: 150.00 - 100.00.
        QCOMPARE(p->TotalSale->text(), QStringLiteral("50.00"));
    }

    void mailLooksUpTheLastAddress() {
        JnlBox* j = LedgerWindow::instance()->Purchases;
        j->addRow(
            {"3/1/2026", "Acme", "1", "201", "", "5.00", "Purchases", "", "", "", "", "1 Old Rd", "Oldtown"});
        j->addRow(
            {"3/2/2026", "Acme", "2", "201", "", "5.00", "Purchases", "", "", "", "", "2 New Rd", "Newtown"});
        // The latest row for Acme has an empty cell 11, the first address line, so it is passed
        // over and the row before it supplies the address.
        j->addRow({"3/3/2026", "Acme", "3", "201", "", "5.00", "Purchases", "", "", "", "", "", "Nowhere"});
        // The customer is typed in lower case to show that the lookup ignores case.
        Purchase* p = composed("3/14/2026", "105", "acme", kTwoLines);
        p->CheckBox1->setChecked(true);
        QCOMPARE(p->AddressField->toPlainText(), QStringLiteral("2 New Rd\nNewtown"));
        // Unticking drops the address as well as locking the field, so no hidden address is left
        // behind.
        p->CheckBox1->setChecked(false);
        QVERIFY(p->AddressField->toPlainText().isEmpty() && !p->AddressField->isEnabled());
    }

    // ------------------------------------------------------------ posting

    void postingWritesBalancedRows() {
        LedgerWindow* main = LedgerWindow::instance();
        main->InvoiceAccts = QStringLiteral("1\t2\t3\t4\t5\t220\t\tVAToff\t9");
        Purchase* p = composed("3/14/2026", "105", "Acme", kTwoLines);
        p->Discount->setText(QStringLiteral("10"));
        p->Tax->setText(QStringLiteral("8"));
        p->Paid->setText(QStringLiteral("200.00"));
        p->CheckBox1->setChecked(true);
        p->AddressField->setPlainText(QStringLiteral("1 Main St\nSpringfield"));
        // 150.00 - 15.00 + 7.20 makes 142.20, and 200.00 was paid, so 57.80 is over. The rows
        // balance: 100.00 + 50.00 + 7.20 + 57.80 in debits against 15.00 + 200.00 in credits,
        // 215.00 on both sides.
        post(p);
        QVERIFY(!Purchase::existing());
        QVERIFY(main->Changed);
        // Overpaid: the excess is a debit on payables.
        QCOMPARE(journalShape(), (QStringList{"520 100.00 -", "610 50.00 -", "510 - 15.00", "220 7.20 -",
                                              "102 - 200.00", "201 57.80 -"}));
        // An item row's description is made of name, quantity and unit price joined by dashes.
        QCOMPARE(rowCells(0)[1], QStringLiteral("Paper-1.0-100.00"));
        // The address is kept on the payables row, its two lines in cells 11 and 12, the same
        // cells that mailLooksUpTheLastAddress() fills in.
        QCOMPARE(rowCells(5)[11], QStringLiteral("1 Main St"));
        QCOMPARE(rowCells(5)[12], QStringLiteral("Springfield"));
        QCOMPARE(rowCells(4)[7], QStringLiteral("Petty Cash"));
        for (int r = 0; r < 6; ++r)
            QCOMPARE(rowCells(r)[6], QStringLiteral("Purchases"));
    }

    void aDateThatDoesNotReadIsRefused() {
        // The field is filled in, so a check for blanks alone would let this date through; it is
        // the posting that has to read it and find that no month has a day 44.
        Purchase* p = composed("3/44/2026", "105", "Acme", kTwoLines);
        QStringList lines;
        whenModal([&lines](QWidget* w) {
            lines << labelText(w, QStringLiteral("StaticText1"));
            click(w, QStringLiteral("OKButton"));
        });
        post(p);
        QCOMPARE(lines, QStringList{"Enter a valid Date for this Purchase."});
        QCOMPARE(LedgerWindow::instance()->Purchases->rowCount(), 0);
        // The window stays open after the refusal, so the lines typed in are not lost.
        QVERIFY(Purchase::existing());
    }

    void postingWithoutSettingsAsksForThem() {
        Purchase* p = composed("3/14/2026", "105", "Acme", kTwoLines);
        // The settings are cleared after the window is open, so that the check made while posting
        // is the one reached.
        LedgerWindow::instance()->PurchaseAccts.clear();
        QStringList lines;
        whenModal([&lines](QWidget* w) {
            lines << labelText(w, QStringLiteral("StaticText1"))
                  << labelText(w, QStringLiteral("StaticText2"));
            click(w, QStringLiteral("OKButton"));
        });
        // Two dialogs follow one another, so two answers are armed in that order: OK for the
        // notice, then Cancel for the settings. Swapped, the notice would meet the wrong button.
        answerNext(QStringLiteral("CancelButton"));
        post(p);
        QCOMPARE(lines, (QStringList{"Purchase accounts need to be reserved before purchases can be posted.",
                                     "Please set the purchase accounts now."}));
        QCOMPARE(LedgerWindow::instance()->Purchases->rowCount(), 0);
    }

    void anExistingIdentityIsAskedAbout_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("shape");
        // The rows on 401 frame the entry. After OK its two old rows give way to three new ones in
        // the same position, between the 1.00 and the 2.00.
        QTest::newRow("cancel keeps the journal")
            << "CancelButton" << QStringList{"401 - 1.00", "520 9.00 -", "201 - 9.00", "401 - 2.00"};
        QTest::newRow("OK replaces in place")
            << "OKButton"
            << QStringList{"401 - 1.00", "520 100.00 -", "610 50.00 -", "201 - 150.00", "401 - 2.00"};
    }
    void anExistingIdentityIsAskedAbout() {
        QFETCH(QString, answer);
        QFETCH(QStringList, shape);
        JnlBox* j = LedgerWindow::instance()->Purchases;
        j->addRow({"3/1/2026", "x", "1", "401", "", "1.00", "Purchases"});
        j->addRow({"3/14/2026", "Old-1.0-9.00", "105", "520", "9.00", "", "Purchases"});
        j->addRow({"3/14/2026", "Acme", "105", "201", "", "9.00", "Purchases"});
        j->addRow({"3/20/2026", "y", "2", "401", "", "2.00", "Purchases"});
        // The year is typed with two digits while the journal holds four, so the two dates have to
        // be compared as dates and not as texts for the entry to be found.
        Purchase* p = composed("3/14/26", "105", "Acme", kTwoLines);
        QStringList question;
        whenModal([&question, answer](QWidget* w) {
            question << labelText(w, QStringLiteral("StaticText1"))
                     << labelText(w, QStringLiteral("StaticText2"));
            click(w, answer);
        });
        post(p);
        QCOMPARE(question,
                 (QStringList{"This entry already exists.", "Do you wish to replace it with this one?"}));
        QCOMPARE(journalShape(), shape);
    }

    // ------------------------------------------------------------ replace mode

    void reopenedPurchaseReplacesItsOwnRows() {
        Purchase* p = composed("3/14/2026", "105", "Acme", kTwoLines);
        p->Paid->setText(QStringLiteral("20.00"));
        post(p);
        JnlBox* j = LedgerWindow::instance()->Purchases;
        j->addRow({"3/20/2026", "y", "2", "401", "", "2.00", "Purchases"});
        // Through the main window's re-editing slot.
        pendingWindows().reopenEntry(QStringLiteral("Purchases"), 0, QStringLiteral("3/14/2026"),
                                     QStringLiteral("105"));
        // The window that posted is closed, so the pointer is fetched again for the reopened one.
        p = Purchase::existing();
        QVERIFY(p && p->EditFlag);
        QCOMPARE(p->PostButton->text(), QStringLiteral("Replace"));
        QVERIFY(p->PostButton->isEnabled() && p->PrintButton->isEnabled() && p->DeleteButton->isVisible());
        QCOMPARE(p->Entry->rowCount(), 2);
        QVERIFY(p->Entry->cellCheck(0));
        QCOMPARE(p->Customer->text(), QStringLiteral("Acme"));
        QCOMPARE(p->Paid->text(), QStringLiteral("20.00"));
        // 150.00 less the 20.00 read back from the payment row.
        QCOMPARE(p->Balance->text(), QStringLiteral("130.00"));
        QVERIFY(!p->Changed);
        // Removing the row directly skips the question and the recalculation that
        // BevelButton2_Pressed() brings, hence the call to totalPurchase().
        p->Entry->removeRow(1);
        p->totalPurchase();
        post(p);
        // The 610 row is gone and the payables drop to 100.00 - 20.00 = 80.00. The later row on
        // 401 belongs to another entry and is left alone.
        QCOMPARE(journalShape(), (QStringList{"520 100.00 -", "102 - 20.00", "201 - 80.00", "401 - 2.00"}));
    }

    void replaceToAnIdentityInUseAsksFirst() {
        post(composed("3/14/2026", "105", "Acme", kTwoLines));
        post(composed("3/15/2026", "106", "Bolt", {{"1.0", "Nut", "2.00", "520", "Merchandise"}}));
        Purchase* p = Purchase::openForReplace(QStringLiteral("3/14/2026"), QStringLiteral("105"));
        // Date and reference together identify an entry, so both are changed to those of the
        // second purchase.
        p->Reference->setText(QStringLiteral("106"));
        p->DateField->setText(QStringLiteral("3/15/2026"));
        answerNext(QStringLiteral("CancelButton"));
        post(p);
        // Three rows of the first purchase and two of the second: Cancel has removed neither, and
        // the window stays open for another try.
        QCOMPARE(LedgerWindow::instance()->Purchases->rowCount(), 5);
        QVERIFY(Purchase::existing());
        answerNext(QStringLiteral("OKButton"));
        post(p);
        // Both the kept entry and the one it now overwrote are gone; one entry remains.
        QCOMPARE(journalShape(), (QStringList{"520 100.00 -", "610 50.00 -", "201 - 150.00"}));
        // The remaining entry carries the new reference, not the one it was opened under.
        QCOMPARE(rowCells(0)[2], QStringLiteral("106"));
    }

    void deleteActsOnTheKeptIdentity() {
        post(composed("3/14/2026", "105", "Acme", kTwoLines));
        post(composed("3/15/2026", "106", "Bolt", {{"1.0", "Nut", "2.00", "520", "Merchandise"}}));
        // Posting marked the book as changed. The flag is cleared so that the last check shows
        // that the deletion sets it.
        LedgerWindow::instance()->setChanged(false);
        Purchase* p = Purchase::openForReplace(QStringLiteral("3/14/2026"), QStringLiteral("105"));
        // The fields no longer name the entry; the window still does.
        p->Reference->setText(QStringLiteral("106"));
        p->DateField->setText(QStringLiteral("3/15/2026"));
        QStringList question;
        whenModal([&question](QWidget* w) {
            question << labelText(w, QStringLiteral("StaticText1"));
            click(w, QStringLiteral("OKButton"));
        });
        p->DeleteButton_Pressed();
        QCOMPARE(question, QStringList{"Delete this purchase?"});
        QVERIFY(!Purchase::existing());
        // Entry 106 survives although the fields name it: the rows removed are those of 105, under
        // which the window was opened.
        QCOMPARE(journalShape(), (QStringList{"520 2.00 -", "201 - 2.00"}));
        QVERIFY(LedgerWindow::instance()->Changed);
    }

    void deleteThatFindsNothingSaysSo() {
        post(composed("3/14/2026", "105", "Acme", kTwoLines));
        Purchase* p = Purchase::openForReplace(QStringLiteral("3/14/2026"), QStringLiteral("105"));
        // The rows are taken away while the window is open, so the identity it keeps no longer
        // matches anything. The flag is cleared after that, because the test is about what the
        // deletion does to it.
        LedgerWindow::instance()->Purchases->deleteAllRows();
        LedgerWindow::instance()->setChanged(false);
        // Answers the question whether to delete; the notice armed next comes after it.
        answerNext(QStringLiteral("OKButton"));
        QStringList notice;
        whenModal([&notice](QWidget* w) {
            notice << labelText(w, QStringLiteral("StaticText1"))
                   << labelText(w, QStringLiteral("StaticText2"));
            click(w, QStringLiteral("OKButton"));
        });
        p->DeleteButton_Pressed();
        QCOMPARE(notice,
                 (QStringList{"This purchase was not found in the journal.", "Nothing was deleted."}));
        QVERIFY(Purchase::existing());
        QVERIFY(!LedgerWindow::instance()->Changed);
    }

    // ------------------------------------------------------------ closing

    void closingAsksAboutUnpostedWork_data() {
        QTest::addColumn<bool>("reopened");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("question");
        QTest::addColumn<bool>("stays");
        const QStringList fresh{"Do you wish to discard this entry?",
                                "This information will be permanently lost."};
        // Discarding means something else for a reopened purchase: the edits are lost, but the
        // posted rows remain, and the wording has to say so.
        const QStringList again{"Discard the changes made to this entry?",
                                "The original entry in the journal will not be changed."};
        QTest::newRow("new, OK") << false << "OKButton" << fresh << false;
        QTest::newRow("new, Cancel") << false << "CancelButton" << fresh << true;
        QTest::newRow("reopened, OK") << true << "OKButton" << again << false;
    }
    void closingAsksAboutUnpostedWork() {
        QFETCH(bool, reopened);
        QFETCH(QString, answer);
        QFETCH(QStringList, question);
        QFETCH(bool, stays);
        Purchase* p = composed("3/14/2026", "105", "Acme", kTwoLines);
        if (reopened) {
            post(p);
            p = Purchase::openForReplace(QStringLiteral("3/14/2026"), QStringLiteral("105"));
            // A purchase just reopened has no changes, and closing it would not ask. Running the
            // totals gives the closing question something to ask about.
            p->totalPurchase();
        }
        QStringList asked;
        whenModal([&asked, answer](QWidget* w) {
            asked << labelText(w, QStringLiteral("StaticText1"))
                  << labelText(w, QStringLiteral("StaticText2"));
            click(w, answer);
        });
        pressCloseBox(p);
        QCOMPARE(asked, question);
        QCOMPARE(Purchase::existing() != nullptr, stays);
        // Cancel has to stop the closing of the whole application as well, not just of this
        // window.
        QCOMPARE(App::instance()->stopClosing, stays);
        // Discarding a reopened purchase leaves its three posted rows, 520, 610 and 201, in the
        // journal; a new one never reached it.
        QCOMPARE(LedgerWindow::instance()->Purchases->rowCount(), reopened ? 3 : 0);
    }

    void anUntouchedWindowClosesWithoutAQuestion() {
        Purchase* p = Purchase::blankOpening(QDate(2026, 3, 3));
        pressCloseBox(p);
        QVERIFY(!Purchase::existing());
    }

    // ------------------------------------------------------------ menus, keys and drops

    void menuEnabling() {
        Purchase* p = Purchase::blankOpening(QDate(2026, 3, 3));
        MainMenuBar* bar = p->ownMenuBar();
        App::instance()->updateMenus(*bar);
        // QVERIFY2 prints the item's name on failure, which would otherwise be lost in the loop.
        for (const char* name : {"FileClose", "FileSaveAs", "LedgerInfo", "LedgerChart", "LedgerJobList"})
            QVERIFY2(bar->item(QString::fromLatin1(name))->isEnabled(), name);
        for (const char* name : {"FileSave", "FilePrint", "FilePageSetup"})
            QVERIFY2(!bar->item(QString::fromLatin1(name))->isEnabled(), name);
        p->Customer->setText(QStringLiteral("Acme"));
        // A full row of the list has eight cells: quantity, description, unit price, line total,
        // account, title, the Tx box and the job. Added directly, it needs the check for blanks
        // after it.
        p->Entry->addRow({"1.0", "Ink", "5.00", "5.00", "610", "Office Supplies", "", ""});
        p->checkForBlanks();
        // Save depends on the book having changes, whereas Print needs a purchase with its blanks
        // filled in, so both conditions are set up before the menus are updated.
        LedgerWindow::instance()->setChanged(true);
        App::instance()->updateMenus(*bar);
        for (const char* name : {"FileSave", "FilePrint", "FilePageSetup"})
            QVERIFY2(bar->item(QString::fromLatin1(name))->isEnabled(), name);
        // Close goes through the closing question.
        p->Changed = true;
        answerNext(QStringLiteral("CancelButton"));
        QVERIFY(p->handleMenu(QStringLiteral("FileClose")));
        QVERIFY(Purchase::existing());
    }

    void returnOpensTheItemDialog() {
        Purchase* p = Purchase::blankOpening(QDate(2026, 3, 3));
        QString caption;
        whenModal([&caption](QWidget* w) {
            caption = w->windowTitle();
            click(w, QStringLiteral("CancelButton"));
        });
        // The key press does not return until the dialog is closed, which is why the answer is
        // armed first.
        QTest::keyClick(p->Customer, Qt::Key_Return);
        QCOMPARE(caption, QStringLiteral("Inventory Item"));
        QCOMPARE(p->Entry->rowCount(), 0);
    }

    void productDroppedFromThePriceList() {
        Purchase* p = Purchase::blankOpening(QDate(2026, 3, 3));
        QStringList fields;
        whenModal([&fields](QWidget* w) {
            // The cast also proves that the dialog opened by the drop is the item dialog and not
            // some notice.
            auto* d = qobject_cast<PurchEntry*>(w);
            QVERIFY(d);
            fields << d->Description->currentText() << d->Amount->text() << d->Account->currentText()
                   << d->TitleField->text();
            click(w, QStringLiteral("CancelButton"));
        });
        // The payload carries two prices and two accounts. A purchase takes the second of each,
        // 4.50 and 520, and leaves 9.00 and 401; the title is not in the payload and has to be
        // looked up from the account.
        p->enterDropItem(QStringLiteral("fromPriceList\tWidget\t9.00\t4.50\t401\t520"));
        QCOMPARE(fields, (QStringList{"Widget", "4.50", "520", "Merchandise"}));
        // Any other payload is taken and does nothing.
        App::instance()->aDropItem = QStringLiteral("fromJobList\t7\tRoof");
        // Without an argument the payload is read from aDropItem, which has to end up empty, or
        // the next drop could take the same item again.
        p->enterDropItem();
        QVERIFY(App::instance()->aDropItem.isEmpty());
        QCOMPARE(p->Entry->rowCount(), 0);
    }

    void linesMoveByDragging() {
        Purchase* p = composed("3/14/2026", "105", "Acme", kTwoLines);
        p->Entry->moveItem(1, 0);
        QCOMPARE(p->Entry->cell(0, 1), QStringLiteral("Ink"));
        QCOMPARE(p->Entry->cell(1, 1), QStringLiteral("Paper"));
        // The tick belongs to the line: it sat on row 0 with Paper and has to move to row 1 with
        // it, or the tax would fall on Ink.
        QVERIFY(p->Entry->cellCheck(1));
    }

    void zeroLinesPostNothing() {
        // The line has a description and an account but neither quantity nor price, so it amounts
        // to nothing although the list is not empty.
        Purchase* p = composed("3/14/2026", "105", "Acme", {{"", "Note", "", "610", "Office Supplies"}});
        // The flag is cleared first, so that the last check shows only what the refused posting
        // did.
        LedgerWindow::instance()->setChanged(false);
        QStringList notice;
        whenModal([&notice](QWidget* w) {
            notice << labelText(w, QStringLiteral("StaticText1"));
            click(w, QStringLiteral("OKButton"));
        });
        post(p);
        QCOMPARE(notice, QStringList{"There is nothing to post."});
        QVERIFY(Purchase::existing());
        QVERIFY(!LedgerWindow::instance()->Changed);
    }

    // ------------------------------------------------------------ the logo

    void onlyAPictureBecomesTheLogo() {
        TempAppData data;
        // The name ends in .png but the content is plain text, so a test of the extension alone
        // would accept it.
        const QString text = data.path(QStringLiteral("notes.png"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        // Closing writes the buffered text out before the window reads the file.
        f.close();
        const QString picture = data.path(QStringLiteral("logo.png"));
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        Purchase* p = Purchase::blankOpening(QDate(2026, 3, 3));
        LedgerWindow* main = LedgerWindow::instance();
        p->ImageViewer1_DropObject(text);
        QVERIFY(main->LogoFile.isEmpty());
        QVERIFY(!main->Changed);
        // A file that does load as an image sets the logo path, shows the picture and marks the
        // book as changed, since the path is kept by the main window and not by the purchase.
        p->ImageViewer1_DropObject(picture);
        QCOMPARE(main->LogoFile, picture);
        QVERIFY(main->Changed);
        QVERIFY(!p->ImageViewer1->pixmap().isNull());
    }
};

KESTOL_TEST(PurchaseWindowTest)
#include "PurchaseWindowTest.moc"
