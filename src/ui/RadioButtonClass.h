#pragma once

#include <QRadioButton>
#include <QRect>
#include <QString>

// The radio button the option groups of the dialogs are built from (accrual and payables
// report options, employee entry, starter sets).
class RadioButtonClass : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;
};

// A radio button of a form: its name, place and caption in one call.
inline RadioButtonClass* radioButtonAt(QWidget* parent, const char* name, QRect r, const QString& caption) {
    auto* b = new RadioButtonClass(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    return b;
}
