#include "sales/invoice/InvoicePrintout.h"

#include "book/Money.h"
#include "book/SalesTaxRates.h"
#include "book/Yield.h"
#include "ui/Letterhead.h"
#include "ui/PointPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace {
// The general conversion of a shown amount: "(12.00)" is minus twelve.
Money amountOf(const QString& text) {
    return readFormattedAmount(text);
}
} // namespace

int printInvoicePages(QPrinter& printer, QPainter& painter, const InvoicePrintout& inv, double left,
                      double top, double pageHeight) {
    PointPainter pp(printer, painter);
    pp.setFontSize(12);
    const double lh = pp.lineHeight();
    const double L = left;
    const double ruleLeft = L + 31;
    const double descX = inv.folioDates ? L + 84 : L + 36;
    auto down = [&](double& y, double by = 1) {
        for (int i = 0; i < int(by); ++i)
            y = std::floor(y + lh);
    };
    int page = 1;
    Money pageTotal;

    auto companyHeader = [&](double& y) {
        letterhead::drawLogo(pp, L, top, inv.logo);
        y = top;
        for (int i = 0; i < 5; ++i) {
            down(y);
            y = letterhead::drawCompanyLine(pp, L + letterhead::CompanyColumn, y, inv.company.value(i));
        }
    };
    auto headings = [&](double& y, double totalAt) {
        y += 3;
        down(y);
        if (inv.folioDates) pp.text(L + 36, y, QStringLiteral("Date"));
        pp.text(descX + 5, y, QStringLiteral("Description"));
        pp.centredText(360, y, QStringLiteral("Qty"));
        pp.centredText(432, y, QStringLiteral("Price"));
        pp.centredText(totalAt, y, QStringLiteral("Total"));
        y += 3;
        pp.line(ruleLeft, y, 540);
        y += 3;
    };
    // The customer beside the date, over further lines when the name is long, the
    // address below it and the invoice number below the date; `gap` lines down from the
    // number to the rule, or further when the name and address need it.
    auto customerBlock = [&](double& y, int gap) {
        const QString date = QStringLiteral("Date:  ") + inv.date;
        const QStringList name =
            pp.wrapped(inv.customer, std::max(540 - pp.width(date) - 12 - (L + 36), 60.0));
        pp.rightText(540, y, date);
        double at = y;
        for (qsizetype i = 0; i < name.size(); ++i) {
            if (i > 0) down(at);
            pp.text(L + 36, at, name.at(i));
        }
        down(y);
        const QString number = QStringLiteral("Invoice Number:  ") + inv.reference;
        pp.rightText(540, y, number);
        down(at);
        // A long address line goes on over further lines, clear of the number.
        at = letterhead::drawLines(pp, L + 36, at, lh, inv.address, 540 - pp.width(number) - pp.columnGap());
        down(at);
        down(y, gap);
        y = std::max(y, at);
        pp.line(ruleLeft, y, 540);
    };
    // The first page's title line, where its number goes once a second page follows.
    double firstTitle = 0;
    auto firstHeader = [&](double& y) {
        companyHeader(y);
        down(y, 4);
        pp.setFontSize(24);
        pp.text(L + 146, y, QStringLiteral("Invoice"));
        pp.setFontSize(12);
        firstTitle = y;
        down(y, 6);
        customerBlock(y, 5);
        headings(y, 500);
    };
    auto followingHeader = [&](double& y) {
        companyHeader(y);
        down(y, 4);
        pp.setFontSize(24);
        pp.text(L + 36, y, QStringLiteral("Invoice"));
        pp.setFontSize(12);
        pp.rightText(540, y, QStringLiteral("Page:  ") + QString::number(page));
        down(y, 4);
        customerBlock(y, 4);
        headings(y, 504);
    };
    auto pageBreak = [&](double& y) {
        y = std::floor(y + lh / 2);
        pp.line(ruleLeft, y, 540);
        y += 3;
        down(y);
        pp.rightText(537, y, QStringLiteral("Total this page:  ") + formatMask(pageTotal, Mask::Payroll));
        y = std::floor(y + 2 * lh);
        pp.centredText(270, y, QStringLiteral("Continued next page..."));
        // A printout of more pages numbers its first one too, where the others carry theirs.
        if (page == 1) pp.rightText(540, firstTitle, QStringLiteral("Page:  1"));
        printer.newPage();
        ++page;
        pageTotal = Money();
        followingHeader(y);
    };

    double y = top;
    firstHeader(y);
    // Descriptions end before the widest quantity.
    double widestQuantity = pp.width(QStringLiteral("Qty"));
    for (const InvoicePrintout::Row& row : inv.rows)
        widestQuantity = std::max(widestQuantity, pp.width(row.quantity));
    const double descriptionX = descX + 5;
    for (const InvoicePrintout::Row& row : inv.rows) {
        // A long description goes on over further lines, all on one page.
        const QStringList description =
            pp.wrapped(row.description, std::max(393 - widestQuantity - 8 - descriptionX, 60.0));
        if (y + double(description.size() - 1) * lh >= pageHeight - 7 * lh) pageBreak(y);
        down(y);
        if (inv.folioDates) pp.text(L + 36, y, row.folioDate);
        pp.rightText(393, y, row.quantity);
        pp.rightText(457, y, row.price);
        pageTotal += amountOf(row.amount);
        pp.rightText(537, y, row.amount);
        for (qsizetype i = 0; i < description.size(); ++i) {
            if (i > 0) down(y);
            pp.text(descriptionX, y, description.at(i));
        }
        yieldToEvents();
    }

    // The totals block, counted before it is drawn: it goes whole on one page, with the
    // stamp, or to the next page.
    const bool hasDiscount = amountOf(inv.salesDiscount) > Money();
    const bool hasTax = readAmount(inv.salesTax) > Money();
    const bool hasPaid = amountOf(inv.paid) > Money();
    const bool stamped = inv.balance == QStringLiteral("0.00") && !inv.paidStamp.isNull();
    const double step = lh + 3;
    double needed = 6 + (page > 1 ? lh + 3 : 0) + step + (hasDiscount ? 2 * step + 3 : 0) +
                    (hasTax ? 2 * step + 3 : 0) + (hasPaid ? lh + 3 : 0) + step + 9 +
                    (stamped ? inv.paidStamp.height() : 0);
    if (y + needed > pageHeight) {
        pageBreak(y);
        needed += lh + 3; // the last page now shows its own total
    }

    y += 3;
    pp.line(ruleLeft, y, 540);
    y += 3;
    if (page > 1) {
        down(y);
        pp.rightText(537, y, QStringLiteral("Total this page:  ") + formatMask(pageTotal, Mask::Payroll));
        y += 3;
    }
    auto shortRule = [&](double at) { pp.line(468, at, 540); };
    down(y);
    if (amountOf(inv.salesDiscount).isZero() && hasTax)
        pp.rightText(324, y, QStringLiteral("Taxable Amount:  ") + inv.taxableSale);
    pp.captioned(468, 537, y, QStringLiteral("Total Invoice:  "), inv.totalSale);
    y = std::floor(y + lh + 3);
    if (hasDiscount) {
        pp.captioned(468, 537, y, QStringLiteral("Discount @ ") + inv.discount + QStringLiteral("%:  "),
                     inv.salesDiscount);
        y += 3;
        shortRule(y);
        y = std::floor(y + lh + 3);
        if (hasTax) pp.rightText(324, y, QStringLiteral("Taxable Amount:  ") + inv.taxableSale);
        pp.captioned(468, 537, y, QStringLiteral("Net Invoice:  "), inv.netSale);
        y = std::floor(y + lh + 3);
    }
    if (hasTax) {
        pp.captioned(468, 537, y,
                     taxNameOf(inv.taxCaption) + QStringLiteral(" @ ") + inv.taxRate + QStringLiteral("%:  "),
                     inv.salesTax);
        y += 3;
        shortRule(y);
        y = std::floor(y + lh + 3);
        pp.captioned(468, 537, y, QStringLiteral("Amount Due:  "),
                     formatMask(amountOf(inv.netSale) + amountOf(inv.salesTax), Mask::Payroll));
        y = std::floor(y + lh + 3);
    }
    if (hasPaid) {
        pp.captioned(468, 537, y, QStringLiteral("Amount Paid:  "), inv.paid);
        y += 3;
        shortRule(y);
    }
    y = std::floor(y + lh + 3);
    pp.captioned(468, 537, y, QStringLiteral("Balance Due:  "), inv.balance);
    y += 3;
    shortRule(y);
    y += 3;
    shortRule(y);
    y += 3;
    if (stamped) pp.image(L + 224, y, inv.paidStamp);
    return page;
}
