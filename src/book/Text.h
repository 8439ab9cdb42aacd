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

// Texts alike once case-folded (toCaseFolded(): each letter folded alone, so the folded
// text is as long as the text), and a hash of that folded text, both without making it:
// lookups by name run once a line of an import, and a folded copy of every name looked
// up would be a text made and dropped each time.
bool foldedEqual(QStringView a, QStringView b);
size_t foldedHash(QStringView text, size_t seed = 0);

// A text as a hash key that ignores letter case as the program's names and codes do: two
// keys are equal, and hash alike, exactly when their texts' case-folded forms are. The key
// shares the text it is given rather than holding a copy of its own, and keeps its hash:
// a table of many keys then tells most keys apart by their hashes, without reading their
// texts, and a key looked up and then added is hashed once. `length` keys it by its first
// letters alone (a remembered name by the name that starts its entry).
class FoldedKey {
  public:
    FoldedKey() : m_hash(foldedHash({}, seed())) {}
    explicit FoldedKey(const QString& text, qsizetype length = -1)
        : m_text(text), m_length(length < 0 || length > text.size() ? text.size() : length),
          m_hash(foldedHash(view(), seed())) {}
    QStringView view() const { return QStringView(m_text).first(m_length); }
    friend bool operator==(const FoldedKey& a, const FoldedKey& b) {
        return a.m_hash == b.m_hash && foldedEqual(a.view(), b.view());
    }
    friend size_t qHash(const FoldedKey& key, size_t seed = 0) { return key.m_hash ^ seed; }

  private:
    // The process's own seed, as the library's tables take theirs, so the hashes of names
    // from a file are not known beforehand.
    static size_t seed();
    QString m_text;
    qsizetype m_length = 0;
    size_t m_hash;
};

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
