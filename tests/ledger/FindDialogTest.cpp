/*
 * Types into the find dialog's box and checks the proposals, the state of the Find button and the
 * row a search ends on. Tests of the whole command go through the Edit menu, which waits for the
 * dialog, so their steps run inside a whenModal action; the others use openDialog and work on the
 * dialog directly. Journals are filled and shown before the dialog opens, because the proposals
 * come from the journal shown.
 */
#include "CommandsFixture.h"

#include "ledger/FindDialog.h"
#include "support/FormChecks.h"
#include "ui/dialogs/Notices.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

namespace {

// Keeps the order of the rows, so comparing the result also checks how the proposals are sorted.
QStringList dropDown(const QComboBox* box) {
    QStringList rows;
    for (int i = 0; i < box->count(); ++i)
        rows.append(box->itemText(i));
    return rows;
}

// Picks a drop-down row as the user does: the list opened, the row chosen, Return.
void pick(QComboBox* box, int row) {
    // Return in the open list counts as a choice by the user. Setting the box's current index from
    // code would not send Qt's activated signal.
    box->showPopup();
    QAbstractItemView* list = box->view();
    list->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);
}

// The memo goes into the eleventh cell. value() gives an empty string for a part that is absent,
// so a row may be short. Each row also gets "Rent" as its account name, whatever its description.
void fill(JnlBox* list, const QStringList& rows) {
    // "description|ref|memo"
    for (const QString& row : rows) {
        const QStringList f = row.split(u'|');
        addJournalRow(list, {"3/1/2024", f.value(0), f.value(1), "6100", "5.00", "", list->objectName(),
                             "Rent", "", "", f.value(2)});
    }
}

// A fresh dialog shown as Edit > Find shows it, without waiting for it.
FindDialog* openDialog() {
    FindDialog* d = FindDialog::instance();
    d->show();
    return d;
}

} // namespace

class FindDialogTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { freshCommandsWindow(); }
    // Several tests end with the dialog still open; it is closed here so that the next one starts
    // with an empty box and the default field.
    void cleanup() {
        clearModalActions();
        if (FindDialog* d = FindDialog::existing()) d->close();
        if (FindMessage* m = FindMessage::existing()) m->close();
        spin();
    }

    // In each journal: a few letters typed, the proposals the drop-down offers, a
    // proposal picked (or the value typed whole), Find, and the row found.
    void findByTypeAhead_data() {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("rows"); // "description|ref|memo"; payroll "employee|ref"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // the box's text after typing
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<int>("picked"); // the drop-down row picked; -1 for none
        QTest::addColumn<QString>("searched");
        QTest::addColumn<int>("found");

        // "off" is shown as "Off" and brings up both Office values, sorted. Row 1 of the drop-down
        // is "Office supplies", which stands in journal row 7.
        QTest::newRow("bank: a proposal picked")
            << "Cash"
            << "Description" << QStringList{"Deposit|1|", "Fees|2|", "Office rent|3|", "Misc|4|",
                                            "Fees|5|",    "Misc|6|", "Tax|7|",         "Office supplies|8|"}
            << "off"
            << "Off" << QStringList{"Office rent", "Office supplies"} << 1 << "Office supplies" << 7;
        // "Office supplies" occurs twice but is offered once. Find wants the whole value, so it
        // passes row 0, which merely begins with "Office", and stops at row 1.
        QTest::newRow("bank: an exact value typed finds its own row")
            << "Cash"
            << "Description" << QStringList{"Office supplies|1|", "Office|2|", "Office supplies|3|"}
            << "office"
            << "Office" << QStringList{"Office", "Office supplies"} << -1 << "Office" << 1;
        // The picked "job 7" gets its first letter raised in the box, yet "Job 7" still finds the
        // lower-case memo in row 1, so the search ignores case. The empty memo of the third row is
        // not offered.
        QTest::newRow("general: a lower-case memo")
            << "General"
            << "Memo/Job#" << QStringList{"Rent|J1|Job 12", "Fees|J2|job 7", "Rent|J3|"} << "j"
            << "J" << QStringList{"Job 12", "job 7"} << 1 << "Job 7" << 1;
        // An item line is offered without the two parts after its hyphens. Typing on into those
        // parts, as "widget-2" does, still brings up the item alone.
        QTest::newRow("invoices: the item of item lines")
            << "Sales"
            << "Description" << QStringList{"Acme Inc|101|", "Widget-2-5.00|101|", "Widget-1-5.00|102|"}
            << "widget-2"
            << "Widget-2" << QStringList{"Widget"} << 0 << "Widget" << 1;
        // R10 is offered but is no match for R1: the search passes row 1 and stops at row 2.
        QTest::newRow("receipts: references")
            << "Retail"
            << "Reference" << QStringList{"Soap-1-3.00|R2|", "Soap-1-3.00|R10|", "Soap-1-3.00|R1|"} << "r1"
            << "R1" << QStringList{"R1", "R10"} << 0 << "R1" << 2;
        // Nothing is picked, so the typed text itself is searched. The item of row 0 is "Bolts
        // long", which leaves row 1 as the match.
        QTest::newRow("purchases: an item typed whole")
            << "Purchases"
            << "Description" << QStringList{"Bolts long-2-1.00|P1|", "Bolts-10-0.25|P2|"} << "Bolts"
            << "Bolts" << QStringList{"Bolts", "Bolts long"} << -1 << "Bolts" << 1;
        QTest::newRow("folios: the item")
            << "Folios"
            << "Description" << QStringList{"Acme Inc|F1|", "Time-1-40.00|F1|"} << "t"
            << "T" << QStringList{"Time"} << 0 << "Time" << 1;
        // "Smi" brings up both names; the longer one is picked, and the search must not stop at
        // Smith in row 0.
        QTest::newRow("payroll: the employee")
            << "PayJnl"
            << "Description" << QStringList{"Smith|2201", "Adams|2202", "Smithers|2203"} << "smi"
            << "Smi" << QStringList{"Smith", "Smithers"} << 1 << "Smithers" << 2;
        // A digit has no capital, so the typed text stays as it is.
        QTest::newRow("payroll: references")
            << "PayJnl"
            << "Reference" << QStringList{"Smith|2201", "Adams|2202", "Smithers|2203"} << "2202"
            << "2202" << QStringList{"2202"} << -1 << "2202" << 1;
    }
    void findByTypeAhead() {
        QFETCH(QString, journal);
        QFETCH(QString, field);
        QFETCH(QStringList, rows);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, offered);
        QFETCH(int, picked);
        QFETCH(QString, searched);
        QFETCH(int, found);
        LedgerWindow* w = LedgerWindow::instance();
        // The journal column holds the list's object name, the same name showList looks up in its
        // order of rows.
        ListBox* list = w->findChild<ListBox*>(journal);
        // Payroll rows have their own cells and are added through addPayRow; the cast to JnlBox
        // below is for the other journals.
        if (journal == u"PayJnl")
            for (const QString& row : rows)
                addPayRow(w, "3/15/2024", row.section(u'|', 0, 0), row.section(u'|', 1, 1), "101");
        else
            fill(static_cast<JnlBox*>(list), rows);
        showList(w, journal);

        // The action fills these and the checks come after the command. A failed check inside the
        // action would return from the lambda alone and leave the dialog open, with the command
        // still waiting.
        QString boxText, findText;
        QStringList rowsOffered;
        bool findOn = false;
        whenModal([&](QWidget* d) {
            auto* dialog = static_cast<FindDialog*>(d);
            // First the field, then the typing, since a change of field empties the box.
            childAs<QRadioButton>(dialog, field)->click();
            QTest::keyClicks(dialog->ComboBox1->lineEdit(), typed);
            boxText = dialog->ComboBox1->currentText();
            rowsOffered = dropDown(dialog->ComboBox1);
            // Read before a row is picked, so it shows that typing alone turns Find on.
            findOn = dialog->FindButton->isEnabled();
            if (picked >= 0) pick(dialog->ComboBox1, picked);
            // Read after the pick, so it holds the picked value where there is one and the typed
            // text otherwise.
            findText = dialog->FindText;
            // Return in the box presses Find, which ends the dialog and lets the command search.
            QTest::keyClick(dialog->ComboBox1->lineEdit(), Qt::Key_Return);
        });
        QVERIFY(w->handleMenu(QStringLiteral("EditFind")));
        QCOMPARE(boxText, shown);
        QCOMPARE(rowsOffered, offered);
        QVERIFY(findOn);
        QCOMPARE(findText, searched);
        QCOMPARE(w->FindText, searched);
        QCOMPARE(w->FindField, field);
        QCOMPARE(list->listIndex(), found);
        QVERIFY(!FindMessage::existing());
        QVERIFY(!FindDialog::existing());
    }

    void noProposalKeepsTheTypedText() {
        LedgerWindow* w = LedgerWindow::instance();
        fill(w->Cash, {"Office rent|1|"});
        showList(w, QStringLiteral("Cash"));
        FindDialog* d = openDialog();
        // Proposals match from the start of a value, so "rent" does not bring up "Office rent".
        // The account name "Rent" in the same row is not proposed either.
        QTest::keyClicks(d->ComboBox1->lineEdit(), QStringLiteral("rent"));
        QCOMPARE(d->ComboBox1->currentText(), QStringLiteral("Rent"));
        QCOMPARE(d->ComboBox1->count(), 0);
        QCOMPARE(d->FindText, QStringLiteral("Rent"));
        QVERIFY(d->FindButton->isEnabled());
    }

    // The first letter is raised as it is typed; the caret stays where the user types.
    void firstLetterRaisedWhereverTyped() {
        FindDialog* d = openDialog();
        QLineEdit* edit = d->ComboBox1->lineEdit();
        QTest::keyClick(edit, Qt::Key_O);
        QCOMPARE(edit->text(), QStringLiteral("O"));
        QCOMPARE(edit->cursorPosition(), 1);
        QTest::keyClicks(edit, QStringLiteral("ffice"));
        QCOMPARE(edit->text(), QStringLiteral("Office"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("rent"));
        QTest::keyClick(edit, Qt::Key_Home);
        // Typed in front of "Rent", whose own capital stays. If raising the "o" sent the caret to
        // the end, the text would become "ORentffice "; a caret at 7 is just after the six letters
        // and the space.
        QTest::keyClicks(edit, QStringLiteral("office "));
        QCOMPARE(edit->text(), QStringLiteral("Office Rent"));
        QCOMPARE(edit->cursorPosition(), 7);
        QCOMPARE(d->FindText, QStringLiteral("Office Rent"));
    }

    // A change of field empties the box and disables Find; so does emptying it by hand.
    void changeOfFieldEmptiesTheBox() {
        LedgerWindow* w = LedgerWindow::instance();
        fill(w->Cash, {"Rent|R1|", "Rates|R2|"});
        showList(w, QStringLiteral("Cash"));
        FindDialog* d = openDialog();
        QCOMPARE(d->FindField, QStringLiteral("Description"));
        QVERIFY(!d->FindButton->isEnabled());
        QTest::keyClicks(d->ComboBox1->lineEdit(), QStringLiteral("r"));
        // Sorted by value: Rates comes first although Rent was added first.
        QCOMPARE(dropDown(d->ComboBox1), (QStringList{"Rates", "Rent"}));
        QVERIFY(d->FindButton->isEnabled());
        childAs<QRadioButton>(d, QStringLiteral("Reference"))->click();
        QCOMPARE(d->FindField, QStringLiteral("Reference"));
        QCOMPARE(d->ComboBox1->currentText(), QString());
        QCOMPARE(d->ComboBox1->count(), 0);
        QVERIFY(!d->FindButton->isEnabled());
        // The same letter now brings up references, so the proposals follow the field chosen.
        QTest::keyClicks(d->ComboBox1->lineEdit(), QStringLiteral("r"));
        QCOMPARE(dropDown(d->ComboBox1), (QStringList{"R1", "R2"}));
        // Emptied by hand: nothing is left to look for.
        QTest::keyClick(d->ComboBox1->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(d->ComboBox1->count(), 0);
        QCOMPARE(d->FindText, QString());
        QVERIFY(!d->FindButton->isEnabled());
        // Return does nothing while Find is off; Escape cancels.
        QTest::keyClick(d->ComboBox1->lineEdit(), Qt::Key_Return);
        QVERIFY(d->isVisible());
        // ButtonPressed stays empty until the dialog is really answered, which shows that Return
        // was not taken as Find or Cancel.
        QCOMPARE(d->ButtonPressed, QString());
        QTest::keyClick(d->ComboBox1->lineEdit(), Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        QCOMPARE(d->ButtonPressed, QStringLiteral("Cancel"));
    }

    void payrollHasNoMemoField() {
        LedgerWindow* w = LedgerWindow::instance();
        showList(w, QStringLiteral("PayJnl"));
        FindDialog* d = openDialog();
        QVERIFY(!childAs<QRadioButton>(d, QStringLiteral("Memo/Job#"))->isEnabled());
        d->close();
        showList(w, QStringLiteral("Cash"));
        // The dialog is asked for again after the switch of journal, not reused, so its fields are
        // set up for Cash.
        d = openDialog();
        QVERIFY(childAs<QRadioButton>(d, QStringLiteral("Memo/Job#"))->isEnabled());
    }

    // Every caption shows whole, and the drop-down is as wide as its longest row, at the
    // default text size and the largest.
    void everythingShowsWhole_data() {
        QTest::addColumn<int>("points"); // the screen's text size; 0 for the default
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 16;
    }
    void everythingShowsWhole() {
        QFETCH(int, points);
        // Set before the dialog is built and held to the end of the test, so that the layout is
        // made and measured at this text size.
        const ScreenTextSize size(points);
        LedgerWindow* w = LedgerWindow::instance();
        const QString longest = QStringLiteral("Northwestern Industrial Supply Company of the Pacific Coast");
        // Both names begin with "n", so one letter puts the longest and a short one into the
        // drop-down.
        fill(w->Cash, {longest + QStringLiteral("|1|"), "North|2|"});
        showList(w, QStringLiteral("Cash"));
        FindDialog* d = openDialog();
        QTest::keyClicks(d->ComboBox1->lineEdit(), QStringLiteral("n"));
        // The box is as tall as its text needs; its rows show in the drop-down, which is
        // as wide as the longest.
        QStringList cut = cutTexts(d, {d->ComboBox1});
        if (d->ComboBox1->sizeHint().height() > d->ComboBox1->height())
            cut.append(QStringLiteral("ComboBox1"));
        // Measured in the drop-down's own font, which is the one its rows are drawn in.
        const int widest = d->ComboBox1->view()->fontMetrics().horizontalAdvance(longest);
        if (d->ComboBox1->view()->minimumWidth() < widest) cut.append(QStringLiteral("drop-down"));
        // Closed before the verdict, with every finding collected in cut, so that one failure
        // names all the captions and controls that are too small.
        d->close();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u',')));
    }
};

KESTOL_TEST(FindDialogTest)
#include "FindDialogTest.moc"
