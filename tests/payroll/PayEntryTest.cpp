/*
 * Exercises the pay entry window from opening to closing: the proposed reference, the earnings,
 * the withholding worked out when the Deductions page opens, the choice of an employee and the
 * buttons and menus. init() sets up the book before each row. Most tests then open the window
 * through newPaycheck(), load Ann Lee with fillEmployee or the employee menu, set fields and leave
 * them, and read the figures back from the controls. Opening the Deductions page is what starts
 * the withholding, so the order of page turns and typing decides the expected figures. Modal
 * questions get their answers queued beforehand, and cleanup() checks that none is left.
 */
#include "PayrollFixture.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "book/DateText.h"
#include "book/Employee.h"
#include "book/Paycheck.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "payroll/EmpEntry.h"
#include "payroll/PayEntry.h"
#include "payroll/PayPrefsWindow.h"
#include "payroll/Personnel.h"
#include "support/Harness.h"
#include "support/WithholdingTables.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Questions.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

// The pay entry window on the figures of support/WithholdingTables.h (table T, weekly,
// social security 6.2 %, Medicare 1.45 %). Every expected figure is worked by hand.

using namespace payrolltest;

namespace {
LedgerWindow* mainWindow() {
    return LedgerWindow::instance();
}

// A new paycheck as Entry > Payroll opens it, the window in front.
PayEntry* newPaycheck() {
    mainWindow()->payrollForm();
    PayEntry* pay = PayEntry::existing();
    // Returns null when the window does not become active in time. The focus and key tests need an
    // active window, so the wait belongs here and not in each of them.
    if (pay && !QTest::qWaitForWindowActive(pay)) return nullptr;
    return pay;
}

// Sends only the loss of focus, and the field's handler has run by the time this returns. The
// focus stays where it was, so tests about moving between fields press keys instead.
void leave(QLineEdit* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

void addCashRow(const QString& ref) {
    // Only the third cell, the reference, matters to these tests; the other cells are the same in
    // each row.
    mainWindow()->Cash->addRow({"1/5/2024", "Payee", ref, "6000", "5.00", "", "Bank", "Expense"});
}

// Ann Lee paid 15.00 an hour, 22.50 overtime, 5 % commission, single, two jobs unticked.
void choosingAnnLee(PayEntry* pay) {
    // Goes straight to row 0 of the staff list, past the employee menu and the question it may
    // ask.
    pay->fillEmployee(Personnel::instance()->Data, 0, Personnel::instance()->PayPrefs);
}

// The two text lines of a question, main line first, read while the dialog is still open.
QStringList dialogLines(QWidget* d) {
    return {labelText(d, QStringLiteral("StaticText1")), labelText(d, QStringLiteral("StaticText2"))};
}
} // namespace

// Qt Test calls init() before and cleanup() after each data row, so a row never sees the book or
// the windows of the one before. A test that needs another book replaces the one from init()
// itself.
class PayEntryTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { payEntryBook(); }
    // The count comes first: a queued answer that nothing used means a question failed to appear.
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        closePayrollWindows();
    }

    // ------------------------------------------------------------ the form

    void aNewWindowStartsEmptyOnEarnings() {
        // instance() creates the window without showing it, unlike payrollForm() in newPaycheck(),
        // so the starting state can be read before anything has opened it.
        PayEntry* pay = PayEntry::instance();
        QVERIFY(!pay->isVisible());
        QCOMPARE(pay->windowTitle(), QStringLiteral("Payroll Entry"));
        QCOMPARE(pay->EnterButton->text(), QStringLiteral("Enter"));
        QVERIFY(!pay->EnterButton->isEnabled());
        QVERIFY(!pay->DeleteButton->isEnabled());
        QVERIFY(pay->PrintButton->isEnabled());
        QVERIFY(pay->ReplaceButton->isHidden());
        QCOMPARE(pay->TabPanel1->currentIndex(), 0);
        QCOMPARE(pay->TabPanel1->tabText(1), QStringLiteral("Deductions"));
        // isVisible() would be false for both fields while the window is hidden. isVisibleTo()
        // tells whether they would show with it, and so which page is in front.
        QVERIFY(pay->Regular->isVisibleTo(pay) && !pay->Federal->isVisibleTo(pay));
        // Compares the whole record with an empty one, so a value left in any part of it fails the
        // test without being listed here.
        QCOMPARE(pay->paycheck(), Paycheck());
        // The layout has its final size only on a window that is on screen, so the size is read
        // after this.
        showInFront(pay);
        QVERIFY(QTest::qWaitForWindowExposed(pay));
        QCOMPARE(pay->content()->size(), QSize(494, 410));
        // Every control answers to its name.
        QCOMPARE(pay->findChildren<QLineEdit*>().size(), 18);
        // Other tests find controls by object name, through childAs and findChild, so a control
        // without a name would be out of their reach.
        for (QWidget* w :
             std::initializer_list<QWidget*>{pay->CalBtn, pay->StaticText110, pay->NetLbl, pay->EIC,
                                             pay->EmployeeEdit, pay->TaxablePay, pay->AdvAcct})
            QVERIFY(w && !w->objectName().isEmpty());
    }

    void tabVisitsThePageThenTheHeader() {
        PayEntry* pay = newPaycheck();
        // The nine fields of the earnings page from top to bottom, then the three of the header.
        const QList<QLineEdit*> order{pay->Regular,   pay->Overtime, pay->Sales,     pay->Other1,
                                      pay->OtherPay1, pay->Other2,   pay->OtherPay2, pay->Bonus,
                                      pay->ExemptPay, pay->PayDate,  pay->PayEnd,    pay->Ref};
        pay->Regular->setFocus();
        for (int i = 1; i < order.size(); ++i) {
            // The key goes to whichever field has the focus now, so each step starts where the
            // last one landed and the first wrong step is the one reported.
            QTest::keyClick(pay->focusWidget(), Qt::Key_Tab);
            QCOMPARE(pay->focusWidget(), order.at(i));
        }
        pay->TabPanel1->setCurrentIndex(1);
        // Turning to this page puts the focus on State, so the walk has to be started at Federal
        // by hand.
        pay->Federal->setFocus();
        for (QLineEdit* next : {pay->FICA, pay->State, pay->Benefits, pay->Advances, pay->EIC}) {
            QTest::keyClick(pay->focusWidget(), Qt::Key_Tab);
            QCOMPARE(pay->focusWidget(), next);
        }
    }

    // ------------------------------------------------------------ opening and reset

    void theReferenceIsTheBankJournalsNextCheckNumber() {
        // The lettered deposit is passed over.
        for (const char* ref : {"1045", "1046", "DEP"})
            addCashRow(QString::fromLatin1(ref));
        // The journal rows must be there before the window opens, since the reference is proposed
        // at that moment: 1046 is followed by 1047, and DEP, which comes later, has no number to
        // follow.
        PayEntry* pay = newPaycheck();
        QCOMPARE(pay->Ref->text(), QStringLiteral("1047"));
        QCOMPARE(pay->PayDate->text(), shortDate(QDate::currentDate()));
        // Opening leaves the user on the reference, ready to correct the proposal.
        QCOMPARE(pay->focusWidget(), pay->Ref);
        // Leaving a posted paycheck for a new one proposes it again.
        pay->Posted = true;
        // 990 takes the place of a posted paycheck's own number. Because Posted is set,
        // clearForm() gives it up for the journal's next number; on a new paycheck it would be
        // kept.
        pay->Ref->setText(QStringLiteral("990"));
        pay->clearForm();
        QCOMPARE(pay->Ref->text(), QStringLiteral("1047"));
    }

    void aBlankOpeningStartsFromAnEmptyForm() {
        PayEntry* pay = newPaycheck();
        choosingAnnLee(pay);
        // The period end outlives clearForm(), as the next test shows, so its disappearance below
        // proves that a fresh opening goes further than clearing.
        pay->PayEnd->setText(QStringLiteral("6/7/2024"));
        // Negative hours keep the total below zero, a total the closing check does not ask about.
        // No answer is queued in this test.
        pay->Regular->setText(QStringLiteral("-3"));
        pay->addEarnings();
        newPaycheck();
        QCOMPARE(pay->PayEnd->text(), QString());
        QCOMPARE(pay->Regular->text(), QString());
        QCOMPARE(pay->Employee->text(), QString());
        QCOMPARE(pay->empStatus, QString());
    }

    void clearFormKeepsTheHeaderOfANewPaycheck_data() {
        QTest::addColumn<bool>("posted");
        QTest::newRow("new paycheck") << false;
        QTest::newRow("posted paycheck") << true;
    }
    void clearFormKeepsTheHeaderOfANewPaycheck() {
        QFETCH(bool, posted);
        // 310 is the last check in the journal, so a posted paycheck that gives up its reference
        // must get 311.
        addCashRow(QStringLiteral("310"));
        PayEntry* pay = newPaycheck();
        choosingAnnLee(pay);
        pay->PayDate->setText(QStringLiteral("6/14/2024"));
        pay->Ref->setText(QStringLiteral("77"));
        pay->PayEnd->setText(QStringLiteral("6/7/2024"));
        pay->Regular->setText(QStringLiteral("40"));
        pay->addEarnings();
        pay->TabPanel1->setCurrentIndex(1);
        pay->State->setText(QStringLiteral("12.00"));
        pay->EIC->setText(QStringLiteral("3.00"));
        // Puts the window by hand into the state of a paycheck opened from the journal, or of a
        // new one, without posting anything. The button's text, Delete, Posted and isCleared
        // belong together and are set together.
        pay->EnterButton->setText(posted ? QStringLiteral("Replace") : QStringLiteral("Enter"));
        pay->DeleteButton->setEnabled(posted);
        pay->Posted = posted;
        pay->isCleared = posted;
        pay->CurrRef = QStringLiteral("77");

        pay->clearForm();
        // A new paycheck keeps the date and reference the user gave it. A posted one hands over to
        // the next paycheck, with today's date and the next number.
        QCOMPARE(pay->PayDate->text(),
                 posted ? shortDate(QDate::currentDate()) : QStringLiteral("6/14/2024"));
        QCOMPARE(pay->Ref->text(), posted ? QStringLiteral("311") : QStringLiteral("77"));
        QCOMPARE(pay->PayEnd->text(), QStringLiteral("6/7/2024"));
        // A record with nothing but the three header values. Equality with it shows that the
        // hours, the state tax and the credit are gone, along with the rest of the figures.
        Paycheck header;
        header.PayDate = pay->PayDate->text();
        header.Ref = pay->Ref->text();
        header.PayEnd = pay->PayEnd->text();
        QCOMPARE(pay->paycheck(), header);
        QVERIFY(!pay->Posted);
        QVERIFY(!pay->isCleared);
        // CurrRef is not touched by clearing, in either row, even when Ref beside it has moved on
        // to 311.
        QCOMPARE(pay->CurrRef, QStringLiteral("77"));
        QCOMPARE(pay->TabPanel1->currentIndex(), 0);
        QCOMPARE(pay->EnterButton->text(), QStringLiteral("Enter"));
        QVERIFY(!pay->EnterButton->isEnabled());
        QVERIFY(!pay->DeleteButton->isEnabled());
        QVERIFY(pay->PrintButton->isEnabled());
        // The payroll accounts stay beside the deductions.
        QCOMPARE(pay->FederalAcct->text(), QString());
        QCOMPARE(pay->FedLbl->text(), QStringLiteral("Federal Withholding"));
    }

    void clearFormEmptiesTheEmployeesWithholdingValues() {
        PayEntry* pay = newPaycheck();
        // Ann Lee has no second job, so a second employee is needed whose withholding cells are
        // all filled; a value already empty could not show that clearing works.
        QStringList bo =
            employee(QStringLiteral("Bo Chan"), QStringLiteral("987-65-4321"), QStringLiteral("M"));
        bo[EmpCell::Family] = QStringLiteral("21");
        bo[EmpCell::AddWH] = QStringLiteral("12.50");
        bo[EmpCell::TwoJobs] = QStringLiteral("YES");
        bo[EmpCell::Dependents] = QStringLiteral("2000");
        bo[EmpCell::OtherIncome] = QStringLiteral("150.25");
        bo[EmpCell::OtherDeductions] = QStringLiteral("75.00");
        addEmployee(bo);
        // Row 1, behind Ann Lee in row 0.
        pay->fillEmployee(Personnel::instance()->Data, 1, Personnel::instance()->PayPrefs);
        // Shows that the record did arrive. Without these two checks the ones after clearForm()
        // would also pass if nothing had been loaded.
        QCOMPARE(pay->TwoJobs, QStringLiteral("YES"));
        QCOMPARE(pay->otherIncome, Money::fromCents(15025));
        pay->clearForm();
        for (const QString* text : {&pay->empExemptions, &pay->empStatus, &pay->familyStatus, &pay->TwoJobs})
            QCOMPARE(*text, QString());
        // The amounts must go back to zero as well as the texts: one that stayed would enter the
        // withholding of whoever is chosen next.
        for (const Money* amount :
             {&pay->additionalWH, &pay->dependents, &pay->otherIncome, &pay->optDeductions})
            QCOMPARE(*amount, Money());
        for (QLabel* l : {pay->Employee, pay->SSN, pay->hrRate, pay->otRate, pay->cmRate})
            QCOMPARE(l->text(), QString());
    }

    // ------------------------------------------------------------ the closing check

    void closingAsksOnlyWhileAPaycheckPays_data() {
        // The rows stand on both sides of the limit: 0.00 closes silently, 0.01 asks. A posted
        // paycheck is already in the books, so the same cent asks nothing there.
        QTest::addColumn<QString>("totalPay");
        QTest::addColumn<bool>("posted");
        QTest::addColumn<bool>("asks");
        QTest::newRow("nothing earned") << "" << false << false;
        QTest::newRow("zero") << "0.00" << false << false;
        QTest::newRow("negative") << "-5.00" << false << false;
        QTest::newRow("a posted paycheck") << "0.01" << true << false;
        QTest::newRow("a cent") << "0.01" << false << true;
    }
    void closingAsksOnlyWhileAPaycheckPays() {
        QFETCH(QString, totalPay);
        QFETCH(bool, posted);
        QFETCH(bool, asks);
        PayEntry* pay = newPaycheck();
        // Written straight into the label, so no employee or hours are needed: the check goes by
        // the total on show.
        pay->TotalPay->setText(totalPay);
        pay->Posted = posted;
        QStringList said;
        QString discard;
        // Queued only for the row that expects a question; in the others the unused callback would
        // fail cleanup().
        if (asks)
            whenModal([&](QWidget* d) {
                said = dialogLines(d);
                // The button is read inside the callback because the dialog is open only while the
                // callback runs.
                discard = qobject_cast<PayMessage*>(d)->OKButton->text();
                click(d, QStringLiteral("OKButton"));
            });
        QVERIFY(pay->close());
        QVERIFY(!PayEntry::isOpen());
        // The recorded lines stay empty if and only if no question came, so this one comparison
        // covers both kinds of row.
        QCOMPARE(said.isEmpty(), !asks);
        if (asks) {
            QCOMPARE(said, (QStringList{"Do you wish to discard this entry?",
                                        "This information will be permanently lost."}));
            QCOMPARE(discard, QStringLiteral("OK"));
        }
    }

    void cancelOrTheCloseBoxKeepsThePaycheck_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }
    void cancelOrTheCloseBoxKeepsThePaycheck() {
        QFETCH(bool, closeBox);
        PayEntry* pay = newPaycheck();
        pay->Regular->setText(QStringLiteral("1"));
        // No employee is chosen, so there is no rate to work with. The hour's earnings are entered
        // by hand, and addEarnings() carries them into the total of 10.00.
        pay->hrEarnings->setText(QStringLiteral("10.00"));
        pay->addEarnings();
        // stopClosing belongs to the application, not to this window. It is put down first, so
        // that finding it up below is the work of this close, and put down again at the end, so
        // that it does not reach later tests.
        App::instance()->stopClosing = false;
        if (closeBox)
            closeNextByCloseBox();
        else
            answerNext(QStringLiteral("CancelButton"));
        // close() returns false when the question is refused. The refusal is also passed on in
        // stopClosing, for a caller that is closing more than this window.
        QVERIFY(!pay->close());
        QVERIFY(PayEntry::isOpen());
        QVERIFY(App::instance()->stopClosing);
        QCOMPARE(pay->TotalPay->text(), QStringLiteral("10.00"));
        App::instance()->stopClosing = false;
    }

    // ------------------------------------------------------------ earnings

    void leavingAnEarningsFieldWorksOutThePay() {
        PayEntry* pay = newPaycheck();
        choosingAnnLee(pay);
        QCOMPARE(pay->hrRate->text(), QStringLiteral("15.00"));
        QCOMPARE(pay->otRate->text(), QStringLiteral("22.50"));
        QCOMPARE(pay->cmRate->text(), QStringLiteral("5.0"));
        // 40 hours at 15.00 are 600.00, 5 overtime hours at 22.50 are 112.50, and 5 % of 1,000 in
        // sales is 50.00. Each field is left in turn, since leaving it is what works out its line.
        pay->Regular->setText(QStringLiteral("40"));
        leave(pay->Regular);
        pay->Overtime->setText(QStringLiteral("5"));
        leave(pay->Overtime);
        pay->Sales->setText(QStringLiteral("1000"));
        leave(pay->Sales);
        // 600.00 + 112.50 + 50.00 of commission.
        QCOMPARE(pay->hrEarnings->text(), QStringLiteral("600.00"));
        QCOMPARE(pay->otEarnings->text(), QStringLiteral("112.50"));
        // The hours add up apart from the pay, 40 + 5, and show one decimal where amounts show
        // two.
        QCOMPARE(pay->hrTotal->text(), QStringLiteral("45.0"));
        QCOMPARE(pay->Commission->text(), QStringLiteral("50.00"));
        QCOMPARE(pay->TotalPay->text(), QStringLiteral("762.50"));
        QCOMPARE(pay->GrossPay->text(), QStringLiteral("762.50"));
        // A description recomputes nothing; a bonus counts as soon as it is typed, before
        // its field is left.
        pay->Other1->setText(QStringLiteral("Tips"));
        leave(pay->Other1);
        QCOMPARE(pay->TotalPay->text(), QStringLiteral("762.50"));
        pay->Bonus->setText(QStringLiteral("10"));
        QCOMPARE(pay->TotalPay->text(), QStringLiteral("772.50"));
        // The 10.00 was already counted when it was entered; leaving the field must not add it a
        // second time.
        leave(pay->Bonus);
        QCOMPARE(pay->TotalPay->text(), QStringLiteral("772.50"));
    }

    void leavingThePreTaxDeductionsWorksOutTheTaxableAndNetPay() {
        PayEntry* pay = newPaycheck();
        choosingAnnLee(pay);
        pay->Regular->setText(QStringLiteral("40"));
        leave(pay->Regular);
        // Real key presses, one character at a time, so that a handler that reformats during
        // typing would spoil the text after the first digit.
        pay->ExemptPay->setFocus();
        QTest::keyClicks(pay->ExemptPay, QStringLiteral("100"));
        // Typing is not rewritten under the user's hands.
        QCOMPARE(pay->ExemptPay->text(), QStringLiteral("100"));
        leave(pay->ExemptPay);
        // 600.00 less 100.00; nothing deducted yet.
        QCOMPARE(pay->ExemptPay->text(), QStringLiteral("100.00"));
        QCOMPARE(pay->TaxablePay->text(), QStringLiteral("500.00"));
        // Gross pay follows the pre-tax deduction and shows the taxable amount, 500.00, not the
        // 600.00 that was earned.
        QCOMPARE(pay->GrossPay->text(), QStringLiteral("500.00"));
        QCOMPARE(pay->NetPay->text(), QStringLiteral("500.00"));
    }

    void returnMovesDownThePage_data() {
        // Return is pressed in from after typed has been entered; to is the field that must then
        // have the focus, and shown is what from must hold.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Hours are shown with one decimal, so 40 becomes 40.0; the amounts further down get two.
        // The change of text shows that Return finished the field, not just that the focus moved.
        QTest::newRow("Regular") << "Regular"
                                 << "Overtime"
                                 << "40"
                                 << "40.0";
        QTest::newRow("Overtime") << "Overtime"
                                  << "Sales"
                                  << "5"
                                  << "5.0";
        QTest::newRow("Sales") << "Sales"
                               << "Other1"
                               << "1000"
                               << "1000.00";
        QTest::newRow("Other1, nothing worked out") << "Other1"
                                                    << "OtherPay1"
                                                    << "Tips"
                                                    << "Tips";
        QTest::newRow("OtherPay1") << "OtherPay1"
                                   << "Other2"
                                   << "5"
                                   << "5.00";
        QTest::newRow("Other2") << "Other2"
                                << "OtherPay2"
                                << "Mileage"
                                << "Mileage";
        QTest::newRow("OtherPay2") << "OtherPay2"
                                   << "Bonus"
                                   << "6"
                                   << "6.00";
        // A bonus may be negative. Nothing else is earned in this row, so the total below is
        // -50.00 as well.
        QTest::newRow("Bonus") << "Bonus"
                               << "ExemptPay"
                               << "-50"
                               << "-50.00";
        QTest::newRow("State") << "State"
                               << "Benefits"
                               << "12.5"
                               << "12.50";
        // An empty amount stays empty and does not turn into 0.00.
        QTest::newRow("Benefits empty") << "Benefits"
                                        << "Advances"
                                        << ""
                                        << "";
        // The comma is accepted on entry and left out when the amount is shown again.
        QTest::newRow("Advances with grouping") << "Advances"
                                                << "EIC"
                                                << "1,234.56"
                                                << "1234.56";
        // No chain: the text stays as typed and the focus stays.
        QTest::newRow("Federal") << "Federal"
                                 << "Federal"
                                 << "80"
                                 << "80";
        QTest::newRow("FICA") << "FICA"
                              << "FICA"
                              << "7"
                              << "7";
        QTest::newRow("EIC") << "EIC"
                             << "EIC"
                             << "5"
                             << "5";
        QTest::newRow("ExemptPay") << "ExemptPay"
                                   << "ExemptPay"
                                   << "25"
                                   << "25";
    }
    void returnMovesDownThePage() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        PayEntry* pay = newPaycheck();
        choosingAnnLee(pay);
        // The rows name fields of both pages, so the control is looked up by its object name.
        auto* field = childAs<QLineEdit>(pay, from);
        // A field on a page that is not in front cannot take the focus, so that page is opened
        // first. The bonus comes after it on purpose: with the page opened on no pay, no
        // withholding is taken from the 2,000.00, and the net pay below is easy to follow.
        if (field->parentWidget()->objectName() == u"DeductionsPage") {
            // The withholding proposed on no pay, then a gross pay of 2,000.00 from a bonus.
            pay->TabPanel1->setCurrentIndex(1);
            pay->Bonus->setText(QStringLiteral("2000"));
        }
        field->setFocus();
        field->setText(typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(pay->focusWidget()->objectName(), to);
        QCOMPARE(field->text(), shown);
        if (from == u"Bonus") QCOMPARE(pay->TotalPay->text(), QStringLiteral("-50.00"));
        // Leaving a deduction by Return works out the net pay: 2000.00 less 12.50.
        if (from == u"State") QCOMPARE(pay->NetPay->text(), QStringLiteral("1987.50"));
    }

    // ------------------------------------------------------------ deductions

    void theDeductionsPageWithholdsFromTheEarningsTypedSoFar() {
        PayEntry* pay = newPaycheck();
        choosingAnnLee(pay);
        // A new paycheck carries today's date. A fixed one keeps the case the same from one day to
        // the next.
        pay->PayDate->setText(QStringLiteral("6/14/2024"));
        // Typed and not yet left when the page changes.
        pay->Regular->setText(QStringLiteral("40"));
        // Turning the page finishes the earnings first, so the 40 hours count although their field
        // was never left.
        pay->TabPanel1->setCurrentIndex(1);
        // 600.00 a week, 31,200 a year; less 8,600 is 22,600; 1,000 + 12,600 x 12 % = 2,512;
        // / 52 = 48.31. FICA 600 x 6.2 % + 600 x 1.45 % = 37.20 + 8.70.
        QCOMPARE(pay->GrossPay->text(), QStringLiteral("600.00"));
        QCOMPARE(pay->Federal->text(), QStringLiteral("48.31"));
        QCOMPARE(pay->FICA->text(), QStringLiteral("45.90"));
        // 48.31 + 45.90 = 94.21, and 600.00 - 94.21 = 505.79.
        QCOMPARE(pay->Deductions->text(), QStringLiteral("94.21"));
        QCOMPARE(pay->NetPay->text(), QStringLiteral("505.79"));
        // The focus passes over Federal and FICA, which the page has just filled in, to the first
        // amount the user has to supply.
        QCOMPARE(pay->focusWidget(), pay->State);
        // Enter is open only while the deductions are in front. A paycheck thus cannot be entered
        // before its withholding has been worked out for the present earnings.
        QVERIFY(pay->EnterButton->isEnabled());
        pay->TabPanel1->setCurrentIndex(0);
        QVERIFY(!pay->EnterButton->isEnabled());
        // A typed withholding gives way to the proposal at the next turn of the page.
        pay->Federal->setText(QStringLiteral("80.00"));
        pay->TabPanel1->setCurrentIndex(1);
        QCOMPARE(pay->Federal->text(), QStringLiteral("48.31"));
    }

    // The federal amount is worked out for the Tax Tables' one pay period, which stands
    // beside it, so a weekly paycheck under monthly tables shows at once.
    void theFederalAmountShowsItsPayPeriod_data() {
        // stored is the period written in the tax tables, shown the name expected beside the
        // amount.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("weekly") << "Weekly"
                                << "Weekly";
        QTest::newRow("monthly") << "Monthly"
                                 << "Monthly";
        // Letter case does not matter when the period is recognised, and the label shows the usual
        // spelling, not the stored one.
        QTest::newRow("another letter case") << "semimonthly"
                                             << "Semimonthly";
        // A period that is not recognised leaves the label empty and brings up a refusal when the
        // page opens.
        QTest::newRow("none of the five") << "Fortnightly"
                                          << "";
    }
    void theFederalAmountShowsItsPayPeriod() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // Replaces the tables of the book from init() before the window opens, so the period is in
        // place when the withholding is worked out.
        Personnel::instance()->Taxes = withholdingtest::tableT(stored);
        PayEntry* pay = newPaycheck();
        choosingAnnLee(pay);
        pay->PayDate->setText(QStringLiteral("6/14/2024"));
        pay->Regular->setText(QStringLiteral("40"));
        QStringList refusal;
        // The refusal appears while the page is being turned, so its answer is queued before that.
        // The other rows must bring none.
        if (shown.isEmpty()) answerRecording(QStringLiteral("OKButton"), &refusal);
        pay->TabPanel1->setCurrentIndex(1);
        QCOMPARE(pay->FedPeriod->text(), shown);
        QVERIFY(pay->FedPeriod->isVisible());
        QCOMPARE(refusal.isEmpty(), !shown.isEmpty());
        // On the federal amount's row, right of it.
        const QRect federal = pay->Federal->geometry();
        const QRect period = pay->FedPeriod->geometry();
        QVERIFY(period.left() > federal.right());
        // Two spans overlap when each begins before the other ends. The label need not line up
        // exactly with the field, only share its row.
        QVERIFY(period.top() < federal.bottom() && period.bottom() > federal.top());
        // The label must also end inside its page, or part of the period would be cut off.
        QVERIFY(period.right() < pay->FedPeriod->parentWidget()->width());
    }

    void aClearedPaychecksNetPayStays() {
        PayEntry* pay = newPaycheck();
        choosingAnnLee(pay);
        pay->PayDate->setText(QStringLiteral("6/14/2024"));
        pay->Regular->setText(QStringLiteral("40"));
        // Posted, the button's text and isCleared together describe a paycheck that has already
        // been through the bank.
        pay->Posted = true;
        pay->EnterButton->setText(QStringLiteral("Replace"));
        pay->isCleared = true;
        // 490.00 differs from the 505.79 that these 40 hours would give, so a net pay worked out
        // again would be seen at once.
        pay->NetPay->setText(QStringLiteral("490.00"));
        pay->TabPanel1->setCurrentIndex(1);
        // Only the net pay is held fast. The withholding is still proposed anew, which shows that
        // the page did its work.
        QCOMPARE(pay->Federal->text(), QStringLiteral("48.31"));
        QCOMPARE(pay->NetPay->text(), QStringLiteral("490.00"));
    }

    void leavingADeductionWorksOutTheNetPay() {
        PayEntry* pay = newPaycheck();
        // The withholding proposed on no pay, then a gross pay of 1,000.00 from a bonus.
        pay->TabPanel1->setCurrentIndex(1);
        pay->Bonus->setText(QStringLiteral("1000"));
        // The amount counts in full as it is typed; once left it shows in the field's mask:
        // 1000 - 1,234.56 + 5.
        pay->State->setText(QStringLiteral("1,234.56"));
        // Read before the field is left: the deductions follow each change of the text, and the
        // comma does not cut the amount short at 1.
        QCOMPARE(pay->Deductions->text(), QStringLiteral("1234.56"));
        leave(pay->State);
        QCOMPARE(pay->State->text(), QStringLiteral("1234.56"));
        QCOMPARE(pay->Deductions->text(), QStringLiteral("1234.56"));
        pay->EIC->setFocus();
        // The credit is added to the net pay and is no deduction: 1000.00 - 1234.56 + 5.00 =
        // -229.56. A net pay below zero is shown as it is.
        QTest::keyClicks(pay->EIC, QStringLiteral("5"));
        QCOMPARE(pay->EIC->text(), QStringLiteral("5"));
        QCOMPARE(pay->NetPay->text(), QStringLiteral("-229.56"));
        leave(pay->EIC);
        QCOMPARE(pay->EIC->text(), QStringLiteral("5.00"));
        QCOMPARE(pay->NetPay->text(), QStringLiteral("-229.56"));
        // Text that is no number is kept as typed and leaves the figures it feeds empty;
        // Enter refuses it, once.
        pay->FICA->setText(QStringLiteral("abc"));
        leave(pay->FICA);
        QCOMPARE(pay->FICA->text(), QStringLiteral("abc"));
        QCOMPARE(pay->Deductions->text(), QString());
        QCOMPARE(pay->NetPay->text(), QString());
        QStringList said;
        // One answer for one notice. It names the field by its caption and quotes the text that
        // could not be read.
        answerRecording(QStringLiteral("OKButton"), &said);
        pay->EnterButton_Pressed();
        QCOMPARE(said, (QStringList{notAnAmountText(QStringLiteral("FICA and Medicare Taxes"), u"abc"),
                                    howFiguresAreWritten()}));
        // An empty field counts as nothing, so the totals come back: 1234.56 + 100.00 = 1334.56 in
        // deductions, and 1000.00 - 1334.56 + 5.00 = -329.56 net.
        pay->FICA->clear();
        pay->Federal->setText(QStringLiteral("100"));
        leave(pay->Federal);
        QCOMPARE(pay->Federal->text(), QStringLiteral("100.00"));
        QCOMPARE(pay->Deductions->text(), QStringLiteral("1334.56"));
        QCOMPARE(pay->NetPay->text(), QStringLiteral("-329.56"));
    }

    // ------------------------------------------------------------ payroll accounts

    void theDeductionsCarryTheirPayrollAccounts_data() {
        QTest::addColumn<QString>("expense");
        QTest::addColumn<QString>("accruals");
        QTest::addColumn<QStringList>("accounts"); // PayAcct, Federal, FICA, State, Benefits, Adv, EIC, Net
        QTest::addColumn<QStringList>("titles");   // GrossPayLbl, FedLbl, FICALbl, StateLbl, ..., NetLbl
        // The labels' own captions, which stay wherever no account title takes their place.
        const QStringList captions{"Taxable Pay:",
                                   "Federal Withholding",
                                   "FICA and Medicare Taxes",
                                   "State Withholding",
                                   "Benefits",
                                   "Advances",
                                   "Net Pay:"};
        QTest::newRow("none set up") << ""
                                     << "" << QStringList(8) << captions;
        // The credit, seventh in the list of numbers, repeats the federal 210. The last four
        // accruals, from 702 on, have no label in this window.
        QTest::newRow("every account") << "701"
                                       << "210\t211\t212\t704\t109\t216\t702\t213\t214\t217"
                                       << QStringList{"701", "210", "211", "212", "704", "109", "210", "216"}
                                       << QStringList{"Salaries and Wages",
                                                      "Federal Income Tax Withheld",
                                                      "FICA and Medicare Taxes",
                                                      "State Withholding",
                                                      "Benefits",
                                                      "Advances",
                                                      "Wages Payable"};
        // Missing fields empty their labels; a number is matched whole, blanks included.
        QTest::newRow("two accruals, one with a blank")
            << "70"
            << "210 \t216" << QStringList{"70", "210 ", "216", "", "", "", "210 ", ""}
            << QStringList{"Taxable Pay:",  "Federal Withholding",
                           "Wages Payable", "State Withholding",
                           "Benefits",      "Advances",
                           "Net Pay:"};
    }
    // Titles follow the number, not the place: with 216 as the second accrual, "Wages Payable"
    // appears beside FICA. Net pay, whose sixth field is then missing, keeps its caption.
    void theDeductionsCarryTheirPayrollAccounts() {
        QFETCH(QString, expense);
        QFETCH(QString, accruals);
        QFETCH(QStringList, accounts);
        QFETCH(QStringList, titles);
        // Both strings are set before instance(), so the window finds them when it first fills its
        // labels.
        mainWindow()->PayExpAccts = expense;
        mainWindow()->PayAccruals = accruals;
        PayEntry* pay = PayEntry::instance();
        const QList<QLabel*> numbers{pay->PayAcct,      pay->FederalAcct, pay->FICAacct, pay->StateAcct,
                                     pay->BenefitsAcct, pay->AdvAcct,     pay->EICAcct,  pay->NetAcct};
        const QList<QLabel*> captions{pay->GrossPayLbl, pay->FedLbl, pay->FICALbl, pay->StateLbl,
                                      pay->BenefitsLbl, pay->AdvLbl, pay->NetLbl};
        // The lists differ in length: eight numbers, but only seven titles. The credit's label
        // never takes a title from the chart and is checked by itself below.
        for (int i = 0; i < numbers.size(); ++i)
            QCOMPARE(numbers.at(i)->text(), accounts.at(i));
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(captions.at(i)->text(), titles.at(i));
        QCOMPARE(pay->EICLbl->text(), QStringLiteral("Advanced Earned Income Credit"));
        QCOMPARE(pay->DeductsLbl->text(), QStringLiteral("Total Deductions:"));
    }

    void aTitleStaysOnceTheAccountLeavesTheChart() {
        mainWindow()->PayExpAccts = QStringLiteral("701");
        mainWindow()->PayAccruals = QStringLiteral("210\t211\t212\t704\t109\t216");
        PayEntry* pay = PayEntry::instance();
        QCOMPARE(pay->NetLbl->text(), QStringLiteral("Wages Payable"));
        // A different title for 216, given twice, so that the window has both a new title to pick
        // up and a choice between two rows to make.
        fillChart({{"216", "Accrued Wages"}, {"216", "Second Title"}});
        // A change to the chart is not seen by the open window until its labels are worked out
        // again.
        pay->payrollAcctLabels();
        // The first of two rows of one number.
        QCOMPARE(pay->NetLbl->text(), QStringLiteral("Accrued Wages"));
        // With an empty chart the number still comes from the stored accruals, while the label
        // keeps the title last found for it, not its original caption.
        fillChart({});
        pay->payrollAcctLabels();
        QCOMPARE(pay->NetAcct->text(), QStringLiteral("216"));
        QCOMPARE(pay->NetLbl->text(), QStringLiteral("Accrued Wages"));
        QCOMPARE(pay->GrossPayLbl->text(), QStringLiteral("Salaries and Wages"));
    }

    // ------------------------------------------------------------ the employee

    void editingTheEmployeeKeepsThePaycheckAndLoadsTheRecord() {
        PayEntry* pay = newPaycheck();
        choosingAnnLee(pay);
        pay->Regular->setText(QStringLiteral("40"));
        leave(pay->Regular);
        // A copy of all figures taken before the record opens, to show that opening it alters
        // nothing on the paycheck.
        const Paycheck before = pay->paycheck();
        pay->EmployeeEdit_Pressed();
        EmpEntry* e = EmpEntry::existing();
        QVERIFY(e && e->isVisible());
        QCOMPARE(e->EnterButton->text(), QStringLiteral("Replace"));
        QVERIFY(e->DeleteButton->isEnabled());
        QVERIFY(e->okToClose);
        QCOMPARE(pay->paycheck(), before);
        // The corrected record reaches the paycheck whole, its 2020 certificate too.
        e->Rate->setText(QStringLiteral("16"));
        e->TwoJobs->setChecked(true);
        e->Dependents->setText(QStringLiteral("2000"));
        e->OtherIncome->setText(QStringLiteral("150.25"));
        e->Deductions->setText(QStringLiteral("75"));
        e->AddlWH->setText(QStringLiteral("12.5"));
        // Entering the record is what hands the new values to the open paycheck; nothing is called
        // on the paycheck itself.
        e->EnterButton_Pressed();
        QCOMPARE(pay->hrRate->text(), QStringLiteral("16.00"));
        // Overtime follows the hourly rate at one and a half times: 16.00 gives 24.00, as 15.00
        // gave 22.50.
        QCOMPARE(pay->otRate->text(), QStringLiteral("24.00"));
        QCOMPARE(pay->TwoJobs, QStringLiteral("YES"));
        QCOMPARE(pay->dependents, Money::fromWhole(2000));
        QCOMPARE(pay->otherIncome, Money::fromCents(15025));
        QCOMPARE(pay->optDeductions, Money::fromWhole(75));
        QCOMPARE(pay->additionalWH, Money::fromCents(1250));
        QCOMPARE(pay->Regular->text(), QStringLiteral("40.0"));
        // The earnings follow the new rate at their next working out: 40 x 16.00.
        QCOMPARE(pay->hrEarnings->text(), QStringLiteral("600.00"));
        leave(pay->Regular);
        QCOMPARE(pay->hrEarnings->text(), QStringLiteral("640.00"));
    }

    void editWithoutAnEmployeeOpensNothing() {
        PayEntry* pay = newPaycheck();
        // No employee has been chosen yet, so there is no record to edit and the click must have
        // no effect.
        pay->EmployeeEdit->click();
        QVERIFY(!EmpEntry::isOpen());
    }

    // The dates, the reference and the pay period's figures typed before the employee is
    // chosen are the paycheck's: choosing keeps them without a question and works them at
    // the employee's rates (40 hours at 15.00, 600.00). The withholding of the Deductions
    // page, worked for no employee, is worked again when the page is next opened.
    void choosingAnEmployeeKeepsWhatWasTypedAndOnlyChooses() {
        PayEntry* pay = newPaycheck();
        pay->PayDate->setText(QStringLiteral("6/14/2024"));
        pay->Ref->setText(QStringLiteral("2001"));
        pay->PayEnd->setText(QStringLiteral("6/12/2024"));
        pay->Regular->setText(QStringLiteral("40"));
        pay->Other1->setText(QStringLiteral("Tips"));
        // Opens the Deductions page while nobody is chosen, so the withholding there is out of
        // date as soon as an employee is picked.
        pay->TabPanel1->setCurrentIndex(1);
        pay->State->setText(QStringLiteral("3"));
        QMenu* menu = pay->EmployeeList->menu();
        // The menu is filled when it opens, so this handler has to run before its entries are
        // counted or picked. Entry 0 is "New..." and entry 1 Ann Lee.
        pay->EmployeeList_Opening();
        QCOMPARE(menu->actions().size(), 2);
        pay->EmployeeList_MenuSelected(menu->actions().at(1));
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(pay->PayDate->text(), QStringLiteral("6/14/2024"));
        QCOMPARE(pay->Ref->text(), QStringLiteral("2001"));
        QCOMPARE(pay->PayEnd->text(), QStringLiteral("6/12/2024"));
        QCOMPARE(pay->Regular->text(), QStringLiteral("40"));
        QCOMPARE(pay->Other1->text(), QStringLiteral("Tips"));
        // A deduction entered by the user survives the choice, and now shows in the field's two
        // decimals.
        QCOMPARE(pay->State->text(), QStringLiteral("3.00"));
        QCOMPARE(pay->hrEarnings->text(), QStringLiteral("600.00"));
        QCOMPARE(pay->TotalPay->text(), QStringLiteral("600.00"));
        // Choosing goes back to the earnings and closes Enter with it. The user has to open the
        // deductions again, and that works the withholding out for the new employee.
        QCOMPARE(pay->TabPanel1->currentIndex(), 0);
        QVERIFY(!pay->EnterButton->isEnabled());
        pay->TabPanel1->setCurrentIndex(1);
        QCOMPARE(pay->Federal->text(), QStringLiteral("48.31"));
        QVERIFY(pay->EnterButton->isEnabled());
        // Choosing only chooses: the paycheck pays the employee, and the employee's record
        // stays closed until Edit opens it.
        QVERIFY(!EmpEntry::isOpen());
        QCOMPARE(pay->Employee->text(), QStringLiteral("Ann Lee"));
        QCOMPARE(pay->SSN->text(), QStringLiteral("123-45-6789"));
        QCOMPARE(pay->hrRate->text(), QStringLiteral("15.00"));
        pay->EmployeeEdit_Pressed();
        EmpEntry* e = EmpEntry::existing();
        QVERIFY(e && e->isVisible());
        QCOMPARE(e->currName, QStringLiteral("Ann Lee"));
        // "New..." opens a blank record, not the one on show, and leaves the paycheck be.
        pay->EmployeeList_MenuSelected(menu->actions().at(0));
        QCOMPARE(pendingModalActions(), 0);
        // The record window is looked up again, so the checks are made on the one now open and not
        // on the pointer from the first opening.
        e = EmpEntry::existing();
        QVERIFY(e && e->isVisible());
        QCOMPARE(e->currName, QString());
        QCOMPARE(e->Name->text(), QString());
        QCOMPARE(e->EnterButton->text(), QStringLiteral("Enter"));
        QVERIFY(!e->DeleteButton->isEnabled());
        QCOMPARE(pay->Regular->text(), QStringLiteral("40"));
        QCOMPARE(pay->Employee->text(), QStringLiteral("Ann Lee"));
    }

    // A paycheck worked for one employee holds that employee's figures: choosing another
    // asks first when the user typed any of them. Cancel keeps it; OK begins the other's
    // paycheck on the same dates and reference. Figures that came from the first
    // employee's record alone, the dates and the reference are lost by no choice: the
    // other employee is chosen without a question.
    void choosingAnotherEmployeeAsksAboutThePaycheckInProgress_data() {
        // typed names the field that gets key presses; an empty answer means that no question is
        // expected.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::newRow("bonus typed, kept") << "Bonus" << "CancelButton";
        QTest::newRow("bonus typed, discarded") << "Bonus" << "OKButton";
        QTest::newRow("hours typed, kept") << "Regular" << "CancelButton";
        QTest::newRow("nothing typed") << "" << "";
        QTest::newRow("the reference typed") << "Ref" << "";
        QTest::newRow("the pay date typed") << "PayDate" << "";
    }
    void choosingAnotherEmployeeAsksAboutThePaycheckInProgress() {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        // The second employee, and so entry 2 of the menu, after "New..." and Ann Lee.
        addEmployee(employee(QStringLiteral("Bo Park"), QStringLiteral("987-65-4321"), QStringLiteral("S"),
                             QStringLiteral("20")));
        PayEntry* pay = newPaycheck();
        // The date and reference are put in with setText here. In the rows that type into neither
        // of them, they must still be carried over to the other employee.
        pay->PayDate->setText(QStringLiteral("6/14/2024"));
        pay->Ref->setText(QStringLiteral("2001"));
        choosingAnnLee(pay);
        QString kept;
        if (!typed.isEmpty()) {
            QLineEdit* field = pay->findChild<QLineEdit*>(typed);
            QVERIFY(field);
            field->setFocus();
            // Selects what the field already holds, so the keys replace a proposed date or
            // reference and are not added to it.
            field->selectAll();
            // Key presses and not setText: the window asks only about what the user typed, and a
            // QLineEdit reports the two differently, emitting textEdited for typing alone.
            QTest::keyClicks(field, typed == u"PayDate" ? QStringLiteral("6/15/2024")
                                    : typed == u"Ref"   ? QStringLiteral("2002")
                                                        : QStringLiteral("7"));
            // The text as the field shows it, so the later checks compare with what the user saw.
            kept = field->text();
        }
        QMenu* menu = pay->EmployeeList->menu();
        pay->EmployeeList_Opening();
        QString question;
        if (!answer.isEmpty())
            whenModal([&](QWidget* d) {
                question = labelText(d, "StaticText1");
                click(d, answer);
            });
        pay->EmployeeList_MenuSelected(menu->actions().at(2));
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(question, answer.isEmpty() ? QString() : QStringLiteral("Do you wish to discard this entry?"));
        const bool stays = answer == u"CancelButton";
        QCOMPARE(pay->Employee->text(), stays ? QStringLiteral("Ann Lee") : QStringLiteral("Bo Park"));
        // After OK, hours and bonus are empty, for they belonged to Ann Lee's pay. After Cancel
        // they are exactly as typed.
        if (typed == u"Bonus" || typed == u"Regular")
            QCOMPARE(pay->findChild<QLineEdit*>(typed)->text(), stays ? kept : QString());
        // The date and the reference belong to the paycheck and not to the employee, so they hold
        // in each row, whatever was answered.
        QCOMPARE(pay->PayDate->text(), typed == u"PayDate" ? kept : QStringLiteral("6/14/2024"));
        QCOMPARE(pay->Ref->text(), typed == u"Ref" ? kept : QStringLiteral("2001"));
        QVERIFY(!EmpEntry::isOpen());
    }

    // ------------------------------------------------------------ buttons and menus

    void theDateButtonsFillTheirOwnField() {
        PayEntry* pay = newPaycheck();
        pay->PayEnd->setText(QStringLiteral("3/5/2026"));
        // Dismissed, the calendar leaves the date alone.
        answerNext(QStringLiteral("BevelButton1"));
        pay->BevelButton1->click();
        QCOMPARE(pay->PayEnd->text(), QStringLiteral("3/5/2026"));
        const QString payDate = pay->PayDate->text();
        // Queued like an answer: the calendar opens inside the click below and is closed again by
        // this choice.
        pickCalendarDay(15);
        pay->BevelButton1->click();
        // Only the day is compared, since the day is all that this test picks.
        QCOMPARE(parseDate(pay->PayEnd->text()).day(), 15);
        // The two date buttons open the same kind of calendar; each must write to its own field
        // alone.
        QCOMPARE(pay->PayDate->text(), payDate);
        // An empty date stays empty when the calendar is dismissed; today's date is not filled in.
        pay->PayDate->clear();
        answerNext(QStringLiteral("BevelButton1"));
        pay->CalBtn->click();
        QCOMPARE(pay->PayDate->text(), QString());
    }

    void preferencesOpenBesideThePaycheck() {
        PayEntry* pay = newPaycheck();
        pay->PrefsBtn->click();
        PayPrefsWindow* prefs = PayPrefsWindow::existing();
        QVERIFY(prefs && prefs->isVisible());
        // The preferences are an ordinary window and not a modal one, so the user can go back to
        // the paycheck while they are open.
        QVERIFY(!QApplication::activeModalWidget());
        pay->PrefsBtn->click();
        // A second press brings back the same window and does not make another.
        QCOMPARE(PayPrefsWindow::existing(), prefs);
    }

    // A book without payroll preferences can work out no paycheck: Entry > Payroll opens
    // them beside the new paycheck, as its Preferences button does. Once they are set it
    // opens the paycheck alone.
    void withoutPreferencesThePaycheckOpensThem() {
        // Replaces the book from init() with one that has a chart but no payroll preferences; the
        // check after it makes sure of that condition.
        freshBook(postingChart());
        QVERIFY(Personnel::instance()->PayPrefs.isEmpty());
        mainWindow()->payrollForm();
        PayEntry* pay = PayEntry::existing();
        QVERIFY(pay && pay->isVisible());
        PayPrefsWindow* prefs = PayPrefsWindow::existing();
        QVERIFY(prefs && prefs->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
        // Both windows are closed before the second half, so what is found there was opened by the
        // second payrollForm() and not left from the first.
        click(prefs, QStringLiteral("CancelButton"));
        closePayrollWindows();
        payEntryBook();
        mainWindow()->payrollForm();
        QVERIFY(PayEntry::existing() && PayEntry::existing()->isVisible());
        // Either no preferences window exists or it exists unseen; both count as not opened.
        QVERIFY(!PayPrefsWindow::existing() || !PayPrefsWindow::existing()->isVisible());
    }

    void theMenusFollowThePrintButton() {
        PayEntry* pay = newPaycheck();
        // Checks that the window handles these entries itself. Whether they can be chosen at the
        // moment is a separate matter, tested below.
        for (const char* item :
             {"FileClose", "FileSave", "FileSaveAs", "FilePageSetup", "FilePrint", "PayrollEmployees",
              "PayrollJournal", "PayrollQuarterly", "PayrollPostMonth"})
            QVERIFY2(pay->hasMenuHandler(QString::fromLatin1(item)), item);
        // With nothing changed in the book, File > Save must be open all the same while a paycheck
        // is in front.
        mainWindow()->setChanged(false);
        MainMenuBar* bar = pay->ownMenuBar();
        QVERIFY(bar);
        const auto enabled = [bar](const char* name) {
            return bar->item(QString::fromLatin1(name))->isEnabled();
        };
        // The entries are switched on or off when the menu bar is selected, not when the button
        // changes, so this is called again after Print is disabled.
        pay->menuBarSelected(*bar);
        for (const char* item : {"FileClose", "FileSave", "FileSaveAs", "FilePageSetup", "FilePrint",
                                 "ReportPayroll", "PayrollEmployees"})
            QVERIFY2(enabled(item), item);
        // Compared with whether a journal report has been registered, not with a fixed value, so
        // the test holds in both cases.
        QCOMPARE(enabled("PayrollJournal"), bool(pendingWindows().payrollJournalReport));
        pay->PrintButton->setEnabled(false);
        pay->menuBarSelected(*bar);
        QVERIFY(!enabled("FilePageSetup"));
        QVERIFY(!enabled("FilePrint"));
        pay->PrintButton->setEnabled(true);
        // File > Close runs the closing check.
        pay->TotalPay->setText(QStringLiteral("0.01"));
        answerNext(QStringLiteral("CancelButton"));
        // Returns true because the window took the command, although Cancel then kept it open.
        QVERIFY(pay->handleMenu(QStringLiteral("FileClose")));
        QVERIFY(PayEntry::isOpen());
        // Cancel raised the application's stopClosing, which would otherwise stay up for the tests
        // that follow.
        App::instance()->stopClosing = false;
    }
};

KESTOL_TEST(PayEntryTest)
#include "PayEntryTest.moc"
