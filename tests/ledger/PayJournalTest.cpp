/*
 * Exercises the payroll journal list inside the real ledger window, from the look of its cells to
 * the paycheck window that a drop opens. Rows go in either one at a time through the list or in
 * bulk through the book, and the checks then read the model, the column widths or the pixels of a
 * grabbed picture. The list, the employee records, the colours and the text size hang on
 * singletons that outlive a test, so init() asks for a fresh window before each run and cleanup()
 * closes the entry windows after it. Tests that enlarge the list text set it back to 12 as their
 * last step.
 */
#include "MainWindowFixture.h"
#include "book/PaycheckAdvice.h"

#include "book/DateText.h"
#include "book/Text.h"
#include "ledger/PayJournal.h"
#include "payroll/PayEntry.h"
#include "payroll/Personnel.h"
#include "ui/ColumnFit.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

using namespace mainwindowtest;

namespace {
// The cast is not checked at run time, so PayJnl must really be a PayJournalList. The list is
// looked up on each call, which keeps a pointer from being carried from one test into the next.
PayJournalList* payJournal() {
    return static_cast<PayJournalList*>(LedgerWindow::instance()->PayJnl);
}

// Fills the first five cells only: date, name, reference, account and an amount of 1000.00. Tests
// tell such rows apart by reference, since names may repeat.
void addPaycheck(const QString& date, const QString& name, const QString& ref,
                 const QString& account = "7100") {
    payJournal()->addRow({date, name, ref, account, "1000.00"});
}

// An employee record: name, SSN, exemptions, status, pay rate, family, extra withholding
// and the 2020 certificate's two jobs, dependents, other income and deductions.
void addEmployee(const QString& name, const QString& ssn, const QString& rate,
                 const QStringList& certificate = {"", "", "", ""}) {
    // All cells start as empty strings. The highest one written below is 16, so EmployeeCells has
    // to be at least 17.
    QStringList cells(Personnel::EmployeeCells);
    cells[0] = name;
    cells[4] = ssn;
    cells[5] = QStringLiteral("2");
    cells[6] = QStringLiteral("Married");
    cells[8] = rate;
    cells[11] = QStringLiteral("under 18");
    cells[12] = QStringLiteral("15.5");
    // value() gives an empty string past the end of the list, so a short certificate is allowed.
    // Cells 13 to 16 take two jobs, dependents, other income and deductions, in that order.
    for (int i = 0; i < 4; ++i)
        cells[13 + i] = certificate.value(i);
    Personnel::instance()->Data->addRow(cells);
}

// Reads the cells from the top row down as they stand at the time of the call, so comparing two
// calls shows whether a sort moved the rows.
QStringList column(int c) {
    QStringList values;
    for (int r = 0; r < payJournal()->rowCount(); ++r)
        values.append(payJournal()->cell(r, c));
    return values;
}

// Builds the tab-separated payload of kind, name and account, with the account fixed at 7100, and
// drops it on the viewport, the widget of a scrolling view that receives drops. The result is what
// dropOn() reports.
bool dropName(const QString& name) {
    return dropOn(payJournal()->viewport(),
                  makeDragData(QStringLiteral("fromDescriptions\t") + name + QStringLiteral("\t7100")));
}
} // namespace

// QtTest runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test of the same name. The four slots named init... and cleanup... are its hooks and not tests.
class PayJournalTest : public QObject {
    Q_OBJECT
    QStringList m_colours;

  private Q_SLOTS:
    // Runs once before the first test. The colours are kept because rowColours() overwrites them
    // in the App singleton.
    void initTestCase() { m_colours = App::instance()->transactionColors; }
    // Runs after the last test, so the colours come back even when rowColours() stops early at a
    // failed check.
    void cleanupTestCase() { App::instance()->transactionColors = m_colours; }
    // Called before each test function and again for each data row, so rows of one run do not meet
    // those of another.
    void init() { freshWindow(); }
    // QtTest calls this after a failed test too, so a paycheck window left open there does not
    // reach the next test.
    void cleanup() { closeEntryWindows(); }

