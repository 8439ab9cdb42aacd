#include "sales/PriceList.h"
#include "SalesFixture.h"
#include "book/Products.h"
#include "ledger/LedgerWindow.h"
#include "reports/PeriodDialogs.h"
#include "reports/ReportWindow.h"
#include "sales/PriceSummary.h"
#include "sales/invoice/Invoice.h"
#include "support/Harness.h"
#include "support/TestRegistry.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace salestest;

namespace {

QStringList records() {
    QStringList out;
    for (const ProductRow& r : LedgerWindow::instance()->book().products.rows())
        out << QStringList{r.description, r.price, r.cost, r.sold, r.pchs, r.incAcct, r.purchAcct}.join(u'|');
    return out;
}

QStringList listRows(const ListBox* list, int columns) {
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << list->cell(r, c);
        out << cells.join(u'|');
    }
    return out;
}

// Two invoices and a folio-free book: Acme buys widgets and bolts, Baker widgets.
void sampleBook() {
    LedgerWindow* main = LedgerWindow::instance();
    addSalesRow("3/2/2026", "Acme", "101", "110", "30.00", "");
    addSalesRow("3/2/2026", "Widget-2-10.00", "101", "4010", "", "20.00");
    addSalesRow("3/2/2026", "Half-inch bolt-4-2.50", "101", "4010", "", "10.00");
    addSalesRow("4/9/2026", "Baker", "102", "110", "15.00", "");
    addSalesRow("4/9/2026", "Widget-1.5-10.00", "102", "4010", "", "15.00");
    main->updatePriceList();
    main->selectedYear = 2026;
}

} // namespace

class PriceListTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        freshBook();
        // The fixture empties the journals in place; the statistics follow them.
        LedgerWindow::instance()->updatePriceList();
    }
    void cleanup() {
        closeSalesWindows();
        for (QWidget* w :
             {static_cast<QWidget*>(PriceList::existing()), static_cast<QWidget*>(PriceSummary::existing()),
              static_cast<QWidget*>(ReportWindow::existing())})
            if (w) w->close();
        QCOMPARE(pendingModalActions(), 0);
    }

    void postingAndDeletingKeepTheStatisticsInMemory() {
        LedgerWindow* main = LedgerWindow::instance();
        // Counting works on the book in memory, whether or not a file is open.
        Invoice* w = newInvoice("3/14/2026", "8", "Ann");
        addItem(w, "2", "Half-inch bolt", "1.25", "4010");
        w->PostButton_Pressed();
        QCOMPARE(records(), QStringList{"Half-inch bolt|1.25||2.0||4010|"});
        Invoice::openForReplace(QStringLiteral("3/14/2026"), QStringLiteral("8"));
        QVERIFY(Invoice::existing());
        QVERIFY(Invoice::existing()->deleteEntry());
        QCOMPARE(records(), QStringList{"Half-inch bolt|1.25||0.0||4010|"});
        main->updatePriceList();
        QCOMPARE(records(), QStringList{});
    }

    void listingAndSearch() {
        sampleBook();
        LedgerWindow::instance()->loadPriceList();
        PriceList* p = PriceList::existing();
        QVERIFY(p && p->isVisible());
        QCOMPARE(listRows(p->Prices, 7),
                 (QStringList{"Half-inch bolt|2.50||4.0||4010|", "Widget|10.00||3.5||4010|"}));
        p->EditField1->setText(QStringLiteral("wi"));
        QCOMPARE(p->Prices->listIndex(), 1);
        p->EditField1->setText(QStringLiteral("wix"));
        QCOMPARE(p->Prices->listIndex(), 1);
        p->EditField1->clear();
        QCOMPARE(p->Prices->listIndex(), 0);
        // Listing again shows each record once.
        LedgerWindow::instance()->loadPriceList();
        QCOMPARE(p->Prices->rowCount(), 2);
        QVERIFY(p->BevelButton1->isVisible() && p->BevelButton1->isEnabled());
        // A sales record hands over no cost and no purchase account.
        QCOMPARE(p->dragPayload(1), QStringLiteral("fromPriceList\tWidget\t10.00\t\t4010\t"));
    }

    void firstLetterScrolls() {
        for (int i = 0; i < 60; ++i)
            addSalesRow("3/2/2026", QStringLiteral("Bolt %1-1-2.00").arg(i, 2, 10, QChar(u'0')), "7", "4010",
                        "", "2.00");
        addSalesRow("3/2/2026", "Widget-1-3.00", "8", "4010", "", "3.00");
        LedgerWindow::instance()->updatePriceList();
        LedgerWindow::instance()->loadPriceList();
        PriceList* p = PriceList::existing();
        p->Prices->setListIndex(0);
        QTest::keyClick(p->Prices, Qt::Key_W);
        // The last product can come up only as far as the list's end allows.
        QVERIFY(p->Prices->rowAt(0) > 0);
        QVERIFY(p->Prices->viewport()->rect().contains(
            p->Prices->visualRect(p->Prices->model()->index(60, 0)).topLeft()));
    }

    void summaryOfAnEmptyList() {
        LedgerWindow::instance()->loadPriceList();
        QString said;
        whenModal([&said](QWidget* d) {
            said = static_cast<FinishedMsg*>(d)->StaticText1->text();
            click(d, QStringLiteral("OKButton"));
        });
        PriceList::existing()->BevelButton1_Pressed();
        QCOMPARE(said, QStringLiteral("The price list is empty."));
        QVERIFY(!PriceSummary::existing());
    }

    void volumeByCustomer() {
        sampleBook();
        LedgerWindow::instance()->loadPriceList();
        PriceList* p = PriceList::existing();
        p->byCustomerVendor->setChecked(true);
        answerNext(QStringLiteral("ReportButton"));
        p->BevelButton1_Pressed();
        ReportWindow* r = ReportWindow::existing();
        QVERIFY(r && r->isVisible());
        QCOMPARE(r->windowTitle(), QStringLiteral("Inventory Volume Detail"));
        QCOMPARE(
            listRows(r->ReportList, 7),
            (QStringList{"Acme|Half-inch bolt|4010|4.0|0.0|10.00|0.00", "Acme|Widget|4010|2.0|0.0|20.00|0.00",
                         "|Totals for Acme||6.0|0.0|30.00|0.00", "||||||",
                         "Baker|Widget|4010|1.5|0.0|15.00|0.00", "|Totals for Baker||1.5|0.0|15.00|0.00"}));
        QVERIFY(!ReportDialog::existing());
    }

    void priceSummaryForAMonthAndExport() {
        sampleBook();
        LedgerWindow::instance()->loadPriceList();
        PriceList* p = PriceList::existing();
        whenModal([](QWidget* d) {
            auto* dialog = static_cast<ReportDialog*>(d);
            dialog->setChoice(1);
            dialog->PopupMenu1->setCurrentText(QStringLiteral("Apr"));
            dialog->YTDbox->setChecked(true);
            click(d, QStringLiteral("ReportButton"));
        });
        p->BevelButton1_Pressed();
        PriceSummary* s = PriceSummary::existing();
        QVERIFY(s && s->isVisible());
        QCOMPARE(listRows(s->ListBox1, 4),
                 (QStringList{"Half-inch bolt|4.0|0.0|4010", "Widget|3.5|0.0|4010"}));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("summary.txt"));
        FileChooserStub chooser;
        chooser.queue(path);
        s->PushButton2_Pressed();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll())
                                      .split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
        QCOMPARE(lines, (QStringList{"Half-inch bolt\t4.0\t0.0\t4010", "Widget\t3.5\t0.0\t4010"}));
        chooser.queue(QString());
        s->PushButton2_Pressed(); // cancelled: nothing said
        s->PushButton1->click();
        QVERIFY(!PriceSummary::existing());
    }
};

KESTOL_TEST(PriceListTest)
#include "PriceListTest.moc"
