#pragma once

#include "app/Window.h"
#include "book/ChartBuilder.h"

class QButtonGroup;
class QCheckBox;
class QPushButton;
class RadioButtonClass;

// "Starter Charts": the kind of book (personal or business) and, for a business, its
// ownership and activities. OK fills the chart builder's nine group lists with the
// matching starter chart, numbered; Cancel leaves them. Closed after every use, so each
// opening starts from the form.
class StarterSets : public KDialog, public SingleInstance<StarterSets> {
    Q_OBJECT
  public:
    StarterSets();
    using SingleInstance<StarterSets>::instance;

    RadioButtonClass* RadioButton1 = nullptr; // Personal
    QCheckBox* CapitalDetail = nullptr;
    RadioButtonClass* RadioButton2 = nullptr; // Business
    QCheckBox* Proprietorship = nullptr;
    QCheckBox* Corporation = nullptr;
    QCheckBox* Invoices = nullptr;
    QCheckBox* Purchasing = nullptr;
    QCheckBox* Sales = nullptr;
    QCheckBox* Services = nullptr;
    QCheckBox* ScheduleC = nullptr;
    QCheckBox* Payroll = nullptr;
    QPushButton* PushButton1 = nullptr; // Cancel
    QPushButton* PushButton2 = nullptr; // OK

    // The options as the dialog shows them: the kind, then the boxes of that kind.
    StarterOptions options() const;

    void Proprietorship_ValueChanged();
    void Corporation_ValueChanged();
    // The releases of the kind buttons: Personal and Business.
    void RadioButton1_MouseUp();
    void RadioButton2_MouseUp();
    void PushButton1_Pressed();
    // The starter chart generator.
    void PushButton2_Pressed();

  private:
    // Selects the kind, enables its options only and tells the builder.
    void applyKind(bool business);
    QButtonGroup* m_kinds = nullptr;
};
