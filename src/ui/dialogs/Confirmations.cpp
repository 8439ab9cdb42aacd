/*
 * Asks the modal questions about unsaved changes and about deleting a record. A button's handler
 * stores its word in ButtonPressed and hides the dialog; the static ask or confirm, waiting in
 * ShowModal, then reads the word and closes the dialog. TypedChanges builds on this: it remembers
 * whether anything was typed in a dialog and asks through SaveChanges whether that dialog may go.
 */
#include "ui/dialogs/Confirmations.h"

#include "app/Pictures.h"
#include "book/Text.h"
#include "ui/Form.h"

#include <QAbstractButton>
#include <QShowEvent>

namespace {
// The usual second line of SaveChanges, used when it is built and again by ask whenever no other
// warning is given.
const QString LosesChanges = QStringLiteral("Your changes will be lost if you don't save them.");

void dialogFrame(KDialog* d, const char* name, const QString& title) {
    d->setObjectName(QString::fromLatin1(name));
    form::frame(d, 452, 133, title);
    d->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                      Qt::WindowMinimizeButtonHint);
}
} // namespace

SaveChanges::SaveChanges() {
    dialogFrame(this, "SaveChanges", QStringLiteral("Unsaved Changes"));
    Cancel = form::button(this, "Cancel", QRect(253, 91, 78, 20), QStringLiteral("Cancel"));
    Canvas1 = form::canvas(this, "Canvas1", QRect(24, 17, 64, 64), Kestol64());
    DontSave = form::button(this, "DontSave", QRect(104, 91, 94, 20), QStringLiteral("Don't Save"));
    Save = form::button(this, "Save", QRect(351, 91, 78, 20), QStringLiteral("Save"));
    Save->setDefault(true);
    StaticText1 = form::label(this, "StaticText1", QRect(107, 16, 322, 32),
                              QStringLiteral("Save changes before closing?"));
    StaticText2 = form::label(this, "StaticText2", QRect(107, 57, 322, 20), LosesChanges);
    connect(Save, &QPushButton::clicked, this, &SaveChanges::Save_Pressed);
    connect(DontSave, &QPushButton::clicked, this, &SaveChanges::DontSave_Pressed);
    connect(Cancel, &QPushButton::clicked, this, &SaveChanges::Cancel_Pressed);
    setCancelButton(Cancel);
    // The close box counts as Cancel, so closing the question never discards changes.
    setCloseWord(QStringLiteral("Cancel"));
}

// The sizes are worked out at each show rather than in the constructor, because ask changes the
// texts and the visible buttons between shows. It is done before the base class handles the event.
void SaveChanges::showEvent(QShowEvent* event) {
    form::followChosenTextSize(this);
    form::growToShow(this, {StaticText1, StaticText2});
    form::growButtonRow(this, {DontSave, Cancel, Save});
    KDialog::showEvent(event);
}

// Only hides the dialog: ask has still to read the word and does the closing itself.
void SaveChanges::Save_Pressed() {
    ButtonPressed = QStringLiteral("Save");
    hide();
}

void SaveChanges::DontSave_Pressed() {
    ButtonPressed = QStringLiteral("DontSave");
    hide();
}

void SaveChanges::Cancel_Pressed() {
    ButtonPressed = QStringLiteral("Cancel");
    hide();
}

// Returns "Save", "DontSave" or "Cancel" as the buttons set it. `ending` follows the closing quote
// directly, so it brings its own space: title Ledger with ending " before closing?" reads: Save
// changes to "Ledger" before closing?
QString SaveChanges::ask(const QString& title, const QString& ending, bool offerDontSave,
                         const QString& warning) {
    SaveChanges* d = instance();
    d->StaticText1->setText(QStringLiteral("Save changes to \"") + title + u'"' + ending);
    // The warning and the Don't Save button are set on each call, whichever way they go, so
    // nothing carries over from an earlier question.
    d->StaticText2->setText(warning.isEmpty() ? LosesChanges : warning);
    d->DontSave->setVisible(offerDontSave);
    d->ShowModal();
    // Copied before the close, so the answer does not depend on what closing does to the dialog.
    const QString word = d->ButtonPressed;
    d->close();
    return word;
}

DeleteRecord::DeleteRecord() {
    dialogFrame(this, "DeleteRecord", QStringLiteral("Deletion Confirmation"));
    Cancel = form::button(this, "Cancel", QRect(253, 91, 78, 20), QStringLiteral("Cancel"));
    Canvas1 = form::canvas(this, "Canvas1", QRect(24, 17, 64, 64), Kestol64());
    Delete = form::button(this, "Delete", QRect(351, 91, 78, 20), QStringLiteral("Delete"));
    // Return, as Escape and the close box, keeps the record: only a press of Delete loses it.
    Cancel->setDefault(true);
    // The focus goes to Cancel along with the default, so that the space bar does not press Delete
    // either.
    Cancel->setFocus();
    StaticText1 =
        form::label(this, "StaticText1", QRect(107, 20, 322, 32), QStringLiteral("Delete this record?"));
    StaticText2 =
        form::label(this, "StaticText2", QRect(107, 57, 322, 20),
                    QStringLiteral("If you delete this record, it will be permanently lost."), true, 11);
    connect(Delete, &QPushButton::clicked, this, &DeleteRecord::Delete_Pressed);
    connect(Cancel, &QPushButton::clicked, this, &DeleteRecord::Cancel_Pressed);
    setCancelButton(Cancel);
    setCloseWord(QStringLiteral("Cancel"));
}

void DeleteRecord::showEvent(QShowEvent* event) {
    form::followChosenTextSize(this);
    form::growToShow(this, {StaticText1, StaticText2});
    form::growButtonRow(this, {Cancel, Delete});
    KDialog::showEvent(event);
}

void DeleteRecord::Delete_Pressed() {
    ButtonPressed = QStringLiteral("Delete");
    hide();
}

void DeleteRecord::Cancel_Pressed() {
    ButtonPressed = QStringLiteral("Cancel");
    hide();
}

// With both texts empty the labels are left as they stand. If either is given both are replaced,
// so a question without an explanation shows a blank second line.
bool DeleteRecord::confirm(const QString& question, const QString& explanation) {
    DeleteRecord* d = instance();
    if (!question.isEmpty() || !explanation.isEmpty()) {
        d->StaticText1->setText(question);
        d->StaticText2->setText(explanation);
    }
    d->ShowModal();
    // Only Delete's own word means yes; whatever else ends the dialog keeps the record.
    const bool yes = textEq(d->ButtonPressed, u"Delete");
    d->close();
    return yes;
}

// The handler captures this object, so it must live as long as typing in `dialog` can be reported.
void TypedChanges::watch(QWidget* dialog) {
    form::onTyping(dialog, [this] { m_typed = true; });
}

// True tells the caller not to go on closing the dialog, false that it may go. Nothing typed gives
// false without a question. Cancel gives true and leaves the typed mark set, so the next attempt
// asks again.
bool TypedChanges::keep(QWidget* dialog, QAbstractButton* save) {
    if (!m_typed) return false;
    const QString word = SaveChanges::ask(dialog->windowTitle());
    if (textEq(word, u"DontSave")) {
        // Cleared so that a further close of the same dialog does not ask about changes the user
        // has already given up.
        m_typed = false;
        return false;
    }
    // Save: OK stores and closes the dialog itself, or keeps it open to say what is missing.
    if (textEq(word, u"Save")) save->click();
    return true;
}
