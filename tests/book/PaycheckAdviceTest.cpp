/*
 * Checks the way from payroll rows to the text of a paycheck advice. A row is found by reference
 * and employee, the employee's rows of the year are summed up to a date, and the row, the sums and
 * the settings together become columns of lines. The tests share the constant Payroll, so its
 * amounts and row order are part of the expected results, and a test that needs other cells
 * changes a copy of a row.
 */
#include "book/PaycheckAdvice.h"
#include "support/PayrollRows.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {
// Apart from the regular pay, the amounts are the same in each row built here, so a year-to-date
// sum shows how many rows were counted: 150.00 of federal tax means three. The row with 100.00 of
// pay still has a net of 401.65 and does not balance.
QStringList ann(const QString& date, const QString& ref, const QString& regular) {
    return payRow(date, "Ann Lee", ref,
                  {{PayCell::Gross, regular},
                   {PayCell::Federal, "50.00"},
                   {PayCell::FICA, "38.25"},
                   {PayCell::State, "10.10"},
                   {PayCell::Net, "401.65"},
                   {PayCell::RegHours, "40"},
                   {PayCell::Regular, regular},
                   {PayCell::ExemptPay, "20.00"},
                   {PayCell::EIC, "0.00"}});
}

// Tests refer to these rows by index, from 0, so a new row belongs at the end or the indexes must
// change with it.
const QVector<QStringList> Payroll{
    ann("12/28/2023", "90", "500.00"), // last year
    ann("1/5/2024", "101", "500.00"),
    payRow("1/5/2024", "Bo Chan", "102", {{PayCell::Gross, "700.00"}, {PayCell::Regular, "700.00"}}),
    ann("1/12/2024", "0103", "500.00"),
    ann("1/12/2024", "110", "100.00"), // same day, higher reference: counts
    ann("1/19/2024", "111", "500.00"), // later: does not count
    payRow("1/12/2024", "Bo Chan", "103", {{PayCell::Gross, "700.00"}, {PayCell::Regular, "700.00"}}),
};
} // namespace

class PaycheckAdviceTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Two employees have reference 103, so the name decides between rows 3 and 6, whatever its
    // case. No match gives -1, which must be tested for before it is used as an index.
    void findsThePaycheckByReferenceAndEmployee() {
        QCOMPARE(findPaycheckRow(Payroll, "103", "Ann Lee"), 3); // 0103 read as a number
        QCOMPARE(findPaycheckRow(Payroll, "103", "Bo Chan"), 6);
        QCOMPARE(findPaycheckRow(Payroll, "103", "ann lee"), 3);
        QCOMPARE(findPaycheckRow(Payroll, "104", "Ann Lee"), -1);
        QCOMPARE(findPaycheckRow({}, "103", "Ann Lee"), -1);
    }

    void sumsTheYearToDate() {
        // Three rows count: 500.00 on 1/5 and both rows on 1/12, for 1100.00. The date is included
        // in the range, and the rows of 12/28/2023 and 1/19/2024 fall outside it.
        const YearToDate y = yearToDate(Payroll, "Ann Lee", QDate(2024, 1, 12));
        QCOMPARE(y.regular, Money::fromWhole(1100));
        QCOMPARE(y.gross, Money::fromWhole(1100));
        QCOMPARE(y.federal, Money::fromWhole(150));
        QCOMPARE(y.fica, Money::fromCents(11475));
        QCOMPARE(y.exemptPay, Money::fromWhole(60));
        QCOMPARE(y.net, Money::fromCents(120495));
        QCOMPARE(y.overtime, Money());
        // An employee's first paycheck of the year: its own amounts.
        const YearToDate first = yearToDate(Payroll, "Bo Chan", QDate(2024, 1, 5));
        QCOMPARE(first.gross, Money::fromWhole(700));
        // An unknown employee and an invalid date both give zero totals instead of an error.
        QCOMPARE(yearToDate(Payroll, "Nobody", QDate(2024, 1, 12)), YearToDate());
        QCOMPARE(yearToDate(Payroll, "Ann Lee", QDate()), YearToDate());
    }

    void writesTheAdvice() {
        QStringList row = Payroll.at(3);
        row[PayCell::PayEnd] = "1/10/2024";
        row[PayCell::Other1] = "Tips";
        row[PayCell::Sales] = "2000";
        const YearToDate y = yearToDate(Payroll, "Ann Lee", QDate(2024, 1, 12));
        PaycheckSettings s;
        // The settings are tab-separated and found by position: the overtime factor first, the
        // percentage second and the employer number tenth. Dropping one of the empty fields would
        // shift the number out of its place.
        s.payPrefs = QStringLiteral("1.5\t7.125\t\t\t\t\t\t\t\t12-3456789\t");
        s.ssn = QStringLiteral("123-45-6789");
        const PaycheckAdvice a = paycheckAdvice(row, y, s);
        QCOMPARE(a.theDate, QStringLiteral("1/12/2024"));
        QCOMPARE(a.amount, QStringLiteral("401.65"));
        QCOMPARE(a.spelledout, QStringLiteral("Four hundred one and 65/100"));
        QCOMPARE(a.employer, QStringLiteral("Employer ID#: 12-3456789\nEmployee Payroll Advice"));
        QCOMPARE(a.dates, QStringLiteral("1/12/2024\nPay period ended:  1/10/2024"));
        QCOMPARE(a.empSSN, QStringLiteral("SSN#:  ###-##-6789"));
        // 500.00 for 40 hours is 12.50, and 1.5 times that is 18.75.
        QCOMPARE(a.rates, QStringLiteral("Rates\n12.50\n18.75\n7.125%"));
        // The empty third line keeps the place of a blank cell, so the 2000 from Sales stays on
        // the fourth line, level with the percentage in the rates.
        QCOMPARE(a.hrs, QStringLiteral("Hrs\n40\n\n2000"));
        // A caption in the row replaces the general one; the second other pay has none in this row
        // and shows as Other Pay.
        QCOMPARE(a.earnings.split(u'\n').value(5), QStringLiteral("Tips"));
        QCOMPARE(a.earnings.split(u'\n').value(6), QStringLiteral("Other Pay"));
        QCOMPARE(a.currentE.split(u'\n').value(7), QStringLiteral("500.00"));
        // The last three lines are the gross, the exempt pay and what is left of it: 1100.00 less
        // 60.00 is 1040.00.
        QCOMPARE(a.ytdE, QStringLiteral(
                             "Year To Date\n1100.00\n0.00\n0.00\n0.00\n0.00\n0.00\n1100.00\n60.00\n1040.00"));
        QCOMPARE(a.deductions.split(u'\n').mid(4), QStringList({"Benefits", "Advances"}));
        QCOMPARE(a.ytdD, QStringLiteral("Year To Date\n150.00\n114.75\n30.30\n0.00\n0.00"));
        // The deductions are 50.00, 38.25 and 10.10, together 98.35, which leaves 401.65.
        QCOMPARE(a.currentNet, QStringLiteral("500.00\n98.35\n401.65\n0.00\n401.65"));
        // The last line is the sum of the Net cells, 3 times 401.65, and not the 804.95 worked out
        // two lines above it. The two differ by 400.00 because the row with 100.00 of pay has the
        // same net as the others.
        QCOMPARE(a.ytdNet, QStringLiteral("1100.00\n295.05\n804.95\n0.00\n1204.95"));
    }

    // The rates are worked from the regular pay and hours exactly, each rounded once:
    // 400.13 for 40 hours is 10.00325 an hour, 10.00, and 15.004875 at 1.5, 15.00 (an
    // hourly rate kept to 10.0033 first made it 15.00495 and then 15.01).
    void ratesRoundedOnce_data() {
        QTest::addColumn<QString>("regular");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("rates");
        QTest::newRow("400.13 for 40 hours") << "400.13"
                                             << "40"
                                             << "Rates\n10.00\n15.00\n7.125%";
        // 100.00 for 7.5 hours: 13.3333..., and 20.00 at 1.5.
        QTest::newRow("half hours") << "100.00"
                                    << "7.5"
                                    << "Rates\n13.33\n20.00\n7.125%";
        // Zero hours must not be divided by: both rates stay blank, but their lines remain so that
        // the percentage keeps its place.
        QTest::newRow("no hours") << "100.00"
                                  << "0"
                                  << "Rates\n\n\n7.125%";
    }
    void ratesRoundedOnce() {
        QFETCH(QString, regular);
        QFETCH(QString, hours);
        QFETCH(QString, rates);
        QStringList row = Payroll.at(3);
        row[PayCell::Regular] = regular;
        row[PayCell::RegHours] = hours;
        PaycheckSettings s;
        s.payPrefs = QStringLiteral("1.5\t7.125\t\t\t\t\t\t\t\t12-3456789\t");
        QCOMPARE(paycheckAdvice(row, YearToDate(), s).rates, rates);
    }

    void leavesBlanksWhereNothingIsKnown() {
        QStringList row = Payroll.at(2);
        row[PayCell::RegHours].clear();
        // Default settings still give a percentage line, 0.0%, and the employer caption with
        // nothing after it.
        const PaycheckAdvice a = paycheckAdvice(row, YearToDate(), PaycheckSettings());
        // No hours: no rate to show, and never a number that is not finite.
        QCOMPARE(a.rates, QStringLiteral("Rates\n\n\n0.0%"));
        // Without a number the whole SSN line is left out, caption included. A number shorter than
        // four digits, as below, is shown after the mask as it is.
        QCOMPARE(a.empSSN, QString());
        QCOMPARE(a.employer, QStringLiteral("Employer ID#: \nEmployee Payroll Advice"));
        QVERIFY(!isPaycheckAmount(row)); // no Net
        QVERIFY(isPaycheckAmount(Payroll.at(1)));
        PaycheckSettings shortSsn;
        shortSsn.ssn = QStringLiteral("89");
        QCOMPARE(paycheckAdvice(row, YearToDate(), shortSsn).empSSN, QStringLiteral("SSN#:  ###-##-89"));
    }
};
KESTOL_TEST(PaycheckAdviceTest)
#include "PaycheckAdviceTest.moc"
