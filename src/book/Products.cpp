#include "book/Products.h"

#include "book/Book.h"
#include "book/ItemDescription.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <numeric>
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

// A figure of digits with at most one point ("2", "2.5", "10.", ".25"), the form nearly
// every item row writes: its digits as one whole number, and how many of them stand
// before and after the point. False for any other form, and past fifteen digits.
struct PlainFigure {
    qint64 digits = 0;
    int whole = 0, places = 0;
};

bool plainFigure(QStringView text, PlainFigure* out) {
    PlainFigure f;
    bool point = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            if (f.whole + f.places >= 15) return false;
            f.digits = f.digits * 10 + (u - u'0');
            ++(point ? f.places : f.whole);
        } else if (u == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    *out = f;
    return f.whole + f.places > 0;
}

// An item row's parts as views of its description: a rebuild reads every item row of
// the book and keeps a copy only of a product it has not seen. Split from the right as
// splitItemDescription does, so hyphens in the name stay in the name.
struct ItemParts {
    QStringView name, price;
    double quantity = 0;
};

bool itemParts(QStringView text, ItemParts* out) {
    const char16_t* units = text.utf16();
    qsizetype last = text.size() - 1;
    while (last >= 0 && units[last] != u'-')
        --last;
    if (last <= 0) return false;
    qsizetype before = last - 1;
    while (before >= 0 && units[before] != u'-')
        --before;
    if (before < 0) return false;
    const QStringView quantity = text.sliced(before + 1, last - before - 1);
    const QStringView price = text.sliced(last + 1);
    out->name = text.first(before);
    out->price = price;
    // Plain figures read here as the general readings below read them: a quantity of at
    // most fifteen digits is their quotient by its power of ten, exact in a double (as
    // readNumber takes it); a price of at most fourteen whole digits and four decimals
    // is above zero when one of its digits is.
    PlainFigure q, p;
    if (plainFigure(quantity, &q) && plainFigure(price, &p) && p.whole <= 14 && p.places <= 4) {
        if (p.digits == 0) return false;
        static constexpr double tens[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        out->quantity = double(q.digits) / tens[q.places];
        return true;
    }
    if (quantity.isEmpty() || price.isEmpty() || !isNumberText(quantity) || !isNumberText(price))
        return false;
    if (readAmount(price) <= Money()) return false;
    out->quantity = readNumber(quantity);
    return true;
}

// Two texts the same by their place in memory: only while `held` keeps its text alive,
// so the place cannot have gone to another text since.
bool sameText(const QString& text, const QString& held) {
    return text.constData() == held.constData() && text.size() == held.size();
}

// Two texts of the same units.
bool equalTexts(const QString& a, const QString& b) {
    return a.size() == b.size() &&
           (a.constData() == b.constData() ||
            std::memcmp(a.constData(), b.constData(), std::size_t(a.size()) * sizeof(QChar)) == 0);
}

template <class Word> Word load(const char* at) {
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Whether `bytes` bytes at a and b are the same, read a word at a time as mixUnits reads
// them (the keys compared are short: a call of memcmp would cost more).
inline bool sameBytes(const char* a, const char* b, std::size_t bytes) {
    if (bytes >= 8) {
        std::size_t at = 0;
        for (; at + 8 < bytes; at += 8)
            if (load<std::uint64_t>(a + at) != load<std::uint64_t>(b + at)) return false;
        return load<std::uint64_t>(a + bytes - 8) == load<std::uint64_t>(b + bytes - 8);
    }
    if (bytes >= 4)
        return load<std::uint32_t>(a) == load<std::uint32_t>(b) &&
               load<std::uint32_t>(a + bytes - 4) == load<std::uint32_t>(b + bytes - 4);
    return bytes == 0 || load<std::uint16_t>(a) == load<std::uint16_t>(b);
}

// The units of a text mixed into `h` four at a time (a rebuild hashes every item row's
// product and price); `tabs` is set when one of them is a tab.
inline std::uint64_t mixUnits(std::uint64_t h, QStringView text, bool* tabs) {
    constexpr std::uint64_t Odd = 0x9E3779B97F4A7C15ull;
    constexpr std::uint64_t Ones = 0x0001000100010001ull, Tops = 0x8000800080008000ull;
    const char* at = reinterpret_cast<const char*>(text.utf16());
    const std::size_t bytes = std::size_t(text.size()) * sizeof(QChar);
    std::uint64_t tab = 0;
    auto mix = [&](std::uint64_t word) {
        const std::uint64_t t = word ^ (Ones * u'\t');
        tab |= (t - Ones) & ~t & Tops;
        h = (h ^ word) * Odd;
        h ^= h >> 32;
    };
    // Whole words, then the last four units (or fewer), read over the words before them
    // rather than a unit at a time; the length keeps texts of different lengths apart.
    std::size_t left = bytes;
    for (; left > 8; at += 8, left -= 8)
        mix(load<std::uint64_t>(at));
    if (bytes >= 8)
        mix(load<std::uint64_t>(at + left - 8));
    else if (bytes >= 4)
        mix(load<std::uint32_t>(at) | std::uint64_t(load<std::uint32_t>(at + bytes - 4)) << 32);
    else if (bytes == 2)
        mix(load<std::uint16_t>(at));
    h = (h ^ std::uint64_t(text.size())) * Odd;
    if (tab) *tabs = true;
    return h;
}

// The low bits pick the slot: every bit of the text must reach them.
std::size_t finished(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return std::size_t(h);
}

std::uint64_t sideSeed(bool sale) {
    return sale ? 0x53u : 0x50u;
}

} // namespace

std::size_t ProductTally::keyHash(bool sale, QStringView name, QStringView price) {
    bool tabs = false;
    const std::uint64_t h = mixUnits(sideSeed(sale), name, &tabs);
    if (!tabs) return finished(mixUnits(h, price, &tabs));
    // The hash is of the key's text split at its first tab: a name that holds a tab
    // makes the same key as a shorter name and a price starting with the rest of it.
    QString rest = name.toString();
    rest.append(u'\t').append(price);
    const qsizetype tab = rest.indexOf(u'\t');
    return finished(mixUnits(mixUnits(sideSeed(sale), QStringView(rest).first(tab), &tabs),
                             QStringView(rest).sliced(tab + 1), &tabs));
}

int ProductTally::find(bool sale, QStringView name, QStringView price, std::size_t hash) const {
    m_hash = hash;
    if (m_slots.empty()) return -1;
    const qsizetype n = name.size();
    const qsizetype size = n + price.size() + 2;
    const char16_t side = sale ? u'S' : u'P';
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.record < 0) {
            m_probe = i;
            return -1;
        }
        if (slot.hash != quint32(hash)) continue;
        // The key's text against the one the parts make, "S" or "P", name, tab, price.
        const QString& key = m_records[std::size_t(slot.record)].key;
        if (key.size() != size) continue;
        const QChar* k = key.constData();
        if (k[0] == side && k[n + 1] == u'\t' &&
            sameBytes(reinterpret_cast<const char*>(k + 1), reinterpret_cast<const char*>(name.utf16()),
                      std::size_t(n) * sizeof(QChar)) &&
            sameBytes(reinterpret_cast<const char*>(k + n + 2), reinterpret_cast<const char*>(price.utf16()),
                      std::size_t(price.size()) * sizeof(QChar)))
            return slot.record;
    }
}

