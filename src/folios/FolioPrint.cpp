/*
 * Prints a folio as a paged form and gathers the window's fields for it. printFolio checks the
 * totals, then has printDocument call back with a printer and painter; the callback takes a
 * snapshot with printout and passes it to printFolioDocument. There a single running height, y, is
 * shared by the lambdas that draw headers and break pages, so their order of calls decides where
 * everything lands. Each break closes the page with its own total and repeats the headers, and the
 * totals block follows the last line.
 */
#include "folios/FolioPrint.h"

#include "app/App.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "folios/Folio.h"
#include "folios/FolioList.h"
#include "ledger/LedgerWindow.h"
#include "ui/FigureField.h"
#include "ui/Letterhead.h"
#include "ui/PointPainter.h"
#include "ui/PrintStart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <algorithm>
#include <cmath>

int printFolioDocument(QPrinter& printer, QPainter& painter, const FolioPrintout& doc, double left,
                       double top) {
    PointPainter pp(printer, painter);
    pp.setFontSize(12);
    const double h = pp.lineHeight();
    const double H = printer.pageLayout().paintRectPoints().height();
    // Kinds 0 to 4 print prices and the totals block, 5 and 6 prices alone, and 7 and up neither.
    // A negative kind prints prices without totals.
    const bool priced = doc.kind < 7;
    const bool totalled = doc.kind < 5 && doc.kind >= 0;
    // The date column pushes the descriptions 48 points to the right.
    const double descriptionAt = doc.folioDates ? left + 89 : left + 41;
    const QImage logo = letterhead::logoImage(doc.logoFile);

    double y = top;
    int page = 1;
    Money pageTotal;
    // Rounds down at every step, not once at the end: with a line height of 14.5, two lines from
    // 100 go to 114 and then 128, not 129. Zero lines leave y alone.
    auto advance = [&](int lines = 1) {
        for (int i = 0; i < lines; ++i)
            y = std::floor(y + h);
    };
    auto companyHeader = [&] {
        letterhead::drawLogo(pp, left, top, logo);
        y = top;
        // Five lines are stepped through even when the company has fewer, value() giving an empty
        // text, so the form below does not slide up.
        for (int i = 0; i < 5; ++i) {
            advance();
            y = letterhead::drawCompanyLine(pp, left + letterhead::CompanyColumn, y, doc.company.value(i));
        }
        advance(4);
    };
    auto folioHeader = [&] {
        // A long customer name goes on over further lines before the date.
        const QString date = QStringLiteral("Date:  ") + doc.date;
        // The right-hand text is measured so that the customer's name wraps before reaching it.
        pp.rightText(540, y, date);
        y = letterhead::drawWrapped(pp, left + 36, y, h, doc.customer, 540 - pp.width(date) - pp.columnGap());
        advance();
        // The address lines one below the other, a long one over further lines clear of
        // the number.
        const QString number = QStringLiteral("Folio Number:  ") + doc.reference;
        pp.rightText(540, y, number);
        y = letterhead::drawLines(pp, left + 36, y, h, doc.address, 540 - pp.width(number) - pp.columnGap());
        advance(4);
        pp.line(left + 31, y, 540);
        y += 3;
        advance();
        if (doc.folioDates) pp.text(left + 36, y, QStringLiteral("Date"));
        pp.text(descriptionAt, y, QStringLiteral("Description"));
        pp.centredText(360, y, QStringLiteral("Qty"));
        if (priced) {
            pp.centredText(432, y, QStringLiteral("Price"));
            pp.centredText(504, y, QStringLiteral("Total"));
        }
        y += 3;
        pp.line(left + 31, y, 540);
        y += 3;
    };
    // The first page's title line, where its number goes once a second page follows.
    double firstTitle = 0;
    auto pageBreak = [&] {
        y = std::floor(y + h / 2);
        pp.line(left + 31, y, 540);
        y += 3;
        advance();
        if (priced)
            pp.rightText(537, y,
                         QStringLiteral("Total this page:  ") + formatMask(pageTotal, u"#########0.00"));
        y = std::floor(y + 2 * h);
        pp.centredText(270, y, QStringLiteral("Continued next page..."));
        // A printout of more pages numbers its first one too, where the others carry theirs.
        if (page == 1) pp.rightText(540, firstTitle, QStringLiteral("Page:  1"));
        // Whatever belongs to the finished page, its total and the first page's number included,
        // must be drawn before this; the painter then draws on the new page.
        printer.newPage();
        ++page;
        // Starts again at zero, so each page's total covers its own lines only.
        pageTotal = Money();
        companyHeader();
        const QString number = QStringLiteral("Page:  ") + formatMask(double(page), u"####0");
        pp.rightText(540, y, number);
        y = letterhead::drawTitle(pp, left + 36, y, doc.title, 540 - pp.width(number) - pp.columnGap());
        advance(4);
        folioHeader();
    };

    companyHeader();
    firstTitle = y;
    // A long title goes on over further lines, clear of the page number a second page
    // puts at the end of its first line.
    y = letterhead::drawTitle(pp, left + 146, y, doc.title,
                              540 - pp.width(QStringLiteral("Page:  00000")) - pp.columnGap());
    advance(6);
    folioHeader();

    // A description keeps to its column, going on over further lines of its own, so it
    // never prints over the quantities (ending at 393) nor under their heading.
    double quantityLeft = 360 - pp.width(QStringLiteral("Qty")) / 2;
    // The widest quantity sets the limit for the whole printout, so the descriptions share one
    // right edge.
    for (const FolioItem& line : doc.lines)
        quantityLeft = std::min(quantityLeft, 393 - pp.width(line.quantity));
    // With descriptions starting at 77 and the widest quantity 50 wide, quantities begin at 343
    // and the room is 343 - 8 - 77 = 258. The minimum of 60 keeps a usable width when the columns
    // crowd each other.
    const double descriptionRoom = std::max(60.0, quantityLeft - 8 - descriptionAt);
    for (const FolioItem& line : doc.lines) {
        // The lines printed are those the kind's totals count.
        if (!folioLineCounts(doc.kind, line)) continue;
        const QStringList description = pp.wrapped(line.description, descriptionRoom);
        // Tests where the last wrapped line would fall, so an item is not split between pages.
        // With a line height of 14 and a page height of 700 the limit is 602: three lines from 580
        // reach 608 and go to the next page. The seven line heights kept free hold the foot that
        // pageBreak draws.
        if (y + double(description.size() - 1) * h >= H - 7 * h) pageBreak();
        advance();
        if (doc.folioDates) pp.text(left + 36, y, line.date);
        for (qsizetype i = 0; i < description.size(); ++i)
            pp.text(descriptionAt, y + double(i) * h, description.at(i));
        pp.rightText(393, y, line.quantity);
        if (priced) {
            pp.rightText(457, y, line.price);
            pp.rightText(537, y, line.credit);
            pageTotal += readAmount(line.credit);
        }
        // The first line was already stepped over above, so a one-line description adds nothing
        // here.
        advance(int(description.size()) - 1);
        // Events may be handled during a long printout; doc is a copy of the window's fields, so
        // edits made meanwhile do not reach it.
        yieldToEvents();
    }

    // The closing lines and the totals block stay on the page: break first when they
    // would run off it.
    const Money D = readAmount(doc.discount);
    const Money X = readAmount(doc.tax);
    int closingLines = 3;
    // Discount and tax add two lines each. With both, 3 + 2 + 2 + 2 = 9 lines of h + 3 points are
    // needed, or 153 points at a line height of 14.
    if (totalled) closingLines += 2 + (D > Money() ? 2 : 0) + (X > Money() ? 2 : 0);
    if (y + closingLines * (h + 3) >= H) pageBreak();

    // A printout on a single page gets just the closing rule, without a page total.
    if (page > 1 && priced) {
        y += 3;
        pp.line(left + 31, y, 540);
        y += 3;
        advance();
        pp.rightText(537, y, QStringLiteral("Total this page:  ") + formatMask(pageTotal, u"#########0.00"));
        y += 3;
    } else {
        y += 3;
        pp.line(left + 31, y, 540);
        y += 3;
    }

    if (totalled) {
        const QString taxableLine = QStringLiteral("Taxable Amount:  ") + doc.currency + doc.taxable;
        // With a discount or tax to follow, the first amount is captioned as a subtotal; otherwise
        // it is already the total.
        const bool split = D > Money() || X > Money();
        advance();
        // The taxable amount stands beside the amount the tax line follows: the subtotal here, or
        // the net further down when there is a discount.
        if (D.isZero() && X > Money()) pp.rightText(324, y, taxableLine);
        pp.rightText(468, y, split ? doc.subtotalCaption : doc.totalCaption);
        pp.rightText(537, y, doc.total);
        y = std::floor(y + h + 3);
        if (D > Money()) {
            pp.rightText(468, y,
                         QStringLiteral("Discount @ ") + doc.discountPercent + QStringLiteral("%:  "));
            pp.rightText(537, y, doc.discount);
            y += 3;
            pp.line(468, y, 540);
            y = std::floor(y + h + 3);
            if (X > Money()) pp.rightText(324, y, taxableLine);
            pp.rightText(468, y, doc.netCaption);
            pp.rightText(537, y, doc.net);
            y = std::floor(y + h + 3);
        }
        if (X > Money()) {
            pp.rightText(468, y, QStringLiteral("Sales Tax @ ") + doc.taxRate + QStringLiteral("%:  "));
            pp.rightText(537, y, doc.tax);
            y += 3;
            pp.line(468, y, 540);
            y = std::floor(y + h + 3);
            pp.rightText(468, y, doc.totalCaption);
            // Worked out here, not taken from the window: a net of 90.00 and tax of 4.50 print
            // 94.50. The net is read even when no discount line showed it, so it must be filled in
            // either way.
            pp.rightText(537, y, formatMask(readAmount(doc.net) + X, u"#########0.00"));
        }
        y += 3;
        pp.line(468, y, 540);
        y += 3;
        pp.line(468, y, 540);
    }
    return page;
}

