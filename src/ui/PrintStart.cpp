#include "ui/PrintStart.h"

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

FormOrigin formOrigin(const QPrinter& printer) {
    const QRectF paper = printer.pageLayout().fullRectPoints();
    const QRectF paint = printer.pageLayout().paintRectPoints();
    return {paper.left() - paint.left() + 36, paper.top() - paint.top() + 36, paint.height()};
}
