/*
 * Checks the payroll journal report by filling a small book with paychecks, asking for a report by
 * field, reference and year, and comparing the rows as text. A report is one row per paycheck, or
 * per employee for the summary, followed by a totals row; a refused request has no rows. Much of
 * the arithmetic is the split of a paycheck's FICA into a FICA and a Medicare part, which depends
 * on the rate in the preferences handed over with the request. The tests share constants and
 * helpers but no data, since each run builds its own book.
 */
#include "book/PayJournalReport.h"

#include "book/Book.h"
#include "support/PayrollRows.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {
// Payroll preferences whose Medicare rate (field 5) is `rate`.
QString prefsWithMedicare(const QString& rate) {
    // The preferences are one text whose items are known by their place between tabs, so adding or
    // dropping an item here would shift the later ones. `rate` stands at index 4 counted from 0
    // and goes in as typed, "1.45" or "2".
    return QStringList{"1.5", "5", "6.2", "168600", rate, "0.6", "7000", "2.7", "7000", "12-3456789", "6.2"}
        .join(u'\t');
}

// A paycheck with every amount the report shows.
QStringList paycheck(const QString& date, const QString& name, const QString& ref, const QString& gross,
                     const QString& fica, const QString& mark = {}) {
    // Apart from gross, FICA and the mark, the amounts are the same for every paycheck and do not
    // add up: net stays 600.00 even for a gross of 100.30, so three paychecks total 1800.00 net.
    // The blank Advances cell shows the difference between an empty cell in a row and 0.00 in the
    // totals. PayEnd lies in 2023, so a report that chose by period end would miss these paychecks
    // of 2024.
    return payRow(date, name, ref,
                  {{PayCell::Acct, "1010"},
                   {PayCell::Gross, gross},
                   {PayCell::Federal, "80.00"},
                   {PayCell::FICA, fica},
                   {PayCell::State, "20.00"},
                   {PayCell::Benefits, "5.00"},
                   {PayCell::Advances, ""},
                   {PayCell::EIC, "1.50"},
                   {PayCell::Net, "600.00"},
                   {PayCell::PayEnd, "12/28/2023"},
                   {PayCell::ExemptPay, "12.00"},
                   {PayCell::FamExempt, mark}});
}

// A book with the two stores the report reads, the payroll journal and the employee records, and
// the preferences beside them. Rows are only added, so a test calls `pay` and `employ` first and
// `report` after.
struct PayBook {
    Book book;
    // Handed over anew with each report, so a test can change the rate between two reports on the
    // same journal rows.
    QString prefs = prefsWithMedicare(QStringLiteral("1.45"));

    // Appends at the end: the order of the calls is the journal order, which the report keeps
    // whatever the pay dates are.
    void pay(const QStringList& row) { book.PayJnl->appendRow(ListRow{row, false}); }
    void employ(const QString& name) {
        // A record of full width in which only the name is filled; the report takes its employees
        // from this cell.
        QStringList cells(Book::EmployeeCells);
        cells[0] = name;
        book.employees->appendRow(ListRow{cells, false});
    }
    // The year matters to the month, quarter, year, employee and summary choices; a typed pay date
    // carries its own. Most tests leave it at 2024.
    PayJournalReport report(const QString& field, const QString& ref, int year = 2024) const {
        return payJournalReport(*book.PayJnl, *book.employees, prefs, PayJournalCriteria{field, ref, year});
    }
};

// The cells of each report row joined by "|".
QStringList cellsOf(const PayJournalReport& r) {
    // An empty cell leaves two bars side by side, so the text tells a blank amount from 0.00. The
    // totals row begins with three bars because it has no date, name or reference.
    QStringList out;
    for (const QStringList& row : r.rows)
        out.append(row.join(u'|'));
    return out;
}

