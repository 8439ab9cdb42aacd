#include "book/Csv.h"

#include <algorithm>

namespace {
bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}

// Steps over the line end at `i` (CR LF counts as one) and counts it.
void passLineEnd(QStringView text, qsizetype& i, int& line) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    ++i;
    ++line;
}

// Reads the record that starts at text[i], leaving `i` after its line end and `line`
// on the line that follows it.
CsvLine readRecord(QStringView text, qsizetype& i, int& line) {
    CsvLine out;
    QString current;
    while (true) {
        current.clear();
        const bool quoted = i < text.size() && text[i] == u'"';
        if (quoted) {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const QChar c = text[i];
                if (c == u'"') {
                    if (i + 1 < text.size() && text[i + 1] == u'"') {
                        current.append(u'"');
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                // A line break inside quotes is the field's own, kept as written.
                if (isLineEnd(c) && !(c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')) ++line;
                current.append(c);
                ++i;
            }
            if (!closed) {
                out.error = QStringLiteral("a quoted field has no closing quote");
                out.fields.append(current);
                out.quoted.append(true);
                return out;
            }
        }
        // Text after the closing quote belongs to the same field, which is then no longer
        // quoted whole.
        const qsizetype from = i;
        while (i < text.size() && text[i] != u',' && !isLineEnd(text[i]))
            current.append(text[i++]);
        out.fields.append(current);
        out.quoted.append(quoted && i == from);
        if (i >= text.size()) return out;
        if (isLineEnd(text[i])) {
            passLineEnd(text, i, line);
            return out;
        }
        ++i; // the comma
    }
}
} // namespace

CsvLine splitCsvLine(QStringView line) {
    qsizetype i = 0;
    int n = 1;
    return readRecord(line, i, n);
}

QList<CsvRecord> splitCsvText(QStringView text) {
    QList<CsvRecord> records;
    qsizetype i = 0;
    int line = 1;
    while (i < text.size()) {
        const int first = line;
        records.append(CsvRecord{readRecord(text, i, line), first});
    }
    return records;
}

QList<CsvRecord> splitCsvRecords(const QStringList& lines) {
    QString text;
    qsizetype size = 0;
    for (const QString& l : lines)
        size += l.size() + 1;
    text.reserve(size);
    for (const QString& l : lines)
        text.append(l).append(u'\n');
    return splitCsvText(text);
}

void appendCsvField(QString& line, QStringView field) {
    const bool quote = std::any_of(field.begin(), field.end(), [](QChar c) {
        return c == u',' || c == u'"' || c == u'\t' || c == u'\n' || c == u'\r';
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
