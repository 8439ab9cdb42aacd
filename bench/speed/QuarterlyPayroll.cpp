// The quarterly payroll figures and the quarter payroll journal over a payroll journal of
// 100,000 paychecks: 500 employees paid over two years, some of them family members.

#include "SpeedFigures.h"

#include "book/Book.h"
#include "book/DateText.h"
#include "book/PaycheckAdvice.h"
#include "book/QuarterlyPayroll.h"
#include "ledger/LedgerWindow.h"

#include <QRandomGenerator>

namespace {

// Pads k with zeros to three digits: 7 gives Employee 007 of the payroll. The paychecks and the
// employee list both take their names from here, which is what ties a paycheck to its employee.
QString employeeName(int k) {
    return QStringLiteral("Employee %1 of the payroll").arg(k, 3, 10, QChar(u'0'));
}

QVector<ListRow> paychecks(int rows, int people) {
    // A fixed seed, so every run times the same paychecks.
    QRandomGenerator rng(7);
    const QDate first(2023, 1, 1);
    const auto money = [&](int low, int high) {
        return formatMask(Money::fromCents(rng.bounded(low, high)), Mask::Payroll);
    };
    QVector<ListRow> made;
    made.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        QStringList cells(PayCell::Count);
        const QDate paid = first.addDays(rng.bounded(730));
        // The upper bound is left out, so k stays within 0 to people - 1, the very employees the
        // step lists. people must be at least 1.
        const int k = rng.bounded(people);
        cells[PayCell::TransDate] = shortDate(paid);
        cells[PayCell::Employee] = employeeName(k);
        cells[PayCell::Ref] = QString::number(200000 + i);
        cells[PayCell::Gross] = money(20000, 300000);
        for (int c : {PayCell::Federal, PayCell::FICA, PayCell::State, PayCell::Net, PayCell::EIC})
            cells[c] = money(0, 20000);
        cells[PayCell::RegHours] = QStringLiteral("80");
        cells[PayCell::OTHours] = QStringLiteral("2.5");
        // Every twenty-fifth employee is marked: 0, 50 and 100 get 18, while 25, 75 and 125 get
        // 21. Among 500 employees that makes ten of each.
        if (k % 25 == 0)
            cells[PayCell::FamExempt] = k % 50 == 0 ? QStringLiteral("18") : QStringLiteral("21");
        made.append(ListRow{cells});
    }
    return made;
}

QList<Figure> quarterlyStep(LedgerWindow& main, int rows) {
    // Five hundred employees for 100,000 paychecks; as many paychecks each on a smaller
    // book, so each is paid in the quarter.
    const int made = stepRows(rows);
    // 100,000 paychecks give 500 employees, about 25 paychecks each in a quarter. Below 200 the
    // division gives 0, and the floor of 1 keeps one employee to draw.
    const int staff = std::max(1, made / 200);
    Book& book = main.book();
    // Both counts must be taken before anything is appended: they mark where the book's own rows
    // end and the made ones begin.
    const int payrollRows = book.PayJnl->rowCount();
    const int employeeRows = book.employees->rowCount();
    book.PayJnl->appendRows(paychecks(made, staff));
    QVector<ListRow> people;
    for (int k = 0; k < staff; ++k) {
        QStringList cells(Book::EmployeeCells);
        cells[0] = employeeName(k);
        cells[4] = QStringLiteral("123-45-%1").arg(k, 4, 10, QChar(u'0'));
        people.append(ListRow{cells});
    }
    book.employees->appendRows(people);
    const QString prefs = QStringLiteral("1.5\t5\t6.2\t168600\t1.45\t0.6\t7000\t2.7\t9000\t12-3456789\t6.2");
    const double target = rows <= 100000 ? 0.1 : 0;

    // Filled inside the timed call and kept outside it, so the last result can be checked once the
    // book is restored.
    QuarterlyPayroll report;
    const Figure figures = timedFigure(
        QStringLiteral("quarterly payroll figures (%1 paychecks, %2 employees)")
            .arg(groupedCount(made))
            .arg(staff),
        target,
        [&] {
            report = quarterlyPayroll(*book.PayJnl, *book.employees, prefs, 3, 2024);
            // The list the window shows is part of the work.
            report.rows();
        },
        3);
    PayJournalReport journal;
    const Figure quarterJournal = timedFigure(
        QStringLiteral("quarter payroll journal (%1 paychecks)").arg(groupedCount(made)), target,
        [&] { journal = quarterJournalReport(*book.PayJnl, prefs, QStringLiteral("Qtr 3"), 2024); }, 3);

    // The made rows were appended at the end, so keeping the first payrollRows rows puts the
    // journal back as it was. This works only while nothing in between reorders the rows. The
    // employee list is cut back the same way.
    book.PayJnl->replaceAll(book.PayJnl->rows().mid(0, payrollRows));
    book.employees->replaceAll(book.employees->rows().mid(0, employeeRows));
    // Each made employee must show up in the quarter's figures, so a single one missing fails the
    // step, as does a journal report of fewer than two rows.
    if (report.employees.size() != staff || journal.rows.size() < 2)
        return {failedStep(QStringLiteral("quarterly payroll: nothing reported"))};
    return {figures, quarterJournal};
}

} // namespace

KESTOL_SPEED_STEP(quarterlyStep);
