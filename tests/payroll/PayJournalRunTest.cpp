/*
 * Exercises the payroll journal report from the question for its criteria to the rows handed over
 * for display. Some tests call runPayJournalReport with two callbacks, one answering the question
 * and one receiving the report, and read from a RunRecord what reached them. Others go through
 * pendingWindows().payrollJournalReport and work the real dialog and report window. The tests
 * share one LedgerWindow, so init gives it a fresh book and cleanup closes the windows. Answers to
 * modal dialogs are queued before the call that opens them, and cleanup fails a test that leaves
 * one unused.
 */
#include "payroll/PayJournalRun.h"

#include "app/MenuBar.h"
#include "book/Book.h"
#include "book/PaycheckAdvice.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "payroll/PayEntry.h"
#include "payroll/PayQuery.h"
#include "payroll/PayReport.h"
#include "payroll/PayrollFixture.h"
#include "support/Harness.h"
#include "ui/dialogs/Notices.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace payrolltest;

namespace {
// What the run asked and showed.
struct RunRecord {
    // Gets one entry per call of the criteria callback, so an empty list proves that the run
    // stopped before asking.
    QList<int> askedYears;
    // Filled in the same callback as companies, so equal indexes in the two lists belong to the
    // same report.
    QList<PayJournalReport> shown;
    QStringList companies;
};

// Answers the question for criteria with a fixed value; an empty optional plays the user's Cancel.
// The year is the one the run proposes, while the criteria carry a year of their own, so the two
// can differ. The callbacks write into record by reference.
void run(RunRecord& record, const std::optional<PayJournalCriteria>& answer, int year = 2024) {
    runPayJournalReport(
        LedgerWindow::instance()->book(), year,
        [&](int y) {
            record.askedYears.append(y);
            return answer;
        },
        [&](const PayJournalReport& report, const QString& company) {
            record.shown.append(report);
            record.companies.append(company);
        });
}
} // namespace

