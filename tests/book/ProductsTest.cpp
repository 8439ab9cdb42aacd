/*
 * Checks that product counts kept row by row, rebuilt from the journals and held by the book
 * agree, and that the volume and price reports give the right figures from the same kind of rows.
 * An item row carries its product in the description as name-quantity-price, and its journal code
 * decides whether it counts as sold, bought or not at all. Tallies are compared through the texts
 * of productRecords, reports through their cells joined by a bar. Each test builds its own book or
 * tally, so nothing carries over. Several tests share the rows of fillBook, so a changed row there
 * changes expected figures in all of them.
 */
#include "book/Products.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "book/ProductVolume.h"
#include "book/Text.h"
#include "support/ProductRecords.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <algorithm>
#include <cmath>

namespace {

// Appends one row "date|description|ref|acct|debit|credit|code" to a journal of the
// book; a trailing "|x" sets its check mark.
void addRow(Book& book, Journal* journal, const QString& text) {
    // QStringList::value gives an empty string past the end, so a row may leave out the check mark
    // or other trailing parts. A description must not contain a bar itself, because everything
    // after it would move one field on.
    const QStringList f = text.split(u'|');
    JournalLine l;
    l.date = parseDate(f.value(0));
    l.description = f.value(1);
    l.ref = f.value(2);
    l.account = f.value(3);
    l.debit = readAmount(f.value(4));
    l.credit = readAmount(f.value(5));
    l.jnl = f.value(6);
    l.cleared = f.value(7) == u"x";
    // The cell layout depends on the kind of journal, so the cells are made for the journal that
    // receives them. A line laid out for Sales cannot simply be appended elsewhere.
    journal->appendRow(ListRow{l.cells(journal->isSales()), l.cleared});
    Q_UNUSED(book);
}

// A small book: two customers, a cash sale, a vendor, a folio.
void fillBook(Book& b) {
    // The rows that name a customer or vendor are posted at accounts listed here: Acme at 1200,
    // Walk-in at 1000, Zenith at 2000. The item rows are at 4010 and 5010, which are in neither
    // list.
    b.InvoiceAccts = QStringLiteral("1000\t1200");
    b.PurchaseAccts = QStringLiteral("5000\t2000");
    b.chart->appendRow(ListRow{{"4010", "Product sales", "", ""}, false});
    b.chart->appendRow(ListRow{{"5010", "Cost of goods", "", ""}, false});
    // Invoice 101 to Acme, invoice 102 to Baker, both in March 2026.
    addRow(b, b.Sales, "3/2/2026|Acme|101|1200|30.00||Sales");
    // Two Widgets at 10.00 make 20.00, and with the bolts' 10.00 the items add up to the 30.00 on
    // Acme's row. The hyphen in "Half-inch bolt" also tests that a name may contain the separator.
    addRow(b, b.Sales, "3/2/2026|Widget-2-10.00|101|4010||20.00|Sales");
    addRow(b, b.Sales, "3/2/2026|Half-inch bolt-4-2.50|101|4010||10.00|Sales");
    addRow(b, b.Sales, "3/9/2026|Baker-Smith|102|1200|15.00||Sales");
    addRow(b, b.Sales, "3/9/2026|Widget-1.5-10.00|102|4010||15.00|Sales");
    // A cash sale in April.
    addRow(b, b.Retail, "4/3/2026|Walk-in|7|1000|12.00||Cash");
    addRow(b, b.Retail, "4/3/2026|Widget-1-12.00|7|4010||12.00|Cash");
    // A purchase from Zenith, ref 101 like Acme's invoice.
    addRow(b, b.Purchases, "3/5/2026|Zenith|101|2000||36.00|Purchases");
    addRow(b, b.Purchases, "3/5/2026|Widget-6-6.00|101|5010|36.00||Purchases");
    // A folio line done, one not done.
    addRow(b, b.Folios, "3/20/2026|Widget-3-10.00|F1|4010||30.00|Folios|x");
    // Only the marked folio row enters the price summary: its 3 Widgets are part of the 7.5
    // expected there, while these 5 are not. The tally and the volume report leave out both.
    addRow(b, b.Folios, "3/21/2026|Widget-5-10.00|F2|4010||50.00|Folios");
}

// The volume report's rows for a period of 2026, each row's cells joined by "|".
QStringList volumeRows(const Book& b, const QString& period) {
    QStringList rows;
    // Year to date is off here, so a month's name selects that month alone.
    for (const QStringList& r : volumeByCustomerVendor(b, volumePeriod(period, false, 2026)))
        rows << r.join(u'|');
    return rows;
}

} // namespace

class ProductsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A record's text has seven parts: name, sale price, cost, count sold, count bought, sales
    // account, purchase account. A record fills either the sale parts or the cost parts, so
    // "Widget||6.00||6.0||520" means 6 bought at 6.00, posted to 520.
    void countingAndUncounting_data() {
        QTest::addColumn<QStringList>("steps"); // "+code|description|account" or "-code|description"
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a sale") << QStringList{"+Sales|Widget-2.0-10.00|401"}
                                << QStringList{"Widget|10.00||2.0||401|"};
        // Sales and Cash both count as sold, and the same name and price share a record: 2.0 + 0.5
        // = 2.5. The later row's account 402 does not replace 401.
        QTest::newRow("retail joins, account kept")
            << QStringList{"+Sales|Widget-2.0-10.00|401", "+Cash|Widget-0.5-10.00|402"}
            << QStringList{"Widget|10.00||2.5||401|"};
        // The price is part of the key as text, not as a number, so "10" and "10.00" stay two
        // records. Purchases at 6.00 join into one, 5 + 1 = 6.0, and keep account 520 from the
        // first row.
        QTest::newRow("each price and cost its own record")
            << QStringList{"+Sales|Widget-2-10.00|401", "+Sales|Widget-1-10|401",
                           "+Purchases|Widget-5-6.00|520", "+Purchases|Widget-1-6.00|521"}
            << QStringList{"Widget||6.00||6.0||520", "Widget|10||1.0||401|", "Widget|10.00||2.0||401|"};
        // A row needs both a quantity and a price that read as numbers, and the price must not be
        // zero. In "Widget--10.00" the quantity between the last two hyphens is empty, so nothing
        // is counted.
        QTest::newRow("no item, no count")
            << QStringList{"+Sales|Freight|401", "+Sales|Widget-2-|401", "+Sales|Widget-2-0.00|401",
                           "+Sales|Widget-2-abc|401", "+Sales|Widget--10.00|401"}
            << QStringList{};
        // The description is split at its last two hyphens, and whatever stands before them is the
        // name. Splitting from the left would read "inch bolt" as the quantity.
        QTest::newRow("hyphens stay in the name")
            << QStringList{"+Purchases|Half-inch bolt-10-0.25|520", "+Sales|T-shirt-2-9.99|401"}
            << QStringList{"Half-inch bolt||0.25||10.0||520", "T-shirt|9.99||2.0||401|"};
        QTest::newRow("quotes in the name") << QStringList{"+Sales|O'Brien \"Widget\"-1-5.00|401"}
                                            << QStringList{"O'Brien \"Widget\"|5.00||1.0||401|"};
        // 1 - 2 = -1.0 is kept as it is. Holding the count at zero would lose the difference when
        // the missing row is counted later.
        QTest::newRow("uncounting below zero keeps the record")
            << QStringList{"+Sales|Widget-1-10.00|401", "-Sales|Widget-2-10.00"}
            << QStringList{"Widget|10.00||-1.0||401|"};
        // Uncounting needs the same name, the same price text and the same side. Here one step
        // differs in price and the other is a purchase, so neither touches the record of the sale.
        QTest::newRow("uncounting without a record changes nothing")
            << QStringList{"+Sales|Widget-1-10.00|401", "-Sales|Widget-1-9.00", "-Purchases|Widget-1-10.00"}
            << QStringList{"Widget|10.00||1.0||401|"};
        QTest::newRow("other journals are passed over")
            << QStringList{"+Bank|Widget-1-10.00|401", "+General|Widget-1-10.00|401",
                           "+Folios|Widget-1-10.00|401"}
            << QStringList{};
        QTest::newRow("folio rows neither count nor uncount")
            << QStringList{"+Sales|Widget-3-10.00|401", "-Folios|Widget-1-10.00"}
            << QStringList{"Widget|10.00||3.0||401|"};
        QTest::newRow("two decimals kept")
            << QStringList{"+Sales|Bolt-0.25-1.00|401", "+Sales|Bolt-0.5-1.00|401"}
            << QStringList{"Bolt|1.00||0.75||401|"};
    }
    void countingAndUncounting() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        ProductTally tally;
        for (const QString& step : steps) {
            // The sign is taken off before splitting, which leaves code, description and account
            // in that order. Steps that uncount carry no account, because remove finds its record
            // without one.
            const QStringList f = step.mid(1).split(u'|');
            if (step.startsWith(u'+'))
                tally.add(f.at(1), f.value(2), f.at(0));
            else
                tally.remove(f.at(1), f.at(0));
        }
        QCOMPARE(productRecords(tally), expected);
    }

    // The stored count text is made directly on every save; it must read as the count
    // mask does.
    void countTextMatchesTheCountMask_data() {
        QTest::addColumn<double>("count");
        // Row labels come from QString::number with its six significant digits, so a failure
        // labelled 1e+06 is the value 999999.99. The label is for display only; the full double is
        // what gets tested.
        for (const double v : {0.0, 1.0, 1.5, 2.25, 0.01, 0.1, 10.05, 12345.67, 999999.99, -0.5, -3.25, -0.01,
                               6.0, 100.0, 1.0 / 3.0, 2.675})
            QTest::newRow(qPrintable(QString::number(v))) << v;
    }
    void countTextMatchesTheCountMask() {
        QFETCH(double, count);
        // Both functions must receive a value already rounded to hundredths, so that only their
        // way of writing is compared. A third becomes 0.33 first.
        const double hundredths = std::round(count * 100.0) / 100.0;
        QCOMPARE(countText(hundredths), formatMask(hundredths, Mask::Quantity));
    }

    void rebuildEqualsTheSumOfCounts() {
        Book b;
        fillBook(b);
        ProductTally counted;
        // Every row of every journal is offered to the tally, customer, vendor and folio rows
        // included. The result is right only if add passes over those rows itself: Widget at 10.00
        // comes to 2 + 1.5 = 3.5, without the folio's 3 and 5.
        for (const Journal* j : b.journals())
            for (const ListRow& r : j->rows())
                counted.add(r.cells.value(Journal::Description), r.cells.value(Journal::Acct),
                            r.cells.value(Journal::Jnl));
        QCOMPARE(productRecords(counted), productRecords(tallyProducts(b)));
        QCOMPARE(productRecords(counted),
                 (QStringList{"Half-inch bolt|2.50||4.0||4010|", "Widget||6.00||6.0||5010",
                              "Widget|10.00||3.5||4010|", "Widget|12.00||1.0||4010|"}));
        // Removing and posting an entry again comes back to the same statistics.
        for (const ListRow& r : b.Sales->rows())
            counted.remove(r.cells.value(Journal::Description), r.cells.value(Journal::Jnl));
        // In between, the sales records stand at zero: bolts 4.0 - 4.0 and Widget 3.5 - 3.5.
        // Counting the rows again must restore the counts and also the accounts, while the
        // purchase and the cash sale are not touched.
        for (const ListRow& r : b.Sales->rows())
            counted.add(r.cells.value(Journal::Description), r.cells.value(Journal::Acct),
                        r.cells.value(Journal::Jnl));
        QCOMPARE(productRecords(counted), productRecords(tallyProducts(b)));
        // The book keeps them and forgets them with its rows.
        b.products = counted;
        b.clear();
        QVERIFY(b.products.isEmpty());
    }

    // The rebuild reads the usual figures ("2", "2.5", "10.00") itself and hands every
    // other form to the general readings; both must count as a row counted alone does,
    // each record with the account of its first row in journal order (Sales, Purchases,
    // Retail), however the rows are spread over the journals.
    void rebuildReadsEveryFormAsARowAlone_data() {
        QTest::addColumn<QStringList>("rows"); // "journal|code|description|account"
        QTest::addColumn<QStringList>("expected");
        // A bare point at either end of a number is accepted: "2." is 2 and ".5" is one half. The
        // price "10." reads as ten but keeps its own text, and so its own record beside "10.00".
        QTest::newRow("plain figures")
            << QStringList{"Sales|Sales|Widget-2-10.00|401", "Sales|Sales|Widget-2.-10.|401",
                           "Sales|Sales|Widget-.5-10.00|401"}
            << QStringList{"Widget|10.||2.0||401|", "Widget|10.00||2.5||401|"};
        // The quantities come to 2.125 + 0.001 = 2.126, shown as 2.13, while the price keeps all
        // four decimals because its text is part of the key.
        QTest::newRow("three decimals of quantity, four of price")
            << QStringList{"Sales|Sales|Bolt-2.125-0.0125|401", "Sales|Sales|Bolt-0.001-0.0125|401"}
            << QStringList{"Bolt|0.0125||2.13||401|"};
        // A price of 0.00001 is treated like zero although it has a figure other than 0, so it
        // makes no item.
        QTest::newRow("a price that reads as zero")
            << QStringList{"Sales|Sales|Bolt-1-0.0000|401", "Sales|Sales|Bolt-1-0.00001|401",
                           "Sales|Sales|Bolt-1-000|401"}
            << QStringList{};
        // Brackets mean a negative quantity and an exponent is read: 2 - 1 + 10 = 11.0 at price
        // "1.00". A plus sign or a trailing blank in the price stays in the key and makes a
        // separate record.
        QTest::newRow("figures in other forms")
            << QStringList{"Sales|Sales|Nut- 2-1.00|401",  "Sales|Sales|Nut-(1)-1.00|401",
                           "Sales|Sales|Nut-1e1-1.00|401", "Sales|Sales|Nut-1-+1.00|401",
                           "Sales|Sales|Nut-1-1.00 |401",  "Sales|Sales|Nut-1-1.000005|401"}
            << QStringList{"Nut|+1.00||1.0||401|", "Nut|1.00||11.0||401|", "Nut|1.00 ||1.0||401|",
                           "Nut|1.000005||1.0||401|"};
        // Digits of other scripts, a second point and a lone point are no numbers. The last row
        // does count: an empty name is allowed, so "-1-1" is one piece at price 1 with no name.
        QTest::newRow("no number, no count")
            << QStringList{"Sales|Sales|Nut-1x-1.00|401",
                           "Sales|Sales|Nut-1-1.0.0|401",
                           QString::fromUtf8("Sales|Sales|Nut-\u0662-1.00|401"),
                           "Sales|Sales|Nut-1.2.3-1|401",
                           "Sales|Sales|Nut-.-1|401",
                           "Sales|Sales|-1-1|401"}
            << QStringList{"|1||1.0||401|"};
        // Sixteen figures still fit a double exactly, so the long counts must be written out
        // without an exponent. The tiny quantity rounds to 0.0 but still leaves a record.
        QTest::newRow("long quantities")
            << QStringList{"Sales|Sales|Pin-123456789012345-1|401", "Sales|Sales|Pin-1234567890123456-2|401",
                           "Sales|Sales|Pin-0.00000000000001-3|401"}
            << QStringList{"Pin|1||123456789012345.0||401|", "Pin|2||1234567890123456.0||401|",
                           "Pin|3||0.0||401|"};
        QTest::newRow("hyphens and letters beyond ASCII in the name")
            << QStringList{QString::fromUtf8("Sales|Sales|Caf\u00e9-cr\u00e8me-2-3.50|401"),
                           QString::fromUtf8("Purchases|Purchases|\u00dcber-Gr\u00f6\u00dfe-\u4e2d-1-2|520"),
                           QString::fromUtf8("Retail|Cash|Caf\u00e9-cr\u00e8me-1-3.50|402")}
            << QStringList{QString::fromUtf8("Caf\u00e9-cr\u00e8me|3.50||3.0||401|"),
                           QString::fromUtf8("\u00dcber-Gr\u00f6\u00dfe-\u4e2d||2||1.0||520")};
        // A tab ends the name in the record's key: a name ending in one and a price
        // starting with one make the same key, and so the same record.
        QTest::newRow("a tab between name and price")
            << QStringList{"Sales|Sales|Box\t-1-5|401", "Sales|Sales|Box-1-\t5|402",
                           "Sales|Sales|Box-1-5|403"}
            << QStringList{"Box|5||1.0||403|", "Box\t|5||2.0||401|"};
        // The row listed first is in Retail, but Sales is read before Retail, so the account is
        // 401 and not 402. Within Sales the earlier row wins over 403.
        QTest::newRow("a product at two accounts, Sales first")
            << QStringList{"Retail|Cash|Widget-1-10.00|402", "Sales|Sales|Widget-1-10.00|401",
                           "Sales|Sales|Widget-1-10.00|403"}
            << QStringList{"Widget|10.00||3.0||401|"};
        QTest::newRow("a product at two accounts, in the order of their rows")
            << QStringList{"Purchases|Purchases|Widget-1-6.00|521", "Purchases|Purchases|Widget-1-6.00|520",
                           "Retail|Cash|Widget-1-10.00|402", "Retail|Cash|Widget-1-10.00|401"}
            << QStringList{"Widget||6.00||2.0||521", "Widget|10.00||2.0||402|"};
        // The code decides, not the journal holding the row: the Sales row inside Purchases counts
        // as sold. Letter case is ignored, so two rows in Sales, one in Purchases and one in
        // Retail give 4.0, and the General and Bank rows add nothing.
        QTest::newRow("codes of any spelling, other codes passed over")
            << QStringList{"Sales|sales|Widget-1-10.00|401", "Sales|General|Widget-1-10.00|401",
                           "Sales|Sales|Widget-1-10.00|401", "Retail|Bank|Widget-1-10.00|401",
                           "Retail|CASH|Widget-1-10.00|401", "Purchases|Sales|Widget-1-10.00|401"}
            << QStringList{"Widget|10.00||4.0||401|"};
    }
    void rebuildReadsEveryFormAsARowAlone() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, expected);
        Book b;
        ProductTally alone;
        // This order has to match the one the rebuild follows, because the first row counted gives
        // a record its account. Another order here would make the two tallies differ in accounts
        // while the counts still agreed.
        for (Journal* journal : {b.Sales, b.Purchases, b.Retail})
            for (const QString& row : rows) {
                const QStringList f = row.split(u'|');
                // The first part must equal the journal's name exactly. A row whose name matches
                // none of the three is skipped without notice, and shows only as a missing count.
                if (f.at(0) != journal->name()) continue;
                addRow(b, journal, "3/2/2026|" + f.at(2) + "|1|" + f.at(3) + "|||" + f.at(1));
                alone.add(f.at(2), f.at(3), f.at(1));
            }
        QCOMPARE(productRecords(alone), expected);
        // Both ways are held against the same written result, not just against each other, so a
        // misreading they share would also fail.
        QCOMPARE(productRecords(tallyProducts(b)), expected);
    }

    // The rebuild reads a journal's rows a block at a time; counted row by row in their
    // order they must come to the same, in any order of the rows: equal rows side by
    // side, new records and known ones in one block, rows that are no items between.
    void rebuildOfManyRowsEqualsRowByRow_data() {
        QTest::addColumn<bool>("sorted");
        QTest::newRow("rows in no order") << false;
        QTest::newRow("rows by description") << true;
    }
    void rebuildOfManyRowsEqualsRowByRow() {
        QFETCH(bool, sorted);
        Book b;
        ProductTally byRow;
        // A fixed seed makes the same rows on every run, so a failure can be repeated. Adding,
        // removing or reordering a call to next changes all rows after it.
        quint32 seed = 7;
        auto next = [&seed](quint32 bound) {
            // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The shift drops
            // the low bits, whose pattern repeats too soon in a generator of this kind.
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % bound;
        };
        // Four of the five codes count as sales, one of them in small letters. General does not,
        // so rows that must be passed over fall among those that count.
        const QStringList codes{"Sales", "Sales", "Sales", "General", "sales"};
        for (Journal* journal : {b.Sales, b.Purchases, b.Retail}) {
            const QString usual = journal == b.Sales ? "Sales" : journal == b.Retail ? "Cash" : "Purchases";
            QStringList lines;
            for (int i = 0; i < 3000; ++i) {
                const QString code = journal == b.Sales ? codes.at(int(next(5))) : usual;
                // About one row in twenty is a customer's name without quantity or price. The
                // others read like "Item-2 117-4-3.50", with a hyphen in the name, a quantity from
                // 1 to 9 and a price text ending in ".0" or ".50".
                const QString description = next(20) == 0 ? QStringLiteral("Customer %1").arg(next(50))
                                                          : QStringLiteral("Item-%1 %2-%3-%4.%5")
                                                                .arg(next(3))
                                                                .arg(next(400))
                                                                .arg(next(9) + 1)
                                                                .arg(next(5) + 1)
                                                                .arg(next(2) * 50);
                const QString account = QString::number(400 + next(30));
                // About a quarter of the descriptions come three times in a row, so equal rows
                // stand side by side even in the unsorted case.
                const int copies = next(4) == 0 ? 3 : 1;
                for (int c = 0; c < copies; ++c)
                    lines << description + "|" + account + "|" + code;
            }
            // Sorting must come before the loop below, which fills the journal and counts by row
            // in one pass. The order decides which account a record keeps, so both tallies have to
            // see the same one.
            if (sorted) std::stable_sort(lines.begin(), lines.end());
            QVector<ListRow> rows;
            for (const QString& line : lines) {
                const QStringList f = line.split(u'|');
                JournalLine l;
                l.date = parseDate(QStringLiteral("3/2/2026"));
                l.description = f.at(0);
                l.account = f.at(1);
                l.jnl = f.at(2);
                rows.append(ListRow{l.cells(journal->isSales()), false});
                byRow.add(f.at(0), f.at(1), f.at(2));
            }
            // The rows go in together, after the loop has counted them one at a time. This fills
            // the journal with thousands of rows, enough to give a reading by blocks real work.
            journal->appendRows(rows);
        }
        const QStringList expected = productRecords(byRow);
        // Guards the comparison itself: if the generated descriptions stopped reading as items,
        // two empty lists would be equal and the test would prove nothing.
        QVERIFY(expected.size() > 1000);
        QCOMPARE(productRecords(tallyProducts(b)), expected);
    }

    // The save writes countedProducts: it must follow every change of the item rows,
    // and a count changed row by row is counted afresh (records counted back to zero go).
    void countedStatisticsFollowTheRows() {
        Book b;
        fillBook(b);
        // Asked once before any change, so that a result remembered from here would show up as out
        // of date in the comparisons that follow.
        QCOMPARE(productRecords(b.countedProducts()), productRecords(tallyProducts(b)));
        addRow(b, b.Sales, "3/30/2026|Gasket-2-4.00|103|4010||8.00|Sales");
        QCOMPARE(productRecords(b.countedProducts()), productRecords(tallyProducts(b)));
        // The last row is the Gasket row just appended, and the removal below relies on the same
        // position. The quantity goes from 2 to 3 through a single cell, with no row added or
        // removed.
        b.Sales->setCell(b.Sales->rowCount() - 1, Journal::Description, QStringLiteral("Gasket-3-4.00"));
        QCOMPARE(productRecords(b.countedProducts()), productRecords(tallyProducts(b)));
        b.Sales->removeRowAt(b.Sales->rowCount() - 1);
        QCOMPARE(productRecords(b.countedProducts()), productRecords(tallyProducts(b)));
        // This changes the statistics without changing a row. Adding and removing one Gasket can
        // leave a record at zero, which a fresh tally of the rows does not have.
        b.products.add(QStringLiteral("Gasket-1-4.00"), QStringLiteral("4010"), QStringLiteral("Sales"));
        b.products.remove(QStringLiteral("Gasket-1-4.00"), QStringLiteral("Sales"));
        // Tells the book that its products were changed directly, since no journal row changed
        // that could reveal it. The next countedProducts has to count from the rows again.
        b.productsTouched();
        QCOMPARE(productRecords(b.countedProducts()), productRecords(tallyProducts(b)));
    }

    void periods_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("ytd");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("in");
        QTest::newRow("all, any year") << "All" << true << QDate(1999, 7, 1) << true;
        // A word that is no month gives a period without limits, so a misspelt month selects every
        // dated row instead of none, whatever the year.
        QTest::newRow("unknown word is all") << "Sometime" << false << QDate(2030, 1, 1) << true;
        QTest::newRow("month of the working year") << "Mar" << false << QDate(2026, 3, 31) << true;
        QTest::newRow("same month, other year") << "Mar" << false << QDate(2025, 3, 10) << false;
        QTest::newRow("other month") << "Mar" << false << QDate(2026, 2, 28) << false;
        // Year to date runs from 1 January of the working year to the end of the named month, both
        // days included. February 2025 is left out below although its month lies before March.
        QTest::newRow("year to date, January") << "Mar" << true << QDate(2026, 1, 1) << true;
        QTest::newRow("year to date, month end") << "Mar" << true << QDate(2026, 3, 31) << true;
        QTest::newRow("year to date, after") << "Mar" << true << QDate(2026, 4, 1) << false;
        QTest::newRow("year to date, earlier year") << "Mar" << true << QDate(2025, 2, 1) << false;
        QTest::newRow("December year to date") << "Dec" << true << QDate(2026, 12, 31) << true;
        // An invalid date is outside even the period without limits, so rows whose date cannot be
        // read drop out of the reports.
        QTest::newRow("no date") << "All" << false << QDate() << false;
    }
    void periods() {
        QFETCH(QString, word);
        QFETCH(bool, ytd);
        QFETCH(QDate, date);
        QFETCH(bool, in);
        QCOMPARE(volumePeriod(word, ytd, 2026).contains(date), in);
        QCOMPARE(whatMonth(QStringLiteral("Jan")), 1);
        QCOMPARE(whatMonth(QStringLiteral("Dec")), 12);
        // Months count from 1, which leaves 0 free to mean that the word names no month.
        QCOMPARE(whatMonth(QString()), 0);
    }

    void customersAndVendorsAreLookedUpInTheirJournal() {
        Book b;
        fillBook(b);
        // Acme's invoice and Zenith's purchase have the same number 101, so a number identifies
        // nobody without its journal.
        QCOMPARE(whoseInvoice(b, b.Sales, QStringLiteral("101")), QStringLiteral("Acme"));
        QCOMPARE(whoseInvoice(b, b.Purchases, QStringLiteral("101")), QStringLiteral("Zenith"));
        QCOMPARE(whoseInvoice(b, b.Retail, QStringLiteral("7")), QStringLiteral("Walk-in"));
        // Number 7 exists only in Retail. A failed search gives the text "empty?" and not an empty
        // string, so callers cannot detect it with isEmpty; a folio number gives the same answer
        // although its row exists.
        QCOMPARE(whoseInvoice(b, b.Sales, QStringLiteral("7")), QStringLiteral("empty?"));
        QCOMPARE(whoseInvoice(b, b.Folios, QStringLiteral("F1")), QStringLiteral("empty?"));
    }

    void volumeByCustomerOrVendor() {
        Book b;
        fillBook(b);
        // The cells are name, product, account, count sold, count bought, amount sold and amount
        // bought. Each name ends with a totals row, for Acme 4.0 + 2.0 = 6.0 and 10.00 + 20.00 =
        // 30.00. A row of empty cells separates the names, but none follows the last one.
        QCOMPARE(volumeRows(b, QStringLiteral("All")), (QStringList{
                                                           "Acme|Half-inch bolt|4010|4.0|0.0|10.00|0.00",
                                                           "Acme|Widget|4010|2.0|0.0|20.00|0.00",
                                                           "|Totals for Acme||6.0|0.0|30.00|0.00",
                                                           "||||||",
                                                           "Baker-Smith|Widget|4010|1.5|0.0|15.00|0.00",
                                                           "|Totals for Baker-Smith||1.5|0.0|15.00|0.00",
                                                           "||||||",
                                                           "Walk-in|Widget|4010|1.0|0.0|12.00|0.00",
                                                           "|Totals for Walk-in||1.0|0.0|12.00|0.00",
                                                           "||||||",
                                                           "Zenith|Widget|5010|0.0|6.0|0.00|36.00",
                                                           "|Totals for Zenith||0.0|6.0|0.00|36.00",
                                                       }));
        // April alone holds the cash sale only.
        const auto april = volumeByCustomerVendor(b, volumePeriod(QStringLiteral("Apr"), false, 2026));
        // One product row and its totals row: a single name gets no separating row. A period
        // without any items gives no rows at all, not even totals.
        QCOMPARE(april.size(), 2);
        QCOMPARE(april.at(1).at(1), QStringLiteral("Totals for Walk-in"));
        QVERIFY(volumeByCustomerVendor(b, volumePeriod(QStringLiteral("Mar"), false, 2025)).isEmpty());
    }

    // A receipts day whose number is also an invoice's, with a collection from that
    // invoice's customer before its cash sale: the cash sale is nobody's purchase on account.
    void cashSalesBelongToNoCustomer() {
        Book b;
        fillBook(b);
        addRow(b, b.Retail, "4/10/2026|Acme|101|1200||30.00|Cash");
        addRow(b, b.Retail, "4/10/2026|Gadget-2-25.00|101|4010||50.00|Cash");
        // The day's cash is the 30.00 collected plus the 50.00 sold. This row is at 1000, the cash
        // row's account, while Acme's collection is at 1200.
        addRow(b, b.Retail, "4/10/2026|Total Cash Collections|101|1000|80.00||Cash");
        // The row at 1000 supplies the name, although Acme's row with the same number comes first
        // in the journal.
        QCOMPARE(whoseInvoice(b, b.Retail, QStringLiteral("101")), QStringLiteral("Total Cash Collections"));
        QCOMPARE(volumeRows(b, QStringLiteral("Apr")),
                 (QStringList{
                     "Total Cash Collections|Gadget|4010|2.0|0.0|50.00|0.00",
                     "|Totals for Total Cash Collections||2.0|0.0|50.00|0.00",
                     "||||||",
                     "Walk-in|Widget|4010|1.0|0.0|12.00|0.00",
                     "|Totals for Walk-in||1.0|0.0|12.00|0.00",
                 }));
        const auto all = volumeByCustomerVendor(b, volumePeriod(QStringLiteral("All"), false, 2026));
        const auto acme = std::find_if(all.cbegin(), all.cend(),
                                       [](const QStringList& r) { return r.value(1) == u"Totals for Acme"; });
        QVERIFY(acme != all.cend());
        // Cell 5 is the amount sold. If the Gadgets were credited to Acme, it would show 30.00 +
        // 50.00 = 80.00.
        QCOMPARE(acme->value(5), QStringLiteral("30.00"));
    }

    // Names and products that differ only in letter case are one; each name's rows come
    // in product order whatever order the journals hold them in, each product showing
    // its first row's texts and its greatest account, each partial sum to the hundredth.
    void volumeGroupsWithoutRegardToCase() {
        Book b;
        b.InvoiceAccts = QStringLiteral("1000\t1200");
        addRow(b, b.Sales, "3/2/2026|acme|5|1200|9.00||Sales");
        addRow(b, b.Sales, "3/2/2026|widget-1-4.00|5|4020||4.00|Sales");
        // The quantity is chosen to show where rounding happens: three rows give 0.33, then 0.663
        // cut back to 0.66, then 0.993 to 0.99. Rounding only at the end would give 1.00. The
        // amount comes from the credits, 3 times 1.00, not from quantity times price.
        addRow(b, b.Sales, "3/2/2026|Bolt-0.333-3.00|5|4010||1.00|Sales");
        addRow(b, b.Sales, "3/3/2026|Acme|6|1200|9.00||Sales");
        addRow(b, b.Sales, "3/3/2026|Widget-1-4.00|6|4010||4.00|Sales");
        addRow(b, b.Sales, "3/3/2026|Bolt-0.333-3.00|6|4010||1.00|Sales");
        addRow(b, b.Sales, "3/3/2026|Bolt-0.333-3.00|6|4010||1.00|Sales");
        QCOMPARE(volumeRows(b, QStringLiteral("All")), (QStringList{
                                                           "acme|Bolt|4010|0.99|0.0|3.00|0.00",
                                                           "Acme|Widget|4020|2.0|0.0|8.00|0.00",
                                                           "|Totals for Acme||2.99|0.0|11.00|0.00",
                                                       }));
    }

    void priceSummaryFigures_data() {
        QTest::addColumn<QString>("period");
        QTest::addColumn<bool>("ytd");
        QTest::addColumn<bool>("byAccount");
        QTest::addColumn<QStringList>("expected");
        // Widget sold is 2 + 1.5 + 1 from Sales and Retail plus 3 from the marked folio row, 7.5
        // in all. The account shown is the sales account 4010, although the 6 bought were posted
        // to 5010.
        QTest::newRow("by product, all")
            << "All" << false << false << QStringList{"Half-inch bolt|4.0|0.0|4010", "Widget|7.5|6.0|4010"};
        // Products at one account are added together, 4 + 7.5 = 11.5, and the line carries the
        // account's title from the chart. The last cell stays empty in this form.
        QTest::newRow("by account, all")
            << "All" << false << true << QStringList{"Product sales|11.5|0.0|", "Cost of goods|0.0|6.0|"};
        // March leaves out the cash sale of April, so Widget falls from 7.5 to 6.5; the folio row
        // of 20 March stays in.
        QTest::newRow("by product, March")
            << "Mar" << false << false << QStringList{"Half-inch bolt|4.0|0.0|4010", "Widget|6.5|6.0|4010"};
        QTest::newRow("by product, year to April")
            << "Apr" << true << false << QStringList{"Half-inch bolt|4.0|0.0|4010", "Widget|7.5|6.0|4010"};
        QTest::newRow("nothing in February") << "Feb" << false << false << QStringList{};
    }
    void priceSummaryFigures() {
        QFETCH(QString, period);
        QFETCH(bool, ytd);
        QFETCH(bool, byAccount);
        QFETCH(QStringList, expected);
        Book b;
        fillBook(b);
        QStringList got;
        for (const QStringList& r : priceSummary(b, volumePeriod(period, ytd, 2026), byAccount))
            got << r.join(u'|');
        QCOMPARE(got, expected);
    }

    // By account, each account number is its own line with its own title: a number that
    // begins like another ("4010-01", "4010.5") is not read as it.
    void priceSummaryKeepsAccountNumbersApart() {
        Book b;
        b.InvoiceAccts = QStringLiteral("1000\t1200");
        b.chart->appendRow(ListRow{{"4010", "Product sales", "", ""}, false});
        b.chart->appendRow(ListRow{{"4010-01", "Bolt sales", "", ""}, false});
        b.chart->appendRow(ListRow{{"4010.5", "Nut sales", "", ""}, false});
        addRow(b, b.Sales, "3/2/2026|Acme|101|1200|38.00||Sales");
        addRow(b, b.Sales, "3/2/2026|Widget-2-10.00|101|4010||20.00|Sales");
        addRow(b, b.Sales, "3/2/2026|Bolt-4-2.50|101|4010-01||10.00|Sales");
        addRow(b, b.Sales, "3/2/2026|Nut-8-1.00|101|4010.5||8.00|Sales");
        QStringList got;
        for (const QStringList& r : priceSummary(b, volumePeriod(QStringLiteral("All"), false, 2026), true))
            got << r.join(u'|');
        // If only the leading figures were compared, the three lines would merge into one of 2 + 4
        // + 8 = 14.0 under the first title.
        QCOMPARE(got, (QStringList{"Product sales|2.0|0.0|", "Bolt sales|4.0|0.0|", "Nut sales|8.0|0.0|"}));
        // The list is reused for the second form, so it must be emptied first or the account lines
        // would stand before the product lines.
        got.clear();
        for (const QStringList& r : priceSummary(b, volumePeriod(QStringLiteral("All"), false, 2026), false))
            got << r.join(u'|');
        // By product, the lines come in order of name, and each shows its account number in full
        // instead of a title.
        QCOMPARE(got, (QStringList{"Bolt|4.0|0.0|4010-01", "Nut|8.0|0.0|4010.5", "Widget|2.0|0.0|4010"}));
    }
};

KESTOL_TEST(ProductsTest)
#include "ProductsTest.moc"
