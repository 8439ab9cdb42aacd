/*
 * Runs the journal lists inside a real ledger window and checks their row colours, painted pixels,
 * text widths, find commands and name index. Each test starts on a fresh ledger, fills a list with
 * rows whose outcome is known, then compares what the list reports or paints with literal values.
 * Row colours depend on the application-wide transactionColors, so colour tests set it before they
 * read or paint, and the saved value goes back when the run ends. Tests that measure pixels,
 * widths or scroll positions first show the window and wait until it is exposed. The find tests
 * turn whatever dialog appears into a string, so one comparison covers both the kind of dialog and
 * its text.
 */
#include "LedgerFixture.h"

#include "app/Pictures.h"
#include "book/DateText.h"
#include "ledger/Conversions.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

namespace {
// The first entry switches class colours on, which makes the index of every other entry the
// leading account digit it serves: "1010" takes entry 1, "10,0,0", and "8000" takes entry 8,
// "80,0,0". All nine red values differ, so a lookup that is off by one fails the comparison.
const QStringList classColours{"colorsOn", "10,0,0", "20,0,0", "30,0,0", "40,0,0",
                               "50,0,0",   "60,0,0", "70,0,0", "80,0,0", "90,0,0"};

// Rows may hold fewer cells than the list has columns; the tests here pass four. Rows go in one by
// one, in the order given, and the tests address them later by that position.
void addRows(JnlBox* list, const QList<QStringList>& rows) {
    for (const QStringList& r : rows)
        list->addRow(r);
}

} // namespace

// m_savedColours holds the application's colours from before the first test. They are put back in
// cleanupTestCase and not at the end of each slot, because a failing QCOMPARE returns from its
// slot at once and would skip the lines after it.
class ListViewTest : public QObject {
    Q_OBJECT
    QStringList m_savedColours;

