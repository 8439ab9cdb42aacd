/*
 * Types five paychecks of 2024 into the pay entry window and checks that the payroll journal
 * report, the quarterly report and the month's entry give the figures that follow from them. Each
 * paycheck goes through post; journalReport answers the query dialog and returns the rows, which
 * totals reduces to six amounts. The dialogs are modal, so an answer is queued with whenModal
 * before the call that opens one. The windows are shared instances, which cleanup closes before it
 * resets the working year.
 */
#include "PayrollFixture.h"

#include "book/Book.h"
#include "entry/GenEntry.h"
#include "ledger/LedgerWindow.h"
#include "payroll/MonthQuery.h"
#include "payroll/PayEntry.h"
#include "payroll/PayQuery.h"
#include "payroll/PayReport.h"
#include "payroll/Personnel.h"
#include "payroll/QtrReport.h"
#include "payroll/QuarterlyDialog.h"
#include "support/Harness.h"
#include "support/WithholdingTables.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

// Paychecks posted through the pay entry window, read back by every payroll report and
// the month's entry: the windows agree on the same figures, worked by hand.

using namespace payrolltest;

namespace {
LedgerWindow* mainWindow() {
    return LedgerWindow::instance();
}

// Posts a paycheck of `hours` at 15.00 or 20.00 an hour with its deductions typed.
void post(const QString& date, int employeeRow, const QString& ref, const QString& hours,
          const QString& federal, const QString& fica, const QString& state) {
    PayEntry* pay = PayEntry::instance();
    showInFront(pay);
    pay->PayDate->setText(date);
    pay->Ref->setText(ref);
    pay->PayEnd->setText(date);
    // The row picks the employee, and with it the hourly rate: 40 hours give 600.00 for row 0, and
    // 30 hours give the same 600.00 for row 1.
    pay->fillEmployee(Personnel::instance()->Data, employeeRow, Personnel::instance()->PayPrefs);
    pay->Regular->setText(hours);
    pay->addEarnings();
    pay->TabPanel1->setCurrentIndex(1);
    pay->Federal->setText(federal);
    pay->FICA->setText(fica);
    pay->State->setText(state);
    pay->EnterButton->click();
}

// Runs the payroll journal report for a report type (0 employee, 2 month, 3 quarter;
// "Summary" ticks the box) and gives back the rows shown.
QVector<QStringList> journalReport(int type, const QString& what) {
    // Queued before the report is asked for, because the call below does not return until the
    // dialog is answered. The captures are by value, as the lambda runs later, from inside that
    // call.
    whenModal([=](QWidget* w) {
        auto* q = qobject_cast<PayQuery*>(w);
        QVERIFY(q);
        const auto radios = q->RadioGroup1->findChildren<QRadioButton*>();
        // Report is offered once a type is clicked.
        QTest::mouseClick(radios.at(type == 3 ? 2 : 3), Qt::LeftButton);
        // Another type was clicked just before (month for quarter, otherwise quarter), so this
        // click changes the selection even when the wanted type was already chosen.
        QTest::mouseClick(radios.at(type), Qt::LeftButton);
        // Summary is tested first because it is run with type 0, which otherwise takes an employee
        // name. Types 2 and 3 take a popup text such as Jan or Qtr 1.
        if (what == u"Summary")
            QTest::mouseClick(q->CheckBox1, Qt::LeftButton);
        else if (type == 0)
            q->EditField1->setText(what);
        else
            (type == 2 ? q->PopupMenu1 : q->PopupMenu2)->setCurrentText(what);
        click(q, QStringLiteral("QueryButton"));
    });
    PayEntry::instance()->journalReport();
    return PayReport::instance()->Records->rows();
}

// The report's gross, federal, FICA, Medicare, state and net totals.
QStringList totals(const QVector<QStringList>& rows) {
    // Reads the last row, which must exist and have at least twelve cells; columns 8 to 10 are
    // skipped. Passing a list of one row gives that row's figures instead of the report's.
    const QStringList& last = rows.constLast();
    return {last.at(3), last.at(4), last.at(5), last.at(6), last.at(7), last.at(11)};
}
} // namespace

class PayrollUserPathTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        closeOpen({PayReport::existing(), QtrReport::existing()});
        if (GenEntry* g = GenEntry::existing()) {
            g->Changed = false;
            g->close();
        }
        closePayrollWindows();
        mainWindow()->selectedYear = 0;
    }

    void postedPaychecksAgreeInEveryReport() {
        freshBook(postingChart());
        enterTablesAndAccounts();
        // Employer FICA 6.2 %, Medicare 1.45 %, FUTA 0.6 % to 7,000, SUTA 2.7 % to 9,000.
        Personnel::instance()->PayPrefs = withholdingtest::payPrefs();
        Personnel::instance()->Taxes = withholdingtest::tableT();
        // The journal queries below name a month or a quarter but no year, which comes from here.
        mainWindow()->selectedYear = 2024;
        const QString bart = QStringLiteral("Bartholomew Fitzgerald-Montgomery III");
        addEmployee(employee(QStringLiteral("Ann Lee")));
        // The order of adding fixes the rows that post uses: Ann is 0, and Bart is 1 with 20.00 an
        // hour.
        addEmployee(employee(bart, QStringLiteral("987-65-4321"), QStringLiteral("S"), QStringLiteral("20")));
        post("1/12/2024", 0, "1001", "40", "52.00", "45.90", "12.00"); // 600.00, net 490.10
        post("1/12/2024", 1, "1002", "30", "60.00", "45.90", "18.00"); // 600.00, net 476.10
        post("1/26/2024", 0, "1003", "40", "52.00", "45.90", "12.00"); // 600.00, net 490.10
        post("2/9/2024", 1, "1004", "40", "80.00", "61.20", "24.00");  // 800.00, net 634.80
        post("4/5/2024", 0, "1005", "20", "20.00", "22.95", "6.00");   // 300.00, net 251.05
        const Book& book = mainWindow()->book();
        QCOMPARE(book.PayJnl->rowCount(), 5);
        QCOMPARE(book.Cash->rowCount(), 5);
        QCOMPARE(book.Cash->cell(3, 4), QStringLiteral("634.80"));

        // Medicare is 1.45 % of each paycheck's gross, taken out of its FICA.
        QVector<QStringList> rows = journalReport(0, QStringLiteral("Ann Lee"));
        // Three paychecks and the total row. The 114.75 typed as FICA splits into 1.45 % of
        // 1,500.00, or 21.75, and the remaining 93.00.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(totals(rows), (QStringList{"1500.00", "124.00", "93.00", "21.75", "30.00", "1231.25"}));
        rows = journalReport(2, QStringLiteral("Jan"));
        QCOMPARE(rows.size(), 4);
        QCOMPARE(totals(rows), (QStringList{"1800.00", "164.00", "111.60", "26.10", "42.00", "1456.30"}));
        rows = journalReport(0, QStringLiteral("Summary"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(1).at(1), bart);
        QCOMPARE(totals({rows.at(1)}),
                 (QStringList{"1400.00", "140.00", "86.80", "20.30", "42.00", "1110.90"}));
        QCOMPARE(totals(rows), (QStringList{"2900.00", "264.00", "179.80", "42.05", "72.00", "2342.15"}));
        rows = journalReport(3, QStringLiteral("Qtr 1"));
        // Four paychecks and the total: the one of 4/5 falls in the second quarter and stays out.
        QCOMPARE(rows.size(), 5);
        QCOMPARE(totals(rows), (QStringList{"2600.00", "244.00", "161.20", "37.70", "66.00", "2091.10"}));

        // A double-click on the second paycheck calls it back for review.
        PayReport::instance()->Records->setListIndex(1);
        PayReport::instance()->Records_DoublePressed();
        PayEntry* pay = PayEntry::existing();
        QCOMPARE(pay->Ref->text(), QStringLiteral("1002"));
        QCOMPARE(pay->Employee->text(), bart);
        QCOMPARE(pay->NetPay->text(), QStringLiteral("476.10"));
        QCOMPARE(pay->EnterButton->text(), QStringLiteral("Enter"));
        pay->clear();

        // The quarterly report of the same quarter: 2,600.00 of wages, 15.3 % of them for
        // FICA and Medicare, January's liability 164.00 + 275.40.
        whenModal([](QWidget* w) { click(w, QStringLiteral("QueryButton")); });
        // The queued action clicks Report without choosing a quarter, so the dialog's starting
        // choice, the first quarter, is the one reported.
        PayEntry::instance()->quarterlyReport();
        // Keyed by the line's caption, with the amount column as value. A caption that is not
        // there looks up as an empty string, so a missing line fails its comparison.
        QMap<QString, QString> figures;
        const QtrReport* q = QtrReport::existing();
        for (int r = 0; r < q->Statement->rowCount(); ++r)
            figures.insert(q->Statement->cell(r, 0), q->Statement->cell(r, 3));
        QCOMPARE(figures.value(QStringLiteral("Ann Lee")), QStringLiteral("1200.00"));
        QCOMPARE(figures.value(bart), QStringLiteral("1400.00"));
        QCOMPARE(figures.value(QStringLiteral("Total Wages")), QStringLiteral("2600.00"));
        QCOMPARE(figures.value(QStringLiteral("Federal Income Tax Withheld")), QStringLiteral("244.00"));
        QCOMPARE(figures.value(QStringLiteral("Total FICA and Medicare Taxes")), QStringLiteral("397.80"));
        QCOMPARE(figures.value(QStringLiteral("First Month's Federal Liability")), QStringLiteral("439.40"));
        QCOMPARE(figures.value(QStringLiteral("Second Month's Federal Liability")), QStringLiteral("202.40"));

        // January's entry: the same 1,800.00, the employer's FICA matching what was
        // withheld, FUTA 10.80 and SUTA 48.60.
        whenModal([](QWidget* w) {
            qobject_cast<MonthQuery*>(w)->PopupMenu1->setCurrentText(QStringLiteral("January"));
            click(w, QStringLiteral("OKButton"));
        });
        PayEntry::instance()->monthEntry();
        GenEntry* g = GenEntry::existing();
        QVERIFY(g);
        QStringList lines;
        for (int r = 0; r < g->Entry->rowCount(); ++r)
            lines.append(g->Entry->cell(r, 1) + u'|' + g->Entry->cell(r, 2) + u'|' + g->Entry->cell(r, 3));
        // Each line reads account, debit, credit. The first five book the pay, 164.00 + 137.70 +
        // 42.00 + 1,456.30 = 1,800.00; the other four book the employer's taxes, 137.70 + 10.80 +
        // 48.60 = 197.10. Account 211 appears twice because the withheld share and the employer's
        // share stay separate lines.
        QCOMPARE(lines,
                 (QStringList{"701|1800.00|", "210||164.00", "211||137.70", "212||42.00", "216||1456.30",
                              "702|197.10|", "211||137.70", "213||10.80", "214||48.60"}));
        QCOMPARE(g->Balance->text(), QStringLiteral("0.00"));
    }
};

KESTOL_TEST(PayrollUserPathTest)
#include "PayrollUserPathTest.moc"
