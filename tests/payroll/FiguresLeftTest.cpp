#include "PayrollFixture.h"

#include "book/Book.h"
#include "book/Employee.h"
#include "book/PayrollPrefs.h"
#include "ledger/LedgerWindow.h"
#include "payroll/EmpEntry.h"
#include "payroll/PayEntry.h"
#include "payroll/PayPrefsWindow.h"
#include "payroll/Personnel.h"
#include "support/FiguresLeft.h"
#include "support/Harness.h"
#include "support/WithholdingTables.h"
#include "ui/ListBox.h"
#include "ui/RadioButtonClass.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace payrolltest;

// The pay entry's earnings, deductions and net pay follow every hours and amount field,
// however it is left: Tab to the next stop, a click into another field of its page, a
// click on Delete (which does nothing for a new paycheck), Return (which goes on down the
// page where the page has a next field). Ann Lee is paid 15.00 an hour, 22.50 overtime
// and 5 % commission; 40 hours are 600.00, on which the Deductions page proposes 48.31 of
// federal withholding (table T, weekly, single) and 45.90 of social security and Medicare
// (7.65 %), 94.21 in all, for a net pay of 505.79. Every figure is worked by hand; the
// printed advice shows the figures the window shows.
// Ann Lee's paycheck of 40 hours, dated in the tables' year.
PayEntry* fortyHours() {
    LedgerWindow::instance()->payrollForm();
    PayEntry* pay = PayEntry::existing();
    if (!pay) return nullptr;
    pay->fillEmployee(Personnel::instance()->Data, 0, Personnel::instance()->PayPrefs);
    pay->PayDate->setText(QStringLiteral("6/14/2024"));
    pay->Regular->setText(QStringLiteral("40"));
    return pay;
}

class PayEntryFiguresLeftTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        payEntryBook();
        LedgerWindow::instance()->entityData = QStringLiteral("Tarn Hardware");
    }
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        closePayrollWindows();
    }

    void everyFieldEveryWay_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("printed");
        // What Print shows once it has worked the withholding and the net pay of earnings
        // the Deductions page has not seen yet, as Enter would post them.
        QTest::addColumn<QStringList>("worked");
        struct Case {
            const char* name;
            const char* field;
            const char* typed;
            const char* left;
            QStringList shown;
            QStringList printed;
            QStringList worked = {};
        };
        const Case cases[] = {
            // 37.45678 hours are kept as 37.4568: 15.00 x 37.4568 = 561.852, so 561.85.
            // Withheld: (561.85 x 52 - 8,600) = 20,616.20 a year, 1,000 + 12 % of 10,616.20
            // = 2,273.94, a week 43.73; 7.65 % is 42.98.
            {"hours past the kept decimals",
             "Regular",
             "37.45678",
             "37.4568",
             {"hrEarnings=561.85", "hrTotal=37.46", "TotalPay=561.85", "GrossPay=561.85", "NetPay=561.85"},
             {"Taxable Pay: 561.85", "Net Pay: 475.14"},
             {"Federal=43.73", "FICA=42.98", "Deductions=86.71", "NetPay=475.14"}},
            // 22.50 x 2.5 = 56.25 beside the 600.00 of the 40 hours. Withheld: 25,525 a
            // year, 2,863.00, a week 55.06; 7.65 % of 656.25 is 50.203, so 50.20.
            {"overtime",
             "Overtime",
             "2.5",
             "2.5",
             {"otEarnings=56.25", "hrTotal=42.5", "TotalPay=656.25", "GrossPay=656.25"},
             {"Taxable Pay: 656.25", "Net Pay: 550.99"},
             {"Federal=55.06", "FICA=50.20", "Deductions=105.26", "NetPay=550.99"}},
            // 5 % of 1,000.00 of sales is 50.00. Withheld: 25,200 a year, 2,824.00, a week
            // 54.31; 7.65 % of 650.00 is 49.725, so 49.73.
            {"sales",
             "Sales",
             "1,000",
             "1000.00",
             {"Commission=50.00", "TotalPay=650.00", "NetPay=650.00"},
             {"Taxable Pay: 650.00", "Net Pay: 545.96"},
             {"Federal=54.31", "FICA=49.73", "Deductions=104.04", "NetPay=545.96"}},
            // 12.345 is kept to the cent, half away from zero: 12.35.
            {"other pay",
             "OtherPay1",
             "12.345",
             "12.35",
             {"TotalPay=612.35", "GrossPay=612.35"},
             {"Taxable Pay: 612.35"}},
            {"other pay taken back",
             "OtherPay2",
             "(10)",
             "-10.00",
             {"TotalPay=590.00", "GrossPay=590.00"},
             {"Taxable Pay: 590.00"}},
            // Withheld from 625.00: 23,900 a year, 2,668.00, a week 51.31; 7.65 % is 47.8125,
            // so 47.81.
            {"a bonus",
             "Bonus",
             "$25",
             "25.00",
             {"TotalPay=625.00", "NetPay=625.00"},
             {"Net Pay: 525.88"},
             {"Federal=51.31", "FICA=47.81", "Deductions=99.12", "NetPay=525.88"}},
            // 600.00 less 100.00 before tax. Withheld from 500.00: 17,400 a year, 1,888.00,
            // a week 36.31; 7.65 % is 38.25.
            {"pre-tax deductions",
             "ExemptPay",
             "100",
             "100.00",
             {"TotalPay=600.00", "TaxablePay=500.00", "GrossPay=500.00", "NetPay=500.00"},
             {"Taxable Pay: 500.00", "Net Pay: 425.44"},
             {"Federal=36.31", "FICA=38.25", "Deductions=74.56", "NetPay=425.44"}},
            // The deductions: 94.21 proposed, 505.79 net, each changed by what is typed.
            {"federal withholding",
             "Federal",
             "50",
             "50.00",
             {"Deductions=95.90", "NetPay=504.10"},
             {"Total Deductions: 95.90", "Net Pay: 504.10"}},
            {"social security",
             "FICA",
             "40",
             "40.00",
             {"Deductions=88.31", "NetPay=511.69"},
             {"Total Deductions: 88.31", "Net Pay: 511.69"}},
            {"state withholding",
             "State",
             "74.36",
             "74.36",
             {"Deductions=168.57", "NetPay=431.43"},
             {"Total Deductions: 168.57", "Net Pay: 431.43"}},
            {"benefits",
             "Benefits",
             "20",
             "20.00",
             {"Deductions=114.21", "NetPay=485.79"},
             {"Total Deductions: 114.21", "Net Pay: 485.79"}},
            // An advance of 1,000.00 takes the net pay below nothing: 600.00 - 1,094.21.
            {"an advance",
             "Advances",
             "1,000",
             "1000.00",
             {"Deductions=1094.21", "NetPay=-494.21"},
             {"Total Deductions: 1094.21", "Net Pay: -494.21"}},
            {"the earned income credit",
             "EIC",
             "5",
             "5.00",
             {"Deductions=94.21", "NetPay=510.79"},
             {"Net Pay: 510.79"}},
        };
        for (const Case& c : cases)
            for (const auto& [way, how] : leavingWays())
                if (how != Leaving::CheckBox)
                    QTest::addRow("%s, %s", c.name, way)
                        << QString::fromLatin1(c.field) << QString::fromLatin1(c.typed)
                        << QString::fromLatin1(c.left) << c.shown << c.printed << c.worked;
    }
    void everyFieldEveryWay() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, worked);
        const Leaving how = wayOfDataRow();
        PayEntry* pay = fortyHours();
        QVERIFY(pay);
        auto* f = childAs<QLineEdit>(pay, field);
        const bool deduction = f->parentWidget()->objectName() == u"DeductionsPage";
        if (deduction) {
            pay->TabPanel1->setCurrentIndex(1);
            QCOMPARE(
                shownOtherwise(pay, {"Federal=48.31", "FICA=45.90", "Deductions=94.21", "NetPay=505.79"}),
                QStringList());
        }
        // A click into another field of the page: the description of the first other pay,
        // or another deduction.
        QWidget* other = !deduction           ? static_cast<QWidget*>(pay->Other1)
                         : f == pay->Benefits ? pay->State
                                              : pay->Benefits;
        const LeavingPlaces places{nullptr, other, pay->DeleteButton, {}};
        // Return goes on down the page from these; elsewhere it leaves the focus where it is.
        const bool returnMoves = f != pay->ExemptPay && f != pay->Federal && f != pay->FICA && f != pay->EIC;
        QVERIFY(typeAndLeave(f, typed, how, places));
        QCOMPARE(f->text(), leavesTheField(places, how, returnMoves) ? left : typed);
        QCOMPARE(shownOtherwise(pay, shown), QStringList());

        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("advice.pdf")));
        QVERIFY(pay->printAdvice());
        QCOMPARE(f->text(), left);
        // The advice writes the total of hours with two decimals as it prints; the rest
        // stands as shown, but for the withholding and net pay of earnings the Deductions
        // page had not yet seen, which Print works as Enter would take them.
        shown.removeIf([&worked](const QString& pair) {
            if (pair.startsWith(u"hrTotal=")) return true;
            for (const QString& w : worked)
                if (pair.section(u'=', 0, 0) == w.section(u'=', 0, 0)) return true;
            return false;
        });
        shown += worked;
        QCOMPARE(shownOtherwise(pay, shown).join(u' '), QString());
        const QString text = printedText(pdf);
        QCOMPARE(missingFrom(text, printed), QStringList());
        QVERIFY2(text.contains(left), qPrintable(left));
    }

    // Text that is no number in an hours or amount field leaves the figures it feeds
    // empty; the Deductions page, Print and Enter refuse it, once each, on its page.
    void noNumber_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("empty");
        QTest::newRow("hours") << "Regular"
                               << "Regular hours"
                               << QStringList{"hrEarnings", "hrTotal", "TotalPay", "GrossPay", "NetPay"};
        QTest::newRow("a deduction") << "State"
                                     << "State Withholding" << QStringList{"Deductions", "NetPay"};
    }
    void noNumber() {
        QFETCH(QString, field);
        QFETCH(QString, name);
        QFETCH(QStringList, empty);
        PayEntry* pay = fortyHours();
        QVERIFY(pay);
        auto* f = childAs<QLineEdit>(pay, field);
        const int page = f->parentWidget()->objectName() == u"DeductionsPage" ? 1 : 0;
        pay->TabPanel1->setCurrentIndex(page);
        QVERIFY(typeAndLeave(f, QStringLiteral("0,500"), Leaving::Tab, {}));
        for (const QString& label : empty)
            QCOMPARE(child(pay, label)->property("text").toString(), QString());
        QStringList said;
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("advice.pdf")));
        answerRecording(QStringLiteral("OKButton"), &said);
        QVERIFY(!pay->printAdvice());
        answerRecording(QStringLiteral("OKButton"), &said);
        pay->EnterButton_Pressed();
        const QString refusal = notAnAmountText(name, u"0,500");
        QCOMPARE(said, (QStringList{refusal, howFiguresAreWritten(), refusal, howFiguresAreWritten()}));
        QCOMPARE(pay->TabPanel1->currentIndex(), page);
        QCOMPARE(f->text(), QStringLiteral("0,500"));
        QCOMPARE(LedgerWindow::instance()->book().PayJnl->rowCount(), 0);
    }
};

