#pragma once

#include <QRadioButton>

// The radio button the option groups of the dialogs are built from (accrual and payables
// report options, employee entry, starter sets).
class RadioButtonClass : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;
};
