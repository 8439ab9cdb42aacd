#include "book/DateText.h"
#include "book/Money.h"
#include "storage/BookFile.h"
#include "storage/Schema.h"
#include "support/Harness.h"

#include <QTest>

// Cells are read and written through quick paths for the forms the program itself
// writes; they must give exactly what the general reading and writing give.
class BookValuesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void amountsMatchTheJournalMask_data() {
        QTest::addColumn<qint64>("units");
        for (qint64 u :
             {qint64(0), qint64(1), qint64(49), qint64(50), qint64(-50), qint64(12345), qint64(-200000),
              qint64(99995), qint64(-99995), qint64(10000), qint64(123456789012345)})
            QTest::newRow(qPrintable(QString::number(u))) << u;
    }
    void amountsMatchTheJournalMask() {
        QFETCH(qint64, units);
        const Money m = Money::fromUnits(units);
        // What rounds to zero at the cent is an empty cell.
        const QString general = m.rounded(2).isZero() ? QString() : formatMask(m, Mask::Journal);
        QCOMPARE(journalAmount(m), general);
    }

    void cellsReadAsTheProgramReadsThem_data() {
        QTest::addColumn<QString>("text");
        for (const char* t : {"1234.50", "-20.00", "0.5", ".5", "5.", "12.3456", "12.34567", "(12.50)", "1e3",
                              "abc", "7", "", "-", "1,234.00"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void cellsReadAsTheProgramReadsThem() {
        QFETCH(QString, text);
        // A leading blank takes the general reading.
        QCOMPARE(readAmount(text), readAmount(u' ' + text));
    }

    void datesMatchTheShortForm_data() {
        QTest::addColumn<QString>("text");
        for (const char* t : {"3/5/2024", "12/31/1999", "1/1/0999", "2024-02-29", "2023-02-29",
                              "2024-07-04 10:30:00", "7/4/24", "13/45/2024", "", "5-6-2024"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void datesMatchTheShortForm() {
        QFETCH(QString, text);
        const QDate d = parseDate(text);
        QCOMPARE(d, parseDate(u' ' + text + u' '));
        if (d.isValid()) {
            QCOMPARE(shortDate(d), QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year()));
            QCOMPARE(isoDate(d), d.toString(Qt::ISODate));
        }
    }

    void schemaKnowsOnlyItsOwnNames() {
        QCOMPARE(schema::tables().size(), 26);
        QCOMPARE(
            schema::table(u"cash").createStatement(),
            QStringLiteral("create table Cash (TransDate Date,Description varchar,Ref varchar,Acct varchar,"
                           "Debit double,Credit double,Clr Boolean,Jnl varchar,Title varchar,TaxableSales "
                           "double,JobNumber varchar,Street varchar,City varchar)"));
        QCOMPARE(schema::table(u"Sales").columnCount(), 14);
        QCOMPARE(schema::table(u"Payroll").columnCount(), 26);
        QCOMPARE(schema::table(u"Employees").columnCount(), 17);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, schema::table(u"Cash; drop table Cash"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, schema::table(u"Cash").column(u"Nope"));
    }
};

KESTOL_TEST(BookValuesTest)
#include "BookValuesTest.moc"
