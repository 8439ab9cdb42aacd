#pragma once

#include "app/Window.h"
#include "ui/dialogs/Confirmations.h"

class QCheckBox;
class QLabel;
class QPushButton;

// "Kestol Preferences": the book opened at start-up, whether a book's window layout is
// restored, and the way to the row colours. The choices wait in the controls (and in the
// hidden colour window) until Save stores them in the application and its preferences
// file; Cancel or the close box store nothing and drop the colour window's choices too.
class Defaults : public KDialog, public SingleInstance<Defaults> {
    Q_OBJECT
  public:
    Defaults();
    using SingleInstance<Defaults>::instance;

    // Set by every choice; nothing reads it.
    bool Changed = false;
    // The start-up book's path as StaticText4 shows it; empty for none.
    QString startupPath() const { return m_startupPath; }

    QLabel* Canvas1 = nullptr;
    QCheckBox* rememberWindow = nullptr;
    QPushButton* PushButton1 = nullptr;
    QCheckBox* SetProgress = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText4 = nullptr;
    QPushButton* Transactions = nullptr;
    QPushButton* PushButton2 = nullptr;
    QLabel* StaticText2 = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* Save = nullptr;
    QPushButton* PushButton3 = nullptr;
    QLabel* StaticText6 = nullptr;

    void CancelButton_Pressed();
    // With Alt (or Ctrl, which window managers leave alone) the bank and Sales journal
    // columns take their standard widths.
    void Canvas1_MouseDown(Qt::KeyboardModifiers modifiers);
    void PushButton1_Pressed();
    void PushButton2_Pressed();
    void PushButton3_Pressed();
    void Save_Pressed();
    void Transactions_Pressed();

  protected:
    void closing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildForm();
    void Event_Opening();
    // Shows the start-up book's path whole: the label grows and what is below moves down.
    void setStartupPath(const QString& path);
    QString m_startupPath;

  protected:
    // Escape and the close box ask before the changes typed into the dialog go.
    bool keepsTypedWork() override;

  private:
    TypedChanges m_changes;
};

// Fills the main window's seam for the settings window.
void installPreferences();
