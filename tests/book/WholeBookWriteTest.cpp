// A whole book written into a new file with its large journals filled side by side on
// threads of their own: every save here is read back whole by the tests' check of saves
// (the rows, and what the save noted of them), the rows keep room between their rowids
// for the saves after, a refused row is told as before, and a change the event loop's
// turns make meanwhile stays out of the file and in the book.

#include "book/Book.h"
#include "book/DateText.h"
#include "storage/BookRead.h"
#include "storage/BookWriter.h"
#include "storage/Database.h"
#include "storage/FileCheck.h"
#include "storage/RowPlan.h"
#include "storage/Schema.h"
#include "storage/Security.h"
#include "storage/TableWriter.h"
#include "support/SaveCheck.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

const QString Layout = QStringLiteral("800\t600");

// `rows` rows in each journal named, two in each other; each row's texts its own, so a
// row put into another row's place shows.
void fill(Book& book, const QHash<QString, int>& rows) {
    book.entityData = QStringLiteral("Kestol Test Co");
    int n = 0;
    for (Journal* journal : book.journals()) {
        QVector<ListRow> list;
        const int count = rows.value(journal->name(), 2);
        for (int r = 0; r < count; ++r, ++n) {
            QStringList cells(journal->cellCount());
            const QDate date = QDate(2026, 1, 1).addDays((n * 7919) % 360);
            cells[Journal::Date] = date.toString(QStringLiteral("M/d/yyyy"));
            cells[Journal::Description] = QStringLiteral("Row %1 of %2, widgets at $%3 each")
                                              .arg(r)
                                              .arg(journal->name())
                                              .arg(1 + n % 40);
            cells[Journal::Ref] = QString::number(n % 1000);
            cells[Journal::Acct] = n % 2 ? QStringLiteral("4000") : QStringLiteral("5000");
            cells[n % 3 ? Journal::Debit : Journal::Credit] =
                QStringLiteral("%1.%2").arg((n * 37) % 5000).arg(n % 100, 2, 10, QLatin1Char('0'));
            cells[Journal::Jnl] = journal == book.Retail ? QStringLiteral("Cash") : journal->name();
            cells[Journal::Title] = QStringLiteral("Title %1").arg(n % 37);
            list.append(ListRow{cells, n % 5 == 0});
        }
        journal->appendRows(std::move(list));
    }
}

QHash<QString, int> large(const QStringList& journals, int rows) {
    QHash<QString, int> h;
    for (const QString& j : journals)
        h.insert(j, rows);
    return h;
}

QByteArray keyOf(const QString& password) {
    return password.isEmpty() ? QByteArray() : security::passwordKey(password).bytes();
}

// The rowids of a table of the file, in order.
QList<qint64> rowidsOf(const QString& path, const QString& password, const QString& table) {
    Database db;
    QList<qint64> rowids;
    if (!db.open(path, false, keyOf(password))) return rowids;
    Statement s = db.prepare(QStringLiteral("select rowid from %1 order by rowid").arg(table));
    while (s.next())
        rowids.append(s.integer(0));
    return rowids;
}

// One answer of the file to `sql`.
QString answerOf(const QString& path, const QString& password, const QString& sql) {
    Database db;
    if (!db.open(path, false, keyOf(password))) return QStringLiteral("(not opened)");
    Statement s = db.prepare(sql);
    return s.next() ? s.text(0) : QStringLiteral("(no answer: %1)").arg(db.lastError());
}

// A row put between rows `at` - 1 and `at` of `j`, and row `changed` changed, and the book
// then saved into `db`, what the save wrote read back and checked.
void saveOneBetweenAndOneChanged(Database& db, Book& book, Journal& j, int at, int changed,
                                 const QString& password) {
    ListRow between = j.row(at - 1);
    between.cells[Journal::Description] = QStringLiteral("Put between rows %1 and %2").arg(at - 1).arg(at);
    j.insertRowAt(at, between);
    j.setCell(changed, Journal::Description, QStringLiteral("Changed after the writing"));
    savecheck::Findings findings;
    QString error;
    QVERIFY2(storage::writeBook(db, book, Layout, password, &error), qPrintable(error));
    QCOMPARE(findings.found().join(u'\n'), QString());
}

QList<qint64> spaced(int rows) {
    QList<qint64> rowids;
    for (int r = 1; r <= rows; ++r)
        rowids.append(qint64(r) * storage::RowidStep);
    return rowids;
}

