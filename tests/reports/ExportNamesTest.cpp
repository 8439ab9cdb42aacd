// The name every report and export proposes in its save dialog is one a file can take:
// a typed date, a title or a journal code never points the dialog into other folders.

#include "app/App.h"
#include "exchange/ExportSelect.h"
#include "ledger/LedgerWindow.h"
#include "payroll/PayReport.h"
#include "payroll/QtrReport.h"
#include "reports/Budget.h"
#include "reports/Financials.h"
#include "reports/MonthlyWindow.h"
#include "reports/ReportWindow.h"
#include "reports/budget/MonthlyBudget.h"
#include "support/BookBuilder.h"
#include "support/BookRows.h"
#include "support/Harness.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTest>

// Each data row names a window, and exportFrom turns that name into the matching export call. The
// chooser stub takes the place of the save dialog. The first test reads the name the dialog was
// offered, and the second hands back a path and looks at the file written there.
class ExportNamesTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs init and cleanup around every data row, not once per function, so each window
    // is exported from a fresh main window.
    void init() { freshMainWindow(true); }
    void cleanup() {
        clearModalActions();
        closeAllButTheMainWindow();
        spin();
    }

    // The first column has to be one of the names exportFrom compares with, because any other text
    // falls through to its journal export.
    void proposedNamesAreFileSafe_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("payroll report, a typed pay date") << "payroll"
                                                          << "Payroll-3/15/2024"
                                                          << "Payroll-3-15-2024";
        QTest::newRow("quarterly payroll report") << "quarterly"
                                                  << "Quarter 1/2024"
                                                  << "Quarter 1-2024";
        // Each forbidden character is replaced by one hyphen and the blanks stay, so ": " becomes
        // "- " and 1/31/2024 becomes 1-31-2024.
        QTest::newRow("financial statements") << "financials"
                                              << "Income Statement: 1/31/2024"
                                              << "Income Statement- 1-31-2024";
        QTest::newRow("month-to-month") << "monthly"
                                        << "Month to Month 2024/2025"
                                        << "Month to Month 2024-2025";
        QTest::newRow("budget") << "budget"
                                << "Budget 3/2024"
                                << "Budget 3-2024";
        // The literal holds a single backslash. The two leading dots are dropped, and the
        // backslash, "<" and ">" each become a hyphen, which gives "-Budget -March-".
        QTest::newRow("monthly budget") << "monthly budget"
                                        << "..\\Budget <March>"
                                        << "-Budget -March-";
        // This row and the next expect ".txt" already in the proposal, while the six rows above
        // expect the bare name.
        QTest::newRow("ledger report") << "ledger report"
                                       << "Rent/Lease"
                                       << "Rent-Lease.txt";
        QTest::newRow("journal export, a code with a slash") << "journal export"
                                                             << "Jobs/2024"
                                                             << "Jobs-2024.txt";
    }
    void proposedNamesAreFileSafe() {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QString, proposed);
        FileChooserStub chooser; // cancels
        exportFrom(window, name);
        // Comparing the whole list also checks that the dialog was opened exactly once.
        QCOMPARE(chooser.suggestedSeen, QStringList{proposed});
    }

    // A report is written as a text file: a name chosen without ".txt" gets it, one with
    // it keeps it as it is.
    void exportsCarryTheTextExtension_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        // Eight windows with two spellings each make sixteen rows. The names given here must also
        // match those in exportFrom.
        for (const char* window : {"payroll", "quarterly", "financials", "monthly", "budget",
                                   "monthly budget", "ledger report", "journal export"}) {
            QTest::addRow("%s, typed without an extension", window) << window << "Report"
                                                                    << "Report.txt";
            QTest::addRow("%s, typed with it", window) << window << "Report.txt"
                                                       << "Report.txt";
        }
    }
    void exportsCarryTheTextExtension() {
        QFETCH(QString, window);
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        const TempAppData dir;
        FileChooserStub chooser;
        chooser.queue(dir.path(chosen));
        // "Report" is only the proposed name; the file written follows the path queued above.
        exportFrom(window, QStringLiteral("Report"));
        QVERIFY(QFile::exists(dir.path(written)));
        // The folder is filtered for "Report", so unrelated files do not count, but a second file
        // left under the name without its extension would.
        QCOMPARE(QDir(dir.root()).entryList(QDir::Files).filter(QStringLiteral("Report")),
                 QStringList{written});
    }

  private:
    // The export of `window` as its Export button starts it, the report named `name`.
    void exportFrom(const QString& window, const QString& name) {
        if (window == u"payroll")
            PayReport::instance()->exportReport(name);
        else if (window == u"quarterly")
            QtrReport::instance()->exportReport(name);
        else if (window == u"financials")
            Financials::instance()->exportReport(name);
        else if (window == u"monthly")
            MonthlyWindow::instance()->exportReport(name);
        else if (window == u"budget")
            Budget::instance()->exportReport(name);
        else if (window == u"monthly budget")
            Monthly::instance()->exportReport(name);
        else if (window == u"ledger report")
            ReportWindow::instance()->exportQuery(name);
        else {
            LedgerWindow* main = LedgerWindow::instance();
            // The code must be in the book before the dialog opens. Both rows end in `name` and
            // carry the same 25.00, for 601 in one amount column and for 101 in the next.
            putRows(main->book(), {"General|3/1/2024|Job costs|J1|601|25.00||||" + name,
                                   "General|3/1/2024|Job costs|J1|101||25.00|||" + name});
            main->handleMenu(QStringLiteral("FileExport"));
            ExportSelect* d = ExportSelect::existing();
            // A failed check in this helper returns from the helper only, and the calling test
            // still goes on to its own comparisons.
            QVERIFY(d);
            d->findChild<QRadioButton*>(QStringLiteral("OneJournal"))->click();
            d->EntryNames->setCurrentText(name);
            // A combo box that is not editable ignores setCurrentText when no item matches, so the
            // code is read back before the export starts.
            QCOMPARE(d->EntryNames->currentText(), name);
            click(d, QStringLiteral("PushButton2"));
        }
    }
};

KESTOL_TEST(ExportNamesTest)
#include "ExportNamesTest.moc"
