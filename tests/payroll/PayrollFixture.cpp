/*
 * Builds the book the payroll window tests start from and drives the payroll windows for them. The
 * state is shared: the ledger window holds the journals and the payroll account numbers, Personnel
 * holds the preferences and tax tables, and the windows are reached through instance() or
 * existing(). freshBook() empties all this and so has to run first; the helpers that add
 * employees, paychecks, bank rows, tables and accounts fill in what it left bare. The window
 * helpers come last, since they read what the book holds by then.
 */
#include "PayrollFixture.h"

#include "book/Book.h"
#include "book/Employee.h"
#include "book/PaycheckAdvice.h"
#include "entry/GenEntry.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "payroll/EmpEntry.h"
#include "payroll/MonthQuery.h"
#include "payroll/PayAccts.h"
#include "payroll/PayEntry.h"
#include "payroll/PayPrefsWindow.h"
#include "payroll/Personnel.h"
#include "payroll/Tables.h"
#include "support/Harness.h"
#include "support/PayrollRows.h"
#include "support/WithholdingTables.h"
#include "ui/ListBox.h"
#include "ui/RadioButtonClass.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace payrolltest {

void closePayrollWindows() {
    clearModalActions();
    // existing() gives null where no such window is open, so nothing is created here merely to be
    // closed.
    if (EmpEntry* e = EmpEntry::existing()) {
        // close() delivers its close event before it returns, so the flag has to be set by then.
        e->okToClose = true;
        e->close();
    }
    if (PayEntry* p = PayEntry::existing()) {
        p->clear();
        p->close();
    }
    // The settings dialogs go by their Cancel, which drops what a test typed without asking.
    for (QWidget* d : std::initializer_list<QWidget*>{Tables::existing(), PayAccts::existing(),
                                                      PayPrefsWindow::existing()})
        if (d) click(d, QStringLiteral("CancelButton"));
    closeOpen({FindMessage::existing(), PayMessage::existing()});
    spin();
}

LedgerWindow* freshBook(const QList<ChartAccount>& chart) {
    // The windows go before the book they show is emptied under them.
    closePayrollWindows();
    LedgerWindow* main = LedgerWindow::instance();
    emptyBook(main);
    main->book().PayJnl->clear();
    // A list of one empty string, not an empty list: its size is 1.
    main->book().paycheckList = QStringList{QString()};
    main->PayExpAccts.clear();
    main->PayAccruals.clear();
    Personnel::instance()->clearBook();
    fillChart(chart);
    resetSession(main);
    return main;
}

// Only these four values differ between test employees. cells() puts the named fields into record
// order, so a caller can still change a single cell by its EmpCell index, as payEntryBook() does.
QStringList employee(const QString& name, const QString& ssn, const QString& status, const QString& rate) {
    EmployeeEntry e;
    e.name = name;
    e.address = QStringLiteral("12 Elm St");
    e.city = QStringLiteral("Dayton, OH 45402");
    e.phone = QStringLiteral("555-0100");
    e.ssn = ssn;
    e.exemptions = QStringLiteral("1");
    e.status = status;
    e.hire = QStringLiteral("3/1/2024");
    e.rate = rate;
    e.emergency = QStringLiteral("Bo Lee");
    e.hotline = QStringLiteral("555-0101");
    return e.cells();
}

void addEmployee(const QStringList& cells) {
    LedgerWindow::instance()->book().employees->appendRow(ListRow{cells, false});
}

// Each pair is a PayCell column and its text, such as Gross with "1000.00". The row goes straight
// into the journal, without passing through the pay entry window.
void addPaycheck(const QString& date, const QString& employee, const QString& ref,
                 const QList<std::pair<int, QString>>& cells) {
    LedgerWindow::instance()->book().PayJnl->appendRow(ListRow{payRow(date, employee, ref, cells), false});
}

// Date, account 216 and the 400.00 are fixed, so two rows added here differ in description and
// reference alone.
void addBankRow(const QString& description, const QString& ref) {
    LedgerWindow::instance()->Cash->addRow(
        {"1/5/2024", description, ref, "216", "400.00", "", "Bank", "Wages Payable"});
}

QList<ChartAccount> postingChart() {
    return {{"701", "Salaries and Wages"},
            {"210", "Federal Income Tax Withheld"},
            {"211", "FICA Taxes Payable"},
            {"212", "State Taxes Payable"},
            {"216", "Wages Payable"},
            {"702", "Payroll Tax Expense"},
            {"1000", "Bank"}};
}

void enterTablesAndAccounts() {
    // A reference, so the lines below write into the store itself. The list must already hold
    // entries 0 to 20, since assigning by index does not make it grow.
    QStringList& taxes = Personnel::instance()->Taxes;
    taxes[0] = QStringLiteral("Weekly\t4300\t12400\t24800\tfed.txt installed");
    // Entries 1 and 11 are the headings, which leaves nine bracket rows under each: 2 to 10 and 12
    // to 20. The seven tabs of a row make eight cells, the last five of them empty.
    for (int e = 1; e <= 20; ++e)
        taxes[e] = e == 1 || e == 11 ? QStringLiteral("Heading") : QStringLiteral("0\t3800\t13675\t\t\t\t\t");
    LedgerWindow* main = LedgerWindow::instance();
    main->PayExpAccts = QStringLiteral("701");
    // 704, 109, 213, 214 and 217 have no account in postingChart(); the other numbers do.
    main->PayAccruals = QStringLiteral("210\t211\t212\t704\t109\t216\t702\t213\t214\t217");
}

