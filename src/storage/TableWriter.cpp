// The book's tables written inside a save's transaction, row by row or whole.

#include "storage/TableWriter.h"

#include "book/Book.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "book/Products.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "storage/CellReaders.h"
#include "storage/Database.h"
#include "storage/FailureTexts.h"
#include "storage/FileCheck.h"
#include "storage/FileFacts.h"
#include "storage/FileRows.h"
#include "storage/RowPlan.h"
#include "storage/SchemaCheck.h"
#include "storage/Schema.h"
#include "storage/Security.h"
#include "storage/TablesAside.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <sqlcipher/sqlite3.h>
#include <utility>
#include <vector>

using namespace bookfile;

namespace storage {

namespace {
// The affinities of the table's columns as the file declares them, when it has the
// table's columns in their order and no others; empty otherwise.
QList<Affinity> affinities(Database& db, const schema::Table& t) {
    if (db.prepare(t.selectAllStatement()).columnCount() != t.columnCount()) return {};
    QString quoted = t.nameText();
    quoted.replace(u'"', QStringLiteral("\"\""));
    Statement info = db.prepare(QStringLiteral("pragma table_info(\"%1\")").arg(quoted));
    const QStringList names = t.columnNames();
    QList<Affinity> columns;
    while (info.next()) {
        if (columns.size() >= names.size() || !textEq(info.text(1), names.at(columns.size()))) return {};
        columns.append(affinityOf(info.text(2)));
    }
    return columns.size() == t.columnCount() && !info.failed() ? columns : QList<Affinity>();
}

QString describeUndated(const ListModel& list, int r, const QStringList& cells) {
    const Journal* journal = qobject_cast<const Journal*>(&list);
    const QString name = !journal                     ? QStringLiteral("payroll")
                         : journal->name() == u"Cash" ? QStringLiteral("bank")
                                                      : journal->name();
    return QStringLiteral("Row %1 of the %2 journal (date \"%3\", %4 \"%5\", ref \"%6\") has no date "
                          "that can be read.")
        .arg(r + 1)
        .arg(name, cells.value(0), journal ? QStringLiteral("description") : QStringLiteral("name"),
             cells.value(1), cells.value(2));
}

// The last statement's failure for the user; SQLite's own words for one without words of
// the user's, after the table it wrote (`t`) when there was one. `path`: the file the
// writing is for.
QString tableFailure(const Database& db, const QString& path, const schema::Table* t) {
    const QString said = writeFailure(db, path);
    return t && said == db.lastError() ? t->nameText() + QStringLiteral(": ") + said : said;
}

// The rows the save holds of the journals the price list is counted from.
ItemRows heldItemRows(const Book& b) {
    return {b.Sales->heldTypedRows(), b.Purchases->heldTypedRows(), b.Retail->heldTypedRows()};
}

// The stored text of a date, made once for each day: a book's rows share a few thousand
// days, found by their distance from the first day asked for. A day far from those (a
// date centuries away) is kept aside.
class DayTexts {
  public:
    const QString& of(qint64 day) {
        if (m_texts.empty()) m_first = day;
        const qint64 at = day - m_first;
        if (at >= 0 && at < qint64(m_texts.size())) {
            QString& text = m_texts[std::size_t(at)];
            if (text.isNull()) text = isoDate(QDate::fromJulianDay(day));
            return text;
        }
        constexpr qint64 DaysAtHand = 1 << 16;
        const qint64 first = std::min(m_first, day);
        const qint64 last = std::max(m_first + qint64(m_texts.size()), day + 1);
        if (last - first > DaysAtHand) {
            auto it = m_far.constFind(day);
            if (it == m_far.constEnd()) it = m_far.insert(day, isoDate(QDate::fromJulianDay(day)));
            return *it;
        }
        // The table grows by a year or more at a time on the side the day lies; the texts
        // move with their characters where they are.
        constexpr qint64 Year = 366;
        const qint64 newFirst = day < m_first ? std::max(last - DaysAtHand, first - Year) : m_first;
        const qint64 newLast = day < m_first ? last : std::min(newFirst + DaysAtHand, last + Year);
        std::vector<QString> texts(std::size_t(newLast - newFirst));
        for (std::size_t k = 0; k < m_texts.size(); ++k)
            texts[std::size_t(m_first - newFirst) + k] = std::move(m_texts[k]);
        m_texts = std::move(texts);
        m_first = newFirst;
        return of(day);
    }

