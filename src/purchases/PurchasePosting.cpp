/*
 * Posts the purchase in the window to the journal, replaces an entry that was opened for editing,
 * and deletes one. PostButton_Pressed goes through three stages: checks that may stop it with a
 * notice, questions about an existing entry and about new accounts, and then the change to the
 * book through placeEntry. The book's rows stay as they are until the questions have been agreed
 * to. postDate and PostRef hold the identity the window was opened on, and both replacing and
 * deleting find the old rows by it, not by what the fields say now.
 */
#include "purchases/Purchase.h"

#include "accounts/Chart.h"
#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/EntryPlacement.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindows.h"
#include "entry/EntryMenus.h"
#include "entry/EntryValues.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "purchases/PurchAccts.h"
#include "purchases/PurchEntry.h"
#include "ui/EdgeAnchors.h"
#include "ui/Form.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {
const QString kJournal = QStringLiteral("Purchases");

LedgerWindow* mainWindow() {
    return LedgerWindow::instance();
}

// Date in short form, reference and journal name together make the key, so the same reference on
// another date is a different purchase.
bool hasPurchase(const QDate& date, const QString& ref) {
    Book& book = mainWindow()->book();
    return !book.findEntry(book.Purchases, {shortDate(date), ref, kJournal}).isEmpty();
}

// Why the book refused the rows, for the user.
void refusal(Book::PostResult result) {
    // A result other than these three shows nothing, so a further refusal needs a text of its own
    // here.
    if (result == Book::PostResult::Undated)
        showNotice(QStringLiteral("Enter a valid Date for this Purchase."), QString());
    else if (result == Book::PostResult::Unbalanced)
        showNotice(QStringLiteral("This purchase is not balanced."), QStringLiteral("Nothing was posted."));
    else if (result == Book::PostResult::Empty)
        showNotice(QStringLiteral("There is nothing to post."),
                   QStringLiteral("Every line of this purchase comes to zero."));
}

} // namespace

// The account the tax row posts to: the sales settings' tax account, else the one the
// purchase settings keep.
QString Purchase::taxAccount() {
    LedgerWindow* main = mainWindow();
    const QString sales = field(main->InvoiceAccts, 6);
    return sales.isEmpty() ? field(main->PurchaseAccts, 6) : sales;
}

// ------------------------------------------------------------------ posting

bool Purchase::datePostable() {
    if (readsAsDate(DateField->text())) return true;
    documents::noticeNotADate(QStringLiteral("Purchase"), DateField->text());
    return false;
}

void Purchase::PostButton_Pressed() {
    LedgerWindow* main = mainWindow();
    if (EditFlag && partialEntry) {
        documents::noticeUnshownRows(QStringLiteral("entry"), QStringLiteral("purchase"), true);
        return;
    }
    if (main->PurchaseAccts.isEmpty()) {
        showNotice(QStringLiteral("Purchase accounts need to be reserved before purchases can be posted."),
                   QStringLiteral("Please set the purchase accounts now."));
        // Posting does not resume after the settings window: the method returns, and the user
        // presses Post again.
        PurchAccts::instance()->ShowModal();
        return;
    }
    if (!totalsFiguresAccepted()) return;
    // Editing ends and the totals are worked out anew before order() reads the window, so what is
    // posted comes from finished fields. A purchase without item rows then ends the press with no
    // notice.
    finishEditing();
    totalPurchase();
    if (Entry->rowCount() == 0) return;
    if (!datePostable()) return;
    const PurchaseOrder p = order();
    const PurchaseAccounts settings = PurchaseAccounts::fromRecord(main->PurchaseAccts);
    const JournalLines lines = postPurchase(p, settings, taxAccount(), [main](const QString& account) {
        return main->getAccountTitle(account, QString());
    });
    // Lines that all come to zero post no row, and an entry without rows is none.
    if (lines.isEmpty()) {
        showNotice(QStringLiteral("There is nothing to post."),
                   QStringLiteral("Every line of this purchase comes to zero."));
        return;
    }

    // The entry being replaced is the one this window was opened on. A new identity
    // that is already in the journal is asked about first.
    const QDate keptDate = parseDate(postDate);
    const bool replacing = EditFlag;
    // Posting back under the same date and reference is no clash, since the entry found would be
    // the very one being replaced. If an entry opened as 101 is changed to 102 and that date
    // already has a 102, the user is asked, and agreeing sets overwrite.
    const bool sameIdentity = replacing && keptDate == p.date && textEq(PostRef, p.ref);
    bool overwrite = false;
    if (!sameIdentity && hasPurchase(p.date, p.ref)) {
        if (!documents::agreesToReplaceExisting(questions())) return;
        overwrite = true;
    }

    Book& book = main->book();
    // Only what was typed into the items is asked about; the settings' accounts are the
    // settings window's to keep.
    const QList<TypedAccount> fresh = book.accountsToCreate(typedAccountsOf(p.items));
    if (!agreeToCreateAccounts(fresh)) return;
    const WaitCursor wait(PostButton);
    // The key is built from the parsed date of the order, in the same short form hasPurchase looks
    // for, so both speak of the same entry.
    const EntryKey newKey{shortDate(p.date), p.ref, kJournal};
    JournalLines replaced;
    // When the original rows are gone, the new rows go to the end.
    const Book::PostResult result =
        placeEntry(book, book.Purchases, newKey,
                   replacing ? std::optional(EntryKey{postDate, PostRef, kJournal}) : std::nullopt, overwrite,
                   lines, &replaced);
    if (result != Book::PostResult::Posted) {
        refusal(result);
        return;
    }
    // The accounts agreed to above are created only once the rows are in the book, so a refused
    // posting leaves no new account behind.
    book.createAccounts(fresh);
    // Takes the new lines first and the displaced ones second; placeEntry has filled the latter
    // through the pointer it was given.
    documents::countProducts(lines, replaced);
    if (!replacing && !overwrite && main->Purchases->rowCount() > 0)
        main->Purchases->scrollTo(main->Purchases->model()->index(main->Purchases->rowCount() - 1, 0));

    // EditFlag and Changed are both false by the time close() runs, so the window closes as one
    // with no edit open.
    EditFlag = false;
    Entry->deleteAllRows();
    DeleteButton->setVisible(false);
    for (QLineEdit* f : {Reference, Customer, Discount, SalesDiscount, Paid})
        f->clear();
    for (QLabel* l : {TotalSale, NetSale, SalesTax})
        l->clear();
    Balance->setText(QStringLiteral("0.00"));
    PostButton->setEnabled(false);
    Changed = false;
    close();
}

// ------------------------------------------------------------------ deletion

bool Purchase::deleteEntry() {
    Book& book = mainWindow()->book();
    // The lines are fetched before the removal, because countProducts needs them after the book
    // has let them go. A count of 0 from removeEntry means no row matched: the products are not
    // counted and Changed keeps its value.
    const JournalLines removed = entryLines(book, book.Purchases, {postDate, PostRef, kJournal});
    if (book.removeEntry(book.Purchases, {postDate, PostRef, kJournal}) == 0) {
        documents::noticeNotFound(QStringLiteral("purchase"));
        return false;
    }
    documents::countProducts({}, removed);
    Changed = false;
    return true;
}
