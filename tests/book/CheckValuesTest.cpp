/*
 * Pins the exact results of the check printing helpers: an amount spelled in words, a layout
 * record split and rebuilt, positions read and written, a queued check found again, its journal
 * row found, and the texts printed for it. The larger tables are in slots ending in _data, and Qt
 * Test runs the slot of the same name once for each row; the other slots hold their cases inline.
 * Each case builds its own input, so the order of the slots does not matter.
 */
#include "book/AmountWords.h"
#include "book/CheckLayout.h"
#include "book/CheckTexts.h"
#include "book/PrintQueue.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {
// Thirteen fields parted by ";": the picture path, empty here, then twelve "x,y" positions. The
// leading ";" closes the empty picture field, so mid(1) must drop it before a split gives just the
// twelve positions.
const QString FormLayout = QStringLiteral(
    ";100,70;100,113;480,113;100,158;100,362;166,362;480,362;100,416;100,620;207,620;100,196;166,384");
}

class CheckValuesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // QFETCH finds a column by its name and type, so the names here must match the variables in
    // spellsAmounts, and each row streams its values in the order of the addColumn calls.
    void spellsAmounts_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("one cent") << "0.01"
                                  << "Zero and 01/100";
        QTest::newRow("half") << "0.50"
                              << "Zero and 50/100";
        QTest::newRow("one") << "1"
                             << "One and 00/100";
        QTest::newRow("eleven") << "11"
                                << "Eleven and 00/100";
        QTest::newRow("nineteen") << "19"
                                  << "Nineteen and 00/100";
        QTest::newRow("twenty") << "20"
                                << "Twenty and 00/100";
        QTest::newRow("ninety nine") << "99"
                                     << "Ninety nine and 00/100";
        QTest::newRow("hundred") << "100"
                                 << "One hundred and 00/100";
        QTest::newRow("hundred one") << "101"
                                     << "One hundred one and 00/100";
        QTest::newRow("thousand grouped") << "1,000"
                                          << "One thousand and 00/100";
        QTest::newRow("ten thousand") << "10,000.05"
                                      << "Ten thousand and 05/100";
        QTest::newRow("largest") << "999,999,999.99"
                                 << "Nine hundred ninety nine million nine hundred ninety nine thousand nine "
                                    "hundred ninety nine and 99/100";
        QTest::newRow("journal cell") << "1234.56"
                                      << "One thousand two hundred thirty four and 56/100";
        // A zero digit adds no word: 1005 is "One thousand five", with nothing said for the
        // hundreds or tens.
        QTest::newRow("zero inside") << "1005.00"
                                     << "One thousand five and 00/100";
        // The last two digits of 2019 are read together as "nineteen", not as a ten and a nine,
        // and 7 cents keep their leading zero as 07/100.
        QTest::newRow("teen after hundreds") << "2019.07"
                                             << "Two thousand nineteen and 07/100";
        QTest::newRow("millions only") << "3000000"
                                       << "Three million and 00/100";
        QTest::newRow("currency sign") << "$ 40.00"
                                       << "Forty and 00/100";
        // A half cent goes up: 3.555 becomes 3.56, so the words end in 56/100, where cutting would
        // give 55/100.
        QTest::newRow("rounded to cents") << "3.555"
                                          << "Three and 56/100";
        // From here on, empty text is the answer for an amount that cannot be spelled: below zero,
        // above 999,999,999.99, empty or not a number.
        QTest::newRow("negative") << "-5.00"
                                  << "";
        QTest::newRow("past any amount") << "99999999999999999999999"
                                         << "";
        QTest::newRow("too large") << "1000000000"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("not a number") << "abc"
                                      << "";
    }
    void spellsAmounts() {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QCOMPARE(spellitout(amount), words);
    }

    void readsLayoutRecords_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QStringList>("positions");
        QTest::addColumn<QString>("rebuilt");
        // An empty record still yields all twelve positions, each empty, and is rebuilt as
        // thirteen empty fields, which takes twelve separators.
        QTest::newRow("empty") << ""
                               << "" << QStringList(12) << QString(12, u';');
        QTest::newRow("full") << FormLayout << "" << FormLayout.mid(1).split(u';') << FormLayout;
        // A record of a picture and only ten positions: the last two positions read as empty, and
        // the rebuilt record gains ";;" at its end to reach thirteen fields.
        QStringList eleven = FormLayout.mid(1).split(u';');
        eleven[10].clear();
        eleven[11].clear();
        QTest::newRow("eleven fields")
            << QStringLiteral("/tmp/stock.png;100,70;100,113;480,113;100,158;100,362;"
                              "166,362;480,362;100,416;100,620;207,620")
            << "/tmp/stock.png" << eleven
            << QStringLiteral("/tmp/stock.png;100,70;100,113;480,113;100,158;100,362;"
                              "166,362;480,362;100,416;100,620;207,620;;");
        // An empty field in the middle keeps its place. Position 1 is the third field of the
        // record, as the picture comes first, and the positions after it must not move up.
        QStringList payeeEmpty = FormLayout.mid(1).split(u';');
        payeeEmpty[1].clear();
        const QString payeeEmptyRecord = QStringLiteral(";100,70;;480,113;100,158;100,362;166,362;480,362;"
                                                        "100,416;100,620;207,620;100,196;166,384");
        QTest::newRow("payee empty") << payeeEmptyRecord << "" << payeeEmpty << payeeEmptyRecord;
        QTest::newRow("fields past thirteen dropped") << FormLayout + ";9,9;8,8"
                                                      << "" << FormLayout.mid(1).split(u';') << FormLayout;
    }
    void readsLayoutRecords() {
        QFETCH(QString, record);
        QFETCH(QString, picture);
        QFETCH(QStringList, positions);
        QFETCH(QString, rebuilt);
        const CheckLayout layout = CheckLayout::parse(record);
        QCOMPARE(layout.picture, picture);
        QCOMPARE(QStringList(layout.positions.begin(), layout.positions.end()), positions);
        QCOMPARE(layout.build(), rebuilt);
        // Rebuilding may lengthen or shorten a record, but the layout read from it must stay the
        // same.
        QCOMPARE(CheckLayout::parse(rebuilt), layout);
    }

    void readsPositions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("point");
        QTest::newRow("plain") << "100,362" << QPoint(100, 362);
        QTest::newRow("decimals cut") << "250.9,70" << QPoint(250, 70);
        QTest::newRow("negative") << "-5,40" << QPoint(-5, 40);
        // Decimals are cut toward zero, so -5.7 gives -5; rounding down would give -6.
        QTest::newRow("negative decimals toward zero") << "-5.7,40.2" << QPoint(-5, 40);
        QTest::newRow("no comma") << "120" << QPoint(120, 0);
        QTest::newRow("not numbers") << "left,top" << QPoint(0, 0);
        QTest::newRow("empty") << "" << QPoint(0, 0);
    }
    void readsPositions() {
        QFETCH(QString, text);
        QFETCH(QPoint, point);
        QCOMPARE(readPosition(text), point);
    }

    void writesPositions() {
        QCOMPARE(positionText(QPoint(-12, 40)), QStringLiteral("-12,40"));
        QCOMPARE(positionText(QPoint(700, 900)), QStringLiteral("700,900"));
        QVERIFY(isStorablePicturePath(QStringLiteral("/home/a/check stock.png")));
        // A ";" in the path would split the record: "/home/a/checks" would be read as the picture
        // and "old.png" as the first position.
        QVERIFY(!isStorablePicturePath(QStringLiteral("/home/a/checks;old.png")));
    }

    void findsQueueItemsByContent() {
        // Results are indexes into this whole list, placeholder included, so the first item is 1.
        // Items 2 and 3 differ only in the payee, and the last item has no payee field, which
        // reads as empty.
        const QStringList queue{QStringLiteral("placeholder"), QStringLiteral("3/1/2024;1043;Office Rent"),
                                QStringLiteral("3/2/2024;1044;Smith"), QStringLiteral("3/2/2024;1044;Jones"),
                                QStringLiteral("3/3/2024;1045")};
        QCOMPARE(findQueueItem(queue, {"3/2/2024", "1044", "Jones"}), 3);
        // The payee matches whatever its letter case.
        QCOMPARE(findQueueItem(queue, {"3/1/2024", "1043", "office rent"}), 1);
        QCOMPARE(findQueueItem(queue, {"3/3/2024", "1045", ""}), 4);
        // The date is that of item 1 and the reference that of item 2; all fields must match in
        // one item.
        QCOMPARE(findQueueItem(queue, {"3/1/2024", "1044", "Office Rent"}), -1);
        // The placeholder is never an item.
        QCOMPARE(findQueueItem(queue, PrintQueueItem::parse(QStringLiteral("placeholder"))), -1);
        QCOMPARE(queueItems(queue).size(), 4);
        // The payee, the last field, reads to the end of the item: a name with a ";"
        // comes back whole.
        QCOMPARE(PrintQueueItem::parse(QStringLiteral("3/1/24;1043;Smith; Jones")).payee,
                 QStringLiteral("Smith; Jones"));
        QCOMPARE(PrintQueueItem::parse(QStringLiteral("3/1/24;1043;Smith; Jones")).text(),
                 QStringLiteral("3/1/24;1043;Smith; Jones"));
        QCOMPARE(findQueueItem(QStringList{QString(), QStringLiteral("3/1/24;1043;A;B")},
                               {"3/1/24", "1043", "A;B"}),
                 1);
    }

    void findsCheckByDateAndReference() {
        const QList<QStringList> rows{{"3/1/2024", "Rent", "1043"},
                                      {"3/5/2024", "Power", "1044"},
                                      {"3/9/2024", "Phone", "1044"},
                                      {"3/9/2024", "Water", "1044"}};
        const auto cell = [&rows](int r, int c) { return rows.at(r).value(c); };
        // Rows 2 and 3 both match, and the first one wins. The item's empty payee does not hinder
        // the match.
        QCOMPARE(findCheckRow(int(rows.size()), cell, {"3/9/2024", "1044", ""}), 2);
        // Dates are compared as dates, not as text: 03/09/24 is 3/9/2024.
        QCOMPARE(findCheckRow(int(rows.size()), cell, {"03/09/24", "1044", ""}), 2);
        QCOMPARE(findCheckRow(int(rows.size()), cell, {"3/5/2024", "1044", ""}), 1);
        // The reference 1044 alone is not enough when no row has the date.
        QCOMPARE(findCheckRow(int(rows.size()), cell, {"3/6/2024", "1044", ""}), -1);
        // Row 0 would match, but a row count of 0 ends the search before it.
        QCOMPARE(findCheckRow(0, cell, {"3/1/2024", "1043", ""}), -1);
    }

    void fillsCheckTexts() {
        QStringList cells(13);
        cells[0] = "3/1/2024";
        cells[1] = "Office Rent";
        cells[2] = "1043";
        cells[3] = "6100";
        cells[4] = "1234.50";
        cells[7] = "Rent Expense";
        cells[10] = "March";
        const std::optional<CheckTexts> t = checkTexts(cells, 11, 12, QStringLiteral("$ "));
        // QVERIFY leaves the slot when it fails, so t is dereferenced below only when it holds a
        // value.
        QVERIFY(t);
        QCOMPARE(t->amount, QStringLiteral("1234.50"));
        QCOMPARE(t->checkAmt, QStringLiteral("$ 1234.50"));
        QCOMPARE(t->spelledout, QStringLiteral("One thousand two hundred thirty four and 50/100"));
        // Both line breaks stay even with nothing to print after the payee.
        QCOMPARE(t->postal, QStringLiteral("Office Rent\n\n"));
        // The order is not that of the cells: the amount from cell 4 comes before the account from
        // cell 3, and the reference is left out.
        QCOMPARE(t->advice, QStringLiteral("3/1/2024\nOffice Rent\n1234.50\n6100\nRent Expense\nMarch"));
        QCOMPARE(t->memo2, QStringLiteral("March"));

        // A deposit, or no amount, is no check.
        cells[4].clear();
        cells[5] = "50.00";
        QVERIFY(!checkTexts(cells, 11, 12, QStringLiteral("$ ")));
        cells[4] = "-3.00";
        QVERIFY(!checkTexts(cells, 11, 12, QStringLiteral("$ ")));
        // The limit lies between these two: one cent is the least amount that makes a check.
        QVERIFY(!isCheckAmount(QStringLiteral("0.00")));
        QVERIFY(isCheckAmount(QStringLiteral("0.01")));
    }
};
KESTOL_TEST(CheckValuesTest)
#include "CheckValuesTest.moc"
