#include "book/DateText.h"
#include "book/Money.h"
#include "book/Text.h"
#include "support/TestRegistry.h"

#include <QTest>

class ValuesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void formatsWithMasks_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("expected");
        const QString journal = Mask::Journal.toString();
        const QString entry = Mask::Entry.toString();
        const QString statement = Mask::Statement.toString();
        QTest::newRow("journal plain") << "12.5" << journal << "12.50";
        QTest::newRow("journal thousands no grouping") << "1234567.891" << journal << "1234567.89";
        QTest::newRow("journal negative") << "-3.005" << journal << "-3.01";
        QTest::newRow("journal zero") << "0" << journal << "0.00";
        QTest::newRow("journal below one") << "0.5" << journal << "0.50";
        QTest::newRow("half away from zero up") << "2.675" << journal << "2.68";
        QTest::newRow("half away from zero down") << "-2.675" << journal << "-2.68";
        QTest::newRow("tiny negative is zero") << "-0.004" << journal << "0.00";
        QTest::newRow("entry negative parens") << "-12.5" << entry << "(12.50)";
        QTest::newRow("entry positive") << "99" << entry << "99.00";
        QTest::newRow("statement grouping") << "1234567.5" << statement << "1,234,567.50";
        QTest::newRow("statement negative") << "-1234.5" << statement << "(1,234.50)";
        QTest::newRow("statement small") << "12" << statement << "12.00";
        QTest::newRow("payroll single section negative") << "-7" << Mask::Payroll.toString() << "-7.00";
        QTest::newRow("quantity whole") << "2" << Mask::Quantity.toString() << "2.0";
        QTest::newRow("quantity one decimal") << "2.5" << Mask::Quantity.toString() << "2.5";
        QTest::newRow("quantity two decimals") << "2.25" << Mask::Quantity.toString() << "2.25";
        QTest::newRow("quantity rounds") << "2.255" << Mask::Quantity.toString() << "2.26";
        QTest::newRow("no decimals") << "4.5"
                                     << "####0"
                                     << "5";
        QTest::newRow("percent") << "0.125"
                                 << "##0.0%"
                                 << "12.5%";
        QTest::newRow("currency prefix") << "1500"
                                         << "$#,##0.00"
                                         << "$1,500.00";
        QTest::newRow("zero section") << "0"
                                      << "#0.00;(#0.00);\\-"
                                      << "-";
    }
    void formatsWithMasks() {
        QFETCH(QString, amount);
        QFETCH(QString, mask);
        QFETCH(QString, expected);
        QCOMPARE(formatMask(readAmount(amount), mask), expected);
        QCOMPARE(formatMask(readNumber(amount), mask), expected);
    }

    void readsAmounts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("units");
        QTest::newRow("plain") << "12.50" << qint64(125000);
        QTest::newRow("leading blanks") << "   7" << qint64(70000);
        QTest::newRow("trailing text ignored") << "12abc" << qint64(120000);
        QTest::newRow("negative") << "-3.2" << qint64(-32000);
        QTest::newRow("parentheses") << "(12.50)" << qint64(-125000);
        QTest::newRow("parentheses with blanks") << "( 4 )" << qint64(-40000);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("letters") << "abc" << qint64(0);
        QTest::newRow("grouping stops") << "1,234.50" << qint64(10000);
        QTest::newRow("dollar is not a number") << "$5" << qint64(0);
        QTest::newRow("leading point") << ".25" << qint64(2500);
        QTest::newRow("rounds fifth decimal") << "0.00005" << qint64(1);
        QTest::newRow("exponent") << "1.5e3" << qint64(15000000);
    }
    void readsAmounts() {
        QFETCH(QString, text);
        QFETCH(qint64, units);
        QCOMPARE(readAmount(text).units(), units);
    }

    void readsFormattedAmounts() {
        QCOMPARE(readFormattedAmount(u"$ 1,234.50").units(), 12345000);
        QCOMPARE(readFormattedAmount(u"(1,234.50)").units(), -12345000);
    }

    void numberTextIsWholeNumber() {
        QVERIFY(isNumberText(u" 12.5 "));
        QVERIFY(isNumberText(u"(3)"));
        QVERIFY(!isNumberText(u"12x"));
        QVERIFY(!isNumberText(u""));
        QVERIFY(!isNumberText(u"-"));
    }

    void balancedEntryComparesEqual() {
        // Three thirds typed as text balance exactly against the whole.
        Money sum = readAmount(u"33.33") + readAmount(u"33.33") + readAmount(u"33.34");
        QCOMPARE(sum, readAmount(u"100.00"));
        Money d = Money::fromDouble(0.1) + Money::fromDouble(0.2);
        QCOMPARE(d, Money::fromDouble(0.3));
    }

    void moneyArithmetic() {
        QCOMPARE(readAmount(u"25").dividedBy(4).units(), 62500);
        QCOMPARE(readAmount(u"10").dividedBy(3).units(), 33300);
        QCOMPARE(readAmount(u"10").dividedBy(0).units(), 0);
        QCOMPARE(readAmount(u"100").times(0.0765).units(), 76500);
        QCOMPARE(Money::fromUnits(-12345).rounded(2).units(), -12300);
        QCOMPARE(Money::fromUnits(-12350).rounded(2).units(), -12400);
    }

    void journalAmountCell() {
        QCOMPARE(journalAmount(Money()), QString());
        QCOMPARE(journalAmount(readAmount(u"1500")), QStringLiteral("1500.00"));
    }

    void shortDates_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("2026") << QDate(2026, 3, 7) << "3/7/2026";
        QTest::newRow("before 2001") << QDate(1999, 12, 31) << "12/31/1999";
        QTest::newRow("before 1970") << QDate(1965, 1, 2) << "1/2/1965";
        QTest::newRow("after 2038") << QDate(2040, 10, 11) << "10/11/2040";
        QTest::newRow("leap day") << QDate(2028, 2, 29) << "2/29/2028";
    }
    void shortDates() {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(shortDate(date), text);
        QCOMPARE(parseDate(text), date);
    }

    void readsDates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("two-digit year") << "4/5/26" << QDate(2026, 4, 5);
        QTest::newRow("dashes") << "4-5-2026" << QDate(2026, 4, 5);
        QTest::newRow("iso") << "2026-04-05" << QDate(2026, 4, 5);
        QTest::newRow("iso with time") << "2026-04-05 13:45:00" << QDate(2026, 4, 5);
        QTest::newRow("blanks") << " 4/5/2026 " << QDate(2026, 4, 5);
        QTest::newRow("not a date") << "Tuesday" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("impossible day") << "2/30/2026" << QDate();
        QTest::newRow("month 13") << "13/1/2026" << QDate();
    }
    void readsDates() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(parseDate(text), date);
        QCOMPARE(readsAsDate(text), date.isValid());
    }

    void secondsKeySortsAsText() {
        const QList<QDateTime> moments{
            QDateTime(QDate(1899, 12, 31), QTime(0, 0)), QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59)),
            QDateTime(QDate(1970, 1, 1), QTime(0, 0)),   QDateTime(QDate(2000, 12, 31), QTime(0, 0)),
            QDateTime(QDate(2001, 1, 1), QTime(0, 0)),   QDateTime(QDate(2038, 1, 19), QTime(3, 14, 8)),
            QDateTime(QDate(2099, 6, 1), QTime(12, 0))};
        for (qsizetype i = 1; i < moments.size(); ++i) {
            const QString a = secondsKey(moments[i - 1]);
            const QString b = secondsKey(moments[i]);
            QCOMPARE(a.size(), b.size());
            QVERIFY2(a < b, qPrintable(a + " !< " + b));
        }
        QCOMPARE(secondsKey(QDate(2026, 1, 1)), secondsKey(QDateTime(QDate(2026, 1, 1), QTime(0, 0))));
        QCOMPARE(momentFromSeconds(totalSeconds(moments[5])), moments[5]);
        QCOMPARE(secondsKey(QDate()), QString());
    }

    void textEqualityIgnoresCase() {
        QVERIFY(textEq(u"Bank", u"BANK"));
        QVERIFY(!textEq(u"Bank", u"Banks"));
        QVERIFY(textLess(u"apple", u"Banana"));
    }

    void fields() {
        QCOMPARE(field("a\tb\tc", 2), QStringLiteral("b"));
        QCOMPARE(field("a\tb", 5), QString());
        QCOMPARE(field("1/2/2026;12;Jones", 3, u";"), QStringLiteral("Jones"));
        QCOMPARE(countFields(""), 1);
        QCOMPARE(countFields("a\t\t"), 3);
        QCOMPARE(withField("a\tb", 4, "d"), QStringLiteral("a\tb\t\td"));
    }
};

KESTOL_TEST(ValuesTest)
#include "ValuesTest.moc"