    // Asks the model for the alignment and keeps its horizontal bits alone. Right and vertically
    // centred is 0x82, for example, and the mask reduces it to 0x02, which is AlignRight;
    // unmasked, the comparison would depend on the vertical part too.
    void amountsRightAligned() {
        addPaycheck("1/5/2026", "Jane", "301");
        auto alignment = [](int c) {
            return payJournal()
                       ->model()
                       ->data(payJournal()->model()->index(0, c), Qt::TextAlignmentRole)
                       .toInt() &
                   Qt::AlignHorizontal_Mask;
        };
        for (int c : {4, 11, 12, 19, 21, 23, 24})
            QCOMPARE(alignment(c), int(Qt::AlignRight));
        // Columns 20 and 22 take words in the width test below, so they read from the left like
        // the date, name, reference and account.
        for (int c : {0, 1, 2, 3, 20, 22, 25})
            QCOMPARE(alignment(c), int(Qt::AlignLeft));
    }

    // A few hundred paychecks with amounts in the thousands and millions, negative ones
    // and long names, in a window 1280 wide: every cell shows whole, at the default and
    // at the largest list text.
    void everyCellShowsWhole_data() {
        // A textSize of 0 is a marker and not a size: the test then leaves the list text as it is.
        QTest::addColumn<int>("textSize");
        QTest::newRow("default text") << 0;
        QTest::newRow("largest text") << 18;
    }
    void everyCellShowsWhole() {
        QFETCH(int, textSize);
        LedgerWindow* w = LedgerWindow::instance();
        w->SideBar->setCurrentItem(w->sideBarRow(6));
        w->resize(1280, w->height());
        if (textSize > 0) w->setListboxTextSizes(textSize);
        spin();
        QVector<ListRow> rows;
        for (int i = 0; i < 300; ++i) {
            // 26 cells, numbered 0 to 25, one for each column the test fills.
            QStringList c(26);
            // The remainder keeps the day within 1 to 28, valid in any month: row 27 gets day 28
            // and row 28 starts again at day 1.
            c[0] = QStringLiteral("12/%1/2026").arg(i % 28 + 1);
            c[1] = QStringLiteral("Employee %1 Montgomery-Fitzgerald").arg(i);
            c[2] = QString::number(100000 + i);
            c[3] = QStringLiteral("7100");
            // Rows 0, 50, 100, 150, 200 and 250 get the amount in the millions, the others the
            // shorter one. A width taken from a typical row would therefore be too small for these
            // six.
            c[4] = i % 50 ? QStringLiteral("12345.67") : QStringLiteral("1234567.89");
            // The figures grow down the list, from 1000.25 in row 0 to 3093.25 in row 299.
            for (int k : {5, 6, 7, 8, 10, 14, 16, 17, 18, 19, 21, 23, 24})
                c[k] = QStringLiteral("%1.25").arg(1000 + i * 7);
            c[9] = QStringLiteral("-2500.00");
            c[11] = QStringLiteral("-1234.56");
            c[12] = c[0];
            c[13] = QStringLiteral("80.25");
            c[15] = QStringLiteral("12.5");
            c[20] = QStringLiteral("Holiday bonus and tips");
            c[22] = QStringLiteral("Travel allowance");
            c[25] = QStringLiteral("18");
            rows.append(ListRow{c, false});
        }
        // The rows enter through the book, while the widths are read from the window's list, so
        // the path from one to the other is tested as well. They are moved, so the local vector is
        // not to be read afterwards.
        w->book().PayJnl->replaceAll(std::move(rows));
        spin();
        // Has to come after the rows are in, because the needed widths depend on the cell texts
        // and the font. The result is indexed by column.
        const QVector<int> needs = columnfit::cellNeeds(payJournal());
        // The names give way to the figures once the window is as wide as the screen allows.
        const bool namesGiveWay = asWideAsTheScreen(w);
        // Each column must be at least as wide as its widest cell needs. Employee, Other1 and
        // Other2 are excused when the window has reached the screen's width; the figure columns
        // are not. On failure the message gives the column, its width and the need.
        for (int c = 0; c < payJournal()->columnCount(); ++c)
            QVERIFY2(
                (namesGiveWay && (c == PayCell::Employee || c == PayCell::Other1 || c == PayCell::Other2)) ||
                    payJournal()->columnWidth(c) >= needs.at(c),
                qPrintable(QStringLiteral("column %1: %2 for %3")
                               .arg(c)
                               .arg(payJournal()->columnWidth(c))
                               .arg(needs.at(c))));
        // A paycheck added later with a wider amount widens its column.
        payJournal()->addRow({"1/5/2027", "Jane", "301", "7100", "123456789.00"});
        spin();
        // The needs are worked out again here, because 123456789.00 is longer than any amount the
        // earlier result was measured on.
        QVERIFY(payJournal()->columnWidth(4) >= columnfit::cellNeeds(payJournal()).at(4));
        if (textSize > 0) w->setListboxTextSizes(12);
    }

