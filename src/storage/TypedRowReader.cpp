#include "storage/TypedRowReader.h"

#include "book/DateText.h"
#include "book/Journal.h"
#include "book/Text.h"
#include "storage/CellReaders.h"
#include "storage/Database.h"
#include "storage/FileCheck.h"

#include <QDate>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <sqlcipher/sqlite3.h>

namespace bookfile {

namespace {

// A copy of the text `from` whose share of its characters is not counted yet: the one
// thread that makes such copies counts them all at once (owe), before any of them can be
// let go, changed or seen by another thread. Counted one by one, the atomic increments of
// a reading's shared texts, five for each row, were a thirtieth of the opening.
QString uncounted(QStringPrivate& from, char16_t* at, qsizetype size) {
    return QString(QStringPrivate(from.d_ptr(), at, size));
}
void owe(QStringPrivate& from, int& owed) {
    if (owed > 0 && from.d_ptr()) from.d_ptr()->ref_.fetchAndAddRelaxed(owed);
    owed = 0;
}

// Texts that hardly recur (references, a name met for the first time) are laid side by
// side in blocks of a few thousand characters, each block one allocation. Made one by
// one, each reference of a journal was an allocation of its own, and at a million rows
// the allocator and its first touches of fresh memory took a fourteenth of the reading.
// A block lives as long as any of its texts. A text changed while its block is shared is
// copied out first, as any shared text is; the last text of a block may grow into the
// rest of it, which nothing else uses by then.
class TextBlock {
  public:
    QString make(const char* bytes, int size) {
        // An empty text is the library's own; a long one would keep a block alive for
        // little gain; and only ASCII is laid out here: every other byte goes through the
        // library's decoding, which also replaces what is not UTF-8.
        if (size == 0 || size > LongestPiece || !QtPrivate::isAscii(QLatin1StringView(bytes, size)))
            return utf8Text(bytes, size);
        if (m_left < size + 1) {
            settle();
            m_block = QStringPrivate(QTypedArrayData<char16_t>::allocate(BlockChars));
            if (!m_block.data()) return QString::fromUtf8(bytes, size);
            m_next = m_block.data();
            m_left = BlockChars;
        }
        char16_t* at = m_next;
        for (int i = 0; i < size; ++i)
            at[i] = char16_t(uchar(bytes[i]));
        at[size] = u'\0'; // a text the library made ends in a zero, which utf16() relies on
        m_next += size + 1;
        m_left -= size + 1;
        ++m_owed;
        return uncounted(m_block, at, size);
    }
    // The pieces handed out since the last time counted in their block's share.
    void settle() { owe(m_block, m_owed); }

    TextBlock() = default;
    ~TextBlock() { settle(); }
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

  private:
    static constexpr int BlockChars = 8192;
    static constexpr int LongestPiece = 256;
    QStringPrivate m_block;
    char16_t* m_next = nullptr;
    int m_left = 0;
    int m_owed = 0;
};

// Texts that recur down a journal (accounts, titles, journal codes, names) are made once
// and shared by every row that carries them. An open-addressed table on the stored
// bytes' digest (the one the row's digest takes the text by, rowdigest::textDigest): a
// text found costs one comparison, no allocation. The stored bytes of the pooled texts
// lie side by side in one buffer beside the table, each slot naming its own.
class TextPool {
  public:
    // Whether texts are still looked up here: a column whose texts hardly recur
    // (references, notes, the names of a journal of distinct sales) is not pooled, and
    // its texts need no digest.
    bool pooling() const { return !m_off; }

