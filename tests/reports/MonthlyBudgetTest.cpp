#include "ReportFixture.h"
#include "support/FiguresLeft.h"

#include "accounts/Chart.h"
#include "app/MenuBar.h"
#include "app/Platform.h"
#include "reports/budget/BudgetDialog.h"
#include "reports/budget/MonthlyBudget.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <tuple>

namespace {
// March of a small business, with a row of February, a balance sheet row and a folio
// that take no part in March's budget.
const RowBook March{
    {"Sales", "3/4/2024", "Counter", "4010", "", "500.00", "Sales", "Sales"},
    {"General", "3/9/2024", "Return", "4010", "20.00", "", "General", "Sales"},
    {"Purchases", "3/6/2024", "Stock", "5100", "150.00", "", "Purchases", "Goods"},
    {"Cash", "3/5/2024", "Landlord", "6100", "700.00", "", "Bank", "Rent"},
    {"Cash", "3/20/2024", "Bank", "9100", "100.00", "", "Bank", "Bank Charges"},
    {"Cash", "3/1/2024", "Owner", "3010", "", "5000.00", "Bank", "Owner's Capital"},
    {"General", "3/8/2024", "Truck", "1500", "2000.00", "", "General", "Equipment"},
    {"Cash", "2/8/2024", "Landlord", "6100", "999.00", "", "Bank", "Rent"},
    {"Folios", "3/8/2024", "Job", "4010", "", "77.00", "Folios", "Sales"},
};

// The chart: account, title, budget; 6100 twice, the upper row first.
const QList<std::array<const char*, 3>> MarchChart{
    {"1500", "Equipment", ""},        {"3010", "Owner's Capital", ""}, {"4010", "Sales", "6000"},
    {"5100", "Goods", "1200"},        {"6100", "Rent", "6000"},        {"6100", "Rent (old)", "9999"},
    {"9100", "Bank Charges", "1200"},
};

const QStringList MarchRows{
    "",
    "4010|Sales|$ 6,000.00|$ 500.00|$ 480.00|$ (20.00)",
    "|Net Revenue|$ 6,000.00|$ 500.00|$ 480.00|$ (20.00)",
    "",
    "5100|Goods|$ 1,200.00|$ 100.00|$ 150.00|$ (50.00)",
    "|Cost of Goods Sold|$ 1,200.00|$ 100.00|$ 150.00|$ (50.00)",
    "",
    "|Gross Margin|$ 4,800.00|$ 400.00|$ 330.00|$ (70.00)",
    "",
    "6100|Rent|$ 6,000.00|$ 500.00|$ 700.00|$ (200.00)",
    "|Operating Expenses|$ 6,000.00|$ 500.00|$ 700.00|$ (200.00)",
    "",
    "|Operating Income|$ (1,200.00)|$ (100.00)|$ (370.00)|$ (270.00)",
    "",
    "9100|Bank Charges|$ 1,200.00|$ 100.00|$ (100.00)|$ (200.00)",
    "|Other Income & Expenses|$ 1,200.00|$ 100.00|$ (100.00)|$ (200.00)",
    "",
    "|Net Income|$ 0.00|$ 0.00|$ (470.00)|$ (470.00)",
    "",
    "3010|Owner's Capital|$ 0.00|$ 0.00|$ 5,000.00|$ (5,000.00)",
};

LedgerWindow* marchBook() {
    LedgerWindow* main = LedgerWindow::instance();
    for (const auto& [number, title, budget] : MarchChart)
        main->book().chart->appendRow(ListRow{
            {QString::fromUtf8(number), QString::fromUtf8(title), QString(), QString::fromUtf8(budget)},
            false});
    loadBook(main, March);
    main->entityData = QStringLiteral("Harbor Street Bakery\t1 Harbor St");
    main->selectedYear = 2024;
    main->Changed = false;
    return main;
}

// Answers the next month dialog: the month, then Report.
void answerMonth(const QString& month) {
    whenModal([month](QWidget* w) {
        auto* d = qobject_cast<BudgetDialog*>(w);
        QVERIFY(d);
        d->PopupMenu1->setCurrentText(month);
        click(d, QStringLiteral("OKButton"));
    });
}

// The window's rows, each as its cells joined by "|", trailing empty cells dropped.
QStringList shownRows(const Monthly* w) {
    QStringList rows;
    for (int r = 0; r < w->ReportList->rowCount(); ++r)
        rows.append(joinedRow(w->ReportList->model()->row(r).cells));
    return rows;
}

// The March report shown in its window.
Monthly* marchReport() {
    LedgerWindow* main = marchBook();
    answerMonth(QStringLiteral("March"));
    main->monthlyBudget();
    Monthly* w = Monthly::existing();
    if (w) spin();
    return w;
}

QStringList chartBudgets() {
    const ListModel* chart = LedgerWindow::instance()->book().chart;
    QStringList out;
    for (int r = 0; r < chart->rowCount(); ++r)
        out.append(chart->cell(r, 0) + u' ' + chart->cell(r, 3));
    return out;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int rowOf(const Monthly* w, const QString& account) {
    for (int r = 0; r < w->ReportList->rowCount(); ++r)
        if (w->ReportList->cell(r, 0) == account) return r;
    return -1;
}

// The window in front, its editor open on Rent's annual budget (column 2) or monthly
// budget (column 3) and `typed` typed into it key by key; null when no editor opened.
QLineEdit* typedIntoRents(Monthly* w, int column, const QString& typed) {
    showInFront(w);
    if (!QTest::qWaitForWindowActive(w)) return nullptr;
    const QModelIndex cell = w->ReportList->model()->index(rowOf(w, QStringLiteral("6100")), column);
    w->ReportList->setCurrentIndex(cell);
    w->ReportList->edit(cell);
    auto* editor = w->ReportList->findChild<QLineEdit*>(QStringLiteral("CellEditor"));
    if (!editor) return nullptr;
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    return editor;
}

// Ends the typing in the budget cell's editor `how`: Tab to the next cell, a click into
// another row, Return, the window going to the back; "Print" (or anything else) ends
// nothing. False when the main window cannot be brought to the front.
bool endTyping(Monthly* w, QLineEdit* editor, const QString& how) {
    if (how == u"Tab") {
        QTest::keyClick(editor, Qt::Key_Tab);
    } else if (how == u"a click into another row") {
        const QRect other = w->ReportList->visualRect(w->ReportList->model()->index(1, 1));
        QTest::mouseClick(w->ReportList->viewport(), Qt::LeftButton, {}, other.center());
    } else if (how == u"Return") {
        QTest::keyClick(editor, Qt::Key_Return);
    } else if (how == u"the window to the back") {
        showInFront(LedgerWindow::instance());
        if (!QTest::qWaitForWindowActive(LedgerWindow::instance())) return false;
    }
    spin();
    return true;
}

// March's budget with ninety more Supplies accounts, too long for one page.
Monthly* longMarchBudget() {
    LedgerWindow* main = marchBook();
    // The rows point into the numbers' texts, which must outlive the loading.
    QList<QByteArray> numbers;
    for (int i = 0; i < 90; ++i)
        numbers.append(QByteArray::number(6200 + i));
    RowBook more;
    for (const QByteArray& number : std::as_const(numbers))
        more.append({"General", "3/15/2024", "Moved", number.constData(), "1.00", "", "General", "Supplies"});
    loadBook(main, more);
    answerMonth(QStringLiteral("March"));
    main->monthlyBudget();
    return Monthly::existing();
}

} // namespace

class MonthlyBudgetTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(); }
    void cleanup() {
        clearModalActions();
        if (Monthly* w = Monthly::existing()) w->Changed = false;
        closeAllButTheMainWindow();
        App::instance()->stopClosing = false;
        spin();
    }

    void anEmptyBookIsRefused() {
        LedgerWindow* main = LedgerWindow::instance();
        ShownWindows shown;
        QVERIFY(main->handleMenu(QStringLiteral("ReportMonthsBudget")));
        spin();
        QCOMPARE(labelText(FindMessage::instance(), QStringLiteral("StaticText1")),
                 QStringLiteral("This file is new and no transactions have been added to it."));
        QVERIFY(!shown.names.contains(QStringLiteral("BudgetDialog")));
        QVERIFY(!Monthly::existing());
    }

    // The menu command asks for the month and shows its budget against its actual
    // amounts; the month dialog and the progress window are closed after it.
    void theMenuCommandShowsTheMonth_data() {
        QTest::addColumn<bool>("progress");
        QTest::newRow("quietly") << false;
        QTest::newRow("with progress") << true;
    }
    void theMenuCommandShowsTheMonth() {
        QFETCH(bool, progress);
        LedgerWindow* main = marchBook();
        App::instance()->progressFlag = progress;
        ShownWindows shown;
        QString title;
        QString firstMonth;
        whenModal([&](QWidget* w) {
            auto* d = qobject_cast<BudgetDialog*>(w);
            QVERIFY(d);
            title = d->windowTitle();
            firstMonth = d->TimePeriod;
            d->PopupMenu1->setCurrentText(QStringLiteral("March"));
            QCOMPARE(d->TimePeriod, QStringLiteral("March"));
            click(d, QStringLiteral("OKButton"));
        });
        QVERIFY(main->handleMenu(QStringLiteral("ReportMonthsBudget")));
        spin();
        QCOMPARE(title, QStringLiteral("Monthly Budget"));
        QCOMPARE(firstMonth, QStringLiteral("January"));
        Monthly* w = Monthly::existing();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Monthly Budget"));
        QCOMPARE(w->theReport, QStringLiteral("Month's Budget"));
        QCOMPARE(w->EntityField->text(), QStringLiteral("Harbor Street Bakery"));
        QCOMPARE(w->ReportName->text(), QStringLiteral("Month's Budget:  March 2024"));
        QCOMPARE(shownRows(w), MarchRows);
        QCOMPARE(shown.names.contains(QStringLiteral("Progress")), progress);
        if (progress)
            QCOMPARE(shown.progressText.section(u'|', 0, 0),
                     QStringLiteral("Selecting transactions for the budget report..."));
        QVERIFY(!BudgetDialog::existing());
        QVERIFY(!Progress::existing());
        // Looking at the report changes nothing in the book.
        QVERIFY(!main->Changed);
        QVERIFY(!w->Changed);
    }

    // Cancel or the close box: no report, the window as it was, the dialog closed so the
    // next request starts from January.
    void aCancelledRequestLeavesTheWindow_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("close box") << "close box";
        QTest::newRow("escape") << "escape";
    }
    void aCancelledRequestLeavesTheWindow() {
        QFETCH(QString, how);
        Monthly* w = marchReport();
        QVERIFY(w);
        LedgerWindow* main = LedgerWindow::instance();
        whenModal([how](QWidget* d) {
            qobject_cast<BudgetDialog*>(d)->PopupMenu1->setCurrentText(QStringLiteral("April"));
            if (how == u"close box")
                pressCloseBox(d);
            else if (how == u"escape")
                QTest::keyClick(d, Qt::Key_Escape);
            else
                click(d, QStringLiteral("CancelButton"));
        });
        main->monthlyBudget();
        QVERIFY(!BudgetDialog::existing());
        QCOMPARE(Monthly::existing(), w);
        QCOMPARE(w->ReportName->text(), QStringLiteral("Month's Budget:  March 2024"));
        QCOMPARE(shownRows(w), MarchRows);
        QCOMPARE(BudgetDialog::instance()->TimePeriod, QStringLiteral("January"));
    }

    void returnAsksForTheReport() {
        LedgerWindow* main = marchBook();
        loadBook(main, {{"Cash", "1/15/2024", "Landlord", "6100", "700.00", "", "Bank", "Rent"}});
        whenModal([](QWidget* d) { QTest::keyClick(d, Qt::Key_Return); });
        main->monthlyBudget();
        Monthly* w = Monthly::existing();
        QVERIFY(w);
        QCOMPARE(w->ReportName->text(), QStringLiteral("Month's Budget:  January 2024"));
    }

    void aMonthWithoutLinesHasNothingToReport() {
        LedgerWindow* main = marchBook();
        App::instance()->progressFlag = true;
        ShownWindows shown;
        answerMonth(QStringLiteral("June"));
        main->monthlyBudget();
        spin();
        QVERIFY(ReportError::existing() && ReportError::existing()->isVisible());
        QCOMPARE(ReportError::existing()->StaticText1->text(), QStringLiteral("Nothing to report."));
        QVERIFY(!Monthly::existing());
        QVERIFY(!BudgetDialog::existing());
        QVERIFY(shown.names.contains(QStringLiteral("Progress")));
        QVERIFY(!Progress::existing());
    }

    // Without a working year a later month is of last year; only that year's rows count.
    void withoutAWorkingYearALaterMonthIsLastYears() {
        LedgerWindow* main = LedgerWindow::instance();
        const QDate today = QDate::currentDate();
        const QDate lastYear(today.year() - 1, 12, 10);
        const QDate thisYear(today.year(), 12, 10);
        const QByteArray last = shortDate(lastYear).toLatin1();
        const QByteArray next = shortDate(thisYear).toLatin1();
        loadBook(main, {{"Cash", last.constData(), "Rent", "6100", "10.00", "", "Bank", "Rent"},
                        {"Cash", next.constData(), "Rent", "6100", "99.00", "", "Bank", "Rent"}});
        main->selectedYear = 0;
        answerMonth(QStringLiteral("December"));
        main->monthlyBudget();
        Monthly* w = Monthly::existing();
        QVERIFY(w);
        const int year = today.month() < 12 ? today.year() - 1 : today.year();
        QCOMPARE(w->ReportName->text(), QStringLiteral("Month's Budget:  December ") + QString::number(year));
        QCOMPARE(w->ReportList->cell(rowOf(w, QStringLiteral("6100")), 4),
                 today.month() < 12 ? QStringLiteral("$ 10.00") : QStringLiteral("$ 99.00"));
    }

    // A budget typed into a cell: the row's other budget, its variance and the totals below
    // follow every key, before the typing ends, and hold however it ends (Tab to the next
    // cell, a click into another row, Return, the window going to the back, or no ending
    // at all before Print); printed and saved, they are the figures worked here by hand.
    // Rent's annual budget of 1,200, or its monthly budget of 100, is 1,200.00 a year and
    // 100.00 a month against 700.00 spent: (600.00); the operating income is 4,800.00 -
    // 1,200.00 = 3,600.00 a year, 400.00 - 100.00 = 300.00 a month, (370.00) earned,
    // (670.00) against it; the net income 3,600.00 + 1,200.00 = 4,800.00 and 300.00 +
    // 100.00 = 400.00, (470.00) earned, (870.00) against it.
    void aCellTypedInWorksTheTotals_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        for (const auto& [cell, column, typed] :
             {std::tuple{"annual", 2, "1,200"}, std::tuple{"monthly", 3, "$100.00"}})
            for (const char* how :
                 {"Tab", "a click into another row", "Return", "the window to the back", "Print"})
                QTest::addRow("%s, %s", cell, how)
                    << column << QString::fromLatin1(typed) << QString::fromLatin1(how);
    }
    void aCellTypedInWorksTheTotals() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, how);
        Monthly* w = marchReport();
        QVERIFY(w);
        const int rent = rowOf(w, QStringLiteral("6100"));
        QLineEdit* editor = typedIntoRents(w, column, typed);
        QVERIFY(editor);
        auto cellsOf = [w](const QString& title) {
            for (int r = 0; r < w->ReportList->rowCount(); ++r)
                if (w->ReportList->cell(r, 1) == title)
                    return joinedRow(w->ReportList->model()->row(r).cells);
            return QString();
        };
        const QString rentRow = QStringLiteral("6100|Rent|$ 1,200.00|$ 100.00|$ 700.00|$ (600.00)");
        const QString operating =
            QStringLiteral("|Operating Income|$ 3,600.00|$ 300.00|$ (370.00)|$ (670.00)");
        const QString net = QStringLiteral("|Net Income|$ 4,800.00|$ 400.00|$ (470.00)|$ (870.00)");
        // Before the typing ends: the cell typed in is the editor's until then.
        QCOMPARE(w->ReportList->cell(rent, column == 2 ? 3 : 2),
                 column == 2 ? QStringLiteral("$ 100.00") : QStringLiteral("$ 1,200.00"));
        QCOMPARE(w->ReportList->cell(rent, 5), QStringLiteral("$ (600.00)"));
        QCOMPARE(cellsOf(QStringLiteral("Operating Income")), operating);
        QCOMPARE(cellsOf(QStringLiteral("Net Income")), net);
        QVERIFY(endTyping(w, editor, how));
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("budget.pdf")));
        QVERIFY(w->printReport());
        QCOMPARE(cellsOf(QStringLiteral("Rent")), rentRow);
        QCOMPARE(cellsOf(QStringLiteral("Operating Income")), operating);
        QCOMPARE(cellsOf(QStringLiteral("Net Income")), net);
        const QString text = printedText(pdf);
        w->saveTheBudget();
        QCOMPARE(LedgerWindow::instance()->book().chart->cell(4, 3), QStringLiteral("1200"));
        // The printout last, so one that cannot be read leaves the saved budget judged.
        for (const QString& line :
             {QStringLiteral("Rent $ 1,200.00 $ 100.00 $ 700.00 $ (600.00)"),
              QStringLiteral("Operating Income $ 3,600.00 $ 300.00 $ (370.00) $ (670.00)"),
              QStringLiteral("Net Income $ 4,800.00 $ 400.00 $ (470.00) $ (870.00)")})
            QVERIFY2(text.contains(line), qPrintable(line));
    }

    // Text that is no number leaves the row's other budget, its variance and the totals'
    // budgets empty while it is typed; ending the typing (Tab, a click into another row,
    // Return) or Print with the typing not ended refuses it once, nothing is printed, and
    // the row and the totals show their figures again.
    void aCellTypedAsNoNumber_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        for (const auto& [cell, column, typed] :
             {std::tuple{"annual", 2, "0,500"}, std::tuple{"monthly", 3, "1.2.3"}})
            for (const char* how : {"Tab", "a click into another row", "Return", "Print"})
                QTest::addRow("%s, %s", cell, how)
                    << column << QString::fromLatin1(typed) << QString::fromLatin1(how);
    }
    void aCellTypedAsNoNumber() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, how);
        Monthly* w = marchReport();
        QVERIFY(w);
        const int rent = rowOf(w, QStringLiteral("6100"));
        QLineEdit* editor = typedIntoRents(w, column, typed);
        QVERIFY(editor);
        QCOMPARE(joinedRow(w->ReportList->model()->row(rent).cells),
                 column == 2 ? QStringLiteral("6100|Rent|$ 6,000.00||$ 700.00")
                             : QStringLiteral("6100|Rent||$ 500.00|$ 700.00"));
        const int net = w->ReportList->rowCount() - 3;
        QCOMPARE(w->ReportList->cell(net, 1), QStringLiteral("Net Income"));
        QCOMPARE(joinedRow(w->ReportList->model()->row(net).cells),
                 QStringLiteral("|Net Income|||$ (470.00)"));
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("budget.pdf")));
        QVERIFY(endTyping(w, editor, how));
        if (how == u"Print") QVERIFY(!w->printReport());
        QVERIFY(!QFile::exists(pdf.path()));
        QCOMPARE(said, (QStringList{notAnAmountText(column == 2 ? QStringLiteral("annual budget")
                                                                : QStringLiteral("monthly budget"),
                                                    typed),
                                    howFiguresAreWritten()}));
        QCOMPARE(shownRows(w), MarchRows);
        QVERIFY(!w->Changed);
    }

    // Typing into a budget cell through the list's own editor.
    void aTypedBudgetIsTaken() {
        Monthly* w = marchReport();
        QVERIFY(w);
        const int rent = rowOf(w, QStringLiteral("6100"));
        const QModelIndex annual = w->ReportList->model()->index(rent, 2);
        w->ReportList->setCurrentIndex(annual);
        w->ReportList->edit(annual);
        auto* editor = w->ReportList->findChild<QLineEdit*>(QStringLiteral("CellEditor"));
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("$ 6,000.00"));
        editor->setText(QStringLiteral("1200"));
        QTest::keyClick(editor, Qt::Key_Return);
        spin();
        QCOMPARE(joinedRow(w->ReportList->model()->row(rent).cells),
                 QStringLiteral("6100|Rent|$ 1,200.00|$ 100.00|$ 700.00|$ (600.00)"));
        QVERIFY(w->Changed);
        QVERIFY(!LedgerWindow::instance()->Changed);
        MainMenuBar& bar = *w->ownMenuBar();
        w->menuBarSelected(bar);
        QVERIFY(bar.item(QStringLiteral("FileSave"))->isEnabled());
    }

    // The edit rule in the window: the other budget cell and the variance follow; text
    // that is no number is refused and the cell keeps its figure; only account rows take
    // edits.
    void budgetCellsFollowEachOther_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("changed");
        QTest::newRow("100 monthly on income") << "4010" << 3 << "100"
                                               << "4010|Sales|$ 1,200.00|$ 100.00|$ 480.00|$ 380.00" << true;
        QTest::newRow("(1200) on an expense")
            << "6100" << 2 << "(1200)"
            << "6100|Rent|$ (1,200.00)|$ (100.00)|$ 700.00|$ (800.00)" << true;
        QTest::newRow("0 clears") << "9100" << 2 << "0"
                                  << "9100|Bank Charges|$ 0.00|$ 0.00|$ (100.00)|$ (100.00)" << true;
        QTest::newRow("the same figure again") << "4010" << 2 << "$ 6,000.00"
                                               << "4010|Sales|$ 6,000.00|$ 500.00|$ 480.00|$ (20.00)" << true;
        QTest::newRow("abc refused") << "5100" << 2 << "abc"
                                     << "5100|Goods|$ 1,200.00|$ 100.00|$ 150.00|$ (50.00)" << false;
        // Grouping commas stand between groups of three, so "1,5" is no figure, not 15.
        QTest::newRow("a comma for a point refused")
            << "5100" << 3 << "1,5"
            << "5100|Goods|$ 1,200.00|$ 100.00|$ 150.00|$ (50.00)" << false;
    }
    void budgetCellsFollowEachOther() {
        QFETCH(QString, account);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, row);
        QFETCH(bool, changed);
        Monthly* w = marchReport();
        QVERIFY(w);
        const int r = rowOf(w, account);
        const QModelIndex index = w->ReportList->model()->index(r, column);
        QVERIFY(w->ReportList->model()->flags(index) & Qt::ItemIsEditable);
        // Text that is no number is said to be none, naming the column.
        QStringList said;
        if (!changed) answerRecording(QStringLiteral("OKButton"), &said);
        QCOMPARE(w->ReportList->model()->setData(index, typed, Qt::EditRole), changed);
        if (!changed)
            QCOMPARE(said.value(0), notAnAmountText(column == 2 ? QStringLiteral("annual budget")
                                                                : QStringLiteral("monthly budget"),
                                                    typed));
        QCOMPARE(joinedRow(w->ReportList->model()->row(r).cells), row);
        QCOMPARE(w->Changed, changed);
        // Totals and blank rows take no edits.
        for (int t : {0, 2})
            QVERIFY(
                !(w->ReportList->model()->flags(w->ReportList->model()->index(t, 2)) & Qt::ItemIsEditable));
        QVERIFY(!(w->ReportList->model()->flags(w->ReportList->model()->index(r, 4)) & Qt::ItemIsEditable));
    }

    // A budget typed into the millions: the totals follow the edited row, and the window
    // grows so that the variance column stays in view, at the default and the largest
    // text size.
    void anEditCarriesTheTotalsAndKeepsTheColumnsInView_data() {
        QTest::addColumn<QString>("settings");
        QTest::newRow("default") << QString();
        QTest::newRow("largest") << "0\t0\t0\t18\t0";
    }
    void anEditCarriesTheTotalsAndKeepsTheColumnsInView() {
        QFETCH(QString, settings);
        LedgerWindow* main = marchBook();
        main->windowSettings = settings;
        answerMonth(QStringLiteral("March"));
        main->monthlyBudget();
        Monthly* w = Monthly::existing();
        QVERIFY(w);
        spin();
        QCOMPARE(columnsInView(w, w->ReportList), QString());
        QVERIFY(
            w->ReportList_CellAction(rowOf(w, QStringLiteral("6100")), 2, QStringLiteral("987,654,321.99")));
        spin();
        const QStringList rows = shownRows(w);
        QCOMPARE(
            rows.mid(9, 9),
            (QStringList{"6100|Rent|$ 987,654,321.99|$ 82,304,526.83|$ 700.00|$ 82,303,826.83",
                         "|Operating Expenses|$ 987,654,321.99|$ 82,304,526.83|$ 700.00|$ 82,303,826.83", "",
                         "|Operating Income|$ (987,649,521.99)|$ (82,304,126.83)|$ (370.00)|$ 82,303,756.83",
                         "", "9100|Bank Charges|$ 1,200.00|$ 100.00|$ (100.00)|$ (200.00)",
                         "|Other Income & Expenses|$ 1,200.00|$ 100.00|$ (100.00)|$ (200.00)", "",
                         "|Net Income|$ (987,648,321.99)|$ (82,304,026.83)|$ (470.00)|$ 82,303,556.83"}));
        QCOMPARE(columnsInView(w, w->ReportList), QString());
        const QFontMetrics fm(w->ReportList->font());
        // The title gives way only where the screen has no more room; the figures never.
        for (int c = 0; c < MonthBudgetColumns; ++c)
            for (int r = 0; r < w->ReportList->rowCount(); ++r)
                QVERIFY2((c == 1 && asWideAsTheScreen(w)) ||
                             w->ReportList->columnWidth(c) >=
                                 fm.horizontalAdvance(w->ReportList->cell(r, c)) + 8,
                         qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(c)));
    }

    // File > Save copies every account's annual budget into its first chart row as a
    // plain number; an account the chart lacks is skipped, and the book shows it changed.
    void savingPutsTheBudgetsIntoTheChart() {
        Monthly* w = marchReport();
        QVERIFY(w);
        LedgerWindow* main = LedgerWindow::instance();
        // An account the chart lacks, as a report of an older chart would list it.
        w->ReportList->addRow({"7777", "Gone", "$ 12.00", "$ 1.00", "$ 0.00", "$ 1.00"});
        w->ReportList_CellAction(rowOf(w, QStringLiteral("6100")), 2, QStringLiteral("(1200)"));
        w->ReportList_CellAction(rowOf(w, QStringLiteral("4010")), 3, QStringLiteral("83.33"));
        w->ReportList_CellAction(rowOf(w, QStringLiteral("9100")), 2, QStringLiteral("0"));
        const int chartRows = main->book().chart->rowCount();
        QVERIFY(w->handleMenu(QStringLiteral("FileSave")));
        QCOMPARE(chartBudgets(), (QStringList{"1500 ", "3010 0", "4010 999.96", "5100 1200", "6100 -1200",
                                              "6100 9999", "9100 0"}));
        QCOMPARE(main->book().chart->rowCount(), chartRows);
        QVERIFY(!w->Changed);
        QVERIFY(main->Changed);
        QVERIFY(main->Canvas6->isVisibleTo(main));
        QVERIFY(!main->Canvas9->isVisibleTo(main));
        // The chart window shows the chart it was saved into.
        QCOMPARE(Chart::instance()->cell(Chart::instance()->findRow(QStringLiteral("6100")), 3),
                 QStringLiteral("-1200"));
        // The next report of the month reads them back.
        answerMonth(QStringLiteral("March"));
        main->monthlyBudget();
        QCOMPARE(w->ReportList->cell(rowOf(w, QStringLiteral("4010")), 2), QStringLiteral("$ 999.96"));
        QCOMPARE(w->ReportList->cell(rowOf(w, QStringLiteral("6100")), 3), QStringLiteral("$ (100.00)"));
    }

    // Closing with unsaved edits asks; the close box of the question counts as Cancel.
    void closingAsksAboutUnsavedEdits_data() {
        QTest::addColumn<QString>("answer"); // a button, or "close box"
        QTest::addColumn<bool>("stays");
        QTest::addColumn<QString>("rent");
        QTest::newRow("save") << "Save" << false << "6100 2400";
        QTest::newRow("don't save") << "DontSave" << false << "6100 6000";
        QTest::newRow("cancel") << "Cancel" << true << "6100 6000";
        QTest::newRow("close box") << "close box" << true << "6100 6000";
    }
    void closingAsksAboutUnsavedEdits() {
        QFETCH(QString, answer);
        QFETCH(bool, stays);
        QFETCH(QString, rent);
        Monthly* w = marchReport();
        QVERIFY(w);
        LedgerWindow* main = LedgerWindow::instance();
        QVERIFY(w->ReportList_CellAction(rowOf(w, QStringLiteral("6100")), 2, QStringLiteral("2400")));
        QString question;
        whenModal([&](QWidget* d) {
            question = labelText(d, QStringLiteral("StaticText1"));
            if (answer == u"close box")
                pressCloseBox(d);
            else
                click(d, answer);
        });
        QVERIFY(w->handleMenu(QStringLiteral("FileClose")));
        spin();
        QCOMPARE(question, QStringLiteral("Save changes to \"Monthly Budget\" before closing?"));
        QCOMPARE(Monthly::existing() != nullptr, stays);
        QCOMPARE(chartBudgets().at(4), rent);
        QCOMPARE(main->Changed, answer == u"Save");
        QCOMPARE(App::instance()->stopClosing, stays);
        if (stays) QVERIFY(w->Changed);
    }

    void closingWithoutEditsAsksNothing() {
        Monthly* w = marchReport();
        QVERIFY(w);
        ShownWindows shown;
        pressCloseBox(w);
        spin();
        QVERIFY(!Monthly::existing());
        QVERIFY(shown.names.isEmpty());
        QVERIFY(!LedgerWindow::instance()->Changed);
    }

    // Budgets saved into the chart go into the company file with the book and come back
    // with it, in the chart and in the next report.
    void budgetsSurviveSavingAndReopening() {
        TempAppData data;
        Monthly* w = marchReport();
        QVERIFY(w);
        LedgerWindow* main = LedgerWindow::instance();
        w->ReportList_CellAction(rowOf(w, QStringLiteral("6100")), 2, QStringLiteral("-1,234.56"));
        w->ReportList_CellAction(rowOf(w, QStringLiteral("4010")), 3, QStringLiteral("250"));
        w->saveTheBudget();
        w->close();
        const QStringList budgets = chartBudgets();
        const QString path = data.path(QStringLiteral("Budgets.ldg"));
        {
            FileChooserStub chooser;
            chooser.queue(path);
            main->SaveFile(main->windowTitle(), true);
        }
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!main->Changed);

        main = openBookFile(path);
        QVERIFY(!main->Changed);
        QCOMPARE(chartBudgets(), budgets);
        QCOMPARE(Chart::instance()->cell(Chart::instance()->findRow(QStringLiteral("4010")), 3),
                 QStringLiteral("3000"));
        main->selectedYear = 2024;
        answerMonth(QStringLiteral("March"));
        main->monthlyBudget();
        w = Monthly::existing();
        QVERIFY(w);
        QCOMPARE(joinedRow(w->ReportList->model()->row(rowOf(w, QStringLiteral("6100"))).cells),
                 QStringLiteral("6100|Rent|$ (1,234.56)|$ (102.88)|$ 700.00|$ (802.88)"));
        QCOMPARE(joinedRow(w->ReportList->model()->row(rowOf(w, QStringLiteral("4010"))).cells),
                 QStringLiteral("4010|Sales|$ 3,000.00|$ 250.00|$ 480.00|$ 230.00"));
    }

    void exportWritesTheRowsAsShown() {
        TempAppData data;
        Monthly* w = marchReport();
        QVERIFY(w);
        FileChooserStub chooser;
        const QString path = data.path(QStringLiteral("Month's Budget.txt"));
        chooser.queue(path);
        click(w, QStringLiteral("ExportButton"));
        QCOMPARE(chooser.filtersSeen, QStringList{QStringLiteral("TEXT")});
        QByteArray expected = "Account\tTitle\tAnnual\tMonthly\tActual\t(+/-)\n";
        for (int r = 0; r < w->ReportList->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < MonthBudgetColumns; ++c)
                cells.append(w->ReportList->cell(r, c));
            expected += cells.join(u'\t').toUtf8() + '\n';
        }
        const QByteArray bytes = fileBytes(path);
        QCOMPARE(bytes, expected);
        QVERIFY(bytes.contains("\n4010\tSales\t$ 6,000.00\t$ 500.00\t$ 480.00\t$ (20.00)\n"));
        QVERIFY(bytes.contains("\n\tNet Income\t$ 0.00\t$ 0.00\t$ (470.00)\t$ (470.00)\n"));
        QVERIFY(bytes.startsWith("Account\tTitle\tAnnual\tMonthly\tActual\t(+/-)\n\t\t\t\t\t\n"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Month's Budget.txt"));
        QCOMPARE(w->Document, path);

        // A cancelled export writes nothing and keeps the title of the last one; the next
        // export proposes the report's name again.
        QStringList proposed;
        Platform::FileChooser stub = Platform::fileChooser();
        Platform::setFileChooser([&](bool save, const QString& filter, const QString& suggested) {
            proposed.append(suggested);
            return stub(save, filter, suggested);
        });
        chooser.queue(QString());
        QVERIFY(w->handleMenu(QStringLiteral("FileExport")));
        Platform::setFileChooser(stub);
        QCOMPARE(proposed, QStringList{QStringLiteral("Month's Budget")});
        QCOMPARE(w->windowTitle(), QStringLiteral("Month's Budget.txt"));
        QCOMPARE(w->Document, path);
    }

    // The copy gives plain numbers; account numbers and labels stay as they are.
    void copyPutsPlainNumbersOnTheClipboard() {
        Monthly* w = marchReport();
        QVERIFY(w);
        QVERIFY(w->handleMenu(QStringLiteral("EditCopy")));
        const QString expected =
            QStringLiteral("Account\tTitle\tAnnual\tMonthly\tActual\t(+/-)\n"
                           " \t \t \t \t \t \n"
                           "4010\tSales\t6000.00\t500.00\t480.00\t-20.00\n"
                           " \tNet Revenue\t6000.00\t500.00\t480.00\t-20.00\n"
                           " \t \t \t \t \t \n"
                           "5100\tGoods\t1200.00\t100.00\t150.00\t-50.00\n"
                           " \tCost of Goods Sold\t1200.00\t100.00\t150.00\t-50.00\n"
                           " \t \t \t \t \t \n"
                           " \tGross Margin\t4800.00\t400.00\t330.00\t-70.00\n"
                           " \t \t \t \t \t \n"
                           "6100\tRent\t6000.00\t500.00\t700.00\t-200.00\n"
                           " \tOperating Expenses\t6000.00\t500.00\t700.00\t-200.00\n"
                           " \t \t \t \t \t \n"
                           " \tOperating Income\t-1200.00\t-100.00\t-370.00\t-270.00\n"
                           " \t \t \t \t \t \n"
                           "9100\tBank Charges\t1200.00\t100.00\t-100.00\t-200.00\n"
                           " \tOther Income & Expenses\t1200.00\t100.00\t-100.00\t-200.00\n"
                           " \t \t \t \t \t \n"
                           " \tNet Income\t0.00\t0.00\t-470.00\t-470.00\n"
                           " \t \t \t \t \t \n"
                           "3010\tOwner's Capital\t0.00\t0.00\t5000.00\t-5000.00");
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        // An empty list copies its heading line alone.
        w->ReportList->deleteAllRows();
        w->EditCopy();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Account\tTitle\tAnnual\tMonthly\tActual\t(+/-)\n"));
    }

    void theWindowAnswersItsMenuCommands() {
        Monthly* w = marchReport();
        QVERIFY(w);
        for (const char* name :
             {"FileSave", "FileExport", "FilePageSetup", "FilePrint", "EditCopy", "FileClose"})
            QVERIFY2(w->hasMenuHandler(QString::fromLatin1(name)), name);
        MainMenuBar& bar = *w->ownMenuBar();
        for (QAction* a : bar.commands())
            a->setEnabled(false);
        w->menuBarSelected(bar);
        for (const char* name : {"FileExport", "FilePageSetup", "FilePrint", "EditCopy", "FileClose"})
            QVERIFY2(bar.item(QString::fromLatin1(name))->isEnabled(), name);
        // Save only with edits to save.
        QVERIFY(!bar.item(QStringLiteral("FileSave"))->isEnabled());
        QVERIFY(w->handleMenu(QStringLiteral("FileClose")));
        QVERIFY(!Monthly::existing());
    }

    // Every title and amount shows whole at every text size the settings allow, and the
    // rows are as tall as their text.
    void everyColumnShowsWhole_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("size");
        QTest::newRow("default") << QString() << 0;
        QTest::newRow("11.5 reads 11") << "0\t0\t0\t11.5\t0" << 11;
        QTest::newRow("largest") << "0\t0\t0\t18\t0" << 18;
    }
    void everyColumnShowsWhole() {
        QFETCH(QString, settings);
        QFETCH(int, size);
        LedgerWindow* main = marchBook();
        main->windowSettings = settings;
        loadBook(main, {{"Cash", "3/2/2024", "Insurer", "6950", "999999999.99", "", "Bank",
                         "Insurance of the Delivery Vehicles and the Bakery Premises"}});
        answerMonth(QStringLiteral("March"));
        main->monthlyBudget();
        Monthly* w = Monthly::existing();
        QVERIFY(w);
        spin();
        if (size) QCOMPARE(w->ReportList->font().pointSize(), size);
        const QFontMetrics fm(w->ReportList->font());
        QVERIFY(w->ReportList->verticalHeader()->defaultSectionSize() >= fm.height());
        // The title gives way only where the screen has no more room; the figures never.
        for (int c = 0; c < MonthBudgetColumns; ++c)
            for (int r = 0; r < w->ReportList->rowCount(); ++r)
                QVERIFY2((c == 1 && asWideAsTheScreen(w)) ||
                             w->ReportList->columnWidth(c) >=
                                 fm.horizontalAdvance(w->ReportList->cell(r, c)) + 8,
                         qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(c)));
        for (QWidget* label : {static_cast<QWidget*>(w->EntityField), static_cast<QWidget*>(w->ReportName),
                               static_cast<QWidget*>(w->ExportButton), static_cast<QWidget*>(w->PrintButton)})
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
    }

    // The printout's columns move right, away from the titles, where a long title or a
    // wide amount needs it, and the page shrinks when the paper is too narrow.
    void printedColumnsNeverOverlap_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("room");
        QTest::newRow("usual") << "Rent"
                               << "$ 500.00" << 460.0;
        QTest::newRow("a long title") << "Insurance of the Delivery Vehicles and the Bakery Premises"
                                      << "$ 500.00" << 460.0;
        QTest::newRow("the widest amount") << "Rent"
                                           << "$ (999,999,999,999.99)" << 460.0;
    }
    void printedColumnsNeverOverlap() {
        QFETCH(QString, title);
        QFETCH(QString, amount);
        QFETCH(double, room);
        // Six points a letter.
        const auto width = [](const QString& t) { return 6.0 * double(t.size()); };
        const QList<QStringList> rows{{"6100", title, amount, amount, amount, amount}};
        const BudgetPrintColumns c = budgetPrintColumns(rows, {"Harbor Street Bakery"}, room, width);
        QVERIFY(c.amountRight[0] - width(amount) >= width(title) + 6);
        for (std::size_t i = 1; i < 4; ++i)
            QVERIFY(c.amountRight[i] - width(amount) >= c.amountRight[i - 1] + 6);
        QVERIFY(c.ruleEnd >= c.amountRight[3]);
        QVERIFY(c.ruleEnd * c.scale <= room + 0.001);
        if (title == u"Rent" && amount == u"$ 500.00") {
            QCOMPARE(c.amountRight, (std::array<double, 4>{148, 228, 308, 388}));
            QCOMPARE(c.headingRight, (std::array<double, 4>{143, 223, 303, 383}));
            QCOMPARE(c.ruleEnd, 408.0);
            QCOMPARE(c.scale, 1.0);
        }
    }

    // The printout repeats its heading on every page and lists every row's title.
    void printsEveryRowUnderItsHeading() {
        TempAppData data;
        Monthly* w = longMarchBudget();
        QVERIFY(w);
        PdfTarget pdf(data.path(QStringLiteral("budget.pdf")));
        QVERIFY(w->printReport());
        const int pages = pdf.pageCount();
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        const QString text = pdf.text();
        QCOMPARE(text.count(QStringLiteral("Harbor Street Bakery")), pages);
        // Every page numbered at its foot, every word half an inch inside the paper's edges.
        QCOMPARE(pdf.unnumberedPages(), QList<int>());
        const QStringList outside = pdf.wordsOutside(QMarginsF(36, 36, 36, 36));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u"; ")));
        QCOMPARE(text.count(QStringLiteral("March 2024")), pages);
        QCOMPARE(text.count(QStringLiteral("(+/-)")), pages);
        QCOMPARE(text.count(QStringLiteral("Supplies")), 90);
        for (const char* label :
             {"Net Revenue", "Gross Margin", "Operating Income", "Net Income", "Owner's Capital"})
            QCOMPARE(text.count(QString::fromLatin1(label)), 1);
        QVERIFY(text.contains(QStringLiteral("$ (5,000.00)")));
    }

    // On every page after the first, as on the dynamic budget's, an empty line stands
    // between the column headings and the first row.
    void continuedPagesLeaveALineUnderTheHeadings() {
        TempAppData data;
        Monthly* w = longMarchBudget();
        QVERIFY(w);
        PdfTarget pdf(data.path(QStringLiteral("budget.pdf")));
        QVERIFY(w->printReport());
        QVERIFY(pdf.pageCount() >= 2);
        // The baselines of the second page's lines, top down, from the words' boxes.
        QStringList page;
        QList<double> words;
        double headings = -1;
        for (const PdfTarget::Word& w : pdf.words()) {
            if (w.page != 2) continue;
            page.append(w.text);
            words.append(w.box.bottom());
            if (w.text == u"Account") headings = words.last();
        }
        std::sort(words.begin(), words.end());
        QList<double> lines;
        for (double y : std::as_const(words))
            if (lines.isEmpty() || y - lines.last() > 0.5) lines.append(y);
        qsizetype at = -1;
        for (qsizetype i = 0; i < lines.size() && at < 0; ++i)
            if (std::abs(lines.at(i) - headings) <= 0.5) at = i;
        QVERIFY2(at >= 0 && at + 2 < lines.size(), qPrintable(page.join(u' ').left(2000)));
        const double lineStep = lines.at(at + 2) - lines.at(at + 1);
        QVERIFY2(lines.at(at + 1) - headings > 1.5 * lineStep,
                 qPrintable(QStringLiteral("headings %1, first row %2, next row %3")
                                .arg(headings)
                                .arg(lines.at(at + 1))
                                .arg(lines.at(at + 2))));
    }
};

KESTOL_TEST(MonthlyBudgetTest)
#include "MonthlyBudgetTest.moc"
