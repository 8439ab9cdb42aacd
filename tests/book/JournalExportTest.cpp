/*
 * Checks the export of a book's journals from the user's choice to the written line. Tests that
 * need rows enter them in a fresh Book, pick some with an ExportChoice and let exportRecords turn
 * them into sorted, tab-joined records; exportLines then writes those as tab, comma or SQL lines
 * according to a LineForm. A record starts with journal code, seconds key and Ref, which is also
 * the sort order, while a line starts with the date and has its own column order. Smaller tests
 * call the menu, file name, period and quoting functions directly. The last check runs the SQL in
 * a real database and reads the rows back.
 */
#include "book/JournalExport.h"

#include "book/Book.h"
#include "book/Csv.h"
#include "book/DateText.h"
#include "book/Journal.h"
#include "storage/BookRead.h"
#include "storage/BookWriter.h"
#include "storage/Database.h"
#include "support/BookRows.h"
#include "support/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// Cells are given as one text with a bar between them, so two bars in a row leave a cell empty. In
// these tests the first cell is the date, the third the Ref and the seventh the journal code.
void put(Book& book, const char* list, const QString& cells, bool cleared = false) {
    putCells(book, QString::fromLatin1(list), cells, cleared);
}

// The refs of the records, in order.
QStringList refs(const ExportRecords& records) {
    // Fields are counted from 1: the journal code is field 1, the seconds key field 2, the Ref
    // field 3. The tests give their rows distinct Refs, so this list shows both which rows were
    // taken and their order.
    QStringList out;
    for (const ExportRecord& r : records)
        out.append(r.field(3));
    return out;
}

// The defaults select every period with no date text, so a test that passes only a journal name
// sees the effect of that name alone.
ExportChoice choose(const QString& journal, const QString& period = QStringLiteral("All"),
                    const QString& date = {}) {
    ExportChoice c;
    c.journal = journal;
    c.period = period;
    c.dateText = date;
    return c;
}

// One row of each kind the lines are worked out for: a cleared bank check to "O'Neil,
// Inc", an invoice line with its folio date, a purchase line.
void fillThreeRows(Book& book) {
    // The expected texts in recordsOfEachJournal and lines are spelled out from these three rows,
    // so a changed cell here must be changed there too. The comma and the apostrophe in the payee
    // exercise CSV quoting and SQL quoting in one value.
    put(book, "Cash", "3/5/2026|O'Neil, Inc|1001|6100|125.50||Bank|Rent||March|12 Main St", true);
    put(book, "Sales", "3/6/2026|Widget-2-5.00|101|4000||10.00|Sales|Sales|10.00|J9|3/1/2026");
    put(book, "Purchases", "3/7/2026|Bolts|P7|5100|2.50||Purchases|Supplies||memo|Street");
}
} // namespace

