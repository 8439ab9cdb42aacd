#pragma once

#include "entry/ItemDialog.h"

class ItemForm;
class QLabel;
class QLineEdit;
class QPushButton;

// "Invoice Item": enters one item for the form named by theWindow ("Invoice",
// "Receipts" or "Purchase"), or changes the item at row itemLine when its button reads
// "Change". It checks the account against the form's rule, adds an account the chart
// lacks, writes the item into the form's list and has the form total itself. The dialog
// comes up as soon as it is created and ends with Add (Change) or Cancel.
class InvEntry : public ItemDialog, public SingleInstance<InvEntry> {
    Q_OBJECT
  public:
    InvEntry();
    using SingleInstance<InvEntry>::instance;

    // Its captions: StaticText1 "Acct:", StaticText2 "Description:", StaticText3 "Price
    // Each:" or "Amount:", StaticText4 "Qty:".
    QLineEdit* Amount = nullptr;
    QLineEdit* Qty = nullptr;

    QString theWindow;
    QString nameChars;
    int itemLine = 0;

    // Opens the dialog for a chart account handed on by the cash-paid-out dialog (a
    // receivables or sales-tax account): the item goes to the receipts form.
    static InvEntry* forReceiptsAccount(const QString& account);

    void checkForBlanks() override;
    void isThere(const QString& description);

    // ------------------------------------------------------------ handlers
    void AddButton_Pressed();
    void Amount_TextChanged();
    // `altDown`: the Alt (or Ctrl) key is held, which splits the amount by a quantity.
    void Amount_FocusLost(bool altDown);
    void CancelButton_Pressed();
    void Description_TextChanged();
    void Qty_TextChanged();
    void Qty_FocusLost();
    void TitleField_TextChanged();

  protected:
    void figureLeaving(QLineEdit* field) override;

  private:
    void buildForm();
    // The account rule of the calling form; true when the account may not be used,
    // with the second line of the notice in `why`.
    bool refused(const QString& account, QString* why) const;
    void place(ItemForm* form);
    // The item's figure is a unit price for the invoice and the purchase, an amount for
    // the receipts form.
    void followTheForm();
};
