#pragma once

#include "book/PayrollPrintouts.h"
#include "book/PrintedPage.h"
#include "ui/PointPainter.h"

#include <QPageLayout>
#include <QPrinter>

// The printer's page as a PrintedPage, in Times at the given size.
class PrinterPage : public PrintedPage {
  public:
    PrinterPage(QPrinter& printer, QPainter& painter, double points = 12)
        : m_printer(printer), m_painter(painter), m_page(printer, painter) {
        m_page.setFontSize(points);
        m_page.setLineWidth(0.75);
    }

    // The height of a line of the face, for the printout's line steps.
    double lineHeight() const { return m_page.lineHeight(); }
    // Another face or size for what is drawn next (a form printed in two sizes).
    void setFont(PrintFace face, double points) { m_page.setFont(face, points); }

    double width(const QString& t) const override { return m_page.width(t); }
    QString fitted(const QString& t, double room) const override {
        return m_page.width(t) <= room ? t : m_page.fitted(t, room);
    }
    void text(double x, double y, const QString& t) override { m_page.text(x, y, t); }
    void squeezedText(double x, double y, const QString& t, double stretch) override {
        const double unit = m_printer.resolution() / 72.0;
        m_painter.save();
        m_painter.translate(x * unit, y * unit);
        m_painter.scale(stretch, 1);
        m_painter.drawText(QPointF(0, 0), t);
        m_painter.restore();
    }
    void line(double x1, double y1, double x2, double y2) override {
        const double unit = m_printer.resolution() / 72.0;
        QPen pen(Qt::black);
        pen.setWidthF(unit * 0.75);
        m_painter.setPen(pen);
        m_painter.drawLine(QPointF(x1 * unit, y1 * unit), QPointF(x2 * unit, y2 * unit));
    }
    void newPage() override { m_printer.newPage(); }
    void zoom(double factor, double x, double y) override {
        const double unit = m_printer.resolution() / 72.0;
        m_painter.resetTransform();
        m_painter.translate(x * unit * (1 - factor), y * unit * (1 - factor));
        m_painter.scale(factor, factor);
    }

  private:
    QPrinter& m_printer;
    QPainter& m_painter;
    PointPainter m_page;
};

// What the printer's page setup reports for a printout's layout: the paper's left and
// top edges from the corner of the printable area (whole points) and the printable
// width and height. Taken before the printer dialog, so the layout keeps the stored page setup.
inline PageFrame pageFrame(const QPrinter& printer) {
    const QRectF paper = printer.pageLayout().fullRectPoints();
    const QRectF paint = printer.pageLayout().paintRectPoints();
    return {double(int(paper.left() - paint.left())), double(int(paper.top() - paint.top())),
            double(int(paint.width())), double(int(paint.height())), paper.width()};
}