  private:
    std::vector<QString> m_texts;
    qint64 m_first = 0;
    QHash<qint64, QString> m_far;
};

// The rows' texts in order, as two digests of 64 bits from seeds of their own: lists
// a book counts are told apart as surely as by a cryptographic hash, which took an
// eighth of a save after a sort (a few hundred steps for each short text).
QByteArray productsDigest(const QVector<ProductRow>& rows) {
    quint64 first = 0x243f6a8885a308d3ULL;
    quint64 second = 0x13198a2e03707344ULL;
    for (const ProductRow& row : rows)
        for (const QString* text : {&row.description, &row.price, &row.cost, &row.sold, &row.pchs,
                                    &row.incAcct, &row.purchAcct}) {
            const char* bytes = reinterpret_cast<const char*>(text->constData());
            const int size = int(text->size() * qsizetype(sizeof(QChar)));
            first = rowdigest::mixed(first + rowdigest::bytesDigest(bytes, size, first));
            second = rowdigest::mixed(second ^ rowdigest::bytesDigest(bytes, size, ~second));
        }
    QByteArray digest(2 * int(sizeof(quint64)), Qt::Uninitialized);
    std::memcpy(digest.data(), &first, sizeof first);
    std::memcpy(digest.data() + sizeof first, &second, sizeof second);
    return digest;
}

// An amount beyond the book's range is refused, never written as another number or as
// an empty cell.
// `shown` makes the amount's text for the message only: a journal row has none at hand.
template <class Shown>
double checkedAmount(Money value, const Shown& shown, const schema::Table& t, qsizetype row) {
    if (!value.isValid())
        throw WriteError{QStringLiteral("Row %1 of the %2 table holds the amount \"%3\", beyond the largest "
                                        "the book holds (%4).")
                             .arg(row + 1)
                             .arg(t.nameText(), shown(), largestAmountText())};
    return value.toDouble();
}
double cellAmount(const QString& cell, const schema::Table& t, qsizetype row) {
    return checkedAmount(
        readAmount(cell), [&] { return cell; }, t, row);
}

// Row `r` of a journal (`rows`, those the save holds) bound into the columns of its table
// `t` from 1. A row whose date does not read stops the save (the whole transaction is
// dropped).
// `at`: the parameters before the row's first (another row's, bound into the same
// statement).
void bindJournalRow(Statement& s, const Journal& journal, const schema::Table& t, std::span<const TypedRow> rows,
                    std::size_t r, DayTexts& days, int at = 0) {
    // A sort moves the rows, not their texts: the characters of a sorted journal's rows
    // lie where the rows were made, in the old order, each a wait on memory when its row
    // is bound. They are asked for a few rows ahead (kept here, in the loop: the compiler
    // drops prefetches of a helper of their own).
    constexpr std::size_t Ahead = 8;
    if (r + Ahead < rows.size()) {
        const TypedRow& later = rows[r + Ahead];
        __builtin_prefetch(later.description.constData());
        __builtin_prefetch(later.ref.constData());
        __builtin_prefetch(later.account.constData());
    }
    const TypedRow& row = rows[r];
    const qint64 day = row.readDay();
    if (day == TypedRow::NoDay)
        throw WriteError{describeUndated(journal, int(r), {row.text(0), row.text(1), row.text(2)})};
    s.bind(at + 1, days.of(day));
    s.bind(at + 2, row.description);
    s.bind(at + 3, row.ref);
    s.bind(at + 4, row.account);
    for (const int c : {Journal::Debit, Journal::Credit})
        s.bind(at + c + 1, checkedAmount(
                          row.amount(c), [&] { return row.text(c); }, t, qsizetype(r)));
    s.bind(at + 7, journal.keepsChecks() && row.checked);
    s.bind(at + 8, row.jnl);
    s.bind(at + 9, row.title);
    const QString none;
    auto more = [&](int k) -> const QString& { return k - 9 < row.more().size() ? row.more().at(k - 9) : none; };
    // A folio or invoice line's taxable mark is a word, not an amount: kept as written,
    // so the line re-opens taxed after the book is saved.
    const QString& taxable = more(Journal::Taxable);
    if (textEq(taxable, u"Tx"))
        s.bind(at + 10, taxable);
    else
        s.bind(at + 10, taxable.isEmpty() ? 0.0 : cellAmount(taxable, t, qsizetype(r)));
    const int last = journal.isSales() ? 13 : 12;
    for (int k = Journal::Memo; k <= last; ++k)
        s.bind(at + k + 1, more(k));
}

// How the rows written several at once (insertRows) take their rowids.
enum class Rowids {
    // Bound after each row's columns: RowidStep apart from RowidStep, as the book records
    // a journal's rows written whole.
    Stepped,
    // The library's: each the next after the table's largest, so that those of one
    // statement follow each other up to the last, which the connection tells.
    Given,
};

// Writes the rows 0 to `rows` of the table `t` of `db`, each bound by `bind(s, r, at)`
// into its columns from the parameter `at` + 1. Rows go in several at once: each run of
// the library's machine has a cost of its own (its cursor and record made and let go,
// with the library built to take each from the system's allocator), a third of the
// writing of one row into memory. The rows of one run share the texts the statement
// keeps, so more of them cost no more room; a run of 32 rows binds 480 parameters at
// most, under the library's 999. The last few go one by one.
// With `digest`, the rows' digest from the values bound, as a reading of the file would
// make it; nullopt where a value cannot be told as stored, or the file's table is not
// of the program's columns. `stopped()` is asked before each statement: the rest is left
// to the caller, `written` the rows written so far. False when a statement failed (the
// connection's last error says why).
template <class Bind, class Stopped>
bool insertRows(Database& db, const schema::Table& t, std::size_t rows, Rowids rowids, const Bind& bind,
                const Stopped& stopped, std::optional<TableDigest>* digest, qint64* written) {
    constexpr int RowsAtOnce = 32;
    *written = 0;
    const QList<Affinity> declared = digest ? affinities(db, t) : QList<Affinity>();
    if (digest) {
        digest->reset();
        if (!declared.isEmpty()) digest->emplace();
    }
    const bool bindsRowid = rowids == Rowids::Stepped;
    const int each = t.columnCount() + (bindsRowid ? 1 : 0);
    auto prepared = [&](int count, Statement* s) {
        *s = db.prepare(bindsRowid ? t.insertWithRowidStatement(count) : t.insertStatement({}, count));
        if (!declared.isEmpty()) s->digestBound(declared, each);
        return s->isValid();
    };
    // The statement of one row is made first and always: a table the file cannot take is
    // refused even with no rows to write.
    Statement one;
    Statement several;
    if (!prepared(1, &one) || (rows >= std::size_t(RowsAtOnce) && !prepared(RowsAtOnce, &several)))
        return false;
    std::size_t r = 0;
    while (r < rows) {
        if (stopped()) return true;
        const int count = rows - r >= std::size_t(RowsAtOnce) ? RowsAtOnce : 1;
        Statement& insert = count == 1 ? one : several;
        for (int k = 0; k < count; ++k) {
            insert.nameRow(qint64(r) + k + 1);
            bind(insert, r + std::size_t(k), k * each);
            if (bindsRowid) insert.bind(k * each + each, qint64(r + std::size_t(k) + 1) * RowidStep);
        }
        if (!insert.run()) return false;
        if (digest && *digest) {
            const qint64 last = bindsRowid ? 0 : qint64(sqlite3_last_insert_rowid(db.handle()));
            for (int k = 0; k < count && *digest; ++k) {
                const qint64 rowid =
                    bindsRowid ? qint64(r + std::size_t(k) + 1) * RowidStep : last - (count - 1 - k);
                if (const std::optional<quint64> row = insert.boundDigest(rowid, k * each + 1))
                    (*digest)->add(*row);
                else
                    digest->reset();
            }
        }
        r += std::size_t(count);
        *written += count;
    }
    return true;
}

// The rows of a table written whole each time they changed: the values bound, row by row.
using StoredRows = QList<QVariantList>;

StoredRows stored(const QStringList& values) {
    StoredRows rows;
    rows.reserve(values.size());
    for (const QString& v : values)
        rows.append(QVariantList{v});
    return rows;
}

StoredRows queue(const QString& layout, const QStringList& queue) {
    return stored(QStringList{layout} + queue.mid(1));
}

QStringList taxes(const Book& b) {
    QStringList taxes = b.Taxes;
    taxes.resize(Book::TaxSlots - 1);
    return taxes;
}

StoredRows queries(const Book& b) {
    StoredRows rows;
    for (const QString& q : std::as_const(b.queryArray))
        // The field, and the range of a query kept with one: the reader joins the
        // columns with a TAB again, and an older book's field stands alone.
        rows.append(QVariantList{field(q, 1), q.section(u'\t', 1)});
    return rows;
}

StoredRows employees(const Book& b) {
    const schema::Table& t = schema::table(u"Employees");
    StoredRows rows;
    for (const ListRow& row : b.employees->rows()) {
        QVariantList values;
        for (int c = 0; c < t.columnCount(); ++c)
            values.append(row.cells.value(c));
        rows.append(std::move(values));
    }
    return rows;
}

StoredRows chart(const Book& b) {
    StoredRows rows;
    for (const ListRow& row : b.chart->rows()) {
        // An empty budget stays empty, so the chart reads back as it was.
        const QString budget = row.cells.value(3);
        rows.append(QVariantList{row.cells.value(0), row.cells.value(1), qint64(row.checked ? 1 : 0),
                                 budget.isEmpty() ? QVariant() : QVariant(readNumber(budget))});
    }
    return rows;
}

} // namespace

TakenValues takeValues(const Book& b, const QString& windowSettings) {
    // Everything but the rows of the journals and of the payroll is taken before the
    // first row is written: the writing hands the event loop turns, and what runs in one
    // must not put into the file half of a change (a queue's item without its check, a
    // chart without the account a row was posted to). A few rows each.
    TakenValues taken;
    taken.tables = {
        {QStringLiteral("ChecksToPrint"), queue(b.checkLayout, b.checkList)},
        {QStringLiteral("PayrollToPrint"), queue(b.paycheckLayout, b.paycheckList)},
        {QStringLiteral("Entity"), stored({b.entityData})},
        {QStringLiteral("EntityLogo"), stored(b.LogoFile.isEmpty() ? QStringList() : QStringList{b.LogoFile})},
        {QStringLiteral("AccountChart"), chart(b)},
        {QStringLiteral("PayrollPrefs"), stored(b.PayPrefs.isEmpty() ? QStringList() : QStringList{b.PayPrefs})},
        {QStringLiteral("PayrollTaxes"), stored(taxes(b))},
        {QStringLiteral("Employees"), employees(b)},
        {QStringLiteral("PayrollAccounts"), stored({b.PayExpAccts, b.PayAccruals})},
        {QStringLiteral("InvoiceAccounts"),
         stored(b.InvoiceAccts.isEmpty() ? QStringList() : QStringList{b.InvoiceAccts})},
        {QStringLiteral("PurchaseAccounts"),
         stored(b.PurchaseAccts.isEmpty() ? QStringList() : QStringList{b.PurchaseAccts})},
        {QStringLiteral("SalesTaxes"), stored(b.SalesTaxRates)},
        {QStringLiteral("WindowSettings"), stored({windowSettings})},
        {QStringLiteral("JobList"), stored(b.JobList.mid(1))},
        {QStringLiteral("Queries"), queries(b)},
        {QStringLiteral("Unpaids"), stored(b.unpaidbills.mid(1))},
    };
    taken.productRows = b.productRowsRevision();
    return taken;
}

namespace {

// A table kept row by row no longer holds the rows the book took it to hold.
struct NotAsRecorded {};

class Writer {
  public:
    // `since`: what the file holds, when it is in the state the book last left it in;
    // null to write every table whole. The book's lists are held (SaveHold) while it
    // writes; the rest of the book it takes as it begins.
    // `before`: what the file holds (Database::contents), when it is in that state.
    Writer(Database& db, Book& book, const QString& windowSettings, const QString& password,
           const SavedFile* since, const Database::Contents* before, TablesAside* aside,
           const TakenValues* taken)
        : m_db(db), m_b(book), m_windowSettings(windowSettings), m_password(password), m_since(since),
          m_before(before), m_aside(aside), m_taken(taken) {}