    // At the largest text in a window of 1024 the payroll journal scrolls sideways, and the
    // column at its right edge is cut: each figure of it shows when its digits are all in
    // view and stays blank when the edge would cut them, scrolled to any stop, and with the
    // window narrowed so the edge cuts the column by a pixel of its margin.
    void aFigureAtTheEdgeShowsWhenItsDigitsFit() {
        LedgerWindow* w = LedgerWindow::instance();
        w->SideBar->setCurrentItem(w->sideBarRow(6));
        w->resize(1024, 700);
        w->setListboxTextSizes(18);
        QVector<ListRow> rows;
        for (int i = 0; i < 60; ++i) {
            QStringList c(26);
            c[0] = QStringLiteral("12/%1/2026").arg(i % 28 + 1);
            c[1] = QStringLiteral("Employee %1").arg(i);
            c[2] = QString::number(100000 + i);
            c[3] = QStringLiteral("7100");
            // Odd rows get short figures such as 11.25, even ones long figures such as 12,100.25.
            // Both must show or stay blank alike, since only the place where the digits end
            // counts. Columns 20, 22 and 25, which are left-aligned, stay empty, so the check
            // below, which reckons with right-aligned text, passes over them.
            for (int k : {4, 5, 6, 7, 8, 10, 14, 16, 17, 18, 19, 21, 23, 24})
                c[k] = i % 2 ? QStringLiteral("%1.25").arg(10 + i) : QStringLiteral("12,%1.25").arg(100 + i);
            rows.append(ListRow{c, false});
        }
        w->book().PayJnl->replaceAll(std::move(rows));
        // Positions and pixels are worth reading only once the window is on screen and laid out.
        // The wait gives up after a timeout and returns false, which fails the test here.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        spin();
        PayJournalList* list = payJournal();
        // Qt's common style leaves this metric plus one pixel between a cell's edge and its text.
        // With a metric of 2 the margin is 3, so in a cell ending at 1000 the digits end at 997.
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        // The edge column's figures: inked where their digits, right-aligned at the cell's
        // margin, end inside the list.
        auto check = [&](const QString& where) -> QString {
            // The check hands back a description of the first mismatch, or an empty string when
            // all agrees. It cannot use QVERIFY itself, as that macro returns without a value and
            // this lambda returns a QString.
            const int edge = list->viewport()->width();
            const int c = list->columnAt(edge - 1);
            // columnAt() gives -1 when no column lies under the edge, so nothing is cut there.
            if (c < 0) return {};
            // This is the first pixel past the column. When it is not beyond the list's edge, the
            // column stands whole and there is nothing to compare.
            const int right = list->columnViewportPosition(c) + list->columnWidth(c);
            if (right <= edge) return {};
            const QImage image = list->viewport()->grab().toImage();
            const QFontMetrics metrics(list->font());
            // Covers the rows in view. rowAt() gives -1 below the last row and the loop would then
            // check nothing, so the rows have to reach down to the list's bottom.
            for (int r = list->rowAt(0); r >= 0 && r <= list->rowAt(list->viewport()->height() - 1); ++r) {
                const QString text = list->cell(r, c);
                if (text.isEmpty()) continue;
                // Trimmed to the viewport, because the cut cell runs past the picture and pixels
                // outside it cannot be read.
                const QRect cell = list->visualRect(list->model()->index(r, c)).intersected(list->viewport()->rect());
                bool inked = false;
                // Starts one pixel inside and stops short of the bottom, so that grid lines do not
                // count as ink. The last visible pixel across is included, since a digit sliced by
                // the edge would show there. Ink is a grey value below 100: the cream row
                // background 242, 234, 211 comes to 233 and stays well clear of it.
                for (int y = cell.top() + 1; y < cell.bottom() && !inked; ++y)
                    for (int x = cell.left() + 1; x <= cell.right() && !inked; ++x)
                        inked = qGray(image.pixel(x, y)) < 100;
                // QRect::right() is the last pixel inside, hence the 1 added. With an edge at 1000
                // and a margin of 3, a cell ending at 1003 has its digits end at 1000 and fits;
                // one ending at 1004 does not.
                const bool fits = list->visualRect(list->model()->index(r, c)).right() + 1 - margin <= edge;
                if (inked != fits)
                    return QStringLiteral("%1: \"%2\" in column %3 cut at %4 of %5 %6")
                        .arg(where, text)
                        .arg(c)
                        .arg(edge)
                        .arg(right)
                        .arg(inked ? QStringLiteral("drawn") : QStringLiteral("blank"));
            }
            return {};
        };
        QScrollBar* bar = list->horizontalScrollBar();
        // Without sideways scrolling the loop below would look at a single position and prove
        // little.
        QVERIFY(bar->maximum() > 0);
        // The next stop is counted from the value the bar actually took, which may differ from the
        // one asked for.
        for (int stop = 0; stop <= bar->maximum(); stop = bar->value() + 1) {
            bar->setValue(stop);
            spin();
            const QString wrong = check(QStringLiteral("scrolled to %1").arg(bar->value()));
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            if (bar->value() >= bar->maximum()) break;
        }
        bar->setValue(0);
        spin();
        // The window narrowed until the last figure column it shows whole is cut by one pixel.
        int c = list->columnAt(list->viewport()->width() - 1);
        // Steps back one column if the one at the edge is cut already, so that c stands whole
        // before the window is narrowed.
        if (list->columnViewportPosition(c) + list->columnWidth(c) > list->viewport()->width()) --c;
        // Columns up to Acct hold no figures, so the cut has to fall on a later one.
        QVERIFY(c > PayCell::Acct);
        const int right = list->columnViewportPosition(c) + list->columnWidth(c);
        // Narrows the window by what the viewport has too much: at 980 wide with a target of 950
        // it loses 30. The difference is measured anew in each round because the layout need not
        // follow at once. After four rounds the comparison below decides.
        for (int tries = 0; tries < 4 && list->viewport()->width() != right - 1; ++tries) {
            w->resize(w->width() - (list->viewport()->width() - (right - 1)), w->height());
            spin();
        }
        QCOMPARE(list->viewport()->width(), right - 1);
        // One pixel of the column is now out of view. The margin is at least that wide, so the
        // digits still end inside and the figures must be drawn.
        const QString wrong = check(QStringLiteral("cut by a pixel"));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        keepPicture(w, QStringLiteral("payroll-journal-cut-by-a-pixel-18"));
        w->setListboxTextSizes(12);
    }

