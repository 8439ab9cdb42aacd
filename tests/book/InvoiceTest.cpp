/*
 * Checks sales invoices from the line amount up to the journal rows and back. Invoices are built
 * by composed from short texts, totalled by totalInvoice, posted by postInvoice and read again by
 * invoiceFromLines, with one set of accounts for all of them. The account of a row decides its
 * part in the invoice, so these numbers must differ from the 4010 of the items. The tests hold two
 * rules together: posted rows balance, and rows that are read and posted again come out the same.
 * invoiceReadsWhole tells whether an entry can make that trip without loss.
 */
#include "book/Invoice.h"
#include "book/DateText.h"
#include "book/SalesTaxRates.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// Items written "amount[T]" separated by ";": "90.00T;45.50" is a taxable line of 90.00
// and an untaxed one of 45.50.
QVector<InvoiceItem> items(const QString& described) {
    // The helper gives each item the quantity 1.0 and a price equal to its amount, so quantity
    // times price agrees with the amount.
    QVector<InvoiceItem> out;
    // Splitting an empty text yields one empty part, which would become an item. The early return
    // keeps "no items" possible.
    if (described.isEmpty()) return out;
    int n = 0;
    for (QString part : described.split(u';')) {
        InvoiceItem i;
        i.taxable = part.endsWith(u'T');
        // The mark has to go before the amount is read, or "90.00T" would reach readAmount.
        if (i.taxable) part.chop(1);
        i.amount = readAmount(part);
        i.quantity = QStringLiteral("1.0");
        i.price = formatMask(i.amount, Mask::Entry);
        // Numbered from 1 in the order written, so a row can be traced to its item.
        i.description = QStringLiteral("Item %1").arg(++n);
        i.account = QStringLiteral("4010");
        i.title = QStringLiteral("Sales");
        out.append(i);
    }
    return out;
}

// The settings are one text with tabs between its fields. The first six are the reserved accounts;
// of these the postings below use 102 for payments, 110 for the balance, 410 for the discount and
// 220 for tax.
const InvoiceAccounts kAccounts =
    InvoiceAccounts::fromSettings(QStringLiteral("102\t110\t410\t609\t411\t220\t7.25\tVAToff\tnoFolioDates"));

QString titleOf(const QString& account) {
    return QStringLiteral("Title ") + account;
}

// Each row as "account debit/credit" with the cells' amounts, e.g. "4010 /90.00".
QStringList rowSummary(const JournalLines& lines) {
    // Cells 3, 4 and 5 are account, debit and credit. An empty cell stays empty in the summary, so
    // "4010 /90.00" is a credit and "102 90.00/" a debit.
    QStringList out;
    for (const JournalLine& l : lines) {
        const QStringList c = l.cells(true);
        out.append(c[3] + u' ' + c[4] + u'/' + c[5]);
    }
    return out;
}

SalesInvoice composed(const QString& itemSpec, const QString& discount, const QString& rate,
                      const QString& paid) {
    SalesInvoice inv;
    inv.date = QDate(2026, 3, 14);
    inv.reference = QStringLiteral("1043");
    inv.customer = QStringLiteral("Harbour Supply Co.");
    inv.job = QStringLiteral("77");
    inv.street = QStringLiteral("12 Elm Street");
    inv.city = QStringLiteral("Springfield, IL 62704");
    inv.items = items(itemSpec);
    inv.discountPercent = discount;
    // The name ends in a colon on purpose: a caption from the tax menu has one, and the posting
    // must leave it out.
    inv.taxName = QStringLiteral("County:");
    inv.taxRate = rate;
    inv.paid = readAmount(paid);
    return inv;
}

} // namespace

class InvoiceTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void totals_data() {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("paid");
        // total, discount, net, taxable, tax, balance
        QTest::addColumn<QStringList>("expected");
        // 10 % of 135.50 is 13.55, leaving 121.95. The taxable line gives 90.00 x 0.9 = 81.00,
        // taxed at 7.25 % with 5.8725, shown as 5.87. Less the 100.00 paid, 27.82 remains.
        QTest::newRow("worked example")
            << "90.00T;45.50"
            << "10"
            << "7.25"
            << "100" << QStringList{"135.50", "13.55", "121.95", "81.00", "5.87", "27.82"};
        QTest::newRow("no discount, no tax, overpaid")
            << "80.00"
            << ""
            << ""
            << "100" << QStringList{"80.00", "0.00", "80.00", "0.00", "0.00", "(20.00)"};
        // 50.00 - 12.00 = 38.00. The return carries the T too, so it also lowers the taxable sales
        // and with them the tax.
        QTest::newRow("return line counts with its sign")
            << "50.00T;(12.00)T"
            << ""
            << "10"
            << "" << QStringList{"38.00", "0.00", "38.00", "38.00", "3.80", "41.80"};
        // A negative percent is a surcharge: the discount is (5.00), and taking it off raises the
        // net to 105.00.
        QTest::newRow("negative discount")
            << "100.00"
            << "(5)"
            << ""
            << "" << QStringList{"100.00", "(5.00)", "105.00", "0.00", "0.00", "105.00"};
        QTest::newRow("zero total") << ""
                                    << "10"
                                    << "7"
                                    << "" << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
        // 5 % of 0.10 is 0.005, exactly half a cent, and goes up to 0.01.
        QTest::newRow("tax half cent rounds up")
            << "0.10T"
            << ""
            << "5"
            << "" << QStringList{"0.10", "0.00", "0.10", "0.10", "0.01", "0.11"};
        // The same amount with its sign turned must give the same figures with their signs turned,
        // so a return cancels its sale to the cent.
        QTest::newRow("negative half cent rounds away from zero")
            << "(0.10)T"
            << ""
            << "5"
            << "" << QStringList{"(0.10)", "0.00", "(0.10)", "(0.10)", "(0.01)", "(0.11)"};
        // 0.015 rounds to 0.02, and the net is the total less this rounded discount: 0.13.
        QTest::newRow("discount half cent")
            << "0.15"
            << "10"
            << ""
            << "" << QStringList{"0.15", "0.02", "0.13", "0.00", "0.00", "0.13"};
        // The taxable sales are the lines less the percent, not less the rounded discount:
        // 158.25 x 0.9 = 142.425, shown 142.43 beside the net of 142.42 (15.825 off rounds
        // to 15.83); taxed at 5 %, 7.12125.
        QTest::newRow("every line taxable: the taxable sales follow the percent")
            << "100.00T;58.25T"
            << "10"
            << "5"
            << "" << QStringList{"158.25", "15.83", "142.42", "142.43", "7.12", "149.54"};
        // 0.05 x 0.9 = 0.045, shown 0.05.
        QTest::newRow("the taxable lines less the percent")
            << "0.05T;0.10"
            << "10"
            << ""
            << "" << QStringList{"0.15", "0.02", "0.13", "0.05", "0.00", "0.13"};
        // 3.33 % of 33.33 is 1.109889, shown as 1.11. The taxable 32.22 gives a tax of 3.222,
        // shown as 3.22.
        QTest::newRow("tax on the taxable figure after the discount")
            << "33.33T"
            << "3.33"
            << "10"
            << "" << QStringList{"33.33", "1.11", "32.22", "32.22", "3.22", "35.44"};
    }
    void totals() {
        QFETCH(QString, items);
        QFETCH(QString, discount);
        QFETCH(QString, rate);
        QFETCH(QString, paid);
        QFETCH(QStringList, expected);
        // The fetched variable is also called items and hides the helper, which is why the helper
        // needs the leading colons.
        const InvoiceTotals t = totalInvoice(::items(items), discount, rate, readAmount(paid));
        const QStringList shown{formatMask(t.total, Mask::Entry), formatMask(t.discount, Mask::Entry),
                                formatMask(t.net, Mask::Entry),   formatMask(t.taxable, Mask::Entry),
                                formatMask(t.tax, Mask::Entry),   formatMask(t.balance, Mask::Entry)};
        QCOMPARE(shown, expected);
        QCOMPARE(t.itemCount, int(::items(items).size()));
        // Both flags follow whether a percent was typed, not whether it came to an amount: a rate
        // of 7 on an invoice without items still counts as having tax.
        QCOMPARE(t.hasTax, !rate.isEmpty());
        QCOMPARE(t.hasDiscount, !discount.isEmpty());
    }

    void lineAmounts_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::newRow("whole") << "3.0"
                               << "30.00"
                               << "90.00";
        // 1.125 x 2.375 = 2.671875. The factors keep their three decimals and the product alone is
        // rounded.
        QTest::newRow("fractions") << "1.125"
                                   << "2.375"
                                   << "2.67";
        QTest::newRow("return") << "-1.0"
                                << "12.50"
                                << "(12.50)";
        // 0.333 x 3.00 = 0.999, which rounds to 1.00. With the quantity at two decimals it would
        // be 0.99.
        QTest::newRow("third") << "0.333"
                               << "3.00"
                               << "1.00";
        QTest::newRow("half cent") << "0.5"
                                   << "0.01"
                                   << "0.01";
        QTest::newRow("large") << "1000.0"
                               << "9999999.99"
                               << "9999999990.00";
    }
    void lineAmounts() {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        QCOMPARE(formatMask(lineAmount(quantity, price), Mask::Entry), amount);
    }

    void discountPercent() {
        // The percent comes back as a Money value with two decimals: 333 cents stand for 3.33 %.
        QCOMPARE(discountPercentFor(Money::fromWhole(10), Money::fromWhole(300)), Money::fromCents(333));
        // -15.00 on 300.00 is -5.00 %, so a surcharge typed as an amount gets its percent as well.
        QCOMPARE(discountPercentFor(Money::fromCents(-1500), Money::fromWhole(300)), Money::fromCents(-500));
        // No percent gives an amount on a zero total.
        QVERIFY(!discountPercentFor(Money::fromWhole(10), Money()).has_value());
    }

    void posting_data() {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("unpaid") << "90.00T;45.50"
                                << ""
                                << ""
                                << "" << QStringList{"4010 /90.00", "4010 /45.50", "110 135.50/"};
        // Nothing is left to pay, so no row is written on receivables.
        QTest::newRow("paid in full") << "90.00"
                                      << ""
                                      << ""
                                      << "90" << QStringList{"4010 /90.00", "102 90.00/"};
        // The rows come in a fixed order: items, discount, tax, payment, balance. Debits of 13.55
        // + 100.00 + 27.82 and credits of 90.00 + 45.50 + 5.87 both make 141.37.
        QTest::newRow("partly paid, discount and tax")
            << "90.00T;45.50"
            << "10"
            << "7.25"
            << "100" << QStringList{"4010 /90.00", "4010 /45.50", "410 13.55/",
                                    "220 /5.87",   "102 100.00/", "110 27.82/"};
        // The payment is posted in full and not cut to the 80.00 due. The other 20.00 stays with
        // the customer as a credit.
        QTest::newRow("overpaid: the excess is a credit on receivables")
            << "80.00"
            << ""
            << ""
            << "100" << QStringList{"4010 /80.00", "102 100.00/", "110 /20.00"};
        // The return is a debit of 12.00 on the sales account. It is not netted against the 50.00,
        // so both items can be read back.
        QTest::newRow("return line on the debit side")
            << "50.00;(12.00)"
            << ""
            << ""
            << "" << QStringList{"4010 /50.00", "4010 12.00/", "110 38.00/"};
        QTest::newRow("zero line posts nothing") << "50.00;0.00"
                                                 << ""
                                                 << ""
                                                 << "" << QStringList{"4010 /50.00", "110 50.00/"};
        QTest::newRow("negative discount") << "100.00"
                                           << "(5)"
                                           << ""
                                           << "" << QStringList{"4010 /100.00", "410 /5.00", "110 105.00/"};
        // Each row changes sides against a normal sale: sales are debited and the customer is
        // credited.
        QTest::newRow("refund of a returned sale") << "(40.00)"
                                                   << ""
                                                   << ""
                                                   << "" << QStringList{"4010 40.00/", "110 /40.00"};
        // Neither items nor payment: the result is an empty list, not a balance row of zero.
        QTest::newRow("nothing at all") << ""
                                        << ""
                                        << ""
                                        << "" << QStringList{};
    }
    void posting() {
        QFETCH(QString, items);
        QFETCH(QString, discount);
        QFETCH(QString, rate);
        QFETCH(QString, paid);
        QFETCH(QStringList, rows);
        const SalesInvoice inv = composed(items, discount, rate, paid);
        const JournalLines lines = postInvoice(inv, kAccounts, titleOf);
        QCOMPARE(rowSummary(lines), rows);
        // Rounding happens separately for discount, tax and balance, so the sum of the rows is
        // checked in each case.
        QVERIFY(isBalanced(lines));
        for (const JournalLine& l : lines) {
            QCOMPARE(l.date, inv.date);
            QCOMPARE(l.ref, inv.reference);
            QCOMPARE(l.jnl, QStringLiteral("Sales"));
            const QStringList c = l.cells(true);
            // Every amount cell is empty or above zero.
            for (int cell : {4, 5})
                QVERIFY(c[cell].isEmpty() || readAmount(c[cell]) > Money());
        }
    }

    void postedCells() {
        const JournalLines lines =
            postInvoice(composed("90.00T;45.50", "10", "7.25", "100"), kAccounts, titleOf);
        QCOMPARE(lines.size(), 6);
        const QStringList item = lines[0].cells(true);
        // An item row packs description, quantity and price into one text with hyphens between
        // them. invoiceFromLines has to take the same text apart again.
        QCOMPARE(item[1], QStringLiteral("Item 1-1.0-90.00"));
        // An item brings its own title. The rows the posting adds get theirs from titleOf, as
        // "Title 410" below shows.
        QCOMPARE(item[7], QStringLiteral("Sales"));
        QCOMPARE(item[8], secondsKey(QDate(2026, 3, 14)));
        QCOMPARE(item[10], QStringLiteral("77"));
        QCOMPARE(lines[2].description, QStringLiteral("Sales Discount-10"));
        QCOMPARE(lines[2].title, QStringLiteral("Title 410"));
        // The colon of the caption a tax menu choice gives is no part of the tax's name.
        QCOMPARE(lines[3].description, QStringLiteral("County-7.25"));
        // The tax row also records the sales it was worked out on, 90.00 x 0.9 = 81.00.
        QCOMPARE(lines[3].taxable, QStringLiteral("81.00"));
        // Payment and balance rows both bear the customer's name, so it can be read from the rows
        // even if one of the two is missing.
        QCOMPARE(lines[4].description, QStringLiteral("Harbour Supply Co."));
        QCOMPARE(lines[5].street, QStringLiteral("12 Elm Street"));
        QCOMPARE(lines[5].city, QStringLiteral("Springfield, IL 62704"));
        // Only the balance row carries the address.
        QVERIFY(lines[4].street.isEmpty());
    }

    void readBack_data() {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("paid");
        QTest::newRow("unpaid") << "90.00;45.50"
                                << ""
                                << ""
                                << "";
        QTest::newRow("discount, tax, part paid") << "90.00T;45.50"
                                                  << "10"
                                                  << "7.25"
                                                  << "100";
        // 100.00 less 5 % is 95.00, which is what was paid. There is then no balance row for the
        // reading to rely on.
        QTest::newRow("paid in full, with a discount") << "90.00;10.00"
                                                       << "5"
                                                       << ""
                                                       << "95";
        QTest::newRow("overpaid") << "80.00"
                                  << ""
                                  << ""
                                  << "100";
        // Without a rate there is no tax row, so the taxable mark must be kept in the item rows
        // themselves.
        QTest::newRow("taxed lines without tax") << "90.00T;45.50T"
                                                 << ""
                                                 << ""
                                                 << "";
        // 50.00 - 12.00 - 20.00 leaves 18.00 due. The return has to come back as a negative item
        // although its row holds a positive debit.
        QTest::newRow("return line") << "50.00;(12.00)"
                                     << ""
                                     << ""
                                     << "20";
    }
    void readBack() {
        QFETCH(QString, items);
        QFETCH(QString, discount);
        QFETCH(QString, rate);
        QFETCH(QString, paid);
        SalesInvoice inv = composed(items, discount, rate, paid);
        const JournalLines lines = postInvoice(inv, kAccounts, titleOf);
        SalesInvoice back = invoiceFromLines(lines, kAccounts);
        // What the rows cannot carry: the tax name of an invoice without tax, and the colon
        // of a caption the tax menu gave.
        if (!rate.isEmpty()) QCOMPARE(back.taxName, taxNameOf(inv.taxName));
        back.taxName = inv.taxName;
        // Comparing the totals before the whole invoice makes a wrong figure show as such, not as
        // a mere difference between two invoices.
        QCOMPARE(back.totals(), inv.totals());
        QCOMPARE(back, inv);
        // Posting what was read back writes the same rows.
        QCOMPARE(postInvoice(back, kAccounts, titleOf), lines);
        QVERIFY(invoiceReadsWhole(lines, kAccounts));
    }

    // Rows the window would merge into one field make the entry unfit for replacing.
    void rowsTheWindowCannotShow_data() {
        QTest::addColumn<QString>("extraAccount");
        QTest::addColumn<QString>("extraDescription");
        QTest::addColumn<QString>("extraTaxable");
        QTest::addColumn<bool>("whole");
        QTest::newRow("a second payment") << "102"
                                          << "Harbour Supply Co."
                                          << "" << false;
        QTest::newRow("a second balance row") << "110"
                                              << "Harbour Supply Co."
                                              << "" << false;
        QTest::newRow("a second tax row") << "220"
                                          << "State-6.5"
                                          << "10.00" << false;
        QTest::newRow("a second discount") << "410"
                                           << "Sales Discount-2"
                                           << "" << false;
        // Items are a list in the window, so a further one has a place to go. The other roles have
        // one field each.
        QTest::newRow("one more item") << "4010"
                                       << "Extra-1-5.00"
                                       << "" << true;
    }
    void rowsTheWindowCannotShow() {
        QFETCH(QString, extraAccount);
        QFETCH(QString, extraDescription);
        QFETCH(QString, extraTaxable);
        QFETCH(bool, whole);
        JournalLines lines = postInvoice(composed("90.00T;45.50", "10", "7.25", "100"), kAccounts, titleOf);
        QVERIFY(invoiceReadsWhole(lines, kAccounts));
        // Copied from an item row, so date, reference and journal match the entry. The account set
        // next gives the row its role.
        JournalLine extra = lines.first();
        extra.account = extraAccount;
        extra.description = extraDescription;
        extra.taxable = extraTaxable;
        // The added 5.00 leaves the rows out of balance, and one more item still counts as whole:
        // the check looks at which rows there are, not at their sum.
        extra.credit = Money::fromWhole(5);
        lines.append(extra);
        QCOMPARE(invoiceReadsWhole(lines, kAccounts), whole);
    }

    void unitPrices() {
        QCOMPARE(unitPrice(Money::fromWhole(10), Money::fromWhole(3)), Money::fromCents(333));
        QCOMPARE(unitPrice(Money::fromCents(-1000), Money::fromWhole(4)), Money::fromCents(-250));
        // A quantity of zero gives a price of zero instead of a division by it.
        QCOMPARE(unitPrice(Money::fromWhole(10), Money()), Money());
        // 10000 units make a quantity of one, so the price equals the amount even where it is
        // large.
        QCOMPARE(unitPrice(Money::fromWhole(1234567), Money::fromUnits(10000)), Money::fromWhole(1234567));
    }

    // No text breaks the row it goes into; a negative price keeps the item readable.
    void safeCells() {
        SalesInvoice inv = composed("(12.50)", "", "", "");
        inv.customer = QStringLiteral("Ann\tB\nC");
        inv.street = QStringLiteral("1 Elm\tSt");
        // A tab separates the cells of a row and a line break ends it, so each becomes a blank
        // when posted. The hyphen is harmless and stays.
        inv.items[0].description = QStringLiteral("T-shirt\tred");
        inv.items[0].price = QStringLiteral("(12.50)");
        const JournalLines lines = postInvoice(inv, kAccounts, titleOf);
        // A price in parentheses adds no hyphen of its own. Taken apart from the right, the text
        // gives (12.50), then 1.0, and the rest with its hyphen is the description.
        QCOMPARE(lines[0].description, QStringLiteral("T-shirt red-1.0-(12.50)"));
        QCOMPARE(lines[1].description, QStringLiteral("Ann B C"));
        QCOMPARE(lines[1].street, QStringLiteral("1 Elm St"));
        const SalesInvoice back = invoiceFromLines(lines, kAccounts);
        QCOMPARE(back.items[0].description, QStringLiteral("T-shirt red"));
        QCOMPARE(back.items[0].price, QStringLiteral("(12.50)"));
    }

    void nextNumber_data() {
        QTest::addColumn<QStringList>("refs");
        QTest::addColumn<QString>("next");
        QTest::newRow("none") << QStringList{} << "1";
        QTest::newRow("largest, not last") << QStringList{"17", "40", "12"} << "41";
        QTest::newRow("fraction cut") << QStringList{"17.9"} << "18";
        // The digits a reference begins with count and the rest is dropped: "12B" is 12.
        QTest::newRow("leading number") << QStringList{"12B"} << "13";
        // None of these gives a number above zero, so the count starts at 1. "A17" does not count
        // as 17, because its digits do not come first.
        QTest::newRow("no number") << QStringList{"A17", "", "0", "-3"} << "1";
        // Exact at every length (2^53 is 9007199254740992).
        QTest::newRow("sixteen digits") << QStringList{"9007199254740992"} << "9007199254740993";
        // 9223372036854775807 is the largest signed 64-bit number and has no successor in that
        // type, and the longer one does not fit at all. Both are left out, so 12 is the largest
        // that counts.
        QTest::newRow("the largest whole number passed over")
            << QStringList{"12", "9223372036854775807", "99999999999999999999999"} << "13";
        // "2E3" is read as a number with an exponent, 2000, and not as a leading 2 with letters
        // after it.
        QTest::newRow("an exponent") << QStringList{"2E3"} << "2001";
    }
    void nextNumber() {
        QFETCH(QStringList, refs);
        QFETCH(QString, next);
        QCOMPARE(nextReferenceNumber(refs), next);
    }

    void settings() {
        // The order is that of the settings text, with the tax rate after the six accounts left
        // out.
        QCOMPARE(kAccounts.reserved(), (QStringList{"102", "110", "410", "609", "411", "220"}));
        QVERIFY(!kAccounts.folioDates);
        // The last field decides on the folio dates. The empty rate before it must keep its place,
        // or the fields behind it would shift.
        QVERIFY(InvoiceAccounts::fromSettings(QStringLiteral("1\t2\t3\t4\t5\t6\t\tVATon\tuseFolioDates"))
                    .folioDates);
        // Settings that were never written give empty account numbers, and reading them must not
        // depend on the fields being there.
        QVERIFY(InvoiceAccounts::fromSettings(QString()).reserved().join(QString()).isEmpty());
    }
};

KESTOL_TEST(InvoiceTest)
#include "InvoiceTest.moc"
