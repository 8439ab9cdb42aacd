#include "PayrollFixture.h"

#include "book/PaycheckAdvice.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "payroll/PayEntry.h"
#include "payroll/Personnel.h"
#include "support/Harness.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cmath>

using namespace payrolltest;

namespace {
// Ann Lee's paycheck 111 of 1/12/2024 as the pay entry window shows it.
PayEntry* annPaycheck() {
    PayEntry* pay = PayEntry::instance();
    auto set = [pay](const char* name, const QString& text) {
        QWidget* w = child(pay, QString::fromLatin1(name));
        if (auto* f = qobject_cast<QLineEdit*>(w)) f->setText(text);
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
    };
    set("PayDate", "1/12/2024");
    set("Ref", "111");
    set("PayEnd", "1/10/2024");
    set("Employee", "Ann Lee");
    set("SSN", "123-45-6789");
    set("Regular", "40");
    set("Overtime", "2.5");
    set("hrRate", "15.00");
    set("hrEarnings", "600.00");
    set("otEarnings", "56.25");
    set("GrossPay", "656.25");
    set("Federal", "60.00");
    set("Deductions", "60.00");
    set("NetPay", "596.25");
    return pay;
}

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}
} // namespace

class PayPrintoutsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        freshBook();
        LedgerWindow::instance()->entityData = QStringLiteral("Kestol Trading\t1 Main St");
        Personnel::instance()->PayPrefs = Prefs;
    }
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        closePayrollWindows();
    }

    void rosterIsRefusedWithoutPayroll() {
        TempAppData data;
        addEmployee(employee(QStringLiteral("Ann Lee")));
        PdfTarget pdf(data.path(QStringLiteral("roster.pdf")));
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        pendingWindows().printRoster();
        QCOMPARE(said, (QStringList{"No payroll has been added to this file.", ""}));
        QVERIFY(!QFile::exists(pdf.path()));
    }

    void rosterPrintsEveryEmployee() {
        TempAppData data;
        addPaycheck(QStringLiteral("1/5/2024"), QStringLiteral("Ann Lee"), QStringLiteral("101"));
        for (int i = 1; i <= 120; ++i)
            addEmployee(
                employee(QStringLiteral("Employee %1").arg(i), QStringLiteral("987-65-%1").arg(4000 + i)));
        addEmployee(
            employee(QStringLiteral("Alexandra Montgomery-Fitzgerald"), QStringLiteral("987-65-3999")));
        PdfTarget pdf(data.path(QStringLiteral("roster.pdf")));
        LedgerWindow::instance()->handleMenu(QStringLiteral("PayrollEmployees"));
        const int pages = pdf.pageCount();
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        const QString text = pdf.text();
        // Every page repeats the heading; the SSN prints whole.
        QCOMPARE(text.count(QStringLiteral("Employees Report")), pages);
        QCOMPARE(text.count(QStringLiteral("Kestol Trading")), pages);
        QVERIFY(text.contains(QStringLiteral("987-65-4120")));
        QVERIFY(text.contains(QStringLiteral("Employee 120")));
        // A long name prints whole where the page has room; every page is numbered and
        // keeps its margins; no text runs into another.
        QVERIFY(text.contains(QStringLiteral("Alexandra Montgomery-Fitzgerald")));
        QCOMPARE(pdf.unnumberedPages(), QList<int>());
        const QStringList outside = pdf.wordsOutside(QMarginsF(36, 36, 36, 36));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u"; ")));
        const QStringList over = pdf.overlappingWords();
        QVERIFY2(over.isEmpty(), qPrintable(over.join(u"; ")));
        QVERIFY(!PayEntry::existing()->isVisible());
    }

    void adviceRefusesAPayDateThatIsNoDate() {
        TempAppData data;
        PayEntry* pay = annPaycheck();
        pay->PayDate->setText(QStringLiteral("12th"));
        PdfTarget pdf(data.path(QStringLiteral("advice.pdf")));
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        QVERIFY(!pay->printAdvice());
        QCOMPARE(said, (QStringList{"The pay date is not a date.",
                                    "Enter the paycheck's date as month/day/year, then print again."}));
        QVERIFY(!QFile::exists(pdf.path()));
    }

    void advicePrintsTheYearToDate() {
        TempAppData data;
        addPaycheck(QStringLiteral("1/5/2024"), QStringLiteral("Ann Lee"), QStringLiteral("101"),
                    {{PayCell::Regular, "500.00"}, {PayCell::Gross, "500.00"}, {PayCell::Net, "450.00"}});
        addPaycheck(QStringLiteral("1/12/2024"), QStringLiteral("Ann Lee"), QStringLiteral("111"),
                    {{PayCell::Regular, "600.00"}, {PayCell::Gross, "656.25"}});
        addPaycheck(QStringLiteral("12/29/2023"), QStringLiteral("Ann Lee"), QStringLiteral("99"),
                    {{PayCell::Regular, "900.00"}});
        PayEntry* pay = annPaycheck();
        PdfTarget pdf(data.path(QStringLiteral("advice.pdf")));
        QVERIFY(pay->printAdvice());
        QCOMPARE(pay->hrTotal->text(), QStringLiteral("42.50"));
        QCOMPARE(pdf.pageCount(), 1);
        const QString text = pdf.text();
        for (const char* shown : {"Kestol Trading", "12-3456789", "Employee's Payroll Advice", "XXX-XX-6789",
                                  "1100.00", "1156.25", "1046.25", "Net Pay:"})
            QVERIFY2(text.contains(QString::fromLatin1(shown)), shown);
        QVERIFY(!text.contains(QStringLiteral("123-45-6789")));
    }

    // A rate of a thousand and more: the advice shows "Rate:" whole, clear of its rate.
    void adviceShowsALargeRateWithItsCaption() {
        TempAppData data;
        PayEntry* pay = annPaycheck();
        QWidget* field = child(pay, QStringLiteral("hrRate"));
        if (auto* f = qobject_cast<QLineEdit*>(field)) f->setText(QStringLiteral("12500.00"));
        if (auto* l = qobject_cast<QLabel*>(field)) l->setText(QStringLiteral("12500.00"));
        PdfTarget pdf(data.path(QStringLiteral("advice.pdf")));
        QVERIFY(pay->printAdvice());
        const QList<PdfTarget::Word> words = pdf.words();
        const QStringList over = pdf.overlappingWords();
        QVERIFY2(over.isEmpty(), qPrintable(over.join(u"; ")));
        const PdfTarget::Word* rate = nullptr;
        for (const PdfTarget::Word& w : words)
            if (w.text == u"12500.00") rate = &w;
        QVERIFY(rate);
        bool captioned = false;
        for (const PdfTarget::Word& w : words)
            captioned = captioned || (w.text == u"Rate:" && std::abs(w.box.top() - rate->box.top()) < 1 &&
                                      w.box.right() < rate->box.left());
        QVERIFY(captioned);
    }

    // With no employee chosen there is no advice: the notice says so and nothing prints,
    // from the button or the menu.
    void noEmployeeNoAdvice() {
        TempAppData data;
        PayEntry* pay = PayEntry::blankOpening(QStringLiteral("101"));
        PrintDialogStub printer;
        PdfTarget pdf(data.path(QStringLiteral("advice.pdf")));
        for (bool byMenu : {false, true}) {
            QStringList said;
            answerRecording(QStringLiteral("OKButton"), &said);
            if (byMenu)
                QVERIFY(pay->handleMenu(QStringLiteral("FilePrint")));
            else
                click(pay, QStringLiteral("PrintButton"));
            QCOMPARE(pendingModalActions(), 0);
            QCOMPARE(said, (QStringList{"There is no pay advice to print.",
                                        "Choose an employee and enter the paycheck, then print again."}));
        }
        QCOMPARE(printer.shown, 0);
        QVERIFY(!QFile::exists(pdf.path()));
    }

    void cancelledAdviceStillTotalsTheHours() {
        PayEntry* pay = annPaycheck();
        whenModal([](QWidget* d) { qobject_cast<QDialog*>(d)->reject(); });
        QVERIFY(!pay->printAdvice());
        QCOMPARE(pay->hrTotal->text(), QStringLiteral("42.50"));
    }

    void printButtonAndFilePrintPrintTheAdvice() {
        TempAppData data;
        PayEntry* pay = annPaycheck();
        PdfTarget pdf(data.path(QStringLiteral("advice.pdf")));
        QVERIFY(pay->handleMenu(QStringLiteral("FilePrint")));
        QCOMPARE(pdf.pageCount(), 1);
        QFile::remove(pdf.path());
        click(pay, QStringLiteral("PrintButton"));
        QCOMPARE(pdf.pageCount(), 1);
        QVERIFY(!readAll(pdf.path()).isEmpty());
    }
};

KESTOL_TEST(PayPrintoutsTest)
#include "PayPrintoutsTest.moc"
