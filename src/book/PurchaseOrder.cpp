/*
 * Turns a purchase into balanced journal rows and rebuilds it from them. purchaseTotals works the
 * discount, tax and balance, and postPurchase writes item rows first, settlement rows after.
 * Quantity, price, discount percent, tax name and tax rate travel inside the description texts, so
 * purchaseFromLines has to tell rows apart by prefix, mark and account. That works only with the
 * accounts the rows were posted under. purchaseReadsWhole applies the same tests beforehand, to
 * tell whether two rows compete for one settlement field.
 */
#include "book/PurchaseOrder.h"

#include "book/Book.h"
#include "book/DocumentFigures.h"
#include "book/Invoice.h"
#include "book/ItemDescription.h"
#include "book/SalesTaxRates.h"
#include "book/Text.h"

#include <algorithm>
#include <limits>

namespace {
const QString kJournal = QStringLiteral("Purchases");
const QStringView kShownMask = u"######0.00;(######0.00)";
// The taxable cell of a taxed item row.
const QString kTaxMark = QStringLiteral("Tx");

// The tax row carries the taxable purchases in its taxable cell; an item row at most
// its taxable mark.
bool isTaxRow(const JournalLine& l, const QString& taxAccount) {
    // Tested first because an item may itself be posted to the sales tax account: its mark keeps
    // it an item.
    if (textEq(l.taxable, kTaxMark)) return false;
    // The emptiness test keeps a row without an account from matching a tax account that isn't
    // set.
    return !l.taxable.isEmpty() || (!taxAccount.isEmpty() && textEq(l.account, taxAccount));
}
} // namespace

// ------------------------------------------------------------------ settings

PurchaseAccounts PurchaseAccounts::fromRecord(const QString& record) {
    PurchaseAccounts a;
    if (record.isEmpty()) return a;
    // The leading :: is needed: inside the class, plain `field` finds the member that takes only a
    // number.
    a.cashOnHand = ::field(record, 1);
    a.payables = ::field(record, 2);
    a.discounts = ::field(record, 3);
    a.shortOver = ::field(record, 4);
    a.returns = ::field(record, 5);
    a.salesTax = ::field(record, 6);
    a.rate = ::field(record, 7);
    a.purchasesBefore = ::field(record, 8);
    return a;
}

// Settings with nothing filled in still give six tabs, not an empty text, so they stay distinct
// from settings never stored.
QString PurchaseAccounts::record() const {
    QStringList fields{cashOnHand, payables, discounts, shortOver, returns, salesTax, rate};
    if (!purchasesBefore.isEmpty()) fields.append(purchasesBefore);
    return fields.join(u'\t');
}

QString PurchaseAccounts::field(int n) const {
    switch (n) {
    case 1:
        return cashOnHand;
    case 2:
        return payables;
    case 3:
        return discounts;
    case 4:
        return shortOver;
    case 5:
        return returns;
    case 6:
        return salesTax;
    case 7:
        return rate;
    case 8:
        return purchasesBefore;
    default:
        return {};
    }
}

// ------------------------------------------------------------------ totals

Money purchaseLineAmount(QStringView quantity, QStringView price) {
    // Worked exactly and rounded once, so the item description of the line reads back
    // to it: a product rounded first to the fourth decimal would put a cent wrong
    // ("1.01" at "0.995" is 1.00, not 1.01).
    return itemLineAmount(quantity, price);
}

PurchaseTotals purchaseTotals(const QVector<PurchaseItem>& items, QStringView discountPercent,
                              QStringView taxRate, Money paid) {
    PurchaseTotals t;
    Money taxableSum;
    for (const PurchaseItem& item : items) {
        t.total += item.amount;
        if (item.taxable) taxableSum += item.amount;
    }
    t.itemCount = int(items.size());
    t.hasDiscount = !discountPercent.isEmpty();
    t.hasTax = !taxRate.isEmpty();
    // Example: items of 100.00 taxable and 50.00 untaxed, 10 percent discount, 5 percent tax,
    // 39.50 paid. The discount is 15.00, net 135.00, taxable 90.00, tax 4.50 and balance 100.00.
    const DocumentFigures figures = documentFigures(t.total, taxableSum, discountPercent, taxRate);
    t.discount = figures.discount;
    t.net = t.total - t.discount;
    t.taxable = figures.taxable;
    t.tax = figures.tax;
    // Taken from the already rounded figures, so the posted rows balance to the cent: in the
    // example above, debits 100.00 + 50.00 + 4.50 equal credits 15.00 + 39.50 + 100.00.
    t.balance = t.tax + t.net - paid;
    return t;
}

