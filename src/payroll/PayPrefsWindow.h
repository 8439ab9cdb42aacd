#pragma once

#include "app/Window.h"
#include "ui/dialogs/Confirmations.h"

#include <initializer_list>

class FigureFields;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct PayrollPrefs;

// "Payroll Preferences": the window over the book's payroll preferences (Book::PayPrefs,
// see book/PayrollPrefs.h). Its eleven fields stand for the record's eleven fields; OK
// stores them once the withholding tables, the payroll accounts and the required rates
// are there. "Tables" and "Accounts" open the two other setup dialogs. An ordinary
// window from the pay entry's Preferences button, modal when the pay entry asks for the
// preferences before a first employee.
class PayPrefsWindow : public KDialog, public SingleInstance<PayPrefsWindow> {
    Q_OBJECT
  public:
    PayPrefsWindow();
    using SingleInstance<PayPrefsWindow>::instance;

    QLineEdit* OTrate = nullptr;
    QLineEdit* CommissionRate = nullptr;
    QLineEdit* EINfield = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* FICArate = nullptr;
    QLineEdit* FICAbase = nullptr;
    QLineEdit* MedRate = nullptr;
    QLineEdit* eFICArate = nullptr;
    QLineEdit* FUTArate = nullptr;
    QLineEdit* FUTAbase = nullptr;
    QLineEdit* SUTArate = nullptr;
    QLineEdit* SUTAbase = nullptr;
    QPushButton* PushButton1 = nullptr; // "Tables"
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText7 = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* StaticText9 = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* StaticText31 = nullptr;
    QPushButton* PushButton2 = nullptr; // "Accounts"
    QPushButton* CancelButton = nullptr;
    QPushButton* OKButton = nullptr;
    QLabel* Canvas1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText11 = nullptr;

    // What the fields hold, as the record they would store.
    PayrollPrefs entered() const;

    // The name a figure field's refusal gives it.
    QString fieldName(QLineEdit* field) const;
    void PushButton1_Pressed();
    void PushButton2_Pressed();
    void CancelButton_Pressed();
    // Stores the preferences, or says what is missing and stays open.
    void OKButton_Pressed();

  private:
    void buildForm();
    void Event_Opening();
    // The rates and the wage bases take figures.
    FigureFields* m_figures = nullptr;

  protected:
    // Escape and the close box ask before the changes typed into the dialog go.
    bool keepsTypedWork() override;

  private:
    TypedChanges m_changes;
};
