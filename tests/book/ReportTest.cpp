#include "book/Report.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/LedgerQuery.h"
#include "book/QueryTypeAhead.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {
// A journal row: date, description, reference, account, debit, credit, journal code,
// job or memo; the title is the account's.
void addRow(Journal* journal, const QString& date, const QString& description, const QString& ref,
            const QString& account, const QString& debit, const QString& credit, const QString& jnl,
            const QString& memo = {}, bool cleared = false) {
    QStringList cells(journal->cellCount());
    cells[Journal::Date] = date;
    cells[Journal::Description] = description;
    cells[Journal::Ref] = ref;
    cells[Journal::Acct] = account;
    cells[Journal::Debit] = debit;
    cells[Journal::Credit] = credit;
    cells[Journal::Jnl] = jnl;
    cells[Journal::Title] = QStringLiteral("Title ") + account;
    cells[Journal::Seconds] = secondsKey(parseDate(date));
    cells[Journal::Memo] = memo;
    journal->appendRow(ListRow{cells, cleared});
}

void addAccount(Book& book, const QString& number, const QString& title) {
    book.chart->appendRow(ListRow{{number, title, QString(), QString()}, false});
}

// The book the type-ahead looks through: descriptions with hyphens in every journal,
// item rows, descriptions only the Folios journal holds (a line the queries leave out
// and a billed one), one only an undated row holds, jobs and memos with hyphens,
// a paycheck whose cell 10 holds an amount, and a chart with numbers that begin alike.
void typeAheadBook(Book& b) {
    addRow(b.Cash, "3/1/2026", "Office rent", "101", "6000", "500.00", "", "Bank", "J-12");
    addRow(b.Cash, "3/2/2026", "Smith-Jones Co", "102", "1200", "", "80.00", "Bank");
    addRow(b.Cash, "3/3/2026", "office supplies", "103", "6100", "20.00", "", "Bank");
    addRow(b.Sales, "3/4/2026", "Widget-4-25.00", "5001", "4010", "", "100.00", "Sales", "12");
    addRow(b.Sales, "3/4/2026", "Wrench set-2-9.50", "5001", "4020", "", "19.00", "Sales");
    addRow(b.Sales, "3/4/2026", "-2-3.00", "5001", "4010", "", "6.00", "Sales");
    addRow(b.Purchases, "3/5/2026", "Widget-10-5.00", "P1", "5010", "50.00", "", "Purchases");
    addRow(b.Retail, "3/6/2026", "Whistle-1-2.00", "R1", "4010", "", "2.00", "Cash");
    addRow(b.General, "3/7/2026", "OFFICE RENT", "G1", "6000", "5.00", "", "General", "12-B");
    addRow(b.General, "3/7/2026", "Accrual", "G2", "6000", "5.00", "", "Adjusting");
    addRow(b.Folios, "3/8/2026", "Folio only line", "F1", "4010", "", "9.00", "Folios", "Job 9");
    addRow(b.Folios, "3/8/2026", "Billed folio line", "F2", "1200", "9.00", "", "Folios", "F10");
    addRow(b.Cash, "", "Undated only", "104", "6000", "1.00", "", "Bank", "U7");
    QStringList pay(Book::PayrollCells);
    pay[0] = QStringLiteral("3/9/2026");
    pay[1] = QStringLiteral("Ann Lee");
    pay[10] = QStringLiteral("500.00");
    b.PayJnl->appendRow(ListRow{pay, false});
    addAccount(b, "101", "Cash");
    addAccount(b, "4010", "Sales Widgets");
    addAccount(b, "4020", "Sales Wrenches");
    addAccount(b, "41", "Short");
    addAccount(b, "410", "Longer");
    addAccount(b, "5010", "Cost of Widgets");
}
} // namespace

class ReportTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void typeAheadOffersAndQueries_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("queryText");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<QString>("fieldAfter");
        const QStringList none;
        // Descriptions: first spelling met kept, items and hyphenated names offered up to
        // the first "-", Folios never offered but still found.
        QTest::newRow("a letter") << "Description"
                                  << "o" << QStringList{"Office rent", "office supplies"} << "o" << false
                                  << "Description";
        QTest::newRow("a whole description")
            << "Description"
            << "office rent" << QStringList{"Office rent"} << "office rent" << true << "Description";
        QTest::newRow("items by their names")
            << "Description"
            << "W" << QStringList{"Whistle", "Widget", "Wrench set"} << "W" << false << "Description";
        QTest::newRow("an item with its quantity")
            << "Description"
            << "Widget-4" << QStringList{"Widget"} << "Widget-4" << false << "Description";
        QTest::newRow("a name with a hyphen")
            << "Description"
            << "Smith-J" << QStringList{"Smith"} << "Smith-J" << false << "Description";
        QTest::newRow("the part before the hyphen")
            << "Description"
            << "smith" << QStringList{"Smith"} << "smith" << true << "Description";
        // Query only for a value the query lists: not for an unbilled folio line nor for
        // an undated row.
        QTest::newRow("only in a Folios line the query leaves out")
            << "Description"
            << "Folio only line" << none << "Folio only line" << false << "Description";
        QTest::newRow("a billed Folios line")
            << "Description"
            << "Billed folio line" << none << "Billed folio line" << true << "Description";
        QTest::newRow("only in an undated row")
            << "Description"
            << "Undated only" << QStringList{"Undated only"} << "Undated only" << false << "Description";
        QTest::newRow("nothing begins so") << "Description"
                                           << "zebra" << none << "zebra" << false << "Description";
        QTest::newRow("an empty box") << "Description"
                                      << "" << none << "" << false << "Description";
        // Accounts: digits look among the numbers, letters and a lone 0 among the titles;
        // a number queries only the account of exactly that number, a title its own.
        QTest::newRow("a digit") << "Account"
                                 << "4" << QStringList{"Longer", "Sales Widgets", "Sales Wrenches", "Short"}
                                 << "" << false << "Account";
        QTest::newRow("an exact number before longer ones, without rows")
            << "Account"
            << "41" << QStringList{"Longer", "Short"} << "41" << false << "Account";
        QTest::newRow("an account with rows")
            << "Account"
            << "4010" << QStringList{"Sales Widgets"} << "4010" << true << "Account";
        QTest::newRow("letters") << "Account"
                                 << "sales w" << QStringList{"Sales Widgets", "Sales Wrenches"} << "" << false
                                 << "Account";
        QTest::newRow("a chosen title")
            << "Account"
            << "Sales Wrenches" << QStringList{"Sales Wrenches"} << "4020" << true << "Account";
        QTest::newRow("a lone zero") << "Account"
                                     << "0" << none << "" << false << "Account";
        // Journals: the code typed, found among the rows' codes.
        QTest::newRow("a journal code") << "Journal"
                                        << "bank" << none << "bank" << true << "Journal";
        QTest::newRow("a general journal") << "Journal"
                                           << "Adjusting" << none << "Adjusting" << true << "Journal";
        QTest::newRow("part of a code") << "Journal"
                                        << "Ban" << none << "Ban" << false << "Journal";
        // Jobs and memos: offered and queried up to the first "-"; no paycheck amount.
        QTest::newRow("a job's digit") << "Memo/Job#"
                                       << "1" << QStringList{"12"} << "1" << false << "Memo/Job#";
        QTest::newRow("a job with a suffix") << "Memo/Job#"
                                             << "12-B" << QStringList{"12"} << "12" << true << "Memo/Job#";
        QTest::newRow("memos by a letter") << "Memo/Job#"
                                           << "j" << QStringList{"J", "Job 9"} << "j" << true << "Memo/Job#";
        QTest::newRow("a job only an unbilled folio line holds")
            << "Memo/Job#"
            << "Job 9" << QStringList{"Job 9"} << "Job 9" << false << "Memo/Job#";
        QTest::newRow("a billed Folios job") << "Memo/Job#"
                                             << "F10" << QStringList{"F10"} << "F10" << true << "Memo/Job#";
        QTest::newRow("a memo of an undated row")
            << "Memo/Job#"
            << "U7" << QStringList{"U7"} << "U7" << false << "Memo/Job#";
        QTest::newRow("not the payroll journal") << "Memo/Job#"
                                                 << "5" << none << "5" << false << "Memo/Job#";
        // The account detail queries by date; a date query keeps its value.
        QTest::newRow("account detail") << "Account Detail"
                                        << "x" << none << "" << false << "Date";
        QTest::newRow("a month") << "Date"
                                 << "" << none << "Mar" << true << "Date";
    }
    void typeAheadOffersAndQueries() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, offered);
        QFETCH(QString, queryText);
        QFETCH(bool, matches);
        QFETCH(QString, fieldAfter);
        Book b;
        typeAheadBook(b);
        const QueryTypeAhead found = queryTypeAhead(b, field, typed, QStringLiteral("Mar"));
        QCOMPARE(found.offered, offered);
        QCOMPARE(found.queryText, queryText);
        QCOMPARE(found.matches, matches);
        QCOMPARE(found.field, fieldAfter);
        // Query is offered exactly when the query lists something.
        if (!found.queryText.isEmpty() && fieldAfter != u"Date") {
            LedgerQuery q;
            q.field = found.field;
            q.value = found.queryText;
            QCOMPARE(runLedgerQuery(b, q).has_value(), found.matches);
        }
    }

    // The totals of a listing read each amount cell as the number it begins with, so a
    // totals cell with the currency prefix counts nothing, and a row with both amounts
    // counts both.
    void listedTotals_data() {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("job");
        auto row = [](const QString& debit, const QString& credit) {
            return QStringList{"3/1/2026", "Row", "1", "4000", debit, credit, "General"};
        };
        QTest::newRow("debits and a credit")
            << QList<QStringList>{row("100.00", ""), row("50.00", ""), row("", "300.00")} << "$ (150.00)"
            << "$ 150.00";
        QTest::newRow("a job's totals row")
            << QList<QStringList>{row("100.00", ""), row("$ 1,500.00", "$ 9.00")} << "$ 100.00"
            << "$ (100.00)";
        QTest::newRow("both amounts in a row") << QList<QStringList>{row("100.00", "40.00")} << "$ 60.00"
                                               << "$ (60.00)";
        QTest::newRow("grouping") << QList<QStringList>{row("1234.5", ""), row("1000000.00", "")}
                                  << "$ 1,001,234.50"
                                  << "$ (1,001,234.50)";
        QTest::newRow("no rows") << QList<QStringList>{} << "$ 0.00"
                                 << "$ 0.00";
    }
    void listedTotals() {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, cash);
        QFETCH(QString, job);
        QVector<ReportRow> listed;
        for (const QStringList& cells : rows)
            listed.append(ReportRow{cells, false, std::nullopt});
        QCOMPARE(totalText(listedTotal(listed, TotalSense::DebitsMinusCredits), QStringLiteral("$ ")), cash);
        QCOMPARE(totalText(listedTotal(listed, TotalSense::CreditsMinusDebits), QStringLiteral("$ ")), job);
    }

    // The search lists every dated row holding the text in date order, each row carrying
    // its journal and identity, and sets its own name, headings and balance.
    void descriptionSearchListsJournalRows() {
        Book b;
        addRow(b.Cash, "3/5/2024", "Office rent", "9", "601", "50.00", "", "Bank");
        addRow(b.Cash, "3/1/2024", "Rent refund", "8", "601", "", "80.00", "Bank", "", true);
        addRow(b.General, "3/5/2024", "RENT accrual", "10", "601", "5.00", "", "General");
        addRow(b.General, "", "Undated rent", "11", "601", "5.00", "", "General");
        addRow(b.Sales, "3/2/2024", "Widget-1-5.00", "12", "4010", "", "5.00", "Sales");
        addRow(b.Folios, "3/3/2024", "Rental hours", "F7", "4010", "", "30.00", "Folios", "Job 4");
        const Report r =
            descriptionSearch(b, QStringLiteral("rent"), QStringLiteral("Corner Shop"), QStringLiteral("$ "));
        QCOMPARE(r.kind, ReportKind::Search);
        QCOMPARE(r.title, QStringLiteral("Query"));
        QCOMPARE(r.name, QStringLiteral("rent"));
        QCOMPARE(r.exportName(), QStringLiteral("rent"));
        QCOMPARE(r.definition, QStringLiteral("Description:  rent"));
        QCOMPARE(r.company, QStringLiteral("Corner Shop"));
        QCOMPARE(r.headings,
                 (QStringList{"Date", "Description", "Ref", "Acct", "Debit", "Credit", "Jnl", "Title"}));
        QCOMPARE(r.align.value(4), ColumnAlign::Right);
        QCOMPARE(r.align.value(6), ColumnAlign::Left);
        QStringList listed;
        for (const ReportRow& row : r.rows)
            listed.append(row.cells.join(u'|'));
        // Date order; on one date reference "10" before "9".
        QCOMPARE(listed, (QStringList{"3/1/2024|Rent refund|8|601||80.00|Bank|Title 601",
                                      "3/3/2024|Rental hours|F7|4010||30.00|Folios|Title 4010",
                                      "3/5/2024|RENT accrual|10|601|5.00||General|Title 601",
                                      "3/5/2024|Office rent|9|601|50.00||Bank|Title 601"}));
        QCOMPARE(r.rows.at(0).entry->journal, QStringLiteral("Cash"));
        QCOMPARE(r.rows.at(0).entry->row, 1);
        QCOMPARE(r.rows.at(1).entry->journal, QStringLiteral("Folios"));
        QCOMPARE(r.rows.at(3).entry->row, 0);
        QCOMPARE(r.balance, QStringLiteral("$ (55.00)"));
    }

    // A listed journal row finds its posted row again: at its old place, after rows
    // before it went, among identical rows the one listed, and not at all once gone.
    void journalRowFoundAgain() {
        Book b;
        for (int i = 0; i < 3; ++i)
            addRow(b.Cash, "3/1/2026", "Check to Acme", "100", "6000", "25.00", "", "Bank");
        const JournalRowRef third = JournalRowRef::of(*b.Cash, 2);
        QCOMPARE(third.locate(b), 2);
        b.Cash->removeRowAt(0);
        // Its place changed: the first row with the same texts stands for it.
        QCOMPARE(third.locate(b), 0);
        b.Cash->setCell(0, Journal::Debit, QStringLiteral("26.00"));
        b.Cash->setCell(1, Journal::Debit, QStringLiteral("26.00"));
        QCOMPARE(third.locate(b), -1);
        JournalRowRef elsewhere = third;
        elsewhere.journal = QStringLiteral("Payroll");
        QCOMPARE(elsewhere.locate(b), -1);
    }

    // A listed row is no longer its journal row once any text that identifies it
    // changed: the description, the date, the reference, either amount or the code.
    void journalRowChangedIsNotFound_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("text");
        QTest::newRow("description") << int(Journal::Description) << QStringLiteral("Check to Acme Co");
        QTest::newRow("date") << int(Journal::Date) << QStringLiteral("3/2/2026");
        QTest::newRow("date as typed") << int(Journal::Date) << QStringLiteral("03/01/2026");
        QTest::newRow("reference") << int(Journal::Ref) << QStringLiteral("101");
        QTest::newRow("debit") << int(Journal::Debit) << QStringLiteral("25.01");
        QTest::newRow("credit") << int(Journal::Credit) << QStringLiteral("25.00");
        QTest::newRow("journal code") << int(Journal::Jnl) << QStringLiteral("General");
    }
    void journalRowChangedIsNotFound() {
        QFETCH(int, cell);
        QFETCH(QString, text);
        Book b;
        addRow(b.Cash, "3/1/2026", "Check to Acme", "100", "6000", "25.00", "", "Bank");
        const JournalRowRef listed = ReportRow::journalRow(*b.Cash, 0).entry.value();
        QCOMPARE(listed, JournalRowRef::of(*b.Cash, 0));
        QCOMPARE(listed.locate(b), 0);
        // The account and the title are not part of what identifies it.
        b.Cash->setCell(0, Journal::Acct, QStringLiteral("6100"));
        QCOMPARE(listed.locate(b), 0);
        b.Cash->setCell(0, cell, text);
        QCOMPARE(listed.locate(b), -1);
    }

    // Many journal rows listed at once read as each row listed alone, and the rows of one
    // day hold one date text between them.
    void listedRowsShareTheirDays() {
        Book b;
        addRow(b.Cash, "3/1/2026", "Check to Acme", "100", "6000", "25.00", "", "Bank", "J-1", true);
        addRow(b.General, "3/1/2026", "Accrual", "7", "2100", "", "12.50", "General");
        addRow(b.Cash, "03/01/2026", "Typed date", "101", "6000", "1.00", "", "Bank");
        addRow(b.Cash, "3/2/2026", "Next day", "102", "6000", "", "(3.00)", "Bank");
        addRow(b.Cash, "", "Undated", "103", "6000", "2.00", "", "Bank");
        addRow(b.Cash, "3/1/2026", "Same day again", "104", "6000", "4.00", "", "Bank");
        const QList<std::pair<const Journal*, int>> listed{{b.Cash, 0}, {b.General, 0}, {b.Cash, 1},
                                                           {b.Cash, 2}, {b.Cash, 3},    {b.Cash, 4}};
        JournalRowLister lister;
        QVector<ReportRow> rows;
        for (const auto& [journal, row] : listed) {
            rows.append(lister.row(*journal, row));
            QCOMPARE(rows.last(), ReportRow::journalRow(*journal, row));
        }
        QCOMPARE(rows.at(0).cells.at(0), QStringLiteral("3/1/2026"));
        QCOMPARE(rows.at(2).cells.at(0), QStringLiteral("03/01/2026"));
        QCOMPARE(rows.at(4).cells.at(0), QString());
        QVERIFY(rows.at(0).checked);
        QCOMPARE(rows.at(0).cells.at(8), QStringLiteral("J-1"));
        // One text for the first of March, whichever journal its rows are in.
        QCOMPARE(rows.at(1).cells.at(0).constData(), rows.at(0).cells.at(0).constData());
        QCOMPARE(rows.at(5).cells.at(0).constData(), rows.at(0).cells.at(0).constData());
        QVERIFY(rows.at(3).cells.at(0).constData() != rows.at(0).cells.at(0).constData());
    }

    // A statement's address: the last Sales row of the customer that has a street.
    void customerAddressFromTheLastInvoice() {
        Book b;
        auto invoice = [&b](const QString& name, const QString& street, const QString& city) {
            addRow(b.Sales, "3/1/2026", name, "1", "1200", "10.00", "", "Sales");
            b.Sales->setCell(b.Sales->rowCount() - 1, b.Sales->streetCell(), street);
            b.Sales->setCell(b.Sales->rowCount() - 1, b.Sales->cityCell(), city);
        };
        invoice("Acme", "1 First St", "Springfield");
        invoice("Acme", "9 Ninth Ave", "Shelbyville");
        invoice("acme", "", "");
        invoice("Baker", "2 Second St", "Ogdenville");
        const PostalAddress a = customerAddress(*b.Sales, QStringLiteral("Acme"));
        QCOMPARE(a.street, QStringLiteral("9 Ninth Ave"));
        QCOMPARE(a.city, QStringLiteral("Shelbyville"));
        QVERIFY(customerAddress(*b.Sales, QStringLiteral("Carter")).isEmpty());
    }

    // Every kind sets its own title, name, headings, widths and alignments.
    void kindsSetTheirLayout_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("exportName");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<int>>("right");
        QTest::newRow("query") << int(ReportKind::Query) << "Query"
                               << "Query" << 9 << QList<int>{4, 5};
        QTest::newRow("account detail") << int(ReportKind::AccountDetail) << "Account Detail"
                                        << "Account Detail" << 9 << QList<int>{4, 5};
        QTest::newRow("job detail") << int(ReportKind::JobDetail) << "Job Detail"
                                    << "Job Detail" << 9 << QList<int>{4, 5};
        QTest::newRow("payables") << int(ReportKind::Payables) << "Accounts Payable"
                                  << "Payables" << 7 << QList<int>{4, 5, 6};
        QTest::newRow("receivables") << int(ReportKind::Receivables) << "Accounts Receivable"
                                     << "Receivables" << 7 << QList<int>{4, 5, 6};
        QTest::newRow("inventory") << int(ReportKind::InventoryVolume) << "Inventory Volume Detail"
                                   << "Inventory Volume by Customer/Vendor" << 7 << QList<int>{2};
    }
    void kindsSetTheirLayout() {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, exportName);
        QFETCH(int, columns);
        QFETCH(QList<int>, right);
        const Report r = Report::ofKind(ReportKind(kind));
        QCOMPARE(r.title, title);
        QCOMPARE(r.exportName(), exportName);
        QCOMPARE(r.headings.size(), columns);
        QVERIFY(r.widths.size() >= columns);
        QList<int> rightAligned;
        for (int c = 0; c < r.align.size(); ++c)
            if (r.align.at(c) == ColumnAlign::Right) rightAligned.append(c);
        QCOMPARE(rightAligned, right);
    }
};

KESTOL_TEST(ReportTest)
#include "ReportTest.moc"