    // A newcomer's quarter of paychecks at 1024 wide and the largest text, the main window
    // as wide as the screen, scrolled to every stop: the Federal heading shows wherever its
    // figures show, and nowhere else (a heading over blank cells would read as no
    // withholding), and every federal figure whose digits stand in view shows.
    void theFederalHeadingStandsOverItsFigures_data() {
        // Every row of a run carries the same figure, so at a given stop the federal cells either
        // all fit or all do not.
        QTest::addColumn<QString>("federal");
        QTest::newRow("hundreds") << QStringLiteral("120.00");
        QTest::newRow("thousands") << QStringLiteral("1,246.58");
    }
    void theFederalHeadingStandsOverItsFigures() {
        QFETCH(QString, federal);
        LedgerWindow* w = LedgerWindow::instance();
        w->SideBar->setCurrentItem(w->sideBarRow(6));
        w->resize(1024, 700);
        w->setListboxTextSizes(18);
        const QStringList employees{"Alexander Brown", "Benjamin Carter", "Catherine Davis"};
        QVector<ListRow> rows;
        for (int i = 0; i < 18; ++i) {
            QStringList c(PayCell::Count);
            // Whole-number division puts three paychecks on each date, 14 days apart: rows 0 to 2
            // fall on July 5 and rows 15 to 17 on September 13, 70 days later.
            c[PayCell::TransDate] = shortDate(QDate(2024, 7, 5).addDays(14 * (i / 3)));
            c[PayCell::Employee] = employees.at(i % 3);
            c[PayCell::Ref] = QString::number(2001 + i);
            c[PayCell::Acct] = QStringLiteral("101");
            c[PayCell::Gross] = QStringLiteral("2,250.00");
            c[PayCell::Federal] = federal;
            c[PayCell::FICA] = QStringLiteral("172.13");
            c[PayCell::State] = QStringLiteral("45.12");
            c[PayCell::Net] = QStringLiteral("1,812.75");
            rows.append(ListRow{c, false});
        }
        w->book().PayJnl->replaceAll(std::move(rows));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        spin();
        PayJournalList* list = payJournal();
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        // Tells whether a box holds a dark pixel, leaving out its outermost pixels because of the
        // grid lines. A box scrolled wholly out of the picture becomes empty, the loops do not run
        // and it counts as blank.
        const auto inked = [](const QImage& image, QRect box) {
            box = box.intersected(image.rect());
            for (int y = box.top() + 1; y < box.bottom(); ++y)
                for (int x = box.left() + 1; x < box.right(); ++x)
                    if (qGray(image.pixel(x, y)) < 100) return true;
            return false;
        };
        QScrollBar* bar = list->horizontalScrollBar();
        // Counts the stops at which a federal figure was seen, so that the test cannot pass with
        // the column blank throughout.
        int seen = 0;
        for (int stop = 0; stop <= bar->maximum(); stop = bar->value() + 1) {
            bar->setValue(stop);
            spin();
            if (stop == 0) keepPicture(w, QStringLiteral("payroll-journal-federal-%1").arg(QTest::currentDataTag()));
            const int edge = list->viewport()->width();
            const int left = list->columnViewportPosition(PayCell::Federal);
            const int right = left + list->columnWidth(PayCell::Federal);
            const QString where = QStringLiteral("scrolled to %1, Federal at %2 to %3 of %4")
                                      .arg(bar->value())
                                      .arg(left)
                                      .arg(right)
                                      .arg(edge);
            const QImage cells = list->viewport()->grab().toImage();
            bool anyFigure = false;
            // The rows in view, down to the last when they end above the list's bottom.
            const int bottom = list->rowAt(list->viewport()->height() - 1);
            for (int r = std::max(0, list->rowAt(0)); r <= (bottom < 0 ? list->rowCount() - 1 : bottom); ++r) {
                const bool shown = inked(cells, list->visualRect(list->model()->index(r, PayCell::Federal)));
                // The digits may be cut on either side here. With a margin of 3 and digits 80
                // wide, a column ending at 83 starts them at 0 and fits, while one ending at 82
                // starts them at -1 and must be blank. On the right they may end at the edge but
                // not past it.
                const bool fits = right - margin - QFontMetrics(list->font()).horizontalAdvance(federal) >= 0 &&
                                  right - margin <= edge;
                QVERIFY2(shown == fits, qPrintable(QStringLiteral("row %1 %2: %3")
                                                       .arg(r)
                                                       .arg(where, shown ? QStringLiteral("drawn")
                                                                         : QStringLiteral("blank"))));
                anyFigure = anyFigure || shown;
            }
            QHeaderView* header = list->horizontalHeader();
            const QImage headings = header->viewport()->grab().toImage();
            // The heading is looked for in the header's own picture, at the section's scrolled
            // position. It has to agree with the figures both ways, so a heading over blank cells
            // fails just as a missing one does.
            const bool heading = inked(headings, QRect(header->sectionViewportPosition(PayCell::Federal), 0,
                                                       header->sectionSize(PayCell::Federal), header->height()));
            QVERIFY2(heading == anyFigure, qPrintable(QStringLiteral("%1: the heading %2")
                                                          .arg(where, heading ? QStringLiteral("shows")
                                                                              : QStringLiteral("is blank"))));
            if (anyFigure) ++seen;
            if (bar->value() >= bar->maximum()) break;
        }
        QVERIFY(seen > 0);
        bar->setValue(0);
        w->setListboxTextSizes(12);
    }