// The employee record's rate and withholding amounts show as kept however each is left
// (Tab, a click on the two-jobs box, a click into the name, a click on Delete, which does
// nothing for a new record, Return, which goes on to the next field), and Enter stores and
// Print prints them so.
class EmployeeFiguresLeftTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(); }
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        closePayrollWindows();
    }

    void everyFieldEveryWay_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("cell"); // where the record keeps it
        struct Case {
            const char* name;
            const char* field;
            const char* typed;
            const char* left;
            int cell;
        };
        const Case cases[] = {
            // A rate keeps four decimals: 37.45678 is 37.4568.
            {"a rate past the kept decimals", "Rate", "37.45678", "37.4568", EmpCell::PayRate},
            {"dependents, grouped", "Dependents", "2,000", "2000.00", EmpCell::Dependents},
            {"other income in dollars", "OtherIncome", "$1,500.5", "1500.50", EmpCell::OtherIncome},
            {"pre-tax deductions", "Deductions", "250", "250.00", EmpCell::OtherDeductions},
            {"extra withholding", "AddlWH", "12.5", "12.50", EmpCell::AddWH},
        };
        for (const Case& c : cases)
            for (const auto& [way, how] : leavingWays())
                QTest::addRow("%s, %s", c.name, way)
                    << QString::fromLatin1(c.field) << QString::fromLatin1(c.typed)
                    << QString::fromLatin1(c.left) << c.cell;
    }
    void everyFieldEveryWay() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QFETCH(int, cell);
        const Leaving how = wayOfDataRow();
        PayEntry::instance();
        EmpEntry* w = EmpEntry::instance();
        typeComplete(w, QStringLiteral("Ann Lee"));
        auto* f = childAs<QLineEdit>(w, field);
        const LeavingPlaces places{w->TwoJobs, w->Name, w->DeleteButton, {}};
        QVERIFY(typeAndLeave(f, typed, how, places));
        QCOMPARE(f->text(), leavesTheField(places, how, true) ? left : typed);

        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("employee.pdf")));
        QVERIFY(w->printEmployee());
        QCOMPARE(f->text(), left);
        const QString text = f == w->Rate ? printedText(pdf) : QString();
        w->EnterButton_Pressed();
        const Book& book = LedgerWindow::instance()->book();
        QCOMPARE(book.employees->rowCount(), 1);
        QCOMPARE(book.employees->row(0).cells.value(cell), left);
        // The printout last, so one that cannot be read leaves the stored record judged.
        if (f == w->Rate) QVERIFY2(text.contains(left), qPrintable(text));
    }
};

