/*
 * Runs the bank reconcilement, job detail, payables and receivables reports, mostly through the
 * main window's menu commands, and compares what they show on screen or print to a PDF. The option
 * dialogs are modal, so a test queues its answer with answer or askStatements before it issues the
 * command, and the queued action then works the dialog while the command is still running.
 * Summaries appear in the Financials window, a single account or job in ReportWindow, and refusals
 * in FindMessage or ReportError. Each test starts on a fresh book, and cleanup fails it if a
 * queued answer was never used.
 */
#include "ReportFixture.h"

#include "reports/AccountQueries.h"
#include "reports/ReportWindow.h"
#include "support/BookRows.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {
// A shop with customers on the receivables account 1200 and vendors on the payables
// account 2100; in March 2024 Acme, Baker and Carter owe, Dunn does not. A customer and
// a vendor are named "All".
LedgerWindow* shopBook() {
    LedgerWindow* main = LedgerWindow::instance();
    // Both settings are tab-separated, and the second field is the account whose rows the reports
    // gather: 1200 for customers, 2100 for vendors.
    main->InvoiceAccts = QStringLiteral("400\t1200\t4000");
    main->PurchaseAccts = QStringLiteral("5000\t2100\t5100");
    // The report windows show the first tab-separated field, the company name, on their company
    // line.
    main->entityData = QStringLiteral("Corner Shop\t1 Main St\tSpringfield\t555-0100");
    // The statements dialog is given a month only, so the working year has to match the rows'
    // dates: month 3 finds these rows because the year is 2024.
    main->selectedYear = 2024;
    // The fields are journal, date, description, reference, account, debit and credit; the ninth,
    // empty here, is the job. Carter is posted before Acme, so a report in name order cannot owe
    // that order to the posting. The latest date, 3/10/2024, is the one the reports carry in their
    // titles. Only the last row ends in x, and it alone makes up the balance per bank.
    putRows(main->book(),
            {"Sales|3/2/2024|Carter|5003|1200|30.00", "Sales|3/1/2024|Acme|5001|1200|1500.00",
             "Sales|3/1/2024|Baker|5002|1200|20.00", "Cash|3/9/2024|Baker|7|1200||5.00",
             "Sales|3/3/2024|Dunn|5004|1200|40.00", "Cash|3/4/2024|Dunn|8|1200||40.00",
             "General|3/5/2024|All|G1|1200|12.00", "Purchases|3/6/2024|Paper Mill|P1|2100||600.00",
             "Cash|3/7/2024|Paper Mill|101|2100|250.00", "Cash|3/8/2024|All|102|2100|25.00",
             "Cash|3/10/2024|Deposit|9|4000||80.00|||Bank|x"});
    return main;
}

// setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so the
// signal is emitted by hand and the dialog reacts as it would to a click. A name missing from the
// list fails the test.
void pick(QWidget* dialog, const QString& name) {
    auto* popup = childAs<QComboBox>(dialog, QStringLiteral("PopupMenu2"));
    const int row = popup->findText(name);
    QVERIFY2(row >= 0, qPrintable(name));
    popup->setCurrentIndex(row);
    Q_EMIT popup->activated(row);
}

// Answers the next option dialog: clicks the controls named in `script` (";"-separated),
// "pick NAME" choosing a name of its list.
void answer(const QString& script) {
    // The lambda holds its own copy of the script because it runs later, when the dialog is up.
    // Steps run from left to right, so the button that ends the dialog comes last:
    // "RadioButton2;pick All;ReportButton" clicks the option, strips the five characters of "pick
    // " to choose All, then asks for the report.
    whenModal([script](QWidget* d) {
        for (const QString& step : script.split(u';'))
            step.startsWith(u"pick ") ? pick(d, step.mid(5)) : click(d, step);
    });
}

