#pragma once

#include "book/JournalLine.h"
#include "book/Money.h"
#include "book/Paycheck.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class Journal;
class ListModel;
struct ListRow;

// A paycheck in the book: one payroll journal row of 26 cells (PayCell) and one bank row
// carrying its net pay. These functions turn the pay entry form's paycheck into both
// rows and a payroll row back into the form, and compose the month's payroll as one
// general entry.

// ------------------------------------------------------------------ the two rows

// The text of an amount or hours cell of a payroll row (`cell` a PayCell): hours
// (RegHours, OTHours) "#####0.0#" as the pay entry shows them, every other amount the
// journal mask; zero is an empty cell. A paycheck is posted in these texts and read back
// from the company file in them, so a saved book reopens with the rows it was saved with.
QString payrollCellText(int cell, Money value);
// Cell `cell` holds an amount or hours (the others hold dates and texts).
bool isPayrollAmountCell(int cell);

// The payroll journal row of the paycheck: the form's texts, amounts and hours in the
// texts payrollCellText gives them, the payroll expense account in cell 3 and the
// employee's family mark in cell 25.
QStringList payrollRowCells(const Paycheck& p, const QString& payAcct, const QString& familyMark);

// The bank row that pays the paycheck's net pay out of the bank against the net-pay
// account: dated the pay date, described by the employee's name, under the paycheck's
// reference, journal code "Bank". A negative net pay lands on the deposit side.
JournalLine paycheckBankLine(const Paycheck& p, const QString& netAcct, const QString& netTitle);

// The form of a posted paycheck, as it was posted: the row's texts, the rates its
// earnings give ("##0.00" an hour; the commission "##0.000" percent of the sales; empty
// where there are no earnings or nothing to divide by), the totals of its earnings, and
// its gross pay, deductions and net pay as they were posted. "0" as the name of an other
// pay means none.
Paycheck postedPaycheck(const QStringList& cells);

// The earnings page worked out (addEarnings) over a posted paycheck `posted`: a line whose
// hours (or sales) are still those posted keeps its posted earnings, so a rate shown to
// the cent never changes an amount the user did not touch; changed hours earn at the
// rate shown.
Paycheck addEarningsKeeping(const Paycheck& p, const Paycheck& posted);

// ------------------------------------------------------------------ finding a paycheck

// What tells a paycheck's rows from other rows of its reference: the reference and the
// employee, and the pay date and net pay it was posted with. References and names
// compare without regard to letter case.
struct PaycheckKey {
    QString ref;
    QString employee;
    QDate payDate;
    Money net;
    bool operator==(const PaycheckKey&) const = default;
};
// The key of a posted payroll row: its reference, employee, pay date and net pay.
PaycheckKey paycheckKey(const QStringList& payrollCells);

// The last payroll row of the reference and employee; -1 for none.
int findPayrollRow(const ListModel& payJnl, const QString& ref, const QString& employee);
// The last payroll row of the employee (letter case aside) dated `payDate`, however the
// date is written, other than `ownRow`; -1 for none or for a date that does not read.
// Two paychecks of one day to one employee are most often one paid twice.
int findPaycheckOfDay(const ListModel& payJnl, const QString& employee, const QDate& payDate,
                      int ownRow = -1);
// The paycheck's bank row, whatever account it carries (the net-pay account may have
// changed since it was posted): among the bank rows (journal code "Bank") of its
// reference, the last one paid to the employee, one also dated the pay date and paying
// the net pay coming first. When none names the employee (its payee was edited in the
// bank journal), the one row of the reference dated the pay date and paying the net pay,
// provided no other row of the reference does and it does not name another paycheck's
// employee; -1 for none.
int findPaycheckBankRow(const Journal& cash, const ListModel& payJnl, const PaycheckKey& key);

// Why the paycheck shown may not be written, as the second line of "This entry is not
// complete."; empty when it may. In order: no employee, no reference, no pay period end,
// a pay date or pay period end that does not read as a date, a reference the payroll
// journal holds, a reference another bank row holds. `ownPayRow` and `ownBankRow` are the
// rows a replacement rewrites (-1 for a new paycheck); their reference is no conflict,
// and a replacement that keeps the reference of `ownPayRow` is checked for no conflict.
QString paycheckProblem(const Paycheck& p, const ListModel& payJnl, const Journal& cash, int ownPayRow = -1,
                        int ownBankRow = -1);

// ------------------------------------------------------------------ the month's entry

// One line of the month's payroll entry, as the general entry window shows it: exactly
// one of the two amounts is filled ("###########0.00").
struct PayrollEntryLine {
    QString description;
    QString account;
    QString debit;
    QString credit;
    bool operator==(const PayrollEntryLine&) const = default;
};

// The month's figures. Wages subject to each employer tax are summed per employee name
// found in the payroll rows (letter case aside), each tax counting only the rows its
// family mark leaves subject to it, and only the part of the month's wages under the
// tax's wage base once the employee's earlier wages of the year are counted. Medicare has
// no wage base: it is due on the month's whole gross pay of the rows subject to FICA.
// Rows whose date does not read count nowhere. With `paidAfter`, the month's paychecks
// dated on or before it (those a year-end close inside the month left with the prior
// year's book, and in the new book too) count only as earlier wages of the year.
struct PayrollMonthFigures {
    Money gross, federal, fica, state, benefits, advances, eic, net, exemptPay;
    Money ficaWages, medicareWages, futaWages, sutaWages;
    Money employerFica, futa, suta; // worked out exactly, rounded once to the cent
    bool operator==(const PayrollMonthFigures&) const = default;
};
PayrollMonthFigures payrollMonthFigures(const QVector<ListRow>& payroll, const QString& payPrefs, int month,
                                        int year, const QDate& paidAfter = {});

struct PayrollMonthEntry {
    QDate date;        // the month's last day
    QString reference; // the month's number, "1" to "12"
    PayrollMonthFigures figures;
    // In the order shown: gross payroll, advanced EIC, the withholdings and deductions,
    // net payroll, the employer's payroll taxes above their three accruals, and the
    // pre-tax deductions on both sides. A line of a negative amount stands on the other
    // side, so the entry still balances.
    QVector<PayrollEntryLine> lines;
};
// The month (1 to 12) of `year` composed as a general entry from the payroll journal,
// the payroll preferences (rates and wage bases) and the payroll account settings; of the
// month's paychecks dated after `paidAfter` where it is given (payrollMonthFigures).
PayrollMonthEntry monthlyPayrollEntry(const QVector<ListRow>& payroll, const QString& payPrefs,
                                      const QString& payExpAccts, const QString& payAccruals, int month,
                                      int year, const QDate& paidAfter = {});
