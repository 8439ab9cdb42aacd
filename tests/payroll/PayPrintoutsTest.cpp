/*
 * Prints the employee roster, the employee page and the paycheck advice through the application's
 * own windows and reads back the PDF that results. A printing case fills the book from the
 * fixture, points a PdfTarget at a file under its temporary data and queues replies to the notices
 * it expects; only then does it print, because a modal notice blocks until it is answered. Results
 * are checked in the PDF's words and pages, the window's fields and the recorded notices, and a
 * refusal has to leave no file. The windows are shared singletons, so state is set up in init()
 * and closed in cleanup().
 */
#include "PayrollFixture.h"

#include "book/PaycheckAdvice.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "payroll/EmpEntry.h"
#include "payroll/PayEntry.h"
#include "payroll/Personnel.h"
#include "support/Harness.h"
#include "support/WithholdingTables.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <cmath>

using namespace payrolltest;

namespace {
// Ann Lee's paycheck 111 of 1/12/2024 as the pay entry window shows it on its Deductions
// page: 40 hours at 15.00 and 2.5 at 22.50, 656.25, with 60.00 of federal withholding
// typed over the proposal and no social security: 596.25.
PayEntry* annPaycheck() {
    PayEntry* pay = PayEntry::instance();
    pay->PayDate->setText(QStringLiteral("1/12/2024"));
    pay->Ref->setText(QStringLiteral("111"));
    pay->PayEnd->setText(QStringLiteral("1/10/2024"));
    // Index 0 takes the first record of the personnel data, so the book set up beforehand has to
    // hold Ann Lee there. A book with another employee first would change the rate and every
    // amount the cases expect.
    pay->fillEmployee(Personnel::instance()->Data, 0, Personnel::instance()->PayPrefs);
    pay->Regular->setText(QStringLiteral("40"));
    pay->Overtime->setText(QStringLiteral("2.5"));
    // Opening the Deductions page works out the withholding, so the page is turned only once the
    // hours are in, and the federal amount is typed after that. The typed 60.00 then stands in
    // place of the proposal.
    pay->TabPanel1->setCurrentIndex(1);
    pay->Federal->setText(QStringLiteral("60.00"));
    pay->FICA->clear();
    return pay;
}

// Latin-1 turns each byte into one character, so binary PDF content comes through without loss. A
// file that cannot be opened gives an empty string, the same as an empty file, so a check for
// non-empty text also proves that the file exists.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}
} // namespace

