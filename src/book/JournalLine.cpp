/*
 * Turns a typed journal row into its cell texts and back through one set of cell numbers, netting
 * negative amounts on the way out.
 */
#include "book/JournalLine.h"

#include "book/DateText.h"

namespace {
// Cell numbers of the journal row layout.
enum Cell { Date, Description, Ref, Acct, Debit, Credit, Jnl, Title, Seconds, Taxable, Memo };
} // namespace

bool keepsOnlyAPercent(QStringView description, Money debit, Money credit) {
    return debit.isZero() && credit.isZero() &&
           (description.startsWith(SalesDiscountPrefix, Qt::CaseInsensitive) ||
            description.startsWith(PurchasesDiscountPrefix, Qt::CaseInsensitive));
}

bool JournalLine::keepsOnlyAPercent() const {
    // Without the leading :: the member would hide the free function of the same name.
    return ::keepsOnlyAPercent(description, debit, credit);
}

QStringList JournalLine::cells(bool sales) const {
    QStringList c(sales ? 14 : 13);
    c[Date] = date.isValid() ? shortDate(date) : QString();
    c[Description] = description;
    c[Ref] = ref;
    c[Acct] = account;
    const auto [d, k] = nettedAmounts();
    c[Debit] = journalAmount(d);
    c[Credit] = journalAmount(k);
    c[Jnl] = jnl;
    c[Title] = title;
    c[Seconds] = moment.isValid() ? secondsKey(moment) : secondsKey(date);
    c[Taxable] = taxable;
    c[Memo] = memo;
    // The folio date takes cell 11 of a Sales row and moves street and city to 12 and 13;
    // fromCells() must shift alike.
    const int street = sales ? 12 : 11;
    if (sales) c[11] = folioDate;
    c[street] = this->street;
    c[street + 1] = city;
    return c;
}

std::pair<Money, Money> JournalLine::nettedAmounts() const {
    if (!debit.isNegative() && !credit.isNegative()) return {debit, credit};
    // A debit of -5 with a credit of 3 nets to -8, given back as no debit and a credit of 8.
    const Money net = debit - credit;
    return net.isNegative() ? std::pair{Money(), -net} : std::pair{net, Money()};
}

JournalLine JournalLine::fromCells(const QStringList& c, bool cleared, bool sales) {
    JournalLine l;
    // value() gives an empty string past the list's end, so a short row still reads.
    l.date = parseDate(c.value(Date));
    l.description = c.value(Description);
    l.ref = c.value(Ref);
    l.account = c.value(Acct);
    l.debit = readAmount(c.value(Debit));
    l.credit = readAmount(c.value(Credit));
    // No cell holds this flag, so the caller supplies it.
    l.cleared = cleared;
    l.jnl = c.value(Jnl);
    l.title = c.value(Title);
    l.taxable = c.value(Taxable);
    l.memo = c.value(Memo);
    const int street = sales ? 12 : 11;
    if (sales) l.folioDate = c.value(11);
    l.street = c.value(street);
    l.city = c.value(street + 1);
    return l;
}