    void writeBook() {
        // Taken by the save as it began where it was given (m_taken).
        TakenValues values = m_taken ? *m_taken : takeValues(m_b, m_windowSettings);
        takeProducts(values.productRows);
        auto writeValues = [&](QStringView table) {
            for (auto& [name, rows] : values.tables)
                if (name == table) writeWhole(table, std::move(rows));
        };

        dropForeignCode();

        // The tables in the order they are written, each by its step. With tables filled
        // aside, every other is written first, while they are filled, and those after it
        // as their fillings end.
        std::vector<std::pair<QString, std::function<void()>>> steps;
        auto journalStep = [&](Journal* journal) {
            steps.emplace_back(journal->name(), [this, journal] { writeJournal(*journal); });
        };
        auto valuesStep = [&](QStringView table) {
            steps.emplace_back(table.toString(), [&writeValues, table] { writeValues(table); });
        };
        journalStep(m_b.Cash);
        valuesStep(u"ChecksToPrint");
        valuesStep(u"PayrollToPrint");
        for (Journal* journal : {m_b.Folios, m_b.General, m_b.Purchases, m_b.Retail, m_b.Sales})
            journalStep(journal);
        for (QStringView table :
             {u"Entity", u"EntityLogo", u"AccountChart", u"PayrollPrefs", u"PayrollTaxes", u"Employees"})
            valuesStep(table);
        steps.emplace_back(QStringLiteral("Payroll"), [this] { writePayroll(); });
        for (QStringView table : {u"PayrollAccounts", u"InvoiceAccounts", u"PurchaseAccounts", u"SalesTaxes",
                                  u"WindowSettings", u"JobList", u"Queries", u"Unpaids"})
            valuesStep(table);
        steps.emplace_back(QStringLiteral("Security"), [this] { writeSecurity(); });
        steps.emplace_back(QStringLiteral("Descriptionary"), [this] {
            // Kept empty, but a file of the program always has it.
            const schema::Table& descriptionary = schema::table(u"Descriptionary");
            if (!columnsOf(descriptionary)) run(descriptionary.createStatement());
        });
        steps.emplace_back(QStringLiteral("PriceList"), [this] { writePriceList(); });

        QStringList aside;
        for (const auto& [table, write] : steps) {
            if (m_aside && m_aside->holds(table))
                aside.append(table);
            else
                write();
        }
        auto stepOf = [&](const QString& table) -> std::function<void()>& {
            for (auto& step : steps)
                if (step.first == table) return step.second;
            Q_UNREACHABLE();
        };
        // Each as its filling ends. A filling that failed sends the rest back into their
        // order: a refusal in two of them is told of the first written.
        while (!aside.isEmpty()) {
            const QString next = m_aside->nextEnded(aside);
            if (m_aside->failedFilling(next)) break;
            aside.removeOne(next);
            stepOf(next)();
        }
        for (const QString& table : std::as_const(aside))
            stepOf(table)();
    }

