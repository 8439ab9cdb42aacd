/*
 * Checks the sums a pay entry form needs: earnings, deductions and net pay worked out from the
 * texts of a Paycheck, and the rewriting of typed amounts. Test rows write a paycheck as
 * "Name=text" strings, which paycheckOf turns into a Paycheck through the Fields table.
 * addEarnings or netCalc then gives back a changed copy, and the outcome is compared as text, so
 * decimals and empty fields matter as much as the value. compareTexts looks just at the fields a
 * row names.
 */
#include "book/Paycheck.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <utility>

// Every expected figure is worked by hand from the texts the case gives.

namespace {
// The paycheck's texts by the names of their controls.
const std::pair<const char*, QString Paycheck::*> Fields[] = {
    {"Regular", &Paycheck::Regular},
    {"hrRate", &Paycheck::hrRate},
    {"hrEarnings", &Paycheck::hrEarnings},
    {"Overtime", &Paycheck::Overtime},
    {"otRate", &Paycheck::otRate},
    {"otEarnings", &Paycheck::otEarnings},
    {"hrTotal", &Paycheck::hrTotal},
    {"TotalEarnings", &Paycheck::TotalEarnings},
    {"Sales", &Paycheck::Sales},
    {"cmRate", &Paycheck::cmRate},
    {"Commission", &Paycheck::Commission},
    {"Other1", &Paycheck::Other1},
    {"OtherPay1", &Paycheck::OtherPay1},
    {"OtherPay2", &Paycheck::OtherPay2},
    {"Bonus", &Paycheck::Bonus},
    {"TotalPay", &Paycheck::TotalPay},
    {"ExemptPay", &Paycheck::ExemptPay},
    {"TaxablePay", &Paycheck::TaxablePay},
    {"GrossPay", &Paycheck::GrossPay},
    {"Federal", &Paycheck::Federal},
    {"FICA", &Paycheck::FICA},
    {"State", &Paycheck::State},
    {"Benefits", &Paycheck::Benefits},
    {"Advances", &Paycheck::Advances},
    {"Deductions", &Paycheck::Deductions},
    {"EIC", &Paycheck::EIC},
    {"NetPay", &Paycheck::NetPay},
};

// Finds the member by an exact, case-sensitive match of the name and gives back a pointer to
// member, so one lookup serves both writing in paycheckOf and reading in compareTexts. A field
// added to Paycheck can't be used in a row until Fields has it.
QString Paycheck::*member(const QString& name) {
    for (const auto& [n, m] : Fields)
        if (name == QLatin1String(n)) return m;
    // qFatal ends the program, so a misspelt name in a row can't pass as an empty field, and no
    // return is needed after it.
    qFatal("no paycheck field %s", qPrintable(name));
}

// "Name=text" pairs.
Paycheck paycheckOf(const QStringList& texts) {
    // Fields the list doesn't name keep the default of a new Paycheck.
    Paycheck p;
    // The text is cut at its first "=": "Regular=40" gives the name Regular and the text 40,
    // "Commission=" gives an empty text, and any later "=" stays in the text. When a name comes
    // twice the later pair wins, as the pairs are assigned in order.
    for (const QString& t : texts)
        p.*member(t.section(u'=', 0, 0)) = t.section(u'=', 1);
    return p;
}

// QVERIFY2 returns from this helper at the first mismatch, not from the test that called it. The
// call is therefore the last statement of its test; anything placed after it would still run on a
// failed paycheck.
void compareTexts(const Paycheck& p, const QStringList& expected) {
    for (const QString& t : expected) {
        const QString name = t.section(u'=', 0, 0);
        // QString compares a null and an empty text as equal, so "Commission=" accepts either.
        QVERIFY2(p.*member(name) == t.section(u'=', 1),
                 qPrintable(name + QStringLiteral(": ") + p.*member(name)));
    }
}

// The shared start of several rows, worth 712.50; rows add further pairs to it with +.
const QStringList FortyAndFive{"Regular=40", "hrRate=15.00", "Overtime=5", "otRate=22.50"};
} // namespace

