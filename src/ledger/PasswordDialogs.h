#pragma once

#include "app/Window.h"

// The one-line message box of the opening, the save and the password dialogs.
void messageBox(const QString& text);

class QLineEdit;
// The password typed into `field`, taken out of it: the field is left empty with its own
// copy of the text wiped, so that the text returned, which its holder wipes, is the only
// one left.
QString takePassword(QLineEdit* field);

class QLabel;
class QShowEvent;
class QLineEdit;
class QPushButton;

// Sets, changes or removes the open book's password. Each showing starts with empty
// entries: the dialog is closed after use.
class PassWSet : public KDialog, public SingleInstance<PassWSet> {
    Q_OBJECT
  public:
    PassWSet();
    using SingleInstance<PassWSet>::instance;

    QLabel* Canvas1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLineEdit* NewPass = nullptr;
    QLabel* StaticText4 = nullptr;
    QLineEdit* VerifyPass = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* PushButton1 = nullptr;

    void PushButton1_Pressed();
    void PushButton2_Pressed();

  protected:
    // The texts show whole: labels grow and the dialog with them.
    void showEvent(QShowEvent* event) override;
};

// Asks for the password while a protected book is opened; the opening's check reads
// ButtonPressed ("OK" or "Cancel") and TextField1, and closes the dialog.
class PassWAsk : public KDialog, public SingleInstance<PassWAsk> {
    Q_OBJECT
  public:
    PassWAsk();
    using SingleInstance<PassWAsk>::instance;

    QLabel* Canvas1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLineEdit* TextField1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* PushButton1 = nullptr;

  protected:
    // The texts show whole: labels grow and the dialog with them.
    void showEvent(QShowEvent* event) override;
};
