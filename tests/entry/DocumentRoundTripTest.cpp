/*
 * Checks that re-opening a posted document and replacing it untouched gives back the same journal
 * rows. postedEntry() writes the entry straight into the book with the posting functions, between
 * two neighbours; journals() takes a text snapshot; editTransaction() opens the entry in its
 * window; pressReplace() posts it again, and a second snapshot must equal the first. The ledger's
 * Changed flag has to be cleared between posting and replacing, since pressReplace() relies on it
 * to prove that something was posted.
 */
#include "EntryFixture.h"

#include "app/App.h"
#include "book/Book.h"
#include "book/CashReceipts.h"
#include "book/DateText.h"
#include "book/Folio.h"
#include "book/Invoice.h"
#include "book/PurchaseOrder.h"
#include "folios/Folio.h"
#include "folios/FolioEntry.h"
#include "folios/FolioList.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "purchases/PurchEntry.h"
#include "purchases/Purchase.h"
#include "sales/InvEntry.h"
#include "sales/Receipts.h"
#include "sales/invoice/Invoice.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"

#include <QPushButton>
#include <QTest>

using namespace entrytest;

namespace {

// Holds the accounts named in the settings strings of init(), the two item accounts and 6100 for
// the neighbours. titleOf() gives an empty title for an account that is not here.
const QList<Account> kChart{{"102", "Cash on Hand"},
                            {"110", "Receivables"},
                            {"201", "Payables"},
                            {"220", "Sales Tax Payable"},
                            {"410", "Sales Discounts"},
                            {"411", "Sales Refunds"},
                            {"510", "Purchase Discounts"},
                            {"511", "Purchase Returns"},
                            {"609", "Short (Over)"},
                            {"4010", "Product Sales", true},
                            {"5010", "Goods Purchases", true},
                            {"6100", "Rent Expense"}};

// Looked up at each call and not kept, because opening a book file changes the main window, and
// the book with it, in the middle of a test.
Book& book() {
    return LedgerWindow::instance()->book();
}

QString titleOf(const QString& account) {
    // findAccount() gives a negative index for an unknown account; cell 1 of a chart row is the
    // title.
    const int r = book().findAccount(account);
    return r < 0 ? QString() : book().chart->cell(r, 1);
}

// Every row of the document journals with its check mark, as text.
QStringList journals() {
    QStringList out;
    // Five journals and not just the one under test, so a row posted to the wrong journal shows as
    // well. The rows keep their order in the list, so an entry put back in another place makes a
    // difference even when its cells are the same.
    for (const Journal* j : {book().Cash, book().Sales, book().Retail, book().Purchases, book().Folios})
        for (int r = 0; r < j->rowCount(); ++r)
            out.append(j->name() + u'|' + j->cell(r, 0) + u'|' + j->row(r).cells.mid(1).join(u'|') +
                       (j->checked(r) ? QStringLiteral("|x") : QString()));
    return out;
}

// Two balanced rows of another entry of the journal, so the entry stands between others.
void neighbour(Journal* journal, const QString& date, const QString& ref, const QString& code) {
    JournalLine a;
    a.date = parseDate(date);
    a.description = QStringLiteral("Other");
    a.ref = ref;
    a.account = QStringLiteral("6100");
    a.debit = Money::fromWhole(7);
    a.jnl = code;
    // The copy keeps date, reference and code, so both rows belong to one entry: 7 debited to 6100
    // and 7 credited to 102. The copied debit has to be reset, or this row would carry both sides.
    JournalLine b = a;
    b.account = QStringLiteral("102");
    b.debit = Money();
    b.credit = Money::fromWhole(7);
    journal->appendLines({a, b});
}

// The second item row of the posted rows becomes the line as a stored book holds it.
JournalLines stored(JournalLines lines, const QString& text) {
    // Index 1 is the second item because the posting puts the item rows first; the list must hold
    // at least two rows. Amounts and accounts stay as posted and only the description is replaced.
    lines[1].description = text;
    return lines;
}

// Posts an entry of `kind` whose second item is the given line, stored as `text`,
// between two other entries of its journal; returns the journal's list.
JnlBox* postedEntry(const QString& kind, const QString& text, const QString& quantity, const QString& item,
                    const QString& price, Money amount, bool completed = true) {
    LedgerWindow* main = LedgerWindow::instance();
    JnlBox* list = nullptr;
    if (kind == u"invoice") {
        SalesInvoice inv;
        inv.date = QDate(2026, 3, 14);
        inv.reference = QStringLiteral("1043");
        inv.customer = QStringLiteral("Harbour Supply");
        inv.job = QStringLiteral("77");
        inv.street = QStringLiteral("12 Elm Street");
        inv.city = QStringLiteral("Springfield");
        // The first item is the same in each test, 3.0 at 30.00 making 90.00; the second is the
        // one under test.
        inv.items = {{"3.0", "Widget", "30.00", Money::fromWhole(90), "4010", "Product Sales", true, {}},
                     {quantity, item, price, amount, "4010", "Product Sales", true, {}}};
        inv.taxName = QStringLiteral("Sales Tax:");
        inv.taxRate = QStringLiteral("10");
        inv.paid = Money::fromWhole(20);
        // Four rows of other entries surround this one: two before it, with an earlier date, and
        // two after it, with a later one. The entry's own rows thus begin at index 2, the index
        // the tests pass to editTransaction(), and a replaced entry that went to the end of the
        // journal would be noticed.
        neighbour(book().Sales, "3/1/2026", "1", "Sales");
        book().Sales->appendLines(
            stored(postInvoice(inv, InvoiceAccounts::fromSettings(main->InvoiceAccts), titleOf), text));
        neighbour(book().Sales, "3/20/2026", "2000", "Sales");
        list = main->Sales;
    } else if (kind == u"purchase") {
        PurchaseOrder p;
        p.date = QDate(2026, 3, 14);
        p.ref = QStringLiteral("P9");
        p.supplier = QStringLiteral("Dock Supply");
        p.street = QStringLiteral("4 Pier Road");
        p.city = QStringLiteral("Harbourtown");
        // The job 77 stands on each purchase item, where the invoice above has it once for the
        // whole document.
        p.items = {{"3.0", "Bolts", "30.00", Money::fromWhole(90), "5010", "Goods Purchases", true, "77"},
                   {quantity, item, price, amount, "5010", "Goods Purchases", true, "77"}};
        p.taxName = QStringLiteral("Sales Tax:");
        p.taxRate = QStringLiteral("10");
        p.paid = Money::fromWhole(20);
        neighbour(book().Purchases, "3/1/2026", "P1", "Purchases");
        book().Purchases->appendLines(
            stored(postPurchase(p, PurchaseAccounts::fromRecord(main->PurchaseAccts), "220", titleOf), text));
        neighbour(book().Purchases, "3/20/2026", "P20", "Purchases");
        list = main->Purchases;
    } else if (kind == u"folio") {
        FolioDocument f;
        f.date = QStringLiteral("3/14/2026");
        f.reference = QStringLiteral("F7");
        f.customer = QStringLiteral("Harbour Supply");
        f.street = QStringLiteral("12 Elm Street");
        f.city = QStringLiteral("Springfield");
        f.jobRef = QStringLiteral("77");
        f.taxName = QStringLiteral("Sales Tax:");
        f.taxRate = QStringLiteral("10");
        // A folio keeps its lines as text, with a date on each, so the amount goes through the
        // mask: 25.00 becomes "25.00" and -10.00 becomes "(10.00)". The completed argument is read
        // in this branch only.
        f.lines = {
            {"3/10/2026", "3.0", "Widget", "30.00", "90.00", "4010", "Product Sales", completed, true, {}},
            {"3/14/2026",
             quantity,
             item,
             price,
             formatMask(amount, u"#####0.00;(#####0.00)"),
             "4010",
             "Product Sales",
             completed,
             true,
             {}}};
        const FolioPosting posting = postFolio(f, FolioAccounts::fromSettings(main->InvoiceAccts), titleOf);
        neighbour(book().Folios, "3/1/2026", "F1", "Folios");
        JournalLines rows = stored(posting.rows, text);
        // The rows are added one by one with their cleared mark, which journals() would show as
        // "|x".
        for (const JournalLine& l : std::as_const(rows))
            book().Folios->appendRow(ListRow{l.cells(false), l.cleared});
        neighbour(book().Folios, "3/20/2026", "F20", "Folios");
        list = main->Folios;
    } else {
        CashReceipts r;
        r.date = QDate(2026, 5, 8);
        r.reference = QStringLiteral("51");
        // Receipts items have no separate quantity or price: the text is the description itself,
        // so stored() is not needed and those arguments are ignored. In the first item 4.0 at
        // 12.50 makes the 50.00.
        r.items = {{"Coffee beans-4.0-12.50", "4010", Money::fromWhole(50), "Product Sales", true},
                   {text, "4010", amount, "Product Sales", true}};
        r.paidOut = {{"Window cleaner", "6100", Money::fromWhole(30), {}}};
        r.deposit = Money::fromWhole(100);
        neighbour(book().Retail, "5/1/2026", "50", "Cash");
        const ReceiptsPosting posting =
            postReceipts(r, InvoiceAccounts::fromSettings(main->InvoiceAccts), titleOf);
        book().Retail->appendLines(posting.retail);
        // The deposit is a single row in the Cash journal, so this kind writes to two journals,
        // and replacing it must leave both as they were. It is dereferenced unchecked, which
        // relies on the 100.00 deposit set above.
        book().Cash->appendLine(*posting.deposit);
        neighbour(book().Retail, "5/20/2026", "60", "Cash");
        list = main->Retail;
    }
    return list;
}

// Presses the post button of the open window of `kind`, now captioned "Replace".
void pressReplace(const QString& kind) {
    // Stays null when the window of this kind is not open, and the first check then fails. Callers
    // must have set the ledger's Changed to false, or the last check would pass without a new
    // posting.
    QPushButton* post = nullptr;
    if (kind == u"invoice") {
        if (Invoice* w = Invoice::existing()) post = w->PostButton;
    } else if (kind == u"purchase") {
        if (Purchase* w = Purchase::existing()) post = w->PostButton;
    } else if (kind == u"folio") {
        if (Folio* w = Folio::existing()) post = w->PostButton;
    } else if (Receipts* w = Receipts::existing()) {
        // Touched and put back: the form posts itself again.
        w->Changed = true;
        post = w->PostButton;
    }
    QVERIFY(post);
    QCOMPARE(post->text(), QStringLiteral("Replace"));
    QVERIFY(post->isEnabled());
    post->click();
    spin();
    // The entry was posted again, not passed over.
    QVERIFY(LedgerWindow::instance()->Changed);
}

// Opens item line `row` of the open window of `kind` in its item dialog and presses
// Change without touching a field.
void changeUntouched(const QString& kind, int row) {
    // The purchase's item dialog is modal: BevelButton3_Pressed() does not return until it has
    // closed, so the press of AddButton is queued beforehand. The other kinds come back with their
    // dialog still open, and its button is fetched and pressed below.
    if (kind == u"purchase") {
        Purchase* w = Purchase::existing();
        w->Entry->setListIndex(row);
        whenModal([](QWidget* d) { click(d, QStringLiteral("AddButton")); });
        w->BevelButton3_Pressed();
        return;
    }
    QPushButton* change = nullptr;
    if (kind == u"invoice") {
        Invoice* w = Invoice::existing();
        // The row counts the window's item lines from 0, so 1 is the second item. It must be
        // selected before the button is pressed, since the press acts on the selected line.
        w->Entry->setListIndex(row);
        w->BevelButton3_Pressed();
        change = InvEntry::existing()->AddButton;
    } else if (kind == u"folio") {
        Folio* w = Folio::existing();
        w->Entry->setListIndex(row);
        w->BevelButton3_Pressed();
        change = FolioEntry::existing()->AddButton;
    } else {
        Receipts* w = Receipts::existing();
        w->Entry->setListIndex(row);
        w->BevelButton5_Pressed();
        // Receipts use the invoice's item dialog, opened by a different button from the one in the
        // other windows.
        change = InvEntry::existing()->AddButton;
    }
    // The caption shows that the dialog is editing the selected line and not adding another.
    QCOMPARE(change->text(), QStringLiteral("Change"));
    QVERIFY(change->isEnabled());
    change->click();
    spin();
}

} // namespace

