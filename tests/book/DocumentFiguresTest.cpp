#include "book/DocumentFigures.h"
#include "book/DynamicBudget.h"
#include "book/Folio.h"
#include "book/Invoice.h"
#include "book/InvoiceAccounts.h"
#include "book/JobDetail.h"
#include "book/LedgerQuery.h"
#include "book/MonthBudget.h"
#include "book/MonthToMonth.h"
#include "book/ProductVolume.h"
#include "book/PurchaseOrder.h"
#include "book/SalesTaxReport.h"
#include "book/StatementFigures.h"
#include "book/YearEnd.h"
#include "support/BookRows.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// The figures a document's totals block shows, in cents.
struct Shown {
    qint64 discount = 0, net = 0, taxable = 0, tax = 0, balance = 0;
    bool operator==(const Shown&) const = default;
};

QString centsText(qint64 cents) {
    return formatMask(Money::fromCents(cents), u"0.00;-0.00");
}

QString shownText(const Shown& s) {
    return QStringLiteral("discount %1 net %2 taxable %3 tax %4 balance %5")
        .arg(centsText(s.discount), centsText(s.net), centsText(s.taxable), centsText(s.tax),
             centsText(s.balance));
}

Shown shown(Money discount, Money net, Money taxable, Money tax, Money balance) {
    return {discount.units() / 100, net.units() / 100, taxable.units() / 100, tax.units() / 100,
            balance.units() / 100};
}

// n / d rounded half away from zero; d above zero.
qint64 roundedDivision(qint64 n, qint64 d) {
    return n < 0 ? -((-2 * n + d) / (2 * d)) : (2 * n + d) / (2 * d);
}

// The rule as the totals are meant to work it, in whole numbers: amounts in cents, the
// percent and the rate in thousandths of a percent (8.875 % is 8875). The taxable figure
// is the taxable lines less the percent, never rounded before it is taxed; the discount,
// the taxable figure and the tax are each rounded once from their exact values. A folio
// whose total is 0.00 shows no tax.
Shown worked(qint64 taxed, qint64 untaxed, qint64 percent, qint64 rate, bool folio) {
    constexpr qint64 Whole = 100000; // 100 % in thousandths of a percent
    const qint64 total = taxed + untaxed;
    Shown s;
    s.discount = roundedDivision(total * percent, Whole);
    s.net = total - s.discount;
    s.taxable = roundedDivision(taxed * (Whole - percent), Whole);
    s.tax = folio && total == 0 ? 0 : roundedDivision(taxed * (Whole - percent) * rate, Whole * Whole);
    s.balance = s.net + s.tax;
    return s;
}

// A document's lines: one taxed and one untaxed, with their taxable marks; a line of
// 0.00 is left out.
QList<std::pair<Money, bool>> linesOf(Money taxed, Money untaxed) {
    QList<std::pair<Money, bool>> lines;
    if (!taxed.isZero()) lines.append({taxed, true});
    if (!untaxed.isZero()) lines.append({untaxed, false});
    return lines;
}

// A document of those lines, of each kind.
SalesInvoice invoiceOf(Money taxed, Money untaxed, const QString& percent, const QString& rate) {
    SalesInvoice inv;
    inv.date = QDate(2026, 3, 10);
    inv.reference = QStringLiteral("5028");
    inv.customer = QStringLiteral("Ann Lee");
    for (const auto& [amount, taxable] : linesOf(taxed, untaxed)) {
        InvoiceItem item;
        item.quantity = QStringLiteral("1");
        item.description = QStringLiteral("Work");
        item.price = formatMask(amount, u"0.00;-0.00");
        item.amount = amount;
        item.account = taxable ? QStringLiteral("4010") : QStringLiteral("4020");
        item.taxable = taxable;
        inv.items.append(item);
    }
    inv.discountPercent = percent;
    inv.taxName = QStringLiteral("State");
    inv.taxRate = rate;
    return inv;
}