    // `digest` is the bytes' rowdigest::textDigest for the column the pool serves.
    QString get(const char* bytes, int size, quint64 digest, TextBlock& block) {
        if (!bytes || size == 0) return QString();
        if (m_off) return block.make(bytes, size);
        if (++m_lookups == Trial && m_hits * 4 < m_lookups) {
            settle();
            m_off = true;
            std::vector<Slot>().swap(m_slots);
            std::vector<char>().swap(m_bytes);
            return block.make(bytes, size);
        }
        if (m_slots.empty()) m_slots.resize(FirstSlots);
        std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = std::size_t(digest) & mask;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (slot.text.isNull()) break;
            if (slot.digest == digest && holds(slot, bytes, size)) {
                ++m_hits;
                m_owing = true;
                ++slot.owed;
                QStringPrivate& d = slot.text.data_ptr();
                return uncounted(d, d.data(), d.size);
            }
        }
        QString text = block.make(bytes, size);
        // Counted at once: the pool's growing below may run out of memory, and this copy,
        // let go of uncounted on the way out, would free the block its other texts are in.
        block.settle();
        // A column of distinct texts (references, notes) would only fill the pool.
        if (m_used >= Limit) return text;
        if (2 * (m_used + 1) > m_slots.size()) {
            grow();
            mask = m_slots.size() - 1;
        }
        std::size_t i = std::size_t(digest) & mask;
        while (!m_slots[i].text.isNull())
            i = (i + 1) & mask;
        Slot& slot = m_slots[i];
        slot.digest = digest;
        slot.text = text;
        slot.at = m_bytes.size();
        slot.size = size;
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
        ++m_used;
        return text;
    }
    // The copies handed out since the last time counted in their texts' shares.
    void settle() {
        if (!m_owing) return;
        for (Slot& slot : m_slots)
            owe(slot.text.data_ptr(), slot.owed);
        m_owing = false;
    }

    TextPool() = default;
    ~TextPool() { settle(); }
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;

  private:
    struct Slot {
        quint64 digest = 0;
        QString text;       // null in a free slot: a pooled text is never empty
        std::size_t at = 0; // where its bytes begin in m_bytes
        int size = 0;
        int owed = 0; // copies of `text` handed out but not yet counted
    };
    bool holds(const Slot& slot, const char* bytes, int size) const {
        return slot.size == size && std::memcmp(m_bytes.data() + slot.at, bytes, std::size_t(size)) == 0;
    }
    void grow() {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        const std::size_t mask = m_slots.size() - 1;
        for (Slot& s : old) {
            if (s.text.isNull()) continue;
            std::size_t i = std::size_t(s.digest) & mask;
            while (!m_slots[i].text.isNull())
                i = (i + 1) & mask;
            m_slots[i] = std::move(s);
        }
    }
    // Kept small enough to stay in the processor's cache: the names a book repeats most
    // come early and often.
    static constexpr std::size_t Limit = 8192;
    static constexpr std::size_t FirstSlots = 256;
    // Long enough for a column of a few hundred names met in any order to show its
    // repeats, short enough that a column of distinct texts is given up soon.
    static constexpr std::size_t Trial = 1024;
    std::vector<Slot> m_slots;
    std::vector<char> m_bytes;
    std::size_t m_used = 0;
    std::size_t m_lookups = 0;
    std::size_t m_hits = 0;
    bool m_off = false;
    bool m_owing = false;
};

} // namespace

struct TextPools::Pools {
    std::array<TextPool, 14> columns;
    TextBlock block;
    // Every copy handed out counted: a reading ends with this, whatever ends it.
    void settle() {
        for (TextPool& pool : columns)
            pool.settle();
        block.settle();
    }
};

TextPools::TextPools() : m_pools(std::make_unique<Pools>()) {}
TextPools::~TextPools() = default;

namespace {

// "yyyy-MM-dd" as the save writes it, read without building a text: the Julian day of
// that date of the calendar QDate keeps (the Gregorian, before 1582 as well, without a
// year 0); nullopt for any other form or a day the calendar does not have.
std::optional<qint64> isoDay(const char* b, int n) {
    if (n != 10 || b[4] != '-' || b[7] != '-') return std::nullopt;
    auto digits = [&](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            if (b[i] < '0' || b[i] > '9') return -1;
            v = v * 10 + (b[i] - '0');
        }
        return v;
    };
    const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    if (y <= 0 || m < 1 || m > 12 || d < 1) return std::nullopt;
    static constexpr int MonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > MonthDays[m - 1] + (m == 2 && leap ? 1 : 0)) return std::nullopt;
    // The days from the start of the Julian period, counted through a year that begins in
    // March, so that the leap day ends it.
    const qint64 a = (14 - m) / 12;
    const qint64 years = y + 4800 - a;
    const qint64 months = m + 12 * a - 3;
    return d + (153 * months + 2) / 5 + 365 * years + years / 4 - years / 100 + years / 400 - 32045;
}