// Qt Test runs the private slots as tests: a slot X_data fills a table and X then runs once for
// each of its rows. The name and type in addColumn must match those in QFETCH, or the fetch fails
// at run time. The class has no fields, so no test depends on what another one left behind.
class JournalExportTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // ------------------------------------------------------------ the journal menu

    void journalMenu_data() {
        QTest::addColumn<QStringList>("codes"); // of the General rows, in order
        QTest::addColumn<QStringList>("added"); // after "Folios"
        QTest::newRow("no general rows") << QStringList{} << QStringList{};
        // Seven rows give three added names: the second "General" and the lower-case "general" are
        // duplicates, "Invoices" is already a fixed name, and the empty code gives no entry.
        QTest::newRow("each code once, in the order of its first row")
            << QStringList{"General", "Payroll", "General", "Invoices", "", "general", "Trial Balance"}
            << QStringList{"General", "Payroll", "Trial Balance"};
        // The comparison with the fixed names ignores letter case too, so "folios" adds nothing
        // beside "Folios".
        QTest::newRow("a fixed name is not repeated")
            << QStringList{"Bank", "folios", "Adjusting"} << QStringList{"Adjusting"};
    }
    void journalMenu() {
        QFETCH(QStringList, codes);
        QFETCH(QStringList, added);
        Book book;
        // One row is entered for each code, in list order, so the order of the codes is the order
        // of their first rows.
        for (const QString& code : codes)
            put(book, "General", QStringLiteral("1/2/2026|x|1|6100|1.00||") + code);
        // The five fixed names come first, and stay in the menu even when the General list is
        // empty.
        QCOMPARE(exportJournalNames(*book.General),
                 QStringList({"Bank", "Invoices", "Purchases", "Cash Receipts", "Folios"}) + added);
    }

    void preselection_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("name");
        QTest::newRow("bank") << "Cash"
                              << "Bank";
        QTest::newRow("invoices") << "Sales"
                                  << "Invoices";
        QTest::newRow("cash receipts") << "Retail"
                                       << "Cash Receipts";
        QTest::newRow("purchases") << "Purchases"
                                   << "Purchases";
        QTest::newRow("folios") << "Folios"
                                << "Folios";
        // A list without a fixed menu name gives an empty text, so a caller must expect that no
        // journal is preselected.
        QTest::newRow("general") << "General" << QString();
        QTest::newRow("payroll") << "PayJnl" << QString();
    }
    void preselection() {
        QFETCH(QString, list);
        QFETCH(QString, name);
        QCOMPARE(exportJournalOf(list), name);
    }

    // ------------------------------------------------------------ selection

    void journalChoice_data() {
        QTest::addColumn<QString>("journal");
        // This column holds the expected Refs. For "All", the rows come sorted by code, not by
        // list: R1 stands under "Cash" and so comes between "Bank" and "Folios", and P1 comes
        // before PG, which has the same code and day.
        QTest::addColumn<QStringList>("refs");
        // Ordered by code: the empty one first.
        QTest::newRow("all") << "All" << QStringList{"E1", "B1", "R1", "F1", "G1", "P1", "PG", "S1", "T1"};
        QTest::newRow("bank") << "Bank" << QStringList{"B1"};
        QTest::newRow("invoices") << "Invoices" << QStringList{"S1"};
        QTest::newRow("cash receipts") << "Cash Receipts" << QStringList{"R1"};
        QTest::newRow("folios") << "Folios" << QStringList{"F1"};
        // A purchases row or general row is taken by its own code.
        QTest::newRow("purchases") << "Purchases" << QStringList{"P1", "PG"};
        QTest::newRow("general") << "General" << QStringList{"G1"};
        // The journal name matches the code "Trial Balance" whatever its letter case.
        QTest::newRow("a general journal") << "trial balance" << QStringList{"T1"};
        // An empty name is not the same as "All": it matches just the row whose code cell is
        // empty.
        QTest::newRow("no name: only rows without a code") << QString() << QStringList{"E1"};
    }
    void journalChoice() {
        QFETCH(QString, journal);
        QFETCH(QStringList, refs);
        Book book;
        put(book, "Cash", "1/2/2026|a|B1|1010|1.00||Bank");
        // Menu names and stored codes differ for two journals: "Invoices" selects the code
        // "Sales", and "Cash Receipts" selects the code "Cash".
        put(book, "Sales", "1/2/2026|a|S1|4000||1.00|Sales");
        put(book, "Purchases", "1/2/2026|a|P1|5000|1.00||Purchases");
        put(book, "Retail", "1/2/2026|a|R1|4000||1.00|Cash");
        put(book, "Folios", "1/2/2026|a|F1|4100||1.00|Folios");
        put(book, "General", "1/2/2026|a|G1|6100|1.00||General");
        put(book, "General", "1/2/2026|a|T1|6100|1.00||Trial Balance");
        // This row sits in the General list but has the code "Purchases", so it belongs to the
        // Purchases export and must be absent from the "General" one.
        put(book, "General", "1/2/2026|a|PG|6100|1.00||Purchases");
        put(book, "General", "1/2/2026|a|E1|6100|1.00||");
        // The fetched variable refs hides the helper function of that name, so the call needs the
        // leading colons.
        QCOMPARE(::refs(exportRecords(book, choose(journal))), refs);
        QVERIFY(!choose(journal).payrollOnly());
        QVERIFY(choose(QStringLiteral("Payroll")).payrollOnly());
    }

    void period_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("refs");
        // The undated row passes only when the period is "All". It has no seconds key and
        // therefore sorts ahead of the dated rows.
        QTest::newRow("all, the undated row too")
            << "All" << QString() << QStringList{"U", "1", "2", "3", "4", "5"};
        QTest::newRow("on a day") << "On"
                                  << "3/15/2025" << QStringList{"2"};
        QTest::newRow("on a day, another spelling") << "On"
                                                    << "03/15/25" << QStringList{"2"};
        // The start day is included: row 2, dated 3/15/2025, is taken along with the later ones,
        // and row 1 of 3/1/2025 is not.
        QTest::newRow("after: the day and later") << "After"
                                                  << "3/15/2025" << QStringList{"2", "3", "4", "5"};
        // A month name ignores the year, so rows 1 and 2 of March 2025 and row 4 of 3/31/2026 are
        // all taken. Row 5, a day later, falls in April and is left out.
        QTest::newRow("Mar of every year") << "Mar" << QString() << QStringList{"1", "2", "4"};
        QTest::newRow("Mar, the date field not read") << "Mar"
                                                      << "no date" << QStringList{"1", "2", "4"};
        QTest::newRow("Dec") << "Dec" << QString() << QStringList{"3"};
        QTest::newRow("a month without rows") << "Jul" << QString() << QStringList{};
        // An unknown word selects nothing instead of falling back to "All", and it is not reported
        // as an unreadable date either.
        QTest::newRow("any other word") << "Someday" << QString() << QStringList{};
    }
    void period() {
        QFETCH(QString, word);
        QFETCH(QString, date);
        QFETCH(QStringList, refs);
        Book book;
        put(book, "General", "3/1/2025|a|1|6100|1.00||General");
        put(book, "General", "3/15/2025|a|2|6100|1.00||General");
        put(book, "General", "12/31/2025|a|3|6100|1.00||General");
        put(book, "General", "3/31/2026|a|4|6100|1.00||General");
        put(book, "General", "4/1/2026|a|5|6100|1.00||General");
        put(book, "General", "sometime|a|U|6100|1.00||General");
        const ExportChoice c = choose(QStringLiteral("All"), word, date);
        QVERIFY(!c.exportPeriod().dateUnreadable());
        QCOMPARE(::refs(exportRecords(book, c)), refs);
    }

    void unreadableDateIsRefused_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("refused");
        QTest::newRow("on, no date") << "On"
                                     << "" << true;
        QTest::newRow("after, not a date") << "After"
                                           << "13/45/2026" << true;
        QTest::newRow("on, a date") << "On"
                                    << "3/15/2026" << false;
        QTest::newRow("a month does not read it") << "Mar"
                                                  << "x" << false;
        QTest::newRow("all does not read it") << "All"
                                              << "x" << false;
    }
    void unreadableDateIsRefused() {
        QFETCH(QString, word);
        QFETCH(QString, date);
        QFETCH(bool, refused);
        // The date text matters only for "On" and "After". With a month or "All" it is not read,
        // so even "x" is no reason to refuse.
        const ExportPeriod period(word, date);
        QCOMPARE(period.dateUnreadable(), refused);
        // A refused period selects no row, not even one with a well-formed date, so a caller that
        // goes on regardless gets an empty export rather than a full one.
        if (refused) QVERIFY(!period.selectsText(u"3/15/2026"));
    }

    // ------------------------------------------------------------ records

    void recordsOfEachJournal() {
        Book book;
        fillThreeRows(book);
        put(book, "Cash", "3/8/2026|Deposit|D1|1010||40.00|Bank|Cash||");
        put(book, "Sales", "3/9/2026|Widget|102|4000||5.00|Sales|Sales|5.00||");
        put(book, "Retail", "3/9/2026|Cash sale|R1|4000||3.00|Cash|Sales|3.00|m|Street");
        const QString s = QChar(u'\t');
        const ExportRecords records = exportRecords(book, choose(QStringLiteral("All")));
        QStringList texts;
        // Dropping the first two parts, the code and the seconds key, makes the shown text begin
        // at the Ref. The number in brackets is the full field count: the first check shows ten
        // parts and counts 12.
        for (const ExportRecord& r : records)
            texts.append(r.text().split(u'\t').mid(2).join(u'|') + QStringLiteral(" (%1)").arg(r.count()));
        QCOMPARE(texts, (QStringList{
                            // Bank: the cleared flag last.
                            "1001|3/5/2026|O'Neil, Inc|6100|125.50||Rent||March|true (12)",
                            "D1|3/8/2026|Deposit|1010||40.00|Cash|||false (12)",
                            // Cash receipts, purchases: eleven fields; the street is not taken.
                            "R1|3/9/2026|Cash sale|4000||3.00|Sales|3.00|m (11)",
                            "P7|3/7/2026|Bolts|5100|2.50||Supplies||memo (11)",
                            // Invoices: the folio date last, an empty one kept as a field.
                            "101|3/6/2026|Widget-2-5.00|4000||10.00|Sales|10.00|J9|3/1/2026 (12)",
                            "102|3/9/2026|Widget|4000||5.00|Sales|5.00|| (12)",
                        }));
        // The journal code and the seconds key lead each record.
        QCOMPARE(records.front().field(1), QStringLiteral("Bank"));
        QCOMPARE(records.front().field(2), secondsKey(QDate(2026, 3, 5)));
        // Invoice 102 has no folio date, so its text must end in a tab. Without that last empty
        // field the record would have 11 fields, like a receipt or a purchase.
        QVERIFY(records.back().text().endsWith(s));
        // Record 2 is the cash receipt, with 11 fields. Asking for field 12 gives an empty text,
        // so reading past the end is allowed.
        QCOMPARE(records[2].field(12), QString());
    }

    // Codes read from a file share their memory with other texts of their journal: the
    // order is the same as for the book as it was entered.
    void orderAcrossJournals_data() {
        QTest::addColumn<bool>("readBack");
        QTest::newRow("as entered") << false;
        QTest::newRow("read back from its file") << true;
    }
    void orderAcrossJournals() {
        QFETCH(bool, readBack);
        Book book;
        // Appended out of order; the sort groups by code, then the seconds key, then Ref.
        put(book, "Sales", "1/1/2026|a|S1|4000||1.00|Sales");
        put(book, "General", "2/1/2026|a|G2|6100|1.00||General");
        put(book, "General", "1/1/2026|a|G1|6100|1.00||General");
        put(book, "Purchases", "1/1/2026|a|P1|5000|1.00||Purchases");
        put(book, "Folios", "1/1/2026|a|F1|4100||1.00|Folios");
        put(book, "Retail", "1/5/2026|a|R2|4000||1.00|Cash");
        // This row is in the Cash list but has the code "Cash", so it sorts among the Retail rows:
        // R2 of 1/5 comes before D1 of 1/9.
        put(book, "Cash", "1/9/2026|Deposit|D1|1010||1.00|Cash");
        put(book, "Cash", "1/3/2026|a|9|1010|1.00||Bank");
        put(book, "Cash", "1/3/2026|a|10|1010|1.00||Bank");
        // Codes are grouped without regard to letter case. "bank" joins "Bank", and its date of
        // 1/2 puts Ref 11 at the very front; a case-sensitive sort would place it after "Sales".
        put(book, "Cash", "1/2/2026|a|11|1010|1.00||bank");
        put(book, "Cash", "1/20/2026|a|12|1010|1.00||Bank");
        QTemporaryDir dir;
        Book read;
        // The book takes a round trip through a file, and the same order is then expected of the
        // copy. Without the round trip the second book stays empty and is not used.
        if (readBack) {
            const QString path = dir.filePath(QStringLiteral("Export.ldg"));
            QString error;
            QVERIFY2(storage::writeBookFile(book, path, QString(), QString(), &error), qPrintable(error));
            Database db;
            QVERIFY(db.open(path));
            QVERIFY2(storage::readBook(db, read, &error), qPrintable(error));
        }
        // Ref decides only between rows of the same code and day, and it is compared as text: "10"
        // comes before "9" on 1/3, while "12" follows both because its day is 1/20.
        QCOMPARE(refs(exportRecords(readBack ? read : book, choose(QStringLiteral("All")))),
                 (QStringList{"11", "10", "9", "12", "R2", "D1", "F1", "G1", "G2", "P1", "S1"}));
    }

    // Within one code and one day: Ref in text order, letter case ignored and then not;
    // a row without a date (no seconds key) first, a seconds cell that is no key last.
    void orderWithinADay() {
        Book book;
        // Refs are compared character by character, not as numbers: 12345, then 123456, then
        // 12346. "A" and "a" are equal until the case-sensitive second step puts the capital
        // first, and "b" comes before "B1" because it is the shorter of two texts that otherwise
        // match.
        for (const char* ref : {"b", "12346", "A", "12345", "a", "123456", "B1"})
            put(book, "General", QStringLiteral("1/3/2026|x|%1|6100|1.00||General").arg(QLatin1String(ref)));
        put(book, "General", "undated|x|U|6100|1.00||General");
        put(book, "General", "1/3/2026|x|K|6100|1.00||General");
        // Overwrites the seconds cell of the row just entered, so row K must stay the last one
        // put. Its date cell is still a valid day, which shows that the order follows the stored
        // key and not the date text.
        book.General->setCell(book.General->rowCount() - 1, Journal::Seconds, QStringLiteral("later"));
        QCOMPARE(refs(exportRecords(book, choose(QStringLiteral("General")))),
                 (QStringList{"U", "12345", "123456", "12346", "A", "a", "b", "B1", "K"}));
    }

    // ------------------------------------------------------------ the file

    void fileNames_data() {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("all journals") << "All" << int(ExportFormat::Text) << "Ledger.txt";
        // Two choices have a file name of their own, "Ledger" for all journals and "Check
        // Register" for the bank. The other names here are used as they are, and an empty one
        // leaves just the extension.
        QTest::newRow("bank") << "Bank" << int(ExportFormat::Csv) << "Check Register.csv";
        QTest::newRow("cash receipts") << "Cash Receipts" << int(ExportFormat::Sql) << "Cash Receipts.sql";
        QTest::newRow("invoices") << "Invoices" << int(ExportFormat::Csv) << "Invoices.csv";
        QTest::newRow("a general journal") << "General" << int(ExportFormat::Sql) << "General.sql";
        QTest::newRow("no journal name") << QString() << int(ExportFormat::Text) << ".txt";
    }
    void fileNames() {
        QFETCH(QString, journal);
        // The column holds a plain int, so the enum is cast when the table is filled and cast back
        // for the call. QFETCH has to name the type of the column.
        QFETCH(int, format);
        QFETCH(QString, name);
        QCOMPARE(exportFileName(journal, ExportFormat(format)), name);
    }

    void lines_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("space");
        QTest::addColumn<QStringList>("lines");
        // The lines follow the code order Bank, Purchases, Sales. The seventh value depends on the
        // journal: "true" for the cleared check, empty for the purchase, the folio date for the
        // invoice. The invoice line then repeats that date at its end and so has twelve values
        // where the others have eleven.
        QTest::newRow("tab")
            << int(ExportFormat::Text) << false
            << QStringList{
                   "3/5/2026\tO'Neil, Inc\t1001\t6100\t125.50\t\ttrue\tBank\tRent\t\tMarch",
                   "3/7/2026\tBolts\tP7\t5100\t2.50\t\t\tPurchases\tSupplies\t\tmemo",
                   "3/6/2026\tWidget-2-5.00\t101\t4000\t\t10.00\t3/1/2026\tSales\tSales\t10.00\tJ9\t"
                   "3/1/2026",
               };
        // Only a value that needs it is quoted: the payee with the comma gets quotes, and empty
        // values stay bare between two commas.
        QTest::newRow("comma")
            << int(ExportFormat::Csv) << false
            << QStringList{
                   "3/5/2026,\"O'Neil, Inc\",1001,6100,125.50,,true,Bank,Rent,,March",
                   "3/7/2026,Bolts,P7,5100,2.50,,,Purchases,Supplies,,memo",
                   "3/6/2026,Widget-2-5.00,101,4000,,10.00,3/1/2026,Sales,Sales,10.00,J9,3/1/2026",
               };
        // The SQL form leaves out the repeated folio date at the end of the invoice, so each
        // statement has the leading 0 and eleven values. A table of twelve columns can then take
        // every journal.
        QTest::newRow("sql")
            << int(ExportFormat::Sql) << false
            << QStringList{
                   "INSERT INTO \"My Books\" VALUES (0, '3/5/2026','O''Neil, "
                   "Inc','1001','6100','125.50','','true','Bank','Rent','','March');",
                   "INSERT INTO \"My Books\" VALUES (0, "
                   "'3/7/2026','Bolts','P7','5100','2.50','','','Purchases','Supplies','','memo');",
                   "INSERT INTO \"My Books\" VALUES (0, "
                   "'3/6/2026','Widget-2-5.00','101','4000','','10.00','3/1/2026','Sales','Sales','10."
                   "00','J9');",
               };
        // The setting affects the separators between the quoted values. The blank after the
        // leading 0 is there in both forms, and the one in "O''Neil, Inc" is part of the value.
        QTest::newRow("sql, space after commas")
            << int(ExportFormat::Sql) << true
            << QStringList{
                   "INSERT INTO \"My Books\" VALUES (0, '3/5/2026', 'O''Neil, Inc', '1001', '6100', "
                   "'125.50', '', "
                   "'true', 'Bank', 'Rent', '', 'March');",
                   "INSERT INTO \"My Books\" VALUES (0, '3/7/2026', 'Bolts', 'P7', '5100', '2.50', '', '', "
                   "'Purchases', 'Supplies', '', 'memo');",
                   "INSERT INTO \"My Books\" VALUES (0, '3/6/2026', 'Widget-2-5.00', '101', '4000', '', "
                   "'10.00', "
                   "'3/1/2026', 'Sales', 'Sales', '10.00', 'J9');",
               };
    }
    void lines() {
        QFETCH(int, format);
        QFETCH(bool, space);
        QFETCH(QStringList, lines);
        Book book;
        fillThreeRows(book);
        LineForm form;
        form.format = ExportFormat(format);
        form.table = QStringLiteral("My Books");
        form.spaceAfterComma = space;
        QCOMPARE(exportLines(exportRecords(book, choose(QStringLiteral("All"))), form), lines);
    }

    void lineWriters_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("sql");
        // SQL doubles the single quote and leaves double quotes and backslashes alone, so the
        // backslash at the end of a value does not hide the closing quote. The tab form quotes
        // nothing.
        QTest::newRow("quotes and a backslash")
            << QStringList{"O'Neil, Inc", "a \"b\"", "C:\\dir\\"} << "O'Neil, Inc\ta \"b\"\tC:\\dir\\"
            << "INSERT INTO \"t\" VALUES (0, 'O''Neil, Inc','a \"b\"','C:\\dir\\');";
        // A break or tab inside a value would start a new line or column in the tab form. Each
        // such character becomes one blank, so a carriage return with a line feed gives two.
        QTest::newRow("breaks and tabs become blanks")
            << QStringList{"two\nlines", "a\tb", "cr\r\nlf"} << "two lines\ta b\tcr  lf"
            << "INSERT INTO \"t\" VALUES (0, 'two lines','a b','cr  lf');";
        // The bell character stays in the tab form but becomes a blank in SQL. The empty second
        // value still gets its separator, which is why the tab line ends in a tab.
        QTest::newRow("other control characters in SQL")
            << QStringList{QStringLiteral("bell\a"), ""} << QStringLiteral("bell\a\t")
            << "INSERT INTO \"t\" VALUES (0, 'bell ','');";
    }
    void lineWriters() {
        QFETCH(QStringList, values);
        QFETCH(QString, tab);
        QFETCH(QString, sql);
        QCOMPARE(exportLine(LineForm{ExportFormat::Text, {}, false}, values), tab);
        QCOMPARE(exportLine(LineForm{ExportFormat::Sql, QStringLiteral("t"), false}, values), sql);
        // A comma line reads back, every value in its place.
        const QList<CsvRecord> read =
            splitCsvRecords(exportLine(LineForm{ExportFormat::Csv, {}, false}, values).split(u'\n'));
        // The comma form keeps breaks inside a value instead of turning them into blanks. The line
        // was split at each line feed first, so "two\nlines" arrives in two pieces that the reader
        // must join again into one record.
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.front().line.fields, values);
    }

    void tableNameIsAnIdentifier() {
        // Identifiers stand in double quotes and literals in single quotes; each doubles its own
        // quote character inside. A break in a table name becomes a blank, as it does in a value.
        QCOMPARE(sqlIdentifier(u"my \"big\" table"), QStringLiteral("\"my \"\"big\"\" table\""));
        QCOMPARE(sqlIdentifier(u"a\nb"), QStringLiteral("\"a b\""));
        QCOMPARE(sqlLiteral(u"it's"), QStringLiteral("'it''s'"));
    }

    // The statements load into a table of twelve columns and give back every value.
    void sqlLoads() {
        Book book;
        fillThreeRows(book);
        // Puts quotes, commas and backslashes where they could end a literal early: a value that
        // is a lone backslash, one that is a lone apostrophe, and a description ending in a
        // backslash.
        put(book, "General",
            "3/9/2026|Say \"hi\", it's C:\\temp\\|G'1|6100|1.00||General|Quote \"\"|\\|a,b|'");
        put(book, "General", QStringLiteral("3/10/2026|two\nlines|G2|6100|||General|\t|||"));
        const ExportRecords records = exportRecords(book, choose(QStringLiteral("All")));
        const QString table = QStringLiteral("my \"big\" table");
        for (bool space : {false, true}) {
            const QStringList lines = exportLines(records, LineForm{ExportFormat::Sql, table, space});
            // Each pass has its own directory, so the table can be created again. Locals are
            // destroyed in reverse order, so the statement and the database object are gone before
            // the directory deletes its files.
            QTemporaryDir dir;
            Database db;
            QVERIFY(db.open(dir.filePath(QStringLiteral("load.db")), true));
            // The columns have no declared type, so SQLite converts nothing: '125.50' stays text
            // and keeps its last zero, which a numeric column would drop.
            QVERIFY2(db.exec(QStringLiteral("CREATE TABLE ") + sqlIdentifier(table) +
                             QStringLiteral(" (n, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11)")),
                     qPrintable(db.lastError()));
            // All statements run in one call, which relies on each of them ending in its own
            // semicolon.
            QVERIFY2(db.exec(lines.join(u'\n')), qPrintable(db.lastError()));
            // Rows inserted into a new table get rising rowids, so this order is the order of the
            // records and row i can be compared with record i.
            Statement read = db.prepare(QStringLiteral("SELECT * FROM ") + sqlIdentifier(table) +
                                        QStringLiteral(" ORDER BY rowid"));
            std::size_t i = 0;
            while (read.next()) {
                // Stops before records[i] is read out of range if the table holds more rows than
                // there are records. The comparison after the loop catches the opposite case, too
                // few rows.
                QVERIFY(i < records.size());
                QCOMPARE(read.columnCount(), 12);
                QCOMPARE(read.integer(0), qint64(0));
                QStringList expected = exportValues(records[i], ExportFormat::Sql);
                // The SQL writer turns control characters into blanks, so the expected values need
                // the same change. The tab and the line break in the row G2 depend on it.
                for (QString& v : expected)
                    for (QChar& c : v)
                        if (c.category() == QChar::Other_Control) c = u' ';
                QStringList got;
                // Column 0 holds the constant 0 and was checked above. The other eleven must equal
                // the whole list of values, so a record giving ten or twelve values for SQL would
                // fail here.
                for (int col = 1; col < 12; ++col)
                    got.append(read.text(col));
                QCOMPARE(got, expected);
                ++i;
            }
            QCOMPARE(i, records.size());
        }
    }
};
// The class uses Q_OBJECT inside a source file, so the code moc generates for it is included
// below, after the full class definition.
KESTOL_TEST(JournalExportTest)

#include "JournalExportTest.moc"
