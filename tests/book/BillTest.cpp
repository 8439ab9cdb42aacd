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
// A bank journal of these references, top to bottom; a reference written "+ref" is a
// deposit's (money in), the others checks.
std::unique_ptr<Journal> bankRefs(const QStringList& refs) {
    auto bank = std::make_unique<Journal>(QStringLiteral("Cash"));
    for (const QString& ref : refs) {
        JournalLine l;
        l.date = QDate(2026, 1, 5);
        const bool deposit = ref.startsWith(u'+');
        l.ref = deposit ? ref.mid(1) : ref;
        (deposit ? l.credit : l.debit) = Money::fromUnits(1500000);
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

    // A checkbook goes on from the last check written: the last row from the bottom that
    // pays money out with a reference that begins with a number above zero, plus one; a
    // number already a reference of the journal, a deposit's too, is stepped past.
    void nextCheckNumber_data() {
        QTest::addColumn<QStringList>("refs"); // top to bottom; "+" marks a deposit
        QTest::addColumn<QString>("next");
        QTest::newRow("empty journal") << QStringList{} << "";
        QTest::newRow("no numbers") << QStringList{"Bnk", "Dep", ""} << "";
        QTest::newRow("the last numbered row, not the largest")
            << QStringList{"310", "305", "Dep", "Bnk"} << "306";
        QTest::newRow("a new checkbook below the old") << QStringList{"3000", "2210"} << "2211";
        QTest::newRow("fraction cut") << QStringList{"300", "305.6"} << "306";
        QTest::newRow("its leading number") << QStringList{"57A"} << "58";
        QTest::newRow("a number followed by words") << QStringList{"12", "900 A"} << "901";
        QTest::newRow("blanks before the number") << QStringList{" 57"} << "58";
        QTest::newRow("zero and negatives passed over") << QStringList{"12", "0", "-7", "ATM"} << "13";
        QTest::newRow("negative and zero only") << QStringList{"-5", "0"} << "";
        QTest::newRow("a fraction of one") << QStringList{"0.5"} << "1";
        // The cash receipts number their deposits 1, 2, 3 ...: a deposit never decides.
        QTest::newRow("a receipts deposit last") << QStringList{"1043", "1044", "+1"} << "1045";
        QTest::newRow("two receipts deposits last") << QStringList{"1044", "+2", "+1"} << "1045";
        QTest::newRow("a new checkbook, then a deposit") << QStringList{"1118", "2210", "+1"} << "2211";
        QTest::newRow("deposits only") << QStringList{"+1", "+2"} << "";
        QTest::newRow("a deposit's number next in line") << QStringList{"1077", "+1078"} << "1079";
        // Paycheck 6002 of net pay -150.00 stands on the deposit side.
        QTest::newRow("a negative net paycheck") << QStringList{"6001", "+6002"} << "6003";
        // Check 1118 dated April entered before paycheck 1117 of June.
        QTest::newRow("a check entered late") << QStringList{"1116", "1118", "1117"} << "1119";
        QTest::newRow("two numbers in use in a row") << QStringList{"1118", "1119", "1117"} << "1120";
        QTest::newRow("in use as a reference's leading number") << QStringList{"1118 void", "1117"} << "1119";
        QTest::newRow("in use as a deposit's") << QStringList{"+1118", "1117"} << "1119";
        // A withdrawal's confirmation number last goes on as the rule says; checks written
        // after it go on from theirs.
        QTest::newRow("a confirmation number last") << QStringList{"1041", "884213907"} << "884213908";
        QTest::newRow("a confirmation number before checks") << QStringList{"884213907", "1041"} << "1042";
        // The one reading of a number takes an exponent: "2E5" is 200000.
        QTest::newRow("an exponent") << QStringList{"1041", "2E5"} << "200001";
        QTest::newRow("an exponent in use") << QStringList{"2E5", "199999"} << "200001";
        // Sixteen digits, past what a double holds exactly (2^53 is 9007199254740992).
        QTest::newRow("sixteen digits") << QStringList{"9007199254740992"} << "9007199254740993";
        QTest::newRow("sixteen digits in use")
            << QStringList{"9007199254740993", "9007199254740992"} << "9007199254740994";
        QTest::newRow("nineteen digits") << QStringList{"9223372036854775806"} << "9223372036854775807";
        // One more than the largest 64-bit number is none: the row before decides.
        QTest::newRow("the largest whole number") << QStringList{"1041", "9223372036854775807"} << "1042";
        QTest::newRow("past every whole number") << QStringList{"1041", "99999999999999999999999"} << "1042";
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
