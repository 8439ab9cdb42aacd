#pragma once

#include "app/Window.h"

class QComboBox;
class QLabel;
class QPushButton;
class UpDownArrows;

// "Payroll Quarterly Report": which calendar quarter of which year the quarterly payroll
// report covers. The quarter comes back in ReportRef ("1" to "4"); the year is the main
// window's working year, which the arrows change at once (the change stays when the
// dialog is cancelled). Report leaves "Select" in ButtonPressed, Cancel, Escape and the
// close box "Cancel"; the dialog hides, and the caller reads it and closes it, so every
// request starts from the form.
class QuarterlyDialog : public KDialog, public SingleInstance<QuarterlyDialog> {
    Q_OBJECT
  public:
    QuarterlyDialog();
    using SingleInstance<QuarterlyDialog>::instance;

    QString ReportField;
    QString ReportRef = QStringLiteral("1");

    QPushButton* CancelButton = nullptr;
    QLabel* Canvas1 = nullptr;
    QComboBox* PopupMenu1 = nullptr;
    QPushButton* QueryButton = nullptr;
    QLabel* ReportYear = nullptr;
    QLabel* StaticText1 = nullptr;
    UpDownArrows* UpDownArrows1 = nullptr;

    void PopupMenu1_SelectionChanged();
    void UpDownArrows1_UpPressed();
    void UpDownArrows1_DownPressed();

  protected:
    void showEvent(QShowEvent* event) override;
};
