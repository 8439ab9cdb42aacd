#pragma once

#include "app/Window.h"

#include <QDate>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

// "Year End Closing": the first day of the new year and the capital account the year is
// closed into. OK and Cancel leave their word in ButtonPressed and hide the dialog, so the
// caller reads the fields and then closes it; the close box and Escape count as Cancel.
// OK goes through only with a date that reads and a capital account (class 3) of the
// chart, and says what is wrong otherwise.
class CloseYearDialog : public KDialog, public SingleInstance<CloseYearDialog> {
    Q_OBJECT
  public:
    CloseYearDialog();
    using SingleInstance<CloseYearDialog>::instance;

    QLineEdit* EditField1 = nullptr;   // the new-year date
    QLineEdit* AccountField = nullptr; // the capital account's number
    QLineEdit* TitleField = nullptr;   // and its title
    QComboBox* AcctSelect = nullptr;   // "-", then the chart's capital accounts by title
    QPushButton* Cancel = nullptr;
    QPushButton* OKButton = nullptr;
    QLabel* Canvas1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText5 = nullptr;

    // Fills AcctSelect: "-", then the title of each capital account of the chart in chart
    // order, a title (letter case ignored) once, leaving out untitled accounts and the
    // sales discounts account. Each item keeps its account's number.
    void loadAccountSelector();
    // The chosen item fills both fields; "-" empties them.
    void AcctSelect_SelectionChanged(int index);
    void OKButton_Pressed();
    void Cancel_Pressed();

    // What OK found wrong with the fields, as the notice's two lines; empty when nothing.
    QStringList refusal() const;
    // The new-year date typed; invalid when it does not read.
    QDate newYear() const;
    // The capital title: the one typed, else the chart's title of the account.
    QString capitalTitle() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // Places the controls so that every text shows whole at the font in use.
    void fitText();
    bool m_fitted = false;
};
