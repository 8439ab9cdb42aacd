#include "book/ProductVolume.h"

#include "book/Book.h"
#include "book/DateText.h"
#include "book/ItemDescription.h"
#include "book/KeyedSort.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr QStringView kQuantity = u"#######0.0#";
constexpr QStringView kAmount = u"#######0.00";

// Quantities are kept to the two decimals they are shown with.
double hundredths(double value) {
    return std::round(value * 100.0) / 100.0;
}

} // namespace

int whatMonth(const QString& word) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m)
        if (textEq(word, QString::fromLatin1(names[m]))) return m + 1;
    return 0;
}

bool VolumePeriod::contains(const QDate& date) const {
    if (!date.isValid()) return false;
    if (month == 0) return true;
    if (date.year() != year) return false;
    return yearToDate ? date.month() <= month : date.month() == month;
}

VolumePeriod volumePeriod(const QString& word, bool yearToDate, int year) {
    return VolumePeriod{whatMonth(word), yearToDate, year};
}

// ------------------------------------------------------------------ by customer or vendor

namespace {

// The accounts whose rows name an entry's customer or vendor in a journal.
QStringList settlementAccounts(const Book& book, const Journal* journal) {
    if (journal == book.Sales) return {field(book.InvoiceAccts, 2)};
    if (journal == book.Retail) return {field(book.InvoiceAccts, 1)};
    if (journal == book.Purchases) return {field(book.PurchaseAccts, 2)};
    return {};
}

bool isSettlement(const QStringList& accounts, const QString& account) {
    return std::any_of(accounts.cbegin(), accounts.cend(),
                       [&](const QString& a) { return textEq(a, account); });
}

QString nameOrEmpty(const QString& description) {
    return description.isEmpty() ? QStringLiteral("empty?") : description;
}

// Each reference's name in a journal, from one pass: the first settlement row of the
// reference gives it, as a search from the top would.
QHash<QString, QString> namesByReference(const Book& book, const Journal* journal) {
    QHash<QString, QString> names;
    const QStringList accounts = settlementAccounts(book, journal);
    for (const TypedRow& row : journal->typedRows())
        if (isSettlement(accounts, row.account) && !names.contains(row.ref))
            names.insert(row.ref, nameOrEmpty(row.description));
    return names;
}

// One gathered item row.
struct VolumeLine {
    QString name, product, acct, sold, purchased;
    Money income, cost;
    // The fields in the report's order, for the order of the rows within a product.
    static constexpr int FieldCount = 7;
    QString field(int i) const {
        switch (i) {
        case 0:
            return name;
        case 1:
            return product;
        case 2:
            return acct;
        case 3:
            return sold;
        case 4:
            return purchased;
        case 5:
            return income.isZero() ? QString() : journalAmount(income);
        default:
            return cost.isZero() ? QString() : journalAmount(cost);
        }
    }
};

// Puts a group's lines in the order of their fields (letter case ignored), each field
// made once per line and only for the lines tied on the fields before it; lines that tie
// on all keep their order.
void sortByFields(QVector<VolumeLine>& lines) {
    std::vector<int> order(std::size_t(lines.size()));
    std::iota(order.begin(), order.end(), 0);
    using namespace keyedsort;
    auto byText = [](const QString& a, const QString& b) { return textCompare(a, b); };
    sortByLevels(order, VolumeLine::FieldCount, [&](int level, std::vector<int>& items, Run run) {
        return sortRun(items, run, byText, [&](int i) { return lines.at(i).field(level); });
    });
    QVector<VolumeLine> sorted;
    sorted.reserve(lines.size());
    for (int i : order)
        sorted.append(std::move(lines[i]));
    lines = std::move(sorted);
}

} // namespace

QString whoseInvoice(const Book& book, const Journal* journal, const QString& ref) {
    if (!journal) return QStringLiteral("empty?");
    return namesByReference(book, journal).value(ref, QStringLiteral("empty?"));
}

