#pragma once

#include "app/Window.h"

class QComboBox;
class QLabel;
class QPushButton;

// The month of the month's budget report: the twelve months by name, January first. The
// Report and Cancel buttons leave their word in ButtonPressed and hide the dialog (the
// close box and Escape answer Cancel); the caller reads TimePeriod and closes the
// dialog, so every use starts from January.
class BudgetDialog : public KDialog, public SingleInstance<BudgetDialog> {
    Q_OBJECT
  public:
    BudgetDialog();
    using SingleInstance<BudgetDialog>::instance;

    // The chosen month's full name, "January" to "December".
    QString TimePeriod;

    QLabel* Canvas1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QComboBox* PopupMenu1 = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* OKButton = nullptr;

    void PopupMenu1_SelectionChanged();
};
