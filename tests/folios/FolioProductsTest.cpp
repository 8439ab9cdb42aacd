/*
 * Checks that folio rows do not count as sales in the product statistics. The test puts one sale
 * straight into the Sales journal, tallies it, then posts a folio and replaces, overwrites or
 * deletes it. The records kept in the book must afterwards equal both a fresh tally and the
 * records from before the folio.
 */
#include "FolioFixture.h"

#include "book/Book.h"
#include "book/DateText.h"
#include "book/Folio.h"
#include "book/Money.h"
#include "book/Products.h"
#include "folios/Folio.h"
#include "folios/FolioList.h"
#include "ledger/LedgerWindow.h"
#include "support/Harness.h"
#include "support/ProductRecords.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QTest>

using namespace foliotest;

namespace {

Book& book() {
    return LedgerWindow::instance()->book();
}

// Writes to the book's Sales journal directly, without an invoice window. Lines added here share
// reference 70, so two calls make up one sale.
void addSale(const QString& description, const QString& account, const QString& debit,
             const QString& credit) {
    JournalLine l;
    l.date = parseDate(u"3/1/2026");
    l.description = description;
    l.ref = QStringLiteral("70");
    l.account = account;
    l.debit = readAmount(debit);
    l.credit = readAmount(credit);
    l.jnl = QStringLiteral("Sales");
    book().Sales->appendLine(l);
}

} // namespace

// Folio rows are no sales until they are invoiced: posting, replacing and deleting a
// folio leave the product statistics where counting the journals afresh puts them.
class FolioProductsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(); }
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        closeFolioWindows();
    }

    void statisticsFollowTheFolio_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("post") << "post";
        QTest::newRow("replace") << "replace";
        QTest::newRow("post over a folio") << "overwrite";
        QTest::newRow("delete") << "delete";
    }
    void statisticsFollowTheFolio() {
        QFETCH(QString, action);
        // The sale is a credit on 401, whose description carries product, quantity and price, and
        // the matching debit on receivables under the customer's name.
        addSale(QStringLiteral("Mowing-2.0-30.00"), QStringLiteral("401"), {}, QStringLiteral("60.00"));
        addSale(QStringLiteral("Ann Lee"), QStringLiteral("110"), QStringLiteral("60.00"), {});
        // Brings the product records up to date with the lines just written, giving the starting
        // point for the comparison.
        LedgerWindow::instance()->updatePriceList();
        // One record, 2.0 of Mowing at 30.00; the receivables line makes none.
        const QStringList invoiced{"Mowing|30.00||2.0|"};
        QCOMPARE(countedRecords(book().products), invoiced);

        // Mowing was sold already and Hedges never was, so a folio counted by mistake would raise
        // the first record or add a second.
        Folio* f = folioWith(QStringLiteral("Ann Lee"), {{"3/1/2026", "2.0", "Mowing", "30.00", "401"},
                                                         {"3/2/2026", "1.0", "Hedges", "40.00", "401"}});
        const QString ref = f->Reference->text();
        QVERIFY(f->postfolio());
        // Closed so that the actions below reopen the folio from the journal and not from a window
        // still open.
        closeFolioWindows();
        if (action == u"replace") {
            Folio* back = Folio::openPosted(ref);
            QVERIFY(back);
            FolioItem item = back->Entry->lines()->item(0);
            item.quantity = QStringLiteral("3.0");
            // The credit is a field of its own and has to follow the new quantity: 3.0 at 30.00 is
            // 90.00.
            item.credit = folioLineCredit(item.quantity, item.price);
            back->writeItem(0, item);
            back->totalInvoice();
            QVERIFY(back->postfolio());
        } else if (action == u"overwrite") {
            Folio* other =
                folioWith(QStringLiteral("Ann Lee"), {{"3/3/2026", "1.0", "Mowing", "30.00", "401"}});
            other->Reference->setText(ref);
            // With true it posts over the number in use, although no answer to a question is
            // queued.
            QVERIFY(other->postfolio(true));
        } else if (action == u"delete") {
            Folio* back = Folio::openPosted(ref);
            QVERIFY(back && back->deleteEntry());
        }
        // Unchanged statistics would prove nothing if the folio had not been posted, so its rows
        // must be there except after a delete.
        QVERIFY(!folioLines(*book().Folios, ref).isEmpty() || action == u"delete");
        QCOMPARE(countedRecords(book().products), countedRecords(tallyProducts(book())));
        QCOMPARE(countedRecords(book().products), invoiced);
    }
};

KESTOL_TEST(FolioProductsTest)
#include "FolioProductsTest.moc"