PayPrefsWindow* prefsWindowFilled() {
    PayPrefsWindow* p = PayPrefsWindow::instance();
    const QStringList values = Prefs.split(u'\t');
    // In the order of the cells in Prefs: cell 3, "137700", goes to FICAbase, and the last cell to
    // eFICArate. A field moved here without its cell would get another field's figure.
    const QList<QLineEdit*> fields{p->OTrate,   p->CommissionRate, p->FICArate, p->FICAbase,
                                   p->MedRate,  p->FUTArate,       p->FUTAbase, p->SUTArate,
                                   p->SUTAbase, p->EINfield,       p->eFICArate};
    for (int n = 0; n < fields.size(); ++n)
        fields.at(n)->setText(values.at(n));
    return p;
}

void payEntryBook() {
    // Comes before the preferences and tables are set, because it clears Personnel.
    freshBook({{"701", "Salaries and Wages"},
               {"210", "Federal Income Tax Withheld"},
               {"216", "Wages Payable"},
               {"1000", "Bank"}});
    Personnel* store = Personnel::instance();
    store->PayPrefs = withholdingtest::payPrefs();
    store->Taxes = withholdingtest::tableT();
    QStringList ann = employee(QStringLiteral("Ann Lee"), QStringLiteral("123-45-6789"), QStringLiteral("S"));
    // employee() fills in one exemption; this record is to have none.
    ann[EmpCell::Exemptions].clear();
    ann[EmpCell::TwoJobs] = QStringLiteral("NO");
    addEmployee(ann);
}

void typeComplete(EmpEntry* w, const QString& name) {
    w->Name->setText(name);
    w->Address->setText(QStringLiteral("12 Elm St"));
    w->City->setText(QStringLiteral("Dayton, OH 45402"));
    w->Phone->setText(QStringLiteral("555-0100"));
    w->SSN->setText(QStringLiteral("123-45-6789"));
    w->RadioButton2->setChecked(true);
    w->Hire->setText(QStringLiteral("3/1/2024"));
    w->Rate->setText(QStringLiteral("15"));
    w->Emergency->setText(QStringLiteral("Bo Lee"));
    w->Hotline->setText(QStringLiteral("555-0101"));
}

// The order matters. The employee is filled in before the hours, addEarnings() works from the
// hours typed, and turning to page 1 makes the window propose deductions, so the three amounts are
// typed only after that. At 15.00 an hour the 40 hours make 600.00.
PayEntry* composeFortyHours(const QString& ref, const QString& payDate, const QString& payEnd) {
    PayEntry* pay = PayEntry::instance();
    showInFront(pay);
    pay->PayDate->setText(payDate);
    pay->Ref->setText(ref);
    pay->PayEnd->setText(payEnd);
    pay->fillEmployee(Personnel::instance()->Data, 0, Personnel::instance()->PayPrefs);
    pay->Regular->setText(QStringLiteral("40"));
    pay->addEarnings();
    pay->TabPanel1->setCurrentIndex(1);
    pay->Federal->setText(QStringLiteral("52.00"));
    pay->FICA->setText(QStringLiteral("45.90"));
    pay->State->setText(QStringLiteral("12.00"));
    return pay;
}

void leaveByTab(QLineEdit* field) {
    field->setFocus(Qt::OtherFocusReason);
    // sendEvent() runs the field's handler before it returns and takes no ownership, so the event
    // can live on the stack.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

void raiseStateTax(PayEntry* pay) {
    pay->TabPanel1->setCurrentIndex(1);
    pay->State->setText(QStringLiteral("20.00"));
    // setText() does not emit editingFinished, so the new amount still needs the field to be left.
    leaveByTab(pay->State);
}

// Call this before the step that opens the dialog: it only stores the answer. `yearShown` is kept
// as a pointer and must still be valid when the dialog appears.
void answerMonth(const QString& month, const QString& button, int* yearShown) {
    whenModal([month, button, yearShown](QWidget* w) {
        auto* q = qobject_cast<MonthQuery*>(w);
        QVERIFY(q);
        // Read before the click, which may close the dialog.
        if (yearShown) *yearShown = q->ReportYear->text().toInt();
        if (!month.isEmpty()) q->PopupMenu1->setCurrentText(month);
        click(q, button);
    });
}

QStringList entryLines(const GenEntry* g) {
    QStringList lines;
    for (int r = 0; r < g->Entry->rowCount(); ++r) {
        QStringList cells;
        // Empty cells keep their place, so a line has four bars whatever is filled in: a credit of
        // 5.00 without a debit reads "A|216||5.00|B".
        for (int c = 0; c < 5; ++c)
            cells.append(g->Entry->cell(r, c));
        lines.append(cells.join(u'|'));
    }
    return lines;
}

} // namespace payrolltest
