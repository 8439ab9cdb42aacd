/*
 * Runs the sales invoice window, from its opening values and item list through totals to posting,
 * reopening and deleting in the Sales journal. The controls hold the working state: fill writes a
 * SalesInvoice into them and value reads one back for posting. Journal entries are found by date,
 * reference and the Sales code, and postDate and PostRef keep the key a reopened invoice was
 * posted under, even when its fields are edited. Posting checks and asks everything first and
 * changes the journal only afterwards. Accounts and product counts follow once the rows are in
 * place.
 */
#include "sales/invoice/Invoice.h"

#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "app/PlainText.h"
#include "book/DateText.h"
#include "book/EntryPlacement.h"
#include "book/Money.h"
#include "book/SalesTaxRates.h"
#include "book/ShownFigure.h"
#include "book/Text.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindows.h"
#include "entry/EntryMenus.h"
#include "entry/EntryValues.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "sales/InvEntry.h"
#include "ui/EdgeAnchors.h"
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/UpDownArrows.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

using namespace entry;

namespace {

LedgerWindow* mainWindow() {
    return LedgerWindow::instance();
}

// The journal code in each EntryKey built here; finding, removing and posting must use the same
// one to meet the same entry.
const QString kSales = QStringLiteral("Sales");
} // namespace

// ------------------------------------------------------------------ opening

void Invoice::Event_Opening() {
    LedgerWindow* main = mainWindow();
    // Without invoice settings the opening stops here: no number or tax is filled in and this
    // method does not turn on drops.
    if (main->InvoiceAccts.isEmpty()) return;
    ImageViewer1->showFile(main->LogoFile);
    // The next number after every invoice of the journal, whatever order it is in.
    Reference->setText(nextInvoiceReference(main->book()));
    const TaxRateEntry tax =
        startingTaxRate(InvoiceAccounts::fromSettings(main->InvoiceAccts).taxRate, main->SalesTaxRates);
    // A rate without a name leaves the caption as it was, but the rate itself is still filled in
    // below.
    if (!tax.name.isEmpty()) StaticText16->setText(tax.name);
    Tax->setText(tax.rate);
    Customer->setFocus();
    setAcceptDrops(true);
}

Invoice* Invoice::openForReplace(const QString& date, const QString& reference) {
    // An invoice already open has to be let go first, because the same window is filled again
    // below. If it is not, the caller gets a null pointer and the window keeps its contents.
    if (!documents::letGoOfOpen<Invoice>()) return nullptr;
    Invoice* w = instance();
    Book& book = mainWindow()->book();
    JournalLines lines;
    for (int r : book.findEntry(book.Sales, EntryKey{date, reference, kSales}))
        lines.append(book.Sales->line(r));
    const InvoiceAccounts accounts = InvoiceAccounts::fromSettings(mainWindow()->InvoiceAccts);
    w->fill(invoiceFromLines(lines, accounts));
    // Remembered for post, which refuses to replace an entry that the window shows only in part.
    w->partialEntry = !invoiceReadsWhole(lines, accounts);
    // Written after fill, so the fields carry the date and reference the caller searched by and
    // not fill's own rendering of them.
    w->DateField->setText(date);
    w->Reference->setText(reference);
    w->totalInvoice();
    w->TimerButton->setEnabled(true);
    w->PrintButton->setEnabled(true);
    w->keepReopened(date, reference);
    // Cleared after the filling, since checkForBlanks sets it whenever it runs; a freshly reopened
    // invoice has no edits to lose.
    w->Changed = false;
    documents::showReopened(w, w->partialEntry, QStringLiteral("entry"), QStringLiteral("invoice"));
    return w;
}

