#include "book/DateText.h"
#include "book/Journal.h"
#include "book/Money.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "storage/TypedRowReader.h"
#include "support/Harness.h"

#include <QTemporaryDir>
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

    // A date stored as the save writes it is read by a quick path of its own: each gives
    // the day the general reading gives (which a leading blank takes) and the calendar's.
    void storedDatesReadAsTheCalendarReadsThem_data() {
        QTest::addColumn<QStringList>("dates");
        QStringList days;
        for (QDate d(1899, 1, 1); d <= QDate(2101, 12, 31); d = d.addDays(1))
            days << d.toString(Qt::ISODate);
        QTest::newRow("every day of two centuries") << days;
        for (const char* t : {"0001-01-01", "1582-10-10", "2000-02-29", "9999-12-31", "2023-02-29", "1900-02-29",
                              "2024-04-31", "2024-13-01", "2024-00-10", "2024-01-00", "0000-01-01", "2024-1a-01"})
            QTest::newRow(t) << QStringList{QString::fromLatin1(t)};
    }
    void storedDatesReadAsTheCalendarReadsThem() {
        QFETCH(QStringList, dates);
        QTemporaryDir dir;
        Database db;
        QVERIFY(db.open(dir.filePath(QStringLiteral("Dates.ldg")), true));
        auto read = [&](const QString& lead, QString* problem) {
            db.exec(QStringLiteral("drop table if exists Cash"));
            db.exec(schema::table(u"Cash").createStatement());
            db.begin();
            Statement insert = db.prepare(QStringLiteral("insert into Cash (TransDate) values (?1)"));
            for (const QString& date : dates) {
                insert.bind(1, lead + date);
                insert.run();
            }
            db.commit();
            Statement rows = db.prepare(QStringLiteral("select * from Cash"));
            return bookfile::readTypedJournalRows(rows, false, {}, dates.size(), problem);
        };
        QString quickProblem, generalProblem;
        const TypedRows quick = read(QString(), &quickProblem);
        const TypedRows general = read(QStringLiteral(" "), &generalProblem);
        QCOMPARE(quickProblem.isEmpty(), generalProblem.isEmpty());
        QCOMPARE(quick.size(), general.size());
        for (std::size_t r = 0; r < quick.size(); ++r) {
            const QDate calendar = QDate::fromString(dates.at(qsizetype(r)), Qt::ISODate);
            QCOMPARE(quick[r].day, calendar.isValid() ? calendar.toJulianDay() : TypedRow::NoDay);
            // The general reading takes a year under 100 as one of this century.
            if (!calendar.isValid() || calendar.year() >= 100) QCOMPARE(quick[r].day, general[r].day);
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
