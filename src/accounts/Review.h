#pragma once

#include "app/Window.h"
#include "book/ChartBuilder.h"

class ListBox;
class QPushButton;

// "Review and Initialize": the chart the builder handed over, one account a row with a
// row "<TAB>--" between the groups. Initialize writes it into a new company file; Close
// goes back to the builder with the chart as it was.
class Review : public KDialog, public SingleInstance<Review> {
    Q_OBJECT
  public:
    Review();
    using SingleInstance<Review>::instance;

    ListBox* Accounts = nullptr;
    QPushButton* PushButton1 = nullptr; // Initialize
    QPushButton* PushButton2 = nullptr; // Close

    // The rows of Accounts.
    BuilderGroup rows() const;

    void PushButton1_Pressed();
    void PushButton2_Pressed();
};
