#pragma once

#include "app/Window.h"
#include "book/Money.h"

class ListBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct WithholdingCertificate;

// "Payroll Entry": one paycheck. This is the part of the window the main window needs
// so far: the paycheck's date and check number and the employee's data and withholding
// values that a dropped employee fills in. Earnings, deductions and posting come with
// the rest of the window.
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
    QLineEdit* PayDate = nullptr;
    QLineEdit* Ref = nullptr;
    QLabel* Employee = nullptr;
    QLabel* SSN = nullptr;
    QLabel* hrRate = nullptr;
    QLabel* otRate = nullptr;
    QLabel* cmRate = nullptr;
    // The taxable pay and the two withholding amounts the computation proposes.
    QLabel* GrossPay = nullptr;
    QLineEdit* Federal = nullptr;
    QLineEdit* FICA = nullptr;
    // "Enter" for a new paycheck, "Replace" for a posted one opened for replacement.
    QPushButton* EnterButton = nullptr;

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

    // Fills the employee's data, withholding values and pay rates from row `row` of
    // the employee store's list and the payroll preferences.
    void fillEmployee(const ListBox* employees, int row, const QString& payPrefs);
    // Empties every field of the paycheck.
    void clear();

    // Proposes the federal, social security and Medicare withholding of the paycheck
    // shown, from the taxable pay, the pay date and the employee's certificate, and
    // enables the Enter button. A posted paycheck shown otherwise than for replacement
    // keeps its amounts.
    void getDeductions();

    bool cancelClosing(bool appQuitting) override;

  private:
    bool mayDiscard();
    WithholdingCertificate certificate() const;
};
