#pragma once

#include "entry/ItemDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Inventory Item": adds one item line to the purchase window's list, or changes the
// line it was opened on (while its Add button reads "Change"). The account must be one
// a purchase line may use; an account the chart lacks joins the chart once accepted.
class PurchEntry : public ItemDialog, public SingleInstance<PurchEntry> {
    Q_OBJECT
  public:
    PurchEntry();
    using SingleInstance<PurchEntry>::instance;

    QLineEdit* Amount = nullptr;
    QPushButton* JobBtn = nullptr;
    QLineEdit* JobRef = nullptr;
    QLineEdit* Qty = nullptr;
    QLabel* StaticText6 = nullptr;

    int itemLine = 0;
    QString nameChars;

    void checkForBlanks() override;
    void isThere(const QString& description);
    void enterDropItem();
    void enterDropItem(const QString& payload);

    void AddButton_Pressed();
    // `altDown`: the Alt (or Ctrl) key is held, which asks for a quantity.
    void Amount_FocusLost(bool altDown);
    void CancelButton_Pressed();
    void Description_TextChanged();
    void JobBtn_Pressed();
    void Qty_FocusLost();
    // The "Qty:" and "Price Each:" labels: a quantity that divides the price.
    void quantityLabel_MouseUp();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void buildForm();
};
