#include "book/Text.h"

#include <QStringDecoder>
#include <cstring>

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
