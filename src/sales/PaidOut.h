#pragma once

#include "app/Window.h"

class FigureFields;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMimeData;
class QLineEdit;
class QPushButton;

// "Cash Paid Out": one payment made out of the cash drawer, added to (or changed in) the
// paid-out list of the cash receipts window.
class PaidOut : public KDialog, public SingleInstance<PaidOut> {
    Q_OBJECT
  public:
    PaidOut();
    using SingleInstance<PaidOut>::instance;

    QPushButton* Cancel = nullptr;
    QLineEdit* ExpAcct = nullptr;
    QComboBox* ExpAcctSelect = nullptr;
    QPushButton* ExpAdd = nullptr;
    QLineEdit* ExpAmount = nullptr;
    QLineEdit* ExpDescription = nullptr;
    QComboBox* ExpNameSelect = nullptr;
    QLineEdit* ExpTitle = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText5 = nullptr;

    // The paid-out row being changed.
    int expItem = 0;
    QString nameChars;

    void Cancel_Pressed();
    void ExpAcct_TextChanged();
    void ExpAcct_SelectionChanged();
    void ExpAcctSelect_SelectionChanged(int index);
    void ExpAdd_Pressed();
    void ExpAmount_FocusLost();
    void ExpDescription_TextChanged();
    void ExpDescription_SelectionChanged();
    void ExpNameSelect_SelectionChanged(int index);
    void checkForBlanks();
    // A chart row dropped on the dialog: "fromAccountChart", number, title.
    void enterDropItem(const QString& payload);
    // A drop's data; false when it carries no payload of this program.
    bool dropData(const QMimeData* data);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void buildForm();
    // Sets the account as if typed; the account check runs.
    void setAccount(const QString& account);
    bool m_checking = false;
    FigureFields* m_figures = nullptr;
};
