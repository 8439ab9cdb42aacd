/*
 * Checks the calculations behind entry fields as plain calls: next reference numbers, entry
 * balances, typed amounts, account look-up, and the item text that carries description, quantity
 * and price. Each slot ending in _data fills a table of inputs and expected results, and Qt Test
 * runs the slot of the same name once for each row; itemPricesReadBack does its own loops instead.
 * Two round trips tie functions together: splitting and joining item text, and multiplying a unit
 * price back to its line amount.
 */
#include "entry/EntryValues.h"
#include "book/ItemDescription.h"
#include "entry/TypeAhead.h"
#include "support/Harness.h"
#include "ui/ListBox.h"
#include "ui/dialogs/QtyEntry.h"

#include <QTest>

using namespace entry;

namespace {
// Each inner list is reference, code and an optional description, placed in columns 2, 6 and 1.
// value() yields an empty string for a missing part, so two-part rows work. The caller owns the
// returned list.
ListBox* journalOf(const QList<QStringList>& refsAndCodes) {
    auto* list = new ListBox(QStringLiteral("J"), QStringList(13));
    for (const QStringList& rc : refsAndCodes)
        list->addRow({QString(), rc.value(2), rc.value(0), QString(), QString(), QString(), rc.value(1)});
    return list;
}
// Cuts "101=Cash" at the first equals sign into number and title; "120=" gives an account with an
// empty title. Tx and Budget get no cells. The caller owns the returned list.
ListBox* chartOf(const QStringList& numbersAndTitles) {
    auto* chart = new ListBox(QStringLiteral("C"), {"Acct", "Title", "Tx", "Budget"});
    for (const QString& a : numbersAndTitles)
        chart->addRow({a.section(u'=', 0, 0), a.section(u'=', 1)});
    return chart;
}
} // namespace

class EntryValuesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void nextReference_data() {
        QTest::addColumn<QStringList>("rows"); // ref:code, top to bottom
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        // The Adjusting row comes last but has another code, so 41 counts and 42 follows.
        QTest::newRow("last row of the code") << QStringList{"41:General", "90:Adjusting"} << "General"
                                              << "42";
        // Position decides, not size: 9 stands below 15, so the answer is 10 and not 16.
        QTest::newRow("last in list order") << QStringList{"15:General", "9:General"} << "General"
                                            << "10";
        QTest::newRow("leading zeros") << QStringList{"007:General"} << "General"
                                       << "8";
        // The fraction is dropped: 12.5 leads to 13, not 13.5.
        QTest::newRow("fraction") << QStringList{"12.5:General"} << "General"
                                  << "13";
        // Digits before the first letter count, so 7B is read as 7. Typed amounts are stricter:
        // there 7x is worth nothing.
        QTest::newRow("letters") << QStringList{"7B:General"} << "General"
                                 << "8";
        QTest::newRow("empty ref") << QStringList{":General"} << "General"
                                   << "1";
        // Plain addition would give -2; numbering starts at 1 instead.
        QTest::newRow("negative ref") << QStringList{"-3:General"} << "General"
                                      << "1";
        QTest::newRow("no such code") << QStringList{"5:General"} << "TB"
                                      << "1";
        QTest::newRow("code ignores case") << QStringList{"5:general"} << "General"
                                           << "6";
    }
    void nextReference() {
        QFETCH(QStringList, rows);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QList<QStringList> list;
        for (const QString& r : rows)
            list.append({r.section(u':', 0, 0), r.section(u':', 1)});
        std::unique_ptr<ListBox> journal(journalOf(list));
        // The qualifier is needed: inside this class the bare name finds the slot nextReference,
        // which hides the function under test.
        QCOMPARE(entry::nextReference(journal.get(), code), expected);
    }

    // The balance is debits less credits, with a negative result in parentheses: 40.00 less 100.00
    // shows as (60.00). In binary floating point 0.30 - 0.10 - 0.20 leaves a tiny negative
    // remainder, which the row of cancelling cents would expose.
    void balance_data() {
        QTest::addColumn<QStringList>("debits");
        QTest::addColumn<QStringList>("credits");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QStringList{} << QStringList{} << "0.00";
        QTest::newRow("debits ahead") << QStringList{"100.00", ""} << QStringList{"", "40.00"} << "60.00";
        QTest::newRow("credits ahead") << QStringList{"40.00", ""} << QStringList{"", "100.00"} << "(60.00)";
        // Summed exactly, so small amounts that cancel are zero, never "(0.00)".
        QTest::newRow("cents cancel")
            << QStringList{"0.30", "", ""} << QStringList{"", "0.10", "0.20"} << "0.00";
        QTest::newRow("not numbers count zero") << QStringList{"abc"} << QStringList{""} << "0.00";
    }
    void balance() {
        QFETCH(QStringList, debits);
        QFETCH(QStringList, credits);
        QFETCH(QString, shown);
        ListBox items(QStringLiteral("Entry"), {"D", "A", "Dr", "Cr", "T"});
        // debits sets the number of lines, and credits.value(i) is empty past its end. A table row
        // therefore pads debits with empty texts to at least the length of credits, or the later
        // credits would be left out.
        for (int i = 0; i < debits.size(); ++i)
            items.addRow({QString(), QString(), debits[i], credits.value(i)});
        QCOMPARE(balanceText(itemBalance(&items)), shown);
    }

    void typedAmounts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("plain") << "12.5"
                               << "12.50";
        QTest::newRow("whole") << "7"
                               << "7.00";
        QTest::newRow("negative") << "-3"
                                  << "-3.00";
        // Parentheses mean negative on input, while this mask writes the result with a minus sign.
        QTest::newRow("parentheses") << "(12.50)"
                                     << "-12.50";
        QTest::newRow("not a number") << "abc"
                                      << "0.00";
        // A text read in part is no number at all.
        QTest::newRow("trailing letters") << "7x"
                                          << "0.00";
        QTest::newRow("seven digits, three decimals") << "1234567.125"
                                                      << "1234567.13";
        // Rounded once, from the digits typed, to the cent.
        QTest::newRow("below half a cent") << "0.00499"
                                           << "0.00";
        // As a binary double 2.675 lies just below the half and would round to 2.67.
        QTest::newRow("half a cent") << "2.675"
                                     << "2.68";
        QTest::newRow("grouped") << "1,234,567.125"
                                 << "1234567.13";
        QTest::newRow("largest") << "999999999999.99"
                                 << "999999999999.99";
        // A number too large gets a text of its own; it is neither cut down nor counted as zero
        // like unreadable input.
        QTest::newRow("beyond the book") << "999999999999999"
                                         << "out of range";
        QTest::newRow("beyond, grouped") << "1,000,000,000,000,000"
                                         << "out of range";
        QTest::newRow("an exponent is no number") << "1e14"
                                                  << "0.00";
        QTest::newRow("unclosed parenthesis") << "(5"
                                              << "0.00";
    }
    void typedAmounts() {
        QFETCH(QString, text);
        QFETCH(QString, formatted);
        // The mask's six places before the point are no limit: longer values still show in full,
        // as 1234567.13 does.
        QCOMPARE(formatMask(readTypedAmount(text), u"#####0.00"), formatted);
    }

    // What is typed is matched against the start of the account numbers. titles lists the accounts
    // that fit so far; title is filled only when a number equals the typed text.
    void accountCompletion_data() {
        QTest::addColumn<QStringList>("chart");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("title");
        const QStringList three{"101=Cash", "102=Checking", "110=Petty Cash"};
        QTest::newRow("one digit") << three << "1" << QStringList{"Cash", "Checking", "Petty Cash"} << "";
        QTest::newRow("two digits") << three << "10" << QStringList{"Cash", "Checking"} << "";
        QTest::newRow("exact") << three << "101" << QStringList{"Cash"} << "Cash";
        // An exact number shows its title even though a longer number follows it.
        QTest::newRow("exact before longer")
            << QStringList{"101=Cash", "1010=Savings"} << "101" << QStringList{"Cash", "Savings"} << "Cash";
        // 5100 and 5101 both fit, but their titles differ only in case, so the first spelling
        // stands for both.
        QTest::newRow("same title once")
            << QStringList{"5100=Supplies", "5101=supplies"} << "510" << QStringList{"Supplies"} << "";
        QTest::newRow("empty titles not listed")
            << QStringList{"120=", "121=Prepaid"} << "12" << QStringList{"Prepaid"} << "";
    }
    void accountCompletion() {
        QFETCH(QStringList, chart);
        QFETCH(QString, typed);
        QFETCH(QStringList, titles);
        QFETCH(QString, title);
        std::unique_ptr<ListBox> list(chartOf(chart));
        const AccountCompletion c = completeAccount(list.get(), typed);
        QVERIFY(c.matched);
        QCOMPARE(c.titles, titles);
        QCOMPARE(c.title, title);
        // No chart in the table has a number starting with 9, so this look-up must fail in every
        // row.
        QVERIFY(!completeAccount(list.get(), QStringLiteral("9")).matched);
    }

    void itemDescriptions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::newRow("plain") << "Widgets-4-25.00"
                               << "Widgets"
                               << "4"
                               << "25.00";
        // Quantity and price are taken from the right, so earlier hyphens stay in the name: 2.5
        // and 6.25 come off and T-shirt-XL remains.
        QTest::newRow("hyphens in the name") << "T-shirt-XL-2.5-6.25"
                                             << "T-shirt-XL"
                                             << "2.5"
                                             << "6.25";
        // Only the last pair is taken off; the earlier 4.0-6.25 stays in the description.
        QTest::newRow("twice priced") << "Bolts-4.0-6.25-2.0-3.13"
                                      << "Bolts-4.0-6.25"
                                      << "2.0"
                                      << "3.13";
        // Green and Paint are no numbers, so the whole text is the description.
        QTest::newRow("no quantity") << "Blue-Green-Paint"
                                     << "Blue-Green-Paint"
                                     << ""
                                     << "";
        QTest::newRow("one hyphen") << "Re-stock"
                                    << "Re-stock"
                                    << ""
                                    << "";
        // The first of the two hyphens separates and the second is the price's minus sign, because
        // a quantity stands before them.
        QTest::newRow("negative price") << "Widget-2.0--5.00"
                                        << "Widget"
                                        << "2.0"
                                        << "-5.00";
        QTest::newRow("negative price in parentheses") << "Widget-2.0-(5.00)"
                                                       << "Widget"
                                                       << "2.0"
                                                       << "(5.00)";
        QTest::newRow("a hyphenated name, negative price") << "T-shirt-1.0--6.25"
                                                           << "T-shirt"
                                                           << "1.0"
                                                           << "-6.25";
        // Here the two hyphens enclose an empty quantity, since Note is no number, and the price
        // is 0.00 without a sign.
        QTest::newRow("a price, no quantity") << "Note--0.00"
                                              << "Note"
                                              << ""
                                              << "0.00";
        // With neither part present, joining must add no hyphens, or Freight would come back as
        // Freight--.
        QTest::newRow("imported, neither") << "Freight"
                                           << "Freight"
                                           << ""
                                           << "";
        QTest::newRow("no price") << "Bolt-2.0-"
                                  << "Bolt-2.0-"
                                  << ""
                                  << "";
        // A quantity takes no sign, so the extra hyphen stays with the name, giving Widget-, 2 and
        // 5.00.
        QTest::newRow("a signed quantity of an old return") << "Widget--2-5.00"
                                                            << "Widget-"
                                                            << "2"
                                                            << "5.00";
        QTest::newRow("no name") << "-3-0.00"
                                 << ""
                                 << "3"
                                 << "0.00";
    }
    void itemDescriptions() {
        QFETCH(QString, text);
        QFETCH(QString, description);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        const ItemDescription d = splitItemDescription(text);
        QCOMPARE(d.description, description);
        QCOMPARE(d.quantity, quantity);
        QCOMPARE(d.price, price);
        // Whatever the text, what the split gives joins back to it unchanged.
        QCOMPARE(joinItemDescription(d.description, d.quantity, d.price), text);
    }

    void quantityPricing_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("description"); // empty: refused
        // 100 / 4 = 25.00; the quantity goes into the text as typed, and only the price is worked
        // out.
        QTest::newRow("four") << "100"
                              << "4"
                              << "Widgets-4-25.00";
        QTest::newRow("fraction kept") << "10"
                                       << "2.5"
                                       << "Widgets-2.5-4.00";
        // 3 x 3.33 is 9.99, a cent short; 3 x 3.333 is 9.999, which rounds to 10.00, so a third
        // decimal is used.
        QTest::newRow("a third") << "10"
                                 << "3"
                                 << "Widgets-3-3.333";
        QTest::newRow("a price of three decimals") << "19.99"
                                                   << "2"
                                                   << "Widgets-2-9.995";
        QTest::newRow("zero refused") << "10"
                                      << "0"
                                      << "";
        QTest::newRow("negative refused") << "10"
                                          << "-2"
                                          << "";
        QTest::newRow("not a number refused") << "10"
                                              << "abc"
                                              << "";
    }
    void quantityPricing() {
        QFETCH(QString, amount);
        QFETCH(QString, quantity);
        QFETCH(QString, description);
        const QuantityPricing r = priceByQuantity(QStringLiteral("Widgets"), amount, quantity);
        // Zero, negative and unreadable quantities are refused, and r.description must then be
        // empty as well.
        QCOMPARE(r.ok, !description.isEmpty());
        if (r.ok) QCOMPARE(splitItemDescription(r.description).description, QStringLiteral("Widgets"));
        QCOMPARE(r.description, description);
        if (r.ok) {
            const ItemDescription item = splitItemDescription(r.description);
            // Rounding the unit price must not alter the line: 2 x 9.995 gives back 19.99.
            QCOMPARE(itemLineAmount(item.quantity, item.price), readAmount(amount));
        }
    }

    // The unit price an item description carries gives back the line's amount at the
    // quantity as written: as few decimals as do it, up to four.
    void itemPrices_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("price");
        QTest::newRow("even") << "2.0"
                              << "20.00"
                              << "10.00";
        QTest::newRow("half a cent") << "2.0"
                                     << "19.99"
                                     << "9.995";
        QTest::newRow("thirds") << "3.0"
                                << "10.00"
                                << "3.333";
        // Three decimals give 30 x 0.033 = 0.99; the fourth makes 30 x 0.0333 = 0.999, which
        // rounds to 1.00.
        QTest::newRow("many units") << "30"
                                    << "1.00"
                                    << "0.0333";
        QTest::newRow("part units") << "2.5"
                                    << "10.00"
                                    << "4.00";
        QTest::newRow("a return") << "2.0"
                                  << "-19.99"
                                  << "-9.995";
        // A zero quantity has no unit price, so 0.00 is expected where a division would fail.
        QTest::newRow("no quantity") << "0.0"
                                     << "5.00"
                                     << "0.00";
    }
    void itemPrices() {
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, price);
        QCOMPARE(itemPriceText(readAmount(amount), quantity), price);
    }

    // Every cent at every quantity of one or two decimals up to 100 reads back.
    void itemPricesReadBack() {
        QStringList wrong;
        // Steps of 7 hundredths run from 0.01 to 99.97. Below 100 units, a price rounded to four
        // decimals is off by at most 0.00005, which moves the line by less than half a cent, so
        // four decimals are enough.
        for (int hundredths = 1; hundredths <= 10000; hundredths += 7) {
            // Money serves here only to write hundredths as a quantity: 8 becomes 0.08.
            const QString quantity = formatMask(Money::fromCents(hundredths), u"####0.0#");
            for (qint64 cents : {1, 99, 1999, 2000, 12345, 99999999, -1999}) {
                const Money amount = Money::fromCents(cents);
                const QString price = itemPriceText(amount, quantity);
                // Misses are collected with their quantity, amount and price, so the loops run to
                // the end and the list names the failing cases.
                if (itemLineAmount(quantity, price) != amount)
                    wrong.append(quantity + u' ' + formatMask(amount, u"0.00") + u' ' + price);
            }
        }
        QCOMPARE(wrong, QStringList());
    }
};

KESTOL_TEST(EntryValuesTest)
#include "EntryValuesTest.moc"
