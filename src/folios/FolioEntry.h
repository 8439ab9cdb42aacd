#pragma once

#include "book/Folio.h"
#include "entry/ItemDialog.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the folio item dialog needs of the form it writes lines into.
class FolioItemTarget {
  public:
    virtual ~FolioItemTarget() = default;
    virtual FolioItem itemAt(int row) const = 0;
    virtual int itemCount() const = 0;
    // Row -1 appends the line.
    virtual void writeItem(int row, const FolioItem& item) = 0;
    // The dialog closed; `written` when it wrote a line.
    virtual void itemDialogClosed(bool written) = 0;
};

// "Folio Item": one line of a folio, entered or changed. Add writes it into the folio
// (a new line, or with the caption "Change" the line `itemline`); Cancel writes
// nothing. Each use ends with the dialog closed, so the next one starts fresh.
class FolioEntry : public ItemDialog, public SingleInstance<FolioEntry> {
    Q_OBJECT
  public:
    FolioEntry();
    using SingleInstance<FolioEntry>::instance;

    QLineEdit* Qty = nullptr;
    QLineEdit* Amount = nullptr;
    QPushButton* CalBtn = nullptr;
    QLineEdit* DateField = nullptr;
    QLabel* StaticText6 = nullptr;

    QString theWindow;
    int itemline = 0;
    QString nameChars;
    FolioItemTarget* target = nullptr;

    void checkForBlanks() override;
    void isThere(const QString& description);
    void AddButton_Pressed();
    void CancelButton_Pressed();
    void CalBtn_Pressed();
    void Qty_FocusLost();
    // `altDown`: the Alt (or Ctrl) key is held, which asks for a quantity first.
    void Amount_FocusLost(bool altDown);
    void Description_TextChanged();
    // A click on "Qty:" or "Price Each:": the quantity prompt.
    void quantityPrompt();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Leaving the price with the quantity key held asks for a quantity into the
    // description alone.
    void priceByQuantity() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildForm();
    void finish(bool written);
    bool m_finished = false;
};