// Every row of every table of the file, in each table's order, each value with its storage
// class; the verifier's row, salted anew at each writing, by its count alone.
QStringList rowsOf(const QString& path, const QString& password) {
    Database db;
    QStringList rows;
    if (!db.open(path, false, keyOf(password))) return {QStringLiteral("(not opened)")};
    for (const schema::Table& t : schema::tables()) {
        Statement s = db.prepare(QStringLiteral("select * from %1 order by rowid").arg(t.nameText()));
        if (!s.isValid()) {
            rows.append(t.nameText() + QStringLiteral(": none"));
            continue;
        }
        int count = 0;
        while (s.next()) {
            ++count;
            if (t.nameText() == u"Security") continue;
            QStringList values{t.nameText()};
            for (int c = 0; c < s.columnCount(); ++c)
                values.append(QStringLiteral("%1:%2").arg(s.type(c)).arg(s.text(c)));
            rows.append(values.join(u'|'));
        }
        rows.append(QStringLiteral("%1: %2 rows").arg(t.nameText()).arg(count));
    }
    return rows;
}

// The tables whose rows a whole writing took from the file the book came from, as its
// statements name them, on whichever thread they ran.
class CopiedTables {
  public:
    CopiedTables() {
        Database::setStatementFault([this](const QString& sql) {
            static const QRegularExpression copy(
                QStringLiteral("^insert into aside\\.(\\w+) .* from main\\."));
            if (const QRegularExpressionMatch m = copy.match(sql); m.hasMatch())
                m_tables.insert(m.captured(1));
            return QString();
        });
    }
    ~CopiedTables() { Database::setStatementFault({}); }
    QSet<QString> tables() const { return m_tables; }

  private:
    QSet<QString> m_tables;
};

} // namespace

class WholeBookWriteTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void theBookReadsBackWholeWithRoomBetweenRows_data() {
        QTest::addColumn<QStringList>("largeJournals");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("sorted");
        const QStringList two{"Cash", "General"};
        const QStringList all{"Cash", "General", "Sales", "Retail", "Purchases", "Folios"};
        QTest::newRow("two large journals") << two << 4096 << QString() << false;
        QTest::newRow("every journal large") << all << 5000 << QString() << false;
        QTest::newRow("every journal large, under a password") << all << 5000 << QStringLiteral("Marten") << false;
        QTest::newRow("every journal large, each sorted") << all << 5000 << QString() << true;
        QTest::newRow("one large journal, written as the others") << QStringList{"Sales"} << 6000 << QString()
                                                                  << false;
    }
    void theBookReadsBackWholeWithRoomBetweenRows() {
        QFETCH(QStringList, largeJournals);
        QFETCH(int, rows);
        QFETCH(QString, password);
        QFETCH(bool, sorted);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Large.ldg"));
        Book book;
        fill(book, large(largeJournals, rows));
        if (sorted)
            for (Journal* j : book.journals())
                j->sort(SortKey::Date);
        const bool aside = storage::tablesWorthFillingAside(book).size() > 1;
        QCOMPARE(aside, largeJournals.size() > 1);
        QString error;
        {
            savecheck::Findings findings;
            QVERIFY2(storage::writeBookFile(book, path, Layout, password, &error), qPrintable(error));
            QCOMPARE(findings.checked(), 1);
            QCOMPARE(findings.found().join(u'\n'), QString());
        }
        for (const QString& j : largeJournals)
            QCOMPARE(rowidsOf(path, password, j), spaced(rows));
        QCOMPARE(answerOf(path, password,
                          QStringLiteral("select count(*) from sqlite_master where type = 'index' and "
                                         "name not like 'sqlite_autoindex%'")),
                 QStringLiteral("0"));
        QCOMPARE(answerOf(path, password, QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Large.ldg")});

        // The next save, in place, of a row put between two and one changed, writes those
        // two rows: every other row stays where it was.
        Database db;
        QVERIFY(db.open(path, false, keyOf(password)));
        Journal& j = *book.journal(largeJournals.first());
        saveOneBetweenAndOneChanged(db, book, j, 11, 100, password);
        if (QTest::currentTestFailed()) return;
        const QList<qint64> after = rowidsOf(path, password, j.name());
        QCOMPARE(after.size(), rows + 1);
        QCOMPARE(after.at(10), 11 * storage::RowidStep);
        QVERIFY(after.at(11) > 11 * storage::RowidStep && after.at(11) < 12 * storage::RowidStep);
        QCOMPARE(after.at(12), 12 * storage::RowidStep);
        QCOMPARE(after.last(), qint64(rows) * storage::RowidStep);
    }

    // A whole book written into a new file from a book whose file holds a journal's rows
    // as they are takes that journal's rows from the file, each under the rowid it has
    // there; every other journal is written from the book. The new file holds the rows the
    // writing from the book gives, the digests the book keeps of it are those a reading
    // makes, and a save into it afterwards writes only what changed.
    void theFilesOwnRowsGoAcrossAsTheyAre_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("fromTheBook");
        // The price list the file keeps goes across while the item rows stand as they were
        // when it was counted.
        QTest::addColumn<bool>("priceListAcross");
        const QStringList none;
        const QStringList all{"Cash", "General", "Sales", "Retail", "Purchases", "Folios"};
        QTest::newRow("as read") << "" << QString() << none << true;
        QTest::newRow("as read, under a password") << "" << QStringLiteral("Marten") << none << true;
        // Each row digested as it goes across.
        QTest::newRow("as read, what the file holds not known") << "unknown" << QString() << none << false;
        QTest::newRow("every journal sorted") << "sorted" << QString() << all << false;
        QTest::newRow("a row changed in the general journal")
            << "changed" << QString() << QStringList{"General"} << true;
        QTest::newRow("a row removed from the sales journal")
            << "removed" << QString() << QStringList{"Sales"} << false;
        QTest::newRow("the bank's table of an earlier layout")
            << "earlier" << QString() << QStringList{"Cash"} << true;
        QTest::newRow("the bank's table of an earlier layout, under a password")
            << "earlier" << QStringLiteral("Marten") << QStringList{"Cash"} << true;
    }
    void theFilesOwnRowsGoAcrossAsTheyAre() {
        QFETCH(QString, change);
        QFETCH(QString, password);
        QFETCH(QStringList, fromTheBook);
        QFETCH(bool, priceListAcross);
        constexpr int Rows = 4200;
        QTemporaryDir dir;
        const QString read = dir.filePath(QStringLiteral("Read.ldg"));
        QString error;
        {
            Book book;
            fill(book, large({"Cash", "General", "Sales", "Retail", "Purchases", "Folios"}, Rows));
            // Items sold and bought, for a price list of some rows.
            for (Journal* j : {book.Sales, book.Purchases, book.Retail})
                for (int r = 0; r < Rows; r += 10)
                    j->setCell(r, Journal::Description,
                               QStringLiteral("Widget %1-%2-%3.25").arg(r % 17).arg(1 + r % 5).arg(r % 9));
            QVERIFY2(storage::writeBookFile(book, read, Layout, password, &error), qPrintable(error));
            // A row put between two by a save into the file: its rowid is the file's own.
            Database db;
            QVERIFY(db.open(read, false, keyOf(password)));
            for (Journal* j : book.journals())
                j->insertRowAt(7, j->row(3));
            QVERIFY2(storage::writeBook(db, book, Layout, password, &error), qPrintable(error));
        }
        if (change == u"earlier") {
            // The bank's table as an earlier version made it, without its last two
            // columns, its rows as they were.
            Database db;
            QVERIFY(db.open(read, false, keyOf(password)));
            const schema::Table& cash = schema::table(u"Cash");
            QStringList columns, declared;
            for (int c = 0; c + 2 < cash.columnCount(); ++c) {
                columns.append(QString::fromLatin1(cash.columns.at(c).name));
                declared.append(columns.last() + u' ' + QString::fromLatin1(cash.columns.at(c).type));
            }
            const QString names = columns.join(u',');
            QVERIFY(db.exec(QStringLiteral("create table Earlier (%1)").arg(declared.join(u','))));
            QVERIFY(db.exec(
                QStringLiteral("insert into Earlier (rowid,%1) select rowid,%1 from Cash").arg(names)));
            QVERIFY(db.exec(QStringLiteral("drop table Cash")));
            QVERIFY(db.exec(QStringLiteral("create table Cash (%1)").arg(declared.join(u','))));
            QVERIFY(db.exec(
                QStringLiteral("insert into Cash (rowid,%1) select rowid,%1 from Earlier").arg(names)));
            QVERIFY(db.exec(QStringLiteral("drop table Earlier")));
        }
        Database source;
        QVERIFY(source.open(read, false, keyOf(password)));
        Book book;
        QVERIFY2(storage::readBook(source, book, &error), qPrintable(error));
        if (change == u"sorted")
            for (Journal* j : book.journals())
                j->sort(SortKey::Date);
        else if (change == u"changed")
            book.General->setCell(100, Journal::Description, QStringLiteral("Changed after the reading"));
        else if (change == u"removed")
            book.Sales->removeRowAt(50);
        else if (change == u"unknown")
            source.setContents({});
        // The same book written from its rows alone.
        Book same;
        same.copyFrom(book);
        const QString fromRows = dir.filePath(QStringLiteral("FromRows.ldg"));
        QVERIFY2(storage::writeBookFile(same, fromRows, Layout, password, &error), qPrintable(error));

        const QString written = dir.filePath(QStringLiteral("Written.ldg"));
        Database::Contents contents;
        security::SecretBytes key;
        QSet<QString> copied;
        {
            savecheck::Findings findings;
            CopiedTables copies;
            QVERIFY2(storage::writeBookFile(book, written, Layout, password, &error, &key, &contents, {},
                                            nullptr, &source),
                     qPrintable(error));
            QCOMPARE(findings.checked(), 1);
            QCOMPARE(findings.found().join(u'\n'), QString());
            copied = copies.tables();
        }
        QVERIFY(!source.inTransaction());
        QCOMPARE(copied.contains(QStringLiteral("PriceList")), priceListAcross);
        for (const QString& j : QStringList{"Cash", "General", "Sales", "Retail", "Purchases", "Folios"}) {
            const bool fromBook = fromTheBook.contains(j);
            QCOMPARE(copied.contains(j), !fromBook);
            if (!fromBook)
                QCOMPARE(rowidsOf(written, password, j), rowidsOf(read, password, j));
            else
                QCOMPARE(rowidsOf(written, password, j), spaced(book.journal(j)->rowCount()));
        }
        QCOMPARE(rowsOf(written, password), rowsOf(fromRows, password));
        QCOMPARE(answerOf(written, password, QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
        {
            Database db;
            QVERIFY(db.open(written, false, keyOf(password)));
            Database::Contents found;
            QVERIFY(storage::contentsOf(db, {}, &found));
            QCOMPARE(found, contents);
        }

        // A save into the new file after a row put between two, and one changed, in a
        // journal whose rows came from the file: those two rows are written, and the rest
        // stay where they are.
        Database db;
        QVERIFY(db.open(written, false, keyOf(password), key));
        db.setContents(contents);
        Journal& bank = *book.Cash;
        const QList<qint64> before = rowidsOf(written, password, bank.name());
        saveOneBetweenAndOneChanged(db, book, bank, 21, 200, password);
        if (QTest::currentTestFailed()) return;
        const QList<qint64> after = rowidsOf(written, password, bank.name());
        QCOMPARE(after.size(), before.size() + 1);
        QCOMPARE(after.mid(0, 21), before.mid(0, 21));
        QVERIFY(after.at(21) > before.at(20) && after.at(21) < before.at(21));
        QCOMPARE(after.mid(22), before.mid(21));
        Database::Contents found;
        {
            Database reading;
            QVERIFY(reading.open(written, false, keyOf(password)));
            QVERIFY(storage::contentsOf(reading, {}, &found));
        }
        QCOMPARE(found, db.contents());
    }

    // A row the save refuses in a journal filled aside stops it with the words the row by
    // row writing gives, the first in the order the journals are written; nothing is left
    // in the folder.
    void aRefusedRowStopsTheSave_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("a date that does not read") << "date";
        QTest::newRow("a text too long for a cell") << "text";
    }
    void aRefusedRowStopsTheSave() {
        QFETCH(QString, fault);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Refused.ldg"));
        Book book;
        fill(book, large({"Cash", "General", "Sales"}, 4500));
        // In the sales journal too, which is written after the general journal.
        for (Journal* j : {book.General, book.Sales}) {
            if (fault == u"date")
                j->setCell(4321, Journal::Date, QStringLiteral("13/45/2026"));
            else
                j->setCell(4321, Journal::Description, QString(LargestCellBytes + 1, u'x'));
        }
        const QString expected =
            fault == u"date" ? storage::describeUndated(*book.General, 4321)
                             : QStringLiteral("General: row 4322, column Description: ");
        QString error;
        {
            savecheck::Findings findings;
            QVERIFY(!storage::writeBookFile(book, path, Layout, QString(), &error));
            QCOMPARE(findings.checked(), 0);
        }
        QVERIFY2(fault == u"date" ? error == expected : error.startsWith(expected), qPrintable(error));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // A statement of the writing that fails while journals are still filled aside (a move
    // into the file, a row written there, the commit) fails the save with its words and
    // leaves nothing in the folder; the book keeps its rows to be saved, and the next
    // save writes them.
    void aFailureWhileTheJournalsAreFilledLeavesNothing_data() {
        QTest::addColumn<QString>("statement");
        QTest::newRow("the move of the bank's rows") << "insert into main.Cash select";
        QTest::newRow("the move of the last journal's") << "insert into main.Sales select";
        QTest::newRow("a row of a small table") << "insert into Entity";
        QTest::newRow("the commit") << "COMMIT";
    }
    void aFailureWhileTheJournalsAreFilledLeavesNothing() {
        QFETCH(QString, statement);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Failing.ldg"));
        Book book;
        fill(book, large({"Cash", "General", "Sales"}, 6000));
        const QString fault = QStringLiteral("The disk refused the page.");
        // Asked on every thread of the save: a text of its own only.
        Database::setStatementFault([statement, fault](const QString& sql) {
            return sql.startsWith(statement) ? fault : QString();
        });
        QString error;
        const bool saved = storage::writeBookFile(book, path, Layout, QString(), &error);
        Database::setStatementFault({});
        QVERIFY(!saved);
        QVERIFY2(error.contains(fault), qPrintable(error));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        {
            savecheck::Findings findings;
            QVERIFY2(storage::writeBookFile(book, path, Layout, QString(), &error), qPrintable(error));
            QCOMPARE(findings.checked(), 1);
            QCOMPARE(findings.found().join(u'\n'), QString());
        }
        QCOMPARE(rowidsOf(path, QString(), QStringLiteral("Sales")), spaced(6000));
    }

    // A change made while the journals are filled (the event loop has its turns) is in the
    // book and not in the file, which holds the book as the save began; the next save
    // writes it.
    void aChangeInTheSavesTurnsStaysInTheBook() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Turns.ldg"));
        constexpr int Rows = 6000;
        Book book;
        fill(book, large({"Cash", "General", "Sales"}, Rows));
        const QString lastBefore = book.Cash->cell(Rows - 1, Journal::Description);
        bool saving = false;
        bool changedInTheSave = false;
        QObject context;
        QTimer::singleShot(0, &context, [&] {
            changedInTheSave = saving;
            book.Cash->setCell(Rows - 1, Journal::Description, QStringLiteral("Changed in the save"));
            book.Cash->setChecked(3, !book.Cash->checked(3));
            book.General->removeRowAt(1);
            book.Sales->appendRow(book.Sales->row(0));
            book.entityData = QStringLiteral("Changed in the save");
        });
        // The turns come at most every few milliseconds: the first comes at once.
        QThread::msleep(60);
        QString error;
        {
            savecheck::Findings findings;
            saving = true;
            const bool saved = storage::writeBookFile(book, path, Layout, QString(), &error);
            saving = false;
            QVERIFY2(saved, qPrintable(error));
            QVERIFY(changedInTheSave);
            QCOMPARE(findings.checked(), 1);
            QCOMPARE(findings.found().join(u'\n'), QString());
        }
        QCOMPARE(book.Cash->cell(Rows - 1, Journal::Description), QStringLiteral("Changed in the save"));
        QCOMPARE(book.General->rowCount(), Rows - 1);
        QCOMPARE(book.Sales->rowCount(), Rows + 1);
        {
            Book read;
            Database reading;
            QVERIFY(reading.open(path));
            QVERIFY2(storage::readBook(reading, read, &error), qPrintable(error));
            QCOMPARE(read.Cash->cell(Rows - 1, Journal::Description), lastBefore);
            QCOMPARE(read.Cash->checked(3), !book.Cash->checked(3));
            QCOMPARE(read.General->rowCount(), Rows);
            QCOMPARE(read.Sales->rowCount(), Rows);
            QCOMPARE(read.entityData, QStringLiteral("Kestol Test Co"));
        }
        Database db;
        QVERIFY(db.open(path));
        {
            savecheck::Findings findings;
            QVERIFY2(storage::writeBook(db, book, Layout, QString(), &error), qPrintable(error));
            QCOMPARE(findings.found().join(u'\n'), QString());
        }
        Book read;
        Database reading;
        QVERIFY(reading.open(path));
        QVERIFY2(storage::readBook(reading, read, &error), qPrintable(error));
        QCOMPARE(read.Cash->cell(Rows - 1, Journal::Description), QStringLiteral("Changed in the save"));
        QCOMPARE(read.General->rowCount(), Rows - 1);
        QCOMPARE(read.Sales->rowCount(), Rows + 1);
    }
};

KESTOL_TEST(WholeBookWriteTest)
#include "WholeBookWriteTest.moc"
