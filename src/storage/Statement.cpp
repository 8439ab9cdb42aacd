// A prepared statement of a connection: binding values (with the reuse of their texts and
// the digests of what was bound), stepping under the watch's bound, and reading stored
// cells as SQLite keeps them.
#include "storage/Database.h"

#include "book/Text.h"
#include "storage/FileCheck.h"
#include "storage/StoredValue.h"

#include <QRegularExpression>

#include <bit>
#include <cmath>
#include <sqlcipher/sqlite3.h>
#include <utility>

// The limit that boundRows lowers belongs to the connection, not to this statement, so it is put
// back first. The finalize comes while m_params and m_kept still live, since SQLite holds bare
// pointers into their bytes.
Statement::~Statement() {
    unboundRows();
    if (m_stmt) sqlite3_finalize(m_stmt);
}

// Moving the containers hands over their buffers without moving the bytes, so the addresses SQLite
// was given with SQLITE_STATIC stay good in the new statement.
Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_failed(other.m_failed),
      m_refusedText(std::move(other.m_refusedText)), m_runs(other.m_runs), m_namedRow(other.m_namedRow),
      m_bounded(other.m_bounded), m_ownLimit(other.m_ownLimit), m_rowsGiven(other.m_rowsGiven),
      m_params(std::move(other.m_params)), m_kept(std::move(other.m_kept)), m_digested(std::move(other.m_digested)),
      m_digestStride(other.m_digestStride),
      m_keepBound(other.m_keepBound), m_bound(std::move(other.m_bound)) {
    // The source gives up both its duties, finalizing the handle and putting the limit back. Left
    // with them, its destructor would free the handle this statement now uses and lift the bound
    // under it.
    other.m_stmt = nullptr;
    other.m_bounded = false;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // The old statement is wound up while m_db, m_ownLimit and the bound bytes are still its
        // own: the limit returns to the right connection, and the handle is finalized before the
        // buffers it points into are replaced.
        unboundRows();
        if (m_stmt) sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_bounded = std::exchange(other.m_bounded, false);
        m_ownLimit = other.m_ownLimit;
        m_rowsGiven = other.m_rowsGiven;
        m_stmt = other.m_stmt;
        m_failed = other.m_failed;
        m_refusedText = std::move(other.m_refusedText);
        m_runs = other.m_runs;
        m_namedRow = other.m_namedRow;
        m_params = std::move(other.m_params);
        m_kept = std::move(other.m_kept);
        m_digested = std::move(other.m_digested);
        m_digestStride = other.m_digestStride;
        m_keepBound = other.m_keepBound;
        m_bound = std::move(other.m_bound);
        // Cells noted by askCell belong to the handle just finalized and must not be read through
        // the new one.
        forgetRow();
        other.m_stmt = nullptr;
    }
    return *this;
}

namespace {
// The text's UTF-8 into `out`, reusing its room. Plain ASCII, nearly every value of a
// book, is narrowed in place.
void makeUtf8(const QString& text, QByteArray& out) {
    const qsizetype n = text.size();
    // One byte a character is the right size only while the text is ASCII. In "Café" the é (0xE9)
    // stops the loop after three bytes, and toUtf8 makes the whole text afresh, five bytes long.
    out.resize(n);
    char* bytes = out.data();
    const char16_t* in = text.data_ptr().data();
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] >= 0x80) {
            out = text.toUtf8();
            return;
        }
        bytes[i] = char(in[i]);
    }
}

// The place of the characters at `chars` among `places` (a power of two): texts lie
// apart by their allocations, and every bit of the address counts.
std::size_t placeOf(const char16_t* chars, std::size_t places) {
    // The shift keeps the top 24 bits of the product, and the mask takes as many of them as the
    // table needs: with 64 places, the lowest six. The mask gives each place its turn only when
    // `places` is a power of two.
    return std::size_t((quint64(quintptr(chars)) * 0x9e3779b97f4a7c15ULL) >> 40) & (places - 1);
}

// Every empty text is the same: it is known by this address, which no text's characters
// have.
const char16_t* keyOf(const QString& text) {
    static const char16_t empty = 0;
    return text.isEmpty() ? &empty : text.data_ptr().data();
}
} // namespace

