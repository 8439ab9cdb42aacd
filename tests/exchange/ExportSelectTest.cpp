/*
 * Drives the export dialog as a user would: it fills the main window's book, opens the dialog
 * through File > Export, clicks its controls and compares the text files that come out line by
 * line. File paths come from a chooser stub and notices are answered by handlers queued
 * beforehand, so both have to be set up before the click that needs them. Helpers above the class
 * build the book contents and the expected row texts, and the data tables feed them to the test
 * methods. Beyond comparing text, the tab and comma files are imported into a new book and the SQL
 * files are run in a database.
 */
#include "exchange/ExportSelect.h"

#include "app/TextFile.h"
#include "book/CashReceipts.h"
#include "book/DateText.h"
#include "book/Folio.h"
#include "book/Invoice.h"
#include "book/PaycheckAdvice.h"
#include "book/PurchaseOrder.h"
#include "ledger/Commands.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalImport.h"
#include "ledger/LedgerWindow.h"
#include "storage/Database.h"
#include "support/BookBuilder.h"
#include "support/BookRows.h"
#include "support/FormChecks.h"
#include "support/Harness.h"
#include "support/PayrollRows.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <sqlcipher/sqlite3.h>

namespace {
// A book with a row of every kind: a cleared check to "O'Neil, Inc", a deposit of the
// receipts, an invoice line with its folio date, a purchase, a cash sale, a folio line,
// general rows of two codes.
void fillBook(Book& book) {
    // Cells are split at the bar: date, description, ref, account, debit, credit, code, title,
    // taxable, memo, then one more. That last cell is a street in Cash and Purchases, which the
    // expected lines leave out, and the folio date in Sales, which they carry. The 2025 check goes
    // in after the 2026 ones, yet the expected files list it first, so order of entry is not the
    // order to expect.
    putCells(book, "Cash", "3/5/2026|O'Neil, Inc|1001|6100|125.50||Bank|Rent||March|12 Main St", true);
    putCells(book, "Cash", "3/9/2026|Deposit|D1|1010||40.00|Cash|Cash||");
    putCells(book, "Cash", "2/9/2025|Say \"hi\", Bob|1002|6200|7.25||Bank|Fees||");
    // The two invoice lines share date and ref and differ in description and account. The expected
    // files put Acme, account 1200, before Widget, account 4000, the reverse of their entry here.
    putCells(book, "Sales", "3/6/2026|Widget-2-5.00|101|4000||10.00|Sales|Sales|10.00|J9|3/1/2026");
    putCells(book, "Sales", "3/6/2026|Acme, Inc|101|1200|10.00||Sales|Receivables|||");
    putCells(book, "Purchases", "3/7/2026|Bolts-10-0.25|P7|5100|2.50||Purchases|Supplies||memo|Street");
    putCells(book, "Retail", "3/9/2026|Soap-1-3.00|R1|4000||3.00|Cash|Sales|3.00||");
    putCells(book, "Folios", "3/2/2026|Time-1-40.00|F1|4100||40.00|Folios|Folio income|||");
    putCells(book, "General", "3/31/2026|Rent accrual|G1|6100|500.00||General|Rent|||");
    // The code Payroll, not the journal the row sits in, is what brings "Payroll" onto the journal
    // menu. Tests that pick that name from a book filled here depend on this row, as no paycheck
    // is added.
    putCells(book, "General", "3/31/2026|Payroll for March|G2|6300|900.00||Payroll|Wages|||");
}

// The dialog's state as "name:on" or "name:off" for the controls the choices enable.
QStringList enabledStates(ExportSelect* d) {
    // The result follows the order of the list below, and the expected lists in the tests are
    // written in the same order. A control added or moved here has to be added or moved in each of
    // them.
    QStringList out;
    for (QWidget* w :
         std::initializer_list<QWidget*>{d->EntryNames, d->CheckBox1, d->SelectWhen, d->EditField1,
                                         d->StaticText4, d->EditField2, d->CheckBox2})
        out.append(w->objectName() + (w->isEnabled() ? QStringLiteral(":on") : QStringLiteral(":off")));
    return out;
}

// Clicks the radio button of a group as the user does.
void choose(QButtonGroup* group, int id) {
    // click() emits clicked as well as toggled, so a handler on either signal runs, where
    // setChecked() would emit toggled alone. In both groups of the dialog id 0 is the narrowing
    // choice (one journal, a period) and id 1 the starting one (all journals, all rows).
    group->button(id)->click();
}

// What the next notice said, the notice then answered with OK.
void readNotice(QString* said, bool* cancelShown = nullptr) {
    // Only queues a handler, so call it before the action that raises the notice; a modal notice
    // holds up the caller until it is answered. The pointers are kept until then, so the strings
    // behind them must outlive the notice or be dropped with clearModalActions(). The two texts
    // are joined by a bar: a result ending in "|" means the second text was empty.
    whenModal([said, cancelShown](QWidget* w) {
        *said =
            labelText(w, QStringLiteral("StaticText1")) + u'|' + labelText(w, QStringLiteral("StaticText2"));
        if (cancelShown) *cancelShown = childAs<QPushButton>(w, QStringLiteral("CancelButton"))->isVisible();
        click(w, QStringLiteral("OKButton"));
    });
}

// The dialog as File > Export brings it up.
ExportSelect* openExport(LedgerWindow* main) {
    // The menu call either builds the dialog or shows the hidden one, and existing() then fetches
    // it without building anything. The caller needs a book already filled if the journal menu is
    // to list its codes.
    main->handleMenu(QStringLiteral("FileExport"));
    return ExportSelect::existing();
}

// The rows of a journal as "date|description|ref|acct|debit|credit|code|title|taxable|
// memo|folio date|cleared", sorted, so two books compare whatever the order of rows.
QStringList journalRows(const Journal* j) {
    QStringList out;
    for (int r = 0; r < j->rowCount(); ++r) {
        QStringList cells;
        // Column 8 is passed over, and column 11 is read for the sales journal alone, with an
        // empty cell elsewhere so that the positions agree. What is left out here is not covered
        // by the round trip comparison.
        for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10})
            cells.append(j->cell(r, c));
        cells.append(j->isSales() ? j->cell(r, 11) : QString());
        // The check mark is compared for Cash, where it means cleared, and for Folios, where it
        // means completed. Rows of other journals get no twelfth cell at all, which is harmless
        // because a journal is compared with its own kind.
        if (j->name() == u"Cash" || j->name() == u"Folios")
            cells.append(j->checked(r) ? QStringLiteral("cleared") : QString());
        out.append(cells.join(u'|'));
    }
    out.sort();
    return out;
}
// An entry of every kind as its posting writes it (a bank check, a general entry, an
// invoice with taxed items, a day's receipts with its deposit, a taxed purchase, a folio
// with a completed line), with texts a stored book may hold: quotes, commas, tabs and
// line breaks.
void fillEntries(Book& book) {
    const InvoiceAccounts sales = InvoiceAccounts::starting();
    // Postings ask for account titles through this function. A title built from the number, such
    // as "Title of 201", makes a title that lands on the wrong account show up in the comparison.
    auto title = [](const QString& account) { return QStringLiteral("Title of ") + account; };
    // The entry windows keep tabs and line breaks out; a book written elsewhere has them.
    auto stored = [](JournalLines lines, int at, const QString& description) {
        // Works on its own copy of the posted lines and changes one description, leaving amounts
        // and accounts as the posting made them. The index has to be within the lines; the callers
        // use 1, the second line of a posting.
        lines[at].description = description;
        return lines;
    };

    JournalLine check;
    check.date = QDate(2026, 4, 2);
    check.description = QStringLiteral("Tab\there, \"quoted\"");
    check.ref = QStringLiteral("1003");
    check.account = QStringLiteral("6100");
    // Amounts are given in cents, so 4550 is 45.50. This line holds a tab in the description and
    // in the title, and a line break in the memo, so three different columns are tested for
    // surviving the trip.
    check.debit = Money::fromCents(4550);
    check.cleared = true;
    check.jnl = QStringLiteral("Bank");
    check.title = QStringLiteral("Rent\tand rates");
    check.memo = QStringLiteral("line one\nline two");
    book.Cash->appendLines({check});

    JournalLine accrual;
    accrual.date = QDate(2026, 4, 30);
    accrual.description = QStringLiteral("Accrual, \"April\"\r\nsecond line");
    accrual.ref = QStringLiteral("G9");
    accrual.account = QStringLiteral("6100");
    accrual.debit = Money::fromCents(30000);
    accrual.jnl = QStringLiteral("Adjusting");
    accrual.title = QStringLiteral("Rent");
    // The second half starts as a copy of the first, so its debit has to be cleared before the
    // credit is set; otherwise the line would carry 300.00 on both sides. The pair balances:
    // 300.00 debit to 6100, 300.00 credit to 201.
    JournalLine payable = accrual;
    payable.description = QStringLiteral("\"Accrual\"\n");
    payable.account = QStringLiteral("201");
    payable.debit = Money();
    payable.credit = Money::fromCents(30000);
    book.General->appendLines({accrual, payable});

    SalesInvoice invoice;
    invoice.date = QDate(2026, 4, 3);
    invoice.reference = QStringLiteral("205");
    invoice.customer = QStringLiteral("Smith, \"Jr\" & Co");
    invoice.job = QStringLiteral("J7");
    invoice.street = QStringLiteral("1 Main St");
    invoice.city = QStringLiteral("Town");
    // A price of 9.995 has half a cent in it: twice that is exactly 19.99, while a price rounded
    // first to 10.00 would give 20.00. The taxed lines come to 19.99 + 3.75 = 23.74, and 6.3
    // percent of that is 1.49562, so the tax does not fall on a whole cent either. The untaxed
    // service between them carries a folio date.
    invoice.items = {
        {"2.0", "Widget, blue", "9.995", lineAmount("2.0", "9.995"), "4010", "Product Sales", true, {}},
        {"1.0", "Service", "50.00", lineAmount("1.0", "50.00"), "4020", "Services", false, "4/1/2026"},
        {"3.0", "Bolt", "1.25", lineAmount("3.0", "1.25"), "4010", "Product Sales", true, {}}};
    invoice.taxName = QStringLiteral("Sales Tax");
    invoice.taxRate = QStringLiteral("6.3");
    invoice.paid = Money::fromCents(1000);
    book.Sales->appendLines(
        stored(postInvoice(invoice, sales, title), 1, QStringLiteral("Service\tcall-1.0-50.00")));

    CashReceipts day;
    day.date = QDate(2026, 4, 4);
    day.reference = QStringLiteral("R9");
    // The day adds up: 19.99 taken, less 5.00 paid out for stamps, leaves the 14.99 deposited.
    day.items = {{"Coffee, \"large\"-2.0-9.995", "4010", Money::fromCents(1999), "Product Sales", true}};
    day.paidOut = {{"Stamps\nand tape", "6200", Money::fromCents(500), {}}};
    day.deposit = Money::fromCents(1499);
    day.counted = Money::fromCents(0);
    const ReceiptsPosting receipts = postReceipts(day, sales, title);
    // One posting feeds two journals: the day's lines go to Retail and the deposit line to Cash.
    // Both appends are needed for the posting to be in the book as a whole.
    book.Retail->appendLines(receipts.retail);
    book.Cash->appendLines({*receipts.deposit});

    PurchaseOrder order;
    order.date = QDate(2026, 4, 5);
    order.ref = QStringLiteral("12");
    order.supplier = QStringLiteral("Acme; \"Tools\", Inc");
    // Three at 0.125 make 0.375, again not a whole number of cents, so the stored amount depends
    // on purchaseLineAmount() and is not typed in by hand. The supplier holds a semicolon, quotes
    // and a comma, of which the comma form must quote the last two.
    order.items = {
        {"3.0", "Bolt", "0.125", purchaseLineAmount(u"3.0", u"0.125"), "5010", "Goods", true, "J1"},
        {"1.0", "Oil", "8.00", purchaseLineAmount(u"1.0", u"8.00"), "5010", "Goods", false, {}}};
    order.taxName = QStringLiteral("Purchases Tax");
    order.taxRate = QStringLiteral("7");
    const PurchaseAccounts buying =
        PurchaseAccounts::fromRecord(QStringLiteral("102\t201\t510\t609\t511\t220\t7"));
    book.Purchases->appendLines(stored(postPurchase(order, buying, QStringLiteral("220"), title), 1,
                                       QStringLiteral("Oil,\tcan-1.0-8.00")));

    FolioDocument folio;
    folio.date = QStringLiteral("4/6/2026");
    folio.reference = QStringLiteral("F4");
    folio.customer = QStringLiteral("Lee, \"House\"");
    folio.jobRef = QStringLiteral("J3");
    folio.taxName = QStringLiteral("Tax");
    folio.taxRate = QStringLiteral("5");
    // The amounts are hours times rate, 2.0 x 40.00 = 80.00, and 1.0 x 12.50 = 12.50. The two
    // lines differ in both flags, so a mark that is lost or put on every line changes the compared
    // rows.
    folio.lines = {{"4/5/2026", "2.0", "Labour", "40.00", "80.00", "4100", "Folio income", true, true, {}},
                   {"4/6/2026", "1.0", "Parts", "12.50", "12.50", "4010", "Product Sales", false, false, {}}};
    const FolioPosting posted = postFolio(folio, FolioAccounts::fromSettings(sales.record()), title);
    // A failed QVERIFY returns from this helper only, not from the test that called it. The caller
    // therefore asks QTest::currentTestFailed() before going on with a half-filled book.
    QVERIFY(posted.ok());
    book.Folios->appendLines(stored(posted.rows, 1, QStringLiteral("Parts\r\nbox-1.0-12.50")));
}

