#include "book/Invoice.h"

#include "book/Book.h"
#include "book/DocumentFigures.h"
#include "book/ExactAmount.h"
#include "book/ItemDescription.h"
#include "book/SalesTaxRates.h"
#include "book/Text.h"
#include "book/WideDivision.h"

namespace {

using Wide = __int128;

constexpr Wide kHundredPercent = Wide(100) * Money::Scale; // 100 % in the units of a Money

const QString kSales = QStringLiteral("Sales");
// The taxable cell of a taxed item row.
const QString kTaxMark = QStringLiteral("Tx");

} // namespace

Money lineAmount(const QString& quantity, const QString& price) {
    // The amount the item description of the line reads back as.
    return itemLineAmount(quantity, price);
}

Money unitPrice(Money amount, Money quantity) {
    if (quantity.isZero()) return {};
    return Money::fromCents(qint64(divideRounded(Wide(amount.units()) * 100, quantity.units())));
}

QString cellText(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    return out;
}

std::optional<Money> discountPercentFor(Money discount, Money total) {
    if (total.isZero()) return std::nullopt;
    // discount / total * 100, to two decimals: in hundredths of a percent.
    const qint64 hundredths = qint64(divideRounded(Wide(discount.units()) * 10000, total.units()));
    return Money::fromCents(hundredths);
}

InvoiceTotals totalInvoice(const QVector<InvoiceItem>& items, const QString& discountPercent,
                           const QString& taxRate, Money paid) {
    InvoiceTotals t;
    Money taxableLines;
    for (const InvoiceItem& item : items) {
        t.total += item.amount;
        if (item.taxable) taxableLines += item.amount;
    }
    t.itemCount = int(items.size());
    t.hasDiscount = !discountPercent.isEmpty();
    t.hasTax = !taxRate.isEmpty();
    const DocumentFigures figures = documentFigures(t.total, taxableLines, discountPercent, taxRate);
    t.discount = figures.discount;
    t.net = t.total - t.discount;
    t.taxable = figures.taxable;
    t.tax = figures.tax;
    t.paid = paid;
    t.balance = t.net + t.tax - t.paid;
    return t;
}

JournalLines postInvoice(const SalesInvoice& invoice, const InvoiceAccounts& accounts,
                         const std::function<QString(const QString&)>& titleOf) {
    const InvoiceTotals totals = invoice.totals();
    JournalLines lines;
    auto line = [&](const QString& description, const QString& account) {
        JournalLine l;
        l.date = invoice.date;
        l.description = cellText(description);
        l.ref = invoice.reference;
        l.account = account;
        l.jnl = kSales;
        l.title = titleOf ? titleOf(account) : QString();
        return l;
    };
    for (const InvoiceItem& item : invoice.items) {
        if (item.amount.isZero()) continue;
        JournalLine l = line(joinItemDescription(item.description, item.quantity, item.price), item.account);
        // The item list gives the title the item was entered with.
        l.title = cellText(item.title);
        l.credit = item.amount; // a return line nets to the debit side
        l.memo = cellText(invoice.job);
        l.folioDate = item.folioDate;
        // The line's taxable box, so the invoice re-opens taxed as it was posted.
        if (item.taxable) l.taxable = kTaxMark;
        lines.append(l);
    }
    if (!totals.discount.isZero() || postsPercentOnly(invoice.discountPercent, totals.discount)) {
        JournalLine l = line(SalesDiscountPrefix + invoice.discountPercent, accounts.discounts);
        l.debit = totals.discount;
        lines.append(l);
    }
    if (!totals.tax.isZero()) {
        JournalLine l = line(taxNameOf(invoice.taxName) + u'-' + invoice.taxRate, accounts.taxPayable);
        l.credit = totals.tax;
        l.taxable = formatMask(totals.taxable, Mask::Entry);
        lines.append(l);
    }
    if (!totals.paid.isZero()) {
        JournalLine l = line(invoice.customer, accounts.cash);
        l.debit = totals.paid;
        // Paid in full there is no balance row: the payment keeps the address, so the
        // invoice re-opens with it.
        if (totals.balance.isZero()) {
            l.street = cellText(invoice.street);
            l.city = cellText(invoice.city);
        }
        lines.append(l);
    }
    if (!totals.balance.isZero()) {
        // An overpayment (a balance below zero) is the customer's credit on receivables.
        JournalLine l = line(invoice.customer, accounts.receivables);
        l.debit = totals.balance;
        l.street = cellText(invoice.street);
        l.city = cellText(invoice.city);
        lines.append(l);
    }
    return lines;
}