PurchaseOrder purchaseOf(Money taxed, Money untaxed, const QString& percent, const QString& rate) {
    PurchaseOrder p;
    p.date = QDate(2026, 3, 10);
    p.ref = QStringLiteral("77");
    p.supplier = QStringLiteral("Mill Supply");
    for (const auto& [amount, taxable] : linesOf(taxed, untaxed)) {
        PurchaseItem item;
        item.quantity = QStringLiteral("1.0");
        item.description = QStringLiteral("Stock");
        item.price = formatMask(amount, u"0.00;-0.00");
        item.amount = amount;
        item.account = taxable ? QStringLiteral("5010") : QStringLiteral("6100");
        item.taxable = taxable;
        p.items.append(item);
    }
    p.discountPercent = percent;
    p.taxName = QStringLiteral("State");
    p.taxRate = rate;
    return p;
}

FolioDocument folioOf(Money taxed, Money untaxed, const QString& percent, const QString& rate) {
    FolioDocument f;
    f.date = QStringLiteral("3/10/2026");
    f.reference = QStringLiteral("F28");
    f.customer = QStringLiteral("Ann Lee");
    for (const auto& [amount, taxable] : linesOf(taxed, untaxed)) {
        FolioItem line;
        line.date = QStringLiteral("3/1/2026");
        line.quantity = QStringLiteral("1.0");
        line.description = QStringLiteral("Work");
        line.price = formatMask(amount, Mask::Entry);
        line.credit = formatMask(amount, Mask::Entry);
        line.account = taxable ? QStringLiteral("4010") : QStringLiteral("4020");
        line.completed = true;
        line.taxable = taxable;
        f.lines.append(line);
    }
    f.discount = percent;
    f.taxName = QStringLiteral("State");
    f.taxRate = rate;
    return f;
}

Shown shownBy(const InvoiceTotals& t) {
    return shown(t.discount, t.net, t.taxable, t.tax, t.balance);
}
Shown shownBy(const PurchaseTotals& t) {
    return shown(t.discount, t.net, t.taxable, t.tax, t.balance);
}
Shown shownBy(const FolioTotals& t) {
    // The folio's figures are the texts of its labels.
    return shown(readAmount(t.discountText), readAmount(t.netText), readAmount(t.taxableText),
                 readAmount(t.taxText), readAmount(t.balanceText));
}
Shown shownBy(const FolioDocument& f) {
    return shownBy(folioTotals(f.lines, FolioKind::All, f.discount, f.taxRate));
}

const InvoiceAccounts kSalesAccounts =
    InvoiceAccounts::fromSettings(QStringLiteral("102\t110\t410\t609\t411\t220\t5.5\tVAToff\tnoFolioDates"));
const PurchaseAccounts kPurchaseAccounts =
    PurchaseAccounts::fromRecord(QStringLiteral("102\t201\t510\t609\t511\t220\t"));
const FolioAccounts kFolioAccounts{"102", "110", "410", "220"};

QString titleOf(const QString& account) {
    return QStringLiteral("Account ") + account;
}

// The amount the rows of `account` move, debits less credits.
Money movedOn(const JournalLines& rows, const QString& account) {
    Money sum;
    for (const JournalLine& l : rows)
        if (l.account == account) sum += l.debit - l.credit;
    return sum;
}

// Each row, as its cells show it, holds one amount above zero, but for a discount row
// that keeps its percent; with `emptyAllowed`, none is allowed as well (a folio's
// customer row carries its address at a balance of 0.00).
bool amountsAboveZero(const JournalLines& rows, bool emptyAllowed = false) {
    return std::all_of(rows.begin(), rows.end(), [emptyAllowed](const JournalLine& l) {
        const QStringList cells = l.cells(false);
        const Money debit = readAmount(cells.value(4)), credit = readAmount(cells.value(5));
        if (debit.isNegative() || credit.isNegative()) return false;
        if (debit.isZero() && credit.isZero())
            return emptyAllowed || l.description.startsWith(u"Sales Discount-") ||
                   l.description.startsWith(u"Purchases Discount-");
        return debit.isZero() || credit.isZero();
    });
}

} // namespace