void Statement::digestBound(const QList<storage::Affinity>& columns, int stride) {
    m_digested = columns;
    m_digestStride = stride;
    // Copies digested for other columns, or for none, go.
    m_params.clear();
    m_kept.clear();
    // The bindings may still point at bytes freed just above. Cleared, they read as null, so the
    // parameters have to be bound again before the next run.
    if (m_stmt) sqlite3_clear_bindings(m_stmt);
}

int Statement::digestedColumn(int index) const {
    // A parameter already made has its column noted; for one not yet made it is worked out. A
    // column past the digested ones gives -1, so with an empty m_digested nothing is digested.
    const int column = index >= 1 && std::size_t(index) <= m_params.size() ? m_params[std::size_t(index - 1)].column
                                                                            : columnOf(index);
    return index >= 1 && column < m_digested.size() ? column : -1;
}

// `count` is the new total, not a number to add. Parameters already there keep their columns, and
// though growing may move the objects, their byte buffers stay where SQLite was told they are.
void Statement::addParameters(int count) {
    const std::size_t from = m_params.size();
    m_params.resize(std::size_t(count));
    for (std::size_t k = from; k < m_params.size(); ++k)
        m_params[k].column = columnOf(int(k) + 1);
}

void Statement::digest(int index, Bound& bound, const StoredCell& cell) const {
    // Cleared first, so that a cell storedForm cannot settle does not keep the term of the value
    // bound before it.
    bound.termKnown = false;
    const int column = digestedColumn(index);
    if (column < 0) return;
    StoredCell stored;
    bound.termKnown = storage::storedForm(m_digested.at(column), cell, &stored);
    if (bound.termKnown) bound.term = storage::RowDigest::term(column, stored);
}

// `first` is the parameter, counted from 1, that holds the row's first digested column. With three
// columns and `first` 4, parameters 4 to 6 are read, at places 3 to 5 of m_params, so six must
// exist. A single unknown term leaves the row without a digest rather than with a wrong one.
std::optional<quint64> Statement::boundDigest(qint64 rowid, int first) const {
    if (first < 1 || std::size_t(first - 1 + m_digested.size()) > m_params.size()) return std::nullopt;
    storage::RowDigest row(rowid);
    for (qsizetype c = 0; c < m_digested.size(); ++c) {
        const Bound& bound = m_params[std::size_t(first - 1 + c)].bound;
        if (!bound.termKnown) return std::nullopt;
        row.addTerm(bound.term);
    }
    return row.value();
}

const Statement::KeptValue* Statement::KeptTexts::find(const char16_t* key, qsizetype size) const {
    if (places.empty()) return nullptr;
    const std::size_t last = places.size() - 1;
    // The search walks on from the key's place to the key or to a free place. It ends because add
    // keeps at least half the places free. The size counts beside the address, so the same
    // characters taken at another length are another text.
    for (std::size_t at = placeOf(key, places.size());; at = (at + 1) & last) {
        const KeptPlace& place = places[at];
        if (place.key == key && place.size == quint32(size)) return &values[place.text];
        if (!place.key) return nullptr;
    }
}

void Statement::KeptTexts::add(const char16_t* key, qsizetype size) {
    // The first text makes 64 places; the 33rd, as 33 times 2 is 66, doubles them to 128.
    if ((values.size() + 1) * 2 > places.size()) {
        std::vector<KeptPlace> old(std::max<std::size_t>(64, places.size() * 2));
        old.swap(places);
        // A place depends on the size of the table, so the keys are set in anew. Their indexes
        // into `values` stay as they were.
        for (const KeptPlace& place : old)
            if (place.key) {
                std::size_t at = placeOf(place.key, places.size());
                while (places[at].key)
                    at = (at + 1) & (places.size() - 1);
                places[at] = place;
            }
    }
    std::size_t at = placeOf(key, places.size());
    while (places[at].key)
        at = (at + 1) & (places.size() - 1);
    // The index is the one the value will have once it is appended: the caller must push it onto
    // `values` right after this call, with no other add between.
    places[at] = KeptPlace{key, quint32(size), quint32(values.size())};
}

