// Loads, sorts and renders sort lines for a generated journal of 100,000 rows, and counts
// the product statistics of as many sales rows in two orders, and prints the time of
// each step; fails when a sort loses or adds a row.
//   bench_journal [rows]      bench_journal --smoke

#include "BenchSupport.h"
#include "app/App.h"
#include "app/Platform.h"
#include "book/DateText.h"
#include "book/JournalLine.h"
#include "book/Products.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "storage/Database.h"
#include "storage/TypedRowReader.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

// Makes the Cash table and fills it from a seeded generator. The create has no "if not exists", so
// the file must not hold a Cash table yet.
void buildTable(Database& db, int rows) {
    db.exec(QStringLiteral(
        "create table Cash (TransDate Date,Description varchar,Ref varchar,Acct varchar,Debit "
        "double,Credit double,Clr Boolean,Jnl varchar,Title varchar,TaxableSales double,JobNumber "
        "varchar,Street varchar,City varchar)"));
    // One transaction spans all the inserts; without it SQLite would commit each row on its own,
    // and setup would take far longer.
    Transaction tx(db);
    Statement insert =
        db.prepare(QStringLiteral("insert into Cash values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13)"));
    // The fixed seed gives the same rows on each run, so times can be compared. Each value depends
    // on the draws before it: adding, dropping or moving one changes the data that follows.
    QRandomGenerator rng(42);
    const QStringList names{"Acme Supply", "Landlord", "Power Co", "Widget-2-10.00", "Smith & Sons",
                            "Deposit",     "Payroll",  "Bank fee", "Jones",          "Zeta Corp"};
    const QStringList codes{"Bank", "Cash", "General", "Adjusting"};
    const QDate first(1965, 1, 1);
    for (int i = 0; i < rows; ++i) {
        // About one row in a hundred has no date.
        const bool dated = rng.bounded(100) != 0;
        // Offsets of 0 to 23999 days run from 1965-01-01 to 2030-09-16, so dates fall on both
        // sides of 1970 and 2000. An undated row skips this draw.
        insert.bind(1, dated ? isoDate(first.addDays(rng.bounded(24000))) : QString());
        // Ten names with 500 numbers give at most 5,000 texts, so at 100,000 rows the description
        // sort meets many equal keys.
        insert.bind(2, names.at(rng.bounded(int(names.size()))) + QString::number(rng.bounded(500)));
        insert.bind(3, QString::number(rng.bounded(20000)));
        insert.bind(4, QString::number(1000 + rng.bounded(9000)));
        const double amount = rng.bounded(1000000) / 100.0;
        // Debit and credit are drawn apart: a row may carry the amount on one side, on both or on
        // neither.
        insert.bind(5, rng.bounded(2) ? amount : 0.0);
        insert.bind(6, rng.bounded(2) ? 0.0 : amount);
        insert.bind(7, qint64(rng.bounded(2)));
        insert.bind(8, codes.at(rng.bounded(int(codes.size()))));
        insert.bind(9, QStringLiteral("Title"));
        insert.bind(10, 0.0);
        insert.bind(11, QStringLiteral("J%1").arg(rng.bounded(50)));
        insert.bind(12, QStringLiteral("1 Main St"));
        insert.bind(13, QStringLiteral("Springfield"));
        insert.run();
        insert.reset();
    }
    tx.commit();
}

} // namespace

int main(int argc, char** argv) {
    BenchApp bench(argc, argv);
    const BenchRun run = BenchRun::of(argc, argv, 100000);
    const int rows = run.rows;

    Database db;
    db.open(bench.path(QStringLiteral("bench.ldg")), true);
    buildTable(db, rows);

    LedgerWindow* main = LedgerWindow::instance();
    JnlBox* cash = main->Cash;
    std::printf("Journal of %d rows\n", rows);
    timed("load", [&] {
        Statement table = db.prepare(QStringLiteral("select * from Cash"));
        cash->model()->appendRows(bookfile::readJournalRows(table, cash->isSales()));
    });
    timed("sort lines by account (report)", [&] {
        // The array restarts with one empty entry, so the date sort below does not add to the
        // lines of this one.
        main->reportArray = QStringList{QString()};
        cash->sortByAccount(SortMode::Report);
    });
    timed("sort lines by date (report)", [&] {
        main->reportArray = QStringList{QString()};
        cash->sortByDate(SortMode::Report);
    });
    // Works on what the date sort left in the array and takes off its leading entry, so it must
    // follow that step; removeFirst needs a list that is not empty.
    timed("report lines sorted by the reader", [&] {
        main->reportArray.removeFirst();
        main->reportArray.sort();
    });
    timed("menu sort by date", [&] { cash->sortByDate(SortMode::Menu); });
    timed("menu sort by account", [&] { cash->sortByAccount(SortMode::Menu); });
    timed("menu sort by description", [&] { cash->sortByDescription(SortMode::Menu); });
    timed("menu sort by journal", [&] { cash->sortByJournal(SortMode::Menu); });
    timed("names index", [&] { (void)cash->getDescriptions(); });
    std::printf("rows after the sorts: %d\n", cash->rowCount());

    // Item rows of a few hundred products at many prices. The save counts them afresh
    // after a sort: by date their texts lie in no order of memory, by description in
    // nearly the order they are read.
    Journal* sales = main->book().Sales;
    {
        QRandomGenerator rng(7);
        QVector<ListRow> items;
        items.reserve(rows);
        const QDate first(2000, 1, 1);
        for (int i = 0; i < rows; ++i) {
            JournalLine l;
            l.date = first.addDays(rng.bounded(9000));
            // Only %3 is a placeholder, and ".50" is plain text: draws of 12, 2 and 35 give
            // "Product 12-3-45.50".
            l.description = QStringLiteral("Product %1-%2-%3.50")
                                .arg(rng.bounded(300))
                                .arg(1 + rng.bounded(9))
                                .arg(10 + rng.bounded(90));
            l.ref = QString::number(i);
            l.account = QString::number(4000 + rng.bounded(20));
            l.credit = Money::fromCents(100 + rng.bounded(10000));
            l.jnl = QStringLiteral("Sales");
            items.append(ListRow{l.cells(true), false});
        }
        sales->appendRows(items);
    }
    qsizetype records = 0;
    // Both sorts stay outside the timed steps, so the figures hold the tally alone.
    sales->sort(SortKey::Description);
    timed("product tally, rows by description", [&] { records = tallyProducts(main->book()).rows().size(); });
    sales->sort(SortKey::Date);
    timed("product tally, rows by date", [&] {
        // The order of the rows must not change the number of records; a different count becomes
        // -1, which fails the exit test below.
        if (tallyProducts(main->book()).rows().size() != records) records = -1;
    });
    std::printf("product records: %lld\n", qint64(records));
    main->Changed = false;
    // Compares row counts, not contents. An empty tally fails too, since records must be above
    // zero.
    return cash->rowCount() == rows && sales->rowCount() == rows && records > 0 ? 0 : 1;
}