void Invoice::fill(const SalesInvoice& inv) {
    Entry->deleteAllRows();
    // The boxes are the ones posted; only an entry taxed without any marked item (posted
    // before items carried the mark) takes them from the chart.
    const bool marked =
        std::any_of(inv.items.begin(), inv.items.end(), [](const InvoiceItem& i) { return i.taxable; });
    // A rate of 6.5 with no marked item takes the boxes from the chart. With no rate, or with one
    // marked item, the posted boxes stand.
    const bool fromChart = !marked && !inv.taxRate.isEmpty();
    for (const InvoiceItem& i : inv.items) {
        Entry->addRow({i.quantity, i.description, i.price, formatMask(i.amount, Mask::Entry), i.account,
                       i.title, QString(), i.folioDate},
                      i.taxable);
        // Has to follow each addRow directly, because isTaxable looks only at the last row.
        if (fromChart) isTaxable();
    }
    JobRef->setText(inv.job);
    Customer->setText(inv.customer);
    // An invoice posted without tax comes back without it, not with the default rate,
    // so its totals are the ones posted.
    StaticText16->setText(inv.taxName.isEmpty() && inv.taxRate.isEmpty() ? QStringLiteral("Sales Tax:")
                                                                         : inv.taxName);
    Tax->setText(inv.taxRate);
    Discount->setText(inv.discountPercent);
    Paid->setText(inv.paid.isZero() ? QString() : formatMask(inv.paid, u"#####0.00"));
    if (!inv.street.isEmpty() || !inv.city.isEmpty()) {
        CheckBox1->setChecked(true);
        AddressField->setEnabled(true);
        // Street and city go in as two lines, the form in which value splits them again.
        AddressField->setPlainText(inv.street + u'\n' + inv.city);
    }
    // An entry without a valid date leaves the field as it stands.
    if (inv.date.isValid()) DateField->setText(shortDate(inv.date));
    Reference->setText(inv.reference);
}

QVector<InvoiceItem> Invoice::items() const {
    return Entry->items(&InvoiceItem::folioDate);
}

SalesInvoice Invoice::value() const {
    SalesInvoice inv;
    inv.date = parseDate(DateField->text());
    inv.reference = Reference->text();
    inv.customer = Customer->text();
    inv.job = JobRef->text();
    // A missing line reads as empty text, so a one-line address gives a street and no city. Lines
    // after the second are not carried into the invoice.
    const QStringList lines = AddressField->toPlainText().split(u'\n');
    inv.street = lines.value(0);
    inv.city = lines.value(1);
    inv.items = items();
    inv.discountPercent = percentKept();
    inv.taxName = taxNameOf(StaticText16->text());
    inv.taxRate = Tax->text();
    inv.paid = paidWorked();
    return inv;
}

// ------------------------------------------------------------------ checks and totals

void Invoice::checkForBlanks() {
    // An invoice without items has nothing to post or print.
    const bool complete = Entry->rowCount() > 0 && !DateField->text().isEmpty() &&
                          !Reference->text().isEmpty() && !Customer->text().isEmpty();
    // Posting and printing open and close together, on the same four conditions.
    PostButton->setEnabled(complete);
    PrintButton->setEnabled(complete);
    // Set on each call, complete or not, so calling this counts as an edit. Code that fills the
    // window has to clear Changed afterwards.
    Changed = true;
}

void Invoice::totalInvoice() {
    totalsFields()->rework();
}

void Invoice::workTotals() {
    // The leading :: picks the free function that does the arithmetic; without it the name would
    // mean the member above, which takes no arguments.
    const InvoiceTotals t = ::totalInvoice(items(), percentWorked(), Tax->text(), paidWorked());
    auto shown = [](Money m) { return formatMask(m, Mask::Entry); };
    ItemCount->setText(QString::number(t.itemCount) + QStringLiteral(" item(s)"));
    TotalSale->setText(shown(t.total));
    showDiscountAmount(t.hasDiscount ? shown(t.discount) : QString());
    NetSale->setText(shown(t.net));
    TaxableSale->setText(shown(t.taxable));
    // An invoice without tax shows an empty box, which sets it apart from a tax that works out to
    // zero.
    SalesTax->setText(t.hasTax ? shown(t.tax) : QString());
    Balance->setText(shown(t.balance));
}

void Invoice::discountFromAmount(Money amount) {
    // The percent is what the invoice keeps; on a zero total no percent gives the amount,
    // and the percent stays as it was.
    if (const std::optional<Money> p = discountPercentFor(amount, readAmount(TotalSale->text())))
        Discount->setText(formatMask(*p, u"#0.0#"));
}

