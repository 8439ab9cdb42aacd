/*
 * Checks how payroll report cells become text outside the report window. One three-row sample
 * report goes through both the export, which keeps cells as shown, and the clipboard text, which
 * turns amounts into plain numbers. The plain form of a single amount is pinned down case by case
 * in fixedFormat, so a change there also shows in the clipboard test.
 */
#include "book/PayReportText.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {
const QString Dollar = QStringLiteral("$ ");

// Puts three leading cells before the amounts. Ten amounts give 13 cells, hence the 12 tabs
// expected in an exported line.
QStringList row(const QString& date, const QString& name, const QString& ref, const QStringList& amounts) {
    return QStringList{date, name, ref} + amounts;
}

// Two paychecks and the totals row, as the report window holds them.
const QVector<QStringList> Report{
    row("1/5/2024", "Smith, Ann", "0042",
        {"1234.50", "100.00", "45.00", "10.50", "20.00", "", "", "", "1059.00", "25.00"}),
    row("1/12/2024", "3rd Shift Crew", "0043",
        {"500.00", "50.00", "31.00", "7.25", "0.00", "5.00", "", "12.50", "419.25", "0.00"}),
    row("", "", "",
        {"1734.50", "150.00", "76.00", "17.75", "20.00", "5.00", "0.00", "12.50", "1478.25", "25.00"}),
};
} // namespace

class PayReportTextTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test runs this table before fixedFormat and calls that test once per row; the column
    // names must match the variables fetched there.
    void fixedFormat_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("bracketed") << "(12.50)"
                                   << "-12.5";
        QTest::newRow("currency") << "$ 12.00"
                                  << "12";
        QTest::newRow("bracketed currency") << "($ 12.00)"
                                            << "-12";
        QTest::newRow("percent") << "15%"
                                 << "0.15";
        // A zero in brackets or with a currency mark becomes one space, while the bare 0.00 below
        // comes back unchanged.
        QTest::newRow("bracketed zero") << "(0.00)"
                                        << " ";
        QTest::newRow("currency zero") << "$ 0.00"
                                       << " ";
        QTest::newRow("empty") << ""
                               << " ";
        QTest::newRow("plain zero") << "0.00"
                                    << "0.00";
        QTest::newRow("letters") << "abc"
                                 << "abc";
        QTest::newRow("decimals") << "1234.50"
                                  << "1234.5";
        QTest::newRow("negative") << "-7.25"
                                  << "-7.25";
        // Fourteen significant digits must survive. A conversion at the six digits that
        // QString::number uses by default would fail here.
        QTest::newRow("large") << "123456789012.34"
                               << "123456789012.34";
        QTest::newRow("lone parenthesis") << "("
                                          << " ";
    }
    void fixedFormat() {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(payFixedFormat(text, Dollar), plain);
    }

    // Every column the window shows goes into the file, the exempt pay included, as it
    // stands.
    void exportWritesEveryColumnAsShown() {
        const QStringList lines = payReportExportLines(Report);
        QCOMPARE(lines.size(), 3);
        for (const QString& line : lines)
            QCOMPARE(line.count(u'\t'), 12);
        // The four tabs after 20.00 enclose three empty cells, which stay empty here but become
        // single spaces in the clipboard text.
        QCOMPARE(lines.at(0),
                 QStringLiteral("1/5/2024\tSmith, Ann\t0042\t1234.50\t100.00\t45.00\t10.50\t20.00"
                                "\t\t\t\t1059.00\t25.00"));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("\t\t\t1734.50\t")));
        QVERIFY(lines.at(2).endsWith(QStringLiteral("\t1478.25\t25.00")));
        QVERIFY(payReportExportLines({}).isEmpty());
    }

    // Rows joined by a carriage return and nothing after the last; dates, names and
    // references as shown, the amounts plain.
    void clipboardTextKeepsNamesAndReferences() {
        const QString text = payReportClipboardText(Report, Dollar);
        QVERIFY(!text.contains(u'\n'));
        QVERIFY(!text.endsWith(u'\r'));
        const QStringList lines = text.split(u'\r');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0),
                 QStringLiteral("1/5/2024\tSmith, Ann\t0042\t1234.5\t100\t45\t10.5\t20\t \t \t \t1059\t25"));
        // The name starts with a digit and the reference with zeros, yet both come back untouched;
        // the plain form starts at the fourth cell.
        QCOMPARE(lines.at(1),
                 QStringLiteral("1/12/2024\t3rd Shift Crew\t0043\t500\t50\t31\t7.25\t0.00\t5\t \t12.5"
                                "\t419.25\t0.00"));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("\t\t\t1734.5\t")));
        QCOMPARE(payReportClipboardText({}, Dollar), QString());
    }
};

KESTOL_TEST(PayReportTextTest)
#include "PayReportTextTest.moc"
