#pragma once

#include "app/Window.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Add New Account": one account title added to the group the chart builder shows, as
// the last row of its list, numbered there. Closed after every use, so each opening
// starts with an empty field.
class NewAcct : public KDialog, public SingleInstance<NewAcct> {
    Q_OBJECT
  public:
    NewAcct();
    using SingleInstance<NewAcct>::instance;

    QLabel* StaticText1 = nullptr;
    QLineEdit* TextField1 = nullptr;
    QPushButton* PushButton1 = nullptr; // Add
    QPushButton* PushButton2 = nullptr; // Cancel

    void PushButton1_Pressed();
    void PushButton2_Pressed();
};
