#include "ledger/Conversions.h"

#include "book/Money.h"
#include "book/Text.h"

#include <QStringEncoder>
#include <algorithm>
#include <cmath>

QColor getColor(const QString& text) {
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const double v = std::trunc(readNumber(field(text, i + 1, u",")));
        parts[i] = int(std::clamp(v, 0.0, 255.0));
    }
    return QColor(parts[0], parts[1], parts[2]);
}

QColor journalRowColor(int row, int rowCount, const QString& account, const QStringList& colors) {
    const QString mode = colors.value(0);
    if (mode == u"colorsOff") return row % 2 == 0 ? bandColor() : QColor(Qt::white);
    if (mode == u"colorsOn" && row < rowCount && !account.isEmpty()) {
        const QChar first = account.at(0);
        if (first >= u'1' && first <= u'9') return getColor(colors.value(first.digitValue()));
    }
    return QColor(Qt::white);
}

QByteArray encodeSysDefault(const QString& text) {
    QStringEncoder toSystem(QStringConverter::System);
    return toSystem.encode(text);
}