bool Folio::printFolio() {
    // What Post would refuse is not printed either.
    if (!totalsFiguresAccepted()) return false;
    // Comes before printout reads the fields and lines.
    finishEditing();
    return printDocument(this, QStringLiteral("folio"),
                         [this](QPrinter& printer, QPainter& painter, const FormOrigin& origin) {
                             printFolioDocument(printer, painter, printout(), origin.left, origin.top);
                         });
}

FolioPrintout Folio::printout() const {
    FolioPrintout doc;
    LedgerWindow* main = LedgerWindow::instance();
    doc.logoFile = main->LogoFile;
    doc.company = letterhead::companyLines(main->entityData);
    // A document name that has been set wins over the filter's current text.
    doc.title = printdocname.isEmpty() ? Filter->currentText() : printdocname;
    doc.kind = kind();
    doc.folioDates = textEq(field(main->InvoiceAccts, 9), u"useFolioDates");
    doc.customer = Customer->text();
    doc.date = DateField->text();
    doc.address = AddressField->toPlainText();
    doc.reference = Reference->text();
    doc.lines = Entry->lines()->items();
    doc.discountPercent = percentKept();
    doc.discount = SalesDiscount->text();
    doc.total = TotalSale->text();
    doc.net = NetSale->text();
    doc.taxable = TaxableSale->text();
    doc.taxRate = Tax->text();
    doc.tax = SalesTax->text();
    doc.subtotalCaption = StaticText8->text();
    doc.netCaption = StaticText10->text();
    doc.totalCaption = StaticText12->text();
    // Without a symbol in the preferences, the currency stays as FolioPrintout starts it.
    if (!App::instance()->currencySymbol.isEmpty()) doc.currency = App::instance()->currencySymbol;
    return doc;
}
