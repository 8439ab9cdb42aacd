/*
 * Carries a folio both ways between its window form, which is mostly text, and its rows in the
 * Folios journal. On the way in, postFolio checks the document, turns each line into a row and
 * settles the whole with folioTotals; writeFolio then puts those rows in place of the old ones. On
 * the way back, folioLines gathers the rows of a number and folioFromRows sorts them into header,
 * discount, tax and item lines by account and description. The two directions mirror each other,
 * so a change to how a row is written needs the same change where it is read. No state is kept
 * between calls.
 */
#include "book/Folio.h"

#include "book/DateText.h"
#include "book/DocumentFigures.h"
#include "book/Invoice.h"
#include "book/ItemDescription.h"
#include "book/Journal.h"
#include "book/SalesTaxRates.h"
#include "book/ShownFigure.h"
#include "book/Text.h"

#include <cmath>

namespace {
// Used both for a credit worked from quantity and price and for one read back from the journal, so
// that equal amounts give equal text; FolioItem compares its credit as text.
constexpr QStringView LineCreditMask = u"#####0.00;(#####0.00)";

QString entryText(Money m) {
    return formatMask(m, Mask::Entry);
}
} // namespace

// The position of each text is its FolioKind value: "Estimate" stands at 3, "Invoice" at 11. A row
// added or moved here shifts the kinds below it, the separators included, and the constants and
// folioLineCounts must follow.
QStringList folioKindRows() {
    return {QStringLiteral("All Folio Items"), QStringLiteral("-"),        QStringLiteral("Acknowledgement"),
            QStringLiteral("Estimate"),        QStringLiteral("Proposal"), QStringLiteral("To Do"),
            QStringLiteral("Work Order"),      QStringLiteral("-"),        QStringLiteral("Completed"),
            QStringLiteral("Packing Slip"),    QStringLiteral("-"),        QStringLiteral("Invoice")};
}

// The six texts fill FolioKindTexts by position and all are strings, so reordering the struct's
// fields would swap captions without a compile error.
std::optional<FolioKindTexts> folioKindTexts(int kind) {
    const QString print = QStringLiteral("Print");
    const QString orderSub = QStringLiteral("Order Subtotal:");
    const QString netOrder = QStringLiteral("Net Order");
    const QString totalOrder = QStringLiteral("Total Order:");
    switch (kind) {
    case FolioKind::All:
        return FolioKindTexts{QStringLiteral("List of Folio Items"),
                              print,
                              QStringLiteral("Print entire folio"),
                              QStringLiteral("Subtotal:"),
                              QStringLiteral("Net:"),
                              QStringLiteral("Total:")};
    case FolioKind::Acknowledgement:
        return FolioKindTexts{
            QStringLiteral("Acknowledgement"), print,     QStringLiteral("Print acknowledgement"), orderSub,
            QStringLiteral("Net Order:"),      totalOrder};
    case FolioKind::Estimate:
        return FolioKindTexts{QStringLiteral("Estimate"),       print,
                              QStringLiteral("Print estimate"), QStringLiteral("Subtotal Estimate:"),
                              QStringLiteral("Net Estimate:"),  QStringLiteral("Total Estimate:")};
    case FolioKind::Proposal:
        return FolioKindTexts{QStringLiteral("Proposal"),       print,
                              QStringLiteral("Print proposal"), QStringLiteral("Subtotal Proposal:"),
                              QStringLiteral("Net Proposal:"),  QStringLiteral("Total Proposal:")};
    case FolioKind::ToDo:
        return FolioKindTexts{QStringLiteral("To Do"),
                              print,
                              QStringLiteral("Print unmarked folio items"),
                              orderSub,
                              netOrder,
                              totalOrder};
    case FolioKind::WorkOrder:
        return FolioKindTexts{QStringLiteral("Work Order"),       print,
                              QStringLiteral("Print work order"), orderSub,
                              QStringLiteral("Order Net:"),       totalOrder};
    case FolioKind::Completed:
        return FolioKindTexts{QStringLiteral("Completed"),
                              print,
                              QStringLiteral("Print marked folio items"),
                              orderSub,
                              netOrder,
                              totalOrder};
    case FolioKind::PackingSlip:
        return FolioKindTexts{QStringLiteral("Packing Slip"),
                              print,
                              QStringLiteral("Print packing slip"),
                              orderSub,
                              netOrder,
                              totalOrder};
    case FolioKind::Invoice:
        return FolioKindTexts{QStringLiteral("Invoice"),
                              QStringLiteral("Invoice"),
                              QStringLiteral("Invoice selected folio items"),
                              QStringLiteral("Total Sale:"),
                              QStringLiteral("Net Sale:"),
                              QStringLiteral("Balance Due:")};
    default:
        return std::nullopt;
    }
}

