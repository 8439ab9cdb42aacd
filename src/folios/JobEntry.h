#pragma once

#include "app/Window.h"

class JobWindow;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Job Entry": a new job number for a name. Add puts the job into the job list; a
// number the list holds already is refused. Remembered descriptions are offered as the
// name is typed.
class JobEntry : public KDialog, public SingleInstance<JobEntry> {
    Q_OBJECT
  public:
    JobEntry();
    using SingleInstance<JobEntry>::instance;

    QPushButton* AddButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QLabel* Canvas1 = nullptr;
    QComboBox* EntryNames = nullptr;
    QLineEdit* JobNum = nullptr;
    QLineEdit* JobName = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;

    QString nameChars;
    // The job list the job goes into.
    JobWindow* jobs = nullptr;

    void addRule();
    void JobName_SelectionChanged();
    void EntryNames_SelectionChanged(int index);
    void AddButton_Pressed();
    void CancelButton_Pressed();
};
