#include "ledger/PasswordDialogs.h"

#include "app/Pictures.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "storage/Security.h"
#include "ui/Form.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QShowEvent>

QString takePassword(QLineEdit* field) {
    // The field's own text, shared here while the field lets go of it, is then this
    // holder's alone and is wiped where it lies. Emptied by setText, which hands the old
    // text on as it is: selecting and deleting it (clear() among them) gives a copy of the
    // removed text to the accessibility event, freed without a wipe.
    QString held = field->text();
    QString taken(held.constData(), held.size());
    field->setText(QString());
    security::wipe(held);
    return taken;
}

namespace {
QLineEdit* passwordField(QWidget* parent, const char* name, QRect r) {
    QLineEdit* f = form::field(parent, name, r);
    f->setEchoMode(QLineEdit::Password);
    f->setMaxLength(32767);
    return f;
}

// The book's file name, or the window's title for a book not saved yet.
QString bookName(const LedgerWindow& main) {
    return main.Document.isEmpty() ? main.windowTitle() : QFileInfo(main.Document).fileName();
}
} // namespace

void PassWAsk::showEvent(QShowEvent* event) {
    form::growToShow(this, {StaticText1});
    KDialog::showEvent(event);
}

PassWSet::PassWSet() {
    setObjectName(QStringLiteral("PassWSet"));
    form::frame(this, 300, 266, QStringLiteral("Set Password"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    Canvas1 = form::canvas(this, "Canvas1", QRect(20, 14, 42, 46), securitylock());
    StaticText1 = form::label(this, "StaticText1", QRect(78, 14, 202, 36),
                              QStringLiteral("Enter a new password to secure this book."));
    StaticText2 =
        form::label(this, "StaticText2", QRect(78, 54, 202, 90),
                    QStringLiteral("A password matches in any letter case. If you forget this password "
                                   "you will not be able to access the data stored in this file.\r\n\r\n"
                                   "Forgotten passwords cannot be retrieved."),
                    true, 10);
    StaticText3 =
        form::label(this, "StaticText3", QRect(36, 157, 100, 20), QStringLiteral("New Password:"), false);
    StaticText3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    NewPass = passwordField(this, "NewPass", QRect(148, 156, 120, 22));
    StaticText4 =
        form::label(this, "StaticText4", QRect(32, 190, 104, 20), QStringLiteral("Verify password:"), false);
    StaticText4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    VerifyPass = passwordField(this, "VerifyPass", QRect(148, 189, 120, 22));
    PushButton2 = form::button(this, "PushButton2", QRect(64, 226, 80, 20), QStringLiteral("Cancel"));
    PushButton1 = form::button(this, "PushButton1", QRect(156, 226, 80, 20), QStringLiteral("OK"));
    PushButton1->setDefault(true);
    setTabOrder(NewPass, VerifyPass);
    setTabOrder(VerifyPass, PushButton1);
    setTabOrder(PushButton1, PushButton2);
    setCancelButton(PushButton2);
    connect(PushButton1, &QPushButton::clicked, this, &PassWSet::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &PassWSet::PushButton2_Pressed);
    // At a larger text the form grows alike all over until its captions, fields and
    // buttons show whole; the wrapped texts then take the height they need as it shows.
    form::scaleForm(this, form::scaleToShow(this));
}

void PassWSet::PushButton1_Pressed() {
    if (!textEq(VerifyPass->text(), NewPass->text())) {
        QString wrong = takePassword(VerifyPass);
        security::wipe(wrong);
        messageBox(QStringLiteral("Passwords did not match."));
        return;
    }
    LedgerWindow* main = LedgerWindow::instance();
    QString previous = main->password;
    main->password = takePassword(VerifyPass);
    QString typedFirst = takePassword(NewPass);
    security::wipe(typedFirst);
    QString error;
    if (!main->setSecurity(main->Document, &error)) {
        // The file keeps its old protection, so the book keeps its old password.
        security::wipe(main->password);
        main->password = previous;
        messageBox(QStringLiteral("The password could not be changed: ") + error);
        return;
    }
    // The old password is no longer the book's; the window holds the only copy of the new.
    security::wipe(previous);
    // A book with a file has the change in its file already, so there is nothing to save
    // for it; one not saved yet takes the password into its file at its first save.
    if (main->Document.isEmpty()) main->setChanged(true);
    close();
    // The file itself changed already: closing the book without saving does not undo it.
    const QString name = bookName(*main);
    if (main->Document.isEmpty())
        messageBox(QStringLiteral("The password will protect \"") + name +
                   QStringLiteral("\" when it is saved."));
    else if (main->password.isEmpty())
        messageBox(QStringLiteral("\"") + name +
                   QStringLiteral("\" was decrypted at once and no longer asks for a password."));
    else
        messageBox(QStringLiteral("\"") + name +
                   QStringLiteral("\" was encrypted at once with the new password."));
}

void PassWSet::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        StaticText1->setText(QStringLiteral("Enter a new password to secure \"") +
                             bookName(*LedgerWindow::instance()) + QStringLiteral("\"."));
    form::growToShow(this, {StaticText1, StaticText2});
    KDialog::showEvent(event);
}

void PassWSet::PushButton2_Pressed() {
    close();
}

PassWAsk::PassWAsk() {
    setObjectName(QStringLiteral("PassWAsk"));
    form::frame(this, 300, 130, QStringLiteral("Enter Password"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    Canvas1 = form::canvas(this, "Canvas1", QRect(20, 14, 46, 46), securitylock());
    StaticText1 = form::label(this, "StaticText1", QRect(78, 14, 202, 36),
                              QStringLiteral("Enter the password to access filename:"));
    TextField1 = passwordField(this, "TextField1", QRect(90, 54, 120, 22));
    PushButton2 = form::button(this, "PushButton2", QRect(64, 96, 80, 20), QStringLiteral("Cancel"));
    PushButton1 = form::button(this, "PushButton1", QRect(156, 96, 80, 20), QStringLiteral("OK"));
    PushButton1->setDefault(true);
    connectWord(PushButton1, QStringLiteral("OK"));
    connectWord(PushButton2, QStringLiteral("Cancel"));
    setCancelButton(PushButton2);
    // The close box counts as Cancel, as in every question of the program.
    setCloseWord(QStringLiteral("Cancel"));
    form::scaleForm(this, form::scaleToShow(this));
}