// The later tests override the earlier ones, so their order matters. Kind 0 first takes only the
// open lines through the "below 7" test and is then widened to all of them; Invoice first takes
// the completed lines and then drops the billed ones. Separator 7 meets no test and counts
// nothing.
bool folioLineCounts(int kind, const FolioItem& line) {
    bool counts = false;
    if (kind > 7 && line.completed) counts = true;
    if (kind < 7 && !line.completed) counts = true;
    if (kind == FolioKind::All) counts = true;
    if (kind == FolioKind::Invoice && !line.invoiced.isEmpty()) counts = false;
    return counts;
}

// Gives positions in `lines`, good only until a line is inserted, removed or moved. The test is
// the one folioLineCounts applies for Invoice, so the invoice bills the lines its total showed.
QVector<int> billableFolioLines(const FolioItems& lines) {
    QVector<int> rows;
    for (int r = 0; r < lines.size(); ++r)
        if (lines.at(r).completed && lines.at(r).invoiced.isEmpty()) rows.append(r);
    return rows;
}

FolioTotals folioTotals(const FolioItems& lines, int kind, const QString& discountPercent,
                        const QString& taxRate) {
    FolioTotals t;
    Money taxableSum;
    for (const FolioItem& line : lines) {
        if (!folioLineCounts(kind, line)) continue;
        // A line in parentheses is a negative amount and lowers the total.
        const Money amount = readAmount(line.credit);
        t.total += amount;
        if (line.taxable) taxableSum += amount;
        ++t.count;
        // The last counted line in folio order, which need not bear the latest date.
        t.lastDate = line.date;
    }
    t.totalText = entryText(t.total);
    // Judged on the shown text, so a total of 0.004, which shows as 0.00, counts as zero too.
    const bool zeroTotal = t.totalText == u"0.00";
    const DocumentFigures figures = documentFigures(t.total, taxableSum, discountPercent, taxRate);
    // A zero total shows neither a discount nor a tax; the percent still lowers the
    // taxable sales.
    if (!discountPercent.isEmpty() && !zeroTotal) {
        t.discount = figures.discount;
        t.discountText = entryText(t.discount);
    }
    t.net = t.total - t.discount;
    t.taxable = figures.taxable;
    t.netText = entryText(t.net);
    t.taxableText = entryText(t.taxable);
    if (!taxRate.isEmpty() && !zeroTotal) {
        t.tax = figures.tax;
        t.taxText = entryText(t.tax);
    }
    // Nothing above sets the paid amount, so it stays zero and the balance is net plus tax. The
    // rows of postFolio balance on that footing.
    t.paidText = formatMask(t.paid, u"######0.00");
    t.balance = t.tax + t.net - t.paid;
    t.balanceText = entryText(t.balance);
    return t;
}

// The total is rounded to the cent before the test, so a remainder such as 0.004 is not used as a
// divisor. A discount of 5.00 on 40.00 gives "12.5".
std::optional<QString> folioDiscountPercent(Money discount, Money total) {
    if (total.rounded(2).isZero()) return std::nullopt;
    const std::optional<Money> percent = discountPercentFor(discount, total);
    if (!percent) return std::nullopt;
    return formatMask(*percent, u"#0.0#");
}

QString folioLineCredit(const QString& quantity, const QString& price) {
    // Worked exactly and rounded once, as the line's item description reads back.
    return formatMask(itemLineAmount(quantity, price), LineCreditMask);
}

QString folioQuantityText(const QString& typed) {
    return shownFigure(typed, u"#####0.0##");
}

QString folioPriceText(const QString& typed) {
    return shownFigure(typed, u"#####0.00#");
}

QString nextFolioNumber(const QStringList& references) {
    return nextReferenceNumber(references);
}

// Filled by position: fields 1, 2 and 3 go to cash, receivables and discounts, and field 6 to the
// tax account.
FolioAccounts FolioAccounts::fromSettings(const QString& invoiceAccts) {
    return {field(invoiceAccts, 1), field(invoiceAccts, 2), field(invoiceAccts, 3), field(invoiceAccts, 6)};
}

namespace {
const QString Folios = QStringLiteral("Folios");

} // namespace

