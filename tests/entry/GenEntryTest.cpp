/*
 * Drives the general entry window through its fields, buttons and static openers, and checks what
 * reaches the journals of the ledger window. A test slot usually lays rows into a journal, opens
 * an entry with composed(), newEntry(), openForReplace() or copyEntry(), presses a handler and
 * compares rows, button states and notices. Entry window, ledger window and App are reached
 * through static functions, so their state is shared, and init() sets up a fresh book before every
 * data row. Dialogs run inside the call that opens them, so their answers have to be queued
 * beforehand, in the order in which the dialogs appear.
 */
#include "EntryFixture.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "entry/GenEntry.h"
#include "entry/GenItem.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "support/Harness.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

using namespace entrytest;

namespace {
// The chart decides more than titles: an account missing here, such as 9000, makes posting ask
// about a new account, and the item dialog fills in "Supplies" for 5100 from this list. Changing a
// number or title changes the results expected further down.
const QList<Account> kChart{{"101", "Cash"},   {"110", "Receivables"}, {"3000", "Capital"},
                            {"4010", "Sales"}, {"5100", "Supplies"},   {"6100", "Rent Expense"}};

// Queues an answer for the next dialog, so it must be called before the action that raises the
// notice. The text is written through the pointer only when the notice appears: the string must
// live until then, and it stays empty if no notice comes, which fails the comparison after it.
void noteNext(QString* text) {
    whenModal([text](QWidget* w) {
        *text = labelText(w, QStringLiteral("StaticText1"));
        click(w, QStringLiteral("OKButton"));
    });
}

// A new entry with the given items (description, account, debit, credit, title).
GenEntry* composed(const QString& date, const QString& ref, const QString& journal,
                   const QList<QStringList>& items) {
    // The window is filled directly, without the item dialog, so lines can be set up that the
    // dialog would alter or refuse, such as an account beginning with a letter.
    GenEntry* g = GenEntry::newEntry();
    g->DateField->setText(date);
    g->Reference->setText(ref);
    g->Journal->setText(journal);
    for (const QStringList& item : items)
        g->Entry->addRow(item);
    // Rows added straight to the list do not pass through the dialog's Add, so the balance and the
    // state of Post and Print are brought up to date by hand here.
    g->entryBalance();
    g->checkForBlanks();
    // Marks the entry as unposted work. Without it newEntry() would have no reason to ask before
    // emptying the window.
    g->Changed = true;
    return g;
}

// Two debits against one credit: 40.00 + 60.00 = 100.00. The descriptions differ, so a test can
// tell from them both which lines arrived and in which order.
const QList<QStringList> kBalanced{{"Paint", "5100", "40.00", "", "Supplies"},
                                   {"Rent", "6100", "60.00", "", "Rent Expense"},
                                   {"Paid", "101", "", "100.00", "Cash"}};

// Gives one column from top to bottom, so a single comparison proves which rows are there, how
// many, and where they stand. A journal without rows gives an empty list.
QStringList column(const QString& journal, int cell) {
    JnlBox* j = LedgerWindow::instance()->journal(journal);
    QStringList out;
    for (int r = 0; r < j->rowCount(); ++r)
        out.append(j->cell(r, cell));
    return out;
}
} // namespace