void Statement::bindKept(int index, Bound& bound, const KeptValue& value) {
    const qint64 at = qint64(quintptr(value.bytes));
    // A reset in run leaves bindings in place, so a column that repeats its text from row to row
    // needs no call to the library: the same address means the same kept bytes.
    if (bound.type != StoredCell::Text || bound.value != at) {
        sqlite3_bind_text(m_stmt, index, value.bytes, value.bytesSize, SQLITE_STATIC);
        bound.type = StoredCell::Text;
        bound.value = at;
    }
    bound.term = value.term;
    bound.termKnown = value.termKnown;
    keep(index, StoredCell{StoredCell::Text, 0, 0, value.bytes, value.bytesSize});
}

void Statement::bind(int index, const QString& text) {
    if (!m_stmt || index < 1) return;
    Parameter& p = parameter(index);
    const qsizetype n = text.size();
    // A text over characters of another's may change in place: not known by its address.
    if (n == 0 || text.data_ptr().isMutable()) {
        const std::size_t column = std::size_t(p.column);
        if (column >= m_kept.size()) m_kept.resize(column + 1);
        KeptTexts& kept = m_kept[column];
        // Kept texts are held by column, because a text's term depends on the column it is stored
        // in.
        if (!kept.settled) {
            const char16_t* chars = keyOf(text);
            if (const KeptValue* value = kept.find(chars, n)) {
                ++kept.binds;
                bindKept(index, p.bound, *value);
                return;
            }
            if (kept.values.size() < MostKeptTexts) {
                // A longer text is not kept and does not count as a miss; it takes the parameter's
                // own copy below.
                if (n <= LongestKeptText) {
                    KeptText& made = kept.texts.emplace_back();
                    // Sharing the text holds its characters in memory, so their address cannot
                    // pass to another text, and a writer elsewhere detaches to a copy instead of
                    // changing them. Without this, an address found later could stand for other
                    // words.
                    made.from = text;
                    makeUtf8(text, made.bytes);
                    KeptValue value{made.bytes.constData(), 0, int(made.bytes.size()), false};
                    // The term is made once, when the text is first kept; a later hit copies it
                    // from the KeptValue and digests nothing.
                    if (digestedColumn(index) >= 0) {
                        Bound digested;
                        digest(index, digested, StoredCell{StoredCell::Text, 0, 0, value.bytes, value.bytesSize});
                        value.term = digested.term;
                        value.termKnown = digested.termKnown;
                    }
                    kept.add(chars, n);
                    kept.values.push_back(value);
                    bindKept(index, p.bound, value);
                    return;
                }
            } else {
                // Full: looked at again every few thousand binds, and given up where most
                // texts miss.
                ++kept.binds;
                ++kept.misses;
                if (kept.binds >= qint64(MostKeptTexts)) {
                    // Misses must be more than half: of 4,000 binds, 2,001 misses give the column
                    // up and 2,000 do not. Once settled, the column makes a fresh copy at each
                    // bind until digestBound clears m_kept.
                    kept.settled = kept.misses * 2 > kept.binds;
                    kept.binds = kept.misses = 0;
                }
            }
        }
    }
    makeUtf8(text, p.made);
    const qsizetype size = p.made.size();
    // A cell the opening would refuse is never written: the statement fails instead. Its
    // room goes.
    if (size > LargestCellBytes) {
        // The first refusal is the one reported; later ones before a reset do not replace it.
        if (m_refusedText.isEmpty()) m_refusedText = refusal(index, size);
        p.made = QByteArray();
        p.bound = Bound{};
        // The parameter may still be bound to the bytes just let go, so it is pointed away from
        // them.
        sqlite3_bind_null(m_stmt, index);
        keep(index, StoredCell{});
        return;
    }
    // The bytes stay as they are until this parameter is bound again or the statement is
    // finalized; SQLite reads them when the statement runs.
    const StoredCell cell{StoredCell::Text, 0, 0, p.made.constData(), int(size)};
    sqlite3_bind_text(m_stmt, index, cell.bytes, cell.size, SQLITE_STATIC);
    p.bound.type = StoredCell::Text;
    // No kept text lies at this value, so the next bindKept always binds anew. The address of
    // `made` would not do as a mark, since its bytes change in place.
    p.bound.value = -2;
    digest(index, p.bound, cell);
    keep(index, cell);
}

