/*
 * Fills a ledger window, saves it as a book file in a temporary folder, opens that file again and
 * compares the result with what was saved, either through a snapshot of the window or by reading
 * the file's tables and bytes directly. Some tests change the saved file with SQL between the save
 * and the opening, to stand for books written by other tools or holding other layouts. The windows
 * share single App, Chart and Personnel objects, so what one opening leaves in them is seen by the
 * next. Tests that choose the file to open therefore set the request flags themselves.
 */
#include "StorageSupport.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "book/DateText.h"
#include "book/Text.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "payroll/Personnel.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "ui/ListBox.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

using namespace storagetest;

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name, which then runs once per row and picks up its values with QFETCH.
class BookRoundTripTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs before each test and each data row, so an answer queued for a dialog that never came
    // cannot be given to a dialog of the next test.
    void init() { clearModalActions(); }

    void bookSavedUnderABareNameGetsTheCompanyFileExtension() {
        TempAppData data;
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        // Raised by hand so that the check after the save shows the save itself lowered it,
        // whatever fillBook left there.
        w->Changed = true;
        saveAs(w, data.path(QStringLiteral("NewBook")));
        QVERIFY(!w->Changed);
        QCOMPARE(w->Document, data.path(QStringLiteral("NewBook.ldg")));
        QVERIFY(QFileInfo::exists(data.path(QStringLiteral("NewBook.ldg"))));
        // The extension must replace the bare name, not lead to a second file beside it.
        QVERIFY(!QFileInfo::exists(data.path(QStringLiteral("NewBook"))));
    }

    void savedBookOpensUnchanged() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Shop.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        w->Changed = true;
        // Taken before the save, because it serves twice: against the same window afterwards, to
        // show that saving alters nothing in memory, and against the window that reads the file.
        const QStringList before = snapshot(w);
        saveAs(w, path);
        QVERIFY(!w->Changed);
        QCOMPARE(w->Document, path);
        QCOMPARE(w->windowTitle(), QStringLiteral("Shop"));
        QVERIFY(!Chart::existing()); // the save closes the chart window; the chart is kept
        QCOMPARE(snapshot(w), before);

        LedgerWindow* again = openBookFile(path);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(again->isVisible());
        QCOMPARE(again->windowTitle(), QStringLiteral("Shop"));
        QCOMPARE(again->Document, path);
        QCOMPARE(snapshot(again), before);
        QVERIFY(!again->Changed);
        QCOMPARE(again->currentJournal, QStringLiteral("Cash"));
        QCOMPARE(again->selectedYear, 2025); // the last row of the bank journal decides
        // isVisibleTo asks whether the journal would show if its window did, so the answer
        // concerns the choice of journal and not the state of the window.
        QVERIFY(again->Cash->isVisibleTo(again));
        QVERIFY(!again->Sales->isVisibleTo(again));
        App* app = App::instance();
        // An opening uses up its request. A flag left raised on the shared App would steer the
        // next openFile to the wrong book.
        QVERIFY(!app->openFlag && !app->dropFlag && !app->defaultFlag && app->appHasOpened);

        // Saved again in place and opened once more: still the same book.
        again->Changed = true;
        again->SaveFile(again->windowTitle(), false);
        QVERIFY(!again->Changed);
        QCOMPARE(snapshot(openBookFile(path)), before);
    }

    // A text that begins with U+FEFF (pasted from another program's export) keeps it,
    // where the library's decoding would take it for a byte-order mark, no part of the text.
    void aTextBeginningWithAByteOrderMarkKeepsIt() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Marked.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        const QString marked = QChar(0xFEFF) + QStringLiteral("Rent");
        // The mark goes both into a journal cell and into a text kept outside the journals, as
        // each has to survive the save and the reading.
        w->book().Cash->setCell(0, 1, marked);
        w->book().entityData = marked;
        w->Changed = true;
        saveAs(w, path);
        QVERIFY(!w->Changed);
        LedgerWindow* again = openBookFile(path);
        QCOMPARE(again->book().Cash->cell(0, 1), marked);
        QCOMPARE(again->book().entityData, marked);
    }

    // Each row's date is written as its own, in whatever order the rows' days come: after
    // the first, earlier and later ones, days a year and centuries away, and the same
    // days again.
    void datesInAnyOrderAreSavedAsTheirOwn_data() {
        QTest::addColumn<QStringList>("dates");
        // From row to row the days step by +1, -2, -428, +429 and +1031, so a date worked out from
        // the row before it must cope with either sign and with short and long steps.
        QTest::newRow("later, then earlier")
            << QStringList{"3/5/2024", "3/6/2024", "3/4/2024", "1/1/2023", "3/5/2024", "12/31/2026"};
        // 2/29/2000 exists only because a century year divisible by 400 is a leap year; a calendar
        // that skips it would shift the day.
        QTest::newRow("years apart") << QStringList{"6/1/2024", "6/1/1990", "6/2/2024", "2/29/2000",
                                                    "6/1/1990"};
        QTest::newRow("centuries apart") << QStringList{"7/4/1776", "1/1/2024", "12/31/2399", "7/4/1776",
                                                        "1/2/2024", "1/1/1753", "12/31/2399"};
    }
    void datesInAnyOrderAreSavedAsTheirOwn() {
        QFETCH(QStringList, dates);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Dates.ldg"));
        LedgerWindow* w = freshMainWindow();
        // Ref runs from 1001 upwards, so rows that repeat a date are still different rows.
        for (int k = 0; k < dates.size(); ++k)
            w->Cash->addRow({dates.at(k), QStringLiteral("Rent"), QString::number(1001 + k),
                             QStringLiteral("6100"), QStringLiteral("12.50"), QString(),
                             QStringLiteral("Bank"), QStringLiteral("Rent Expense"),
                             secondsKey(parseDate(dates.at(k)))},
                            false);
        w->Changed = true;
        saveAs(w, path);
        LedgerWindow* again = openBookFile(path);
        QCOMPARE(pendingModalActions(), 0);
        // The count is checked first, so that the loop reads only rows that exist. Comparing row k
        // with the k-th date also requires the rows to come back in the order entered, not sorted
        // by date.
        QCOMPARE(again->Cash->rowCount(), dates.size());
        for (int k = 0; k < dates.size(); ++k)
            QCOMPARE(again->Cash->cell(k, 0), dates.at(k));
    }

    void fileHoldsEveryTableInPlainForms() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Forms.ldg"));
        filledBookSavedAs(path);

        // The expected names come from the schema itself, so a table added there is looked for
        // here without a change to this test. Both lists are sorted because the order of tables in
        // the file does not matter.
        QStringList expected;
        for (const schema::Table& t : schema::tables())
            expected.append(t.nameText());
        QStringList names = tableNamesOf(path);
        names.sort();
        expected.sort();
        QCOMPARE(names, expected);

        // Dates as ISO text, flags as 1 or 0, amounts as numbers: other tools read them.
        QCOMPARE(
            tableRows(path, QStringLiteral("(select typeof(TransDate), TransDate, Clr, typeof(Debit), Debit "
                                           "from Cash limit 1)")),
            QStringList{QStringLiteral("text|2024-03-05|1|real|1250.0")});
        // tableRows gives a row as its cells joined by '|', with NULL spelled out. A payroll row
        // without a period end must be stored as NULL, not as empty text. The parentheses keep the
        // commas inside the braces from splitting the macro's arguments.
        QCOMPARE(tableRows(path, QStringLiteral("(select PayEnd from Payroll)")),
                 (QStringList{QStringLiteral("2024-03-15"), QStringLiteral("NULL")}));
        QCOMPARE(tableRows(path, QStringLiteral("ChecksToPrint")),
                 (QStringList{QStringLiteral("10;20;Date;300"), QStringLiteral("3/5/2024;1001;Landlord")}));
        QCOMPARE(tableRows(path, QStringLiteral("PayrollTaxes")).size(), 21);
        QCOMPARE(tableRows(path, QStringLiteral("Queries")).first(), QStringLiteral("|"));
        QCOMPARE(tableRows(path, QStringLiteral("Security")), QStringList{QString()});
        // The price list is rebuilt from the item rows of Sales, Retail and Purchases: one
        // record per product and price sold, one per product and cost bought.
        QCOMPARE(
            tableRows(path, QStringLiteral("(select * from PriceList order by Description, Price, Cost)")),
            (QStringList{QStringLiteral("Gadget-blue|9.99||1.0||4000|"),
                         QStringLiteral("Widget||7.50||10.0||5000"),
                         QStringLiteral("Widget|15.00||2.0||4000|")}));
    }

    // Each save as counts the price list it writes from the item rows. A book that put
    // its product statistics aside (one just read) keeps them aside after it, rather than
    // keep the count beside its rows; one whose statistics are kept (its price list asked
    // for) keeps them in step.
    void aSaveAsCountsThePriceListLeavingStatisticsAsTheyWere_data() {
        QTest::addColumn<bool>("kept");
        QTest::newRow("put aside") << false;
        QTest::newRow("kept") << true;
    }
    void aSaveAsCountsThePriceListLeavingStatisticsAsTheyWere() {
        QFETCH(bool, kept);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Read.ldg"));
        filledBookSavedAs(path);
        LedgerWindow* w = openBookFile(path);
        // The starting point for both rows: a book just read has its statistics put aside. Only
        // the "kept" row then asks for the price list, which brings them back.
        QVERIFY(!w->book().productsKept());
        if (kept) w->updatePriceList();
        const QString copy = data.path(QStringLiteral("Copy.ldg"));
        saveAs(w, copy);
        QCOMPARE(w->book().productsKept(), kept);
        // The copy's price list is the same in both cases. Widget has two records, one with the
        // price 15.00 and no cost, one with the cost 7.50 and no price, because sales and
        // purchases are not merged.
        QCOMPARE(
            tableRows(copy, QStringLiteral("(select * from PriceList order by Description, Price, Cost)")),
            (QStringList{QStringLiteral("Gadget-blue|9.99||1.0||4000|"),
                         QStringLiteral("Widget||7.50||10.0||5000"),
                         QStringLiteral("Widget|15.00||2.0||4000|")}));
    }

    void storedBooleansAndDatesOfOtherToolsRead() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Other.ldg"));
        LedgerWindow* w = freshMainWindow();
        // The empty book is saved only to get a file with all its tables in place for the inserts.
        saveAs(w, path);
        // SQLite converts the text '12.5' to a number because Debit is declared double, but 'true'
        // and 'false' cannot become numbers and stay text in Clr, so the reading has to understand
        // the words. The time of day after the first date is to be dropped: '2024-07-04 10:30:00'
        // reads as 7/4/2024.
        execOn(path, {QStringLiteral("insert into Cash (TransDate, Description, Debit, Clr, Jnl) values "
                                     "('2024-07-04 10:30:00', 'Timed', '12.5', 'true', 'Bank')"),
                      QStringLiteral("insert into Cash (TransDate, Description, Credit, Clr, Jnl) values "
                                     "('2024-07-05', 'Plain', 3, 'false', 'Bank')"),
                      QStringLiteral("insert into AccountChart values ('101', 'Cash', 'true', 250)")});
        LedgerWindow* opened = openBookFile(path);
        QCOMPARE(opened->Cash->rowCount(), 2);
        QCOMPARE(opened->Cash->cell(0, 0), QStringLiteral("7/4/2024"));
        QCOMPARE(opened->Cash->cell(0, 4), QStringLiteral("12.50"));
        QVERIFY(opened->Cash->cellCheck(0));
        QCOMPARE(opened->Cash->cell(1, 5), QStringLiteral("3.00"));
        QVERIFY(!opened->Cash->cellCheck(1));
        App::instance()->isChartOpen();
        QCOMPARE(Chart::instance()->cell(0, 3), QStringLiteral("250"));
        QVERIFY(Chart::instance()->AccountChart->cellCheck(0));
    }

    void emptiedSettingsAreSaved() {
        // Clearing the tax choices and the account settings is a change like any other.
        TempAppData data;
        const QString path = data.path(QStringLiteral("Cleared.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        // The fields are emptied directly and the test does not raise Changed. The save has to
        // replace what the first save stored with nothing; skipping an empty table or setting
        // would leave the old rows in the file.
        w->SalesTaxRates.clear();
        w->InvoiceAccts.clear();
        w->PurchaseAccts.clear();
        Personnel::instance()->PayPrefs.clear();
        Personnel::instance()->Data->deleteAllRows();
        w->PayJnl->deleteAllRows();
        w->SaveFile(w->windowTitle(), false);

        LedgerWindow* opened = openBookFile(path);
        QVERIFY(opened->SalesTaxRates.isEmpty());
        QVERIFY(opened->InvoiceAccts.isEmpty());
        QVERIFY(opened->PurchaseAccts.isEmpty());
        // Personnel is one shared object and was already empty before the opening, so this shows
        // that the file brought none of the old choices back.
        QVERIFY(Personnel::instance()->PayPrefs.isEmpty());
        QCOMPARE(Personnel::instance()->Data->rowCount(), 0);
        QCOMPARE(opened->PayJnl->rowCount(), 0);
    }

    void saveAsLeavesTheOldFileAlone() {
        TempAppData data;
        const QString first = data.path(QStringLiteral("First.ldg"));
        const QString second = data.path(QStringLiteral("Second.ldg"));
        LedgerWindow* w = filledBookSavedAs(first);
        const QByteArray firstBytes = fileBytes(first);
        // Emptying the journal makes the two books differ, so a write into the wrong file shows up
        // in the row counts as well as in the bytes.
        w->Cash->deleteAllRows();
        saveAs(w, second);
        QCOMPARE(fileBytes(first), firstBytes);
        QCOMPARE(w->Document, second);
        QCOMPARE(w->windowTitle(), QStringLiteral("Second"));
        QCOMPARE(tableRows(second, QStringLiteral("Cash")).size(), 0);
        QCOMPARE(tableRows(first, QStringLiteral("Cash")).size(), 3);
        // Later saves go into the new file.
        w->Cash->addRow({"4/1/2024", "Later", "", "101", "1.00", "", "Bank"});
        w->SaveFile(w->windowTitle(), false);
        // The journal was emptied before the save under the new name, so the one row is the one
        // just added. The first file must still match its bytes from before either save.
        QCOMPARE(tableRows(second, QStringLiteral("Cash")).size(), 1);
        QCOMPARE(fileBytes(first), firstBytes);
        // No scratch file is left beside the book.
        QCOMPARE(QDir(data.root()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    void saveAsCancelledChangesNothing() {
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        w->Changed = true;
        const QString title = w->windowTitle();
        // The empty path makes saveAs act out a cancelled file dialog. The window must then keep
        // its unsaved state, its title and its lack of a file.
        saveAs(w, QString());
        QVERIFY(w->Changed);
        QCOMPARE(w->windowTitle(), title);
        QVERIFY(w->Document.isEmpty());
    }

    void noFileToOpenShowsAnEmptyWindow() {
        App* app = App::instance();
        // App outlives the single test, so requests left by others are cleared before openFile
        // looks at them.
        app->openFlag = app->dropFlag = app->defaultFlag = false;
        LedgerWindow* w = freshMainWindow();
        w->openFile();
        QVERIFY(w->isVisible());
        QCOMPARE(w->Cash->font().pointSize(), 12);
        QVERIFY(w->Document.isEmpty());
    }

    void requestsChooseTheFile() {
        // A chosen file goes before a handed-over document, which goes before the
        // start-up book (not even looked at then).
        TempAppData data;
        const QString chosen = data.path(QStringLiteral("Chosen.ldg"));
        const QString dropped = data.path(QStringLiteral("Dropped.ldg"));
        saveAs(freshMainWindow(), chosen);
        saveAs(freshMainWindow(), dropped);
        App* app = App::instance();
        // All three requests are raised at once, each with a different path, so Document tells
        // which one won. Gone.ldg is never created.
        app->defaultFlag = true;
        app->defaultData = data.path(QStringLiteral("Gone.ldg"));
        app->dropFlag = true;
        app->dropData = dropped;
        app->openFlag = true;
        app->openData = chosen;
        LedgerWindow* w = freshMainWindow();
        w->openFile();
        QCOMPARE(w->Document, chosen);
        QCOMPARE(pendingModalActions(), 0);

        // The first opening must have lowered openFlag, or Chosen.ldg would be opened again. Only
        // the other two are raised anew, and dropData is not set again, so this part also needs
        // the first opening to leave that path in place.
        app->defaultFlag = true;
        app->dropFlag = true;
        w = freshMainWindow();
        w->openFile();
        QCOMPARE(w->Document, dropped);
    }

    void missingStartupBookIsNamed() {
        TempAppData data;
        App* app = App::instance();
        app->openFlag = app->dropFlag = false;
        app->defaultFlag = true;
        app->defaultData = QStringLiteral("C:\\Books\\Shop.ldg");
        QString first, second;
        // Queued before openFile because the message is modal and holds openFile up until it is
        // answered. The texts are copied out while the dialog is still there, then OK lets the
        // opening go on.
        whenModal([&](QWidget* m) {
            first = labelText(m, QStringLiteral("StaticText1"));
            second = labelText(m, QStringLiteral("StaticText2"));
            click(m, QStringLiteral("OKButton"));
        });
        LedgerWindow* w = freshMainWindow();
        w->openFile();
        // The message leaves out the drive: "C:\Books\Shop.ldg" is shown as "\Books\Shop.ldg".
        QCOMPARE(first, QStringLiteral("The default file \"\\Books\\Shop.ldg\" cannot be opened."));
        QCOMPARE(second, QStringLiteral(
                             "The file has either been deleted, or has been moved to a different folder."));
        // Flag and path are both cleared, so the missing book is not tried again, and the window
        // still comes up.
        QVERIFY(!app->defaultFlag);
        QVERIFY(app->defaultData.isEmpty());
        QVERIFY(w->isVisible());
    }

    // The two rows stand on either side of the limit: 15000 items open without the progress
    // window, 15001 with it.
    void largeBookShowsItsOpeningProgress_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("shown");
        QTest::newRow("15000 rows") << 15000 << false;
        QTest::newRow("15001 rows") << 15001 << true;
    }
    void largeBookShowsItsOpeningProgress() {
        QFETCH(int, rows);
        QFETCH(bool, shown);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Large.ldg"));
        LedgerWindow* w = freshMainWindow();
        // One row fewer than asked for goes into General, since the payroll row added below is
        // counted too: 15000 entries and 1 payroll row make the 15001 items of the message.
        for (int i = 0; i < rows - 1; ++i)
            w->General->addRow({"1/2/2024", "Entry", "1", "101", "1.00", "", "General"});
        w->PayJnl->addRow({"1/3/2024", "Ann", "1", "6200", "10.00"});
        saveAs(w, path);

        // The opening yields while it reads; what the progress window says is caught then.
        QString text1, text2;
        int maximum = 0;
        QTimer watch;
        // An interval of 0 fires on every pass of the event loop, so the window is caught even if
        // the opening yields only briefly. Without any yielding the texts would stay empty and the
        // 15001 row would fail.
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            // existing() is used so that the watcher itself does not bring a progress window into
            // being.
            if (OpenProgress* p = OpenProgress::existing(); p && p->isVisible()) {
                text1 = p->StaticText1->text();
                text2 = p->StaticText2->text();
                maximum = p->ProgressBar1->maximum();
            }
        });
        watch.start();
        LedgerWindow* opened = openBookFile(path);
        watch.stop();
        QCOMPARE(opened->General->rowCount(), rows - 1);
        // Whether the window is destroyed or only hidden after the opening is left free; it just
        // may not stay on screen.
        QVERIFY(!OpenProgress::existing() || !OpenProgress::existing()->isVisible());
        if (shown) {
            QCOMPARE(text1, QStringLiteral("Opening Large database."));
            QCOMPARE(text2, QStringLiteral("\"Large\" has 15001 items."));
            QCOMPARE(maximum, 15001);
        } else {
            QVERIFY(text1.isEmpty());
        }
    }

    void layoutAndWorkingYearRestore() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Layout.ldg"));
        LedgerWindow* w = freshMainWindow();
        // The two rows have different years and Cash has none, so selectedYear tells which journal
        // was asked: 2024 comes from Sales, 2023 would come from Purchases.
        w->Sales->addRow({"5/1/2024", "Sale", "1", "4000", "", "10.00", "Sales"});
        w->Purchases->addRow({"5/1/2023", "Buy", "2", "5000", "10.00", "", "Purchases"});
        saveAs(w, path);
        // The record the save wrote is removed first, leaving one to read. Its fields are
        // separated by tabs: window width, window height, the column widths in quotes, and the
        // point size.
        execOn(path, {QStringLiteral("delete from WindowSettings"),
                      QStringLiteral("insert into WindowSettings values "
                                     "('1000\t600\t\"80,200,50,50,90,90,60,70,0,0,0,0,0\"\t14')")});
        LedgerWindow* opened = openBookFile(path);
        // Saved widths that fit the list are kept.
        QCOMPARE(opened->width(), 1000);
        QCOMPARE(opened->height(), 600);
        QCOMPARE(opened->Cash->font().pointSize(), 14);
        QCOMPARE(opened->Cash->columnWidth(1), 200);
        // A journal shown later lays the same widths out in its own width.
        opened->Cash->hide();
        // spin lets the pending events run, so that the journal just shown has laid out its
        // columns before they are measured.
        opened->Folios->show();
        spin();
        QCOMPARE(opened->Folios->columnWidth(1), 200);
        // The ninth width in the record is 0, and a width of 0 hides the column.
        QVERIFY(opened->Cash->isColumnHidden(8));
        // The record in the file ended with the 14; the window's own text carries a further field
        // after it.
        QVERIFY(opened->windowSettings.endsWith(QStringLiteral("\t14\t400")));
        QCOMPARE(opened->selectedYear, 2024); // Cash is empty: Sales comes next
    }

    void perCentColumnWidthsReadAsShares() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Shares.ldg"));
        LedgerWindow* w = freshMainWindow();
        w->Cash->addRow({"5/1/2024", "Rent", "1", "6000", "10.00", "", "", "Chk", "Rent"});
        saveAs(w, path);
        // The seven shares before the 0% add up to 100: 12 + 30 + 9 + 9 + 15 + 15 + 10.
        execOn(path, {QStringLiteral("delete from WindowSettings"),
                      QStringLiteral("insert into WindowSettings values "
                                     "('900\t600\t12%,30%,9%,9%,15%,15%,10%,0%,0,0,0,0,0\t12')")});
        LedgerWindow* opened = openBookFile(path);
        opened->show();
        // Shares become pixels only against the real width of the list, so the window has to be on
        // screen and laid out before the columns are measured.
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        spin();
        JnlBox* cash = opened->Cash;
        // More than 20 pixels tells shares from plain widths: taken as pixels, 9%, 10%, 12% and
        // 15% would all fall below it.
        for (int c = JnlBox::Date; c < JnlBox::Title; ++c)
            QVERIFY2(!cash->isColumnHidden(c) && cash->columnWidth(c) > 20, qPrintable(QString::number(c)));
        QVERIFY(cash->isColumnHidden(JnlBox::Title));
        // Description has 30 shares, Ref 9: the wide one stays the widest.
        QVERIFY(cash->columnWidth(JnlBox::Description) > 2 * cash->columnWidth(JnlBox::Ref));
        opened->hide();
    }

    void savedLayoutReadsBackTheSameWindow_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("as designed") << 780;
        QTest::newRow("enlarged") << 1000;
    }
    void savedLayoutReadsBackTheSameWindow() {
        QFETCH(int, width);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Wide.ldg"));
        LedgerWindow* w = freshMainWindow();
        w->Cash->addRow({"5/1/2024", "Rent", "1", "6000", "10.00", "", "", "Chk", "Rent"});
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->resize(width, w->height());
        // A window system may apply a resize later, so the width is waited for. Saving before it
        // arrives would store the old size.
        QTRY_COMPARE(w->width(), width);
        saveAs(w, path);
        const int listWidth = w->Cash->width();
        QString columns;
        // Each round opens the file the round before it wrote, so a layout that grew or shrank by
        // a pixel per save would drift and be caught.
        for (int round = 0; round < 3; ++round) {
            LedgerWindow* opened = openBookFile(path);
            opened->show();
            QVERIFY(QTest::qWaitForWindowExposed(opened));
            spin();
            QCOMPARE(opened->width(), width);
            QCOMPARE(opened->Cash->width(), listWidth);
            // The list must reach exactly to the right edge of the content, with neither a gap nor
            // an overlap.
            QCOMPARE(opened->Cash->x() + opened->Cash->width(), opened->content()->width());
            // Nothing was edited since the opening, so the book is marked as changed before it is
            // saved.
            opened->setChanged(true);
            opened->SaveFile(opened->windowTitle(), false);
            // field counts from 1: the columns are the third field, as in the records written by
            // hand above, and the list's width is the seventh.
            QCOMPARE(field(opened->windowSettings, 7), QString::number(listWidth));
            // The columns, once read, come back as they were saved.
            if (round > 0) QCOMPARE(field(opened->windowSettings, 3), columns);
            // The first round has nothing earlier to compare with and only records the columns;
            // the two later rounds must repeat them.
            columns = field(opened->windowSettings, 3);
        }
    }
};

// A class with Q_OBJECT defined in a .cpp file needs its .moc file included after it, which is why
// that include comes last.
KESTOL_TEST(BookRoundTripTest)
#include "BookRoundTripTest.moc"
