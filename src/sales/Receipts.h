#pragma once

#include "app/Window.h"
#include "sales/ItemForm.h"

class ListBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDownArrows;

// "Cash Sales / Received On Account": one form of cash sales and collections received
// on account, the cash paid out of the till, the deposit and the cash counted at the
// end. Its items are entered through the item dialog InvEntry.
class Receipts : public KWindow, public SingleInstance<Receipts>, public ItemForm {
    Q_OBJECT
  public:
    Receipts();
    using SingleInstance<Receipts>::instance;

    // A blank form dated `today`. Unposted work in an open window is asked about
    // first; null when the user keeps it.
    static Receipts* blankOpening(const QDate& today);

    // ------------------------------------------------------------ controls
    QPushButton* AcctsButton = nullptr;
    QLabel* Available = nullptr;
    QPushButton* BevelButton1 = nullptr;
    QPushButton* BevelButton2 = nullptr;
    QPushButton* BevelButton3 = nullptr;
    QPushButton* BevelButton4 = nullptr;
    QPushButton* BevelButton5 = nullptr;
    QPushButton* BevelButton6 = nullptr;
    QPushButton* CalBtn = nullptr;
    QLineEdit* DateField = nullptr;
    QPushButton* DeleteButton = nullptr;
    QLineEdit* Deposit = nullptr;
    QPushButton* DoneButton = nullptr;
    QLineEdit* EndCash = nullptr;
    ListBox* Entry = nullptr;
    ListBox* PettyCash = nullptr;
    QPushButton* PostButton = nullptr;
    QLabel* PrevCash = nullptr;
    QPushButton* PrintButton = nullptr;
    QLabel* Purchases = nullptr;
    QLineEdit* Reference = nullptr;
    QLabel* ShortOver = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText6 = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* StaticText9 = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* StaticText11 = nullptr;
    QLabel* StaticText12 = nullptr;
    QLabel* TaxableSales = nullptr;
    QLabel* TaxableSales1 = nullptr;
    QLabel* TotalReceipts = nullptr;
    UpDownArrows* UpDownArrows1 = nullptr;

    // ------------------------------------------------------------ properties
    double pettyCashBalance = 0; // cash on hand before this form
    double endCashCount = 0;     // the counted ending cash
    double prevShort = 0;
    // The window holds work that is not posted.
    bool Changed = false;

    // ------------------------------------------------------------ methods
    // Enables Post and Print when the form has items, a date and a reference
    // (disables them otherwise) and marks the window changed.
    void checkForBlanks() override;
    void totalForm();

    // ItemForm
    ListBox* itemList() override { return Entry; }
    void totalItems() override { totalForm(); }

    // ------------------------------------------------------------ handlers
    void AcctsButton_Pressed();
    void BevelButton1_Pressed();
    // The selected item in the item dialog, to be changed.
    void BevelButton5_Pressed();
    void Entry_DoublePressed();
    void CalBtn_Pressed();
    void DateField_TextChanged();
    void Entry_Opening();
    void Entry_SelectionChanged(int row);
    void PettyCash_Opening();
    void PettyCash_SelectionChanged(int row);

    bool cancelClosing(bool appQuitting) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildForm();
    bool mayDiscard();
};
