/*
 * Re-opens posted journal rows through LedgerWindow::editTransaction and checks which window takes
 * them, what becomes of unposted work already there, and that replacing an untouched entry gives
 * back the journal. Bank items arrive in EntryWindow and general entries in GenEntry; the rest
 * leave through pendingWindows().reopenEntry, which SeamRecorder replaces while it lives. The
 * windows are reached through existing(), so they are closed after each test. The round trips
 * compare a text snapshot of the whole journal from before the edit with one from after it.
 */
#include "EntryFixture.h"

#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "support/Harness.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace entrytest;

namespace {
// The kind of account matters to the job checks: 4010, 5100 and 6100 are income and expense
// accounts, whose rows can carry a job, while 101 is not.
const QList<Account> kChart{
    {"101", "Cash"}, {"4010", "Sales"}, {"5100", "Supplies"}, {"6100", "Rent Expense"}};

// Every row of a journal with its cleared mark, as text.
QStringList journalRows(const QString& name) {
    // The rows keep their order and a cleared one ends in "|x", so comparing two of these lists
    // catches a moved row, a changed cell and a lost mark at once.
    JnlBox* j = LedgerWindow::instance()->journal(name);
    QStringList rows;
    for (int r = 0; r < j->rowCount(); ++r)
        rows.append(rowCells(name, r).join(u'|') + (j->cellCheck(r) ? QStringLiteral("|x") : QString()));
    return rows;
}

// Stands in for the windows reached through the main window's seam, noting each call.
class SeamRecorder {
  public:
    // The real handler is saved before the body puts the recorder in its place. The lambda holds
    // this object's address, so the recorder must stay where it is while the seam can be called.
    SeamRecorder() : m_saved(pendingWindows().reopenEntry) {
        pendingWindows().reopenEntry = [this](const QString& code, int, const QString& date,
                                              const QString& ref) {
            calls.append(QStringList{code, date, ref}.join(u'|'));
        };
    }
    // Without this the seam would keep a lambda pointing at a destroyed recorder, and the next
    // call would write through it.
    ~SeamRecorder() { pendingWindows().reopenEntry = m_saved; }
    // One string for each call, such as "Cash|3/5/2026|12". The int argument is not recorded.
    QStringList calls;

  private:
    // Takes its type from the seam's own member, so it follows when that signature changes; the
    // lambda above still has to be brought into line by hand.
    decltype(PendingWindows::reopenEntry) m_saved;
};
} // namespace

class ReeditTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(kChart); }
    void cleanup() { closeEntryWindows(); }

    // The list a row lives in picks the window; the code in the row does not.
    void dispatchFollowsTheList_data() {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("window"); // "bank", "general" or the code handed on
        QTest::newRow("bank item") << "Cash"
                                   << "Bank"
                                   << "bank";
        QTest::newRow("imported code in the bank journal") << "Cash"
                                                           << "Payroll"
                                                           << "bank";
        // In the bank journal one code does count: a row coded Cash goes out through the seam to
        // the entry it came from, while Bank and Payroll rows open the bank window.
        QTest::newRow("deposit of a cash receipts entry") << "Cash"
                                                          << "Cash"
                                                          << "Cash";
        QTest::newRow("receipts") << "Retail"
                                  << "Cash"
                                  << "Cash";
        QTest::newRow("invoice") << "Sales"
                                 << "Sales"
                                 << "Sales";
        QTest::newRow("purchase") << "Purchases"
                                  << "Purchases"
                                  << "Purchases";
        QTest::newRow("folio") << "Folios"
                               << "Folios"
                               << "Folios";
        QTest::newRow("general entry") << "General"
                                       << "General"
                                       << "general";
        // The counterpart of the bank cases: the code Bank on a row of the General list must not
        // bring up the bank window.
        QTest::newRow("general entry coded Bank") << "General"
                                                  << "Bank"
                                                  << "general";
        QTest::newRow("adjusting entry") << "General"
                                         << "Adjusting"
                                         << "general";
    }
    void dispatchFollowsTheList() {
        QFETCH(QString, journal);
        QFETCH(QString, code);
        QFETCH(QString, window);
        LedgerWindow* main = LedgerWindow::instance();
        JnlBox* list = main->journal(journal);
        // A sales list has one column more than the others. Cells not set below stay empty.
        QStringList cells(list->isSales() ? 14 : 13);
        cells[JnlBox::Date] = QStringLiteral("3/5/2026");
        cells[JnlBox::Description] = QStringLiteral("Item");
        cells[JnlBox::Ref] = QStringLiteral("12");
        cells[JnlBox::Acct] = QStringLiteral("5100");
        cells[JnlBox::Debit] = QStringLiteral("10.00");
        cells[JnlBox::Jnl] = code;
        // The book is fresh, so this row has index 0, the one edited below.
        list->addRow(cells);
        // In place before the edit, so a call for a window outside this test is noted instead of
        // carried out.
        SeamRecorder seam;
        main->editTransaction(list, 0);
        if (window == u"bank") {
            QVERIFY(EntryWindow::existing());
            // The caption tells a window loaded with a posted item from a blank one.
            QCOMPARE(EntryWindow::existing()->EnterButton->text(), QStringLiteral("Replace"));
            QCOMPARE(EntryWindow::existing()->JnlField->text(), code);
            QVERIFY(seam.calls.isEmpty());
        } else if (window == u"general") {
            QVERIFY(GenEntry::existing());
            // The entry keeps the code of its row, such as Adjusting, though the row lives in the
            // General list.
            QCOMPARE(GenEntry::existing()->postJnl, code);
            QVERIFY(!EntryWindow::existing());
            QVERIFY(seam.calls.isEmpty());
        } else {
            // Exactly one call is allowed, carrying the code, date and reference of the row, and
            // neither entry window may open beside it.
            QCOMPARE(seam.calls, QStringList{window + QStringLiteral("|3/5/2026|12")});
            QVERIFY(!EntryWindow::existing());
            QVERIFY(!GenEntry::existing());
        }
    }

    // No row, or a row past the end, opens nothing.
    void noRowOpensNothing() {
        LedgerWindow* main = LedgerWindow::instance();
        SeamRecorder seam;
        // The Cash list is empty, so index 0 is already past its end; -1 is the index of no row.
        main->editTransaction(main->Cash, 0);
        main->editTransaction(main->General, -1);
        QVERIFY(!EntryWindow::existing());
        QVERIFY(!GenEntry::existing());
        QVERIFY(seam.calls.isEmpty());
    }

    // A window holding other unposted work asks before the clicked entry takes its place;
    // Cancel keeps the work, OK loads the entry.
    void otherWorkIsAskedAbout_data() {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("answer");
        QTest::newRow("bank, kept") << "Cash"
                                    << "CancelButton";
        QTest::newRow("bank, discarded") << "Cash"
                                         << "OKButton";
        QTest::newRow("general, kept") << "General"
                                       << "CancelButton";
        QTest::newRow("general, discarded") << "General"
                                            << "OKButton";
    }
    void otherWorkIsAskedAbout() {
        QFETCH(QString, journal);
        QFETCH(QString, answer);
        LedgerWindow* main = LedgerWindow::instance();
        // Points at the field with the half-typed work and is read again after the edit, so the
        // window must be reused, not closed and built anew, when the clicked entry takes its
        // place.
        QLineEdit* typed = nullptr;
        if (journal == u"Cash") {
            addBankRow("3/5/2026", "Landlord", "1001", "6100", "900.00", "", "Rent Expense");
            EntryWindow* w = EntryWindow::blankOpening();
            w->DescriptionField->setEditText(QStringLiteral("Half typed"));
            // Differs from the 900.00 of the posted row, so the amount alone shows afterwards
            // which of the two the window holds.
            w->CheckAmt->setText(QStringLiteral("12.00"));
            typed = w->CheckAmt;
        } else {
            addGeneralRow("3/5/2026", "Paint", "7", "5100", "40.00", "", "General", "Supplies");
            addGeneralRow("3/5/2026", "Paid", "7", "101", "", "40.00", "General", "Cash");
            GenEntry* g = GenEntry::newEntry();
            g->Reference->setText(QStringLiteral("Half typed"));
            // Set by hand to mark the typed reference as unposted work.
            g->Changed = true;
            typed = g->Reference;
        }
        QString question;
        // Has to be waiting before editTransaction is called, because that call does not return
        // until the question is answered.
        whenModal([&question, answer](QWidget* w) {
            question = labelText(w, QStringLiteral("StaticText1"));
            click(w, answer);
        });
        main->editTransaction(main->journal(journal), 0);
        QCOMPARE(question, QStringLiteral("Do you wish to discard this entry?"));
        const bool kept = answer == u"CancelButton";
        // Cancel leaves what was typed: 12.00 in the bank window, "Half typed" in the general one.
        // OK brings in the posted row, whose check is 900.00 and whose reference is 7.
        QCOMPARE(typed->text(),
                 kept ? (journal == u"Cash" ? QStringLiteral("12.00") : QStringLiteral("Half typed"))
                      : (journal == u"Cash" ? QStringLiteral("900.00") : QStringLiteral("7")));
        // The window may turn to replacing only when the posted entry was loaded; after Cancel it
        // must still be making a new one.
        if (journal == u"Cash") QCOMPARE(EntryWindow::existing()->EnterButton->text() == u"Replace", !kept);
        if (journal == u"General") QCOMPARE(GenEntry::existing()->editFlag, !kept);
    }

    // Re-opened and replaced untouched, a bank item leaves the journal as it was: a row
    // with both a check and a deposit keeps both, a cleared one keeps its mark.
    void bankItemRoundTrip_data() {
        QTest::addColumn<QString>("checks");
        QTest::addColumn<QString>("deposits");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QString>("street");
        QTest::newRow("check") << "900.00"
                               << "" << false << "9 Elm St";
        QTest::newRow("deposit") << ""
                                 << "1250.50" << false << "";
        QTest::newRow("check and deposit") << "40.00"
                                           << "15.00" << false << "";
        QTest::newRow("cleared deposit") << ""
                                         << "300.00" << true << "";
    }
    void bankItemRoundTrip() {
        QFETCH(QString, checks);
        QFETCH(QString, deposits);
        QFETCH(bool, cleared);
        QFETCH(QString, street);
        // This row and "After" stand on either side of the edited one, so a replaced item put back
        // at another place changes the snapshot.
        addBankRow("3/1/2026", "Before", "1000", "6100", "5.00", "", "Rent Expense");
        addBankRow("3/5/2026", "Landlord", "1001", "6100", checks, deposits, "Rent Expense", street,
                   street.isEmpty() ? QString() : QStringLiteral("Oldtown"), cleared);
        addBankRow("3/9/2026", "After", "1002", "4010", "", "7.00", "Sales");
        LedgerWindow* main = LedgerWindow::instance();
        // A job set straight into the cell, to show that it too comes through the round trip.
        main->Cash->setCell(1, JnlBox::Memo, QStringLiteral("J7"));
        const QStringList before = journalRows(QStringLiteral("Cash"));
        main->Cash->setListIndex(1);
        main->editTransaction(main->Cash, 1);
        EntryWindow* w = EntryWindow::existing();
        QVERIFY(w);
        QCOMPARE(w->CheckAmt->text(), checks);
        QCOMPARE(w->DepAmt->text(), deposits);
        // A cleared item may be re-opened and replaced, but its Delete button is disabled.
        QCOMPARE(w->DeleteButton->isEnabled(), !cleared);
        // The window holds row 1, so Enter replaces that row instead of adding a fourth.
        w->EnterButton_Pressed();
        QCOMPARE(journalRows(QStringLiteral("Cash")), before);
    }

    // A general entry re-opened and replaced untouched stays where it was, byte for byte;
    // its job is the first one its rows name.
    void generalEntryRoundTrip() {
        LedgerWindow* main = LedgerWindow::instance();
        addGeneralRow("3/1/2026", "Before", "1", "101", "1.00", "", "General", "Cash");
        addGeneralRow("3/1/2026", "Before", "1", "4010", "", "1.00", "General", "Sales");
        // The entry under test fills rows 2 to 4 and balances, 40.00 and 60.00 against 100.00. The
        // entries around it show whether it keeps its place.
        addGeneralRow("3/5/2026", "Paint", "7", "5100", "40.00", "", "Adjusting", "Supplies");
        addGeneralRow("3/5/2026", "Rent", "7", "6100", "60.00", "", "Adjusting", "Rent Expense");
        addGeneralRow("3/5/2026", "Paid", "7", "101", "", "100.00", "Adjusting", "Cash");
        addGeneralRow("3/6/2026", "After", "8", "101", "2.00", "", "General", "Cash");
        addGeneralRow("3/6/2026", "After", "8", "4010", "", "2.00", "General", "Sales");
        // Row 2 gets no job, row 3 gets J3 and row 4 gets J4. The first job named is thus J3, and
        // it is not on the entry's first row.
        for (int r = 2; r < 5; ++r)
            main->General->setCell(r, JnlBox::Memo, r == 2 ? QString() : QStringLiteral("J%1").arg(r));
        const QStringList before = journalRows(QStringLiteral("General"));
        // Row 3 is the middle of the entry; editing any one row has to bring in all three.
        main->editTransaction(main->General, 3);
        GenEntry* g = GenEntry::existing();
        QVERIFY(g);
        QCOMPARE(g->Entry->rowCount(), 3);
        QCOMPARE(g->JobRef->text(), QStringLiteral("J3"));
        // Filling the window from the journal must not count as a change, or later edits would ask
        // about work nobody did.
        QVERIFY(!g->Changed);
        g->PostButton_Pressed();
        // Posted again, the entry's one job goes on its income and expense rows.
        QStringList expected = before;
        // Row 2 gains J3, row 3 keeps it, and row 4, on the cash account, loses its J4. Splitting
        // keeps empty cells, so the Memo index still points at the right column.
        for (int r = 2; r < 5; ++r) {
            QStringList cells = expected[r].split(u'|');
            // Only income and expense rows carry a job.
            cells[JnlBox::Memo] = r < 4 ? QStringLiteral("J3") : QString();
            expected[r] = cells.join(u'|');
        }
        QCOMPARE(journalRows(QStringLiteral("General")), expected);
    }

    // The case where nothing at all may change: the one job already sits on the entry's only
    // expense row, so posting again puts it back just there. The amounts have cents, which must
    // survive as well.
    void generalEntryRoundTripUnchanged() {
        LedgerWindow* main = LedgerWindow::instance();
        addGeneralRow("3/1/2026", "Before", "1", "101", "1.00", "", "General", "Cash");
        addGeneralRow("3/1/2026", "Before", "1", "4010", "", "1.00", "General", "Sales");
        addGeneralRow("3/5/2026", "Paint", "7", "5100", "40.25", "", "General", "Supplies");
        addGeneralRow("3/5/2026", "Paid", "7", "101", "", "40.25", "General", "Cash");
        addGeneralRow("3/6/2026", "After", "8", "101", "2.00", "", "General", "Cash");
        addGeneralRow("3/6/2026", "After", "8", "4010", "", "2.00", "General", "Sales");
        main->General->setCell(2, JnlBox::Memo, QStringLiteral("Job 5"));
        const QStringList before = journalRows(QStringLiteral("General"));
        // Row 2 is the first row of the entry, where the test above starts from a middle one.
        main->editTransaction(main->General, 2);
        GenEntry* g = GenEntry::existing();
        QVERIFY(g);
        g->PostButton_Pressed();
        QCOMPARE(journalRows(QStringLiteral("General")), before);
    }
};

KESTOL_TEST(ReeditTest)
#include "ReeditTest.moc"