    Written& written() { return m_written; }
    // What the tables whose changes alone were written hold now, as contentsOf takes
    // them: what they held before, less the rows removed or changed, with the rows
    // changed or added as written. Every row of a table left out is read.
    const QHash<QString, TableDigest>& digests() const { return m_digests; }

  private:
    // The last statement's failure for the user; SQLite's own words for one without words
    // of the user's, after the table it wrote (`t`) when there was one.
    QString failure(const schema::Table* t = nullptr) const { return tableFailure(m_db, m_db.path(), t); }

    void run(const QString& sql) {
        if (!m_db.exec(sql)) throw WriteError{failure()};
    }

    // The program makes no triggers or views: any in the file came from elsewhere and
    // is left out of the saved book, before they could act on what is written.
    void dropForeignCode() {
        QStringList drops;
        if (!foreignCodeDrops(m_db, QString(), &drops)) throw WriteError{failure()};
        for (const QString& drop : std::as_const(drops))
            run(drop);
    }

    // The number of columns the file lists for the table; 0 when it has none.
    int columnsOf(const schema::Table& t) { return int(m_db.columns(t.nameText()).size()); }

    Statement prepared(const QString& sql) {
        Statement s = m_db.prepare(sql);
        if (!s.isValid()) throw WriteError{failure()};
        return s;
    }