// ------------------------------------------------------------------ checks

bool isPurchaseLineAccount(const QString& account, const PurchaseAccounts& settings) {
    // These two are accepted before the first-digit test, so they may begin with any digit. An
    // unset account must not match an empty `account`.
    if (textEq(account, settings.payables) && !settings.payables.isEmpty()) return true;
    if (textEq(account, settings.salesTax) && !settings.salesTax.isEmpty()) return true;
    if (!account.startsWith(u'5') && !account.startsWith(u'6')) return false;
    for (const QString& reserved :
         {settings.cashOnHand, settings.discounts, settings.shortOver, settings.returns})
        if (!reserved.isEmpty() && textEq(account, reserved)) return false;
    return true;
}

QString nextPurchaseReference(const QStringList& references) {
    return nextReferenceNumber(references);
}

QString nextPurchaseReference(const Book& book) {
    return nextPurchaseReference(
        book.Purchases->references(kJournal) +
        QStringList{PurchaseAccounts::fromRecord(book.PurchaseAccts).purchasesBefore});
}

// ------------------------------------------------------------------ posting

QString singleLineText(const QString& text) {
    // Each character is replaced one for one, so the length stays the same and a CR LF pair
    // becomes two blanks.
    QString out = text;
    for (QChar& c : out)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    return out;
}

JournalLines postPurchase(const PurchaseOrder& p, const PurchaseAccounts& settings, const QString& taxAccount,
                          const std::function<QString(const QString&)>& titleOf) {
    JournalLines lines;
    auto row = [&](const QString& description, const QString& account, Money debit, Money credit) {
        JournalLine l;
        l.date = p.date;
        l.description = description;
        l.ref = p.ref;
        l.account = account;
        l.debit = debit;
        l.credit = credit;
        l.jnl = kJournal;
        // Calling an empty std::function throws, so without a lookup the title stays empty.
        l.title = titleOf ? titleOf(account) : QString();
        return l;
    };
    for (const PurchaseItem& item : p.items) {
        if (item.amount.isZero()) continue;
        // The amount goes in as a debit even when negative; the closing loop moves it to the
        // proper side.
        JournalLine l = row(joinItemDescription(item.description, item.quantity, item.price), item.account,
                            item.amount, Money());
        // The line keeps the title it was entered with, and its taxable box, so the
        // purchase re-opens taxed as it was posted.
        l.title = item.title;
        l.memo = item.job;
        if (item.taxable) l.taxable = kTaxMark;
        lines.append(l);
    }
    const PurchaseTotals t = purchaseTotals(p);
    // The second test can let a row through although the discount is zero. The percent is stored
    // only in this description, behind the prefix.
    if (!t.discount.isZero() || postsPercentOnly(p.discountPercent, t.discount))
        lines.append(
            row(PurchasesDiscountPrefix + p.discountPercent, settings.discounts, Money(), t.discount));
    if (!t.tax.isZero()) {
        JournalLine l = row(taxNameOf(p.taxName) + u'-' + p.taxRate, taxAccount, t.tax, Money());
        // A filled taxable cell other than the item mark is what isTaxRow recognizes this row by.
        l.taxable = formatMask(t.taxable, kShownMask);
        lines.append(l);
    }
    // Payment and balance rows both carry the supplier as description, so the name can be read
    // back from either one.
    if (!p.paid.isZero()) lines.append(row(p.supplier, settings.cashOnHand, Money(), p.paid));
    if (!t.balance.isZero()) {
        JournalLine l = row(p.supplier, settings.payables, Money(), t.balance);
        l.street = p.street;
        l.city = p.city;
        lines.append(l);
    }
    // Each row holds its amount on one side, above zero, and no cell breaks its record.
    for (JournalLine& l : lines) {
        for (QString* text : {&l.description, &l.ref, &l.account, &l.title, &l.memo, &l.street, &l.city})
            *text = singleLineText(*text);
        // Runs over all rows once they are built. A return of -12.00 entered as a debit becomes a
        // credit of 12.00; a balance of -5.00 entered as a credit becomes a debit of 5.00.
        const Money net = l.debit - l.credit;
        l.debit = net.isNegative() ? Money() : net;
        l.credit = net.isNegative() ? -net : Money();
    }
    return lines;
}

