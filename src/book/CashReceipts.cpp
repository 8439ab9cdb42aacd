/*
 * Sums up a day's cash drawer, turns it into balanced journal rows and reads such rows back into a
 * form. checkReceipts and postReceipts both take their sums from totals(). receiptsFromLines
 * reverses postReceipts by relying on its row order and fixed descriptions, so a change to either
 * must be made in both functions. cashOnHandThrough works out the drawer balance from the
 * journals, and paidOutAccountAllowed screens paid-out accounts. Nothing is kept between calls.
 */
#include "book/CashReceipts.h"

#include "book/AccountClass.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/Text.h"

#include <limits>

ReceiptsTotals CashReceipts::totals() const {
    ReceiptsTotals t;
    for (const ReceiptsItem& i : items) {
        t.receipts += i.amount;
        if (i.taxable) t.taxable += i.amount;
    }
    for (const PaidOutItem& p : paidOut)
        t.paidOut += p.amount;
    t.available = beginningCash + t.receipts;
    // Without a deposit the drawer is not closed yet, so endingCash and shortOver stay unset, even
    // if a count was entered.
    if (!deposit) return t;
    // With 100 to begin, 500 received, 20 paid out and 450 deposited, 130 should remain. A count
    // of 128 gives a short of 2; a count of 131 gives -1, an over.
    const Money expected = t.available - t.paidOut - *deposit;
    if (counted) {
        t.endingCash = *counted;
        t.shortOver = expected - *counted;
    } else {
        // Taking the posted short of 2 from the expected 130 gives back the 128 counted then, so a
        // re-edited entry keeps its result until a new count replaces it.
        t.endingCash = expected - postedShortOver;
        t.shortOver = postedShortOver;
    }
    return t;
}

ReceiptsProblem checkReceipts(const CashReceipts& form) {
    if (!form.date.isValid()) return ReceiptsProblem::NoDate;
    if (form.deposit && form.deposit->isNegative()) return ReceiptsProblem::NegativeDeposit;
    if (form.counted && form.counted->isNegative()) return ReceiptsProblem::NegativeCount;
    const ReceiptsTotals t = form.totals();
    // A short or over alone is enough to post: with no lines and a zero deposit, 100 to begin and
    // 95 counted leaves a short of 5.
    const bool nothing = t.receipts.isZero() && t.paidOut.isZero() &&
                         (!t.shortOver || t.shortOver->isZero()) && (!form.deposit || form.deposit->isZero());
    // Lines of 50 and -50 net to zero yet still write rows, so each amount is looked at as well as
    // the sums.
    bool anyLine = false;
    for (const ReceiptsItem& i : form.items)
        anyLine = anyLine || !i.amount.isZero();
    for (const PaidOutItem& p : form.paidOut)
        anyLine = anyLine || !p.amount.isZero();
    if (nothing && !anyLine) return ReceiptsProblem::Empty;
    return ReceiptsProblem::None;
}

namespace {

// A line of `amount` on the debit side; a negative amount lands on the credit side.
void setDebit(JournalLine& l, Money amount) {
    if (amount.isNegative())
        l.credit = -amount;
    else
        l.debit = amount;
}

void setCredit(JournalLine& l, Money amount) {
    if (amount.isNegative())
        l.debit = -amount;
    else
        l.credit = amount;
}

} // namespace

// Each group of rows balances by itself: items against the collections row, paid-outs against the
// petty cash row, and the two short (over) rows against each other. A group that nets to zero
// needs no cash row.
ReceiptsPosting postReceipts(const CashReceipts& form, const InvoiceAccounts& accounts,
                             const std::function<QString(const QString&)>& titleOf) {
    const ReceiptsTotals t = form.totals();
    ReceiptsPosting out;
    auto line = [&](const QString& description, const QString& account) {
        JournalLine l;
        l.date = form.date;
        l.description = cellText(description);
        l.ref = cellText(form.reference);
        l.account = cellText(account);
        l.jnl = kCashCode.toString();
        return l;
    };
    for (const ReceiptsItem& i : form.items) {
        if (i.amount.isZero()) continue;
        JournalLine l = line(i.description, i.account);
        setCredit(l, i.amount);
        l.title = cellText(i.title);
        // The row on the tax payable account carries the taxable total of the whole day, not its
        // own amount. The empty test keeps items without an account from matching an unset tax
        // account.
        if (!accounts.taxPayable.isEmpty() && textEq(i.account, accounts.taxPayable))
            l.taxable = formatMask(t.taxable, u"#####0.00;(#####0.00)");
        out.retail.append(l);
    }
    if (!t.receipts.isZero()) {
        JournalLine l = line(QStringLiteral("Total Cash Collections"), accounts.cash);
        setDebit(l, t.receipts);
        l.title = titleOf(accounts.cash);
        out.retail.append(l);
    }
    for (const PaidOutItem& p : form.paidOut) {
        if (p.amount.isZero()) continue;
        JournalLine l = line(p.description, p.account);
        setDebit(l, p.amount);
        l.title = titleOf(p.account);
        // The typed title is only a fallback for an account titleOf has no title for.
        if (l.title.isEmpty()) l.title = cellText(p.title);
        out.retail.append(l);
    }
    if (!t.paidOut.isZero()) {
        JournalLine l = line(QStringLiteral("Petty Cash Disbursements"), accounts.cash);
        setCredit(l, t.paidOut);
        l.title = titleOf(accounts.cash);
        out.retail.append(l);
    }
    if (t.shortOver && !t.shortOver->isZero()) {
        JournalLine s = line(QStringLiteral("Short (Over)"), accounts.shortOver);
        setDebit(s, *t.shortOver);
        s.title = titleOf(accounts.shortOver);
        out.retail.append(s);
        JournalLine c = line(QStringLiteral("Short (Over)"), accounts.cash);
        setCredit(c, *t.shortOver);
        c.title = titleOf(accounts.cash);
        out.retail.append(c);
    }
    // A deposit of zero writes no bank row; receiptsFromLines turns the absent row back into zero.
    if (form.deposit && *form.deposit > Money()) {
        JournalLine d = line(QStringLiteral("Deposit"), accounts.cash);
        d.credit = *form.deposit;
        d.title = titleOf(accounts.cash);
        out.deposit = d;
    }
    return out;
}

