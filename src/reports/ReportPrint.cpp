// The report window's printouts.
#include "app/Platform.h"
#include "book/Yield.h"
#include "reports/ReportWindow.h"
#include "ui/ListBox.h"
#include "ui/PointPainter.h"
#include "ui/PrintStart.h"

#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace {

const QString kInventoryTitle = QStringLiteral("Inventory Volume Detail");

// A totals row of a listing prints on its own band.
bool isTotalsRow(const QString& description) {
    return description.contains(u"Totals for") || description.contains(u"Total Debits");
}

} // namespace

bool ReportWindow::hasPrintout() const {
    return windowTitle() == kInventoryTitle;
}

bool ReportWindow::PrintButton_Pressed() {
    if (windowTitle() == kInventoryTitle) return printInventory();
    return false;
}

bool ReportWindow::printInventory() {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    // The left column three quarters of an inch inside the paper's edge, fixed before
    // the dialog; the figures stand at fixed places on the page.
    const QRectF paper = printer.pageLayout().fullRectPoints();
    const QRectF paint = printer.pageLayout().paintRectPoints();
    const double left = std::trunc((paper.left() - paint.left()) + 54);
    const double top = std::trunc((paper.top() - paint.top()) + 36);
    if (!Platform::printDialog(printer, this)) return false;

    QPainter painter;
    if (!startPrinting(painter, printer, QStringLiteral("report"))) return false;
    PointPainter pp(printer, painter);
    pp.setFont(PrintFace::Sans, 10);
    const double h = pp.lineHeight();
    const QRectF area = printer.pageLayout().paintRectPoints();
    const double limit = std::trunc(area.height() - h);
    // On a narrow printable area the right-hand columns move left with its edge, so no
    // figure is cut off.
    const double shift = std::min(0.0, std::trunc(area.width()) - 558);
    const double right = 558 + shift;
    auto down = [h](double y) { return std::trunc(y + h); };

    // The text columns keep their places while their texts fit there. A longer name or
    // product moves the next column right, and when the room before the first figure
    // runs out, both share it by what they need and are shortened with an ellipsis
    // rather than written over each other.
    double sourceNeed = 0, descriptionNeed = 0, accountNeed = pp.width(QStringLiteral("Acct")), soldNeed = 0;
    for (int r = 0; r < ReportList->rowCount(); ++r) {
        sourceNeed = std::max(sourceNeed, pp.width(ReportList->cell(r, 0)));
        if (!isTotalsRow(ReportList->cell(r, 1)))
            descriptionNeed = std::max(descriptionNeed, pp.width(ReportList->cell(r, 1)));
        accountNeed = std::max(accountNeed, pp.width(ReportList->cell(r, 2)));
        soldNeed = std::max(soldNeed, pp.width(ReportList->cell(r, 3)));
    }
    const double gap = 4;
    const double room = 366 + shift - std::max(soldNeed, pp.width(QStringLiteral("Qty Sold"))) - gap - left;
    double sourceWidth = std::max(100.0, sourceNeed + gap);
    double descriptionWidth = std::max(144.0, descriptionNeed + gap);
    if (sourceWidth + descriptionWidth + accountNeed > room) {
        const double share = std::max(0.0, room - accountNeed);
        const double wanted = sourceNeed + descriptionNeed + 2 * gap;
        sourceWidth = std::max(0.0, share * (sourceNeed + gap) / wanted);
        descriptionWidth = share - sourceWidth;
    }
    const double descriptionX = left + sourceWidth;
    const double accountX = descriptionX + descriptionWidth;

    auto heading = [&] {
        double y = down(top);
        pp.text(left, y, StaticText2->text());
        y = down(y);
        pp.text(left, y, QueryDef->text());
        y = down(y);
        pp.text(left, y, QStringLiteral("Source"));
        pp.text(descriptionX, y, QStringLiteral("Description"));
        pp.text(accountX, y, QStringLiteral("Acct"));
        pp.rightText(361 + shift, y, QStringLiteral("Qty Sold"));
        pp.rightText(421 + shift, y, QStringLiteral("Qty Purch"));
        pp.rightText(481 + shift, y, QStringLiteral("Income"));
        pp.rightText(553 + shift, y, QStringLiteral("Cost"));
        y += 3;
        pp.line(left, y, right);
        return y;
    };

    double y = heading();
    for (int r = 0; r < ReportList->rowCount(); ++r) {
        y = down(y);
        if (y >= limit) {
            printer.newPage();
            y = down(heading());
        }
        const QString description = ReportList->cell(r, 1);
        QColor band = r % 2 == 0 ? QColor(242, 234, 211) : QColor(Qt::white);
        if (isTotalsRow(description)) band = QColor(205, 245, 205);
        pp.fill(left, y - h + 2, right - left, h, band);
        // A totals row's name has the room up to its first figure.
        const QString sold = ReportList->cell(r, 3);
        const QString account = ReportList->cell(r, 2);
        const double firstFigure = 366 + shift - pp.width(sold) - gap;
        pp.text(left, y, pp.fitted(ReportList->cell(r, 0), sourceWidth - gap));
        pp.text(
            descriptionX, y,
            pp.fitted(description, account.isEmpty() ? firstFigure - descriptionX : descriptionWidth - gap));
        pp.text(accountX, y, pp.fitted(account, firstFigure - accountX));
        pp.rightText(366 + shift, y, sold);
        pp.rightText(426 + shift, y, ReportList->cell(r, 4));
        pp.rightText(486 + shift, y, ReportList->cell(r, 5));
        pp.rightText(558 + shift, y, ReportList->cell(r, 6));
        yieldToEvents();
    }
    painter.end();
    return true;
}
