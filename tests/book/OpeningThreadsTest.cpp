// The opening reads the journals side by side, in parts, one connection and one thread
// each: the book comes back whole under every key and however the parts fall, a bad cell
// is told as the reading in order told it, and nothing is written to the file.

#include "book/Book.h"
#include "storage/BookFile.h"
#include "storage/BookRead.h"
#include "storage/BookWriter.h"
#include "storage/Database.h"
#include "storage/FileFacts.h"
#include "storage/JournalReaders.h"
#include "storage/Schema.h"
#include "storage/Security.h"
#include "storage/TypedRowReader.h"
#include "support/FileRows.h"
#include "support/TestRegistry.h"

#include <QCryptographicHash>
#include <QScopeGuard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <numeric>
#include <sched.h>
#include <set>
#include <sqlcipher/sqlite3.h>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {
constexpr int RowsPerJournal = 2500;

// Four readers and parts of 500 rows: every journal fill() makes is read in parts, side
// by side.
storage::ReadOptions inParts() {
    storage::ReadOptions options;
    options.threads = 4;
    options.smallestPart = 500;
    return options;
}

// The book at `path` read whole, as File > Open reads it once the start's early reading
// has begun: through a connection of its own, checked whole, the quick check left to the
// reading. The connection is closed again on return.
bool readAsTheOpeningDoes(const QString& path, Book& read, storage::ReadOutcome& outcome,
                          std::function<void(qint64)> rowsRead = {}) {
    Database db;
    if (bookfile::connectBook(db, path, bookfile::Check::LeaveQuickCheck) != bookfile::Access::Readable) {
        outcome.error = QStringLiteral("the book could not be connected to");
        return false;
    }
    storage::ReadOptions options;
    options.checkWhole = true;
    options.rowsRead = std::move(rowsRead);
    return storage::readBook(db, read, options, &outcome);
}

// Whether a writer commits to `path` at once, as it does when no reader holds the file.
bool aWriterCommits(const QString& path, QString* error) {
    Database writer;
    if (writer.open(path) && writer.exec(QStringLiteral("delete from Cash where rowid > 100"))) return true;
    *error = writer.lastError();
    return false;
}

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
            // Every seventh row on the bank account: the bank's own rows in every journal.
            cells[Journal::Acct] = r % 7 == 0 ? QStringLiteral("101") : QString::number(4000 + int(j));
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

QString writeFile(const QTemporaryDir& dir, Book& book, const QByteArray& key, const QString& password,
                  const QString& name = QStringLiteral("Threads.ldg")) {
    const QString path = dir.filePath(name);
    Database db;
    QString error;
    if (!db.open(path, true, key) || !storage::createTables(db, &error) ||
        !storage::writeBook(db, book, QString(), password, &error))
        qWarning("%s %s", qPrintable(db.lastError()), qPrintable(error));
    return path;
}

// A book of fewer rows and another name than fill() makes: a different file's book.
void fillOther(Book& book) {
    for (Journal* journal : book.journals()) {
        QVector<ListRow> rows;
        for (int r = 0; r < 40; ++r) {
            QStringList cells(journal->isSales() ? 14 : 13);
            cells[Journal::Date] = QStringLiteral("2/3/2024");
            cells[Journal::Description] = QStringLiteral("other %1").arg(r);
            cells[Journal::Ref] = QString::number(r);
            cells[Journal::Acct] = QStringLiteral("5000");
            cells[Journal::Debit] = QStringLiteral("1.00");
            cells[Journal::Jnl] = journal->name();
            rows.append(ListRow{cells, false});
        }
        journal->appendRows(std::move(rows));
    }
    book.entityData = QStringLiteral("The Other Co");
}

// Every row of every journal of `read` is the row of `book`.
bool sameJournals(const Book& read, const Book& book, QString* why) {
    for (Journal* j : book.journals()) {
        const Journal* back = read.journal(j->name());
        if (back->rowCount() != j->rowCount()) {
            *why =
                QStringLiteral("%1: %2 rows of %3").arg(j->name()).arg(back->rowCount()).arg(j->rowCount());
            return false;
        }
        for (int r = 0; r < j->rowCount(); ++r)
            if (back->cell(r, Journal::Description) != j->cell(r, Journal::Description)) {
                *why = QStringLiteral("%1 row %2: %3")
                           .arg(j->name())
                           .arg(r)
                           .arg(back->cell(r, Journal::Description));
                return false;
            }
    }
    return true;
}

