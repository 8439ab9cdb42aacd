/*
 * Runs Find and Find Again on the main window and reads which row ends up selected. A test sets up
 * its answer to the dialog first, then gives the command, which returns when the dialog is closed.
 * The window keeps the last search in FindField and FindText, and the side bar's row decides which
 * journal is searched, so a test shows its list before searching.
 */
#include "CommandsFixture.h"

#include "ledger/FindDialog.h"
#include "ui/dialogs/Notices.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

namespace {

// Answers the find dialog: the field, the value, then the button ("Find", "Cancel" or
// "closebox").
void answerFind(const QString& fieldName, const QString& value, const QString& button) {
    // Has to be called before the command that opens the dialog. The action runs after this
    // function has returned, so it captures its values by copy.
    whenModal([=](QWidget* d) {
        auto* dialog = static_cast<FindDialog*>(d);
        // The field is chosen before the text is set: a change of field empties the box and would
        // throw the value away.
        if (auto* item = childAs<QRadioButton>(dialog, fieldName)) item->click();
        dialog->ComboBox1->setEditText(value);
        if (button == u"closebox")
            pressCloseBox(dialog);
        else
            click(dialog, button == u"Find" ? QStringLiteral("FindButton") : QStringLiteral("CancelButton"));
    });
}

} // namespace

class FindCommandsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // In both lists the value searched for stands in rows 0 and 2 with another between them (Rent,
    // Fees, Rent and Smith, Adams, Smith), so Find must stop at 0 and Find Again must skip to 2.
    void init() {
        LedgerWindow* w = freshCommandsWindow();
        addJournalRow(w->General, {"3/1/2024", "Rent", "J1", "601", "5.00", "", "General", "Rent"});
        addJournalRow(w->General, {"3/2/2024", "Fees", "J2", "602", "5.00", "", "General", "Fees"});
        addJournalRow(w->General, {"3/3/2024", "Rent", "J3", "601", "5.00", "", "General", "Rent"});
        addPayRow(w, "3/15/2024", "Smith", "2201", "101");
        addPayRow(w, "3/15/2024", "Adams", "2202", "101");
        addPayRow(w, "3/31/2024", "Smith", "2203", "101");
        showList(w, QStringLiteral("General"));
    }
    // An answer left unused by a failed test would otherwise act on the next test's dialog, and an
    // open message would spoil checks that none exists.
    void cleanup() {
        clearModalActions();
        if (FindMessage* m = FindMessage::existing()) m->close();
        spin();
    }

    void findThenFindAgainWalkTheJournalShown() {
        LedgerWindow* w = LedgerWindow::instance();
        answerFind(QStringLiteral("Description"), QStringLiteral("Rent"), QStringLiteral("Find"));
        QVERIFY(w->handleMenu(QStringLiteral("EditFind")));
        QCOMPARE(w->General->listIndex(), 0);
        QCOMPARE(w->FindField, QStringLiteral("Description"));
        QCOMPARE(w->FindText, QStringLiteral("Rent"));
        // No answer is set up here: Find Again works from the stored search without the dialog.
        QVERIFY(w->handleMenu(QStringLiteral("EditFindAgain")));
        QCOMPARE(w->General->listIndex(), 2);
        // Cancel keeps the stored search; the close box stores nothing.
        answerFind(QStringLiteral("Reference"), QStringLiteral("J2"), QStringLiteral("Cancel"));
        w->findTransaction();
        answerFind(QStringLiteral("Reference"), QStringLiteral("J2"), QStringLiteral("closebox"));
        w->findTransaction();
        QCOMPARE(w->FindText, QStringLiteral("Rent"));
        QCOMPARE(w->General->listIndex(), 2);
        // Another field: the dialog's text was emptied by the change of field.
        answerFind(QStringLiteral("Reference"), QStringLiteral("J2"), QStringLiteral("Find"));
        w->findTransaction();
        QCOMPARE(w->FindField, QStringLiteral("Reference"));
        // J2 is in row 1, above the selected row 2, so a new Find also reaches rows before the
        // selection.
        QCOMPARE(w->General->listIndex(), 1);
    }

    // With no search stored, Find Again leaves the selection alone and shows no message.
    void findAgainWithoutASearchDoesNothing() {
        LedgerWindow* w = LedgerWindow::instance();
        w->General->setListIndex(1);
        w->findAgain();
        QCOMPARE(w->General->listIndex(), 1);
        QVERIFY(!FindMessage::existing());
    }

    // Find Again goes on in the journal shown now, from its own selected row.
    void findAgainSearchesTheJournalNowShown() {
        LedgerWindow* w = LedgerWindow::instance();
        for (const char* description : {"Rent", "Fees", "Rent", "Rent"})
            addJournalRow(w->Cash, {"3/5/2024", description, "101", "601", "5.00", "", "Bank", "Rent"});
        answerFind(QStringLiteral("Description"), QStringLiteral("Rent"), QStringLiteral("Find"));
        w->findTransaction();
        QCOMPARE(w->General->listIndex(), 0);
        showList(w, QStringLiteral("Cash"));
        // From Cash row 2 the next Rent is row 3. Going on from General's row 0 would have stopped
        // at row 2 instead.
        w->Cash->setListIndex(2);
        w->findAgain();
        QCOMPARE(w->Cash->listIndex(), 3);
        QCOMPARE(w->General->listIndex(), 0);
    }

    void payrollJournalSearchesItsOwnCells() {
        LedgerWindow* w = LedgerWindow::instance();
        showList(w, QStringLiteral("PayJnl"));
        answerFind(QStringLiteral("Description"), QStringLiteral("Smith"), QStringLiteral("Find"));
        w->findTransaction();
        QCOMPARE(w->PayJnl->listIndex(), 0);
        w->findAgain();
        QCOMPARE(w->PayJnl->listIndex(), 2);
        QString said;
        // Closing the message matters as much as reading it, since the command waits for it. The
        // action is set up anew for each message expected.
        auto readAndClose = [&said](QWidget* d) {
            said = labelText(d, QStringLiteral("StaticText1"));
            d->close();
        };
        whenModal(readAndClose);
        w->findAgain();
        QCOMPARE(said, QStringLiteral("No more transactions that match Smith were found."));
        QCOMPARE(w->PayJnl->listIndex(), 2);
        // A part of a name is no match.
        whenModal(readAndClose);
        // Called directly, with the value first and the field second. Here the message reads "was
        // not found", where Find Again says "No more transactions".
        w->findPayEntry(QStringLiteral("Smi"), QStringLiteral("Description"));
        QCOMPARE(said, QStringLiteral("Smi was not found."));
        QCOMPARE(w->PayJnl->listIndex(), 2);
        w->findPayEntry(QStringLiteral("2202"), QStringLiteral("Reference"));
        QCOMPARE(w->PayJnl->listIndex(), 1);
    }
};

KESTOL_TEST(FindCommandsTest)
#include "FindCommandsTest.moc"