// Every check comes before the first row is added, so a posting with an error has no rows and no
// posting date.
FolioPosting postFolio(const FolioDocument& folio, const FolioAccounts& accounts,
                       const std::function<QString(const QString&)>& title) {
    FolioPosting p;
    // A folio is known by its number alone: without one it could never be found again.
    if (folio.reference.trimmed().isEmpty()) {
        p.error = QStringLiteral("This folio has no number.");
        return p;
    }
    if (folio.lines.isEmpty()) {
        p.error = QStringLiteral("This folio has no items.");
        return p;
    }
    QString postingDate = folio.date;
    // Open lines are checked as well, since each line's date goes into its own row. The last
    // completed line in folio order sets the posting date: lines completed on the 5th and then on
    // the 3rd settle on the 3rd.
    for (const FolioItem& line : folio.lines) {
        if (!readsAsDate(line.date)) {
            p.error = QStringLiteral("\"%1\" is not a date.").arg(line.date);
            return p;
        }
        if (line.completed) postingDate = line.date;
    }
    // The folio's own date is tested only here, and only when no line is completed, for otherwise
    // it is not used.
    const QDate settled = parseDate(postingDate);
    if (!settled.isValid()) {
        p.error = QStringLiteral("\"%1\" is not a date.").arg(postingDate);
        return p;
    }
    // An empty std::function throws when called, so without a title source the titles stay empty.
    auto titleOf = [&](const QString& account) { return title ? title(account) : QString(); };

    for (const FolioItem& line : folio.lines) {
        JournalLine row;
        row.date = parseDate(line.date);
        // A line on the cash account is described by the customer instead of the item. The test
        // for an empty setting keeps a line without an account from matching a cash account that
        // is not set.
        row.description = textEq(line.account, accounts.cash) && !accounts.cash.isEmpty()
                              ? folio.customer
                              : joinItemDescription(line.description, line.quantity, line.price);
        row.ref = folio.reference;
        row.account = line.account;
        row.credit = readAmount(line.credit);
        row.cleared = line.completed;
        row.jnl = Folios;
        row.title = line.title;
        row.taxable = line.taxable ? QStringLiteral("Tx") : QString();
        // On an item row the memo cell holds the reference of the billing invoice; on the balance
        // row below it holds the job number.
        row.memo = line.invoiced;
        p.rows.append(row);
    }

    // The settlement of the whole folio: every line counts here, whatever the window
    // shows, so the rows balance.
    const FolioTotals all = folioTotals(folio.lines, FolioKind::All, folio.discount, folio.taxRate);
    auto settlement = [&](const QString& description, const QString& account) {
        JournalLine row;
        row.date = settled;
        row.description = description;
        row.ref = folio.reference;
        row.account = account;
        row.jnl = Folios;
        row.title = titleOf(account);
        return row;
    };
    // The second test can let through a row with a zero debit. Its description still carries the
    // percent, which folioFromRows reads back from there.
    if (!all.discount.isZero() || postsPercentOnly(folio.discount, all.discount)) {
        JournalLine row = settlement(SalesDiscountPrefix + folio.discount, accounts.discounts);
        row.debit = all.discount;
        p.rows.append(row);
    }
    if (!all.tax.isZero()) {
        JournalLine row = settlement(taxNameOf(folio.taxName) + u'-' + folio.taxRate, accounts.taxPayable);
        row.credit = all.tax;
        // The tax row keeps the taxable sales as text in the cell where an item row has "Tx".
        row.taxable = all.taxableText;
        p.rows.append(row);
    }
    // Added even when the balance is zero, because the customer, address, job and date are read
    // back from this row. In the example of 80.00 less 8.00 plus 3.60, the debits 8.00 and 75.60
    // equal the credits 80.00 and 3.60.
    JournalLine balance = settlement(folio.customer, accounts.receivables);
    balance.debit = all.balance;
    balance.memo = folio.jobRef;
    balance.street = folio.street;
    balance.city = folio.city;
    p.rows.append(balance);
    p.postingDate = postingDate;
    return p;
}

