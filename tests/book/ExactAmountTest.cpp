#include "book/ExactAmount.h"
#include "support/TestRegistry.h"

#include <QTest>

// The one rounding of a figure worked out exactly; figures worked by hand.
class ExactAmountTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void roundsOnceHalfAwayFromZero_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<QString>("cents");
        // 1,000.98 x 7.65 % = 76.57497.
        QTest::newRow("just under half a cent") << "1000.98"
                                                << "7.65" << 1 << "76.57";
        // 10 x 7.65 % = 0.765.
        QTest::newRow("half a cent") << "10"
                                     << "7.65" << 1 << "0.77";
        QTest::newRow("half a cent below zero") << "-10"
                                                << "7.65" << 1 << "-0.77";
        // 4,604.8576 / 52 = 88.5549538...
        QTest::newRow("a division") << "4604.8576"
                                    << "100" << 52 << "88.55";
        // 100 / 3 x 3 stays 100: no step is rounded.
        QTest::newRow("thirds") << "100"
                                << "300" << 3 << "100.00";
    }
    void roundsOnceHalfAwayFromZero() {
        QFETCH(QString, amount);
        QFETCH(QString, percent);
        QFETCH(int, divisor);
        QFETCH(QString, cents);
        const ExactAmount a =
            ExactAmount::percentOf(readAmount(amount), readAmount(percent)).dividedBy(divisor);
        QCOMPARE(a.toCents(), readAmount(cents));
    }

    void sumsAndComparesExactly() {
        // A third and two thirds of a cent make a cent exactly.
        const ExactAmount third = ExactAmount(Money::fromCents(1)).dividedBy(3);
        QCOMPARE(third + third.times(2), ExactAmount(Money::fromCents(1)));
        QVERIFY(third < ExactAmount(Money::fromUnits(34)));
        QVERIFY(third > ExactAmount(Money::fromUnits(33)));
        QVERIFY((third - ExactAmount(Money::fromCents(1))).isNegative());
        QCOMPARE((third - third.times(2)).atLeastZero(), ExactAmount());
    }

    // A rate typed as text is read exactly: 5,000.00 at 3.822 % is 191.10, where a rate
    // kept to hundredths of a percent (3.82) gives 191.00.
    void readsARateExactlyAsTyped_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("cents");
        QTest::newRow("three decimals") << "5000.00"
                                        << "3.822"
                                        << "191.10";
        // 8.65 x 6.3 % = 0.54495.
        QTest::newRow("just under half a cent") << "8.65"
                                                << "6.3"
                                                << "0.54";
        // 1,000.00 x 8.875 % = 88.75; 0.01 x 8.875 % = 0.0008875.
        QTest::newRow("8.875") << "1000.00"
                               << "8.875"
                               << "88.75";
        QTest::newRow("a cent at 8.875") << "0.01"
                                         << "8.875"
                                         << "0.00";
        // 100,000.00 x 0.123456 % = 123.456: the rate kept to the ten-thousandth (0.1235)
        // would give 123.50.
        QTest::newRow("more decimals than Money keeps") << "100000.00"
                                                        << "0.123456"
                                                        << "123.46";
        QTest::newRow("parentheses read below zero") << "100.00"
                                                     << "(5.00)"
                                                     << "-5.00";
        QTest::newRow("an exponent") << "200.00"
                                     << "2.5e1"
                                     << "50.00";
        QTest::newRow("text after the number") << "200.00"
                                               << "2.5 %"
                                               << "5.00";
        QTest::newRow("no number") << "200.00"
                                   << "rate"
                                   << "0.00";
    }
    void readsARateExactlyAsTyped() {
        QFETCH(QString, amount);
        QFETCH(QString, rate);
        QFETCH(QString, cents);
        QCOMPARE(ExactAmount(readAmount(amount)).timesPercent(ExactAmount::fromText(rate)).toCents(),
                 readAmount(cents));
    }

    void dividesAndMultipliesExactly() {
        // 10.00 / 7.5 hours x 1.5 = 2.00, with no step rounded.
        const ExactAmount hourly =
            ExactAmount(readAmount(u"10.00")).dividedByExact(ExactAmount::fromText(u"7.5"));
        QCOMPARE(hourly.timesExact(ExactAmount::fromText(u"1.5")).toCents(), readAmount(u"2.00"));
        QVERIFY(!hourly.dividedByExact(ExactAmount()).isValid());
        // 3.822 % as a fraction shown to three decimals.
        QCOMPARE(ExactAmount::fromText(u"3.822").dividedBy(100).rounded(3), readAmount(u"0.038"));
        QCOMPARE(ExactAmount::fromText(u"0.0385").rounded(3), readAmount(u"0.039"));
        // Too many digits for the exact steps leave the number out of range.
        QVERIFY(!ExactAmount::fromText(u"1e40").isValid());
        QVERIFY(ExactAmount::fromText(u"").isZero());
    }

    void outOfRangeStaysOutOfRange() {
        QVERIFY(!ExactAmount(Money::fromCents(100)).dividedBy(0).isValid());
        QVERIFY(!ExactAmount(Money::outOfRange()).isValid());
        QVERIFY(!(ExactAmount(Money::fromCents(100)).dividedBy(0) + Money::fromCents(5)).isValid());
        QVERIFY(!ExactAmount(Money::outOfRange()).toCents().isValid());
        // A figure past the book's largest amount does not round into it.
        QVERIFY(!ExactAmount(Money::fromUnits(Money::MaxUnits)).times(2).toCents().isValid());
    }
};

KESTOL_TEST(ExactAmountTest)
#include "ExactAmountTest.moc"
