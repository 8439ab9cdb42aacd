#include "ui/ColumnFit.h"
#include "support/TestRegistry.h"

#include <QFontMetrics>
#include <QTest>
#include <numeric>

// Columns take what their texts need and share only the room the list has.
class ColumnFitTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void share_data() {
        QTest::addColumn<QVector<int>>("wanted");
        QTest::addColumn<QVector<int>>("needs");
        QTest::addColumn<int>("room");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<QVector<int>>("widths");
        QTest::newRow("shares of a room every column fits in")
            << QVector<int>{1, 1} << QVector<int>{10, 10} << 100 << true << QVector<int>{50, 50};
        QTest::newRow("a column short of its need takes it; the others share the rest")
            << QVector<int>{1, 1, 1} << QVector<int>{60, 10, 10} << 120 << true << QVector<int>{60, 30, 30};
        QTest::newRow("needs near the room: the columns end at the list's edge")
            << QVector<int>{12, 30, 9, 9, 15, 15, 10, 13} << QVector<int>{100, 150, 60, 60, 84, 84, 70, 106}
            << 741 << true << QVector<int>{100, 172, 60, 60, 86, 87, 70, 106};
        QTest::newRow("needs wider than the room: each its need, the list scrolls")
            << QVector<int>{1, 1} << QVector<int>{60, 70} << 100 << true << QVector<int>{60, 70};
        QTest::newRow("saved widths that fit are kept")
            << QVector<int>{100, 200} << QVector<int>{50, 50} << 400 << false << QVector<int>{100, 200};
        QTest::newRow("saved widths wider than the room shrink together")
            << QVector<int>{300, 300} << QVector<int>{100, 50} << 400 << false << QVector<int>{200, 200};
        QTest::newRow("saved widths shrink no column below its need")
            << QVector<int>{300, 300} << QVector<int>{250, 50} << 400 << false << QVector<int>{250, 150};
        QTest::newRow("a hidden column takes nothing")
            << QVector<int>{1, 0, 1} << QVector<int>{10, 0, 10} << 100 << true << QVector<int>{50, 0, 50};
        QTest::newRow("what rounding leaves goes to the last sharing column")
            << QVector<int>{1, 1, 1} << QVector<int>{0, 0, 0} << 100 << true << QVector<int>{33, 33, 34};
    }
    void share() {
        QFETCH(QVector<int>, wanted);
        QFETCH(QVector<int>, needs);
        QFETCH(int, room);
        QFETCH(bool, fill);
        QFETCH(QVector<int>, widths);
        const QVector<int> got = columnfit::share(wanted, needs, room, fill);
        QCOMPARE(got, widths);
        for (qsizetype c = 0; c < got.size(); ++c)
            QVERIFY(got.at(c) >= needs.at(c));
        const int total = std::accumulate(got.begin(), got.end(), 0);
        const int allNeeds = std::accumulate(needs.begin(), needs.end(), 0);
        if (allNeeds <= room) QVERIFY(fill ? total == room : total <= room);
    }

    // A list whose first columns stay in view over the scrolled ones: while the figures and
    // the names at their least fit, the names give way as in any list; once the list must
    // scroll anyway, a frozen name takes what it needs as far as the frozen columns together
    // stay within `most`.
    void shareBesideFrozen_data() {
        QTest::addColumn<QVector<int>>("needs");
        QTest::addColumn<QVector<int>>("least");
        QTest::addColumn<int>("most");
        QTest::addColumn<QVector<int>>("widths");
        // Date, name and an amount of room 250, the first two frozen, wanted 1, 2, 1.
        QTest::newRow("everything fits: the columns share the room")
            << QVector<int>{50, 100, 50} << QVector<int>{0, 30, 0} << 125 << QVector<int>{62, 125, 63};
        // 250 less 50 and 100 leaves the name 100.
        QTest::newRow("the name gives way and nothing scrolls")
            << QVector<int>{50, 300, 100} << QVector<int>{0, 30, 0} << 125 << QVector<int>{50, 100, 100};
        // 50 + 30 + 200 pass 250: the list scrolls, the name takes 125 less the date's 50.
        QTest::newRow("the list scrolls: the name takes up to the frozen room")
            << QVector<int>{50, 300, 200} << QVector<int>{0, 30, 0} << 125 << QVector<int>{50, 75, 200};
        QTest::newRow("a name shorter than the frozen room takes its need")
            << QVector<int>{50, 60, 200} << QVector<int>{0, 30, 0} << 200 << QVector<int>{50, 60, 200};
        QTest::newRow("a frozen date wider than the frozen room leaves the name its least")
            << QVector<int>{150, 300, 200} << QVector<int>{0, 30, 0} << 125 << QVector<int>{150, 30, 200};
    }
    void shareBesideFrozen() {
        QFETCH(QVector<int>, needs);
        QFETCH(QVector<int>, least);
        QFETCH(int, most);
        QFETCH(QVector<int>, widths);
        const QVector<int> wanted{1, 2, 1};
        const QVector<bool> names{false, true, false};
        QCOMPARE(columnfit::shareBesideFrozen(wanted, needs, least, names, 2, most, 250), widths);
    }

    // A date and an amount keep room for the widest they are written, beside a name, in a
    // room of 250 (wanted 1, 2, 1): the reserves give way before the name is cut, and the
    // name only where the texts themselves need more than the room.
    void shareReserved_data() {
        QTest::addColumn<QVector<int>>("needs");
        QTest::addColumn<QVector<int>>("reserved");
        QTest::addColumn<QVector<int>>("widths");
        QTest::newRow("the reserves fit: kept, the room shared")
            << QVector<int>{40, 100, 40} << QVector<int>{60, 100, 60} << QVector<int>{62, 125, 63};
        // 20 left beside the texts, shared 1:1 as the reserves are of one size.
        QTest::newRow("the reserves give way to a whole name")
            << QVector<int>{40, 150, 40} << QVector<int>{70, 150, 70} << QVector<int>{50, 150, 50};
        QTest::newRow("the texts need more: the name gives way")
            << QVector<int>{40, 300, 40} << QVector<int>{70, 300, 70} << QVector<int>{40, 170, 40};
    }
    void shareReserved() {
        QFETCH(QVector<int>, needs);
        QFETCH(QVector<int>, reserved);
        QFETCH(QVector<int>, widths);
        QCOMPARE(columnfit::shareReserved({1, 2, 1}, needs, reserved, {0, 30, 0}, {false, true, false}, 250),
                 widths);
    }

    // A name past the frozen columns gives way to its least as in any list.
    void aScrolledNameKeepsItsLeast() {
        const QVector<int> got = columnfit::shareBesideFrozen(
            {1, 2, 1, 1}, {50, 300, 200, 300}, {0, 30, 0, 40}, {false, true, false, true}, 2, 125, 250);
        QCOMPARE(got, (QVector<int>{50, 75, 200, 40}));
    }

    // Where the scrolled columns beside the frozen ones leave a sliver at the list's edge,
    // too narrow for the next one's figures, a frozen name still short of its text takes
    // it; with no scrolled column whole beside them the frozen names take nothing more.
    void theSliverAtTheEdgeGoesToTheFrozenName_data() {
        QTest::addColumn<QVector<int>>("needs");
        QTest::addColumn<QVector<int>>("widths");
        // 50 + 75 frozen, two amounts of 60 whole beside them, 5 over.
        QTest::newRow("a sliver of 5") << QVector<int>{50, 300, 60, 60, 60} << QVector<int>{50, 80, 60, 60, 60};
        QTest::newRow("a name needing less than the sliver")
            << QVector<int>{50, 77, 60, 60, 60, 60} << QVector<int>{50, 77, 60, 60, 60, 60};
        QTest::newRow("no amount whole beside the frozen columns")
            << QVector<int>{50, 300, 130, 130} << QVector<int>{50, 75, 130, 130};
    }
    void theSliverAtTheEdgeGoesToTheFrozenName() {
        QFETCH(QVector<int>, needs);
        QFETCH(QVector<int>, widths);
        QVector<int> wanted(needs.size(), 1), least(needs.size(), 0);
        QVector<bool> names(needs.size(), false);
        least[1] = 30;
        names[1] = true;
        QCOMPARE(columnfit::shareBesideFrozen(wanted, needs, least, names, 2, 125, 250), widths);
    }

    // The widest of many texts, found without laying out each one, is never narrower
    // than any of them and no wider than the widest with a pixel or two to spare.
    void widestText_data() {
        QTest::addColumn<QStringList>("texts");
        QStringList amounts;
        for (int i = 0; i < 20000; ++i)
            amounts << QStringLiteral("%L1.%2").arg(100000 + i * 37).arg(i % 100, 2, 10, QLatin1Char('0'));
        QStringList narrow(5000, QStringLiteral("iiiiiiiiiiiiiiiiiiii"));
        QTest::newRow("a shorter text of wide letters") << QStringList{"iiiiiiii", "WWWW", "iiii", "lll"};
        QTest::newRow("amounts of one length, one of another")
            << (amounts + QStringList{QStringLiteral("(1,111,111.11)")});
        QTest::newRow("one wide text among thousands of narrow ones") << (narrow + QStringList{"MW"});
        QTest::newRow("pairs the font kerns")
            << QStringList{"AVAVAVAV", "VAVAVAVA", "Toyota", "WAVE", "LTAY"};
        QTest::newRow("letters that shape beyond pairs")
            << QStringList{QStringLiteral("e\u0301\u0301\u0301"), QStringLiteral("\U0001F600\U0001F600"),
                           QStringLiteral("caf\u00e9 cr\u00e8me"), "ab"};
        QTest::newRow("blank texts") << QStringList{"", " ", "  "};
    }
    void widestText() {
        QFETCH(QStringList, texts);
        QFont bold;
        bold.setBold(true);
        bold.setPointSize(18);
        for (const QFont& font : {QFont(), bold}) {
            const QFontMetrics fm(font);
            columnfit::WidestText widest(font);
            int exact = 0;
            for (const QString& t : std::as_const(texts)) {
                widest.add(t);
                exact = std::max(exact, fm.horizontalAdvance(t));
            }
            const int width = widest.width();
            QVERIFY2(width >= exact, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(exact)));
            QVERIFY2(width <= exact + 3, qPrintable(QStringLiteral("%1 > %2 + 3").arg(width).arg(exact)));

            // Copies made before any text, as a list makes one per column, go on from the
            // letters one another measured and keep their texts apart.
            const columnfit::WidestText none(font);
            columnfit::WidestText first = none, second = none, narrow = none;
            for (const QString& t : std::as_const(texts))
                first.add(t);
            narrow.add(QStringLiteral("i"));
            for (const QString& t : std::as_const(texts))
                second.add(t);
            QCOMPARE(first.width(), width);
            QCOMPARE(second.width(), width);
            const int i = fm.horizontalAdvance(QStringLiteral("i"));
            QVERIFY2(narrow.width() >= i && narrow.width() <= i + 3,
                     qPrintable(QString::number(narrow.width())));
        }
        QCOMPARE(columnfit::WidestText(QFont()).width(), 0);
    }
};

KESTOL_TEST(ColumnFitTest)
#include "ColumnFitTest.moc"
