// What a list shows of a column one of its edges cuts.

#include "book/Journal.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

class ListEdgeTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A figure cut by the list's right edge, or by its left one where the list scrolls by
    // the pixel, would read as another figure: its column's part in view shows no ink. A
    // name cut so shows what fits, and a figure shows once it is scrolled whole into view.
    void aCutFigureShowsNothing_data() {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<bool>("rightAligned");
        QTest::addColumn<bool>("inked");
        QTest::newRow("a figure at the right edge") << "right" << true << false;
        QTest::newRow("a name at the right edge") << "right" << false << true;
        QTest::newRow("a figure at the left edge") << "left" << true << false;
        QTest::newRow("a name at the left edge") << "left" << false << true;
        QTest::newRow("a figure scrolled whole into view") << "none" << true << true;
    }
    void aCutFigureShowsNothing() {
        QFETCH(QString, edge);
        QFETCH(bool, rightAligned);
        QFETCH(bool, inked);
        ListBox list(QStringLiteral("Edges"), QStringList{"Name", "Amount", "Balance"});
        if (rightAligned) list.model()->setRightAligned({0, 1, 2});
        for (int r = 0; r < 4; ++r)
            list.addRow({QStringLiteral("Hardware and lumber %1").arg(r), QStringLiteral("1,047,290.10"),
                         QStringLiteral("-2,345,678.90")});
        list.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        for (int c = 0; c < 3; ++c)
            list.setColumnWidth(c, 200);
        list.resize(360, 160);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The column under test: the middle one, cut by 40 pixels at the edge named.
        const int column = 1;
        QScrollBar* bar = list.horizontalScrollBar();
        const int shown = list.viewport()->width();
        if (edge == u"right")
            bar->setValue(200 + 160 - shown);
        else if (edge == u"left")
            bar->setValue(240);
        else
            bar->setValue(200 + 200 - shown);
        QCoreApplication::processEvents();
        const int left = list.columnViewportPosition(column);
        QCOMPARE(left < 0 || left + 200 > shown, edge != u"none");
        const QImage image = list.viewport()->grab().toImage();
        const QColor base = list.palette().color(QPalette::Base);
        const QRect cell =
            list.visualRect(list.model()->index(0, column)).intersected(list.viewport()->rect());
        bool found = false;
        for (int y = cell.top() + 2; y < cell.bottom() - 1 && !found; ++y)
            for (int x = cell.left() + 2; x < cell.right() - 1 && !found; ++x)
                found = image.pixelColor(x, y) != base;
        QCOMPARE(found, inked);
    }
};

KESTOL_TEST(ListEdgeTest)
#include "ListEdgeTest.moc"