void ProductTally::askSlot(std::size_t hash) const {
    if (!m_slots.empty()) __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]);
}

void ProductTally::askRecord(std::size_t hash) const {
    if (m_slots.empty()) return;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.record < 0) return;
        if (slot.hash != quint32(hash)) continue;
        const char* record = reinterpret_cast<const char*>(&m_records[std::size_t(slot.record)]);
        __builtin_prefetch(record);
        __builtin_prefetch(record + sizeof(Record) - 1);
        // A key of a usual length ends within its second line at most.
        __builtin_prefetch(slot.key);
        __builtin_prefetch(reinterpret_cast<const char*>(slot.key) + 63);
        return;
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
    m_slots[m_probe] = Slot{quint32(m_hash), record, m_records[std::size_t(record)].key.constData()};
}

int ProductTally::recordFor(bool sale, QStringView name, QStringView price, std::size_t hash,
                            const QString& account) {
    int i = find(sale, name, price, hash);
    if (i < 0) {
        i = int(m_records.size());
        Record r;
        r.key.reserve(name.size() + price.size() + 2);
        r.key.append(sale ? u'S' : u'P').append(name).append(u'\t').append(price);
        r.nameSize = name.size();
        r.account = account;
        m_records.push_back(std::move(r));
        index(i);
    }
    return i;
}