// The rows as the tab form carries them: a tab or a line break in a cell is a blank.
QList<QStringList> inTabForm(QList<QStringList> journals) {
    for (QStringList& rows : journals) {
        // Each character is replaced singly, so "Parts\r\nbox" becomes "Parts  box" with two
        // blanks; runs are not drawn together.
        for (QString& row : rows)
            for (QChar& c : row)
                if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
        // The rows have to be sorted again, as the replacement can change their order. A tab sorts
        // before a blank, so "A\tz" comes before "A b", but once it reads "A z" it comes after.
        rows.sort();
    }
    return journals;
}

// Three paychecks, one of them to "O'Brien, Pat" in another year, and a general row of
// the payroll journal code, which puts "Payroll" on the journal menu.
void fillPayroll(Book& book) {
    // The three dates all fall in March, two in 2024 and one in 2023, so a month picks all three
    // and a full date can pick one. The 2023 paycheck is appended last, which lets a test tell
    // journal order from date order.
    for (const QStringList& row :
         {payRow("3/15/2024", "O'Brien, Pat", "1001", {{PayCell::Gross, "800.00"}, {PayCell::FICA, "61.20"}}),
          payRow("3/22/2024", "Ann Lee", "1002", {{PayCell::Gross, "500.00"}, {PayCell::ExemptPay, "9.00"}}),
          payRow("3/8/2023", "Ann Lee", "907", {{PayCell::Gross, "450.00"}})})
        book.PayJnl->appendRow(ListRow{row, false});
    putCells(book, "General", "3/31/2024|Payroll for March|G2|6300|900.00||Payroll|Wages|||");
}