// An amount as the row keeps it: to the cent, as its cell shows it; an amount out of
// the book's range keeps the text the cell shows for it.
void setAmount(TypedRow& row, int cell, Money value) {
    if (value.isValid()) {
        (cell == JournalCells::Debit ? row.debit : row.credit) = value.rounded(2);
        return;
    }
    row.setText(cell, journalAmount(value));
}

} // namespace

QString RowFault::text(qsizetype rowsBefore) const {
    return QStringLiteral("row %1, column %2: %3").arg(rowsBefore + row).arg(column, why);
}

namespace {

// The rows of a journal select, each made in the slot `slotFor(n)` gives for row n
// (from 0); null when there is no room for it. Gives the number of rows read, or -1 at
// a cell that cannot be read (then `fault`) or a row without room.
// With `withRowids` the select gives each row's rowid after the table's columns, kept in
// the place `rowidFor(n)` gives; `undated`, when not null, hears of each row without a date.
template <class SlotFor, class RowidFor>
qsizetype readRowsInto(Statement& rows, bool sales, const std::function<void(qsizetype)>& rowsRead,
                       SlotFor&& slotFor, bool withRowids, RowidFor&& rowidFor,
                       std::vector<qsizetype>* undated, RowFault* fault, TextPools& textPools,
                       quint64* rowSum) {
    const int cellCount = sales ? 14 : 13;
    const int columns = rows.columnCount() - (withRowids ? 1 : 0);
    // Where each cell comes from: cells 0-7 by the fixed layout (position 6 is the
    // check state, 7 the journal code, 8 the title), cells 9-13 by the same position.
    std::array<int, 14> source{};
    source.fill(-1);
    for (int n = 9; n < cellCount; ++n)
        if (n < columns) source[n] = n;
    if (sales) {
        QStringList names;
        for (int c = 0; c < columns; ++c)
            names.append(rows.columnName(c));
        auto find = [&](const char* name) {
            for (int c = 0; c < columns; ++c)
                if (textEq(names.at(c), QString::fromLatin1(name))) return c;
            return -1;
        };
        if (find("FolioDate") < 0) {
            // An older Sales layout without FolioDate: by position its Street would land
            // in the folio-date cell, so its columns are taken by name.
            source[9] = find("TaxableSales");
            source[10] = find("JobNumber");
            source[11] = -1;
            source[12] = find("Street");
            source[13] = find("City");
        }
    }
    std::array<TextPool, 14>& pools = textPools.pools().columns;
    TextBlock& block = textPools.pools().block;
    // The texts handed to the rows are counted before the rows leave this reading, by a
    // return, a refusal or an exception: until then nothing lets go of, copies or changes
    // them but the reading, on this thread.
    const auto counted = qScopeGuard([&textPools] { textPools.pools().settle(); });
    // Each cell of the row as stored, asked of the library once: the row's digest and its
    // texts are made from these. A cell past them is asked as the reading needs it.
    std::array<StoredCell, 16> stored{};
    const int storedColumns = std::min(columns, int(stored.size()));
    // The bytes of a cell as text: a stored text's own, none for null, and for a number
    // or bytes the library's text of it.
    auto utf8 = [&](int column, int* size) -> const char* {
        if (column < storedColumns) {
            const StoredCell& c = stored[std::size_t(column)];
            if (c.type == StoredCell::Text || c.type == StoredCell::Null) {
                *size = c.size;
                return c.bytes;
            }
        }
        return rows.utf8(column, size);
    };
    // While the row is digested, the term each stored text added, which is also the
    // digest its pool places it by.
    std::array<quint64, 16> terms{};
    bool digested = false;
    auto text = [&](int column, int cell) {
        if (column < 0 || column >= columns) return QString();
        int size = 0;
        const char* bytes = utf8(column, &size);
        if (cell == JournalCells::Ref) return bytes ? block.make(bytes, size) : QString();
        if (!bytes || size == 0) return QString();
        TextPool& pool = pools[std::size_t(cell)];
        if (!pool.pooling()) return block.make(bytes, size);
        const bool termMade =
            digested && column < storedColumns && stored[std::size_t(column)].type == StoredCell::Text;
        return pool.get(bytes, size,
                        termMade ? terms[std::size_t(column)]
                                 : storage::rowdigest::textDigest(column, bytes, size),
                        block);
    };

    // The typed cells as stored: nothing, or a number, is taken here as the checked readers
    // (CellReaders.h) would take it; false for a cell they are to read: text, bytes, an
    // amount past the book's range, a column not among those stored.
    auto storedAmount = [&](int column, Money* amount) {
        if (column >= storedColumns) return false;
        const StoredCell& c = stored[std::size_t(column)];
        Money value;
        if (c.type == StoredCell::Integer)
            value = Money::fromWhole(c.integer);
        else if (c.type == StoredCell::Real)
            value = Money::fromDouble(c.real);
        else if (c.type != StoredCell::Null)
            return false;
        if (!value.isValid()) return false;
        *amount = value;
        return true;
    };
    auto storedFlag = [&](int column, bool* flag) {
        if (column >= storedColumns) return false;
        const StoredCell& c = stored[std::size_t(column)];
        if (c.type == StoredCell::Integer)
            *flag = c.integer != 0;
        else if (c.type == StoredCell::Real)
            *flag = c.real != 0.0;
        else if (c.type == StoredCell::Null)
            *flag = false;
        else
            return false;
        return true;
    };
    // Whether the cell holds nothing the row keeps: null, or a number that is zero.
    auto storedNone = [&](int column) {
        const StoredCell c = column < storedColumns ? stored[std::size_t(column)] : rows.storedCell(column);
        return c.type == StoredCell::Null || (c.type == StoredCell::Integer && c.integer == 0) ||
               (c.type == StoredCell::Real && c.real == 0);
    };

    qsizetype read = 0;
    rows.boundRows();
    const auto unbound = qScopeGuard([&rows] { rows.unboundRows(); });
    while (rows.next()) {
        TypedRow* slot = slotFor(read);
        if (!slot) return -1;
        TypedRow& row = *slot;
        const qint64 rowid = withRowids ? rows.integer(columns) : 0;
        if (withRowids) *rowidFor(read) = rowid;
        ++read;
        // Names the cell a row cannot be read from; the reading stops there.
        auto refuse = [&](int column, const QString& why) {
            if (fault) *fault = RowFault{read, rows.columnName(column), why};
            return qsizetype(-1);
        };
        if (const int large = rows.oversizedColumn(); large >= 0)
            return refuse(large, rows.oversizedText(large));
        // Before any value is read as another kind than it is stored.
        rows.storedCells(stored.data(), storedColumns);
        digested = withRowids && rowSum;
        if (digested) {
            storage::RowDigest digest(rowid);
            for (int c = 0; c < storedColumns; ++c)
                terms[std::size_t(c)] = digest.add(stored[std::size_t(c)]);
            for (int c = storedColumns; c < columns; ++c)
                digest.add(rows.storedCell(c));
            *rowSum += digest.value();
        }
        int dateSize = 0;
        const char* dateBytes = columns > 0 ? utf8(0, &dateSize) : nullptr;
        std::optional<qint64> day = isoDay(dateBytes, dateSize);
        QString why;
        if (!day && columns > 0) {
            QString shown;
            if (!checkedDateAt(rows, 0, &shown, &why)) return refuse(0, why);
            if (!shown.isEmpty()) day = parseDate(shown).toJulianDay();
        }
        if (day) {
            row.day = *day;
            row.seconds = row.day * 86400;
        } else if (undated) {
            undated->push_back(read - 1);
        }
        row.description = text(1, JournalCells::Description);
        row.ref = text(2, JournalCells::Ref);
        row.account = text(3, JournalCells::Acct);
        // Each amount above zero, a negative one netted to the other side.
        Money debit, credit;
        for (const auto& [column, amount] : {std::pair{4, &debit}, std::pair{5, &credit}})
            if (!storedAmount(column, amount) && !checkedAmountAt(rows, column, amount, &why))
                return refuse(column, why);
        if (debit.isNegative() || credit.isNegative()) {
            const Money net = debit - credit;
            debit = net.isNegative() ? Money() : net;
            credit = net.isNegative() ? -net : Money();
        }
        setAmount(row, JournalCells::Debit, debit);
        setAmount(row, JournalCells::Credit, credit);
        if (!storedFlag(6, &row.checked) && !checkedBoolAt(rows, 6, &row.checked, &why))
            return refuse(6, why);
        row.jnl = text(7, JournalCells::Jnl);
        row.title = text(8, JournalCells::Title);
        // The taxable sales, or a line's taxable mark; zero, however the column spells
        // it, leaves the cell empty.
        QString taxable;
        const int taxColumn = source[9];
        if (taxColumn >= 0 && taxColumn < columns && !storedNone(taxColumn)) {
            if (!taxableFigureAt(rows, taxColumn, &taxable) &&
                !checkedNumberTextAt(rows, taxColumn, &taxable, &why, u"Tx"))
                return refuse(taxColumn, why);
            if (isNumberText(taxable) && readAmount(taxable).isZero()) taxable.clear();
        }
        bool anyMore = !taxable.isEmpty();
        for (int n = 10; n < cellCount && !anyMore; ++n) {
            int size = 0;
            anyMore = source[n] >= 0 && source[n] < columns && utf8(source[n], &size) && size > 0;
        }
        if (anyMore) {
            QStringList& more = row.moreToWrite();
            more.reserve(cellCount - 9);
            more.append(taxable);
            for (int n = 10; n < cellCount; ++n)
                more.append(text(source[n], n));
        }
        if (rowsRead && (read & (RowsPerReport - 1)) == 0) rowsRead(RowsPerReport);
    }
    if (rowsRead && (read & (RowsPerReport - 1)) != 0) rowsRead(qsizetype(read % RowsPerReport));
    return read;
}

} // namespace

