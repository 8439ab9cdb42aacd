#pragma once

#include "book/Money.h"
#include "ui/ItemListBox.h"

#include <QVector>

// The item list of the invoice and purchase windows: Qty, Description, Price, the
// amount, Acct, Title, Tx (a check box) and a last column kept under the heading
// "FolioDate" and never shown. Rows are dragged out of it; its columns are fitted to
// its width whenever it is resized.
class DocumentItemList : public ItemListBox {
    Q_OBJECT
  public:
    enum Column { Qty = 0, Description, Price, Amount, Acct, Title, Tx, Hidden };
    // `amountHeading`: the amount column's ("Credit", "Debit").
    DocumentItemList(const QString& amountHeading, QWidget* parent);

    // The widths of the shown columns for the list's width.
    virtual void fitColumns() = 0;

    // The rows as the book's items of the document (InvoiceItem, PurchaseItem): the
    // texts as the list shows them, the amount read back, the Tx box, and the hidden
    // column's text into `hidden`.
    template <class Item> QVector<Item> items(QString Item::*hidden) const {
        QVector<Item> out;
        for (int r = 0; r < rowCount(); ++r) {
            Item i;
            i.quantity = cell(r, Qty);
            i.description = cell(r, Description);
            i.price = cell(r, Price);
            i.amount = readAmount(cell(r, Amount));
            i.account = cell(r, Acct);
            i.title = cell(r, Title);
            i.taxable = cellCheck(r);
            i.*hidden = cell(r, Hidden);
            out.append(i);
        }
        return out;
    }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // Each shown column at least as wide as its heading and its widest cell, sharing the
    // list's width by `shares`; long descriptions widen the window as far as the screen
    // allows, and where the texts still need more than the list has, the figures, the
    // account and the taxable mark keep theirs and the description and the title share
    // what is left (whole in their tooltips).
    void fitToTexts(const QVector<int>& shares);
};