    // Empties the table, or makes it anew in its current layout when the file has
    // another layout or none (or, for a table kept row by row, one whose rows have no
    // rowids): every row is written again from memory, so nothing is lost by the rebuild.
    Statement prepareTable(const schema::Table& t, bool byRowid = false) {
        const QStringList present = m_db.columns(t.nameText());
        const bool same = byRowid ? rowidLayout(m_db, t.nameText()) : t.isLayoutOf(present);
        if (same) {
            run(t.deleteStatement());
        } else {
            if (!present.isEmpty()) run(t.dropStatement());
            run(t.createStatement());
        }
        return prepared(byRowid ? t.insertWithRowidStatement() : t.insertStatement());
    }

    void runRow(Statement& s, const schema::Table& t) {
        if (!s.run()) throw WriteError{failure(&t)};
    }

    // A table written whole when its rows are not those the file holds.
    void writeWhole(QStringView table, StoredRows rows) {
        const schema::Table& t = schema::table(table);
        const QString name = t.nameText();
        if (!m_since || !m_since->tables.contains(name) ||
            !sameStoredValues(m_since->tables.value(name), rows)) {
            Statement insert = prepareTable(t);
            for (const QVariantList& row : std::as_const(rows)) {
                for (qsizetype c = 0; c < row.size(); ++c)
                    insert.bindValue(int(c + 1), row.at(c));
                runRow(insert, t);
                yieldToEvents();
            }
        } else {
            keepDigest(name);
        }
        m_written.saved.tables.insert(name, std::move(rows));
    }

    // A table the writing leaves as it was holds what it held before.
    void keepDigest(const QString& table) {
        if (m_before && m_before->sums.contains(table))
            m_digests.insert(table, TableDigest{m_before->rows.value(table), m_before->sums.value(table)});
    }

    // The verifier is salted anew each time it is made, and made slowly on purpose: one
    // the file keeps under the key it has stays.
    void writeSecurity() {
        if (m_password.isEmpty()) {
            writeWhole(u"Security", stored({QString()}));
            return;
        }
        m_written.saved.verifier = true;
        if (m_since && m_since->verifier && m_db.key() == security::passwordKey(m_password)) {
            keepDigest(QStringLiteral("Security"));
            return;
        }
        const schema::Table& t = schema::table(u"Security");
        Statement insert = prepareTable(t);
        insert.bind(1, security::makeVerifier(m_password));
        runRow(insert, t);
    }

    // Counted afresh from the item rows whenever they changed since the file's price
    // list was counted: counted as the writing begins, from the rows it writes. A book
    // that put its statistics aside (one just read, or a year's book of the close) keeps
    // them aside: counted for the file alone, they would stay beside its rows after it
    // (17 MB at 1,000,000 rows) for a price list nobody may show.
    void takeProducts(quint64 productRows) {
        SavedFile& saved = m_written.saved;
        saved.priceList = true;
        saved.productRows = productRows;
        m_productsWritten = m_since && m_since->priceList && m_since->productRows == saved.productRows;
        if (m_productsWritten) {
            saved.priceListRows = m_since->priceListRows;
            return;
        }
        // Counted aside, it is asked for as it is written, the last table.
        if (m_aside && m_aside->holds(QStringLiteral("PriceList"))) return;
        m_products = m_b.productsKept() ? m_b.countedProducts().rows() : tallyProducts(m_b).rows();
        saved.priceListRows = productsDigest(m_products);
        // The item rows put in another order count the same list again, most often: the
        // file's stays as it is.
        m_productsWritten = m_since && m_since->priceList && !m_since->priceListRows.isEmpty() &&
                            m_since->priceListRows == saved.priceListRows;
    }
    void writePriceList() {
        const schema::Table& priceList = schema::table(u"PriceList");
        if (m_productsWritten) {
            keepDigest(priceList.nameText());
            return;
        }
        if (columnsOf(priceList)) run(priceList.dropStatement());
        run(priceList.createStatement());
        const TablesAside::Filled* aside = m_aside ? m_aside->filled(priceList.nameText()) : nullptr;
        // The list filled aside moved into the file: true when it went whole.
        auto movedWhole = [&](qint64 lastRowid) {
            switch (m_aside->moveInto(priceList, lastRowid)) {
            case TablesAside::Moved::Whole:
                if (aside->digest) m_digests.insert(priceList.nameText(), *aside->digest);
                return true;
            case TablesAside::Moved::NotWhole:
                return false;
            case TablesAside::Moved::Failed:
                break;
            }
            throw WriteError{failure(&priceList)};
        };
        if (aside && aside->lastRowid != 0) {
            // Taken from the file the book came from, counted there from the item rows as
            // they stand.
            if (movedWhole(aside->lastRowid)) {
                m_written.saved.priceListRows = aside->productsDigest;
                return;
            }
            aside = nullptr;
        }
        if (aside) {
            m_products = aside->products;
            m_written.saved.priceListRows = aside->productsDigest;
        } else if (m_aside && m_aside->holds(priceList.nameText())) {
            // Not filled (the save's end came first), or taken from the file but not moved
            // whole: counted here, from the rows held.
            m_products = tallyProducts(heldItemRows(m_b)).rows();
            m_written.saved.priceListRows = productsDigest(m_products);
        }
        if (aside && aside->rows == m_products.size() && movedWhole(aside->rows)) return;
        QString error;
        TableDigest digest;
        if (!insertProducts(m_db, m_products, &error, &digest)) throw WriteError{failure(&priceList)};
        if (digest.rows == m_products.size()) m_digests.insert(priceList.nameText(), digest);
    }

