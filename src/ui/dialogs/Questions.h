#pragma once

#include "app/Window.h"
#include "book/Book.h"

#include <QList>

class QLabel;
class QShowEvent;
class QPushButton;

// The two OK/Cancel question dialogs; the answer is "OK" or "Cancel" in ButtonPressed,
// whatever the buttons' captions say. Callers may hide Cancel to make a one-button
// notice, recaption OK, or move the first line down.
class QuestionDialog : public KDialog {
    Q_OBJECT
  public:
    QPushButton* CancelButton = nullptr;
    QLabel* Canvas1 = nullptr;
    QPushButton* OKButton = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;

    void OKButton_Pressed();
    void CancelButton_Pressed();

    // Sets both lines, shows the dialog modally, closes it and returns the word.
    QString ask(const QString& line1, const QString& line2 = {});
    // As ask, for a question whose OK throws work away (a discard, a delete, a replace, a
    // revert): Cancel, which keeps the work, is the default button and holds the focus, so
    // Return keeps it as Escape and the close box do.
    QString askBeforeLosing(const QString& line1, const QString& line2 = {});

  protected:
    // The texts show whole: labels grow and the dialog with them.
    void showEvent(QShowEvent* event) override;
    QuestionDialog(const char* name, QSize size, QRect canvas, QRect text2, QRect cancel, QRect ok);
};

class InvMessage : public QuestionDialog, public SingleInstance<InvMessage> {
    Q_OBJECT
  public:
    InvMessage();
    void Event_Opening();
    using SingleInstance<InvMessage>::instance;
};

class PayMessage : public QuestionDialog, public SingleInstance<PayMessage> {
    Q_OBJECT
  public:
    PayMessage();
    using SingleInstance<PayMessage>::instance;
};

// Asks about each account in turn, naming its number and title: "The account <number>
// "<title>" does not exist. Create it?", with Create and Cancel. Cancel is the default, so
// Return, Escape and the close box keep the entry open for the number to be mended. True
// when every one was agreed to (and at once for none); false at the first refusal.
bool agreeToCreateAccounts(const QList<TypedAccount>& accounts);