// Answers the next receivables dialog: the statements of `month` of the working year.
void askStatements(int month) {
    // Months count from 1 here and rows of the list from 0, so 3 selects row 2, March. The month
    // is set between the choice of statements and the button that starts them.
    whenModal([month](QWidget* d) {
        click(d, QStringLiteral("Statements"));
        childAs<QComboBox>(d, QStringLiteral("selectMonth"))->setCurrentIndex(month - 1);
        click(d, QStringLiteral("ReportBtn"));
    });
}

// Reads the cells from the list's model. In the expected rows a row ends at its last filled cell,
// so a blank row is "" and an account's heading is "6000|Title of 6000".
QStringList reportRows(ReportWindow* w) {
    QStringList rows;
    for (int r = 0; r < w->ReportList->rowCount(); ++r)
        rows.append(joinedRow(w->ReportList->model()->row(r).cells));
    return rows;
}
} // namespace

class AccountReportsRunTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test calls init and cleanup around each row of a data table too, so no row sees the book
    // that the one before it filled.
    void init() { freshBook(); }
    void cleanup() {
        // An answer still waiting means that the dialog a test counted on never came up. This must
        // be read before clearModalActions empties the queue.
        QCOMPARE(pendingModalActions(), 0);
        clearModalActions();
        closeAllButTheMainWindow();
        // Running the event loop lets the closing finish, so that existing() finds no window of
        // this test in the next one.
        spin();
    }

    // ------------------------------------------------------------ bank reconcilement

    void reconcilementFromTheMenu() {
        LedgerWindow* main = shopBook();
        QVERIFY(main->handleMenu(QStringLiteral("ReportBankReconcilement")));
        Financials* f = Financials::existing();
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Bank Reconcilement"));
        QCOMPARE(f->TheReport, QStringLiteral("Bank Reconcilement"));
        QCOMPARE(f->EntityField->text(), QStringLiteral("Corner Shop"));
        // The title takes the date of the latest row and not today's, so the result does not
        // depend on the day the test runs.
        QCOMPARE(f->ReportName->text(), QStringLiteral("Bank Reconcilement:  3/10/2024"));
        QCOMPARE(f->Statement->headings(), (QStringList{"Date", "Description", "Ref", " ", " "}));
        const QStringList rows = statementRows(f);
        QCOMPARE(rows.value(1), QStringLiteral("|Balance per Bank:|||$ 80.00"));
        // The bank rows received 5.00, 40.00 and 80.00 and paid out 250.00 and 25.00, which leaves
        // 125.00 - 275.00 = (150.00). A credit on the row's account is money into the bank, a
        // debit money out.
        QCOMPARE(rows.last(), QStringLiteral("|Balance per Books|||$ (150.00)"));
        // A second run lists the same, nothing carried over.
        QVERIFY(main->handleMenu(QStringLiteral("ReportBankReconcilement")));
        QCOMPARE(statementRows(f), rows);
    }

    // The printout keeps a long date clear of its description, whatever face prints it.
    void reconcilementPrintout() {
        LedgerWindow* main = shopBook();
        // With two digits for both month and day, this date is as long as a date in this form
        // gets, which makes it the hard case for the date column.
        putRows(main->book(), {"Cash|12/19/2024|Zed's Garage|10|4000||393.89"});
        main->bankReconcilement();
        // The folder, the PDF target and the dialog stub have to be in place before the button is
        // clicked, or the printout would go elsewhere.
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("reconcilement.pdf")));
        PrintDialogStub dialog;
        click(Financials::existing(), QStringLiteral("PrintButton"));
        QCOMPARE(dialog.shown, 1);
        const QString text = pdf.text();
        // The pattern asks for at least one space between the columns; a date that ran into its
        // description would not match.
        QVERIFY(
            text.contains(QRegularExpression(QStringLiteral(R"(12/19/2024 +Zed's Garage +10 +\$ 393\.89)"))));
        // The new row adds 393.89 to the (150.00) of the shop's book: 243.89.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral(R"(Balance per Books +\$ 243\.89)"))));
    }

    void reconcilementOfAnEmptyBankJournal() {
        LedgerWindow* main = LedgerWindow::instance();
        // The book is not empty, but its one row is in the General journal. The reconcilement
        // works from the Cash journal and answers as it would for a new file.
        putRows(main->book(), {"General|3/5/2024|Accrual|G1|601|5.00"});
        QVERIFY(main->handleMenu(QStringLiteral("ReportBankReconcilement")));
        QVERIFY(FindMessage::existing() && FindMessage::existing()->isVisible());
        QCOMPARE(FindMessage::existing()->StaticText1->text(),
                 QStringLiteral("This file is new and no transactions have been added to it."));
        QVERIFY(!Financials::existing());
    }

    // ------------------------------------------------------------ job detail

    // The job detail shows its progress under the setting and closes it; a job no row
    // carries has nothing to report; an empty book is only said to be new.
    void jobDetailRuns_data() {
        QTest::addColumn<bool>("emptyBook");
        QTest::addColumn<QString>("job");
        // Windows are listed in the order in which they appear, so Progress has to come before the
        // report or the error.
        QTest::addColumn<QStringList>("windows");
        QTest::newRow("a job") << false << "12" << QStringList{"Progress", "ReportWindow"};
        QTest::newRow("a job no row carries") << false << "99" << QStringList{"Progress", "ReportError"};
        QTest::newRow("an empty book") << true << "12" << QStringList{"FindMessage"};
    }
    void jobDetailRuns() {
        QFETCH(bool, emptyBook);
        QFETCH(QString, job);
        QFETCH(QStringList, windows);
        LedgerWindow* main = LedgerWindow::instance();
        if (!emptyBook) {
            shopBook();
            // This is the one row with a job in its ninth field, so it makes up the whole report
            // of job 12. It is also the twelfth row of the book, and the progress text counts all
            // twelve whichever job is asked for.
            putRows(main->book(), {"General|3/11/2024|Cabinets|G9|6000|250.00|||12"});
        }
        App::instance()->progressFlag = true;
        // The recorder has to exist before the report runs, since it is to catch windows that are
        // closed again by the time of the checks.
        ShownWindows shown;
        main->jobDetail(job, QStringLiteral("Kitchen"));
        spin();
        // The flag belongs to the application and would outlive this test. It is put back before
        // the checks, because a failing QCOMPARE leaves the function at once.
        App::instance()->progressFlag = false;
        QCOMPARE(shown.names, windows);
        QVERIFY(!Progress::existing());
        // The last part, 24, is two for each of the 12 rows.
        if (windows.contains(u"Progress"))
            QCOMPARE(shown.progressText, QStringLiteral("Sorting transactions for the job detail report...|"
                                                        "Processing a total of 12 items.|24"));
        if (windows.contains(u"ReportWindow")) {
            ReportWindow* r = ReportWindow::existing();
            QCOMPARE(r->windowTitle(), QStringLiteral("Job Detail"));
            QCOMPARE(r->QueryDef->text(), QStringLiteral("12:  Kitchen"));
            QCOMPARE(r->StaticText2->text(), QStringLiteral("Corner Shop"));
            // The job's balance is credits less debits: 0.00 - 250.00.
            QCOMPARE(r->CashBalance->text(), QStringLiteral("$ (250.00)"));
            QCOMPARE(reportRows(r),
                     (QStringList{"", "6000|Title of 6000", "3/11/2024|Cabinets|G9|6000|250.00||General",
                                  "6000|Totals for Title of 6000|||$ 250.00|$ 0.00||$ (250.00)"}));
        }
    }

    // ------------------------------------------------------------ payables and receivables

    // What each answer of the option dialogs shows: the summary in the statements
    // window, one account in the report window (a name "All" included), or nothing.
    void optionsLeadToTheirReport_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("script");
        // An empty window name means that neither report window may be visible; title and rows are
        // then not compared.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");
        // No option is clicked, so this is what the dialog gives by default. The figures are
        // billed, paid and owed: Paper Mill has 600.00 - 250.00 = 350.00, and All, paid without a
        // bill, stands at (25.00).
        QTest::newRow("vendors") << "ReportAccountsPayable"
                                 << "ReportButton"
                                 << "Financials"
                                 << "Accounts Payable"
                                 << QStringList{"|All|0.00|25.00|$ (25.00)",
                                                "|Paper Mill|600.00|250.00|$ 350.00",
                                                "|Totals:|600.00|275.00|$ 325.00"};
        // The name must be taken as one vendor. Read as "every vendor", it would bring in Paper
        // Mill's rows as well.
        QTest::newRow("a vendor named All")
            << "ReportAccountsPayable"
            << "RadioButton2;pick All;ReportButton"
            << "ReportWindow"
            << "Accounts Payable"
            << QStringList{"3/8/2024|Bank|102|||25.00|(25.00)", "|Totals:|||$ 0.00|$ 25.00|$ (25.00)"};
        // The list has an entry "-" that stands for no vendor; asking for its report ends the
        // dialog and opens nothing.
        QTest::newRow("no vendor picked") << "ReportAccountsPayable"
                                          << "RadioButton2;pick -;ReportButton"
                                          << ""
                                          << "" << QStringList();
        QTest::newRow("payables cancelled") << "ReportAccountsPayable"
                                            << "Cancel"
                                            << ""
                                            << "" << QStringList();
        // This dialog calls its report button ReportBtn, the payables dialog ReportButton. Dunn is
        // listed with a balance of 0.00, although he gets no statement. The total is 1,602.00 -
        // 45.00 = 1,557.00.
        QTest::newRow("customers, no option chosen")
            << "ReportAccountsReceivable"
            << "ReportBtn"
            << "Financials"
            << "Accounts Receivable"
            << QStringList{"|Acme|1,500.00|0.00|1,500.00", "|All|12.00|0.00|12.00",
                           "|Baker|20.00|5.00|15.00",      "|Carter|30.00|0.00|30.00",
                           "|Dunn|40.00|40.00|0.00",       "|Totals:|1,602.00|45.00|$ 1,557.00"};
        // A customer need not come from the Sales journal: All's only row is a General entry on
        // account 1200.
        QTest::newRow("a customer named All")
            << "ReportAccountsReceivable"
            << "AcctRecord;pick All;ReportBtn"
            << "ReportWindow"
            << "Accounts Receivable"
            << QStringList{"3/5/2024|General|G1||12.00||12.00", "|Totals:|||$ 12.00|$ 0.00|$ 12.00"};
        QTest::newRow("receivables cancelled") << "ReportAccountsReceivable"
                                               << "Cancel"
                                               << ""
                                               << "" << QStringList();
    }
    void optionsLeadToTheirReport() {
        QFETCH(QString, command);
        QFETCH(QString, script);
        QFETCH(QString, window);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        LedgerWindow* main = shopBook();
        answer(script);
        QVERIFY(main->handleMenu(command));
        // Zero shows that the option dialog did come up and took the answer.
        QCOMPARE(pendingModalActions(), 0);
        Financials* f = Financials::existing();
        ReportWindow* r = ReportWindow::existing();
        // A window that was never made and one that is hidden both count as not shown.
        QCOMPARE(f && f->isVisible(), window == u"Financials");
        QCOMPARE(r && r->isVisible(), window == u"ReportWindow");
        if (window == u"Financials") {
            QCOMPARE(f->windowTitle(), title);
            QCOMPARE(f->ReportName->text().section(u':', 1).trimmed(), QStringLiteral("3/10/2024"));
            QCOMPARE(statementRows(f), rows);
        } else if (window == u"ReportWindow") {
            QCOMPARE(r->windowTitle(), title);
            QCOMPARE(r->QueryDef->text(), QStringLiteral("All"));
            QCOMPARE(r->StaticText2->text(), QStringLiteral("Corner Shop"));
            QCOMPARE(reportRows(r), rows);
            // section with -1 takes the last cell of the totals row, so "|Totals:|||$ 12.00|$
            // 0.00|$ 12.00" gives "$ 12.00", which the window repeats as its balance.
            QCOMPARE(r->CashBalance->text(), rows.last().section(u'|', -1));
            QVERIFY(!r->mailAsStatement);
        }
        // No dialog stays behind for the next run.
        QVERIFY(!AccrualQuery::existing() && !PayablesQuery::existing());
    }

    // A long name and large figures at the largest list text: the summary's window widens
    // so that its figures stay in view.
    void summaryFiguresStayInView() {
        LedgerWindow* main = shopBook();
        // The fourth tab-separated field is the list's text size in points. It is set before the
        // report opens its window.
        main->windowSettings = QStringLiteral("720\t480\t\t18");
        putRows(main->book(),
                {"Purchases|3/6/2024|Consolidated Freight Lines and Warehousing of the Midwest|P2|2100||"
                 "1250000.00"});
        answer(QStringLiteral("ReportButton"));
        QVERIFY(main->handleMenu(QStringLiteral("ReportAccountsPayable")));
        Financials* f = Financials::existing();
        // Widths are settled only when the window is on screen and its pending events have run.
        QVERIFY(QTest::qWaitForWindowExposed(f));
        spin();
        QVERIFY(f->width() > 720);
        const QString wrong = columnsInView(f, f->Statement);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    void customerLedgerAsABillingStatement() {
        LedgerWindow* main = shopBook();
        answer(QStringLiteral("AcctRecord;pick Baker;asBilling;ReportBtn"));
        QVERIFY(main->handleMenu(QStringLiteral("ReportAccountsReceivable")));
        ReportWindow* r = ReportWindow::existing();
        QVERIFY(r && r->isVisible());
        QVERIFY(r->mailAsStatement);
        QCOMPARE(r->TheReport, QStringLiteral("Receivables"));
        // The balance runs on from row to row, 20.00 and then 20.00 - 5.00 = 15.00. Rows of the
        // Cash journal are listed as Bank.
        QCOMPARE(reportRows(r),
                 (QStringList{"3/1/2024|Sales|5002||20.00||20.00", "3/9/2024|Bank|7|||5.00|15.00",
                              "|Totals:|||$ 20.00|$ 5.00|$ 15.00"}));
    }

    void emptySettingsAskNothing_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("notice");
        QTest::newRow("payables") << "ReportAccountsPayable"
                                  << "This file is new and no transactions have been added to it.";
        QTest::newRow("receivables")
            << "ReportAccountsReceivable"
            << "This file is new and no receivables transactions have been added to it.";
    }
    void emptySettingsAskNothing() {
        QFETCH(QString, command);
        QFETCH(QString, notice);
        LedgerWindow* main = shopBook();
        // The book keeps its rows; only the accounts that tell customers and vendors apart are
        // taken away, after shopBook has set them.
        main->InvoiceAccts.clear();
        main->PurchaseAccts.clear();
        ShownWindows shown;
        QVERIFY(main->handleMenu(command));
        // FindMessage alone in the list shows that no option dialog was opened first.
        QCOMPARE(shown.names, QStringList{"FindMessage"});
        QCOMPARE(FindMessage::existing()->StaticText1->text(), notice);
    }

    // ------------------------------------------------------------ statements

    // March's statements of everyone who owes at its end go under one printer dialog, a
    // page each; a cancelled dialog prints nothing, and the next run asks again.
    void statementsPrintUnderOneDialog() {
        LedgerWindow* main = shopBook();
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("statements.pdf")));
        PrintDialogStub dialog;
        askStatements(3);
        QVERIFY(main->handleMenu(QStringLiteral("ReportAccountsReceivable")));
        QCOMPARE(dialog.shown, 1);
        // Acme owes 1,500.00, All 12.00, Baker 15.00 and Carter 30.00: four statements, four
        // pages.
        QCOMPARE(pdf.pageCount(), 4);
        // The text is read now, because the file is removed and printed anew further down.
        const QString text = pdf.text();
        // Nothing is shown: the statements exist only on paper.
        QVERIFY(!Financials::existing());
        QVERIFY(ReportWindow::existing() && !ReportWindow::existing()->isVisible());
        QVERIFY(!FindMessage::existing());

        // Cancelled: no statement, no further dialog.
        QFile::remove(pdf.path());
        // The first printout was removed just before, so a file found after this run could only
        // come from the cancelled dialog.
        dialog.queue(false);
        askStatements(3);
        QVERIFY(main->handleMenu(QStringLiteral("ReportAccountsReceivable")));
        QCOMPARE(dialog.shown, 2);
        QVERIFY(!QFile::exists(pdf.path()));
        QVERIFY(!FindMessage::existing());

        // The next run asks again.
        askStatements(3);
        QVERIFY(main->handleMenu(QStringLiteral("ReportAccountsReceivable")));
        // The stub counts on from run to run. Had the program kept either earlier answer, no
        // dialog would come up and the count would stay at 2.
        QCOMPARE(dialog.shown, 3);
        QCOMPARE(pdf.pageCount(), 4);
        // The first run's printout last, so one that cannot be read leaves the runs judged.
        for (const char* owes : {"Acme", "All", "Baker", "Carter"})
            QCOMPARE(text.count(QString::fromLatin1(owes)), 1);
        // Dunn paid his 40.00 on 3/4, so nothing is due at the end of March.
        QVERIFY(!text.contains(u"Dunn"));
        QCOMPARE(text.count(QStringLiteral("Statement of Account")), 4);
    }

    // A month in which nobody owes at its end prints nothing and asks no printer.
    void noStatementWithoutABalanceDue() {
        LedgerWindow* main = shopBook();
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("statements.pdf")));
        PrintDialogStub dialog;
        // All the shop's rows are dated March, so at the end of February every balance is still
        // zero.
        askStatements(2);
        QVERIFY(main->handleMenu(QStringLiteral("ReportAccountsReceivable")));
        QCOMPARE(dialog.shown, 0);
        QVERIFY(!QFile::exists(pdf.path()));
    }

    // A statement that cannot be printed stops the batch, and the user learns from which
    // customer on none was printed.
    void aFailedStatementStopsTheBatchAndSaysSo() {
        LedgerWindow* main = shopBook();
        TempAppData data;
        // The folder is never made, so the PDF cannot be written and the first statement already
        // fails.
        PdfTarget pdf(data.path(QStringLiteral("no such folder/statements.pdf")));
        PrintDialogStub dialog;
        askStatements(3);
        QString refused;
        // Queued after the answer of askStatements, this one goes to the second modal dialog, the
        // failure notice. That notice comes up before handleMenu returns, while refused is still
        // there to be written to.
        whenModal([&refused](QWidget* n) {
            refused = labelText(n, QStringLiteral("StaticText1"));
            click(n, QStringLiteral("OKButton"));
        });
        QVERIFY(main->handleMenu(QStringLiteral("ReportAccountsReceivable")));
        QCOMPARE(refused, QStringLiteral("The report could not be printed."));
        QCOMPARE(dialog.shown, 1);
        FindMessage* said = FindMessage::existing();
        QVERIFY(said && said->isVisible());
        // The order is Acme, All, Baker, Carter: the first one fails, which leaves three after it.
        QCOMPARE(said->StaticText1->text(), QStringLiteral("Printing stopped at the statement of Acme."));
        QCOMPARE(said->StaticText2->text(),
                 QStringLiteral("That statement and the 3 after it in name order were not printed."));
    }
};

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
KESTOL_TEST(AccountReportsRunTest)
#include "AccountReportsRunTest.moc"
