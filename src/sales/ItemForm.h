#pragma once

#include <QString>
#include <functional>

class ListBox;

// A form whose items the item dialog InvEntry writes: the invoice, the cash receipts and
// the purchase windows. The dialog knows its calling form only through this.
class ItemForm {
  public:
    virtual ~ItemForm() = default;
    // The form's item list. Forms tagged "Receipts" hold Description, Acct, Amount,
    // Title, Tx; the others Qty, Description, Price, amount, Acct, Title, Tx, FolioDate.
    virtual ListBox* itemList() = 0;
    // Recomputes the form's totals after its items changed.
    virtual void totalItems() = 0;
    // Enables Post and Print when the form is complete, and marks the form changed.
    virtual void checkForBlanks() = 0;
};

// The forms by their tag ("Invoice", "Receipts", "Purchase"): each window registers an
// accessor that returns its open instance (creating it when needed).
void registerItemForm(const QString& tag, std::function<ItemForm*()> accessor);
// The form of a tag; null for a tag no window registered.
ItemForm* itemForm(const QString& tag);
// True for the tags whose items have a quantity and a unit price.
bool pricedItems(const QString& tag);
