#pragma once

#include "reports/PeriodForm.h"

// "Payroll General Entry": the calendar month, and the year, whose payroll the monthly
// entry is for. The month comes back in ReportMonth ("Jan" to "Dec"); the year arrows
// write the main window's working year (selectedYear) at once, and a Cancel leaves the
// stepped year. Entry leaves "OK" in ButtonPressed, Cancel (Escape, the close box)
// "Cancel"; either hides the dialog, and the caller closes it, so every use starts from
// January.
class MonthQuery : public PeriodForm<MonthQuery, MonthFormBase> {
    Q_OBJECT
  public:
    MonthQuery();

    QString ReportMonth;

    void PopupMenu1_SelectionChanged() override;
};
