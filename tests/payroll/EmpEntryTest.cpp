/*
 * Drives the employee window together with the pay entry window through Qt Test and checks what
 * reaches the book. A test opens the employee window blank or on a stored record, fills its
 * fields, and then calls Enter, Delete, Cancel or close. It compares the result with the book's
 * rows, the book's Changed flag, the pay entry's fields or its employee menu. The windows and the
 * ledger are shared instances, so init gives each test a fresh book and cleanup closes the
 * windows. A notice runs modally inside the call that raises it, so its answer has to be queued
 * before that call.
 */
#include "PayrollFixture.h"

#include "book/Employee.h"
#include "book/Money.h"
#include "book/PaycheckAdvice.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "payroll/EmpEntry.h"
#include "payroll/PayEntry.h"
#include "payroll/Personnel.h"
#include "support/Harness.h"
#include "ui/ListBox.h"
#include "ui/RadioButtonClass.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace payrolltest;

namespace {
// The book is looked up on each call and not kept, so a test reads the one the ledger window holds
// at that moment.
Book& book() {
    return LedgerWindow::instance()->book();
}

// The employee window of a new employee, as the pay entry's "New..." opens it.
EmpEntry* newEmployee() {
    // The returned window is not used. The call makes sure the pay entry is there first, since
    // Enter in the employee window hands the finished record to it.
    PayEntry::instance();
    EmpEntry* w = EmpEntry::instance();
    showInFront(w);
    return w;
}

// The employee window opened on a stored record, as choosing its name does.
EmpEntry* storedEmployee(const QString& name) {
    // The name is found whatever its case, so "ann lee" opens the record of Ann Lee. With a name
    // no record carries, no window opens, so call this for stored names.
    PayEntry::instance()->getEmployeeData(name);
    return EmpEntry::existing();
}

// Sends the focus-out event straight to the field, so its leaving code runs even when the window
// is not active. sendEvent delivers before it returns, so the caller can check the result on the
// next line, and the event can live on the stack.
void leave(QLineEdit* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// Runs the list's opening handler by hand before reading the menu, so that the names reflect the
// book as it is now. The result starts with "New...", followed by the employees.
QStringList menuNames() {
    PayEntry* pay = PayEntry::instance();
    pay->EmployeeList_Opening();
    QStringList names;
    for (QAction* a : pay->EmployeeList->menu()->actions())
        names.append(a->text());
    return names;
}
} // namespace

// Qt Test runs each private slot as a test, with init before it and cleanup after it. A slot whose
// name ends in _data fills the table for the slot of the same name, which then runs once per row.
class EmpEntryTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The preferences are set again for each test because Personnel is shared and newWindowIsBlank
    // clears them.
    void init() {
        freshBook({{"216", "Wages Payable"}});
        Personnel::instance()->PayPrefs = Prefs;
    }
    // An answer still queued means that a notice the test expected never opened, so the count must
    // be back at zero. A test that expects silence has to clear its unused answer itself.
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        closePayrollWindows();
    }

    void newWindowIsBlank() {
        EmpEntry* w = newEmployee();
        QCOMPARE(w->windowTitle(), QStringLiteral("Employee Entry"));
        QCOMPARE(w->EnterButton->text(), QStringLiteral("Enter"));
        QVERIFY(!w->DeleteButton->isEnabled());
        // The flag is false from the start, yet closing the untouched window raises no question.
        // The discard question also depends on the user having typed something.
        QVERIFY(!w->okToClose);
        QCOMPARE(w->currName, QString());
        QCOMPARE(w->otRate->text(), QStringLiteral("1.5"));
        QVERIFY(!w->RadioButton1->isChecked() && !w->RadioButton2->isChecked() &&
                !w->RadioButton3->isChecked());
        QVERIFY(!w->FamilyStatus->isChecked());
        QVERIFY(!w->FamilyBtn->isEnabled());
        // The index is -1 while no family choice applies. The other tests show 0 for a stored "18"
        // and 1 for a stored "21".
        QCOMPARE(w->familyIndex(), -1);
        w->close();
        // The overtime factor comes from the payroll preferences: 1.5 with those init sets, and
        // empty with none. The first window is closed beforehand so that the next one is filled
        // from the cleared preferences.
        Personnel::instance()->PayPrefs.clear();
        QCOMPARE(newEmployee()->otRate->text(), QString());
    }

    // Each pair is a field and the one Return should lead to. The last pair goes from Hotline back
    // to Name, so the chain is a ring.
    void returnMovesAlongTheChain() {
        EmpEntry* w = newEmployee();
        const QList<std::pair<QLineEdit*, QLineEdit*>> chain{{w->Name, w->Address},
                                                             {w->Address, w->City},
                                                             {w->City, w->Phone},
                                                             {w->Phone, w->Hire},
                                                             {w->Hire, w->Rate},
                                                             {w->Rate, w->otRate},
                                                             {w->otRate, w->SSN},
                                                             {w->SSN, w->Dependents},
                                                             {w->Dependents, w->Exemptions},
                                                             {w->Exemptions, w->OtherIncome},
                                                             {w->OtherIncome, w->Deductions},
                                                             {w->Deductions, w->AddlWH},
                                                             {w->AddlWH, w->Emergency},
                                                             {w->Emergency, w->Hotline},
                                                             {w->Hotline, w->Name}};
        for (const auto& [from, to] : chain) {
            from->setFocus();
            QTest::keyClick(from, Qt::Key_Return);
            // The window's own focusWidget is asked, not the application's, because it names the
            // child that last took the focus even while the window is not the active one.
            QCOMPARE(w->focusWidget(), to);
        }
        // Enter on the keypad does the same.
        w->Name->setFocus();
        // Qt reports the two keys under different codes, so a handler that looked for Key_Return
        // alone would miss this one.
        QTest::keyClick(w->Name, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(w->focusWidget(), w->Address);
    }

    // The amounts are dollars and cents; the pay rate keeps four decimals, as it does when
    // the field is left by Tab. Return goes on to the next field and says nothing: text
    // that is no number stays as typed, for Enter to refuse.
    void returnReformatsAmounts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("rateShown");
        QTest::newRow("whole") << "15"
                               << "15.00"
                               << "15.00";
        // As dollars and cents 15.456 rounds to 15.46, while the rate has room for the third
        // decimal and keeps it. The row above shows that a whole rate is still padded to two
        // decimals.
        QTest::newRow("third decimal") << "15.456"
                                       << "15.46"
                                       << "15.456";
        // 15.45678 is kept as 15.4568 (half away from zero at the fourth decimal).
        QTest::newRow("fifth decimal") << "15.45678"
                                       << "15.46"
                                       << "15.4568";
        QTest::newRow("letters") << "abc"
                                 << "abc"
                                 << "abc";
        // A comma counts as grouping only before a full group of three digits. Here one digit
        // follows it, so the text is no number and is not turned into 15.50 or 155.
        QTest::newRow("a comma for a point") << "15,5"
                                             << "15,5"
                                             << "15,5";
        // Three digits do follow this comma, but the group before it is zero, so the text is left
        // alone and not read as 500.
        QTest::newRow("a first group of zeros") << "0,500"
                                                << "0,500"
                                                << "0,500";
        QTest::newRow("empty stays") << ""
                                     << ""
                                     << "";
    }
    void returnReformatsAmounts() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, rateShown);
        EmpEntry* w = newEmployee();
        const QList<QLineEdit*> fields{w->Rate, w->OtherIncome, w->Deductions, w->AddlWH};
        // Runs parallel to the fields list: entry i is where Return in field i must put the focus.
        // The two lists have to be changed together.
        const QList<QLineEdit*> next{w->otRate, w->Deductions, w->AddlWH, w->Emergency};
        QStringList said;
        // Queued in case a notice does open, so that it would be answered and recorded and would
        // not leave the test waiting.
        answerRecording(QStringLiteral("OKButton"), &said);
        for (int i = 0; i < fields.size(); ++i) {
            QLineEdit* f = fields.at(i);
            f->setFocus();
            f->setText(typed);
            QTest::keyClick(f, Qt::Key_Return);
            QCOMPARE(w->focusWidget(), next.at(i));
            QCOMPARE(f->text(), f == w->Rate ? rateShown : shown);
        }
        // The one answer is still waiting, which proves that none of the four Returns opened a
        // notice. It is then cleared, or cleanup would fail on it.
        QCOMPARE(pendingModalActions(), 1);
        clearModalActions();
        QVERIFY(said.isEmpty());
        // The overtime factor and the dependents amount keep what was typed.
        w->otRate->setText(QStringLiteral("22.5"));
        QTest::keyClick(w->otRate, Qt::Key_Return);
        QCOMPARE(w->otRate->text(), QStringLiteral("22.5"));
    }

    // Enter pressed while the cursor is still in an amount: the record keeps what is
    // typed, and the pay entry reads it as every typed amount is read.
    void anAmountStillBeingTypedIsReadAtEnter_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("hrRate");
        QTest::addColumn<qint64>("additionalCents");
        QTest::addColumn<qint64>("dependentsCents");
        QTest::newRow("rate, dollar sign") << "Rate"
                                           << "$15.50"
                                           << "15.50" << qint64(0) << qint64(0);
        // The comma is accepted here because three digits follow it, and the pay entry shows the
        // rate without it.
        QTest::newRow("salary, grouping comma") << "Rate"
                                                << "1,250.00"
                                                << "1250.00" << qint64(0) << qint64(0);
        // The rate is not the field under test in this row, so the pay entry shows the 15 that
        // typeComplete entered as 15.00. The typed $12.5 is read as 12.50, which is 1250 cents.
        QTest::newRow("extra withholding, dollar sign") << "AddlWH"
                                                        << "$12.5"
                                                        << "15.00" << qint64(1250) << qint64(0);
        QTest::newRow("dependents, grouping comma") << "Dependents"
                                                    << "2,000"
                                                    << "15.00" << qint64(0) << qint64(200000);
    }
    void anAmountStillBeingTypedIsReadAtEnter() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, hrRate);
        QFETCH(qint64, additionalCents);
        QFETCH(qint64, dependentsCents);
        EmpEntry* w = newEmployee();
        typeComplete(w, QStringLiteral("Ann Lee"));
        showInFront(w);
        // Real focus needs an active window. The wait gives false when its time runs out, so the
        // test stops here and does not go on with a field that never had the focus.
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The field column holds the widget's object name. findChild gives null for a name no line
        // edit carries, hence the check before use.
        auto* f = w->findChild<QLineEdit*>(field);
        QVERIFY(f);
        f->setFocus(Qt::TabFocusReason);
        // Removes what typeComplete put there, so that the field holds the row's text and nothing
        // else.
        f->clear();
        QTest::keyClicks(f, typed);
        // A click that leaves the focus where it is, as a keyboard shortcut does.
        w->EnterButton->click();
        QVERIFY(!EmpEntry::isOpen());
        PayEntry* pay = PayEntry::instance();
        QCOMPARE(pay->hrRate->text(), hrRate);
        QCOMPARE(pay->additionalWH, Money::fromCents(additionalCents));
        QCOMPARE(pay->dependents, Money::fromCents(dependentsCents));
    }

    // Two figures are pre-tax deductions: the record's yearly W-4 figure, which lowers only
    // the federal withholding, and the paycheck's own, taken from one paycheck's pay. The
    // record's caption says it is yearly, and each field's tip and caption's tip says which
    // it is, where it comes from, and names the other.
    void theTwoPreTaxFiguresSayWhichIsWhich() {
        EmpEntry* e = EmpEntry::instance();
        QCOMPARE(e->StaticText15->text(), QStringLiteral("Yearly Deductions:  $"));
        PayEntry* pay = PayEntry::instance();
        // Each entry holds a caption, its field, and the words the shared tip must contain. The
        // last word of each list is the name of the other figure, so renaming either caption means
        // changing the other's tip too.
        const QList<std::tuple<QWidget*, QWidget*, QStringList>> fields{
            {e->StaticText15,
             e->Deductions,
             {"yearly", "W-4", "withholding", "Employee Elected Pre-Tax Deductions"}},
            {pay->ExemptPayLbl, pay->ExemptPay, {"this paycheck", "for each paycheck", "Yearly Deductions"}}};
        for (const auto& [caption, field, says] : fields) {
            QCOMPARE(caption->toolTip(), field->toolTip());
            for (const QString& word : says)
                QVERIFY2(field->toolTip().contains(word), qPrintable(field->objectName() + u' ' + word));
        }
        // A figure typed there that is no amount is refused under the caption's name.
        e->Deductions->setText(QStringLiteral("12abc"));
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        e->EnterButton_Pressed();
        // The rest of the window is blank, yet the first text recorded is about the amount, so
        // unreadable amounts are refused before missing fields are. The notice uses the caption
        // without its colon and dollar sign. value(0) gives an empty string when nothing was said,
        // which fails the comparison without reading past the list.
        QCOMPARE(said.value(0), notAnAmountText(QStringLiteral("Yearly Deductions"), u"12abc"));
        e->okToClose = true;
        e->close();
    }

    void dependentsAndExemptionsExcludeEachOther() {
        EmpEntry* w = newEmployee();
        w->Exemptions->setText(QStringLiteral("2"));
        w->Dependents->setText(QStringLiteral("2000"));
        QTest::keyClick(w->Dependents, Qt::Key_Return);
        QCOMPARE(w->Exemptions->text(), QString());
        // Exemptions is the next field in the chain, but with a dependents amount entered Return
        // skips it, as it has just been emptied.
        QCOMPARE(w->focusWidget(), w->OtherIncome);
        // Setting the text from code does not empty Dependents, which still holds 2000 at this
        // point. It takes the Return on the next line to do that.
        w->Exemptions->setText(QStringLiteral("2"));
        QTest::keyClick(w->Exemptions, Qt::Key_Return);
        QCOMPARE(w->Dependents->text(), QString());
        // Leaving by Tab empties nothing.
        w->Dependents->setText(QStringLiteral("500"));
        leave(w->Dependents);
        QCOMPARE(w->Exemptions->text(), QStringLiteral("2"));
    }

    void enterAddsTheEmployeeAndHandsItOver() {
        // Cleared first so that the check for Changed further down can only be met by what Enter
        // does.
        book().setChanged(false);
        PayEntry* pay = PayEntry::instance();
        // A value that belongs to the paycheck, not to the employee. It must still be there after
        // the new record has been handed over.
        pay->EIC->setText(QStringLiteral("3.00"));
        EmpEntry* w = newEmployee();
        typeComplete(w, QStringLiteral("Ann Lee"));
        w->AddlWH->setText(QStringLiteral("12.5"));
        w->Dependents->setText(QStringLiteral("2000"));
        w->FamilyStatus->setChecked(true);
        // Ticking the box is enough to make a choice: index 1 is then in force, and it is stored
        // as "21" in the row below.
        QCOMPARE(w->familyIndex(), 1);
        w->EnterButton_Pressed();
        QVERIFY(!EmpEntry::isOpen());
        QCOMPARE(book().employees->rowCount(), 1);
        // The rate is stored as typed, 15, and the dependents as 2000, while the extra withholding
        // typed as 12.5 is stored as 12.50. Cells are found by position, so their order is part of
        // what is checked.
        QCOMPARE(book().employees->row(0).cells,
                 (QStringList{"Ann Lee", "12 Elm St", "Dayton, OH 45402", "555-0100", "123-45-6789", "", "M",
                              "3/1/2024", "15", "Bo Lee", "555-0101", "21", "12.50", "NO", "2000", "", ""}));
        QVERIFY(book().Changed);
        QCOMPARE(pay->Employee->text(), QStringLiteral("Ann Lee"));
        QCOMPARE(pay->SSN->text(), QStringLiteral("123-45-6789"));
        QCOMPARE(pay->hrRate->text(), QStringLiteral("15.00"));
        // The pay entry shows the overtime rate in dollars, not the factor: 15.00 times 1.5 is
        // 22.50.
        QCOMPARE(pay->otRate->text(), QStringLiteral("22.50"));
        QCOMPARE(pay->cmRate->text(), QStringLiteral("5.0"));
        QCOMPARE(pay->empStatus, QStringLiteral("M"));
        QCOMPARE(pay->familyStatus, QStringLiteral("21"));
        QCOMPARE(pay->additionalWH, Money::fromCents(1250));
        QCOMPARE(pay->dependents, Money::fromWhole(2000));
        // The paycheck's own fields are the paycheck's.
        QCOMPARE(pay->EIC->text(), QStringLiteral("3.00"));
        QCOMPARE(pay->ExemptPay->text(), QString());
        QCOMPARE(menuNames(), (QStringList{"New...", "Ann Lee"}));
    }

    void refusedEntriesAreSaid_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hotline");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("addlWH");
        QTest::addColumn<QStringList>("notice");
        // Two things are missing here, but the notice names only the name. The recorded texts are
        // compared as a whole list, so the order in which Enter checks the fields matters.
        QTest::newRow("name and emergency phone missing")
            << ""
            << "" << true << "" << QStringList{"This entry is not complete.", "Enter the employee's name."};
        QTest::newRow("only the status")
            << "Cy"
            << "555" << false << ""
            << QStringList{"This entry is not complete.", "Hilite employee's marital status."};
        // The stored name is Bo Chan, so names are compared without regard to case, while the
        // notice quotes the name as it was typed.
        QTest::newRow("a name another employee carries")
            << "BO CHAN"
            << "555" << true << ""
            << QStringList{"This name is already taken.",
                           "Another employee is named \"BO CHAN\". Give each employee a name of their own."};
        QTest::newRow("negative extra withholding")
            << "Cy"
            << "555" << true << "-5"
            << QStringList{"The W-4 amounts cannot be negative.",
                           "Enter the Extra Withholding as zero or more."};
    }
    void refusedEntriesAreSaid() {
        QFETCH(QString, name);
        QFETCH(QString, hotline);
        QFETCH(bool, status);
        QFETCH(QString, addlWH);
        QFETCH(QStringList, notice);
        addEmployee(employee(QStringLiteral("Bo Chan")));
        book().setChanged(false);
        EmpEntry* w = newEmployee();
        typeComplete(w, name);
        w->Hotline->setText(hotline);
        if (!status) {
            // Qt does not let setChecked(false) clear the checked button of an exclusive group.
            // Without this line the status would stay chosen and the row for a missing status
            // would test nothing.
            w->RadioButton2->setAutoExclusive(false);
            w->RadioButton2->setChecked(false);
        }
        w->AddlWH->setText(addlWH);
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        w->EnterButton_Pressed();
        QCOMPARE(said, notice);
        // A refused Enter leaves the window open with the typed text in place, so the user can
        // correct it. The one row in the book is still Bo Chan, and the book is not marked as
        // changed.
        QVERIFY(EmpEntry::isOpen());
        QCOMPARE(w->Name->text(), name);
        QCOMPARE(book().employees->rowCount(), 1);
        QVERIFY(!book().Changed);
    }

    void replacingRenamesTheEmployeeEverywhere() {
        addEmployee(employee(QStringLiteral("Ann Lee")));
        addEmployee(employee(QStringLiteral("Bo Chan")));
        // Three bank rows set the bounds of the renaming: the exact name and its lower-case form
        // must follow, and "Ann Lee Jr", which merely begins with the name, must not.
        addBankRow(QStringLiteral("Ann Lee"));
        addBankRow(QStringLiteral("ann lee"));
        addBankRow(QStringLiteral("Ann Lee Jr"));
        addPaycheck(QStringLiteral("1/5/2024"), QStringLiteral("Ann Lee"), QStringLiteral("101"));
        book().paycheckList << QStringLiteral("1/5/2024;101;Ann Lee");
        EmpEntry* w = storedEmployee(QStringLiteral("ann lee"));
        // currName holds the spelling in the record, not the one asked for. It still names the old
        // employee after the Name field is edited, which tells Enter whose entries to rename.
        QCOMPARE(w->currName, QStringLiteral("Ann Lee"));
        QCOMPARE(w->EnterButton->text(), QStringLiteral("Replace"));
        QVERIFY(w->DeleteButton->isEnabled());
        QVERIFY(w->okToClose);
        w->Name->setText(QStringLiteral("Ann Park"));
        w->EnterButton_Pressed();
        QCOMPARE(book().employees->rowCount(), 2);
        // The record is replaced in its own row: there are still two rows, and the renamed
        // employee is still the first.
        QCOMPARE(book().employees->cell(0, 0), QStringLiteral("Ann Park"));
        JnlBox* cash = LedgerWindow::instance()->Cash;
        QCOMPARE(cash->cell(0, 1), QStringLiteral("Ann Park"));
        QCOMPARE(cash->cell(1, 1), QStringLiteral("Ann Park"));
        QCOMPARE(cash->cell(2, 1), QStringLiteral("Ann Lee Jr"));
        QCOMPARE(book().PayJnl->cell(0, PayCell::Employee), QStringLiteral("Ann Park"));
        // The entry is a text of three parts, date, number and name, split by semicolons. Only the
        // name may change.
        QCOMPARE(book().paycheckList.value(1), QStringLiteral("1/5/2024;101;Ann Park"));
        QCOMPARE(menuNames(), (QStringList{"New...", "Ann Park", "Bo Chan"}));
    }

    void loadingShowsTheRecord() {
        QStringList cells =
            employee(QStringLiteral("Ann Lee"), QStringLiteral("123-45-6789"), QStringLiteral("M"));
        cells[EmpCell::Family] = QStringLiteral("18");
        cells[EmpCell::TwoJobs] = QStringLiteral("YES");
        cells[EmpCell::AddWH] = QStringLiteral("12.50");
        addEmployee(cells);
        // No status button stands for "X", so loading this record must leave all three unchecked.
        QStringList older = employee(QStringLiteral("Cy"), QStringLiteral("1"), QStringLiteral("X"));
        // Keeps cells 0 to 10, ending with the emergency phone, where a row stored by Enter has
        // 17. Loading must treat the cells that are not there as empty and not read past the end.
        older = older.mid(0, 11);
        addEmployee(older);
        EmpEntry* w = storedEmployee(QStringLiteral("Ann Lee"));
        QVERIFY(w->RadioButton2->isChecked() && !w->RadioButton1->isChecked());
        QVERIFY(w->FamilyStatus->isChecked() && w->FamilyBtn->isEnabled());
        QCOMPARE(w->familyIndex(), 0);
        QVERIFY(w->TwoJobs->isChecked());
        QCOMPARE(w->AddlWH->text(), QStringLiteral("12.50"));
        QVERIFY(w->okToClose);
        // The next record leaves nothing of the first.
        w = storedEmployee(QStringLiteral("Cy"));
        // The window was still open on Ann Lee when this record was loaded. An exclusive group
        // keeps its last button unless it is cleared, so without a reset her status would show for
        // Cy, and would go into his record at the next Replace.
        QVERIFY(!w->RadioButton1->isChecked() && !w->RadioButton2->isChecked() &&
                !w->RadioButton3->isChecked());
        QVERIFY(!w->FamilyStatus->isChecked() && !w->FamilyBtn->isEnabled());
        QCOMPARE(w->familyIndex(), -1);
        QVERIFY(!w->TwoJobs->isChecked());
        QCOMPARE(w->AddlWH->text(), QString());
        QCOMPARE(w->currName, QStringLiteral("Cy"));
        // A name no record carries opens nothing.
        w->close();
        PayEntry::instance()->getEmployeeData(QStringLiteral("Nobody"));
        QVERIFY(!EmpEntry::isOpen());
    }

    void deleteRemovesTheLoadedRecord() {
        addEmployee(employee(QStringLiteral("Ann Lee")));
        addEmployee(employee(QStringLiteral("Bo Chan")));
        book().setChanged(false);
        EmpEntry* w = storedEmployee(QStringLiteral("Ann Lee"));
        // The name retyped: the record loaded is the one removed, and no question follows.
        w->Name->setFocus();
        w->Name->selectAll();
        // Typed as key events, so this counts as the user's own edit, and the name chosen is that
        // of the other employee. Deleting by the text in the field would remove Bo Chan.
        QTest::keyClicks(w->Name, QStringLiteral("Bo Chan"));
        leave(w->Name);
        // The flag was true after loading, and the typing has turned it off. Delete still has to
        // close the window without the discard question, for which no answer is queued.
        QVERIFY(!w->okToClose);
        w->DeleteButton_Pressed();
        QVERIFY(!EmpEntry::isOpen());
        QCOMPARE(book().employees->rowCount(), 1);
        QCOMPARE(book().employees->cell(0, 0), QStringLiteral("Bo Chan"));
        QVERIFY(book().Changed);
        QCOMPARE(menuNames(), (QStringList{"New...", "Bo Chan"}));
    }

    void deleteIsRefusedWhileThereArePaychecks() {
        addEmployee(employee(QStringLiteral("Ann Lee")));
        // The paycheck carries the name in capitals and still counts as Ann Lee's. The Name field
        // is changed below to show that the search uses the loaded name, not the text on screen.
        addPaycheck(QStringLiteral("1/5/2024"), QStringLiteral("ANN LEE"), QStringLiteral("101"));
        book().setChanged(false);
        EmpEntry* w = storedEmployee(QStringLiteral("Ann Lee"));
        w->Name->setText(QStringLiteral("Someone Else"));
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        w->DeleteButton_Pressed();
        QCOMPARE(said, (QStringList{"This employee cannot be deleted.",
                                    "This employee has eanings on this payroll."}));
        QCOMPARE(book().employees->rowCount(), 1);
        QVERIFY(!book().Changed);
        // Unlike a refused Enter, a refused Delete closes the window, and the retyped name is
        // dropped with it.
        QVERIFY(!EmpEntry::isOpen());
    }

    void cancelStoresNothingAndAsksNothing() {
        addEmployee(employee(QStringLiteral("Ann Lee")));
        book().setChanged(false);
        EmpEntry* w = storedEmployee(QStringLiteral("Ann Lee"));
        w->Rate->setText(QStringLiteral("99"));
        leave(w->Rate);
        // No answer is queued, so a question here would not be met. The rate of 99 exists only in
        // the window's field, and the stored cell still reads 15.
        w->CancelButton_Pressed();
        QVERIFY(!EmpEntry::isOpen());
        QCOMPARE(book().employees->cell(0, EmpCell::PayRate), QStringLiteral("15"));
        QVERIFY(!book().Changed);
    }

    void closingTypedWorkAsks() {
        EmpEntry* w = newEmployee();
        QTest::keyClicks(w->Name, QStringLiteral("Ann Lee"));
        QStringList asked;
        answerRecording(QStringLiteral("CancelButton"), &asked);
        // Answering with Cancel makes close return false, and the window stays open with its text.
        QVERIFY(!w->close());
        QCOMPARE(asked, (QStringList{"Do you wish to discard this entry?",
                                     "This information will be permanently lost."}));
        QVERIFY(EmpEntry::isOpen());
        QCOMPARE(w->Name->text(), QStringLiteral("Ann Lee"));
        QString caption;
        // The caption is read before the click, because the dialog is on its way out after it. The
        // handler runs inside the close call below, so the local it captures by reference is still
        // alive.
        whenModal([&caption](QWidget* d) {
            caption = childAs<QPushButton>(d, QStringLiteral("OKButton"))->text();
            click(d, QStringLiteral("OKButton"));
        });
        QVERIFY(w->close());
        QCOMPARE(caption, QStringLiteral("OK"));
        QCOMPARE(book().employees->rowCount(), 0);
        // Every field the user typed into counts, left or not; a text the program wrote does
        // not.
        w = newEmployee();
        // No focus-out is sent after the typing, so the question must come from the edit itself
        // and not from code that runs when a field is left.
        QTest::keyClicks(w->AddlWH, QStringLiteral("5"));
        asked.clear();
        answerRecording(QStringLiteral("CancelButton"), &asked);
        QVERIFY(!w->close());
        QCOMPARE(asked.value(0), QStringLiteral("Do you wish to discard this entry?"));
        answerNext(QStringLiteral("OKButton"));
        QVERIFY(w->close());
        w = newEmployee();
        // setText does not count as the user's edit in a QLineEdit. The window therefore closes
        // although the field is filled and no answer is queued.
        w->Name->setText(QStringLiteral("Ann Lee"));
        QVERIFY(w->close());
    }

    void menuCommandsAndEnabling() {
        EmpEntry* w = newEmployee();
        // The names must match the menu items' names exactly. The item is passed as the message,
        // so a failure says which command has no handler.
        for (const char* item :
             {"FileSave", "FileSaveAs", "FilePrint", "FilePageSetup", "FileClose", "PayrollEmployees"})
            QVERIFY2(w->hasMenuHandler(QString::fromLatin1(item)), item);
        QVERIFY(w->handleMenu(QStringLiteral("FileClose")));
        QVERIFY(!EmpEntry::isOpen());
    }

    void informationPagePrints() {
        TempAppData data;
        // The entity's data is one text split by tabs. The page prints the part before the first
        // tab and, as the last check shows, leaves out the part after it.
        LedgerWindow::instance()->entityData = QStringLiteral("Kestol Trading\t1 Main St");
        EmpEntry* w = newEmployee();
        typeComplete(w, QStringLiteral("Ann Lee"));
        // Set up before printing starts so that the page goes to this file. It is declared after
        // the temporary folder and so is destroyed before it.
        PdfTarget pdf(data.path(QStringLiteral("employee.pdf")));
        QVERIFY(w->printEmployee());
        QCOMPARE(pdf.pageCount(), 1);
        const QString text = pdf.text();
        for (const char* shown : {"Kestol Trading", "Employee Information Page", "Name:", "Ann Lee",
                                  "Date of Hire:", "3/1/2024", "123-45-6789", "Status:"})
            QVERIFY2(text.contains(QString::fromLatin1(shown)), shown);
        QVERIFY(!text.contains(QStringLiteral("1 Main St")));
    }

    // A blank record is no employee's page: Print says so and prints nothing.
    void blankRecordPrintsNothing() {
        TempAppData data;
        EmpEntry* w = newEmployee();
        PrintDialogStub printer;
        PdfTarget pdf(data.path(QStringLiteral("employee.pdf")));
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        QVERIFY(!w->printEmployee());
        QCOMPARE(said, (QStringList{"There is no employee information to print.",
                                    "Enter the employee's name and record, then print again."}));
        // The refusal comes before the print dialog, which is never shown, and no file is created,
        // so printing had not begun.
        QCOMPARE(printer.shown, 0);
        QVERIFY(!QFile::exists(pdf.path()));
    }
};

// The class uses Q_OBJECT inside a .cpp, so moc's output has to be included after the class, as on
// the next line. Without it the meta-object would be undefined at link time.
KESTOL_TEST(EmpEntryTest)
#include "EmpEntryTest.moc"
