#include "book/Bill.h"
#include "book/Text.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

namespace {
Bill bill(const QString& date, const QString& payee, const QString& amount, const QString& memo = {},
          const QString& mailing = {}) {
    return Bill{date, payee,  readFormattedAmount(amount), QStringLiteral("6100"), QStringLiteral("Rent"),
                memo, mailing};
}

// A bank journal whose rows, top to bottom, carry these references.
std::unique_ptr<Journal> bankRefs(const QStringList& refs) {
    auto bank = std::make_unique<Journal>(QStringLiteral("Cash"));
    for (const QString& ref : refs) {
        JournalLine l;
        l.date = QDate(2026, 1, 5);
        l.ref = ref;
        bank->appendLine(l);
    }
    return bank;
}

QStringList payees(const Bills& bills) {
    QStringList names;
    for (const Bill& b : bills)
        names.append(b.description);
    return names;
}
} // namespace

Q_DECLARE_METATYPE(Bill)

class BillTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void recordReadsBack_data() {
        QTest::addColumn<Bill>("bill");
        QTest::addColumn<QString>("record");
        QTest::newRow("with a mailing address")
            << bill("8/5/2026", "Landlord", "1234.5", "Unit 4", "1 Main St\rSpringfield")
            << "8/5/2026\tLandlord\t1,234.50\t6100\tRent\tUnit 4\t1 Main St\rSpringfield";
        QTest::newRow("without one: seven fields, the last empty")
            << bill("8/5/2026", "Power Co", "80", "") << "8/5/2026\tPower Co\t80.00\t6100\tRent\t\t";
        QTest::newRow("below one dollar")
            << bill("1/2/2026", "Stamps", "0.5") << "1/2/2026\tStamps\t0.50\t6100\tRent\t\t";
    }
    void recordReadsBack() {
        QFETCH(Bill, bill);
        QFETCH(QString, record);
        QCOMPARE(bill.record(), record);
        QCOMPARE(Bill::fromRecord(record), bill);
        // The list shows the memo third, the amount fourth; the cells read back the same.
        QCOMPARE(bill.cells().value(2), bill.memo);
        QCOMPARE(bill.cells().value(3), field(record, 3));
        QCOMPARE(Bill::fromCells(bill.cells()), bill);
    }

    void olderRecords() {
        // Six fields: no mailing address; fields past the seventh are dropped.
        QCOMPARE(Bill::fromRecord("1/5/2026\tAcme\t12.00\t5000\tSupplies\tJob 1"),
                 (Bill{"1/5/2026", "Acme", Money::fromWhole(12), "5000", "Supplies", "Job 1", ""}));
        QCOMPARE(Bill::fromRecord("1/5/2026\tAcme\t12.00\t5000\tSupplies\t\t\textra").record(),
                 QStringLiteral("1/5/2026\tAcme\t12.00\t5000\tSupplies\t\t"));
        // Empty elements and the placeholder are no bills.
        const Bills bills =
            billsFromRecords({QString(), QString(), "1/5/2026\tAcme\t12.00\t5000\tSupplies\t\t"});
        QCOMPARE(bills.size(), 1);
        QCOMPARE(recordsFromBills(bills),
                 (QStringList{QString(), "1/5/2026\tAcme\t12.00\t5000\tSupplies\t\t"}));
    }

    void payload() {
        const Bill b = bill("2/1/2026", "Landlord", "1234.5", "", "");
        const QString p = b.payload();
        QCOMPARE(p, QStringLiteral("2/1/2026\tLandlord\t\t1234.50\t6100\tRent\t\tfrom unpaids"));
        QCOMPARE(p.count(u'\t'), 7);
        QVERIFY(Bill::isPayload(p));
        QCOMPARE(Bill::fromPayload(p), b);
        QCOMPARE(bill("2/1/2026", "Stamps", "0.5").payload().section(u'\t', 3, 3), QStringLiteral("0.50"));
        QVERIFY(!Bill::isPayload(QStringLiteral("2/1/2026\tLandlord\t1\t6100\t5.00\t\tBank\tRent")));
    }

    void amountText_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped") << "1234.5"
                                 << "1,234.50";
        QTest::newRow("millions") << "1234567.891"
                                  << "1,234,567.89";
        QTest::newRow("below one") << "0.75"
                                   << "0.75";
        QTest::newRow("zero") << "0"
                              << "0.00";
        QTest::newRow("negative") << "-20"
                                  << "-20.00";
    }
    void amountText() {
        QFETCH(QString, amount);
        QFETCH(QString, text);
        QCOMPARE(billAmountText(readFormattedAmount(amount)), text);
    }

    void total_data() {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("total");
        QTest::newRow("none") << QStringList{} << "0.00";
        QTest::newRow("two") << QStringList{"1234.50", "65.50"} << "1,300.00";
        QTest::newRow("one below a dollar") << QStringList{"0.75"} << "0.75";
        QTest::newRow("negative sum") << QStringList{"10", "-30"} << "-20.00";
    }
    void total() {
        QFETCH(QStringList, amounts);
        QFETCH(QString, total);
        Bills bills;
        for (const QString& a : amounts)
            bills.append(bill("1/1/2026", "A", a));
        QCOMPARE(billAmountText(totalBills(bills)), total);
    }

    void dateSort() {
        const Bills bills{bill("3/1/2026", "March", "1"),    bill("not a date", "Undated", "1"),
                          bill("1/15/2026", "beta", "1"),    bill("1/15/2026", "Alpha", "1"),
                          bill("12/31/2025", "Old", "1"),    bill("", "Blank", "1"),
                          bill("1/15/2026", "alpha", "200"), bill("1/15/2026", "alpha", "1,200")};
        const Bills sorted = sortBillsByDate(bills);
        // Same day: payee with case ignored, then the amount by value; undated last, in order.
        QCOMPARE(payees(sorted),
                 (QStringList{"Old", "Alpha", "alpha", "alpha", "beta", "March", "Undated", "Blank"}));
        QCOMPARE(sorted.at(1).amount, Money::fromWhole(1));
        QCOMPARE(sorted.at(2).amount, Money::fromWhole(200));
        QCOMPARE(sorted.at(3).amount, Money::fromWhole(1200));
        // Every bill is kept whole, and a second sort gives the same order.
        QCOMPARE(sorted.size(), bills.size());
        for (const Bill& b : bills)
            QVERIFY(findBill(sorted, b) >= 0);
        QCOMPARE(sortBillsByDate(sorted), sorted);
        QCOMPARE(sortBillsByDate({}), Bills{});
    }

    void columnSort() {
        const Bills bills{bill("1/1/2026", "b", "200"), bill("1/1/2026", "A", "1,200"),
                          bill("1/1/2026", "c", "65.5")};
        // The amount by value, not by its text.
        QCOMPARE(payees(sortBillsByColumn(bills, 3, true)), (QStringList{"c", "b", "A"}));
        QCOMPARE(payees(sortBillsByColumn(bills, 3, false)), (QStringList{"A", "b", "c"}));
        QCOMPARE(payees(sortBillsByColumn(bills, 1, true)), (QStringList{"A", "b", "c"}));
    }

    void identity() {
        const Bills bills{bill("1/1/2026", "Acme", "10"), bill("1/1/2026", "Acme", "12"),
                          bill("1/1/2026", "Acme", "10", "Job 2")};
        QCOMPARE(findBill(bills, bill("1/1/2026", "Acme", "12.00")), 1);
        QCOMPARE(findBill(bills, bill("1/1/2026", "Acme", "10", "Job 2")), 2);
        QCOMPARE(findBill(bills, bill("1/2/2026", "Acme", "10")), -1);
    }

    // The next check is one past the largest check number in use, so a check entered late
    // never has its number proposed again.
    void nextCheckNumber_data() {
        QTest::addColumn<QStringList>("refs"); // top to bottom
        QTest::addColumn<QString>("next");
        QTest::newRow("empty journal") << QStringList{} << "";
        QTest::newRow("no numbers") << QStringList{"Bnk", "Dep", ""} << "";
        QTest::newRow("a word below the largest") << QStringList{"1001", "5000", "Bnk", ""} << "5001";
        QTest::newRow("the largest, not the last") << QStringList{"3000", "2210"} << "3001";
        // Check 1118 dated April entered before paycheck 1117 of June.
        QTest::newRow("a check entered late") << QStringList{"1116", "1118", "1117"} << "1119";
        QTest::newRow("the largest at the top") << QStringList{"1118", "1117", "Bnk"} << "1119";
        QTest::newRow("its leading number") << QStringList{"57A"} << "58";
        QTest::newRow("fraction cut") << QStringList{"12.7"} << "13";
        QTest::newRow("a number followed by words") << QStringList{"12", "900 A"} << "901";
        QTest::newRow("negative and zero") << QStringList{"-5", "0"} << "";
    }
    void nextCheckNumber() {
        QFETCH(QStringList, refs);
        QFETCH(QString, next);
        QCOMPARE(::nextCheckNumber(*bankRefs(refs)), next);
    }

    void payment() {
        const QDateTime day(QDate(2026, 3, 2), QTime(14, 30));
        const JournalLine l = billPayment(
            bill("1/1/2026", "Landlord", "1234.5", "Unit 4", "1 Main St\rSpringfield"), day, "311");
        const QStringList cells = l.cells(false);
        QCOMPARE(cells.mid(0, 8),
                 (QStringList{"3/2/2026", "Landlord", "311", "6100", "1234.50", "", "Bank", "Rent"}));
        QCOMPARE(cells.mid(9), (QStringList{"", "Unit 4", "1 Main St", "Springfield"}));
        QVERIFY(!l.cleared);
        QCOMPARE(billPayment(bill("1/1/2026", "A", "5", "", "One line"), day, "Bnk").city, QString());
        QCOMPARE(billPayment(bill("1/1/2026", "A", "5"), day, "Bnk").street, QString());
    }

    void cleanedText() {
        // Tabs and line breaks would break the tab-separated record; a ";" does not.
        QCOMPARE(cleanBillText("Acme;\tInc\r\n"), QStringLiteral("Acme; Inc  "));
        QCOMPARE(cleanMailing("1 Main;St\r\nSpringfield\n\n"), QStringLiteral("1 Main;St\rSpringfield"));
        const Bill b =
            Bill{"1/1/2026", "A;B", Money::fromWhole(1), "61\t00", "Rent\n", "x;y", "St\tA\nCity"}.cleaned();
        QCOMPARE(b.record().count(u'\t'), 6);
        QCOMPARE(Bill::fromRecord(b.record()), b);
        QCOMPARE(b.description, QStringLiteral("A;B"));
        QCOMPARE(b.memo, QStringLiteral("x;y"));
        QCOMPARE(b.mailing, QStringLiteral("St A\rCity"));
    }

    void lacks_data() {
        QTest::addColumn<Bill>("bill");
        QTest::addColumn<bool>("keepable");
        QTest::newRow("complete") << bill("1/5/2026", "Acme", "5") << true;
        QTest::newRow("no date") << bill("", "Acme", "5") << false;
        QTest::newRow("not a date") << bill("soon", "Acme", "5") << false;
        QTest::newRow("blank payee") << bill("1/5/2026", "  ", "5") << false;
        QTest::newRow("zero") << bill("1/5/2026", "Acme", "0") << false;
        QTest::newRow("negative") << bill("1/5/2026", "Acme", "-5") << false;
        QTest::newRow("beyond the book's range") << bill("1/5/2026", "Acme", "99999999999999999999") << false;
        Bill noAccount = bill("1/5/2026", "Acme", "5");
        noAccount.account.clear();
        QTest::newRow("no account") << noAccount << false;
    }
    void lacks() {
        QFETCH(Bill, bill);
        QFETCH(bool, keepable);
        QCOMPARE(bill.lack().isEmpty(), keepable);
    }
};

KESTOL_TEST(BillTest)
#include "BillTest.moc"
