#include "book/DocumentFigures.h"
#include "book/Folio.h"
#include "book/Invoice.h"
#include "book/PurchaseOrder.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {
// One taxed line of `amount` on each kind of document, the same percent and rate on each.
struct ThreeDocuments {
    InvoiceTotals invoice;
    PurchaseTotals purchase;
    FolioTotals folio;
};

ThreeDocuments totalsOf(Money amount, const QString& discountPercent, const QString& taxRate) {
    InvoiceItem sale;
    sale.amount = amount;
    sale.taxable = true;
    PurchaseItem bought;
    bought.amount = amount;
    bought.taxable = true;
    FolioItem work;
    work.date = QStringLiteral("3/1/2026");
    work.credit = formatMask(amount, Mask::Entry);
    work.taxable = true;
    return {totalInvoice({sale}, discountPercent, taxRate, {}),
            purchaseTotals({bought}, discountPercent, taxRate, {}),
            folioTotals({work}, FolioKind::All, discountPercent, taxRate)};
}
} // namespace

// The invoice, the purchase and the folio work the discount and the tax by one rule:
// exact, rounded once to the cent.
class DocumentFiguresTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The rows a rounding to the ten-thousandth first puts a cent wrong: half a cent
    // just missed, and one just reached.
    void halfCentRows_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("discounted");
        QTest::addColumn<QString>("tax");
        // 8.65 x 6.3 % = 0.54495.
        QTest::newRow("tax 0.54495") << "8.65"
                                     << ""
                                     << "6.3"
                                     << "0.00"
                                     << "0.54";
        // 5.10 x 8.875 % = 0.452625; 0.10 x 5.5 % = 0.0055.
        QTest::newRow("tax 0.452625") << "5.10"
                                      << ""
                                      << "8.875"
                                      << "0.00"
                                      << "0.45";
        QTest::newRow("tax half a cent") << "0.10"
                                         << ""
                                         << "5.5"
                                         << "0.00"
                                         << "0.01";
        // 8.65 x 6.3 % off = 0.54495: 0.54, and 8.11 taxed at 7.25 % = 0.587975, 0.59.
        QTest::newRow("discount 0.54495") << "8.65"
                                          << "6.3"
                                          << "7.25"
                                          << "0.54"
                                          << "0.59";
        // A return: -8.65 at 6.3 % = -0.54495, -0.54.
        QTest::newRow("a return") << "(8.65)"
                                  << ""
                                  << "6.3"
                                  << "0.00"
                                  << "-0.54";
    }
    void halfCentRows() {
        QFETCH(QString, amount);
        QFETCH(QString, discount);
        QFETCH(QString, rate);
        QFETCH(QString, discounted);
        QFETCH(QString, tax);
        const ThreeDocuments d = totalsOf(readAmount(amount), discount, rate);
        QCOMPARE(d.invoice.discount, readAmount(discounted));
        QCOMPARE(d.purchase.discount, readAmount(discounted));
        QCOMPARE(d.folio.discount, readAmount(discounted));
        QCOMPARE(d.invoice.tax, readAmount(tax));
        QCOMPARE(d.purchase.tax, readAmount(tax));
        QCOMPARE(d.folio.tax, readAmount(tax));
        QCOMPARE(documentTax(readAmount(amount) - readAmount(discounted), rate), readAmount(tax));
    }

    // Every amount from 0.01 to 100.00 and every 101st cent on to 2,000.00, discounted
    // and taxed at the common rates: the purchase and the folio show the invoice's figures
    // to the cent. (A rounding to the ten-thousandth first puts about one figure in 200
    // wrong, so the first hundred dollars alone find dozens; the whole range would take
    // minutes under the sanitizers.)
    void sweepAgreesWithTheInvoice_data() {
        QTest::addColumn<QString>("rate");
        for (const char* rate : {"6.3", "7.25", "8.875", "5.5"})
            QTest::newRow(rate) << rate;
    }
    void sweepAgreesWithTheInvoice() {
        QFETCH(QString, rate);
        int wrong = 0;
        QString first;
        for (qint64 cents = 1; cents <= 200000; cents += cents < 10000 ? 1 : 101) {
            const Money amount = Money::fromCents(cents);
            for (const QString& discount : {QString(), rate}) {
                const ThreeDocuments d = totalsOf(amount, discount, rate);
                const bool same = d.purchase.discount == d.invoice.discount &&
                                  d.folio.discount == d.invoice.discount && d.purchase.tax == d.invoice.tax &&
                                  d.folio.tax == d.invoice.tax && d.purchase.taxable == d.invoice.taxable &&
                                  d.folio.taxable == d.invoice.taxable;
                if (!same && wrong++ == 0)
                    first = formatMask(amount, Mask::Entry) +
                            (discount.isEmpty() ? QString() : QStringLiteral(" discounted"));
            }
        }
        QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 figures off, first at %2").arg(wrong).arg(first)));
        // And the invoice's tax is the exact figure rounded once: 8.65 at 6.3 % is 0.54.
        QCOMPARE(totalsOf(readAmount(u"8.65"), {}, QStringLiteral("6.3")).invoice.tax, readAmount(u"0.54"));
    }
};

KESTOL_TEST(DocumentFiguresTest)
#include "DocumentFiguresTest.moc"