    // Answers the next find dialog and returns what it showed.
    template <class Fn> QString findSays(Fn&& run) {
        // Stays empty when no dialog opens, which is how callers check that a find succeeded
        // without a message.
        QString said;
        // Registered before run(), since a modal dialog holds up the call that opened it until
        // something closes it.
        whenModal([&said](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                said = QStringLiteral("box:") + box->text();
                box->accept();
            } else {
                // The prefix separates the two kinds of dialog, and the bar separates the two
                // labels: "notice:x was not found.|" means that the second label was empty.
                said = QStringLiteral("notice:") + labelText(w, QStringLiteral("StaticText1")) + u'|' +
                       labelText(w, QStringLiteral("StaticText2"));
                click(w, QStringLiteral("OKButton"));
            }
        });
        run();
        // The action refers to the local variable above, so one that never fired must not outlive
        // this call or answer a later dialog.
        clearModalActions();
        return said;
    }

  private Q_SLOTS:
    void initTestCase() { m_savedColours = App::instance()->transactionColors; }
    void cleanupTestCase() { App::instance()->transactionColors = m_savedColours; }
    // Qt Test calls this before every test function and again for every data row, so rows added
    // for one data row are not there for the next.
    void init() { freshLedger(); }

    // ------------------------------------------------------------ painting

    void colourText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("three numbers") << "10,20,30" << QColor(10, 20, 30);
        QTest::newRow("two numbers: blue 0") << "10,20" << QColor(10, 20, 0);
        QTest::newRow("empty is black") << "" << QColor(0, 0, 0);
        QTest::newRow("no numbers") << "a,b,c" << QColor(0, 0, 0);
        // 12.9 is cut to 12 and not rounded to 13, 300 is held at 255 and -5 at 0.
        QTest::newRow("fractions cut, range held") << "12.9,300,-5" << QColor(12, 255, 0);
    }
    // The free function and the static member must give the same colour for each text, so both are
    // checked against one table.
    void colourText() {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(getColor(text), colour);
        QCOMPARE(JnlBox::getColor(text), colour);
    }

    void rowBackgrounds() {
        JnlBox* cash = LedgerWindow::instance()->Cash;
        // The fourth cell is the account, and its first character picks the class. Four rows have
        // a digit with a colour in the table, one starts with a letter and one is empty.
        addRows(cash, {{"1/1/2026", "a", "1", "1010"},
                       {"1/1/2026", "b", "1", "5000"},
                       {"1/1/2026", "c", "1", "8000"},
                       {"1/1/2026", "d", "1", "9000"},
                       {"1/1/2026", "e", "1", "X100"},
                       {"1/1/2026", "f", "1", ""}});
        // With classes off the band depends on the position alone, even rows banded and odd rows
        // white. The loop runs to 10 although there are six rows, since the bands must go on past
        // the last one.
        App::instance()->transactionColors = {"colorsOff"};
        for (int r = 0; r < 10; ++r)
            QCOMPARE(cash->rowBackground(r), r % 2 == 0 ? bandColor() : QColor(Qt::white));
        App::instance()->transactionColors = classColours;
        QCOMPARE(cash->rowBackground(0), QColor(10, 0, 0));
        QCOMPARE(cash->rowBackground(1), QColor(50, 0, 0));
        QCOMPARE(cash->rowBackground(2), QColor(80, 0, 0));
        QCOMPARE(cash->rowBackground(3), QColor(90, 0, 0));
        // No class of its own, and positions past the last row: white.
        QCOMPARE(cash->rowBackground(4), QColor(Qt::white));
        QCOMPARE(cash->rowBackground(5), QColor(Qt::white));
        QCOMPARE(cash->rowBackground(6), QColor(Qt::white));
        // A first entry that is neither switch gives plain white: row 0 gets no band and no class
        // colour, although its account starts with 1.
        App::instance()->transactionColors = {"something else"};
        QCOMPARE(cash->rowBackground(0), QColor(Qt::white));
    }

    void paintsRowsAndTheSpaceBelow() {
        LedgerWindow* w = LedgerWindow::instance();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        JnlBox* cash = w->Cash;
        addRows(
            cash,
            {{"1/1/2026", "a", "1", "1010"}, {"1/1/2026", "b", "1", "5000"}, {"1/1/2026", "c", "1", "Z"}});
        // Samples the background halfway down a row, six pixels in from the right edge of the
        // description column, where the one-letter texts do not reach. A position past the last
        // row has no row geometry, so it is worked out from row 2, the last of the three: with a
        // section height of 20, row 4 is sampled at the top of row 2 plus 40 plus 10.
        auto pixel = [cash](const QImage& img, int row) {
            const int h = cash->verticalHeader()->defaultSectionSize();
            const int y = row < cash->rowCount() ? cash->rowViewportPosition(row) + cash->rowHeight(row) / 2
                                                 : cash->rowViewportPosition(2) + h * (row - 2) + h / 2;
            const int x = cash->columnViewportPosition(1) + cash->columnWidth(1) - 6;
            // Row and column positions are in logical pixels but the grabbed image is in device
            // pixels. At a ratio of 2, x = 100 is read at 200.
            const qreal dpr = img.devicePixelRatio();
            return QColor(img.pixel(int(x * dpr), int(y * dpr)));
        };
        App::instance()->transactionColors = {"colorsOff"};
        QImage img = cash->viewport()->grab().toImage();
        QCOMPARE(pixel(img, 0), bandColor());
        QCOMPARE(pixel(img, 1), QColor(Qt::white));
        QCOMPARE(pixel(img, 2), bandColor());
        QCOMPARE(pixel(img, 3), QColor(Qt::white)); // below the last row the bands go on
        QCOMPARE(pixel(img, 4), bandColor());

        // In class mode the space below the rows is white and not banded, so position 4, which had
        // the band colour before, must now be white. Row 2 is white for another reason: its
        // account "Z" has no class.
        App::instance()->transactionColors = classColours;
        cash->setListIndex(1);
        img = cash->viewport()->grab().toImage();
        QCOMPARE(pixel(img, 0), QColor(10, 0, 0));
        // Only a difference is checked here, as the highlight depends on the palette in use. Row 1
        // would be "50,0,0" if it were not selected.
        QVERIFY(pixel(img, 1) != QColor(50, 0, 0)); // the selection highlight
        QCOMPARE(pixel(img, 2), QColor(Qt::white));
        QCOMPARE(pixel(img, 4), QColor(Qt::white));
        w->hide();
    }

    // A journal's cells are drawn with the list's palette as it is when they are drawn,
    // the palette changed as before: the selection in its highlight, the text black on
    // the rows and white on the selected one, whatever text colour the palette has.
    void cellsTakeTheListsPaletteAsItIs() {
        LedgerWindow* w = LedgerWindow::instance();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        JnlBox* cash = w->Cash;
        // Wide letters fill much of the cell with strokes, so some pixels carry the pure text
        // colour and not just the blended shades of smoothed edges. The exact colour match further
        // down needs this.
        addRows(cash, {{"1/1/2026", "WWWWWWWW", "1", "1010"}, {"1/1/2026", "WWWWWWWW", "1", "5000"}});
        cash->setListIndex(1);
        const QPalette before = cash->palette();
        // The colours in the description cell of `row`: the one at its right end (past
        // the text) and whether any is `text`.
        auto cell = [cash](const QImage& img, int row, const QColor& text) {
            const qreal dpr = img.devicePixelRatio();
            const int top = cash->rowViewportPosition(row), left = cash->columnViewportPosition(1);
            bool found = false;
            // Scans the left half of the cell, where the text starts, and keeps two pixels away
            // from the top, bottom and left edges. One exact match is enough.
            for (int y = top + 2; y < top + cash->rowHeight(row) - 2; ++y)
                for (int x = left + 2; x < left + cash->columnWidth(1) / 2; ++x)
                    found = found || QColor(img.pixel(int(x * dpr), int(y * dpr))) == text;
            const QColor end(img.pixel(int((left + cash->columnWidth(1) - 6) * dpr),
                                       int((top + cash->rowHeight(row) / 2) * dpr)));
            return std::pair{end, found};
        };
        // Two highlights are tried in turn because a colour remembered from the first drawing
        // would pass one round but fail the second. The red and blue text colours are decoys: the
        // cells must still show black and white.
        for (const QColor& highlight : {QColor(0, 140, 0), QColor(140, 0, 140)}) {
            QPalette p = before;
            p.setColor(QPalette::Highlight, highlight);
            p.setColor(QPalette::Text, QColor(200, 0, 0));
            p.setColor(QPalette::HighlightedText, QColor(0, 0, 200));
            cash->setPalette(p);
            const QImage img = cash->viewport()->grab().toImage();
            const auto [selected, white] = cell(img, 1, Qt::white);
            QCOMPARE(selected, highlight);
            QVERIFY(white);
            QVERIFY(cell(img, 0, Qt::black).second);
        }
        // The palette stays with the widget, so the one taken before the loop is put back.
        cash->setPalette(before);
        w->hide();
    }

    // ------------------------------------------------------------ text that fits

    void journalCellsShowWhole_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("default text size") << 12;
        QTest::newRow("largest text size") << 18;
    }
    void journalCellsShowWhole() {
        QFETCH(int, size);
        LedgerWindow* w = LedgerWindow::instance();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        JnlBox* cash = w->Cash;
        QStringList lines;
        // The day runs from 1 to 28, so every date exists: i = 28 starts again at 1. Odd and even
        // rows fill different amount columns, so the rows sampled below, 0, 1, 2 and 399, include
        // both kinds.
        for (int i = 0; i < 400; ++i)
            lines.append(journalLine({QStringLiteral("11/%1/2026").arg(i % 28 + 1),
                                      QStringLiteral("Northwestern Office Supply Company %1").arg(i), "10234",
                                      "6030", i % 2 ? "2,063,456.78" : "", i % 2 ? "" : "97,288.05",
                                      i % 3 ? "true" : "false", "Chk", "Office Supplies and Stationery"}));
        cash->addEntries(lines);
        w->setListboxTextSizes(size);
        spin();
        // The option has to describe the list's font, because the delegate measures text with it.
        // initFrom() does not set the font of an item option, so font and metrics are set by hand,
        // after the text size has changed.
        QStyleOptionViewItem option;
        option.initFrom(cash);
        option.font = cash->font();
        option.fontMetrics = QFontMetrics(cash->font());
        for (int c = JnlBox::Date; c < JnlBox::Seconds; ++c) {
            if (cash->isColumnHidden(c)) continue;
            // Where the names need more than the list has, the description and the title
            // take their share, their whole text in the cell's tooltip.
            const bool cutToShare = JnlBox::isNameColumn(c) && cash->columnWidth(c) < cash->neededWidth(c);
            // Sends the event that a resting pointer would cause straight to the viewport, where
            // item views handle tooltips. No real pointer movement is needed, and the tooltip must
            // hold the full text of the cell that was cut.
            if (cutToShare) {
                const QRect cell = cash->visualRect(cash->model()->index(0, c));
                QHelpEvent tip(QEvent::ToolTip, cell.center(), cash->viewport()->mapToGlobal(cell.center()));
                QCoreApplication::sendEvent(cash->viewport(), &tip);
                QCOMPARE(QToolTip::text(), cash->cell(0, c));
                QToolTip::hideText();
            }
            for (int r : {0, 1, 2, 399}) {
                const QModelIndex index = cash->model()->index(r, c);
                // The width comes from the delegate that draws the cell, so its own margins count
                // as well as the text. Columns cut to their share are left out, as their tooltip
                // has been checked instead.
                const int needed = cash->itemDelegate()->sizeHint(option, index).width();
                if (cutToShare) continue;
                QVERIFY2(needed <= cash->columnWidth(c),
                         qPrintable(QStringLiteral("column %1 row %2: %3 > %4")
                                        .arg(c)
                                        .arg(r)
                                        .arg(needed)
                                        .arg(cash->columnWidth(c))));
            }
            // A name cut to its least at the largest text may cut its heading too.
            if (!cutToShare) QVERIFY(cash->horizontalHeader()->sectionSizeHint(c) <= cash->columnWidth(c));
        }
        // Wider than the list: the list scrolls sideways to the last column.
        const int total = cash->horizontalHeader()->length();
        if (total > cash->viewport()->width()) QVERIFY(cash->horizontalScrollBar()->maximum() > 0);

        // The side bar's journal names.
        for (int i = 1; i <= 7; ++i) {
            // The item and the model index name the same row: the item gives text and tooltip, the
            // index gives place and size. Row 0 is not part of this check.
            QTreeWidgetItem* row = w->SideBar->topLevelItem(i);
            const QModelIndex index = w->SideBar->model()->index(i, 0);
            const QRect place = w->SideBar->visualRect(index);
            QStyleOptionViewItem o;
            o.initFrom(w->SideBar);
            o.font = w->SideBar->font();
            o.fontMetrics = QFontMetrics(w->SideBar->font());
            o.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
            // A view without an icon size of its own returns an invalid one, so 16 by 16 is used
            // to keep room for the icon.
            o.decorationSize = w->SideBar->iconSize().isValid() ? w->SideBar->iconSize() : QSize(16, 16);
            // This is the width of icon and text without the indentation. The left edge of the
            // row's rectangle is added below, so the sum is where the name ends in the viewport.
            const int needed = w->SideBar->itemDelegate()->sizeHint(o, index).width();
            // Where the journal's figures take the side bar's room, its names are cut short
            // and show whole on the pointer.
            if (w->SideBar->width() < w->sideBarNeededWidth())
                QCOMPARE(row->toolTip(0), row->text(0));
            else
                QVERIFY2(place.left() + needed <= w->SideBar->viewport()->width(), qPrintable(row->text(0)));
        }
        // The lists start where the side bar ends.
        QCOMPARE(cash->x(), w->SideBar->x() + w->SideBar->width());
        w->hide();
    }

    // The first character of the account decides the picture, and 8 and 9 share one. A leading 0,
    // blank or letter gives none, and neither does an empty account; a blank is not skipped to
    // reach the digit after it. An empty picture name in this table means a null pointer.
    void pictures_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("picture");
        QTest::newRow("1") << "1010"
                           << "PersonTan";
        QTest::newRow("4") << "4000"
                           << "PersonGreen";
        QTest::newRow("8") << "8000"
                           << "PersonGrey";
        QTest::newRow("9") << "9100"
                           << "PersonGrey";
        QTest::newRow("0") << "0100"
                           << "";
        QTest::newRow("blank") << " 100"
                               << "";
        QTest::newRow("letter") << "A100"
                                << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void pictures() {
        QFETCH(QString, account);
        QFETCH(QString, picture);
        // The comparison is between pointers, so getPicture must return the very object that the
        // global function returns for that name. The leading :: is needed because QFETCH has
        // declared a local variable called picture.
        QCOMPARE(JnlBox::getPicture(account), picture.isEmpty() ? nullptr : ::picture(picture));
    }

    // ------------------------------------------------------------ find and selection

    void findMatchesWholeCells_data() {
        // In the Sales journal a description is matched by its item alone, which is what remains
        // once the last two hyphenated parts are taken off: "Widget-2-10.00" answers to "Widget"
        // and not to its whole text. In the General journal the same cell answers only to its
        // whole text. Letter case is ignored, but part of a cell is not a match.
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::newRow("sales item") << "Sales"
                                    << "Widget-2-10.00"
                                    << "Description"
                                    << "Widget" << true;
        QTest::newRow("sales whole description") << "Sales"
                                                 << "Widget-2-10.00"
                                                 << "Description"
                                                 << "Widget-2-10.00" << false;
        QTest::newRow("general whole description") << "General"
                                                   << "Widget-2-10.00"
                                                   << "Description"
                                                   << "Widget-2-10.00" << true;
        QTest::newRow("general item") << "General"
                                      << "Widget-2-10.00"
                                      << "Description"
                                      << "Widget" << false;
        QTest::newRow("hyphen in item") << "Sales"
                                        << "T-shirt-2-10.00"
                                        << "Description"
                                        << "T-shirt" << true;
        // Taking parts off the right of "T-shirt-2-10.00" leaves "T-shirt". Cutting at the first
        // hyphen would leave "T" and wrongly match here.
        QTest::newRow("item read from the right") << "Sales"
                                                  << "T-shirt-2-10.00"
                                                  << "Description"
                                                  << "T" << false;
        QTest::newRow("letter case") << "Cash"
                                     << "Acme"
                                     << "Description"
                                     << "ACME" << true;
        QTest::newRow("reference not a prefix") << "Cash"
                                                << "100"
                                                << "Reference"
                                                << "10" << false;
        // The searched text is used as typed: its trailing blank makes "100 " differ from "100".
        QTest::newRow("reference not trimmed") << "Cash"
                                               << "100"
                                               << "Reference"
                                               << "100 " << false;
        QTest::newRow("memo") << "Retail"
                              << "J12"
                              << "Memo/Job#"
                              << "J12" << true;
        // The cell does hold "Acme", in the description column, so it is the field name alone that
        // prevents a match.
        QTest::newRow("unknown field") << "Cash"
                                       << "Acme"
                                       << "Title"
                                       << "Acme" << false;
    }
    void findMatchesWholeCells() {
        QFETCH(QString, journal);
        QFETCH(QString, cell);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, found);
        JnlBox* list = LedgerWindow::instance()->journal(journal);
        // Sized to the full cell count, since the memo cell at index 10 is assigned directly and a
        // shorter list would be indexed past its end.
        QStringList cells(list->cellCount());
        cells[0] = QStringLiteral("1/1/2026");
        // Any field other than the two named here puts the text in the description column, which
        // is how the unknown field gets a cell that would otherwise match.
        cells[field == u"Reference" ? 2 : field == u"Memo/Job#" ? 10 : 1] = cell;
        list->addRow(cells);
        QCOMPARE(list->rowMatches(0, text, field), found);
    }

    void findAndFindAgain() {
        LedgerWindow* w = LedgerWindow::instance();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        JnlBox* cash = w->Cash;
        // "J5" stands in rows 5, 55, 105 and 155, and the other rows have "J", which must not
        // match. Row 5 alone is dated 2023, so the year shows whether the hit was taken over. With
        // 200 rows there are still rows below 155, so row 154 can be scrolled to the top.
        for (int r = 0; r < 200; ++r)
            cash->addRow({QStringLiteral("1/%1/%2").arg(r % 28 + 1).arg(r == 5 ? 2023 : 2026),
                          QStringLiteral("Row %1").arg(r), QString::number(r), "101", "", "", "Bank", "", "",
                          "", r % 50 == 5 ? "J5" : "J"});
        w->selectedYear = 2026;

        // Hit in row 5: row 4 on top, row 5 selected, Edit enabled, the year of row 5.
        QCOMPARE(findSays([&] { cash->findEntry(QStringLiteral("J5"), QStringLiteral("Memo/Job#")); }),
                 QString());
        QCOMPARE(cash->listIndex(), 5);
        QCOMPARE(cash->rowAt(0), 4);
        QVERIFY(w->EditBtn->isEnabled());
        QCOMPARE(w->selectedYear, 2023);

        // Find Again walks down, then says so and keeps the last match.
        for (int expected : {55, 105, 155}) {
            // Each call searches from the row after the selected one, so the hits are 50 rows
            // apart, and an empty answer means that no dialog opened.
            QCOMPARE(
                findSays([&] { cash->findEntryAgain(QStringLiteral("J5"), QStringLiteral("Memo/Job#")); }),
                QString());
            QCOMPARE(cash->listIndex(), expected);
            QCOMPARE(cash->rowAt(0), expected - 1);
        }
        // From row 155 the search does not wrap round to row 5. It runs twice because a failed
        // search must leave the selection as it was, so the second gives the same message and the
        // same row.
        for (int again = 0; again < 2; ++again) {
            QCOMPARE(
                findSays([&] { cash->findEntryAgain(QStringLiteral("J5"), QStringLiteral("Memo/Job#")); }),
                QStringLiteral("box:J5 was not found"));
            QCOMPARE(cash->listIndex(), 155);
        }

        // A hit in row 0 scrolls to the top.
        QCOMPARE(findSays([&] { cash->findEntry(QStringLiteral("Row 0"), QStringLiteral("Description")); }),
                 QString());
        // Row 155 was selected before this search, so a hit in row 0 shows that findEntry starts
        // from the top whatever is selected. Only a whole-cell match counts, and there is no row
        // above to show, so row 0 itself is the top one.
        QCOMPARE(cash->listIndex(), 0);
        QCOMPARE(cash->rowAt(0), 0);

        // No match: the notice, no row selected, Edit disabled, the year kept.
        QCOMPARE(findSays([&] { cash->findEntry(QStringLiteral("Nobody"), QStringLiteral("Description")); }),
                 QStringLiteral("notice:Nobody was not found.|"));
        QCOMPARE(cash->listIndex(), -1);
        QVERIFY(!w->EditBtn->isEnabled());
        // 2026 is the year of row 0, the hit just before. A miss clears the selection but leaves
        // the year alone.
        QCOMPARE(w->selectedYear, 2026);

        // Find Again with nothing selected starts at the top.
        QCOMPARE(
            findSays([&] { cash->findEntryAgain(QStringLiteral("Row 7"), QStringLiteral("Description")); }),
            QString());
        QCOMPARE(cash->listIndex(), 7);
        w->hide();
    }

    void findInAnEmptyList() {
        // The two commands report a miss differently even with no rows to search: findEntry shows
        // the notice, whose text ends in a full stop, and findEntryAgain shows a message box
        // without one.
        JnlBox* folios = LedgerWindow::instance()->Folios;
        QCOMPARE(findSays([&] { folios->findEntry(QStringLiteral("x"), QStringLiteral("Reference")); }),
                 QStringLiteral("notice:x was not found.|"));
        QCOMPARE(findSays([&] { folios->findEntryAgain(QStringLiteral("x"), QStringLiteral("Reference")); }),
                 QStringLiteral("box:x was not found"));
    }

    // ------------------------------------------------------------ names index

    void namesIndex_data() {
        // The index has one entry for each name, sorted, with the account of the last row that
        // carries the name: "Acme" with 1200 and then 2100 gives a single entry with 2100. The
        // journal decides which rows count and whether the description is first cut to its item.
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QList<QStringList>>("rows"); // description, account
        QTest::addColumn<QStringList>("names");       // name \t account
        QTest::newRow("later account wins")
            << "Sales" << QList<QStringList>{{"Acme", "1200"}, {"Acme", "2100"}} << QStringList{"Acme\t2100"};
        QTest::newRow("sorted, empty names left out")
            << "Cash" << QList<QStringList>{{"Zeta", "101"}, {"", "101"}, {"Alpha", "6000"}, {"Mid", "2000"}}
            << QStringList{"Alpha\t6000", "Mid\t2000", "Zeta\t101"};
        QTest::newRow("a name before its longer names")
            << "General" << QList<QStringList>{{"Smith Co", "2000"}, {"Smith", "6100"}}
            << QStringList{"Smith\t6100", "Smith Co\t2000"};
        // Both Widget rows are cut to "Widget", and the later account, 4010, wins. "Cash" is left
        // out because 1010 is not an income account, "-2-1.00" because nothing remains once
        // quantity and price are cut, and "Nothing" because it has no account.
        QTest::newRow("retail items of income accounts") << "Retail"
                                                         << QList<QStringList>{{"Widget-2-9.95", "4000"},
                                                                               {"Widget-1-9.95", "4010"},
                                                                               {"Cash", "1010"},
                                                                               {"-2-1.00", "4000"},
                                                                               {"Nothing", ""}}
                                                         << QStringList{"Widget\t4010"};
        // Sales keeps the opposite rows: the 4000 row is left out, while "Brown" with 1200 stays.
        // An empty account does not exclude a name here, so "Jones" is listed with nothing after
        // the tab.
        QTest::newRow("sales names of balance-sheet accounts")
            << "Sales" << QList<QStringList>{{"Widget-1-5.00", "4000"}, {"Jones", ""}, {"Brown", "1200"}}
            << QStringList{"Brown\t1200", "Jones\t"};
        QTest::newRow("letter case is one name, the later spelling")
            << "Purchases" << QList<QStringList>{{"acme", "2000"}, {"ACME", "2010"}}
            << QStringList{"ACME\t2010"};
        QTest::newRow("empty journal") << "Folios" << QList<QStringList>{} << QStringList{};
    }
    void namesIndex() {
        QFETCH(QString, journal);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, names);
        JnlBox* list = LedgerWindow::instance()->journal(journal);
        for (const QStringList& r : rows)
            list->addRow({"1/1/2026", r[0], "1", r[1]});
        // Copies the cells before either form of getDescriptions runs. The last loop compares them
        // again, as building the index must not change or reorder the journal's rows.
        const QList<QStringList> before = [&] {
            QList<QStringList> all;
            for (int r = 0; r < list->rowCount(); ++r)
                all.append(rowCells(list, r));
            return all;
        }();
        QStringList got;
        for (const NameEntry& e : list->getDescriptions())
            got.append(e.name + u'\t' + e.account);
        QCOMPARE(got, names);

        // As rows of the side bar's NAMES row: the name, the account hidden, the picture.
        QTreeWidget sideBar;
        // A separate tree keeps the window's own side bar out of the test. The NAMES row is
        // created with this tree as its parent, so it and its children are deleted along with it.
        sideBar.setColumnCount(2);
        auto* namesRow = new QTreeWidgetItem(&sideBar, QStringList{"NAMES"});
        list->getDescriptions(namesRow);
        QCOMPARE(namesRow->childCount(), names.size());
        for (int i = 0; i < namesRow->childCount(); ++i) {
            QTreeWidgetItem* child = namesRow->child(i);
            QCOMPARE(child->text(0) + u'\t' + child->text(1), names[i]);
            // A child has an icon exactly when its account has a picture: "Brown" with 1200 has
            // one, "Jones" with an empty account has none.
            QCOMPARE(child->icon(0).isNull(), JnlBox::getPicture(child->text(1)) == nullptr);
        }
        for (int r = 0; r < list->rowCount(); ++r)
            QCOMPARE(rowCells(list, r), before[r]);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the code moc generates for it has to be included
// here, after the full class definition.
KESTOL_TEST(ListViewTest)
#include "ListViewTest.moc"
