#include "book/ProductVolume.h"

#include "book/Book.h"
#include "book/DateText.h"
#include "book/ItemDescription.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

constexpr QStringView kQuantity = u"#######0.0#";
constexpr QStringView kAmount = u"#######0.00";

// Quantities are kept to the two decimals they are shown with.
double hundredths(double value) {
    return std::round(value * 100.0) / 100.0;
}

// Lexicographic text order over a list of fields.
bool fieldsLess(const QStringList& a, const QStringList& b) {
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (const int c = textCompare(a.at(i), b.at(i))) return c < 0;
    return a.size() < b.size();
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

QVector<VolumeLine> gatherVolume(const Book& book, const VolumePeriod& period) {
    QVector<VolumeLine> lines;
    for (const Journal* journal : {book.Sales, book.Retail, book.Purchases}) {
        for (const ListRow& row : journal->rows()) {
            const QStringList& c = row.cells;
            const QString acct = c.value(Journal::Acct);
            const bool sold = acct.startsWith(u'4');
            const bool bought = acct.startsWith(u'5');
            if ((!sold && !bought) || !period.contains(parseDate(c.value(Journal::Date)))) continue;
            const ItemDescription item = splitItemDescription(c.value(Journal::Description));
            VolumeLine line;
            line.ref = c.value(Journal::Ref);
            line.product = item.description;
            line.acct = acct;
            (sold ? line.sold : line.purchased) = item.quantity;
            if (sold)
                line.income = c.value(Journal::Credit);
            else
                line.cost = c.value(Journal::Debit);
            line.journal = journal;
            lines.append(line);
            yieldToEvents();
        }
    }
    return lines;
}

QString whoseInvoice(const Book& book, const Journal* journal, const QString& ref) {
    QStringList accounts;
    if (journal == book.Sales)
        accounts << field(book.InvoiceAccts, 2);
    else if (journal == book.Retail)
        accounts << field(book.InvoiceAccts, 2) << field(book.InvoiceAccts, 1);
    else if (journal == book.Purchases)
        accounts << field(book.PurchaseAccts, 2);
    if (journal) {
        for (const ListRow& row : journal->rows()) {
            if (row.cells.value(Journal::Ref) != ref) continue;
            const QString acct = row.cells.value(Journal::Acct);
            if (std::none_of(accounts.cbegin(), accounts.cend(),
                             [&acct](const QString& a) { return textEq(a, acct); }))
                continue;
            const QString name = row.cells.value(Journal::Description);
            return name.isEmpty() ? QStringLiteral("empty?") : name;
        }
    }
    return QStringLiteral("empty?");
}

QVector<QStringList> volumeByCustomerVendor(const Book& book, const VolumePeriod& period) {
    // Each line is named once per entry, from its own journal.
    struct Named {
        QStringList cells; // name, product, acct, sold, purchased, income, cost
    };
    QVector<Named> named;
    QHash<QString, QString> names;
    for (const VolumeLine& l : gatherVolume(book, period)) {
        const QString key = l.journal->name() + u'\t' + l.ref;
        auto it = names.constFind(key);
        if (it == names.constEnd()) it = names.insert(key, whoseInvoice(book, l.journal, l.ref));
        named.append(Named{{it.value(), l.product, l.acct, l.sold, l.purchased, l.income, l.cost}});
    }
    std::stable_sort(named.begin(), named.end(),
                     [](const Named& a, const Named& b) { return fieldsLess(a.cells, b.cells); });

    QVector<QStringList> out;
    double nameSold = 0, namePurch = 0;
    Money nameIncome, nameCost;
    for (qsizetype i = 0; i < named.size();) {
        const QString& name = named.at(i).cells.at(0);
        const QString& product = named.at(i).cells.at(1);
        double sold = 0, purch = 0;
        Money income, cost;
        qsizetype j = i;
        for (; j < named.size() && textEq(named.at(j).cells.at(0), name) &&
               textEq(named.at(j).cells.at(1), product);
             ++j) {
            const QStringList& c = named.at(j).cells;
            sold = hundredths(sold + readNumber(c.at(3)));
            purch = hundredths(purch + readNumber(c.at(4)));
            income += readAmount(c.at(5), 2);
            cost += readAmount(c.at(6), 2);
        }
        // The run shows its last row's account: the greatest in the run's order.
        out.append({name, product, named.at(j - 1).cells.at(2), formatMask(sold, kQuantity),
                    formatMask(purch, kQuantity), formatMask(income, kAmount), formatMask(cost, kAmount)});
        nameSold = hundredths(nameSold + sold);
        namePurch = hundredths(namePurch + purch);
        nameIncome += income;
        nameCost += cost;
        i = j;
        if (i == named.size() || !textEq(named.at(i).cells.at(0), name)) {
            out.append({QString(), QStringLiteral("Totals for ") + name, QString(),
                        formatMask(nameSold, kQuantity), formatMask(namePurch, kQuantity),
                        formatMask(nameIncome, kAmount), formatMask(nameCost, kAmount)});
            if (i < named.size()) out.append(QStringList(7, QString()));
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
        return fieldsLess({a.product, a.price, a.cost}, {b.product, b.price, b.cost});
    });

    struct Sum {
        QString key, account;
        double sold = 0, purchased = 0;
    };
    QVector<Sum> sums;
    for (const Entry& e : entries) {
        const QString account = formatMask(std::trunc(readNumber(e.account)), u"####0");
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