// ------------------------------------------------------------------ re-editing

namespace {
// What one posted row of a purchase is to the window: an item line or one of the
// settlement fields.
enum class PurchaseRow { Item, Discount, Tax, Payment, Balance };

// Must keep the same tests in the same order as purchaseFromLines, or purchaseReadsWhole would
// judge rows differently from the way they are read.
PurchaseRow purchaseRowKind(const JournalLine& l, const PurchaseAccounts& settings,
                            const QString& taxAccount) {
    // A quantity settles it before any account is looked at, so an item posted to payables isn't
    // taken for the balance.
    if (splitItemDescription(l.description).hasQuantity()) return PurchaseRow::Item;
    if (textEq(l.account, settings.discounts) &&
        l.description.startsWith(PurchasesDiscountPrefix, Qt::CaseInsensitive))
        return PurchaseRow::Discount;
    if (isTaxRow(l, taxAccount)) return PurchaseRow::Tax;
    if (textEq(l.account, settings.cashOnHand)) return PurchaseRow::Payment;
    if (textEq(l.account, settings.payables)) return PurchaseRow::Balance;
    return PurchaseRow::Item;
}
} // namespace

bool purchaseReadsWhole(const JournalLines& lines, const PurchaseAccounts& settings,
                        const QString& taxAccount) {
    // Items each keep a line of their own; a settlement field holds one row only.
    QVector<int> seen(5, 0);
    for (const JournalLine& l : lines) {
        const PurchaseRow kind = purchaseRowKind(l, settings, taxAccount);
        // `seen` has one slot per PurchaseRow value and must grow with the enum. Items
        // short-circuit the count, so any number of them passes.
        if (kind != PurchaseRow::Item && ++seen[int(kind)] > 1) return false;
    }
    return true;
}

PurchaseOrder purchaseFromLines(const JournalLines& lines, const PurchaseAccounts& settings,
                                const QString& taxAccount) {
    PurchaseOrder p;
    bool dated = false;
    for (const JournalLine& l : lines) {
        // Date and reference come from the first row alone; without rows, the order returned is a
        // default one.
        if (!dated) {
            p.date = l.date;
            p.ref = l.ref;
            dated = true;
        }
        // Signed with debits positive: an item keeps its sign, while a payment credited at 39.50
        // gives -39.50 and is negated below.
        const Money amount = l.debit - l.credit;
        const ItemDescription item = splitItemDescription(l.description);
        if (!item.hasQuantity()) {
            if (textEq(l.account, settings.discounts) &&
                l.description.startsWith(PurchasesDiscountPrefix, Qt::CaseInsensitive)) {
                p.discountPercent = l.description.mid(PurchasesDiscountPrefix.size());
                continue;
            }
            if (isTaxRow(l, taxAccount)) {
                p.taxName = ::field(l.description, 1, u"-");
                p.taxRate = ::field(l.description, 2, u"-");
                continue;
            }
            if (textEq(l.account, settings.cashOnHand)) {
                p.supplier = l.description;
                p.paid = -amount;
                continue;
            }
            // The balance amount isn't kept, as purchaseTotals works it again from the items,
            // percent, rate and payment.
            if (textEq(l.account, settings.payables)) {
                p.supplier = l.description;
                p.street = l.street;
                p.city = l.city;
                continue;
            }
        }
        // Whatever matched no settlement field ends here, with or without a quantity, so
        // unrecognized rows are kept as items.
        PurchaseItem i;
        i.description = item.description;
        i.quantity = item.quantity;
        i.price = item.price;
        // A returned line's quantity carries a minus sign, which reads as one more
        // separator: it comes back on the description.
        if (amount.isNegative() && i.description.endsWith(u'-') && readNumber(i.quantity) > 0) {
            i.description.chop(1);
            i.quantity.prepend(u'-');
        }
        // Taken from the row, not worked again from quantity and price, so an item without a
        // quantity keeps its amount.
        i.amount = amount;
        i.account = l.account;
        i.title = l.title;
        i.job = l.memo;
        i.taxable = textEq(l.taxable, kTaxMark);
        p.items.append(i);
    }
    return p;
}
