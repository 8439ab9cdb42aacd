#include "storage/FileCheck.h"

#include "book/Cores.h"
#include "storage/BookFile.h"
#include "storage/FileFacts.h"
#include "storage/Schema.h"
#include "storage/TypedRowReader.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>
#include <sqlcipher/sqlite3.h>
#include <thread>
#include <vector>

namespace storage {

using namespace bookfile;

namespace {
// The values of the row `s` stands on, type and bytes, into the digest.
void addRow(QCryptographicHash& digest, const Statement& s) {
    for (int c = 0; c < s.columnCount(); ++c) {
        int bytes = 0;
        const char* text = s.utf8(c, &bytes);
        const qint32 head[2] = {qint32(s.type(c)), qint32(bytes)};
        digest.addData(QByteArrayView(reinterpret_cast<const char*>(head), sizeof head));
        if (text) digest.addData(QByteArrayView(text, bytes));
    }
}

template <class T> void addValue(QCryptographicHash& digest, const T& value) {
    digest.addData(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
}

} // namespace

quint64 rowdigest::bytesDigest(const char* bytes, int size, quint64 seed) {
    quint64 h = seed ^ (quint64(size) * 0xd6e8feb86659fd93ULL);
    int i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, 8);
        h = rowdigest::wordStep(h, word);
    }
    if (const int left = size - i; left > 0) {
        // The last one to seven bytes, as two reads that may overlap: together they hold
        // every one of them.
        quint64 word = 0;
        if (left >= 4) {
            quint32 first, last;
            std::memcpy(&first, bytes + i, 4);
            std::memcpy(&last, bytes + size - 4, 4);
            word = quint64(first) << 32 | last;
        } else {
            word = quint64(quint8(bytes[i])) << 16 | quint64(quint8(bytes[i + left / 2])) << 8 |
                   quint8(bytes[size - 1]);
        }
        h = rowdigest::wordStep(h, word);
    }
    return rowdigest::mixed(h);
}

// SQLite's rules, in their order, on the declared type's name.
Affinity affinityOf(QStringView declared) {
    auto has = [&](const char* word) {
        return declared.contains(QLatin1StringView(word), Qt::CaseInsensitive);
    };
    if (has("INT")) return Affinity::Integer;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return Affinity::Text;
    if (has("BLOB") || declared.trimmed().isEmpty()) return Affinity::None;
    if (has("REAL") || has("FLOA") || has("DOUB")) return Affinity::Real;
    return Affinity::Numeric;
}

namespace {

// Whether the library surely keeps the text as text in a column of numbers: a number's
// text is at most spaces, a sign, digits with a point and an exponent with its sign, then
// spaces. A text with any other character, or with a sign after a digit or a point (a
// date, "2024-04-01"), is none; nor is an empty one. Any other is not known here.
bool surelyText(const StoredCell& text) {
    if (text.size == 0) return true;
    char before = ' ';
    for (int i = 0; i < text.size; ++i) {
        const char c = text.bytes[i];
        const bool digit = c >= '0' && c <= '9';
        if (c == '+' || c == '-') {
            if ((before >= '0' && before <= '9') || before == '.') return true;
        } else if (!digit && c != '.' && c != 'e' && c != 'E' && !std::strchr(" \t\n\v\f\r", c)) {
            return true;
        }
        before = c;
    }
    return false;
}

// An integral real kept as an integer, as a column of numbers does with it: only well
// inside the integers' range, where the library's own bounds are not in question.
bool integral(double value, qint64* integer) {
    if (!(std::fabs(value) < 4e18) || value != std::trunc(value)) return false;
    *integer = qint64(value);
    return true;
}
} // namespace

bool storedForm(Affinity affinity, const StoredCell& bound, StoredCell* stored) {
    *stored = bound;
    switch (bound.type) {
    case StoredCell::Null:
        return true;
    case StoredCell::Blob:
        // Bytes are kept as given in any column.
        return bound.size >= 0;
    default:
        break;
    }
    switch (affinity) {
    case Affinity::None:
        return true;
    case Affinity::Text:
        return bound.type == StoredCell::Text;
    case Affinity::Real:
        if (bound.type == StoredCell::Text) return surelyText(bound);
        // Kept as an integer where it is one, and given back as a real: a negative zero
        // comes back as zero.
        *stored = StoredCell{StoredCell::Real, 0,
                             bound.type == StoredCell::Integer ? double(bound.integer) : bound.real + 0.0};
        return true;
    case Affinity::Numeric:
    case Affinity::Integer:
        if (bound.type == StoredCell::Text) return surelyText(bound);
        if (bound.type == StoredCell::Real) {
            qint64 integer = 0;
            if (integral(bound.real, &integer)) {
                *stored = StoredCell{StoredCell::Integer, integer};
            } else if (std::fabs(bound.real) >= 4e18 && std::isfinite(bound.real)) {
                return false;
            }
        }
        return true;
    }
    return false;
}