// The invoice, the purchase and the folio work the discount and the tax by one rule:
// the taxable lines less the percent, exact, taxed and rounded once to the cent.
class DocumentFiguresTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Documents worked by hand.
    void workedDocuments_data() {
        QTest::addColumn<QString>("taxed");
        QTest::addColumn<QString>("untaxed");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("taxable");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("folioTax"); // a folio totalling 0.00 shows no tax
        // Total 138.78, 5 % off: 6.939 is 6.94, net 131.84; 25.36 x 0.95 = 24.092, taxed at
        // 5.5 % 1.32506: 1.33, balance 133.17 (a share of the rounded discount, 24.09,
        // gives 1.32 and 133.16).
        QTest::newRow("folio F28 billed") << "25.36"
                                          << "113.42"
                                          << "5"
                                          << "5.5"
                                          << "6.94"
                                          << "131.84"
                                          << "24.09"
                                          << "1.33"
                                          << "1.33";
        // Total 28.98, 2.5 % off: 0.7245 is 0.72, net 28.26; 28.62 x 0.975 = 27.9045, taxed
        // 1.5347475: 1.53 (the share of 0.72, 0.71, leaves 27.91 and taxes 1.54).
        QTest::newRow("purchase 28.62 taxed") << "28.62"
                                              << "0.36"
                                              << "2.5"
                                              << "5.5"
                                              << "0.72"
                                              << "28.26"
                                              << "27.90"
                                              << "1.53"
                                              << "1.53";
        // Taxed throughout: 25.36 at 5 % off is 1.268, 1.27, net 24.09; the tax is that of
        // the exact 24.092, 1.32506, 1.33, not of the net.
        QTest::newRow("all taxed") << "25.36"
                                   << "0.00"
                                   << "5"
                                   << "5.5"
                                   << "1.27"
                                   << "24.09"
                                   << "24.09"
                                   << "1.33"
                                   << "1.33";
        // A return beside a sale of the same amount: total 0.00, so the discount is 0.00;
        // the percent still lowers the return: -32.18 x 0.6667 = -21.454406, taxed at
        // 5.5 % -1.17999233: -1.18 (the whole return taxed would be -1.77).
        QTest::newRow("return beside a sale") << "(32.18)"
                                              << "32.18"
                                              << "33.33"
                                              << "5.5"
                                              << "0.00"
                                              << "0.00"
                                              << "-21.45"
                                              << "-1.18"
                                              << "0.00";
        // 8.65 x 6.3 % off = 0.54495: 0.54; 8.65 x 0.937 = 8.10505, taxed at 7.25 %
        // 0.587616...: 0.59.
        QTest::newRow("discount 0.54495") << "8.65"
                                          << "0.00"
                                          << "6.3"
                                          << "7.25"
                                          << "0.54"
                                          << "8.11"
                                          << "8.11"
                                          << "0.59"
                                          << "0.59";
        // No discount: 8.65 x 6.3 % = 0.54495, 0.54; 0.10 x 5.5 % = 0.0055, 0.01.
        QTest::newRow("tax 0.54495") << "8.65"
                                     << "0.00"
                                     << ""
                                     << "6.3"
                                     << "0.00"
                                     << "8.65"
                                     << "8.65"
                                     << "0.54"
                                     << "0.54";
        QTest::newRow("tax half a cent") << "0.10"
                                         << "0.00"
                                         << ""
                                         << "5.5"
                                         << "0.00"
                                         << "0.10"
                                         << "0.10"
                                         << "0.01"
                                         << "0.01";
        // A return alone: -8.65 at 6.3 % = -0.54495, -0.54.
        QTest::newRow("a return") << "(8.65)"
                                  << "0.00"
                                  << ""
                                  << "6.3"
                                  << "0.00"
                                  << "-8.65"
                                  << "-8.65"
                                  << "-0.54"
                                  << "-0.54";
        // A discount below zero raises the taxable lines: 40.00 at -10 % is 44.00, 3.52 at 8 %.
        QTest::newRow("negative percent") << "40.00"
                                          << "10.00"
                                          << "(10)"
                                          << "8"
                                          << "-5.00"
                                          << "55.00"
                                          << "44.00"
                                          << "3.52"
                                          << "3.52";
        // A discount that comes to 0.00 still lowers the taxable lines: 0.61 x 0.5 % =
        // 0.00305, 0.00; 0.24 x 0.995 = 0.2388, taxed at 6.25 % 0.014925: 0.01 (0.02 on
        // the whole 0.24).
        QTest::newRow("a discount of 0.00") << "0.24"
                                            << "0.37"
                                            << "0.5"
                                            << "6.25"
                                            << "0.00"
                                            << "0.61"
                                            << "0.24"
                                            << "0.01"
                                            << "0.01";
        // A return beside a sale: -49.64 x 0.85 = -42.194, taxed at 8.875 % -3.7447175:
        // -3.74 (the whole return taxed would be -4.41).
        QTest::newRow("return beside a sale at 15 %") << "(49.64)"
                                                      << "49.64"
                                                      << "15"
                                                      << "8.875"
                                                      << "0.00"
                                                      << "0.00"
                                                      << "-42.19"
                                                      << "-3.74"
                                                      << "0.00";
    }
    void workedDocuments() {
        QFETCH(QString, taxed);
        QFETCH(QString, untaxed);
        QFETCH(QString, percent);
        QFETCH(QString, rate);
        QFETCH(QString, discount);
        QFETCH(QString, net);
        QFETCH(QString, taxable);
        QFETCH(QString, tax);
        QFETCH(QString, folioTax);
        const Money t = readAmount(taxed), u = readAmount(untaxed);
        const Shown expected = shown(readAmount(discount), readAmount(net), readAmount(taxable),
                                     readAmount(tax), readAmount(net) + readAmount(tax));
        Shown expectedFolio = expected;
        expectedFolio.tax = readAmount(folioTax).units() / 100;
        expectedFolio.balance = expected.net + expectedFolio.tax;
        QCOMPARE(shownText(shownBy(invoiceOf(t, u, percent, rate).totals())), shownText(expected));
        QCOMPARE(shownText(shownBy(purchaseTotals(purchaseOf(t, u, percent, rate)))), shownText(expected));
        QCOMPARE(shownText(shownBy(folioOf(t, u, percent, rate))), shownText(expectedFolio));
    }

    // The rows each document posts carry the figures it shows, balance, and read back to
    // a document showing the same figures.
    void postedAsShown_data() { workedDocuments_data(); }
    void postedAsShown() {
        QFETCH(QString, taxed);
        QFETCH(QString, untaxed);
        QFETCH(QString, percent);
        QFETCH(QString, rate);
        const Money t = readAmount(taxed), u = readAmount(untaxed);

        const SalesInvoice invoice = invoiceOf(t, u, percent, rate);
        const InvoiceTotals it = invoice.totals();
        const JournalLines sold = postInvoice(invoice, kSalesAccounts, titleOf);
        QVERIFY(isBalanced(sold));
        QVERIFY(amountsAboveZero(sold));
        QCOMPARE(movedOn(sold, kSalesAccounts.discounts), it.discount);
        QCOMPARE(movedOn(sold, kSalesAccounts.taxPayable), -it.tax);
        QCOMPARE(movedOn(sold, kSalesAccounts.receivables), it.balance);
        // The percent is kept by the discount row, also one whose discount comes to 0.00:
        // re-opened, each document shows the same figures.
        QCOMPARE(shownText(shownBy(invoiceFromLines(sold, kSalesAccounts).totals())), shownText(shownBy(it)));

        const PurchaseOrder purchase = purchaseOf(t, u, percent, rate);
        const PurchaseTotals pt = purchaseTotals(purchase);
        const JournalLines bought = postPurchase(purchase, kPurchaseAccounts, QStringLiteral("220"), titleOf);
        QVERIFY(isBalanced(bought));
        QVERIFY(amountsAboveZero(bought));
        QCOMPARE(movedOn(bought, kPurchaseAccounts.discounts), -pt.discount);
        QCOMPARE(movedOn(bought, QStringLiteral("220")), pt.tax);
        QCOMPARE(movedOn(bought, kPurchaseAccounts.payables), -pt.balance);
        QCOMPARE(shownText(shownBy(
                     purchaseTotals(purchaseFromLines(bought, kPurchaseAccounts, QStringLiteral("220"))))),
                 shownText(shownBy(pt)));

        const FolioDocument folio = folioOf(t, u, percent, rate);
        const FolioTotals ft = folioTotals(folio.lines, FolioKind::All, folio.discount, folio.taxRate);
        const FolioPosting worked = postFolio(folio, kFolioAccounts, titleOf);
        QVERIFY2(worked.ok(), qPrintable(worked.error));
        QVERIFY(rowsImbalance(worked.rows).isZero());
        QVERIFY(amountsAboveZero(worked.rows, true));
        QCOMPARE(movedOn(worked.rows, kFolioAccounts.discounts), ft.discount);
        QCOMPARE(movedOn(worked.rows, kFolioAccounts.taxPayable), -ft.tax);
        QCOMPARE(movedOn(worked.rows, kFolioAccounts.receivables), ft.balance);
        QCOMPARE(shownText(shownBy(folioFromRows(worked.rows, kFolioAccounts))), shownText(shownBy(ft)));
    }

    // Every amount from 0.01 to 30.00 and every 211th cent on to 2,000.00, taxed beside
    // an untaxed line and as a return beside a sale of the same amount, at the common
    // rates and percents: each document shows, to the cent, the figures the rule above
    // works in whole numbers. (A taxable figure rounded before it is taxed puts about one
    // figure in sixty wrong, so the first thirty dollars alone find a hundred.) Each rate
    // sweeps in three stretches, each well within the sanitizer build's time limit.
    void sweepFollowsTheRule_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<qint64>("rateThousandths");
        QTest::addColumn<qint64>("firstCents");
        QTest::addColumn<qint64>("lastCents");
        QTest::addColumn<qint64>("step");
        const QList<std::pair<QString, qint64>> rates{
            {"5.5", 5500}, {"6.3", 6300}, {"7.25", 7250}, {"8.875", 8875}};
        for (const auto& [rate, thousandths] : rates) {
            QTest::addRow("%s, 0.01 to 14.99", qPrintable(rate))
                << rate << thousandths << qint64(1) << qint64(1499) << qint64(1);
            QTest::addRow("%s, 15.00 to 29.99", qPrintable(rate))
                << rate << thousandths << qint64(1500) << qint64(2999) << qint64(1);
            QTest::addRow("%s, 30.00 to 2,000.00 by 2.11", qPrintable(rate))
                << rate << thousandths << qint64(3000) << qint64(200000) << qint64(211);
        }
    }
    void sweepFollowsTheRule() {
        QFETCH(QString, rate);
        QFETCH(qint64, rateThousandths);
        QFETCH(qint64, firstCents);
        QFETCH(qint64, lastCents);
        QFETCH(qint64, step);
        const QList<std::pair<QString, qint64>> percents{
            {QString(), 0}, {"2.5", 2500}, {"5", 5000}, {"33.33", 33330}};
        int wrong = 0;
        QString first;
        for (qint64 cents = firstCents; cents <= lastCents; cents += step) {
            // A taxed line beside an untaxed one, and a taxed return beside a sale.
            for (const auto& [taxed, untaxed] :
                 {std::pair{cents, (cents * 37) % 3001}, std::pair{-cents, cents}}) {
                const Money t = Money::fromCents(taxed), u = Money::fromCents(untaxed);
                for (const auto& [percent, thousandths] : percents) {
                    const Shown rule = worked(taxed, untaxed, thousandths, rateThousandths, false);
                    const Shown folioRule = worked(taxed, untaxed, thousandths, rateThousandths, true);
                    const Shown invoice = shownBy(invoiceOf(t, u, percent, rate).totals());
                    const Shown purchase = shownBy(purchaseTotals(purchaseOf(t, u, percent, rate)));
                    const Shown folio = shownBy(folioOf(t, u, percent, rate));
                    if ((invoice != rule || purchase != rule || folio != folioRule) && wrong++ == 0)
                        first = QStringLiteral(
                                    "%1 taxed, %2 untaxed, %3 %% off: rule %4; invoice %5; purchase %6; "
                                    "folio %7")
                                    .arg(centsText(taxed), centsText(untaxed), percent, shownText(rule),
                                         shownText(invoice), shownText(purchase), shownText(folio));
                }
            }
        }
        QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 documents off, first %2").arg(wrong).arg(first)));
    }

    // Every document of a sweep, posted, re-opened from its rows and posted again
    // unchanged, writes the rows it wrote, the percent of a discount that comes to 0.00
    // included: every amount from 0.01 to 2.00 (where a small percent of the total comes
    // to 0.00) and every 199th cent on to 300.00, taxed beside an untaxed line and as a
    // return beside a sale (a total of 0.00), at a small and at common percents and two
    // rates.
    void replacedUnchangedChangesNoRow_data() {
        QTest::addColumn<QString>("rate");
        QTest::newRow("5.5") << "5.5";
        QTest::newRow("8.875") << "8.875";
    }
    void replacedUnchangedChangesNoRow() {
        QFETCH(QString, rate);
        const QStringList percents{QString(), "0.5", "5", "33.33"};
        int changed = 0, documents = 0;
        QString first;
        auto compare = [&](const JournalLines& posted, const JournalLines& again, const QString& what) {
            ++documents;
            if (posted != again && changed++ == 0) first = what;
        };
        for (qint64 cents = 1; cents <= 30000; cents += cents < 200 ? 1 : 199) {
            for (const auto& [taxed, untaxed] :
                 {std::pair{cents, (cents * 37) % 3001}, std::pair{-cents, cents}}) {
                const Money t = Money::fromCents(taxed), u = Money::fromCents(untaxed);
                for (const QString& percent : percents) {
                    const QString what = QStringLiteral("%1 taxed, %2 untaxed, %3 percent off")
                                             .arg(centsText(taxed), centsText(untaxed), percent);
                    const JournalLines sold =
                        postInvoice(invoiceOf(t, u, percent, rate), kSalesAccounts, titleOf);
                    compare(sold,
                            postInvoice(invoiceFromLines(sold, kSalesAccounts), kSalesAccounts, titleOf),
                            QStringLiteral("invoice ") + what);
                    const JournalLines bought = postPurchase(
                        purchaseOf(t, u, percent, rate), kPurchaseAccounts, QStringLiteral("220"), titleOf);
                    compare(bought,
                            postPurchase(purchaseFromLines(bought, kPurchaseAccounts, QStringLiteral("220")),
                                         kPurchaseAccounts, QStringLiteral("220"), titleOf),
                            QStringLiteral("purchase ") + what);
                    const JournalLines folio =
                        postFolio(folioOf(t, u, percent, rate), kFolioAccounts, titleOf).rows;
                    compare(folio,
                            postFolio(folioFromRows(folio, kFolioAccounts), kFolioAccounts, titleOf).rows,
                            QStringLiteral("folio ") + what);
                }
            }
        }
        QVERIFY2(changed == 0, qPrintable(QStringLiteral("%1 of %2 documents changed, first %3")
                                              .arg(changed)
                                              .arg(documents)
                                              .arg(first)));
    }

    // The discount rows that keep a percent move nothing, and every report passes over
    // them: a book with them shows what the book without them shows, in the statements,
    // the month-to-month and budget reports, the queries, the account detail, the job
    // detail, the sales tax report, the product volume and the closing trial balance.
    void aKeptPercentChangesNoReport() {
        const QStringList sales{"Sales|3/10/2024|Work-1.0-0.24|5028|4010||0.24|Tx|J1",
                                "Sales|3/10/2024|State-6.25|5028|220||0.01|0.24",
                                "Sales|3/10/2024|Ann Lee|5028|110|0.25||||",
                                "Purchases|3/12/2024|Stock-1.0-0.24|77|5010|0.24||Tx|J1",
                                "Purchases|3/12/2024|State-6.25|77|220|0.01||0.24",
                                "Purchases|3/12/2024|Mill Supply|77|201||0.25",
                                "Cash|3/15/2024|Ann Lee|9|110||0.25",
                                "Cash|3/20/2024|Walk-in|10|4020||5.00"};
        // Accounts the book's other rows never name, so the rows alone would bring them in.
        const QStringList percents{"Sales|3/10/2024|Sales Discount-0.5|5028|410||||J1",
                                   "Purchases|3/12/2024|Purchases Discount-0.5|77|510||||J1",
                                   "Folios|3/11/2024|Sales Discount-0.5|F28|410"};
        Book without, with;
        for (Book* b : {&without, &with}) {
            b->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates");
            b->PurchaseAccts = QStringLiteral("102\t201\t510\t609\t511\t220\t");
            putRows(*b, sales);
        }
        putRows(with, percents);
        QVERIFY(with.Sales->typedRow(3).keepsOnlyAPercent());

        using Texts = QList<QStringList>;
        auto reports = [](const Book& b) {
            QList<Texts> out;
            const StatementJournals others{b.Sales, b.General, b.Purchases, b.Retail};
            out << trialBalanceFigures(*b.Cash, others, {}, QString()).rows;
            out << trialBalanceFigures(*b.Cash, others, {3, false, 2024}, QString()).rows;
            out << incomeStatementFigures({b.Cash, b.Sales, b.General, b.Purchases, b.Retail},
                                          {0, false, 2024}, QString())
                       .rows;
            out << balanceSheetFigures(*b.Cash, others, 12, 2024, QString()).rows;
            Texts months;
            for (const MonthRow& r : monthToMonth(*b.Cash, others, *b.chart, 2024).rows)
                months << r.cells;
            out << months;
            Texts budget;
            for (const MonthBudgetRow& r : monthBudget({b.Cash, b.Sales, b.General, b.Purchases, b.Retail},
                                                       *b.chart, 3, 2024, QDate(2024, 3, 31), QString())
                                               .rows)
                budget << r.cells;
            out << budget;
            out << dynamicBudget(*b.Cash, others).cells(QString());
            for (const QString& field : QStringList{"Description", "Account", "Memo/Job#", "Journal"}) {
                for (const QString& value :
                     QStringList{"Sales Discount", "Purchases Discount", "410", "510", "J1", "Sales"}) {
                    Texts rows;
                    for (const ReportRow& r :
                         fieldQuery(b, LedgerQuery{field, value, {}, 2024, {}, {}, {}}).rows)
                        rows << r.cells;
                    out << rows;
                }
            }
            const LedgerQuery year{"Account", "All", {}, 2024, QDate(2024, 12, 31), {}, {}};
            Texts detail;
            for (const ReportRow& r : accountDetail(b, year, accountDetailPeriod(b, year)).rows)
                detail << r.cells;
            out << detail;
            Texts job;
            for (const ReportRow& r : jobDetailReport(b, "J1", "Job One", QString(), {}).rows)
                job << r.cells;
            out << job;
            out << salesTaxReport({b.Sales, b.Purchases, b.Retail, b.General}, "220",
                                  SalesTaxPeriod::fromWord("All", 2024), true, QString())
                       .rows;
            const QVector<QStringList> volume = volumeByCustomerVendor(b, volumePeriod("All", false, 2024));
            out << Texts(volume.cbegin(), volume.cend());
            Texts worksheet;
            for (const ClosingAccount& a :
                 closeYear(b, QDate(2025, 1, 1), ClosingAccounts{"301", "Capital", "110", "201"})
                     .worksheet.accounts)
                worksheet << QStringList{a.account, a.title, journalAmount(a.debit), journalAmount(a.credit)};
            out << worksheet;
            // The statements' forms over sort lines.
            const QStringList bankLines = b.Cash->sortLines(SortKey::Account);
            QStringList otherLines;
            for (const Journal* j : others)
                otherLines += j->sortLines(SortKey::Account);
            out << trialBalanceFigures(bankLines, otherLines, {}, QString()).rows;
            out << balanceSheetFigures(bankLines, otherLines, 12, 2024, QString()).rows;
            out << incomeStatementFigures(bankLines + otherLines, {0, false, 2024}, QString()).rows;
            return out;
        };
        const QList<Texts> expected = reports(without);
        const QList<Texts> shown = reports(with);
        QCOMPARE(shown.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QVERIFY2(!expected.at(i).isEmpty() || i >= 7, qPrintable(QString::number(i)));
            QCOMPARE(shown.at(i), expected.at(i));
        }
    }
};

KESTOL_TEST(DocumentFiguresTest)
#include "DocumentFiguresTest.moc"