namespace {
// What one posted row of an invoice is to the window: an item line or one of the
// settlement fields.
enum class RowKind { Item, Discount, Tax, Payment, Balance };

RowKind rowKind(const JournalLine& l, const InvoiceAccounts& accounts) {
    if (!accounts.discounts.isEmpty() && textEq(l.account, accounts.discounts) &&
        l.description.startsWith(SalesDiscountPrefix, Qt::CaseInsensitive))
        return RowKind::Discount;
    if (!accounts.taxPayable.isEmpty() && textEq(l.account, accounts.taxPayable) && !l.taxable.isEmpty() &&
        !textEq(l.taxable, kTaxMark))
        return RowKind::Tax;
    if (!accounts.cash.isEmpty() && textEq(l.account, accounts.cash)) return RowKind::Payment;
    if (!accounts.receivables.isEmpty() && textEq(l.account, accounts.receivables) &&
        !splitItemDescription(l.description).hasQuantity())
        return RowKind::Balance;
    return RowKind::Item;
}
} // namespace

SalesInvoice invoiceFromLines(const JournalLines& lines, const InvoiceAccounts& accounts) {
    SalesInvoice inv;
    Money discount;
    for (const JournalLine& l : lines) {
        if (!inv.date.isValid()) inv.date = l.date;
        if (inv.reference.isEmpty()) inv.reference = l.ref;
        const Money credit = l.credit - l.debit;
        const ItemDescription item = splitItemDescription(l.description);
        const RowKind kind = rowKind(l, accounts);
        if (kind == RowKind::Discount) {
            inv.discountPercent = l.description.mid(SalesDiscountPrefix.size());
            discount += -credit;
        } else if (kind == RowKind::Tax) {
            const qsizetype dash = l.description.indexOf(u'-');
            inv.taxName = dash < 0 ? l.description : l.description.left(dash);
            inv.taxRate = dash < 0 ? QString() : field(l.description, 2, u"-");
        } else if (kind == RowKind::Payment) {
            inv.customer = l.description;
            inv.paid += -credit;
            if (inv.street.isEmpty() && inv.city.isEmpty()) {
                inv.street = l.street;
                inv.city = l.city;
            }
        } else if (kind == RowKind::Balance) {
            inv.customer = l.description;
            inv.street = l.street;
            inv.city = l.city;
        } else {
            InvoiceItem i;
            i.description = item.description;
            i.quantity = item.quantity;
            i.price = item.price;
            i.amount = credit;
            i.account = l.account;
            i.title = l.title;
            i.folioDate = l.folioDate;
            i.taxable = textEq(l.taxable, kTaxMark);
            if (inv.job.isEmpty()) inv.job = l.memo;
            inv.items.append(i);
        }
    }
    // A discount typed without a percent has no percent to carry it; it comes back as
    // the percent of the total it stands for.
    if (inv.discountPercent.isEmpty() && !discount.isZero()) {
        Money total;
        for (const InvoiceItem& i : std::as_const(inv.items))
            total += i.amount;
        if (const std::optional<Money> p = discountPercentFor(discount, total))
            inv.discountPercent = formatMask(*p, u"#0.0#");
    }
    return inv;
}

bool invoiceReadsWhole(const JournalLines& lines, const InvoiceAccounts& accounts) {
    // Items each keep a line of their own; a settlement field holds one row only.
    QVector<int> seen(5, 0);
    for (const JournalLine& l : lines) {
        const RowKind kind = rowKind(l, accounts);
        if (kind != RowKind::Item && ++seen[int(kind)] > 1) return false;
    }
    return true;
}

bool isBalanced(const JournalLines& lines) {
    Money debits, credits;
    for (const JournalLine& l : lines) {
        const QStringList c = l.cells(false);
        debits += readAmount(c.value(4));
        credits += readAmount(c.value(5));
    }
    return debits == credits;
}

QString nextInvoiceReference(const Book& book) {
    return nextReferenceNumber(book.Sales->references(kSales) +
                               QStringList{InvoiceAccounts::fromSettings(book.InvoiceAccts).invoicesBefore});
}

QString nextReferenceNumber(const QStringList& references) {
    qint64 largest = 0;
    for (const QString& ref : references)
        if (const std::optional<qint64> n = referenceNumber(ref)) largest = std::max(largest, *n);
    return QString::number(largest + 1);
}
