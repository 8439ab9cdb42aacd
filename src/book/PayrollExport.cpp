/*
 * Turns the paychecks of a period into export lines: the line form chosen for the format goes with
 * each record to exportLine, which gives the text. The table name check stands apart, and neither
 * of the other functions calls it.
 */
#include "book/PayrollExport.h"

#include "book/Journal.h"
#include "book/PaycheckAdvice.h"

namespace {
// TransDate to Bonus: the cells the payroll file carries.
constexpr int RecordCells = PayCell::Bonus + 1;
} // namespace

bool isSqlTableName(QStringView name) {
    if (name.isEmpty()) return false;
    auto isAsciiDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (isAsciiDigit(name.front())) return false;
    // Letters beyond ASCII pass too, while digits count only from 0 to 9.
    for (QChar c : name)
        if (!(c.isLetter() || isAsciiDigit(c) || c == u'_')) return false;
    return true;
}

LineForm payrollLineForm(ExportFormat format, const QString& table) {
    LineForm form;
    form.format = format;
    if (format == ExportFormat::Sql) {
        form.table = table;
        form.spaceAfterComma = true;
        form.blankAfterRowNumber = false;
    }
    return form;
}

QStringList payrollExportLines(const ListModel& payJnl, const ExportPeriod& period, const LineForm& form) {
    QStringList lines;
    const QVector<ListRow> rows = payJnl.rows();
    // One record reused from paycheck to paycheck: its cells are only taken for the line.
    QStringList record(RecordCells);
    for (const ListRow& row : rows) {
        if (!period.selectsText(row.cells.value(PayCell::TransDate))) continue;
        // Each cell is overwritten, so nothing of the paycheck before remains; a row with fewer
        // cells gives empty ones.
        for (int c = 0; c < RecordCells; ++c)
            record[c] = row.cells.value(c);
        lines.append(exportLine(form, record));
    }
    return lines;
}
