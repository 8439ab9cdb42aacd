/*
 * Checks the two ways rows reach a journal list: text lines handed to addEntry, and rows read out
 * of a company file's table. The first way also updates the chart of accounts and, for the Cash
 * list, the remembered descriptions. For the second, JournalTable builds a temporary database,
 * bookfile::readJournalRows turns a select on it into rows, and the list's model appends them.
 * Both ways end in the same cell layout, in which the cleared mark is a check instead of a cell
 * and a date key follows the title. The tests share the LedgerWindow and Chart instances, so
 * init() calls freshLedger() before each of them.
 */
#include "LedgerFixture.h"

#include "accounts/Chart.h"
#include "book/DateText.h"
#include "storage/Database.h"
#include "storage/TypedRowReader.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// A company file holding one journal table made from its create statement and rows of
// bound values.
struct JournalTable {
    // Declared before db on purpose: members are destroyed in reverse order, so the database goes
    // first and the folder holding its file is removed afterwards.
    QTemporaryDir dir;
    Database db;

    // The insert names no columns, so each row must have exactly as many values as the create
    // statement has columns, in the same order. An empty list of rows leaves just the empty table.
    JournalTable(const QString& create, const QList<QVariantList>& rows) {
        db.open(dir.filePath(QStringLiteral("book.ldg")), true);
        db.exec(create);
        // Takes the third word of the create statement as the table's name and drops anything from
        // a parenthesis on, so both "create table Cash (TransDate" and "create table
        // Cash(TransDate" give "Cash".
        const QString table = create.section(u' ', 2, 2).section(u'(', 0, 0);
        for (const QVariantList& values : rows) {
            QStringList marks;
            // Placeholders count from 1, as bindValue does below: three values give "?1, ?2, ?3",
            // and the value at index 0 is bound to number 1.
            for (int i = 1; i <= values.size(); ++i)
                marks << QStringLiteral("?%1").arg(i);
            Statement insert = db.prepare(
                QStringLiteral("insert into %1 values (%2)").arg(table, marks.join(QStringLiteral(", "))));
            for (int i = 0; i < values.size(); ++i)
                insert.bindValue(i + 1, values.at(i));
            insert.run();
        }
    }
    // A table name cannot be a bound value, so it is joined into the text. The statement reads
    // from db, so the tests declare their JournalTable first and thereby destroy it last.
    Statement select(const QString& table) { return db.prepare(QStringLiteral("select * from ") + table); }
};

// Thirteen columns, as many as the Cash list has, but not the same ones: the table has Clr at
// index 6, which the list shows as a check, and lacks the date key that the list keeps in cell 8.
const QString cashTable = QStringLiteral(
    "create table Cash (TransDate Date,Description varchar,Ref varchar,Acct varchar,Debit double,Credit "
    "double,Clr Boolean,Jnl varchar,Title varchar,TaxableSales double,JobNumber varchar,Street varchar,City "
    "varchar)");