    // A table kept row by row: the rows removed, changed and added since the file last
    // held the list, or the whole list when the file holds nothing of it that can be
    // changed in place (a new file, a list in another order, no room for new rows). Each
    // row's values go into the table's columns from 1 through `bind`.
    template <class Bind>
    // The rows, their marks and the revision are those the list was held with: asked
    // for again after every turn of the event loop, as a change in one puts them apart.
    void writeRows(const schema::Table& t, ListModel& list, std::size_t rows, const Bind& bind) {
        Written::Rows done{&list, list.heldRevision(), true, {}};
        RowPlan plan = m_since ? planRows(list.heldFileRows(), rows) : RowPlan{};
        if (!plan.whole) {
            try {
                // What the table holds, kept up to date row by row when it is known.
                std::optional<TableDigest> digest;
                if (m_before && m_before->sums.contains(t.nameText()))
                    digest =
                        TableDigest{m_before->rows.value(t.nameText()), m_before->sums.value(t.nameText())};
                writeChanges(t, list, plan, bind, digest ? &*digest : nullptr);
                if (digest && digest->rows == qint64(rows)) m_digests.insert(t.nameText(), *digest);
                done.whole = false;
                done.placed = std::move(plan.inserts);
            } catch (const NotAsRecorded&) {
                // Written whole below, which leaves out what was written of it so far.
            }
        }
        bool kept = false;
        if (done.whole && moveAside(t, rows, &kept)) {
            // Each row where the file the book was read from held it: the book's marks stay.
            if (kept) done.whole = false;
        } else if (done.whole) {
            Statement insert = prepareTable(t, true);
            const int rowidAt = t.columnCount() + 1;
            // The table's digest from the values bound, as a reading of the file would
            // make it, where each of them is stored as it can be told here.
            const QList<Affinity> declared = affinities(m_db, t);
            std::optional<TableDigest> digest;
            if (!declared.isEmpty()) {
                digest.emplace();
                insert.digestBound(declared);
            }
            for (std::size_t r = 0; r < rows; ++r) {
                bind(insert, r);
                const qint64 rowid = qint64(r + 1) * RowidStep;
                insert.bind(rowidAt, rowid);
                runRow(insert, t);
                if (digest) {
                    const std::optional<quint64> row = insert.boundDigest(rowid);
                    if (row)
                        digest->add(*row);
                    else
                        digest.reset();
                }
                yieldToEvents();
            }
            if (digest) m_digests.insert(t.nameText(), *digest);
        }
        m_written.rows.push_back(std::move(done));
    }

    // The table written whole from what was filled for it aside, when it was. `kept`:
    // whether its rows keep the rowids the book records of them (taken from the file with
    // them, FileRows), rather than standing RowidStep apart.
    bool moveAside(const schema::Table& t, std::size_t rows, bool* kept) {
        const TablesAside::Filled* filled = m_aside ? m_aside->filled(t.nameText()) : nullptr;
        if (!filled || filled->rows != qint64(rows)) return false;
        prepareTable(t, true);
        *kept = filled->lastRowid != 0;
        switch (m_aside->moveInto(t, *kept ? filled->lastRowid : qint64(rows) * RowidStep)) {
        case TablesAside::Moved::Whole:
            break;
        case TablesAside::Moved::NotWhole:
            return false;
        case TablesAside::Moved::Failed:
            throw WriteError{failure(&t)};
        }
        if (filled->digest) m_digests.insert(t.nameText(), *filled->digest);
        return true;
    }