bool ProductTally::add(const QString& description, const QString& account, const QString& journal) {
    const Side side = sideOf(journal);
    if (side == Side::None) return false;
    ItemParts item;
    if (!itemParts(description, &item)) return false;
    const bool sale = side == Side::Sale;
    Record& r = m_records[std::size_t(
        recordFor(sale, item.name, item.price, keyHash(sale, item.name, item.price), account))];
    r.count = toHundredths(r.count + item.quantity);
    return true;
}

void ProductTally::addRows(std::span<const TypedRow> rows) {
    // A rebuild meets the rows in any order, each of their texts, slots, records and keys
    // somewhere else in memory. So the rows go a block at a time, each step asking
    // memory ahead for what a later one reads rather than waiting on every row in turn:
    // reading a row of the block asks for the text of a row of the next block and for
    // the slot of its own key, and for the record and key of the row `Lag` before it;
    // counting asks for those of the block's last `Lag` rows first. Only counting
    // changes anything, row by row as add would. (The asking stays in loops that do
    // work, not in a helper of this file: the compiler drops a call or a loop that does
    // nothing but ask.)
    constexpr std::size_t Block = 32, Lag = 8;
    struct Item {
        ItemParts parts;
        std::size_t hash = 0;
        bool sale = false, item = false;
        // The same text in the same side as the row before: the same record.
        bool repeat = false;
    };
    std::array<Item, Block> items;
    const std::size_t n = rows.size();
    // The journal codes met, held, and what each says: the rows of a journal share a few
    // texts of them.
    struct Code {
        QString text;
        Side side = Side::None;
    };
    std::array<Code, 8> codes;
    std::size_t held = 0;
    auto sideOfRow = [&](const QString& jnl) {
        for (std::size_t c = 0; c < held; ++c)
            if (sameText(jnl, codes[c].text)) return codes[c].side;
        const Side side = sideOf(jnl);
        if (held < codes.size()) codes[held++] = Code{jnl, side};
        return side;
    };
    for (std::size_t start = 0; start < n; start += Block) {
        const std::size_t size = std::min(Block, n - start);
        Side before = Side::None;
        for (std::size_t k = 0; k < size; ++k) {
            if (start + Block + k < n) {
                // Its first and last lines: the hyphens are looked for from the end.
                const QString& ahead = rows[start + Block + k].description;
                __builtin_prefetch(ahead.constData());
                __builtin_prefetch(ahead.constData() + std::max<qsizetype>(0, ahead.size() - 1));
            }
            const TypedRow& row = rows[start + k];
            Item& item = items[k];
            const Side side = sideOfRow(row.jnl);
            // Rows in the order of their descriptions follow one another with the same.
            if (k > 0 && side == before && equalTexts(row.description, rows[start + k - 1].description)) {
                item = items[k - 1];
                item.repeat = true;
                continue;
            }
            before = side;
            item.repeat = false;
            item.item = side != Side::None && itemParts(row.description, &item.parts);
            if (item.item) {
                item.sale = side == Side::Sale;
                item.hash = keyHash(item.sale, item.parts.name, item.parts.price);
                askSlot(item.hash);
            }
            if (k >= Lag && items[k - Lag].item) askRecord(items[k - Lag].hash);
        }
        int record = -1;
        for (std::size_t k = 0; k < size; ++k) {
            const std::size_t tail = size - std::min(size, Lag) + k;
            if (k < Lag && tail < size && items[tail].item) askRecord(items[tail].hash);
            const Item& item = items[k];
            if (!item.item) continue;
            if (!item.repeat)
                record = recordFor(item.sale, item.parts.name, item.parts.price, item.hash,
                                   rows[start + k].account);
            Record& r = m_records[std::size_t(record)];
            r.count = toHundredths(r.count + item.parts.quantity);
        }
        // The block's turns, once no view of its rows' texts is kept.
        for (std::size_t k = 0; k < size; ++k)
            yieldToEvents();
    }
}

