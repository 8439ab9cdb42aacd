/*
 * Checks that the folio's Invoice button bills each completed, unbilled line once, and that a
 * refused invoice leaves the folio, the journals and the book's change mark as they were. The
 * tests start from mixedFolio, press the button and compare places that must agree: the Invoice
 * window, the folio's invoiced cells and the rows of the Sales and Folios journals. Answers to
 * dialogs are queued before the press that brings the dialogs up, and cleanup fails when one was
 * not used.
 */
#include "FolioFixture.h"

#include "book/Folio.h"
#include "folios/Folio.h"
#include "folios/FolioList.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "sales/invoice/Invoice.h"
#include "support/Harness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace foliotest;

namespace {
// Three lines: completed, open, and completed but already billed on invoice 9.
Folio* mixedFolio() {
    Folio* f = folioWith("Ann Lee", {{"3/1/2026", "2.0", "Mowing", "30.00", "401"},
                                     {"3/2/2026", "1.0", "Hedges", "40.00", "410"},
                                     {"3/3/2026", "1.0", "Raking", "25.00", "410"}});
    // Numbered by hand, so the folio's own number 12 cannot be mistaken for invoice number 1 or 2
    // in the checks.
    f->Reference->setText(QStringLiteral("12"));
    // Differs from the dates of the lines, which lets a test see that the invoice takes its date
    // from a billed line and not from the folio.
    f->DateField->setText(QStringLiteral("3/10/2026"));
    f->AddressField->setPlainText(QStringLiteral("1 Main St\nSpringfield"));
    auto set = [f](int row, bool completed, const QString& invoiced) {
        // The item is copied out, so the marks reach the list only through setItem.
        FolioItem line = f->Entry->lines()->item(row);
        line.completed = completed;
        line.invoiced = invoiced;
        f->Entry->lines()->setItem(row, line);
    };
    set(0, true, {});
    set(2, true, QStringLiteral("9"));
    // Chosen last, with the lines already marked; this choice is what turns PrintButton into the
    // Invoice button.
    f->Filter->setCurrentIndex(FolioKind::Invoice);
    return f;
}

QStringList invoicedCells(const Folio* f) {
    QStringList out;
    for (const FolioItem& line : f->Entry->lines()->items())
        out.append(line.invoiced);
    return out;
}

// The Sales rows of an invoice reference; the job cells of the Folios rows of a folio.
int salesRows(const QString& ref) {
    JnlBox* sales = LedgerWindow::instance()->Sales;
    int n = 0;
    for (int r = 0; r < sales->rowCount(); ++r)
        n += sales->cell(r, JnlBox::Ref) == ref && sales->cell(r, JnlBox::Jnl) == u"Sales";
    return n;
}

// The cells come in journal order with the folio's lines first, so callers take mid(0, 3) for
// three lines and leave out the tax and balance rows that follow.
QStringList folioJobCells(const QString& ref) {
    JnlBox* folios = LedgerWindow::instance()->Folios;
    QStringList out;
    for (int r = 0; r < folios->rowCount(); ++r)
        if (folios->cell(r, JnlBox::Ref) == ref) out.append(folios->cell(r, JnlBox::Memo));
    return out;
}

void closeInvoice() {
    if (Invoice* inv = Invoice::existing()) {
        // An invoice still being written has Changed set; clearing it lets close() treat the
        // window as having nothing to lose.
        inv->Changed = false;
        inv->close();
    }
    spin();
}
} // namespace

class FolioInvoiceTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        freshBook();
        // freshBook closes the folio windows but not the Invoice window, which would otherwise
        // carry its reference and items into the next test.
        closeInvoice();
    }
    void cleanup() {
        // Must come before closeFolioWindows, which clears the queued answers and would hide one
        // that no dialog used.
        QCOMPARE(pendingModalActions(), 0);
        closeInvoice();
        closeFolioWindows();
    }

    void invoicingTwiceBillsEachLineOnce() {
        Folio* f = mixedFolio();
        QCOMPARE(f->PrintButton->text(), QStringLiteral("Invoice"));
        f->PrintButton->click();
        spin();

        // The completed, unbilled line alone became the invoice, posted into Sales.
        Invoice* inv = Invoice::existing();
        QVERIFY(inv && inv->isVisible());
        QCOMPARE(inv->Reference->text(), QStringLiteral("1"));
        QCOMPARE(inv->Entry->rowCount(), 1);
        QCOMPARE(inv->Entry->cell(0, InvoiceItemList::Description), QStringLiteral("Mowing"));
        // The line's 2.0 at 30.00.
        QCOMPARE(inv->Entry->cell(0, InvoiceItemList::Credit), QStringLiteral("60.00"));
        QCOMPARE(inv->Entry->cell(0, InvoiceItemList::FolioDate), QStringLiteral("3/1/2026"));
        QVERIFY(inv->Entry->cellCheck(0)); // 401 is taxable in the chart
        QCOMPARE(inv->JobRef->text(), QStringLiteral("12"));
        QCOMPARE(inv->Customer->text(), QStringLiteral("Ann Lee"));
        QCOMPARE(inv->AddressField->toPlainText(), QStringLiteral("1 Main St\nSpringfield"));
        QCOMPARE(inv->Balance->text(), QStringLiteral("63.00")); // 60.00 and 5% tax
        QVERIFY(salesRows("1") > 0);
        // It stays on the invoice it posted, for a correction to replace it.
        QCOMPARE(inv->PostButton->text(), QStringLiteral("Replace"));
        QVERIFY(inv->EditFlag && !inv->Changed);
        QCOMPARE(inv->PostRef, QStringLiteral("1"));
        // The invoice kind dates the folio by its last billable line.
        QCOMPARE(inv->DateField->text(), QStringLiteral("3/1/2026"));
        QCOMPARE(inv->postDate, QStringLiteral("3/1/2026"));

        // The folio shows the billed line as invoiced and records it in the journal.
        QCOMPARE(invoicedCells(f), (QStringList{"1", "", "9"}));
        // A billed line is drawn in another colour than an open one, both taken here as
        // unselected.
        QVERIFY(f->Entry->textColour(0, false) != f->Entry->textColour(1, false));
        QCOMPARE(folioJobCells("12").mid(0, 3), (QStringList{"1", "", "9"}));
        // Billing posts the folio as well, so it ends with no unposted change and with a button
        // that replaces its rows.
        QVERIFY(!f->Changed);
        QCOMPARE(f->PostButton->text(), QStringLiteral("Replace"));
        // Kept to show that the second billing replaces the folio's rows in the journal and does
        // not add a second set.
        const int folioRows = folioJobCells("12").size();

        // The next completed line goes on the next invoice; the first is not billed again,
        // and the folio replaces its own rows without asking.
        FolioItem hedges = f->Entry->lines()->item(1);
        hedges.completed = true;
        f->Entry->lines()->setItem(1, hedges);
        f->PrintButton->click();
        spin();
        inv = Invoice::existing();
        QVERIFY(inv);
        QCOMPARE(inv->Reference->text(), QStringLiteral("2"));
        QCOMPARE(inv->Entry->rowCount(), 1);
        QCOMPARE(inv->Entry->cell(0, InvoiceItemList::Description), QStringLiteral("Hedges"));
        // Hedges is on account 410, which the chart does not mark as taxable.
        QVERIFY(!inv->Entry->cellCheck(0));
        QCOMPARE(invoicedCells(f), (QStringList{"1", "2", "9"}));
        QCOMPARE(folioJobCells("12").size(), folioRows);
        QCOMPARE(folioJobCells("12").mid(0, 3), (QStringList{"1", "2", "9"}));
        const int salesBefore = LedgerWindow::instance()->Sales->rowCount();

        // Nothing left to bill: the button rests, and a press anyway is said no to.
        QVERIFY(!f->PrintButton->isEnabled());
        // Shared with the queued action, so the text it writes to lives as long as either side
        // needs it.
        const auto said = std::make_shared<QString>();
        whenModal([said](QWidget* w) {
            *said = labelText(w, QStringLiteral("StaticText1"));
            click(w, QStringLiteral("OKButton"));
        });
        // Called directly because click() does nothing on a disabled button.
        f->PrintButton_Pressed();
        spin();
        QCOMPARE(LedgerWindow::instance()->Sales->rowCount(), salesBefore);
        QCOMPARE(Invoice::existing()->Reference->text(), QStringLiteral("2"));
        QCOMPARE(invoicedCells(f), (QStringList{"1", "2", "9"}));
        QCOMPARE(*said, QStringLiteral("There are no folio items to invoice."));
    }

    // Invoicing also posts the folio, and number 12 is already in the journal under another
    // customer. One OK has to cover the invoice and the folio together.
    void replacingAnotherFolioIsAskedOnce() {
        addFolioRow("1/1/2026", "Other", "12", "110", "1.00", "");
        Folio* f = mixedFolio();
        int questions = 0;
        whenModal([&questions](QWidget* w) {
            ++questions;
            click(w, QStringLiteral("OKButton"));
        });
        f->PrintButton->click();
        spin();
        QCOMPARE(questions, 1);
        QVERIFY(salesRows("1") > 0);
        QCOMPARE(folioJobCells("12").mid(0, 3), (QStringList{"1", "", "9"}));
        // The other folio's row gave way to this folio's rows.
        QCOMPARE(LedgerWindow::instance()->Folios->cell(0, JnlBox::Description),
                 QStringLiteral("Mowing-2.0-30.00"));
        QCOMPARE(LedgerWindow::instance()->Folios->rowCount(), folioJobCells("12").size());
    }

    void refusedInvoiceLeavesTheFolio_data() {
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no invoice accounts") << "accounts";
        QTest::newRow("unreadable date") << "date";
        QTest::newRow("nothing to post") << "zero";
        // This code has no branch of its own in the test: the last else takes it, as it would take
        // a new code without a branch.
        QTest::newRow("unposted invoice kept") << "kept";
        QTest::newRow("folio number taken, kept") << "taken";
        QTest::newRow("folio cannot be posted") << "folio";
    }

    void refusedInvoiceLeavesTheFolio() {
        QFETCH(QString, refusal);
        Folio* f = mixedFolio();
        LedgerWindow* main = LedgerWindow::instance();
        // Cleared here so that the check of main->Changed at the end shows what the press did and
        // not what the setup did.
        main->setChanged(false);
        const PendingWindows saved = pendingWindows();
        int accountsAsked = 0;
        // Counts the requests for the account settings in place of opening their window.
        pendingWindows().salesAccountSettings = [&] { ++accountsAsked; };
        Invoice* other = nullptr;
        const auto asked = std::make_shared<QString>();
        if (refusal == u"accounts") {
            main->InvoiceAccts.clear();
            answerNext(QStringLiteral("OKButton"));
        } else if (refusal == u"date") {
            // Neither month 13 nor day 45 exists, so the text cannot be read as a date.
            f->DateField->setText(QStringLiteral("13/45/2026"));
            answerNext(QStringLiteral("OKButton"));
        } else if (refusal == u"zero") {
            FolioItem line = f->Entry->lines()->item(0);
            // Quantity and price stay; the credit alone makes the one billable line amount to
            // nothing.
            line.credit = QStringLiteral("0.00");
            f->Entry->lines()->setItem(0, line);
            answerNext(QStringLiteral("OKButton"));
        } else if (refusal == u"taken") {
            addFolioRow("1/1/2026", "Other", "12", "110", "1.00", "");
            // Cleared again after the extra row, so the mark seen at the end can come only from
            // the press.
            main->setChanged(false);
            whenModal([asked](QWidget* w) {
                *asked = labelText(w, QStringLiteral("StaticText1"));
                click(w, QStringLiteral("CancelButton"));
            });
        } else if (refusal == u"folio") {
            // An open line with a date that does not read: the folio cannot be posted again.
            FolioItem line = f->Entry->lines()->item(1);
            line.date = QStringLiteral("soon");
            f->Entry->lines()->setItem(1, line);
            answerNext(QStringLiteral("OKButton"));
        } else {
            // An unposted invoice with its own customer and item is already open. Cancel keeps it,
            // and the folio's line must not be added to it.
            other = Invoice::blankOpening(QDate(2026, 3, 5));
            other->Customer->setText(QStringLiteral("Bob Ray"));
            other->Entry->addRow({"1", "Other work", "5.00", "5.00", "401", "Sales", QString(), QString()});
            other->Changed = true;
            answerNext(QStringLiteral("CancelButton"));
        }
        // Taken after the case's own edits, so the comparison covers just what the press may have
        // changed.
        const FolioItems shown = f->Entry->lines()->items();
        f->PrintButton->click();
        spin();
        // Put back before the checks, since a failing QCOMPARE leaves the test at once and the
        // counter hook refers to a local variable.
        pendingWindows() = saved;

        QCOMPARE(f->Entry->lines()->items(), shown);
        QCOMPARE(invoicedCells(f), (QStringList{"", "", "9"}));
        // Holds for the folio case too: when the folio cannot be posted, its invoice must not stay
        // behind in Sales.
        QCOMPARE(main->Sales->rowCount(), 0);
        // The one row left in the taken case is the other folio's, which Cancel keeps.
        QCOMPARE(main->Folios->rowCount(), refusal == u"taken" ? 1 : 0);
        QVERIFY(!main->Changed);
        QCOMPARE(accountsAsked, refusal == u"accounts" ? 1 : 0);
        if (refusal == u"taken") QCOMPARE(*asked, QStringLiteral("This folio already exists."));
        if (other) {
            // The invoice being written keeps its own items only.
            QCOMPARE(Invoice::existing(), other);
            QCOMPARE(other->Entry->rowCount(), 1);
            QCOMPARE(other->Customer->text(), QStringLiteral("Bob Ray"));
        } else {
            // An Invoice window may exist as long as it is not shown.
            QVERIFY(!Invoice::existing() || !Invoice::existing()->isVisible());
        }
    }
};

KESTOL_TEST(FolioInvoiceTest)
#include "FolioInvoiceTest.moc"
