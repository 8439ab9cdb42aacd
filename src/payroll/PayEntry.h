#pragma once

#include "app/Window.h"
#include "book/Money.h"

class ListBox;
class QLabel;
class QLineEdit;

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

    // Fills the employee's data, withholding values and pay rates from row `row` of
    // the employee store's list and the payroll preferences.
    void fillEmployee(const ListBox* employees, int row, const QString& payPrefs);
    // Empties every field of the paycheck.
    void clear();

    bool cancelClosing(bool appQuitting) override;

  private:
    bool mayDiscard();
};
