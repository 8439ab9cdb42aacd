#include "book/Products.h"

#include "book/Book.h"
#include "book/ItemDescription.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

enum class Side { None, Sale, Purchase };

// Folio rows take no part: the rebuild cannot see them (their own journal is not a
// sales journal), so counting them on removal alone would drift from the rebuild.
Side sideOf(const QString& journal) {
    // The codes as the program writes them first; then any other spelling of them.
    if (journal == u"Sales" || journal == u"Cash") return Side::Sale;
    if (journal == u"Purchases") return Side::Purchase;
    if (textEq(journal, u"Sales") || textEq(journal, u"Cash")) return Side::Sale;
    if (textEq(journal, u"Purchases")) return Side::Purchase;
    return Side::None;
}

// A text as its UTF-16 code units, the order the file's key keeps (and a comparison the
// compiler can see into, for sorting tens of thousands of records).
std::u16string_view units(QStringView text) {
    return {text.utf16(), std::size_t(text.size())};
}

// Each stored count is the count form's two decimals, so keep the running figure there.
double toHundredths(double value) {
    return std::round(value * 100.0) / 100.0;
}

// An item row's parts as views of its description: a rebuild reads every item row of
// the book and keeps a copy only of a product it has not seen. Split from the right as
// splitItemDescription does, so hyphens in the name stay in the name.
struct ItemParts {
    QStringView name, price;
    double quantity = 0;
};

bool itemParts(const QString& description, ItemParts* out) {
    const qsizetype last = description.lastIndexOf(u'-');
    if (last <= 0) return false;
    const qsizetype before = description.lastIndexOf(u'-', last - 1);
    if (before < 0) return false;
    const QStringView text(description);
    const QStringView quantity = text.sliced(before + 1, last - before - 1);
    const QStringView price = text.sliced(last + 1);
    if (quantity.isEmpty() || price.isEmpty() || !isNumberText(quantity) || !isNumberText(price))
        return false;
    if (readAmount(price) <= Money()) return false;
    out->name = text.first(before);
    out->price = price;
    out->quantity = readNumber(quantity);
    return true;
}

} // namespace

int ProductTally::find(bool sale, QStringView name, QStringView price) const {
    // Emptied, not cleared: clearing would give up the buffer every time.
    m_key.resize(0);
    m_key.append(sale ? u'S' : u'P').append(name).append(u'\t').append(price);
    m_hash = qHash(m_key);
    if (m_slots.empty()) return -1;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = m_hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.record < 0) {
            m_probe = i;
            return -1;
        }
        if (slot.hash != m_hash) continue;
        const QString& key = m_records[std::size_t(slot.record)].key;
        if (key.size() == m_key.size() &&
            std::memcmp(key.constData(), m_key.constData(), std::size_t(key.size()) * sizeof(QChar)) == 0)
            return slot.record;
    }
}

void ProductTally::index(int record) {
    // Kept at most half full, so a look-up ends soon at an empty slot.
    if (2 * (m_records.size() + 1) > m_slots.size()) {
        std::vector<Slot> old(std::max<std::size_t>(64, 4 * m_slots.size()));
        old.swap(m_slots);
        const std::size_t mask = m_slots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.record < 0) continue;
            std::size_t i = slot.hash & mask;
            while (m_slots[i].record >= 0)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
        std::size_t i = m_hash & mask;
        while (m_slots[i].record >= 0)
            i = (i + 1) & mask;
        m_probe = i;
    }
    m_slots[m_probe] = Slot{m_hash, record};
}

bool ProductTally::add(const QString& description, const QString& account, const QString& journal) {
    const Side side = sideOf(journal);
    if (side == Side::None) return false;
    ItemParts item;
    if (!itemParts(description, &item)) return false;
    const bool sale = side == Side::Sale;
    int i = find(sale, item.name, item.price);
    if (i < 0) {
        i = int(m_records.size());
        Record r;
        // The key of the look-up just made, the record's own from here (the buffer starts
        // afresh at the next look-up); the index shares it.
        r.key = std::exchange(m_key, QString());
        r.nameSize = item.name.size();
        r.account = account;
        m_records.push_back(std::move(r));
        index(i);
    }
    Record& r = m_records[std::size_t(i)];
    r.count = toHundredths(r.count + item.quantity);
    return true;
}

bool ProductTally::remove(const QString& description, const QString& journal) {
    const Side side = sideOf(journal);
    if (side == Side::None) return false;
    ItemParts item;
    if (!itemParts(description, &item)) return false;
    const int i = find(side == Side::Sale, item.name, item.price);
    if (i < 0) return false;
    Record& r = m_records[std::size_t(i)];
    r.count = toHundredths(r.count - item.quantity);
    return true;
}

void ProductTally::clear() {
    m_records.clear();
    m_slots.clear();
}

QString countText(double count) {
    const qint64 hundredths = std::llround(count * 100.0);
    const quint64 size = quint64(hundredths < 0 ? -hundredths : hundredths);
    QString text = QString::number(size / 100);
    text.append(u'.').append(QChar(u'0' + char16_t(size / 10 % 10)));
    if (size % 10) text.append(QChar(u'0' + char16_t(size % 10)));
    if (hundredths < 0) text.prepend(u'-');
    return text;
}

QVector<ProductRow> ProductTally::rows() const {
    // The table's own order: exact text, as the file's key compares. A book has far
    // fewer products than records (a product at many prices), so the names are ranked
    // once and the records sorted by rank, then price and cost.
    QHash<QStringView, int> nameIds;
    std::vector<QStringView> names;
    std::vector<int> nameOf(m_records.size());
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const QStringView name = m_records[i].name();
        auto id = nameIds.constFind(name);
        if (id == nameIds.constEnd()) {
            id = nameIds.insert(name, int(names.size()));
            names.push_back(name);
        }
        nameOf[i] = id.value();
    }
    std::vector<int> byName(names.size());
    for (std::size_t n = 0; n < names.size(); ++n)
        byName[n] = int(n);
    std::sort(byName.begin(), byName.end(),
              [&](int x, int y) { return units(names[std::size_t(x)]) < units(names[std::size_t(y)]); });
    std::vector<int> rank(names.size());
    for (std::size_t n = 0; n < byName.size(); ++n)
        rank[std::size_t(byName[n])] = int(n);

    struct Place {
        int rank;
        std::u16string_view price, cost;
        int record;
    };
    std::vector<Place> order(m_records.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Record& r = m_records[i];
        // A sales record has a price and no cost, a purchase record the other way round.
        order[i] = {rank[std::size_t(nameOf[i])], r.sale() ? units(r.price()) : std::u16string_view(),
                    r.sale() ? std::u16string_view() : units(r.price()), int(i)};
    }
    std::sort(order.begin(), order.end(), [](const Place& a, const Place& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (const int c = a.price.compare(b.price)) return c < 0;
        return a.cost < b.cost;
    });
    QVector<ProductRow> out;
    out.reserve(qsizetype(m_records.size()));
    for (const Place& place : order) {
        const Record& r = m_records[std::size_t(place.record)];
        ProductRow row;
        row.description = r.name().toString();
        const QString figure = countText(r.count);
        if (r.sale()) {
            row.price = r.price().toString();
            row.sold = figure;
            row.incAcct = r.account;
        } else {
            row.cost = r.price().toString();
            row.pchs = figure;
            row.purchAcct = r.account;
        }
        out.append(std::move(row));
    }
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
