/*
 * Turns the rows of the payroll report into tab-separated text in two ways. The export lines carry
 * the cells as shown, while the clipboard text sends those from column 3 on through
 * payFixedFormat, which writes its numbers with plainNumber. Both give a row 13 cells, whatever
 * its length.
 */
#include "book/PayReportText.h"

#include "book/Money.h"

namespace {
// The report's 13 columns; the amounts begin at column 3.
constexpr int PayReportColumns = 13;
constexpr int FirstAmountColumn = 3;

// The amount in plain digits: a leading minus, no grouping, no trailing zeros after the
// point and no point for a whole number.
QString plainNumber(Money value) {
    const qint64 units = value.units();
    const qint64 whole = (units < 0 ? -units : units) / Money::Scale;
    qint64 fraction = (units < 0 ? -units : units) % Money::Scale;
    QString text = QString::number(whole);
    if (fraction != 0) {
        // With 10000 units to the whole, 12.05 leaves a fraction of 500; padded to "0500" and
        // trimmed it gives "05", where bare digits would read as 12.5.
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QChar(u'0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return units < 0 ? u'-' + text : text;
}
} // namespace

QString payFixedFormat(const QString& text, const QString& currency) {
    const bool bracketed = text.startsWith(u'(');
    QString s = text;
    // The parentheses go before the currency, so "($ 12.50)" is cut to "$ 12.50", then "12.50".
    // The min keeps a lone "(" from being chopped below empty.
    if (bracketed) s = s.mid(1).chopped(std::min<qsizetype>(1, s.size() - 1));
    if (!currency.isEmpty() && s.startsWith(currency)) s = s.mid(currency.size());
    Money value = readAmount(s);
    if (!value.isValid()) return text;
    if (bracketed) value = -value;
    if (text.contains(u'%')) value = value.mulDiv(1, 100);
    if (!value.isZero() && value.isValid()) return plainNumber(value);
    // The original text decides here, not the stripped one: "(0.00)" becomes a blank, "0.00"
    // stays.
    if (bracketed || (!currency.isEmpty() && text.startsWith(currency)) || text.isEmpty())
        return QStringLiteral(" ");
    return text;
}

QStringList payReportExportLines(const QVector<QStringList>& rows) {
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList& row : rows) {
        QStringList cells = row.mid(0, PayReportColumns);
        while (cells.size() < PayReportColumns)
            cells.append(QString());
        lines.append(cells.join(u'\t'));
    }
    return lines;
}

QString payReportClipboardText(const QVector<QStringList>& rows, const QString& currency) {
    QString text;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0) text.append(u'\r');
        const QStringList& row = rows.at(r);
        for (int c = 0; c < PayReportColumns; ++c) {
            if (c > 0) text.append(u'\t');
            // value() gives an empty string past the end of a short row, so the tabs still line
            // up.
            const QString cell = row.value(c);
            text.append(c < FirstAmountColumn ? cell : payFixedFormat(cell, currency));
        }
    }
    return text;
}
