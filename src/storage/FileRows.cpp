// A whole book's journals taken from the file that holds their rows as they are.

#include "storage/FileRows.h"

#include "book/Book.h"
#include "book/RowMarks.h"
#include "storage/BookLock.h"
#include "storage/FileCheck.h"
#include "storage/RowPlan.h"
#include "storage/Schema.h"
#include "storage/StoredValue.h"
#include "storage/TableWriter.h"

#include <sqlcipher/sqlite3.h>

namespace storage {

namespace {

// The name a filling's database in memory is attached by to the connection that copies
// into it.
constexpr auto Attached = "aside";

// The digest of each row a copy writes, as a reading of the table would make it: the
// function the copy's select calls with each row's rowid and values, which gives back the
// rowid. Nothing else calls it: it is the filling connection's own.
struct Placing {
    TableDigest digest;
};

void placeRow(sqlite3_context* context, int count, sqlite3_value** values) {
    auto* placing = static_cast<Placing*>(sqlite3_user_data(context));
    if (count < 1) {
        sqlite3_result_error(context, "no rowid", -1);
        return;
    }
    const qint64 placed = sqlite3_value_int64(values[0]);
    RowDigest row(placed);
    for (int c = 1; c < count; ++c) {
        sqlite3_value* v = values[c];
        StoredCell cell;
        fillStored(v, cell);
        row.add(cell);
    }
    placing->digest.add(row.value());
    sqlite3_result_int64(context, placed);
}

// The copy's statements look at the stop as often as the binding of rows does.
struct CopyStop {
    const std::atomic<bool>* stop;
    const Database* file;
};

int stopCopy(void* data) {
    const auto* s = static_cast<const CopyStop*>(data);
    return (s->stop->load() || s->file->stopRequested()) ? 1 : 0;
}

// The table's definition as the schema `in` of `db` stores it; empty when it has none.
QString definition(Database& db, const QString& in, const schema::Table& t) {
    Statement s = db.prepare(
        QStringLiteral("select sql from %1.sqlite_master where type = 'table' and name = ?1").arg(in));
    s.bind(1, t.nameText());
    return s.isValid() && s.next() ? s.text(0) : QString();
}

// Whether the `rows` rows of a list (its marks `marks`) are the rows of its table in the
// file, all of them, unchanged and in the file's order.
bool unchangedInFile(const RowMarks& marks, std::size_t rows) {
    if (rows == 0 || marks.whole() || marks.size() != rows || !marks.removed().empty()) return false;
    for (std::size_t r = 0; r < rows; ++r)
        if (marks.rowid(r) == RowMarks::NotInFile || marks.altered(r)) return false;
    return true;
}

} // namespace

FileRows::FileRows(Database& source, const Book& book) {
    if (!source.isOpen() || !Database::threadsAllowed()) return;
    // A read of the file, held until the copies end: no other program commits to it.
    if (!source.inTransaction()) {
        if (!source.begin(false)) return;
        m_began = true;
    }
    m_source = &source;
    if (!source.readable() || source.fileChanged() || !leftAsSaved(source, book.savedFile) ||
        !source.openFileIdentity(&m_identity))
        return;
    m_path = source.path();
    // Only under SQLite's locks, which the book's read holds; and with a key made for the
    // file, which a connection of a filling's own takes without a derivation of its own.
    int flags = 0;
    booklock::sqliteName(m_path, &flags);
    m_key = security::SecretBytes(source.keySpec());
    if ((flags & SQLITE_OPEN_URI) || (!m_key.isEmpty() && !security::isDerivedKey(m_key.bytes()))) return;
    const Database::Contents& contents = source.contents();
    for (const Journal* journal : book.journals()) {
        const RowMarks& marks = journal->heldFileRows();
        const std::size_t rows = journal->heldTypedRows().size();
        if (!unchangedInFile(marks, rows)) continue;
        List list;
        list.rows = qint64(rows);
        list.lastRowid = marks.rowid(rows - 1);
        const QString table = schema::table(journal->name()).nameText();
        if (contents.known() && contents.sums.contains(table))
            list.digest = TableDigest{contents.rows.value(table), contents.sums.value(table)};
        m_lists.insert(table, list);
    }
    // The price list the file keeps, counted from the item rows as they stand now.
    const SavedFile& saved = book.savedFile;
    const QString prices = schema::table(u"PriceList").nameText();
    if (saved.priceList && saved.productRows == book.productRowsRevision() && contents.known() &&
        contents.sums.contains(prices) && contents.rows.value(prices) > 0) {
        List list;
        list.rows = contents.rows.value(prices);
        list.digest = TableDigest{list.rows, contents.sums.value(prices)};
        m_lists.insert(prices, list);
        m_priceListRows = saved.priceListRows;
    }
}

FileRows::~FileRows() {
    if (m_began && m_source->inTransaction()) m_source->rollback();
}

std::optional<TablesAside::Filled> FileRows::copyInto(Database& part, const schema::Table& t,
                                                      const std::atomic<bool>& stop,
                                                      const Database& file) const {
    const auto found = m_lists.constFind(t.nameText());
    if (found == m_lists.cend() || stop || file.stopRequested()) return std::nullopt;
    // A connection of the filling's own to the file, keyed as the book's is (its key's
    // page size set before a page is read, which an attached file could not have), that
    // attaches the filling's database in memory and copies into it. The filling's
    // transaction ends first: it holds the database in memory's lock.
    Database reader;
    if (!reader.open(m_path, false, m_key.bytes(), m_key.bytes()) || !part.exec(QStringLiteral("COMMIT")))
        return std::nullopt;
    CopyStop watch{&stop, &file};
    sqlite3_progress_handler(reader.handle(), 1000, stopCopy, &watch);
    TablesAside::Filled filled;
    bool attached = false;
    bool wrote = false;
    const bool done = copied(reader, part.path(), t, *found, &filled, &attached, &wrote);
    sqlite3_progress_handler(reader.handle(), 0, nullptr, nullptr);
    // Kept without a journal, the database in memory rolls nothing back: the transaction
    // ends as it is.
    if (reader.inTransaction()) reader.exec(QStringLiteral("COMMIT"));
    if (attached) reader.detach(QLatin1String(Attached));
    reader.close();
    if (!part.exec(QStringLiteral("BEGIN")))
        throw WriteError{t.nameText() + QStringLiteral(": ") + part.lastError()};
    if (done) return filled;
    // A copy that failed before it wrote leaves the table to the book's rows; one that
    // wrote part of it leaves it to the file's connection, which writes it row by row
    // (a filling of no rows is not moved).
    if (!wrote) return std::nullopt;
    return TablesAside::Filled{};
}

bool FileRows::copied(Database& reader, const QString& memory, const schema::Table& t, const List& list,
                      TablesAside::Filled* filled, bool* attached, bool* wrote) const {
    const QString in = QLatin1String(Attached);
    // The file the book's connection checked, in the state it checked (which its read
    // keeps), with the table made as the new file's is.
    Database::FileIdentity identity;
    if (!reader.exec(QStringLiteral("BEGIN")) || !reader.readable() || !reader.openFileIdentity(&identity) ||
        !(identity == m_identity))
        return false;
    reader.exec(QStringLiteral("COMMIT"));
    if (!reader.attachShared(memory, in)) return false;
    *attached = true;
    const QString made = definition(reader, in, t);
    if (made.isEmpty() || definition(reader, QStringLiteral("main"), t) != made) return false;
    if (!reader.exec(QStringLiteral("BEGIN")) || !reader.openFileIdentity(&identity) ||
        !(identity == m_identity))
        return false;
    // The rowid of the last row, where the book records none: the file's own, its rows as
    // many as the book's connection counted.
    qint64 lastRowid = list.lastRowid;
    if (lastRowid == 0) {
        Statement count =
            reader.prepare(QStringLiteral("select count(*), max(rowid) from main.") + t.nameText());
        if (!count.isValid() || !count.next() || count.integer(0) != list.rows || count.isNull(1))
            return false;
        lastRowid = count.integer(1);
    }

    const qint64 rows = list.rows;
    const QString columns = t.columnNames().join(u',');
    // Copied record by record as it is where the book's connection knows the table's
    // digest; otherwise each row is digested as it goes.
    Placing placing;
    const bool digested = !list.digest || list.digest->rows != rows;
    if (digested && sqlite3_create_function_v2(reader.handle(), "aside_row", -1, SQLITE_UTF8, &placing,
                                               placeRow, nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // Every row of the file's table, each under its own rowid: the list's rows.
    const QString copy =
        QStringLiteral("insert into %4.%1 (%2,rowid) select %2,%3 from main.%1")
            .arg(t.nameText(), columns,
                 digested ? QStringLiteral("aside_row(rowid,%1)").arg(columns) : QStringLiteral("rowid"), in);
    *wrote = true;
    if (!reader.exec(copy) || qint64(sqlite3_changes(reader.handle())) != rows) return false;
    // The last row is the list's last.
    Statement last = reader.prepare(QStringLiteral("select max(rowid) from %1.%2").arg(in, t.nameText()));
    if (!last.isValid() || !last.next() || last.integer(0) != lastRowid) return false;
    last.reset();
    if (!reader.exec(QStringLiteral("COMMIT"))) return false;
    filled->rows = rows;
    filled->digest = digested ? placing.digest : *list.digest;
    if (digested && placing.digest.rows != rows) filled->digest.reset();
    filled->lastRowid = lastRowid;
    if (t.nameText() == u"PriceList") filled->productsDigest = m_priceListRows;
    return true;
}

} // namespace storage
