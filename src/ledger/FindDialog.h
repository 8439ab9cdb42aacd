#pragma once

#include "app/Window.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;

// "Find/Search": the field to look in and the value to look for in the journal shown.
// Find leaves "Find" in ButtonPressed, Cancel (and Escape) "Cancel", both hiding the
// dialog; its close box closes it with no word. The value's type-ahead from the journal
// comes with the find subsystem; here the typed text is the value.
class FindDialog : public KDialog, public SingleInstance<FindDialog> {
    Q_OBJECT
  public:
    FindDialog();
    using SingleInstance<FindDialog>::instance;

    QPushButton* CancelButton = nullptr;
    QLabel* Canvas1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* FindButton = nullptr;
    QWidget* RadioGroup1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;

    // "Description", "Reference" or "Memo/Job#".
    QString FindField;
    QString FindText;

    void CancelButton_Pressed();
    void FindButton_Pressed();
    void ComboBox1_TextChanged(const QString& text);
    void RadioGroup1_SelectionChanged();

  private:
    QButtonGroup* m_fields = nullptr;
};