    // Clicks are sent as the header's signal, without a mouse. The rows go in with their
    // references descending, so a sort set off by the Ref heading would show at once.
    void headingsSort() {
        addPaycheck("2/1/2026", "Bea", "303");
        addPaycheck("1/15/2026", "Cy", "302");
        addPaycheck("12/20/2025", "Al", "301");
        QHeaderView* header = payJournal()->horizontalHeader();
        // Gross and every other heading leave the order as it is.
        for (int c : {2, 4, 25})
            Q_EMIT header->sectionClicked(c);
        QCOMPARE(column(2), (QStringList{"303", "302", "301"}));
        // Dates sort by calendar. Compared as text, 1/15/2026 would come before 12/20/2025 and the
        // references would read 302, 301, 303.
        Q_EMIT header->sectionClicked(0);
        QCOMPARE(column(2), (QStringList{"301", "302", "303"}));
        Q_EMIT header->sectionClicked(1);
        QCOMPARE(column(1), (QStringList{"Al", "Bea", "Cy"}));
        // Bea's date has moved along with her name, which shows that whole rows were sorted and
        // not just the cells of one column.
        QCOMPARE(payJournal()->cell(1, 0), QStringLiteral("2/1/2026"));
    }

    // Both paychecks carry the same name, so the logged call can tell them apart by row alone.
    // Rows count from 0, which makes paycheck|1 the second one.
    void editButtonAndReEditing() {
        LedgerWindow* w = LedgerWindow::instance();
        SeamLog log;
        addPaycheck("1/5/2026", "Jane", "301");
        addPaycheck("1/19/2026", "Jane", "302");
        w->SideBar->setCurrentItem(w->sideBarRow(6));
        QVERIFY(!w->EditBtn->isEnabled());
        payJournal()->setListIndex(1);
        QVERIFY(w->EditBtn->isEnabled());
        w->PayJnl_DoublePressed();
        QCOMPARE(log.calls, QStringList{"paycheck|1"});
        // The pointer must be back to the plain arrow once the paycheck has been opened.
        QCOMPARE(payJournal()->viewport()->cursor().shape(), Qt::ArrowCursor);
        // An index of -1 clears the selection. The button goes dead, and a double press then adds
        // no call, so the log still holds the single entry from before.
        payJournal()->setListIndex(-1);
        QVERIFY(!w->EditBtn->isEnabled());
        w->PayJnl_DoublePressed();
        QCOMPARE(log.calls, QStringList{"paycheck|1"});
    }

