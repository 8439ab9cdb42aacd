// What a list shows of a column one of its edges cuts.

#include "book/Journal.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QHeaderView>
#include <QStyle>
#include <QScrollBar>
#include <QTest>

class ListEdgeTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A figure cut by the list's right edge, or by its left one where the list scrolls by
    // the pixel, would read as another figure: its cell shows no ink. What counts is where
    // its digits stand, not its column: a column cut within its margin, or a wide column
    // cut at the left beside a short figure, shows the figures whose digits are all in
    // view. A left-aligned code (an account) cut so would read as another code and shows
    // nothing either, until it is in view; a name cut so shows what fits, and a figure
    // shows once it is scrolled into view.
    void aCutFigureShowsNothing_data() {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<int>("cut");
        QTest::addColumn<bool>("rightAligned");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("longInked");
        QTest::addColumn<bool>("shortInked");
        const QStringList figures{QStringLiteral("1,047,290.10"), QStringLiteral("5.00")};
        const QStringList names{QStringLiteral("Hardware and lumber"), QStringLiteral("Paint and supplies")};
        const QStringList codes{QStringLiteral("4010-200-35"), QStringLiteral("501")};
        QTest::newRow("figures cut at the right edge") << "right" << 40 << true << figures << false << false;
        QTest::newRow("figures cut at the right edge by a pixel")
            << "right" << 1 << true << figures << true << true;
        QTest::newRow("a name at the right edge") << "right" << 40 << false << names << true << true;
        QTest::newRow("codes beside the right edge") << "right" << 40 << false << codes << true << true;
        QTest::newRow("codes cut at the left edge") << "left" << 190 << false << codes << false << false;
        QTest::newRow("figures cut at the left edge beside their digits")
            << "left" << 40 << true << figures << true << true;
        QTest::newRow("figures cut at the left edge through the long one")
            << "left" << 150 << true << figures << false << true;
        QTest::newRow("figures cut at the left edge through both")
            << "left" << 196 << true << figures << false << false;
        QTest::newRow("a name at the left edge") << "left" << 20 << false << names << true << true;
        QTest::newRow("figures scrolled whole into view") << "none" << 0 << true << figures << true << true;
    }
    void aCutFigureShowsNothing() {
        QFETCH(QString, edge);
        QFETCH(int, cut);
        QFETCH(bool, rightAligned);
        QFETCH(QStringList, texts);
        QFETCH(bool, longInked);
        QFETCH(bool, shortInked);
        ListBox list(QStringLiteral("Edges"), QStringList{"Name", "Amount", "Balance"});
        if (rightAligned) list.model()->setRightAligned({0, 1, 2});
        // A long figure and a short one, row by row.
        const QStringList& figures = texts;
        for (int r = 0; r < 4; ++r)
            list.addRow({QStringLiteral("Hardware and lumber %1").arg(r), figures.at(r % 2),
                         QStringLiteral("-2,345,678.90")});
        list.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        // The last column wide enough for the middle one to scroll past the left edge.
        for (int c = 0; c < 3; ++c)
            list.setColumnWidth(c, c == 2 ? 400 : 200);
        list.resize(360, 160);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The column under test: the middle one, cut by `cut` pixels at the edge named.
        const int column = 1;
        QScrollBar* bar = list.horizontalScrollBar();
        const int shown = list.viewport()->width();
        if (edge == u"right")
            bar->setValue(200 + 200 - cut - shown);
        else if (edge == u"left")
            bar->setValue(200 + cut);
        else
            bar->setValue(200 + 200 - shown);
        QCoreApplication::processEvents();
        const int left = list.columnViewportPosition(column);
        QCOMPARE(left < 0 || left + 200 > shown, edge != u"none");
        QCOMPARE(edge == u"left" ? -left : edge == u"right" ? left + 200 - shown : 0, cut);
        // Cut so, the long figure's digits reach past the edge and the short one's stay
        // in view, or the cut reaches the short one's too.
        const QFontMetrics metrics(list.font());
        const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
        if (rightAligned && edge == u"left")
            for (int r : {0, 1})
                QCOMPARE(200 - margin - metrics.horizontalAdvance(figures.at(r)) >= cut,
                         r == 0 ? longInked : shortInked);
        const QImage image = list.viewport()->grab().toImage();
        const QColor base = list.palette().color(QPalette::Base);
        for (int r : {0, 1}) {
            const QRect cell = list.visualRect(list.model()->index(r, column)).intersected(list.viewport()->rect());
            bool found = false;
            for (int y = cell.top() + 2; y < cell.bottom() - 1 && !found; ++y)
                for (int x = cell.left() + 1; x < cell.right() && !found; ++x)
                    found = image.pixelColor(x, y) != base;
            QVERIFY2(found == (r == 0 ? longInked : shortInked), qPrintable(figures.at(r)));
        }
    }
};

KESTOL_TEST(ListEdgeTest)
#include "ListEdgeTest.moc"