CashReceipts receiptsFromLines(const JournalLines& retail, const std::optional<JournalLine>& deposit,
                               const InvoiceAccounts& accounts) {
    CashReceipts form;
    if (!retail.isEmpty()) {
        form.date = retail.first().date;
        form.reference = retail.first().ref;
    } else if (deposit) {
        form.date = deposit->date;
        form.reference = deposit->ref;
    }
    // Items stand before the collections total and paid-outs after it; without that
    // row (the receipts netted to zero) the side of each row tells them apart.
    bool hasTotal = false;
    for (const JournalLine& l : retail)
        hasTotal =
            hasTotal || (textEq(l.account, accounts.cash) && l.description == u"Total Cash Collections");
    bool pastTotal = false;
    for (const JournalLine& l : retail) {
        const bool onCash = textEq(l.account, accounts.cash);
        if (l.description == u"Short (Over)" && (onCash || textEq(l.account, accounts.shortOver))) {
            // Only the short/over account's row is read, since the cash row mirrors it with the
            // opposite sign. A short of 2 was debited and comes back as 2; an over of 1 was
            // credited and comes back as -1.
            if (!onCash) form.postedShortOver = l.debit - l.credit;
            continue;
        }
        // The cash rows hold sums that totals() works out again from the lines, so they are not
        // taken into the form. The collections row only marks where the paid-outs begin.
        if (onCash) {
            if (l.description == u"Total Cash Collections") pastTotal = true;
            continue;
        }
        const bool item = hasTotal ? !pastTotal : (l.credit - l.debit) > Money();
        if (item)
            form.items.append({l.description, l.account, l.credit - l.debit, l.title, false});
        else
            form.paidOut.append({l.description, l.account, l.debit - l.credit, {}});
    }
    // Set even when no bank row exists, because totals() would otherwise stop early and ignore
    // postedShortOver.
    form.deposit = deposit ? deposit->credit - deposit->debit : Money();
    return form;
}

Money cashOnHandThrough(const Book& book, const QString& cashAccount, const QDate& through,
                        const std::optional<EntryKey>& reopened) {
    Money balance;
    if (cashAccount.isEmpty()) return balance;
    // A null date becomes the largest day number, so the comparison below lets every dated row
    // through.
    const qint64 last = through.isValid() ? through.toJulianDay() : std::numeric_limits<qint64>::max();
    for (const Journal* j : {book.Cash, book.Sales, book.General, book.Purchases, book.Retail}) {
        QList<int> leftOut;
        // findEntry gives row positions within one journal, so the list is built anew for each
        // journal and compared with r.
        if (reopened && (j == book.Retail || j == book.Cash)) leftOut = book.findEntry(j, *reopened);
        const TypedRows& rows = j->typedRows();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const TypedRow& row = rows[r];
            if (!textEq(row.account, cashAccount) || leftOut.contains(int(r))) continue;
            // A row whose date does not read cannot be placed before or after the day.
            const qint64 day = row.readDay();
            if (day == TypedRow::NoDay || day > last) continue;
            balance += row.amount(Journal::Debit) - row.amount(Journal::Credit);
        }
    }
    return balance;
}

QString nextReceiptsReference(const Book& book) {
    // In a book with no receipts rows yet, the receiptsBefore number alone carries the sequence
    // on.
    return nextReferenceNumber(book.Retail->references(kCashCode) +
                               QStringList{InvoiceAccounts::fromSettings(book.InvoiceAccts).receiptsBefore});
}

namespace {
// The typed text is `part` and the full account is `whole`. An unset account matches nothing; an
// empty `part` would match any set account, which is why the caller turns it away first.
bool leadingPartOf(const QString& part, const QString& whole) {
    return !whole.isEmpty() && whole.startsWith(part, Qt::CaseInsensitive);
}
} // namespace

bool paidOutAccountAllowed(const QString& account, const InvoiceAccounts* accounts) {
    if (account.isEmpty()) return false;
    if (!accounts) return accountClass(account) >= 4;
    // Tested before the class, as a tax account below class 4 would fail the tests that follow.
    if (leadingPartOf(account, accounts->taxPayable)) return true;
    // With discounts at 410 and refunds at 411, "4", "41" and "410" pass while "401" does not.
    if (account.startsWith(u'4'))
        return leadingPartOf(account, accounts->discounts) || leadingPartOf(account, accounts->refunds);
    // Only the complete short/over number is refused. With it at 609, "60" still passes because it
    // may lead to another account.
    return accountClass(account) >= 4 && !textEq(account, accounts->shortOver);
}
