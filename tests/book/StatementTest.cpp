// A prepared statement's parameters: a text bound again to a parameter that still holds
// it is not made again, and every row written holds the value bound last, whatever was
// bound to the parameter between.

#include "storage/Database.h"
#include "support/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

class StatementTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void eachRowHoldsTheValueBoundLast_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("rows");
        // Each step binds the parameter and writes a row: "text" the same text each time,
        // "changed" that text with its first letter changed in place, "number" 7, "null"
        // nothing, "again" a reset of the statement's parameters before the text.
        QTest::newRow("the same text twice") << "text text" << QStringList{"Rent", "Rent"};
        QTest::newRow("a number between") << "text number text" << QStringList{"Rent", "7", "Rent"};
        QTest::newRow("nothing between") << "text null text" << QStringList{"Rent", "NULL", "Rent"};
        QTest::newRow("the text changed in place") << "text changed" << QStringList{"Rent", "Bent"};
        QTest::newRow("after a reset") << "text again" << QStringList{"Rent", "Rent"};
        QTest::newRow("an empty text and no text") << "empty none empty" << QStringList{"", "", ""};
    }
    void eachRowHoldsTheValueBoundLast() {
        QFETCH(QString, steps);
        QFETCH(QStringList, rows);
        QTemporaryDir dir;
        Database db;
        QVERIFY(db.open(dir.filePath(QStringLiteral("Values.ldg")), true));
        QVERIFY(db.exec(QStringLiteral("create table Kept (Value varchar)")));
        QString text = QStringLiteral("Rent");
        {
            Statement insert = db.prepare(QStringLiteral("insert into Kept (Value) values (?1)"));
            for (const QString& step : steps.split(u' ')) {
                if (step == u"text") insert.bind(1, text);
                if (step == u"changed") {
                    text[0] = u'B';
                    insert.bind(1, text);
                }
                if (step == u"number") insert.bind(1, qint64(7));
                if (step == u"null") insert.bindNull(1);
                if (step == u"again") {
                    insert.reset();
                    insert.bind(1, text);
                }
                if (step == u"empty") insert.bind(1, QStringLiteral(""));
                if (step == u"none") insert.bind(1, QString());
                QVERIFY2(insert.run(), qPrintable(db.lastError()));
            }
        }
        QStringList written;
        Statement s = db.prepare(QStringLiteral("select Value from Kept order by rowid"));
        while (s.next())
            written.append(s.isNull(0) ? QStringLiteral("NULL") : s.text(0));
        QCOMPARE(written, rows);
    }
};

KESTOL_TEST(StatementTest)
#include "StatementTest.moc"
