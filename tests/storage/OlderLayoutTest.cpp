/*
 * Checks that book files whose tables have fewer columns, or that lack tables, still load with the
 * right cells and save in the current layout. A test builds such a file with raw SQL through
 * execOn, opens it, then compares the window's grids and lists, or the shared Personnel store,
 * with hand-written values. The table has to exist on disk before the open, since the load is what
 * is being measured. Two tests also save and reopen the file, which shows that the row or the
 * whole book survives the round trip.
 */
#include "StorageSupport.h"

#include "app/App.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "payroll/Personnel.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QTest>

using namespace storagetest;

namespace {
// Thirteen columns in file order. The seventh, Clr, does not become a cell of the grid: it ends up
// as the row's check mark, so later columns sit at other positions in the grid than in the file.
const QString JournalColumns = QStringLiteral(
    "TransDate Date,Description varchar,Ref varchar,Acct varchar,Debit double,Credit double,Clr Boolean,"
    "Jnl varchar,Title varchar,TaxableSales double,JobNumber varchar,Street varchar,City varchar");
// Lists are cut at each comma, so a comma inside a type would count as an extra column and shift
// all the counts used below.
const QString PayrollColumns = QStringLiteral(
    "TransDate Date,Employee varchar,Ref varchar,Acct varchar,Gross double,Federal double,FICA double,"
    "State double,Benefits double,Advances double,EIC double,Net double,PayEnd date,RegHours decimal(3.2),"
    "Regular double,OTHours decmial(3.2),Overtime double,Sales double,Commission double,Bonus double,"
    "Other1 varchar,OtherPay1 double,Other2 varchar,OtherPay2 double,ExemptPay double,FamExempt varchar");
const QString EmployeeColumns = QStringLiteral(
    "Employee varchar,Address varchar,City varchar,Phone varchar,SSN varchar,Exemptions varchar,Status "
    "varchar,"
    "HireDate varchar,PayRate varchar,ERcontact varchar,ERphone varchar,Family varchar,AddWH varchar,"
    "TwoJobs varchar,Dependents varchar,OtherIncome varchar,OtherDeductions varchar");

// The first n columns of a column list, and n values for them.
QString firstColumns(const QString& columns, int n) {
    // Because columns are dropped from the end only, an older layout is a prefix of the full one:
    // n = 11 on the journal list ends with JobNumber.
    return columns.split(u',').mid(0, n).join(u',');
}
// Builds the SQL value list that matches firstColumns for the same n. The text NULL stays bare and
// becomes a real SQL null; everything else is quoted, numbers too, so 42.5 goes in as '42.5'.
// Values are not escaped, so test rows must not contain a single quote.
QString values(const QStringList& all, int n) {
    QStringList v = all.mid(0, n);
    for (QString& s : v)
        s = s == u"NULL" ? s : u'\'' + s + u'\'';
    return v.join(u',');
}
} // namespace

