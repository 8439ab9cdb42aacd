// A save writes what changed since the file last held the book: every change of a
// journal or the payroll is marked where it happens, the save writes those rows by their
// rowids (a new row between the rowids of its neighbours), a table whose rows changed
// order or left no room goes whole, and every other table only when its rows changed.
// What the file then holds is the book, read back as it was.

#include "book/Book.h"
#include "storage/BookPassword.h"
#include "storage/BookRead.h"
#include "storage/BookWriter.h"
#include "storage/Database.h"
#include "storage/Security.h"
#include "support/FileRows.h"
#include "support/TestRegistry.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

QStringList bankCells(const QString& date, const QString& description, const QString& ref) {
    return {date, description, ref, "6100", "12.50", "", "Bank", "Rent"};
}

// Five bank rows in date order, two sales rows, a chart and two paychecks.
void fill(Book& book) {
    for (int r = 0; r < 5; ++r)
        book.Cash->appendRow(ListRow{bankCells(QStringLiteral("3/%1/2024").arg(r + 1),
                                               QStringLiteral("Row %1").arg(r + 1), QString::number(101 + r)),
                                     r == 0});
    for (int r = 0; r < 2; ++r)
        book.Sales->appendRow(
            ListRow{{"3/4/2024", "Widget-2-5.00", "9", "4000", "", "10.00", "Sales"}, false});
    book.ensureAccount("6100", "Rent");
    book.ensureAccount("4000", "Sales");
    for (const char* name : {"Pat Doe", "Lee Roe"})
        book.PayJnl->appendRow(ListRow{QStringList{"3/15/2024", name, "2001", "6200", "100.00"}, false});
}

// The statements of a save that write, each kind once with how many times it ran:
// "update Cash x1".
class WrittenStatements {
  public:
    WrittenStatements() {
        Database::setStatementFault([this](const QString& sql) {
            const QString word = sql.section(u' ', 0, 0).toLower();
            if (word != u"insert" && word != u"update" && word != u"delete" && word != u"drop" &&
                word != u"create")
                return QString();
            // "update Cash", "insert into Cash", "delete from Cash", "delete from Cash by rowid".
            QString kind = sql.section(u' ', 0, word == u"update" ? 1 : 2);
            if (word == u"delete" && sql.contains(QStringLiteral("where rowid")))
                kind += QStringLiteral(" by rowid");
            const qsizetype at = m_kinds.indexOf(kind);
            if (at < 0) {
                m_kinds.append(kind);
                m_counts.append(1);
            } else {
                ++m_counts[at];
            }
            return QString();
        });
    }
    ~WrittenStatements() { Database::setStatementFault({}); }
    QStringList list() const {
        QStringList out;
        for (qsizetype i = 0; i < m_kinds.size(); ++i)
            out.append(QStringLiteral("%1 x%2").arg(m_kinds.at(i)).arg(m_counts.at(i)));
        return out;
    }

  private:
    QStringList m_kinds;
    QList<int> m_counts;
};

QList<qint64> rowidsOf(const QString& path, const QString& table) {
    Database db;
    if (!db.open(path)) return {};
    QList<qint64> rowids;
    Statement s = db.prepare(QStringLiteral("select rowid from %1 order by rowid").arg(table));
    while (s.next())
        rowids.append(s.integer(0));
    return rowids;
}