// Runs `step` at each moment of the openings while it lives.
class Seam {
  public:
    explicit Seam(storage::ReadingSeam step) { storage::setReadingSeam(std::move(step)); }
    ~Seam() { storage::setReadingSeam({}); }
    Seam(const Seam&) = delete;
    Seam& operator=(const Seam&) = delete;
};

// The calling thread runs on the first `cores` processors it may run on while this
// lives; false from ok() when it may run on fewer.
class Affinity {
  public:
    explicit Affinity(int cores) {
        CPU_ZERO(&m_before);
        if (sched_getaffinity(0, sizeof m_before, &m_before) != 0) return;
        cpu_set_t fewer;
        CPU_ZERO(&fewer);
        int taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu)
            if (CPU_ISSET(cpu, &m_before)) {
                CPU_SET(cpu, &fewer);
                ++taken;
            }
        m_ok = taken == cores && sched_setaffinity(0, sizeof fewer, &fewer) == 0;
    }
    ~Affinity() {
        if (m_ok) sched_setaffinity(0, sizeof m_before, &m_before);
    }
    Affinity(const Affinity&) = delete;
    Affinity& operator=(const Affinity&) = delete;
    bool ok() const { return m_ok; }

  private:
    cpu_set_t m_before;
    bool m_ok = false;
};