// The library is called only when the type or the bits differ from what is bound. Both are needed:
// null, the integer 0 and the real 0.0 all have bits of zero. The cell is passed to keep even when
// the call is spared.
template <class Bind>
void Statement::bindNumber(int index, const StoredCell& cell, qint64 bits, const Bind& bind) {
    if (index >= 1) {
        Bound& bound = parameter(index).bound;
        if (bound.type != cell.type || bound.value != bits) {
            if (m_stmt) bind();
            bound.type = cell.type;
            bound.value = bits;
            digest(index, bound, cell);
        }
    }
    keep(index, cell);
}

namespace {
QString tooLarge(qint64 bytes) {
    return QStringLiteral("a cell of %1 bytes, more than a cell of a book may hold (%2 bytes)")
        .arg(bytes)
        .arg(LargestCellBytes);
}
} // namespace

QString Statement::refusal(int index, qint64 bytes) const {
    // An insert of the program's schema names its columns in the order of its values (of
    // each row, for one that writes several: named by nameRow), and writes one row each
    // time it runs; an update names each column beside its value.
    static const QRegularExpression insert(QStringLiteral("^insert into \\S+ \\(([^)]*)\\)"));
    static const QRegularExpression update(QStringLiteral("^update \\S+ set (.*) where "));
    const QString sql = QString::fromUtf8(sqlite3_sql(m_stmt));
    QStringList columns;
    if (const QRegularExpressionMatch m = insert.match(sql); m.hasMatch())
        columns = m.captured(1).split(u',');
    else if (const QRegularExpressionMatch u = update.match(sql); u.hasMatch())
        for (const QString& set : u.captured(1).split(u','))
            columns.append(set.section(u'=', 0, 0).trimmed());
    // For an insert into (a,b,c) that writes two rows, parameter 5 gives (5 - 1) % 3 = 1, column
    // b. Where no row was named, the row is the one the next run would write: after two runs, row
    // 3.
    if (columns.isEmpty() || index < 1) return tooLarge(bytes);
    return QStringLiteral("row %1, column %2: %3")
        .arg(m_namedRow > 0 ? m_namedRow : m_runs + 1)
        .arg(columns.at((index - 1) % columns.size()), tooLarge(bytes));
}

// A bind returns nothing, so its refusal comes out here, when next or run is called. The text
// stays until reset clears it, and binding a shorter value in its place does not lift the refusal.
bool Statement::refusedText() {
    if (m_refusedText.isEmpty()) return false;
    m_failed = true;
    if (m_db) m_db->setError(m_refusedText, SQLITE_TOOBIG);
    return true;
}

void Statement::bind(int index, qint64 value) {
    bindNumber(index, StoredCell{StoredCell::Integer, value}, value,
               [&] { sqlite3_bind_int64(m_stmt, index, value); });
}

void Statement::bind(int index, double value) {
    // The library binds a value that is not a number as null.
    if (std::isnan(value)) {
        bindNull(index);
        return;
    }
    // Compared by bits, 0.0 and -0.0 are different values and the second is bound anew, though ==
    // would call them equal.
    bindNumber(index, StoredCell{StoredCell::Real, 0, value}, std::bit_cast<qint64>(value),
               [&] { sqlite3_bind_double(m_stmt, index, value); });
}

