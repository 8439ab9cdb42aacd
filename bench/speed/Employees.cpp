// The employee window's figure: renaming an employee carries the new name into the bank
// journal, the payroll journal and the paycheck queue in one pass over each.

#include "SpeedFigures.h"
#include "book/Book.h"
#include "book/Employee.h"
#include "book/PaycheckAdvice.h"
#include "ledger/LedgerWindow.h"
#include "payroll/EmpEntry.h"
#include "payroll/PayEntry.h"

#include <QLineEdit>
#include <algorithm>

namespace {
QList<Figure> employeeRename(LedgerWindow& main, int rows) {
    Book& book = main.book();
    const QString before = QStringLiteral("Ann Lee"), after = QStringLiteral("Ann Park");
    // A bank journal of 100,000 rows (at least), the generated ones repeated.
    const int bankRows = book.Cash->rowCount();
    const int wanted = std::max(stepRows(rows), bankRows);
    QVector<ListRow> more;
    more.reserve(wanted - bankRows);
    for (int r = bankRows; r < wanted && bankRows > 0; ++r)
        more.append(book.Cash->row(r % bankRows));
    book.Cash->appendRows(more);
    // The employee's paychecks: one bank row in twenty, and a payroll row for each.
    QList<std::pair<int, QString>> kept;
    const int payrollRows = book.PayJnl->rowCount();
    for (int r = 0; r < book.Cash->rowCount(); r += 20) {
        kept.append({r, book.Cash->cell(r, Journal::Description)});
        book.Cash->setCell(r, Journal::Description, before);
        QStringList paycheck(PayCell::Count);
        paycheck[PayCell::TransDate] = book.Cash->cell(r, Journal::Date);
        paycheck[PayCell::Employee] = before;
        paycheck[PayCell::Ref] = book.Cash->cell(r, Journal::Ref);
        book.PayJnl->appendRow(ListRow{paycheck, false});
    }
    EmployeeEntry e;
    e.name = before;
    e.address = e.city = e.phone = e.ssn = e.hire = e.emergency = e.hotline = QStringLiteral("x");
    e.rate = QStringLiteral("12.50");
    e.status = QStringLiteral("S");
    book.employees->appendRow(ListRow{e.cells(), false});

    // Each run renames the employee from the employee window's Enter (Replace).
    const auto loaded = [&] {
        renameEmployee(book, after, before);
        book.employees->setCell(book.employees->rowCount() - 1, EmpCell::Employee, before);
        PayEntry::instance()->getEmployeeData(before);
        EmpEntry::existing()->Name->setText(after);
    };
    const Figure rename = timedFigure(
        QStringLiteral("employee rename (%1 bank rows)").arg(book.Cash->rowCount()),
        rows <= 100000 ? 0.05 : 0, [] { EmpEntry::existing()->EnterButton_Pressed(); }, 3, loaded);

    for (const auto& [r, description] : std::as_const(kept))
        if (r < bankRows) book.Cash->setCell(r, Journal::Description, description);
    // The added rows go at once: removed one by one, each removal has the lists redo
    // their layout.
    const TypedRows& cashRows = book.Cash->typedRows();
    book.Cash->replaceAllTyped(TypedRows(cashRows.begin(), cashRows.begin() + bankRows));
    QVector<ListRow> payRows = book.PayJnl->rows();
    payRows.resize(payrollRows);
    book.PayJnl->replaceAll(std::move(payRows));
    book.employees->removeRowAt(book.employees->rowCount() - 1);
    if (PayEntry* pay = PayEntry::existing()) {
        pay->close();
    }
    return {rename};
}
} // namespace

KESTOL_SPEED_STEP(employeeRename);
