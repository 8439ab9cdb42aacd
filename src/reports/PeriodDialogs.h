#pragma once

#include "reports/PeriodForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The period of a statement: "All" or one month, the cumulative (year-to-date) choice and
// the working year. The Report and Cancel buttons leave their word in ButtonPressed and
// hide the dialog; the caller reads TimePeriod, YTDbox and LedgerWindow::selectedYear and
// closes it, so every use starts from the form. The year arrows write selectedYear at
// once, and the change stays when the dialog is cancelled. RadioGroup1's choices: 0 "All",
// 1 "Month".
class ReportDialog : public PeriodForm<ReportDialog> {
    Q_OBJECT
  public:
    ReportDialog();

    QString TimePeriod;

    QPushButton* Cancel = nullptr;
    QPushButton* ReportButton = nullptr;
    QCheckBox* YTDbox = nullptr;
    QLabel* ReportName = nullptr;

    void RadioGroup1_SelectionChanged();
    void PopupMenu1_SelectionChanged();
};

// The period of the sales tax report: a month, a quarter, the whole year ("All") or a
// range of dates ("Dates"), the year, and whether to list each transaction. Report is
// enabled for a month, a quarter and the whole year, and for a range only while both
// dates read as dates. RadioGroup1's choices: 0 "Month", 1 "Quarter", 2 "All",
// 3 "Date Range:"; PopupMenu2 holds the months, PopupMenu1 the quarters.
class SalesTaxDialog : public PeriodForm<SalesTaxDialog> {
    Q_OBJECT
  public:
    SalesTaxDialog();

    QString TimePeriod;

    // Each control with the handlers of its events.
    QLabel* StaticText1 = nullptr;
    void RadioGroup1_SelectionChanged();
    void PopupMenu_SelectionChanged(QComboBox* menu);

    // The range, for "Date Range:".
    QLabel* Label1 = nullptr;
    QLineEdit* StartDate = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* EndDate = nullptr;

    QCheckBox* IncludeDetail = nullptr;
    QPushButton* Cancel = nullptr;
    void Cancel_Pressed();
    QPushButton* ReportButton = nullptr;
    void ReportButton_Pressed();

  private:
    void enableReport();
};
