#include "book/Csv.h"

#include <algorithm>
#include <array>

namespace {
// Reads the record that starts on lines[at], leaving `at` on the line after it.
template <typename Lines> CsvLine readRecord(const Lines& lines, qsizetype& at) {
    CsvLine out;
    QString current;
    QStringView line = lines[at];
    qsizetype i = 0;
    while (true) {
        current.clear();
        if (i < line.size() && line[i] == u'"') {
            ++i;
            bool closed = false;
            while (true) {
                if (i >= line.size()) {
                    // A quoted field runs on over the line break.
                    if (at + 1 >= qsizetype(lines.size())) break;
                    current.append(u'\n');
                    line = lines[++at];
                    i = 0;
                    continue;
                }
                if (line[i] == u'"') {
                    if (i + 1 < line.size() && line[i + 1] == u'"') {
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
                out.error = QStringLiteral("a quoted field has no closing quote");
                out.fields.append(current);
                ++at;
                return out;
            }
            // Text after the closing quote belongs to the same field.
            while (i < line.size() && line[i] != u',')
                current.append(line[i++]);
        } else {
            while (i < line.size() && line[i] != u',')
                current.append(line[i++]);
        }
        out.fields.append(current);
        if (i >= line.size()) break;
        ++i; // the comma
    }
    ++at;
    return out;
}
} // namespace

CsvLine splitCsvLine(QStringView line) {
    const std::array<QStringView, 1> one{line};
    qsizetype at = 0;
    return readRecord(one, at);
}

QList<CsvRecord> splitCsvRecords(const QStringList& lines) {
    QList<CsvRecord> records;
    qsizetype at = 0;
    while (at < lines.size()) {
        const int first = int(at + 1);
        records.append(CsvRecord{readRecord(lines, at), first});
    }
    return records;
}

void appendCsvField(QString& line, QStringView field) {
    const bool quote = std::any_of(field.begin(), field.end(), [](QChar c) {
        return c == u',' || c == u'"' || c == u'\n' || c == u'\r';
    });
    if (!quote) {
        line.append(field);
        return;
    }
    line.append(u'"');
    qsizetype from = 0;
    for (qsizetype at = field.indexOf(u'"'); at >= 0; at = field.indexOf(u'"', from)) {
        line.append(field.mid(from, at + 1 - from)).append(u'"');
        from = at + 1;
    }
    line.append(field.mid(from)).append(u'"');
}

QString joinCsvLine(const QStringList& fields) {
    QString line;
    for (qsizetype f = 0; f < fields.size(); ++f) {
        if (f > 0) line.append(u',');
        appendCsvField(line, fields.at(f));
    }
    return line;
}