// A posted entry re-opened from its journal and replaced untouched leaves every journal
// as it was, byte for byte, whatever its lines hold: a return at a negative price, a
// row imported without quantity or price, a quantity written whole by an older book.
class DocumentRoundTripTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        LedgerWindow* main = freshBook(kChart);
        main->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t10\tVAToff\tnoFolioDates");
        main->PurchaseAccts = QStringLiteral("102\t201\t510\t609\t511\t220\t10");
        // The name and rate match the "Sales Tax:" and 10 that postedEntry() puts on its
        // documents, so the re-opened window works with the tax the entry was posted with.
        main->SalesTaxRates = {QStringLiteral("Sales Tax-10")};
    }
    void cleanup() {
        // A queued action still waiting means that a dialog the test counted on did not open, such
        // as the purchase's item dialog.
        QCOMPARE(pendingModalActions(), 0);
        discardOpen<Invoice>();
        discardOpen<Purchase>();
        discardOpen<Folio>();
        discardOpen<Receipts>();
        closeEntryWindows();
    }

    // Six line texts for four kinds, and one more for the folio, make 25 rows.
    void replacedUnchanged_data() {
        QTest::addColumn<QString>("kind");     // the window
        QTest::addColumn<QString>("text");     // the line's description as stored
        QTest::addColumn<QString>("quantity"); // as the window shows it
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("cents"); // the line's amount
        struct Line {
            const char* name;
            const char* text;
            const char* quantity;
            const char* item;
            const char* price;
            int cents;
        };
        // The text is name, quantity and price joined by hyphens and has to be split from the
        // right: "T-shirt-1.0-25.00" gives 25.00, then 1.0, and leaves "T-shirt". In
        // "Widget-2.0--5.00" the second of the two hyphens is the minus sign, and 2.0 at -5.00
        // makes -1000 cents. "Bolt-2.0-" ends without a price, so the whole text stays the item's
        // name.
        const Line lines[] = {
            {"a return at a negative price", "Widget-2.0--5.00", "2.0", "Widget", "-5.00", -1000},
            {"a return in parentheses", "Widget-2.0-(5.00)", "2.0", "Widget", "(5.00)", -1000},
            {"imported without quantity", "Freight", "", "Freight", "", 2500},
            {"imported without price", "Bolt-2.0-", "", "Bolt-2.0-", "", 2500},
            {"a hyphenated name", "T-shirt-1.0-25.00", "1.0", "T-shirt", "25.00", 2500},
            {"a quantity written whole", "Widget-4-6.25", "4", "Widget", "6.25", 2500},
        };
        for (const char* kind : {"invoice", "purchase", "folio", "receipts"})
            for (const Line& l : lines)
                QTest::addRow("%s, %s", kind, l.name)
                    << kind << l.text << l.quantity << l.item << l.price << l.cents;
        // The reverse of a missing price: nothing stands between the two hyphens, so the quantity
        // is empty while the price is 0.00 and the amount 0.
        QTest::newRow("folio, a price without quantity") << "folio"
                                                         << "Note--0.00"
                                                         << ""
                                                         << "Note"
                                                         << "0.00" << 0;
    }
    void replacedUnchanged() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, quantity);
        QFETCH(QString, item);
        QFETCH(QString, price);
        QFETCH(int, cents);
        JnlBox* list = postedEntry(kind, text, quantity, item, price, Money::fromCents(cents));
        // Taken after the posting and before the window opens, so it shows the rows as the book's
        // posting functions wrote them.
        const QStringList before = journals();
        LedgerWindow::instance()->setChanged(false);
        // Rows 0 and 1 are the neighbour posted first, so 2 is the first row of the entry under
        // test.
        LedgerWindow::instance()->editTransaction(list, 2);
        pressReplace(kind);
        QCOMPARE(journals(), before);
    }

    // Posted, saved, opened again and replaced untouched, every kind of entry leaves
    // every journal as the posting wrote it: the tax row's taxable cell ("96.30",
    // "100.00", "(10.00)") reads back from the file in the text it was posted with.
    void replacedUnchangedAfterReopening_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("cents");
        // The second item is one piece, so its price is its amount. With the first item's 90.00
        // the three lines add up to 96.30, 100.00 and -60.00; in the receipts, whose first item is
        // 50.00, to 56.30, 60.00 and -100.00.
        for (const char* kind : {"invoice", "purchase", "folio", "receipts"}) {
            QTest::addRow("%s, taxable ending in a zero", kind) << kind << "Widget-1.0-6.30"
                                                                << "6.30" << 630;
            QTest::addRow("%s, taxable in whole dollars", kind) << kind << "Widget-1.0-10.00"
                                                                << "10.00" << 1000;
            QTest::addRow("%s, a return below zero", kind) << kind << "Widget-1.0--150.00"
                                                           << "-150.00" << -15000;
        }
    }
    void replacedUnchangedAfterReopening() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, price);
        QFETCH(int, cents);
        // Holds the folder for the saved book and has to last to the end of the test, as the book
        // opened from it stays in use.
        TempAppData data;
        const QString path = data.path(QStringLiteral("Round Trip.ldg"));
        const bool receipts = kind == u"receipts";
        // The returned list is not kept, because it belongs to the main window that is open before
        // the file is read back.
        postedEntry(kind, text, receipts ? QString() : QStringLiteral("1.0"), receipts ? QString() : "Widget",
                    receipts ? QString() : price, Money::fromCents(cents));
        const QStringList before = journals();
        LedgerWindow* main = LedgerWindow::instance();
        FileChooserStub chooser;
        // The path must be queued before SaveFile(), which takes its file from the chooser.
        chooser.queue(path);
        main->SaveFile(main->windowTitle(), true);
        QVERIFY(QFile::exists(path));
        // From here on main is the window of the book just read; the pointer from before the
        // opening must not be used.
        main = openBookFile(path);
        App::instance()->openFlag = false;
        // Compared once before anything is replaced, so a difference made by saving and reading
        // fails here and is not taken for one made by the window.
        QCOMPARE(journals(), before);
        main->setChanged(false);
        // Picks the journal list again from the new main window.
        JnlBox* list = kind == u"invoice"    ? main->Sales
                       : kind == u"purchase" ? main->Purchases
                       : kind == u"folio"    ? main->Folios
                                             : main->Retail;
        main->editTransaction(list, 2);
        pressReplace(kind);
        QCOMPARE(journals(), before);
    }

    // Change pressed on a line without touching it writes the line as it was.
    void lineChangedUntouched_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("cents");
        // Two lines for three kinds, and two more for the receipts, make eight rows. The amounts
        // follow from the texts: 2.0 at -5.00 is -1000 cents and 2.25 at 10.00 is 2250.
        for (const char* kind : {"invoice", "purchase", "folio"}) {
            QTest::addRow("%s, a return at a negative price", kind) << kind << "Widget-2.0--5.00"
                                                                    << "2.0"
                                                                    << "Widget"
                                                                    << "-5.00" << -1000;
            QTest::addRow("%s, a hyphenated name", kind) << kind << "T-shirt-2.25-10.00"
                                                         << "2.25"
                                                         << "T-shirt"
                                                         << "10.00" << 2250;
        }
        // The receipts item's amount is the line's; its description carries the unit price.
        QTest::newRow("receipts, a return") << "receipts"
                                            << "Widget-2.0--5.00"
                                            << ""
                                            << ""
                                            << "" << -1000;
        QTest::newRow("receipts, a hyphenated name") << "receipts"
                                                     << "T-shirt-2.25-10.00"
                                                     << ""
                                                     << ""
                                                     << "" << 2250;
    }
    void lineChangedUntouched() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, quantity);
        QFETCH(QString, item);
        QFETCH(QString, price);
        QFETCH(int, cents);
        // The false at the end has an effect on the folio alone, whose lines are then posted as
        // not completed. The snapshot below is taken with them in that state.
        JnlBox* list = postedEntry(kind, text, quantity, item, price, Money::fromCents(cents), false);
        const QStringList before = journals();
        LedgerWindow::instance()->setChanged(false);
        LedgerWindow::instance()->editTransaction(list, 2);
        // 1 counts item lines in the window, where the 2 above counts rows of the journal; both
        // start from 0. This is the line with the text under test. The change reaches the journal
        // only through the Replace that follows.
        changeUntouched(kind, 1);
        pressReplace(kind);
        QCOMPARE(journals(), before);
    }
};

KESTOL_TEST(DocumentRoundTripTest)
#include "DocumentRoundTripTest.moc"