    // Return or Enter on the selected paycheck opens it as a double-click does.
    void returnReopensThePaycheck_data() {
        // Qt has separate codes for the main Return key and the keypad's Enter, so each is tried.
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void returnReopensThePaycheck() {
        QFETCH(int, key);
        LedgerWindow* w = LedgerWindow::instance();
        SeamLog log;
        addPaycheck("1/5/2026", "Jane", "301");
        addPaycheck("1/19/2026", "Jane", "302");
        w->SideBar->setCurrentItem(w->sideBarRow(6));
        // With nothing selected the key must open nothing. This comes first, while the log is
        // still empty.
        payJournal()->setListIndex(-1);
        QTest::keyClick(payJournal(), Qt::Key(key));
        QCOMPARE(log.calls, QStringList());
        payJournal()->setListIndex(1);
        QTest::keyClick(payJournal(), Qt::Key(key));
        QCOMPARE(log.calls, QStringList{"paycheck|1"});
        QCOMPARE(payJournal()->viewport()->cursor().shape(), Qt::ArrowCursor);
    }

    void rowColours() {
        App* app = App::instance();
        addPaycheck("1/5/2026", "Jane", "301", "7100");
        addPaycheck("1/19/2026", "Abe", "302", "x");
        app->transactionColors = QStringList{"colorsOff"};
        // With colours off the rows alternate between cream and white. Row 4 holds no paycheck, as
        // there are just two, and still gets the cream of an even row: the stripes run on below
        // the last entry.
        QCOMPARE(payJournal()->rowBackground(0), QColor(242, 234, 211));
        QCOMPARE(payJournal()->rowBackground(1), QColor(Qt::white));
        QCOMPARE(payJournal()->rowBackground(4), QColor(242, 234, 211));
        // The first entry is the switch, and the colours follow from index 1. Row 0 must take the
        // one at index 7, whose numbers differ from all the others so that a wrong index is
        // noticed. Row 2 has no paycheck and is white, not cream, in this mode.
        app->transactionColors = QStringList{"colorsOn", "1,1,1", "2,2,2",    "3,3,3", "4,4,4",
                                             "5,5,5",    "6,6,6", "70,80,90", "8,8,8", "9,9,9"};
        QCOMPARE(payJournal()->rowBackground(0), QColor(70, 80, 90));
        QCOMPARE(payJournal()->rowBackground(2), QColor(Qt::white));
    }

    void paychecksDraggedOut() {
        // The payload carries the kind, date, name and reference, and leaves out the account and
        // the amount.
        addPaycheck("1/5/2026", "Jane Roe", "301");
        QCOMPARE(payloadOfDrag([] { Q_EMIT payJournal()->dragRow(0); }),
                 QStringLiteral("fromPayJnl\t1/5/2026\tJane Roe\t301"));
    }

    void employeeDropped_data() {
        QTest::addColumn<QString>("prefs");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("hourly");
        QTest::addColumn<QString>("overtime");
        QTest::addColumn<QString>("commission");
        // The preferences hold the overtime factor and the commission, split by a tab. Overtime is
        // the hourly rate times the factor: 12.5 times 1.5 gives 18.75.
        QTest::newRow("overtime factor 1.5, commission 0.05") << "1.5\t0.05"
                                                              << "12.5"
                                                              << "12.50"
                                                              << "18.75"
                                                              << "0.05";
        QTest::newRow("commission 0.125") << "2\t0.125"
                                          << "10"
                                          << "10.00"
                                          << "20.00"
                                          << "0.125";
        // A whole commission is shown with one decimal, 5 as 5.0, while 0.125 above keeps all of
        // its digits.
        QTest::newRow("commission 5") << "1.5\t5"
                                      << "10"
                                      << "10.00"
                                      << "15.00"
                                      << "5.0";
        // Empty preferences count as zero for both values, so overtime and commission are zero
        // while the hourly rate still comes from the record.
        QTest::newRow("payroll not set up") << ""
                                            << "12.5"
                                            << "12.50"
                                            << "0.00"
                                            << "0.0";
        // A rate that cannot be read as a number counts as zero and takes overtime to zero with
        // it. The commission does not depend on it and stays.
        QTest::newRow("rate not a number") << "1.5\t0.05"
                                           << "hourly"
                                           << "0.00"
                                           << "0.00"
                                           << "0.05";
    }
    void employeeDropped() {
        QFETCH(QString, prefs);
        QFETCH(QString, rate);
        QFETCH(QString, hourly);
        QFETCH(QString, overtime);
        QFETCH(QString, commission);
        LedgerWindow* w = LedgerWindow::instance();
        // The bank row's reference 410 is what makes the paycheck propose 411 below.
        addBankRow("1/5/2026", "Landlord", "410", "6100", "900.00");
        Personnel::instance()->PayPrefs = prefs;
        // The records around Jane Roe's include one that differs in case alone. The SSN and rate
        // checks tell which record was used.
        addEmployee("Abe", "111-11-1111", "9");
        addEmployee("Jane Roe", "123-45-6789", rate, {"true", "2000", "150.25", "75"});
        addEmployee("jane roe", "999-99-9999", "99");
        QVERIFY(dropName(QStringLiteral("Jane Roe")));
        PayEntry* pay = PayEntry::existing();
        // The pointer is tested first: existing() may give null, and the fields read below need
        // the window.
        QVERIFY(pay && pay->isVisible());
        QCOMPARE(pay->PayDate->text(), shortDate(QDate::currentDate()));
        QCOMPARE(pay->Ref->text(), QStringLiteral("411"));
        QCOMPARE(pay->Employee->text(), QStringLiteral("Jane Roe"));
        QCOMPARE(pay->SSN->text(), QStringLiteral("123-45-6789"));
        QCOMPARE(pay->empExemptions, QStringLiteral("2"));
        QCOMPARE(pay->empStatus, QStringLiteral("Married"));
        QCOMPARE(pay->familyStatus, QStringLiteral("under 18"));
        // The record's text 15.5 becomes 1550 cents, just as 150.25 becomes 15025 below.
        QCOMPARE(pay->additionalWH, Money::fromCents(1550));
        // The 2020 certificate's values too.
        QCOMPARE(pay->TwoJobs, QStringLiteral("true"));
        QCOMPARE(pay->dependents, Money::fromWhole(2000));
        QCOMPARE(pay->otherIncome, Money::fromCents(15025));
        QCOMPARE(pay->optDeductions, Money::fromWhole(75));
        QCOMPARE(pay->hrRate->text(), hourly);
        QCOMPARE(pay->otRate->text(), overtime);
        QCOMPARE(pay->cmRate->text(), commission);
        // The hand-over text must be used up by the drop, so that a later one does not find it.
        QCOMPARE(App::instance()->aDropItem, QString());
        Q_UNUSED(w);
    }

    void anotherEmployeeResetsThePaycheck() {
        addEmployee("Abe", "111-11-1111", "9", {"true", "2000", "1", "1"});
        addEmployee("Cy", "222-22-2222", "11");
        dropName(QStringLiteral("Abe"));
        // This pointer is used after the second drop too, which counts on that drop refilling the
        // same window.
        PayEntry* pay = PayEntry::existing();
        pay->Ref->setText(QStringLiteral("77"));
        dropName(QStringLiteral("Cy"));
        QCOMPARE(pay->Employee->text(), QStringLiteral("Cy"));
        // The typed 77 must go. This test adds no bank row to count on from, and the field ends up
        // empty.
        QCOMPARE(pay->Ref->text(), QString());
        // Cy's record has an empty certificate, so Abe's two jobs and dependents would show here
        // if they were left over.
        QCOMPARE(pay->TwoJobs, QString());
        QCOMPARE(pay->dependents, Money());
    }

    void unknownNameFillsNothing() {
        addEmployee("Abe", "111-11-1111", "9", {"true", "2000", "1", "1"});
        dropName(QStringLiteral("Abe"));
        QString said;
        // Has to be set up before the drop, because the message box holds up the drop until it is
        // closed. The handler reads the text and presses OK, and the text can be compared once the
        // drop returns.
        whenModal([&](QWidget* d) {
            said = labelText(d, "StaticText1");
            click(d, "OKButton");
        });
        dropName(QStringLiteral("Former Employee"));
        QCOMPARE(said, QStringLiteral("\"Former Employee\" is not in the employee records."));
        // The window stays open but blank: Abe's values are gone and today's date is filled in.
        PayEntry* pay = PayEntry::existing();
        QVERIFY(pay->isVisible());
        QCOMPARE(pay->Employee->text(), QString());
        QCOMPARE(pay->SSN->text(), QString());
        QCOMPARE(pay->TwoJobs, QString());
        QCOMPARE(pay->PayDate->text(), shortDate(QDate::currentDate()));
    }

    void onlyNamesOfThisProgramStartAPaycheck() {
        addEmployee("Abe", "111-11-1111", "9");
        addPaycheck("1/5/2026", "Abe", "301");
        // Text from another program, even spelling a name, and a stale hand-over: nothing.
        App::instance()->aDropItem = QStringLiteral("fromDescriptions\tAbe\t7100");
        // The foreign text matches the program's own payload letter for letter, so it has to be
        // refused for where it comes from. The stale hand-over set above must not stand in for it
        // either.
        QVERIFY(
            !dropOn(payJournal()->viewport(), foreignText(QStringLiteral("fromDescriptions\tAbe\t7100"))));
        QVERIFY(!PayEntry::existing());
        // A paycheck of this list dropped back on it is no name.
        QVERIFY(
            dropOn(payJournal()->viewport(), makeDragData(QStringLiteral("fromPayJnl\t1/5/2026\tAbe\t301"))));
        // This drop is accepted, unlike the foreign one, and yet no paycheck window opens. The
        // hand-over text is cleared all the same.
        QVERIFY(!PayEntry::existing());
        QCOMPARE(App::instance()->aDropItem, QString());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc file is included below, after the
// full definition it needs.
KESTOL_TEST(PayJournalTest)
#include "PayJournalTest.moc"