// Qt Test pairs each slot with the one of the same name plus _data and runs it once per row, so
// the two names must change together.
class OlderLayoutTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs before every test function and every data row, so modal actions set up for one case do
    // not carry over into the next.
    void init() { clearModalActions(); }

    // Ten columns end at TaxableSales; the next three counts add JobNumber, Street and City in
    // turn.
    void journalByColumnCount_data() {
        QTest::addColumn<int>("columns");
        QTest::newRow("10 columns") << 10;
        QTest::newRow("11 columns") << 11;
        QTest::newRow("12 columns") << 12;
        QTest::newRow("13 columns") << 13;
    }
    void journalByColumnCount() {
        QFETCH(int, columns);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Old.ldg"));
        // Always a full row; values() cuts it to the column count under test, so table and insert
        // agree.
        const QStringList row{"2023-06-30", "Supplies", "77", "6500", "42.5",   "0",   "1",
                              "Bank",       "Office",   "0",  "memo", "street", "city"};
        execOn(path,
               {QStringLiteral("create table Cash (%1)").arg(firstColumns(JournalColumns, columns)),
                QStringLiteral("insert into Cash values (%1)").arg(values(row, columns))},
               true);
        LedgerWindow* w = openBookFile(path);
        QCOMPARE(w->Cash->rowCount(), 1);
        // Cells as the grid shows them: the date is reformatted, 42.5 gains two decimals and zero
        // amounts are blank. Clr is absent and cell 8 is extra, between Title and TaxableSales.
        // Columns the file lacks must come out blank.
        const QStringList expected{"6/30/2023",
                                   "Supplies",
                                   "77",
                                   "6500",
                                   "42.50",
                                   "",
                                   "Bank",
                                   "Office",
                                   w->Cash->cell(0, 8),
                                   "",
                                   columns > 10 ? "memo" : "",
                                   columns > 11 ? "street" : "",
                                   columns > 12 ? "city" : ""};
        // Cell 8 was copied from the grid into expected, so this comparison cannot fail on it; the
        // next check at least requires that it is filled.
        QCOMPARE(w->Cash->model()->row(0).cells, expected);
        QVERIFY(!w->Cash->cell(0, 8).isEmpty());
        QVERIFY(w->Cash->cellCheck(0));

        // The next save brings the table to the current layout and keeps the row.
        w->SaveFile(w->windowTitle(), false);
        // Reads path although the save was given the window title, so the title has to name the
        // same file. The reopened row must also bring back the same cell 8 as the first load.
        QCOMPARE(columnCountOf(path, QStringLiteral("Cash")), 13);
        QCOMPARE(openBookFile(path)->Cash->model()->row(0).cells, expected);
    }

    // A Sales table of 13 columns has no folio date, but the grid keeps a cell for it at 11. The
    // address must move one place on: '1 Elm' is value 11 in the file, counted from 0, and belongs
    // in cell 12. Loading by plain position would put the street in the date cell.
    void salesWithoutFolioDateKeepsItsAddress() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Sales13.ldg"));
        execOn(
            path,
            {QStringLiteral("create table Sales (%1)").arg(JournalColumns),
             QStringLiteral("insert into Sales values ('2023-01-09','Item-1-5.00','S1','4000',0,5,0,'Sales',"
                            "'Sales',0,'J9','1 Elm','Town')")},
            true);
        LedgerWindow* w = openBookFile(path);
        QCOMPARE(w->Sales->cell(0, 10), QStringLiteral("J9"));
        QCOMPARE(w->Sales->cell(0, 11), QString());
        QCOMPARE(w->Sales->cell(0, 12), QStringLiteral("1 Elm"));
        QCOMPARE(w->Sales->cell(0, 13), QStringLiteral("Town"));
    }

    // Twenty columns end at Bonus, 22 add the first Other pair, and 26 is the full list.
    void payrollByColumnCount_data() {
        QTest::addColumn<int>("columns");
        QTest::newRow("20 columns") << 20;
        QTest::newRow("22 columns") << 22;
        QTest::newRow("26 columns") << 26;
    }
    void payrollByColumnCount() {
        QFETCH(int, columns);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Pay.ldg"));
        const QStringList row{"2023-02-03", "Ann", "501",  "6200", "1234.5", "0",   "0.5", "NULL", "0",
                              "-20",        "0",   "1000", "NULL", "40",     "900", "2",   "45",   "0",
                              "0",          "0",   "Tips", "15",   "Meal",   "5",   "25",  "18"};
        execOn(path,
               {QStringLiteral("create table Payroll (%1)").arg(firstColumns(PayrollColumns, columns)),
                QStringLiteral("insert into Payroll values (%1)").arg(values(row, columns))},
               true);
        LedgerWindow* w = openBookFile(path);
        QCOMPARE(w->PayJnl->rowCount(), 1);
        // Both NULL and 0 show as blank, hours get one decimal (40 becomes 40.0) and money two,
        // while the last column stays plain text.
        QStringList expected{"2/3/2023", "Ann", "501",     "6200",  "1234.50", "",       "0.50",  "",      "",
                             "-20.00",   "",    "1000.00", "",      "40.0",    "900.00", "2.0",   "45.00", "",
                             "",         "",    "Tips",    "15.00", "Meal",    "5.00",   "25.00", "18"};
        // Blanks the cells the file has no column for: with 22 columns, cells 22 to 25.
        for (int k = columns; k < 26; ++k)
            expected[k].clear();
        QCOMPARE(w->PayJnl->model()->row(0).cells, expected);
    }

    void employeesByColumnCount_data() {
        QTest::addColumn<int>("columns");
        QTest::newRow("11 columns") << 11;
        QTest::newRow("12 columns") << 12;
        QTest::newRow("17 columns") << 17;
    }
    void employeesByColumnCount() {
        QFETCH(int, columns);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Emp.ldg"));
        QStringList row;
        // Each value carries its own index, e0 to e16, so a column loaded into the wrong cell
        // shows up in the comparison.
        for (int k = 0; k < 17; ++k)
            row.append(QStringLiteral("e%1").arg(k));
        execOn(path,
               {QStringLiteral("create table Employees (%1)").arg(firstColumns(EmployeeColumns, columns)),
                QStringLiteral("insert into Employees values (%1)").arg(values(row, columns))},
               true);
        openBookFile(path);
        QStringList expected = row;
        for (int k = columns; k < 17; ++k)
            expected[k].clear();
        // Employees are loaded into the shared Personnel instance, not into the window, so the
        // window returned by the open is not needed.
        QCOMPARE(Personnel::instance()->Data->model()->row(0).cells, expected);
    }

    // Rows of six tab-separated fields grow to eight by repeating the last field: a row ending in
    // f gets two more f, and one ending in an empty field gets two more empty ones. A row of seven
    // fields stays as it is.
    void olderTaxRowsWiden() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Tax.ldg"));
        execOn(path,
               {QStringLiteral("create table PayrollTaxes (TaxTables varchar)"),
                QStringLiteral("insert into PayrollTaxes values ('a\tb\tc\td\te\tf')"),
                QStringLiteral("insert into PayrollTaxes values ('a\tb\tc\td\te\t')"),
                QStringLiteral("insert into PayrollTaxes values ('1\t2\t3\t4\t5\t6\t7')")},
               true);
        // A value left in the store must not reach the next book.
        LedgerWindow* w = freshMainWindow();
        // Planted after the window is made and before the load, at the last index and one in the
        // middle, both past the three rows in the file. Indexing a QStringList does not grow it,
        // so Taxes must already hold 22 entries here.
        Personnel::instance()->Taxes[21] = QStringLiteral("stale");
        Personnel::instance()->Taxes[10] = QStringLiteral("stale");
        App::instance()->openFlag = true;
        App::instance()->openData = path;
        w->openFile();
        const QStringList taxes = Personnel::instance()->Taxes;
        QCOMPARE(taxes.size(), 22);
        QCOMPARE(taxes[0], QStringLiteral("a\tb\tc\td\te\tf\tf\tf"));
        QCOMPARE(taxes[1], QStringLiteral("a\tb\tc\td\te\t\t\t"));
        QCOMPARE(taxes[2], QStringLiteral("1\t2\t3\t4\t5\t6\t7"));
        // Covers the planted entries 10 and 21 as well as the slots that had no row.
        for (int i = 3; i < 22; ++i)
            QVERIFY2(taxes[i].isEmpty(), qPrintable(QString::number(i)));
    }

    void singleTaxRateOfOlderFiles_data() {
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("rate");
        QTest::newRow("VAT on") << "VATon"
                                << "VAT Tax-8.25";
        QTest::newRow("VAT off") << "VAToff"
                                 << "Sales Tax-8.25";
        QTest::newRow("no switch") << ""
                                   << "Sales Tax-8.25";
    }
    // Without a SalesTaxes table the single rate comes from the InvoiceAccounts row: its seventh
    // field, 8.25, is the rate, and the eighth picks the label. VATon gives "VAT Tax-8.25"; VAToff
    // or an empty field gives "Sales Tax-8.25".
    void singleTaxRateOfOlderFiles() {
        QFETCH(QString, vat);
        QFETCH(QString, rate);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Vat.ldg"));
        execOn(
            path,
            {QStringLiteral("create table InvoiceAccounts (AccountString varchar)"),
             QStringLiteral("insert into InvoiceAccounts values ('1\t2\t3\t4\t5\t6\t8.25\t%1\t9')").arg(vat)},
            true);
        QCOMPARE(openBookFile(path)->SalesTaxRates, QStringList{rate});
        // With a SalesTaxes table its rows are the choices, even none.
        execOn(path, {QStringLiteral("create table SalesTaxes (SalesTax varchar)")});
        // The InvoiceAccounts row is still in the file, so an empty result proves that the mere
        // presence of the table overrides the old rate.
        QVERIFY(openBookFile(path)->SalesTaxRates.isEmpty());
    }

    // Also covers how single-column tables are split by row order, and what is used when a table
    // has no further rows or is absent.
    void listsDropTheirLeadingBlanks() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Lists.ldg"));
        execOn(path,
               {QStringLiteral("create table Queries (QueryString varchar,QueryField varchar)"),
                QStringLiteral("insert into Queries values ('', '')"),
                QStringLiteral("insert into Queries values ('', 'Acct')"),
                QStringLiteral("insert into Queries values ('Rent', 'Description')"),
                QStringLiteral("insert into Queries values ('', 'Ref')"),
                QStringLiteral("create table Unpaids (UnpaidItem varchar)"),
                QStringLiteral("insert into Unpaids values ('')"),
                QStringLiteral("insert into Unpaids values ('')"),
                QStringLiteral("insert into Unpaids values ('bill 1')"),
                QStringLiteral("insert into Unpaids values ('bill 2')"),
                QStringLiteral("create table PayrollAccounts (AccountString varchar)"),
                QStringLiteral("insert into PayrollAccounts values ('exp')"),
                QStringLiteral("insert into PayrollAccounts values ('acc')"),
                QStringLiteral("insert into PayrollAccounts values ('ignored')"),
                QStringLiteral("create table ChecksToPrint (CheckPrintItem varchar)"),
                QStringLiteral("insert into ChecksToPrint values ('layout')")},
               true);
        LedgerWindow* w = openBookFile(path);
        // Leading rows with an empty QueryString are dropped even if the field is set, as with
        // 'Acct'. The list then starts with one empty entry, and a blank after the first real
        // query is kept, here as "\tRef".
        QCOMPARE(w->queryArray, (QStringList{"", "Rent\tDescription", "\tRef"}));
        QCOMPARE(w->unpaidbills, (QStringList{"", "bill 1", "bill 2"}));
        // Rows are told apart by position: the first is the expense text, the second the accruals,
        // and a third has no effect.
        QCOMPARE(w->PayExpAccts, QStringLiteral("exp"));
        QCOMPARE(w->PayAccruals, QStringLiteral("acc"));
        QCOMPARE(w->checkLayout, QStringLiteral("layout"));
        // The first row is the layout and the rest would be the checks. With none left, the list
        // holds one empty entry rather than being empty; the same goes for paychecks, which have
        // no table here.
        QCOMPARE(w->checkList, QStringList{QString()});
        QVERIFY(w->paycheckLayout.isEmpty());
        QCOMPARE(w->paycheckList, QStringList{QString()});
        // Without a WindowSettings table the window's own layout is taken.
        QCOMPARE(w->windowSettings.count(u'\t'), 8);
    }

    void saveCompletesAnOlderFile() {
        // A file of an older layout lacks tables; the save creates them all.
        TempAppData data;
        const QString path = data.path(QStringLiteral("Partial.ldg"));
        execOn(path,
               {QStringLiteral("create table Cash (%1)").arg(firstColumns(JournalColumns, 10)),
                QStringLiteral("create table Payroll (%1)").arg(firstColumns(PayrollColumns, 20)),
                QStringLiteral("create table Employees (%1)").arg(firstColumns(EmployeeColumns, 12))},
               true);
        LedgerWindow* w = openBookFile(path);
        fillBook(w);
        // Taken before the save, so a change made by saving as well as one made by loading would
        // show in the last comparison.
        const QStringList before = snapshot(w);
        w->SaveFile(w->windowTitle(), false);
        QCOMPARE(tableNamesOf(path).size(), 26);
        QCOMPARE(columnCountOf(path, QStringLiteral("Payroll")), 26);
        QCOMPARE(columnCountOf(path, QStringLiteral("Employees")), 17);
        QCOMPARE(snapshot(openBookFile(path)), before);
    }
};

// The Q_OBJECT class is defined in this .cpp, so the code moc generates for it has to be included
// after the class.
KESTOL_TEST(OlderLayoutTest)
#include "OlderLayoutTest.moc"
