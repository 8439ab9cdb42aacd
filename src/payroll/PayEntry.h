#pragma once

#include "app/Window.h"
#include "book/Money.h"

class FigureFields;
class ListBox;
class QAction;
class QEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabBar;
struct EmployeePay;
struct PayAdviceForm;
struct Paycheck;
struct PaycheckKey;
struct WithholdingCertificate;

// "Payroll Entry": one paycheck of one employee. The header holds the pay date, the
// reference, the end of the pay period and the employee; the "Earnings" page the hours,
// sales, other pay and bonus with what they earn, the total pay and the taxable pay; the
// "Deductions" page the withholding and other deductions beside their payroll accounts,
// the total deductions, the earned income credit and the net pay. The form's texts are
// the paycheck (Paycheck): the window fills and reads them and leaves the arithmetic to
// addEarnings and netCalc of the book.
//
// The mode is told by the Enter button's caption together with Posted: a new paycheck
// ("Enter", not posted), a posted paycheck reopened for replacement ("Replace", posted)
// or shown for review (posted, the caption left as it was).
class PayEntry : public KWindow, public SingleInstance<PayEntry> {
    Q_OBJECT
  public:
    PayEntry();
    using SingleInstance<PayEntry>::instance;

    // A new paycheck dated today with `reference` as its check number (empty for none),
    // from an empty form, the focus on the check number. A paycheck in progress is asked
    // about first; null when the user keeps it.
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
    // Earnings page.
    QLabel* StaticText7 = nullptr;
    QLineEdit* Regular = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* hrRate = nullptr;
    QLabel* StaticText12 = nullptr;
    QLabel* hrEarnings = nullptr;
    QLabel* StaticText8 = nullptr;
    QLineEdit* Overtime = nullptr;
    QLabel* StaticText11 = nullptr;
    QLabel* otRate = nullptr;
    QLabel* StaticText13 = nullptr;
    QLabel* otEarnings = nullptr;
    QLabel* StaticText9 = nullptr;
    QLabel* hrTotal = nullptr;
    QLabel* StaticText14 = nullptr;
    QLabel* TotalEarnings = nullptr;
    QLabel* StaticText15 = nullptr;
    QLineEdit* Sales = nullptr;
    QLabel* StaticText16 = nullptr;
    QLabel* StaticText17 = nullptr;
    QLabel* cmRate = nullptr;
    QLabel* Commission = nullptr;
    QLabel* StaticText110 = nullptr;
    QLineEdit* Other1 = nullptr;
    QLineEdit* OtherPay1 = nullptr;
    QLineEdit* Other2 = nullptr;
    QLineEdit* OtherPay2 = nullptr;
    QLabel* StaticText18 = nullptr;
    QLineEdit* Bonus = nullptr;
    QLabel* StaticText19 = nullptr;
    QLabel* TotalPay = nullptr;
    QLabel* ExemptPayLbl = nullptr;
    QLineEdit* ExemptPay = nullptr;
    QLabel* StaticText20 = nullptr;
    QLabel* TaxablePay = nullptr;
    // Deductions page: each row's payroll account, its title and its amount.
    QLabel* PayAcct = nullptr;
    QLabel* GrossPayLbl = nullptr;
    QLabel* GrossPay = nullptr;
    QLabel* FederalAcct = nullptr;
    QLabel* FedLbl = nullptr;
    QLineEdit* Federal = nullptr;
    // The pay period the federal withholding is worked out for (the Tax Tables').
    QLabel* FedPeriod = nullptr;
    QLabel* FICAacct = nullptr;
    QLabel* FICALbl = nullptr;
    QLineEdit* FICA = nullptr;
    QLabel* StateAcct = nullptr;
    QLabel* StateLbl = nullptr;
    QLineEdit* State = nullptr;
    QLabel* BenefitsAcct = nullptr;
    QLabel* BenefitsLbl = nullptr;
    QLineEdit* Benefits = nullptr;
    QLabel* AdvAcct = nullptr;
    QLabel* AdvLbl = nullptr;
    QLineEdit* Advances = nullptr;
    QLabel* DeductsLbl = nullptr;
    QLabel* Deductions = nullptr;
    QLabel* EICAcct = nullptr;
    QLabel* EICLbl = nullptr;
    QLineEdit* EIC = nullptr;
    QLabel* NetAcct = nullptr;
    QLabel* NetLbl = nullptr;
    QLabel* NetPay = nullptr;

