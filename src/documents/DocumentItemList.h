#pragma once

#include "ui/ItemListBox.h"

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

  protected:
    void resizeEvent(QResizeEvent* event) override;
};
