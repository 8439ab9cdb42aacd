#include "PayrollFixture.h"

#include "app/MenuBar.h"
#include "book/PayJournalReport.h"
#include "book/PaycheckAdvice.h"
#include "ledger/Commands.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "payroll/PayEntry.h"
#include "payroll/PayReport.h"
#include "support/Harness.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace payrolltest;

namespace {
// Three leading texts and ten amounts make the 13 columns, 0 to 12. The first amount therefore
// lands in column 3 and the last in column 12, the numbers the tests use below.
QStringList payLine(const QString& date, const QString& name, const QString& ref,
                    const QStringList& amounts) {
    return QStringList{date, name, ref} + amounts;
}

// Ann Lee's two January paychecks and the totals row.
PayJournalReport annReport() {
    PayJournalReport r;
    r.title = QStringLiteral("Payroll Journal Report - Ann Lee");
    r.name = QStringLiteral("Ann Lee");
    r.byEmployee = true;
    // The last row holds the sums, for example 478.30 + 473.30 = 951.60. Paycheck rows leave some
    // amounts empty while the totals row writes 0.00; export and copy are both checked on that
    // difference, so keep both kinds.
    r.rows = {
        payLine("1/5/2024", "Ann Lee", "0042",
                {"600.00", "60.00", "28.50", "8.70", "12.00", "", "", "12.50", "478.30", "25.00"}),
        payLine("1/12/2024", "Ann Lee", "0043",
                {"600.00", "60.00", "28.50", "8.70", "12.00", "5.00", "", "", "473.30", "0.00"}),
        payLine("", "", "",
                {"1200.00", "120.00", "57.00", "17.40", "24.00", "5.00", "0.00", "12.50", "951.60", "25.00"}),
    };
    return r;
}

// The same rows under another title and name, with `byEmployee` off. Whatever differs between the
// two reports in a test comes from those three fields, not from the figures.
PayJournalReport monthReport() {
    PayJournalReport r = annReport();
    r.title = QStringLiteral("Payroll Journal Report - January");
    r.name = QStringLiteral("Payroll-Jan");
    r.byEmployee = false;
    return r;
}

// Without an argument the employee report is shown. The caller gets the shared instance, so it
// must not delete it.
PayReport* shownReport(const PayJournalReport& report = annReport()) {
    PayReport* w = PayReport::instance();
    w->showReport(report, QStringLiteral("Kestol Trading"));
    return w;
}

// A file that can't be opened reads as empty text. The export test then finds 0 lines instead of 3
// and stops before it indexes into them.
QString readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A payroll routine's slot replaced for one test: it counts its runs and whether the
// report window was still open then.
class SlotStub {
  public:
    // The old routine is copied into `m_saved` before the body overwrites the slot. The new one
    // captures `this`, so the stub has to stay in place, uncopied, for as long as the slot may be
    // called.
    explicit SlotStub(std::function<void()>& slot) : m_slot(slot), m_saved(slot) {
        slot = [this] {
            ++runs;
            windowOpen = PayReport::isOpen();
        };
    }
    // Puts the real routine back even when a failed check leaves the test early, so later tests
    // don't call into a dead stub.
    ~SlotStub() { m_slot = m_saved; }
    int runs = 0;
    // Also false when the routine never ran, so it proves nothing unless `runs` is checked with
    // it.
    bool windowOpen = false;

  private:
    std::function<void()>& m_slot;
    std::function<void()> m_saved;
};
} // namespace

class PayReportTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test calls this before every test function and again for every data row, so rows don't
    // share a book.
    void init() { freshBook(); }
    // A queued answer that no dialog used up fails the test here. `existing()` may give null, and
    // asking it rather than `instance()` avoids making a window just to close it.
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        if (PayReport* w = PayReport::existing()) w->close();
        closePayrollWindows();
    }

    void showsTheReportInItsOrder() {
        PayReport* w = shownReport();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Payroll Journal"));
        QCOMPARE(w->EntityField->text(), QStringLiteral("Kestol Trading"));
        QCOMPARE(w->ReportName->text(), QStringLiteral("Payroll Journal Report - Ann Lee"));
        QCOMPARE(w->TheReport, QStringLiteral("Ann Lee"));
        QCOMPARE(w->Records->rows(), annReport().rows);
        QCOMPARE(w->Records->model()->headerData(12, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("NonTax"));

        // A heading click sorts nothing and keeps the selection.
        w->Records->setListIndex(1);
        // The header takes mouse events on its viewport. The click falls 5 pixels inside the left
        // edge of column 3, a column whose values would move the totals row if they were sorted.
        QTest::mouseClick(w->Records->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(w->Records->columnViewportPosition(3) + 5, 5));
        QCOMPARE(w->Records->rows(), annReport().rows);
        QCOMPARE(w->Records->listIndex(), 1);

        // A month report shown next keeps the title.
        w->showReport(monthReport(), QStringLiteral("Kestol Trading"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Payroll Journal"));
        QCOMPARE(w->TheReport, QStringLiteral("Payroll-Jan"));
        w->close();
        // After closing, the next instance starts over with the opening title and no rows. A month
        // report leaves that title alone, just as it left the employee report's title alone above.
        QCOMPARE(PayReport::instance()->windowTitle(), QStringLiteral("Payroll Report"));
        QCOMPARE(PayReport::instance()->Records->rowCount(), 0);
        PayReport::instance()->showReport(monthReport(), QString());
        QCOMPARE(PayReport::instance()->windowTitle(), QStringLiteral("Payroll Report"));
    }

    // Even rows are shaded and odd ones white, the totals row following the same count. Negative
    // amounts stay black. Columns 3 and 11 sit right, but the last column, 12, sits left like the
    // names.
    void rowsAlternateTheirBands() {
        PayReport* w = shownReport();
        QCOMPARE(w->Records->band(0), QColor(242, 234, 211));
        QCOMPARE(w->Records->band(1), QColor(255, 255, 255));
        QCOMPARE(w->Records->band(2), QColor(242, 234, 211));
        QCOMPARE(w->Records->textColour(3, QStringLiteral("-5.00")), QColor(0, 0, 0));
        QCOMPARE(w->Records->side(3), Qt::AlignRight);
        QCOMPARE(w->Records->side(11), Qt::AlignRight);
        QCOMPARE(w->Records->side(12), Qt::AlignLeft);
        QCOMPARE(w->Records->side(1), Qt::AlignLeft);
    }

    // The settings are tab-separated and the fourth field is the text size. Fractions are cut off,
    // so 10.9 opens at 10; a missing or unreadable field falls back to 12.
    void opensAtTheListTextSize_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("size");
        QTest::newRow("no settings") << "" << 12;
        QTest::newRow("14") << "10\t10\t800\t14\t600" << 14;
        QTest::newRow("10.9") << "10\t10\t800\t10.9" << 10;
        QTest::newRow("no field 4") << "10\t10\t800" << 12;
        QTest::newRow("not a number") << "10\t10\t800\tbig" << 12;
    }
    void opensAtTheListTextSize() {
        QFETCH(QString, settings);
        QFETCH(int, size);
        // Has to be set before the window is shown, since the size under test is the one it opens
        // with.
        LedgerWindow::instance()->windowSettings = settings;
        PayReport* w = shownReport();
        QCOMPARE(w->Records->listText(), size);
        // Rows `size` + 8 high, taller only where the face would be cut.
        const int face = QFontMetrics(w->Records->font()).height() + 4;
        // At size 12 a row is 20 high, or the font's height plus 4 if that is more. Both the
        // default and a real row are checked, because a row can be given a height of its own.
        QCOMPARE(w->Records->verticalHeader()->defaultSectionSize(), std::max(size + 8, face));
        QCOMPARE(w->Records->rowHeight(0), std::max(size + 8, face));
        LedgerWindow::instance()->windowSettings.clear();
    }

    // One press goes from 12 to 14. Five presses down from there must end exactly on the smallest
    // size and ten up from that exactly on the largest, so the steps stop at the bounds.
    void arrowsStepTheTextSize() {
        PayReport* w = shownReport();
        QCOMPARE(w->Records->listText(), 12);
        w->UpDownArrows1_UpPressed();
        QCOMPARE(w->Records->listText(), 14);
        QVERIFY(w->Records->rowHeight(0) >= QFontMetrics(w->Records->font()).height());
        for (int i = 0; i < 5; ++i)
            w->UpDownArrows1_DownPressed();
        QCOMPARE(w->Records->listText(), SmallestListText);
        for (int i = 0; i < 10; ++i)
            w->UpDownArrows1_UpPressed();
        QCOMPARE(w->Records->listText(), LargestListText);
    }

    // Every heading and cell shows whole at the opening size and the largest, long names
    // and large negative amounts included.
    void nothingIsCut_data() {
        QTest::addColumn<int>("steps");
        QTest::newRow("opening size") << 0;
        QTest::newRow("largest size") << 6;
    }
    void nothingIsCut() {
        QFETCH(int, steps);
        PayJournalReport r = annReport();
        // Inserted at the front, the wide rows are the ones in view, with far more of them than
        // fit at once. The totals no longer add up, which doesn't matter as only widths are
        // checked.
        for (int i = 0; i < 300; ++i)
            r.rows.insert(0, payLine("12/28/2024", "Maximiliana Wolfeschlegelstein-Hausenberger", "100042",
                                     {"123456.78", "-23456.78", "7654.32", "1790.12", "-3456.78", "-999.99",
                                      "-5000.00", "-1234.56", "-88888.88", "12345.67"}));
        PayReport* w = shownReport(r);
        // The size changes after the report is shown, so the columns have to be fitted again on
        // each step, not just when the rows are filled in.
        for (int i = 0; i < steps; ++i)
            w->UpDownArrows1_UpPressed();
        // The name gives way to the figures where the window is as wide as the screen.
        QCOMPARE(cutCell(w->Records, {1}), QString());
        for (QLabel* l : {w->EntityField, w->ReportName})
            QVERIFY(l->width() >= l->fontMetrics().horizontalAdvance(l->text()));
    }

    void exportWritesWhatTheListShows() {
        TempAppData data;
        FileChooserStub files;
        PayReport* w = shownReport(monthReport());
        const QString path = data.path(QStringLiteral("january.txt"));
        // The chooser's answer is queued before the click, which asks for it at once.
        files.queue(path);
        w->ExportButton->click();
        QCOMPARE(files.suggestedSeen, QStringList{QStringLiteral("Payroll-Jan")});
        QCOMPARE(files.filtersSeen, QStringList{QStringLiteral("TEXT")});
        // Skipping empty parts drops the piece after a closing line break. Lines with empty cells
        // survive, as they still hold tabs.
        const QStringList lines = readFile(path).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        // Export keeps amounts as listed, two decimals included, and an empty cell becomes nothing
        // between two tabs. Copy treats both differently.
        QCOMPARE(lines.at(0),
                 QStringLiteral("1/5/2024\tAnn Lee\t0042\t600.00\t60.00\t28.50\t8.70\t12.00\t\t\t12.50"
                                "\t478.30\t25.00"));
        QCOMPARE(lines.at(2),
                 QStringLiteral("\t\t\t1200.00\t120.00\t57.00\t17.40\t24.00\t5.00\t0.00\t12.50\t951.60"
                                "\t25.00"));
        QCOMPARE(w->windowTitle(), QStringLiteral("january.txt"));
        QCOMPARE(w->Document, path);

        // Cancelled twice: nothing written, the title of the export kept.
        QFile::remove(path);
        // One cancel for the menu command and one for the button. The file was removed first, so
        // its absence afterwards shows that neither wrote it.
        files.queue(QString());
        files.queue(QString());
        QVERIFY(w->handleMenu(QStringLiteral("FileExport")));
        w->ExportButton->click();
        QVERIFY(!QFile::exists(path));
        QCOMPARE(w->windowTitle(), QStringLiteral("january.txt"));
        QCOMPARE(w->Document, path);
    }

    void copyPutsPlainAmountsOnTheClipboard() {
        PayReport* w = shownReport();
        // Known text is put there first, so a copy that did nothing can't pass on what an earlier
        // test left behind.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QVERIFY(w->handleMenu(QStringLiteral("EditCopy")));
        const QStringList lines = QApplication::clipboard()->text().split(u'\r');
        QCOMPARE(lines.size(), 3);
        // Rows are parted by carriage returns. Trailing zeros go, so 28.50 becomes 28.5, and an
        // empty amount becomes one space. In the totals row below, the three empty leading cells
        // stay empty and 0.00 stays as it is.
        QCOMPARE(lines.at(0),
                 QStringLiteral("1/5/2024\tAnn Lee\t0042\t600\t60\t28.5\t8.7\t12\t \t \t12.5\t478.3\t25"));
        QCOMPARE(lines.at(2), QStringLiteral("\t\t\t1200\t120\t57\t17.4\t24\t5\t0.00\t12.5\t951.6\t25"));
        // Parentheses mean a negative amount: the dollar sign, the space and the zero decimals go,
        // leaving -12.
        QCOMPARE(PayReport::fixedFormat(QStringLiteral("($ 12.00)")), QStringLiteral("-12"));
    }

    void doubleClickCallsAPaycheckBack() {
        addEmployee(employee(QStringLiteral("Ann Lee")));
        // Date, name and number match row 1 of the sample report, the row double-clicked below.
        addPaycheck(QStringLiteral("1/12/2024"), QStringLiteral("Ann Lee"), QStringLiteral("0043"),
                    {{PayCell::Gross, QStringLiteral("600.00")}, {PayCell::Net, QStringLiteral("473.30")}});
        PayReport* w = shownReport();
        // The totals row has no paycheck: the window stays.
        w->Records->setListIndex(2);
        w->Records_DoublePressed();
        QVERIFY(PayReport::isOpen());
        QVERIFY(!PayEntry::isOpen());
        w->Records->setListIndex(1);
        // Raises the list's signal instead of calling the handler as for the totals row, so the
        // connection between the two is tested as well.
        Q_EMIT w->Records->doublePressed(1);
        spin();
        QVERIFY(!PayReport::isOpen());
        QVERIFY(PayEntry::isOpen());
    }

    void payrollCommandsCloseTheWindowFirst_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Journal") << "PayrollJournal" << true;
        QTest::newRow("Quarterly") << "PayrollQuarterly" << true;
        QTest::newRow("Post Month") << "PayrollPostMonth" << false;
    }
    void payrollCommandsCloseTheWindowFirst() {
        QFETCH(QString, item);
        QFETCH(bool, closes);
        PendingWindows& open = pendingWindows();
        // A reference, so that the stub replaces the slot the menu command really calls. Any item
        // other than the first two falls through to `monthEntry`; a new data row needs its own
        // case here.
        std::function<void()>& slot = item == u"PayrollJournal"     ? open.payrollJournalReport
                                      : item == u"PayrollQuarterly" ? open.quarterlyReport
                                                                    : open.monthEntry;
        SlotStub stub(slot);
        PayReport* w = shownReport();
        QVERIFY(w->handleMenu(item));
        QCOMPARE(stub.runs, 1);
        // Recorded while the routine ran, so it shows the order: for Journal and Quarterly the
        // window was already gone by then. The next check covers the state after the command.
        QCOMPARE(stub.windowOpen, !closes);
        QCOMPARE(PayReport::isOpen(), !closes);
    }

    void employeesClosesTheWindowBeforeTheRoster() {
        PayReport* w = shownReport();
        QStringList said;
        // Arranged before the menu call because the message is modal and would hold it. The fresh
        // book has no payroll, so the command ends in that message, with the window already
        // closed.
        answerRecording(QStringLiteral("OKButton"), &said);
        QVERIFY(w->handleMenu(QStringLiteral("PayrollEmployees")));
        QVERIFY(!PayReport::isOpen());
        QCOMPARE(said, (QStringList{"No payroll has been added to this file.", ""}));
    }

    void menusFollowTheWindowTitle() {
        LedgerWindow* main = LedgerWindow::instance();
        PayReport* w = shownReport(monthReport());
        MainMenuBar* bar = w->ownMenuBar();
        QVERIFY(bar);
        // Everything is switched off first, so what is on afterwards was switched on by
        // `menuBarSelected`. The names come back in the order of the list here, and a command
        // missing from that list goes unnoticed.
        auto enabledAfter = [&] {
            for (QAction* a : bar->commands())
                a->setEnabled(false);
            for (const char* name : {"ReportPayroll"})
                bar->item(QString::fromLatin1(name))->setEnabled(false);
            w->menuBarSelected(*bar);
            QStringList on;
            for (const char* name : {"FileClose", "FileSave", "FileSaveAs", "FilePageSetup", "FilePrint",
                                     "EditCopy", "ReportPayroll", "PayrollEmployees"})
                if (bar->item(QString::fromLatin1(name))->isEnabled()) on.append(QString::fromLatin1(name));
            return on;
        };
        // The title decides: "Payroll Report" allows printing and copying, "Payroll Journal"
        // allows saving and the payroll menus instead, and an exported file's name leaves just
        // closing. `FileSave` also needs unsaved changes in the ledger.
        QCOMPARE(enabledAfter(), (QStringList{"FileClose", "FilePageSetup", "FilePrint", "EditCopy"}));
        w->showReport(annReport(), QString());
        main->setChanged(false);
        QCOMPARE(enabledAfter(),
                 (QStringList{"FileClose", "FileSaveAs", "ReportPayroll", "PayrollEmployees"}));
        main->setChanged(true);
        QCOMPARE(enabledAfter(),
                 (QStringList{"FileClose", "FileSave", "FileSaveAs", "ReportPayroll", "PayrollEmployees"}));
        main->setChanged(false);
        w->setWindowTitle(QStringLiteral("january.txt"));
        QCOMPARE(enabledAfter(), QStringList{QStringLiteral("FileClose")});
        // Every command the window takes is handled here, none left to the application.
        for (const char* name :
             {"PayrollQuarterly", "PayrollPostMonth", "PayrollJournal", "PayrollEmployees", "FileSaveAs",
              "FileSave", "FilePrint", "FilePageSetup", "FileExport", "FileClose", "EditCopy"})
            QVERIFY2(w->hasMenuHandler(QString::fromLatin1(name)), name);
        // Kept for the end, since it closes the window the checks above work on.
        QVERIFY(w->handleMenu(QStringLiteral("FileClose")));
        QVERIFY(!PayReport::isOpen());
    }
};

// The class is declared in a source file, so its moc output has to be included after it, or its
// meta-object would be missing at link time.
KESTOL_TEST(PayReportTest)
#include "PayReportTest.moc"
