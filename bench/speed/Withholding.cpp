// The withholding of one paycheck, proposed by the pay entry window over a payroll
// journal of 100,000 paychecks: a hundred employees paid over two years.

#include "SpeedFigures.h"

#include "book/Book.h"
#include "book/DateText.h"
#include "book/PaycheckAdvice.h"
#include "ledger/LedgerWindow.h"
#include "payroll/PayEntry.h"
#include "payroll/Personnel.h"

#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>

namespace {

// A hundred employees, named as people are, so names differ in length as well as in
// letters.
QString employeeName(int k) {
    static const QStringList first{"Ann",         "Robert", "Li",     "Margaret", "Jo",
                                   "Christopher", "Eva",    "Samuel", "Beatrix",  "Tom"};
    static const QStringList last{"Lee",   "Fitzgerald", "Chan", "Oduya",    "Marsh",
                                  "Nowak", "Castellano", "Ng",   "Whitaker", "Abernathy-Cole"};
    return first.at(k % 10) + u' ' + last.at(k / 10);
}

// `rows` paychecks over two years, each row as the posting writes it; every cell is a text of
// its own, as a book read from its file holds them.
QVector<ListRow> payrollRows(int rows) {
    QRandomGenerator rng(11);
    const QDate first(2023, 1, 1);
    QVector<ListRow> made;
    made.reserve(rows);
    const auto money = [&](int low, int high) {
        return formatMask(Money::fromCents(rng.bounded(low, high)), Mask::Payroll);
    };
    for (int i = 0; i < rows; ++i) {
        QStringList cells(PayCell::Count);
        const QDate paid = first.addDays(rng.bounded(730));
        cells[PayCell::TransDate] = shortDate(paid);
        cells[PayCell::Employee] = employeeName(rng.bounded(100));
        cells[PayCell::Ref] = QString::number(100000 + i);
        cells[PayCell::Acct] = QStringLiteral("7100");
        cells[PayCell::Gross] = money(20000, 300000);
        for (int c : {PayCell::Federal, PayCell::FICA, PayCell::State, PayCell::Net, PayCell::Regular})
            cells[c] = money(1000, 20000);
        cells[PayCell::PayEnd] = shortDate(paid.addDays(-3));
        cells[PayCell::RegHours] = QStringLiteral("80");
        made.append(ListRow{cells});
    }
    return made;
}

QStringList taxTables() {
    QStringList t(Book::TaxSlots);
    t[0] = QStringLiteral("Biweekly\t4300.00\t8600.00\t12900.00\tBench tables");
    for (int first : {2, 5, 8, 12, 15, 18}) {
        t[first] = QStringLiteral("0\t6000\t17000\t50000\t100000\t190000\t240000\t580000");
        t[first + 1] = QStringLiteral("0\t0\t1100\t5000\t16000\t37000\t53000\t173000");
        t[first + 2] = QStringLiteral("0\t10\t12\t22\t24\t32\t35\t37");
    }
    return t;
}

QList<Figure> withholdingStep(LedgerWindow& main, int rows) {
    Book& book = main.book();
    const QString prefs = book.PayPrefs;
    const QStringList taxes = book.Taxes;
    // A payroll journal of 100,000 paychecks, whatever the size of the journals.
    book.PayJnl->appendRows(payrollRows(stepRows(rows)));
    book.PayPrefs = QStringLiteral("1.5\t5\t6.2\t168600\t1.45\t0.6\t7000\t2.7\t9000\t12-3456789\t6.2");
    book.Taxes = taxTables();
    Personnel::instance();

    PayEntry* pay = PayEntry::instance();
    pay->clear();
    pay->PayDate->setText(QStringLiteral("11/15/2024"));
    pay->Employee->setText(employeeName(42));
    pay->GrossPay->setText(QStringLiteral("2500.00"));
    pay->empStatus = QStringLiteral("M");
    pay->TwoJobs = QStringLiteral("NO");
    const Figure figure = timedFigure(
        QStringLiteral("withholding of one paycheck"), rows <= 100000 ? 0.02 : 0,
        [pay] { pay->getDeductions(); }, 3);
    const bool computed = !pay->Federal->text().isEmpty() && !pay->FICA->text().isEmpty();

    pay->close();
    book.PayJnl->clear();
    book.PayPrefs = prefs;
    book.Taxes = taxes;
    if (!computed)
        return QList<Figure>{failedStep(QStringLiteral("withholding of one paycheck: nothing proposed"))};
    return QList<Figure>{figure};
}

} // namespace

KESTOL_SPEED_STEP(withholdingStep);