    // ------------------------------------------------------------ the window's values
    // The form shows a paycheck of the payroll journal.
    bool Posted = false;
    // The employee's withholding certificate, from the employee record.
    QString empExemptions; // empty selects the 2020 certificate
    QString empStatus;
    Money additionalWH;
    Money otherIncome;
    Money optDeductions;
    QString TwoJobs;
    Money dependents;
    QString familyStatus; // "18", "21" or empty
    // The reference of the posted paycheck the form replaces.
    QString CurrRef;
    // The reopened paycheck's bank row is marked cleared.
    bool isCleared = false;

    // ------------------------------------------------------------ the paycheck
    // The texts the form shows, and the form showing a paycheck's texts.
    Paycheck paycheck() const;
    void showPaycheck(const Paycheck& p);

    // An empty form for a new paycheck: every text, the employee's values and the mode.
    void clear();
    // The form reset for a new paycheck of another employee. A posted paycheck's date and
    // reference give way to today and the next check number; otherwise the date, the
    // reference and the pay period end stay. Everything else the paycheck shows, and the
    // employee's values, are emptied; the Earnings page is shown.
    void clearForm();

    // The employee's name, rates and withholding values; the paycheck's own fields are
    // left as they are.
    void loadEmployee(const EmployeePay& pay);
    // loadEmployee from row `row` of the employee store's list and the preferences.
    void fillEmployee(const ListBox* employees, int row, const QString& payPrefs);

    // The paycheck of reference `ref` in the payroll journal brought back for review (the
    // payroll report's double-click): the form filled from its row and its employee, shown
    // as posted. Reads the book only.
    void recallPaycheck(const QString& ref);

    // ------------------------------------------------------------ computations
    // The earnings page worked out from its hours, rates and amounts (Paycheck).
    void addEarnings();
    // The total deductions and the net pay from the amounts shown.
    void netCalc();
    // Proposes the federal, social security and Medicare withholding of the paycheck
    // shown, from the taxable pay, the pay date and the employee's certificate, and
    // enables the Enter button. A posted paycheck shown otherwise than for replacement
    // keeps its amounts.
    void getDeductions();
    // "Earnings" disables Enter. "Deductions" works out the earnings, the withholding and
    // (unless the reopened paycheck's bank row is cleared) the net pay, puts the focus on
    // State and enables Enter.
    void TabPanel1_PanelChanged(int page);

    // ------------------------------------------------------------ the employee
    // The employee menu: "New..." and every employee by name, in the store's order.
    void EmployeeList_Opening();
    // A name chooses that employee, keeping what the paycheck holds; a paycheck shown as
    // posted or worked for another employee is asked about and reset first. "New..."
    // opens a blank record and leaves the paycheck as it is.
    void EmployeeList_MenuSelected(QAction* item);
    // The paycheck takes the pay data of the first employee record of that name; nothing
    // when no record has it.
    void chooseEmployee(const QString& name);
    // The employee window filled from the first employee record of that name, in front;
    // nothing when no record has it.
    void getEmployeeData(const QString& name);
    void EmployeeEdit_Pressed();

    // ------------------------------------------------------------ buttons and menus
    void CalBtn_Pressed();
    void BevelButton1_Pressed();
    void PrefsBtn_Pressed();
    void PrintButton_Pressed();

    // The account numbers of the book's payroll accounts beside the deductions, their
    // chart titles as the rows' captions.
    void payrollAcctLabels();

    // "Employees Report": every employee record, refused while no paycheck is posted.
    void printRoster();
    // "Employee's Payroll Advice" of the paycheck the window shows. A pay date that does
    // not read is refused before the printer dialog; false when nothing was printed.
    // A paycheck being entered or replaced prints what Enter or Replace would post: its
    // withholding and net pay are worked first, as its Deductions page works them, and a
    // paycheck whose withholding cannot be worked is refused with that page's notice.
    bool printAdvice();
    // The texts of the window the advice prints.
    PayAdviceForm adviceForm() const;

    // "Payroll Journal Report": the criteria asked for, then the report window filled
    // and shown; refused while no paycheck is posted.
    void journalReport();

