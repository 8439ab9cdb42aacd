#pragma once

#include "book/JournalExport.h"

#include <QString>
#include <QStringList>
#include <QStringView>

class ListModel;

// The payroll journal's export: each paycheck of the chosen period as its first 20 cells
// (TransDate to Bonus, as the journal holds them), one line of tab-separated text,
// comma-separated text or an SQL insert statement per paycheck, in journal order.

// Whether `name` may be the table of the payroll statements: letters, digits and "_",
// not beginning with a digit. It is still quoted in them, since it may be an SQL keyword.
bool isSqlTableName(QStringView name);

// The line form of the payroll file: the dialog's format and table; an SQL statement
// names the table quoted and reads "INSERT INTO "pay" VALUES (0,'3/15/2024', 'Ann', ...);".
LineForm payrollLineForm(ExportFormat format, const QString& table);

// One line per paycheck that `period` selects by its pay date, in journal order.
QStringList payrollExportLines(const ListModel& payJnl, const ExportPeriod& period, const LineForm& form);
