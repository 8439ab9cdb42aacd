/*
 * Turns an employee record between its list of text cells and the form's EmployeeEntry, decides
 * whether an entry may be stored, and derives from a record the figures a paycheck starts with.
 * fromCells fills the form and cells writes it back, both passing the filing status and family
 * mark through the same filters. Employees, bank rows, paychecks and queued checks are tied
 * together by name alone, compared with textEq. That is why employeeRefusal turns down a name
 * already taken, and why renameEmployee has to carry a new name into the other lists.
 */
#include "book/Employee.h"

#include "book/Book.h"
#include "book/Paycheck.h"
#include "book/PayrollPrefs.h"
#include "book/PrintQueue.h"
#include "book/Text.h"

#include <array>
#include <span>
#include <utility>

namespace {
// Gives back the capital letter from the list, not the cell's own text, so a cell holding "m" is
// stored and shown as "M". Text that matches none of the three gives an empty string, which
// employeeRefusal treats as no status chosen.
QString statusLetter(const QString& cell) {
    for (const QString& letter : {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("H")})
        if (textEq(cell, letter)) return letter;
    return QString();
}
} // namespace

// The list is created at its full length first, because the assignments by index below need the
// cells to exist. Dependents stays as typed, while the other three certificate amounts are
// reformatted, so an entry read back with fromCells can differ in text from the one written.
QStringList EmployeeEntry::cells() const {
    QStringList c(EmpCell::Count);
    c[EmpCell::Employee] = name;
    c[EmpCell::Address] = address;
    c[EmpCell::City] = city;
    c[EmpCell::Phone] = phone;
    c[EmpCell::SSN] = ssn;
    c[EmpCell::Exemptions] = exemptions;
    c[EmpCell::Status] = statusLetter(status);
    c[EmpCell::HireDate] = hire;
    c[EmpCell::PayRate] = rate;
    c[EmpCell::ERcontact] = emergency;
    c[EmpCell::ERphone] = hotline;
    c[EmpCell::Family] = family == u"18" || family == u"21" ? family : QString();
    c[EmpCell::AddWH] = amountFieldText(addlWH);
    c[EmpCell::TwoJobs] = twoJobs ? QStringLiteral("YES") : QStringLiteral("NO");
    c[EmpCell::Dependents] = dependents;
    c[EmpCell::OtherIncome] = amountFieldText(otherIncome);
    c[EmpCell::OtherDeductions] = amountFieldText(deductions);
    return c;
}

// value() gives an empty string past the end of the list, so a record with fewer cells loads with
// its last fields blank instead of failing.
EmployeeEntry EmployeeEntry::fromCells(const QStringList& c) {
    EmployeeEntry e;
    e.name = c.value(EmpCell::Employee);
    e.address = c.value(EmpCell::Address);
    e.city = c.value(EmpCell::City);
    e.phone = c.value(EmpCell::Phone);
    e.ssn = c.value(EmpCell::SSN);
    e.exemptions = c.value(EmpCell::Exemptions);
    e.status = statusLetter(c.value(EmpCell::Status));
    e.hire = c.value(EmpCell::HireDate);
    e.rate = c.value(EmpCell::PayRate);
    e.emergency = c.value(EmpCell::ERcontact);
    e.hotline = c.value(EmpCell::ERphone);
    const QString family = c.value(EmpCell::Family);
    e.family = family == u"18" || family == u"21" ? family : QString();
    e.addlWH = c.value(EmpCell::AddWH);
    e.twoJobs = textEq(c.value(EmpCell::TwoJobs), u"YES");
    e.dependents = c.value(EmpCell::Dependents);
    e.otherIncome = c.value(EmpCell::OtherIncome);
    e.deductions = c.value(EmpCell::OtherDeductions);
    return e;
}

QString maskedSSN(const QString& ssn) {
    return QStringLiteral("XXX-XX-") + ssn.right(4);
}