    // The payroll reports of the Report menu, which the payroll windows answer alike,
    // and their enabling.
    static void addPayrollReportHandlers(WindowBase& window);
    static void enablePayrollReports(MainMenuBar& bar);

    // The quarterly payroll report (payroll/QuarterlyReport.cpp): asks for the quarter
    // and shows the report of the working year in QtrReport.
    void quarterlyReport();

    // Typed work or a paycheck in progress would be lost: asks "Discard this entry?"; true
    // when it may go.
    bool mayDiscard();
    bool cancelClosing(bool appQuitting) override;
    void menuBarSelected(MainMenuBar& bar) override;

    // ------------------------------------------------------------ posting (PayPost.cpp)
    // "Enter" posts the paycheck shown: its payroll journal row and the bank row of its
    // net pay. "Replace" rewrites the reopened paycheck's two rows in place.
    void EnterButton_Pressed();
    // Removes the reopened paycheck: both rows and its place in the paycheck print queue.
    void DeleteButton_Pressed();
    // The paycheck at row `row` of the payroll journal reopened for replacement. One of
    // the year closed before this book is shown read-only instead, and the notice Delete
    // and Replace would give says why.
    void reopenPaycheck(int row);
    bool isLocked() const { return m_locked; }
    // The month's payroll composed as a general entry for the user to review and post.
    void monthEntry();
    // With CurrRef, what tells the reopened paycheck's rows from other rows of its
    // reference: its employee, kept up with a rename of the employee.
    QString CurrEmployee;

  private:
    // The user typed into a field since the form was last filled.
    bool m_typed = false;
    // Of that, what a change of employee would lose: all but the dates and the reference.
    bool m_workTyped = false;
    // The form filled from a posted payroll row: for replacement, or for review.
    void showPostedRow(const QStringList& cells, bool forReplace);
    // A posted paycheck is shown and none of its earnings (and, unless `earningsOnly`, of
    // its deductions) has been changed since.
    bool showsPostedFigures(bool earningsOnly = false) const;
    // What finds the reopened paycheck's rows (PaycheckKey).
    PaycheckKey postedKey() const;
    void postPaycheck();
    // A book stored with the bank as the wages payable (from before the settings refused
    // it) would draw the paycheck on the bank itself: the refusal is told and the Payroll
    // Accounts dialog asks for another account; true when the stored one may be used.
    bool wagesPayableSettled();
    // Another paycheck of the employee on the same pay date (other than the payroll row
    // `ownRow`) is asked about first, naming it; true when the paycheck may be written.
    bool maySecondPaycheck(const Paycheck& p, int ownRow);
    void replacePaycheck();
    // The payroll row the form was filled from, while it shows a posted paycheck.
    QStringList m_postedRow;
    // A paycheck this book may not change (one of the year closed before it) is shown
    // read-only: no field takes typing, no button writes, and the buttons' tips say
    // `why`. An empty `why` makes the form editable again.
    void setLocked(const QString& why);
    bool m_locked = false;
    // The federal withholding could not be worked out (tables without a pay frequency
    // of the five, or whose settings do not read): Enter stays off.
    bool m_federalRefused = false;

  private:
    void buildForm();
    void showPage(int page);
    void showWithholdingPeriod();
    // Empties the paycheck but for the texts of `kept`, and leaves the form in the New
    // mode on its Earnings page.
    void reset(const Paycheck& kept);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Return or Enter was pressed in a field of the pages.
    void fieldReturn(QLineEdit* field);
    // Whether every hours and amount field of both pages is blank or one number; the
    // first that is not is refused, once, on its page.
    bool figuresAccepted();
    // The hours and amounts take figures: the earnings, the deductions and the net pay
    // are worked at every change of one of them.
    void watchFigures();
    // The hours fields take no more than the pay period holds.
    void boundHours();
    void workFigures();
    // The figures of `p` shown in the form's labels; the fields keep what was typed.
    void showFigures(const Paycheck& p);
    FigureFields* m_figures = nullptr;
    WithholdingCertificate certificate() const;
    QMenu* m_employeeMenu = nullptr;
    QWidget* m_pages[2] = {nullptr, nullptr};
    // How much the form grew for the screen's text size: 1 at the size it was laid out for.
    double m_formScale = 1;
};