void Invoice::SalesTaxBtn_Opening() {
    SalesTaxMenu = new QMenu(SalesTaxBtn);
    SalesTaxMenu->setObjectName(QStringLiteral("SalesTaxMenu"));
    const QString rate = InvoiceAccounts::fromSettings(mainWindow()->InvoiceAccts).taxRate;
    // Each action captures its own copy of the entry, because the loop's reference is gone when
    // the user picks one. The choice is read from that copy and not from the menu caption.
    for (const QString& entry : taxRateChoices(rate, mainWindow()->SalesTaxRates))
        SalesTaxMenu->addAction(plainCaption(entry), this,
                                [this, entry] { SalesTaxBtn_MenuSelected(entry); });
    SalesTaxBtn->setMenu(SalesTaxMenu);
    // With no rates to choose, the button is off instead of opening an empty menu.
    SalesTaxBtn->setEnabled(!SalesTaxMenu->isEmpty());
}

void Invoice::SalesTaxBtn_MenuSelected(const QString& entry) {
    // An entry is a name and a rate joined by "-": State-6.5 gives the caption "State:" and the
    // rate 6.5.
    StaticText16->setText(field(entry, 1, u"-") + u':');
    Tax->setText(field(entry, 2, u"-"));
    totalInvoice();
}

void Invoice::isTaxable() {
    const int last = Entry->lastIndex();
    // An empty list has no last row to mark.
    if (last < 0) return;
    const QString account = Entry->cell(last, InvoiceItemList::Acct);
    const int r = findAccount(account);
    // Only ever sets the box. An account that is missing from the chart or not marked there leaves
    // the row as it was added.
    if (r >= 0 && accountChart()->cellCheck(r)) Entry->setCellCheck(last, true);
}

// ------------------------------------------------------------------ the item list

void Invoice::Entry_Opening() {
    Entry->applyTextSize(mainWindow()->book().listTextSize());
    Entry->model()->setRightAligned({InvoiceItemList::Price, InvoiceItemList::Credit});
}

void Invoice::BevelButton1_Pressed() {
    InvEntry* d = InvEntry::instance();
    // Tells the shared item dialog which form it is serving, so it is set before the dialog is
    // shown.
    d->theWindow = QStringLiteral("Invoice");
    d->ShowModal();
}

void Invoice::editItem(int row) {
    InvEntry* d = InvEntry::instance();
    d->theWindow = QStringLiteral("Invoice");
    // The texts go over in the order quantity, description, price, account and title, and the row
    // says which item is being updated.
    documents::editItem(d, row,
                        {Entry->cell(row, InvoiceItemList::Qty),
                         Entry->cell(row, InvoiceItemList::Description),
                         Entry->cell(row, InvoiceItemList::Price), Entry->cell(row, InvoiceItemList::Acct),
                         Entry->cell(row, InvoiceItemList::Title)},
                        QStringLiteral("Update item in invoice"));
}

void Invoice::removeItem(int row) {
    Entry->removeRow(row);
}

void Invoice::Entry_CellAction(int row, int column) {
    // The bounds are checked because the action may name no existing row; the totals and checks
    // below run in either case.
    if (column == InvoiceItemList::Tx && row >= 0 && row < Entry->rowCount()) {
        // The box is the account's taxable mark in the chart, which is book data.
        const int r = findAccount(Entry->cell(row, InvoiceItemList::Acct));
        if (r >= 0) {
            // The item's new box state goes into the chart, where isTaxable reads it for items
            // marked later. Other rows already on the invoice are not touched here.
            accountChart()->setCellCheck(r, Entry->cellCheck(row));
            mainWindow()->setChanged(true);
        }
    }
    totalInvoice();
    checkForBlanks();
}

