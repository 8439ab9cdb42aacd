#include "payroll/PayEntry.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "app/PlainText.h"
#include "book/Bill.h"
#include "book/DateText.h"
#include "book/Employee.h"
#include "book/Paycheck.h"
#include "book/PayrollAccounts.h"
#include "book/Text.h"
#include "entry/EntryMenus.h"
#include "entry/EntryValues.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "payroll/EmpEntry.h"
#include "payroll/PayPrefsWindow.h"
#include "payroll/PayrollForms.h"
#include "payroll/Personnel.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>

namespace {
// Runs a command whose window is not built yet; the command counts as handled either way.
bool runPending(const std::function<void()>& slot) {
    if (slot) slot();
    return true;
}
} // namespace

// ------------------------------------------------------------------ openings and resets

PayEntry* PayEntry::blankOpening(const QString& reference) {
    PayEntry* w = existing();
    if (w && !w->mayDiscard()) {
        showInFront(w);
        return nullptr;
    }
    if (!w) w = instance();
    w->clear();
    showInFront(w);
    w->PayDate->setText(shortDate(QDate::currentDate()));
    w->Ref->setText(reference);
    w->Ref->setFocus();
    // No paycheck can be worked out before the preferences are set: they open beside the
    // new paycheck, as its Preferences button opens them.
    if (Personnel::instance()->PayPrefs.isEmpty()) w->PrefsBtn_Pressed();
    return w;
}

void PayEntry::reset(const Paycheck& kept) {
    // The page first: the field losing the focus as its page hides works out its figures
    // from what it shows, and those are emptied after.
    if (TabPanel1->currentIndex() != 0)
        TabPanel1->setCurrentIndex(0);
    else
        showPage(0);
    showPaycheck(kept);
    Posted = false;
    m_typed = false;
    m_workTyped = false;
    isCleared = false;
    m_federalRefused = false;
    m_postedRow.clear();
    setLocked(QString());
    EnterButton->setText(QStringLiteral("Enter"));
    EnterButton->setEnabled(false);
    DeleteButton->setEnabled(false);
    ReplaceButton->setEnabled(false);
    // No value of one employee may reach another's paycheck.
    loadEmployee(EmployeePay{});
}

void PayEntry::clear() {
    reset(Paycheck{});
}

void PayEntry::clearForm() {
    Paycheck kept;
    kept.PayDate = PayDate->text();
    kept.Ref = Ref->text();
    kept.PayEnd = PayEnd->text();
    if (Posted) {
        // The date and the reference were the posted paycheck's.
        kept.PayDate = shortDate(QDate::currentDate());
        LedgerWindow* main = LedgerWindow::existing();
        kept.Ref = main ? nextCheckNumber(*main->book().Cash) : QString();
    }
    reset(kept);
}

void PayEntry::loadEmployee(const EmployeePay& pay) {
    form::fitText(Employee, pay.name);
    SSN->setText(pay.ssn);
    empExemptions = pay.exemptions;
    empStatus = pay.status;
    familyStatus = pay.family;
    additionalWH = pay.additionalWH;
    TwoJobs = pay.twoJobs;
    dependents = pay.dependents;
    otherIncome = pay.otherIncome;
    optDeductions = pay.optDeductions;
    // A rate too long for its place even so shows whole in a smaller face.
    form::fitText(hrRate, pay.hrRate);
    form::fitText(otRate, pay.otRate);
    form::fitText(cmRate, pay.cmRate);
}

void PayEntry::fillEmployee(const ListBox* employees, int row, const QString& payPrefs) {
    loadEmployee(employeePay(employees->model()->row(row).cells, payPrefs));
}

// ------------------------------------------------------------------ the employee

void PayEntry::EmployeeList_Opening() {
    m_employeeMenu->clear();
    m_employeeMenu->addAction(QStringLiteral("New..."));
    const ListModel& employees = *LedgerWindow::instance()->book().employees;
    for (int r = 0; r < employees.rowCount(); ++r) {
        const QString name = employees.cell(r, EmpCell::Employee);
        QAction* a = m_employeeMenu->addAction(plainCaption(name));
        a->setData(name);
    }
}