// The checks run from missing fields to the name and then the figures, and the first failure is
// the one reported. Exemptions, the family mark and the certificate amounts are not among the
// required fields.
std::optional<EntryRefusal> employeeRefusal(const EmployeeEntry& e, const ListModel& employees,
                                            int replacedRow) {
    // The status is tested through statusLetter, so a text other than the three known letters
    // counts as missing. The order of this table is the order in which missing fields are
    // reported.
    const std::array<std::pair<bool, const char*>, 10> required{{
        {e.name.isEmpty(), "Enter the employee's name."},
        {e.address.isEmpty(), "Enter the employee's address."},
        {e.city.isEmpty(), "Enter the employee's city, state and code."},
        {e.phone.isEmpty(), "Enter the employee's phone number."},
        {e.ssn.isEmpty(), "Enter the employee's social security number."},
        {statusLetter(e.status).isEmpty(), "Hilite employee's marital status."},
        {e.hire.isEmpty(), "Enter the employee's date of Hire."},
        {e.rate.isEmpty(), "Enter the employee's regular hourly wage."},
        {e.emergency.isEmpty(), "Enter the employee's emergency contact."},
        {e.hotline.isEmpty(), "Enter the emergency contact's phone number."},
    }};
    for (const auto& [missing, message] : required)
        if (missing)
            return EntryRefusal{QStringLiteral("This entry is not complete."), QString::fromUtf8(message)};

    // Skipping the replaced row lets an employee be saved again under an unchanged name, or with
    // just its letter case altered. With -1 no row is skipped, so a new employee is compared with
    // the whole list.
    for (int r = 0; r < employees.rowCount(); ++r)
        if (r != replacedRow && textEq(employees.cell(r, EmpCell::Employee), e.name))
            return EntryRefusal{QStringLiteral("This name is already taken."),
                                QStringLiteral("Another employee is named \"") + e.name +
                                    QStringLiteral("\". Give each employee a name of their own.")};

    // The rate must stay first, since the negative check below leaves out the first element by
    // position.
    const std::array<std::pair<const QString*, const char*>, 5> figures{{
        {&e.rate, "Rate of Pay"},
        {&e.dependents, "Dependents"},
        {&e.otherIncome, "EIC Income"},
        {&e.deductions, "Yearly Deductions"},
        {&e.addlWH, "Extra Withholding"},
    }};
    // A figure that typedAmount cannot read is refused here, before the next loop reads the same
    // texts for their sign.
    for (const auto& [typed, caption] : figures)
        if (!typedAmount(*typed))
            return EntryRefusal{notAnAmountText(QString::fromUtf8(caption), *typed), howFiguresAreWritten()};
    // Starts at the second element, so the sign test covers the four certificate amounts and not
    // the rate of pay.
    for (const auto& [typed, caption] : std::span(figures).subspan(1))
        if (readFormattedAmount(*typed).isNegative())
            return EntryRefusal{
                QStringLiteral("The W-4 amounts cannot be negative."),
                QStringLiteral("Enter the %1 as zero or more.").arg(QString::fromUtf8(caption))};
    return std::nullopt;
}

// Stops at the first match, which identifies the employee because employeeRefusal lets no two
// share a name.
int findEmployee(const ListModel& employees, const QString& name) {
    for (int r = 0; r < employees.rowCount(); ++r)
        if (textEq(employees.cell(r, EmpCell::Employee), name)) return r;
    return -1;
}

bool hasPaychecks(const ListModel& payJnl, const QString& name) {
    for (int r = 0; r < payJnl.rowCount(); ++r)
        if (textEq(payJnl.cell(r, 1), name)) return true;
    return false;
}

// Changes the bank journal, the payroll journal and the check queue, but not the employee's own
// record, which is left to the caller. Rows are matched on the old name, so `from` must be the
// name as it stood before the edit.
RenameCount renameEmployee(Book& book, const QString& from, const QString& to) {
    RenameCount count;
    // The rows are found first and written together: the lists hear of them once.
    auto rename = [&](ListModel& model, int column) {
        QVector<int> rows;
        for (int r = 0; r < model.rowCount(); ++r)
            if (textEq(model.cell(r, column), from)) rows.append(r);
        model.setCellInRows(rows, column, to);
        return int(rows.size());
    };
    count.bankRows = rename(*book.Cash, Journal::Description);
    count.paychecks = rename(*book.PayJnl, 1);
    // Element 0 of the queue is its placeholder.
    for (qsizetype i = 1; i < book.paycheckList.size(); ++i) {
        // A queued check is held as one text, so it is parsed, given the new payee and written
        // back whole. Items for other payees keep their text untouched.
        PrintQueueItem item = PrintQueueItem::parse(book.paycheckList.at(i));
        if (!textEq(item.payee, from)) continue;
        item.payee = to;
        book.paycheckList[i] = item.text();
        ++count.queued;
    }
    // The book is marked as changed when at least one row or queued check took the new name. A
    // rename that finds none leaves the mark as it was.
    if (count.bankRows + count.paychecks + count.queued > 0) book.setChanged(true);
    return count;
}

// Status and family are passed on as stored, without the filters that fromCells applies. Cells
// absent from a short record read as empty texts.
EmployeePay employeePay(const QStringList& c, const QString& payPrefs) {
    EmployeePay p;
    p.name = c.value(EmpCell::Employee);
    p.ssn = c.value(EmpCell::SSN);
    p.exemptions = c.value(EmpCell::Exemptions);
    p.status = c.value(EmpCell::Status);
    p.family = c.value(EmpCell::Family);
    p.twoJobs = c.value(EmpCell::TwoJobs);
    // The employee's amounts are kept as typed ("1,250.00" too).
    const Money rate = readTypedAmount(c.value(EmpCell::PayRate), 4);
    // Both hourly rates start from the same `rate` value. The overtime rate is not worked out from
    // the text in hrRate, so the rounding to cents done for display there does not carry into it.
    p.hrRate = formatMask(rate, u"#0.00");
    p.otRate = formatMask(overtimeRate(rate, field(payPrefs, PayrollPrefs::OTrate)), u"#0.00");
    p.cmRate = formatMask(readNumber(field(payPrefs, 2)), u"#0.0##");
    p.additionalWH = readTypedAmount(c.value(EmpCell::AddWH), 4);
    p.dependents = readTypedAmount(c.value(EmpCell::Dependents), 4);
    p.otherIncome = readTypedAmount(c.value(EmpCell::OtherIncome), 4);
    p.optDeductions = readTypedAmount(c.value(EmpCell::OtherDeductions), 4);
    return p;
}