// The references of the paycheck rows in report order. The loop stops one short of the end to
// leave out the totals row, and a report without rows gives an empty list.
QStringList refsOf(const PayJournalReport& r) {
    QStringList out;
    for (qsizetype i = 0; i + 1 < r.rows.size(); ++i)
        out.append(r.rows[i].value(2));
    return out;
}

// The ten amount columns, Gross to NonTax, when nothing was paid. With three cells in front, "|Ann
// Lee||" for an employee or "|||" for the totals, it makes a full row of thirteen.
const QString NoAmounts = QStringLiteral("0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table
// for the slot of the same name without it. The two names must change together, or QFETCH finds no
// columns to read.
class PayJournalReportTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // ------------------------------------------------------------ rows and totals

    void paycheckRowSplitsMedicareFromFica_data() {
        // Both expected texts hold all thirteen cells in heading order. The sixth and seventh are
        // the FICA and Medicare parts, the ones that the mark and the FICA withheld change from
        // row to row.
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("fica");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("totals");
        // 800.00 x 1.45 % = 11.60; 61.20 - 11.60 = 49.60.
        QTest::newRow("no mark")
            << ""
            << "61.20"
            << "3/15/2024|Ann Lee|101|800.00|80.00|49.60|11.60|20.00|5.00||1.50|600.00|12.00"
            << "|||800.00|80.00|49.60|11.60|20.00|5.00|0.00|1.50|600.00|12.00";
        // Both cells are blank, not 0.00, and the 61.20 recorded on the paycheck appears in no
        // total. The employee summary treats the same mark differently: there the FICA stays in
        // its column.
        QTest::newRow("under 18: neither part, nothing added")
            << "18"
            << "61.20"
            << "3/15/2024|Ann Lee|101|800.00|80.00|||20.00|5.00||1.50|600.00|12.00"
            << "|||800.00|80.00|0.00|0.00|20.00|5.00|0.00|1.50|600.00|12.00";
        // Here "21" changes nothing, although the same mark matters to the employer's unemployment
        // taxes when a month is posted.
        QTest::newRow("18 to 21: split like any other")
            << "21"
            << "61.20"
            << "3/15/2024|Ann Lee|101|800.00|80.00|49.60|11.60|20.00|5.00||1.50|600.00|12.00"
            << "|||800.00|80.00|49.60|11.60|20.00|5.00|0.00|1.50|600.00|12.00";
        // The Medicare part never exceeds the FICA withheld: the FICA column is never
        // negative.
        QTest::newRow("less FICA than the Medicare part")
            << ""
            << "10.00"
            << "3/15/2024|Ann Lee|101|800.00|80.00|0.00|10.00|20.00|5.00||1.50|600.00|12.00"
            << "|||800.00|80.00|0.00|10.00|20.00|5.00|0.00|1.50|600.00|12.00";
        // A blank FICA counts as 0.00, and the Medicare part of 11.60 is held to it, so both parts
        // show 0.00 where the mark "18" would leave them blank.
        QTest::newRow("no FICA withheld")
            << ""
            << ""
            << "3/15/2024|Ann Lee|101|800.00|80.00|0.00|0.00|20.00|5.00||1.50|600.00|12.00"
            << "|||800.00|80.00|0.00|0.00|20.00|5.00|0.00|1.50|600.00|12.00";
    }
    void paycheckRowSplitsMedicareFromFica() {
        QFETCH(QString, mark);
        QFETCH(QString, fica);
        QFETCH(QString, row);
        QFETCH(QString, totals);
        PayBook b;
        b.pay(paycheck("3/15/2024", "Ann Lee", "101", "800.00", fica, mark));
        // "Date" with "All" picks the whole year, here the one paycheck. The refusal is looked at
        // first, so a refused request does not show up as a puzzling difference of rows.
        const PayJournalReport r = b.report("Date", "All");
        QVERIFY(r.refusal.isEmpty());
        // Comparing whole lists also checks that there are exactly two rows. The extra parentheses
        // keep the preprocessor from splitting the braces at their comma into further macro
        // arguments.
        QCOMPARE(cellsOf(r), (QStringList{row, totals}));
    }

    void totalsAddUpTheColumns() {
        PayBook b;
        b.pay(paycheck("1/5/2024", "Ann Lee", "101", "800.00", "61.20"));
        // The mark keeps this paycheck's 76.50 out of the FICA and Medicare totals, while its
        // gross, net and other amounts still count.
        b.pay(paycheck("1/12/2024", "Bo Chan", "102", "1000.00", "76.50", "18"));
        b.pay(paycheck("1/19/2024", "Ann Lee", "103", "100.30", "7.67"));
        const PayJournalReport r = b.report("Date", "Jan");
        // Three paychecks and the totals row. A failed comparison leaves the test here, before
        // `last` could be called on an empty list.
        QCOMPARE(r.rows.size(), 4);
        // FICA: 49.60 + (7.67 - 1.45 = 6.22) = 55.82; Medicare 11.60 + 1.45 = 13.05; the
        // "18" paycheck adds to neither.
        QCOMPARE(r.rows.last(), (QStringList{"", "", "", "1900.30", "240.00", "55.82", "13.05", "60.00",
                                             "15.00", "0.00", "4.50", "1800.00", "36.00"}));
    }

    // A paycheck entered negative, to reverse one, splits the same way with its sign.
    void aReversedPaycheckSplitsAlike() {
        PayBook b;
        b.pay(paycheck("3/15/2024", "Ann Lee", "101", "-800.00", "-61.20"));
        // The Medicare part would be -11.60, further from zero than the -5.00 recorded. The limit
        // works on the size of the amount, so all -5.00 goes to Medicare and FICA is left at 0.00.
        b.pay(paycheck("3/16/2024", "Ann Lee", "102", "-800.00", "-5.00"));
        const PayJournalReport r = b.report("Date", "All");
        // Cells 5 and 6 counted from 0 are the FICA and Medicare parts; other tests take the same
        // pair with `mid(5, 2)`.
        QCOMPARE(r.rows.at(0).mid(5, 2), (QStringList{"-49.60", "-11.60"}));
        QCOMPARE(r.rows.at(1).mid(5, 2), (QStringList{"0.00", "-5.00"}));
        // Gross, Federal, FICA and Medicare of the totals row. Federal is a positive 160.00
        // because the helper writes 80.00 on every paycheck, reversed or not.
        QCOMPARE(r.rows.at(2).mid(3, 4), (QStringList{"-1600.00", "160.00", "-49.60", "-16.60"}));
    }

    void aRateChangeSplitsAgain() {
        PayBook b;
        b.pay(paycheck("3/15/2024", "Ann Lee", "101", "1000.00", "76.50"));
        // The split is worked when the report is made and not kept in the journal: 1,000.00 x 2 %
        // = 20.00 leaves 56.50 of the 76.50, where 1.45 % would give 14.50 and 62.00.
        b.prefs = prefsWithMedicare(QStringLiteral("2"));
        QCOMPARE(b.report("Date", "All").rows.first().mid(5, 2), (QStringList{"56.50", "20.00"}));
        // No preferences: no Medicare part.
        b.prefs.clear();
        // The rate then counts as 0, so the whole 76.50 stays in the FICA column and Medicare
        // shows 0.00, not blank.
        QCOMPARE(b.report("Date", "All").rows.first().mid(5, 2), (QStringList{"76.50", "0.00"}));
    }

    // ------------------------------------------------------------ the summary

    void summaryOfAnEmployee_data() {
        QTest::addColumn<QList<QStringList>>("paychecks");
        QTest::addColumn<QString>("row");
        // Each paycheck splits into 62.00 and 14.50, so the year has 124.00 and 29.00. The Date
        // and Ref cells stay empty, as the row stands for several paychecks.
        QTest::newRow("two paychecks of 1000.00")
            << QList<QStringList>{paycheck("2/2/2024", "Ann Lee", "1", "1000.00", "76.50"),
                                  paycheck("2/16/2024", "Ann Lee", "2", "1000.00", "76.50")}
            << "|Ann Lee||2000.00|160.00|124.00|29.00|40.00|10.00|0.00|3.00|1200.00|24.00";
        // The employee record alone is enough for a row; its amounts are 0.00, not blank.
        QTest::newRow("no paychecks") << QList<QStringList>{} << QStringLiteral("|Ann Lee||") + NoAmounts;
        // The days just outside 2024 at either end: one paycheck on the last day of the year
        // before, one on the first day of the year after.
        QTest::newRow("another year and another name count nowhere")
            << QList<QStringList>{paycheck("12/31/2023", "Ann Lee", "1", "1000.00", "76.50"),
                                  paycheck("1/1/2025", "Ann Lee", "2", "1000.00", "76.50")}
            << QStringLiteral("|Ann Lee||") + NoAmounts;
        // What was withheld is the sum of the paychecks: each paycheck's own split, 1.45
        // of Medicare three times (not 300.90 x 1.45 % = 4.36305 once), FICA 3 x 6.22.
        QTest::newRow("three paychecks of 100.30")
            << QList<QStringList>{paycheck("3/1/2024", "Ann Lee", "1", "100.30", "7.67"),
                                  paycheck("3/8/2024", "Ann Lee", "2", "100.30", "7.67"),
                                  paycheck("3/15/2024", "Ann Lee", "3", "100.30", "7.67")}
            << "|Ann Lee||300.90|240.00|18.66|4.35|60.00|15.00|0.00|4.50|1800.00|36.00";
        // The paychecks' own parts, 21.755075 and 33.21805, make 21.76 + 33.22 = 54.98, and
        // 114.78 + 175.25 - 54.98 = 235.05 (the year's Medicare worked once would be 54.97).
        QTest::newRow("the paychecks' Medicare added")
            << QList<QStringList>{paycheck("3/1/2024", "Ann Lee", "1", "1500.35", "114.78"),
                                  paycheck("3/8/2024", "Ann Lee", "2", "2290.90", "175.25")}
            << "|Ann Lee||3791.25|160.00|235.05|54.98|40.00|10.00|0.00|3.00|1200.00|24.00";
        // In the summary the 61.20 stays whole in the FICA column. The same paycheck in a list by
        // date shows blank parts and adds nothing to the FICA total.
        QTest::newRow("under 18: FICA counted, no Medicare")
            << QList<QStringList>{paycheck("3/1/2024", "Ann Lee", "1", "800.00", "61.20", "18")}
            << "|Ann Lee||800.00|80.00|61.20|0.00|20.00|5.00|0.00|1.50|600.00|12.00";
    }
    void summaryOfAnEmployee() {
        QFETCH(QList<QStringList>, paychecks);
        QFETCH(QString, row);
        PayBook b;
        b.employ("Ann Lee");
        for (const QStringList& p : paychecks)
            b.pay(p);
        // Under "Description" the reference is an employee's name, except for the word "Summary",
        // which asks for a row per employee.
        const PayJournalReport r = b.report("Description", "Summary");
        QCOMPARE(r.rows.size(), 2);
        QCOMPARE(r.rows.first().join(u'|'), row);
        // The totals row repeats the one employee's figures.
        QCOMPARE(r.rows.last().mid(3), r.rows.first().mid(3));
    }

    // Every choice of the report splits a paycheck's FICA the same way.
    void everyChoiceSplitsAPaycheckAlike_data() {
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("fica");
        QTest::addColumn<QStringList>("parts"); // FICA, Medicare
        // 1,003.10 x 1.45 % = 14.54495, just under half a cent: 14.54; 76.74 - 14.54.
        QTest::newRow("Medicare just under half a cent") << "1003.10"
                                                         << "76.74" << QStringList{"62.20", "14.54"};
        // Nothing withheld leaves nothing to split.
        QTest::newRow("no FICA withheld") << "1000.00"
                                          << "0.00" << QStringList{"0.00", "0.00"};
        // 800.00 x 1.45 % = 11.60 is more than the 10.00 withheld, so Medicare takes all of it.
        QTest::newRow("less FICA than its Medicare part") << "800.00"
                                                          << "10.00" << QStringList{"0.00", "10.00"};
    }
    void everyChoiceSplitsAPaycheckAlike() {
        QFETCH(QString, gross);
        QFETCH(QString, fica);
        QFETCH(QStringList, parts);
        PayBook b;
        b.employ("Ann Lee");
        b.pay(paycheck("4/5/2024", "Ann Lee", "101", gross, fica));
        // The paycheck of 4/5/2024 falls under each of these choices, so each report has one row
        // for it and a totals row with the same figures. A failed comparison ends the test without
        // telling which choice it was.
        const QList<QStringList> choices{{"Date", "Apr"},
                                         {"Date", "All"},
                                         {"Date", "4/5/2024"},
                                         {"Description", "Ann Lee"},
                                         {"Description", "Summary"},
                                         {"Quarter", "Qtr 2"}};
        for (const QStringList& choice : choices) {
            const PayJournalReport r = b.report(choice.at(0), choice.at(1));
            QCOMPARE(r.rows.size(), 2);
            QCOMPARE(r.rows.first().mid(5, 2), parts);
            QCOMPARE(r.rows.last().mid(5, 2), parts);
        }
    }

    // Three paychecks of 100.30: every choice of the report totals FICA 18.66 and Medicare
    // 4.35, the sum of what each paycheck had withheld.
    void everyChoiceTotalsThePaychecksSplits_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("ref");
        QTest::newRow("the month") << "Date"
                                   << "Mar";
        QTest::newRow("all") << "Date"
                             << "All";
        QTest::newRow("the employee") << "Description"
                                      << "Ann Lee";
        QTest::newRow("the summary") << "Description"
                                     << "Summary";
        QTest::newRow("the quarter") << "Quarter"
                                     << "Qtr 1";
    }
    void everyChoiceTotalsThePaychecksSplits() {
        QFETCH(QString, field);
        QFETCH(QString, ref);
        PayBook b;
        b.employ("Ann Lee");
        // The number serves as day and as reference: 3/1, 3/2 and 3/3, all in March and in the
        // first quarter.
        for (const char* number : {"1", "2", "3"})
            b.pay(paycheck(QStringLiteral("3/%1/2024").arg(number), "Ann Lee", number, "100.30", "7.67"));
        const PayJournalReport r = b.report(field, ref);
        // Only the totals row is compared, as the rows above it differ: three paychecks in a list,
        // one employee in the summary. The check keeps `last` from an empty list.
        QVERIFY(!r.rows.isEmpty());
        QCOMPARE(r.rows.last().mid(5, 2), (QStringList{"18.66", "4.35"}));
    }

    void summaryHasARowPerName() {
        PayBook b;
        // The names are not in alphabetical order, so a summary that sorted them would fail. "ann
        // lee" is the same employee as "Ann Lee", and the first spelling is the one shown.
        for (const char* name : {"Cy Dow", "Ann Lee", "ann lee", "Bo Chan"})
            b.employ(name);
        b.pay(paycheck("1/5/2024", "Zed Ray", "1", "100.00", "7.65"));
        b.pay(paycheck("1/5/2024", "ANN LEE", "2", "200.00", "15.30"));
        // No record and no paycheck in 2024, so this name gets no row at all.
        b.pay(paycheck("1/5/2023", "Old Hand", "3", "300.00", "22.95"));
        b.pay(paycheck("1/12/2024", "Zed Ray", "4", "100.00", "7.65"));
        const PayJournalReport r = b.report("Description", "Summary");
        QStringList names;
        QStringList gross;
        for (const QStringList& row : r.rows) {
            names.append(row.value(1));
            gross.append(row.value(3));
        }
        // The records in their order, a name listed twice once; then the name of the
        // year's paychecks that no record carries; then the totals row.
        QCOMPARE(names, (QStringList{"Cy Dow", "Ann Lee", "Bo Chan", "Zed Ray", ""}));
        // In the order of the names: the 200.00 of "ANN LEE" lands in the row of "Ann Lee", and
        // the two paychecks of Zed Ray share one row, 100.00 + 100.00.
        QCOMPARE(gross, (QStringList{"0.00", "200.00", "0.00", "200.00", "400.00"}));
        QCOMPARE(r.title, QStringLiteral("Payroll Journal Report - Summary"));
        QCOMPARE(r.name, QStringLiteral("Summary"));
        QVERIFY(r.byEmployee);
    }

    // The totals row is written even with neither employees nor paychecks.
    void emptyStoreGivesTheTotalsRowAlone() {
        PayBook b;
        const PayJournalReport r = b.report("Description", "Summary");
        QCOMPARE(cellsOf(r), QStringList{QStringLiteral("|||") + NoAmounts});
    }

    // ------------------------------------------------------------ the selections

    void selection_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("ref");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("refs");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("byEmployee");
        // Refs 4 and 7 are paychecks of March too, but of 2023 and 2025, and drop out.
        QTest::newRow("March of 2024, in journal order")
            << "Date"
            << "Mar" << 2024 << QStringList{"5", "1", "3"} << "Payroll Journal Report - March"
            << "Payroll-Mar" << false;
        QTest::newRow("the year") << "Date"
                                  << "All" << 2024 << QStringList{"5", "1", "2", "3", "6"}
                                  << "Payroll Journal Report - Year to Date"
                                  << "Payroll-All" << false;
        QTest::newRow("January: the pay date decides, not the period's end")
            << "Date"
            << "Jan" << 2024 << QStringList{"6"} << "Payroll Journal Report - January"
            << "Payroll-Jan" << false;
        // The typed text is compared as a date, so "3/05/2024" finds the rows written "3/5/2024";
        // the title and the name keep it as typed. The year 1999 has no say.
        QTest::newRow("a typed pay date, whatever the year")
            << "Date"
            << "3/05/2024" << 1999 << QStringList{"5", "3"} << "Payroll Journal Report - 3/05/2024"
            << "Payroll-3/05/2024" << false;
        // "Ann Leeds", ref 3, begins with the same letters and must stay out.
        QTest::newRow("one employee, the whole name")
            << "Description"
            << "Ann Lee" << 2024 << QStringList{"1", "2", "6"} << "Payroll Journal Report - Ann Lee"
            << "Ann Lee" << true;
        QTest::newRow("one employee, another year")
            << "Description"
            << "Ann Lee" << 2023 << QStringList{"4"} << "Payroll Journal Report - Ann Lee"
            << "Ann Lee" << true;
        // Finding nothing is no refusal: the title and name are set as usual, and the totals row
        // stands alone.
        QTest::newRow("one employee without paychecks")
            << "Description"
            << "Nobody" << 2024 << QStringList{} << "Payroll Journal Report - Nobody"
            << "Nobody" << true;
        QTest::newRow("a quarter") << "Quarter"
                                   << "Qtr 1" << 2024 << QStringList{"5", "1", "3", "6"}
                                   << "Payroll Journal Report - Quarter 1"
                                   << "Payroll-Qtr 1" << false;
        // The paycheck of 12/31/2024 lies on the quarter's last day and still counts.
        QTest::newRow("another quarter")
            << "Quarter"
            << "Qtr 4" << 2024 << QStringList{"2"} << "Payroll Journal Report - Quarter 4"
            << "Payroll-Qtr 4" << false;
    }
    void selection() {
        QFETCH(QString, field);
        QFETCH(QString, ref);
        QFETCH(int, year);
        QFETCH(QStringList, refs);
        QFETCH(QString, title);
        QFETCH(QString, name);
        QFETCH(bool, byEmployee);
        PayBook b;
        // Added out of date order: a report sorted by pay date would list ref 1 before ref 5.
        b.pay(paycheck("3/5/2024", "Bo Chan", "5", "100.00", "7.65"));
        b.pay(paycheck("3/1/2024", "Ann Lee", "1", "100.00", "7.65"));
        b.pay(paycheck("12/31/2024", "Ann Lee", "2", "100.00", "7.65"));
        b.pay(paycheck("3/5/2024", "Ann Leeds", "3", "100.00", "7.65"));
        b.pay(paycheck("3/5/2023", "Ann Lee", "4", "100.00", "7.65"));
        b.pay(paycheck("1/3/2024", "Ann Lee", "6", "100.00", "7.65"));
        b.pay(paycheck("3/4/2025", "Bo Chan", "7", "100.00", "7.65"));
        // A pay date that does not read belongs to no period, so this row is missing even from the
        // list of Ann Lee.
        b.pay(paycheck("not a date", "Ann Lee", "8", "100.00", "7.65"));
        const PayJournalReport r = b.report(field, ref, year);
        QVERIFY(r.refusal.isEmpty());
        QCOMPARE(refsOf(r), refs);
        QCOMPARE(r.title, title);
        QCOMPARE(r.name, name);
        QCOMPARE(r.byEmployee, byEmployee);
        // The journal's texts show as they are.
        if (r.rows.size() > 1) QCOMPARE(r.rows.first().value(3), QStringLiteral("100.00"));
        // Each gross is 100.00, so four references must total 400.00, and none gives "0" and
        // ".00", the 0.00 of an empty list.
        QCOMPARE(r.rows.last().value(3), QString::number(refs.size() * 100) + QStringLiteral(".00"));
    }

    void aPayDateThatDoesNotReadIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("no date") << "March 5th";
        // Written in the right form, but February has no such day.
        QTest::newRow("no day of the year") << "2/30/2024";
        QTest::newRow("nothing typed") << "";
    }
    void aPayDateThatDoesNotReadIsRefused() {
        QFETCH(QString, typed);
        PayBook b;
        // Two invalid QDates compare equal, so if the typed text were not refused, it could match
        // this row, whose date does not read either.
        b.pay(paycheck("not a date", "Ann Lee", "8", "100.00", "7.65"));
        const PayJournalReport r = b.report("Date", typed);
        QCOMPARE(r.refusal, QStringLiteral("\"") + typed +
                                QStringLiteral("\" is not a date. Write the pay date as month/day/year, for "
                                               "example 3/15/2026."));
        // No rows at all, not even the totals row that an empty selection still has.
        QVERIFY(r.rows.isEmpty());
    }

    // An unknown field selects no paychecks, and without a known choice there is no title or name
    // either.
    void aChoiceTheDialogDoesNotMakeListsNothing() {
        PayBook b;
        b.pay(paycheck("3/5/2024", "Bo Chan", "5", "100.00", "7.65"));
        const PayJournalReport r = b.report("Other", "Mar");
        QCOMPARE(cellsOf(r), QStringList{QStringLiteral("|||") + NoAmounts});
        QVERIFY(r.title.isEmpty() && r.name.isEmpty());
    }

    // The order of these thirteen headings is the order of the cells in a row; the positions used
    // throughout the tests, such as 3 for Gross and 5 for FICA, depend on it.
    void headings() {
        QCOMPARE(payJournalHeadings(),
                 (QStringList{"Date", "Name", "Ref", "Gross", "Federal", "FICA", "Medicare", "State",
                              "Benefits", "Advances", "EIC", "Net", "NonTax"}));
    }
};

// A class with Q_OBJECT declared in a .cpp file needs the code moc generates for it included after
// the class, under a name that matches the file's.
KESTOL_TEST(PayJournalReportTest)
#include "PayJournalReportTest.moc"
