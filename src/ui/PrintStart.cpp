#include "ui/PrintStart.h"

#include "app/Platform.h"
#include "ui/PrinterPage.h"
#include "ui/dialogs/Notices.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

bool startPrinting(QPainter& painter, QPrinter& printer, const QString& what) {
    if (painter.begin(&printer)) return true;
    showNotice(QStringLiteral("The %1 could not be printed.").arg(what),
               QStringLiteral("The printer did not accept the page."));
    return false;
}

std::optional<bool> printForm(QWidget* dialogParent, const QString& what,
                              const std::function<void(PrinterPage&, const PageFrame&)>& draw) {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    const PageFrame frame = pageFrame(printer);
    if (!Platform::printDialog(printer, dialogParent)) return std::nullopt;
    QPainter painter;
    if (!startPrinting(painter, printer, what)) return std::nullopt;
    PrinterPage page(printer, painter);
    draw(page, frame);
    return painter.end();
}

FormOrigin formOrigin(const QPrinter& printer) {
    const QRectF paper = printer.pageLayout().fullRectPoints();
    const QRectF paint = printer.pageLayout().paintRectPoints();
    return {paper.left() - paint.left() + 36, paper.top() - paint.top() + 36, paint.height()};
}
