#pragma once

// The payroll preferences and tax tables the withholding tests work their figures from,
// and a payroll journal row, shared by the book's tests and the pay entry window's.

#include "book/Journal.h"
#include "support/PayrollRows.h"

#include <QString>
#include <QStringList>

namespace withholdingtest {

// Overtime, commission, employer FICA 6.2 %, wage base 100,000, Medicare 1.45 %, FUTA
// and SUTA rates and bases, employer number, employee FICA (`employeeFica`).
inline QString payPrefs(const QString& employeeFica = QStringLiteral("6.2")) {
    return QStringLiteral("1.5\t5\t6.2\t100000\t1.45\t0.6\t7000\t2.7\t9000\t12-3456789\t") + employeeFica;
}

// Table T: every bracket set holds the brackets from 0 at 10 %, from 10,000 at 12 %
// (1,000 owed there), from 40,000 at 22 % (4,600) and from 80,000 at 24 % (13,400);
// columns 5 to 8 start above every wage tried (or are empty). The allowance is 4,300,
// the standard deductions 8,600 and, married, 12,900.
inline QStringList tableT(const QString& frequency = QStringLiteral("Weekly"),
                          bool emptyHighColumns = false) {
    QStringList t(22);
    t[0] = frequency + QStringLiteral("\t4300.00\t8600.00\t12900.00\tTable T");
    const QString high =
        emptyHighColumns ? QStringLiteral("\t\t\t") : QStringLiteral("5000000\t6000000\t7000000\t8000000");
    const QString highBase =
        emptyHighColumns ? QStringLiteral("\t\t\t") : QStringLiteral("99999\t99999\t99999\t99999");
    const QString highRate = emptyHighColumns ? QStringLiteral("\t\t\t") : QStringLiteral("50\t50\t50\t50");
    t[1] = t[11] = QStringLiteral("Caption row");
    for (int first : {2, 5, 8, 12, 15, 18}) {
        t[first] = QStringLiteral("0.00\t10000.00\t40000.00\t80000.00\t") + high;
        t[first + 1] = QStringLiteral("0.00\t1000.00\t4600.00\t13400.00\t") + highBase;
        t[first + 2] = QStringLiteral("10\t12\t22\t24\t") + highRate;
    }
    return t;
}

// A paycheck row of the payroll journal: its date, employee, reference and gross pay.
inline ListRow paycheck(const QString& date, const QString& employee, const QString& ref,
                        const QString& gross) {
    return ListRow{payRow(date, employee, ref, {{PayCell::Gross, gross}})};
}

} // namespace withholdingtest
