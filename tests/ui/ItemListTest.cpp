/*
 * Checks the background an item list gives its rows under the colour preferences, and the row
 * height and font that follow a text size. The preferences are a string list on the one App
 * instance, so a colour case writes them there before it builds its list, and cleanup() empties
 * them after each case to keep them out of the next. Each case builds its own list.
 */
#include "app/App.h"
#include "support/Harness.h"
#include "ui/ItemListBox.h"

#include <QHeaderView>
#include <QTest>

class ItemListTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() { App::instance()->transactionColors.clear(); }

    // With the colours on, a class the preferences give no colour stays white, so the
    // black text of the row stays readable.
    void rowColours_data() {
        QTest::addColumn<QStringList>("prefs");
        QTest::addColumn<QList<QColor>>("colours"); // the rows "1000", "5100", below them
        const QColor cream(242, 234, 211);
        QTest::newRow("colours off bands")
            << QStringList{"colorsOff"} << QList<QColor>{cream, Qt::white, cream};
        // The entries after "colorsOn" are picked by the account's class: 1000 takes the first,
        // 5100 the fifth.
        QTest::newRow("every class coloured")
            << QStringList{"colorsOn", "1,1,1", "2,2,2", "3,3,3", "4,4,4", "5,5,5"}
            << QList<QColor>{QColor(1, 1, 1), QColor(5, 5, 5), Qt::white};
        // 1000 still finds the first entry, but the list ends before the fifth, so 5100 turns
        // white.
        QTest::newRow("short colour list")
            << QStringList{"colorsOn", "1,1,1"} << QList<QColor>{QColor(1, 1, 1), Qt::white, Qt::white};
        QTest::newRow("no colour list")
            << QStringList{"colorsOn"} << QList<QColor>{Qt::white, Qt::white, Qt::white};
    }
    void rowColours() {
        QFETCH(QStringList, prefs);
        QFETCH(QList<QColor>, colours);
        App::instance()->transactionColors = prefs;
        ItemListBox list(QStringLiteral("Entry"), {QStringLiteral("Description"), QStringLiteral("Acct")}, -1,
                         1);
        list.addRow({QStringLiteral("Cash"), QStringLiteral("1000")});
        list.addRow({QStringLiteral("Rent"), QStringLiteral("5100")});
        // Two rows are added but three colours are checked, so r = 2 asks for the background below
        // the last row.
        for (int r = 0; r < colours.size(); ++r)
            QCOMPARE(list.rowBackground(r), colours.at(r));
    }

    // Window settings without a text size keep the list's rows as high as their text.
    void textSize_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("rowHeight");
        QTest::newRow("no size") << 0 << 20;
        QTest::newRow("14 points") << 14 << 22;
    }
    void textSize() {
        QFETCH(int, points);
        QFETCH(int, rowHeight);
        ItemListBox list(QStringLiteral("Entry"), {QStringLiteral("Description"), QStringLiteral("Acct")}, -1,
                         1);
        // The default font differs between machines, so its size is read first, to prove that 0
        // points leaves it alone.
        const int before = list.font().pointSize();
        list.applyTextSize(points);
        QCOMPARE(list.verticalHeader()->defaultSectionSize(), rowHeight);
        QCOMPARE(list.font().pointSize(), points > 0 ? points : before);
    }
};

KESTOL_TEST(ItemListTest)

#include "ItemListTest.moc"
