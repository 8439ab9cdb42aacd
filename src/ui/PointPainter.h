#pragma once

#include "book/PrintedPage.h"
#include "ui/PrintFaces.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <algorithm>

// Draws a printed form in points (1/72 inch) whatever the printer's resolution, in the
// serif face the printed forms use. The device is the printer, or any paint device that
// stands for its page.
class PointPainter {
  public:
    PointPainter(QPaintDevice& device, QPainter& painter)
        : m_device(device), m_p(painter), m_unit(device.logicalDpiY() / 72.0) {}

    void setFontSize(double points) { m_p.setFont(printFont(PrintFace::Serif, points)); }
    // Another face for printouts that are listings rather than forms.
    void setFont(PrintFace face, double points) { m_p.setFont(printFont(face, points)); }
    void fill(double x, double y, double w, double h, const QColor& colour) {
        m_p.fillRect(QRectF(x * m_unit, y * m_unit, w * m_unit, h * m_unit), colour);
    }
    // The width of ruled lines, in points.
    void setLineWidth(double points) { m_lineWidth = points; }

    double lineHeight() const { return metrics().height() / m_unit; }
    // The line height and the ascent of the serif face at `points`, whatever the font
    // in use.
    double lineHeightAt(double points) const {
        return QFontMetricsF(printFont(PrintFace::Serif, points), &m_device).height() / m_unit;
    }
    double ascentAt(double points) const {
        return QFontMetricsF(printFont(PrintFace::Serif, points), &m_device).ascent() / m_unit;
    }
    double descent() const { return metrics().descent() / m_unit; }
    double width(const QString& text) const { return metrics().horizontalAdvance(text) / m_unit; }
    // The least room between two columns' texts: two blanks of the face in use, so columns
    // never read as one text.
    double columnGap() const { return width(QStringLiteral("  ")); }

    void text(double x, double y, const QString& t) { m_p.drawText(QPointF(x * m_unit, y * m_unit), t); }
    void rightText(double right, double y, const QString& t) { text(right - width(t), y, t); }
    void centredText(double centre, double y, const QString& t) { text(centre - width(t) / 2, y, t); }
    // Several lines, the first on the baseline y.
    void lines(double x, double y, const QString& t) {
        const double h = lineHeight();
        for (const QString& line : t.split(u'\n')) {
            text(x, y, line);
            y += h;
        }
    }
    // The text cut with an ellipsis to fit `room` points, so it runs into nothing.
    QString fitted(const QString& t, double room) const {
        return metrics().elidedText(t, Qt::ElideRight, std::max(0.0, room) * m_unit);
    }
    // The text broken into lines no wider than `room` points, at blanks where it can; a
    // word wider than that is broken where it reaches the edge.
    QStringList wrapped(const QString& text, double room) const {
        return wrapToWidth(text, room, [this](const QString& t) { return width(t); });
    }
    // A caption and its amount: the amount right-aligned at `right`, the caption at
    // `captionRight` or further left when a wide amount needs the room.
    void captioned(double captionRight, double right, double y, const QString& caption,
                   const QString& amount) {
        rightText(right, y, amount);
        rightText(std::min(captionRight, right - width(amount) - 4), y, caption);
    }
    // The page's number under rows that end at `rowsEnd` (see PrintedPage.h), ending at
    // `right`, in the report's face at 10 points and unscaled whatever scale the report
    // is drawn at; the painter's face, pen and scale stay as they were.
    void pageNumber(double right, double rowsEnd, int page, PrintFace face = PrintFace::Serif) {
        m_p.save();
        m_p.resetTransform();
        m_p.setFont(printFont(face, 10));
        m_p.setPen(Qt::black);
        const QString t = pageNumberText(page);
        m_p.drawText(
            QPointF((right - width(t)) * m_unit, (rowsEnd + PageNumberRoom - PageNumberRise) * m_unit), t);
        m_p.restore();
    }
    void line(double x1, double y, double x2) {
        QPen pen(Qt::black);
        pen.setWidthF(m_unit * m_lineWidth);
        m_p.setPen(pen);
        m_p.drawLine(QPointF(x1 * m_unit, y * m_unit), QPointF(x2 * m_unit, y * m_unit));
    }
    // A picture at its own size in points (one pixel a point).
    void image(double x, double y, const QImage& img) {
        m_p.drawImage(QRectF(x * m_unit, y * m_unit, img.width() * m_unit, img.height() * m_unit), img);
    }
    // A picture drawn into a rectangle in points.
    void image(const QRectF& r, const QImage& img) {
        m_p.drawImage(QRectF(r.x() * m_unit, r.y() * m_unit, r.width() * m_unit, r.height() * m_unit), img);
    }
    // A picture at most `box` points on either side, its proportions kept.
    void image(double x, double y, const QImage& img, double box) {
        QSizeF size(img.width(), img.height());
        if (size.width() > box || size.height() > box) size.scale(box, box, Qt::KeepAspectRatio);
        m_p.drawImage(QRectF(x * m_unit, y * m_unit, size.width() * m_unit, size.height() * m_unit), img);
    }

  private:
    QFontMetricsF metrics() const { return QFontMetricsF(m_p.font(), &m_device); }

    QPaintDevice& m_device;
    QPainter& m_p;
    double m_unit;
    double m_lineWidth = 1.0;
};
