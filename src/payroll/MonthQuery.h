#pragma once

#include "app/Window.h"

class QComboBox;
class QLabel;
class QPushButton;
class UpDownArrows;

// "Payroll General Entry": the calendar month, and the year, whose payroll the monthly
// entry is for. The month comes back in ReportMonth ("Jan" to "Dec"); the year arrows
// write the main window's working year (selectedYear) at once, and a Cancel leaves the
// stepped year. Entry leaves "OK" in ButtonPressed, Cancel (Escape, the close box)
// "Cancel"; either hides the dialog, and the caller closes it, so every use starts from
// January.
class MonthQuery : public KDialog, public SingleInstance<MonthQuery> {
    Q_OBJECT
  public:
    MonthQuery();
    using SingleInstance<MonthQuery>::instance;

    QString ReportMonth;

    QLabel* Canvas1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QComboBox* PopupMenu1 = nullptr;
    QLabel* ReportYear = nullptr;
    UpDownArrows* UpDownArrows1 = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* OKButton = nullptr;

    void PopupMenu1_SelectionChanged();
    void UpDownArrows1_UpPressed();
    void UpDownArrows1_DownPressed();

  protected:
    void showEvent(QShowEvent* event) override;
};
