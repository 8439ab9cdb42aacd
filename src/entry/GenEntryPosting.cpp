/*
 * Turns the rows of the entry window into journal lines and posts them, swaps them for a posted
 * entry, or deletes a posted entry. Posting first runs the checks and questions that may stop it,
 * then changes the journal through Book, and last empties and closes the window. Its early returns
 * all come before the emptying, so a refusal leaves the typed items in place. Deletion finds its
 * entry by postDate, postRef and postJnl alone.
 */
#include "entry/GenEntry.h"
#include "entry/GenEntryShared.h"

#include "app/App.h"
#include "book/AccountClass.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "entry/EntryMenus.h"
#include "entry/EntryValues.h"
#include "entry/GenItem.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ui/Form.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace entry;

using gen_entry::mainWindow;

// ------------------------------------------------------------------ posting

void GenEntry::PostButton_Pressed() {
    const QString caption = PostButton->text();
    // The caption carries the mode, so code that changes it changes what a press does; under other
    // captions a press does nothing.
    const bool replacing = textEq(caption, u"Replace");
    if (!replacing && !textEq(caption, u"Post")) return;
    if (!entryPostable()) return;
    const QString date = DateField->text();
    const QString ref = Reference->text();
    const QString jnl = Journal->text();
    JnlBox* target = journalFor(jnl);

    // The entry being replaced: the one this window was opened on, or a posted entry
    // with the same identity that the user agrees to overwrite.
    bool replace = replacing;
    QString oldDate = date, oldRef = ref, oldJnl = jnl;
    // Old and new identity differ once the user edits the fields. If the entry was opened from
    // General and Journal now reads Sales, its old rows are sought in General and the new lines go
    // to Sales.
    if (replacing && editFlag) {
        oldDate = postDate;
        oldRef = postRef;
        oldJnl = postJnl;
    }
    if (!replacing) {
        // The search key comes from the fields, as oldDate, oldRef and oldJnl do in this mode, so
        // an agreed overwrite replaces the entry found here.
        const QList<int> posted = mainWindow()->book().findEntry(target->journal(), EntryKey{date, ref, jnl});
        if (!posted.isEmpty()) {
            // Named as the journal holds it, so the user knows which entry would go.
            const QString word = PayMessage::instance()->askBeforeLosing(
                QStringLiteral("This entry already exists."),
                QStringLiteral(
                    "The %1 journal holds the %2 entry %3 of %4. Do you wish to replace it with this "
                    "one?")
                    .arg(target == mainWindow()->Sales ? QStringLiteral("Sales") : QStringLiteral("General"),
                         target->cell(posted.first(), JnlBox::Jnl), target->cell(posted.first(), JnlBox::Ref),
                         target->cell(posted.first(), JnlBox::Date)));
            // Only a plain OK overwrites; Cancel and the close box leave everything as it is.
            if (!textEq(word, u"OK")) return;
            replace = true;
        }
    }

    const QDate day = parseDate(date);
    JournalLines lines;
    for (int i = 0; i < Entry->rowCount(); ++i) {
        JournalLine l;
        l.date = day;
        l.description = Entry->cell(i, 0);
        l.ref = ref;
        l.account = Entry->cell(i, 1);
        l.debit = readAmount(Entry->cell(i, 2));
        l.credit = readAmount(Entry->cell(i, 3));
        l.jnl = jnl;
        l.title = Entry->cell(i, 4);
        if (accountClass(l.account) > 3) l.memo = JobRef->text();
        lines.append(l);
    }
    Book& book = mainWindow()->book();
    // New accounts are agreed on before the journal is touched but created only after it has taken
    // the lines, so a refusal or a failed post creates none.
    const QList<TypedAccount> fresh = book.accountsToCreate(lines);
    if (!agreeToCreateAccounts(fresh)) return;
    const WaitCursor wait(PostButton);
    int shown = -1;
    if (replace) {
        ::Journal* old = journalFor(oldJnl)->journal();
        // Read before replaceEntry, because these row numbers describe the journal as it stands
        // before the change.
        const QList<int> oldRows = book.findEntry(old, EntryKey{oldDate, oldRef, oldJnl});
        if (book.replaceEntry(old, EntryKey{oldDate, oldRef, oldJnl}, target->journal(), lines) !=
            Book::PostResult::Posted) {
            showNotice(QStringLiteral("The original entry was not found in the journal."),
                       QStringLiteral("Nothing was replaced."));
            return;
        }
        // An entry moved to the other journal goes to that journal's end.
        if (old == target->journal()) shown = oldRows.last() - int(oldRows.size()) + 1 + int(lines.size());
    } else if (book.post(target->journal(), lines) != Book::PostResult::Posted) {
        return;
    }
    book.createAccounts(fresh);
    // Still -1 for a new entry or one moved between journals; the row count is one past the end,
    // and the min below brings it back to the last row. Within one journal, old rows 4 to 6 and
    // two new lines give 6 - 3 + 1 + 2 = 6.
    if (shown < 0) shown = target->rowCount();

    editFlag = false;
    Entry->deleteAllRows();
    DeleteButton->setVisible(false);
    Reference->clear();
    Journal->clear();
    Balance->setText(QStringLiteral("0.00"));
    PostButton->setEnabled(false);
    Changed = false;
    if (target == mainWindow()->Sales || !replace)
        target->scrollTo(target->model()->index(std::min(shown, target->rowCount() - 1), 0),
                         QAbstractItemView::PositionAtTop);
    close();
}

// ------------------------------------------------------------------ deletion

bool GenEntry::deleteEntry() {
    JnlBox* journal = journalFor(postJnl);
    // With all three kept values empty there is no entry to delete, and the test below stops
    // before removeEntry is called with a blank key.
    const bool keyed = !postDate.isEmpty() || !postRef.isEmpty() || !postJnl.isEmpty();
    if (!keyed ||
        mainWindow()->book().removeEntry(journal->journal(), EntryKey{postDate, postRef, postJnl}) == 0) {
        showNotice(QStringLiteral("This entry was not found in the journal."),
                   QStringLiteral("Nothing was deleted."));
        return false;
    }
    Changed = false;
    return true;
}

void GenEntry::DeleteButton_Pressed() {
    if (!editFlag) return;
    const QString word = PayMessage::instance()->askBeforeLosing(
        QStringLiteral("Delete this entry?"), QStringLiteral("This information will be permanently lost."));
    if (!textEq(word, u"OK")) return;
    // The posted entry this window was opened on, whatever the fields say now.
    if (deleteEntry()) close();
}
