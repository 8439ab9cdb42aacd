#pragma once

#include "app/Window.h"
#include "ui/dialogs/Confirmations.h"

#include <QList>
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
    // Below the buttons while a figure the year, the state or the firm gives is empty: the
    // sentences the fields' short hints stand for.
    QLabel* GivenNote = nullptr;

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
    // The wage bases' fields as wide as a base of six figures needs.
    void widenWageBases();
    // The fields a new book leaves for the user name where their figures come from.
    void sayWhatTheYearGives();
    // Shows the note of the fields left empty, the window as tall as it needs; hides it when
    // none is.
    void noteWhatIsLeft();
    // Fills the fields from the record; a book whose payroll is not set up starts from the
    // standing figures, the fields the year or the firm gives saying so while empty.
    void Event_Opening();
    // The eleven fields in the record's order.
    QList<QLineEdit*> recordFields() const;
    // The rates and the wage bases take figures.
    FigureFields* m_figures = nullptr;

  protected:
    // Escape and the close box ask before the changes typed into the dialog go.
    bool keepsTypedWork() override;

  private:
    TypedChanges m_changes;
};
