/*
 * Draws the head of a printed form, with positions in points and y values as text baselines. Each
 * drawing function returns the baseline of the last line it drew, so a caller adds its own line
 * step to that value to go on below. The functions share no state except the painter, whose font
 * in use sets the widths at which texts wrap.
 */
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

// Steps down as drawWrapped does, rounding at each line and not once at the end: with a line
// height of 13.8 and a top of 0, nine steps end at 117, where a single rounding would give 124.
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

double drawCompanyLine(PointPainter& pp, double x, double y, const QString& text) {
    return drawWrapped(pp, x, y, pp.lineHeight(), text, RightEdge);
}

double drawTitle(PointPainter& pp, double x, double y, const QString& title, double right) {
    pp.setFontSize(24);
    // Measured only after the size is set, since lineHeight reads the painter's current font.
    const double h = pp.lineHeight();
    y = drawWrapped(pp, x, y, h, title, right);
    pp.setFontSize(12);
    return y;
}

double drawWrapped(PointPainter& pp, double x, double y, double h, const QString& text, double right) {
    const QStringList lines = pp.width(text) <= right - x ? QStringList{text} : pp.wrapped(text, right - x);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) y = std::floor(y + h);
        pp.text(x, y, lines.at(i));
    }
    return y;
}

double drawLines(PointPainter& pp, double x, double y, double h, const QString& text, double right) {
    const QStringList lines = QString(text).replace(u'\r', u'\n').split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) y = std::floor(y + h);
        // Carrying on from the returned baseline lets a line that wraps push the later ones down.
        y = drawWrapped(pp, x, y, h, lines.at(i), right);
    }
    return y;
}

} // namespace letterhead
