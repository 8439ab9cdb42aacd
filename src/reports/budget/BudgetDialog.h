#pragma once

#include "reports/PeriodForm.h"

// The month of the month's budget report: the twelve months by name, January first. The
// Report and Cancel buttons leave their word in ButtonPressed and hide the dialog (the
// close box and Escape answer Cancel); the caller reads TimePeriod and closes the
// dialog, so every use starts from January.
class BudgetDialog : public PeriodForm<BudgetDialog, MonthFormBase> {
    Q_OBJECT
  public:
    BudgetDialog();

    // The chosen month's full name, "January" to "December".
    QString TimePeriod;

    void PopupMenu1_SelectionChanged() override;
};
