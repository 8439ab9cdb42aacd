#include "sales/Receipts.h"

#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/EntryPlacement.h"
#include "book/ItemDescription.h"
#include "book/Money.h"
#include "book/Text.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindows.h"
#include "entry/EntryMenus.h"
#include "entry/GenEntry.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "sales/InvEntry.h"
#include "sales/PaidOut.h"
#include "ui/EdgeAnchors.h"
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/ItemListBox.h"
#include "ui/UpDownArrows.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

using namespace entry;

namespace {

const QString kCash = QStringLiteral("Cash");
// The masks of the form's figures.
constexpr QStringView kTotalMask = u"#####0.00;(#####0.00)";
constexpr QStringView kBeginningMask = u"####0.00;(####0.00)";
constexpr QStringView kDepositMask = u"#####0.00";
// The counted cash, as its caption names it.
const QString kEndCashName = QStringLiteral("Ending Cash on Hand");

// The form's amounts are read by the program's one reader, grouping commas and
// "(5.00)" included.
Money amountOf(const QString& text) {
    return readFormattedAmount(text);
}

QString chartTitle(const Book& book, const QString& account) {
    const int row = book.findAccount(account);
    return row >= 0 ? book.chart->cell(row, 1) : QString();
}

} // namespace

Receipts::Receipts() {
    setUpDocument(
        QStringLiteral("Receipts"), QStringLiteral("Cash Sales / Received On Account"),
        [this] { buildForm(); }, QSize(700, 460), 400, [this] { printForm(); });
    Entry_Opening();
    PettyCash_Opening();
    Event_Opening();
    setAcceptDrops(true);
}

void Receipts::Event_Opening() {
    LedgerWindow* main = LedgerWindow::instance();
    if (main->InvoiceAccts.isEmpty()) return;
    // The largest reference of a receipts entry + 1, so a number in use never repeats.
    Reference->setText(nextReceiptsReference(main->book()));
    pettyCashCalc();
}

void Receipts::pettyCashCalc() {
    LedgerWindow* main = LedgerWindow::instance();
    if (main->InvoiceAccts.isEmpty()) return;
    const InvoiceAccounts accounts = InvoiceAccounts::fromSettings(main->InvoiceAccts);
    // The cash in the drawer on the form's day, whatever else took cash that day; a
    // re-opened entry's own rows are what the form shows, so they are not counted twice.
    std::optional<EntryKey> reopened;
    if (!postDate.isEmpty() || !PostRef.isEmpty()) reopened = EntryKey{postDate, PostRef, kCash};
    pettyCashBalance = cashOnHandThrough(main->book(), accounts.cash, parseDate(DateField->text()), reopened);
    PrevCash->setText(formatMask(pettyCashBalance, kBeginningMask));
    if (TotalReceipts->text().isEmpty())
        Available->setText(PrevCash->text());
    else
        totalForm();
}

void Receipts::Entry_Opening() {
    static_cast<ItemListBox*>(Entry)->applyTextSize(LedgerWindow::instance()->book().listTextSize());
    Entry->model()->setRightAligned({2});
}

void Receipts::PettyCash_Opening() {
    static_cast<ItemListBox*>(PettyCash)->applyTextSize(LedgerWindow::instance()->book().listTextSize());
    PettyCash->model()->setRightAligned({2});
}

Receipts* Receipts::blankOpening(const QDate& today) {
    return documents::openBlank<Receipts>(today);
}

void Receipts::checkForBlanks() {
    // A form with lines needs its date and reference before it is posted or printed;
    // an empty form keeps its buttons (posting refuses a form without amounts).
    if (Entry->rowCount() > 0 || PettyCash->rowCount() > 0) {
        const bool complete = !DateField->text().isEmpty() && !Reference->text().isEmpty();
        PostButton->setEnabled(complete);
        PrintButton->setEnabled(complete);
    }
    Changed = true;
}

