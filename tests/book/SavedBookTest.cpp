// The reading back of every save, and the save of a book that changes while it writes.

#include "book/Book.h"
#include "book/DateText.h"
#include "storage/BookRead.h"
#include "storage/BookWriter.h"
#include "storage/Database.h"
#include "support/SaveCheck.h"
#include "support/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>

namespace {

QStringList journalCells(const QString& day, const QString& ref, const QString& account, const QString& debit,
                         const QString& credit, const QString& code) {
    return {day,      QStringLiteral("Supplies for the north office, long enough to wrap"),
            ref,      account,
            debit,    credit,
            code,     QStringLiteral("Title ") + account,
            QString()};
}

// A book with `bankRows` rows in the bank journal, two in each other journal, a chart, an
// employee, two paychecks and its properties.
void fill(Book& book, int bankRows) {
    QVector<ListRow> bank;
    for (int r = 0; r < bankRows; ++r)
        bank.append(
            ListRow{journalCells(QStringLiteral("1/%1/2026").arg(1 + r % 28), QString::number(100 + r),
                                 QStringLiteral("6100"), r % 3 ? QStringLiteral("-12.50") : QString(),
                                 r % 3 ? QString() : QStringLiteral("1234.56"), QStringLiteral("Bank")),
                    r % 2 == 0});
    book.Cash->appendRows(bank);
    for (Journal* j : {book.General, book.Sales, book.Retail, book.Purchases, book.Folios}) {
        const QString code = j == book.Retail ? QStringLiteral("Cash") : j->name();
        j->appendRow(ListRow{journalCells("2/3/2026", "7", "1200", "10.00", "", code), false});
        j->appendRow(ListRow{journalCells("2/3/2026", "7", "4000", "", "10.00", code), false});
    }
    book.chart->appendRow(ListRow{{"1200", "Receivables", "", "0"}, false});
    book.chart->appendRow(ListRow{{"6100", "Rent", "", "1500"}, true});
    book.employees->appendRow(ListRow{QStringList(Book::EmployeeCells, QStringLiteral("x")), false});
    for (const char* name : {"Pat", "Sam"})
        book.PayJnl->appendRow(ListRow{
            QStringList{"3/1/2026", name, "55", "1000.00"} + QStringList(22, QStringLiteral("1.00")), false});
    book.entityData = QStringLiteral("Kestol Test Co");
    book.InvoiceAccts = QStringLiteral("1200\t4000");
    book.unpaidbills.append(QStringLiteral("1/2/2026\tPaper\t12.00\t2100\tPayables\t\t"));
    book.JobList.append(QStringLiteral("J1"));
}

// The book written whole into a new file at `path`; false with the reason in `error`.
bool writeNew(Book& book, const QString& path, QString* error) {
    return storage::writeBookFile(book, path, QStringLiteral("800\t600"), QString(), error);
}

// A row changed where no signal of the model tells the save: the way every writer of
// the typed rows but the model's own would change one.
TypedRow& pastTheSignals(const Journal& journal, int r) {
    return const_cast<TypedRow&>(journal.typedRow(r));
}

} // namespace

class SavedBookTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A save after a change the save was not told of writes nothing of it: the reading back
    // finds the row, and names its table and its place.
    void aChangeSavedAsNothingIsFound_data() {
        QTest::addColumn<std::function<void(Book&)>>("change");
        QTest::addColumn<QString>("named");
        QTest::newRow("a bank row's description") << std::function<void(Book&)>([](Book& b) {
            pastTheSignals(*b.Cash, 4).description = QStringLiteral("Changed past the signals");
        }) << QStringLiteral("the Cash table: row 5 reads back");
        QTest::newRow("a sales row's amount") << std::function<void(Book&)>([](Book& b) {
            pastTheSignals(*b.Sales, 1).credit = Money::fromCents(99);
        }) << QStringLiteral("the Sales table: row 2 reads back");
        // Changed through the model, then its marks settled as though a save had written
        // it: as a writer that kept the marks wrong would leave them.
        QTest::newRow("a paycheck's mark lost") << std::function<void(Book&)>([](Book& b) {
            b.PayJnl->setCell(1, 3, QStringLiteral("2000.00"));
            b.PayJnl->fileRows().saved({});
        }) << QStringLiteral("the Payroll table: row 2 reads back");
        QTest::newRow("a general row's removal lost") << std::function<void(Book&)>([](Book& b) {
            b.General->removeRowAt(1);
            b.General->fileRows().saved({});
        }) << QStringLiteral("the General table: row 2 of the file");
        // The save counts the price list afresh only when the item rows moved on since the
        // file's was counted: an item row changed where nothing tells the book leaves the
        // file's list as it was, and the statistics kept out of step with the rows are
        // written as they stand.
        QTest::newRow("an item row changed past the count") << std::function<void(Book&)>([](Book& b) {
            pastTheSignals(*b.Sales, 0).description = QStringLiteral("Lamp-2-40.00");
        }) << QStringLiteral("the PriceList table: row 2 reads back");
        QTest::newRow("the statistics out of step with the rows") << std::function<void(Book&)>([](Book& b) {
            b.Sales->setCell(1, 1, QStringLiteral("Lamp-1-35.00"));
            b.countProducts();
            b.products.add(QStringLiteral("Phantom-1-1.00"), QStringLiteral("4000"), QStringLiteral("Sales"));
        }) << QStringLiteral("the PriceList table: row 3 of the file");
    }
    void aChangeSavedAsNothingIsFound() {
        QFETCH(std::function<void(Book&)>, change);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Books.ldg"));
        Book book;
        fill(book, 12);
        // Two products sold, so that the file keeps a price list.
        book.Sales->setCell(0, 1, QStringLiteral("Lamp-1-40.00"));
        book.Sales->setCell(1, 1, QStringLiteral("Desk-1-120.00"));
        QString error;
        {
            savecheck::Findings findings;
            QVERIFY2(writeNew(book, path, &error), qPrintable(error));
            QCOMPARE(findings.checked(), 1);
            QCOMPARE(findings.found().join(u'\n'), QString());
        }
        change(book);
        savecheck::Findings findings;
        Database db;
        QVERIFY(db.open(path));
        QVERIFY2(storage::writeBook(db, book, QStringLiteral("800\t600"), QString(), &error),
                 qPrintable(error));
        QCOMPARE(findings.checked(), 1);
        QCOMPARE(findings.found().size(), 1);
        QVERIFY2(findings.found().first().contains(named), qPrintable(findings.found().first()));
    }

    // Nothing catches what the check finds: it fails the test that saved, as the test's
    // own check would.
    void aFindingFailsTheTestThatSaved() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Books.ldg"));
        Book book;
        fill(book, 3);
        QString error;
        QVERIFY2(writeNew(book, path, &error), qPrintable(error));
        pastTheSignals(*book.Cash, 0).ref = QStringLiteral("999");
        Database db;
        QVERIFY(db.open(path));
        QEXPECT_FAIL("", "the bank row changed past the signals is saved as nothing", Continue);
        const bool saved = storage::writeBook(db, book, QStringLiteral("800\t600"), QString(), &error);
        // Passes only once the save's failure above took the expected one: a save that
        // failed no test would make this an unexpected pass.
        QVERIFY(saved);
    }

    // A change made while the save hands the event loop a turn (a timer that fires in the
    // save) changes the book at once but not what the save writes: the file holds the book
    // as the save began, every table of it from the same moment, and the next save writes
    // the change.
    void aChangeQueuedDuringTheSave_data() {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("into a new file, whole") << false;
        QTest::newRow("in place, the rows that changed") << true;
    }
    void aChangeQueuedDuringTheSave() {
        QFETCH(bool, inPlace);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Books.ldg"));
        constexpr int BankRows = 6000;
        Book book;
        fill(book, BankRows);
        QString error;
        std::optional<Database> db;
        if (inPlace) {
            QVERIFY2(writeNew(book, path, &error), qPrintable(error));
            db.emplace();
            QVERIFY(db->open(path));
            // Rows enough that the save yields between them.
            for (int r = 0; r < BankRows; ++r)
                book.Cash->setCell(r, 1, QStringLiteral("Changed before the save %1").arg(r));
        }
        const QString lastBefore = book.Cash->cell(BankRows - 1, 1);
        const qsizetype salesBefore = book.Sales->rowCount();

        bool saving = false;
        bool changedInTheSave = false;
        QObject context;
        QTimer::singleShot(0, &context, [&] {
            changedInTheSave = saving;
            // The bank's last row, written late in its table, and one of its first, so that
            // every row after it takes another place; a row of a journal written after the
            // bank; a paycheck; a property.
            book.Cash->setCell(BankRows - 1, 1, QStringLiteral("Changed in the save"));
            book.Cash->removeRowAt(1);
            book.Sales->removeRowAt(0);
            book.General->appendRow(
                ListRow{journalCells("2/4/2026", "8", "1200", "5.00", "", "General"), false});
            book.PayJnl->setCell(0, 1, QStringLiteral("Changed in the save"));
            book.entityData = QStringLiteral("Changed in the save");
        });
        // The turns come at most every few milliseconds: the first comes at once.
        QThread::msleep(60);
        {
            savecheck::Findings findings;
            saving = true;
            const bool saved =
                inPlace ? storage::writeBook(*db, book, QStringLiteral("800\t600"), QString(), &error)
                        : writeNew(book, path, &error);
            saving = false;
            QVERIFY2(saved, qPrintable(error));
            QVERIFY(changedInTheSave);
            QCOMPARE(findings.checked(), 1);
            QCOMPARE(findings.found().join(u'\n'), QString());
        }
        // The book has the change; the file, the book as it was.
        QCOMPARE(book.Cash->rowCount(), BankRows - 1);
        QCOMPARE(book.Cash->cell(BankRows - 2, 1), QStringLiteral("Changed in the save"));
        QCOMPARE(book.Sales->rowCount(), salesBefore - 1);
        {
            Book read;
            Database reading;
            QVERIFY(reading.open(path));
            QVERIFY2(storage::readBook(reading, read, &error), qPrintable(error));
            QCOMPARE(read.Cash->rowCount(), BankRows);
            QCOMPARE(read.Cash->cell(BankRows - 1, 1), lastBefore);
            QCOMPARE(read.Sales->rowCount(), salesBefore);
            QCOMPARE(read.General->rowCount(), 2);
            QCOMPARE(read.PayJnl->cell(0, 1), QStringLiteral("Pat"));
            QCOMPARE(read.entityData, QStringLiteral("Kestol Test Co"));
        }
        // The next save writes it.
        {
            savecheck::Findings findings;
            if (!db) {
                db.emplace();
                QVERIFY(db->open(path));
            }
            QVERIFY2(storage::writeBook(*db, book, QStringLiteral("800\t600"), QString(), &error),
                     qPrintable(error));
            QCOMPARE(findings.checked(), 1);
            QCOMPARE(findings.found().join(u'\n'), QString());
        }
        Book read;
        Database reading;
        QVERIFY(reading.open(path));
        QVERIFY2(storage::readBook(reading, read, &error), qPrintable(error));
        QCOMPARE(read.Cash->rowCount(), BankRows - 1);
        QCOMPARE(read.Cash->cell(BankRows - 2, 1), QStringLiteral("Changed in the save"));
        QCOMPARE(read.Sales->rowCount(), salesBefore - 1);
        QCOMPARE(read.General->rowCount(), 3);
        QCOMPARE(read.PayJnl->cell(0, 1), QStringLiteral("Changed in the save"));
        QCOMPARE(read.entityData, QStringLiteral("Changed in the save"));
    }
};

KESTOL_TEST(SavedBookTest)
#include "SavedBookTest.moc"