void PayEntry::EmployeeList_MenuSelected(QAction* item) {
    if (!item->data().isValid()) {
        if (Personnel::instance()->PayPrefs.isEmpty()) {
            showNotice(QStringLiteral("Payroll preferences need to be entered before adding employees."),
                       QStringLiteral("Please set the rates and tax settings now."));
            PayPrefsWindow::instance()->ShowModal();
            return;
        }
        // A new employee starts from a blank window, never from another employee's record.
        EmpEntry* open = EmpEntry::existing();
        if (open && !open->mayDiscard()) {
            showInFront(open);
            return;
        }
        if (open) {
            open->okToClose = true;
            open->close();
        }
        showInFront(EmpEntry::instance());
        return;
    }
    const QString name = item->data().toString();
    // The dates, the reference and the pay period's hours and amounts typed before an
    // employee is chosen are this paycheck's: they stay, and are worked at the employee's
    // rates. A paycheck shown as posted, or one already worked for another employee,
    // begins again; it is asked about only when that loses work: a posted paycheck, or
    // figures the user typed. Figures worked from the other employee's record alone are
    // worked again from this one's.
    const bool anotherEmployees = !Employee->text().trimmed().isEmpty() && !textEq(Employee->text(), name);
    if (Posted || anotherEmployees) {
        if ((Posted || m_workTyped) && !mayDiscard()) return;
        clearForm();
    } else if (TabPanel1->currentIndex() != 0) {
        // The withholding shown was worked for no employee: the Deductions page works it
        // again for this one.
        TabPanel1->setCurrentIndex(0);
    }
    chooseEmployee(name);
}

void PayEntry::chooseEmployee(const QString& name) {
    // Choosing pays the employee: the paycheck takes the record's pay data at once, as a
    // confirmed record hands it over; the record itself opens only through Edit.
    const ListModel& employees = *LedgerWindow::instance()->book().employees;
    const int row = findEmployee(employees, name);
    if (row < 0) return;
    loadEmployee(employeePay(employees.row(row).cells, Personnel::instance()->PayPrefs));
    workFigures();
}

void PayEntry::getEmployeeData(const QString& name) {
    const ListModel& employees = *LedgerWindow::instance()->book().employees;
    const int row = findEmployee(employees, name);
    if (row < 0) return;
    EmpEntry* open = EmpEntry::existing();
    if (open && !open->mayDiscard()) {
        showInFront(open);
        return;
    }
    EmpEntry* w = EmpEntry::instance();
    w->hide();
    const QStringList cells = employees.row(row).cells;
    w->currName = cells.value(EmpCell::Employee);
    w->load(EmployeeEntry::fromCells(cells));
    w->EnterButton->setText(QStringLiteral("Replace"));
    w->DeleteButton->setEnabled(true);
    w->okToClose = true;
    showInFront(w);
}

void PayEntry::EmployeeEdit_Pressed() {
    getEmployeeData(Employee->text());
}

// ------------------------------------------------------------------ buttons

void PayEntry::CalBtn_Pressed() {
    PayDate->setText(App::instance()->showCalendar(PayDate->text()));
}

void PayEntry::BevelButton1_Pressed() {
    PayEnd->setText(App::instance()->showCalendar(PayEnd->text()));
}

void PayEntry::PrefsBtn_Pressed() {
    showInFront(PayPrefsWindow::instance());
}

void PayEntry::PrintButton_Pressed() {
    printAdvice();
}

// ------------------------------------------------------------------ payroll accounts

