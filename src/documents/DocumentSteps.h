#pragma once

#include <QString>

class KWindow;
class QEvent;
class QKeyEvent;
class QObject;
class QPushButton;
class QuestionDialog;

// The steps every document window (invoice, purchase, folio, cash receipts) takes
// alike around its item list, its posted entry and its totals fields, with the words
// each one gives them.
namespace documents {

// ------------------------------------------------------------------ the item list
// The list's remove and edit buttons are usable while an item is selected.
void followSelection(QPushButton* remove, QPushButton* edit, int row);
// Asks before the selected `item` leaves the list; `from` names what it leaves
// ("this invoice", "the form"). True when the user agrees.
bool confirmItemRemoval(const QString& from, const QString& item = QStringLiteral("item"));
// The item dialog's Add button, turned into Change for the item being edited.
void changeButton(QPushButton* add, const QString& toolTip);
// Return and Enter add an item in every document window.
bool addsItem(const QKeyEvent* event);

// What an item row shows in the item dialog.
struct ItemText {
    QString quantity;
    QString description;
    QString price;
    QString account;
    QString title;
};
// The item dialog `d` (the invoice's or the purchase's) takes the item of list row `row`
// to be changed there. The description goes first: what it brings along from earlier
// entries gives way to the item's own figures.
template <class D> void editItem(D* d, int row, const ItemText& item, const QString& toolTip) {
    d->Description->setEditText(item.description);
    d->Qty->setText(item.quantity);
    d->Amount->setText(item.price);
    d->Account->setEditText(item.account);
    d->setTitleText(item.title);
    d->itemLine = row;
    changeButton(d->AddButton, toolTip);
    d->checkForBlanks();
}

// ------------------------------------------------------------------ the posted entry
// A question whose OK loses an entry, answered with a plain OK; Cancel, the default
// button, and the close box decline.
bool agrees(QuestionDialog& asker, const QString& line1, const QString& line2);
// The entry about to be posted takes the identity of another one in the journal.
bool agreesToReplaceExisting(QuestionDialog& asker);
// Deleting the posted `document` ("invoice") with all its items.
bool agreesToDelete(QuestionDialog& asker, const QString& document);
// The posted `entry` ("invoice", "entry") is not in the journal; `outcome` says what
// did not happen.
void noticeNotFound(const QString& entry, const QString& outcome = QStringLiteral("Nothing was deleted."));
// The re-opened `entry` has rows the `window` cannot show; `posting`: a Replace was
// refused for it, otherwise the window has just opened on it.
void noticeUnshownRows(const QString& entry, const QString& window, bool posting);
// The sales account settings (those of the invoice, the folio and the cash receipts)
// come up.
void showSalesAccounts();
// The invoice accounts are not set: `documents` ("invoices", "folios") cannot be posted
// until they are, which is said, and the settings come up.
void askForInvoiceAccounts(const QString& documents);
// The date typed into the `document`'s form does not read as one.
void noticeNotADate(const QString& document, const QString& date);
// The window re-opened on a posted entry comes to the front; the rows it cannot show
// are said at once.
void showReopened(KWindow* window, bool partial, const QString& entry, const QString& windowName);

} // namespace documents
