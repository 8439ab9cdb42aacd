#include "book/DateText.h"
#include "book/Journal.h"
#include "book/Money.h"
#include "storage/CellReaders.h"
#include "storage/Database.h"
#include "storage/FileCheck.h"
#include "storage/Schema.h"
#include "storage/TypedRowReader.h"
#include "support/Harness.h"

#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <limits>

namespace {
// A bank journal table of no declared types, so that each value stays as bound, holding one
// dated row with `value` in the column `column`.
bool cashRowHolding(Database& db, const QString& path, const QString& column, const QVariant& value) {
    if (!db.open(path, true) ||
        !db.exec(QStringLiteral("create table Cash (TransDate, Description, Ref, Acct, Debit, Credit, "
                                "Clr, Jnl, Title, TaxableSales, JobNumber, Street, City)")))
        return false;
    Statement insert =
        db.prepare(QStringLiteral("insert into Cash (TransDate, %1) values ('2024-01-02', ?1)").arg(column));
    insert.bindValue(1, value);
    return insert.run();
}

// The file's bank journal as the opening reads it, with the rows' digests (as for the
// check of the file after a save) or without.
TypedRows readCash(Database& db, bool digested, qsizetype expected, QString* problem) {
    Statement rows = db.prepare(digested ? schema::table(u"Cash").selectWithRowidsStatement()
                                         : schema::table(u"Cash").selectAllStatement());
    std::vector<qint64> rowids;
    quint64 sum = 0;
    return bookfile::readTypedJournalRows(rows, false, {}, expected, problem, digested ? &rowids : nullptr, nullptr,
                                          digested ? &sum : nullptr);
}
} // namespace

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
        for (const char* t :
             {"0001-01-01", "1582-10-10", "2000-02-29", "9999-12-31", "2023-02-29", "1900-02-29",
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

    // The debit, credit and cleared cells stored as numbers or nothing are taken by the
    // reading of the journals on a quick path of its own: each reads as the checked
    // readers read the same stored value, and what they refuse is refused. The table has
    // no declared types, so each value keeps the storage class it was bound with.
    void storedCellsReadAsTheCheckedReadersReadThem_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        const QList<std::pair<const char*, QVariant>> values{
            {"null", QVariant()},
            {"integer 0", QVariant(qint64(0))},
            {"integer 7", QVariant(qint64(7))},
            {"integer -12", QVariant(qint64(-12))},
            {"integer 2^50", QVariant(qint64(1) << 50)},
            {"largest integer", QVariant(std::numeric_limits<qint64>::max())},
            {"smallest integer", QVariant(std::numeric_limits<qint64>::min())},
            {"real 0", QVariant(0.0)},
            {"real -0", QVariant(-0.0)},
            {"real 12.345", QVariant(12.345)},
            {"real -0.5", QVariant(-0.5)},
            {"real 0.004", QVariant(0.004)},
            {"real 0.005", QVariant(0.005)},
            {"real 1e300", QVariant(1e300)},
            {"real -1e300", QVariant(-1e300)},
            {"text 12.50", QVariant(QStringLiteral("12.50"))},
            {"text abc", QVariant(QStringLiteral("abc"))},
            {"text true", QVariant(QStringLiteral("true"))},
            {"text blank", QVariant(QStringLiteral("  "))},
            {"bytes", QVariant(QByteArray("\x01\x02", 2))},
        };
        for (const auto& [column, name] :
             {std::pair{4, "debit"}, std::pair{5, "credit"}, std::pair{6, "cleared"}})
            for (const auto& [what, value] : values)
                QTest::newRow(
                    qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(what))))
                    << column << value;
    }
    void storedCellsReadAsTheCheckedReadersReadThem() {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QTemporaryDir dir;
        Database db;
        QVERIFY(cashRowHolding(db, dir.filePath(QStringLiteral("Stored.ldg")),
                               schema::table(u"Cash").columns.at(column).name, value));
        // The checked readers on the value as stored.
        Statement checked = db.prepare(QStringLiteral("select * from Cash"));
        QVERIFY(checked.next());
        QString why;
        Money amount;
        bool flag = false;
        const bool takes = column == 6 ? bookfile::checkedBoolAt(checked, column, &flag, &why)
                                       : bookfile::checkedAmountAt(checked, column, &amount, &why);
        // The reading, with the rows' digests and without.
        for (const bool digested : {false, true}) {
            QString problem;
            const TypedRows read = readCash(db, digested, 1, &problem);
            QCOMPARE(problem.isEmpty(), takes);
            if (!takes) {
                QVERIFY2(problem.contains(why), qPrintable(problem));
                continue;
            }
            QCOMPARE(read.size(), std::size_t(1));
            if (column == 6) {
                QCOMPARE(read[0].checked, flag);
                continue;
            }
            // An amount below zero goes to the other side, each to the cent.
            const Money shown = column == 4 ? amount : -amount;
            QCOMPARE(read[0].debit - read[0].credit, shown.rounded(2));
            QVERIFY(!read[0].debit.isNegative() && !read[0].credit.isNegative());
        }
    }

    // The taxable cell is kept where it holds a figure other than zero, however stored.
    void taxableCellKeptUnlessZero_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("kept");
        QTest::newRow("null") << QVariant() << QString();
        QTest::newRow("integer 0") << QVariant(qint64(0)) << QString();
        QTest::newRow("real 0") << QVariant(0.0) << QString();
        QTest::newRow("real -0") << QVariant(-0.0) << QString();
        QTest::newRow("text 0.00") << QVariant(QStringLiteral("0.00")) << QString();
        QTest::newRow("integer 5") << QVariant(qint64(5)) << QStringLiteral("5.00");
        QTest::newRow("integer -3") << QVariant(qint64(-3)) << QStringLiteral("(3.00)");
        QTest::newRow("real 12.5") << QVariant(12.5) << QStringLiteral("12.50");
        QTest::newRow("real 0.001") << QVariant(0.001) << QStringLiteral("0.001");
        QTest::newRow("text 12.5") << QVariant(QStringLiteral("12.5")) << QStringLiteral("12.5");
        QTest::newRow("text Tx") << QVariant(QStringLiteral("Tx")) << QStringLiteral("Tx");
    }
    void taxableCellKeptUnlessZero() {
        QFETCH(QVariant, value);
        QFETCH(QString, kept);
        QTemporaryDir dir;
        Database db;
        QVERIFY(cashRowHolding(db, dir.filePath(QStringLiteral("Taxable.ldg")),
                               QStringLiteral("TaxableSales"), value));
        QString problem;
        const TypedRows read = readCash(db, false, 1, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(read.size(), std::size_t(1));
        QCOMPARE(read[0].more().value(0), kept);
    }

    // The texts that recur down a journal are made once and shared by the rows that carry
    // them; every row still reads its own bytes exactly, texts that differ only in one byte,
    // in their letters' case or in an accent, and bytes that are not UTF-8, among them;
    // with the rows' digests (whose terms place the texts) and without.
    // Two texts of 16 bytes whose digests in `column` are the same (rowdigest::textDigest
    // takes eight bytes at a time, each step a bijection of the digest so far with the
    // word): the second's last eight bytes undo what its first eight changed.
    static std::pair<QByteArray, QByteArray> sameDigest(int column) {
        using storage::rowdigest::wordStep;
        const QByteArray first("Office supplies!");
        const quint64 start = storage::rowdigest::Seeds[std::size_t(column * 8 + StoredCell::Text)] ^
                              (quint64(16) * 0xd6e8feb86659fd93ULL);
        auto word = [](const QByteArray& bytes, int at) {
            quint64 w;
            std::memcpy(&w, bytes.constData() + at, 8);
            return w;
        };
        QByteArray second("Office t");
        const quint64 last =
            wordStep(start, word(first, 0)) ^ word(first, 8) ^ wordStep(start, word(second, 0));
        second.append(reinterpret_cast<const char*>(&last), 8);
        return {first, second};
    }

    void recurringTextsAreSharedAndExact_data() {
        QTest::addColumn<bool>("digested");
        QTest::newRow("digested") << true;
        QTest::newRow("not digested") << false;
    }
    void recurringTextsAreSharedAndExact() {
        QFETCH(bool, digested);
        // Two texts of the description column whose digests are the same: the pool tells
        // them apart by their bytes.
        const auto [twin, other] = sameDigest(1);
        const QList<QByteArray> names{"Office supplies",
                                      "Office supplieS",
                                      "Office supplies ",
                                      "office supplies",
                                      "Caf\xC3\xA9",
                                      "Cafe",
                                      "Caf\xC3\xA8",
                                      "Caf\xE9",
                                      "\xC3\xA9",
                                      "\xE9",
                                      QByteArray(300, 'x'),
                                      QByteArray(299, 'x') + 'y',
                                      "A",
                                      "B",
                                      twin,
                                      other};
        QTemporaryDir dir;
        Database db;
        QVERIFY(db.open(dir.filePath(QStringLiteral("Texts.ldg")), true));
        QVERIFY(db.exec(schema::table(u"Cash").createStatement()));
        QVERIFY(db.begin());
        // Bound as bytes and stored as text as they are, whether UTF-8 or not.
        Statement insert = db.prepare(
            QStringLiteral("insert into Cash (TransDate, Description, Ref, Acct) values ('2024-01-02', "
                           "cast(?1 as text), ?2, cast(?3 as text))"));
        constexpr int Rows = 3000;
        auto nameOf = [&](int r) { return names.at((r * 7 + r / 13) % names.size()); };
        for (int r = 0; r < Rows; ++r) {
            insert.bind(1, nameOf(r));
            insert.bind(2, QString::number(r));
            insert.bind(3, nameOf(r + 5));
            QVERIFY(insert.run());
        }
        QVERIFY(db.commit());
        QString problem;
        const TypedRows read = readCash(db, digested, Rows, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(read.size(), std::size_t(Rows));
        QCOMPARE(storage::rowdigest::textDigest(1, twin.constData(), int(twin.size())),
                 storage::rowdigest::textDigest(1, other.constData(), int(other.size())));
        QHash<QString, const QChar*> first;
        for (int r = 0; r < Rows; ++r) {
            const TypedRow& row = read[std::size_t(r)];
            QCOMPARE(row.description, QString::fromUtf8(nameOf(r)));
            QCOMPARE(row.account, QString::fromUtf8(nameOf(r + 5)));
            QCOMPARE(row.ref, QString::number(r));
            // One copy of each text of the description column.
            const QChar*& shared = first[row.description];
            if (!shared) shared = row.description.constData();
            QVERIFY2(row.description.constData() == shared, qPrintable(row.description));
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
