#include "entry/EntryPrintout.h"

#include "book/Yield.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace entry {

namespace {
// Draws in points whatever the printer's resolution.
class PointPainter {
  public:
    PointPainter(QPrinter& printer, QPainter& painter)
        : m_printer(printer), m_p(painter), m_unit(printer.resolution() / 72.0) {}

    void setFontSize(double points) {
        QFont f(QStringLiteral("Times"));
        f.setStyleHint(QFont::Serif);
        f.setPointSizeF(points);
        m_p.setFont(f);
    }
    double lineHeight() const { return QFontMetricsF(m_p.font(), &m_printer).height() / m_unit; }
    double descent() const { return QFontMetricsF(m_p.font(), &m_printer).descent() / m_unit; }
    double width(const QString& text) const {
        return QFontMetricsF(m_p.font(), &m_printer).horizontalAdvance(text) / m_unit;
    }
    void text(double x, double y, const QString& t) { m_p.drawText(QPointF(x * m_unit, y * m_unit), t); }
    void rightText(double right, double y, const QString& t) { text(right - width(t), y, t); }
    void centredText(double centre, double y, const QString& t) { text(centre - width(t) / 2, y, t); }
    void line(double x1, double y, double x2) {
        QPen pen(Qt::black);
        pen.setWidthF(m_unit);
        m_p.setPen(pen);
        m_p.drawLine(QPointF(x1 * m_unit, y * m_unit), QPointF(x2 * m_unit, y * m_unit));
    }
    void image(double x, double y, const QImage& img) {
        m_p.drawImage(QRectF(x * m_unit, y * m_unit, img.width() * m_unit, img.height() * m_unit), img);
    }

  private:
    QPrinter& m_printer;
    QPainter& m_p;
    double m_unit;
};
} // namespace

int printEntry(QPrinter& printer, QPainter& painter, const EntryPrintout& e, double left, double top) {
    PointPainter pp(printer, painter);
    pp.setFontSize(12);
    const double h = pp.lineHeight();
    const double column = left + 146;
    const double bottom = printer.pageLayout().paintRectPoints().height() - pp.descent();
    auto advance = [&](double& y) { y = std::floor(y + h); };
    int pages = 1;

    auto headings = [&](double& y) {
        pp.line(column - 5, y, 540);
        y += 3;
        advance(y);
        pp.text(column + 5, y, QStringLiteral("Description"));
        pp.centredText(360, y, QStringLiteral("Account"));
        pp.centredText(432, y, QStringLiteral("Debit"));
        pp.centredText(504, y, QStringLiteral("Credit"));
        y += 3;
        pp.line(column - 5, y, 540);
        y += 3;
    };
    // A new page repeats the column headings; nothing is drawn below the printable area.
    auto roomFor = [&](double& y, double needed) {
        if (y + needed <= bottom) return;
        printer.newPage();
        ++pages;
        y = std::floor(top + h);
        headings(y);
    };

    if (!e.logoFile.isEmpty() && QFileInfo::exists(e.logoFile)) {
        const QImage logo(e.logoFile);
        if (!logo.isNull()) pp.image(left, top, logo);
    }
    double y = std::floor(top + h);
    for (int i = 0; i < 5; ++i) {
        pp.text(column, y, e.company.value(i));
        advance(y);
    }
    for (int i = 0; i < 3; ++i)
        advance(y);
    pp.setFontSize(24);
    pp.text(column, y, e.journal);
    pp.setFontSize(12);
    for (int i = 0; i < 3; ++i)
        advance(y);
    pp.rightText(540, y, QStringLiteral("Date:  ") + e.date);
    advance(y);
    pp.rightText(540, y, QStringLiteral("Reference:  ") + e.reference);
    for (int i = 0; i < 3; ++i)
        advance(y);
    headings(y);
    for (const QStringList& row : e.rows) {
        roomFor(y, h);
        advance(y);
        pp.text(column + 5, y, row.value(0));
        pp.centredText(360, y, row.value(1));
        pp.rightText(465, y, row.value(2));
        pp.rightText(537, y, row.value(3));
        yieldToEvents();
    }
    roomFor(y, h);
    advance(y);
    pp.line(column - 5, y, 540);
    return pages;
}

} // namespace entry