QVector<QStringList> volumeByCustomerVendor(const Book& book, const VolumePeriod& period) {
    // The lines of each name and product, gathered in one pass over the item rows.
    using Group = QVector<VolumeLine>;
    QVector<Group> groups;
    QHash<QString, int> groupOf;
    for (const Journal* journal : {book.Sales, book.Retail, book.Purchases}) {
        const QHash<QString, QString> names = namesByReference(book, journal);
        for (const TypedRow& row : journal->typedRows()) {
            yieldToEvents();
            const bool sold = row.account.startsWith(u'4');
            if ((!sold && !row.account.startsWith(u'5')) || row.keepsOnlyAPercent()) continue;
            const qint64 day = row.readDay();
            if (day == TypedRow::NoDay || !period.contains(QDate::fromJulianDay(day))) continue;
            const ItemDescription item = splitItemDescription(row.description);
            VolumeLine line;
            line.name = names.value(row.ref, QStringLiteral("empty?"));
            line.product = item.description;
            line.acct = row.account;
            (sold ? line.sold : line.purchased) = item.quantity;
            // The amounts as their cells show them, to the cent.
            if (sold)
                line.income = row.amount(Journal::Credit).rounded(2);
            else
                line.cost = row.amount(Journal::Debit).rounded(2);
            const QString key = line.name.toCaseFolded() + u'\t' + line.product.toCaseFolded();
            auto it = groupOf.constFind(key);
            if (it == groupOf.constEnd()) {
                it = groupOf.insert(key, int(groups.size()));
                groups.append(Group{});
            }
            groups[*it].append(std::move(line));
        }
    }
    // Only the groups are put in order by name and product; within a group the lines
    // keep the report's order of their other fields, so the group shows its last account.
    for (Group& g : groups)
        if (g.size() > 1) sortByFields(g);
    QVector<int> order(groups.size());
    for (int i = 0; i < int(order.size()); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&groups](int a, int b) {
        const VolumeLine& x = groups.at(a).first();
        const VolumeLine& y = groups.at(b).first();
        if (const int c = textCompare(x.name, y.name)) return c < 0;
        return textCompare(x.product, y.product) < 0;
    });

    QVector<QStringList> out;
    double nameSold = 0, namePurch = 0;
    Money nameIncome, nameCost;
    for (qsizetype k = 0; k < order.size(); ++k) {
        const Group& g = groups.at(order.at(k));
        const QString& name = g.first().name;
        double sold = 0, purch = 0;
        Money income, cost;
        // Each partial sum is kept to the two decimals the quantities are shown with.
        for (const VolumeLine& l : g) {
            sold = hundredths(sold + readNumber(l.sold));
            purch = hundredths(purch + readNumber(l.purchased));
            income += l.income;
            cost += l.cost;
        }
        out.append({name, g.first().product, g.last().acct, formatMask(sold, kQuantity),
                    formatMask(purch, kQuantity), formatMask(income, kAmount), formatMask(cost, kAmount)});
        nameSold = hundredths(nameSold + sold);
        namePurch = hundredths(namePurch + purch);
        nameIncome += income;
        nameCost += cost;
        const bool last = k + 1 == order.size();
        if (last || !textEq(groups.at(order.at(k + 1)).first().name, name)) {
            out.append({QString(), QStringLiteral("Totals for ") + name, QString(),
                        formatMask(nameSold, kQuantity), formatMask(namePurch, kQuantity),
                        formatMask(nameIncome, kAmount), formatMask(nameCost, kAmount)});
            if (!last) out.append(QStringList(7, QString()));
            nameSold = namePurch = 0;
            nameIncome = nameCost = Money();
        }
    }
    return out;
}

// ------------------------------------------------------------------ price summary

QVector<QStringList> priceSummary(const Book& book, const VolumePeriod& period, bool byAccount) {
    // The tally: one entry per product and price sold, and per product and cost bought.
    struct Entry {
        QString product, price, cost, account;
        bool sale = true;
        double sold = 0, purchased = 0;
    };
    QVector<Entry> entries;
    for (const Journal* journal : {book.Sales, book.Retail, book.Folios, book.Purchases}) {
        for (const ListRow& row : journal->rows()) {
            const QStringList& c = row.cells;
            if (!period.contains(parseDate(c.value(Journal::Date)))) continue;
            // A folio line counts once it is completed.
            if (journal == book.Folios && !row.checked) continue;
            const QString jnl = c.value(Journal::Jnl);
            const bool sale = textEq(jnl, u"Sales") || textEq(jnl, u"Cash") || textEq(jnl, u"Folios");
            if (!sale && !textEq(jnl, u"Purchases")) continue;
            const ItemDescription item = splitItemDescription(c.value(Journal::Description));
            const Money price = readAmount(item.price);
            if (!item.hasQuantity() || price <= Money()) continue;
            auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
                return e.sale == sale && textEq(e.product, item.description) &&
                       readAmount(sale ? e.price : e.cost) == price;
            });
            if (it == entries.end()) it = entries.insert(entries.end(), Entry{});
            it->sale = sale;
            it->product = item.description;
            (sale ? it->price : it->cost) = item.price;
            it->account = c.value(Journal::Acct);
            double& count = sale ? it->sold : it->purchased;
            count = hundredths(count + readNumber(item.quantity));
            yieldToEvents();
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (const int c = textCompare(a.product, b.product)) return c < 0;
        if (const int c = textCompare(a.price, b.price)) return c < 0;
        return textCompare(a.cost, b.cost) < 0;
    });

    struct Sum {
        QString key, account;
        double sold = 0, purchased = 0;
    };
    QVector<Sum> sums;
    for (const Entry& e : entries) {
        // The account number as the journal holds it: read as a number, "4000-01" and
        // "4000.5" would be counted and titled as 4000.
        const QString& account = e.account;
        const QString key = byAccount ? account : e.product;
        auto it = std::find_if(sums.begin(), sums.end(), [&key](const Sum& s) { return textEq(s.key, key); });
        if (it == sums.end()) it = sums.insert(sums.end(), Sum{key, {}, 0, 0});
        it->key = key;
        it->account = account;
        it->sold = hundredths(it->sold + e.sold);
        it->purchased = hundredths(it->purchased + e.purchased);
    }
    std::stable_sort(sums.begin(), sums.end(),
                     [](const Sum& a, const Sum& b) { return textLess(a.key, b.key); });

    QVector<QStringList> out;
    for (const Sum& s : sums) {
        QString first = s.key;
        if (byAccount) {
            const int r = book.findAccount(s.key);
            first = r >= 0 ? book.chart->cell(r, 1) : QString();
        }
        out.append({first, formatMask(s.sold, Mask::Quantity), formatMask(s.purchased, Mask::Quantity),
                    byAccount ? QString() : s.account});
    }
    return out;
}