// The payroll preferences' rates and wage bases show as kept however each is left (Tab, a
// click into the employer's number, Return, which is OK; the window has no check box and
// no button that does nothing), and OK stores them so.
class PayPrefsFiguresLeftTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        freshBook({{"701", "Payroll Expense"}});
        enterTablesAndAccounts();
    }
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        closePayrollWindows();
    }

    void everyFieldEveryWay_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("n"); // its field of the record
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        // The record keeps a plain number as written: what the field shows once left, or,
        // where OK comes before the field is left, the number as typed.
        QTest::addColumn<QString>("stored");
        struct Case {
            const char* field;
            int n;
            const char* typed;
            const char* left;
            const char* typedPlain;
        };
        const Case cases[] = {
            {"OTrate", PayrollPrefs::OTrate, "1.55", "1.55", "1.55"},
            {"CommissionRate", PayrollPrefs::CommissionRate, "5", "5.0", "5"},
            {"FICArate", PayrollPrefs::FICArate, "6.20", "6.2", "6.20"},
            {"FICAbase", PayrollPrefs::FICAbase, "168,600", "168600", "168600"},
            {"MedRate", PayrollPrefs::MedRate, "1.454", "1.454", "1.454"},
            {"FUTArate", PayrollPrefs::FUTArate, ".6", "0.6", ".6"},
            {"FUTAbase", PayrollPrefs::FUTAbase, "$7,000", "7000", "7000"},
            // A rate keeps four decimals: 2.71234 is 2.7123.
            {"SUTArate", PayrollPrefs::SUTArate, "2.71234", "2.7123", "2.7123"},
            {"SUTAbase", PayrollPrefs::SUTAbase, "9000.5", "9000.5", "9000.5"},
            {"eFICArate", PayrollPrefs::eFICArate, "6.2", "6.2", "6.2"},
        };
        for (const Case& c : cases)
            for (const auto& [way, how] : leavingWays())
                if (how == Leaving::Tab || how == Leaving::OtherField || how == Leaving::Return)
                    QTest::addRow("%s, %s", c.field, way)
                        << QString::fromLatin1(c.field) << c.n << QString::fromLatin1(c.typed)
                        << QString::fromLatin1(c.left)
                        << QString::fromLatin1(how == Leaving::Return ? c.typedPlain : c.left);
    }
    void everyFieldEveryWay() {
        QFETCH(QString, field);
        QFETCH(int, n);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QFETCH(QString, stored);
        const Leaving how = wayOfDataRow();
        PayPrefsWindow* p = prefsWindowFilled();
        auto* f = childAs<QLineEdit>(p, field);
        QVERIFY(typeAndLeave(f, typed, how, {nullptr, p->EINfield, nullptr, {}}));
        // Return is OK; any other way leaves the field.
        if (how != Leaving::Return) {
            QCOMPARE(f->text(), left);
            p->OKButton_Pressed();
        }
        QVERIFY(!PayPrefsWindow::isOpen());
        QCOMPARE(PayrollPrefs::read(Personnel::instance()->PayPrefs).field(n), stored);
    }
};

KESTOL_TEST(PayEntryFiguresLeftTest)
KESTOL_TEST(EmployeeFiguresLeftTest)
KESTOL_TEST(PayPrefsFiguresLeftTest)
#include "FiguresLeftTest.moc"