CashReceipts Receipts::value() const {
    CashReceipts f;
    f.date = parseDate(DateField->text());
    f.reference = Reference->text();
    for (int r = 0; r < Entry->rowCount(); ++r)
        f.items.append({Entry->cell(r, 0), Entry->cell(r, 1), amountOf(Entry->cell(r, 2)), Entry->cell(r, 3),
                        Entry->cellCheck(r)});
    for (int r = 0; r < PettyCash->rowCount(); ++r)
        f.paidOut.append({PettyCash->cell(r, 0), PettyCash->cell(r, 1), amountOf(PettyCash->cell(r, 2)),
                          PettyCash->cell(r, kPaidOutTitle)});
    f.beginningCash = pettyCashBalance;
    if (!Deposit->text().trimmed().isEmpty()) f.deposit = readTypedAmount(Deposit->text());
    f.counted = endCashCount;
    f.postedShortOver = prevShort;
    return f;
}

void Receipts::totalForm() {
    m_figures->rework();
}

void Receipts::watchFigures() {
    m_figures = new FigureFields(this, [this](QLineEdit* changed) { workTotals(changed); });
    m_figures->add(Deposit, {QStringLiteral("Deposit"), kDepositMask.toString()}, {ShortOver});
    // The count shows as the expected figure the form proposes in its place does.
    m_figures->add(EndCash, {kEndCashName, kTotalMask.toString()}, {ShortOver});
    // The expected ending cash the form writes is a proposal: a click into it selects it,
    // so the count typed replaces it.
    m_figures->propose(EndCash);
    m_figures->onLeaving([this](QLineEdit* field) {
        // Without a deposit there is nothing to reconcile: a count made before the deposit
        // is entered is dropped with the field. An emptied count gives way to the
        // expected figure again.
        if ((field == Deposit && Deposit->text().trimmed().isEmpty()) ||
            (field == EndCash && EndCash->text().trimmed().isEmpty()))
            m_endCashTyped = false;
    });
}

void Receipts::workTotals(QLineEdit* changed) {
    if (changed == EndCash) {
        // "=" asks for the expected ending cash: whatever was counted is dropped.
        m_endCashTyped = EndCash->text().trimmed() != u"=";
    }
    // Only what the user typed is a count; the expected figure the form wrote is not.
    const std::optional<Money> count = m_figures->figure(EndCash);
    if (m_endCashTyped && count && !EndCash->text().trimmed().isEmpty())
        endCashCount = count;
    else
        endCashCount.reset();
    CashReceipts form = value();
    const std::optional<Money> deposit = m_figures->figure(Deposit);
    if (!deposit) form.deposit.reset();
    const ReceiptsTotals t = form.totals();
    auto shown = [](Money m) { return formatMask(m, kTotalMask); };
    TotalReceipts->setText(shown(t.receipts));
    TaxableSales->setText(shown(t.taxable));
    Purchases->setText(shown(t.paidOut));
    Available->setText(shown(t.available));
    if (!t.endingCash) {
        // No deposit, or one that is no number: nothing to reconcile, and no figure expected.
        if (!m_endCashTyped) EndCash->clear();
        ShortOver->clear();
        return;
    }
    if (!m_endCashTyped) EndCash->setText(shown(*t.endingCash));
    // A count that is no number reconciles nothing: the short (over) it feeds is empty.
    ShortOver->setText(shown(t.shortOver.value_or(Money())));
}

void Receipts::isTaxable(int row) {
    if (row < 0 || row >= Entry->rowCount()) return;
    const Book& book = LedgerWindow::instance()->book();
    const int chartRow = book.findAccount(Entry->cell(row, 1));
    if (chartRow >= 0 && book.chart->checked(chartRow)) Entry->setCellCheck(row, true);
}

void Receipts::Deposit_TextChanged() {
    Changed = true;
}

void Receipts::Deposit_FocusLost() {
    m_figures->leave(Deposit);
}

void Receipts::EndCash_FocusLost() {
    m_figures->leave(EndCash);
}

void Receipts::Entry_CellAction(int row) {
    // The Tx box is the account's taxable flag in the chart: ticking it changes the book.
    if (row < 0 || row >= Entry->rowCount()) return;
    Book& book = LedgerWindow::instance()->book();
    const int chartRow = book.findAccount(Entry->cell(row, 1));
    if (chartRow >= 0 && book.chart->checked(chartRow) != Entry->cellCheck(row)) {
        book.chart->setChecked(chartRow, Entry->cellCheck(row));
        book.setChanged(true);
    }
    totalForm();
    Changed = true;
}

