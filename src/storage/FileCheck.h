#pragma once

#include "storage/Database.h"

#include <QHash>
#include <QString>
#include <array>
#include <bit>
#include <functional>
#include <memory>

namespace schema {
struct Table;
}

// The check of a company file against the book the program last read from it or wrote
// into it: what a message may say of the file after a step on it failed.
namespace storage {

// What one table holds, as the check compares it: its rows, and the sum of their
// digests (RowDigest), which a reading in parts adds up and a save of some rows keeps up
// to date row by row.
struct TableDigest {
    qint64 rows = 0;
    quint64 sum = 0;
    void add(quint64 row) {
        ++rows;
        sum += row;
    }
    void remove(quint64 row) {
        --rows;
        sum -= row;
    }
};

namespace rowdigest {
// Spreads every bit of `x` over the whole word (the finalizer of splitmix64), a bijection.
constexpr quint64 mixed(quint64 x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}
// What sets each column's values and each storage class apart: a value moved to another
// column, or kept with another class, gives another term.
constexpr quint64 columnSeed(int column, int type) {
    return mixed((quint64(column) << 3 | quint64(type)) * 0x9e3779b97f4a7c15ULL + 0x632be59bd9b4e019ULL);
}
// The next eight bytes of a text taken into its digest `h`: a bijection of `h ^ word`, an
// odd multiple whose high bits a rotation brings down to the low ones. It is cheaper than
// a whole mix, which the text's digest takes once, at its end.
constexpr quint64 wordStep(quint64 h, quint64 word) {
    return std::rotl((h ^ word) * 0x9e3779b97f4a7c15ULL, 29);
}
// The bytes of a text or blob, eight at a time (wordStep), from `seed`: two of one length
// that differ in one word give different results, every bit spread over the whole word.
// The row digests take their texts by it, and the reading's text pools their slots.
quint64 bytesDigest(const char* bytes, int size, quint64 seed);
constexpr int SeededColumns = 32;
inline constexpr std::array<quint64, SeededColumns* 8> Seeds = [] {
    std::array<quint64, SeededColumns * 8> s{};
    for (int c = 0; c < SeededColumns; ++c)
        for (int t = 0; t < 8; ++t)
            s[std::size_t(c * 8 + t)] = columnSeed(c, t);
    return s;
}();
// The term a text of `size` bytes in `column` adds to its row's digest (RowDigest::add).
inline quint64 textDigest(int column, const char* bytes, int size) {
    const quint64 seed = column < SeededColumns ? Seeds[std::size_t(column * 8 + StoredCell::Text)]
                                                : columnSeed(column, StoredCell::Text);
    return bytesDigest(bytes, size, seed);
}
} // namespace rowdigest

// The digest of one row of a table: its rowid and each of its values in column order,
// by storage class and value as stored (StoredCell). Two readings of one row give the same
// digest; a row that changed in any value, or moved to another rowid, gives another. Each
// value is taken on its own and the row is their sum, so a reading adds each value as it
// takes it, once, and a writing each value as it binds it; every digest of the program is
// made here.
class RowDigest {
  public:
    explicit RowDigest(qint64 rowid) : m_sum(rowidTerm(rowid)) {}
    // The row's next column. Each value's term stands apart from the others', so the
    // processor works on several at once; a value that changes, its class and column
    // kept, always changes its term (each step is a bijection of the value). Gives the
    // value's term: for a text, its bytes' digest from the column's seed, which a reading
    // also places the text by (textDigest gives the same without a row).
    quint64 add(const StoredCell& cell) {
        const quint64 t = term(m_columns, cell);
        m_sum += t;
        ++m_columns;
        return t;
    }
    // The row's next column by the term add() takes for its value: one worked out before,
    // for a value written again and again.
    void addTerm(quint64 term) {
        m_sum += term;
        ++m_columns;
    }
    // The term of the value `cell` as the row's column `column` (from 0).
    static quint64 term(int column, const StoredCell& cell) {
        const quint64 seed = column < rowdigest::SeededColumns
                                 ? rowdigest::Seeds[std::size_t(column * 8 + (cell.type & 7))]
                                 : rowdigest::columnSeed(column, cell.type & 7);
        switch (cell.type) {
        case StoredCell::Integer:
            return rowdigest::mixed(quint64(cell.integer) ^ seed);
        case StoredCell::Real:
            return rowdigest::mixed(std::bit_cast<quint64>(cell.real) ^ seed);
        case StoredCell::Text:
        case StoredCell::Blob:
            return rowdigest::bytesDigest(cell.bytes, cell.size, seed);
        default:
            return rowdigest::mixed(seed);
        }
    }
    quint64 value() const { return rowdigest::mixed(m_sum + quint64(m_columns) * 0xbf58476d1ce4e5b9ULL); }
    // The digest of the same values under the rowid `other`, of a row begun with `rowid`:
    // the row as a copy that numbers the rows anew holds it.
    quint64 valueUnder(qint64 rowid, qint64 other) const {
        return rowdigest::mixed(m_sum - rowidTerm(rowid) + rowidTerm(other) + quint64(m_columns) * 0xbf58476d1ce4e5b9ULL);
    }

