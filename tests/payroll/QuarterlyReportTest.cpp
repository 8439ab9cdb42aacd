/*
 * Drives the quarterly payroll report from its dialog to the window, the exported file, the
 * clipboard and the printed pages. Before each test, init gives a fresh book and a working year of
 * 2024. A test then adds paychecks, queues the dialog's answer and only afterwards calls
 * quarterlyReport, because that call waits for the dialog; secondQuarter wraps the last two steps.
 * The main window, its book and the report window are shared, so cleanup closes what a test left
 * open.
 */
#include "PayrollFixture.h"

#include "book/Book.h"
#include "book/PaycheckAdvice.h"
#include "book/QuarterlyPayroll.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "payroll/PayEntry.h"
#include "payroll/QtrReport.h"
#include "payroll/QuarterlyDialog.h"
#include "support/FormChecks.h"
#include "support/Harness.h"
#include "ui/ListBox.h"
#include "ui/UpDownArrows.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace payrolltest;

namespace {
// Prefs with ten fields, as books saved before the employee rate existed keep them.
const QString TenFields = QStringLiteral("1.5\t5\t6.2\t137700\t1.45\t0.6\t7000\t2.7\t9000\t12-3456789");

// A small payroll of 2024: Ann in the first two quarters, Bo in the second, a paycheck
// without a name in the second.
void smallPayroll() {
    // Second-quarter gross is 1,000.00 + 500.00 + 100.00 = 1,600.00, which the tax lines are
    // checked against. Ann's paycheck of 2/2 lies in the first quarter, so it shows up only if the
    // quarter's limits are not kept.
    addEmployee(employee(QStringLiteral("Ann Lee"), QStringLiteral("012-34-5678")));
    addEmployee(employee(QStringLiteral("Bo Chan"), QStringLiteral("123456789")));
    addPaycheck("2/2/2024", "Ann Lee", "101", {{PayCell::Gross, "1000.00"}, {PayCell::Federal, "100.00"}});
    addPaycheck("4/5/2024", "Ann Lee", "102",
                {{PayCell::Gross, "1000.00"},
                 {PayCell::Federal, "150.00"},
                 {PayCell::EIC, "20.00"},
                 {PayCell::RegHours, "40"}});
    addPaycheck("5/5/2024", "Bo Chan", "103",
                {{PayCell::Gross, "500.00"}, {PayCell::RegHours, "38.5"}, {PayCell::OTHours, "2"}});
    addPaycheck("6/5/2024", "", "104", {{PayCell::Gross, "100.00"}});
}

// Answers the quarter dialog: the quarter item chosen, then Report.
void chooseQuarter(int item) {
    // This only queues the answer, so it has to come before the call that opens the dialog. The
    // item counts from zero: 1 is the second quarter and 3 the fourth. It is captured by value,
    // since the lambda runs after this function has returned.
    whenModal([item](QWidget* w) {
        auto* d = qobject_cast<QuarterlyDialog*>(w);
        QVERIFY(d);
        d->PopupMenu1->setCurrentIndex(item);
        click(d, QStringLiteral("QueryButton"));
    });
}

QVector<QStringList> shownRows(const QtrReport* w) {
    QVector<QStringList> rows;
    for (int r = 0; r < w->Statement->rowCount(); ++r)
        rows.append(w->Statement->model()->row(r).cells);
    return rows;
}

// A file that cannot be opened gives empty bytes, so the caller's line count fails instead of the
// read.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QtrReport* secondQuarter() {
    chooseQuarter(1);
    pendingWindows().quarterlyReport();
    return QtrReport::existing();
}
} // namespace

class QuarterlyReportTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The book is replaced first, since the preferences and the changed mark are set on the new
    // one. The mark is cleared last, so that tests which compare Changed start from an unmodified
    // book.
    void init() {
        freshBook();
        LedgerWindow* main = LedgerWindow::instance();
        // Name and address are parted by a tab; the report heading shows only the name.
        main->entityData = QStringLiteral("Kestol Trading\t1 Main St");
        main->book().PayPrefs = TenFields;
        main->selectedYear = 2024;
        main->book().setChanged(false);
    }
    void cleanup() {
        // Fails a test whose queued dialog answer was never used, that is, whose dialog did not
        // open.
        QCOMPARE(pendingModalActions(), 0);
        closeOpen({QtrReport::existing(), QuarterlyDialog::existing()});
        closePayrollWindows();
    }

    void aBookWithoutPayrollIsRefused() {
        QStringList said;
        // With neither employees nor paychecks the command ends in a message, which this answers
        // with OK and records. The quarter dialog must not open at all, so no answer is queued for
        // it.
        answerRecording(QStringLiteral("OKButton"), &said);
        pendingWindows().quarterlyReport();
        QCOMPARE(said, (QStringList{"No payroll has been added to this file.", ""}));
        QVERIFY(!QuarterlyDialog::existing());
        QVERIFY(!QtrReport::existing());
    }

    void cancellingChangesNothingButTheSteppedYear() {
        smallPayroll();
        whenModal([](QWidget* w) {
            auto* d = qobject_cast<QuarterlyDialog*>(w);
            QCOMPARE(d->ReportYear->text(), QStringLiteral("2024"));
            QCOMPARE(d->ReportRef, QStringLiteral("1"));
            QVERIFY(d->QueryButton->isDefault());
            d->UpDownArrows1->upButton()->click();
            d->UpDownArrows1->upButton()->click();
            d->UpDownArrows1->downButton()->click();
            QCOMPARE(d->ReportYear->text(), QStringLiteral("2025"));
            // The fourth quarter is chosen and then dropped for the second, so ReportRef has to
            // follow the last choice. It holds the quarter as text counted from one, one more than
            // the item's index.
            d->PopupMenu1->setCurrentIndex(3);
            d->PopupMenu1->setCurrentIndex(1);
            QCOMPARE(d->ReportRef, QStringLiteral("2"));
            QTest::keyClick(d, Qt::Key_Escape);
        });
        pendingWindows().quarterlyReport();
        QVERIFY(!QtrReport::existing());
        QVERIFY(!QuarterlyDialog::existing());
        LedgerWindow* main = LedgerWindow::instance();
        // Two steps up and one down from 2024 give 2025, which stays the working year after
        // Escape. The preferences and the changed mark are as they were.
        QCOMPARE(main->selectedYear, 2025);
        QCOMPARE(main->book().PayPrefs, TenFields);
        QVERIFY(!main->Changed);

        // The close box cancels too; the next dialog starts on the first quarter.
        whenModal([](QWidget* w) {
            // The dialog cancelled before was left on the second quarter, so starting at 1 shows
            // that the choice is not carried over.
            QCOMPARE(qobject_cast<QuarterlyDialog*>(w)->ReportRef, QStringLiteral("1"));
            QCOMPARE(qobject_cast<QuarterlyDialog*>(w)->PopupMenu1->currentIndex(), 0);
            pressCloseBox(w);
        });
        pendingWindows().quarterlyReport();
        QVERIFY(!QtrReport::existing());
    }

    void theReportShowsTheQuarterOfTheWorkingYear() {
        smallPayroll();
        QtrReport* w = secondQuarter();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Payroll Quarterly"));
        QCOMPARE(w->EntityField->text(), QStringLiteral("Kestol Trading"));
        QCOMPARE(w->ReportName->text(), QStringLiteral("Payroll Quarterly Report for Quarter 2"));
        QCOMPARE(w->TheReport, QStringLiteral("Quarterly-Qtr2"));
        LedgerWindow* main = LedgerWindow::instance();
        const QVector<QStringList> rows = shownRows(w);
        // Ties the window to the calculation by asking quarterlyPayroll for the same quarter and
        // year. The literal rows below then pin the calculation itself, so an error common to both
        // sides still shows.
        QCOMPARE(rows,
                 quarterlyPayroll(*main->book().PayJnl, *main->book().employees, TenFields, 2, 2024).rows());
        // Row 0 is blank, so the employees start at row 1. Ann's 1,000.00 is the April paycheck
        // alone.
        QCOMPARE(rows.at(1), QStringList({"Ann Lee", "012-34-5678", "40.00", "1000.00", ""}));
        QCOMPARE(rows.at(2), QStringList({"Bo Chan", "123456789", "40.50", "500.00", ""}));
        // A paycheck without a name keeps its wages in the report under a row of its own. Without
        // it the employees would add up to 1,500.00 and not to the 1,600.00 taxed below.
        QCOMPARE(rows.at(3), QStringList({"(no name)", "", "0.00", "100.00", ""}));
        // The ten-field preferences are read with the employee rate of the employer, and
        // kept as they were.
        QVERIFY(rows.contains(QStringList({"FICA Wages and Tax", "1600.00", "0.124", "198.40", ""})));
        QCOMPARE(main->book().PayPrefs, TenFields);
        QVERIFY(!main->Changed);
        QVERIFY(!QuarterlyDialog::existing());

        // The same report again, the window still open: the same list, nothing left over.
        chooseQuarter(1);
        pendingWindows().quarterlyReport();
        // The open window is filled again rather than a second one made, so the pointer is the
        // same.
        QCOMPARE(QtrReport::existing(), w);
        QCOMPARE(shownRows(w), rows);
        // A click on a heading does not reorder the rows.
        QTest::mouseClick(w->Statement->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(w->Statement->columnViewportPosition(3) + 5, 5));
        QCOMPARE(shownRows(w), rows);
    }

    // The tax lines have headings of their own in the list, shaded as headings, right
    // below the employees: their wages, rates and amounts do not stand under "SSN",
    // "Hours" and "Wages".
    void theTaxLinesStandUnderTheirOwnHeadings() {
        smallPayroll();
        QtrReport* w = secondQuarter();
        QVERIFY(w);
        const QVector<QStringList> rows = shownRows(w);
        // A blank row parts the three employees in rows 1 to 3 from the tax lines. QStringList(5)
        // is five empty strings, not a list holding a 5.
        QCOMPARE(rows.at(4), QStringList(5));
        QCOMPARE(rows.at(5), QStringList({"Quarter Totals", "Taxable Wages", "Rate", "Amount", ""}));
        QCOMPARE(rows.at(6).value(0), QStringLiteral("Total Wages"));
        QCOMPARE(w->Statement->band(5), QColor(225, 230, 230));
        for (int r : {0, 1, 4, 6})
            QCOMPARE(w->Statement->band(r), QColor(Qt::white));
    }

    // Each month's federal liability is that month's withholding and its 15.3 % of
    // taxes, summed exactly and rounded once; the quarter's is the three shown months.
    void eachMonthsLiabilityIsRoundedOnceFromItsOwnPaychecks() {
        addEmployee(employee(QStringLiteral("Ann Lee"), QStringLiteral("012-34-5678")));
        // 100 + 1,001.55 x 15.3 % = 253.23715; 200 + the same; 300 + 1,002.35 x 15.3 % =
        // 453.35955. The quarter's taxes as the report shows them, 372.68 + 87.16, less the
        // first two months would make December 453.37.
        addPaycheck("10/11/2024", "Ann Lee", "201",
                    {{PayCell::Gross, "1001.55"}, {PayCell::Federal, "100.00"}});
        addPaycheck("11/8/2024", "Ann Lee", "202",
                    {{PayCell::Gross, "1001.55"}, {PayCell::Federal, "200.00"}});
        addPaycheck("12/6/2024", "Ann Lee", "203",
                    {{PayCell::Gross, "1002.35"}, {PayCell::Federal, "300.00"}});
        chooseQuarter(3);
        pendingWindows().quarterlyReport();
        QtrReport* w = QtrReport::existing();
        QVERIFY(w);
        QMap<QString, QString> shown;
        for (const QStringList& row : shownRows(w))
            shown.insert(row.value(0), row.value(3));
        QCOMPARE(shown.value(QStringLiteral("First Month's Federal Liability")), QStringLiteral("253.24"));
        QCOMPARE(shown.value(QStringLiteral("Second Month's Federal Liability")), QStringLiteral("353.24"));
        QCOMPARE(shown.value(QStringLiteral("Third Month's Federal Liability")), QStringLiteral("453.36"));
        // The three months as shown add up to it: 253.24 + 353.24 + 453.36 = 1,059.84.
        QCOMPARE(shown.value(QStringLiteral("Total Federal Liability for the Quarter")),
                 QStringLiteral("1059.84"));
    }

    void withoutAWorkingYearTheSelectedPaycheckGivesIt() {
        smallPayroll();
        addPaycheck("5/1/2023", "Ann Lee", "90", {{PayCell::Gross, "700.00"}});
        LedgerWindow* main = LedgerWindow::instance();
        main->selectedYear = 0;
        // The 2023 paycheck was added last, so it is the last row. Selecting it is what gives the
        // report its year once the working year is 0.
        main->PayJnl->setListIndex(main->PayJnl->rowCount() - 1);
        QtrReport* w = secondQuarter();
        // The year found becomes the working year. May 2023 lies in the second quarter asked for,
        // so Ann's 700.00 is shown and none of her 2024 wages.
        QCOMPARE(main->selectedYear, 2023);
        QCOMPARE(w->Statement->cell(1, 0), QStringLiteral("Ann Lee"));
        QCOMPARE(w->Statement->cell(1, 3), QStringLiteral("700.00"));
    }

    // Without a working year the dialog shows the year the report will cover, as the
    // payroll journal's criteria dialog does, and its arrows step from there.
    void withoutAWorkingYearTheDialogShowsTheReportYear() {
        smallPayroll();
        LedgerWindow* main = LedgerWindow::instance();
        main->selectedYear = 0;
        // With neither a working year nor a selected paycheck, the dialog falls back on today's
        // year.
        main->PayJnl->setListIndex(-1);
        QString shown, stepped;
        // Capturing by reference works because the lambda runs inside quarterlyReport below, while
        // shown and stepped are still alive.
        whenModal([&](QWidget* w) {
            auto* d = qobject_cast<QuarterlyDialog*>(w);
            shown = d->ReportYear->text();
            d->UpDownArrows1->downButton()->click();
            stepped = d->ReportYear->text();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        pendingWindows().quarterlyReport();
        const int thisYear = QDate::currentDate().year();
        QCOMPARE(shown, QString::number(thisYear));
        QCOMPARE(stepped, QString::number(thisYear - 1));
        QCOMPARE(main->selectedYear, thisYear - 1);
    }

    void theDialogShowsWhole_data() {
        QTest::addColumn<int>("points"); // the screen's text size; 0 for the default
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 16;
    }
    void theDialogShowsWhole() {
        QFETCH(int, points);
        // Made before the dialog opens and kept as a named local, so the text size is in force
        // while the dialog is measured.
        const ScreenTextSize size(points);
        smallPayroll();
        QStringList cut;
        whenModal([&](QWidget* w) {
            auto* d = qobject_cast<QuarterlyDialog*>(w);
            // The arrows are pictures, not captions.
            cut = cutTexts(d, {d->UpDownArrows1->upButton(), d->UpDownArrows1->downButton()});
            QTest::keyClick(d, Qt::Key_Escape);
        });
        pendingWindows().quarterlyReport();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u',')));
    }

    void exportWritesTheShownCells() {
        TempAppData data;
        smallPayroll();
        QtrReport* w = secondQuarter();
        FileChooserStub chooser;
        const QString path = data.path(QStringLiteral("Quarterly-Qtr2.txt"));
        chooser.queue(path);
        click(w, QStringLiteral("ExportButton"));
        QCOMPARE(chooser.suggestedSeen, QStringList{QStringLiteral("Quarterly-Qtr2")});
        QCOMPARE(chooser.filtersSeen, QStringList{QStringLiteral("TEXT")});
        const QList<QByteArray> lines = fileBytes(path).split('\n');
        // Each row ends with a line feed, so splitting leaves one empty piece after the last.
        QCOMPARE(lines.size(), w->Statement->rowCount() + 1);
        // Four cells to a line: the fifth column is left out, and the amounts keep the form shown,
        // such as 40.00 and (20.00), unlike in a copy.
        QCOMPARE(lines.at(0), QByteArray("\t\t\t"));
        QCOMPARE(lines.at(1), QByteArray("Ann Lee\t012-34-5678\t40.00\t1000.00"));
        QVERIFY(lines.contains("Advanced Earned Income Credit\t\t\t(20.00)"));
        QVERIFY(lines.contains("FUTA Wages and Tax\t1600.00\t0.006\t9.60"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Quarterly-Qtr2.txt"));
        QCOMPARE(w->Document, path);

        // Cancelled from the menu: nothing changes.
        chooser.queue(QString());
        // An empty path stands for a cancelled chooser. The command still counts as handled, while
        // the title and Document keep the earlier export.
        QVERIFY(w->handleMenu(QStringLiteral("FileExport")));
        QCOMPARE(w->windowTitle(), QStringLiteral("Quarterly-Qtr2.txt"));
        QCOMPARE(w->Document, path);
    }

    void copyTurnsOnlyAmountsAndRatesIntoNumbers_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("copied");
        QTest::newRow("credit") << "(123.45)"
                                << "-123.45";
        QTest::newRow("hours") << "40.00"
                               << "40";
        QTest::newRow("rate") << "0.124"
                              << "0.124";
        // A percentage is divided by 100: 12.5% becomes 0.125.
        QTest::newRow("percent") << "12.5%"
                                 << "0.125";
        QTest::newRow("zero") << "0.00"
                              << "0.00";
        // A bracketed zero is copied like an empty cell, as one space, while a plain 0.00 keeps
        // its text.
        QTest::newRow("bracketed zero") << "(0.00)"
                                        << " ";
        QTest::newRow("empty") << ""
                               << " ";
        QTest::newRow("SSN") << "123-45-6789"
                             << "123-45-6789";
        // Nine digits look like a number, but turning 012345678 into one would drop the leading
        // zero.
        QTest::newRow("SSN without dashes") << "012345678"
                                            << "012345678";
        QTest::newRow("name with a number") << "3M Supply"
                                            << "3M Supply";
    }
    void copyTurnsOnlyAmountsAndRatesIntoNumbers() {
        QFETCH(QString, cell);
        QFETCH(QString, copied);
        QCOMPARE(QtrReport::fixedFormat(cell), copied);
    }

    void copyKeepsTheSsnWhole() {
        smallPayroll();
        QtrReport* w = secondQuarter();
        QVERIFY(w->handleMenu(QStringLiteral("EditCopy")));
        const QStringList lines = QApplication::clipboard()->text().split(u'\n');
        // Rows are joined with line feeds and none follows the last, so the count equals the rows,
        // without the extra piece of the export. All five columns are copied, empty cells as a
        // space.
        QCOMPARE(lines.size(), w->Statement->rowCount());
        QCOMPARE(lines.at(0), QStringLiteral("\t \t \t \t "));
        QCOMPARE(lines.at(1), QStringLiteral("Ann Lee\t012-34-5678\t40\t1000\t "));
        QCOMPARE(lines.at(2), QStringLiteral("Bo Chan\t123456789\t40.5\t500\t "));
        QVERIFY(lines.contains(QStringLiteral("Advanced Earned Income Credit\t \t \t-20\t ")));
        QVERIFY(lines.contains(QStringLiteral("FICA Wages and Tax\t1600\t0.124\t198.4\t ")));
    }

    // A long company name and employee name print whole, going on over further lines of
    // the heading and the row, on the page and clear of the figures.
    void longTextsPrintWhole_data() {
        QTest::addColumn<int>("paychecks");
        QTest::newRow("one page") << 3;
        QTest::newRow("several pages") << 70;
    }
    void longTextsPrintWhole() {
        QFETCH(int, paychecks);
        TempAppData data;
        const QString& company = LongCompanyName;
        LedgerWindow::instance()->entityData = company + QStringLiteral("\t1 Main St");
        const QString& name = LongEmployeeName;
        // Odd numbers get the long name with the number added and even ones a short name, so the
        // names all differ and long and short rows alternate. None is added with addEmployee; a
        // paycheck alone is enough for a row.
        for (int i = 1; i <= paychecks; ++i)
            addPaycheck("4/5/2024",
                        i % 2 ? name + u' ' + QString::number(i) : QStringLiteral("Employee %1").arg(i),
                        QString::number(200 + i), {{PayCell::Gross, "1000.00"}, {PayCell::RegHours, "40"}});
        QtrReport* w = secondQuarter();
        // Set up before printReport, so that the printout lands in this file, which is then read
        // back.
        PdfTarget pdf(data.path(QStringLiteral("quarterly.pdf")));
        QVERIFY(w->printReport());
        const QStringList faults = pdf.notPrintedWhole({company, name});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
        QCOMPARE(pdf.unnumberedPages(), QList<int>());
    }

    void printoutRunsOverSeveralPages() {
        TempAppData data;
        for (int i = 1; i <= 70; ++i)
            addPaycheck("4/5/2024", QStringLiteral("Employee %1").arg(i), QString::number(200 + i),
                        {{PayCell::Gross, "1000.00"}, {PayCell::RegHours, "40"}});
        QtrReport* w = secondQuarter();
        PdfTarget pdf(data.path(QStringLiteral("quarterly.pdf")));
        QVERIFY(w->printReport());
        QVERIFY(pdf.pageCount() >= 2);
        // The text, page numbers and margins are gathered before the cancelled print and compared
        // after it. A margin of 36 points is half an inch, at 72 points to the inch.
        const QString text = pdf.text();
        const QList<int> unnumbered = pdf.unnumberedPages();
        const QStringList outside = pdf.wordsOutside(QMarginsF(36, 36, 36, 36));
        // A cancelled printer dialog prints nothing.
        PrintDialogStub dialog;
        dialog.queue(false);
        QVERIFY(!w->printReport());
        QCOMPARE(dialog.shown, 1);
        // The printout last, so one that cannot be read leaves the cancel judged.
        QCOMPARE(text.count(QStringLiteral("Payroll Quarterly Report for Quarter 2")), pdf.pageCount());
        QVERIFY(text.contains(QStringLiteral("Employee 70")));
        QVERIFY(text.contains(QStringLiteral("FUTA Wages and Tax")));
        // Every page numbered at its foot, every word half an inch inside the paper's edges.
        QCOMPARE(unnumbered, QList<int>());
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u"; ")));
    }

    void menuCommandsWhileInFront() {
        smallPayroll();
        QtrReport* w = secondQuarter();
        for (const char* item : {"FilePrint", "FilePageSetup", "FileExport", "FileClose", "EditCopy"})
            QVERIFY2(w->hasMenuHandler(QString::fromLatin1(item)), item);
        QVERIFY(w->handleMenu(QStringLiteral("FileClose")));
        // Lets pending events run before asking whether the report is gone; the main window must
        // outlive it.
        spin();
        QVERIFY(!QtrReport::existing());
        QVERIFY(LedgerWindow::existing());
    }

    void nothingIsCut_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("default text size") << 0;
        QTest::newRow("largest text size") << 18;
    }
    void nothingIsCut() {
        QFETCH(int, size);
        LedgerWindow* main = LedgerWindow::instance();
        // The fourth tab-separated setting carries the list's point size, as the font check below
        // shows; size 0 leaves the settings empty for the default.
        main->windowSettings = size ? QStringLiteral("0\t0\t0\t%1\t0").arg(size) : QString();
        main->entityData =
            QStringLiteral("Kestol Trading and Provisioning Company of the Greater Dayton Area");
        smallPayroll();
        // A long name, a nine-digit wage and a negative withholding put very wide texts into the
        // list.
        addPaycheck("4/9/2024", "Maximiliana Featherstonehaugh-Abernathy", "105",
                    {{PayCell::Gross, "123456789.25"}, {PayCell::Federal, "-1.00"}});
        QtrReport* w = secondQuarter();
        spin();
        if (size) QCOMPARE(w->Statement->font().pointSize(), size);
        // The line's caption gives way to the figures where the window is as wide as the
        // screen.
        QCOMPARE(cutCell(w->Statement, {0}), QString());
        for (QLabel* label : {w->EntityField, w->ReportName})
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
        // The fifth column takes no width on screen, though the model's rows and a copy include
        // it.
        QVERIFY(w->Statement->isColumnHidden(4));
    }
};

KESTOL_TEST(QuarterlyReportTest)
#include "QuarterlyReportTest.moc"