bool ProductTally::remove(const QString& description, const QString& journal) {
    const Side side = sideOf(journal);
    if (side == Side::None) return false;
    ItemParts item;
    if (!itemParts(description, &item)) return false;
    const bool sale = side == Side::Sale;
    const int i = find(sale, item.name, item.price, keyHash(sale, item.name, item.price));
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
    quint64 size = quint64(hundredths < 0 ? -hundredths : hundredths);
    // Written from the right into one buffer: a save writes one for every record.
    char16_t text[24];
    char16_t* at = std::end(text);
    if (size % 10) *--at = char16_t(u'0' + size % 10);
    *--at = char16_t(u'0' + size / 10 % 10);
    *--at = u'.';
    size /= 100;
    do {
        *--at = char16_t(u'0' + size % 10);
        size /= 10;
    } while (size);
    if (hundredths < 0) *--at = u'-';
    return QString(reinterpret_cast<const QChar*>(at), std::end(text) - at);
}

QVector<ProductRow> ProductTally::rows() const {
    // The table's own order: exact text, as the file's key compares. A book has far
    // fewer products than records (a product at many prices), so the names are ranked
    // once and the records sorted by rank, then price and cost.
    QHash<QStringView, int> nameIds;
    std::vector<QStringView> names;
    nameIds.reserve(qsizetype(m_records.size()));
    std::vector<int> nameOf(m_records.size());
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const QStringView name = m_records[i].name();
        // Records made one after another are most often of one product.
        if (i > 0 && name == m_records[i - 1].name()) {
            nameOf[i] = nameOf[i - 1];
            continue;
        }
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

    // The records counted into place by the rank of their names, then each product's
    // sorted by price and cost.
    struct Place {
        std::u16string_view price, cost;
        int record;
    };
    std::vector<std::size_t> first(names.size() + 1, 0);
    for (std::size_t i = 0; i < m_records.size(); ++i)
        ++first[std::size_t(rank[std::size_t(nameOf[i])]) + 1];
    std::partial_sum(first.begin(), first.end(), first.begin());
    std::vector<std::size_t> next(first.begin(), first.end() - 1);
    std::vector<Place> order(m_records.size());
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const Record& r = m_records[i];
        // A sales record has a price and no cost, a purchase record the other way round.
        order[next[std::size_t(rank[std::size_t(nameOf[i])])]++] = {
            r.sale() ? units(r.price()) : std::u16string_view(),
            r.sale() ? std::u16string_view() : units(r.price()), int(i)};
    }
    for (std::size_t n = 0; n < names.size(); ++n)
        std::sort(order.begin() + std::ptrdiff_t(first[n]), order.begin() + std::ptrdiff_t(first[n + 1]),
                  [](const Place& a, const Place& b) {
                      if (const int c = a.price.compare(b.price)) return c < 0;
                      return a.cost < b.cost;
                  });
    // The records of one product share one text of its name.
    std::vector<QString> nameTexts(names.size());
    QVector<ProductRow> out;
    out.reserve(qsizetype(m_records.size()));
    for (std::size_t p = 0; p < order.size(); ++p) {
        // The records come in another order than they were made: ask memory ahead for
        // the record and its key's price a few places on.
        if (p + 8 < order.size()) {
            const Place& ahead = order[p + 8];
            const char* record = reinterpret_cast<const char*>(&m_records[std::size_t(ahead.record)]);
            __builtin_prefetch(record);
            __builtin_prefetch(record + sizeof(Record) - 1);
            __builtin_prefetch(ahead.price.empty() ? ahead.cost.data() : ahead.price.data());
        }
        const Place& place = order[p];
        const Record& r = m_records[std::size_t(place.record)];
        QString& name = nameTexts[std::size_t(nameOf[std::size_t(place.record)])];
        if (name.isNull()) name = r.name().toString();
        // A sales record has a price and no cost, a purchase record a cost.
        const bool sale = !place.price.empty();
        const std::u16string_view figure = sale ? place.price : place.cost;
        QString price(reinterpret_cast<const QChar*>(figure.data()), qsizetype(figure.size()));
        if (sale)
            out.append(ProductRow{name, std::move(price), QString(), countText(r.count), QString(), r.account,
                                  QString()});
        else
            out.append(ProductRow{name, QString(), std::move(price), QString(), countText(r.count), QString(),
                                  r.account});
    }
    return out;
}

ProductTally tallyProducts(const Book& book) {
    // The typed rows give the three texts as they are, without making every cell.
    return tallyProducts(ItemRows{book.Sales->typedRows(), book.Purchases->typedRows(), book.Retail->typedRows()});
}

ProductTally tallyProducts(const ItemRows& rows) {
    ProductTally tally;
    for (const std::span<const TypedRow> journal : rows)
        tally.addRows(journal);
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