void Invoice::enterDropItem(const QString& payload) {
    // Payload fields count from 1: the first names the source and the rest depend on it.
    const QString tag = field(payload, 1);
    if (textEq(tag, u"fromPriceList")) {
        showInFront(this);
        // A dropped price-list product fills the item dialog but not its quantity, so the focus
        // goes there for the user to type it.
        InvEntry* d = InvEntry::instance();
        d->Description->setEditText(field(payload, 2));
        d->Amount->setText(field(payload, 3));
        d->Account->setEditText(field(payload, 5));
        d->theWindow = QStringLiteral("Invoice");
        d->checkForBlanks();
        d->Qty->setFocus();
    } else if (textEq(tag, u"fromJobList")) {
        JobRef->setText(field(payload, 2));
    }
    // Runs for an unknown tag too, so any drop that gets here marks the invoice changed.
    checkForBlanks();
}

// ------------------------------------------------------------------ header fields

QString Invoice::postedAddress(const QString& customer) const {
    return documents::postedAddress(mainWindow()->Sales, customer);
}

void Invoice::TimerButton_Pressed() {
    // No value means the timer has given no hours to bill, and the item dialog is left alone.
    const std::optional<double> hours = toggleTimer();
    if (!hours) return;
    InvEntry* d = InvEntry::instance();
    d->theWindow = QStringLiteral("Invoice");
    d->Qty->setText(formatMask(*hours, u"###0.00"));
    d->Description->setEditText(QStringLiteral("hrs:"));
}

QString Invoice::invoiceReferenceLine() const {
    // Only the first address line is used, and empty parts are left out with their labels: "12 Oak
    // Street - Inv: 1042 - Job: Roof", or just the street when both are blank.
    QString line = AddressField->toPlainText().section(u'\n', 0, 0);
    if (!Reference->text().isEmpty()) line += QStringLiteral(" - Inv: ") + Reference->text();
    if (!JobRef->text().isEmpty()) line += QStringLiteral(" - Job: ") + JobRef->text();
    return line;
}

// ------------------------------------------------------------------ posting

bool Invoice::hasEntry(const QString& date, const QString& ref) const {
    Book& book = mainWindow()->book();
    return !book.findEntry(book.Sales, EntryKey{date, ref, kSales}).isEmpty();
}

int Invoice::removeEntry(const QString& date, const QString& ref) {
    Book& book = mainWindow()->book();
    return book.removeEntry(book.Sales, EntryKey{date, ref, kSales});
}

bool Invoice::postInvoice() {
    // Refused and Declined both come back as false; callers that must tell them apart use post.
    return post() == PostOutcome::Posted;
}

