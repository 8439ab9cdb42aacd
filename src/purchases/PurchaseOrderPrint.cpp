/*
 * Lays a purchase order out on paper from a set of texts, and gathers those texts from the
 * purchase window. Purchase::printOrder checks the figures, ends editing and hands printDocument a
 * callback, which takes the texts with printout() and draws them with printPurchaseOrder. Drawing
 * runs down the page through one shared position, y, which the heading sets, the item rows advance
 * and the totals block continues from. The page number and page total are shared with the page
 * break in the same way, so a break has to finish the old page before the new heading moves y.
 */
#include "purchases/PurchaseOrderPrint.h"

#include "book/Money.h"
#include "book/Yield.h"
#include "ledger/LedgerWindow.h"
#include "purchases/Purchase.h"
#include "ui/FigureField.h"
#include "ui/Letterhead.h"
#include "ui/PointPainter.h"
#include "ui/PrintStart.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <algorithm>
#include <cmath>

int printPurchaseOrder(QPrinter& printer, QPainter& painter, const OrderPrintout& o, double left, double top,
                       double height) {
    PointPainter pp(printer, painter);
    pp.setLineWidth(0.75);
    pp.setFontSize(12);
    // Measured at 12 points and used as the step throughout, even around the 24 point title, so
    // the font size has to be set before this line.
    const double th = pp.lineHeight();
    // A row starts only while y is less than this. With a height of 720 and a line height of 15
    // the limit is 720 - 105 = 615, which leaves the foot for the closing rule, the page total and
    // the continued note.
    const double limit = height - 7 * th;
    const QImage logo = letterhead::logoImage(o.logoFile);
    // Each step is cut to a whole point, not just the final sum: from 100 with a line height of
    // 14.4, three steps give 114, 128 and 142, where one jump would give 143.2. Cutting only takes
    // height away, so a sum made with the uncut line height is an upper bound.
    auto step = [&](double y, int n = 1) {
        for (int i = 0; i < n; ++i)
            y = std::trunc(y + th);
        return y;
    };
    int page = 1;
    Money pageTotal;
    double y = 0;

    // The first page's title line, where its number goes once a second page follows.
    double firstTitle = 0;
    auto heading = [&](bool first) {
        letterhead::drawLogo(pp, left, top, logo);
        double line = step(top);
        for (int i = 0; i < 5; ++i) {
            if (i > 0) line = step(line);
            // The next step starts from the returned line, so a company line that takes more room
            // pushes the rest down. A list with fewer than five texts gives empty ones here.
            line = letterhead::drawCompanyLine(pp, left + letterhead::CompanyColumn, line, o.company.value(i));
        }
        line = step(line, 4);
        pp.setFontSize(24);
        pp.text(first ? left + 146 : left + 36, line, QStringLiteral("Purchase Order"));
        pp.setFontSize(12);
        if (first) firstTitle = line;
        if (!first) pp.rightText(540, line, QStringLiteral("Page:  ") + formatMask(double(page), u"###0"));
        line = step(line, first ? 5 : 3);
        // A long supplier name goes on over further lines before the date.
        const QString date = QStringLiteral("Date:  ") + o.date;
        pp.rightText(540, line, date);
        line = step(letterhead::drawWrapped(pp, left + 36, line, th, o.supplier,
                                            540 - pp.width(date) - pp.columnGap()));
        // The address lines one below the other, a long one over further lines clear of
        // the number.
        const QString number = QStringLiteral("PO Number:  ") + o.reference;
        pp.rightText(540, line, number);
        const double addressLine = step(letterhead::drawLines(pp, left + 36, line, th, o.address,
                                                              540 - pp.width(number) - pp.columnGap()));
        line = step(line, first ? 4 : 3);
        // A long address pushes the rule down rather than running through it.
        line = std::max(line, addressLine);
        pp.line(left + 31, line, 540);
        line = step(line + 3);
        pp.centredText(left + 54, line, QStringLiteral("Qty"));
        pp.text(left + 77, line, QStringLiteral("Description"));
        pp.centredText(432, line, QStringLiteral("Price"));
        pp.centredText(504, line, QStringLiteral("Total"));
        line += 3;
        pp.line(left + 31, line, 540);
        y = line + 3;
    };
    auto breakPage = [&](bool withTotal) {
        const double rule = std::trunc(y + th / 2);
        pp.line(left + 31, rule, 540);
        const double totalLine = step(rule + 3);
        if (withTotal)
            pp.rightText(537, totalLine,
                         QStringLiteral("Total this page:  ") + formatMask(pageTotal, u"#########0.00"));
        pp.centredText(270, std::trunc(totalLine + 2 * th), QStringLiteral("Continued next page..."));
        // A printout of more pages numbers its first one too, where the others carry theirs.
        if (page == 1) pp.rightText(540, firstTitle, QStringLiteral("Page:  1"));
        // What belongs to the old page, its late page number included, has to be drawn before this
        // call, because a finished page cannot be drawn on again. The total is cleared only once
        // it has been printed.
        printer.newPage();
        ++page;
        pageTotal = Money();
        heading(false);
    };

    heading(true);
    for (const QStringList& row : o.rows) {
        if (y >= limit) breakPage(true);
        y = step(y);
        pp.rightText(left + 63, y, row.value(0));
        pp.rightText(465, y, row.value(2));
        pp.rightText(537, y, row.value(3));
        // A long description goes on over further lines rather than into the prices.
        const double room =
            std::min(432.0 - pp.width(QStringLiteral("Price")), 465 - pp.width(row.value(2))) - 8 -
            (left + 77);
        // The room ends 8 points short of the Price heading or of this row's price, whichever
        // needs more. With left at 36, a heading 28 wide and a price 50 wide it is min(404, 415) -
        // 8 - 113 = 283. The floor of 60 keeps a column to wrap in beside a very wide price.
        const QStringList parts = pp.wrapped(row.value(1), std::max(room, 60.0));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) y = step(y);
            pp.text(left + 77, y, parts.at(i));
        }
        // Summed from the same text the row prints, so the page total agrees with the amounts
        // above it.
        pageTotal += readAmount(row.value(3));
        yieldToEvents();
    }

    const Money discount = readAmount(o.discount);
    const Money tax = readAmount(o.tax);
    const Money paid = readAmount(o.paid);
    // The height of what follows the last line: the closing rule, a page total, and the
    // totals block line by line.
    double block = 3 + 3 + (page > 1 ? th + 3 : 0) + th + (th + 3);
    if (!discount.isZero()) block += 3 + (th + 3) + (th + 3);
    if (tax > Money()) block += 3 + (th + 3) + (th + 3);
    if (paid > Money()) block += 3;
    // These terms mirror the drawing below, so a line added there needs its height added here. On
    // a first page with a line height of 15 and no discount, tax or payment the sum is 6 + 33 + 39
    // = 78.
    block += (th + 3) + 6 + th;
    bool totalsMoved = false;
    // The same half inch at the foot of the page as the page breaks keep.
    if (y + block > height - 36) {
        // The totals block goes whole onto a page of its own.
        breakPage(page > 1 || !o.rows.isEmpty());
        totalsMoved = true;
    }

    double rule = y + 3;
    pp.line(left + 31, rule, 540);
    y = rule + 3;
    // When the totals moved, breakPage has already printed the last page total where it was due,
    // and the new page has no rows to sum.
    if (page > 1 && !totalsMoved) {
        const double totalLine = step(rule + 3);
        pp.rightText(537, totalLine,
                     QStringLiteral("Total this page:  ") + formatMask(pageTotal, u"#########0.00"));
        y = totalLine + 3;
    }

    // The totals block.
    auto totalsLine = [&](double line, const QString& label, const QString& value) {
        pp.rightText(468, line, label);
        pp.rightText(537, line, value);
    };
    // Beside the line's own label, moved left as far as a long label or amount needs.
    auto taxableBeside = [&](double line, const QString& besideLabel) {
        const QString label = QStringLiteral("Taxable Amount:  ");
        // With a label 90 wide the value ends at min(396, 370) = 370, and with an amount 50 wide
        // its caption ends at min(324, 316) = 316.
        const double valueRight = std::min(396.0, 468 - pp.width(besideLabel) - 8);
        const double labelRight = std::min(324.0, valueRight - pp.width(o.taxable) - 4);
        pp.rightText(labelRight, line, label);
        pp.rightText(valueRight, line, o.taxable);
    };
    double line = step(y);
    totalsLine(line, QStringLiteral("Total Purchase:  "), o.total);
    if (discount.isZero() && tax > Money()) taxableBeside(line, QStringLiteral("Total Purchase:  "));
    double cursor = step(line) + 3;
    if (discount > Money()) {
        totalsLine(cursor, QStringLiteral("Discount @ ") + o.discountPercent + QStringLiteral("%:  "),
                   o.discount);
        pp.line(468, cursor + 3, 540);
        const double net = step(cursor + 3) + 3;
        totalsLine(net, QStringLiteral("Net Purchase:  "), o.net);
        if (tax > Money()) taxableBeside(net, QStringLiteral("Net Purchase:  "));
        cursor = step(net) + 3;
    }
    if (tax > Money()) {
        totalsLine(cursor, QStringLiteral("Purchases Tax @ ") + o.taxRate + QStringLiteral("%:  "), o.tax);
        pp.line(468, cursor + 3, 540);
        const double due = step(cursor + 3) + 3;
        // OrderPrintout has no text for this figure, so it is added up here: a net of 90.00 and a
        // tax of 7.20 print as 97.20.
        totalsLine(due, QStringLiteral("Amount Due:  "),
                   formatMask(readAmount(o.net) + readAmount(o.tax), u"#########0.00"));
        cursor = step(due) + 3;
    }
    if (paid > Money()) {
        totalsLine(cursor, QStringLiteral("Amount Paid:  "), o.paid);
        cursor = cursor + 3;
        pp.line(468, cursor, 540);
    }
    const double balance = step(cursor) + 3;
    totalsLine(balance, QStringLiteral("Balance Due:  "), o.balance);
    pp.line(468, balance + 3, 540);
    pp.line(468, balance + 6, 540);
    return page;
}

