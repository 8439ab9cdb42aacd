#include "ui/Letterhead.h"

#include "book/Text.h"
#include "ui/PointPainter.h"

#include <QFileInfo>
#include <QImageReader>

#include <cmath>

namespace letterhead {

QStringList companyLines(const QString& entityData) {
    QStringList lines;
    for (int i = 1; i <= 5; ++i)
        lines.append(field(entityData, i));
    return lines;
}

QImage logoImage(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
    return QImageReader(path).read();
}

QRectF logoBox(const PointPainter& pp, double left, double top) {
    const double line = pp.lineHeightAt(12);
    double titleBaseline = top;
    for (int i = 0; i < 9; ++i)
        titleBaseline = std::floor(titleBaseline + line);
    const double titleTop = titleBaseline - pp.ascentAt(24);
    constexpr double Gap = 6;
    return QRectF(left, top, CompanyColumn - Gap, std::max(1.0, titleTop - Gap - top));
}

void drawLogo(PointPainter& pp, double left, double top, const QImage& logo) {
    if (logo.isNull()) return;
    const QRectF box = logoBox(pp, left, top);
    QSizeF size(logo.width(), logo.height());
    if (size.width() > box.width() || size.height() > box.height())
        size.scale(box.size(), Qt::KeepAspectRatio);
    pp.image(QRectF(box.topLeft(), size), logo);
}

void drawCompanyLine(PointPainter& pp, double x, double y, const QString& text) {
    pp.text(x, y, pp.fitted(text, RightEdge - x));
}

} // namespace letterhead