namespace {
RowDigest rowTerms(const Statement& row, int columns, qint64 rowid) {
    RowDigest digest(rowid);
    // The first columns asked of the library in one pass, as most tables have no more.
    constexpr int Batched = 8;
    StoredCell cells[Batched];
    const int batched = std::min(columns, Batched);
    row.storedCells(cells, batched);
    for (int c = 0; c < batched; ++c)
        digest.add(cells[c]);
    for (int c = batched; c < columns; ++c)
        digest.add(row.storedCell(c));
    return digest;
}
} // namespace

quint64 rowDigest(const Statement& row, int columns, qint64 rowid) {
    return rowTerms(row, columns, rowid).value();
}

bool digestTable(Database& db, const schema::Table& t, TableDigest* table,
                 const std::function<void(qint64)>& rowsRead) {
    Statement rows = db.prepare(t.selectWithRowidsStatement());
    const bool withRowids = rows.isValid();
    if (!withRowids) rows = db.prepare(t.selectAllStatement());
    if (!rows.isValid()) return false;
    const int columns = rows.columnCount() - (withRowids ? 1 : 0);
    TableDigest found;
    while (rows.next()) {
        const qint64 rowid = withRowids ? rows.integer(columns) : found.rows + 1;
        found.add(rowDigest(rows, columns, rowid));
        if (rowsRead && found.rows % bookfile::RowsPerReport == 0) rowsRead(bookfile::RowsPerReport);
    }
    if (rows.failed()) return false;
    if (rowsRead) rowsRead(found.rows % bookfile::RowsPerReport);
    *table = found;
    return true;
}

namespace {
bool contentsRead(Database& db, const QSet<QString>& names, const QHash<QString, TableDigest>& known,
                  Database::Contents* contents, const std::function<void(qint64)>& rowsRead);

// The tables `wanted` of the file `db` holds, digested by a few threads at once, each
// through a reading connection of its own, into `digests`: those a thread could not read
// are left out, for `db` to read. `db` holds a read transaction meanwhile, so that no
// writer commits to the file: every connection reads the state `db` reads, and one whose
// file is not `db`'s reads nothing.
void digestAside(Database& db, const std::vector<const schema::Table*>& wanted,
                 QHash<QString, TableDigest>* digests) {
    const int threads = int(std::min<std::size_t>(wanted.size(), std::clamp(coresAvailable(), 1, 4)));
    Database::FileIdentity identity;
    if (threads < 2 || !db.openFileIdentity(&identity)) return;
    std::vector<std::optional<TableDigest>> found(wanted.size());
    std::atomic<std::size_t> next = 0;
    const QString path = db.path();
    const QByteArray key = db.keySpec();
    auto work = [&] {
        Database own;
        if (!own.openSameState(path, key, identity)) return;
        for (std::size_t k = next++; k < wanted.size(); k = next++) {
            TableDigest table;
            if (digestTable(own, *wanted[k], &table)) found[k] = table;
        }
        own.exec(QStringLiteral("COMMIT"));
    };
    std::vector<std::thread> running;
    for (int t = 1; t < threads; ++t)
        running.emplace_back(work);
    work();
    for (std::thread& t : running)
        t.join();
    for (std::size_t k = 0; k < wanted.size(); ++k)
        if (found[k]) digests->insert(wanted[k]->nameText(), *found[k]);
}
} // namespace

