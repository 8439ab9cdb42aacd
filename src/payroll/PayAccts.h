#pragma once

#include "app/Window.h"
#include "ui/dialogs/Confirmations.h"

#include <QList>
#include <QPair>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Payroll Accounts": the eleven ledger accounts payroll posts to (LedgerWindow::
// PayExpAccts and PayAccruals, see book/PayrollAccounts.h). Each field's title label
// follows the chart: leaving a field offers a differing chart title; OK settles the
// fields in a fixed order against the chart, adding the accounts it lacks, and stores
// both texts only when every field is settled.
// Refuses the bank account as the wages payable every paycheck's bank row names, with
// the notice the settings refuse a bank account with (bankSettingRefusal); true when it
// refused.
bool refusedBankWagesPayable(const QString& account);

class PayAccts : public KDialog, public SingleInstance<PayAccts> {
    Q_OBJECT
  public:
    PayAccts();
    using SingleInstance<PayAccts>::instance;

    QLineEdit* PayAcct = nullptr;
    QLineEdit* ExemptPayAcct = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLineEdit* FederalAcct = nullptr;
    QLineEdit* FICAacct = nullptr;
    QLineEdit* StateAcct = nullptr;
    QLineEdit* BenefitsAcct = nullptr;
    QLineEdit* AdvAcct = nullptr;
    QLabel* AdvLbl = nullptr;
    QLabel* BenefitsLbl = nullptr;
    QLabel* FedLbl = nullptr;
    QLabel* FICALbl = nullptr;
    QLabel* StateLbl = nullptr;
    QLabel* EICAcct = nullptr;
    QLineEdit* NetAcct = nullptr;
    QLineEdit* PayTaxes = nullptr;
    QLineEdit* FUTA = nullptr;
    QLineEdit* SUTA = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* OKButton = nullptr;
    QLabel* Canvas1 = nullptr;
    QLabel* EICLbl = nullptr;
    QLabel* ExemptPayLbl = nullptr;
    QLabel* FUTALbl = nullptr;
    QLabel* GrossPayLbl = nullptr;
    QLabel* NetLbl = nullptr;
    QLabel* PayTaxLbl = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* SUTALbl = nullptr;

    // The user declined a chart title during OK.
    bool stopFlag = false;
    // The text the account field that last took the focus had then.
    QString aPayrollAcct;
    // OK stored the accounts.
    bool acctsAreSet = false;

    // The account fields with their title labels, in the order the accounts are kept:
    // PayAcct, then FederalAcct to ExemptPayAcct.
    QList<QPair<QLineEdit*, QLabel*>> accountRows() const;

    void accountFocusReceived(QLineEdit* field);
    // The chart's title of the field's account, when it differs from the label's, is
    // offered; Cancel puts back what the field held when it took the focus.
    void accountFocusLost(QLineEdit* field, QLabel* label);
    void CancelButton_Pressed();
    void OKButton_Pressed();
    void Event_Opening();
    // The chart's title of the account (trimmed, letter case ignored), else `fallback`.
    QString getAccountTitle(const QString& account, const QString& fallback) const;
    // Settles one account against the chart: the account and its title joined by a TAB,
    // or empty when it is no account number or the user declined (stopFlag then set).
    QString checkTheChart(const QString& account, const QString& title);

  private:
    void buildForm();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A question is up, or the focus is being taken on purpose: leaving a field asks
    // nothing more.
    bool m_asking = false;
    // The field whose number aPayrollAcct holds: the last one to take the focus.
    QLineEdit* m_focusField = nullptr;

  protected:
    // Escape and the close box ask before the changes typed into the dialog go.
    bool keepsTypedWork() override;

  private:
    TypedChanges m_changes;
};