    template <class Bind>
    void writeChanges(const schema::Table& t, const ListModel& list, const RowPlan& plan, const Bind& bind,
                      TableDigest* digest) {
        const int rowidAt = t.columnCount() + 1;
        // One row each, or the file is not the one the book was read from.
        auto runOne = [&](Statement& s) {
            runRow(s, t);
            if (m_db.changes() != 1) throw NotAsRecorded{};
        };
        // The row at `rowid` as the file holds it, into the table's digest or out of it.
        Statement stored;
        if (digest) stored = prepared(t.selectAllStatement() + QStringLiteral(" where rowid = ?1"));
        auto account = [&](qint64 rowid, bool added) {
            if (!digest) return;
            stored.bind(1, rowid);
            if (!stored.next()) {
                if (stored.failed()) throw WriteError{failure(&t)};
                throw NotAsRecorded{};
            }
            const quint64 row = rowDigest(stored, stored.columnCount(), rowid);
            stored.reset();
            if (added)
                digest->add(row);
            else
                digest->remove(row);
        };
        // A row written goes in from the values bound, where each can be told as stored.
        const QList<Affinity> declared = digest ? affinities(m_db, t) : QList<Affinity>();
        auto written = [&](const Statement& s, qint64 rowid) {
            if (!digest) return;
            const std::optional<quint64> row = declared.isEmpty() ? std::nullopt : s.boundDigest(rowid);
            if (row)
                digest->add(*row);
            else
                account(rowid, true);
        };
        // The held marks are asked for again after each row: a change the list takes
        // while the save yields gives the save a copy of its own.
        if (!list.heldFileRows().removed().empty()) {
            Statement remove = prepared(t.deleteByRowidStatement());
            for (std::size_t k = 0; k < list.heldFileRows().removed().size(); ++k) {
                const qint64 rowid = list.heldFileRows().removed()[k];
                account(rowid, false);
                remove.bind(1, rowid);
                runOne(remove);
            }
        }
        if (!plan.updates.empty()) {
            Statement update = prepared(t.updateByRowidStatement());
            if (!declared.isEmpty()) update.digestBound(declared);
            for (const std::size_t r : plan.updates) {
                const qint64 rowid = list.heldFileRows().rowid(r);
                account(rowid, false);
                update.nameRow(qint64(r + 1));
                bind(update, r);
                update.bind(rowidAt, rowid);
                runOne(update);
                written(update, rowid);
                yieldToEvents();
            }
        }
        if (!plan.inserts.empty()) {
            Statement insert = prepared(t.insertWithRowidStatement());
            if (!declared.isEmpty()) insert.digestBound(declared);
            for (const auto& [r, rowid] : plan.inserts) {
                insert.nameRow(qint64(r + 1));
                bind(insert, r);
                insert.bind(rowidAt, rowid);
                // A rowid the file holds already.
                if (!insert.run()) {
                    if ((m_db.lastErrorCode() & 0xff) == SQLITE_CONSTRAINT) throw NotAsRecorded{};
                    throw WriteError{failure(&t)};
                }
                written(insert, rowid);
                yieldToEvents();
            }
        }
    }

    void writeJournal(Journal& journal) {
        const schema::Table& t = schema::table(journal.name());
        writeRows(t, journal, journal.heldTypedRows().size(), [&](Statement& s, std::size_t r) {
            bindJournalRow(s, journal, t, journal.heldTypedRows(), r, m_days);
        });
    }

    void writePayroll() {
        const schema::Table& t = schema::table(u"Payroll");
        static const QList<int> texts{1, 2, 3, 20, 22, 25};
        ListModel& payroll = *m_b.PayJnl;
        writeRows(t, payroll, std::size_t(payroll.heldRows().size()), [&](Statement& s, std::size_t r) {
            const qsizetype row = qsizetype(r);
            const QStringList& cells = payroll.heldRows().at(row).cells;
            for (int k = 0; k < 26; ++k) {
                const QString c = cells.value(k);
                if (k == 0) {
                    s.bind(1, isoDate(parseDate(c)));
                } else if (k == 12) {
                    const QDate end = parseDate(c);
                    if (end.isValid())
                        s.bind(13, isoDate(end));
                    else
                        s.bindNull(13);
                } else if (texts.contains(k)) {
                    s.bind(k + 1, c);
                } else {
                    s.bind(k + 1, cellAmount(c, t, row));
                }
            }
        });
    }