bool contentsOf(Database& db, const QHash<QString, TableDigest>& known, Database::Contents* contents,
                const std::function<void(qint64)>& rowsRead) {
    QSet<QString> names;
    if (!tableNames(db, &names)) return false;
    // Outside a transaction (whose changes no other connection sees) and where no one
    // hears of the rows read, the tables to read are read side by side, each by a
    // connection of its own: after a change of the password every row of the new file is
    // read, over a second at a million rows on one core.
    QHash<QString, TableDigest> given = known;
    bool held = false;
    if (!rowsRead && !db.inTransaction()) {
        std::vector<const schema::Table*> wanted;
        for (const schema::Table& t : schema::tables())
            if (names.contains(t.nameText().toLower()) && !known.contains(t.nameText())) wanted.push_back(&t);
        // The read that takes the transaction's lock comes first: without it a writer
        // could still commit before the other connections read.
        held = wanted.size() > 1 && db.exec(QStringLiteral("BEGIN"));
        if (held && db.readable()) digestAside(db, wanted, &given);
    }
    const bool read = contentsRead(db, names, given, contents, rowsRead);
    if (held) db.exec(QStringLiteral("COMMIT"));
    return read;
}

namespace {
bool contentsRead(Database& db, const QSet<QString>& names, const QHash<QString, TableDigest>& known,
                  Database::Contents* contents, const std::function<void(qint64)>& rowsRead) {
    Database::Contents found;
    QCryptographicHash digest(QCryptographicHash::Sha256);
    {
        Statement layout =
            db.prepare(QStringLiteral("select type, name, sql from sqlite_master order by type, name"));
        while (layout.isValid() && layout.next())
            addRow(digest, layout);
        if (!layout.isValid() || layout.failed()) return false;
    }
    for (const schema::Table& t : schema::tables()) {
        const QString name = t.nameText();
        if (!names.contains(name.toLower())) continue;
        TableDigest table;
        if (const auto given = known.constFind(name); given != known.cend())
            table = *given;
        else if (!digestTable(db, t, &table, rowsRead))
            return false;
        found.rows.insert(name, table.rows);
        found.sums.insert(name, table.sum);
        digest.addData(QByteArrayView(name.toUtf8()));
        addValue(digest, table.rows);
        addValue(digest, table.sum);
    }
    found.digest = digest.result();
    *contents = std::move(found);
    return true;
}
} // namespace

// One table as a copy of the file holds it, either way (CopyDigests).
struct CopyDigests::Copied {
    const schema::Table* table = nullptr;
    TableDigest kept{}, numbered{};
    qint64 first = 0, last = 0;
    bool withRowids = false;
    bool read = false;
};

struct CopyDigests::Reading {
    QString path;
    QByteArray key;
    Database::FileIdentity identity;
    // Holds the state every reading reads until digestsOf().
    Database held;
    std::vector<Copied> tables;
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> stop = false;
    std::vector<std::thread> threads;

    void readTable(Database& own, Copied& c) {
        Statement rows = own.prepare(c.table->selectWithRowidsStatement());
        c.withRowids = rows.isValid();
        if (!c.withRowids) rows = own.prepare(c.table->selectAllStatement());
        if (!rows.isValid()) return;
        const int columns = rows.columnCount() - (c.withRowids ? 1 : 0);
        TableDigest kept, numbered;
        qint64 first = 0, last = 0;
        while (rows.next()) {
            if ((kept.rows & 4095) == 0 && stop) return;
            const qint64 position = kept.rows + 1;
            const qint64 rowid = c.withRowids ? rows.integer(columns) : position;
            const RowDigest digest = rowTerms(rows, columns, rowid);
            kept.add(digest.value());
            numbered.add(rowid == position ? digest.value() : digest.valueUnder(rowid, position));
            if (position == 1) first = rowid;
            last = rowid;
        }
        if (rows.failed()) return;
        c.kept = kept;
        c.numbered = numbered;
        c.first = first;
        c.last = last;
        c.read = true;
    }
    void work() {
        Database own;
        if (!own.openSameState(path, key, identity)) return;
        for (std::size_t k = next++; k < tables.size() && !stop; k = next++)
            readTable(own, tables[k]);
        own.exec(QStringLiteral("COMMIT"));
    }
};

CopyDigests::CopyDigests(Database& db) {
    QSet<QString> names;
    if (!Database::threadsAllowed() || db.inTransaction() || !tableNames(db, &names)) return;
    auto r = std::make_unique<Reading>();
    r->path = db.path();
    r->key = db.keySpec();
    if (!db.openFileIdentity(&r->identity)) return;
    for (const schema::Table& t : schema::tables())
        if (names.contains(t.nameText().toLower())) r->tables.push_back({&t});
    // The state is taken while `db` holds it in a read transaction of its own, so that it
    // is the one `db` reads, then held by a connection of the reading's own.
    const bool began = db.exec(QStringLiteral("BEGIN"));
    const bool held = began && db.readable() && r->held.openSameState(r->path, r->key, r->identity);
    if (began) db.exec(QStringLiteral("COMMIT"));
    if (!held) return;
    const int threads = int(std::min<std::size_t>(r->tables.size(), std::clamp(coresAvailable(), 1, 4)));
    try {
        for (int t = 0; t < threads; ++t)
            r->threads.emplace_back([p = r.get()] { p->work(); });
    } catch (const std::system_error&) {
        // Fewer threads: those running read every table between them.
    }
    if (r->threads.empty()) return;
    m_reading = std::move(r);
}

