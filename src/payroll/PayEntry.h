#pragma once

#include "app/Window.h"
#include "book/Money.h"

class ListBox;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabBar;
struct EmployeePay;
struct PayAdviceForm;
struct WithholdingCertificate;

// "Payroll Entry": one paycheck. Its form stands as the pay entry lays it out (the
// header, the Earnings and Deductions pages, the button row); what it does so far is
// the employee's part (the employee menu and Edit, the employee's pay data, the roster,
// the pay advice and the payroll account labels) and the proposed withholding. The
// earnings and posting come with the rest of the window.
class PayEntry : public KWindow, public SingleInstance<PayEntry> {
    Q_OBJECT
  public:
    PayEntry();
    using SingleInstance<PayEntry>::instance;

    // A new paycheck dated today with `reference` as its check number (empty for none),
    // the focus on the check number. Work not yet posted is asked about first; null
    // when the user keeps it.
    static PayEntry* blankOpening(const QString& reference);

    // ------------------------------------------------------------ controls
    // Header.
    QPushButton* CalBtn = nullptr;
    QLineEdit* PayDate = nullptr;
    QLabel* StaticText4 = nullptr;
    QLineEdit* Ref = nullptr;
    QPushButton* BevelButton1 = nullptr;
    QLineEdit* PayEnd = nullptr;
    QPushButton* EmployeeList = nullptr;
    QLabel* Employee = nullptr;
    QLabel* StaticText27 = nullptr;
    QLabel* SSN = nullptr;
    QPushButton* EmployeeEdit = nullptr;
    QTabBar* TabPanel1 = nullptr;
    // Button row.
    QPushButton* PrefsBtn = nullptr;
    QPushButton* ReplaceButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* EnterButton = nullptr;
    // Earnings page (the others by name).
    QLineEdit* Regular = nullptr;
    QLineEdit* Overtime = nullptr;
    QLabel* hrRate = nullptr;
    QLabel* otRate = nullptr;
    QLabel* hrTotal = nullptr;
    QLabel* cmRate = nullptr;
    QLineEdit* ExemptPay = nullptr;
    // Deductions page: the payroll accounts and their titles.
    QLabel* PayAcct = nullptr;
    QLabel* GrossPayLbl = nullptr;
    QLabel* GrossPay = nullptr;
    QLabel* FederalAcct = nullptr;
    QLabel* FedLbl = nullptr;
    QLineEdit* Federal = nullptr;
    QLabel* FICAacct = nullptr;
    QLabel* FICALbl = nullptr;
    QLineEdit* FICA = nullptr;
    QLabel* StateAcct = nullptr;
    QLabel* StateLbl = nullptr;
    QLabel* BenefitsAcct = nullptr;
    QLabel* BenefitsLbl = nullptr;
    QLabel* AdvAcct = nullptr;
    QLabel* AdvLbl = nullptr;
    QLabel* EICAcct = nullptr;
    QLabel* NetAcct = nullptr;
    QLabel* NetLbl = nullptr;
    QLineEdit* EIC = nullptr;

    // ------------------------------------------------------------ the employee's values
    QString empExemptions;
    QString empStatus;
    QString familyStatus;
    Money additionalWH;
    // The 2020 employee certificate.
    QString TwoJobs;
    Money dependents;
    Money otherIncome;
    Money optDeductions;

    // The window holds a paycheck not yet posted.
    bool Changed = false;
    // The window shows a paycheck of the payroll journal.
    bool Posted = false;
    // The reference of the posted paycheck being replaced.
    QString CurrRef;

    // The employee's name, rates and withholding values; the paycheck's own fields are
    // left as they are.
    void loadEmployee(const EmployeePay& pay);
    // loadEmployee from row `row` of the employee store's list and the preferences.
    void fillEmployee(const ListBox* employees, int row, const QString& payPrefs);
    // Empties every field of the paycheck.
    void clear();
    // A new paycheck: emptied, dated today, under the next check number.
    void clearForm();

    // The employee menu: "New..." and every employee by name, in the store's order.
    void EmployeeList_Opening();
    void EmployeeList_MenuSelected(QAction* item);
    // The employee window filled from the first employee record of that name, in front;
    // nothing when no record has it.
    void getEmployeeData(const QString& name);
    void EmployeeEdit_Pressed();
    void PrefsBtn_Pressed();
    void PrintButton_Pressed();

    // Proposes the federal, social security and Medicare withholding of the paycheck
    // shown, from the taxable pay, the pay date and the employee's certificate, and
    // enables the Enter button. A posted paycheck shown otherwise than for replacement
    // keeps its amounts.
    void getDeductions();

    // The account numbers of the book's payroll accounts beside the deductions, their
    // chart titles as the rows' captions.
    void payrollAcctLabels();

    // "Employees Report": every employee record, refused while no paycheck is posted.
    void printRoster();
    // "Employee's Payroll Advice" of the paycheck the window shows. A pay date that does
    // not read is refused before the printer dialog; false when nothing was printed.
    bool printAdvice();
    // The texts of the window the advice prints.
    PayAdviceForm adviceForm() const;

    bool cancelClosing(bool appQuitting) override;
    void menuBarSelected(MainMenuBar& bar) override;

  private:
    void buildForm();
    void showPage(int page);
    bool mayDiscard();
    QString textOf(const QString& name) const;
    WithholdingCertificate certificate() const;
    QMenu* m_employeeMenu = nullptr;
    QWidget* m_pages[2] = {nullptr, nullptr};
};
