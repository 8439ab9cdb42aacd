#pragma once

#include "support/WindowFixture.h"

#include <QString>
#include <QStringList>

class EmpEntry;
class LedgerWindow;
class PayPrefsWindow;

// A clean book for the payroll window tests: no journal rows, employees, preferences,
// tables or payroll accounts, a given chart, and no payroll window open.
namespace payrolltest {

LedgerWindow* freshBook(const QList<ChartAccount>& chart = {});
// The payroll accounts the posting tests use, and the bank.
QList<ChartAccount> postingChart();
// Closes the payroll windows and their dialogs without questions.
void closePayrollWindows();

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

} // namespace payrolltest
