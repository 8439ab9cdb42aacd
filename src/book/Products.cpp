#include "book/Products.h"

#include "book/Book.h"
#include "book/ItemDescription.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"

#include <algorithm>
#include <cmath>

namespace {

enum class Side { None, Sale, Purchase };

// Folio rows take no part: the rebuild cannot see them (their own journal is not a
// sales journal), so counting them on removal alone would drift from the rebuild.
Side sideOf(const QString& journal) {
    if (textEq(journal, u"Sales") || textEq(journal, u"Cash")) return Side::Sale;
    if (textEq(journal, u"Purchases")) return Side::Purchase;
    return Side::None;
}

QString keyOf(bool sale, const QString& name, const QString& price) {
    return (sale ? QStringLiteral("S") : QStringLiteral("P")) + name + u'\t' + price;
}

// Each stored count is the count form's two decimals, so keep the running figure there.
double toHundredths(double value) {
    return std::round(value * 100.0) / 100.0;
}

} // namespace

bool productOf(const QString& description, QString* name, double* quantity, QString* price) {
    const ItemDescription item = splitItemDescription(description);
    if (!item.hasQuantity() || readAmount(item.price) <= Money()) return false;
    *name = item.description;
    *quantity = readNumber(item.quantity);
    *price = item.price;
    return true;
}

int ProductTally::find(bool sale, const QString& name, const QString& price) const {
    return m_index.value(keyOf(sale, name, price), -1);
}

void ProductTally::add(const QString& description, const QString& account, const QString& journal) {
    const Side side = sideOf(journal);
    if (side == Side::None) return;
    QString name, price;
    double qty = 0;
    if (!productOf(description, &name, &qty, &price)) return;
    const bool sale = side == Side::Sale;
    int i = find(sale, name, price);
    if (i < 0) {
        i = int(m_records.size());
        Record r;
        r.sale = sale;
        r.row.description = name;
        if (sale) {
            r.row.price = price;
            r.row.incAcct = account;
        } else {
            r.row.cost = price;
            r.row.purchAcct = account;
        }
        m_records.append(r);
        m_index.insert(keyOf(sale, name, price), i);
    }
    m_records[i].count = toHundredths(m_records[i].count + qty);
}

void ProductTally::remove(const QString& description, const QString& journal) {
    const Side side = sideOf(journal);
    if (side == Side::None) return;
    QString name, price;
    double qty = 0;
    if (!productOf(description, &name, &qty, &price)) return;
    const int i = find(side == Side::Sale, name, price);
    if (i < 0) return;
    m_records[i].count = toHundredths(m_records[i].count - qty);
}

void ProductTally::clear() {
    m_records.clear();
    m_index.clear();
}

QVector<ProductRow> ProductTally::rows() const {
    QVector<ProductRow> out;
    out.reserve(m_records.size());
    for (const Record& r : m_records) {
        ProductRow row = r.row;
        (r.sale ? row.sold : row.pchs) = formatMask(r.count, Mask::Quantity);
        out.append(row);
    }
    // The table's own order: exact text, as the file's key compares.
    std::stable_sort(out.begin(), out.end(), [](const ProductRow& a, const ProductRow& b) {
        if (const int c = a.description.compare(b.description)) return c < 0;
        if (const int c = a.price.compare(b.price)) return c < 0;
        return a.cost.compare(b.cost) < 0;
    });
    return out;
}

ProductTally tallyProducts(const Book& book) {
    ProductTally tally;
    for (const Journal* journal : {book.Sales, book.Purchases, book.Retail}) {
        // The typed rows give the three texts as they are, without making every cell.
        for (const TypedRow& row : journal->typedRows()) {
            tally.add(row.description, row.account, row.jnl);
            yieldToEvents();
        }
    }
    return tally;
}

QVector<QStringList> inventoryRows(const Book& book) {
    QVector<QStringList> out;
    for (const Journal* journal : book.journals()) {
        for (const TypedRow& row : journal->typedRows()) {
            const bool income = row.account.startsWith(u'4');
            if (!income && !row.account.startsWith(u'5')) continue;
            const ItemDescription item = splitItemDescription(row.description);
            if (item.price.isEmpty()) continue;
            if (income)
                out.append({item.description, item.price, QString(), item.quantity, QString(), row.account,
                            QString()});
            else
                out.append({item.description, QString(), item.price, QString(), item.quantity, QString(),
                            row.account});
        }
    }
    return out;
}