TypedRows readTypedJournalRows(Statement& rows, bool sales, const std::function<void(qsizetype)>& rowsRead,
                               qsizetype expected, QString* problem, std::vector<qint64>* rowids,
                               std::vector<qsizetype>* undated, quint64* rowSum) {
    TypedRows loaded;
    loaded.reserve(std::size_t(std::max<qsizetype>(0, expected)));
    if (rowids) {
        rowids->clear();
        rowids->reserve(loaded.capacity());
    }
    RowFault fault;
    TextPools pools;
    const qsizetype read = readRowsInto(
        rows, sales, rowsRead, [&](qsizetype) { return &loaded.emplace_back(); }, rowids != nullptr,
        [&](qsizetype) { return &rowids->emplace_back(); }, undated, &fault, pools, rowSum);
    if (read < 0) {
        if (problem) *problem = fault.text();
        if (rowids) rowids->clear();
        return {};
    }
    return loaded;
}

qsizetype readTypedJournalRowsInto(Statement& rows, bool sales, TypedRow* into, qint64* rowids,
                                   qsizetype room, const std::function<void(qsizetype)>& rowsRead,
                                   RowFault* fault, std::vector<qsizetype>* undated, TypedRows* more,
                                   std::vector<qint64>* moreRowids, TextPools* pools, quint64* rowSum) {
    std::optional<TextPools> own;
    if (!pools) pools = &own.emplace();
    return readRowsInto(
        rows, sales, rowsRead,
        [&](qsizetype n) -> TypedRow* {
            if (n < room) return into + n;
            return more ? &more->emplace_back() : nullptr;
        },
        rowids != nullptr,
        [&](qsizetype n) { return n < room || !moreRowids ? rowids + n : &moreRowids->emplace_back(); },
        undated, fault, *pools, rowSum);
}

QVector<ListRow> readJournalRows(Statement& rows, bool sales, const std::function<void()>& eachRow) {
    const int cellCount = sales ? 14 : 13;
    QVector<ListRow> out;
    const std::function<void(qsizetype)> each = [&eachRow](qsizetype n) {
        for (qsizetype i = 0; eachRow && i < n; ++i)
            eachRow();
    };
    for (const TypedRow& row : readTypedJournalRows(rows, sales, each))
        out.append(ListRow{row.cells(cellCount), row.checked});
    return out;
}

} // namespace bookfile
