#include "book/QuarterlyPayroll.h"
#include "book/Journal.h"
#include "book/PayrollPrefs.h"
#include "book/PayrollPrintouts.h"
#include "support/PayrollRows.h"
#include "support/RecordingPage.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

namespace {
// Employer FICA 6.2 %, base 137700, Medicare 1.45 %, FUTA 0.6 % on 7000, SUTA 2.7 % on
// 9000, employee FICA 6.2 %.
const QString Prefs = QStringLiteral("1.5\t5\t6.2\t137700\t1.45\t0.6\t7000\t2.7\t9000\t12-3456789\t6.2");

QString prefsWith(int field, const QString& value) {
    QStringList f = Prefs.split(u'\t');
    f[field - 1] = value;
    return f.join(u'\t');
}

std::unique_ptr<ListModel> list(const QVector<QStringList>& rows, int columns) {
    auto model = std::make_unique<ListModel>(QStringList(columns));
    for (const QStringList& r : rows)
        model->appendRow(ListRow{r, false});
    return model;
}

QStringList employeeRecord(const QString& name, const QString& ssn) {
    QStringList cells(17);
    cells[0] = name;
    cells[4] = ssn;
    return cells;
}

// A paycheck: gross, federal, EIC and family mark; the other amounts empty.
QStringList paycheck(const QString& date, const QString& name, const QString& gross,
                     const QString& federal = {}, const QString& eic = {}, const QString& mark = {}) {
    return payRow(date, name, QStringLiteral("1"),
                  {{PayCell::Gross, gross},
                   {PayCell::Federal, federal},
                   {PayCell::EIC, eic},
                   {PayCell::FamExempt, mark}});
}

QuarterlyPayroll report(const QVector<QStringList>& paychecks, int quarter, const QString& prefs = Prefs,
                        const QVector<QStringList>& employees = {}) {
    const auto pay = list(paychecks, PayCell::Count);
    const auto people = list(employees, 17);
    return quarterlyPayroll(*pay, *people, prefs, quarter, 2024);
}

// The summary line of that label; an empty row when there is none.
QStringList line(const QuarterlyPayroll& q, const QString& label) {
    for (const QStringList& row : q.rows())
        if (row.value(0) == label) return row;
    return {};
}
} // namespace

class QuarterlyPayrollTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void futaWagesStopAtTheWageBase_data() {
        QTest::addColumn<int>("quarter");
        QTest::addColumn<QString>("futa");
        QTest::addColumn<QString>("suta");
        QTest::newRow("Q1 under the base") << 1 << "5000.00"
                                           << "5000.00";
        QTest::newRow("Q2 passes FUTA's base") << 2 << "2000.00"
                                               << "4000.00";
        QTest::newRow("Q3 past both bases") << 3 << "0.00"
                                            << "0.00";
    }
    void futaWagesStopAtTheWageBase() {
        QFETCH(int, quarter);
        QFETCH(QString, futa);
        QFETCH(QString, suta);
        const QuarterlyPayroll q =
            report({paycheck("2/15/2024", "Ann Lee", "5000.00"), paycheck("5/15/2024", "Ann Lee", "4000.00"),
                    paycheck("8/15/2024", "Ann Lee", "3000.00")},
                   quarter);
        QCOMPARE(line(q, "FUTA Wages and Tax").mid(0, 3), QStringList({"FUTA Wages and Tax", futa, "0.006"}));
        QCOMPARE(line(q, "SUTA Wages and Tax").mid(0, 3), QStringList({"SUTA Wages and Tax", suta, "0.027"}));
        // The FUTA row is the report's last.
        QCOMPARE(q.rows().last().value(0), QStringLiteral("FUTA Wages and Tax"));
    }

    void federalLinesAddTheShownTaxes() {
        const QuarterlyPayroll q =
            report({paycheck("1/15/2024", "Ann Lee", "1000.00", "150.00", "20.00")}, 1);
        QCOMPARE(line(q, "FICA Wages and Tax"),
                 QStringList({"FICA Wages and Tax", "1000.00", "0.124", "124.00", ""}));
        QCOMPARE(line(q, "Medicare Wages and Tax"),
                 QStringList({"Medicare Wages and Tax", "1000.00", "0.029", "29.00", ""}));
        QCOMPARE(line(q, "Total FICA and Medicare Taxes").value(3), QStringLiteral("153.00"));
        QCOMPARE(line(q, "Total Taxes").value(3), QStringLiteral("303.00"));
        QCOMPARE(line(q, "Advanced Earned Income Credit").value(3), QStringLiteral("(20.00)"));
        QCOMPARE(line(q, "Total Federal Tax Liability").value(3), QStringLiteral("283.00"));
        QCOMPARE(line(q, "Total Wages").value(3), QStringLiteral("1000.00"));
        QCOMPARE(line(q, "Federal Income Tax Withheld").value(3), QStringLiteral("150.00"));
    }

    void aTaxIsRoundedToTheCentBeforeItIsAdded() {
        // 1000.05 x 0.124 = 124.0062; Medicare 1000.05 x 0.029 = 29.00145.
        const QuarterlyPayroll q = report({paycheck("1/15/2024", "Ann Lee", "1000.05")}, 1);
        QCOMPARE(line(q, "FICA Wages and Tax").value(3), QStringLiteral("124.01"));
        QCOMPARE(line(q, "Total FICA and Medicare Taxes").value(3), QStringLiteral("153.01"));
    }

    // Every tax is worked out exactly and rounded once, to the cent.
    void taxesAreRoundedOnce_data() {
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("figures"); // wages, rate, tax
        // 1,001.55 x 2.9 % = 29.04495, just under half a cent.
        QTest::newRow("Medicare") << "1001.55"
                                  << "Medicare Wages and Tax" << QStringList{"1001.55", "0.029", "29.04"};
        // 1,006.85 x 0.027 = 27.18495.
        QTest::newRow("SUTA") << "1006.85"
                              << "SUTA Wages and Tax" << QStringList{"1006.85", "0.027", "27.18"};
        // 1,000.05 x 0.124 = 124.0062.
        QTest::newRow("FICA") << "1000.05"
                              << "FICA Wages and Tax" << QStringList{"1000.05", "0.124", "124.01"};
        // 1,002.50 x 0.006 = 6.015, half a cent: away from zero.
        QTest::newRow("FUTA on the half cent")
            << "1002.50"
            << "FUTA Wages and Tax" << QStringList{"1002.50", "0.006", "6.02"};
    }
    void taxesAreRoundedOnce() {
        QFETCH(QString, gross);
        QFETCH(QString, label);
        QFETCH(QStringList, figures);
        const QuarterlyPayroll q = report({paycheck("1/15/2024", "Ann Lee", gross)}, 1);
        QCOMPARE(line(q, label).mid(1, 3), figures);
    }

    // The rate as typed multiplies: 5,000.00 at 3.822 % is 191.10 (at 3.82 % it would be
    // 191.00); the rate shows as the fraction to three decimals.
    void aRateIsNotRoundedBeforeItMultiplies() {
        const QuarterlyPayroll q = report({paycheck("1/15/2024", "Ann Lee", "5000.00")}, 1,
                                          prefsWith(PayrollPrefs::SUTArate, QStringLiteral("3.822")));
        QCOMPARE(line(q, "SUTA Wages and Tax").mid(1, 3), (QStringList{"5000.00", "0.038", "191.10"}));
        QCOMPARE(q.sutaTax(), Money::fromCents(19110));
    }

    // Each month's liability is its own withholding and taxes summed exactly and rounded
    // once, whatever the other months hold; the quarter's is the sum of the months shown.
    void monthsAreRoundedOnceAndTheQuarterIsTheirSum_data() {
        QTest::addColumn<QVector<QStringList>>("paychecks");
        QTest::addColumn<QStringList>("shown"); // FICA, Medicare, total liability, 3 months, quarter
        // 1,001.55 x 12.4 % = 124.1922, 124.19; x 2.9 % = 29.04495, 29.04; 100 + 153.23.
        // January's exact 100 + 153.23715 rounds to 253.24.
        QTest::newRow("one month") << QVector<QStringList>{paycheck("1/15/2024", "Ann Lee", "1001.55",
                                                                    "100.00")}
                                   << QStringList{"124.19", "29.04", "253.23", "253.24",
                                                  "0.00",   "0.00",  "253.24"};
        // Each month 100 + 153.23715, 253.24; the quarter's shown taxes 2,003.10 x 12.4 % =
        // 248.3844, 248.38, and x 2.9 % = 58.0899, 58.09: a liability of 506.47.
        QTest::newRow("two months")
            << QVector<QStringList>{paycheck("1/15/2024", "Ann Lee", "1001.55", "100.00"),
                                    paycheck("2/15/2024", "Ann Lee", "1001.55", "100.00")}
            << QStringList{"248.38", "58.09", "506.47", "253.24", "253.24", "0.00", "506.48"};
        // January and February 253.23715 and 353.23715; March 300 + 1,002.35 x 15.3 % =
        // 453.35955, 453.36 (not the quarter less the first two months, 453.37). The
        // quarter's taxes 3,005.45 x 12.4 % = 372.6758, 372.68, and x 2.9 % = 87.15805,
        // 87.16: 600 + 459.84.
        QTest::newRow("three months")
            << QVector<QStringList>{paycheck("1/15/2024", "Ann Lee", "1001.55", "100.00"),
                                    paycheck("2/15/2024", "Ann Lee", "1001.55", "200.00"),
                                    paycheck("3/15/2024", "Ann Lee", "1002.35", "300.00")}
            << QStringList{"372.68", "87.16", "1059.84", "253.24", "353.24", "453.36", "1059.84"};
        // Two employees in March, 500.03 each: 500.03 x 15.3 % = 76.50459 twice, 153.00918
        // for the month, with its 20.00 of federal tax less 5.00 of credit 168.00918; the
        // quarter's shown taxes 1,000.06 x 12.4 % = 124.00744, 124.01, and x 2.9 % =
        // 29.00174, 29.00.
        QTest::newRow("two employees, a credit")
            << QVector<QStringList>{paycheck("3/15/2024", "Ann Lee", "500.03", "10.00", "5.00"),
                                    paycheck("3/15/2024", "Bo Chan", "500.03", "10.00")}
            << QStringList{"124.01", "29.00", "168.01", "0.00", "0.00", "168.01", "168.01"};
    }
    void monthsAreRoundedOnceAndTheQuarterIsTheirSum() {
        QFETCH(QVector<QStringList>, paychecks);
        QFETCH(QStringList, shown);
        const QuarterlyPayroll q = report(paychecks, 1);
        QCOMPARE(
            (QStringList{line(q, "FICA Wages and Tax").value(3), line(q, "Medicare Wages and Tax").value(3),
                         line(q, "Total Federal Tax Liability").value(3),
                         line(q, "First Month's Federal Liability").value(3),
                         line(q, "Second Month's Federal Liability").value(3),
                         line(q, "Third Month's Federal Liability").value(3),
                         line(q, "Total Federal Liability for the Quarter").value(3)}),
            shown);
    }

    void theFirstRecordOfANameGivesTheSsn() {
        const QuarterlyPayroll q =
            report({paycheck("1/15/2024", "Ann Lee", "1000.00")}, 1, Prefs,
                   {employeeRecord("Bo Chan", "999-99-9999"), employeeRecord("Ann Lee", "012-34-5678"),
                    employeeRecord("ANN LEE", "111-11-1111"), employeeRecord("Ann Lee", "222-22-2222")});
        QCOMPARE(q.rows().at(1).mid(0, 2), QStringList({"Ann Lee", "012-34-5678"}));
    }

    void monthlyLiabilitiesCarryTheTaxesOfTheirMonth_data() {
        QTest::addColumn<QString>("ficaBase");
        QTest::addColumn<QStringList>("months");
        QTest::newRow("under the base") << "137700" << QStringList{"253.00", "506.00", "0.00", "759.00"};
        // The base is reached in February: social security on 1500 of its 2000.
        QTest::newRow("FICA base 2500") << "2500" << QStringList{"253.00", "444.00", "0.00", "697.00"};
    }
    void monthlyLiabilitiesCarryTheTaxesOfTheirMonth() {
        QFETCH(QString, ficaBase);
        QFETCH(QStringList, months);
        const QuarterlyPayroll q = report({paycheck("1/15/2024", "Ann Lee", "1000.00", "100.00"),
                                           paycheck("2/15/2024", "Ann Lee", "2000.00", "200.00")},
                                          1, prefsWith(4, ficaBase));
        const QStringList shown{line(q, "First Month's Federal Liability").value(3),
                                line(q, "Second Month's Federal Liability").value(3),
                                line(q, "Third Month's Federal Liability").value(3),
                                line(q, "Total Federal Liability for the Quarter").value(3)};
        QCOMPARE(shown, months);
    }

    void familyMarksDecideWhichWagesATaxCounts_data() {
        QTest::addColumn<QVector<QStringList>>("paychecks");
        QTest::addColumn<int>("quarter");
        QTest::addColumn<QStringList>("taxable"); // FICA, Medicare, FUTA
        QTest::newRow("Q2 wages of a minor do not count against the FUTA base")
            << QVector<QStringList>{paycheck("3/15/2024", "Ann Lee", "7000.00"),
                                    paycheck("4/15/2024", "Ann Lee", "1000.00"),
                                    paycheck("5/15/2024", "Ann Lee", "1000.00", {}, {}, "18")}
            << 2 << QStringList{"1000.00", "1000.00", "0.00"};
        QTest::newRow("21 carries FICA and Medicare only")
            << QVector<QStringList>{paycheck("1/15/2024", "Ann Lee", "800.00", {}, {}, "21")} << 1
            << QStringList{"800.00", "800.00", "0.00"};
        QTest::newRow("18 carries neither")
            << QVector<QStringList>{paycheck("1/15/2024", "Ann Lee", "800.00", {}, {}, "18")} << 1
            << QStringList{"0.00", "0.00", "0.00"};
    }
    void familyMarksDecideWhichWagesATaxCounts() {
        QFETCH(QVector<QStringList>, paychecks);
        QFETCH(int, quarter);
        QFETCH(QStringList, taxable);
        const QuarterlyPayroll q = report(paychecks, quarter);
        const QStringList shown{line(q, "FICA Wages and Tax").value(1),
                                line(q, "Medicare Wages and Tax").value(1),
                                line(q, "FUTA Wages and Tax").value(1)};
        QCOMPARE(shown, taxable);
    }

    void employeeRowsListTheQuarterInOrderOfFirstPaycheck() {
        QVector<QStringList> pay{
            payRow("4/2/2024", "Bo Chan", "1", {{PayCell::Gross, "500.00"}, {PayCell::RegHours, "40"}}),
            payRow("4/9/2024", "Ann Lee", "2",
                   {{PayCell::Gross, "400.00"}, {PayCell::RegHours, "40"}, {PayCell::FamExempt, "18"}}),
            payRow("5/9/2024", "ann lee", "3",
                   {{PayCell::Gross, "450.25"}, {PayCell::RegHours, "38.5"}, {PayCell::OTHours, "2"}}),
            payRow("1/9/2024", "Cy Dunn", "4", {{PayCell::Gross, "300.00"}}), // another quarter: no row
            payRow("5/9/2023", "Cy Dunn", "5", {{PayCell::Gross, "300.00"}}), // another year
            // Without a name: a row of its own that counts like any employee's.
            payRow("6/1/2024", "", "6", {{PayCell::Gross, "100.00"}, {PayCell::RegHours, "8"}}),
            // A date that does not read counts nowhere.
            payRow("6/31/2024", "Bo Chan", "7",
                   {{PayCell::Gross, "999.00"}, {PayCell::Federal, "99.00"}, {PayCell::State, "9.00"}}),
        };
        const QuarterlyPayroll q =
            report(pay, 2, Prefs, {employeeRecord("Ann Lee", "012-34-5678"), employeeRecord("Bo Chan", "")});
        const QVector<QStringList> rows = q.rows();
        QCOMPARE(rows.at(0), QStringList(5));
        QCOMPARE(rows.at(1), QStringList({"Bo Chan", "", "40.00", "500.00", ""}));
        QCOMPARE(rows.at(2), QStringList({"Ann Lee", "012-34-5678", "80.50", "850.25", ""}));
        QCOMPARE(rows.at(3), QStringList({"(no name)", "", "8.00", "100.00", ""}));
        QCOMPARE(rows.at(4), QStringList(5));
        QCOMPARE(rows.size(), 4 + 26);
        QCOMPARE(line(q, "Total Wages").value(3), QStringLiteral("1450.25"));
        QCOMPARE(line(q, "Federal Income Tax Withheld").value(3), QStringLiteral("0.00"));
        QCOMPARE(line(q, "State Income Tax Withheld").value(3), QStringLiteral("0.00"));
        // The minor's 400.00 carries no FICA; the unnamed paychecks' 100.00 does.
        QCOMPARE(line(q, "FICA Wages and Tax").value(1), QStringLiteral("1050.25"));
        QCOMPARE(line(q, "FUTA Wages and Tax").value(1), QStringLiteral("1050.25"));
    }

    void anEmptyQuarterShowsZerosAndTheRates() {
        const QuarterlyPayroll q = report({paycheck("1/15/2024", "Ann Lee", "1000.00", "100.00", "5.00")}, 4);
        const QVector<QStringList> rows = q.rows();
        QCOMPARE(rows.size(), 1 + 26);
        QCOMPARE(line(q, "Advanced Earned Income Credit").value(3), QStringLiteral("0.00"));
        QCOMPARE(line(q, "Third Month's State/Local Liability").value(3), QStringLiteral("0.00"));
        QCOMPARE(line(q, "FICA Wages and Tax").mid(1, 3), QStringList({"0.00", "0.124", "0.00"}));
        QCOMPARE(q.title(), QStringLiteral("Payroll Quarterly Report for Quarter 4"));
        QCOMPARE(q.name(), QStringLiteral("Quarterly-Qtr4"));
    }

    void aTenFieldPreferenceReadsTheEmployeeRateAsTheEmployerRate() {
        QStringList ten = Prefs.split(u'\t').mid(0, 10);
        ten[2] = QStringLiteral("7");
        const QuarterlyPayroll q = report({paycheck("1/15/2024", "Ann Lee", "1000.00")}, 1, ten.join(u'\t'));
        QCOMPARE(q.ficaPercent, readAmount(u"14"));
        QCOMPARE(line(q, "FICA Wages and Tax").value(2), QStringLiteral("0.140"));
        // Empty preferences: every rate 0.
        const QuarterlyPayroll none = report({paycheck("1/15/2024", "Ann Lee", "1000.00")}, 1, QString());
        QCOMPARE(line(none, "Medicare Wages and Tax").mid(2, 2), QStringList({"0.000", "0.00"}));
    }

    void quarterJournalSplitsFicaAndTotalsTheShownAmounts() {
        const QVector<QStringList> pay{
            payRow("4/5/2024", "Ann Lee", "101",
                   {{PayCell::Gross, "1000.00"},
                    {PayCell::Federal, "100.00"},
                    {PayCell::FICA, "76.50"},
                    {PayCell::State, "20.00"},
                    {PayCell::Net, "803.50"},
                    {PayCell::ExemptPay, "5.00"}}),
            payRow("5/5/2024", "Bo Chan", "102",
                   {{PayCell::Gross, "333.33"}, {PayCell::FICA, "25.50"}, {PayCell::Net, "307.83"}}),
            payRow("6/5/2024", "Cy Dunn", "103",
                   {{PayCell::Gross, "1000.00"}, {PayCell::FICA, "76.50"}, {PayCell::FamExempt, "18"}}),
            payRow("7/5/2024", "Ann Lee", "104", {{PayCell::Gross, "1000.00"}}), // next quarter
            payRow("5/5/2023", "Ann Lee", "105", {{PayCell::Gross, "1000.00"}}), // last year
            payRow("", "Ann Lee", "106", {{PayCell::Gross, "1000.00"}}),         // no date
        };
        const auto journal = list(pay, PayCell::Count);
        const PayJournalReport r = quarterJournalReport(*journal, Prefs, "qtr 2", 2024);
        QCOMPARE(r.title, QStringLiteral("Payroll Journal Report - Quarter 2"));
        QCOMPARE(r.name, QStringLiteral("Payroll-qtr 2"));
        QCOMPARE(r.rows.size(), 4);
        QCOMPARE(r.rows.at(0), QStringList({"4/5/2024", "Ann Lee", "101", "1000.00", "100.00", "62.00",
                                            "14.50", "20.00", "", "", "", "803.50", "5.00"}));
        // 333.33 x 1.45 % = 4.833: 4.83 Medicare, 20.67 social security.
        QCOMPARE(r.rows.at(1).mid(3, 4), QStringList({"333.33", "", "20.67", "4.83"}));
        QCOMPARE(r.rows.at(2).mid(5, 2), QStringList({"0.00", "0.00"}));
        const QStringList totals = r.rows.last();
        QCOMPARE(totals.mid(0, 3), QStringList({"", "", ""}));
        QCOMPARE(totals.mid(3), QStringList({"2333.33", "100.00", "82.67", "19.33", "20.00", "0.00", "0.00",
                                             "0.00", "1111.33", "5.00"}));
        // Every total is the sum of its column as shown.
        for (int c = 3; c < 13; ++c) {
            Money sum;
            for (int r2 = 0; r2 + 1 < r.rows.size(); ++r2)
                sum += readAmount(r.rows.at(r2).at(c));
            QCOMPARE(formatMask(sum, u"###########0.00"), totals.at(c));
        }
    }

    void aQuarterJournalOfAnotherTextListsNoPaycheck() {
        const auto journal = list({paycheck("4/5/2024", "Ann Lee", "1000.00")}, PayCell::Count);
        const PayJournalReport r = quarterJournalReport(*journal, Prefs, "Quarter 2", 2024);
        QVERIFY(r.title.isEmpty());
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.rows.at(0).mid(3), QStringList(10, QStringLiteral("0.00")));
    }

    // Every figure of the printout ends where its heading ends: the employees' SSN, hours
    // and wages under "SSN", "Hours" and "Earnings", the summary lines' wages, rates and
    // amounts under headings of their own, which head the summary's next page too.
    void theColumnsStandUnderTheirHeadings() {
        QVector<QStringList> pay;
        QVector<QStringList> people;
        for (int i = 1; i <= 44; ++i) {
            const QString name = QStringLiteral("Employee %1").arg(i, 2, 10, QChar(u'0'));
            pay.append(
                payRow("1/15/2024", name, "1", {{PayCell::Gross, "1000.00"}, {PayCell::RegHours, "40"}}));
            people.append(employeeRecord(name, QStringLiteral("123-45-67%1").arg(i, 2, 10, QChar(u'0'))));
        }
        RecordingPage page;
        const PageFrame frame{-18, -18, 576, 756};
        const int pages =
            drawQuarterlyReport(page, 14, frame, "Kestol Trading", "Payroll Quarterly Report for Quarter 1",
                                report(pay, 1, Prefs, people).rows());
        QCOMPARE(pages, 2);
        const auto end = [&page](const RecordingPage::Item* i) { return i->x + page.width(i->text); };
        // The item of `text` on the line of `label`.
        const auto beside = [&page](const QString& label, const QString& text) -> const RecordingPage::Item* {
            const RecordingPage::Item* l = page.find(label);
            for (const RecordingPage::Item& i : page.items)
                if (l && i.page == l->page && i.y == l->y && i.text == text) return &i;
            return nullptr;
        };
        // Page one's headings at 18 + 320, 400 and 480, over the first employee's row.
        QCOMPARE(page.textsAt(1, 77), QStringList({"Employee", "SSN", "Hours", "Earnings"}));
        QCOMPARE(end(page.find("SSN")), 338.0);
        QCOMPARE(end(beside("Employee 01", "123-45-6701")), 338.0);
        QCOMPARE(end(page.find("Hours")), 418.0);
        QCOMPARE(end(beside("Employee 01", "40.00")), 418.0);
        QCOMPARE(end(page.find("Earnings")), 498.0);
        QCOMPARE(end(beside("Employee 01", "1000.00")), 498.0);
        // The summary's headings, ruled off, over its wages, rates and amounts: 44,000.00
        // at 12.4 %, 5,456.00.
        const RecordingPage::Item* totals = page.find("Quarter Totals");
        QCOMPARE(totals->page, 1);
        QCOMPARE(page.textsAt(1, totals->y),
                 QStringList({"Taxable Wages", "Rate", "Amount", "Quarter Totals"}));
        QVERIFY(page.drawn().contains(QStringLiteral("1:18,%1-540,%1 rule").arg(totals->y + 3)));
        QCOMPARE(end(page.find("Taxable Wages")), 338.0);
        QCOMPARE(end(beside("FICA Wages and Tax", "44000.00")), 338.0);
        QCOMPARE(end(page.find("Rate")), 418.0);
        QCOMPARE(end(beside("FICA Wages and Tax", "0.124")), 418.0);
        QCOMPARE(end(page.find("Amount")), 498.0);
        QCOMPARE(end(beside("FICA Wages and Tax", "5456.00")), 498.0);
        // The summary goes on to page two under its own headings.
        QCOMPARE(page.find("FICA Wages and Tax")->page, 2);
        QCOMPARE(page.textsAt(2, 77), QStringList({"Quarter Totals", "Taxable Wages", "Rate", "Amount"}));
    }

    void printoutBreaksPagesAndRepeatsItsHeadings() {
        QVector<QStringList> pay;
        for (int i = 1; i <= 60; ++i)
            pay.append(
                paycheck("1/15/2024", QStringLiteral("Employee %1").arg(i, 2, 10, QChar(u'0')), "100.00"));
        const QVector<QStringList> rows = report(pay, 1).rows();
        RecordingPage page;
        const PageFrame frame{-18, -18, 576, 756};
        const double h = 14;
        const int pages = drawQuarterlyReport(page, h, frame, "Kestol Trading",
                                              "Payroll Quarterly Report for Quarter 1", rows);
        QVERIFY(pages >= 2);
        QCOMPARE(page.page, pages);
        // Page one: company, title, the rule, a blank line, the headings.
        QCOMPARE(page.items.at(0).y, 32.0);
        QCOMPARE(page.items.at(0).text, QStringLiteral("Kestol Trading"));
        const RecordingPage::Item* ssn = page.find("SSN");
        QCOMPARE(ssn->x + 3 * RecordingPage::CharWidth, 18.0 + 320);
        QCOMPARE(page.textsAt(1, 77), QStringList({"Employee", "SSN", "Hours", "Earnings"}));
        int drawnRows = 0;
        QList<int> headingPages;
        for (const RecordingPage::Item& i : page.items) {
            if (i.isLine) {
                QCOMPARE(i.x2, 540.0);
                continue;
            }
            // Only the page's number stands under the rows' limit.
            if (i.text.startsWith(u"Page:")) {
                QCOMPARE(i.text, QStringLiteral("Page:  %1").arg(i.page));
                QCOMPARE(i.y, 756 + PageNumberRoom - PageNumberRise);
                continue;
            }
            QVERIFY2(i.y < 756 - h, qPrintable(QStringLiteral("%1 at %2").arg(i.text).arg(i.y)));
            if (i.text == u"Employee") headingPages.append(i.page);
            if (i.text.startsWith(u"Employee ")) ++drawnRows;
            // An amount ends where its column ends.
            if (i.text == u"100.00") QCOMPARE(i.x + 6 * RecordingPage::CharWidth, 18.0 + 480);
        }
        QCOMPARE(drawnRows, 60);
        QList<int> everyPage;
        for (int p = 1; p <= pages; ++p)
            everyPage.append(p);
        QCOMPARE(headingPages, everyPage);
        // The last line stands on the last page, after its spaced lines' blank lines.
        QCOMPARE(page.items.last().page, pages);
        QCOMPARE(page.items.last().text, QStringLiteral("FUTA Wages and Tax"));
        // A spaced label leaves a blank line; "Total Taxes" does not.
        const RecordingPage::Item* total = page.find("Total Wages");
        const RecordingPage::Item* federal = page.find("Federal Income Tax Withheld");
        if (total->page == federal->page) QCOMPARE(federal->y - total->y, 2 * h);
        const RecordingPage::Item* taxes = page.find("Total Taxes");
        const RecordingPage::Item* credit = page.find("Advanced Earned Income Credit");
        if (taxes->page == credit->page) QCOMPARE(credit->y - taxes->y, h);
    }
};

KESTOL_TEST(QuarterlyPayrollTest)
#include "QuarterlyPayrollTest.moc"
