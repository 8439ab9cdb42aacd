#pragma once

#include "app/Window.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QShowEvent;

// "Find/Search": the field to look in and the value to look for in the journal shown.
// Find leaves "Find" in ButtonPressed, Cancel (and Escape) "Cancel", both hiding the
// dialog; its close box closes it with no word. While a value is typed, the drop-down
// offers the matching values of the journal on show.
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
    // The value Find looks for: the box's text, as typed or as picked from the drop-down.
    QString FindText;
    // The box's text once its first letter is in upper case.
    QString nameChars;
    // Set while the handler writes that letter back, so the write runs no handler.
    bool suppressSelChange = false;

    void CancelButton_Pressed();
    void FindButton_Pressed();
    void ComboBox1_TextChanged();
    void RadioGroup1_SelectionChanged();
    // Takes `value` as the value to look for; Find is on while there is one.
    void isThere(const QString& value);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QButtonGroup* m_fields = nullptr;
};