  private:
    static quint64 rowidTerm(qint64 rowid) { return rowdigest::mixed(quint64(rowid) + 0x9e3779b97f4a7c15ULL); }
    quint64 m_sum;
    int m_columns = 0;
};

// The digest of the row `row` stands on, of its first `columns` columns and its rowid.
// Taken before anything else reads the row's values (a reading that makes text of a
// number makes its storage class unknown).
quint64 rowDigest(const Statement& row, int columns, qint64 rowid);

// What SQLite makes of a value stored into a column, by the column's declared type
// (SQLite's rules on the type's name).
enum class Affinity { Text, Numeric, Integer, Real, None };
Affinity affinityOf(QStringView declaredType);
// The value SQLite stores for `bound` bound into a column of that affinity, as a
// reading of it gives it back: the column's affinity turns a number into text, a text
// that reads as a number into one, an integral real into an integer (a column declared
// neither real nor text), and a real column gives every number back as a real. False where
// that cannot be told for certain here (a number into text, a text that may read as a
// number, bytes not at hand): the row is then read back to be digested.
bool storedForm(Affinity affinity, const StoredCell& bound, StoredCell* stored);

// Every row of the table `t` of `db`, each with its rowid (by position, for a table
// without rowids), into `table`; `rowsRead` as for contentsOf. False when the table cannot
// be read so.
bool digestTable(Database& db, const schema::Table& t, TableDigest* table,
                 const std::function<void(qint64)>& rowsRead = {});

// What the file of `db` holds now, as Database::contents keeps it: its layout, and each
// table of the program's schema it has with every row (TableDigest). The tables in
// `known` are taken as given (a reading or a writing went through their rows just now);
// every row of the others is read. `rowsRead` hears how many rows were read since it last
// heard, now and then. Read through `db`, inside its transaction when it is in one; outside
// one, and with no `rowsRead`, the tables are read side by side by a few connections of
// their own on the file, while a read transaction of `db`'s keeps every writer out. False
// when the file cannot be read so.
bool contentsOf(Database& db, const QHash<QString, TableDigest>& known, Database::Contents* contents,
                const std::function<void(qint64)>& rowsRead = {});

// The digests of the program's tables in a copy of the file of `db` being made meanwhile
// (sqlcipher_export), read from that file beside the copy's making, for the copy's
// contents (contentsOf's `known`): the copy gives each row its rowid, or, in a table with
// neither an index nor an integer primary key, numbers the rows anew from 1 in the order
// of their rowids. Each table is digested both ways, with the least and greatest rowid it
// holds, and the copy's own least and greatest tell afterwards which way it went. A few
// connections of their own read the tables side by side, on threads that go on after
// the constructor, in the state `db` reads as it begins (`db` outside a transaction):
// a read transaction of another connection of its own holds that state, keeping every
// writer from committing, until digestsOf() or the end. The copy must be made in that
// state too, so within that time.
class CopyDigests {
  public:
    explicit CopyDigests(Database& db);
    // Ends the readings still under way and lets go of the state.
    ~CopyDigests();
    CopyDigests(const CopyDigests&) = delete;
    CopyDigests& operator=(const CopyDigests&) = delete;
    // Once the copy is made, attached to `copy` as `schema`: the digest of each table
    // read in full whose rowids in the copy are those of one of the two ways; a table left
    // out (not read, or neither way) is for contentsOf to read in the copy. The state is
    // let go of.
    QHash<QString, TableDigest> digestsOf(Database& copy, const QString& schema);

  private:
    struct Copied;
    struct Reading;
    std::unique_ptr<Reading> m_reading;
};

// Whether the file still holds the book as `db` last read or wrote it, after a step on it
// that failed: `db` is made anew on the file first (Database::settleAfterFailedWrite),
// then the file goes through SQLite's quick check and every row of its tables is held
// against db.contents(). `rowsRead` as for contentsOf.
struct FileCheck {
    enum class State {
        AsLastSaved, // checked: the file holds the book as it was last read or saved
        Damaged,     // SQLite's check found the file damaged
        // The file is whole, but holds rows other than those it was last read or saved
        // with: another program (another copy of this one) wrote it.
        ChangedElsewhere,
        Unchecked, // the file could not be checked (not opened, not read, no record)
    };
    State state = State::Unchecked;
    // Why the file is damaged, other than it was or could not be checked, for the user.
    QString why;
};
FileCheck checkFile(Database& db, const std::function<void(qint64)>& rowsRead = {});

} // namespace storage
