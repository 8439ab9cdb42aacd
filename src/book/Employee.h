#pragma once

#include "book/Money.h"

#include <QString>
#include <QStringList>
#include <optional>

class Book;
class ListModel;

// Cells of an employee record, in the order of table Employees.
namespace EmpCell {
enum {
    Employee,
    Address,
    City,
    Phone,
    SSN,
    Exemptions,
    Status,
    HireDate,
    PayRate,
    ERcontact,
    ERphone,
    Family,
    AddWH,
    TwoJobs,
    Dependents,
    OtherIncome,
    OtherDeductions,
    Count
};
}

// One employee as the employee window holds it: every field as typed.
struct EmployeeEntry {
    QString name;
    QString address;
    QString city;
    QString phone;
    QString ssn;
    QString exemptions; // the older certificate's allowances; may be empty
    QString status;     // "S", "M" or "H"; empty while no filing status is chosen
    QString hire;
    QString rate;
    QString emergency;
    QString hotline;
    QString family; // "18" (under 18), "21" (18 to 21) or empty
    QString addlWH; // the 2020 certificate's amounts, as typed
    bool twoJobs = false;
    QString dependents;
    QString otherIncome;
    QString deductions;

    // The record's 17 cells: the texts as typed, except the status letter, the family
    // mark, "YES" or "NO" for the two-jobs box, and the extra withholding, other income
    // and deductions as amounts with two decimals (empty when their field is).
    QStringList cells() const;
    // The form of a stored record: a status or family mark the form does not know
    // chooses nothing, and only "YES" checks the two-jobs box. Missing cells read empty.
    static EmployeeEntry fromCells(const QStringList& cells);

    bool operator==(const EmployeeEntry&) const = default;
};

// A social security number as printed for others to see: "XXX-XX-" and its last four
// characters.
QString maskedSSN(const QString& ssn);

// Why an entry cannot be stored, as a notice's two lines.
struct EntryRefusal {
    QString statement;
    QString explanation;
    bool operator==(const EntryRefusal&) const = default;
};

// What keeps the entry from being stored over row `replacedRow` of `employees` (-1 for a
// new employee), in this order: the first missing entry (name, address, city, phone,
// social security number, status, hire date, rate, emergency contact, its phone), a
// name another employee carries (letter case ignored), a negative certificate amount.
std::optional<EntryRefusal> employeeRefusal(const EmployeeEntry& entry, const ListModel& employees,
                                            int replacedRow);

// The first row of `employees` whose name is `name` (letter case ignored); -1 for none.
int findEmployee(const ListModel& employees, const QString& name);

// Whether the payroll journal holds a paycheck of the employee (letter case ignored).
bool hasPaychecks(const ListModel& payJnl, const QString& name);

// What a renamed employee's name is carried into.
struct RenameCount {
    int bankRows = 0;
    int paychecks = 0;
    int queued = 0;
    bool operator==(const RenameCount&) const = default;
};
// Gives the employee's new name to the bank rows whose description is the old name,
// the payroll rows of the old name and the queued paychecks made out to it, so each
// still finds the others. Names match whole, letter case ignored.
RenameCount renameEmployee(Book& book, const QString& from, const QString& to);

// The pay data the pay entry window takes from an employee record and the payroll
// preferences: the employee, the rates it shows and the withholding values it keeps.
struct EmployeePay {
    QString name;
    QString ssn;
    QString exemptions;
    QString status;
    QString family;
    QString twoJobs;
    QString hrRate; // the rate read as a plain number, "#0.00"
    QString otRate; // the rate times the overtime factor, "#0.00"
    QString cmRate; // the commission rate, "#0.0##"
    // The certificate's amounts, read as plain numbers; the last three are annual.
    Money additionalWH;
    Money dependents;
    Money otherIncome;
    Money optDeductions;
    bool operator==(const EmployeePay&) const = default;
};
EmployeePay employeePay(const QStringList& cells, const QString& payPrefs);
