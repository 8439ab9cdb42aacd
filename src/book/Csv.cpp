#include "book/Csv.h"

#include <algorithm>
#include <utility>

bool CsvReader::addLine(QStringView line, QStringView lineEnd) {
    ++m_lineNumber;
    if (!m_open) {
        m_open = true;
        m_record = CsvRecord{CsvLine(), m_lineNumber};
    }
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n) {
        switch (m_state) {
        case State::FieldStart:
            m_fieldQuoted = line[i] == u'"';
            m_state = m_fieldQuoted ? State::Quoted : State::Unquoted;
            if (m_fieldQuoted) ++i;
            break;
        case State::Unquoted:
        case State::AfterQuote: {
            const qsizetype comma = line.indexOf(u',', i);
            const qsizetype stop = comma < 0 ? n : comma;
            // Text after the closing quote belongs to the same field, which is then no
            // longer quoted whole.
            if (stop > i) {
                m_field.append(line.sliced(i, stop - i));
                if (m_state == State::AfterQuote) m_fieldQuoted = false;
            }
            i = stop;
            if (comma >= 0) {
                endField();
                ++i;
            }
            break;
        }
        case State::Quoted: {
            const qsizetype quote = line.indexOf(u'"', i);
            const qsizetype stop = quote < 0 ? n : quote;
            m_field.append(line.sliced(i, stop - i));
            i = stop;
            if (quote >= 0) {
                ++i;
                m_state = State::QuoteSeen;
            }
            break;
        }
        case State::QuoteSeen:
            // A doubled quote is one quote of the field; any other character follows the
            // closing quote.
            if (line[i] == u'"') {
                m_field.append(u'"');
                ++i;
                m_state = State::Quoted;
            } else {
                m_state = State::AfterQuote;
            }
            break;
        }
    }
    if (lineEnd.isEmpty()) return false;
    // A line break inside quotes is the field's own, kept as written.
    if (m_state == State::Quoted) {
        m_field.append(lineEnd);
        return false;
    }
    endField();
    m_open = false;
    return true;
}

bool CsvReader::finish() {
    if (!m_open) return false;
    const bool unclosed = m_state == State::Quoted;
    endField();
    if (unclosed) m_record.line.error = QStringLiteral("a quoted field has no closing quote");
    m_open = false;
    return true;
}

CsvRecord CsvReader::takeRecord() {
    return std::exchange(m_record, CsvRecord());
}

void CsvReader::endField() {
    m_record.line.fields.append(std::exchange(m_field, QString()));
    m_record.line.quoted.append(m_fieldQuoted);
    m_fieldQuoted = false;
    m_state = State::FieldStart;
}

CsvLine splitCsvLine(QStringView line) {
    CsvReader reader;
    reader.addLine(line, {});
    reader.finish();
    return reader.takeRecord().line;
}

QList<CsvRecord> splitCsvText(QStringView text) {
    QList<CsvRecord> records;
    CsvReader reader;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype stop = start;
        while (stop < text.size() && text[stop] != u'\r' && text[stop] != u'\n')
            ++stop;
        qsizetype after = stop;
        if (after < text.size())
            after += text[after] == u'\r' && after + 1 < text.size() && text[after + 1] == u'\n' ? 2 : 1;
        if (reader.addLine(text.sliced(start, stop - start), text.sliced(stop, after - stop)))
            records.append(reader.takeRecord());
        start = after;
    }
    if (reader.finish()) records.append(reader.takeRecord());
    return records;
}

QList<CsvRecord> splitCsvRecords(const QStringList& lines) {
    QList<CsvRecord> records;
    CsvReader reader;
    for (const QString& l : lines)
        if (reader.addLine(l, u"\n")) records.append(reader.takeRecord());
    if (reader.finish()) records.append(reader.takeRecord());
    return records;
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
