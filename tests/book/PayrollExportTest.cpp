/*
 * Checks how journal rows of paychecks become export lines as tab-separated text, comma-separated
 * text or SQL statements, and which rows a period lets through. PayrollBook holds a Book whose
 * PayJnl is filled row by row; its lines method builds a line form from format and table name and
 * passes it with the period to payrollExportLines. The tests compare whole lines, so cell order,
 * separators and quoting are all fixed here. The rule for table names is checked apart from the
 * export.
 */
#include "book/PayrollExport.h"

#include "book/Book.h"
#include "book/Csv.h"
#include "support/PayrollRows.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {
// A paycheck with every exported cell filled, and the cells after Bonus too.
QStringList fullPaycheck(const QString& date, const QString& name) {
    QStringList row = payRow(date, name, "1001");
    // One text for each cell from Acct to Bonus, in cell order: 17, which with date, name and
    // number before them make the 20 exported cells. The seventh is empty on purpose, so the lines
    // show two separators in a row.
    const char* rest[] = {"1010",     "800.00", "80.00",  "61.20", "20.00", "5.00", "",     "1.50", "600.00",
                          "3/9/2024", "40",     "800.00", "0",     "0.00",  "0.00", "0.00", "0.00"};
    // The index is the distance from Acct, so a cell added between Acct and Bonus needs its own
    // text in the list, or the later ones shift and the last read runs past the array.
    for (int c = PayCell::Acct; c <= PayCell::Bonus; ++c)
        row[c] = QString::fromUtf8(rest[c - PayCell::Acct]);
    // An export that ran past Bonus would show this text in its lines.
    for (int c = PayCell::Other1; c < PayCell::Count; ++c)
        row[c] = QStringLiteral("not exported");
    return row;
}

// The table name may be left out because the text and comma formats don't print it.
struct PayrollBook {
    Book book;
    void pay(const QStringList& row) { book.PayJnl->appendRow(ListRow{row, false}); }
    QStringList lines(const ExportPeriod& period, ExportFormat format, const QString& table = {}) const {
        return payrollExportLines(*book.PayJnl, period, payrollLineForm(format, table));
    }
};

const ExportPeriod All(QStringLiteral("All"), {});
} // namespace

class PayrollExportTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The format travels as an int, a type test columns already know, and is cast back in the
    // test. The middle line of each list is the empty row: 20 empty cells with 19 separators.
    void theThreeFormats_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("tab-separated text")
            << int(ExportFormat::Text)
            << QStringList{
                   "3/15/2024\tO'Brien\t1001\t1010\t800.00\t80.00\t61.20\t20.00\t5.00\t\t1.50\t600.00\t3/9/"
                   "2024\t40\t"
                   "800.00\t0\t0.00\t0.00\t0.00\t0.00",
                   QString(19, u'\t'),
                   "3/16/2024\tSay \"hi\", "
                   "Bob\t1001\t1010\t800.00\t80.00\t61.20\t20.00\t5.00\t\t1.50\t600.00\t3/9/"
                   "2024\t40\t800.00\t0\t0.00\t0.00\t0.00\t0.00"};
        // A cell with a comma or a double quote is put in quotes and its own quotes are doubled;
        // O'Brien needs neither.
        QTest::newRow("comma-separated text")
            << int(ExportFormat::Csv)
            << QStringList{
                   "3/15/2024,O'Brien,1001,1010,800.00,80.00,61.20,20.00,5.00,,1.50,600.00,3/9/2024,40,"
                   "800.00,0,0.00,0.00,0.00,0.00",
                   QString(19, u','),
                   "3/16/2024,\"Say \"\"hi\"\", Bob\",1001,1010,800.00,80.00,61.20,20.00,5.00,,1.50,600.00,"
                   "3/9/2024,40,800.00,0,0.00,0.00,0.00,0.00"};
        // Here the single quote is doubled instead, O''Brien, while commas and double quotes stand
        // as they are inside the quoted text. An unquoted 0 comes before the cells.
        QTest::newRow("SQL")
            << int(ExportFormat::Sql)
            << QStringList{
                   "INSERT INTO \"pay\" VALUES (0,'3/15/2024', 'O''Brien', '1001', '1010', '800.00', "
                   "'80.00', '61.20', '20.00', '5.00', '', '1.50', '600.00', '3/9/2024', '40', "
                   "'800.00', '0', '0.00', '0.00', '0.00', '0.00');",
                   "INSERT INTO \"pay\" VALUES (0,'', '', '', '', '', '', '', '', '', '', '', '', '', '', "
                   "'', "
                   "'', '', '', '', '');",
                   "INSERT INTO \"pay\" VALUES (0,'3/16/2024', 'Say \"hi\", Bob', '1001', '1010', '800.00', "
                   "'80.00', '61.20', '20.00', '5.00', '', '1.50', '600.00', '3/9/2024', '40', "
                   "'800.00', '0', '0.00', '0.00', '0.00', '0.00');"};
    }
    void theThreeFormats() {
        QFETCH(int, format);
        QFETCH(QStringList, lines);
        PayrollBook b;
        b.pay(fullPaycheck("3/15/2024", "O'Brien"));
        // A row of empty cells is exported like any other, not skipped.
        b.pay(QStringList(PayCell::Count));
        b.pay(fullPaycheck("3/16/2024", "Say \"hi\", Bob"));
        const QStringList got = b.lines(All, ExportFormat(format), QStringLiteral("pay"));
        QCOMPARE(got, lines);
        if (ExportFormat(format) == ExportFormat::Sql) {
            // 21 values: the 0 and the 20 cells.
            QCOMPARE(got.first().count(QStringLiteral("', '")) + 2, 21);
        }
    }

    // A cell that holds a separator or a line break keeps every other cell in its place,
    // and the comma file reads back whole.
    void separatorsInsideACell() {
        PayrollBook b;
        QStringList row = fullPaycheck("3/15/2024", "Lee, Ann");
        row[PayCell::Ref] = QStringLiteral("10\t01");
        row[PayCell::Acct] = QStringLiteral("line\nbreak");
        b.pay(row);
        const QString text = b.lines(All, ExportFormat::Text).value(0);
        // 20 cells need 19 tabs; the tab inside the number would make it 20 if it were kept.
        QCOMPARE(text.count(u'\t'), 19);
        // In the tab format a tab or line break within a cell becomes one blank.
        QCOMPARE(text.section(u'\t', 2, 3), QStringLiteral("10 01\tline break"));
        const QStringList csv = b.lines(All, ExportFormat::Csv);
        // The line break is kept in the comma format, so the record covers two lines of the file.
        // Joining and splitting again, as a reader of the file would, makes splitCsvRecords put
        // the halves together.
        const QList<CsvRecord> back = splitCsvRecords(csv.join(u'\n').split(u'\n'));
        QCOMPARE(back.size(), 1);
        // Nothing is lost on the way: the tab, the line break and the comma in the name come back
        // as they went in.
        QCOMPARE(back.first().line.fields, row.mid(0, 20));
    }

    void periods_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("dates");
        // The rows come out in journal order, not sorted by date.
        QTest::newRow("all, the undated row too")
            << "All"
            << "" << QStringList{"3/5/2024", "3/4/2024", "3/6/2024", "3/5/2023", "someday", "4/1/2024"};
        // 3/05/2024 finds the row written 3/5/2024, so dates are compared and not their texts.
        QTest::newRow("on") << "On"
                            << "3/05/2024" << QStringList{"3/5/2024"};
        // The undated row has no place in a dated period and drops out, as do the earlier days.
        QTest::newRow("after, the day itself")
            << "After"
            << "3/5/2024" << QStringList{"3/5/2024", "3/6/2024", "4/1/2024"};
        QTest::newRow("a month of every year")
            << "Mar"
            << "" << QStringList{"3/5/2024", "3/4/2024", "3/6/2024", "3/5/2023"};
        // An empty word picks no row, which keeps it apart from "All".
        QTest::newRow("nothing chosen") << ""
                                        << "" << QStringList{};
    }
    void periods() {
        QFETCH(QString, word);
        QFETCH(QString, date);
        QFETCH(QStringList, dates);
        PayrollBook b;
        for (const char* d : {"3/5/2024", "3/4/2024", "3/6/2024", "3/5/2023", "someday", "4/1/2024"})
            b.pay(payRow(QString::fromLatin1(d), "Ann", "1"));
        // The first cell of a text line is its date, and that tells the rows apart, since name and
        // number are the same in each.
        QStringList got;
        for (const QString& line : b.lines(ExportPeriod(word, date), ExportFormat::Text))
            got.append(line.section(u'\t', 0, 0));
        QCOMPARE(got, dates);
    }

    // No rows means no lines at all, so the export has no heading or closing statement of its own.
    void anEmptyJournalGivesNoLine() {
        PayrollBook b;
        QVERIFY(b.lines(All, ExportFormat::Sql, QStringLiteral("pay")).isEmpty());
    }

    // A name starts with a letter or an underscore and goes on with letters, digits or
    // underscores. The export writes it between double quotes, where a quote in the name would end
    // it early.
    void tableNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("letters") << "pay" << true;
        QTest::newRow("letters, digits and _") << "Pay_2024" << true;
        QTest::newRow("leading _") << "_pay" << true;
        QTest::newRow("leading digit") << "2024pay" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "  " << false;
        QTest::newRow("a blank inside") << "pay roll" << false;
        QTest::newRow("a statement") << "pay; DROP TABLE pay" << false;
        QTest::newRow("a quote") << "pay\"" << false;
        QTest::newRow("a hyphen") << "pay-roll" << false;
    }
    void tableNames() {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        QCOMPARE(isSqlTableName(name), taken);
    }
};

KESTOL_TEST(PayrollExportTest)
#include "PayrollExportTest.moc"
