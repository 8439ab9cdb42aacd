#include "PayrollFixture.h"

#include "book/Paycheck.h"

#include "book/TaxTables.h"
#include "ledger/LedgerWindow.h"
#include "payroll/EmpEntry.h"
#include "payroll/PayAccts.h"
#include "payroll/PayEntry.h"
#include "payroll/PayPrefsWindow.h"
#include "payroll/Personnel.h"
#include "payroll/Tables.h"
#include "support/FormChecks.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTest>

using namespace payrolltest;

namespace {
// Every caption of the window that does not show whole: labels, buttons and boxes.
QStringList cutCaptions(QWidget* window) {
    QStringList cut;
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (l->text().isEmpty() || !l->pixmap().isNull()) continue;
        const QFontMetrics fm(l->font());
        const bool fits = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                                        : fm.horizontalAdvance(l->text()) <= l->width() - l->margin() * 2;
        if (!fits) cut.append(l->objectName() + QStringLiteral(": ") + l->text());
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->text().isEmpty()) continue;
        const bool box = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
        const int needed = box ? b->sizeHint().width() : b->fontMetrics().horizontalAdvance(b->text()) + 4;
        if (needed > b->width()) cut.append(b->objectName() + QStringLiteral(": ") + b->text());
    }
    return cut;
}
} // namespace

class PayrollGeometryTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        freshBook({{"210", "Federal Income Tax Withheld"}});
        Personnel::instance()->PayPrefs = Prefs;
        LedgerWindow::instance()->PayAccruals = QStringLiteral("210");
    }
    void cleanup() { closePayrollWindows(); }

    void captionsShowWhole() {
        PayEntry* pay = PayEntry::instance();
        addEmployee(employee(QStringLiteral("Bartholomew Fitzgerald")));
        pay->getEmployeeData(QStringLiteral("Bartholomew Fitzgerald"));
        EmpEntry* e = EmpEntry::existing();
        e->FamilyStatus->setChecked(true);
        const QList<QWidget*> windows{pay, e, PayPrefsWindow::instance(), Tables::instance(),
                                      PayAccts::instance()};
        for (QWidget* w : windows) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QCOMPARE(cutCaptions(w), QStringList());
        }
    }

    void longAccountTitlesShowWholeOnTheDeductionsPage() {
        fillChart({{"701", "Salaries, Wages and Officers' Compensation Expense"},
                   {"210", "Federal Income Tax Withheld Payable"},
                   {"211", "FICA and Medicare Taxes Withheld Payable"},
                   {"212", "State and Local Income Tax Withheld"},
                   {"216", "Accrued Salaries and Wages Payable to Employees"}});
        LedgerWindow* main = LedgerWindow::instance();
        main->PayExpAccts = QStringLiteral("701");
        main->PayAccruals = QStringLiteral("210\t211\t212\t704\t109\t216");
        // Every caption of both pages, the hidden one too.
        PayEntry* pay = PayEntry::instance();
        pay->show();
        QVERIFY(QTest::qWaitForWindowExposed(pay));
        QCOMPARE(pay->GrossPayLbl->text(),
                 QStringLiteral("Salaries, Wages and Officers' Compensation Expense"));
        QCOMPARE(cutCaptions(pay), QStringList());
    }

    void bothWindowsShowWhole_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 16;
    }
    // An employee with a long name and a negative rate, a paycheck with negative amounts:
    // every caption and figure of both windows shows whole, both pages of the pay entry.
    void bothWindowsShowWhole() {
        const QString LongName = QStringLiteral("Bartholomew Fitzgerald-Oyelaran Jr.");
        QFETCH(int, points);
        const ScreenTextSize size(points);
        enterTablesAndAccounts();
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
        // The header's row of dates and reference: no control lies over its neighbour.
        const QList<QWidget*> header{pay->CalBtn, pay->PayDate, pay->Ref, pay->BevelButton1, pay->PayEnd};
        for (qsizetype i = 0; i + 1 < header.size(); ++i)
            QVERIFY2(header.at(i)->geometry().right() < header.at(i + 1)->geometry().left(),
                     qPrintable(header.at(i)->objectName() + QStringLiteral(" overlaps ") +
                                header.at(i + 1)->objectName()));
        // The deductions page, filled from the earnings.
        pay->TabPanel1->setCurrentIndex(1);
        QCOMPARE(cutTexts(pay), QStringList());
    }
    void taxTablesShowWhole_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("listSize");
        QTest::newRow("default") << 0 << 0;
        QTest::newRow("largest") << 16 << 18;
    }
    // Installed tables of a long file name, a semimonthly period and figures in the
    // millions in every column: every caption, field and figure shows whole.
    void taxTablesShowWhole() {
        QFETCH(int, points);
        QFETCH(int, listSize);
        const ScreenTextSize size(points);
        if (listSize) LedgerWindow::instance()->windowSettings = QStringLiteral("0\t0\t0\t%1").arg(listSize);
        QStringList& taxes = Personnel::instance()->Taxes;
        taxes[0] = QStringLiteral("Semimonthly\t4700\t14600\t29200\tfederal-withholding-2024.txt installed");
        taxes[1] = QStringLiteral("Single or Married Filing Separately, Standard withholding");
        taxes[11] = QStringLiteral("Form W-4 Step 2 checked");
        for (int e = 2; e <= 20; ++e)
            if (e != 11)
                taxes[e] = QStringLiteral("0\t6000\t17600\t53150\t106525\t197950\t249725\t1615350.50");
        Tables* t = Tables::instance();
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t));
        QCOMPARE(cutTexts(t, {t->FedTables}), QStringList());
        // Every figure of the brackets shows whole, the last column's too, and the list
        // shows all of its columns or scrolls to them.
        QStyleOptionViewItem option;
        option.initFrom(t->FedTables);
        option.font = t->FedTables->font();
        option.fontMetrics = QFontMetrics(t->FedTables->font());
        int columns = 0;
        for (int c = 0; c < TaxTables::Columns; ++c) {
            const QModelIndex figure = t->FedTables->model()->index(1, c);
            QVERIFY2(t->FedTables->columnWidth(c) >
                         t->FedTables->itemDelegate()->sizeHint(option, figure).width(),
                     qPrintable(QString::number(c)));
            columns += t->FedTables->columnWidth(c);
        }
        QVERIFY(columns <= t->FedTables->viewport()->width());
        // The headings across the list show whole too.
        for (int r : {0, 10})
            QVERIFY(t->FedTables->fontMetrics().horizontalAdvance(t->FedTables->cell(r, 0)) + 8 <=
                    t->FedTables->viewport()->width());
    }

    void taxTableFiguresShowWhole_data() {
        QTest::addColumn<int>("listSize");
        QTest::addColumn<QString>("brackets");
        const QString typical = QStringLiteral("0\t6000\t17600\t53150\t106525\t197950\t249725\t1615350.50");
        // A married table's upper brackets: six figures and cents in every column.
        const QString wide = QStringLiteral(
            "190981.75\t218350.25\t290981.75\t318350.25\t390981.75\t418350.25\t590981.75\t640600");
        QTest::newRow("default") << 0 << typical;
        QTest::newRow("largest") << 18 << typical;
        QTest::newRow("six figures in every bracket") << 0 << wide;
        QTest::newRow("six figures in every bracket, largest") << 18 << wide;
    }
    void taxTableFiguresShowWhole() {
        QFETCH(int, listSize);
        QFETCH(QString, brackets);
        if (listSize) LedgerWindow::instance()->windowSettings = QStringLiteral("0\t0\t0\t%1").arg(listSize);
        QStringList& taxes = Personnel::instance()->Taxes;
        for (int e = 2; e <= 20; ++e)
            taxes[e] = brackets;
        Tables* t = Tables::instance();
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t));
        const QFontMetrics fm(t->FedTables->font());
        int columns = 0;
        for (int c = 0; c < 8; ++c) {
            QVERIFY2(t->FedTables->columnWidth(c) > fm.horizontalAdvance(t->FedTables->cell(1, c)),
                     qPrintable(QString::number(c)));
            columns += t->FedTables->columnWidth(c);
        }
        // All eight brackets in view, none behind a scroll bar, unless the dialog is as wide
        // as the screen allows; and the dialog on the screen.
        QVERIFY2(columns <= t->FedTables->viewport()->width() || asWideAsTheScreen(t),
                 qPrintable(QStringLiteral("%1 in %2 (list %3, dialog %4 at %5)")
                                .arg(columns)
                                .arg(t->FedTables->viewport()->width())
                                .arg(t->FedTables->width())
                                .arg(t->width())
                                .arg(t->x())));
        QVERIFY2(t->screen()->availableGeometry().contains(t->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(t->frameGeometry().x())
                                .arg(t->frameGeometry().y())
                                .arg(t->frameGeometry().width())
                                .arg(t->frameGeometry().height())));
    }
};

KESTOL_TEST(PayrollGeometryTest)
#include "PayrollGeometryTest.moc"