// Covers the life of a general entry: opening, checks, posting, replacing, deleting, closing, and
// the handling of its item list. Handlers such as PostButton_Pressed() are often called directly,
// even while the button is disabled, so the handler's own checks are tested apart from the
// button's state.
class GenEntryTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test runs this before each test function and again for each row of its data, so no
    // journal row or Changed mark carries over from one row to the next.
    void init() { freshBook(kChart); }
    // An answer still queued means that a dialog the test expected never appeared. This catches a
    // missing question even where the test itself does not compare its text.
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        closeEntryWindows();
    }

    // ------------------------------------------------------------ opening and checks

    void newEntryStartsEmpty() {
        // A new entry offers nothing that needs content: Post and Print wait for reference,
        // journal and items, the remove and edit buttons wait for a selected line, and Delete is
        // hidden because there is no posted entry to delete. Changed must be false, or closing the
        // untouched window would ask a question.
        GenEntry* g = GenEntry::newEntry();
        QCOMPARE(g->windowTitle(), QStringLiteral("General Entry"));
        // "Ref:" and "Jnl:" in the font of the other labels.
        QCOMPARE(g->StaticText4->font(), g->StaticText8->font());
        QCOMPARE(g->StaticText5->font(), g->StaticText8->font());
        // The label must be at least as wide as its text measured in its own font; otherwise the
        // end of "Ref:" or "Jnl:" would be cut off.
        for (QLabel* label : {g->StaticText4, g->StaticText5})
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
        QCOMPARE(g->DateField->text(), shortDate(QDate::currentDate()));
        QCOMPARE(g->Balance->text(), QStringLiteral("0.00"));
        QCOMPARE(g->PostButton->text(), QStringLiteral("Post"));
        QVERIFY(!g->PostButton->isEnabled() && !g->PrintButton->isEnabled());
        QVERIFY(g->DeleteButton->isHidden());
        QVERIFY(!g->BevelButton2->isEnabled() && !g->BevelButton3->isEnabled());
        QVERIFY(!g->Changed);
    }

    // A disabled Post says in its tip what it waits for.
    void postEnabling_data() {
        // Each row spoils at most one condition, so the tip can be matched to the condition that
        // failed. The tip is empty exactly where Post is enabled.
        QTest::addColumn<QStringList>("fields"); // date, reference, journal
        QTest::addColumn<QList<QStringList>>("items");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("tip");
        const QStringList full{"3/5/2026", "7", "General"};
        const QString twoSides = QStringLiteral("Add items with a debit and a credit.");
        QTest::newRow("balanced") << full << kBalanced << true << "";
        QTest::newRow("no items is not balanced") << full << QList<QStringList>{} << false << twoSides;
        QTest::newRow("debit only") << full << QList<QStringList>{{"a", "5100", "10.00", "", "S"}} << false
                                    << twoSides;
        // Both sides come to 0.00 and are therefore equal, yet Post stays off: equality alone is
        // not enough, each side needs an amount. The tip is the same as for an entry without
        // items.
        QTest::newRow("zero lines only")
            << full << QList<QStringList>{{"a", "5100", "0.00", "", "S"}, {"b", "101", "", "0.00", "C"}}
            << false << twoSides;
        QTest::newRow("off by a cent")
            << full << QList<QStringList>{{"a", "5100", "10.01", "", "S"}, {"b", "101", "", "10.00", "C"}}
            << false << "The debits and the credits of the items must be equal.";
        // 0.30 against 0.10 + 0.20 is equal in cents, but in binary floating point 0.3 - 0.1 - 0.2
        // leaves a tiny remainder. The row fails if the sides are ever summed as doubles and
        // compared exactly.
        QTest::newRow("cents that cancel") << full
                                           << QList<QStringList>{{"a", "5100", "0.30", "", "S"},
                                                                 {"b", "101", "", "0.10", "C"},
                                                                 {"c", "101", "", "0.20", "C"}}
                                           << true << "";
        QTest::newRow("no date") << QStringList{"", "7", "General"} << kBalanced << false
                                 << "Enter the date of the entry.";
        QTest::newRow("no reference") << QStringList{"3/5/2026", "", "General"} << kBalanced << false
                                      << "Enter a reference for the entry.";
        QTest::newRow("no journal") << QStringList{"3/5/2026", "7", ""} << kBalanced << false
                                    << "Choose the journal of the entry in the Jnl menu.";
        // A single blank counts as a filled reference or journal. The check looks for empty text
        // and does not trim, so adding a trim would change which entries can be posted.
        QTest::newRow("blanks are text") << QStringList{"3/5/2026", " ", " "} << kBalanced << true << "";
    }
    void postEnabling() {
        QFETCH(QStringList, fields);
        QFETCH(QList<QStringList>, items);
        QFETCH(bool, enabled);
        QFETCH(QString, tip);
        // composed() has already run entryBalance() and checkForBlanks(), so the button states and
        // the tip can be read at once.
        GenEntry* g = composed(fields[0], fields[1], fields[2], items);
        QCOMPARE(g->PostButton->isEnabled(), enabled);
        QCOMPARE(g->PrintButton->isEnabled(), enabled);
        QCOMPARE(g->PostButton->toolTip(), tip);
        // The job takes no part.
        g->JobRef->setText(QStringLiteral("J9"));
        // Filling and then clearing the job sends two text changes. Neither may alter Post,
        // whether it was enabled or disabled before.
        g->JobRef->clear();
        QCOMPARE(g->PostButton->isEnabled(), enabled);
    }

    // ------------------------------------------------------------ posting

    void sidesBeyondTheBookAreRefused_data() {
        // Two lines of 999999999999.99 add up to 1999999999999.98 on one side, which is refused
        // although the single amounts are not what the notice complains about.
        QTest::addColumn<QList<QStringList>>("items");
        QTest::addColumn<QString>("message");
        const QString largest = QStringLiteral("999999999999.99");
        QTest::newRow("debits") << QList<QStringList>{{"a", "5100", largest, "", "S"},
                                                      {"b", "5100", largest, "", "S"},
                                                      {"c", "101", "", largest, "C"},
                                                      {"d", "101", "", largest, "C"}}
                                << "The Debits of this entry add up to more than the book can hold.";
        // The debits are only 1.00 here, so the notice has to come from the credit side. The sides
        // are unequal as well, which shows that the size of a side is reported before the missing
        // balance.
        QTest::newRow("credits") << QList<QStringList>{{"a", "5100", "1.00", "", "S"},
                                                       {"c", "101", "", largest, "C"},
                                                       {"d", "101", "", largest, "C"}}
                                 << "The Credits of this entry add up to more than the book can hold.";
    }
    void sidesBeyondTheBookAreRefused() {
        QFETCH(QList<QStringList>, items);
        QFETCH(QString, message);
        LedgerWindow* main = LedgerWindow::instance();
        GenEntry* g = composed("3/5/2026", "A12", "General", items);
        // In the "debits" row both sides are equal, so it is the size of the sums that keeps Post
        // disabled and not a difference between them.
        QVERIFY(!g->PostButton->isEnabled());
        QString shown;
        noteNext(&shown);
        // Called directly because a click on a disabled button does nothing. The handler has to
        // refuse by itself, write no row and leave the window open with its lines.
        g->PostButton_Pressed();
        QCOMPARE(shown, message);
        QCOMPARE(main->General->rowCount(), 0);
        QVERIFY(GenEntry::existing());
    }

    // The journal name chooses the target without regard to case, but only Sales of the names
    // tried here goes to a journal of its own. The others, Purchases among them, land in General
    // and are told apart there by the journal name kept in the row.
    void postsIntoItsJournal_data() {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("target");
        QTest::newRow("General") << "General"
                                 << "General";
        QTest::newRow("sales in lower case") << "sales"
                                             << "Sales";
        QTest::newRow("Purchases stays in General") << "Purchases"
                                                    << "General";
        QTest::newRow("Adjusting") << "Adjusting"
                                   << "General";
        QTest::newRow("Trial Balance") << "Trial Balance"
                                       << "General";
    }
    void postsIntoItsJournal() {
        QFETCH(QString, journal);
        QFETCH(QString, target);
        LedgerWindow* main = LedgerWindow::instance();
        // Rows already present in both possible targets make sure that posting appends. With an
        // empty journal, rows inserted at the top would look the same as rows added at the end.
        for (int i = 0; i < 10; ++i)
            addGeneralRow("1/2/2026", "Old", QString::number(i), "101", "1.00", "", "General", "Cash");
        main->Sales->addRow({"1/3/2026", "Invoice", "S1", "110", "5.00", "", "Sales", "Receivables"});
        // This is 10 for General and 1 for Sales. The new rows therefore stand at before, before +
        // 1 and before + 2.
        const int before = main->journal(target)->rowCount();
        GenEntry* g = composed("3/5/2026", "A12", journal, kBalanced);
        g->JobRef->setText(QStringLiteral("J-4"));
        QVERIFY(g->PostButton->isEnabled());
        g->PostButton_Pressed();

        JnlBox* j = main->journal(target);
        QCOMPARE(j->rowCount(), before + 3);
        const QStringList first = rowCells(target, before);
        // A row in the Sales journal has one cell more than a row in General. Code that copies
        // rows between the two cannot assume a common length.
        QCOMPARE(first.size(), target == u"Sales" ? 14 : 13);
        // The journal cell keeps the name as it was typed: "sales" finds the Sales journal, but
        // the row still says "sales".
        QCOMPARE(first.mid(0, 8),
                 (QStringList{"3/5/2026", "Paint", "A12", "5100", "40.00", "", journal, "Supplies"}));
        // The ninth cell is derived from the date, here March 5, 2026, and not from the text
        // typed. It has to be written together with the date cell so that the two agree.
        QCOMPARE(first.at(8), secondsKey(QDate(2026, 3, 5)));
        QCOMPARE(first.at(9), QString());
        // Accounts of classes 4 to 9 carry the job; 1 to 3 never do.
        QCOMPARE(first.at(10), QStringLiteral("J-4"));
        // The third item, on account 101, stands two rows below the first. Its job cell is empty
        // even though the same entry gave J-4 to the line on 5100.
        QCOMPARE(rowCells(target, before + 2).mid(0, 6),
                 (QStringList{"3/5/2026", "Paid", "A12", "101", "", "100.00"}));
        QCOMPARE(rowCells(target, before + 2).at(10), QString());
        // A successful post closes the window and marks the book as changed. The refused posts
        // elsewhere check the opposite of both.
        QVERIFY(!GenEntry::existing());
        QVERIFY(main->Changed);
    }

    // The first character of the account decides: 4 to 9 take the job, 1 to 3 do not. A letter or
    // a leading blank is no class, so " 500" gets no job although a 5 follows the blank.
    void jobFollowsTheAccountClass_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("job");
        QTest::newRow("class 4") << "4010"
                                 << "J1";
        QTest::newRow("class 9") << "9000"
                                 << "J1";
        QTest::newRow("class 1") << "1010"
                                 << "";
        QTest::newRow("class 3") << "3000"
                                 << "";
        QTest::newRow("letter") << "A100"
                                << "";
        QTest::newRow("blank first") << " 500"
                                     << "";
    }
    void jobFollowsTheAccountClass() {
        QFETCH(QString, account);
        QFETCH(QString, job);
        GenEntry* g = composed("3/5/2026", "1", "General",
                               {{"x", account, "5.00", "", "T"}, {"y", "101", "", "5.00", "Cash"}});
        g->JobRef->setText(QStringLiteral("J1"));
        // Only accounts missing from the chart raise the question, for example 9000 but not 4010.
        // Queuing the answer in every case would leave one over for 4010 and 3000, and cleanup()
        // would fail.
        if (LedgerWindow::instance()->book().findAccount(account) < 0)
            answerNewAccount(QStringLiteral("OKButton"));
        g->PostButton_Pressed();
        // The job is stored in the Memo column of the posted row. Row 0 is the tested account,
        // since the journal was empty before and the items are posted in their order.
        QCOMPARE(LedgerWindow::instance()->General->cell(0, JnlBox::Memo), job);
    }

    // Posting an entry whose date, reference and journal name already exist asks first. Closing
    // the dialog by its close box must count as Cancel, because replacing removes posted rows.
    void duplicateIsAskedAbout_data() {
        QTest::addColumn<QString>("answer"); // OKButton, CancelButton, close
        QTest::addColumn<bool>("replaced");
        QTest::newRow("OK replaces") << "OKButton" << true;
        QTest::newRow("Cancel keeps") << "CancelButton" << false;
        QTest::newRow("close box is Cancel") << "close" << false;
    }
    void duplicateIsAskedAbout() {
        QFETCH(QString, answer);
        QFETCH(bool, replaced);
        addGeneralRow("1/2/2026", "Before", "1", "101", "1.00", "", "General");
        // The old rows say "a12" and "general" while the new entry says "A12" and "General":
        // reference and journal name are compared without regard to case. The Adjusting row has
        // the same date and reference but is another entry, so it has to survive.
        addGeneralRow("3/5/2026", "Old debit", "a12", "5100", "10.00", "", "general");
        addGeneralRow("3/5/2026", "Old credit", "a12", "101", "", "10.00", "general");
        addGeneralRow("3/5/2026", "Other journal", "A12", "101", "", "3.00", "Adjusting");
        addGeneralRow("4/2/2026", "After", "2", "101", "1.00", "", "General");
        GenEntry* g = composed("3/5/2026", "A12", "General", kBalanced);
        QString question;
        // The lambda runs inside PostButton_Pressed() below, while question and answer are still
        // in scope. That is why capturing by reference works here.
        whenModal([&](QWidget* d) {
            question = labelText(d, QStringLiteral("StaticText1"));
            if (answer == u"close")
                pressCloseBox(d);
            else
                click(d, answer);
        });
        g->PostButton_Pressed();
        QCOMPARE(question, QStringLiteral("This entry already exists."));
        if (replaced) {
            // The three new lines take the place of the two old ones, between "Before" and "Other
            // journal". They are not appended, and the neighbouring rows keep their order.
            QCOMPARE(column("General", JnlBox::Description),
                     (QStringList{"Before", "Paint", "Rent", "Paid", "Other journal", "After"}));
            QVERIFY(!GenEntry::existing());
        } else {
            // After Cancel the old rows are untouched, the entry stays open with its three lines
            // for correction, and the book is not marked as changed.
            QCOMPARE(column("General", JnlBox::Description),
                     (QStringList{"Before", "Old debit", "Old credit", "Other journal", "After"}));
            QVERIFY(GenEntry::existing());
            QCOMPARE(g->Entry->rowCount(), 3);
            QVERIFY(!LedgerWindow::instance()->Changed);
        }
    }

    // One old row differs only in the date, the other only in the journal name, so neither is the
    // same entry. No answer is queued because no question may come, and the journal ends with 2 +
    // 3 = 5 rows.
    void noDuplicateForAnotherDateOrJournal() {
        addGeneralRow("1/6/2026", "Old", "7", "101", "1.00", "", "General");
        addGeneralRow("1/5/2026", "Adj", "7", "101", "1.00", "", "Adjusting");
        composed("1/5/2026", "7", "General", kBalanced)->PostButton_Pressed();
        QCOMPARE(LedgerWindow::instance()->General->rowCount(), 5);
    }

    // The same day written another way is the same identity.
    void duplicateOnTheSameDayWrittenAnotherWay() {
        // Identity goes by the day and not by its spelling: "01/05/2026", "1/5/26" and "1/5/2026"
        // all mean January 5, 2026. Posting, openForReplace() and copyEntry() must agree on this,
        // so all three are tried against the same two rows.
        addGeneralRow("01/05/2026", "Old", "7", "101", "1.00", "", "General");
        addGeneralRow("01/05/2026", "Old", "7", "3000", "", "1.00", "General");
        QString asked;
        whenModal([&asked](QWidget* w) {
            asked = labelText(w, QStringLiteral("StaticText1"));
            click(w, QStringLiteral("CancelButton"));
        });
        composed("1/5/26", "7", "General", kBalanced)->PostButton_Pressed();
        QCOMPARE(asked, QStringLiteral("This entry already exists."));
        QCOMPARE(LedgerWindow::instance()->General->rowCount(), 2);
        // Cancel left the composed entry open with unposted lines. It is closed here so that the
        // opening that follows starts from a clean window.
        closeEntryWindows();
        GenEntry* g = GenEntry::openForReplace(QStringLiteral("General"), QStringLiteral("1/5/2026"),
                                               QStringLiteral("7"));
        QCOMPARE(g->Entry->rowCount(), 2);
        closeEntryWindows();
        QCOMPARE(GenEntry::copyEntry(QStringLiteral("General"), QStringLiteral("1/5/26"), QStringLiteral("7"))
                     ->Entry->rowCount(),
                 2);
    }

    // ------------------------------------------------------------ replace

    void openForReplaceFillsTheWindow() {
        // Only the two General rows belong to the entry. The Adjusting row shares date and
        // reference and would put the balance off by 1.00 if it were loaded too.
        addGeneralRow("3/5/2026", "Paint", "7", "5100", "40.00", "", "General", "Supplies");
        LedgerWindow::instance()->General->setCell(0, JnlBox::Memo, QStringLiteral("J1"));
        addGeneralRow("3/5/2026", "Paid", "7", "101", "", "40.00", "General", "Cash");
        addGeneralRow("3/5/2026", "Adj", "7", "101", "", "1.00", "Adjusting", "Cash");
        GenEntry* g = GenEntry::openForReplace(QStringLiteral("General"), QStringLiteral("3/5/2026"),
                                               QStringLiteral("7"));
        QCOMPARE(g->Entry->rowCount(), 2);
        QCOMPARE(g->Entry->cell(0, 0), QStringLiteral("Paint"));
        QCOMPARE(g->Entry->cell(1, 3), QStringLiteral("40.00"));
        // The first row that names a job gives it.
        QCOMPARE(g->JobRef->text(), QStringLiteral("J1"));
        QCOMPARE(g->PostButton->text(), QStringLiteral("Replace"));
        QCOMPARE(g->PostButton->toolTip(), QStringLiteral("Update original journal entry"));
        QVERIFY(!g->DeleteButton->isHidden());
        QVERIFY(g->editFlag);
        // These three fields keep the identity under which the entry was found. The visible date,
        // reference and journal can be edited afterwards, and Replace and Delete still need to
        // find the original rows.
        QCOMPARE((QStringList{g->postDate, g->postRef, g->postJnl}),
                 (QStringList{"3/5/2026", "7", "General"}));
        QCOMPARE(g->Balance->text(), QStringLiteral("0.00"));
        // A posted entry that balances, here 40.00 against 40.00, can be replaced at once. Loading
        // it does not count as a change, so closing it right away asks nothing.
        QVERIFY(g->PostButton->isEnabled());
        QVERIFY(!g->Changed);
    }

    void replaceActsOnTheKeptEntry() {
        // Three old rows become two, so the replacement has to cope with a different number of
        // lines and cannot simply overwrite row by row.
        addGeneralRow("1/2/2026", "Before", "1", "101", "1.00", "", "General");
        addGeneralRow("3/5/2026", "Old 1", "7", "5100", "30.00", "", "General");
        addGeneralRow("3/5/2026", "Old 2", "7", "6100", "30.00", "", "General");
        addGeneralRow("3/5/2026", "Old 3", "7", "101", "", "60.00", "General");
        addGeneralRow("3/5/2026", "Same keys, other code", "7", "101", "", "9.00", "Adjusting");
        addGeneralRow("3/6/2026", "Other entry", "8", "101", "2.00", "", "General");
        GenEntry* g = GenEntry::openForReplace(QStringLiteral("General"), QStringLiteral("3/5/2026"),
                                               QStringLiteral("7"));
        // The fields now name the other entry; the kept identity still decides.
        g->DateField->setText(QStringLiteral("3/6/2026"));
        // Date and reference now match "Other entry". If Replace looked up the visible fields, it
        // would remove that row and leave the three old ones. No duplicate question is expected
        // either, so no answer is queued.
        g->Reference->setText(QStringLiteral("8"));
        g->Entry->deleteAllRows();
        g->Entry->addRow({"New debit", "5100", "25.00", "", "Supplies"});
        g->Entry->addRow({"New credit", "101", "", "25.00", "Cash"});
        g->entryBalance();
        g->checkForBlanks();
        g->PostButton_Pressed();
        // The new lines stand where the old entry began, at row 1. The two cell checks after this
        // show that they carry the edited date and reference, not the kept ones.
        QCOMPARE(column("General", JnlBox::Description),
                 (QStringList{"Before", "New debit", "New credit", "Same keys, other code", "Other entry"}));
        QCOMPARE(LedgerWindow::instance()->General->cell(1, JnlBox::Date), QStringLiteral("3/6/2026"));
        QCOMPARE(LedgerWindow::instance()->General->cell(1, JnlBox::Ref), QStringLiteral("8"));
        QVERIFY(!GenEntry::existing());
    }

    void replaceOfAVanishedEntryChangesNothing() {
        addGeneralRow("3/5/2026", "Old", "7", "5100", "30.00", "", "General");
        addGeneralRow("3/5/2026", "Old", "7", "101", "", "30.00", "General");
        GenEntry* g = GenEntry::openForReplace(QStringLiteral("General"), QStringLiteral("3/5/2026"),
                                               QStringLiteral("7"));
        // Takes the rows away while the entry is open for replacing. The kept identity then
        // matches nothing, and Replace must neither append the lines nor touch the unrelated row.
        LedgerWindow::instance()->General->deleteAllRows();
        addGeneralRow("1/1/2026", "Unrelated", "1", "101", "1.00", "", "General");
        QString shown;
        noteNext(&shown);
        g->PostButton_Pressed();
        QCOMPARE(shown, QStringLiteral("The original entry was not found in the journal."));
        QCOMPARE(column("General", JnlBox::Description), QStringList{"Unrelated"});
        // The window stays open, so the lines are not lost when the original cannot be found, and
        // the book stays unmarked because nothing was written.
        QVERIFY(GenEntry::existing());
        QVERIFY(!LedgerWindow::instance()->Changed);
    }

    void anEmptiedEntryCannotReplace() {
        addGeneralRow("3/5/2026", "Old", "7", "5100", "30.00", "", "General");
        addGeneralRow("3/5/2026", "Old", "7", "101", "", "30.00", "General");
        GenEntry* g = GenEntry::openForReplace(QStringLiteral("General"), QStringLiteral("3/5/2026"),
                                               QStringLiteral("7"));
        // Index 0 is right both times: once the first line is removed, the second moves up into
        // its place. Each removal asks first and uses up one queued answer.
        for (int i = 0; i < 2; ++i) {
            g->Entry->setListIndex(0);
            answerNext(QStringLiteral("Delete"));
            g->BevelButton2_Pressed();
        }
        QCOMPARE(g->Entry->rowCount(), 0);
        // The balance reads 0.00 as for a correct entry, so it cannot be the only test for Post.
        // Replacing with no lines would amount to deleting the posted entry without the question
        // that Delete asks.
        QCOMPARE(g->Balance->text(), QStringLiteral("0.00"));
        QVERIFY(g->Changed);
        QVERIFY(!g->PostButton->isEnabled());
        QString shown;
        noteNext(&shown);
        g->PostButton_Pressed();
        QCOMPARE(shown, QStringLiteral("This entry is not balanced."));
        QCOMPARE(LedgerWindow::instance()->General->rowCount(), 2);
    }

    // The item dialog refuses an account of no class with a notice naming it: nothing
    // joins the entry or the chart, and the dialog stays for another account.
    void anAccountOfNoClassIsRefused() {
        GenEntry* g = composed("3/5/2026", "7", "General", kBalanced);
        // The count is taken before the dialog opens, so the comparison at the end shows that the
        // refused account was not added to the chart.
        const int accounts = int(chartAccounts().size());
        g->Entry->setListIndex(0);
        // Editing takes the line out of the list and returns with the dialog still open, which is
        // why the test can fill its fields directly. The list holds 3 - 1 = 2 lines until the
        // dialog gives the line back.
        g->BevelButton3_Pressed();
        GenItem* item = GenItem::existing();
        QVERIFY(item);
        item->Account->setEditText(QStringLiteral("0500"));
        item->TitleField->setText(QStringLiteral("Misc"));
        QStringList notice;
        whenModal([&notice](QWidget* w) {
            notice << labelText(w, QStringLiteral("StaticText1"))
                   << labelText(w, QStringLiteral("StaticText2"));
            click(w, QStringLiteral("OKButton"));
        });
        item->AddButton_Pressed();
        QCOMPARE(
            notice,
            (QStringList{
                QStringLiteral("Enter an account number of class 1 to 9."),
                QStringLiteral("The account \"0500\" is no account number of class 1 to 9. An account number "
                               "begins with its class (1 assets, 2 liabilities, 3 capital, 4 revenue ... 9 "
                               "other expenses).")}));
        QVERIFY(GenItem::existing());
        // The refusal empties account and title, so the dialog waits for another account without
        // offering the refused one again.
        QVERIFY(item->Account->currentText().isEmpty() && item->TitleField->text().isEmpty());
        QCOMPARE(g->Entry->rowCount(), 2);
        QCOMPARE(int(chartAccounts().size()), accounts);
        // Ends the edit, so that no open item dialog remains for cleanup().
        item->CancelButton_Pressed();
    }

    void aDateThatIsNoDateIsRefused() {
        // Post is enabled because that check only asks whether a date was entered. Whether the
        // text is a real day is decided when Post is pressed: there is no March 45.
        GenEntry* g = composed("3/45/2026", "7", "General", kBalanced);
        QVERIFY(g->PostButton->isEnabled());
        QString shown;
        noteNext(&shown);
        g->PostButton_Pressed();
        QCOMPARE(shown, QStringLiteral("Enter a valid Date for this Entry."));
        QCOMPARE(LedgerWindow::instance()->General->rowCount(), 0);
        QCOMPARE(g->Entry->rowCount(), 3);
        // The typed text stays in the field so that it can be corrected, and no line of the entry
        // is lost.
        QCOMPARE(g->DateField->text(), QStringLiteral("3/45/2026"));
    }

    void salesReplaceMatchesTheJournalCode() {
        LedgerWindow* main = LedgerWindow::instance();
        // This row shares date and reference with the other two but has the journal code
        // "Invoice". Sitting in the Sales journal is not enough to belong to the entry; the code
        // has to match as well.
        main->Sales->addRow({"3/5/2026", "Invoice", "9", "110", "10.00", "", "Invoice", "Receivables"});
        main->Sales->addRow({"3/5/2026", "Adj", "9", "4010", "", "10.00", "Sales", "Sales"});
        main->Sales->addRow({"3/5/2026", "Adj", "9", "110", "10.00", "", "Sales", "Receivables"});
        GenEntry* g =
            composed("3/5/2026", "9", "Sales",
                     {{"New", "4010", "", "12.00", "Sales"}, {"New", "110", "12.00", "", "Receivables"}});
        answerNext(QStringLiteral("OKButton"));
        g->PostButton_Pressed();
        // The two rows coded "Sales" are replaced by the two new ones, and the invoice row remains
        // in front of them.
        QCOMPARE(column("Sales", JnlBox::Description), (QStringList{"Invoice", "New", "New"}));
    }

    // ------------------------------------------------------------ delete

    void deleteUsesTheKeptKeys() {
        addGeneralRow("3/5/2026", "Kept 1", "7", "5100", "30.00", "", "General");
        addGeneralRow("3/5/2026", "Kept 2", "7", "101", "", "30.00", "General");
        addGeneralRow("3/5/2026", "Adjusting", "7", "101", "", "1.00", "Adjusting");
        addGeneralRow("3/6/2026", "Other", "8", "101", "1.00", "", "General");
        // The entry is opened with "general" in lower case and still finds the rows coded
        // "General", so the kept journal name has to be compared without regard to case when
        // deleting, too.
        GenEntry* g = GenEntry::openForReplace(QStringLiteral("general"), QStringLiteral("3/5/2026"),
                                               QStringLiteral("7"));
        g->DateField->setText(QStringLiteral("3/6/2026"));
        // The visible fields now name the row "Other". Deleting by them would remove the wrong
        // entry.
        g->Reference->setText(QStringLiteral("8"));
        QString question;
        // Cancel is tried first: all four rows and the window have to remain. The same window then
        // deletes with OK, which shows that a cancelled question leaves the kept keys usable.
        whenModal([&](QWidget* d) {
            question = labelText(d, QStringLiteral("StaticText1"));
            click(d, QStringLiteral("CancelButton"));
        });
        g->DeleteButton_Pressed();
        QCOMPARE(question, QStringLiteral("Delete this entry?"));
        QCOMPARE(LedgerWindow::instance()->General->rowCount(), 4);
        QVERIFY(GenEntry::existing());

        answerNext(QStringLiteral("OKButton"));
        g->DeleteButton_Pressed();
        // Both lines of the entry are gone together, while the Adjusting row with the same date
        // and reference stays.
        QCOMPARE(column("General", JnlBox::Description), (QStringList{"Adjusting", "Other"}));
        QVERIFY(LedgerWindow::instance()->Changed);
        QVERIFY(!GenEntry::existing());
    }

    void deleteOfAVanishedEntryChangesNothing() {
        addGeneralRow("3/5/2026", "Kept", "7", "5100", "30.00", "", "General");
        GenEntry* g = GenEntry::openForReplace(QStringLiteral("General"), QStringLiteral("3/5/2026"),
                                               QStringLiteral("7"));
        LedgerWindow::instance()->General->removeRow(0);
        addGeneralRow("3/6/2026", "Other", "8", "101", "1.00", "", "General");
        // Two dialogs follow each other within one press: the question, answered with OK, then the
        // notice that nothing was found. The answers are used in the order in which they are
        // queued.
        answerNext(QStringLiteral("OKButton"));
        QString shown;
        noteNext(&shown);
        g->DeleteButton_Pressed();
        QCOMPARE(shown, QStringLiteral("This entry was not found in the journal."));
        QCOMPARE(LedgerWindow::instance()->General->rowCount(), 1);
        QVERIFY(!LedgerWindow::instance()->Changed);
        QVERIFY(GenEntry::existing());
    }

    // ------------------------------------------------------------ closing and openings

    void closingQuestion_data() {
        // The question is worded differently for a new entry and for one being replaced, since in
        // the second case only the changes are lost and the posted rows remain.
        QTest::addColumn<bool>("replaceMode");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("new entry, OK") << false << "OKButton" << true;
        QTest::newRow("new entry, Cancel") << false << "CancelButton" << false;
        QTest::newRow("new entry, close box") << false << "close" << false;
        QTest::newRow("replace mode, OK") << true << "OKButton" << true;
        QTest::newRow("replace mode, Cancel") << true << "CancelButton" << false;
    }
    void closingQuestion() {
        QFETCH(bool, replaceMode);
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        addGeneralRow("3/5/2026", "Kept", "7", "5100", "30.00", "", "General");
        GenEntry* g = replaceMode ? GenEntry::openForReplace(QStringLiteral("General"),
                                                             QStringLiteral("3/5/2026"), QStringLiteral("7"))
                                  : GenEntry::newEntry();
        g->Entry->addRow({"x", "101", "", "1.00", "Cash"});
        g->Changed = true;
        QString question;
        whenModal([&](QWidget* d) {
            question = labelText(d, QStringLiteral("StaticText1"));
            if (answer == u"close")
                pressCloseBox(d);
            else
                click(d, answer);
        });
        // Reset first, so that the value read after close() comes from this attempt and not from
        // an earlier one.
        App::instance()->stopClosing = false;
        // QWidget::close() returns false when the close is refused, so the return value shows
        // whether the window accepted the answer.
        QCOMPARE(g->close(), closes);
        QCOMPARE(question, replaceMode ? QStringLiteral("Discard the changes made to this entry?")
                                       : QStringLiteral("Do you wish to discard this entry?"));
        // stopClosing is set when the user keeps the window, which lets a caller that is closing
        // several windows see that it has to stop. After OK it stays false.
        QCOMPARE(App::instance()->stopClosing, !closes);
        QCOMPARE(LedgerWindow::instance()->General->rowCount(), 1);
        // An unchanged window closes without a question.
        if (!closes) {
            // The window is used again only where it stayed open. With Changed cleared it must
            // close without a dialog, so no answer is queued.
            g->Changed = false;
            QVERIFY(g->close());
        }
    }

    void newEntryAsksAboutUnpostedWork() {
        GenEntry* g = composed("3/5/2026", "7", "General", kBalanced);
        answerNext(QStringLiteral("CancelButton"));
        // Cancel gives a null pointer and leaves the three lines alone. Callers of newEntry() have
        // to allow for null.
        QVERIFY(!GenEntry::newEntry());
        QCOMPARE(g->Entry->rowCount(), 3);
        answerNext(QStringLiteral("OKButton"));
        // After OK the same window comes back, emptied, instead of a second one. Pointers to its
        // fields therefore stay valid, but their contents do not.
        QCOMPARE(GenEntry::newEntry(), g);
        QCOMPARE(g->Entry->rowCount(), 0);
        QCOMPARE(g->Reference->text(), QString());
        QVERIFY(!g->editFlag);
        QCOMPARE(g->PostButton->text(), QStringLiteral("Post"));
    }

    void copyOfAPostedEntry() {
        // Two of the four rows belong to the entry, and they are not neighbours. The copy has to
        // look through the whole journal rather than stop at the first row that does not match.
        addGeneralRow("3/5/2026", "Paint", "7", "5100", "40.00", "", "General", "Supplies");
        addGeneralRow("3/9/2026", "Paid", "7", "101", "", "30.00", "Adjusting", "Cash");
        addGeneralRow("3/5/2026", "Other", "8", "101", "", "1.00", "General", "Cash");
        addGeneralRow("3/5/2026", "Paid", "7", "101", "", "40.00", "General", "Cash");
        // Only the entry's own lines: the same reference under another date or journal
        // name is another entry.
        GenEntry* g =
            GenEntry::copyEntry(QStringLiteral("General"), QStringLiteral("3/5/2026"), QStringLiteral("7"));
        QCOMPARE(g->Entry->rowCount(), 2);
        QCOMPARE(g->Entry->cell(0, 0), QStringLiteral("Paint"));
        QCOMPARE(g->Entry->cell(1, 3), QStringLiteral("40.00"));
        // The copy is dated today and not March 5. It counts as changed from the start because it
        // is unposted work, unlike an entry opened for replacing.
        QCOMPARE(g->DateField->text(), shortDate(QDate::currentDate()));
        QCOMPARE(g->Balance->text(), QStringLiteral("0.00"));
        QVERIFY(g->Changed);
    }

    // ------------------------------------------------------------ journal choice

    void journalChoices() {
        // The codes in the rows extend the fixed choices. "payroll" repeats "Payroll" in another
        // case, "General" is already offered, and the empty code gives no choice, so only Payroll
        // and TB are added.
        for (const char* code : {"Payroll", "General", "TB", "payroll", ""})
            addGeneralRow("1/1/2026", "x", "1", "101", "1.00", "", QString::fromLatin1(code));
        GenEntry* g = GenEntry::newEntry();
        QStringList items;
        for (int i = 0; i < g->JnlSelect->count(); ++i)
            items.append(g->JnlSelect->itemText(i));
        QCOMPARE(items, (QStringList{"-", "General", "Adjusting", "Trial Balance", "Payroll", "TB"}));
    }

    void journalChoiceProposesTheReference_data() {
        // The proposal is one more than the reference of the last matching row, not of the
        // largest: General has 15 and then 9, which gives 10 and not 16. Where no row carries the
        // name, it starts at 1.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("reference");
        QTest::newRow("General") << "General"
                                 << "10";
        QTest::newRow("Sales from the Sales journal") << "Sales"
                                                      << "31";
        QTest::newRow("Purchases from the Purchases journal") << "Purchases"
                                                              << "51";
        QTest::newRow("a name no row carries") << "Adjusting"
                                               << "1";
    }
    void journalChoiceProposesTheReference() {
        QFETCH(QString, choice);
        QFETCH(QString, reference);
        LedgerWindow* main = LedgerWindow::instance();
        addGeneralRow("1/1/2026", "x", "15", "101", "1.00", "", "General");
        addGeneralRow("1/1/2026", "x", "9", "101", "1.00", "", "General");
        // These two rows carry the codes Sales and Purchases but sit in General. They would lead
        // to 78 and 79, so the expected 31 and 51 prove that the journals of those names are read
        // instead.
        addGeneralRow("1/1/2026", "x", "77", "101", "1.00", "", "Sales");
        addGeneralRow("1/1/2026", "x", "78", "101", "1.00", "", "Purchases");
        main->Sales->addRow({"1/1/2026", "x", "30", "110", "1.00", "", "Sales"});
        main->Purchases->addRow({"1/1/2026", "x", "50", "5100", "1.00", "", "Purchases"});
        GenEntry* g = GenEntry::newEntry();
        // A first choice proposes for the empty reference; the next one replaces that
        // proposal with its own.
        g->JnlSelect_SelectionChanged(g->JnlSelect->findText(QStringLiteral("Adjusting")));
        QCOMPARE(g->Reference->text(), QStringLiteral("1"));
        const int index = g->JnlSelect->findText(choice);
        // findText() gives -1 for a missing text, and 0 is the "-" entry, so a real choice has to
        // be above 0.
        QVERIFY(index > 0);
        g->JnlSelect_SelectionChanged(index);
        QCOMPARE(g->Reference->text(), reference);
        QCOMPARE(g->Journal->text(), choice);
        // The box goes back to "-" after each choice and works like a menu. The Journal field
        // holds the chosen name, so code must not read the journal from the box.
        QCOMPARE(g->JnlSelect->currentIndex(), 0);
    }

    // The opening balances as a newcomer enters them: the reference typed first, the
    // journal chosen after. The reference stays as typed, and Post says what it waits for.
    void aTypedReferenceStaysThroughTheJournalChoice_data() {
        // What the user typed has priority over a proposal, whether it is letters or a number. A
        // field that was typed into and then emptied counts as empty again and gets the proposal
        // 1, as the journal has no rows.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a reference of letters") << "OB1"
                                                << "OB1";
        QTest::newRow("a number") << "9"
                                  << "9";
        QTest::newRow("typed, then emptied: the journal proposes") << ""
                                                                   << "1";
    }
    void aTypedReferenceStaysThroughTheJournalChoice() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        GenEntry* g = GenEntry::newEntry();
        // Keys are sent instead of calling setText() because QLineEdit emits textEdited only for
        // the user's own editing. This way the reference counts as typed.
        QTest::keyClicks(g->Reference, QStringLiteral("OB1"));
        // Selecting all makes the next key replace "OB1": Backspace empties the field, and "9"
        // leaves only "9".
        g->Reference->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(g->Reference, Qt::Key_Backspace);
        else
            QTest::keyClicks(g->Reference, typed);
        for (const QStringList& item : kBalanced)
            g->Entry->addRow(item);
        g->entryBalance();
        g->checkForBlanks();
        QVERIFY(!g->PostButton->isEnabled());
        // Where both reference and journal are missing, the tip names the reference first. Once
        // the reference is there, it names the journal.
        QCOMPARE(g->PostButton->toolTip(),
                 typed.isEmpty() ? QStringLiteral("Enter a reference for the entry.")
                                 : QStringLiteral("Choose the journal of the entry in the Jnl menu."));
        g->JnlSelect_SelectionChanged(g->JnlSelect->findText(QStringLiteral("General")));
        QCOMPARE(g->Reference->text(), kept);
        QCOMPARE(g->Journal->text(), QStringLiteral("General"));
        QVERIFY(g->PostButton->isEnabled());
        QCOMPARE(g->PostButton->toolTip(), QString());
        QVERIFY(g->Changed);
    }

    void journalChoiceInReplaceModeKeepsTheKeys() {
        addGeneralRow("3/5/2026", "Kept", "7", "5100", "30.00", "", "General");
        GenEntry* g = GenEntry::openForReplace(QStringLiteral("General"), QStringLiteral("3/5/2026"),
                                               QStringLiteral("7"));
        // Choosing another journal changes only the visible field. The kept identity still says
        // General, so Replace can find the old rows and then write the new ones under Adjusting.
        g->JnlSelect_SelectionChanged(g->JnlSelect->findText(QStringLiteral("Adjusting")));
        QCOMPARE(g->Journal->text(), QStringLiteral("Adjusting"));
        QCOMPARE((QStringList{g->postDate, g->postRef, g->postJnl}),
                 (QStringList{"3/5/2026", "7", "General"}));
    }

    // ------------------------------------------------------------ the item list

    void addEditRemoveItems() {
        GenEntry* g = GenEntry::newEntry();
        // Adding runs the dialog modally inside BevelButton1_Pressed(), so the input is queued
        // before the call. The title is not set here; it comes from the chart.
        whenModal([](QWidget* d) {
            auto* item = qobject_cast<GenItem*>(d);
            item->Description->setEditText(QStringLiteral("Paint"));
            item->Debit->setText(QStringLiteral("100"));
            item->Account->setEditText(QStringLiteral("5100"));
            click(d, QStringLiteral("AddButton"));
        });
        g->BevelButton1_Pressed();
        QCOMPARE(g->Entry->rowCount(), 1);
        // "100" typed is stored as "100.00", and the cells run description, account, debit,
        // credit, title.
        QCOMPARE(g->Entry->model()->row(0).cells, (QStringList{"Paint", "5100", "100.00", "", "Supplies"}));
        QCOMPARE(g->Balance->text(), QStringLiteral("100.00"));
        QVERIFY(g->Changed);
        // With credits of 40.00 and 60.00 the entry balances against the debit of 100.00, so the
        // balances below are easy to follow.
        g->Entry->addRow({"Rent", "6100", "", "40.00", "Rent Expense"});
        g->Entry->addRow({"Cash", "101", "", "60.00", "Cash"});
        g->entryBalance();

        // Edit takes the item out; Cancel puts it back where it was.
        g->Entry->setListIndex(0);
        QVERIFY(g->BevelButton3->isEnabled() && g->BevelButton2->isEnabled());
        // Cleared so that the check after Cancel shows whether taking a line out and putting it
        // back leaves a mark. It must not.
        g->Changed = false;
        g->BevelButton3_Pressed();
        GenItem* item = GenItem::existing();
        QVERIFY(item);
        QCOMPARE(item->AddButton->toolTip(), QStringLiteral("Add to entry"));
        // The original values are kept as text joined by tabs, in the dialog's order: description,
        // debit, credit, account, title. The list has the account second, so the two orders must
        // not be mixed up.
        QCOMPARE(item->cancelValues, QStringLiteral("Paint\t100.00\t\t5100\tSupplies"));
        QCOMPARE(g->Entry->rowCount(), 2);
        // With the debit of 100.00 out of the list, only the credits remain: 0 - 100.00, shown in
        // parentheses as negative.
        QCOMPARE(g->Balance->text(), QStringLiteral("(100.00)"));
        // This change has to be dropped. Cancel restores the kept values, so the line returns with
        // 100.00 and not with 5.
        item->Debit->setText(QStringLiteral("5"));
        item->CancelButton_Pressed();
        QCOMPARE(g->Entry->cell(0, 0), QStringLiteral("Paint"));
        QCOMPARE(g->Entry->cell(0, 2), QStringLiteral("100.00"));
        QCOMPARE(g->Balance->text(), QStringLiteral("0.00"));
        QVERIFY(!g->Changed);

        // A double-click edit ended with Add moves the item to the end.
        g->Entry->setListIndex(0);
        g->Entry_DoublePressed();
        item = GenItem::existing();
        QCOMPARE(item->AddButton->toolTip(), QStringLiteral("Update item to entry"));
        item->AddButton->click();
        // Paint, Rent, Cash becomes Rent, Cash, Paint. Even an unchanged line moves to the end and
        // marks the entry as changed when the edit ends with Add.
        QCOMPARE(g->Entry->cell(2, 0), QStringLiteral("Paint"));
        QVERIFY(g->Changed);

        // Remove asks first.
        g->Entry->setListIndex(0);
        answerNext(QStringLiteral("Cancel"));
        g->BevelButton2_Pressed();
        QCOMPARE(g->Entry->rowCount(), 3);
        answerNext(QStringLiteral("Delete"));
        g->BevelButton2_Pressed();
        QCOMPARE(g->Entry->rowCount(), 2);
        // The first line is now Rent with its credit of 40.00. Without it 100.00 - 60.00 = 40.00
        // remains.
        QCOMPARE(g->Balance->text(), QStringLiteral("40.00"));

        // Nothing selected: nothing happens.
        g->Entry->setListIndex(-1);
        g->BevelButton3_Pressed();
        QVERIFY(!GenItem::existing());
        QVERIFY(!g->BevelButton2->isEnabled() && !g->BevelButton3->isEnabled());
    }

    void itemsReorderByDragging() {
        GenEntry* g = composed("3/5/2026", "7", "General", kBalanced);
        // Moves the last line to the top, and the others move down by one in their old order.
        g->Entry->moveItem(2, 0);
        QCOMPARE(g->Entry->cell(0, 0), QStringLiteral("Paid"));
        QCOMPARE(g->Entry->cell(1, 0), QStringLiteral("Paint"));
    }

    void rowColours_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QList<QColor>>("colours"); // rows 0..3; rows 0-2 hold 101, 501, A1
        const QColor cream(242, 234, 211);
        QTest::newRow("off alternates into the empty rows")
            << "colorsOff" << QList<QColor>{cream, Qt::white, cream, Qt::white};
        // The colour comes from the first digit of the account: 101 takes the colour of class 1
        // and 501 that of class 5. A1 has no class and the fourth row has no line, so both are
        // white.
        QTest::newRow("on by account class")
            << "colorsOn" << QList<QColor>{QColor(10, 20, 30), QColor(50, 60, 70), Qt::white, Qt::white};
        QTest::newRow("anything else is white")
            << "colors?" << QList<QColor>{Qt::white, Qt::white, Qt::white, Qt::white};
    }
    void rowColours() {
        QFETCH(QString, mode);
        QFETCH(QList<QColor>, colours);
        QStringList prefs{mode};
        // Builds the settings list with the mode at index 0, so the class number is also its
        // index: class 1 gives "10,20,30" and class 5 gives "50,60,70".
        for (int cls = 1; cls <= 9; ++cls)
            prefs.append(QStringLiteral("%1,%2,%3").arg(cls * 10).arg(cls * 10 + 10).arg(cls * 10 + 20));
        App::instance()->transactionColors = prefs;
        GenEntry* g = GenEntry::newEntry();
        g->Entry->addRow({"a", "101"});
        g->Entry->addRow({"b", "501"});
        g->Entry->addRow({"c", "A1"});
        // Row 3 lies below the three lines added. The list has to give a background for empty
        // rows, too, so that the stripes run on to the bottom.
        for (int r = 0; r < 4; ++r)
            QCOMPARE(g->Entry->rowBackground(r), colours.at(r));
    }

    void listTextSizeFromTheSettings_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("height");
        // The row height is eight more than the whole points: 12 + 8 = 20 and 10 + 8 = 18.
        QTest::newRow("12") << "12" << 20;
        QTest::newRow("10.7") << "10.7" << 18;
    }
    void listTextSizeFromTheSettings() {
        QFETCH(QString, size);
        QFETCH(int, height);
        // The text size is the fourth field of the tab-separated settings; the first three are
        // only placeholders here. It must be set before newEntry(), which applies it to the list.
        LedgerWindow::instance()->windowSettings = QStringLiteral("a\tb\tc\t") + size;
        GenEntry* g = GenEntry::newEntry();
        // A fraction is cut off and not rounded: 10.7 gives 10 points.
        QCOMPARE(g->Entry->font().pointSize(), int(size.toDouble()));
        QCOMPARE(g->Entry->verticalHeader()->defaultSectionSize(), height);
    }

    // Long account titles and large amounts show whole at the default and the largest
    // text size: the window widens for them as far as the screen allows, and beyond that
    // the list scrolls sideways rather than cut a cell. Lines may come before the window
    // shows (the month's payroll entry) or while it shows (the item dialog).
    void longLinesShowWhole_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("whileShown");
        for (int size : {12, 18}) {
            QTest::addRow("%d pt, lines before the window shows", size) << size << false;
            QTest::addRow("%d pt, lines while it shows", size) << size << true;
        }
    }
    void longLinesShowWhole() {
        QFETCH(int, size);
        QFETCH(bool, whileShown);
        LedgerWindow::instance()->windowSettings = QStringLiteral("a\tb\tc\t%1").arg(size);
        const QStringList titles{
            QStringLiteral("Prepaid Insurance on Delivery Vehicles and Refrigerated Vans"),
            QStringLiteral("Long-Term Notes Payable to First Federal Savings & Loan Bank")};
        // Guards the test data itself: a shorter title could fit without any widening, and the
        // test would then prove nothing.
        for (const QString& title : titles)
            QCOMPARE(title.size(), 60);
        // Amounts as the item dialog writes them.
        QStringList amounts;
        // The amounts come to 30864.00, 1234567.89, -1234567.89 and 98765432.10. The mask has six
        // places before the point, yet longer numbers keep all their digits and get no grouping,
        // as the check below shows for the negative one.
        for (qint64 cents : {3086400LL, 123456789LL, -123456789LL, 9876543210LL})
            amounts.append(formatMask(Money::fromCents(cents), u"#####0.00"));
        QCOMPARE(amounts.at(2), QStringLiteral("-1234567.89"));

        // newEntry() shows the window and instance() does not, so the two ways of adding lines,
        // before and after showing, start from here.
        GenEntry* g = whileShown ? GenEntry::newEntry() : GenEntry::instance();
        QVERIFY(g->isVisible() == whileShown);
        // Even lines are debits and take the first and third amounts, odd lines are credits and
        // take the second and fourth. Both money columns thus hold amounts of different widths,
        // and both titles appear.
        for (int i = 0; i < 24; ++i) {
            const QString amount = amounts.at(i % amounts.size());
            const bool debit = i % 2 == 0;
            g->Entry->addRow({QStringLiteral("Quarterly adjustment %1 of the equipment leases").arg(i + 1),
                              debit ? QStringLiteral("1450") : QStringLiteral("2710"),
                              debit ? amount : QString(), debit ? QString() : amount, titles.at(i % 2)});
        }
        // Showing happens only after the lines are in, so the window has to take its width from
        // content that is already there.
        if (!whileShown) showInFront(g);
        spin();

        EntryItemList* list = g->Entry;
        QCOMPARE(list->font().pointSize(), size);
        // The result describes a cell whose text does not fit and is empty if there is none, so it
        // also serves as the failure message.
        const QString cut = cutCell(list);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        const QRect screen = g->screen()->availableGeometry();
        QVERIFY(g->frameGeometry().width() <= screen.width());
        // length() is the width of all columns together, and the viewport is the part of the list
        // that shows them. Whether the list has to scroll depends on the screen, so both outcomes
        // are allowed for.
        const int columns = list->horizontalHeader()->length();
        const int shown = list->viewport()->width();
        if (columns > shown) {
            // The window is as wide as the screen lets it be, and every column can be
            // scrolled into view.
            QCOMPARE(g->frameGeometry().width(), screen.width());
            QVERIFY(list->horizontalScrollBar()->isVisible());
            // The scroll range has to be exactly the hidden part: columns of 1500 in a view of
            // 1200 need a maximum of 300. A smaller range would leave the end of the last column
            // out of reach.
            QCOMPARE(list->horizontalScrollBar()->maximum(), columns - shown);
        }
        // The room beyond what the texts need is shared out: the columns fill the list.
        QVERIFY(columns >= shown);
    }

    // ------------------------------------------------------------ drops and keys

    void priceListDropOpensTheItemDialog() {
        addGeneralRow("3/5/2026", "Kept", "7", "5100", "30.00", "", "General");
        GenEntry* g = GenEntry::openForReplace(QStringLiteral("General"), QStringLiteral("3/5/2026"),
                                               QStringLiteral("7"));
        App* app = App::instance();
        // A drop is one text of fields joined by tabs, and the first field names its source. The
        // dialog takes the description and the account 4010 from it, and the title "Sales" comes
        // from the chart; the debit stays empty.
        app->aDropItem = QStringLiteral("fromPriceList\tBolts\t2.50\t1.00\t4010\t1300");
        g->enterDropItem();
        QVERIFY(app->aDropItem.isEmpty());
        GenItem* item = GenItem::existing();
        QVERIFY(item);
        QCOMPARE(item->Description->currentText(), QStringLiteral("Bolts"));
        QCOMPARE(item->Account->currentText(), QStringLiteral("4010"));
        QCOMPARE(item->TitleField->text(), QStringLiteral("Sales"));
        QCOMPARE(item->Debit->text(), QString());
        // A drop does not end replace mode.
        QVERIFY(g->editFlag);
        item->CancelButton_Pressed();

        // A drop from another source opens no dialog, but its text is still cleared. Otherwise it
        // would be left for the next call of enterDropItem().
        app->aDropItem = QStringLiteral("fromCashJournal\tx");
        g->enterDropItem();
        QVERIFY(app->aDropItem.isEmpty());
        QVERIFY(!GenItem::existing());
    }

    void returnOpensANewItem() {
        GenEntry* g = GenEntry::newEntry();
        bool shown = false;
        // Return opens the dialog modally, so the handler is queued before the key is sent. The
        // flag stays false if some other dialog comes, and Cancel must leave the list without a
        // line.
        whenModal([&](QWidget* d) {
            shown = d->objectName() == u"GenItem";
            click(d, QStringLiteral("CancelButton"));
        });
        QTest::keyClick(g->DateField, Qt::Key_Return);
        QVERIFY(shown);
        QCOMPARE(g->Entry->rowCount(), 0);
    }

    void menuEnabling() {
        GenEntry* g = GenEntry::newEntry();
        MainMenuBar* bar = g->ownMenuBar();
        // The menu items show the state as of the last updateMenus(), so it is called again after
        // each change before an item is read.
        App::instance()->updateMenus(*bar);
        for (const char* name :
             {"HelpAboutKestol", "FileClose", "FileSaveAs", "LedgerInfo", "LedgerChart", "LedgerJobList"})
            QVERIFY2(bar->item(QString::fromLatin1(name))->isEnabled(), name);
        // Unposted lines are not unsaved changes of the book.
        g->Entry->addRow({"x", "101", "1.00"});
        g->Changed = true;
        App::instance()->updateMenus(*bar);
        QVERIFY(!bar->item(QStringLiteral("FileSave"))->isEnabled());
        // Save follows the ledger's own Changed mark and not the entry's. Unposted lines are not
        // part of the book, so saving would not keep them.
        LedgerWindow::instance()->setChanged(true);
        App::instance()->updateMenus(*bar);
        QVERIFY(bar->item(QStringLiteral("FileSave"))->isEnabled());
        // Close goes through the closing question.
        answerNext(QStringLiteral("CancelButton"));
        // handleMenu() returns true because the command was taken, even though Cancel kept the
        // window open. The return value does not say whether the window closed.
        QVERIFY(g->handleMenu(QStringLiteral("FileClose")));
        QVERIFY(GenEntry::existing());
    }
};

// Makes the class known to the test program. The moc include after it is needed because a class
// with Q_OBJECT is defined in a .cpp file, where its generated code has to be compiled along with
// it.
KESTOL_TEST(GenEntryTest)
#include "GenEntryTest.moc"