// The payroll journal chosen alone, or all journals with payroll included.
ExportSelect* openPayrollExport(bool alone) {
    // Call fillPayroll() or fillBook() first: the name "Payroll" has to be on the menu when the
    // dialog is built for setCurrentText() to find it. With all journals, ticking CheckBox1 adds
    // the paychecks as a second file after the journal file.
    ExportSelect* d = openExport(LedgerWindow::instance());
    if (alone) {
        d->findChild<QRadioButton*>(QStringLiteral("OneJournal"))->click();
        d->EntryNames->setCurrentText(QStringLiteral("Payroll"));
    } else {
        d->CheckBox1->setChecked(true);
    }
    return d;
}

void choosePeriod(ExportSelect* d, const QString& word, const QString& date = {}) {
    // The radio button comes first, as it is what enables the word and date controls.
    d->findChild<QRadioButton*>(QStringLiteral("Period"))->click();
    d->SelectWhen->setCurrentText(word);
    // Without a date argument this empties the field, which the form fills with today's date. A
    // month word goes through with the field empty, whereas "On" and "After" need a readable date
    // and are refused without one.
    d->EditField1->setText(date);
}
} // namespace

// Qt Test calls init() before and cleanup() after each test method and each of its data rows, so
// no test may rely on a book or dialog left by another. A method whose name ends in _data fills
// the table for the method of the same name. As the class with Q_OBJECT stands in a .cpp file, its
// .moc file has to be included after it.
class ExportSelectTest : public QObject {
    Q_OBJECT

    QButtonGroup* journals(ExportSelect* d) { return d->findChild<QRadioButton*>("AllJournals")->group(); }
    // The group is reached through one of its buttons, since a QRadioButton knows the QButtonGroup
    // it belongs to. Its ids are what choose() takes.
    QButtonGroup* durations(ExportSelect* d) { return d->findChild<QRadioButton*>("Period")->group(); }

  private Q_SLOTS:
    void init() { freshMainWindow(true); }
    void cleanup() {
        // Queued handlers go first. A check that fails returns early from its test and can leave a
        // handler holding pointers to local strings that no longer exist; it must not be run by a
        // notice that comes up later. Only then are the dialog and the notices still open closed.
        clearModalActions();
        if (ExportSelect* d = ExportSelect::existing()) d->close();
        for (QWidget* w :
             {static_cast<QWidget*>(PayMessage::existing()), static_cast<QWidget*>(FindMessage::existing())})
            if (w) w->close();
        spin();
    }

    // ------------------------------------------------------------ the dialog

    void fileExportShowsTheForm() {
        ExportSelect* d = openExport(LedgerWindow::instance());
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("Export Settings"));
        QVERIFY(d->isModal() || d->windowModality() != Qt::NonModal);
        QCOMPARE(d->FormatSelector->currentText(), QStringLiteral("Tab-separated Text"));
        QCOMPARE(d->FormatSelector->count(), 3);
        QCOMPARE(d->journalChoice(), 1);
        QCOMPARE(d->durationChoice(), 1);
        QCOMPARE(d->SelectWhen->currentText(), QStringLiteral("On"));
        // The fourteen words are "On", "After" and the twelve months, which puts December last, at
        // index 13.
        QCOMPARE(d->SelectWhen->count(), 14);
        QCOMPARE(d->SelectWhen->itemText(13), QStringLiteral("Dec"));
        QCOMPARE(d->EditField1->text(), shortDate(QDate::currentDate()));
        QVERIFY(d->EditField2->text().isEmpty() && !d->CheckBox1->isChecked() && !d->CheckBox2->isChecked());
        QCOMPARE(enabledStates(d),
                 (QStringList{"EntryNames:off", "CheckBox1:on", "SelectWhen:off", "EditField1:off",
                              "StaticText4:off", "EditField2:off", "CheckBox2:off"}));
        QVERIFY(d->PushButton2->isDefault());
        QCOMPARE(d->PushButton1->text(), QStringLiteral("Cancel"));
        QCOMPARE(d->PushButton2->text(), QStringLiteral("Export"));