void Receipts::BevelButton2_Pressed() {
    if (Entry->listIndex() < 0) return;
    if (!documents::confirmItemRemoval(QStringLiteral("the form"))) return;
    const int r = Entry->listIndex();
    if (r < 0) return;
    Entry->removeRow(r);
    totalForm();
    checkForBlanks();
    Changed = true;
}

void Receipts::BevelButton3_Pressed() {
    PaidOut* d = PaidOut::instance();
    d->ShowModal();
}

void Receipts::BevelButton4_Pressed() {
    if (PettyCash->listIndex() < 0) return;
    if (!documents::confirmItemRemoval(QStringLiteral("cash paid out"), QStringLiteral("petty cash item")))
        return;
    const int r = PettyCash->listIndex();
    if (r < 0) return;
    PettyCash->removeRow(r);
    totalForm();
    checkForBlanks();
    Changed = true;
}

void Receipts::BevelButton6_Pressed() {
    const int r = PettyCash->listIndex();
    if (r < 0) return;
    PaidOut* d = PaidOut::instance();
    d->expItem = r;
    d->ExpDescription->setText(PettyCash->cell(r, 0));
    d->ExpAmount->setText(PettyCash->cell(r, 2));
    d->ExpAcct->setText(PettyCash->cell(r, 1));
    // An account the chart lacks has no chart title to look up: the item kept the one typed.
    if (d->ExpTitle->text().isEmpty()) d->ExpTitle->setText(PettyCash->cell(r, kPaidOutTitle));
    documents::changeButton(d->ExpAdd, QStringLiteral("Update item in entry"));
    d->ShowModal();
}

// ------------------------------------------------------------------ posting

bool Receipts::postEntry() {
    LedgerWindow* main = LedgerWindow::instance();
    if (main->InvoiceAccts.isEmpty()) {
        documents::askForInvoiceAccounts(QStringLiteral("invoices"));
        return false;
    }
    if (!m_figures->accepted()) return false;
    finishEditing();
    totalForm();
    const CashReceipts form = value();
    switch (checkReceipts(form)) {
    case ReceiptsProblem::NoDate:
        showNotice(QStringLiteral("Enter a valid Date for this entry."),
                   QStringLiteral("Write it as month/day/year, for example 3/15/2026."));
        return false;
    case ReceiptsProblem::NegativeDeposit:
        showNotice(QStringLiteral("The deposit cannot be less than zero."),
                   QStringLiteral("Enter the cash taken to the bank, or leave the deposit empty."));
        return false;
    case ReceiptsProblem::NegativeCount:
        showNotice(QStringLiteral("The cash counted cannot be less than zero."),
                   QStringLiteral("Enter the cash left in the drawer, or leave the ending cash empty."));
        return false;
    case ReceiptsProblem::Empty:
        showNotice(QStringLiteral("This entry has no amount to post."),
                   QStringLiteral("Enter the day's receipts or paid-out items."));
        return false;
    case ReceiptsProblem::None:
        break;
    }
    // A re-edited entry nobody changed is left as it is.
    if (EditFlag && !Changed) return true;

    Book& book = main->book();
    const EntryKey key{DateField->text(), Reference->text(), kCash};
    const EntryKey kept = EditFlag ? EntryKey{postDate, PostRef, kCash} : key;
    const bool moved = EditFlag && (!sameDate(kept.date, key.date) || !textEq(kept.ref, key.ref));
    auto exists = [&book](const EntryKey& k) {
        return !book.findEntry(book.Retail, k).isEmpty() || !book.findEntry(book.Cash, k).isEmpty();
    };
    auto clearedDeposit = [&book](const EntryKey& k) {
        for (int r : book.findEntry(book.Cash, k))
            if (book.Cash->checked(r)) return true;
        return false;
    };
    bool overwrite = false;
    if ((!EditFlag || moved) && exists(key)) {
        // Only a plain OK overwrites; Cancel and the close box leave everything as it is.
        if (!documents::agreesToReplaceExisting(questions())) return true;
        if (moved && clearedDeposit(key)) {
            showNotice(QStringLiteral("That entry's deposit has been cleared with the bank."),
                       QStringLiteral("It cannot be replaced."));
            return false;
        }
        overwrite = true;
    }

    const ReceiptsPosting posting =
        postReceipts(form, InvoiceAccounts::fromSettings(main->InvoiceAccts),
                     [&book](const QString& account) { return chartTitle(book, account); });
    JournalLines deposit;
    if (posting.deposit) {
        deposit.append(*posting.deposit);
        // A deposit the bank statement has cleared stays cleared.
        deposit.last().cleared = clearedDeposit(kept);
    }
    if (!posting.retail.isEmpty() && Book::check(posting.retail) != Book::PostResult::Posted) {
        showNotice(QStringLiteral("This entry could not be posted."),
                   QStringLiteral("Its rows do not balance."));
        return false;
    }

    // Only what was typed into the items is asked about; the settings' accounts are the
    // settings window's to keep.
    const QList<TypedAccount> fresh =
        book.accountsToCreate(typedAccountsOf(form.items) + typedAccountsOf(form.paidOut));
    if (!agreeToCreateAccounts(fresh)) return false;
    const WaitCursor wait(PostButton);
    const int before = book.Retail->rowCount();
    const bool replacing = EditFlag || overwrite;
    JournalLines replaced;
    if (overwrite && EditFlag) replaced += entryLines(book, book.Retail, key);
    if (replacing) replaced += entryLines(book, book.Retail, kept);
    auto postInto = [&](Journal* journal, const JournalLines& lines, Book::Balance balance) {
        if (overwrite && EditFlag) book.removeEntry(journal, key);
        if (lines.isEmpty()) {
            if (replacing) book.removeEntry(journal, kept);
            return;
        }
        Book::PostResult r = Book::PostResult::NotFound;
        // The entry being replaced gives its place to the new rows; when its rows are
        // gone the new ones go to the end of the journal.
        if (replacing) r = book.replaceEntry(journal, kept, journal, lines, balance);
        if (r == Book::PostResult::NotFound) book.post(journal, lines, balance);
    };
    postInto(book.Retail, posting.retail, Book::Balance::Required);
    postInto(book.Cash, deposit, Book::Balance::BankItem);
    book.createAccounts(fresh);
    documents::countProducts(posting.retail, replaced);
    book.setChanged(true);

    JnlBox* retail = main->Retail;
    if (!replacing && retail->rowCount() > before)
        retail->scrollTo(retail->model()->index(retail->rowCount() - 1, 0));

    EditFlag = false;
    Entry->deleteAllRows();
    PettyCash->deleteAllRows();
    DeleteButton->hide();
    Reference->clear();
    PostButton->setEnabled(false);
    Changed = false;
    return true;
}

