#include "ui/PrintStart.h"

#include "app/Platform.h"
#include "book/PrintedPage.h"
#include "ui/PrinterPage.h"
#include "ui/dialogs/Notices.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

bool startPrinting(QPainter& painter, QPrinter& printer, const QString& what) {
    if (painter.begin(&printer)) return true;
    showNotice(QStringLiteral("The %1 could not be printed.").arg(what),
               QStringLiteral("The printer did not accept the page."));
    return false;
}

namespace {
// The printer set up from the stored page setup; `layOut` takes what the drawing needs
// of that setup before the printer dialog and gives back the drawing. Nothing when the
// user cancelled the dialog or the printer took no page; otherwise whether the printer
// finished the pages.
std::optional<bool>
printThroughDialog(QWidget* dialogParent, const QString& what,
                   const std::function<std::function<void(QPrinter&, QPainter&)>(const QPrinter&)>& layOut) {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    const std::function<void(QPrinter&, QPainter&)> draw = layOut(printer);
    if (!Platform::printDialog(printer, dialogParent)) return std::nullopt;
    QPainter painter;
    if (!startPrinting(painter, printer, what)) return std::nullopt;
    draw(printer, painter);
    return painter.end();
}
} // namespace

std::optional<bool> printForm(QWidget* dialogParent, const QString& what,
                              const std::function<void(PrinterPage&, const PageFrame&)>& draw) {
    return printThroughDialog(dialogParent, what, [&draw](const QPrinter& setUp) {
        return [&draw, frame = pageFrame(setUp)](QPrinter& printer, QPainter& painter) {
            PrinterPage page(printer, painter);
            draw(page, frame);
        };
    });
}

bool printDocument(QWidget* dialogParent, const QString& what,
                   const std::function<void(QPrinter&, QPainter&, const FormOrigin&)>& draw) {
    return printThroughDialog(dialogParent, what,
                              [&draw](const QPrinter& setUp) {
                                  return [&draw, origin = formOrigin(setUp)](QPrinter& printer,
                                                                             QPainter& painter) {
                                      draw(printer, painter, origin);
                                  };
                              })
        .has_value();
}

FormOrigin formOrigin(const QPrinter& printer) {
    const QRectF paper = printer.pageLayout().fullRectPoints();
    const QRectF paint = printer.pageLayout().paintRectPoints();
    return {paper.left() - paint.left() + 36, paper.top() - paint.top() + 36, paint.height()};
}

PageFrame reportFrame(const QPrinter& printer) {
    constexpr double Margin = 36;
    const QRectF paper = printer.pageLayout().fullRectPoints();
    const QRectF paint = printer.pageLayout().paintRectPoints();
    PageFrame frame;
    frame.pageLeft = paper.left() - paint.left();
    frame.pageTop = paper.top() - paint.top();
    frame.paperWidth = paper.width();
    frame.width = std::min(paint.width(), paper.right() - paint.left() - Margin);
    frame.height = std::min(paint.height(), paper.bottom() - paint.top() - Margin) - PageNumberRoom;
    return frame;
}
