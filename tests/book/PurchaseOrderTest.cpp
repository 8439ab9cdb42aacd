#include "book/PurchaseOrder.h"
#include "book/Book.h"
#include "book/Money.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {
// An item line: quantity, description, price, account, taxable; the amount follows.
PurchaseItem item(const QString& qty, const QString& description, const QString& price,
                  const QString& account, bool taxable = false, const QString& job = {}) {
    PurchaseItem i;
    i.quantity = qty;
    i.description = description;
    i.price = price;
    i.amount = purchaseLineAmount(qty, price);
    i.account = account;
    i.title = QStringLiteral("T") + account;
    i.taxable = taxable;
    i.job = job;
    return i;
}

const PurchaseAccounts kAccounts =
    PurchaseAccounts::fromRecord(QStringLiteral("102\t201\t510\t609\t511\t220\t"));

QString titleOf(const QString& account) {
    return QStringLiteral("Title ") + account;
}

PurchaseOrder purchase(const QVector<PurchaseItem>& items, const QString& discount, const QString& rate,
                       const QString& paid) {
    PurchaseOrder p;
    p.date = QDate(2026, 3, 14);
    p.ref = QStringLiteral("105");
    p.supplier = QStringLiteral("Acme Supply");
    p.street = QStringLiteral("1 Main St");
    p.city = QStringLiteral("Springfield");
    p.items = items;
    p.discountPercent = discount;
    p.taxName = rate.isEmpty() ? QString() : QStringLiteral("State");
    p.taxRate = rate;
    p.paid = readAmount(paid);
    return p;
}

// "account debit credit" for each row, for compact expectations.
QStringList shape(const JournalLines& lines) {
    QStringList out;
    for (const JournalLine& l : lines) {
        const QStringList c = l.cells(false);
        out.append(c[3] + u' ' + (c[4].isEmpty() ? QStringLiteral("-") : c[4]) + u' ' +
                   (c[5].isEmpty() ? QStringLiteral("-") : c[5]));
    }
    return out;
}

using Items = QVector<PurchaseItem>;
} // namespace

Q_DECLARE_METATYPE(PurchaseOrder)
Q_DECLARE_METATYPE(Items)

class PurchaseOrderTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void settingsRecord_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("payables");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("written");
        QTest::newRow("full") << "102\t201\t510\t609\t511\t220\t8.25"
                              << "201"
                              << "8.25"
                              << "102\t201\t510\t609\t511\t220\t8.25";
        QTest::newRow("empty rate keeps six tabs") << "102\t201\t510\t609\t511\t220\t"
                                                   << "201"
                                                   << ""
                                                   << "102\t201\t510\t609\t511\t220\t";
        QTest::newRow("short record padded") << "105\t205"
                                             << "205"
                                             << ""
                                             << "105\t205\t\t\t\t\t";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "\t\t\t\t\t\t";
    }
    void settingsRecord() {
        QFETCH(QString, record);
        QFETCH(QString, payables);
        QFETCH(QString, rate);
        QFETCH(QString, written);
        const PurchaseAccounts a = PurchaseAccounts::fromRecord(record);
        QCOMPARE(a.payables, payables);
        QCOMPARE(a.field(2), payables);
        QCOMPARE(a.rate, rate);
        QCOMPARE(a.record(), written);
        QCOMPARE(a.record().count(u'\t'), 6);
        QCOMPARE(PurchaseAccounts::fromRecord(a.record()), a);
    }

    void totals_data() {
        QTest::addColumn<Items>("items");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QStringList>("expected"); // total, discount, net, taxable, tax, balance
        const Items two{item("1.0", "Paper", "100.00", "510", true), item("1.0", "Ink", "50.00", "520")};
        QTest::newRow("no lines, paid") << Items{} << ""
                                        << ""
                                        << "25.00" << QStringList{"0.00", "", "0.00", "0.00", "", "(25.00)"};
        QTest::newRow("no lines, percent and rate")
            << Items{} << "10"
            << "8"
            << "" << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
        QTest::newRow("discount, tax, paid")
            << two << "10"
            << "8"
            << "20.00" << QStringList{"150.00", "15.00", "135.00", "90.00", "7.20", "122.20"};
        QTest::newRow("no discount, no tax")
            << two << ""
            << ""
            << "20.00" << QStringList{"150.00", "", "150.00", "100.00", "", "130.00"};
        QTest::newRow("overpaid") << two << ""
                                  << ""
                                  << "155.00" << QStringList{"150.00", "", "150.00", "100.00", "", "(5.00)"};
        QTest::newRow("a return lowers the total")
            << Items{item("1.0", "Paper", "100.00", "510", true), item("-2.0", "Ink", "5.00", "520", true)}
            << ""
            << ""
            << "" << QStringList{"90.00", "", "90.00", "90.00", "", "90.00"};
        QTest::newRow("rate that is no number")
            << two << ""
            << "Tax"
            << "" << QStringList{"150.00", "", "150.00", "100.00", "0.00", "150.00"};
        // The lines less the percent: 158.25 x 0.9 = 142.425, shown 142.43 beside the net
        // of 142.42; taxed at 5 %, 7.12125.
        QTest::newRow("every line taxable: the taxable figure follows the percent")
            << Items{item("1.0", "Paper", "100.00", "510", true), item("1.0", "Ink", "58.25", "520", true)}
            << "10"
            << "5"
            << "" << QStringList{"158.25", "15.83", "142.42", "142.43", "7.12", "149.54"};
        QTest::newRow("cents rounding") << Items{item("3.0", "Bolt", "0.335", "510", true)} << "12.5"
                                        << "6.5"
                                        << "" << QStringList{"1.01", "0.13", "0.88", "0.88", "0.06", "0.94"};
    }
    void totals() {
        QFETCH(Items, items);
        QFETCH(QString, discount);
        QFETCH(QString, rate);
        QFETCH(QString, paid);
        QFETCH(QStringList, expected);
        const PurchaseTotals t = purchaseTotals(items, discount, rate, readAmount(paid));
        const QStringView mask = Mask::Entry;
        QCOMPARE(t.itemCount, int(items.size()));
        QCOMPARE(formatMask(t.total, mask), expected[0]);
        QCOMPARE(t.hasDiscount ? formatMask(t.discount, mask) : QString(), expected[1]);
        QCOMPARE(formatMask(t.net, mask), expected[2]);
        QCOMPARE(formatMask(t.taxable, mask), expected[3]);
        QCOMPARE(t.hasTax ? formatMask(t.tax, mask) : QString(), expected[4]);
        QCOMPARE(formatMask(t.balance, mask), expected[5]);
    }

    void lineAmount_data() {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::newRow("plain") << "2.0"
                               << "3.50"
                               << "7.00";
        QTest::newRow("rounded") << "1.23"
                                 << "2.346"
                                 << "2.89";
        // Worked exactly: 1.00495 is 1.00, not 1.0050 rounded again to 1.01.
        QTest::newRow("rounded once") << "1.01"
                                      << "0.995"
                                      << "1.00";
        QTest::newRow("return") << "-2.0"
                                << "5.00"
                                << "-10.00";
        QTest::newRow("no quantity") << ""
                                     << "5.00"
                                     << "0.00";
    }
    void lineAmount() {
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        QCOMPARE(purchaseLineAmount(qty, price), readAmount(amount));
    }

    void lineAccount_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("allowed");
        const QString set = QStringLiteral("102\t201\t510\t609\t511\t220\t");
        QTest::newRow("cost of goods") << set << "520" << true;
        QTest::newRow("expense") << set << "610" << true;
        QTest::newRow("discounts reserved") << set << "510" << false;
        QTest::newRow("returns reserved") << set << "511" << false;
        QTest::newRow("short over reserved") << set << "609" << false;
        QTest::newRow("cash reserved") << set << "102" << false;
        QTest::newRow("payables allowed") << set << "201" << true;
        QTest::newRow("sales tax allowed") << set << "220" << true;
        QTest::newRow("asset refused") << set << "150" << false;
        QTest::newRow("income refused") << set << "401" << false;
        QTest::newRow("empty account refused") << set << "" << false;
        QTest::newRow("no settings, expense") << ""
                                              << "510" << true;
        QTest::newRow("no settings, liability") << ""
                                                << "201" << false;
    }
    void lineAccount() {
        QFETCH(QString, record);
        QFETCH(QString, account);
        QFETCH(bool, allowed);
        QCOMPARE(isPurchaseLineAccount(account, PurchaseAccounts::fromRecord(record)), allowed);
    }

    void nextReference_data() {
        QTest::addColumn<QStringList>("references");
        QTest::addColumn<QString>("next");
        QTest::newRow("none") << QStringList{} << "1";
        QTest::newRow("number") << QStringList{"104"} << "105";
        QTest::newRow("fraction dropped") << QStringList{"12.9"} << "13";
        QTest::newRow("largest, not last") << QStringList{"50", "7"} << "51";
        QTest::newRow("letters") << QStringList{"PO-17"} << "1";
        QTest::newRow("empty, zero, negative") << QStringList{"", "0", "-3"} << "1";
        QTest::newRow("too large passed over") << QStringList{"9", "1234567890123456789012345"} << "10";
    }
    void nextReference() {
        QFETCH(QStringList, references);
        QFETCH(QString, next);
        QCOMPARE(nextPurchaseReference(references), next);
    }

    void posting_data() {
        QTest::addColumn<PurchaseOrder>("purchase");
        QTest::addColumn<QStringList>("rows");
        const Items two{item("1.0", "Paper", "100.00", "510", true), item("1.0", "Ink", "50.00", "520")};
        QTest::newRow("items and balance")
            << purchase(two, "", "", "") << QStringList{"510 100.00 -", "520 50.00 -", "201 - 150.00"};
        QTest::newRow("discount, tax, part paid")
            << purchase(two, "10", "8", "20.00")
            << QStringList{"510 100.00 -", "520 50.00 -", "510 - 15.00",
                           "220 7.20 -",   "102 - 20.00", "201 - 122.20"};
        QTest::newRow("paid in full")
            << purchase(two, "", "", "150.00") << QStringList{"510 100.00 -", "520 50.00 -", "102 - 150.00"};
        QTest::newRow("overpaid: excess is a debit on payables")
            << purchase(two, "", "", "160.00")
            << QStringList{"510 100.00 -", "520 50.00 -", "102 - 160.00", "201 10.00 -"};
        QTest::newRow("return line posts as a credit")
            << purchase({item("1.0", "Paper", "100.00", "510"), item("-2.0", "Ink", "5.00", "520")}, "", "",
                        "")
            << QStringList{"510 100.00 -", "520 - 10.00", "201 - 90.00"};
        QTest::newRow("returns only: payables debited")
            << purchase({item("-1.0", "Ink", "5.00", "520")}, "", "", "")
            << QStringList{"520 - 5.00", "201 5.00 -"};
        QTest::newRow("zero line posts nothing")
            << purchase({item("1.0", "Paper", "100.00", "510"), item("", "Note", "", "520")}, "", "", "")
            << QStringList{"510 100.00 -", "201 - 100.00"};
        QTest::newRow("nothing at all") << purchase({}, "", "", "") << QStringList{};
    }
    void posting() {
        QFETCH(PurchaseOrder, purchase);
        QFETCH(QStringList, rows);
        const JournalLines lines = postPurchase(purchase, kAccounts, QStringLiteral("220"), titleOf);
        QCOMPARE(shape(lines), rows);
        QVERIFY(Book::imbalance(lines).isZero());
        for (const JournalLine& l : lines) {
            QCOMPARE(l.jnl, QStringLiteral("Purchases"));
            QCOMPARE(l.ref, QStringLiteral("105"));
            QCOMPARE(l.cells(false)[0], QStringLiteral("3/14/2026"));
            QVERIFY((l.debit > Money()) != (l.credit > Money()));
        }
    }

    void postedCells() {
        const Items lines{item("2.0", "T-shirt", "3.50", "510", true, QStringLiteral("J7"))};
        const JournalLines posted =
            postPurchase(purchase(lines, "10", "8", "1.00"), kAccounts, QStringLiteral("220"), titleOf);
        QCOMPARE(posted.size(), 5);
        const QStringList itemRow = posted[0].cells(false);
        QCOMPARE(itemRow[1], QStringLiteral("T-shirt-2.0-3.50"));
        QCOMPARE(itemRow[7], QStringLiteral("T510"));
        QCOMPARE(itemRow[10], QStringLiteral("J7"));
        QCOMPARE(posted[1].description, QStringLiteral("Purchases Discount-10"));
        QCOMPARE(posted[1].title, QStringLiteral("Title 510"));
        QCOMPARE(posted[2].description, QStringLiteral("State-8"));
        QCOMPARE(posted[2].taxable, QStringLiteral("6.30"));
        QCOMPARE(posted[3].description, QStringLiteral("Acme Supply"));
        QCOMPARE(posted[4].street, QStringLiteral("1 Main St"));
        QCOMPARE(posted[4].city, QStringLiteral("Springfield"));
        QVERIFY(posted[3].street.isEmpty());
    }

    void cellsKeepTheirRecordWhole() {
        PurchaseOrder p =
            purchase({item("1.0", "Tab\there", "2.00", "520", false, QStringLiteral("J\n1"))}, "", "", "");
        p.supplier = QStringLiteral("Acme\tSupply");
        p.city = QStringLiteral("Port\rville");
        const JournalLines lines = postPurchase(p, kAccounts, QStringLiteral("220"), titleOf);
        QCOMPARE(lines[0].description, QStringLiteral("Tab here-1.0-2.00"));
        QCOMPARE(lines[0].memo, QStringLiteral("J 1"));
        QCOMPARE(lines[1].description, QStringLiteral("Acme Supply"));
        QCOMPARE(lines[1].city, QStringLiteral("Port ville"));
    }

    void readBack_data() {
        QTest::addColumn<PurchaseOrder>("purchase");
        const Items two{item("1.0", "Paper", "100.00", "510", true, QStringLiteral("J1")),
                        item("2.5", "Red-ink", "4.00", "520")};
        QTest::newRow("balance due") << purchase(two, "", "", "");
        QTest::newRow("everything") << purchase(two, "10", "8", "20.00");
        QTest::newRow("overpaid") << purchase(two, "", "", "500.00");
        QTest::newRow("return line") << purchase({item("-2.0", "Ink", "5.00", "520")}, "", "", "");
        QTest::newRow("line on payables") << purchase(
            {item("1.0", "Freight", "12.00", "201"), item("1.0", "Paper", "3.00", "610")}, "", "", "");
    }
    void readBack() {
        QFETCH(PurchaseOrder, purchase);
        const JournalLines lines = postPurchase(purchase, kAccounts, QStringLiteral("220"), titleOf);
        // Through the cells, as the journal keeps them.
        JournalLines stored;
        for (const JournalLine& l : lines)
            stored.append(JournalLine::fromCells(l.cells(false), false, false));
        PurchaseOrder back = purchaseFromLines(stored, kAccounts, QStringLiteral("220"));
        PurchaseOrder expected = purchase;
        // Each item comes back taxed as it was posted.
        QCOMPARE(back.items.size(), expected.items.size());
        // The address lives on the balance row only.
        if (purchaseTotals(purchase).balance.isZero()) expected.street = expected.city = QString();
        QCOMPARE(back.items, expected.items);
        QCOMPARE(back.discountPercent, expected.discountPercent);
        QCOMPARE(back.taxRate, expected.taxRate);
        QCOMPARE(back.paid, expected.paid);
        QCOMPARE(back.supplier, expected.supplier);
        QCOMPARE(back, expected);
        // Posting it again gives the same rows.
        QCOMPARE(postPurchase(back, kAccounts, QStringLiteral("220"), titleOf), lines);
        QVERIFY(purchaseReadsWhole(stored, kAccounts, QStringLiteral("220")));

        // Rows posted before items carried the mark come back untaxed, the tax row
        // still read as the tax.
        for (JournalLine& l : stored)
            if (l.taxable == u"Tx") l.taxable.clear();
        const PurchaseOrder older = purchaseFromLines(stored, kAccounts, QStringLiteral("220"));
        for (const PurchaseItem& i : older.items)
            QVERIFY(!i.taxable);
        QCOMPARE(older.taxRate, expected.taxRate);
    }

    // Rows the window would merge into one field make the entry unfit for replacing.
    void rowsTheWindowCannotShow_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("whole");
        QTest::newRow("a second payment") << "102"
                                          << "Acme Supply" << false;
        QTest::newRow("a second balance row") << "201"
                                              << "Acme Supply" << false;
        QTest::newRow("a second discount") << "510"
                                           << "Purchases Discount-3" << false;
        QTest::newRow("a second tax row") << "220"
                                          << "Tax-5" << false;
        QTest::newRow("one more item") << "520"
                                       << "Tape-1.0-2.00" << true;
    }
    void rowsTheWindowCannotShow() {
        QFETCH(QString, account);
        QFETCH(QString, description);
        QFETCH(bool, whole);
        const Items two{item("1.0", "Paper", "100.00", "510", true), item("2.5", "Ink", "4.00", "520")};
        JournalLines lines =
            postPurchase(purchase(two, "10", "8", "20.00"), kAccounts, QStringLiteral("220"), titleOf);
        QVERIFY(purchaseReadsWhole(lines, kAccounts, QStringLiteral("220")));
        JournalLine extra = lines.first();
        extra.account = account;
        extra.description = description;
        extra.taxable.clear();
        lines.append(extra);
        QCOMPARE(purchaseReadsWhole(lines, kAccounts, QStringLiteral("220")), whole);
    }
};

KESTOL_TEST(PurchaseOrderTest)
#include "PurchaseOrderTest.moc"