// Moves the rowids of rows `after` + 1 to `last` of `table` (from 1) between those of rows
// `after` and `after` + 1, in their order, as rows added between two rows take them.
QString crowd(const char* table, int after, int last) {
    const QString base = rowidOf(table, after);
    return QStringLiteral("update %1 set rowid = %2 + (rowid - %2) / 1024 where rowid > %2 and rowid <= %3")
        .arg(QLatin1String(table), base, rowidOf(table, last));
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
        const QByteArray key = formerKey ? security::databaseKey() : security::passwordKey(password).bytes();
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

    // A journal read in parts, each part on a thread of its own, comes back row for row
    // as it was written, whatever the parts and however its rowids lie.
    void aJournalReadInPartsComesBackWhole_data() {
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("smallestPart");
        QTest::addColumn<QStringList>("statements");
        // A connection inside a transaction of its own reads the journals in turn itself.
        QTest::newRow("in turn") << -1 << 0 << QStringList{};
        QTest::newRow("each journal whole") << 0 << 100000 << QStringList{};
        QTest::newRow("two parts each") << 8 << 500 << QStringList{};
        QTest::newRow("as many parts as a table is read in") << 15000 << 1 << QStringList{};
        QTest::newRow("rowids with a gap")
            << 16 << 100
            << QStringList{"delete from Cash where rowid between " + rowidOf("Cash", 100) + " and " +
                           rowidOf("Cash", 1900)};
        // The rows of one part more than its share of the rowids gives it: the rows past
        // its room, and every part after it, move towards the end.
        QTest::newRow("rows crowded between two rowids")
            << 16 << 100 << QStringList{crowd("Cash", 1200, 1900)};
        // Rowids up to the largest there is, in two journals: what their spans add up to
        // passes it.
        QTest::newRow("rowids up to the largest")
            << 16 << 100
            << QStringList{
                   "update Cash set rowid = 9223372036854775807 where rowid = (select max(rowid) from Cash)",
                   "update General set rowid = 9223372036854775807 where rowid = (select max(rowid) from "
                   "General)"};
        QTest::newRow("a first rowid far from the rest")
            << 16 << 100
            << QStringList{"update General set rowid = 900000000000 where rowid = " + rowidOf("General", 1)};
        // Ranges of rowids would read the column of that name, and leave out the rows
        // where it is empty: the journal is read whole.
        QTest::newRow("a column named rowid")
            << 16 << 100
            << QStringList{"alter table Sales add column rowid integer",
                           "update Sales set rowid = 1 where Ref = '1000'",
                           "update Sales set rowid = 2000 where Ref = '1001'"};
    }
    void aJournalReadInPartsComesBackWhole() {
        QFETCH(int, threads);
        QFETCH(int, smallestPart);
        QFETCH(QStringList, statements);
        QTemporaryDir dir;
        Book book;
        fill(book);
        const QString path = writeFile(dir, book, {}, QString());
        {
            Database db;
            QVERIFY(db.open(path));
            for (const QString& sql : std::as_const(statements))
                QVERIFY2(db.exec(sql), qPrintable(db.lastError()));
        }
        // What the file holds now, read in the table's order through one connection.
        Database plain;
        QVERIFY(plain.open(path));
        Book expected;
        for (Journal* j : expected.journals()) {
            Statement s = plain.prepare(QStringLiteral("select * from ") + j->name());
            j->replaceAll(bookfile::readJournalRows(s, j->isSales()));
        }
        plain.close();

        Database db;
        QVERIFY(db.open(path));
        if (threads < 0) QVERIFY(db.begin());
        Book read;
        storage::ReadOptions options;
        options.threads = std::max(0, threads);
        options.smallestPart = smallestPart;
        qint64 counted = -1;
        options.counted = [&](qint64 total) { counted = total; };
        storage::ReadOutcome outcome;
        QVERIFY2(storage::readBook(db, read, options, &outcome), qPrintable(outcome.error));
        qint64 rows = 0;
        for (Journal* j : expected.journals()) {
            const Journal* back = read.journal(j->name());
            rows += j->rowCount();
            QCOMPARE(back->rowCount(), j->rowCount());
            for (int r = 0; r < j->rowCount(); ++r)
                QCOMPARE(back->row(r).cells, j->row(r).cells);
        }
        QCOMPARE(counted, rows);
        // The balance the main window shows first is summed part by part as the rows come
        // in: the one the book works out.
        QVERIFY(read.cashBalance() != Money());
        QCOMPARE(outcome.cashBalance, read.cashBalance());
    }

    // Texts read side by side share their memory with their neighbours. Each reads as it
    // was written, ends where its text ends, and stands alone: one changed leaves the others
    // as they were, and one kept after the book is gone can still grow.
    void textsReadStandAlone() {
        QTemporaryDir dir;
        Book book;
        QVector<ListRow> rows;
        for (int r = 0; r < 3000; ++r) {
            QStringList cells(13);
            cells[Journal::Date] = QStringLiteral("1/%1/2025").arg(1 + r % 28);
            cells[Journal::Description] = QStringLiteral("Line %1").arg(r);
            // Plain, not ASCII, long, and empty references among each other.
            cells[Journal::Ref] = r % 10 == 3   ? QStringLiteral("r\u00e9f %1").arg(r)
                                  : r % 10 == 7 ? QString(300, u'x') + QString::number(r)
                                  : r % 10 == 9 ? QString()
                                                : QString::number(r);
            cells[Journal::Acct] = QStringLiteral("5000");
            cells[Journal::Debit] = QStringLiteral("1.00");
            cells[Journal::Jnl] = QStringLiteral("Bank");
            rows.append(ListRow{cells, false});
        }
        book.Cash->appendRows(std::move(rows));
        const QString path = writeFile(dir, book, {}, QString());
        QString kept;
        {
            Database db;
            QVERIFY(db.open(path));
            Book read;
            storage::ReadOutcome outcome;
            QVERIFY2(storage::readBook(db, read, inParts(), &outcome), qPrintable(outcome.error));
            QCOMPARE(read.Cash->rowCount(), book.Cash->rowCount());
            for (int r = 0; r < book.Cash->rowCount(); ++r) {
                const QString ref = read.Cash->cell(r, Journal::Ref);
                QCOMPARE(ref, book.Cash->cell(r, Journal::Ref));
                QCOMPARE(read.Cash->cell(r, Journal::Description), book.Cash->cell(r, Journal::Description));
                QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(ref.utf16())), ref);
            }
            QString changed = read.Cash->cell(100, Journal::Ref);
            changed.append(QStringLiteral("-changed"));
            changed[0] = u'#';
            read.Cash->setCell(101, Journal::Ref, QStringLiteral("new"));
            QCOMPARE(changed, QStringLiteral("#00-changed"));
            QCOMPARE(read.Cash->cell(100, Journal::Ref), QStringLiteral("100"));
            QCOMPARE(read.Cash->cell(102, Journal::Ref), QStringLiteral("102"));
            kept = read.Cash->cell(2998, Journal::Ref);
        }
        for (int i = 0; i < 5000; ++i)
            kept.append(u'+');
        QCOMPARE(kept, QStringLiteral("2998") + QString(5000, u'+'));
    }

    // The parts cover each journal's rowids once, in order, and shrink as the reading goes
    // on: whichever thread takes the last parts, the others have little left to wait for.
    // Six journals of one size cut into parts of one size keep two of four threads busy
    // with a whole part at the end.
    void thePartsEndSmall_data() {
        QTest::addColumn<int>("threads");
        QTest::addColumn<QList<qint64>>("lastRowids");
        QTest::newRow("six journals alike, four threads") << 4 << QList<qint64>(6, 170'000'000);
        QTest::newRow("six journals alike, two threads") << 2 << QList<qint64>(6, 170'000'000);
        QTest::newRow("one journal holds nearly every row")
            << 4 << QList<qint64>{100'000, 100'000, 900'000'000, 100'000, 100'000, 100'000};
        QTest::newRow("the last journal the largest")
            << 8 << QList<qint64>{100'000, 100'000, 100'000, 100'000, 100'000, 900'000'000};
    }
    void thePartsEndSmall() {
        QFETCH(int, threads);
        QFETCH(QList<qint64>, lastRowids);
        QTemporaryDir dir;
        Book book;
        fill(book);
        const QString path = writeFile(dir, book, {}, QString());
        QList<qint64> firstRowids;
        {
            Database db;
            QVERIFY(db.open(path));
            for (const QString& table : schema::journalTables()) {
                QVERIFY(db.exec(
                    QStringLiteral("update %1 set rowid = %2 where rowid = (select max(rowid) from %1)")
                        .arg(table)
                        .arg(lastRowids.at(firstRowids.size()))));
                Statement first = db.prepare(QStringLiteral("select min(rowid) from %1").arg(table));
                QVERIFY(first.next());
                firstRowids.append(first.integer(0));
            }
        }
        Database db;
        QVERIFY(db.openForReading(path));
        QSet<QString> names;
        QVERIFY(bookfile::tableNames(db, &names));
        const std::vector<storage::JournalTable> plan =
            storage::planJournals(db, names, threads, storage::ReadOptions().smallestPart);
        QCOMPARE(plan.size(), std::size_t(lastRowids.size()));
        std::vector<qint64> sizes;
        for (qsizetype t = 0; t < lastRowids.size(); ++t) {
            const storage::JournalTable& table = plan[std::size_t(t)];
            if (!table.split) {
                // Read whole: a journal too small to be worth splitting.
                QCOMPARE(table.parts.size(), std::size_t(1));
                sizes.push_back(lastRowids.at(t) - firstRowids.at(t) + 1);
                continue;
            }
            qint64 from = firstRowids.at(t);
            for (const storage::JournalPart& part : table.parts) {
                QCOMPARE(part.first, from);
                QVERIFY(part.last >= part.first);
                sizes.push_back(part.last - part.first + 1);
                from = part.last + 1;
            }
            QCOMPARE(from - 1, lastRowids.at(t));
        }
        const qint64 total = std::accumulate(sizes.begin(), sizes.end(), qint64(0));
        // What the last part of each thread holds together, at most.
        const qint64 last = std::accumulate(sizes.end() - std::min<std::ptrdiff_t>(threads, sizes.size()),
                                            sizes.end(), qint64(0));
        QVERIFY2(last * 10 <= total,
                 qPrintable(QStringLiteral("%1 of %2 in %3 parts").arg(last).arg(total).arg(sizes.size())));
        // And no more parts than it takes: a few dozen for every thread.
        QVERIFY2(sizes.size() <= std::size_t(16 * threads), qPrintable(QString::number(sizes.size())));
    }

    // Faults in several tables: the one in the journal read first is told, and a
    // journal's fault before the other tables', as when one connection read them in turn;
    // a journal read in parts counts the row from the top of its table.
    void theFirstFaultInReadingOrderIsTold_data() {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("message");
        QTest::newRow("the bank journal before the general one")
            << QStringList{"update General set TransDate = 'someday' where rowid = " + rowidOf("General", 1),
                           "update Cash set Clr = 'cleared' where rowid = " + rowidOf("Cash", 3)}
            << "the Cash table, row 3, column Clr: \"cleared\" is not true or false.";
        QTest::newRow("a journal before the chart")
            << QStringList{"update AccountChart set Budget = 'abc'",
                           "update Sales set TaxableSales = 'x' where rowid = " + rowidOf("Sales", 2)}
            << "the Sales table, row 2, column TaxableSales: \"x\" is not an amount.";
        QTest::newRow("the last journal alone")
            << QStringList{"update General set Debit = 'lots' where rowid = " + rowidOf("General", 2400)}
            << "the General table, row 2400, column Debit: \"lots\" is not an amount.";
        QTest::newRow("the first of two faults in one journal")
            << QStringList{"update General set Debit = 'lots' where rowid = " + rowidOf("General", 2400),
                           "update General set Credit = 'some' where rowid = " + rowidOf("General", 1300)}
            << "the General table, row 1300, column Credit: \"some\" is not an amount.";
        QTest::newRow("a row counted past rows crowded between two rowids")
            << QStringList{"update Cash set Debit = 'lots' where rowid = " + rowidOf("Cash", 1950),
                           crowd("Cash", 300, 1200)}
            << "the Cash table, row 1950, column Debit: \"lots\" is not an amount.";
        QTest::newRow("a row counted past a gap in the rowids")
            << QStringList{"update Cash set Debit = 'lots' where rowid = " + rowidOf("Cash", 2000),
                           "delete from Cash where rowid between " + rowidOf("Cash", 10) + " and " +
                               rowidOf("Cash", 19)}
            << "the Cash table, row 1990, column Debit: \"lots\" is not an amount.";
    }
    void theFirstFaultInReadingOrderIsTold() {
        QFETCH(QStringList, statements);
        QFETCH(QString, message);
        for (const int smallestPart : {100000, 100}) {
            const QString told = readWithFaults(statements, smallestPart);
            QVERIFY2(told == message,
                     qPrintable(QStringLiteral("parts of %1 rows: %2").arg(smallestPart).arg(told)));
        }
    }

    // A file renamed over the book while it opens (as Save As, a password change and
    // other programs replace a file) is not read in part: every journal and setting comes
    // from the file the book's connection opened, whether the readers had opened theirs
    // before the rename or not, under a password as without one.
    void theBookComesFromTheFileItsConnectionOpened_data() {
        QTest::addColumn<int>("moment");
        QTest::addColumn<QString>("password");
        const QString word = QStringLiteral("Secret Word");
        const int begun = int(storage::ReadingMoment::Begun);
        const int reading = int(storage::ReadingMoment::PartReading);
        QTest::newRow("renamed before the readers open") << begun << QString();
        QTest::newRow("renamed as the first part is read") << reading << QString();
        QTest::newRow("protected, renamed before the readers open") << begun << word;
        QTest::newRow("protected, renamed as the first part is read") << reading << word;
    }
    void theBookComesFromTheFileItsConnectionOpened() {
        QFETCH(int, moment);
        QFETCH(QString, password);
        QTemporaryDir dir;
        Book book, other;
        fill(book);
        fillOther(other);
        const QByteArray key = security::passwordKey(password);
        const QString path = writeFile(dir, book, key, password);
        const QString replacement = writeFile(dir, other, key, password, QStringLiteral("Other.ldg"));

        Database db;
        QVERIFY(db.open(path, false, key));
        std::once_flag renamed;
        bool moved = false;
        const Seam seam([&](storage::ReadingMoment at, const QString&) {
            if (int(at) == moment)
                std::call_once(renamed,
                               [&] { moved = std::rename(qPrintable(replacement), qPrintable(path)) == 0; });
        });
        Book read;
        const storage::ReadOptions options = inParts();
        storage::ReadOutcome outcome;
        QVERIFY2(storage::readBook(db, read, options, &outcome), qPrintable(outcome.error));
        QVERIFY(moved);
        QCOMPARE(read.entityData, book.entityData);
        QString why;
        QVERIFY2(sameJournals(read, book, &why), qPrintable(why));
    }

    // A file in WAL mode, as another SQLite program may leave one, with a commit that
    // program makes in its log while the book opens: the opening refuses it with a word
    // of what to do, and reads nothing of it or of the log.
    void aFileInWalModeIsRefused() {
        QTemporaryDir dir;
        Book book;
        fill(book);
        const QString path = writeFile(dir, book, {}, QString());
        sqlite3* writer = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &writer, SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        const auto closing = qScopeGuard([writer] { sqlite3_close(writer); });
        QCOMPARE(sqlite3_exec(writer, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);

        Database db;
        QVERIFY(db.open(path));
        std::atomic<int> partsRead = 0;
        const Seam seam([&](storage::ReadingMoment at, const QString&) {
            if (at == storage::ReadingMoment::PartReading) ++partsRead;
            if (at != storage::ReadingMoment::Begun) return;
            sqlite3_exec(writer, "delete from Cash where rowid > 100", nullptr, nullptr, nullptr);
        });
        Book read;
        storage::ReadOutcome outcome;
        QVERIFY(!storage::readBook(db, read, inParts(), &outcome));
        QVERIFY2(outcome.error.startsWith(QStringLiteral("\"Threads.ldg\" is kept in write-ahead log mode")),
                 qPrintable(outcome.error));
        QVERIFY(outcome.damaged);
        QCOMPARE(partsRead.load(), 0);
    }

    // An exception on a reader's thread ends nothing but the opening, which refuses the
    // file with its message and leaves the book as it was.
    void anExceptionInAReaderRefusesTheFile() {
        QTemporaryDir dir;
        Book book;
        fill(book);
        const QString path = writeFile(dir, book, {}, QString());
        Database db;
        QVERIFY(db.open(path));
        const Seam seam([](storage::ReadingMoment at, const QString& table) {
            if (at == storage::ReadingMoment::PartReading && table == u"General")
                throw std::runtime_error("out of memory");
        });
        Book read;
        read.entityData = QStringLiteral("kept");
        const storage::ReadOptions options = inParts();
        storage::ReadOutcome outcome;
        QVERIFY(!storage::readBook(db, read, options, &outcome));
        QCOMPARE(outcome.error, QStringLiteral("the General table could not be read: out of memory"));
        QVERIFY(!outcome.damaged);
        QCOMPARE(read.entityData, QStringLiteral("kept"));
        QCOMPARE(read.General->rowCount(), 0);
    }

    // The journals are shared among no more readers than the cores the program may run
    // on (its affinity, as `taskset` sets it): on one core they are read through the
    // book's own connection.
    void noMoreReadersThanCores_data() {
        QTest::addColumn<int>("cores");
        QTest::newRow("one core") << 1;
        QTest::newRow("two cores") << 2;
    }
    void noMoreReadersThanCores() {
        QFETCH(int, cores);
        QTemporaryDir dir;
        Book book;
        fill(book);
        const QString path = writeFile(dir, book, {}, QString());
        const Affinity affinity(cores);
        if (!affinity.ok()) QSKIP("the program may not run on that many cores here");
        QCOMPARE(storage::coresAvailable(), cores);
        std::mutex mutex;
        std::set<std::thread::id> readers;
        const Seam seam([&](storage::ReadingMoment at, const QString&) {
            if (at != storage::ReadingMoment::PartReading) return;
            std::lock_guard lock(mutex);
            readers.insert(std::this_thread::get_id());
        });
        Database db;
        QVERIFY(db.open(path));
        Book read;
        storage::ReadOptions options;
        options.smallestPart = 100; // many parts: more than the cores
        storage::ReadOutcome outcome;
        QVERIFY2(storage::readBook(db, read, options, &outcome), qPrintable(outcome.error));
        QString why;
        QVERIFY2(sameJournals(read, book, &why), qPrintable(why));
        if (cores == 1)
            QCOMPARE(readers.size(), std::size_t(0));
        else
            QVERIFY2(!readers.empty() && readers.size() <= std::size_t(cores),
                     qPrintable(QString::number(readers.size())));
    }

    // A protected book's key is derived once, by its connection, which keeps it in the
    // raw form that opens other connections to the same file, and only that file.
    void aProtectedBooksKeyIsDerivedOnce() {
        QTemporaryDir dir;
        Book book, other;
        fill(book);
        fillOther(other);
        const QString password = QStringLiteral("Secret Word");
        const QByteArray key = security::passwordKey(password);
        const QString path = writeFile(dir, book, key, password);
        const QString second = writeFile(dir, other, key, password, QStringLiteral("Other.ldg"));
        Database db;
        QVERIFY(db.open(path, false, key));
        QVERIFY(db.readable());
        QCOMPARE(db.key(), key);
        QVERIFY(security::isDerivedKey(db.keySpec()));
        Database reader;
        QVERIFY(reader.openForReading(path, db.keySpec()));
        QVERIFY(reader.readable());
        QCOMPARE(reader.keySpec(), db.keySpec());
        // The opening's readers take that key, and so read side by side.
        std::atomic<int> partsRead = 0;
        {
            const Seam seam([&](storage::ReadingMoment at, const QString&) {
                if (at == storage::ReadingMoment::PartReading) ++partsRead;
            });
            Book read;
            const storage::ReadOptions options = inParts();
            storage::ReadOutcome outcome;
            QVERIFY2(storage::readBook(db, read, options, &outcome), qPrintable(outcome.error));
            QString why;
            QVERIFY2(sameJournals(read, book, &why), qPrintable(why));
        }
        QVERIFY(partsRead > 0);
        // Another file under the same password has a salt of its own.
        Database elsewhere;
        QVERIFY(!elsewhere.openForReading(second, db.keySpec()) || !elsewhere.readable());
        // A plain book has no key to derive.
        const QString plain = writeFile(dir, book, {}, QString(), QStringLiteral("Plain.ldg"));
        Database open;
        QVERIFY(open.open(plain));
        QVERIFY(open.keySpec().isEmpty());
    }

    // The start book's journals read before its window asks for them: the opening of
    // that file in that state takes what they read, rather than read them again; an
    // opening of another file, of another file renamed over it since, or of the file
    // after a commit to it, reads its own. The early readers hold the file against
    // writers only while they read it, and nothing holds it after the opening.
    void theStartBookIsReadOnceFromTheStart_data() {
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("taken");
        QTest::newRow("the same file opened") << "same" << true;
        QTest::newRow("another file opened") << "another" << false;
        QTest::newRow("another file renamed over it") << "renamed" << false;
        QTest::newRow("a commit to it since") << "committed" << false;
    }
    void theStartBookIsReadOnceFromTheStart() {
        QFETCH(QString, then);
        QFETCH(bool, taken);
        if (storage::coresAvailable() < 2) QSKIP("one core reads through the book's connection alone");
        QTemporaryDir dir;
        Book book, other;
        fill(book);
        fillOther(other);
        const QString path = writeFile(dir, book, {}, QString());
        const QString otherPath = writeFile(dir, other, {}, QString(), QStringLiteral("Other.ldg"));
        std::atomic<int> partsRead = 0;
        const Seam seam([&](storage::ReadingMoment at, const QString&) {
            if (at == storage::ReadingMoment::PartReading) ++partsRead;
        });
        const int early = plannedParts(path);
        QVERIFY(storage::readJournalsEarly(path));
        // Every part under way before the opening begins.
        QTRY_COMPARE(partsRead.load(), early);
        QString opened = path;
        if (then == u"another") opened = otherPath;
        const int own = plannedParts(then == u"same" || then == u"committed" ? path : otherPath);
        if (then == u"renamed") QCOMPARE(std::rename(qPrintable(otherPath), qPrintable(path)), 0);
        if (then == u"committed") {
            Database writer;
            QVERIFY(writer.open(path));
            QVERIFY2(writer.exec(QStringLiteral("update Entity set EntityData = 'Changed Co'")),
                     qPrintable(writer.lastError()));
            book.entityData = QStringLiteral("Changed Co");
        }

        Book read;
        qint64 lastCount = 0;
        storage::ReadOutcome outcome;
        QVERIFY2(readAsTheOpeningDoes(opened, read, outcome, [&](qint64 n) { lastCount = n; }),
                 qPrintable(outcome.error));
        const Book& expected = taken || then == u"committed" ? book : other;
        QCOMPARE(read.entityData, expected.entityData);
        QString why;
        QVERIFY2(sameJournals(read, expected, &why), qPrintable(why));
        QCOMPARE(read.cashBalance(), outcome.cashBalance);
        QCOMPARE(lastCount, qint64(6 * (&expected == &book ? RowsPerJournal : 40)));
        QCOMPARE(partsRead.load(), taken ? early : early + own);
        // No reader is left holding the start book: a writer commits to it at once.
        QString error;
        if (then != u"renamed") QVERIFY2(aWriterCommits(path, &error), qPrintable(error));
    }

    // The early reading begun on a thread beside the program's start: an opening that
    // comes while that thread is still checking and planning the book waits for it and
    // takes its readers, rather than reading the book a second time; an end of the
    // reading at that moment leaves nothing reading or holding the file.
    void theStartBookBegunAsideIsTakenOrEndedWhileBeginning_data() {
        QTest::addColumn<bool>("opened");
        QTest::newRow("opened at once") << true;
        QTest::newRow("ended at once") << false;
    }
    void theStartBookBegunAsideIsTakenOrEndedWhileBeginning() {
        QFETCH(bool, opened);
        if (storage::coresAvailable() < 2) QSKIP("one core reads through the book's connection alone");
        QTemporaryDir dir;
        Book book;
        fill(book);
        const QString path = writeFile(dir, book, {}, QString());
        std::atomic<int> partsRead = 0;
        const Seam seam([&](storage::ReadingMoment at, const QString&) {
            if (at == storage::ReadingMoment::PartReading) ++partsRead;
        });
        const int early = plannedParts(path);
        storage::beginReadingJournalsEarly(path);
        if (!opened) {
            storage::dropEarlyJournals();
            const int readBeforeTheEnd = partsRead.load();
            QVERIFY(readBeforeTheEnd <= early);
            QString error;
            QVERIFY2(aWriterCommits(path, &error), qPrintable(error));
            QCOMPARE(partsRead.load(), readBeforeTheEnd);
            return;
        }
        Book read;
        storage::ReadOutcome outcome;
        QVERIFY2(readAsTheOpeningDoes(path, read, outcome), qPrintable(outcome.error));
        QString why;
        QVERIFY2(sameJournals(read, book, &why), qPrintable(why));
        QCOMPARE(read.cashBalance(), outcome.cashBalance);
        QCOMPARE(partsRead.load(), early);
    }

    // Early readers begin only where any opening would read the file as they do, and
    // only once the file passes the opening's checks: a protected book waits for its
    // password, a file with a journal beside it for the opening to see to the journal.
    void noEarlyReadingWhereTheOpeningWouldNotReadSo_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("a protected book") << "protected";
        QTest::newRow("a journal beside the book") << "journal";
        QTest::newRow("a book in WAL mode") << "wal";
        QTest::newRow("a view under a journal's name") << "view";
        QTest::newRow("no SQLite file") << "text";
        QTest::newRow("no file") << "missing";
    }
    void noEarlyReadingWhereTheOpeningWouldNotReadSo() {
        QFETCH(QString, file);
        QTemporaryDir dir;
        Book book;
        fill(book);
        const QString password = file == u"protected" ? QStringLiteral("Secret Word") : QString();
        QString path = writeFile(dir, book, security::passwordKey(password), password);
        std::atomic<int> partsRead = 0;
        const Seam seam([&](storage::ReadingMoment at, const QString&) {
            if (at == storage::ReadingMoment::PartReading) ++partsRead;
        });
        auto change = [&](const QStringList& statements) {
            Database db;
            QVERIFY(db.open(path));
            for (const QString& sql : statements)
                QVERIFY2(db.exec(sql), qPrintable(db.lastError()));
        };
        if (file == u"journal") {
            QFile journal(Database::journalOf(path));
            QVERIFY(journal.open(QIODevice::WriteOnly));
        } else if (file == u"wal") {
            // As another SQLite program sets it: the program's own connections open no log.
            sqlite3* other = nullptr;
            QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                     SQLITE_OK);
            QCOMPARE(sqlite3_exec(other, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(other);
        } else if (file == u"view") {
            change({QStringLiteral("alter table Cash rename to Kept"),
                    QStringLiteral("create view Cash as select * from Kept")});
        } else if (file == u"text") {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
            text.write("Date,Description\n");
        } else if (file == u"missing") {
            path = dir.filePath(QStringLiteral("Gone.ldg"));
        }
        QVERIFY(!storage::readJournalsEarly(path));
        storage::dropEarlyJournals();
        QCOMPARE(partsRead.load(), 0);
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

  private:
    // The parts an opening with the default options reads the file at `path` in.
    static int plannedParts(const QString& path) {
        Database db;
        QSet<QString> tables;
        if (!db.openForReading(path) || !bookfile::tableNames(db, &tables)) return -1;
        int parts = 0;
        for (const storage::JournalTable& table :
             storage::planJournals(db, tables, 0, storage::ReadOptions().smallestPart))
            parts += int(table.parts.size());
        return parts;
    }

    // The message of a reading of a book changed by `statements`, its journals read in
    // parts of at least `smallestPart` rows; the book read into is left as it was.
    static QString readWithFaults(const QStringList& statements, int smallestPart) {
        QTemporaryDir dir;
        Book book;
        fill(book);
        book.ensureAccount(QStringLiteral("4000"), QStringLiteral("Sales"));
        const QString path = writeFile(dir, book, {}, QString());
        {
            Database db;
            if (!db.open(path)) return db.lastError();
            for (const QString& sql : statements)
                if (!db.exec(sql)) return db.lastError();
        }
        Database db;
        if (!db.open(path)) return db.lastError();
        Book read;
        read.entityData = QStringLiteral("kept");
        storage::ReadOptions options;
        options.threads = 16;
        options.smallestPart = smallestPart;
        storage::ReadOutcome outcome;
        if (storage::readBook(db, read, options, &outcome)) return QStringLiteral("read without a fault");
        // A book that cannot be read whole leaves the book as it was.
        if (read.entityData != u"kept" || read.Cash->rowCount() != 0)
            return QStringLiteral("the book changed");
        return outcome.error;
    }
};

KESTOL_TEST(OpeningThreadsTest)
#include "OpeningThreadsTest.moc"
