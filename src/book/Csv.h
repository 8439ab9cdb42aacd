#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The program's one CSV dialect, read by the journal import and written by the export:
// fields separated by commas; a field that starts with a double quote runs to the
// closing quote and may hold commas, doubled quotes ("" for one "), tabs and line
// breaks. Everything else, blanks included, is field text.
struct CsvLine {
    QStringList fields;
    // Per field: whether it was written whole between quotes (no text after the
    // closing quote).
    QList<bool> quoted;
    // Empty when the line reads; otherwise what is wrong with it.
    QString error;
    bool ok() const { return error.isEmpty(); }
};
// One record on one line; a quote still open at its end is an error.
CsvLine splitCsvLine(QStringView line);

// The records of a file's text: a line end (CR LF, LF or CR) outside quotes ends a
// record; inside a quoted field it is field text, kept exactly as written. A final line
// end makes no empty last record. A quote never closed makes the last record an error.
struct CsvRecord {
    CsvLine line;
    int firstLine = 0; // numbered from 1
};
QList<CsvRecord> splitCsvText(QStringView text);
// The same for a file already split into lines (each line end read as "\n").
QList<CsvRecord> splitCsvRecords(const QStringList& lines);

// The same records read as the text comes, a line at a time (a file read in blocks): only
// the record being read is held.
class CsvReader {
  public:
    // Takes the next line of the text and the line end that followed it (empty for a last
    // line without one). True when it completed a record (takeRecord gives it).
    bool addLine(QStringView line, QStringView lineEnd);
    // At the end of the text: true when a record was still being read, which is then
    // complete (an error when a quote was never closed).
    bool finish();
    CsvRecord takeRecord();

  private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteSeen, AfterQuote };
    void endField();

    State m_state = State::FieldStart;
    QString m_field;
    bool m_fieldQuoted = false;
    CsvRecord m_record;
    bool m_open = false; // a record has begun and not ended
    int m_lineNumber = 0;
};

// Joins fields into one line of the same dialect: a field holding a comma, a double
// quote, a tab or a line break is quoted, its quotes doubled.
QString joinCsvLine(const QStringList& fields);
// Appends one field to a line as joinCsvLine writes it (the comma before it is the
// caller's).
void appendCsvField(QString& line, QStringView field);
