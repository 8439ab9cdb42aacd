#include "PayrollFixture.h"

#include "book/Paycheck.h"
#include "ledger/LedgerWindow.h"
#include "payroll/EmpEntry.h"
#include "payroll/PayEntry.h"
#include "payroll/Personnel.h"
#include "support/FormChecks.h"
#include "support/Harness.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

using namespace payrolltest;

namespace {
const QString LongName = QStringLiteral("Bartholomew Fitzgerald-Oyelaran Jr.");
} // namespace

class PayFormsAtTextSizeTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        freshBook({{"210", "Federal Income Tax Withheld"}});
        Personnel::instance()->PayPrefs = Prefs;
        LedgerWindow::instance()->PayAccruals = QStringLiteral("210");
        enterTablesAndAccounts();
    }
    void cleanup() { closePayrollWindows(); }

    void bothWindowsShowWhole_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 16;
    }
    // An employee with a long name and a negative rate, a paycheck with negative amounts:
    // every caption and figure of both windows shows whole, both pages of the pay entry.
    void bothWindowsShowWhole() {
        QFETCH(int, points);
        const ScreenTextSize size(points);
        addEmployee(employee(LongName, QStringLiteral("987-65-4321"), QStringLiteral("H"),
                             QStringLiteral("-1234.56")));
        PayEntry* pay = PayEntry::instance();
        pay->getEmployeeData(LongName);
        Paycheck shown = pay->paycheck();
        shown.Employee = LongName;
        shown.SSN = QStringLiteral("987-65-4321");
        pay->showPaycheck(shown);
        EmpEntry* e = EmpEntry::existing();
        QVERIFY(e);
        e->FamilyStatus->setChecked(true);
        pay->Regular->setText(QStringLiteral("80"));
        pay->Overtime->setText(QStringLiteral("12.5"));
        pay->Bonus->setText(QStringLiteral("-1,250.75"));
        pay->OtherPay1->setText(QStringLiteral("-98,765.43"));
        pay->Other1->setText(QStringLiteral("Uniform refund"));
        pay->addEarnings();
        for (QWidget* w : QList<QWidget*>{pay, e}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        QCOMPARE(cutTexts(e), QStringList());
        QCOMPARE(cutTexts(pay), QStringList());
        // The deductions page, filled from the earnings.
        pay->TabPanel1->setCurrentIndex(1);
        QCOMPARE(cutTexts(pay), QStringList());
    }
};

KESTOL_TEST(PayFormsAtTextSizeTest)
#include "PayFormsAtTextSizeTest.moc"
