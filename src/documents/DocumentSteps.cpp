/*
 * Holds the small steps and the wording that the document windows share around their item list and
 * their posted entry. The questions go through agrees, which turns the dialog's answer into a yes
 * or no, while the notices only tell the user something. Callers pass in the nouns, so one
 * sentence serves several documents.
 */
#include "documents/DocumentSteps.h"

#include "app/Window.h"
#include "book/Text.h"
#include "ledger/PendingWindows.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QKeyEvent>
#include <QPushButton>

namespace documents {

// A negative row stands for no selection; row 0 is the first item and enables both buttons.
void followSelection(QPushButton* remove, QPushButton* edit, int row) {
    remove->setEnabled(row >= 0);
    edit->setEnabled(row >= 0);
}

bool confirmItemRemoval(const QString& from, const QString& item) {
    return DeleteRecord::confirm(QStringLiteral("Delete the selected ") + item + u'?',
                                 QStringLiteral("Deleting this item will remove it from ") + from + u'.');
}

void changeButton(QPushButton* add, const QString& toolTip) {
    add->setText(QStringLiteral("Change"));
    add->setToolTip(toolTip);
}

bool addsItem(const QKeyEvent* event) {
    // Qt reports the main Return key and the keypad's Enter as different keys, so both are tested.
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool agrees(QuestionDialog& asker, const QString& line1, const QString& line2) {
    // Only the answer "OK" agrees; any other text counts as declining, so the entry is kept.
    return textEq(asker.askBeforeLosing(line1, line2), u"OK");
}

bool agreesToReplaceExisting(QuestionDialog& asker) {
    return agrees(asker, QStringLiteral("This entry already exists."),
                  QStringLiteral("Do you wish to replace it with this one?"));
}

bool agreesToDelete(QuestionDialog& asker, const QString& document) {
    return agrees(asker, QStringLiteral("Delete this ") + document + u'?',
                  QStringLiteral("This entire ") + document +
                      QStringLiteral(" and all of its items will be be removed."));
}

void noticeNotFound(const QString& entry, const QString& outcome) {
    showNotice(QStringLiteral("This ") + entry + QStringLiteral(" was not found in the journal."), outcome);
}

void noticeUnshownRows(const QString& entry, const QString& window, bool posting) {
    showNotice(QStringLiteral("Some rows of this ") + entry + QStringLiteral(" cannot be shown in the ") +
                   window + QStringLiteral(" window."),
               posting ? QStringLiteral("Replacing it would lose them; nothing was posted.")
                       : QStringLiteral("It can be viewed, printed or deleted here, but not replaced."));
}

void showSalesAccounts() {
    // The opener is a hook that may be unset; then nothing comes up and the caller carries on.
    if (pendingWindows().salesAccountSettings) pendingWindows().salesAccountSettings();
}

void askForInvoiceAccounts(const QString& documents) {
    showNotice(QStringLiteral("Invoice accounts need to be reserved before ") + documents +
                   QStringLiteral(" can be posted."),
               QStringLiteral("Please set the invoice accounts now."));
    showSalesAccounts();
}

void noticeNotADate(const QString& document, const QString& date) {
    showNotice(QStringLiteral("Enter a valid Date for this ") + document + u'.', notADate(date));
}

void showReopened(KWindow* window, bool partial, const QString& entry, const QString& windowName) {
    // The window is brought forward before the notice, so the user sees which entry the notice is
    // about.
    showInFront(window);
    if (partial) noticeUnshownRows(entry, windowName, false);
}

} // namespace documents