    Database& m_db;
    Book& m_b;
    // Kept, not referred to: the caller's may change while the writing yields.
    const QString m_windowSettings;
    const QString m_password;
    const SavedFile* m_since;
    bool m_productsWritten = false;
    QVector<ProductRow> m_products;
    const Database::Contents* m_before;
    TablesAside* m_aside;
    const TakenValues* m_taken;
    Written m_written;
    DayTexts m_days;
    QHash<QString, TableDigest> m_digests;
};

} // namespace

QStringList tablesWorthFillingAside(const Book& book) {
    // A journal of fewer rows is written before its thread would be under way; one alone
    // gains nothing from its own thread.
    constexpr std::size_t FewRows = 4096;
    std::vector<const Journal*> large;
    for (const Journal* journal : {book.Cash, book.Folios, book.General, book.Purchases, book.Retail, book.Sales})
        if (journal->heldTypedRows().size() >= FewRows) large.push_back(journal);
    if (large.size() < 2) return {};
    // Counted and written beside them, the price list of a book of many rows, filled
    // first: counted from every item row, it takes as long as a large journal, and
    // longer than any in a book of a few hundred thousand rows.
    QStringList tables{QStringLiteral("PriceList")};
    // Then the largest first, so that the last to end is a short one: the file's
    // connection moves each as it ends.
    std::stable_sort(large.begin(), large.end(), [](const Journal* a, const Journal* b) {
        return a->heldTypedRows().size() > b->heldTypedRows().size();
    });
    for (const Journal* journal : large)
        tables.append(journal->name());
    return tables;
}

void fillTablesAside(TablesAside& aside, Book& book, const Database& file, const FileRows* fromFile) {
    // The rows each thread reads are taken here, on the thread of the lists: while the
    // save holds them they stay where they lie, whatever the event loop's turns change
    // meanwhile (the list then goes on with a copy). The rows as they lie, that is, not
    // the journal's list of them, which a change empties.
    struct Source {
        const Journal* journal = nullptr;
        std::span<const TypedRow> rows;
    };
    struct Sources {
        QHash<QString, Source> journals;
        // The price list, counted from the item rows where the book keeps no count of its
        // own (one it keeps is asked for here: the book counts it again when it must).
        std::optional<QVector<ProductRow>> kept;
        ItemRows itemRows;
    };
    auto sources = std::make_shared<Sources>();
    for (const Journal* journal : book.journals())
        if (aside.holds(journal->name()))
            sources->journals.insert(journal->name(), Source{journal, journal->heldTypedRows()});
    if (book.productsKept()) sources->kept = book.countedProducts().rows();
    sources->itemRows = heldItemRows(book);
    aside.start([sources, &file, fromFile](Database& part, const schema::Table& t,
                                           const std::atomic<bool>& stop) {
        // Told as a failure of the file's own writing would be.
        auto refused = [&] { return WriteError{tableFailure(part, file.path(), &t)}; };
        if (t.nameText() == u"PriceList") {
            // The file's own, counted from the item rows as they stand.
            if (fromFile && fromFile->holds(t.nameText()))
                if (std::optional<TablesAside::Filled> copied = fromFile->copyInto(part, t, stop, file)) {
                    if (copied->rows > 0) return *copied;
                    // Part of the copy was written: counted after all.
                    if (!part.exec(t.deleteStatement(QStringLiteral("main.")))) throw refused();
                }
            TablesAside::Filled filled;
            filled.products = sources->kept ? *sources->kept : tallyProducts(sources->itemRows).rows();
            filled.productsDigest = productsDigest(filled.products);
            QString error;
            TableDigest digest;
            if (!insertProducts(part, filled.products, &error, &digest)) throw refused();
            filled.rows = filled.products.size();
            if (digest.rows == filled.rows) filled.digest = digest;
            return filled;
        }
        const Source source = sources->journals.value(t.nameText());
        TablesAside::Filled filled;
        if (!source.journal) return filled;
        // Rows the file the book came from holds as they are go from record to record.
        if (fromFile && fromFile->holds(t.nameText()))
            if (std::optional<TablesAside::Filled> copied = fromFile->copyInto(part, t, stop, file))
                return *copied;
        DayTexts days;
        const std::span<const TypedRow> rows = source.rows;
        auto bind = [&](Statement& s, std::size_t r, int at) {
            bindJournalRow(s, *source.journal, t, rows, r, days, at);
        };
        // Stopped, the rest is left to the save, which stops.
        auto stopped = [&] { return stop || file.stopRequested(); };
        if (!insertRows(part, t, rows.size(), Rowids::Stepped, bind, stopped, &filled.digest, &filled.rows))
            throw refused();
        return filled;
    });
}

void writeTables(Database& db, Book& book, const QString& windowSettings, const QString& password,
                 const SavedFile* since, const Database::Contents* before, Written* written,
                 QHash<QString, TableDigest>* digests, TablesAside* aside, const TakenValues* taken) {
    Writer writer(db, book, windowSettings, password, since, before, aside, taken);
    writer.writeBook();
    *digests = writer.digests();
    *written = std::move(writer.written());
}

void takeWritten(Book& book, Written& written, const QByteArray& state) {
    for (Written::Rows& rows : written.rows) {
        RowMarks& marks = rows.list->fileRows();
        if (rows.list->revision() != rows.revision || state.isEmpty()) {
            marks.reordered();
        } else if (rows.whole) {
            std::vector<qint64> rowids(std::size_t(rows.list->rowCount()));
            for (std::size_t r = 0; r < rowids.size(); ++r)
                rowids[r] = qint64(r + 1) * RowidStep;
            marks.settle(std::move(rowids));
        } else {
            marks.saved(rows.placed);
        }
    }
    written.saved.state = state;
    book.savedFile = state.isEmpty() ? SavedFile() : std::move(written.saved);
}

QString describeUndated(const ListModel& list, int r) {
    return describeUndated(list, r, {list.cell(r, 0), list.cell(r, 1), list.cell(r, 2)});
}

bool insertProducts(Database& db, const QVector<ProductRow>& rows, QString* error, TableDigest* digest) {
    const schema::Table& t = schema::table(u"PriceList");
    auto bind = [&](Statement& s, std::size_t r, int at) {
        const ProductRow& row = rows[qsizetype(r)];
        s.bind(at + 1, row.description);
        s.bind(at + 2, row.price);
        s.bind(at + 3, row.cost);
        s.bind(at + 4, row.sold);
        s.bind(at + 5, row.pchs);
        s.bind(at + 6, row.incAcct);
        s.bind(at + 7, row.purchAcct);
    };
    // Into an empty table: the rows take the rowids from 1 in their order, as the file's
    // connection moves them when they were filled aside.
    std::optional<TableDigest> digested;
    qint64 written = 0;
    auto stopped = [] { return false; };
    if (!insertRows(db, t, std::size_t(rows.size()), Rowids::Given, bind, stopped,
                    digest ? &digested : nullptr, &written)) {
        if (error) *error = db.lastError();
        return false;
    }
    // Told as not known (-1 rows) where a value cannot be told as stored.
    if (digest) *digest = digested ? *digested : TableDigest{-1, 0};
    return true;
}

} // namespace storage
