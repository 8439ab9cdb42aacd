#pragma once

#include "app/Window.h"

class ItemForm;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Invoice Item": enters one item for the form named by theWindow ("Invoice",
// "Receipts" or "Purchase"), or changes the item at row itemLine when its button reads
// "Change". It checks the account against the form's rule, adds an account the chart
// lacks, writes the item into the form's list and has the form total itself. The dialog
// comes up as soon as it is created and ends with Add (Change) or Cancel.
class InvEntry : public KDialog, public SingleInstance<InvEntry> {
    Q_OBJECT
  public:
    InvEntry();
    using SingleInstance<InvEntry>::instance;

    QComboBox* Account = nullptr;
    QPushButton* AddButton = nullptr;
    QLineEdit* Amount = nullptr;
    QPushButton* CancelButton = nullptr;
    QComboBox* Description = nullptr;
    QLineEdit* Qty = nullptr;
    QLabel* StaticText1 = nullptr; // "Acct:"
    QLabel* StaticText2 = nullptr; // "Description:"
    QLabel* StaticText3 = nullptr; // "Price Each:" or "Amount:"
    QLabel* StaticText4 = nullptr; // "Qty:"
    QLineEdit* TitleField = nullptr;

    QString titleChars;
    QString theWindow;
    bool suppressSelChange = false;
    QString nameChars;
    int itemLine = 0;
    QString acctChars;

    // Opens the dialog for a chart account handed on by the cash-paid-out dialog (a
    // receivables or sales-tax account): the item goes to the receipts form.
    static InvEntry* forReceiptsAccount(const QString& account);

    void checkForBlanks();
    void isThere(const QString& description);
    void setTitleText(const QString& text);

    // ------------------------------------------------------------ handlers
    void Account_TextChanged();
    void Account_SelectionChanged();
    void AddButton_Pressed();
    void Amount_TextChanged();
    // `altDown`: the Alt (or Ctrl) key is held, which splits the amount by a quantity.
    void Amount_FocusLost(bool altDown);
    void CancelButton_Pressed();
    void Description_TextChanged();
    void Qty_TextChanged();
    void Qty_FocusLost();
    void TitleField_FocusLost();
    void TitleField_TextChanged();
    void TitleField_SelectionChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildForm();
    // The account rule of the calling form; true when the account may not be used,
    // with the second line of the notice in `why`.
    bool refused(const QString& account, QString* why) const;
    void place(ItemForm* form);
    bool m_writingTitle = false;
};
