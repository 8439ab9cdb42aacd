#pragma once

#include "book/PaycheckAdvice.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// A payroll journal row for the tests: date, employee, ref, then the cells given by
// index (PayCell); the others empty.
inline QStringList payRow(const QString& date, const QString& employee, const QString& ref,
                          const QList<std::pair<int, QString>>& cells = {}) {
    QStringList row(PayCell::Count);
    row[PayCell::TransDate] = date;
    row[PayCell::Employee] = employee;
    row[PayCell::Ref] = ref;
    for (const auto& [i, text] : cells)
        row[i] = text;
    return row;
}