void Receipts::PostButton_Pressed() {
    // A refused form stays open for the user to mend; otherwise the window closes,
    // through the closing question when the form was not posted.
    if (!postEntry()) return;
    close();
}

bool Receipts::deleteEntry() {
    Book& book = LedgerWindow::instance()->book();
    const EntryKey kept{postDate, PostRef, kCash};
    const QList<int> retailRows = book.findEntry(book.Retail, kept);
    const QList<int> bankRows = book.findEntry(book.Cash, kept);
    if (!EditFlag || (retailRows.isEmpty() && bankRows.isEmpty())) {
        documents::noticeNotFound(QStringLiteral("entry"));
        return false;
    }
    for (int r : bankRows)
        if (book.Cash->checked(r)) {
            showNotice(QStringLiteral("This entry's deposit has been cleared with the bank."),
                       QStringLiteral("It cannot be deleted."));
            return false;
        }
    const JournalLines removed = entryLines(book, book.Retail, kept);
    book.removeEntry(book.Retail, kept);
    book.removeEntry(book.Cash, kept);
    documents::countProducts({}, removed);
    Changed = false;
    return true;
}

QuestionDialog& Receipts::questions() const {
    return *PayMessage::instance();
}

bool Receipts::agreesToDelete() {
    // The entry kept at opening is the one removed, whatever the fields say now.
    return documents::agrees(questions(), QStringLiteral("Delete this entry?"),
                             QStringLiteral("This information will be permanently lost."));
}