        // One instance: a second call builds nothing; a hidden one is returned hidden and
        // File > Export shows it with its choices.
        QCOMPARE(ExportSelect::instance(), d);
        d->FormatSelector->setCurrentIndex(1);
        // Hiding and closing are told apart here: a hidden dialog stays the one instance and keeps
        // its choices, so the format set to 1 is still 1 when the menu shows it again. A closed
        // one is given up, and the next call starts with format 0.
        d->hide();
        QCOMPARE(ExportSelect::instance(), d);
        QVERIFY(d->isHidden());
        QCOMPARE(openExport(LedgerWindow::instance()), d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->FormatSelector->currentIndex(), 1);
        // Cancel closes it; the next one starts from the form.
        click(d, QStringLiteral("PushButton1"));
        QVERIFY(!ExportSelect::isOpen());
        ExportSelect* next = openExport(LedgerWindow::instance());
        // The new dialog is judged by its state and not by its address, as a new object may be
        // given the memory of the old one.
        QVERIFY(next && !next->isClosed());
        QCOMPARE(next->FormatSelector->currentIndex(), 0);
        // Escape presses Cancel.
        QTest::keyClick(next, Qt::Key_Escape);
        QVERIFY(!ExportSelect::isOpen());
    }

    void journalMenuAndPreselection_data() {
        QTest::addColumn<int>("sideBarRow");
        QTest::addColumn<QString>("preselected");
        QTest::newRow("bank") << 1 << "Bank";
        // General and payroll preselect nothing, although both names are on the menu; the user has
        // to pick one. The other five side bar rows each name their own journal.
        QTest::newRow("general") << 2 << QString();
        QTest::newRow("invoices") << 3 << "Invoices";
        QTest::newRow("cash receipts") << 4 << "Cash Receipts";
        QTest::newRow("purchases") << 5 << "Purchases";
        QTest::newRow("payroll") << 6 << QString();
        QTest::newRow("folios") << 7 << "Folios";
    }
    void journalMenuAndPreselection() {
        QFETCH(int, sideBarRow);
        QFETCH(QString, preselected);
        LedgerWindow* main = LedgerWindow::instance();
        // The codes test how the menu is put together. "General" comes twice but is listed once,
        // "Invoices" is already among the five leading names and is not repeated, and the empty
        // code adds no entry, which leaves seven items.
        for (const char* code : {"General", "Payroll", "General", "Invoices", ""})
            putCells(main->book(), "General",
                     QStringLiteral("1/2/2026|a|1|6100|1.00||") + QLatin1String(code));
        selectSideBarRow(*main, sideBarRow);
        ExportSelect* d = openExport(main);
        QStringList items;
        for (int i = 0; i < d->EntryNames->count(); ++i)
            items.append(d->EntryNames->itemText(i));
        QCOMPARE(items, (QStringList{"Bank", "Invoices", "Purchases", "Cash Receipts", "Folios", "General",
                                     "Payroll"}));
        QCOMPARE(d->EntryNames->currentText(), preselected);
        // The one-journal choice takes the name shown, empty when none is.
        choose(journals(d), 0);
        QCOMPARE(d->choice().journal, preselected);
    }

    void enablingRules_data() {
        // A step is a control's word and a value, such as "journal 0" or "when Mar", and the steps
        // run in order. The states are those after the last step. An empty focus means that the
        // focus is not checked, not that nothing has it.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QString>("focus");
        QTest::newRow("one journal") << QStringList{"journal 0"}
                                     << QStringList{"EntryNames:on",  "CheckBox1:off",   "SelectWhen:off",
                                                    "EditField1:off", "StaticText4:off", "EditField2:off",
                                                    "CheckBox2:off"}
                                     << QString();
        QTest::newRow("all journals again")
            << QStringList{"journal 0", "journal 1"}
            << QStringList{"EntryNames:off",  "CheckBox1:on",   "SelectWhen:off", "EditField1:off",
                           "StaticText4:off", "EditField2:off", "CheckBox2:off"}
            << QString();
        QTest::newRow("a period") << QStringList{"duration 0"}
                                  << QStringList{"EntryNames:off", "CheckBox1:on",    "SelectWhen:on",
                                                 "EditField1:on",  "StaticText4:off", "EditField2:off",
                                                 "CheckBox2:off"}
                                  << "EditField1";
        // A month needs no date, so picking one turns the date field off while the word list stays
        // on; the next row shows that going back to "After" turns it on again.
        QTest::newRow("a month") << QStringList{"duration 0", "when Mar"}
                                 << QStringList{"EntryNames:off", "CheckBox1:on",    "SelectWhen:on",
                                                "EditField1:off", "StaticText4:off", "EditField2:off",
                                                "CheckBox2:off"}
                                 << QString();
        QTest::newRow("after again") << QStringList{"duration 0", "when Mar", "when After"}
                                     << QStringList{"EntryNames:off", "CheckBox1:on",    "SelectWhen:on",
                                                    "EditField1:on",  "StaticText4:off", "EditField2:off",
                                                    "CheckBox2:off"}
                                     << QString();
        QTest::newRow("all rows") << QStringList{"duration 0", "duration 1"}
                                  << QStringList{"EntryNames:off", "CheckBox1:on",    "SelectWhen:off",
                                                 "EditField1:off", "StaticText4:off", "EditField2:off",
                                                 "CheckBox2:off"}
                                  << QString();
        // Choosing the period turns the date field on and gives it the focus whatever word stands
        // in the list. Here "Mar" is still chosen, so the field ends up on, although picking "Mar"
        // itself had turned it off.
        QTest::newRow("a period again, a month chosen")
            << QStringList{"duration 0", "when Mar", "duration 1", "duration 0"}
            << QStringList{"EntryNames:off",  "CheckBox1:on",   "SelectWhen:on", "EditField1:on",
                           "StaticText4:off", "EditField2:off", "CheckBox2:off"}
            << "EditField1";
        // The table name, its label and CheckBox2 belong to the SQL format alone. Their state
        // follows the format and does not depend on the journal or period choice.
        QTest::newRow("sql") << QStringList{"format 2"}
                             << QStringList{"EntryNames:off", "CheckBox1:on",   "SelectWhen:off",
                                            "EditField1:off", "StaticText4:on", "EditField2:on",
                                            "CheckBox2:on"}
                             << "EditField2";
        QTest::newRow("a text format again")
            << QStringList{"format 2", "format 1"}
            << QStringList{"EntryNames:off",  "CheckBox1:on",   "SelectWhen:off", "EditField1:off",
                           "StaticText4:off", "EditField2:off", "CheckBox2:off"}
            << QString();
    }
    void enablingRules() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, states);
        QFETCH(QString, focus);
        ExportSelect* d = openExport(LedgerWindow::instance());
        // Ticks and texts of the controls a choice turns off stay.
        d->CheckBox1->setChecked(true);
        // Written straight into the field while the starting format has it disabled. setText()
        // works on a disabled field, and the checks at the end show that no step wipes it.
        d->EditField2->setText(QStringLiteral("Books"));
        for (const QString& step : steps) {
            // section() cuts at the first blank: "when Mar" gives "when" and "Mar". The rest is
            // taken whole, so a value may itself hold blanks.
            const QString what = step.section(u' ', 0, 0), value = step.section(u' ', 1);
            if (what == u"journal") choose(journals(d), value.toInt());
            if (what == u"duration") choose(durations(d), value.toInt());
            if (what == u"when") d->SelectWhen->setCurrentText(value);
            if (what == u"format") d->FormatSelector->setCurrentIndex(value.toInt());
        }
        QCOMPARE(enabledStates(d), states);
        // focusWidget() of the dialog names the child that has the focus within it, or will have
        // it once the window is active. The check therefore does not need the dialog to be the
        // active window.
        if (!focus.isEmpty()) QCOMPARE(d->focusWidget() ? d->focusWidget()->objectName() : QString(), focus);
        QVERIFY(d->CheckBox1->isChecked());
        QCOMPARE(d->EditField2->text(), QStringLiteral("Books"));
    }

    void sqlWithoutATableIsRefused() {
        FileChooserStub chooser;
        ExportSelect* d = openExport(LedgerWindow::instance());
        d->FormatSelector->setCurrentIndex(2);
        choose(durations(d), 0);
        d->SelectWhen->setCurrentText(QStringLiteral("Mar"));
        QString said;
        // Starts as true so that the false expected below can come only from the handler having
        // run and found no Cancel button showing.
        bool cancelShown = true;
        readNotice(&said, &cancelShown);
        click(d, QStringLiteral("PushButton2"));
        QCOMPARE(said, QStringLiteral("Please enter the table name for SQL export.|"));
        QVERIFY(!cancelShown);
        // No file was asked for, which proves that the table name is checked before the chooser
        // comes up.
        QVERIFY(chooser.filtersSeen.isEmpty());
        // The same dialog again, its choices as they were.
        QCOMPARE(ExportSelect::existing(), d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->SelectWhen->currentText(), QStringLiteral("Mar"));
        QCOMPARE(d->durationChoice(), 0);
        // A name of blanks is a name; Return presses Export.
        d->EditField2->setText(QStringLiteral(" "));
        // The stub has no path queued, so the chooser counts as cancelled, and the run still
        // closes the dialog. A blank table name is enough for a journal export; the payroll export
        // is stricter and refuses it.
        QTest::keyClick(d->EditField2, Qt::Key_Return);
        QCOMPARE(chooser.suggestedSeen, QStringList{"Ledger.sql"});
        QVERIFY(!ExportSelect::isOpen());
    }

    void unreadableDateIsRefused_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("date");
        // 13/45/2026 has neither a month nor a day that exists. The empty date of the other row
        // must give the same notice, with nothing between the quotes, rather than select every
        // row.
        QTest::newRow("on") << "On"
                            << "13/45/2026";
        QTest::newRow("after, empty") << "After"
                                      << "";
    }
    void unreadableDateIsRefused() {
        QFETCH(QString, word);
        QFETCH(QString, date);
        FileChooserStub chooser;
        ExportSelect* d = openExport(LedgerWindow::instance());
        choose(durations(d), 0);
        d->SelectWhen->setCurrentText(word);
        d->EditField1->setText(date);
        QString said;
        readNotice(&said);
        click(d, QStringLiteral("PushButton2"));
        QCOMPARE(said,
                 QStringLiteral("Enter the date of the records to export.|\"") + date +
                     QStringLiteral("\" is not a date. Write it as month/day/year, for example 3/15/2026."));
        QVERIFY(chooser.filtersSeen.isEmpty());
        QVERIFY(d->isVisible() && !d->isClosed());
        // The text stays as typed, so the user can correct it in place and need not begin again.
        QCOMPARE(d->EditField1->text(), date);
    }

    // ------------------------------------------------------------ the export

    void exportsWhatItIsAsked_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("journal"); // empty for all journals
        QTest::addColumn<QString>("when");    // empty for all rows
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lines");
        // A line holds eleven fields, the seventh being "true" or "false" for Cash and the folio
        // date for Sales. Sales lines end with the folio date again as a twelfth field. Journals
        // follow one another in the order Cash, Retail, Folios, General, Purchases, Sales, with
        // dates ordered only within a journal. Quotes stay as they are in the tab form.
        QTest::newRow("all journals as tab text")
            << 0 << QString() << QString() << QString() << "Ledger.txt"
            << QStringList{
                   "2/9/2025\tSay \"hi\", Bob\t1002\t6200\t7.25\t\tfalse\tBank\tFees\t\t",
                   "3/5/2026\tO'Neil, Inc\t1001\t6100\t125.50\t\ttrue\tBank\tRent\t\tMarch",
                   "3/9/2026\tDeposit\tD1\t1010\t\t40.00\tfalse\tCash\tCash\t\t",
                   "3/9/2026\tSoap-1-3.00\tR1\t4000\t\t3.00\t\tCash\tSales\t3.00\t",
                   "3/2/2026\tTime-1-40.00\tF1\t4100\t\t40.00\t\tFolios\tFolio income\t\t",
                   "3/31/2026\tRent accrual\tG1\t6100\t500.00\t\t\tGeneral\tRent\t\t",
                   "3/31/2026\tPayroll for March\tG2\t6300\t900.00\t\t\tPayroll\tWages\t\t",
                   "3/7/2026\tBolts-10-0.25\tP7\t5100\t2.50\t\t\tPurchases\tSupplies\t\tmemo",
                   "3/6/2026\tAcme, Inc\t101\t1200\t10.00\t\t\tSales\tReceivables\t\t\t",
                   "3/6/2026\tWidget-2-5.00\t101\t4000\t\t10.00\t3/1/2026\tSales\tSales\t10.00\tJ9\t3/1/2026",
               };
        // In the comma form a field is quoted only when its text calls for it: "Acme, Inc" holds a
        // comma, while Widget-2-5.00 stands bare.
        QTest::newRow("invoices as comma text")
            << 1 << "Invoices" << QString() << QString() << "Invoices.csv"
            << QStringList{
                   "3/6/2026,\"Acme, Inc\",101,1200,10.00,,,Sales,Receivables,,,",
                   "3/6/2026,Widget-2-5.00,101,4000,,10.00,3/1/2026,Sales,Sales,10.00,J9,3/1/2026",
               };
        // Only the check of 3/5/2026 matches the day. Its row number starts at 0 and stands
        // unquoted before the values; the apostrophe in O'Neil is doubled, and the table name is
        // quoted because it holds a blank. The bank's file is called "Check Register", not by the
        // name on the menu.
        QTest::newRow("bank as SQL, one day")
            << 2 << "Bank"
            << "On"
            << "3/5/2026"
            << "Check Register.sql"
            << QStringList{
                   "INSERT INTO \"Bank Rows\" VALUES (0, "
                   "'3/5/2026','O''Neil, Inc','1001','6100','125.50','','true','Bank','Rent','','March');"};
        // "After" includes the day itself: the two rows of 3/9/2026 are written along with those
        // of 3/31.
        QTest::newRow("all journals, a day and after")
            << 0 << QString() << "After"
            << "3/9/2026"
            << "Ledger.txt"
            << QStringList{
                   "3/9/2026\tDeposit\tD1\t1010\t\t40.00\tfalse\tCash\tCash\t\t",
                   "3/9/2026\tSoap-1-3.00\tR1\t4000\t\t3.00\t\tCash\tSales\t3.00\t",
                   "3/31/2026\tRent accrual\tG1\t6100\t500.00\t\t\tGeneral\tRent\t\t",
                   "3/31/2026\tPayroll for March\tG2\t6300\t900.00\t\t\tPayroll\tWages\t\t",
               };
        // A month is matched without regard to the year, so the check of 2/9/2025 is found in a
        // book that is otherwise of 2026. Its inner quotes are doubled and the whole field is
        // quoted.
        QTest::newRow("the bank in February of any year")
            << 1 << "Bank"
            << "Feb" << QString() << "Check Register.csv"
            << QStringList{"2/9/2025,\"Say \"\"hi\"\", Bob\",1002,6200,7.25,,false,Bank,Fees,,"};
    }
    void exportsWhatItIsAsked() {
        QFETCH(int, format);
        QFETCH(QString, journal);
        QFETCH(QString, when);
        QFETCH(QString, date);
        QFETCH(QString, name);
        QFETCH(QStringList, lines);
        LedgerWindow* main = LedgerWindow::instance();
        fillBook(main->book());
        // Clears whatever mark filling the book has left, so that the last check of this test
        // speaks for the export alone.
        main->book().setChanged(false);
        QTemporaryDir dir;
        FileChooserStub chooser;
        const QString path = dir.filePath(name);
        chooser.queue(path);
        ExportSelect* d = openExport(main);
        d->FormatSelector->setCurrentIndex(format);
        // Set for each format, though only SQL uses it; the text rows show that it does not reach
        // their files.
        d->EditField2->setText(QStringLiteral("Bank Rows"));
        if (!journal.isEmpty()) {
            choose(journals(d), 0);
            d->EntryNames->setCurrentText(journal);
        }
        if (!when.isEmpty()) {
            choose(durations(d), 0);
            d->SelectWhen->setCurrentText(when);
            d->EditField1->setText(date);
        }
        click(d, QStringLiteral("PushButton2"));
        // The chooser is asked with the filter "TEXT" for all three formats. The format shows in
        // the suggested name, by its extension.
        QCOMPARE(chooser.filtersSeen, QStringList{"TEXT"});
        QCOMPARE(chooser.saveSeen, QList<bool>{true});
        QCOMPARE(chooser.suggestedSeen, QStringList{name});
        const TextFileRead file = readTextLines(path);
        QVERIFY(file.ok);
        QCOMPARE(file.lines, lines);
        QVERIFY(!ExportSelect::isOpen());
        // The export changes nothing in the book.
        QVERIFY(!main->book().Changed);
    }

    void cancelWritesNothing_data() {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<bool>("payroll");
        QTest::addColumn<QStringList>("asked"); // the files asked for, each cancelled
        QTest::newRow("all journals") << "All" << false << QStringList{"Ledger.txt"};
        // Cancelling the journal file does not stop the run: the payroll file is still asked for.
        // A journal file that cannot be written does stop it, as a later test shows.
        QTest::newRow("all journals and payroll")
            << "All" << true << QStringList{"Ledger.txt", "Payroll.txt"};
        QTest::newRow("the payroll journal alone") << "Payroll" << false << QStringList{"Payroll.txt"};
    }
    void cancelWritesNothing() {
        QFETCH(QString, journal);
        QFETCH(bool, payroll);
        QFETCH(QStringList, asked);
        LedgerWindow* main = LedgerWindow::instance();
        fillBook(main->book());
        QTemporaryDir dir;
        FileChooserStub chooser;
        ExportSelect* d = openExport(main);
        if (journal != u"All") {
            choose(journals(d), 0);
            // Works because fillBook() has a general row with the code Payroll. The book has no
            // paychecks, and the payroll file is asked for all the same.
            d->EntryNames->setCurrentText(journal);
        }
        d->CheckBox1->setChecked(payroll);
        click(d, QStringLiteral("PushButton2"));
        // The payroll journal alone asks no journal file.
        QCOMPARE(chooser.suggestedSeen, asked);
        QVERIFY(QDir(dir.path()).isEmpty());
        QVERIFY(!ExportSelect::isOpen());
        QCOMPARE(pendingModalActions(), 0);
    }

    void aRunStartsAfresh() {
        LedgerWindow* main = LedgerWindow::instance();
        fillBook(main->book());
        QTemporaryDir dir;
        FileChooserStub chooser;
        ExportSelect* d = openExport(main);
        // Leaves three empty entries and a stray line in the dialog's public work lists, as an
        // earlier run might. dataExport() is then called directly; if it added to these lists
        // without clearing them, the file would hold more than the one folio line.
        d->exportArray.resize(3);
        d->exportData = QStringList{"left over"};
        chooser.queue(dir.filePath(QStringLiteral("a.txt")));
        choose(journals(d), 0);
        d->EntryNames->setCurrentText(QStringLiteral("Folios"));
        d->dataExport();
        QCOMPARE(readTextLines(dir.filePath(QStringLiteral("a.txt"))).lines,
                 QStringList{"3/2/2026\tTime-1-40.00\tF1\t4100\t\t40.00\t\tFolios\tFolio income\t\t"});
    }

    void aFileThatCannotBeWrittenIsReported_data() {
        QTest::addColumn<QString>("target"); // inside the temporary folder
        QTest::newRow("a folder that is not there") << "missing/Ledger.txt";
        QTest::newRow("a folder in the file's place") << "Ledger.txt";
    }
    void aFileThatCannotBeWrittenIsReported() {
        QFETCH(QString, target);
        LedgerWindow* main = LedgerWindow::instance();
        fillBook(main->book());
        QTemporaryDir dir;
        // Made for both data rows. In the second it stands exactly where the file should go, so
        // the write fails; in the first it merely keeps the folder listing below the same.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Ledger.txt")));
        FileChooserStub chooser;
        chooser.queue(dir.filePath(target));
        ExportSelect* d = openExport(main);
        // Payroll is ticked so that a second request for a file would be due; the count of one at
        // the end then shows that the failure ended the run.
        d->CheckBox1->setChecked(true);
        QString said;
        readNotice(&said);
        click(d, QStringLiteral("PushButton2"));
        QVERIFY2(said.startsWith(QStringLiteral("The file \"Ledger.txt\" could not be written.|")),
                 qPrintable(said));
        // The notice must go on after the bar, so some reason for the failure is given; its
        // wording is left open because it can differ between systems.
        QVERIFY(said.size() > QStringLiteral("The file \"Ledger.txt\" could not be written.|").size());
        // The folder holds what the test put there and nothing more, so a failed write leaves no
        // partial file behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"Ledger.txt"});
        QVERIFY(QDir(dir.filePath(QStringLiteral("Ledger.txt"))).isEmpty());
        QVERIFY(!ExportSelect::isOpen());
        // No payroll file is asked for after a failed journal file.
        QCOMPARE(chooser.suggestedSeen.size(), 1);
    }

    // The tab and comma files read back through File > Import into a new book: every
    // row in its journal with the same cells, taxable marks, cleared and completed marks
    // included. The comma form carries tabs and line breaks whole; the tab form, one
    // line per row, writes them as blanks.
    void roundTripThroughTheImport_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("importChoice");
        QTest::newRow("tab") << 0 << "TEXT";
        QTest::newRow("comma") << 1 << "CSV";
    }
    void roundTripThroughTheImport() {
        QFETCH(int, format);
        QFETCH(QString, importChoice);
        LedgerWindow* main = LedgerWindow::instance();
        fillBook(main->book());
        putCells(main->book(), "General",
                 "4/1/2026|Quote \"q\", comma, and 'apostrophe'|G3|6100|1.00||General|T|||");
        fillEntries(main->book());
        // Stops here if the folio posting in fillEntries() failed, since comparing an incomplete
        // book would only add a second, misleading failure.
        if (QTest::currentTestFailed()) return;
        QList<QStringList> before;
        // The rows are copied out as text before the window is replaced, so the later comparison
        // does not touch the first book. One list per journal also means that a row imported into
        // the wrong journal is noticed.
        for (const Journal* j : main->book().journals())
            before.append(journalRows(j));
        if (format == 0) before = inTabForm(before);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("export"));
        {
            // Each chooser stub lives in its own block, so the one for the export is gone before
            // the one for the import is made.
            FileChooserStub chooser;
            chooser.queue(path);
            ExportSelect* d = openExport(main);
            d->FormatSelector->setCurrentIndex(format);
            click(d, QStringLiteral("PushButton2"));
        }
        // A name chosen without the extension gets the format's.
        const QString written = path + (format == 0 ? QStringLiteral(".txt") : QStringLiteral(".csv"));
        QVERIFY(QFile::exists(written) && !QFile::exists(path));
        LedgerWindow* fresh = freshMainWindow(true);
        {
            FileChooserStub chooser;
            chooser.queue(written);
            // Two handlers are queued in the order the windows would come: first the import form,
            // then a notice of refusal. The choice is captured by value, as the handler runs
            // later, from within handleMenu().
            whenModal([importChoice](QWidget* w) {
                childAs<QRadioButton>(w, importChoice)->click();
                click(w, QStringLiteral("ImportButton"));
            });
            // A refusal would come as a notice: it is read and answered, not waited on.
            QString refused;
            readNotice(&refused);
            QVERIFY(fresh->handleMenu(QStringLiteral("FileImport")));
            QCOMPARE(refused, QString());
            // A successful import uses the first handler and leaves the one for the refusal
            // waiting, hence exactly one. It has to be cleared before the block ends, because it
            // points to the string declared in it.
            QCOMPARE(pendingModalActions(), 1);
            clearModalActions();
        }
        QList<QStringList> after;
        for (const Journal* j : fresh->book().journals())
            after.append(journalRows(j));
        QCOMPARE(after, before);
    }

    // ------------------------------------------------------------ the payroll file

    void writesThePayrollFile_data() {
        // The expected first line has twenty fields: seven written out, two of them empty, and
        // thirteen more empty ones, each adding a separator. The SQL form differs from that of the
        // journals in its blanks: none after the row number, one after each later comma. The
        // comparison is exact, so these blanks count.
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        QTest::newRow("tab-separated text")
            << 0 << "Payroll.txt"
            << QStringLiteral("3/15/2024\tO'Brien, Pat\t1001\t\t800.00\t\t61.20") + QString(13, u'\t');
        QTest::newRow("comma-separated text")
            << 1 << "Payroll.csv"
            << QStringLiteral("3/15/2024,\"O'Brien, Pat\",1001,,800.00,,61.20") + QString(13, u',');
        QTest::newRow("SQL") << 2 << "Payroll.sql"
                             << QStringLiteral(
                                    "INSERT INTO \"pay\" VALUES (0,'3/15/2024', 'O''Brien, Pat', '1001', '', "
                                    "'800.00', '', '61.20'") +
                                    QStringLiteral(", ''").repeated(13) + QStringLiteral(");");
    }
    void writesThePayrollFile() {
        QFETCH(int, format);
        QFETCH(QString, name);
        QFETCH(QString, first);
        LedgerWindow* main = LedgerWindow::instance();
        fillPayroll(main->book());
        main->book().setChanged(false);
        QTemporaryDir dir;
        FileChooserStub chooser;
        chooser.queue(dir.filePath(name));
        ExportSelect* d = openPayrollExport(true);
        d->FormatSelector->setCurrentIndex(format);
        d->EditField2->setText(QStringLiteral("pay"));
        // The payroll lines keep their own separators whatever this says.
        d->CheckBox2->setChecked(format != 2);
        choosePeriod(d, QStringLiteral("Mar"));
        click(d, QStringLiteral("PushButton2"));
        QCOMPARE(chooser.suggestedSeen, QStringList{name});
        QCOMPARE(chooser.filtersSeen, QStringList{"TEXT"});
        const TextFileRead file = readTextLines(dir.filePath(name));
        QVERIFY(file.ok);
        // March of every year, in journal order.
        QCOMPARE(file.lines.size(), 3);
        QCOMPARE(file.lines.first(), first);
        QVERIFY(file.lines.at(1).contains(QStringLiteral("1002")) &&
                file.lines.at(2).contains(QStringLiteral("907")));
        QVERIFY(!ExportSelect::isOpen());
        QVERIFY(!main->book().Changed);
    }

    void allJournalsThenThePayrollFile() {
        LedgerWindow* main = LedgerWindow::instance();
        fillPayroll(main->book());
        QTemporaryDir dir;
        FileChooserStub chooser;
        // Paths are handed out in the order queued, so the journal file's has to come before the
        // payroll file's.
        chooser.queue(dir.filePath(QStringLiteral("Ledger.txt")));
        chooser.queue(dir.filePath(QStringLiteral("Payroll.txt")));
        ExportSelect* d = openPayrollExport(false);
        // The leading zero is deliberate input: "03/22/2024" has to find the row stored as
        // "3/22/2024", which a comparison of the texts would miss.
        choosePeriod(d, QStringLiteral("On"), QStringLiteral("03/22/2024"));
        click(d, QStringLiteral("PushButton2"));
        QCOMPARE(chooser.suggestedSeen, (QStringList{"Ledger.txt", "Payroll.txt"}));
        // Five fields and fifteen empty ones make twenty again. The 9.00 that fillPayroll() sets
        // under PayCell::ExemptPay appears nowhere in the line.
        QCOMPARE(readTextLines(dir.filePath(QStringLiteral("Payroll.txt"))).lines,
                 QStringList{QStringLiteral("3/22/2024\tAnn Lee\t1002\t\t500.00") + QString(15, u'\t')});
        QVERIFY(!ExportSelect::isOpen());
    }

    // Each SQL file loads into a fresh database holding its table, whatever the table is
    // called: an SQL keyword and a name with blanks and a quote are quoted in every
    // statement.
    void sqlFilesLoadIntoAFreshDatabase_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("keyword order") << "order";
        QTest::newRow("keyword group") << "group";
        QTest::newRow("plain") << "pay_2024";
    }
    void sqlFilesLoadIntoAFreshDatabase() {
        QFETCH(QString, table);
        LedgerWindow* main = LedgerWindow::instance();
        fillBook(main->book());
        fillPayroll(main->book());
        // Counts the rows of the six journals that go into the first file; the paychecks are
        // counted separately below. Within this method the name hides the helper function
        // journalRows(). With the two fills it comes to eleven rows, ten and the general row of
        // the payroll.
        qsizetype journalRows = 0;
        for (const Journal* j : {main->book().Cash, main->book().Sales, main->book().Purchases,
                                 main->book().Retail, main->book().Folios, main->book().General})
            journalRows += j->rowCount();
        QTemporaryDir dir;
        FileChooserStub chooser;
        chooser.queue(dir.filePath(QStringLiteral("Ledger.sql")));
        chooser.queue(dir.filePath(QStringLiteral("Payroll.sql")));
        ExportSelect* d = openPayrollExport(false);
        d->FormatSelector->setCurrentIndex(2);
        d->EditField2->setText(table);
        click(d, QStringLiteral("PushButton2"));
        QCOMPARE(chooser.suggestedSeen, (QStringList{"Ledger.sql", "Payroll.sql"}));

        // The row number, then the exported values: 11 per journal row, 20 per paycheck.
        const QList<std::pair<QString, int>> files{{QStringLiteral("Ledger.sql"), 12},
                                                   {QStringLiteral("Payroll.sql"), 21}};
        const QList<qint64> expected{qint64(journalRows), qint64(main->book().PayJnl->rowCount())};
        // The files are loaded into separate databases, as both use the same table name with
        // different numbers of columns.
        for (qsizetype i = 0; i < files.size(); ++i) {
            const auto& [name, columns] = files.at(i);
            const QString sql = readTextAll(dir.filePath(name));
            QVERIFY(!sql.isEmpty());
            Database db;
            QVERIFY(db.open(dir.filePath(name + QStringLiteral(".db")), true));
            QStringList names;
            for (int c = 0; c < columns; ++c)
                names.append(QStringLiteral("c%1").arg(c));
            // The INSERT statements name no columns, so SQLite accepts them only if the number of
            // values equals the number of columns made here. A value too many or too few in any
            // row fails the load. The column names c0, c1 and so on carry no meaning beyond their
            // position.
            QVERIFY(
                db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(sqlIdentifier(table), names.join(u','))));
            char* error = nullptr;
            // Runs all the statements of the file in one call and stops at the first that fails.
            // SQLite allocates the error text, so it is copied into a QString before being
            // released with sqlite3_free(), which accepts null when there was no error.
            const int rc = sqlite3_exec(db.handle(), sql.toUtf8().constData(), nullptr, nullptr, &error);
            const QString why = QString::fromUtf8(error ? error : "");
            sqlite3_free(error);
            QVERIFY2(rc == SQLITE_OK, qPrintable(name + QStringLiteral(": ") + why));
            QCOMPARE(db.rowCount(table), expected.at(i));
            // c2 is the description or payee, after the row number and the date. One query serves
            // both files: the first holds O'Neil, the second O'Brien. Finding either shows that
            // the doubled apostrophe in the file was read back as a single one.
            Statement s = db.prepare(QStringLiteral("SELECT c2 FROM %1 WHERE c2 = 'O''Brien, Pat' OR c2 = "
                                                    "'O''Neil, Inc'")
                                         .arg(sqlIdentifier(table)));
            QVERIFY(s.next());
        }
    }

    void noPaycheckInThePeriodGivesAnEmptyFile() {
        fillPayroll(LedgerWindow::instance()->book());
        QTemporaryDir dir;
        FileChooserStub chooser;
        const QString path = dir.filePath(QStringLiteral("Payroll.txt"));
        // writeTextLines() gives back an empty text on success. The old line matters: the export
        // has to replace the file with an empty one even when no paycheck falls in the period, and
        // not leave the former contents standing.
        QVERIFY(writeTextLines(path, {QStringLiteral("old")}).isEmpty());
        chooser.queue(path);
        ExportSelect* d = openPayrollExport(true);
        choosePeriod(d, QStringLiteral("After"), QStringLiteral("1/1/2025"));
        click(d, QStringLiteral("PushButton2"));
        const TextFileRead file = readTextLines(path);
        QVERIFY(file.ok && file.lines.isEmpty());
        QVERIFY(!ExportSelect::isOpen());
    }

    void aTableNameThatIsNotAnIdentifierIsRefused_data() {
        QTest::addColumn<bool>("alone");
        QTest::addColumn<QString>("table");
        // For payroll a name may hold only letters, digits and "_", and may not begin with a
        // digit. The journal export alone takes names such as "Bank Rows" or a single blank. SQL
        // keywords meet the payroll rule and are accepted, as the load test shows with "order".
        QTest::newRow("payroll alone, a blank inside") << true << "pay roll";
        QTest::newRow("payroll alone, blanks only") << true << "  ";
        // With all journals the name is checked before the first file is asked for, so a journal
        // file is not written only for the payroll half to be refused afterwards.
        QTest::newRow("with all journals, a statement") << false << "pay; DROP TABLE pay";
        QTest::newRow("payroll alone, a leading digit") << true << "2024";
    }
    void aTableNameThatIsNotAnIdentifierIsRefused() {
        QFETCH(bool, alone);
        QFETCH(QString, table);
        fillPayroll(LedgerWindow::instance()->book());
        FileChooserStub chooser;
        ExportSelect* d = openPayrollExport(alone);
        d->FormatSelector->setCurrentIndex(2);
        d->EditField2->setText(table);
        QString said;
        readNotice(&said);
        click(d, QStringLiteral("PushButton2"));
        QCOMPARE(said, QStringLiteral(
                           "The table name cannot be used for the payroll export.|Use letters, digits and "
                           "\"_\" only, not beginning with a digit."));
        // Nothing asked, nothing written; the dialog is back with the name as typed.
        QVERIFY(chooser.suggestedSeen.isEmpty());
        QVERIFY(d->isVisible() && !d->isClosed());
        QCOMPARE(d->EditField2->text(), table);
        // A run reached otherwise writes nothing either.
        readNotice(&said);
        // Called directly, past the check made by the Export button, the payroll run checks the
        // name again. It raises its own notice, which is why a second handler is queued, and this
        // time the dialog closes.
        d->payrollExport();
        QVERIFY(chooser.suggestedSeen.isEmpty());
        QVERIFY(!ExportSelect::isOpen());
    }

    void anUnreadablePayrollDateIsRefused() {
        fillPayroll(LedgerWindow::instance()->book());
        FileChooserStub chooser;
        ExportSelect* d = openPayrollExport(true);
        // March has no 40th day. The payroll journal alone goes through the same date check as the
        // other journals, before a file is asked for.
        choosePeriod(d, QStringLiteral("After"), QStringLiteral("3/40/2024"));
        QString said;
        readNotice(&said);
        click(d, QStringLiteral("PushButton2"));
        QVERIFY2(said.startsWith(QStringLiteral("Enter the date of the records to export.|")),
                 qPrintable(said));
        QVERIFY(chooser.suggestedSeen.isEmpty());
        QVERIFY(d->isVisible());
    }

    void aPayrollFileThatCannotBeWrittenIsReported() {
        fillPayroll(LedgerWindow::instance()->book());
        QTemporaryDir dir;
        FileChooserStub chooser;
        chooser.queue(dir.filePath(QStringLiteral("missing/Payroll.txt")));
        ExportSelect* d = openPayrollExport(true);
        QString said;
        readNotice(&said);
        click(d, QStringLiteral("PushButton2"));
        QVERIFY2(said.startsWith(QStringLiteral("The file \"Payroll.txt\" could not be written.|")),
                 qPrintable(said));
        // The folder "missing" was not created along the way; a path that does not exist is
        // reported, not made.
        QVERIFY(QDir(dir.path()).isEmpty());
        QVERIFY(!ExportSelect::isOpen());
    }

    // ------------------------------------------------------------ geometry

    void everythingShowsWhole_data() {
        QTest::addColumn<int>("points"); // the screen's text size; 0 for the default
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 16;
    }
    void everythingShowsWhole() {
        QFETCH(int, points);
        // Set before the dialog is opened, so that the form is laid out with this text size. It is
        // a named object and so lasts to the end of the method.
        const ScreenTextSize size(points);
        LedgerWindow* main = LedgerWindow::instance();
        // The long second code makes the widest entry of the journal menu. It is the last item,
        // which is the one selected below, so the menu has to show it in full.
        for (const char* code : {"General", "Adjusting entries at the end of the fiscal year 2026"})
            putCells(main->book(), "General",
                     QStringLiteral("1/2/2026|a|1|6100|1.00||") + QLatin1String(code));
        ExportSelect* d = openExport(main);
        d->EntryNames->setCurrentIndex(d->EntryNames->count() - 1);
        d->EditField1->setText(QStringLiteral("12/28/2026"));
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // The result is kept and the dialog closed before the comparison, because a failing
        // QCOMPARE returns at once and would skip the close.
        const QStringList cut = cutTexts(d);
        d->close();
        QCOMPARE(cut, QStringList());
    }
};
KESTOL_TEST(ExportSelectTest)

#include "ExportSelectTest.moc"
