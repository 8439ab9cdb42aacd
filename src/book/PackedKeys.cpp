/*
 * Turns one piece of a text into integers that compare as the text does, `last` carrying the
 * preceding unit from call to call so that surrogate pairs fold together.
 */
#include "book/PackedKeys.h"

#include <QChar>
#include <QtEndian>

namespace packedkeys {

char32_t foldedBeyondAscii(char16_t unit, char32_t& last) {
    // As QStringView::compare folds a unit without regard to letter case.
    char32_t c = unit;
    if (QChar::isLowSurrogate(c) && QChar::isHighSurrogate(last))
        c = QChar::surrogateToUcs4(char16_t(last), unit);
    // The raw unit, not the folded value: the surrogate test of the next call needs it.
    last = unit;
    return QChar::toCaseFolded(c);
}

std::optional<TextKey> textKey(QStringView text, qsizetype offset, int unitBytes, int words, bool folded) {
    const qsizetype capacity = 8 * words / unitBytes;
    const quint64 largest = unitBytes == 4 ? 0xffffffffu : (quint64(1) << (8 * unitBytes)) - 1;
    // A pair split between two pieces still folds as a pair.
    char32_t last = offset > 0 && offset <= text.size() ? text[offset - 1].unicode() : 0;
    const qsizetype end = std::min(text.size(), offset + capacity);
    // The units big-endian from the first byte on, zeros after the text's end.
    std::array<uchar, 8 * TextWords> bytes{};
    for (qsizetype i = offset; i < end; ++i) {
        const char16_t unit = text[i].unicode();
        const quint64 shown = quint64(folded ? foldedUnit(unit, last) : unit) + 1;
        // One byte holds units up to 0xFE, since 0xFF plus 1 is 256.
        if (shown > largest) return std::nullopt;
        uchar* at = bytes.data() + (i - offset) * unitBytes;
        for (int b = unitBytes; b-- > 0;)
            at[unitBytes - 1 - b] = uchar(shown >> (8 * b));
    }
    TextKey key;
    // "Ab" folded, one byte a unit, gives 0x6263000000000000.
    for (int w = 0; w < words; ++w)
        key.words[std::size_t(w)] = qFromBigEndian<quint64>(bytes.data() + 8 * w);
    key.whole = text.size() <= offset + capacity;
    return key;
}

} // namespace packedkeys
