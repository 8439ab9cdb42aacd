// Space ticks the Tx box of an item line in every list that has one, at the first press,
// however the keyboard reached the list: the line selected, or the list entered by Tab
// with no line selected (the line the keyboard is on is then selected for it).

#include "app/App.h"
#include "book/Book.h"
#include "ledger/LedgerWindow.h"
#include "purchases/Purchase.h"
#include "sales/Receipts.h"
#include "sales/invoice/Invoice.h"
#include "support/Harness.h"
#include "support/TestRegistry.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QApplication>
#include <QTest>

namespace {
// The window of `kind` in front, with one item line on account 4020 or 520 (neither
// taxable), and its item list.
ListBox* formWithOneLine(const QString& kind, QWidget** window) {
    if (kind == u"invoice") {
        Invoice* w = Invoice::blankOpening(QDate(2026, 3, 14));
        w->Entry->addRow({"1", "Survey", "300.00", "300.00", "4020", "Services", "", ""});
        *window = w;
        return w->Entry;
    }
    if (kind == u"cash receipts") {
        Receipts* w = Receipts::instance();
        w->show();
        w->Entry->addRow({"Survey", "4020", "300.00", "Services", QString()});
        *window = w;
        return w->Entry;
    }
    Purchase* w = Purchase::blankOpening(QDate(2026, 3, 14));
    w->Entry->addRow({"1", "Paper", "5.00", "5.00", "520", "Merchandise", "", ""});
    *window = w;
    return w->Entry;
}
} // namespace

class TaxBoxKeysTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        LedgerWindow* main = LedgerWindow::instance();
        emptyBook(main);
        main->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates");
        main->PurchaseAccts = QStringLiteral("102\t201\t510\t609\t511\t220\t");
        resetSession(main);
        fillChart({{"102", "Cash on Hand"},
                   {"110", "Receivables"},
                   {"201", "Payables"},
                   {"220", "Sales Tax Payable"},
                   {"4020", "Services"},
                   {"520", "Merchandise"}});
    }
    void cleanup() {
        clearModalActions();
        discardOpen<Invoice>();
        discardOpen<Receipts>();
        discardOpen<Purchase>();
        spin();
    }

    void spaceTicksAtTheFirstPress_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("byTab");
        for (const char* kind : {"invoice", "cash receipts", "purchase"}) {
            QTest::addRow("%s, a selected line", kind) << QString::fromLatin1(kind) << false;
            QTest::addRow("%s, reached by Tab", kind) << QString::fromLatin1(kind) << true;
        }
    }
    void spaceTicksAtTheFirstPress() {
        QFETCH(QString, kind);
        QFETCH(bool, byTab);
        QWidget* window = nullptr;
        ListBox* list = formWithOneLine(kind, &window);
        QVERIFY(window);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        if (byTab) {
            list->clearSelection();
            list->setFocus(Qt::TabFocusReason);
        } else {
            list->setFocus();
            list->setListIndex(0);
        }
        pressKey(list, Qt::Key_Space);
        QVERIFY(list->cellCheck(0));
        // A held key's repeats tick nothing more; the next press clears the box.
        pressKey(list, Qt::Key_Space, true);
        QVERIFY(list->cellCheck(0));
        pressKey(list, Qt::Key_Space);
        QVERIFY(!list->cellCheck(0));
    }
};

KESTOL_TEST(TaxBoxKeysTest)
#include "TaxBoxKeysTest.moc"
