#pragma once

#include "app/Window.h"

class QLabel;
class QProgressBar;
class QPushButton;

// A bar and two lines that a long operation fills, advances and closes; no buttons.
class ProgressWindow : public KDialog {
    Q_OBJECT
  public:
    QLabel* Canvas1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;

    // Repaints now, user input held back.
    void refreshNow();

  protected:
    explicit ProgressWindow(const char* name, int text2PointSize);
};

class Progress : public ProgressWindow, public SingleInstance<Progress> {
    Q_OBJECT
  public:
    Progress();
    using SingleInstance<Progress>::instance;
    // Closes the window when one is open; puts nothing on screen otherwise.
    static void closeIfOpen();
};

// The opening's window (a long save's too) also has Cancel, which stops the opening
// (ui/StopGate), as its close box and Escape do.
class OpenProgress : public ProgressWindow, public SingleInstance<OpenProgress> {
    Q_OBJECT
  public:
    OpenProgress();
    using SingleInstance<OpenProgress>::instance;
    QLabel* StaticText3 = nullptr;
    QPushButton* CancelButton = nullptr;
    // The lines show whole: they wrap, and the window grows with them.
    void fitTexts();
    static void closeIfOpen();
};

// "Processing a total of N items."
QString processingText(qsizetype count);
