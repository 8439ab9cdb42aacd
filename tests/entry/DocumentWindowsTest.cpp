/*
 * Opens a blank window of each of four document kinds and puts it through one script: the date
 * shown, Return, a refused close, the menu handlers. sharedSteps_data holds what differs by kind,
 * and Qt Test runs sharedSteps once for each row, with init and cleanup around it. A dialog has to
 * be answered while it is up, so each step that raises one first queues a handler with whenModal;
 * the handler passes its findings back through a captured string that is compared afterwards.
 */
#include "EntryFixture.h"

#include "app/App.h"
#include "documents/DocumentWindow.h"
#include "folios/Folio.h"
#include "folios/FolioEntry.h"
#include "ledger/LedgerWindow.h"
#include "purchases/PurchEntry.h"
#include "purchases/Purchase.h"
#include "sales/InvEntry.h"
#include "sales/Receipts.h"
#include "sales/invoice/Invoice.h"
#include "support/Harness.h"
#include "ui/dialogs/Questions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace entrytest;

namespace {
// A blank window of `kind`, as a document window.
DocumentWindow* blank(const QString& kind) {
    const QDate day(2026, 3, 14);
    if (kind == u"invoice") return Invoice::blankOpening(day);
    if (kind == u"purchase") return Purchase::blankOpening(day);
    if (kind == u"folio") return Folio::newFolio(day);
    // Receipts is the fallback: the table's "receipts" ends up here, and so would a misspelled
    // kind.
    return Receipts::blankOpening(day);
}
} // namespace

// The invoice, purchase, folio and cash receipts windows take the steps every document
// window takes alike, each with its own dialogs.
class DocumentWindowsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        LedgerWindow* main = freshBook({{"102", "Cash on Hand"}, {"110", "Receivables"}, {"4010", "Sales"}});
        main->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates");
        main->PurchaseAccts = QStringLiteral("102\t201\t510\t609\t511\t220\t");
    }
    void cleanup() {
        // An answer left over means that a dialog some step counted on never came up.
        QCOMPARE(pendingModalActions(), 0);
        // stopClosing belongs to the application, not to a window, and the script leaves it true,
        // so it is reset before the windows are discarded.
        App::instance()->stopClosing = false;
        discardOpen<Invoice>();
        discardOpen<Purchase>();
        discardOpen<Folio>();
        discardOpen<Receipts>();
        closeEntryWindows();
    }

    void sharedSteps_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("questions"); // the dialog that asks
        QTest::addColumn<QString>("itemDialog");
        QTest::addColumn<bool>("jobList");
        QTest::newRow("invoice") << "invoice"
                                 << "InvMessage"
                                 << "InvEntry" << true;
        QTest::newRow("purchase") << "purchase"
                                  << "InvMessage"
                                  << "PurchEntry" << true;
        QTest::newRow("folio") << "folio"
                               << "InvMessage"
                               << "FolioEntry" << true;
        QTest::newRow("cash receipts") << "receipts"
                                       << "PayMessage"
                                       << "InvEntry" << false;
    }
    void sharedSteps() {
        QFETCH(QString, kind);
        QFETCH(QString, questions);
        QFETCH(QString, itemDialog);
        QFETCH(bool, jobList);
        DocumentWindow* w = blank(kind);
        QVERIFY(w);
        QCOMPARE(w->DateField->text(), QStringLiteral("3/14/2026"));
        QVERIFY(!w->Changed && !w->EditFlag && w->DeleteButton->isHidden());

        // Return opens the window's item dialog for a new item.
        QString opened;
        // Until the dialog runs, opened stays empty, so a Return that opens nothing fails the
        // comparison below.
        whenModal([&opened](QWidget* d) {
            opened = d->objectName();
            click(d, QStringLiteral("CancelButton"));
        });
        QTest::keyClick(w, Qt::Key_Return);
        spin();
        QCOMPARE(opened, itemDialog);

        // Unposted work is asked about in the window's dialog; Cancel keeps the window.
        w->Changed = true;
        QString asked;
        whenModal([&asked](QWidget* d) {
            // Object name and question are joined so that one comparison checks both: for cash
            // receipts, "PayMessage Do you wish to discard this entry?".
            asked = d->objectName() + u' ' + labelText(d, QStringLiteral("StaticText1"));
            click(d, QStringLiteral("CancelButton"));
        });
        w->close();
        spin();
        QCOMPARE(asked, questions + QStringLiteral(" Do you wish to discard this entry?"));
        QVERIFY(w->isVisible() && !w->isClosed());
        QVERIFY(App::instance()->stopClosing);

        // Cash receipts is the one kind expected to have no LedgerJobList handler; all four must
        // have FilePrint.
        QCOMPARE(w->hasMenuHandler(QStringLiteral("LedgerJobList")), jobList);
        QVERIFY(w->hasMenuHandler(QStringLiteral("FilePrint")));
    }
};

KESTOL_TEST(DocumentWindowsTest)
#include "DocumentWindowsTest.moc"