Receipts* Receipts::openForReplace(const QString& date, const QString& ref) {
    if (!documents::letGoOfOpen<Receipts>()) return nullptr;
    LedgerWindow* main = LedgerWindow::instance();
    Book& book = main->book();
    const EntryKey key{date, ref, kCash};
    JournalLines retail;
    for (int r : book.findEntry(book.Retail, key))
        retail.append(book.Retail->line(r));
    std::optional<JournalLine> deposit;
    bool cleared = false;
    for (int r : book.findEntry(book.Cash, key))
        if (book.Cash->cell(r, Journal::Description) == u"Deposit") {
            deposit = book.Cash->line(r);
            cleared = book.Cash->checked(r);
            break;
        }
    const InvoiceAccounts accounts = InvoiceAccounts::fromSettings(main->InvoiceAccts);
    const CashReceipts form = receiptsFromLines(retail, deposit, accounts);

    Receipts* w = instance();
    w->DateField->setText(date);
    w->Reference->setText(ref);
    // Delete shows and Post replaces; the beginning cash leaves the entry's own rows out.
    w->keepReopened(date, ref);
    w->pettyCashCalc();
    // A day posted without a deposit had a deposit of nothing: its short (over) stands.
    w->Deposit->setText(formatMask(form.deposit.value_or(Money()), kDepositMask));
    w->PrevDeposit = form.deposit.value_or(Money());
    w->depositCleared = cleared;
    if (cleared) {
        w->DeleteButton->setEnabled(false);
        w->Deposit->setEnabled(false);
    }
    w->PrevReceipts = Money();
    for (const ReceiptsItem& i : form.items) {
        w->Entry->addRow({i.description, i.account, formatMask(i.amount, Mask::Entry), i.title, QString()});
        w->isTaxable(w->Entry->lastIndex());
        w->PrevReceipts += i.amount;
    }
    w->PrevPurchases = Money();
    for (const PaidOutItem& p : form.paidOut) {
        w->PettyCash->addRow({p.description, p.account, formatMask(p.amount, Mask::Entry), p.title});
        w->PrevPurchases += p.amount;
    }
    w->prevShort = form.postedShortOver;
    w->PrintButton->setEnabled(true);
    w->totalForm();
    showInFront(w);
    w->Changed = false;
    return w;
}

void Receipts::AcctsButton_Pressed() {
    documents::showSalesAccounts();
}

void Receipts::BevelButton1_Pressed() {
    InvEntry* d = InvEntry::instance();
    d->StaticText3->setText(QStringLiteral("Amount:"));
    d->theWindow = QStringLiteral("Receipts");
    d->ShowModal();
}

void Receipts::BevelButton5_Pressed() {
    const int r = Entry->listIndex();
    if (r < 0) return;
    InvEntry* d = InvEntry::instance();
    d->StaticText3->setText(QStringLiteral("Amount:"));
    d->theWindow = QStringLiteral("Receipts");
    // The item description carries the quantity and unit price of a priced item, a
    // return's negative price included.
    const ItemDescription item = splitItemDescription(Entry->cell(r, 0));
    const bool priced = item.hasQuantity();
    documents::editItem(d, r,
                        {priced ? item.quantity : QString(), priced ? item.description : Entry->cell(r, 0),
                         Entry->cell(r, 2), Entry->cell(r, 1), Entry->cell(r, 3)},
                        QStringLiteral("Update item in entry"));
}

void Receipts::Entry_DoublePressed() {
    BevelButton5_Pressed();
}

void Receipts::DateField_TextChanged() {
    checkForBlanks();
    // The beginning cash is the cash on hand on the form's day.
    if (sender() == DateField && (DateField->text().isEmpty() || readsAsDate(DateField->text())))
        pettyCashCalc();
}

void Receipts::Entry_SelectionChanged(int row) {
    BevelButton5->setEnabled(row >= 0);
}

void Receipts::PettyCash_SelectionChanged(int row) {
    documents::followSelection(BevelButton4, BevelButton6, row);
}

bool Receipts::dropData(const QMimeData* data) {
    const std::optional<QString> payload = takeDropPayload(data);
    if (payload) enterDropItem(*payload);
    return payload.has_value();
}

void Receipts::enterDropItem(const QString& payload) {
    if (!textEq(field(payload, 1), u"fromPriceList")) return;
    showInFront(this);
    InvEntry* d = InvEntry::instance();
    d->Description->setEditText(field(payload, 2));
    d->Account->setEditText(field(payload, 5));
    d->StaticText3->setText(QStringLiteral("Amount:"));
    d->theWindow = QStringLiteral("Receipts");
    d->Qty->setFocus();
    d->ShowModal();
}