// Every refusal and question comes before placeEntry, so a refused or declined invoice leaves the
// journal as it was. The order matters: figures are accepted and editing finished before the
// totals and the posted lines are worked from the fields.
Invoice::PostOutcome Invoice::post() {
    if (!totalsFiguresAccepted()) return PostOutcome::Refused;
    finishEditing();
    totalInvoice();
    // The window lacks some of the entry's rows, so replacing it from here would lose them.
    if (EditFlag && partialEntry) {
        documents::noticeUnshownRows(QStringLiteral("entry"), QStringLiteral("invoice"), true);
        return PostOutcome::Refused;
    }
    const QString date = DateField->text();
    const QString ref = Reference->text();
    if (!readsAsDate(date)) {
        documents::noticeNotADate(QStringLiteral("Invoice"), date);
        return PostOutcome::Refused;
    }
    Book& book = mainWindow()->book();
    const InvoiceAccounts accounts = InvoiceAccounts::fromSettings(book.InvoiceAccts);
    const JournalLines lines = ::postInvoice(value(), accounts, [&book](const QString& account) {
        const ListModel* chart = book.chart;
        QString title;
        // The search runs through the whole chart, so the last match gives the title; an unknown
        // account gets an empty one.
        for (int r = 0; r < chart->rowCount(); ++r)
            if (textEq(chart->cell(r, 0), account)) title = chart->cell(r, 1);
        return title;
    });
    // Tested before any question, so the user is not asked about overwriting or new accounts for
    // an invoice that posts nothing.
    if (Book::check(lines) == Book::PostResult::Empty) {
        showNotice(QStringLiteral("This invoice has no amount to post."),
                   QStringLiteral("Enter a quantity and a price for its items."));
        return PostOutcome::Refused;
    }

    const bool replacing = EditFlag || textEq(PostButton->text(), u"Replace");
    // The entry being replaced is found by the key it was reopened under, not by the fields, which
    // may have been edited since.
    const EntryKey kept{EditFlag ? postDate : date, EditFlag ? PostRef : ref, kSales};
    const EntryKey key{date, ref, kSales};
    // A new identity that is already taken is asked about, also when replacing.
    const bool moved = !sameDate(kept.date, key.date) || !textEq(kept.ref, key.ref);
    bool overwrite = false;
    // Reopening 1041 and posting it unchanged asks nothing. Renumbered to 1042 it asks if 1042
    // exists on that date, because that other entry would be overwritten.
    if ((!replacing || moved) && hasEntry(date, ref)) {
        // Only a plain OK overwrites; Cancel and the close box leave everything as it is.
        if (!documents::agreesToReplaceExisting(questions())) return PostOutcome::Declined;
        overwrite = true;
    }

    // Only what was typed into the items is asked about; the settings' accounts are the
    // settings window's to keep.
    const QList<TypedAccount> fresh = book.accountsToCreate(typedAccountsOf(value().items));
    // Agreement is sought before posting, but the accounts are created only after the rows are in,
    // so a failed posting leaves no new accounts behind.
    if (!agreeToCreateAccounts(fresh)) return PostOutcome::Refused;
    const WaitCursor wait(this);
    const int before = book.Sales->rowCount();
    // Receives the rows that gave way, which the product counts need once they have left the
    // journal.
    JournalLines replaced;
    // The invoice being replaced gives its place to the new rows; when its rows are gone
    // the new ones go to the end of the journal.
    const Book::PostResult result = placeEntry(
        book, book.Sales, key, replacing ? std::optional(kept) : std::nullopt, overwrite, lines, &replaced);
    if (result != Book::PostResult::Posted) {
        showNotice(QStringLiteral("This invoice could not be posted."),
                   QStringLiteral("Its rows do not balance."));
        return PostOutcome::Refused;
    }
    book.createAccounts(fresh);
    // The new rows go first and the replaced ones second; deleteEntry passes an empty first list
    // to count an invoice only out.
    documents::countProducts(lines, replaced);
    JnlBox* sales = mainWindow()->Sales;
    // Scrolls only for a plain new entry that added rows; a replacement may sit anywhere in the
    // journal, so the view stays put.
    if (!replacing && !overwrite && sales->rowCount() > before)
        sales->scrollTo(sales->model()->index(sales->rowCount() - 1, 0));
    // Turned off so that the same invoice is not posted again from this window, while Changed says
    // there is nothing left to lose.
    PostButton->setEnabled(false);
    Changed = false;
    return PostOutcome::Posted;
}

void Invoice::PostButton_Pressed() {
    // Posting needs the accounts from the settings. Without them the user is asked for them and
    // the invoice stays open.
    if (mainWindow()->InvoiceAccts.isEmpty()) {
        documents::askForInvoiceAccounts(QStringLiteral("invoices"));
        return;
    }
    // A refused invoice stays open for the user to mend; a declined replacement closes
    // through the closing question.
    if (post() == PostOutcome::Refused) return;
    close();
}

// ------------------------------------------------------------------ deleting

bool Invoice::deleteEntry() {
    // A key with both parts empty means no posted entry stands behind the window, so the journal
    // is not searched.
    const bool keyed = !postDate.isEmpty() || !PostRef.isEmpty();
    if (!keyed || !hasEntry(postDate, PostRef)) {
        documents::noticeNotFound(QStringLiteral("invoice"));
        return false;
    }
    Book& book = mainWindow()->book();
    // Copied before the removal, because the product counts are worked from these lines after the
    // journal has lost them.
    const JournalLines removed = entryLines(book, book.Sales, EntryKey{postDate, PostRef, kSales});
    removeEntry(postDate, PostRef);
    documents::countProducts({}, removed);
    Changed = false;
    return true;
}
