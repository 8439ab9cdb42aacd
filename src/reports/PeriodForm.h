#pragma once

#include "app/Window.h"

#include <QPoint>
#include <QRect>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class UpDownArrows;

// The form the period and option dialogs of the reports and the payroll are built on: a
// fixed-size dialog with a close and a minimise box, the ledger picture, and whichever of
// a year with its arrows and a group of radio choices the dialog lays out. Each dialog
// places its controls in points, in its own order, and keeps its own control names; a
// control a dialog has none of stays null.
class PeriodFormBase : public KDialog {
    Q_OBJECT
  public:
    QLabel* Canvas1 = nullptr;
    // The popups, numbered as the dialog's form numbers them.
    QComboBox* PopupMenu1 = nullptr;
    QComboBox* PopupMenu2 = nullptr;

    QLabel* ReportYear = nullptr;
    UpDownArrows* UpDownArrows1 = nullptr;
    void UpDownArrows1_UpPressed();
    void UpDownArrows1_DownPressed();

    QWidget* RadioGroup1 = nullptr;
    // RadioGroup1's choice, counted from 0 at the top; -1 where there is none.
    int choice() const;
    void setChoice(int index);

  protected:
    // Where the dialog stands when it is shown: where the window system puts it, or
    // centred over the program's front window.
    enum class Opens { WhereShown, OverFront };
    PeriodFormBase(const char* name, int width, int height, const QString& title, Opens opens);

    void showEvent(QShowEvent* event) override;
    // One press of the year arrows: the year shown steps and is the working year at once.
    virtual void stepYear(int step);

    QLabel* canvas(QRect r);
    // A one-line caption aligned to the right, towards the control it names.
    QLabel* caption(const char* name, QRect r, const QString& text);
    QComboBox* popup(const char* name, QRect r, const QStringList& items);
    // ReportYear, and UpDownArrows1 with its top left corner at `arrows`.
    void yearArrows(QRect year, QPoint arrows);
    // RadioGroup1: the choices stack `pitch` apart, each as wide as the group; `changed`
    // runs when a choice is turned on. None is on until the dialog sets one.
    void radioGroup(QRect r, const QStringList& captions, const QStringList& names, int pitch,
                    std::function<void()> changed);
    QAbstractButton* choiceButton(int index) const;
    // A button that leaves `word` in ButtonPressed and hides the dialog.
    QPushButton* wordButton(const char* name, QRect r, const QString& caption, const QString& word);
    // Escape presses `cancel`; the close box, like it, leaves "Cancel".
    void cancelsWith(QPushButton* cancel);

  private:
    QButtonGroup* m_choices = nullptr;
    Opens m_opens;
};

// A period form that asks for a month from a popup behind its caption, under Cancel and
// a button that accepts it.
class MonthFormBase : public PeriodFormBase {
    Q_OBJECT
  public:
    QLabel* StaticText1 = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* OKButton = nullptr;

    // Takes the month the popup shows.
    virtual void PopupMenu1_SelectionChanged() = 0;

  protected:
    using PeriodFormBase::PeriodFormBase;
    // The popup starts at its first month, and each choice in it reaches
    // PopupMenu1_SelectionChanged.
    void monthPopup(QRect r, const QStringList& months);
};

// Dialog T on a period form of the kind `Form`, one instance of it open at a time.
template <class T, class Form = PeriodFormBase> class PeriodForm : public Form, public SingleInstance<T> {
  public:
    using SingleInstance<T>::instance;

  protected:
    using Form::Form;
};

// The year arrows of the report dialogs: the year `reportYear` shows plus `step` becomes
// the working year at once, without bounds, and the label shows it; nothing while the
// label is empty.
void stepReportYear(QLabel* reportYear, int step);
