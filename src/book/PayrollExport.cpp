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
        form.bareTable = true;
        form.blankAfterRowNumber = false;
    }
    return form;
}

QVector<QStringList> payrollRecords(const ListModel& payJnl, const ExportPeriod& period) {
    QVector<QStringList> records;
    const QVector<ListRow> rows = payJnl.rows();
    for (const ListRow& row : rows) {
        if (!period.selectsText(row.cells.value(PayCell::TransDate))) continue;
        QStringList record = row.cells.mid(0, RecordCells);
        while (record.size() < RecordCells)
            record.append(QString());
        records.append(std::move(record));
    }
    return records;
}

QStringList payrollExportLines(const QVector<QStringList>& records, const LineForm& form) {
    QStringList lines;
    lines.reserve(records.size());
    for (const QStringList& record : records)
        lines.append(exportLine(form, record));
    return lines;
}
