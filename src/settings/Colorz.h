#pragma once

#include "app/Window.h"
#include "book/RowColours.h"
#include "ui/dialogs/Confirmations.h"

#include <QColor>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

// "Color Preferences": colouring of the journal rows on or off, and the row colour of
// each of the nine account classes. It stores nothing: OK hides it with the choices
// kept for the preferences' Save to read; Cancel or the close box drop them.
class Colorz : public KDialog, public SingleInstance<Colorz> {
    Q_OBJECT
  public:
    Colorz();
    using SingleInstance<Colorz>::instance;

    // The colour of swatch n (account class n), 1 to 9.
    QColor& colorFor(int n);
    QColor colorFor1, colorFor2, colorFor3, colorFor4, colorFor5, colorFor6, colorFor7, colorFor8, colorFor9;
    // The nine colours as the book stores them.
    ClassColours classColours() const;

    // 0 = "On", 1 = "Off".
    int RadioGroup1Index() const;
    void setRadioGroup1Index(int index);

    // The swatch of account class n, 1 to 9.
    QWidget* aColor(int n) const;

    QWidget* RadioGroup1 = nullptr;
    QRadioButton* RadioOn = nullptr;
    QRadioButton* RadioOff = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* OKbtn = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* StaticText11 = nullptr;

    // The swatch's release: the colour picker, then a repaint.
    void aColor_MouseUp(int n);
    void OKbtn_Pressed();
    void CancelBtn_Pressed();

  private:
    void buildForm();
    void Event_Opening();
    QWidget* m_swatches[RowColourClasses] = {};
    QButtonGroup* m_group = nullptr;

  protected:
    // Escape and the close box ask before the changes typed into the dialog go.
    bool keepsTypedWork() override;

  private:
    TypedChanges m_changes;
};