void PayEntry::payrollAcctLabels() {
    LedgerWindow* main = LedgerWindow::instance();
    const Book& book = main->book();
    const auto title = [&book](QLabel* account, QLabel* caption) {
        if (const int r = book.findAccount(account->text()); r >= 0)
            form::fitText(caption, book.chart->cell(r, 1));
    };
    if (!main->PayExpAccts.isEmpty()) {
        App::instance()->isChartOpen();
        PayAcct->setText(field(main->PayExpAccts, 1));
        title(PayAcct, GrossPayLbl);
    }
    if (main->PayAccruals.isEmpty()) return;
    const PayrollAccounts a = PayrollAccounts::read(main->PayExpAccts, main->PayAccruals);
    const QList<std::tuple<int, QLabel*, QLabel*>> rows{
        {PayrollAccounts::FederalAcct, FederalAcct, FedLbl},
        {PayrollAccounts::FICAacct, FICAacct, FICALbl},
        {PayrollAccounts::StateAcct, StateAcct, StateLbl},
        {PayrollAccounts::BenefitsAcct, BenefitsAcct, BenefitsLbl},
        {PayrollAccounts::AdvAcct, AdvAcct, AdvLbl},
        {PayrollAccounts::NetAcct, NetAcct, NetLbl}};
    for (const auto& [k, account, caption] : rows) {
        account->setText(a.accounts[std::size_t(k)]);
        title(account, caption);
    }
    EICAcct->setText(a.accounts[PayrollAccounts::FederalAcct]);
}

// ------------------------------------------------------------------ closing and menus

bool PayEntry::mayDiscard() {
    // A posted paycheck shown as it was posted loses nothing, nor does a form whose
    // earnings come to nothing; anything typed since, in any field, counts.
    if (m_locked || (!m_typed && (Posted || !paycheckInProgress(paycheck())))) return true;
    return askDiscardEntry(this, Posted && textEq(EnterButton->text(), u"Replace"));
}

bool PayEntry::cancelClosing(bool appQuitting) {
    Q_UNUSED(appQuitting);
    if (mayDiscard()) {
        Posted = false;
        return false;
    }
    App::instance()->stopClosing = true;
    return true;
}

void PayEntry::addPayrollReportHandlers(WindowBase& window) {
    window.addMenuHandler(QStringLiteral("PayrollEmployees"), [] {
        PayEntry::instance()->printRoster();
        return true;
    });
    window.addMenuHandler(QStringLiteral("PayrollJournal"),
                          [] { return runPending(pendingWindows().payrollJournalReport); });
    window.addMenuHandler(QStringLiteral("PayrollQuarterly"),
                          [] { return runPending(pendingWindows().quarterlyReport); });
    window.addMenuHandler(QStringLiteral("PayrollPostMonth"),
                          [] { return runPending(pendingWindows().monthEntry); });
}

void PayEntry::enablePayrollReports(MainMenuBar& bar) {
    auto enable = [&](const char* name, bool on) {
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(on);
    };
    enable("ReportPayroll", true);
    enable("PayrollEmployees", true);
    // A report whose window is not built yet would do nothing.
    enable("PayrollJournal", bool(pendingWindows().payrollJournalReport));
    enable("PayrollQuarterly", bool(pendingWindows().quarterlyReport));
    enable("PayrollPostMonth", bool(pendingWindows().monthEntry));
}

void PayEntry::menuBarSelected(MainMenuBar& bar) {
    auto enable = [&](const char* name, bool on) {
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(on);
    };
    // Save stays on whether or not the book has changes, as the window handles it.
    for (const char* name : {"FileClose", "FileSave", "FileSaveAs"})
        enable(name, true);
    enable("FilePageSetup", PrintButton->isEnabled());
    enable("FilePrint", PrintButton->isEnabled());
    enablePayrollReports(bar);
}

// The posting's slots (payroll/PayPost.cpp).
void installPayPosting();

void installPayrollWindows() {
    pendingWindows().printRoster = [] { PayEntry::instance()->printRoster(); };
    installPayPosting();
    // The payroll journal report.
    pendingWindows().payrollJournalReport = [] { PayEntry::instance()->journalReport(); };
}