// Every table of the file as text, in its rows' order; the verifier of a password only
// as whether it takes the password (it is salted anew each time it is made).
QStringList tablesOf(const QString& path, const QString& password) {
    Database db;
    if (!db.open(path, false, security::passwordKey(password))) return {db.lastError()};
    QStringList lines;
    for (const char* name : {"Cash",
                             "Sales",
                             "General",
                             "Purchases",
                             "Retail",
                             "Folios",
                             "PriceList",
                             "Entity",
                             "EntityLogo",
                             "AccountChart",
                             "PayrollPrefs",
                             "PayrollTaxes",
                             "Employees",
                             "Payroll",
                             "PayrollAccounts",
                             "InvoiceAccounts",
                             "PurchaseAccounts",
                             "SalesTaxes",
                             "WindowSettings",
                             "JobList",
                             "Descriptionary",
                             "Queries",
                             "Unpaids",
                             "Security",
                             "ChecksToPrint",
                             "PayrollToPrint"}) {
        const QString table = QString::fromLatin1(name);
        Statement s = db.prepare(QStringLiteral("select * from %1 order by rowid").arg(table));
        if (!s.isValid()) return {table + QStringLiteral(": ") + db.lastError()};
        while (s.next()) {
            QStringList values;
            for (int c = 0; c < s.columnCount(); ++c)
                values.append(s.isNull(c) ? QStringLiteral("NULL") : s.text(c));
            if (table == u"Security" && !password.isEmpty())
                values = {security::passwordMatches(password, values.value(0)) ? "<verifier>" : "<another>"};
            lines.append(table + u':' + values.join(u'|'));
        }
    }
    return lines;
}

// What the file holds, against what the whole book written into a new file holds: empty
// when they are the same, else the first difference.
QString differsFromFile(const Book& book, const QString& path, const QString& password = {}) {
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("Whole.ldg"));
    Book copy;
    copy.copyFrom(book);
    QString error;
    if (!storage::writeBookFile(copy, whole, QString(), password, &error)) return error;
    const QStringList want = tablesOf(whole, password), got = tablesOf(path, password);
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i)
        if (want.value(i) != got.value(i))
            return QStringLiteral("line %1: %2 in place of %3").arg(i).arg(got.value(i), want.value(i));
    return QString();
}

} // namespace

