#include "book/Text.h"

#include <QHash>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>

namespace {
// The folded letter at `i` (a surrogate pair read as one), `i` moved past it. A lone
// surrogate is itself, as toCaseFolded() leaves it.
char32_t foldedAt(QStringView text, qsizetype& i) {
    const char16_t c = text[i++].unicode();
    if (c < 0x80) return c >= u'A' && c <= u'Z' ? char32_t(c + 32) : char32_t(c);
    if (QChar::isHighSurrogate(c) && i < text.size() && QChar::isLowSurrogate(text[i].unicode()))
        return QChar::toCaseFolded(QChar::surrogateToUcs4(c, text[i++].unicode()));
    return QChar::toCaseFolded(char32_t(c));
}
} // namespace

bool foldedEqual(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Alike as written, alike folded: most letters of a name met again are.
        if (a[i] == b[j] && a[i].unicode() < 0xD800) {
            ++i;
            ++j;
            continue;
        }
        if (foldedAt(a, i) != foldedAt(b, j)) return false;
    }
    return i == a.size() && j == b.size();
}

size_t foldedHash(QStringView text, size_t seed) {
    // Text without capitals among the first 128 letters is its own folded form, hashed
    // as it stands; else the folded text is made in a buffer on the stack (names and codes
    // are short) and hashed as the library hashes a text.
    qsizetype plain = 0;
    while (plain < text.size()) {
        const char16_t c = text[plain].unicode();
        if (c >= 0x80 || (c >= u'A' && c <= u'Z')) break;
        ++plain;
    }
    if (plain == text.size()) return qHash(text, seed);
    QVarLengthArray<char16_t, 256> folded(text.size());
    std::copy(text.utf16(), text.utf16() + plain, folded.data());
    qsizetype n = plain;
    for (qsizetype i = plain; i < text.size();) {
        const char32_t c = foldedAt(text, i);
        if (QChar::requiresSurrogates(c)) {
            // A letter outside the first plane folds to one outside it, in two units.
            if (n + 2 > folded.size()) folded.resize(n + 2);
            folded[n++] = QChar::highSurrogate(c);
            folded[n++] = QChar::lowSurrogate(c);
        } else {
            if (n + 1 > folded.size()) folded.resize(n + 1);
            folded[n++] = char16_t(c);
        }
    }
    return qHash(QStringView(folded.constData(), n), seed);
}

size_t FoldedKey::seed() {
    static const size_t seed = QHashSeed::globalSeed();
    return seed;
}

QString utf8Text(const char* bytes, qsizetype size) {
    if (size < 3 || std::memcmp(bytes, "\xEF\xBB\xBF", 3) != 0) return QString::fromUtf8(bytes, size);
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(QByteArrayView(bytes, size));
}

QString field(const QString& record, int n, QStringView separator) {
    if (n < 1) return QString();
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype at = record.indexOf(separator, start);
        if (at < 0) return QString();
        start = at + separator.size();
    }
    const qsizetype end = record.indexOf(separator, start);
    return end < 0 ? record.mid(start) : record.mid(start, end - start);
}

int countFields(const QString& record, QStringView separator) {
    return int(record.count(separator)) + 1;
}

QString withField(const QString& record, int n, const QString& value, QStringView separator) {
    QStringList parts = record.split(separator.toString());
    while (parts.size() < n)
        parts.append(QString());
    parts[n - 1] = value;
    return parts.join(separator);
}

bool isCutForShowing(QStringView text) {
    return text.size() > ShownLetters;
}

QString shownText(QStringView text) {
    if (!isCutForShowing(text)) return text.toString();
    // A letter outside the basic plane is never split in two.
    qsizetype kept = ShownLetters;
    if (text.at(kept - 1).isHighSurrogate()) --kept;
    QString shown;
    shown.reserve(kept + 1);
    shown.append(text.left(kept));
    shown.append(u'\u2026');
    return shown;
}
