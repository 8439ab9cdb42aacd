#include "ui/FrozenColumns.h"
#include "support/Harness.h"
#include "support/TestRegistry.h"
#include "ui/ListBox.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <memory>

namespace {
// A list of eight columns: a date of 60 and a name of 100 that stay in view, six amounts of
// 80 that scroll under them; 640 in all, in a list of 400.
struct Fixture {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    ListBox* list =
        new ListBox(QStringLiteral("List"), {"Date", "Name", "A", "B", "C", "D", "E", "F"}, -1, window.get());
    FrozenColumns* frozen = nullptr;
    QScrollBar* bar = list->horizontalScrollBar();

    Fixture() {
        for (int r = 0; r < 5; ++r)
            list->addRow({"1/1/2024", QStringLiteral("Name %1").arg(r), "1.00", "2.00", "3.00", "4.00",
                          "5.00", "6.00"});
        frozen = new FrozenColumns(list, 2, new QStyledItemDelegate(list), QStringLiteral("Names"));
        list->setColumnWidth(0, 60);
        list->setColumnWidth(1, 100);
        for (int c = 2; c < 8; ++c)
            list->setColumnWidth(c, 80);
        list->setGeometry(0, 0, 400, 300);
        window->resize(400, 300);
        window->show();
        spin();
    }
    // The scrolled column whose left edge stands at the frozen columns' edge; -1 for none.
    int besideFrozen() const {
        for (int c = 2; c < 8; ++c)
            if (list->columnViewportPosition(c) == 160) return c;
        return -1;
    }
};
} // namespace

// The date and the name of a list stay in view while its amounts scroll under them, and
// the list stops only where a whole amount column stands beside them.
class FrozenColumnsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void unscrolledTheListShowsAlone() {
        Fixture f;
        QCOMPARE(f.frozen->width(), 160);
        QVERIFY(!f.frozen->view()->isVisible());
    }

    // Stops lie 80 apart: a step forward goes on to the next one, a step back to the one
    // before, and a whole column stands beside the frozen ones at each.
    void scrollingStopsAtWholeColumns_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("stop");
        QTest::addColumn<int>("beside");
        QTest::newRow("a pixel forward goes to the next column") << 0 << 1 << 80 << 3;
        QTest::newRow("into the second column forward") << 80 << 100 << 160 << 4;
        QTest::newRow("back from a stop goes to the one before") << 160 << 150 << 80 << 3;
        QTest::newRow("back to the start") << 80 << 79 << 0 << 2;
        QTest::newRow("a stop is kept") << 0 << 160 << 160 << 4;
    }
    void scrollingStopsAtWholeColumns() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, stop);
        QFETCH(int, beside);
        Fixture f;
        f.bar->setValue(from);
        QCOMPARE(f.bar->value(), from);
        f.bar->setValue(to);
        QCOMPARE(f.bar->value(), stop);
        QCOMPARE(f.besideFrozen(), beside);
        QCOMPARE(f.frozen->view()->isVisible(), stop > 0);
    }

    // The list's own end would cut a column at the frozen edge: the end is the next stop,
    // where the last column shows whole.
    void theEndShowsTheLastColumnWhole() {
        Fixture f;
        const int own = 640 - f.list->viewport()->width();
        QCOMPARE(f.bar->maximum() % 80, 0);
        QVERIFY(f.bar->maximum() >= own && f.bar->maximum() < own + 80);
        f.bar->setValue(f.bar->maximum());
        QVERIFY(f.besideFrozen() > 0);
        QVERIFY(f.list->columnViewportPosition(7) + 80 <= f.list->viewport()->width());
    }

    // Over the scrolled list the frozen columns stand at its left edge, as wide as its own
    // and on the same rows; a double-click or a heading's click on them is the list's.
    void theFrozenColumnsAnswerAsTheList() {
        Fixture f;
        f.bar->setValue(80);
        ListBox* view = f.frozen->view();
        QVERIFY(view->isVisible());
        QCOMPARE(view->geometry().left(), f.list->viewport()->x());
        QCOMPARE(view->width(), 160);
        QCOMPARE(view->columnWidth(1), 100);
        QVERIFY(view->isColumnHidden(2));
        f.list->setListIndex(3);
        QVERIFY(view->selectionModel()->isRowSelected(3, {}));
        QSignalSpy pressed(f.list, &ListBox::doublePressed);
        const QPoint name = view->visualRect(view->model()->index(2, 1)).center();
        // The first click of the pair, then the second that makes it a double-click.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, name);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, name);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed.first().first().toInt(), 2);
        QSignalSpy clicked(f.list->horizontalHeader(), &QHeaderView::sectionClicked);
        QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(view->horizontalHeader()->sectionViewportPosition(1) + 10, 5));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().first().toInt(), 1);
    }
};

KESTOL_TEST(FrozenColumnsTest)
#include "FrozenColumnsTest.moc"
