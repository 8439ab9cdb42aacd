/*
 * Splits one line of comma-separated text into fields and joins fields back into a line. The
 * splitter walks the text with a single index, reading one quoted or unquoted field per turn. The
 * joiner quotes just the fields that would otherwise be misread and doubles the quotes inside
 * them, so splitting a joined line gives back the same fields, provided there was at least one.
 */
#include "app/Csv.h"

CsvLine splitCsvLine(QStringView line) {
    CsvLine out;
    QString current;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        current.clear();
        if (i < n && line[i] == u'"') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == u'"') {
                    if (i + 1 < n && line[i + 1] == u'"') {
                        current.append(u'"');
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                current.append(line[i++]);
            }
            if (!closed) {
                // The text read so far is kept as the last field, next to the error.
                out.error = QStringLiteral("a quoted field has no closing quote");
                out.fields.append(current);
                return out;
            }
            // Text after the closing quote belongs to the same field.
            while (i < n && line[i] != u',')
                current.append(line[i++]);
        } else {
            while (i < n && line[i] != u',')
                current.append(line[i++]);
        }
        out.fields.append(current);
        // Tested after the append, so an empty line gives one empty field and "a," gives two, the
        // second empty.
        if (i >= n) break;
        ++i; // the comma
    }
    return out;
}

QString joinCsvLine(const QStringList& fields) {
    QString line;
    for (qsizetype f = 0; f < fields.size(); ++f) {
        if (f > 0) line.append(u',');
        const QString& v = fields.at(f);
        const bool quote = v.contains(u',') || v.contains(u'"') || v.contains(u'\n') || v.contains(u'\r');
        if (!quote) {
            line.append(v);
            continue;
        }
        QString doubled = v;
        doubled.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        line.append(u'"').append(doubled).append(u'"');
    }
    return line;
}