// Every change of a journal's or the payroll's rows is marked in the list itself.
class FileRowsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void everyChangeOfTheRowsIsMarked_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QList<qint64>>("rowids");
        QTest::addColumn<QList<int>>("altered");
        QTest::addColumn<QList<qint64>>("removed");
        const QList<qint64> read{100, 200, 300, 400};
        for (const char* list : {"Cash", "payroll"}) {
            QTest::addRow("%s, a cell", list)
                << list << "cell" << false << read << QList<int>{2} << QList<qint64>{};
            QTest::addRow("%s, a row's mark", list)
                << list << "check" << false << read
                << (QString(list) == u"Cash" ? QList<int>{1} : QList<int>{}) << QList<qint64>{};
            QTest::addRow("%s, a row appended", list)
                << list << "append" << false << QList<qint64>{100, 200, 300, 400, 0} << QList<int>{}
                << QList<qint64>{};
            QTest::addRow("%s, a row put between two", list)
                << list << "insert" << false << QList<qint64>{100, 0, 200, 300, 400} << QList<int>{}
                << QList<qint64>{};
            QTest::addRow("%s, a row removed", list)
                << list << "remove" << false << QList<qint64>{100, 200, 400} << QList<int>{}
                << QList<qint64>{300};
            QTest::addRow("%s, a row moved", list)
                << list << "move" << false << QList<qint64>{100, 300, 400, 0} << QList<int>{}
                << QList<qint64>{200};
            QTest::addRow("%s, rows put in another order", list)
                << list << "rewrite" << true << QList<qint64>{} << QList<int>{} << QList<qint64>{};
            QTest::addRow("%s, every row replaced", list)
                << list << "replace" << true << QList<qint64>{} << QList<int>{} << QList<qint64>{};
            QTest::addRow("%s, new headings", list)
                << list << "headings" << false << read << QList<int>{} << QList<qint64>{};
        }
        QTest::newRow("a sort that leaves the rows in order")
            << "Cash"
            << "sorted" << false << read << QList<int>{} << QList<qint64>{};
        QTest::newRow("a sort that moves them")
            << "Cash"
            << "sort" << true << QList<qint64>{} << QList<int>{} << QList<qint64>{};
        QTest::newRow("the payroll sorted by its dates")
            << "payroll"
            << "sort" << true << QList<qint64>{} << QList<int>{} << QList<qint64>{};
    }
    void everyChangeOfTheRowsIsMarked() {
        QFETCH(QString, list);
        QFETCH(QString, change);
        QFETCH(bool, whole);
        QFETCH(QList<qint64>, rowids);
        QFETCH(QList<int>, altered);
        QFETCH(QList<qint64>, removed);
        Book book;
        const bool bank = list == u"Cash";
        ListModel& rows = bank ? static_cast<ListModel&>(*book.Cash) : *book.PayJnl;
        // Four rows in date order, or in the reverse order for the sort that moves them.
        for (int r = 0; r < 4; ++r) {
            const int day = change == u"sort" ? 4 - r : r + 1;
            rows.appendRow(ListRow{bank ? bankCells(QStringLiteral("3/%1/2024").arg(day), "Row", "1")
                                        : QStringList{QStringLiteral("3/%1/2024").arg(day), "Pat Doe"},
                                   false});
        }
        rows.fileRows().settle({100, 200, 300, 400});
        QVERIFY(!rows.fileRows().whole());
        const ListRow row = rows.row(1);
        if (change == u"cell") rows.setCell(2, 1, QStringLiteral("Changed"));
        if (change == u"check") rows.setChecked(1, true);
        if (change == u"append") rows.appendRow(row);
        if (change == u"insert") rows.insertRowAt(1, row);
        if (change == u"remove") rows.removeRowAt(2);
        if (change == u"move") {
            rows.removeRowAt(1);
            rows.insertRowAt(3, row);
        }
        if (change == u"rewrite") rows.rewriteRows({rows.row(1), rows.row(0), rows.row(2), rows.row(3)});
        if (change == u"replace") rows.replaceAll({row});
        if (change == u"headings") rows.setHeadings(rows.headings());
        if (change == u"sorted" || change == u"sort") {
            if (bank)
                book.Cash->sort(SortKey::Date);
            else
                sortPayroll(rows);
        }
        const RowMarks& marks = rows.fileRows();
        QCOMPARE(marks.whole(), whole);
        QList<qint64> marked, gone(marks.removed().begin(), marks.removed().end());
        QList<int> changed;
        for (std::size_t r = 0; r < marks.size(); ++r) {
            marked.append(marks.rowid(r));
            if (marks.altered(r)) changed.append(int(r));
        }
        QCOMPARE(marked, rowids);
        QCOMPARE(changed, altered);
        QCOMPARE(gone, removed);
    }

    // Rowids that do not rise from row to row cannot place a row between two: such
    // rows are written whole.
    void rowidsOutOfOrderAreNotKept_data() {
        QTest::addColumn<QList<qint64>>("rowids");
        QTest::addColumn<bool>("whole");
        QTest::newRow("rising") << QList<qint64>{1, 2, 9} << false;
        QTest::newRow("falling") << QList<qint64>{1, 9, 2} << true;
        QTest::newRow("twice the same") << QList<qint64>{1, 2, 2} << true;
        QTest::newRow("zero") << QList<qint64>{0, 1, 2} << true;
        QTest::newRow("below zero") << QList<qint64>{-5, 1, 2} << true;
    }
    void rowidsOutOfOrderAreNotKept() {
        QFETCH(QList<qint64>, rowids);
        QFETCH(bool, whole);
        RowMarks marks;
        marks.settle(std::vector<qint64>(rowids.begin(), rowids.end()));
        QCOMPARE(marks.whole(), whole);
    }

    // A change that names rows beyond those the marks hold leaves nothing to go by: the
    // table is written whole, and nothing is read or written past the marks. `rows`: the
    // rows marked afterwards, none when written whole.
    void aChangeBeyondTheMarksWritesWhole_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("rows");
        QTest::newRow("a row put after the last") << "insert" << 3 << 3 << 4;
        QTest::newRow("a row put beyond it") << "insert" << 4 << 4 << 0;
        QTest::newRow("the last rows removed") << "erase" << 1 << 2 << 1;
        QTest::newRow("rows removed beyond it") << "erase" << 2 << 3 << 0;
        QTest::newRow("the last row's cells") << "alter" << 2 << 2 << 3;
        QTest::newRow("cells beyond it") << "alter" << 2 << 3 << 0;
        QTest::newRow("cells from a row to one before it") << "alter" << 2 << 1 << 0;
    }
    void aChangeBeyondTheMarksWritesWhole() {
        QFETCH(QString, change);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, rows);
        RowMarks marks;
        marks.settle({100, 200, 300});
        const auto from = std::size_t(first), to = std::size_t(last);
        if (change == u"insert") marks.inserted(from, to - from + 1);
        if (change == u"erase") marks.erased(from, to - from + 1);
        if (change == u"alter") marks.altered(from, to);
        QCOMPARE(marks.whole(), rows == 0);
        QCOMPARE(marks.size(), std::size_t(rows));
    }
};

class SaveChangesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() { Database::setStatementFault({}); }

    // A change, saved in place: the statements that write, the bank journal's rowids
    // after it (the rows before it kept theirs), and the book read back as it is.
    void aSaveWritesWhatChanged_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QList<qint64>>("rowids");
        const QList<qint64> written{1024, 2048, 3072, 4096, 5120};
        QTest::newRow("nothing") << "" << QStringList{} << written;
        QTest::newRow("a cell") << "cell" << QStringList{"update Cash x1"} << written;
        QTest::newRow("a cleared mark") << "check" << QStringList{"update Cash x1"} << written;
        QTest::newRow("a row appended") << "append" << QStringList{"insert into Cash x1"}
                                        << QList<qint64>{1024, 2048, 3072, 4096, 5120, 6144};
        // Three new rows between the second and third share the room evenly: 1024 / 4 apart.
        QTest::newRow("rows put between two")
            << "insert" << QStringList{"insert into Cash x3"}
            << QList<qint64>{1024, 2048, 2304, 2560, 2816, 3072, 4096, 5120};
        // 1,023 rows fill the room between two rowids 1,024 apart, one rowid each; one more
        // leaves none, and the journal is written whole again, 1,024 apart.
        QList<qint64> filled{1024};
        for (qint64 rowid = 1025; rowid < 2048; ++rowid)
            filled.append(rowid);
        filled << 2048 << 3072 << 4096 << 5120;
        QTest::newRow("the room between two filled")
            << "fill" << QStringList{"insert into Cash x1023"} << filled;
        QList<qint64> rewritten;
        for (qint64 r = 1; r <= 5 + 1024; ++r)
            rewritten.append(r * 1024);
        QTest::newRow("more rows between two than room")
            << "overfill" << QStringList{"delete from Cash x1", "insert into Cash x1029"} << rewritten;
        QTest::newRow("a row put first") << "first" << QStringList{"insert into Cash x1"}
                                         << QList<qint64>{512, 1024, 2048, 3072, 4096, 5120};
        QTest::newRow("a row removed") << "remove" << QStringList{"delete from Cash by rowid x1"}
                                       << QList<qint64>{1024, 2048, 4096, 5120};
        // An entry replaced in its place: its row out, the new one in the room it left.
        QTest::newRow("a row replaced in its place")
            << "replace" << QStringList{"delete from Cash by rowid x1", "insert into Cash x1"}
            << QList<qint64>{1024, 2048, 3072, 4096, 5120};
        QTest::newRow("sorted") << "sort" << QStringList{"delete from Cash x1", "insert into Cash x5"}
                                << written;
        QTest::newRow("a chart row") << "chart"
                                     << QStringList{"delete from AccountChart x1",
                                                    "insert into AccountChart x2"}
                                     << written;
        QTest::newRow("a paycheck") << "paycheck" << QStringList{"update Payroll x1"} << written;
        // The price list is counted from the item rows: it follows a changed one, and stays
        // as it is when they count the same list again.
        QTest::newRow("an item row") << "sales"
                                     << QStringList{"update Sales x1", "drop table PriceList x1",
                                                    "create table PriceList x1", "insert into PriceList x1"}
                                     << written;
        QTest::newRow("an item row's amount") << "amount" << QStringList{"update Sales x1"} << written;
        QTest::newRow("the item rows sorted")
            << "items" << QStringList{"delete from Sales x1", "insert into Sales x2"} << written;
        QTest::newRow("a setting") << "setting"
                                   << QStringList{"delete from Entity x1", "insert into Entity x1"}
                                   << written;
    }
    void aSaveWritesWhatChanged() {
        QFETCH(QString, change);
        QFETCH(QStringList, statements);
        QFETCH(QList<qint64>, rowids);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Changes.ldg"));
        Book book;
        fill(book);
        QString error;
        QVERIFY2(storage::writeBookFile(book, path, QString(), QString(), &error), qPrintable(error));
        QCOMPARE(rowidsOf(path, "Cash"), (QList<qint64>{1024, 2048, 3072, 4096, 5120}));

        const ListRow row{bankCells("3/9/2024", "New row", "201"), false};
        if (change == u"cell") book.Cash->setCell(2, Journal::Description, QStringLiteral("Changed"));
        if (change == u"check") book.Cash->setChecked(3, true);
        if (change == u"append") book.Cash->appendRow(row);
        if (change == u"insert")
            for (int i = 0; i < 3; ++i)
                book.Cash->insertRowAt(2 + i, row);
        if (change == u"fill" || change == u"overfill")
            for (int i = 0; i < (change == u"fill" ? 1023 : 1024); ++i)
                book.Cash->insertRowAt(1 + i, row);
        if (change == u"first") book.Cash->insertRowAt(0, row);
        if (change == u"remove") book.Cash->removeRowAt(2);
        if (change == u"replace") {
            book.Cash->removeRowAt(2);
            book.Cash->insertRowAt(2, row);
        }
        if (change == u"sort") {
            // The first row's new description takes it last.
            book.Cash->setCell(0, Journal::Description, QStringLiteral("Zed's row"));
            book.Cash->sort(SortKey::Description);
        }
        if (change == u"chart") book.chart->setCell(0, 1, QStringLiteral("Rent and rates"));
        if (change == u"paycheck") book.PayJnl->setCell(1, 4, QStringLiteral("120.00"));
        if (change == u"sales") book.Sales->setCell(1, Journal::Description, QStringLiteral("Widget-3-5.00"));
        if (change == u"amount") book.Sales->setCell(1, Journal::Credit, QStringLiteral("12.00"));
        if (change == u"items") {
            book.Sales->setCell(0, Journal::Ref, QStringLiteral("99"));
            book.Sales->sort(SortKey::Description);
        }
        if (change == u"setting") book.entityData = QStringLiteral("Renamed Co");

        Database db;
        QVERIFY(db.open(path));
        {
            const WrittenStatements written;
            QVERIFY2(storage::writeBook(db, book, QString(), QString(), &error), qPrintable(error));
            QCOMPARE(written.list(), statements);
        }
        db.close();
        QCOMPARE(rowidsOf(path, "Cash"), rowids);
        const QString differs = differsFromFile(book, path);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));

        // The next save finds the file as this one left it.
        QVERIFY(db.open(path));
        const WrittenStatements again;
        QVERIFY2(storage::writeBook(db, book, QString(), QString(), &error), qPrintable(error));
        QCOMPARE(again.list(), QStringList{});
    }

    // Saves in place one after another, each after a few changes of the bank journal and
    // the payroll drawn from a fixed seed (cells, marks, rows put between others, removed,
    // appended, now and then a sort of the payroll, once one of the bank journal), the book
    // read anew from its file every few saves: after each save the file holds what the
    // whole book written anew holds. A row put in the same place at every save halves the
    // room there each time, until none is left and the bank journal is written whole.
    void savesOneAfterAnotherHoldTheBook() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Run.ldg"));
        auto book = std::make_unique<Book>();
        fill(*book);
        QString error;
        QVERIFY2(storage::writeBookFile(*book, path, QString(), QString(), &error), qPrintable(error));
        auto db = std::make_unique<Database>();
        QVERIFY(db->open(path));
        QRandomGenerator rng(88);
        int made = 0;
        bool wroteWhole = false;
        for (int save = 1; save <= 20; ++save) {
            const int changes = 1 + int(rng.bounded(4));
            for (int k = 0; k < changes; ++k) {
                const bool bank = rng.bounded(3) != 0;
                ListModel& list = bank ? static_cast<ListModel&>(*book->Cash) : *book->PayJnl;
                const int rows = list.rowCount();
                const int at = rows > 0 ? int(rng.bounded(rows)) : 0;
                const QString day = QStringLiteral("4/%1/2024").arg(1 + rng.bounded(28));
                const ListRow row{
                    bank ? bankCells(day, QStringLiteral("Made %1").arg(++made), "301")
                         : QStringList{day, QStringLiteral("Pay %1").arg(++made), "2001", "6200", "50.00"},
                    false};
                switch (rows > 1 ? rng.bounded(6) : 2) {
                case 0:
                    list.setCell(at, 1, QStringLiteral("Changed at save %1").arg(save));
                    break;
                case 1:
                    list.setChecked(at, !list.checked(at));
                    break;
                case 2:
                    list.insertRowAt(at, row);
                    break;
                case 3:
                    list.removeRowAt(at);
                    break;
                case 4:
                    list.appendRow(row);
                    break;
                default:
                    if (!bank && rng.bounded(3) == 0) {
                        sortPayroll(list);
                    } else {
                        list.setCell(at, 2, QString::number(save));
                    }
                }
            }
            // The same place, every save.
            book->Cash->insertRowAt(
                1, ListRow{bankCells("3/1/2024", QStringLiteral("Second %1").arg(save), "1"), false});
            if (save == 15) book->Cash->sort(SortKey::Description);
            {
                const WrittenStatements written;
                QVERIFY2(storage::writeBook(*db, *book, QString(), QString(), &error), qPrintable(error));
                if (save < 15) wroteWhole = wroteWhole || written.list().contains("delete from Cash x1");
            }
            const QString differs = differsFromFile(*book, path);
            QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("save %1: %2").arg(save).arg(differs)));
            if (save % 6 == 0) {
                db = std::make_unique<Database>();
                QVERIFY(db->open(path));
                auto read = std::make_unique<Book>();
                QVERIFY2(storage::readBook(*db, *read, &error), qPrintable(error));
                QCOMPARE(read->Cash->rowCount(), book->Cash->rowCount());
                QCOMPARE(read->PayJnl->rowCount(), book->PayJnl->rowCount());
                book = std::move(read);
            }
        }
        // 1,024 halved at ten saves leaves no room for the eleventh row.
        QVERIFY(wroteWhole);
    }

    // A file whose rows lie one rowid after the other, as an older save left them: a
    // changed row keeps its rowid, and the first row put between two has the journal
    // written whole, with room between its rowids from then on.
    void anOlderFileSavesInPlaceThenWithRoom() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Older.ldg"));
        Book book;
        fill(book);
        QString error;
        QVERIFY2(storage::writeBookFile(book, path, QString(), QString(), &error), qPrintable(error));
        {
            Database db;
            QVERIFY(db.open(path));
            QVERIFY(db.exec(QStringLiteral("update Cash set rowid = rowid / 1024")));
        }
        QCOMPARE(rowidsOf(path, "Cash"), (QList<qint64>{1, 2, 3, 4, 5}));
        Database db;
        QVERIFY(db.open(path));
        Book read;
        QVERIFY2(storage::readBook(db, read, &error), qPrintable(error));
        read.Cash->setCell(4, Journal::Description, QStringLiteral("Changed"));
        {
            const WrittenStatements written;
            QVERIFY2(storage::writeBook(db, read, QString(), QString(), &error), qPrintable(error));
            QCOMPARE(written.list(), QStringList{"update Cash x1"});
        }
        QCOMPARE(rowidsOf(path, "Cash"), (QList<qint64>{1, 2, 3, 4, 5}));
        read.Cash->insertRowAt(1, ListRow{bankCells("3/9/2024", "Between", "201"), false});
        {
            const WrittenStatements written;
            QVERIFY2(storage::writeBook(db, read, QString(), QString(), &error), qPrintable(error));
            QCOMPARE(written.list(), (QStringList{"delete from Cash x1", "insert into Cash x6"}));
        }
        QCOMPARE(rowidsOf(path, "Cash"), (QList<qint64>{1024, 2048, 3072, 4096, 5120, 6144}));
        db.close();
        const QString differs = differsFromFile(read, path);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }

    // A row the file holds without a date stops every save, changed or not, until it has
    // one; then that row is written alone.
    void aRowReadWithoutADateStopsTheSave() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Undated.ldg"));
        Book book;
        fill(book);
        QString error;
        QVERIFY2(storage::writeBookFile(book, path, QString(), QString(), &error), qPrintable(error));
        {
            Database db;
            QVERIFY(db.open(path));
            QVERIFY(db.exec("update Cash set TransDate = null where rowid = " + rowidOf("Cash", 4)));
            QVERIFY(db.exec("update Payroll set TransDate = '' where rowid = " + rowidOf("Payroll", 2)));
        }
        Database db;
        QVERIFY(db.open(path));
        Book read;
        QVERIFY2(storage::readBook(db, read, &error), qPrintable(error));
        read.Cash->setCell(0, Journal::Description, QStringLiteral("Changed"));
        QCOMPARE(storage::undatedRow(read),
                 QStringLiteral("Row 4 of the bank journal (date \"\", description "
                                "\"Row 4\", ref \"104\") has no date that can be read."));
        read.Cash->setCell(3, Journal::Date, QStringLiteral("3/4/2024"));
        QCOMPARE(storage::undatedRow(read),
                 QStringLiteral("Row 2 of the payroll journal (date \"\", name \"Lee "
                                "Roe\", ref \"2001\") has no date that can be read."));
        read.PayJnl->setCell(1, 0, QStringLiteral("3/15/2024"));
        QCOMPARE(storage::undatedRow(read), QString());
        const WrittenStatements written;
        QVERIFY2(storage::writeBook(db, read, QString(), QString(), &error), qPrintable(error));
        QCOMPARE(written.list(), (QStringList{"update Cash x2", "update Payroll x1"}));
    }

    // A journal table another program made without rowids of its own: the book opens
    // with its rows, and the save makes the table anew, with rowids.
    void aJournalWithoutRowidsIsMadeAnew() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Keyed.ldg"));
        Book book;
        fill(book);
        QString error;
        QVERIFY2(storage::writeBookFile(book, path, QString(), QString(), &error), qPrintable(error));
        {
            Database db;
            QVERIFY(db.open(path));
            for (const char* sql :
                 {"create table Keyed (TransDate Date,Description varchar,Ref varchar,Acct varchar,Debit "
                  "double,"
                  "Credit double,Clr Boolean,Jnl varchar,Title varchar,TaxableSales double,JobNumber varchar,"
                  "Street varchar,City varchar, primary key (TransDate, Ref)) without rowid",
                  "insert into Keyed select * from Cash", "drop table Cash",
                  "alter table Keyed rename to Cash"})
                QVERIFY2(db.exec(QString::fromLatin1(sql)), qPrintable(db.lastError()));
        }
        Database db;
        QVERIFY(db.open(path));
        Book read;
        QVERIFY2(storage::readBook(db, read, &error), qPrintable(error));
        QCOMPARE(read.Cash->rowCount(), 5);
        read.Cash->setCell(1, Journal::Description, QStringLiteral("Changed"));
        QVERIFY2(storage::writeBook(db, read, QString(), QString(), &error), qPrintable(error));
        db.close();
        QCOMPARE(rowidsOf(path, "Cash"), (QList<qint64>{1024, 2048, 3072, 4096, 5120}));
        const QString differs = differsFromFile(read, path);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }

    // A save that fails at any statement leaves the file as it was and every change still
    // to be written: the next save writes them all.
    void aFailedSaveLeavesItsChangesForTheNext_data() {
        QTest::addColumn<QString>("statement");
        QTest::newRow("the removal") << "delete from Cash where rowid";
        QTest::newRow("the changed row") << "update Cash";
        QTest::newRow("the new row") << "insert into Cash";
        QTest::newRow("the paycheck") << "insert into Payroll";
        QTest::newRow("the commit") << "COMMIT";
    }
    void aFailedSaveLeavesItsChangesForTheNext() {
        QFETCH(QString, statement);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Failing.ldg"));
        Book book;
        fill(book);
        QString error;
        QVERIFY2(storage::writeBookFile(book, path, QString(), QString(), &error), qPrintable(error));
        const QList<qint64> before = rowidsOf(path, "Cash");
        book.Cash->removeRowAt(0);
        book.Cash->setCell(1, Journal::Description, QStringLiteral("Changed"));
        book.Cash->insertRowAt(2, ListRow{bankCells("3/9/2024", "Between", "201"), false});
        book.PayJnl->appendRow(ListRow{QStringList{"3/31/2024", "Pat Doe", "2003", "6200", "90.00"}, false});

        Database db;
        QVERIFY(db.open(path));
        Database::setStatementFault([statement](const QString& sql) {
            return sql.startsWith(statement) ? QStringLiteral("refused by the disk") : QString();
        });
        QVERIFY(!storage::writeBook(db, book, QString(), QString(), &error));
        QVERIFY2(error.endsWith(QStringLiteral("refused by the disk")), qPrintable(error));
        Database::setStatementFault({});
        QCOMPARE(rowidsOf(path, "Cash"), before);
        QVERIFY2(storage::writeBook(db, book, QString(), QString(), &error), qPrintable(error));
        db.close();
        const QString differs = differsFromFile(book, path);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }

    // A file another connection wrote to since the book last left it, reached through a
    // connection made after that (which the file-changed check then cannot tell): the
    // save finds it in another state and writes the book whole, so the file holds the
    // book and nothing else.
    void aFileInAnotherStateIsWrittenWhole() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Other.ldg"));
        Book book;
        fill(book);
        QString error;
        QVERIFY2(storage::writeBookFile(book, path, QString(), QString(), &error), qPrintable(error));
        {
            Database other;
            QVERIFY(other.open(path));
            QVERIFY(other.exec("delete from Cash where rowid = " + rowidOf("Cash", 2)));
            QVERIFY(other.exec(QStringLiteral("insert into Cash (TransDate, Description) values "
                                              "('2024-03-20', 'Planted')")));
        }
        book.Cash->setCell(0, Journal::Description, QStringLiteral("Changed"));
        Database db;
        QVERIFY(db.open(path));
        {
            const WrittenStatements written;
            QVERIFY2(storage::writeBook(db, book, QString(), QString(), &error), qPrintable(error));
            QVERIFY2(written.list().contains(QStringLiteral("insert into Cash x5")),
                     qPrintable(written.list().join(", ")));
        }
        db.close();
        const QString differs = differsFromFile(book, path);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }

    // The password's verifier is made slowly on purpose, and salted anew each time: a
    // book saved again under the same password keeps the one its file has, which still
    // takes the password.
    void aProtectedBookKeepsItsVerifier() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Locked.ldg"));
        const QString password = QStringLiteral("Heron Wing");
        const QByteArray key = security::passwordKey(password);
        Book book;
        fill(book);
        QString error;
        QVERIFY2(storage::writeBookFile(book, path, QString(), password, &error), qPrintable(error));
        book.Cash->setCell(0, Journal::Description, QStringLiteral("Changed"));
        Database db;
        QVERIFY(db.open(path, false, key));
        {
            const WrittenStatements written;
            QVERIFY2(storage::writeBook(db, book, QString(), password, &error), qPrintable(error));
            QCOMPARE(written.list(), QStringList{"update Cash x1"});
        }
        QString stored;
        QVERIFY(storage::storedSecurityValue(db, &stored));
        QVERIFY(security::passwordMatches(password, stored));
        db.close();
        const QString differs = differsFromFile(book, path, password);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }
};

KESTOL_TEST(FileRowsTest)
KESTOL_TEST(SaveChangesTest)
#include "SaveChangesTest.moc"
