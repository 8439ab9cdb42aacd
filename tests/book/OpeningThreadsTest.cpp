// The opening reads the journals side by side, one connection and one thread each: the
// book comes back whole under every key, a bad cell is told as the reading in order
// told it, and nothing is written to the file.

#include "book/Book.h"
#include "storage/BookIO.h"
#include "storage/Database.h"
#include "storage/Security.h"
#include "support/TestRegistry.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
constexpr int RowsPerJournal = 2500;

// Rows of their own in every journal, so a journal read into another's place shows.
void fill(Book& book) {
    const QList<Journal*> journals = book.journals();
    for (qsizetype j = 0; j < journals.size(); ++j) {
        Journal* journal = journals.at(j);
        QVector<ListRow> rows;
        for (int r = 0; r < RowsPerJournal; ++r) {
            QStringList cells(journal->isSales() ? 14 : 13);
            cells[Journal::Date] = QStringLiteral("%1/%2/2025").arg(1 + r % 12).arg(1 + r % 28);
            cells[Journal::Description] = QStringLiteral("%1 line %2").arg(journal->name()).arg(r);
            cells[Journal::Ref] = QString::number(1000 + r);
            cells[Journal::Acct] = QString::number(4000 + int(j));
            cells[r % 2 ? Journal::Debit : Journal::Credit] =
                QStringLiteral("%1.%2").arg(r + 1).arg(r % 100, 2, 10, QLatin1Char('0'));
            cells[Journal::Jnl] = journal->name();
            cells[Journal::Title] = QStringLiteral("Title %1").arg(j);
            rows.append(ListRow{cells, journal->keepsChecks() && r % 3 == 0});
        }
        journal->appendRows(std::move(rows));
    }
    book.entityData = QStringLiteral("Side By Side Co");
}

QString writeFile(const QTemporaryDir& dir, const Book& book, const QByteArray& key,
                  const QString& password) {
    const QString path = dir.filePath(QStringLiteral("Threads.ldg"));
    Database db;
    QString error;
    if (!db.open(path, true, key) || !storage::createTables(db, &error) ||
        !storage::writeBook(db, book, QString(), password, &error))
        qWarning("%s %s", qPrintable(db.lastError()), qPrintable(error));
    return path;
}

QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}
} // namespace

class OpeningThreadsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void everyJournalComesBackUnderEveryKey_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("formerKey");
        QTest::newRow("a plain book") << QString() << false;
        QTest::newRow("a book under its password") << QStringLiteral("Secret Word") << false;
        QTest::newRow("a book under the former built-in key") << QString() << true;
    }
    void everyJournalComesBackUnderEveryKey() {
        QFETCH(QString, password);
        QFETCH(bool, formerKey);
        QVERIFY(Database::threadsAllowed());
        QTemporaryDir dir;
        Book book;
        fill(book);
        const QByteArray key = formerKey ? security::databaseKey() : security::passwordKey(password);
        const QString path = writeFile(dir, book, key, password);
        const QByteArray before = digest(path);

        Database db;
        QVERIFY(db.open(path, false, key));
        Book read;
        QString error;
        qint64 lastCount = 0;
        QVERIFY2(storage::readBook(db, read, &error, nullptr, [&](qint64 n) { lastCount = n; }),
                 qPrintable(error));
        QCOMPARE(lastCount, qint64(6 * RowsPerJournal));
        QCOMPARE(read.entityData, book.entityData);
        for (Journal* j : book.journals()) {
            const Journal* back = read.journal(j->name());
            QCOMPARE(back->rowCount(), RowsPerJournal);
            for (int r = 0; r < j->rowCount(); ++r)
                for (int c = 0; c < j->cellCount(); ++c)
                    if (c != Journal::Seconds) QCOMPARE(back->cell(r, c), j->cell(r, c));
        }
        db.close();
        QCOMPARE(digest(path), before);
    }

    // Faults in several tables: the one in the journal read first is told, and a
    // journal's fault before the other tables', as when one connection read them in turn.
    void theFirstFaultInReadingOrderIsTold_data() {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("message");
        QTest::newRow("the bank journal before the general one")
            << QStringList{"update General set TransDate = 'someday' where rowid = 1",
                           "update Cash set Clr = 'cleared' where rowid = 3"}
            << "the Cash table, row 3, column Clr: \"cleared\" is not true or false.";
        QTest::newRow("a journal before the chart")
            << QStringList{"update AccountChart set Budget = 'abc'",
                           "update Sales set TaxableSales = 'x' where rowid = 2"}
            << "the Sales table, row 2, column TaxableSales: \"x\" is not an amount.";
        QTest::newRow("the last journal alone")
            << QStringList{"update General set Debit = 'lots' where rowid = 2400"}
            << "the General table, row 2400, column Debit: \"lots\" is not an amount.";
    }
    void theFirstFaultInReadingOrderIsTold() {
        QFETCH(QStringList, statements);
        QFETCH(QString, message);
        QTemporaryDir dir;
        Book book;
        fill(book);
        book.ensureAccount(QStringLiteral("4000"), QStringLiteral("Sales"));
        const QString path = writeFile(dir, book, {}, QString());
        {
            Database db;
            QVERIFY(db.open(path));
            for (const QString& sql : std::as_const(statements))
                QVERIFY2(db.exec(sql), qPrintable(db.lastError()));
        }
        Database db;
        QVERIFY(db.open(path));
        Book read;
        read.entityData = QStringLiteral("kept");
        QString error;
        QVERIFY(!storage::readBook(db, read, &error));
        QCOMPARE(error, message);
        // A book that cannot be read whole leaves the book as it was.
        QCOMPARE(read.entityData, QStringLiteral("kept"));
        QCOMPARE(read.Cash->rowCount(), 0);
    }

    // The journals' connections only read.
    void aReadingConnectionWritesNothing() {
        QTemporaryDir dir;
        Book book;
        const QString path = writeFile(dir, book, {}, QString());
        Database db;
        QVERIFY(db.openForReading(path));
        QVERIFY(db.readable());
        QVERIFY(!db.exec(QStringLiteral("create table Extra (a)")));
        QVERIFY(!db.exec(QStringLiteral("delete from Cash")));
    }
};

KESTOL_TEST(OpeningThreadsTest)
#include "OpeningThreadsTest.moc"
