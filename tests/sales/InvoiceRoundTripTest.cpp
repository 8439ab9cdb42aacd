/*
 * Posts invoices and follows their texts out of the window: into a saved book and back, and into
 * the journal and a printed page. Both tests build their own book, since the class has no init,
 * and set SalesTaxRates on it before the invoice window is made, because a new invoice takes its
 * first rate from that list. What has to be compared later is read from the window before
 * PostButton_Pressed, which closes it.
 */
#include "SalesFixture.h"

#include "app/App.h"
#include "book/Products.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "sales/invoice/Invoice.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace salestest;

// A posted invoice is saved with the book and comes back whole.
class InvoiceRoundTripTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() { closeSalesWindows(); }

    void saveAndReopen() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Round Trip.ldg"));
        LedgerWindow* main = freshBook();
        LedgerWindow::instance()->SalesTaxRates = {QStringLiteral("State-6.5"),
                                                   QStringLiteral("County-7.25")};
        Invoice* w =
            newInvoice(QStringLiteral("3/14/2026"), QStringLiteral("1043"), QStringLiteral("Harbour Supply"));
        addItem(w, "3", "Widget", "30", "4010");
        addItem(w, "1", "Fitting", "45.50", "4020");
        w->Discount->setText(QStringLiteral("10"));
        w->Discount_FocusLost();
        // The argument is the whole name-rate entry of the list; it puts County and 7.25 in place
        // of State, the first rate, with which the window started.
        w->SalesTaxBtn_MenuSelected(QStringLiteral("County-7.25"));
        w->Paid->setText(QStringLiteral("100"));
        w->Paid_FocusLost();
        w->CheckBox1->setChecked(true);
        w->AddressField->setPlainText(QStringLiteral("12 Elm Street\nSpringfield"));
        w->JobRef->setText(QStringLiteral("77"));
        // The amounts behind this value: 135.50 less 13.55 is 121.95, the tax on 81.00 is 5.87,
        // and 100.00 paid leaves a balance of 27.82.
        const SalesInvoice posted = w->value();
        const QString balance = w->Balance->text();
        w->PostButton_Pressed();
        QVERIFY(salesBalanced());
        const QStringList rows = salesColumn(JnlBox::Description);

        FileChooserStub chooser;
        // The stub needs its answer queued before SaveFile runs, and the check on the path shows
        // that the book went where the chooser said.
        chooser.queue(path);
        main->SaveFile(main->windowTitle(), true);
        QVERIFY(QFile::exists(path));

        main = openBookFile(path);
        App::instance()->openFlag = false;
        QCOMPARE(salesColumn(JnlBox::Description), rows);
        // An invoice posted before the product statistics are first needed is counted
        // once, by their first count from the journals as they now are.
        Invoice* next =
            newInvoice(QStringLiteral("3/20/2026"), QStringLiteral("1044"), QStringLiteral("Harbour Supply"));
        addItem(next, "2", "Widget", "30", "4010");
        next->PostButton_Pressed();
        QStringList products;
        for (const ProductRow& r : main->book().currentProducts().rows())
            products << r.description + u'|' + r.price + u'|' + r.sold;
        // Widget counts 3 from the saved invoice and 2 from the new one. Counting the new invoice
        // at its posting and again from the journal would give 7.0.
        QCOMPARE(products, (QStringList{"Fitting|45.50|1.0", "Widget|30.00|5.0"}));

        Invoice* r = Invoice::openForReplace(QStringLiteral("3/14/2026"), QStringLiteral("1043"));
        QVERIFY(r);
        QCOMPARE(r->value(), posted);
        QCOMPARE(r->Balance->text(), balance);
        // A rate read back from the journal shows its name without the colon that a choice from
        // the menu adds.
        QCOMPARE(r->StaticText16->text(), QStringLiteral("County"));
    }

    // Every tax rate posts and prints in one form, whether it is the book's first rate
    // or chosen from the tax menu (whose caption carries a colon): "name-rate" and
    // "name @ rate%:".
    void everyRatePostsAndPrintsInOneForm_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("posted");
        QTest::addColumn<QString>("printed");
        QTest::newRow("the first rate") << QString() << "Maine Sales Tax-5.5"
                                        << "Maine Sales Tax @ 5.5%:";
        QTest::newRow("chosen from the menu") << "Maine Meals and Lodging Tax (Prepared Food)-8"
                                              << "Maine Meals and Lodging Tax (Prepared Food)-8"
                                              << "Maine Meals and Lodging Tax (Prepared Food) @ 8%:";
    }
    void everyRatePostsAndPrintsInOneForm() {
        QFETCH(QString, chosen);
        QFETCH(QString, posted);
        QFETCH(QString, printed);
        TempAppData data;
        freshBook();
        LedgerWindow::instance()->SalesTaxRates = {
            QStringLiteral("Maine Sales Tax-5.5"),
            QStringLiteral("Maine Meals and Lodging Tax (Prepared Food)-8")};
        Invoice* w =
            newInvoice(QStringLiteral("3/14/2026"), QStringLiteral("1043"), QStringLiteral("Harbour Supply"));
        addItem(w, "1", "Widget", "100", "4010");
        w->Entry->setCellCheck(0, true);
        // With nothing chosen, the first rate of the list stays in force.
        if (!chosen.isEmpty()) w->SalesTaxBtn_MenuSelected(chosen);
        w->totalInvoice();
        PdfTarget pdf(data.path(QStringLiteral("taxed.pdf")));
        QVERIFY(w->printInvoice());
        // simplified() turns line breaks and runs of spaces into single spaces, so a long name
        // wrapped on the page still matches. The printing comes ahead of the posting because it
        // needs the window open.
        const QString text = pdf.text().simplified();
        w->PostButton_Pressed();
        QVERIFY(salesColumn(JnlBox::Description).contains(posted));
        QVERIFY2(text.contains(printed), qPrintable(text));
    }
};

KESTOL_TEST(InvoiceRoundTripTest)
#include "InvoiceRoundTripTest.moc"
