#pragma once

#include "app/Window.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDownArrows;

// The period of a statement: "All" or one month, the cumulative (year-to-date) choice and
// the working year. The Report and Cancel buttons leave their word in ButtonPressed and
// hide the dialog; the caller reads TimePeriod, YTDbox and LedgerWindow::selectedYear and
// closes it, so every use starts from the form. The year arrows write selectedYear at
// once, and the change stays when the dialog is cancelled.
class ReportDialog : public KDialog, public SingleInstance<ReportDialog> {
    Q_OBJECT
  public:
    ReportDialog();
    using SingleInstance<ReportDialog>::instance;

    QString TimePeriod;

    QPushButton* Cancel = nullptr;
    QLabel* Canvas1 = nullptr;
    QComboBox* PopupMenu1 = nullptr;
    QWidget* RadioGroup1 = nullptr;
    QPushButton* ReportButton = nullptr;
    QLabel* ReportYear = nullptr;
    UpDownArrows* UpDownArrows1 = nullptr;
    QCheckBox* YTDbox = nullptr;
    QLabel* ReportName = nullptr;

    // RadioGroup1's choice: 0 "All", 1 "Month".
    int choice() const;
    void setChoice(int index);

    void RadioGroup1_SelectionChanged();
    void PopupMenu1_SelectionChanged();
    void UpDownArrows1_UpPressed();
    void UpDownArrows1_DownPressed();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QButtonGroup* m_choices = nullptr;
};

// The period of the sales tax report: a month, a quarter, the whole year ("All") or a
// range of dates ("Dates"), the year, and whether to list each transaction. Report is
// enabled for a month, a quarter and the whole year, and for a range only while both
// dates read as dates.
class SalesTaxDialog : public KDialog, public SingleInstance<SalesTaxDialog> {
    Q_OBJECT
  public:
    SalesTaxDialog();
    using SingleInstance<SalesTaxDialog>::instance;

    QString TimePeriod;

    QLabel* Canvas1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QWidget* RadioGroup1 = nullptr;
    QComboBox* PopupMenu2 = nullptr; // months
    QComboBox* PopupMenu1 = nullptr; // quarters
    QLabel* ReportYear = nullptr;
    UpDownArrows* UpDownArrows1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* StartDate = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* EndDate = nullptr;
    QCheckBox* IncludeDetail = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* ReportButton = nullptr;

    // RadioGroup1's choice: 0 "Month", 1 "Quarter", 2 "All", 3 "Date Range:".
    int choice() const;
    void setChoice(int index);

    void Cancel_Pressed();
    void ReportButton_Pressed();
    void RadioGroup1_SelectionChanged();
    void PopupMenu_SelectionChanged(QComboBox* menu);
    void UpDownArrows1_UpPressed();
    void UpDownArrows1_DownPressed();

  private:
    void enableReport();
    QButtonGroup* m_choices = nullptr;
};

// The year arrows of the report dialogs: the year `reportYear` shows plus `step` becomes
// the working year at once, without bounds, and the label shows it; nothing while the
// label is empty.
void stepReportYear(QLabel* reportYear, int step);
