/*
 * Checks the paycheck withholding arithmetic, first in its small functions (paychecks per year,
 * bracket tax, FICA wages, the spread per paycheck, the year to date) and then through
 * computeWithholding, which joins them. Most cases are tables: a slot ending in _data fills the
 * rows, and Qt Test runs the slot of the same name once for each row, fetching its columns by
 * name, so a column renamed in one must be renamed in the other. Amounts stand as text in the
 * tables and are read when a case runs. The cases share constant payroll rows and nothing that
 * changes, save for the locale case, which sets the default locale and puts it back.
 */
#include "book/Withholding.h"
#include "book/PayrollPrefs.h"
#include "support/TestRegistry.h"
#include "support/WithholdingTables.h"

#include <QLocale>
#include <QTest>

// Every expected figure below is worked by hand from the tables the test builds.

using namespace withholdingtest;

namespace {
// Expected amounts such as 10.0012 and 4604.8576 go through here too, so the cases rely on four
// decimals being kept, not cents alone.
Money amount(const QString& text) {
    return readAmount(text);
}

// The rows are not in date order, so a sum that stopped at the first date past the pay date would
// go wrong. The amount of each row left out shows in the total: at the year end 3,800 becomes
// 4,500 if the row of 12/31 is counted, or 13,800 if the row without a date is.
const QVector<ListRow> AnnsYear{
    paycheck("12/20/2023", "Ann Lee", "90", "5000.00"),   // the year before
    paycheck("1/5/2024", "Ann Lee", "101", "1000.00"),    //
    paycheck("6/7/2024", "Ann Lee", "120", "2000.00"),    //
    paycheck("3/1/2024", "ann lee", "110", "300.00"),     // the name in other letters
    paycheck("12/27/2024", "Ann Lee", "130", "500.00"),   //
    paycheck("12/31/2024", "Ann Lee", "140", "700.00"),   // after the pay date
    paycheck("1/3/2025", "Ann Lee", "150", "900.00"),     // the year after
    paycheck("2/2/2024", "Bo Chan", "111", "4000.00"),    // another employee
    paycheck("13/45/2024", "Ann Lee", "112", "10000.00"), // no date
};

// A certificate of the newer kind: status, two-jobs box.
WithholdingCertificate newer(const QString& status, const QString& twoJobs = QStringLiteral("NO")) {
    // Leaves exemptions as the struct makes it, and that alone sets this certificate apart from
    // one made by older() with the same status and NO. At 1,000 a week, status S gives 102.85
    // here, with the deduction taken, and 139.23 with exemptions of "0".
    WithholdingCertificate w4;
    w4.status = status;
    w4.twoJobs = twoJobs;
    return w4;
}

WithholdingCertificate older(const QString& status, const QString& exemptions) {
    WithholdingCertificate w4;
    // A text, not a number: "0" already chooses the allowance method, where an exemptions field
    // left alone does not, and "1.5" counts one and a half.
    w4.status = status;
    w4.exemptions = exemptions;
    w4.twoJobs = QStringLiteral("NO");
    return w4;
}

// Holds all but the gross, the certificate and the tables fixed. No payroll rows are given and no
// paycheck is replaced, so the year to date is 0 and the wage base plays no part: a case here sees
// FICA on the full gross. Cases about the year to date call computeWithholding themselves.
Withholding withheld(Money gross, const WithholdingCertificate& w4, const QStringList& taxes = tableT()) {
    return computeWithholding(gross, QDate(2024, 6, 14), QStringLiteral("Ann Lee"), w4, payPrefs(), taxes, {},
                              {});
}
} // namespace

// Lets a certificate be the type of a table column, which Qt Test carries in a QVariant. The macro
// specialises a Qt template, so it stands at global scope, outside the unnamed namespace, and
// ahead of the class that uses it.
Q_DECLARE_METATYPE(WithholdingCertificate)

class WithholdingTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void paychecksPerYearFollowTheFrequency_data() {
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<int>("paychecks"); // 0 for none
        QTest::newRow("weekly") << "Weekly" << 52;
        QTest::newRow("lower case") << "weekly" << 52;
        QTest::newRow("biweekly") << "Biweekly" << 26;
        QTest::newRow("semimonthly") << "SEMIMONTHLY" << 24;
        QTest::newRow("monthly") << "Monthly" << 12;
        QTest::newRow("daily") << "Daily" << 260;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("other") << "Fortnightly" << 0;
        // Letter case is ignored but blanks are not trimmed, so this text names no frequency. A
        // frequency without a count is what computeWithholding refuses in
        // anUnknownPayFrequencyIsRefused.
        QTest::newRow("blank around") << " Weekly" << 0;
    }
    void paychecksPerYearFollowTheFrequency() {
        QFETCH(QString, frequency);
        QFETCH(int, paychecks);
        // The function returns an optional; an empty one shows as 0 here, which no known frequency
        // in the table has as its count.
        QCOMPARE(paychecksPerYear(frequency).value_or(0), paychecks);
    }

    // The optional is dereferenced unchecked, which is defined only for a known frequency; both
    // names used here have their count proved in the table above.
    void annualWageIsTheGrossTimesThePaychecks() {
        // 1,500 biweekly: 1,500 x 26; 200 daily: 200 x 260.
        QCOMPARE(amount("1500") * *paychecksPerYear(u"Biweekly"), Money::fromWhole(39000));
        QCOMPARE(amount("200") * *paychecksPerYear(u"Daily"), Money::fromWhole(52000));
    }

    // A set is three tab-separated rows read by column: lower bound, base tax, percent. The tax is
    // the base of the chosen column plus its percent of the wage above its bound. The bases carry
    // on from each other (10 is 100 x 10 %, 22 is 10 + 100 x 12 %), so the tax does not jump at a
    // bound. Columns 4 to 7 hold zeros under very high bounds, so a wage put there by mistake
    // would show a tax of 0.
    void theBracketLookupTaxesByTheHighestBoundExceeded_data() {
        QTest::addColumn<QStringList>("rows"); // lower bounds, bases, percents
        QTest::addColumn<QString>("wage");
        QTest::addColumn<QString>("tax");
        const QStringList set{"0\t100\t200\t1000000\t2000000\t3000000\t4000000\t5000000",
                              "0\t10\t22\t0\t0\t0\t0\t1000", "10\t12\t22\t0\t0\t0\t0\t50"};
        // 22 + (250 - 200) x 22 % = 33.
        QTest::newRow("250") << set << "250"
                             << "33";
        // A wage equal to a bound stays below it: 10 + (200 - 100) x 12 % = 22.
        QTest::newRow("200") << set << "200"
                             << "22";
        // 0 + (100 - 0) x 10 % = 10.
        QTest::newRow("100") << set << "100"
                             << "10";
        QTest::newRow("0") << set << "0"
                           << "0";
        // No bound lies below -5, so no column is chosen. Taking the first column regardless would
        // give a negative tax, -5 x 10 % = -0.50.
        QTest::newRow("negative") << set << "-5"
                                  << "0";
        // No cap above the last column: 1,000 + 100 x 50 % = 1,050.
        QTest::newRow("above column 8") << set << "5000100"
                                        << "1050";
        // An empty lower bound is no bracket: 250 falls in column 2, 10 + 150 x 12 % = 28.
        QTest::newRow("empty columns")
            << QStringList{"0\t100\t\t\t\t\t\t", "0\t10\t22\t\t\t\t\t", "10\t12\t22"} << "250"
            << "28";
        // A row of two columns: the same.
        QTest::newRow("short rows") << QStringList{"0\t100", "0\t10", "10\t12"} << "250"
                                    << "28";
        // No rows: no tax.
        QTest::newRow("no table") << QStringList{"", "", ""} << "250"
                                  << "0";
        // Cents stay exact: 0.01 above 100 at 12 % is 0.0012.
        QTest::newRow("exact") << set << "100.01"
                               << "10.0012";
    }
    void theBracketLookupTaxesByTheHighestBoundExceeded() {
        QFETCH(QStringList, rows);
        QFETCH(QString, wage);
        QFETCH(QString, tax);
        // The set for single stands at entries 2 to 4 of the list, so two empty entries go ahead
        // of it.
        const QStringList taxes{QString(), QString(), rows[0], rows[1], rows[2]};
        // Compared as an exact amount, before anything is rounded to cents: the rounding comes
        // later, when the tax is spread over the paychecks. Rounding here would turn 10.0012 into
        // 10.00 and move the half-cent cases below.
        QCOMPARE(bracketTax(bracketSet(TaxTables::fromTaxes(taxes), TaxSlot::Single), amount(wage)),
                 ExactAmount(amount(tax)));
    }

    // The wages that bear social security are the part of this gross that still fits under the
    // yearly base: with 99,000 paid and a base of 100,000, only 1,000 of a gross of 2,000 counts.
    void ficaWagesStopAtTheWageBase_data() {
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("toDate");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("wages");
        QTest::newRow("crossing the base") << "2000"
                                           << "99000"
                                           << "100000"
                                           << "1000";
        QTest::newRow("reaching it exactly") << "2000"
                                             << "98000"
                                             << "100000"
                                             << "2000";
        QTest::newRow("base reached") << "2000"
                                      << "100000"
                                      << "100000"
                                      << "0";
        // The room left is 100,000 - 150,000 = -50,000 and is held at 0; let through, it would
        // give back tax already withheld.
        QTest::newRow("base passed") << "2000"
                                     << "150000"
                                     << "100000"
                                     << "0";
        QTest::newRow("no gross") << "0"
                                  << "0"
                                  << "100000"
                                  << "0";
        // A gross below zero bears no wages: the answer is 0, not -50.
        QTest::newRow("negative gross") << "-50"
                                        << "0"
                                        << "100000"
                                        << "0";
        // An empty base means that no wages count, not that there is no limit.
        QTest::newRow("no preferences") << "2000"
                                        << "0"
                                        << ""
                                        << "0";
    }
    void ficaWagesStopAtTheWageBase() {
        QFETCH(QString, gross);
        QFETCH(QString, toDate);
        QFETCH(QString, base);
        QFETCH(QString, wages);
        // The three arguments are gross, paid to date and base, all of one type: a swap would
        // compile and show only in the figures.
        QCOMPARE(ficaWages(amount(gross), amount(toDate), amount(base)), amount(wages));
    }

    // Two amounts go in because the wage base limits social security alone: wages is the part
    // below the base and takes that rate, while gross is the whole paycheck and takes the Medicare
    // rate. The sum is rounded to cents once, at the end.
    void ficaIsSocialSecurityAndMedicareRoundedOnce_data() {
        QTest::addColumn<QString>("wages");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("prefs");
        QTest::addColumn<QString>("fica");
        // 1,000 x 6.2 % + 1,000 x 1.45 % = 62 + 14.50.
        QTest::newRow("both rates") << "1000"
                                    << "1000"
                                    << "" << payPrefs() << "76.50";
        // With the employee's rate left empty, the employer's rate serves in its place and gives
        // the same 62. An empty rate is therefore not a rate of 0, which is tried below.
        QTest::newRow("employer rate") << "1000"
                                       << "1000"
                                       << "" << payPrefs("") << "76.50";
        // Keeps only the first ten tab-separated fields of the preferences: both rates must be
        // found there, with nothing needed from the fields after them.
        QTest::newRow("ten fields") << "1000"
                                    << "1000"
                                    << "" << payPrefs().section(u'\t', 0, 9) << "76.50";
        // A rate of 0 typed for the employee is the employee's rate: Medicare alone.
        QTest::newRow("employee rate 0") << "1000"
                                         << "1000"
                                         << "" << payPrefs("0") << "14.50";
        // 400 x 6.2 % + 1,000 x 1.45 % = 24.80 + 14.50.
        QTest::newRow("base crossed") << "400"
                                      << "1000"
                                      << "" << payPrefs() << "39.30";
        // Medicare goes on when no wages are left for social security: 0 + 1,000 x 1.45 %.
        QTest::newRow("base reached") << "0"
                                      << "1000"
                                      << "" << payPrefs() << "14.50";
        // 6.20434 + 1.451015 = 7.655355: 7.66, where two rounded amounts give 7.65.
        QTest::newRow("one rounding") << "100.07"
                                      << "100.07"
                                      << "" << payPrefs() << "7.66";
        // 62.06076 + 14.51421 = 76.57497, just under half a cent: 76.57, where the parts
        // rounded to the ten-thousandth (62.0608 + 14.5142 = 76.5750) give 76.58.
        QTest::newRow("just under half a cent") << "1000.98"
                                                << "1000.98"
                                                << "" << payPrefs() << "76.57";
        // 0.62 + 0.145 = 0.765, half a cent: away from zero.
        QTest::newRow("half a cent") << "10"
                                     << "10"
                                     << "" << payPrefs() << "0.77";
        // Family code 18 frees the paycheck from FICA, and the answer is an empty text. That
        // differs from the 0.00 of the rows below, where FICA applies but comes to nothing, so the
        // two must not be merged.
        QTest::newRow("under 18") << "1000"
                                  << "1000"
                                  << "18" << payPrefs() << "";
        QTest::newRow("18 to 21") << "1000"
                                  << "1000"
                                  << "21" << payPrefs() << "76.50";
        QTest::newRow("no gross") << "0"
                                  << "0"
                                  << "" << payPrefs() << "0.00";
        QTest::newRow("no preferences") << "1000"
                                        << "1000"
                                        << ""
                                        << ""
                                        << "0.00";
    }
    void ficaIsSocialSecurityAndMedicareRoundedOnce() {
        QFETCH(QString, wages);
        QFETCH(QString, gross);
        QFETCH(QString, family);
        QFETCH(QString, prefs);
        QFETCH(QString, fica);
        QCOMPARE(ficaWithholding(amount(wages), amount(gross), family, PayrollPrefs::read(prefs)), fica);
    }

    // The dependents' credit is a yearly amount, spread over the paychecks as the tax is; the
    // additional amount is per paycheck and added whole. The result is held at 0 twice: after the
    // credit, so that an unused credit does not eat the extra (-67.31 + 25 would otherwise
    // withhold nothing instead of 25), and after the extra, which may itself be negative.
    void certificatePerPaySpreadsTaxAndCredit_data() {
        QTest::addColumn<QString>("annualTax");
        QTest::addColumn<int>("paychecks");
        QTest::addColumn<QString>("dependents");
        QTest::addColumn<QString>("additional");
        QTest::addColumn<QString>("federal");
        // 5,200 / 52 - 2,080 / 52 + 5 = 100 - 40 + 5.
        QTest::newRow("weekly") << "5200" << 52 << "2080"
                                << "5"
                                << "65.00";
        // 6,000 / 24 - 1,200 / 24 = 250 - 50.
        QTest::newRow("semimonthly") << "6000" << 24 << "1200"
                                     << "0"
                                     << "200.00";
        // 500 / 52 - 4,000 / 52 is below zero: held at 0, then 25 added.
        QTest::newRow("credit above the tax") << "500" << 52 << "4000"
                                              << "25"
                                              << "25.00";
        // A result of zero is shown as 0.00 here, where allowancePerPay shows an empty text.
        QTest::newRow("credit equal to the tax") << "2080" << 52 << "2080"
                                                 << "0"
                                                 << "0.00";
        QTest::newRow("no tax") << "0" << 52 << "0"
                                << "0"
                                << "0.00";
        // 1,000 / 52 = 19.2307...
        QTest::newRow("rounded once") << "1000" << 52 << "0"
                                      << "0"
                                      << "19.23";
        // 4,604.8576 / 52 = 88.554953..., just under half a cent: 88.55 (88.5550 to the
        // ten-thousandth would show 88.56).
        QTest::newRow("just under half a cent") << "4604.8576" << 52 << "0"
                                                << "0"
                                                << "88.55";
        // (4,000.38 - 500) / 52 = 67.315 exactly, half a cent: 67.32. A credit taken to
        // the ten-thousandth first (9.6154) leaves 67.31498, shown 67.31.
        QTest::newRow("credit spread exactly") << "4000.38" << 52 << "500"
                                               << "0"
                                               << "67.32";
        // A negative extra withholding larger than the tax withholds nothing.
        QTest::newRow("never below zero") << "5200" << 52 << "0"
                                          << "-150"
                                          << "0.00";
    }
    void certificatePerPaySpreadsTaxAndCredit() {
        QFETCH(QString, annualTax);
        QFETCH(int, paychecks);
        QFETCH(QString, dependents);
        QFETCH(QString, additional);
        QFETCH(QString, federal);
        // The result is text already rounded to cents, so the comparison fixes its two decimals as
        // well as its value.
        QCOMPARE(certificatePerPay(amount(annualTax), paychecks, amount(dependents), amount(additional)),
                 federal);
    }

    // The older method has no dependents' credit: the yearly tax over the paychecks, plus the
    // extra, is the whole sum.
    void allowancePerPaySpreadsTheTax_data() {
        QTest::addColumn<QString>("annualTax");
        QTest::addColumn<int>("paychecks");
        QTest::addColumn<QString>("additional");
        QTest::addColumn<QString>("federal");
        QTest::newRow("weekly") << "1040" << 52 << "0"
                                << "20.00";
        QTest::newRow("daily") << "1040" << 260 << "0"
                               << "4.00";
        QTest::newRow("rounded once") << "1000" << 52 << "0"
                                      << "19.23";
        QTest::newRow("just under half a cent") << "4604.8576" << 52 << "0"
                                                << "88.55";
        // Zero is an empty text in this method, whichever way it is reached: no tax and no extra
        // here, or a sum below zero in the last row.
        QTest::newRow("nothing") << "0" << 52 << "0"
                                 << "";
        // The extra is withheld even where the tables give no tax, so whether there is something
        // to show can be decided only after it is added.
        QTest::newRow("extra alone") << "0" << 52 << "15"
                                     << "15.00";
        // 20 - 30 withholds nothing, shown as nothing.
        QTest::newRow("never below zero") << "1040" << 52 << "-30"
                                          << "";
    }
    void allowancePerPaySpreadsTheTax() {
        QFETCH(QString, annualTax);
        QFETCH(int, paychecks);
        QFETCH(QString, additional);
        QFETCH(QString, federal);
        QCOMPARE(allowancePerPay(amount(annualTax), paychecks, amount(additional)), federal);
    }

    // A row counts when its name matches, its date falls in the pay date's year and not after the
    // pay date, and its number is not that of the paycheck being replaced.
    void theYearToDateEndsAtThePayDate_data() {
        QTest::addColumn<QDate>("payDate");
        QTest::addColumn<QString>("replaced");
        QTest::addColumn<QString>("gross");
        // 1,000 + 2,000 + 300 + 500: not the year before, not after the pay date, not
        // another employee, not a row without a date.
        QTest::newRow("year end") << QDate(2024, 12, 28) << ""
                                  << "3800";
        // The paycheck being replaced leaves its own 2,000 out.
        QTest::newRow("replacing") << QDate(2024, 12, 28) << "120"
                                   << "1800";
        // The pay date itself is included: 1,000 of 1/5 and 300 of 3/1, the day asked for.
        QTest::newRow("early in the year") << QDate(2024, 3, 1) << ""
                                           << "1300";
        // The count starts anew with the year: only the 900 of 1/3/2025 is in, though the rows of
        // 2024 are earlier too.
        QTest::newRow("the next year") << QDate(2025, 1, 10) << ""
                                       << "900";
        // Without a pay date there is no year to add up. One of Ann Lee's rows has no valid date
        // either, and the two must not be taken as matching: that would give 10,000.
        QTest::newRow("no date") << QDate() << ""
                                 << "0";
    }
    void theYearToDateEndsAtThePayDate() {
        QFETCH(QDate, payDate);
        QFETCH(QString, replaced);
        QFETCH(QString, gross);
        QCOMPARE(yearToDateGross(AnnsYear, QStringLiteral("Ann Lee"), payDate, replaced), amount(gross));
    }

    void namesCompareWithoutLetterCase() {
        // Each amount is twice the one before, so a wrong total names the rows that went into it:
        // 700 instead of 300 would mean that the name without accents was counted too.
        const QVector<ListRow> payroll{
            paycheck("1/5/2024", "José Núñez", "1", "100.00"),
            paycheck("1/5/2024", "JOSÉ NÚÑEZ", "2", "200.00"),
            paycheck("1/5/2024", "Jose Nunez", "3", "400.00"), // other letters
            paycheck("1/5/2024", "José Núñe", "4", "800.00"),  // shorter
            paycheck("1/5/2024", "Ann Le", "5", "1600.00"),
            paycheck("1/5/2024", "ANN LEE", "6", "3200.00"),
        };
        // Letter case is ignored beyond the plain Latin letters, É with é and Ñ with ñ, but an
        // accent still makes another letter. A name that is only the beginning of another is no
        // match, here or for "Ann Le" below.
        QCOMPARE(yearToDateGross(payroll, QStringLiteral("josé núñez"), QDate(2024, 2, 1), {}),
                 amount("300"));
        QCOMPARE(yearToDateGross(payroll, QStringLiteral("Ann Lee"), QDate(2024, 2, 1), {}), amount("3200"));
    }

    // Follows a paycheck the whole way: the gross times 52, other income added, the deductions
    // taken off, the bracket tax, the spread back over 52 paychecks. The worked figures use two
    // brackets, 1,000 + 12 % above 10,000 and 4,600 + 22 % above 40,000; changing the test's
    // tables means working them all again.
    void aPaycheckIsWithheldByItsCertificate_data() {
        QTest::addColumn<WithholdingCertificate>("w4");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<bool>("emptyHighColumns");
        QTest::addColumn<QString>("federal");
        QTest::addColumn<QString>("fica");
        // Weekly 1,000 is 52,000 a year; FICA 62 + 14.50 throughout.
        // Single: 52,000 - 8,600 = 43,400; 4,600 + 3,400 x 22 % = 5,348; / 52 = 102.846.
        QTest::newRow("single") << newer("S") << "1000" << false << "102.85"
                                << "76.50";
        // 935.04 x 52 = 48,622.08; - 8,600 = 40,022.08; 4,600 + 22.08 x 22 % = 4,604.8576;
        // / 52 = 88.554953..., just under half a cent. FICA 935.04 x 7.65 % = 71.53056.
        QTest::newRow("single, on the half-cent edge") << newer("S") << "935.04" << false << "88.55"
                                                       << "71.53";
        QTest::newRow("single, no in lower case") << newer("s", "no") << "1000" << false << "102.85"
                                                  << "76.50";
        // An empty two-jobs value is an unticked box (two jobs would give 139.23).
        QTest::newRow("single, two jobs empty") << newer("S", "") << "1000" << false << "102.85"
                                                << "76.50";
        // Two jobs: no deduction; 4,600 + 12,000 x 22 % = 7,240; / 52 = 139.230.
        QTest::newRow("single, two jobs") << newer("S", "YES") << "1000" << false << "139.23"
                                          << "76.50";
        // Married: 52,000 - 12,900 = 39,100; 1,000 + 29,100 x 12 % = 4,492; / 52 = 86.384.
        QTest::newRow("married") << newer("M") << "1000" << false << "86.38"
                                 << "76.50";
        // Gives the same figure as single on this wage, so this row cannot tell the two sets
        // apart; eachSetServesItsStatusAndBox does that.
        QTest::newRow("head of household") << newer("H") << "1000" << false << "102.85"
                                           << "76.50";
        // Columns 5 to 8 empty are no brackets: the same 102.85, not 0.
        QTest::newRow("empty high columns") << newer("S") << "1000" << true << "102.85"
                                            << "76.50";
        // A missing status is not refused: no federal tax is withheld, and FICA, which does not
        // ask for the status, is withheld as usual.
        QTest::newRow("no status") << newer("") << "1000" << false << "0.00"
                                   << "76.50";
        // newer() takes only the status and the box, so the certificates with more filled in are
        // built here, ahead of their rows.
        WithholdingCertificate other = newer("S");
        other.otherIncome = amount("1000");
        other.deductions = amount("500");
        // 52,000 + 1,000 - 500 - 8,600 = 43,900; 4,600 + 3,900 x 22 % = 5,458; / 52 = 104.961.
        QTest::newRow("other income and deductions") << other << "1000" << false << "104.96"
                                                     << "76.50";
        WithholdingCertificate credit = newer("S");
        credit.dependents = amount("2080");
        credit.additional = amount("5");
        // 5,348 / 52 = 102.8462, less 40, plus 5.
        QTest::newRow("dependents and extra") << credit << "1000" << false << "67.85"
                                              << "76.50";
        // The family code bears on FICA alone: the federal tax stays at 102.85.
        WithholdingCertificate family = newer("S");
        family.family = QStringLiteral("18");
        QTest::newRow("family under 18") << family << "1000" << false << "102.85"
                                         << "";
        // Allowance method. Head of household taxed as single: 52,000 - 4,300 = 47,700;
        // 4,600 + 7,700 x 22 % = 6,294; / 52 = 121.038.
        QTest::newRow("allowance, head of household") << older("H", "1") << "1000" << false << "121.04"
                                                      << "76.50";
        QTest::newRow("allowance, single") << older("S", "1") << "1000" << false << "121.04"
                                           << "76.50";
        // 52,000 - 8,600 = 43,400: 102.85 as above.
        QTest::newRow("allowance, married, two") << older("m", "2") << "1000" << false << "102.85"
                                                 << "76.50";
        // No exemptions deducted: 7,240 / 52.
        QTest::newRow("allowance, none") << older("S", "0") << "1000" << false << "139.23"
                                         << "76.50";
        // 52,000 - 6,450 = 45,550; 4,600 + 5,550 x 22 % = 5,821; / 52 = 111.942.
        QTest::newRow("allowance, one and a half") << older("S", "1.5") << "1000" << false << "111.94"
                                                   << "76.50";
        // 52,000 - 86,000 is below every bound: nothing.
        QTest::newRow("allowance above the wage") << older("S", "20") << "1000" << false << ""
                                                  << "76.50";
        // Nothing withheld shows as an empty text in the allowance method, where the newer
        // certificate without a status shows 0.00.
        QTest::newRow("allowance, no status") << older("", "1") << "1000" << false << ""
                                              << "76.50";
        // No pay less the deduction is a wage below zero, which no bracket takes.
        QTest::newRow("no pay") << newer("S") << "0" << false << "0.00"
                                << "0.00";
    }
    void aPaycheckIsWithheldByItsCertificate() {
        QFETCH(WithholdingCertificate, w4);
        QFETCH(QString, gross);
        QFETCH(bool, emptyHighColumns);
        QFETCH(QString, federal);
        QFETCH(QString, fica);
        const Withholding w = withheld(amount(gross), w4, tableT(QStringLiteral("Weekly"), emptyHighColumns));
        // Asked first because a refused paycheck has empty figures too: without this, a refusal
        // could pass for the federal result of the rows that expect an empty text.
        QVERIFY(!w.refused());
        QCOMPARE(w.federal, federal);
        QCOMPARE(w.fica, fica);
    }

    void eachSetServesItsStatusAndBox_data() {
        QTest::addColumn<WithholdingCertificate>("w4");
        QTest::addColumn<QString>("federal");
        // Each set taxes any wage above 0 by a flat yearly amount: 1,200 for rows 2-4,
        // 2,400 for 5-7, 3,600 for 8-10, 4,800 for 12-14, 6,000 for 15-17, 7,200 for
        // 18-20; monthly, a twelfth.
        QTest::newRow("S") << newer("S") << "100.00";
        QTest::newRow("M") << newer("M") << "200.00";
        QTest::newRow("H") << newer("H") << "300.00";
        QTest::newRow("S, two jobs") << newer("S", "YES") << "400.00";
        QTest::newRow("M, two jobs") << newer("M", "yes") << "500.00";
        QTest::newRow("H, two jobs") << newer("h", "YES") << "600.00";
        QTest::newRow("allowance S") << older("S", "0") << "100.00";
        QTest::newRow("allowance M") << older("M", "0") << "200.00";
        // The allowance method has no set of its own for head of household and takes the one for
        // single: 1,200 / 12, not the 3,600 / 12 that the newer certificate gets.
        QTest::newRow("allowance H") << older("H", "0") << "100.00";
    }
    void eachSetServesItsStatusAndBox() {
        QFETCH(WithholdingCertificate, w4);
        QFETCH(QString, federal);
        // Starts as 22 empty entries; those that belong to no set stay empty.
        QStringList taxes(22);
        taxes[0] = QStringLiteral("Monthly\t0\t0\t0");
        int flat = 1200;
        // The starts are listed because they are not evenly spaced: entry 11 belongs to no set, so
        // 12 follows 8. Each set gets a single column with bound 0, the flat amount as its base
        // and 0 percent, so its tax is the flat amount at any wage above 0.
        for (int first : {2, 5, 8, 12, 15, 18}) {
            taxes[first] = QStringLiteral("0");
            taxes[first + 1] = QString::number(flat);
            taxes[first + 2] = QStringLiteral("0");
            // A different amount for each set makes the result name the set used: 500.00 a month
            // is 6,000 / 12, the fifth.
            flat += 1200;
        }
        // 3,000 a month is 36,000 a year, well above the bound of 0.
        QCOMPARE(withheld(amount("3000"), w4, taxes).federal, federal);
    }

    void anUnknownPayFrequencyIsRefused_data() {
        QTest::addColumn<QString>("frequency");
        QTest::newRow("empty") << "";
        QTest::newRow("other") << "Fortnightly";
    }
    void anUnknownPayFrequencyIsRefused() {
        QFETCH(QString, frequency);
        const Withholding w = withheld(amount("1000"), newer("S"), tableT(frequency));
        QVERIFY(w.refused());
        // Only the name of the place where the frequency is set is looked for; the rest of the
        // message may be reworded.
        QVERIFY(w.problemDetail.contains(QStringLiteral("Tax Tables")));
        QCOMPARE(w.federal, QString());
        // FICA does not depend on the pay frequency, yet it is left empty too: a refusal gives no
        // figures at all rather than half a paycheck.
        QCOMPARE(w.fica, QString());
    }

    void theYearToDateIsThePayDatesYear() {
        // 99,000 paid in 2024, the paycheck of 12/28/2024 entered in January 2025 after a
        // 2025 paycheck: social security on the last 1,000 below the base, 62 + 29.
        const QVector<ListRow> payroll{
            paycheck("3/1/2024", "Ann Lee", "201", "49500.00"),
            paycheck("9/1/2024", "Ann Lee", "202", "49500.00"),
            paycheck("1/3/2025", "Ann Lee", "204", "3000.00"),
            paycheck("12/28/2024", "Ann Lee", "203", "2000.00"), // the paycheck itself, posted
        };
        // The same paycheck is worked out twice, before it is posted and again when it is edited,
        // so only the rows and the number replaced vary.
        const auto run = [&](const QVector<ListRow>& rows, const QString& replaced) {
            return computeWithholding(amount("2000"), QDate(2024, 12, 28), QStringLiteral("Ann Lee"),
                                      newer("S"), payPrefs(), tableT(), rows, replaced)
                .fica;
        };
        // The first three rows are the payroll before the paycheck is posted. The 3,000 of 2025
        // must stay out: taken as the year to date in place of the 99,000, it would leave all
        // 2,000 below the base and give 124 + 29 = 153.
        QCOMPARE(run(payroll.mid(0, 3), QString()), QStringLiteral("91.00"));
        // Now the paycheck is among the rows and is left out by its number. Counted against
        // itself, it would bring the year to date to 101,000, above the base, and leave only the
        // 29 of Medicare.
        QCOMPARE(run(payroll, QStringLiteral("203")), QStringLiteral("91.00"));
    }

    // German writes the decimal sign as a comma and groups thousands with a point, so a rate,
    // bound or amount read by the default locale would change its value or fail to read, and a
    // result written by it would show 86,38.
    void aCommaDecimalLocaleReadsTheSame() {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const Withholding married = withheld(amount("1000"), newer("M"));
        const Withholding head = withheld(amount("1000"), older("H", "1"));
        // The default locale belongs to the whole process, and a failed QCOMPARE returns from the
        // slot at once. It is therefore put back before the first comparison; otherwise one
        // failure would leave the tests that follow running in German.
        QLocale::setDefault(before);
        QCOMPARE(married.federal, QStringLiteral("86.38"));
        QCOMPARE(married.fica, QStringLiteral("76.50"));
        QCOMPARE(head.federal, QStringLiteral("121.04"));
    }
};

// The class has Q_OBJECT and is declared in a .cpp file, so the code moc makes for it is included
// at the end, after the class is complete.
KESTOL_TEST(WithholdingTest)
#include "WithholdingTest.moc"
