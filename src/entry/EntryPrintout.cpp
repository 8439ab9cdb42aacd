#include "entry/EntryPrintout.h"

#include "book/PrintedPage.h"
#include "book/Yield.h"
#include "ui/Letterhead.h"
#include "ui/PointPainter.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace entry {

int printEntry(QPrinter& printer, QPainter& painter, const EntryPrintout& e, double left, double top) {
    PointPainter pp(printer, painter);
    pp.setFontSize(12);
    const double h = pp.lineHeight();
    const double column = left + 146;
    // Rows end above the room for the page's number at the foot.
    const double bottom = printer.pageLayout().paintRectPoints().height() - PageNumberRoom;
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
        // Every page of an entry that goes on carries its number at its foot.
        pp.pageNumber(540, bottom, pages);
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
        y = letterhead::drawCompanyLine(pp, column, y, e.company.value(i));
        advance(y);
    }
    for (int i = 0; i < 3; ++i)
        advance(y);
    // The journal's name is the title: a long one goes on over further lines, within the
    // form's right edge and the printable area.
    y = letterhead::drawTitle(
        pp, column, y, e.journal,
        std::min(letterhead::RightEdge, double(printer.pageLayout().paintRectPoints().width())));
    for (int i = 0; i < 3; ++i)
        advance(y);
    pp.rightText(540, y, QStringLiteral("Date:  ") + e.date);
    advance(y);
    pp.rightText(540, y, QStringLiteral("Reference:  ") + e.reference);
    for (int i = 0; i < 3; ++i)
        advance(y);
    headings(y);
    // A description keeps to its column, going on over further lines of its own, so it
    // never prints over the account centred at 360.
    double widestAccount = pp.width(QStringLiteral("Account"));
    for (const QStringList& row : e.rows)
        widestAccount = std::max(widestAccount, pp.width(row.value(1)));
    const double descriptionRoom = std::max(60.0, 360 - widestAccount / 2 - 8 - (column + 5));
    for (const QStringList& row : e.rows) {
        const QStringList description = pp.wrapped(row.value(0), descriptionRoom);
        roomFor(y, h * double(description.size()));
        advance(y);
        for (qsizetype i = 0; i < description.size(); ++i)
            pp.text(column + 5, y + double(i) * h, description.at(i));
        pp.centredText(360, y, row.value(1));
        pp.rightText(465, y, row.value(2));
        pp.rightText(537, y, row.value(3));
        for (qsizetype i = 1; i < description.size(); ++i)
            advance(y);
        yieldToEvents();
    }
    roomFor(y, h);
    advance(y);
    pp.line(column - 5, y, 540);
    if (pages > 1) pp.pageNumber(540, bottom, pages);
    return pages;
}

} // namespace entry
