// The month's payroll entry over a payroll journal of 100,000 paychecks: five hundred
// employees paid over two years, a few of them family members.

#include "SpeedFigures.h"

#include "book/Book.h"
#include "book/DateText.h"
#include "book/PayPosting.h"
#include "book/PaycheckAdvice.h"
#include "ledger/LedgerWindow.h"

#include <QRandomGenerator>

namespace {

// Names of many lengths; the same employee sometimes written in other letters.
QString employeeName(int k, bool shouted) {
    static const QStringList first{"Ann",         "Robert", "Li",     "Margaret", "Jo",
                                   "Christopher", "Eva",    "Samuel", "Beatrix",  "Tom"};
    static const QStringList last{"Lee",   "Fitzgerald", "Chan", "Oduya",    "Marsh",
                                  "Nowak", "Castellano", "Ng",   "Whitaker", "Abernathy-Cole"};
    // The digits of k pick the name: units the first name, tens the last name, hundreds the
    // closing number, so each of the 500 employees has a name of their own. 497 gives Samuel
    // Abernathy-Cole 4.
    const QString name = first.at(k % 10) + u' ' + last.at(k / 10 % 10) + u' ' + QString::number(k / 100);
    return shouted ? name.toUpper() : name;
}

QVector<ListRow> payrollRows(int rows) {
    // The fixed seed makes the same paychecks on every run, so timings can be compared. A draw
    // added, dropped or moved in the loop shifts the values drawn after it.
    QRandomGenerator rng(47);
    const QDate first(2023, 1, 1);
    QVector<ListRow> made;
    made.reserve(rows);
    // Bounds are in cents and the upper one is left out: money(20000, 300000) draws from 200.00 to
    // 2999.99.
    const auto money = [&](int low, int high) {
        return formatMask(Money::fromCents(rng.bounded(low, high)), Mask::Payroll);
    };
    for (int i = 0; i < rows; ++i) {
        QStringList cells(PayCell::Count);
        // Offsets run from 0 to 729, so the last possible pay date is December 30, 2024, a leap
        // year.
        const QDate paid = first.addDays(rng.bounded(730));
        const int employee = rng.bounded(500);
        cells[PayCell::TransDate] = shortDate(paid);
        // About one paycheck in fifty has the name in capitals, so one employee's rows carry two
        // spellings.
        cells[PayCell::Employee] = employeeName(employee, rng.bounded(50) == 0);
        cells[PayCell::Ref] = QString::number(100000 + i);
        cells[PayCell::Acct] = QStringLiteral("7100");
        cells[PayCell::Gross] = money(20000, 300000);
        for (int c : {PayCell::Federal, PayCell::FICA, PayCell::State, PayCell::Net, PayCell::Regular})
            cells[c] = money(1000, 20000);
        cells[PayCell::ExemptPay] = money(0, 5000);
        cells[PayCell::PayEnd] = shortDate(paid.addDays(-3));
        cells[PayCell::RegHours] = QStringLiteral("80");
        // The multiples of 97 below 500 are 0, 97, 194, 291, 388 and 485: the odd ones get 18, the
        // even ones 21. Everyone else's cell stays empty.
        if (employee % 97 == 0)
            cells[PayCell::FamExempt] = employee % 2 ? QStringLiteral("18") : QStringLiteral("21");
        made.append(ListRow{cells});
    }
    return made;
}

QList<Figure> payPostingStep(LedgerWindow& main, int rows) {
    Book& book = main.book();
    const int paychecks = stepRows(rows);
    book.PayJnl->appendRows(payrollRows(paychecks));
    const QString prefs = QStringLiteral("1.5\t5\t6.2\t168600\t1.45\t0.6\t7000\t2.7\t9000\t12-3456789\t6.2");
    const QString accruals = QStringLiteral("210\t211\t212\t704\t109\t216\t702\t213\t214\t217");
    PayrollMonthEntry entry;
    // The entry lives outside the timed call so that its result can be checked afterwards. Above
    // 100,000 rows the target is 0, which stands for no target.
    const Figure figure = timedFigure(
        QStringLiteral("monthly payroll entry of %1 paychecks").arg(groupedCount(paychecks)),
        rows <= 100000 ? 0.1 : 0,
        [&] {
            entry =
                monthlyPayrollEntry(book.PayJnl->rows(), prefs, QStringLiteral("7100"), accruals, 11, 2024);
        },
        3);
    // Emptied before the result is judged, so the failing return leaves no made paychecks behind
    // either.
    book.PayJnl->clear();
    // November holds some four thousand paychecks, well past every wage base by then.
    if (entry.lines.size() < 9 || entry.figures.gross <= Money())
        return QList<Figure>{failedStep(QStringLiteral("monthly payroll entry: nothing composed"))};
    return QList<Figure>{figure};
}

} // namespace

KESTOL_SPEED_STEP(payPostingStep);
