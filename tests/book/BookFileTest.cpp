/*
 * Fills a small book, writes it to a database in a temporary directory, reads that file into a
 * second Book and compares the two. What fill() puts in is what the test later looks for, so a new
 * kind of record needs a line in both places. A separate test takes a row whose date cannot be
 * read and checks the message that names it.
 */
#include "book/Book.h"
#include "book/DateText.h"
#include "storage/BookRead.h"
#include "storage/BookWriter.h"
#include "storage/Database.h"
#include "support/ProductRecords.h"
#include "support/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// Amounts come in as whole cents, so 90000 is 900.00. The title is made from the account, which
// gives lines on different accounts different titles to compare.
JournalLine line(const QDate& date, const QString& ref, const QString& account, qint64 debitCents,
                 qint64 creditCents, const QString& code) {
    JournalLine l;
    l.date = date;
    // The product statistics are counted from descriptions of this form: "Item" and "5.00" come
    // back in the product records the test expects.
    l.description = QStringLiteral("Item-2-5.00");
    l.ref = ref;
    l.account = account;
    l.debit = Money::fromCents(debitCents);
    l.credit = Money::fromCents(creditCents);
    l.jnl = code;
    l.title = QStringLiteral("Title ") + account;
    return l;
}

// A small book: rows in every journal, a chart, an employee and the properties.
void fill(Book& book) {
    // A check stands alone with no line on the other side, so it is posted as a BankItem; the
    // entries below use the default balance and need equal debits and credits.
    QCOMPARE(book.post(book.Cash, {line(QDate(2026, 1, 2), "101", "6100", 90000, 0, "Bank")},
                       Book::Balance::BankItem),
             Book::PostResult::Posted);
    book.Cash->setChecked(0, true);
    for (Journal* j : {book.General, book.Sales, book.Retail, book.Purchases, book.Folios}) {
        // Retail rows carry the code "Cash", not their journal's name, so the reading has to keep
        // code and journal apart.
        const QString code = j == book.Retail ? QStringLiteral("Cash") : j->name();
        JournalLines rows{line(QDate(2026, 2, 3), "7", "1200", 1000, 0, code),
                          line(QDate(2026, 2, 3), "7", "4000", 0, 1000, code)};
        // A taxed folio line carries its mark.
        if (j == book.Folios) rows[1].taxable = QStringLiteral("Tx");
        QCOMPARE(book.post(j, rows), Book::PostResult::Posted);
    }
    book.ensureAccount("6100", "Rent");
    book.employees->appendRow(ListRow{QStringList(Book::EmployeeCells, QStringLiteral("x")), false});
    // Three filled cells and 23 empty ones make a row of 26.
    book.PayJnl->appendRow(ListRow{QStringList{"3/1/2026", "Pat", "55"} + QStringList(23, QString()), false});
    book.entityData = QStringLiteral("Kestol Test Co");
    book.InvoiceAccts = QStringLiteral("1200\t4000");
    book.unpaidbills.append(QStringLiteral("1/2/2026\tPaper\t12.00\t2100\tPayables\t\t"));
    book.checkList.append(QStringLiteral("1/2/2026;101;Landlord"));
    book.JobList.append(QStringLiteral("J1"));
}
} // namespace

class BookFileTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void aBookComesBackAsItWasWritten() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Books.ldg"));
        Book book;
        fill(book);
        QString error;
        {
            // The block ends this Database before another opens the same path, so the book is read
            // from the file and not through the connection that wrote it.
            Database db;
            QVERIFY(db.open(path, true));
            QVERIFY2(storage::createTables(db, &error), qPrintable(error));
            // The window settings are an argument of their own, not taken from the book, yet come
            // back in the windowSettings of the book that is read.
            QVERIFY2(storage::writeBook(db, book, QStringLiteral("800\t600"), QString(), &error),
                     qPrintable(error));
        }
        Book read;
        Database db;
        QVERIFY(db.open(path));
        // Both start at values the checks below would reject, so passing shows that readBook() set
        // the flag and called the counter.
        bool hasLayout = false;
        qint64 lastCount = -1;
        QVERIFY2(storage::readBook(db, read, &error, &hasLayout, [&](qint64 n) { lastCount = n; }),
                 qPrintable(error));
        QVERIFY(hasLayout);
        QCOMPARE(read.windowSettings, QStringLiteral("800\t600"));
        QCOMPARE(lastCount, qint64(1 + 5 * 2 + 1));
        for (Journal* j : book.journals()) {
            Journal* back = read.journal(j->name());
            QCOMPARE(back->rowCount(), j->rowCount());
            for (int r = 0; r < j->rowCount(); ++r)
                QCOMPARE(back->line(r), j->line(r));
        }
        QVERIFY(read.Cash->checked(0));
        // Only the account given to ensureAccount() is here; posting lines to 1200 and 4000 did
        // not add those to the chart.
        QCOMPARE(read.chart->rowCount(), 1);
        QCOMPARE(read.employees->rowCount(), 1);
        QCOMPARE(read.PayJnl->cell(0, 1), QStringLiteral("Pat"));
        QCOMPARE(read.entityData, book.entityData);
        QCOMPARE(read.InvoiceAccts, book.InvoiceAccts);
        QCOMPARE(read.unpaidbills, book.unpaidbills);
        QCOMPARE(read.checkList, book.checkList);
        QCOMPARE(read.JobList, book.JobList);
        QCOMPARE(read.cashBalance(), book.cashBalance());
        // The product statistics are put aside by the reading and counted from the item
        // rows when first needed.
        QVERIFY(!read.productsKept());
        QCOMPARE(productRecords(read.currentProducts()),
                 QStringList({"Item||5.00||4.0||1200", "Item|5.00||8.0||1200|"}));
        QCOMPARE(productRecords(read.currentProducts()), productRecords(tallyProducts(read)));
    }

    void anUndatedRowIsNamedAndNotWritten() {
        Book book;
        // appendRow() takes the cells as text, so it can hold a date that post() would refuse as
        // Undated.
        book.General->appendRow(ListRow{QStringList{"someday", "Odd", "2", "101"}, false});
        // The message counts rows from 1, while the journal's own index of this row is 0.
        QCOMPARE(storage::undatedRow(book),
                 QStringLiteral("Row 1 of the General journal (date \"someday\", description \"Odd\", ref "
                                "\"2\") has no date that can be read."));
    }
};

KESTOL_TEST(BookFileTest)
#include "BookFileTest.moc"