FolioDocument folioFromRows(const JournalLines& rows, const FolioAccounts& accounts) {
    FolioDocument f;
    int balanceRow = -1;
    // The last receivables row wins, as postFolio adds the balance row at the end; an earlier line
    // posted to the same account remains an item. Without such a row the index stays -1 and the
    // header fields other than the reference, discount and tax stay empty.
    for (int i = 0; i < rows.size(); ++i)
        if (textEq(rows.at(i).account, accounts.receivables)) balanceRow = i;
    for (int i = 0; i < rows.size(); ++i) {
        const JournalLine& row = rows.at(i);
        if (f.reference.isEmpty()) f.reference = row.ref;
        if (i == balanceRow) {
            // This is the settlement date, so a folio with completed lines comes back dated by the
            // last of them.
            f.date = shortDate(row.date);
            f.customer = row.description;
            f.street = row.street;
            f.city = row.city;
            f.jobRef = row.memo;
            continue;
        }
        // The account alone is not enough: an item line may be posted to the discounts account,
        // and only the prefix tells the discount row from it. The dash serves the tax row in the
        // same way.
        if (textEq(row.account, accounts.discounts) && row.description.startsWith(SalesDiscountPrefix)) {
            f.discount = row.description.mid(SalesDiscountPrefix.size());
            continue;
        }
        if (textEq(row.account, accounts.taxPayable) && row.description.contains(u'-')) {
            // "Sales Tax-7.5" gives the name "Sales Tax" and the rate "7.5".
            const qsizetype dash = row.description.indexOf(u'-');
            f.taxName = row.description.left(dash);
            f.taxRate = row.description.mid(dash + 1);
            continue;
        }
        FolioItem line;
        line.date = shortDate(row.date);
        const ItemDescription item = splitItemDescription(row.description);
        line.description = item.description;
        line.quantity = item.quantity;
        line.price = item.price;
        // Credit less debit gives the signed amount whichever side holds it: a debit of 20.00
        // reads as (20.00).
        line.credit = formatMask(row.credit - row.debit, LineCreditMask);
        line.account = row.account;
        line.title = row.title;
        line.completed = row.cleared;
        line.taxable = textEq(row.taxable, u"Tx");
        line.invoiced = row.memo;
        f.lines.append(line);
    }
    return f;
}

// The tests for a discount and a tax row repeat those of folioFromRows and must change with them,
// or a folio could pass here and still lose a row when written again.
bool folioReadsWhole(const JournalLines& rows, const FolioAccounts& accounts) {
    // The discount and the tax each fill one field of the window: a second row of either
    // has no place to show.
    int discounts = 0, taxes = 0;
    for (const JournalLine& row : rows) {
        if (textEq(row.account, accounts.receivables)) continue;
        if (textEq(row.account, accounts.discounts) && row.description.startsWith(SalesDiscountPrefix))
            ++discounts;
        else if (textEq(row.account, accounts.taxPayable) && row.description.contains(u'-'))
            ++taxes;
    }
    return discounts <= 1 && taxes <= 1;
}

Money rowsImbalance(const JournalLines& rows) {
    Money sum;
    for (const JournalLine& row : rows)
        sum += row.debit - row.credit;
    return sum;
}

JournalLines folioLines(const Journal& folios, const QString& ref) {
    JournalLines lines;
    // Without this, an empty number would gather every row that has no reference.
    if (ref.isEmpty()) return lines;
    for (int r = 0; r < folios.rowCount(); ++r)
        if (textEq(folios.cell(r, JournalCells::Ref), ref)) lines.append(folios.line(r));
    return lines;
}

int removeFolio(Journal& folios, const QString& ref) {
    if (ref.isEmpty()) return -1;
    int place = -1;
    // After a removal the next row moves up to r, so r advances only past rows that stay. Removing
    // A from A, B, A, C takes row 0, then row 1, and returns 1: the gap between B and C, where new
    // rows can go in directly.
    for (int r = 0; r < folios.rowCount();) {
        if (textEq(folios.cell(r, JournalCells::Ref), ref)) {
            folios.removeRowAt(r);
            place = r;
        } else {
            ++r;
        }
    }
    return place;
}

// The old rows go before the new ones are looked at, so an empty `rows` simply deletes the folio.
// Check ok() on the posting before calling.
int writeFolio(Journal& folios, const QStringList& replaced, const JournalLines& rows) {
    int place = -1;
    // The latest removal gives the place, since its row number already allows for the rows removed
    // before it.
    for (const QString& ref : replaced)
        if (const int at = removeFolio(folios, ref); at >= 0) place = at;
    if (place < 0) place = folios.rowCount();
    int at = place;
    // The place moves on with each insertion; a fixed one would store the rows in reverse and put
    // the balance row first.
    for (const JournalLine& line : rows)
        folios.insertRowAt(at++, ListRow{line.cells(folios.isSales()), line.cleared});
    return place;
}