bool Purchase::printOrder() {
    // What Post would refuse is not printed either.
    if (!totalsFiguresAccepted()) return false;
    // Editing ends before printDocument is called, so the callback reads the fields as they stand
    // afterwards.
    finishEditing();
    return printDocument(this, QStringLiteral("purchase order"),
                         [this](QPrinter& printer, QPainter& painter, const FormOrigin& origin) {
                             printPurchaseOrder(printer, painter, printout(), origin.left, origin.top,
                                                origin.height);
                         });
}

// Copies the window's texts into strings, so the drawing, which yields to events between rows,
// does not read the widgets while it runs.
OrderPrintout Purchase::printout() const {
    OrderPrintout o;
    LedgerWindow* main = LedgerWindow::instance();
    o.logoFile = main->LogoFile;
    o.company = letterhead::companyLines(main->entityData);
    o.supplier = Customer->text();
    o.date = DateField->text();
    o.address = AddressField->toPlainText();
    o.reference = Reference->text();
    for (int r = 0; r < Entry->rowCount(); ++r)
        o.rows.append({Entry->cell(r, 0), Entry->cell(r, 1), Entry->cell(r, 2), Entry->cell(r, 3)});
    o.total = TotalSale->text();
    o.taxable = TaxableSale->text();
    o.discountPercent = percentKept();
    o.discount = SalesDiscount->text();
    o.net = NetSale->text();
    o.taxRate = Tax->text();
    o.tax = SalesTax->text();
    o.paid = totalsFields()->shown(Paid);
    o.balance = Balance->text();
    return o;
}
