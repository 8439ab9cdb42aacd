#pragma once

#include "app/Window.h"

#include <QList>
#include <QPair>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// "Purchases Accounts": the purchase account settings (LedgerWindow::PurchaseAccts).
// Each account is checked against the chart when its field is left and again at OK;
// OK stores the settings only when every account passes, and only then adds the
// accounts the chart lacks. The window closes after OK whatever the outcome.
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

    bool stopFlag = false;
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
    // The account and the title its label is to show, joined by a tab; empty when the
    // user dismissed the question. A Cancel sets stopFlag. An account the chart lacks
    // is noted, to be added when the whole setup is stored.
    QString checkTheChart(const QString& account, const QString& title);
    // The accounts checkTheChart found missing in the chart, with their titles.
    const QList<QPair<QString, QString>>& accountsToAdd() const { return m_newAccounts; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildForm();
    void Event_Opening();
    QList<QPair<QLineEdit*, QLabel*>> accountRows() const;
    QList<QPair<QString, QString>> m_newAccounts;
    bool m_asking = false;
};
