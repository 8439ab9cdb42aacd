/*
 * Sets up payroll in a new book by way of its windows, saves the book to a file, reopens it and
 * checks that what was stored comes back. The order matters: the accounts and tax tables go in
 * before the preferences are accepted, and the employee is entered after them. The figures are
 * copied into local strings before the windows close, since what instance() returns later serves
 * the reopened book. A temporary folder holds both the tax-table file and the company file.
 */
#include "PayrollFixture.h"

#include "book/Book.h"
#include "ledger/LedgerWindow.h"
#include "payroll/EmpEntry.h"
#include "payroll/PayAccts.h"
#include "payroll/PayEntry.h"
#include "payroll/PayPrefsWindow.h"
#include "payroll/Personnel.h"
#include "payroll/Tables.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "ui/RadioButtonClass.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace payrolltest;

namespace {
// Joining a row's cells with a bar gives one string per employee, so a single list comparison
// covers the cells and the row order. The book is looked up on every call, so a call after
// reopening reads the reopened book.
QStringList employeeRows() {
    QStringList rows;
    const ListModel& employees = *LedgerWindow::instance()->book().employees;
    for (int r = 0; r < employees.rowCount(); ++r)
        rows.append(employees.row(r).cells.join(u'|'));
    return rows;
}
} // namespace

class PayrollRoundTripTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() { closePayrollWindows(); }

    void payrollSetUpInANewBookSurvivesSaveAndReopen() {
        TempAppData data;
        LedgerWindow* main = freshBook({{"101", "Cash Account"}});
        PayEntry::instance();
        // Accounts: the proposals join the chart.
        PayPrefsWindow* prefs = PayPrefsWindow::instance();
        PayAccts::instance()->OKButton_Pressed();
        // Tables from a file.
        QStringList lines{QStringLiteral("6.2\t168600\t1.45\t0.6\t7000"),
                          QStringLiteral("4700\t14600\t29200"), QStringLiteral("Standard")};
        for (int line = 4; line <= 23; ++line)
            lines.append(line == 13 ? QStringLiteral("Step 2")
                                    : QStringLiteral("0\t6000\t17600\t53150\t106525"));
        const QString file = data.path(QStringLiteral("fed2024.txt"));
        {
            // The inner scope destroys the file object, which writes out and closes the file
            // before the import reads it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(lines.join(u'\n').toUtf8());
        }
        {
            FileChooserStub chooser;
            chooser.queue(file);
            Tables* t = Tables::instance();
            t->PushButton1_Pressed();
            t->OKButton_Pressed();
        }
        prefs->OTrate->setText(QStringLiteral("1.5"));
        prefs->CommissionRate->setText(QStringLiteral("5"));
        prefs->SUTArate->setText(QStringLiteral("2.7"));
        prefs->SUTAbase->setText(QStringLiteral("9000"));
        prefs->EINfield->setText(QStringLiteral("12-3456789"));
        prefs->OKButton_Pressed();
        QVERIFY(!PayPrefsWindow::isOpen());
        // An employee.
        EmpEntry* e = EmpEntry::instance();
        e->Name->setText(QStringLiteral("Ann Lee"));
        e->Address->setText(QStringLiteral("12 Elm St"));
        e->City->setText(QStringLiteral("Dayton, OH 45402"));
        e->Phone->setText(QStringLiteral("555-0100"));
        e->SSN->setText(QStringLiteral("123-45-6789"));
        e->RadioButton1->setChecked(true);
        e->Hire->setText(QStringLiteral("3/1/2024"));
        e->Rate->setText(QStringLiteral("15"));
        e->Emergency->setText(QStringLiteral("Bo Lee"));
        e->Hotline->setText(QStringLiteral("555-0101"));
        e->AddlWH->setText(QStringLiteral("12.5"));
        e->EnterButton_Pressed();
        QVERIFY(!EmpEntry::isOpen());

        // The expected record mixes two sources: 6.2, 168600, 1.45, 0.6 and 7000 come from the
        // file's first line, which also gives the closing 6.2, the employee rate.
        const QString payPrefs = Personnel::instance()->PayPrefs;
        QCOMPARE(payPrefs,
                 QStringLiteral("1.5\t5\t6.2\t168600\t1.45\t0.6\t7000\t2.7\t9000\t12-3456789\t6.2"));
        const QStringList taxes = Personnel::instance()->Taxes;
        const QStringList employees = employeeRows();
        const QString expense = main->PayExpAccts, accruals = main->PayAccruals;
        const QString path = data.path(QStringLiteral("Payroll.ldg"));
        {
            FileChooserStub chooser;
            chooser.queue(path);
            main->SaveFile(main->windowTitle(), true);
        }
        QVERIFY2(QFileInfo::exists(path), "the save wrote no company file");
        closePayrollWindows();
        main = openBookFile(path);
        QCOMPARE(Personnel::instance()->PayPrefs, payPrefs);
        // Slots 0 to 20 are compared; slot 21 is left out.
        QCOMPARE(Personnel::instance()->Taxes.mid(0, 21), taxes.mid(0, 21));
        QCOMPARE(employeeRows(), employees);
        QCOMPARE(main->PayExpAccts, expense);
        QCOMPARE(main->PayAccruals, accruals);
        // 217 was not passed to freshBook, so finding it shows the added accounts were saved too.
        QCOMPARE(main->book().findAccount(QStringLiteral("217")) >= 0, true);
    }
};

KESTOL_TEST(PayrollRoundTripTest)
#include "PayrollRoundTripTest.moc"