// Qt Test runs init() and cleanup() around each test slot, and around each row where a slot has a
// matching _data function. Every row therefore starts with a new book and no payroll windows left
// from the row before.
class PayPrintoutsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        payEntryBook();
        // The company name and its address share one string, parted by a tab. Printouts are
        // expected to head their pages with the part before the tab.
        LedgerWindow::instance()->entityData = QStringLiteral("Kestol Trading\t1 Main St");
    }
    void cleanup() {
        // A reply still queued here means that a notice the case expected never came up. Left
        // alone, it would answer the first modal window of some later case.
        QCOMPARE(pendingModalActions(), 0);
        closePayrollWindows();
    }

    void rosterIsRefusedWithoutPayroll() {
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("roster.pdf")));
        QStringList said;
        // The reply is queued before the call because printRoster() returns only once its notice
        // is closed. The texts of the notice are collected in said, message first and explanation
        // second.
        answerRecording(QStringLiteral("OKButton"), &said);
        pendingWindows().printRoster();
        QCOMPARE(said, (QStringList{"No payroll has been added to this file.", ""}));
        QVERIFY(!QFile::exists(pdf.path()));
    }

    void rosterPrintsEveryEmployee() {
        TempAppData data;
        addPaycheck(QStringLiteral("1/5/2024"), QStringLiteral("Ann Lee"), QStringLiteral("101"));
        // The numbers run from 987-65-4001 to 987-65-4120, so finding "Employee 120" and
        // 987-65-4120 in the PDF shows that the last of the batch was printed. This many employees
        // also force the roster over several pages.
        for (int i = 1; i <= 120; ++i)
            addEmployee(
                employee(QStringLiteral("Employee %1").arg(i), QStringLiteral("987-65-%1").arg(4000 + i)));
        addEmployee(
            employee(QStringLiteral("Alexandra Montgomery-Fitzgerald"), QStringLiteral("987-65-3999")));
        // A name wider than its column could ever be goes on over further lines, whole.
        const QString longest = QStringLiteral("Maximilian Bartholomew Fitzgerald-Montgomery of the Harbour "
                                               "Garden Supply Company of Springfield");
        addEmployee(employee(longest, QStringLiteral("987-65-3998")));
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
        QStringList printed;
        for (const PdfTarget::Word& w : pdf.words())
            printed.append(w.text);
        // The longest name is looked up word by word, because its words may stand on different
        // lines and the whole name need not occur as one run of text. A word broken in two would
        // not be found.
        for (const QString& word : longest.split(u' '))
            QVERIFY2(printed.contains(word), qPrintable(word));
        // Both spellings of an ellipsis are ruled out, three full stops and the single character
        // U+2026, since either would mean that a text was cut.
        QVERIFY(!text.contains(QStringLiteral("...")) && !text.contains(QChar(0x2026)));
        QCOMPARE(pdf.unnumberedPages(), QList<int>());
        const QStringList outside = pdf.wordsOutside(QMarginsF(36, 36, 36, 36));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u"; ")));
        const QStringList over = pdf.overlappingWords();
        QVERIFY2(over.isEmpty(), qPrintable(over.join(u"; ")));
        // Printing from the menu must not bring up the pay entry window. The window itself has to
        // exist at this point, as the pointer from existing() is used directly.
        QVERIFY(!PayEntry::existing()->isVisible());
    }

    // The payroll printouts of a user's texts print a long company name, employee name,
    // address or contact whole, going on over further lines within the page: no text is
    // cut with an ellipsis, runs off the paper or prints into the one beside it.
    void longTextsPrintWhole_data() {
        QTest::addColumn<QString>("printout");
        QTest::newRow("Employees Report") << "roster";
        QTest::newRow("Employee Information Page") << "employee";
        QTest::newRow("Employee's Payroll Advice") << "advice";
    }
    void longTextsPrintWhole() {
        QFETCH(QString, printout);
        TempAppData data;
        const QString& company = LongCompanyName;
        LedgerWindow::instance()->entityData = company + QStringLiteral("\t1 Main St");
        const QString& name = LongEmployeeName;
        // The company and the employee name are expected on all three printouts. The employee page
        // adds its own address, city and contact below, so that notPrintedWhole() looks for
        // exactly the texts this printout was given.
        QStringList texts{company, name};
        PdfTarget pdf(data.path(QStringLiteral("payroll.pdf")));
        // The roster needs a posted paycheck, or it is refused with the notice that no payroll has
        // been added. The other two printouts are made straight from an open window.
        if (printout == u"roster") {
            addPaycheck(QStringLiteral("1/5/2024"), QStringLiteral("Ann Lee"), QStringLiteral("101"));
            addEmployee(employee(name, QStringLiteral("987-65-3998")));
            LedgerWindow::instance()->handleMenu(QStringLiteral("PayrollEmployees"));
        } else if (printout == u"employee") {
            PayEntry::instance();
            EmpEntry* w = EmpEntry::instance();
            showInFront(w);
            typeComplete(w, name);
            const QString street = QStringLiteral("Building Seven, Unit Fourteen, Riverside Commercial "
                                                  "Park, off the Old Mill Road");
            const QString city = QStringLiteral("North Springfield Heights, Lower Valley County, OH 45402");
            const QString contact = QStringLiteral("Bartholomew Fitzgerald-Montgomery, her brother-in-law "
                                                   "at the Harbour Garden Supply Company");
            w->Address->setText(street);
            w->City->setText(city);
            w->Emergency->setText(contact);
            texts << street << city << contact;
            QVERIFY(w->printEmployee());
        } else {
            // The long name replaces Ann Lee's only after the paycheck is filled in, so the
            // amounts stay hers and the length of the name is all that changes.
            PayEntry* pay = annPaycheck();
            pay->Employee->setText(name);
            QVERIFY(pay->printAdvice());
        }
        QCOMPARE(pdf.pageCount(), 1);
        const QStringList faults = pdf.notPrintedWhole(texts);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
    }

    void adviceRefusesAPayDateThatIsNoDate() {
        TempAppData data;
        PayEntry* pay = annPaycheck();
        // Only the date is spoiled; the rest of the paycheck could be printed. The refusal can
        // therefore come from nothing but the date.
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
        // Three paychecks set the bounds of the year to date. The one of 12/29/2023 lies in the
        // year before and would raise regular pay to 2000.00 if it were counted. The one numbered
        // 111 has the date and number of the paycheck in the window, so the two must count once:
        // 500.00 + 600.00 = 1100.00, not 1700.00.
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
        // The totals are the posted paycheck 101 plus the one in the window: regular 500.00 +
        // 600.00 = 1100.00, gross 500.00 + 656.25 = 1156.25 and net 450.00 + 596.25 = 1046.25.
        for (const char* shown : {"Kestol Trading", "12-3456789", "Employee's Payroll Advice", "XXX-XX-6789",
                                  "1100.00", "1156.25", "1046.25", "Net Pay:"})
            QVERIFY2(text.contains(QString::fromLatin1(shown)), shown);
        // Unlike the roster, the advice masks the social security number down to its last four
        // digits, so the full number must not turn up anywhere in the PDF.
        QVERIFY(!text.contains(QStringLiteral("123-45-6789")));
    }

    // A rate of a thousand and more: the advice shows "Rate:" whole, clear of its rate.
    void adviceShowsALargeRateWithItsCaption() {
        TempAppData data;
        PayEntry* pay = annPaycheck();
        QWidget* field = child(pay, QStringLiteral("hrRate"));
        // The rate may be shown by a line edit or by a label. At most one of the two casts
        // succeeds, so the text is set once whichever widget it is.
        if (auto* f = qobject_cast<QLineEdit*>(field)) f->setText(QStringLiteral("12500.00"));
        if (auto* l = qobject_cast<QLabel*>(field)) l->setText(QStringLiteral("12500.00"));
        PdfTarget pdf(data.path(QStringLiteral("advice.pdf")));
        QVERIFY(pay->printAdvice());
        const QList<PdfTarget::Word> words = pdf.words();
        const QStringList over = pdf.overlappingWords();
        QVERIFY2(over.isEmpty(), qPrintable(over.join(u"; ")));
        const PdfTarget::Word* rate = nullptr;
        // The loop takes references, so rate points into words itself. It stays valid because
        // words is const and outlives it; a loop over copies would leave it dangling.
        for (const PdfTarget::Word& w : words)
            if (w.text == u"12500.00") rate = &w;
        QVERIFY(rate);
        bool captioned = false;
        // The caption counts when it stands on the rate's line, with tops less than 1 apart, and
        // ends to the left of where the rate begins. Other "Rate:" captions on the page fail one
        // of these and are passed over.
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
        // The button and the menu each get a fresh list and one queued reply, so a notice missing
        // from either way cannot be hidden by the other's.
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
        // The refusal has to come before the print dialog: the stub counts how often that dialog
        // is shown, over both ways together.
        QCOMPARE(printer.shown, 0);
        QVERIFY(!QFile::exists(pdf.path()));
    }

    // The advice is of the paycheck Enter would post, whichever way Print is reached: 40
    // hours at 15.00 are 600.00, from which the Deductions page withholds 48.31 of federal
    // tax (31,200 a year less 8,600, 1,000 + 12 % of 12,600 = 2,512.00, a week 48.31) and
    // 45.90 (7.65 %): 505.79. Hours changed back on the Earnings page are worked again:
    // 37.4568 hours are 561.85, less 43.73 and 42.98, 475.14. A paycheck reopened for
    // Replace prints as posted. Where the withholding cannot be worked, Print says so in the
    // Deductions page's words and prints nothing.
    void adviceIsOfWhatEnterWouldPost_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("said");
        const QStringList worked{"Federal=48.31", "FICA=45.90", "Deductions=94.21", "NetPay=505.79"};
        QTest::newRow("before any tab is opened") << "none" << worked << QStringList{};
        QTest::newRow("on the Deductions page") << "deductions" << worked << QStringList{};
        QTest::newRow("back on the Earnings page") << "earnings" << worked << QStringList{};
        QTest::newRow("hours changed after the Deductions page")
            << "changed" << QStringList{"GrossPay=561.85", "Federal=43.73", "FICA=42.98", "NetPay=475.14"}
            << QStringList{};
        // The posted federal amount of 52.00 differs on purpose from the 48.31 the tables give for
        // the same 600.00, so a paycheck worked again on printing would show. The net is 600.00 -
        // 52.00 - 45.90 - 12.00 = 490.10.
        QTest::newRow("reopened for Replace, before any tab")
            << "reopened" << QStringList{"Federal=52.00", "FICA=45.90", "State=12.00", "NetPay=490.10"}
            << QStringList{};
        const QStringList noFrequency{
            "The federal withholding needs the pay frequency of the tax tables.",
            "Choose Weekly, Biweekly, Semimonthly, Monthly or Daily in the Tax Tables (the Tables button "
            "of Payroll Preferences)."};
        QTest::newRow("no pay frequency, before any tab")
            << "none, no frequency" << QStringList{} << noFrequency;
        // The notice is expected twice here: once when the Deductions page is opened and once more
        // when Print is pressed. The row before skips the page and gets it once.
        QTest::newRow("no pay frequency, on the Deductions page")
            << "deductions, no frequency" << QStringList{} << noFrequency + noFrequency;
    }
    void adviceIsOfWhatEnterWouldPost() {
        QFETCH(QString, way);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, said);
        TempAppData data;
        // The table without a frequency has to be in place before a paycheck is filled in, since
        // opening the Deductions page or pressing Print works the withholding from it.
        if (way.endsWith(u"no frequency")) Personnel::instance()->Taxes = withholdingtest::tableT(QString());
        PayEntry* pay = nullptr;
        QStringList told;
        if (way == u"reopened") {
            addPaycheck(QStringLiteral("6/14/2024"), QStringLiteral("Ann Lee"), QStringLiteral("1001"),
                        {{PayCell::Acct, "701"},
                         {PayCell::Gross, "600.00"},
                         {PayCell::Federal, "52.00"},
                         {PayCell::FICA, "45.90"},
                         {PayCell::State, "12.00"},
                         {PayCell::Net, "490.10"},
                         {PayCell::PayEnd, "6/12/2024"},
                         {PayCell::RegHours, "40.0"},
                         {PayCell::Regular, "600.00"}});
            pendingWindows().reopenPaycheck(0);
            // The window is fetched with existing(), so reopening the paycheck must itself have
            // opened it; instance() could hide that it had not.
            pay = PayEntry::existing();
            QVERIFY(pay);
            QCOMPARE(pay->EnterButton->text(), QStringLiteral("Replace"));
        } else {
            pay = PayEntry::blankOpening(QStringLiteral("1001"));
            pay->PayDate->setText(QStringLiteral("6/14/2024"));
            pay->PayEnd->setText(QStringLiteral("6/12/2024"));
            pay->fillEmployee(Personnel::instance()->Data, 0, Personnel::instance()->PayPrefs);
            pay->Regular->setText(QStringLiteral("40"));
            // For the two "none" rows the Deductions page is never opened, which leaves it to
            // Print to work the withholding.
            if (way != u"none" && way != u"none, no frequency") {
                if (way.endsWith(u"no frequency")) answerRecording(QStringLiteral("OKButton"), &told);
                pay->TabPanel1->setCurrentIndex(1);
            }
            if (way == u"earnings" || way == u"changed") pay->TabPanel1->setCurrentIndex(0);
            if (way == u"changed") {
                pay->Regular->setText(QStringLiteral("37.45678"));
                // Setting the text from code is not an edit by the user, and QLineEdit does not
                // report it as finished. Leaving the field by Tab is what makes the window take up
                // the new hours.
                leaveByTab(pay->Regular);
            }
        }
        PdfTarget pdf(data.path(QStringLiteral("advice.pdf")));
        if (!said.isEmpty()) answerRecording(QStringLiteral("OKButton"), &told);
        click(pay, QStringLiteral("PrintButton"));
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(told, said);
        // Rows that expect a notice end here: there is no PDF to read, and Enter has to be off, as
        // a paycheck whose withholding cannot be worked must not be posted either.
        if (!said.isEmpty()) {
            QVERIFY(!QFile::exists(pdf.path()));
            QVERIFY(!pay->EnterButton->isEnabled());
            return;
        }
        QCOMPARE(pdf.pageCount(), 1);
        // The window shows what it printed, on the page Enter takes it from.
        QCOMPARE(pay->TabPanel1->currentIndex(), 1);
        QVERIFY(pay->EnterButton->isEnabled());
        // Each pair is a widget's object name and its text, split at the equals sign. Comparing
        // the pair put together again makes a failure name the field, and reading the "text"
        // property works for labels and line edits alike.
        for (const QString& pair : shown)
            QCOMPARE(pair.section(u'=', 0, 0) + u'=' +
                         child(pay, pair.section(u'=', 0, 0))->property("text").toString(),
                     pair);
        // Runs of spaces and line breaks are reduced to single spaces before the search. Only the
        // amount is looked for, since the object names are not printed.
        const QString text = pdf.text().simplified();
        for (const QString& pair : shown)
            QVERIFY2(text.contains(pair.section(u'=', 1)), qPrintable(pair));
    }

    void cancelledAdviceStillTotalsTheHours() {
        PayEntry* pay = annPaycheck();
        // With no PdfTarget set up, printing is expected to open a modal dialog, and this rejects
        // it. The hours must be totalled before that dialog appears: 40 + 2.5 gives 42.50 even
        // though nothing is printed.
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
        // The first PDF is removed so that the page count after the click can only come from a
        // file written by the button.
        QFile::remove(pdf.path());
        click(pay, QStringLiteral("PrintButton"));
        QCOMPARE(pdf.pageCount(), 1);
        QVERIFY(!readAll(pdf.path()).isEmpty());
    }
};

// The .moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
KESTOL_TEST(PayPrintoutsTest)
#include "PayPrintoutsTest.moc"