CopyDigests::~CopyDigests() {
    if (!m_reading) return;
    m_reading->stop = true;
    for (std::thread& t : m_reading->threads)
        t.join();
}

QHash<QString, TableDigest> CopyDigests::digestsOf(Database& copy, const QString& schema) {
    QHash<QString, TableDigest> digests;
    if (!m_reading) return digests;
    for (std::thread& t : m_reading->threads)
        t.join();
    m_reading->threads.clear();
    for (const Copied& c : m_reading->tables) {
        if (!c.read) continue;
        const QString name = c.table->nameText();
        // Without rowids, rows by their place, which the copy keeps.
        if (!c.withRowids || c.kept.rows == 0) {
            digests.insert(name, c.kept);
            continue;
        }
        Statement ends = copy.prepare(QStringLiteral("select (select min(rowid) from %1.%2), "
                                                     "(select max(rowid) from %1.%2)")
                                          .arg(schema, name));
        if (!ends.isValid() || !ends.next() || ends.isNull(0) || ends.isNull(1)) continue;
        const qint64 first = ends.integer(0), last = ends.integer(1);
        // Rows from 1 to as many as the table has are its rowids both ways, where they
        // were so in the file.
        if (first == c.first && last == c.last)
            digests.insert(name, c.kept);
        else if (first == 1 && last == c.kept.rows)
            digests.insert(name, c.numbered);
    }
    m_reading->held.exec(QStringLiteral("COMMIT"));
    m_reading->held.close();
    m_reading.reset();
    return digests;
}

FileCheck checkFile(Database& db, const std::function<void(qint64)>& rowsRead) {
    FileCheck check;
    const QString path = db.path();
    db.settleAfterFailedWrite(false);
    if (!db.isOpen()) {
        check.why = QStringLiteral("it could not be opened again (%1)").arg(db.lastError());
        return check;
    }
    if (QFileInfo::exists(Database::journalOf(path))) {
        check.why = QStringLiteral("the change the failed step began could not be undone yet");
        return check;
    }
    QString finding;
    switch (quickCheck(db, &finding)) {
    case Soundness::Sound:
        break;
    case Soundness::Damaged:
        check.state = FileCheck::State::Damaged;
        check.why = QStringLiteral("SQLite's check found \"%1\"").arg(finding);
        return check;
    case Soundness::Unread:
        check.why = finding.isEmpty() ? QStringLiteral("it could not be read (%1)").arg(db.lastError())
                                      : QStringLiteral("the disk failed to read it");
        return check;
    }
    const Database::Contents& expected = db.contents();
    if (!expected.known()) {
        check.why = QStringLiteral("nothing was noted of what it held before");
        return check;
    }
    Database::Contents now;
    if (!contentsOf(db, {}, &now, rowsRead)) {
        check.why = QStringLiteral("it could not be read (%1)").arg(db.lastError());
        return check;
    }
    if (now == expected) {
        check.state = FileCheck::State::AsLastSaved;
        return check;
    }
    // The file is whole (SQLite's check passed it): rows other than those last saved are
    // another program's writing, not damage.
    check.state = FileCheck::State::ChangedElsewhere;
    for (const schema::Table& t : schema::tables()) {
        const QString name = t.nameText();
        if (now.rows.value(name, -1) != expected.rows.value(name, -1)) {
            check.why = QStringLiteral("its %1 table holds %2 rows, where it was last saved with %3")
                            .arg(name)
                            .arg(now.rows.value(name, 0))
                            .arg(expected.rows.value(name, 0));
            return check;
        }
    }
    for (const schema::Table& t : schema::tables()) {
        const QString name = t.nameText();
        if (now.sums.value(name) != expected.sums.value(name)) {
            check.why =
                QStringLiteral("its %1 table holds rows other than those it was last saved with").arg(name);
            return check;
        }
    }
    check.why = QStringLiteral("its tables hold rows other than those it was last saved with");
    return check;
}

} // namespace storage
