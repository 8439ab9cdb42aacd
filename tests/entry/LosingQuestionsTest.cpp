// A question whose OK throws work away (a delete, a replace of a posted entry, an item's
// removal) keeps the work when the user answers Return, Enter, Escape or the close box: only
// a press of the OK button loses it. The words of the questions stay.

#include "EntryFixture.h"

#include "app/App.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "support/Harness.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace entrytest;

namespace {
// What the question loses, and the count that shows whether it was lost.
struct Situation {
    // Compared whole with the text of the question's StaticText1, so a changed word fails the
    // test.
    QString question;
    std::function<void()> ask;
    // Only a difference from the value taken before the question matters, so a row count and a 1
    // or 0 flag serve equally well.
    std::function<int()> count;
};

// Sets up one named situation in the fresh book that init left. The lambdas hold the window by
// pointer, so it has to stay open until ask and count have run. A name matching none of the ifs
// gets the last situation, the replace of a posted entry.
Situation situation(const QString& name) {
    LedgerWindow* main = LedgerWindow::instance();
    if (name == u"bank item, Delete") {
        addBankRow("3/1/2026", "Power Co", "2209", "6200", "80.00", "", "Utilities");
        EntryWindow* w = EntryWindow::replaceOpening(0);
        return {QStringLiteral("Delete this record?"), [w] { w->DeleteButton_Pressed(); },
                [main] { return main->Cash->rowCount(); }};
    }
    if (name == u"general entry, Delete") {
        addGeneralRow("3/5/2026", "Adjusting", "7", "101", "", "1.00", "General");
        addGeneralRow("3/5/2026", "Adjusting", "7", "5100", "1.00", "", "General");
        // Journal, date and reference together find the entry, so the two rows above share all
        // three.
        GenEntry* g = GenEntry::openForReplace(QStringLiteral("General"), QStringLiteral("3/5/2026"),
                                               QStringLiteral("7"));
        return {QStringLiteral("Delete this entry?"), [g] { g->DeleteButton_Pressed(); },
                [main] { return main->General->rowCount(); }};
    }
    if (name == u"general entry, its item removed") {
        GenEntry* g = GenEntry::newEntry();
        g->Entry->addRow({"Paint", "5100", "40.00", "", "Supplies"});
        // The removal works on the selected row, so one is selected first. The count is taken from
        // the window's own list, as nothing is posted here.
        g->Entry->setListIndex(0);
        return {QStringLiteral("Delete the selected item?"), [g] { g->BevelButton2_Pressed(); },
                [g] { return g->Entry->rowCount(); }};
    }
    // A new entry of a posted one's identity replaces it.
    addGeneralRow("3/5/2026", "Old debit", "7", "5100", "10.00", "", "General");
    addGeneralRow("3/5/2026", "Old credit", "7", "101", "", "10.00", "General");
    GenEntry* g = GenEntry::newEntry();
    g->DateField->setText(QStringLiteral("3/5/2026"));
    g->Reference->setText(QStringLiteral("7"));
    g->Journal->setText(QStringLiteral("General"));
    g->Entry->addRow({"Paint", "5100", "40.00", "", "Supplies"});
    g->Entry->addRow({"Paid", "101", "", "40.00", "Cash"});
    // The rows were put in by code, so the balance and the check for blanks are run by hand before
    // Post.
    g->entryBalance();
    g->checkForBlanks();
    g->Changed = true;
    // Two rows would replace two rows, so a row count could not show the loss. The description of
    // row 0 does: "Old debit" gives 1, anything else 0.
    return {QStringLiteral("This entry already exists."), [g] { g->PostButton_Pressed(); },
            [main] { return main->General->cell(0, JnlBox::Description) == u"Old debit" ? 1 : 0; }};
}
} // namespace

class LosingQuestionsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook({{"101", "Cash"}, {"5100", "Supplies"}, {"6200", "Utilities"}}); }
    // Runs after a failed row too, where an answer may still be waiting; left there, it could meet
    // a question of the next row.
    void cleanup() {
        clearModalActions();
        App::instance()->stopClosing = false;
        closeEntryWindows();
    }

    void onlyOkLosesTheWork_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("answer");
        for (const char* name : {"bank item, Delete", "general entry, Delete",
                                 "general entry, its item removed", "general entry, posted over another"})
            for (const char* answer : {"Return", "Enter", "Space", "Escape", "close box", "OK"})
                QTest::addRow("%s, %s", name, answer)
                    << QString::fromLatin1(name) << QString::fromLatin1(answer);
    }
    void onlyOkLosesTheWork() {
        QFETCH(QString, name);
        QFETCH(QString, answer);
        const Situation s = situation(name);
        // Taken after the situation is built, so its own rows are not counted as a change.
        const int before = s.count();
        QString asked;
        // Set up before ask(), since the question holds up the code that opened it until it is
        // answered.
        whenModal([&](QWidget* d) {
            asked = labelText(d, QStringLiteral("StaticText1"));
            // Keys go to whatever has the focus, as they would for a user, so the outcome depends
            // on which button the question focuses.
            QWidget* focused = d->focusWidget() ? d->focusWidget() : d;
            if (answer == u"Return")
                QTest::keyClick(focused, Qt::Key_Return);
            else if (answer == u"Enter")
                QTest::keyClick(focused, Qt::Key_Enter);
            else if (answer == u"Space")
                QTest::keyClick(focused, Qt::Key_Space);
            else if (answer == u"Escape")
                QTest::keyClick(focused, Qt::Key_Escape);
            else if (answer == u"close box")
                pressCloseBox(d);
            else
                // The question's own OK, whatever its caption.
                click(d, d->findChild<QPushButton*>(QStringLiteral("OKButton")) ? QStringLiteral("OKButton")
                                                                                : QStringLiteral("Delete"));
        });
        s.ask();
        spin();
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(asked, s.question);
        // For "general entry, Delete" the count starts at 2: Escape has to leave 2, and OK has to
        // give another number.
        QCOMPARE(s.count() == before, answer != u"OK");
    }
};

KESTOL_TEST(LosingQuestionsTest)
#include "LosingQuestionsTest.moc"
