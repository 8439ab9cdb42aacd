#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Codes, names and button words compare without regard to letter case throughout the
// program; use these rather than ==.
inline bool textEq(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
inline int textCompare(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive);
}
inline bool textLess(QStringView a, QStringView b) {
    return textCompare(a, b) < 0;
}

// The text of UTF-8 bytes as they were written. The library's own decoding takes a
// byte-order mark at the start of what it decodes for no part of the text; a cell, a line
// after a file's first or a field that begins with one holds the character U+FEFF there.
QString utf8Text(const char* bytes, qsizetype size);
inline QString utf8Text(QByteArrayView bytes) {
    return utf8Text(bytes.data(), bytes.size());
}

// Field n (numbered from 1) of a delimited record; empty past the last field.
QString field(const QString& record, int n, QStringView separator = u"\t");
// Number of fields: 1 for an empty record, as with any text without a separator.
int countFields(const QString& record, QStringView separator = u"\t");
// Record with field n replaced, padding with empty fields as needed.
QString withField(const QString& record, int n, const QString& value, QStringView separator = u"\t");

// What a view is handed of a cell: no column shows more than this many letters, even the
// narrowest letters at the smallest text across the widest screen, so a cell of a million
// letters is measured, drawn and told in its tooltip in the time of a short one. Its
// letters past the bound are one ellipsis; the cell itself keeps them all.
inline constexpr qsizetype ShownLetters = 1000;
bool isCutForShowing(QStringView text);
QString shownText(QStringView text);
inline QString shownText(const QString& text) {
    return isCutForShowing(text) ? shownText(QStringView(text)) : text;
}
