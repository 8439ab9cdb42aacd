#include "book/CheckLayout.h"

#include "book/Money.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

CheckLayout CheckLayout::parse(const QString& record) {
    CheckLayout layout;
    const QStringList fields = record.split(u';');
    layout.picture = fields.value(0);
    for (int i = 0; i < LabelCount; ++i)
        layout.positions[size_t(i)] = fields.value(i + 1);
    return layout;
}

QString CheckLayout::build() const {
    QStringList fields{picture};
    for (const QString& position : positions)
        fields.append(position);
    return fields.join(u';');
}

QPoint readPosition(const QString& text) {
    const qsizetype comma = text.indexOf(u',');
    const QStringView x = comma < 0 ? QStringView(text) : QStringView(text).left(comma);
    const QStringView y = comma < 0 ? QStringView() : QStringView(text).mid(comma + 1);
    const auto whole = [](QStringView part) {
        const double v = std::trunc(readNumber(part));
        if (!std::isfinite(v)) return 0;
        // Far past any page; keeps a stray huge number from overflowing an int.
        return int(std::clamp(v, -1.0e6, 1.0e6));
    };
    return QPoint(whole(x), whole(y));
}

QString positionText(QPoint point) {
    return QString::number(point.x()) + u',' + QString::number(point.y());
}

bool isStorablePicturePath(const QString& path) {
    return !path.contains(u';') && !path.contains(u'\r') && !path.contains(u'\n');
}
