#pragma once

#include "app/Window.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class FigureFields;
class QLabel;
class QLineEdit;
class QPushButton;
class RadioButtonClass;
struct EmployeeEntry;
struct EmployeeSheet;

// "Employee Entry": one employee's record and withholding certificate. Opened from the
// pay entry window only: blank for a new employee, or filled from the employee store
// (currName the record's name, EnterButton captioned "Replace", Delete enabled). Enter
// stores the record into the book's employees and hands the employee to the pay entry;
// Return moves through the fields in a fixed chain and reformats the amounts.
class EmpEntry : public KWindow, public SingleInstance<EmpEntry> {
    Q_OBJECT
  public:
    EmpEntry();
    using SingleInstance<EmpEntry>::instance;

    // The name of the stored record loaded into the form; empty for a new employee.
    QString currName;
    // The window may close without asking: it shows a stored record as loaded, or Enter
    // or Cancel is closing it.
    bool okToClose = false;

    // ------------------------------------------------------------ controls
    QLineEdit* Name = nullptr;
    QLineEdit* Address = nullptr;
    QLineEdit* City = nullptr;
    QLineEdit* Phone = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* SSN = nullptr;
    QLineEdit* Dependents = nullptr;
    RadioButtonClass* RadioButton1 = nullptr;
    RadioButtonClass* RadioButton2 = nullptr;
    RadioButtonClass* RadioButton3 = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText6 = nullptr;
    QCheckBox* TwoJobs = nullptr;
    QLineEdit* Exemptions = nullptr;
    QLineEdit* Hire = nullptr;
    QLineEdit* Rate = nullptr;
    QLineEdit* otRate = nullptr;
    QLineEdit* OtherIncome = nullptr;
    QLineEdit* Deductions = nullptr;
    QLineEdit* AddlWH = nullptr;
    QLineEdit* Emergency = nullptr;
    QLineEdit* Hotline = nullptr;
    QPushButton* CancelButton = nullptr;
    QLabel* Canvas1 = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* EnterButton = nullptr;
    // The family member's age group: "under 18" (0) and "18-21" (1).
    QWidget* FamilyBtn = nullptr;
    QCheckBox* FamilyStatus = nullptr;
    QPushButton* PrintButton = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText7 = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* StaticText9 = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* StaticText11 = nullptr;
    QLabel* StaticText12 = nullptr;
    QLabel* StaticText13 = nullptr;
    QLabel* StaticText14 = nullptr;
    QLabel* StaticText15 = nullptr;

    // The selected item of FamilyBtn, -1 for none.
    int familyIndex() const;
    void setFamilyIndex(int index);

    // What the form holds, and the form filled from a stored record (every field,
    // button and box takes the record's value, also where its cell is empty).
    EmployeeEntry entry() const;
    void load(const EmployeeEntry& e);

    // Return or Enter in a field: its work of the chain, then the next field.
    void fieldReturn(QLineEdit* field);
    void CancelButton_Pressed();
    // Removes the stored employee the window was opened on (currName), unless the
    // payroll journal holds a paycheck of that employee; the window closes either way.
    void DeleteButton_Pressed();
    // Stores the record and hands the employee to the pay entry window; a refused entry
    // is said and the window stays open with what was typed.
    void EnterButton_Pressed();
    void FamilyStatus_ValueChanged();
    void FamilyBtn_SelectionChanged();
    void PrintButton_Pressed();
    // The "Employee Information Page" of what the form shows; false when nothing printed.
    bool printEmployee();
    EmployeeSheet sheet() const;

    // Typed work would be lost: the user typed into a field (left or not) since the record
    // was loaded, entered or cancelled. Asks "Discard this entry?"; true when the window may
    // let it go.
    bool mayDiscard();

    bool cancelClosing(bool appQuitting) override;
    void menuBarSelected(MainMenuBar& bar) override;

  private:
    // The user typed into a field of the window, or ticked a box, since it opened.
    bool m_typed = false;
    void buildForm();
    void addMenuHandlers();
    bool eventFilter(QObject* watched, QEvent* event) override;
    QButtonGroup* m_family = nullptr;
    // How much the form grew for the screen's text size: 1 at the size it was laid out for.
    double m_formScale = 1;
    QList<QLineEdit*> m_fields;
    // The rate and the withholding amounts take figures.
    FigureFields* m_figures = nullptr;
};