void Statement::bind(int index, const QByteArray& blob) {
    // SQLITE_TRANSIENT has the library copy the bytes, so the caller may let go of the blob at
    // once. The digest is therefore taken here, while they can still be read.
    if (m_stmt) sqlite3_bind_blob(m_stmt, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
    if (index >= 1) {
        Bound& bound = parameter(index).bound;
        bound = Bound{};
        digest(index, bound, StoredCell{StoredCell::Blob, 0, 0, blob.constData(), int(blob.size())});
    }
    // Its bytes are the caller's, gone by the time the row is digested.
    keep(index, StoredCell{StoredCell::Blob, 0, 0, nullptr, -1});
}

// Unlike a blob, the key is not copied at binding: SQLite reads the caller's bytes when the
// statement runs. They must stay unchanged until the parameter is bound again or the statement is
// reset or finalized. No term is made for it.
void Statement::bindKey(int index, const QByteArray& key) {
    if (m_stmt) sqlite3_bind_blob(m_stmt, index, key.constData(), int(key.size()), SQLITE_STATIC);
    if (index >= 1) parameter(index).bound = Bound{};
    keep(index, StoredCell{StoredCell::Blob, 0, 0, nullptr, -1});
}

void Statement::bindNull(int index) {
    bindNumber(index, StoredCell{}, 0, [&] { sqlite3_bind_null(m_stmt, index); });
}

// Only an invalid variant becomes null; one holding a null QString is bound as an empty text.
// Types not named here, unsigned 64-bit integers among them, go in as text.
void Statement::bindValue(int index, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        bindNull(index);
        break;
    case QMetaType::Bool:
        bind(index, value.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        bind(index, value.toLongLong());
        break;
    case QMetaType::Double:
        bind(index, value.toDouble());
        break;
    case QMetaType::QByteArray:
        bind(index, value.toByteArray());
        break;
    default:
        bind(index, value.toString());
        break;
    }
}

// False means either the end of the rows or a failure; m_failed tells them apart. The noted cells
// are forgotten first, because a step makes the library's pointers to them invalid.
bool Statement::next() {
    forgetRow();
    if (!m_stmt || refusedText()) return false;
    if (stopped()) return false;
    const int rc = m_bounded ? stepBounded() : sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        m_failed = true;
        if (m_db) m_db->setLibraryError(QString::fromUtf8(sqlite3_errmsg(m_db->handle())), rc);
    }
    return false;
}

bool Statement::stopped() {
    // A statement that has begun giving rows is let through, so this check stops one only before
    // its first step.
    if (!m_db || !m_db->stopRequested() || sqlite3_stmt_busy(m_stmt)) return false;
    m_failed = true;
    m_db->setInterrupted();
    return true;
}

// Call this before the first step, as the count of rows starts at zero. It does nothing outside a
// transaction: stepBounded may reset and read again, and only within one do the rows it counted
// stay in view. The lowered limit holds for the whole connection until unboundRows.
void Statement::boundRows() {
    if (!m_stmt || m_bounded || !m_db || sqlite3_get_autocommit(m_db->handle())) return;
    m_ownLimit = sqlite3_limit(m_db->handle(), SQLITE_LIMIT_LENGTH, RowBound);
    m_bounded = true;
    m_rowsGiven = 0;
}

void Statement::unboundRows() {
    if (!m_bounded) return;
    m_bounded = false;
    if (m_db && m_db->handle()) sqlite3_limit(m_db->handle(), SQLITE_LIMIT_LENGTH, m_ownLimit);
}

int Statement::stepBounded() {
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_TOOBIG) {
        // A row past the bound: read again with the connection's own limit, up to it.
        unboundRows();
        sqlite3_reset(m_stmt);
        rc = SQLITE_ROW;
        // The rows already given are stepped over and the large one is returned. With two given, n
        // runs from 0 to 2, three steps, and the third row is the answer. Later steps go straight
        // to the library, the bound being gone.
        for (qint64 n = 0; n <= m_rowsGiven && rc == SQLITE_ROW; ++n)
            rc = sqlite3_step(m_stmt);
        return rc;
    }
    if (rc == SQLITE_ROW) ++m_rowsGiven;
    return rc;
}

// One step, then a reset: a row the statement returns counts as success and is dropped. The
// bindings survive, so a caller need bind only what changes for the next run.
bool Statement::run() {
    forgetRow();
    if (!m_stmt || refusedText()) return false;
    // A statement that writes one row runs straight through the library's machine, where
    // the watch's look comes only at a loop: the turn comes between two of them too.
    if (m_db) m_db->turnBetweenStatements();
    // Looked at after the turn, so that a stop asked for during it is seen before anything is
    // written.
    if (stopped()) return false;
    if (const QString fault = Database::faultFor(sqlite3_sql(m_stmt)); !fault.isEmpty()) {
        m_failed = true;
        if (m_db) m_db->setError(fault, SQLITE_ERROR);
        return false;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        sqlite3_reset(m_stmt);
        ++m_runs;
        return true;
    }
    m_failed = true;
    // The message is taken before the reset, while it is still that of the failed step.
    if (m_db) m_db->setLibraryError(QString::fromUtf8(sqlite3_errmsg(m_db->handle())), rc);
    sqlite3_reset(m_stmt);
    return false;
}

