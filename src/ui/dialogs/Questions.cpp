/*
 * Puts OK/Cancel questions and returns the answer as a word. ask sets the two lines and waits in
 * ShowModal; a button's slot stores its word in ButtonPressed and hides the dialog, and ask then
 * reads the word and closes it. InvMessage and PayMessage differ in layout and in the text size of
 * the second line. agreeToCreateAccounts repeats one such question over a list of accounts.
 */
#include "ui/dialogs/Questions.h"

#include "app/Pictures.h"
#include "book/Text.h"
#include "ui/Form.h"

#include <QShowEvent>

QuestionDialog::QuestionDialog(const char* name, QSize size, QRect canvas, QRect text2, QRect cancel,
                               QRect ok) {
    setObjectName(QString::fromLatin1(name));
    form::frame(this, size.width(), size.height(), QString());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    CancelButton = form::button(this, "CancelButton", cancel, QStringLiteral("Cancel"));
    Canvas1 = form::canvas(this, "Canvas1", canvas, Kestol64());
    OKButton = form::button(this, "OKButton", ok, QStringLiteral("OK"));
    OKButton->setDefault(true);
    StaticText1 = form::label(this, "StaticText1", QRect(107, 16, 322, 32));
    StaticText2 = form::label(this, "StaticText2", text2);
    setTabOrder(CancelButton, OKButton);
    connect(OKButton, &QPushButton::clicked, this, &QuestionDialog::OKButton_Pressed);
    connect(CancelButton, &QPushButton::clicked, this, &QuestionDialog::CancelButton_Pressed);
    setCancelButton(CancelButton);
    // Gives the close box the same word as the Cancel button, so callers have only two answers to
    // tell apart.
    setCloseWord(QStringLiteral("Cancel"));
}

void QuestionDialog::showEvent(QShowEvent* event) {
    // The text size comes first, because the labels and buttons are then measured in the font they
    // will be shown in.
    form::followChosenTextSize(this);
    form::growToShow(this, {StaticText1, StaticText2});
    form::growButtonRow(this, {CancelButton, OKButton});
    KDialog::showEvent(event);
}

void QuestionDialog::OKButton_Pressed() {
    ButtonPressed = QStringLiteral("OK");
    hide();
}

void QuestionDialog::CancelButton_Pressed() {
    ButtonPressed = QStringLiteral("Cancel");
    hide();
}

QString QuestionDialog::ask(const QString& line1, const QString& line2) {
    StaticText1->setText(line1);
    StaticText2->setText(line2);
    ShowModal();
    // Copied before close(), after which nothing of the dialog is read.
    const QString word = ButtonPressed;
    close();
    return word;
}

QString QuestionDialog::askBeforeLosing(const QString& line1, const QString& line2) {
    OKButton->setDefault(false);
    CancelButton->setDefault(true);
    // The default mark alone would not do: in a Qt dialog, Return presses the push button that has
    // the focus.
    CancelButton->setFocus();
    return ask(line1, line2);
}

InvMessage::InvMessage()
    : QuestionDialog("InvMessage", QSize(452, 133), QRect(20, 20, 64, 64), QRect(107, 57, 322, 24),
                     QRect(253, 91, 78, 20), QRect(351, 91, 78, 20)) {
    QFont f = StaticText2->font();
    f.setPointSize(11);
    StaticText2->setFont(f);
    Event_Opening();
}

void InvMessage::Event_Opening() {
    QFont f = StaticText2->font();
    f.setPointSize(10);
    StaticText2->setFont(f);
}

PayMessage::PayMessage()
    : QuestionDialog("PayMessage", QSize(450, 141), QRect(24, 17, 64, 64), QRect(107, 57, 280, 32),
                     QRect(253, 101, 78, 20), QRect(352, 101, 78, 20)) {
    QFont f = StaticText2->font();
    // Scales the font in use instead of fixing a size: 13 points become 11.05, and the
    // floating-point calls keep the fraction.
    f.setPointSizeF(f.pointSizeF() * 0.85);
    StaticText2->setFont(f);
}

bool agreeToCreateAccounts(const QList<TypedAccount>& accounts) {
    for (const TypedAccount& account : accounts) {
        // Fetched anew for each account, since ask closes the dialog every time; the caption is
        // set again for the same reason.
        InvMessage* question = InvMessage::instance();
        question->OKButton->setText(QStringLiteral("Create"));
        // Account 1010 titled Petty Cash reads: The account 1010 "Petty Cash" does not exist.
        // Without a title the quotes are left out too.
        const QString title =
            account.title.isEmpty() ? QString() : QStringLiteral(" \"") + account.title + u'"';
        const QString word = question->askBeforeLosing(
            QStringLiteral("The account ") + account.number + title +
                QStringLiteral(" does not exist. Create it?"),
            QStringLiteral(
                "Create adds it to the chart of accounts; Cancel leaves the entry open to mend the number."));
        // The word is still OK although the button reads Create, because the slot stores a fixed
        // word. No account is created in this loop, so a refusal after earlier agreements leaves
        // nothing to undo.
        if (!textEq(word, u"OK")) return false;
    }
    return true;
}