// Qt Test runs each private slot as a test, with init before it and cleanup after it. A slot
// ending in _data supplies rows, and its namesake is run once for each row.
class PayJournalRunTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        freshBook();
        // The entity data is separated by tabs, and the tests expect the first field alone, Kestol
        // Trading, as the company of the report.
        LedgerWindow::instance()->entityData = QStringLiteral("Kestol Trading\t1 Main St");
        LedgerWindow::instance()->book().PayPrefs = Prefs;
    }
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        if (FindMessage* m = FindMessage::existing()) m->close();
        closePayrollWindows();
    }

    // The menu command reaches the run, which refuses an empty journal without a dialog
    // and without a modal wait.
    void anEmptyJournalIsRefused() {
        QVERIFY(bool(pendingWindows().payrollJournalReport));
        pendingWindows().payrollJournalReport();
        FindMessage* m = FindMessage::existing();
        QVERIFY(m && m->isVisible());
        QCOMPARE(m->StaticText1->text(), QStringLiteral("No payroll has been added to this file."));
        QCOMPARE(m->StaticText2->text(), QString());
        m->close();

        RunRecord record;
        // The criteria are valid and ready, yet neither callback may be reached: the empty journal
        // has to be noticed before the question is put.
        run(record, PayJournalCriteria{"Date", "All", 2024});
        QVERIFY(record.askedYears.isEmpty() && record.shown.isEmpty());
    }

    void theMenuCommandIsOffered() {
        // The payroll windows offer it once the report is there.
        PayEntry* entry = PayEntry::instance();
        MainMenuBar* bar = entry->ownMenuBar();
        QVERIFY(bar);
        entry->menuBarSelected(*bar);
        QAction* item = bar->item(QStringLiteral("PayrollJournal"));
        QVERIFY(item && item->isEnabled());
    }

    void cancelShowsNothing() {
        addPaycheck("3/15/2024", "Ann Lee", "101", {{PayCell::Gross, "800.00"}});
        RunRecord record;
        run(record, std::nullopt, 2023);
        // 2023 is neither the default year of run nor the year of the paycheck, so finding it here
        // shows that the year passed in is the one asked with.
        QCOMPARE(record.askedYears, QList<int>{2023});
        QVERIFY(record.shown.isEmpty());
    }

    void aReportIsShownWithTheCompany() {
        addPaycheck("3/15/2024", "Ann Lee", "101", {{PayCell::Gross, "800.00"}, {PayCell::FICA, "61.20"}});
        addPaycheck("4/15/2024", "Ann Lee", "102", {{PayCell::Gross, "800.00"}, {PayCell::FICA, "61.20"}});
        RunRecord record;
        run(record, PayJournalCriteria{"Date", "Mar", 2024});
        QCOMPARE(record.shown.size(), 1);
        const PayJournalReport& r = record.shown.first();
        QCOMPARE(r.title, QStringLiteral("Payroll Journal Report - March"));
        QCOMPARE(r.name, QStringLiteral("Payroll-Mar"));
        QCOMPARE(r.rows.size(), 2);
        // The FICA of 61.20 is shown in two parts: 6.2 % of 800.00 is 49.60 and 1.45 % is 11.60.
        QCOMPARE(r.rows.first().mid(5, 2), (QStringList{"49.60", "11.60"}));
        QCOMPARE(record.companies, QStringList{"Kestol Trading"});
    }

    // The employee report with no employee named says one must be chosen, instead of an
    // empty list titled "Payroll Journal Report -".
    void anEmployeeReportOfNobodyIsRefused_data() {
        QTest::addColumn<QString>("ref");
        QTest::newRow("empty") << "";
        // A name made of blanks has to count as no name, although the text is not empty.
        QTest::newRow("blanks") << "   ";
    }
    void anEmployeeReportOfNobodyIsRefused() {
        QFETCH(QString, ref);
        addPaycheck("3/15/2024", "Ann Lee", "101", {{PayCell::Gross, "800.00"}});
        QStringList said;
        // Queued before the run, because the notice is modal and holds up the call until it is
        // answered.
        answerRecording(QStringLiteral("OKButton"), &said);
        RunRecord record;
        run(record, PayJournalCriteria{"Description", ref, 2024});
        QCOMPARE(said, (QStringList{"An employee must be chosen for the employee report.",
                                    "Type a name or pick one from the list beside it, or check Summary for "
                                    "every employee."}));
        QVERIFY(record.shown.isEmpty());
    }

    // Through the real dialog: Report with the employee left empty shows no report window.
    void theDialogWithNoEmployeeShowsNoReport() {
        addPaycheck("3/15/2024", "Ann Lee", "101", {{PayCell::Gross, "800.00"}});
        whenModal([](QWidget* d) {
            auto* q = qobject_cast<PayQuery*>(d);
            QVERIFY(q);
            // The dialog is left as it opened. The refusal expected below shows that this means
            // the employee report with no name given.
            QTest::mouseClick(q->QueryButton, Qt::LeftButton);
        });
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        pendingWindows().payrollJournalReport();
        spin();
        // value(0) gives an empty string if no notice came, so the comparison fails instead of
        // reading past the end of the list.
        QCOMPARE(said.value(0), QStringLiteral("An employee must be chosen for the employee report."));
        QVERIFY(!PayReport::existing() || !PayReport::existing()->isVisible());
    }

    void aPayDateThatDoesNotReadIsRefused() {
        addPaycheck("3/15/2024", "Ann Lee", "101", {{PayCell::Gross, "800.00"}});
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        RunRecord record;
        // March has 31 days, so this text has the shape of a date but names no day.
        run(record, PayJournalCriteria{"Date", "3/32/2024", 2024});
        QCOMPARE(said, (QStringList{
                           "Enter the pay date of the paychecks to report.",
                           "\"3/32/2024\" is not a date. Write the pay date as month/day/year, for example "
                           "3/15/2026."}));
        QVERIFY(record.shown.isEmpty());
    }

    // From the menu through the real criteria dialog into the report window: the choice
    // made in the dialog is the report shown, the quarter's journal included, and the
    // dialog is gone afterwards.
    void theDialogsChoiceFillsTheReportWindow_data() {
        // The position of the radio button in the dialog's group; 2 is used with PopupMenu1 and 3
        // with PopupMenu2.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("popupItem");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rows");
        QTest::newRow("a month") << 2 << "Mar"
                                 << "Payroll Journal Report - March"
                                 << "Payroll-Mar" << 2;
        // April lies in the second quarter and March does not, so each choice picks one of the two
        // paychecks and both cases expect the same number of rows.
        QTest::newRow("a quarter") << 3 << "Qtr 2"
                                   << "Payroll Journal Report - Quarter 2"
                                   << "Payroll-Qtr 2" << 2;
    }
    void theDialogsChoiceFillsTheReportWindow() {
        QFETCH(int, type);
        QFETCH(QString, popupItem);
        QFETCH(QString, title);
        QFETCH(QString, name);
        QFETCH(int, rows);
        LedgerWindow::instance()->selectedYear = 2024;
        addPaycheck("3/15/2024", "Ann Lee", "101", {{PayCell::Gross, "800.00"}, {PayCell::FICA, "61.20"}});
        addPaycheck("4/15/2024", "Ann Lee", "102", {{PayCell::Gross, "800.00"}, {PayCell::FICA, "61.20"}});
        QString shownYear;
        whenModal([&](QWidget* d) {
            auto* q = qobject_cast<PayQuery*>(d);
            QVERIFY(q);
            // Read while the dialog is open and compared after it has closed.
            shownYear = q->ReportYear->text();
            // The button is found by its position among the group's children, so a radio button
            // inserted before it would change what type selects.
            QTest::mouseClick(q->RadioGroup1->findChildren<QRadioButton*>().at(type), Qt::LeftButton);
            (type == 2 ? q->PopupMenu1 : q->PopupMenu2)->setCurrentText(popupItem);
            QTest::mouseClick(q->QueryButton, Qt::LeftButton);
        });
        pendingWindows().payrollJournalReport();
        spin();
        QCOMPARE(shownYear, QStringLiteral("2024"));
        QVERIFY(!PayQuery::existing() || !PayQuery::existing()->isVisible());
        PayReport* w = PayReport::existing();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->ReportName->text(), title);
        QCOMPARE(w->TheReport, name);
        QCOMPARE(w->EntityField->text(), QStringLiteral("Kestol Trading"));
        QCOMPARE(w->Records->rowCount(), rows);
        w->close();
    }
};

KESTOL_TEST(PayJournalRunTest)
#include "PayJournalRunTest.moc"
