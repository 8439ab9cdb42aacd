#pragma once

#include "reports/PeriodForm.h"

#include <QString>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class RadioButtonClass;

// What the receivables report is asked for. The choice is carried apart from the
// customer's name, so a customer named "All" has a record like any other.
struct ReceivablesChoice {
    enum class Kind { None, Balances, Statements, Record };
    Kind kind = Kind::None;
    QString customer;     // Record: the customer picked
    bool billing = false; // Record: printed as a billing statement
    int month = 1;        // Statements: 1-12
    int year = 0;         // Statements
    bool operator==(const ReceivablesChoice&) const = default;
};

// The form both account option dialogs share: PopupMenu2 lists the names on the
// receivables or payables account after its "-" row, Cancel leaves "Cancel", and
// Report waits, each time the names are listed, for a row to be picked.
class AccountOptionsForm : public PeriodFormBase {
    Q_OBJECT
  public:
    // The kind of name list: the report sets "Receivables" or "Payables" before showing
    // the dialog.
    QString accrualType;

    QPushButton* Cancel = nullptr;

    void Cancel_Pressed();
    void PopupMenu2_SelectionChanged();
    // The popup and the dialog take the width the widest of `names` needs before the
    // dialog shows, so turning on the option that lists them moves no button under the
    // pointer.
    void makeRoomForNames(const QStringList& names);

  protected:
    using PeriodFormBase::PeriodFormBase;
    // PopupMenu2 with its "-" row; a picked row, the "-" row picked again included,
    // enables Report.
    void namesPopup(QRect r);
    // Cancel and `report` press their handlers; Escape presses Cancel.
    void optionButtons(QPushButton* report);
    // PopupMenu2 afresh: "-", then `names`; Report off until a row is picked.
    void listNames(const QStringList& names);

  private:
    QPushButton* m_report = nullptr;
};

// The options of the receivables report: the summary of all customers' balances, the
// statements of all customers for a month of a year, or one customer's record (picked
// from the names on the receivables account). The dialog computes nothing; the report
// reads the choice after the modal call (choice()) and closes the dialog, so every
// report meets a fresh one. While it is open, ButtonPressed holds the option last
// turned on; Report and Cancel leave their word and hide it, as does the close box
// (Cancel).
class AccrualQuery : public PeriodForm<AccrualQuery, AccountOptionsForm> {
    Q_OBJECT
  public:
    AccrualQuery();

    // The statement month shown in selectMonth, 1 for "Jan" to 12 for "Dec".
    int reportMonth = 1;

    RadioButtonClass* Balances = nullptr;
    RadioButtonClass* Statements = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* selectMonth = nullptr;
    RadioButtonClass* AcctRecord = nullptr;
    QCheckBox* asBilling = nullptr;
    QPushButton* ReportBtn = nullptr;

    void Event_Opening();
    void ReportBtn_Pressed();
    void selectMonth_SelectionChanged();
    // An option the user turned on.
    void option_ValueChanged(RadioButtonClass* option);
    // Puts every control into the state of the option named in ButtonPressed and, for
    // the record option, lists the customers afresh.
    void setRadios();

    // What the report is asked for, read after the modal call: nothing unless Report was
    // pressed, and nothing for the record option with its "-" row. (The options are
    // buttons of their own, not a RadioGroup1.)
    ReceivablesChoice choice() const;
    // The report's whole use of the dialog: a fresh dialog titled "Accounts Receivable",
    // shown modally without a parent, read and closed.
    static ReceivablesChoice ask();

  protected:
    // The statement's year alone; the working year stays.
    void stepYear(int step) override;

  private:
    QButtonGroup* m_options = nullptr;
    bool m_settingRadios = false;
};

// What the payables report is asked for. The choice is carried apart from the vendor's
// name, so a vendor named "All" has a ledger like any other.
struct PayablesChoice {
    enum class Kind { None, Summary, Detail };
    Kind kind = Kind::None;
    QString vendor; // Detail: the vendor picked
    bool operator==(const PayablesChoice&) const = default;
};

// The options of the payables report: the summary of all vendors, or one vendor's
// detail ledger picked from the names on the payables account, in the order the
// journals first show them. The report reads the choice after the modal call (choice())
// and closes the dialog, so every report meets a fresh one. Report and Cancel leave
// their word in ButtonPressed and hide it, as does the close box (Cancel).
class PayablesQuery : public PeriodForm<PayablesQuery, AccountOptionsForm> {
    Q_OBJECT
  public:
    PayablesQuery();

    RadioButtonClass* RadioButton1 = nullptr;
    RadioButtonClass* RadioButton2 = nullptr;
    QPushButton* ReportButton = nullptr;

    void ReportButton_Pressed();
    void RadioButton1_ValueChanged();
    // Lists the vendors afresh each time the detail option is turned on.
    void RadioButton2_ValueChanged();

    // What the report is asked for, read after the modal call: nothing unless Report was
    // pressed, and nothing for the detail option with its "-" row.
    PayablesChoice choice() const;
    // The report's whole use of the dialog: a fresh dialog titled "Accounts Payable",
    // shown modally without a parent, read and closed.
    static PayablesChoice ask();
};
