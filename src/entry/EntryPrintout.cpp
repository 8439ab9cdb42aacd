#include "entry/EntryPrintout.h"

#include "book/Yield.h"
#include "ui/Letterhead.h"
#include "ui/PointPainter.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace entry {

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
        letterhead::drawLogo(pp, left, top, logo);
    }
    double y = std::floor(top + h);
    for (int i = 0; i < 5; ++i) {
        letterhead::drawCompanyLine(pp, column, y, e.company.value(i));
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