void Statement::reset() {
    forgetRow();
    m_refusedText.clear();
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    // This must go with the clearing above. Were a value still noted as bound, binding the same
    // one again would be skipped and the statement would run with null in its place.
    for (Parameter& p : m_params)
        p.bound = Bound{};
}

int Statement::columnCount() const {
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString Statement::columnName(int column) const {
    return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, column)) : QString();
}

namespace {
sqlite3_value* asValue(void* cell) {
    return static_cast<sqlite3_value*>(cell);
}

StoredCell storedOf(sqlite3_value* v) {
    StoredCell stored;
    fillStored(v, stored);
    return stored;
}
} // namespace

void* Statement::askCell(int column) const {
    sqlite3_value* value = sqlite3_column_value(m_stmt, column);
    // The pointer is noted for the present row only. The mask has one bit a column, so
    // CachedColumns must not pass 32; columns beyond it are asked of the library each time.
    if (column >= 0 && column < CachedColumns) {
        m_cells[std::size_t(column)] = value;
        m_cellsAsked |= 1u << column;
    }
    return value;
}

bool Statement::isNull(int column) const {
    return type(column) == SQLITE_NULL;
}

QString Statement::text(int column) const {
    int bytes = 0;
    const char* t = utf8(column, &bytes);
    return t ? utf8Text(t, bytes) : QString();
}

const char* Statement::utf8(int column, int* bytes) const {
    *bytes = 0;
    if (!m_stmt) return nullptr;
    auto* v = asValue(cell(column));
    // The text is asked for before its size: the first call may convert the cell to UTF-8, and the
    // second then counts the converted bytes. The pointer serves only while the row does.
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (t) *bytes = sqlite3_value_bytes(v);
    return t;
}

// SQLite converts a cell of another type: null gives 0 and the text "12abc" gives 12. A caller
// that must tell these from a stored number asks for the type first.
qint64 Statement::integer(int column) const {
    return m_stmt ? sqlite3_value_int64(asValue(cell(column))) : 0;
}

double Statement::real(int column) const {
    return m_stmt ? sqlite3_value_double(asValue(cell(column))) : 0.0;
}

QByteArray Statement::blob(int column) const {
    if (!m_stmt) return {};
    auto* v = asValue(cell(column));
    const void* b = sqlite3_value_blob(v);
    // The copy outlives the row. An empty blob and a null both come out empty, as the library
    // gives no pointer for either.
    return b ? QByteArray(static_cast<const char*>(b), sqlite3_value_bytes(v)) : QByteArray();
}

int Statement::type(int column) const {
    return m_stmt ? sqlite3_value_type(asValue(cell(column))) : SQLITE_NULL;
}

StoredCell Statement::storedCell(int column) const {
    return m_stmt ? storedOf(asValue(cell(column))) : StoredCell();
}

void Statement::storedCells(StoredCell* cells, int count) const {
    for (int c = 0; c < count; ++c) {
        if (m_stmt)
            fillStored(sqlite3_column_value(m_stmt, c), cells[c]);
        else
            cells[c] = StoredCell();
    }
}

// A text's bytes are those bound, not a copy, so the cell is good only until the parameter is
// bound again. A blob comes back with no bytes and a size of -1.
StoredCell Statement::boundCell(int index) const {
    return index >= 1 && std::size_t(index) <= m_bound.size() ? m_bound[std::size_t(index - 1)]
                                                              : StoredCell{};
}

int Statement::oversizedColumn() const {
    // While the bound holds, a row with a larger cell would have failed its step, so the columns
    // are not looked through.
    if (!m_stmt || m_bounded) return -1;
    const int columns = sqlite3_column_count(m_stmt);
    for (int c = 0; c < columns; ++c) {
        // Asked of a text or a blob only: the size of a number would turn it into text.
        auto* v = asValue(cell(c));
        const int type = sqlite3_value_type(v);
        if ((type == SQLITE_TEXT || type == SQLITE_BLOB) && sqlite3_value_bytes(v) > LargestCellBytes)
            return c;
    }
    return -1;
}

QString Statement::oversizedText(int column) const {
    return tooLarge(m_stmt ? sqlite3_value_bytes(asValue(cell(column))) : 0);
}