// Qt Test runs the private slots by name and feeds each one from the slot with the same name and
// "_data". That needs Q_OBJECT and, for a class in a .cpp file, the .moc include at the end.
class PaycheckTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // "typed" is what goes into the form and "shown" what addEarnings must leave there. The names
    // are repeated in QFETCH and have to match.
    void earningsFollowTheHoursRatesAndAmounts_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("shown");
        // 40 x 15.00 = 600.00; 5 x 22.50 = 112.50; 45 hours; 712.50.
        QTest::newRow("regular and overtime hours")
            << FortyAndFive
            << QStringList{"Regular=40.0",      "hrEarnings=600.00",    "Overtime=5.0", "otEarnings=112.50",
                           "hrTotal=45.0",      "TotalEarnings=712.50", "Commission=",  "TotalPay=712.50",
                           "TaxablePay=712.50", "GrossPay=712.50"};
        // 5 % of 1000: 50.00, not five times the sales.
        QTest::newRow("commission") << QStringList{"Sales=1000", "cmRate=5.0"}
                                    << QStringList{"Sales=1000.00",  "Commission=50.00",
                                                   "hrTotal=0.0",    "TotalEarnings=0.00",
                                                   "TotalPay=50.00", "GrossPay=50.00"};
        // 712.50 less 100.00 of pre-tax deductions.
        QTest::newRow("pre-tax deductions")
            << FortyAndFive + QStringList{"ExemptPay=100.00"}
            << QStringList{"TotalPay=712.50", "ExemptPay=100.00", "TaxablePay=612.50", "GrossPay=612.50"};
        // 712.50 - 50.00.
        QTest::newRow("negative bonus") << FortyAndFive + QStringList{"Bonus=-50"}
                                        << QStringList{"Bonus=-50.00", "TotalPay=662.50", "GrossPay=662.50"};
        // The hours are read back as shown: 37.46 x 10.00 = 374.60.
        // Hours keep the decimals typed: the pay is worked on them, the total shows the mask.
        QTest::newRow("hours past the mask")
            << QStringList{"Regular=37.456", "hrRate=10.00"}
            << QStringList{"Regular=37.456", "hrEarnings=374.56", "hrTotal=37.46", "TotalPay=374.56"};
        // The pay uses the hours as typed: 2.125 x 20.00 = 42.50, where the shown 2.13 would give
        // 42.60. The total rounds the half up, from 2.125 to 2.13.
        QTest::newRow("overtime hours past the mask")
            << QStringList{"Overtime=2.125", "otRate=20.00"}
            << QStringList{"Overtime=2.125", "otEarnings=42.50", "hrTotal=2.13", "TotalPay=42.50"};
        // Hours show at least one decimal: 40 becomes 40.0, and 40 + 37.5 is 77.5, not 77.50.
        QTest::newRow("whole hours") << QStringList{"Regular=40", "Overtime=37.5"}
                                     << QStringList{"Regular=40.0", "Overtime=37.5", "hrTotal=77.5"};
        // Unreadable hours stay as typed and count as zero. The rate is there, so the earnings are
        // written as 0.00.
        QTest::newRow("hours that are no number")
            << QStringList{"Regular=abc", "hrRate=15.00"}
            << QStringList{"Regular=abc", "hrEarnings=0.00", "hrTotal=0.0", "TotalPay=0.00"};
        // Hours are read as every typed number is: a comma groups digits.
        QTest::newRow("hours with a comma")
            << QStringList{"Regular=1,040"} << QStringList{"Regular=1040.0", "hrTotal=1040.0"};
        // 1234.50 x 5 % = 61.725, half a cent away from zero.
        QTest::newRow("sales with grouping")
            << QStringList{"Sales=1,234.5", "cmRate=5.0"}
            << QStringList{"Sales=1234.50", "Commission=61.73", "TotalPay=61.73"};
        // 1,000.07 x 7.125 % = 71.2549875: once to the cent 71.25, never 71.2550 and then
        // 71.26.
        QTest::newRow("commission rounded once")
            << QStringList{"Sales=1000.07", "cmRate=7.125"}
            << QStringList{"Sales=1000.07", "Commission=71.25", "TotalPay=71.25"};
        // A rate alone is enough to write the earnings, 0 x 15.00 = 0.00, while the empty hours
        // stay empty.
        QTest::newRow("no hours with a rate")
            << QStringList{"hrRate=15.00"}
            << QStringList{"Regular=", "hrEarnings=0.00", "hrTotal=0.0", "TotalPay=0.00"};
        // Without a rate the earnings shown stay and count.
        QTest::newRow("no rate") << QStringList{"Regular=40", "hrEarnings=600.00"}
                                 << QStringList{"hrEarnings=600.00", "TotalEarnings=600.00",
                                                "TotalPay=600.00"};
        // 25.00 + 1000.00; the description is left as typed.
        QTest::newRow("other pay") << QStringList{"Other1=Tips", "OtherPay1=25", "OtherPay2=$1,000"}
                                   << QStringList{"Other1=Tips", "OtherPay1=25.00", "OtherPay2=1000.00",
                                                  "TotalPay=1025.00", "TaxablePay=1025.00"};
        // With neither hours nor rate the earnings stay empty, unlike in the row with a rate
        // alone; the totals are written as zero even so.
        QTest::newRow("nothing typed")
            << QStringList{}
            << QStringList{"Regular=",        "hrEarnings=",  "hrTotal=0.0", "TotalEarnings=0.00",
                           "Sales=",          "Commission=",  "Bonus=",      "TotalPay=0.00",
                           "TaxablePay=0.00", "GrossPay=0.00"};
    }
    void earningsFollowTheHoursRatesAndAmounts() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        compareTexts(addEarnings(paycheckOf(typed)), shown);
    }

    // Federal and NetPay start with texts that don't fit the earnings: 712.50 less 12.00 is not
    // 1.00. If addEarnings worked out the net pay as well, the 1.00 would change.
    void earningsLeaveTheDeductionsAlone() {
        const Paycheck before = paycheckOf(FortyAndFive + QStringList{"Federal=12.00", "NetPay=1.00"});
        const Paycheck after = addEarnings(before);
        QCOMPARE(after.Federal, before.Federal);
        QCOMPARE(after.NetPay, before.NetPay);
        // Worked out again, the form stays as it is.
        QCOMPARE(addEarnings(after), after);
    }

    // The sum starts from GrossPay; TaxablePay is left unset in these rows and plays no part. The
    // credit in EIC is added after the deductions and isn't counted in their total.
    void netPayIsTheTaxablePayLessTheDeductions_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("deductions");
        QTest::addColumn<QString>("net");
        // 100 + 76.50 + 20 + 50 = 246.50; 1000 - 246.50 + 10 = 763.50.
        QTest::newRow("every deduction") << QStringList{"GrossPay=1000.00", "Federal=100.00", "FICA=76.50",
                                                        "State=20",         "Advances=50.00", "EIC=10.00"}
                                         << "246.50"
                                         << "763.50";
        // Empty texts count as zero, and both results are written as 0.00 instead of staying
        // empty.
        QTest::newRow("an empty form") << QStringList{} << "0.00"
                                       << "0.00";
        // The net pay isn't held at zero: 100.00 - 150.00 gives -50.00.
        QTest::newRow("deductions above the pay") << QStringList{"GrossPay=100.00", "Federal=150"} << "150.00"
                                                  << "-50.00";
        // The earned income credit is paid with the check.
        QTest::newRow("credit added") << QStringList{"GrossPay=500.00", "EIC=25"} << "0.00"
                                      << "525.00";
        // A field left by Tab keeps its text; it counts in full all the same.
        QTest::newRow("grouping in a field not rewritten")
            << QStringList{"GrossPay=2000.00", "State=1,234.56"} << "1234.56"
            << "765.44";
        // Text that is no number counts nothing (the form refuses it where it is typed).
        QTest::newRow("text after the number, and no number")
            << QStringList{"GrossPay=100.00", "State=12.5x", "FICA=abc"} << "0.00"
            << "100.00";
    }
    void netPayIsTheTaxablePayLessTheDeductions() {
        QFETCH(QStringList, typed);
        QFETCH(QString, deductions);
        QFETCH(QString, net);
        const Paycheck before = paycheckOf(typed);
        const Paycheck p = netCalc(before);
        QCOMPARE(p.Deductions, deductions);
        QCOMPARE(p.NetPay, net);
        // Nothing else is rewritten.
        Paycheck others = p;
        // With the two results put back to their old texts, the comparison catches a change to any
        // other compared field. State typed as "1,234.56", for example, must not come back as
        // 1234.56.
        others.Deductions = before.Deductions;
        others.NetPay = before.NetPay;
        QCOMPARE(others, before);
    }

    // amountFieldText either rewrites a text as a plain amount with two decimals or gives it back
    // untouched.
    void amountFieldsAreRewrittenWithTwoDecimals_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "15"
                               << "15.00";
        QTest::newRow("third decimal rounds") << "15.456"
                                              << "15.46";
        // Rounding half to even would give 0.12 here.
        QTest::newRow("half a cent rounds away from zero") << "0.125"
                                                           << "0.13";
        QTest::newRow("no number") << "abc"
                                   << "abc";
        // A comma groups digits in "$1,200", but with one digit after it the text is no number and
        // is kept, not read as 15 or 1.5.
        QTest::newRow("a comma for a point") << "1,5"
                                             << "1,5";
        QTest::newRow("empty stays") << ""
                                     << "";
        // Two blanks are not an empty text, so they are rewritten as zero. Trimming before the
        // test for empty would change this row.
        QTest::newRow("blanks are a text") << "  "
                                           << "0.00";
        QTest::newRow("dollar sign and grouping") << "$1,200"
                                                  << "1200.00";
        // Parentheses mark a negative amount, and the rewritten text carries a minus sign instead.
        QTest::newRow("parentheses") << "(12.5)"
                                     << "-12.50";
        // A rewritten amount passes through unchanged, so leaving a field twice does no harm.
        QTest::newRow("already rewritten") << "1234.56"
                                           << "1234.56";
    }
    void amountFieldsAreRewrittenWithTwoDecimals() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(amountFieldText(typed), shown);
    }

    // The limit lies just above zero: 0.00 and -5.00 are not in progress, 0.01 is.
    void aPaycheckIsInProgressWhileItPaysSomething_data() {
        QTest::addColumn<QString>("totalPay");
        QTest::addColumn<bool>("inProgress");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("zero") << "0.00" << false;
        QTest::newRow("negative") << "-5.00" << false;
        QTest::newRow("a cent") << "0.01" << true;
    }
    void aPaycheckIsInProgressWhileItPaysSomething() {
        QFETCH(QString, totalPay);
        QFETCH(bool, inProgress);
        // Nothing but TotalPay is set, so that text has to decide the answer without hours or
        // rates.
        Paycheck p;
        p.TotalPay = totalPay;
        QCOMPARE(paycheckInProgress(p), inProgress);
    }
};

KESTOL_TEST(PaycheckTest)
#include "PaycheckTest.moc"
