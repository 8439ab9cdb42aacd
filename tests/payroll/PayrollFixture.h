#pragma once

#include "support/WindowFixture.h"

#include <QString>
#include <QStringList>

class EmpEntry;
class GenEntry;
class LedgerWindow;
class PayEntry;
class PayPrefsWindow;
class QLineEdit;

// A clean book for the payroll window tests: no journal rows, employees, preferences,
// tables or payroll accounts, a given chart, and no payroll window open.
namespace payrolltest {

LedgerWindow* freshBook(const QList<ChartAccount>& chart = {});
// The payroll accounts the posting tests use, and the bank.
QList<ChartAccount> postingChart();
// Closes the payroll windows and their dialogs without questions.
void closePayrollWindows();

// A company name and an employee name too long for one line of any payroll printout.
inline const QString LongCompanyName =
    QStringLiteral("Kestol Trading, Plumbing, Heating and Air Conditioning "
                   "Contractors of the Lower Valley and the Northern Counties");
inline const QString LongEmployeeName =
    QStringLiteral("Maximilian Bartholomew Fitzgerald-Montgomery of the Harbour "
                   "Garden Supply Company of Springfield");

// An employee record: name, phone, SSN, status and rate; the other cells filled.
QStringList employee(const QString& name, const QString& ssn = QStringLiteral("123-45-6789"),
                     const QString& status = QStringLiteral("S"), const QString& rate = QStringLiteral("15"));
void addEmployee(const QStringList& cells);
// A paycheck row of the payroll journal: date, employee, ref and the cells given.
void addPaycheck(const QString& date, const QString& employee, const QString& ref,
                 const QList<std::pair<int, QString>>& cells = {});
// A bank row with a description.
void addBankRow(const QString& description, const QString& ref = QStringLiteral("101"));

// Preferences, tables and accounts such that the preferences' OK finds nothing missing.
inline const QString Prefs =
    QStringLiteral("1.5\t5\t6.2\t137700\t1.45\t0.6\t7000\t2.7\t9000\t12-3456789\t6.2");
void enterTablesAndAccounts();
// The preferences window over the fields of Prefs.
PayPrefsWindow* prefsWindowFilled();

// The pay entry's book: its payroll accounts and the bank, the preferences and table T of
// support/WithholdingTables.h (weekly), and Ann Lee, single, paid 15.00 an hour.
void payEntryBook();
// The employee window holding a complete record of `name`, married, paid 15 an hour.
void typeComplete(EmpEntry* w, const QString& name);

// The paycheck of the first employee of the book, 40 hours at 15.00, paid on `payDate`
// for the period ending `payEnd`, with its deductions typed over what the window proposed
// (52.00, 45.90 and 12.00).
PayEntry* composeFortyHours(const QString& ref, const QString& payDate = QStringLiteral("1/12/2024"),
                            const QString& payEnd = QStringLiteral("1/10/2024"));
// Leaves the field by Tab, as a user does who typed in it: the focus is the field's (a
// button of its form holding the focus would take the leaving for a press of that button,
// which checks its figures itself).
void leaveByTab(QLineEdit* field);
// The reopened paycheck's state tax raised from 12.00 to 20.00 on the Deductions page, and
// the field left.
void raiseStateTax(PayEntry* pay);
// Answers the month dialog of the month's payroll entry: the month chosen (none: the one
// proposed), then `button`; `yearShown` gets the year the dialog showed.
void answerMonth(const QString& month, const QString& button = QStringLiteral("OKButton"),
                 int* yearShown = nullptr);
// The general entry's lines as "description|account|debit|credit|title".
QStringList entryLines(const GenEntry* g);

} // namespace payrolltest
