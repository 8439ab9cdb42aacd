#pragma once

#include "app/Window.h"
#include "ui/dialogs/Confirmations.h"

#include <QList>
#include <QPair>
#include <QString>

class FigureFields;
class QLabel;
class QLineEdit;
class QPushButton;

// "Purchases Accounts": the purchase account settings (LedgerWindow::PurchaseAccts).
// Each account is checked against the chart when its field is left and again at OK;
// OK stores the settings only when every account passes the shared settings check
// (sales/AccountChecks.h), which only then adds the accounts the chart lacks. The window closes after OK
// whatever the outcome.
class PurchAccts : public KDialog, public SingleInstance<PurchAccts> {
    Q_OBJECT
  public:
    PurchAccts();
    using SingleInstance<PurchAccts>::instance;

    QLabel* Canvas1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLineEdit* PettyCash = nullptr;
    QLabel* PettyCashLabel = nullptr;
    QLineEdit* Receivables = nullptr;
    QLabel* ReceivablesLabel = nullptr;
    QLineEdit* SalesDiscounts = nullptr;
    QLabel* DiscountsLabel = nullptr;
    QLineEdit* ShortOver = nullptr;
    QLabel* ShortOverLbl = nullptr;
    QLineEdit* Refunds = nullptr;
    QLabel* RefundsLabel = nullptr;
    QLineEdit* SalesTax = nullptr;
    QLabel* SalesTaxLbl = nullptr;
    QLineEdit* Rate = nullptr;
    QLabel* StaticText15 = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* OKButton = nullptr;

    bool editFlag = false;
    QString AnInvoiceAccount;
    bool AcctsAreSet = false;

    void CancelButton_Pressed();
    void OKButton_Pressed();
    void Rate_FocusLost();
    // The check when an account field is left: a title the chart gives the account
    // other than the label's is offered; refusing it puts the earlier account back.
    void accountFocusLost(QLineEdit* field, QLabel* label);
    void accountFocusReceived(QLineEdit* field);

    QString getAccountTitle(const QString& account, const QString& fallback);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildForm();
    void Event_Opening();
    QList<QPair<QLineEdit*, QLabel*>> accountRows() const;
    bool m_asking = false;
    FigureFields* m_rate = nullptr;

  protected:
    // Escape and the close box ask before the changes typed into the dialog go.
    bool keepsTypedWork() override;

  private:
    TypedChanges m_changes;
};
