#pragma once

#include "reports/PeriodForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Payroll Journal Report": which paychecks the payroll journal report lists. The choice
// of report type sets ReportField ("Description" for an employee or the summary, "Date"
// for a pay date or a month, "Quarter") and ReportRef (the name, "Summary", the pay date
// as typed, "Jan" to "Dec" or "All", "Qtr 1" to "Qtr 4"). Report leaves "Select" in
// ButtonPressed, Cancel "Cancel", and the dialog hides; the caller reads the three and
// closes it. The year arrows change the working year at once, and a Cancel keeps the
// change. RadioGroup1's choices: 0 "Employee", 1 "Pay Date", 2 "Month", 3 "Quarter";
// PopupMenu1 holds the months and "All", PopupMenu2 the quarters.
class PayQuery : public PeriodForm<PayQuery> {
    Q_OBJECT
  public:
    PayQuery();

    QString ReportRef;
    QString ReportField;

    // Each control with the handlers of its events.
    QLabel* StaticText21 = nullptr;
    QLabel* StaticText2 = nullptr;
    void RadioGroup1_SelectionChanged();
    void PopupMenu1_SelectionChanged();
    void PopupMenu2_SelectionChanged();

    QCheckBox* CheckBox1 = nullptr;
    void CheckBox1_ValueChanged();

    QLabel* StaticText1 = nullptr;
    QLineEdit* EditField1 = nullptr;
    void EditField1_TextChanged();
    QComboBox* EntryNames = nullptr;
    void EntryNames_SelectionChanged();

    QPushButton* CancelButton = nullptr;
    void CancelButton_Pressed();
    QPushButton* QueryButton = nullptr;
    void QueryButton_Pressed();

  private:
    // The employee names after "-" in the name picker, in the employee store's order.
    void fillNames();
};