// The Cash layout with FolioDate put in before Street, which moves the address from columns 11 and
// 12 to 12 and 13.
const QString salesTable = QStringLiteral(
    "create table Sales (TransDate Date,Description varchar,Ref varchar,Acct varchar,Debit double,Credit "
    "double,Clr Boolean,Jnl varchar,Title varchar,TaxableSales double,JobNumber varchar,FolioDate "
    "varchar,Street varchar,City varchar)");
} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself but
// supplies the rows for the slot of the same name without the ending, which then runs once per
// row.
class JournalListTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so the row
    // counts expected below can start from empty lists.
    void init() { freshLedger(); }

    void listsHaveTheirColumns() {
        LedgerWindow* w = LedgerWindow::instance();
        for (JnlBox* list : w->journals()) {
            const QString name = list->objectName();
            QCOMPARE(list->columnCount(), name == u"Sales" ? 14 : 13);
            // Cells 0 to 7, date to title, are shown. From cell 8 on, the date key and the extra
            // fields are held in the list but hidden.
            for (int c = 0; c < list->columnCount(); ++c)
                QCOMPARE(list->isColumnHidden(c), c >= 8);
            list->addRow({"1/2/2026", "x", "1", "101", "5.00", "", "Bank", "Cash"});
            const bool box = name == u"Cash" || name == u"Folios";
            // The check box sits in the journal code's cell, index 6. Only the Cash and Folios
            // lists let the user tick it, although rows of other lists carry a cleared state too.
            QCOMPARE(bool(list->model()->flags(list->model()->index(0, 6)) & Qt::ItemIsUserCheckable), box);
            for (int c : {0, 1, 2, 3, 6, 7, 10})
                QVERIFY(list->model()->index(0, c).data(Qt::TextAlignmentRole).toInt() & Qt::AlignLeft);
            for (int c : {4, 5})
                QVERIFY(list->model()->index(0, c).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
            QVERIFY(list->acceptDrops());
        }
        QCOMPARE(journalHeadings(QStringLiteral("Cash")).mid(4, 2), (QStringList{"Checks", "Deposits"}));
        // mid(9) runs to the end, so this fixes the number of headings as well as their names: 9 +
        // 5 makes the 14 columns of Sales, and 9 + 4 below makes the 13 of General.
        QCOMPARE(journalHeadings(QStringLiteral("Sales")).mid(9),
                 (QStringList{"TaxableSales", "Jobref", "FolioDate", "Street", "City"}));
        QCOMPARE(journalHeadings(QStringLiteral("General")).mid(9),
                 (QStringList{"Taxable", "Memo", "Street", "City"}));
    }

    // ------------------------------------------------------------ adding from a line

    void addEntryFillsTheRow_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("cleared");
        // Fields and cells do not line up throughout. Field 6, "true", becomes the check, so
        // fields 7 and 8 move down to cells 6 and 7; the date key fills cell 8, and from field 9
        // on the indexes agree again. The credit "20" is rewritten as "20.00", while the taxable
        // "20" in field 9 stays as typed.
        const QStringList twelve{"3/5/2026", "Widget-2-10.00", "1001",  "4000", "",   "20",
                                 "true",     "Sales",          "Sales", "20",   "J7", "2/28/2026"};
        const QString secs = secondsKey(QDate(2026, 3, 5));
        QTest::newRow("sales fills 14 cells, folio date in cell 11")
            << "Sales" << twelve << QStringList{"3/5/2026", "Widget-2-10.00", "1001",  "4000", "",
                                                "20.00",    "Sales",          "Sales", secs,   "20",
                                                "J7",       "2/28/2026",      "",      ""}
            << true;
        // Cell 11 is Street in this list, so the folio date in field 11 must not land there.
        QTest::newRow("general ignores the folio date")
            << "General" << twelve << QStringList{"3/5/2026", "Widget-2-10.00", "1001", "4000", "",   "20.00",
                                                  "Sales",    "Sales",          secs,   "20",   "J7", "",
                                                  ""}
            << true;
        // Only nine fields are given: a short line is accepted and its last cells stay empty.
        QTest::newRow("amounts in the journal mask, zero empty, not cleared")
            << "Cash" << QStringList{"3/5/2026", "Rent", "12", "6100", "1234.5", "0", "false", "Bank", "Rent"}
            << QStringList{"3/5/2026", "Rent", "12", "6100", "1234.50", "", "Bank",
                           "Rent",     secs,   "",   "",     "",        ""}
            << false;
        QTest::newRow("a negative debit is a credit")
            << "General" << QStringList{"3/5/2026", "Fix", "1", "101", "-7", "", "", "General", "Cash"}
            << QStringList{"3/5/2026", "Fix", "1", "101", "", "7.00", "General", "Cash", secs, "", "", "", ""}
            << false;
        // The cleared field here is "yes", which does not count as cleared; "true" does in the
        // rows above.
        QTest::newRow("fields after the twelfth are ignored")
            << "Retail"
            << (QStringList{"3/5/2026", "A", "1", "101", "1", "", "yes", "Cash", "T", "", "", "", "extra"})
            << QStringList{"3/5/2026", "A", "1", "101", "1.00", "", "Cash", "T", secs, "", "", "", ""}
            << false;
    }
    void addEntryFillsTheRow() {
        QFETCH(QString, list);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, cells);
        QFETCH(bool, cleared);
        JnlBox* box = LedgerWindow::instance()->journal(list);
        box->addEntry(journalLine(fields));
        QCOMPARE(box->rowCount(), 1);
        // Compares the whole row, hidden cells included, so a missing or surplus cell fails as
        // surely as a wrong one.
        QCOMPARE(rowCells(box, 0), cells);
        QCOMPARE(box->cellCheck(0), cleared);
    }

    // Accounts are matched by number, not by title. 101 is already in the chart and is neither
    // added nor renamed; 7000 is added with the title of its first line, even though 101 bears
    // that title already; the second line for 7000 changes nothing. That leaves two accounts.
    void addEntryAddsMissingAccountsToTheChart() {
        LedgerWindow* w = LedgerWindow::instance();
        Chart* chart = Chart::instance();
        chart->AccountChart->addRow({"101", "Checking"});
        w->General->addEntry(
            journalLine({"1/2/2026", "a", "1", "101", "5", "", "", "General", "Other title"}));
        w->General->addEntry(journalLine({"1/2/2026", "b", "1", "7000", "5", "", "", "General", "Checking"}));
        w->General->addEntry(journalLine({"1/2/2026", "c", "1", "7000", "", "5", "", "General", "Again"}));
        QCOMPARE(chart->rowCount(), 2);
        QCOMPARE(chart->cell(1, 0), QStringLiteral("7000"));
        QCOMPARE(chart->cell(1, 1), QStringLiteral("Checking"));
        QVERIFY(!chart->AccountChart->cellCheck(1));
        // The row keeps its line's title although the chart names the account otherwise.
        QCOMPARE(w->General->cell(0, JnlBox::Title), QStringLiteral("Other title"));
        // Closing the chart window keeps the account in the book's chart.
        chart->close();
        spin();
        QCOMPARE(w->book().chart->rowCount(), 2);
        QCOMPARE(Chart::instance()->rowCount(), 2);
    }

    // Each remembered entry is a description, a tab and an account. A known description gets the
    // new account in its first entry only, so the later "Acme" keeps 2100. "Widget-2-5.00", a
    // credit to 4000, is remembered as "Widget", while "Bolt-1-2.00", a debit to 1200, keeps its
    // whole text. The General line for "Zed" leaves no entry.
    void cashLinesAreRemembered() {
        LedgerWindow* w = LedgerWindow::instance();
        w->descriptionArray = {"Acme\t2000", "Other\t1", "Acme\t2100"};
        w->Cash->addEntry(journalLine({"1/2/2026", "Acme", "1", "2200", "5", "", "", "Bank", "x"}));
        w->Cash->addEntry(journalLine({"1/2/2026", "Widget-2-5.00", "2", "4000", "", "10", "", "Bank", "x"}));
        w->Cash->addEntry(journalLine({"1/2/2026", "Bolt-1-2.00", "3", "1200", "2", "", "", "Bank", "x"}));
        w->General->addEntry(journalLine({"1/2/2026", "Zed", "3", "1200", "2", "", "", "General", "x"}));
        QCOMPARE(w->descriptionArray,
                 (QStringList{"Acme\t2200", "Other\t1", "Acme\t2100", "Widget\t4000", "Bolt-1-2.00\t1200"}));
    }

    // ------------------------------------------------------------ loading from the company file

    void loadsAJournalTable() {
        // Dates are stored year first and shown as month/day/year. The rows also cover amounts of
        // zero, which show as empty cells, and nulls in the last three columns, which read as
        // empty text.
        JournalTable t(cashTable,
                       {{"2026-03-05", "Deposit", "D1", "101", 0.0, 12.5, 1, "Bank", "Cash", 0.0, "J1",
                         "1 Main St", "Springfield"},
                        {"1999-12-31", "Rent", "100", "6100", 1500.0, 0.0, 0, "Bank", "Rent", 8.25,
                         QVariant(), QVariant(), QVariant()},
                        {"1965-01-02", "Fix", "7", "101", -3.0, 0.0, 0, "Bank", "Cash", 0, "", "", ""}});
        JnlBox* cash = LedgerWindow::instance()->Cash;
        Statement rows = t.select(QStringLiteral("Cash"));
        // The reader only returns rows and the model adds them. isSales() tells the reader which
        // layout the list has, with or without a folio date cell.
        cash->model()->appendRows(bookfile::readJournalRows(rows, cash->isSales()));
        QCOMPARE(cash->rowCount(), 3);
        QCOMPARE(rowCells(cash, 0),
                 (QStringList{"3/5/2026", "Deposit", "D1", "101", "", "12.50", "Bank", "Cash",
                              secondsKey(QDate(2026, 3, 5)), "", "J1", "1 Main St", "Springfield"}));
        QVERIFY(cash->cellCheck(0));
        QCOMPARE(rowCells(cash, 1),
                 (QStringList{"12/31/1999", "Rent", "100", "6100", "1500.00", "", "Bank", "Rent",
                              secondsKey(QDate(1999, 12, 31)), "8.25", "", "", ""}));
        QVERIFY(!cash->cellCheck(1));
        // A stored negative check is a deposit of the same amount.
        QCOMPARE(cash->cell(2, JnlBox::Debit), QString());
        QCOMPARE(cash->cell(2, JnlBox::Credit), QStringLiteral("3.00"));
        QCOMPARE(cash->cell(2, JnlBox::Date), QStringLiteral("1/2/1965"));

        // Loading again appends: the loader never clears.
        Statement again = t.select(QStringLiteral("Cash"));
        // A second statement is prepared because the first has already been read to its end. Rows
        // 3 to 5 are then the same table once more, so row 3 must equal row 0.
        cash->model()->appendRows(bookfile::readJournalRows(again, cash->isSales()));
        QCOMPARE(cash->rowCount(), 6);
        QCOMPARE(rowCells(cash, 3), rowCells(cash, 0));
    }

    void loadsSalesLayouts_data() {
        QTest::addColumn<QString>("create");
        QTest::addColumn<QVariantList>("row");
        // Cells 9 to 13; the taxable figure, stored as a number, in the text a posting gives it.
        QTest::addColumn<QStringList>("lastCells");
        QTest::newRow("14 columns")
            << salesTable
            << QVariantList{"2026-01-09", "Widget-1-5.00", "7", "4000", 0.0,        5.0,     0,
                            "Sales",      "Sales",         5.0, "J2",   "1/8/2026", "2 Elm", "Shelbyville"}
            << QStringList{"5.00", "J2", "1/8/2026", "2 Elm", "Shelbyville"};
        // Renames the Cash table to get a Sales table without FolioDate. Street is then column 11,
        // the folio date's place in the list, so copying by position would show "2 Elm" as a folio
        // date. Cell 11 must stay empty and the address go to cells 12 and 13.
        QTest::newRow("older 13 columns without FolioDate: address by name")
            << QString(cashTable).replace(QStringLiteral("Cash ("), QStringLiteral("Sales ("))
            << QVariantList{"2026-01-09", "Widget-1-5.00", "7", "4000", 0.0,     5.0,          0,
                            "Sales",      "Sales",         5.0, "J2",   "2 Elm", "Shelbyville"}
            << QStringList{"5.00", "J2", "", "2 Elm", "Shelbyville"};
    }
    void loadsSalesLayouts() {
        QFETCH(QString, create);
        QFETCH(QVariantList, row);
        QFETCH(QStringList, lastCells);
        JournalTable t(create, {row});
        JnlBox* sales = LedgerWindow::instance()->Sales;
        Statement rows = t.select(QStringLiteral("Sales"));
        sales->model()->appendRows(bookfile::readJournalRows(rows, sales->isSales()));
        QCOMPARE(sales->rowCount(), 1);
        QCOMPARE(rowCells(sales, 0).mid(9), lastCells);
        QCOMPARE(sales->cell(0, JnlBox::Credit), QStringLiteral("5.00"));
    }

    void loadsShortAndOddTables() {
        // Ten columns: the cells past them stay empty. A zero written as text leaves the
        // taxable cell empty; a row without a date has no key.
        JournalTable t(
            QStringLiteral("create table General (TransDate Date,Description varchar,Ref varchar,Acct "
                           "varchar,Debit double,Credit double,Clr Boolean,Jnl varchar,Title "
                           "varchar,TaxableSales varchar)"),
            {{"2026-02-01", "Adj", "1", "101", 5, 0, "true", "Adjusting", "Cash", "0.0"},
             {" ", "Odd", "2", "101", 5, 0, "false", "General", "Cash", "0"}});
        JnlBox* general = LedgerWindow::instance()->General;
        Statement rows = t.select(QStringLiteral("General"));
        general->model()->appendRows(bookfile::readJournalRows(rows, general->isSales()));
        QCOMPARE(general->rowCount(), 2);
        QCOMPARE(rowCells(general, 0), (QStringList{"2/1/2026", "Adj", "1", "101", "5.00", "", "Adjusting",
                                                    "Cash", secondsKey(QDate(2026, 2, 1)), "", "", "", ""}));
        QVERIFY(general->cellCheck(0));
        QVERIFY(!general->cellCheck(1));
        // A date of a single space counts as no date and the row is kept, unlike the text
        // "someday" in the next test, which stops the reading.
        QCOMPARE(general->cell(1, JnlBox::Date), QString());
        QCOMPARE(general->cell(1, JnlBox::Seconds), QString());
    }

    // A value the book cannot read in any number, date or true/false column stops the
    // reading, naming its row and column, as an amount that is no number does.
    void refusesUnreadableValues_data() {
        // This is an index into the table's columns, not the list's cells, so 6 means Clr here.
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("problem");
        QTest::newRow("date") << 0 << QVariant("someday")
                              << "row 2, column TransDate: \"someday\" is not a date";
        QTest::newRow("debit") << 4 << QVariant("abc") << "row 2, column Debit: \"abc\" is not an amount";
        QTest::newRow("cleared mark")
            << 6 << QVariant("maybe") << "row 2, column Clr: \"maybe\" is not true or false";
        QTest::newRow("taxable sales")
            << 9 << QVariant("x") << "row 2, column TaxableSales: \"x\" is not an amount";
    }
    void refusesUnreadableValues() {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(QString, problem);
        // This row must read without complaint, since the problems expected name row 2, counted
        // from 1. Its "Tx" shows that the taxable column accepts that mark, while the "x" of the
        // last case is refused.
        const QVariantList good{"2026-02-01", "Widget-1-5.00", "1", "4000", 0.0, 5.0, 0,
                                "Sales",      "Sales",         "Tx"};
        // Readable as it stands, with its mark and taxable figure given as text, so the one value
        // replaced below is the sole cause of the refusal.
        QVariantList bad{"2026-02-02", "Freight", "1", "4000", 0.0, 2.5, "true", "Sales", "Sales", "2.50"};
        bad[column] = value;
        JournalTable t(
            QStringLiteral("create table Retail (TransDate Date,Description varchar,Ref varchar,Acct "
                           "varchar,Debit double,Credit double,Clr Boolean,Jnl varchar,Title "
                           "varchar,TaxableSales double)"),
            {good, bad});
        Statement rows = t.select(QStringLiteral("Retail"));
        QString why;
        // The result is empty although row 1 was good: a refusal gives back no partial rows, just
        // the reason in why.
        QVERIFY(bookfile::readTypedJournalRows(rows, false, {}, 0, &why).empty());
        QCOMPARE(why, problem);
    }

    void emptyTableAddsNoRow() {
        JournalTable t(cashTable, {});
        JnlBox* cash = LedgerWindow::instance()->Cash;
        // A row put in beforehand shows that reading an empty table neither adds a blank row nor
        // clears what the list holds.
        cash->addRow({"1/1/2026", "kept"});
        Statement rows = t.select(QStringLiteral("Cash"));
        cash->model()->appendRows(bookfile::readJournalRows(rows, cash->isSales()));
        QCOMPARE(cash->rowCount(), 1);
        QCOMPARE(cash->cell(0, 1), QStringLiteral("kept"));
    }
};

// The class uses Q_OBJECT inside a .cpp, so the .moc file must be included here, after the class
// is complete.
KESTOL_TEST(JournalListTest)
#include "JournalListTest.moc"
