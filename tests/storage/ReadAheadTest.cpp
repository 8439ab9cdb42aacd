// A connection that only reads a book reads its file a run of pages at a time: what it
// reads must be what the file holds, however the pages lie, and what another connection
// wrote since must be read anew.

#include "storage/Database.h"
#include "storage/Security.h"
#include "support/Harness.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Every row of the table, in the order asked.
QString dump(Database& db, const QString& table, const char* order) {
    Statement s = db.prepare(QStringLiteral("SELECT id, a, b FROM %1 ORDER BY id %2").arg(table, order));
    if (!s.isValid()) return QStringLiteral("not read: ") + db.lastError();
    QString all;
    while (s.next())
        all += QString::number(s.integer(0)) + u'|' + s.text(1) + u'|' + s.text(2) + u'\n';
    return s.failed() ? QStringLiteral("not read: ") + db.lastError() : all;
}

QString one(Database& db, const QString& sql) {
    Statement s = db.prepare(sql);
    return s.isValid() && s.next() ? s.text(0) : QStringLiteral("not read: ") + db.lastError();
}

// Rows of some hundred bytes each: a table of a few hundred pages.
bool add(Database& db, const QString& table, int from, int count) {
    Statement s = db.prepare(QStringLiteral("INSERT INTO %1 (id, a, b) VALUES (?1, ?2, ?3)").arg(table));
    for (int i = from; i < from + count; ++i) {
        s.bind(1, qint64(i));
        s.bind(2, QStringLiteral("%1 %2").arg(table).arg(i).repeated(1 + i % 7));
        s.bind(3, QStringLiteral("row %1 of the year, paid in part").arg(i * 7919 % 100003));
        if (!s.run()) return false;
    }
    return true;
}

enum class Layout { InOrder, Interleaved, Scattered };

bool build(const QString& path, Layout layout, const QByteArray& key) {
    Database db;
    if (!db.open(path, true, key) ||
        !db.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, a, b)")) ||
        !db.exec(QStringLiteral("CREATE TABLE u (id INTEGER PRIMARY KEY, a, b)")) || !db.begin())
        return false;
    bool ok = true;
    switch (layout) {
    case Layout::InOrder:
        ok = add(db, QStringLiteral("t"), 1, 3000) && add(db, QStringLiteral("u"), 1, 1000);
        break;
    case Layout::Interleaved:
        // Each table's pages between the other's.
        for (int i = 0; i < 3000 && ok; i += 20)
            ok = add(db, QStringLiteral("t"), i + 1, 20) && add(db, QStringLiteral("u"), i + 1, 20);
        break;
    case Layout::Scattered:
        // The pages freed in the middle of one table taken by the other, then the first
        // grown again: neither lies in order.
        ok = add(db, QStringLiteral("t"), 1, 3000) && db.commit() &&
             db.exec(QStringLiteral("DELETE FROM t WHERE id % 3 <> 0 AND id BETWEEN 500 AND 2500")) &&
             db.begin() && add(db, QStringLiteral("u"), 1, 1500) && add(db, QStringLiteral("t"), 3001, 800);
        break;
    }
    return ok && db.commit();
}

} // namespace

class ReadAheadTest : public QObject {
    Q_OBJECT
  private slots:
    void aReadingConnectionReadsWhatTheFileHolds_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("protectedBook");
        QTest::newRow("in order") << int(Layout::InOrder) << false;
        QTest::newRow("interleaved") << int(Layout::Interleaved) << false;
        QTest::newRow("scattered") << int(Layout::Scattered) << false;
        QTest::newRow("scattered, protected") << int(Layout::Scattered) << true;
    }
    void aReadingConnectionReadsWhatTheFileHolds() {
        QFETCH(int, layout);
        QFETCH(bool, protectedBook);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Runs.ldg"));
        const QByteArray key =
            protectedBook ? security::passwordKey(QStringLiteral("Otter")).bytes() : QByteArray();
        QVERIFY(build(path, Layout(layout), key));
        // The connection that may write reads the system's file page by page.
        Database writer;
        QVERIFY(writer.open(path, false, key));
        Database reader;
        QVERIFY(reader.openForReading(path, key));
        for (const QString& table : {QStringLiteral("t"), QStringLiteral("u")}) {
            for (const char* order : {"ASC", "DESC"}) {
                const QString expected = dump(writer, table, order);
                QVERIFY(expected.count(u'\n') >= 1000);
                QCOMPARE(dump(reader, table, order), expected);
            }
            QCOMPARE(one(reader, QStringLiteral("SELECT count(*) FROM ") + table),
                     one(writer, QStringLiteral("SELECT count(*) FROM ") + table));
        }
        // The check goes through each table from its end.
        QCOMPARE(one(reader, QStringLiteral("PRAGMA quick_check")), QStringLiteral("ok"));
        QCOMPARE(one(reader, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        // The file read ahead is still known as the file the path names.
        Database::FileIdentity read, written;
        QVERIFY(reader.openFileIdentity(&read));
        QVERIFY(writer.openFileIdentity(&written));
        QVERIFY(read == written);
    }

    // Rows rewritten in their pages by another connection, between two reads of a
    // connection that only reads: the second read has them as they now are, whether the
    // reads were in transactions of their own or each statement in its own. The first
    // goes through the table from its end, so that it ends in the file's first pages,
    // where the second begins.
    void whatAnotherConnectionWroteIsReadAnew_data() {
        QTest::addColumn<bool>("inTransactions");
        QTest::newRow("each statement") << false;
        QTest::newRow("transactions") << true;
    }
    void whatAnotherConnectionWroteIsReadAnew() {
        QFETCH(bool, inTransactions);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Changed.ldg"));
        QVERIFY(build(path, Layout::InOrder, {}));
        Database reader;
        QVERIFY(reader.openForReading(path));
        if (inTransactions) QVERIFY(reader.exec(QStringLiteral("BEGIN")));
        const QString before = dump(reader, QStringLiteral("t"), "DESC");
        if (inTransactions) QVERIFY(reader.exec(QStringLiteral("COMMIT")));

        Database writer;
        QVERIFY(writer.open(path));
        QCOMPARE(dump(writer, QStringLiteral("t"), "DESC"), before);
        // Of the same length, so that every row stays in its page.
        QVERIFY(writer.exec(QStringLiteral("UPDATE t SET b = upper(b)")));
        const QString after = dump(writer, QStringLiteral("t"), "ASC");
        QVERIFY(after.contains(u"|ROW ") && !before.contains(u"|ROW "));

        if (inTransactions) QVERIFY(reader.exec(QStringLiteral("BEGIN")));
        QCOMPARE(dump(reader, QStringLiteral("t"), "ASC"), after);
        if (inTransactions) QVERIFY(reader.exec(QStringLiteral("COMMIT")));
    }
};

KESTOL_TEST(ReadAheadTest)
#include "ReadAheadTest.moc"
