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
