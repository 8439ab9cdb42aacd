#include "ui/PrintStart.h"

#include "ui/dialogs/Notices.h"

#include <QPainter>
#include <QPrinter>

bool startPrinting(QPainter& painter, QPrinter& printer, const QString& what) {
    if (painter.begin(&printer)) return true;
    showNotice(QStringLiteral("The %1 could not be printed.").arg(what),
               QStringLiteral("The printer did not accept the page."));
    return false;
}
