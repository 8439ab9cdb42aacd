#include "book/Journal.h"

#include "book/DateText.h"
#include "book/ItemDescription.h"
#include "book/KeyedSort.h"
#include "book/Names.h"
#include "book/PackedKeys.h"
#include "book/Text.h"
#include "book/Yield.h"

#include <QHash>
#include <array>

ListModel::ListModel(const QStringList& headings, int checkColumn, QObject* parent)
    : QAbstractTableModel(parent), m_headings(headings), m_checkColumn(checkColumn) {
    // Every change a view hears of, whichever model function made it, moves the
    // revision on and is marked for the save.
    connect(this, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                ++m_revision;
                if (from.isValid() && to.isValid() && from.row() <= to.row())
                    m_fileRows.altered(std::size_t(from.row()), std::size_t(to.row()));
                else
                    m_fileRows.reordered();
            });
    connect(this, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        ++m_revision;
        m_fileRows.inserted(std::size_t(first), std::size_t(last - first + 1));
    });
    connect(this, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        ++m_revision;
        m_fileRows.erased(std::size_t(first), std::size_t(last - first + 1));
    });
    auto reordered = [this] {
        ++m_revision;
        m_fileRows.reordered();
    };
    connect(this, &QAbstractItemModel::rowsMoved, this, reordered);
    connect(this, &QAbstractItemModel::modelReset, this, reordered);
    connect(this, &QAbstractItemModel::layoutChanged, this, reordered);
    // Rows added, removed, moved or replaced are announced before they change; a cell or
    // a check mark is not, and its writers keep what a save holds themselves.
    auto keep = [this] { keepHeld(); };
    connect(this, &QAbstractItemModel::rowsAboutToBeInserted, this, keep);
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, keep);
    connect(this, &QAbstractItemModel::rowsAboutToBeMoved, this, keep);
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, keep);
    connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, keep);
}

void ListModel::holdForSave() {
    ++m_held.depth;
}

void ListModel::releaseSave() {
    if (m_held.depth == 0 || --m_held.depth > 0) return;
    if (m_held.kept) dropHeldRows();
    m_held = Held();
}

void ListModel::keepHeld() {
    if (m_held.depth == 0 || m_held.kept) return;
    m_held.kept = true;
    m_held.revision = m_revision;
    m_held.fileRows = m_fileRows;
    keepHeldRows();
}

void ListModel::keepHeldRows() {
    // Shared, not copied, until one side changes.
    m_held.rows = m_rows;
}

void ListModel::dropHeldRows() {}

const RowMarks& ListModel::heldFileRows() const {
    return m_held.kept ? m_held.fileRows : m_fileRows;
}

quint64 ListModel::heldRevision() const {
    return m_held.kept ? m_held.revision : m_revision;
}

const QVector<ListRow>& ListModel::heldRows() const {
    return m_held.kept ? m_held.rows : m_rows;
}

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_headings.size());
}

void ListModel::setHeadings(const QStringList& headings) {
    // The rows stay as they are in the file: only the views start again.
    RowMarks rows = m_fileRows;
    beginResetModel();
    m_headings = headings;
    endResetModel();
    m_fileRows = std::move(rows);
}

QString ListModel::cell(int r, int c) const {
    const QStringList& cells = m_rows.at(r).cells;
    return c < cells.size() ? cells.at(c) : QString();
}

void ListModel::writeCell(int r, int c, const QString& text) {
    QStringList& cells = m_rows[r].cells;
    while (cells.size() <= c)
        cells.append(QString());
    cells[c] = text;
}

void ListModel::setCell(int r, int c, const QString& text) {
    keepHeld();
    writeCell(r, c, text);
    const QModelIndex i = index(r, c);
    Q_EMIT dataChanged(i, i, {Qt::DisplayRole});
}

void ListModel::setCellInRows(const QVector<int>& rows, int c, const QString& text) {
    if (rows.isEmpty()) return;
    keepHeld();
    for (int r : rows)
        writeCell(r, c, text);
    Q_EMIT dataChanged(index(rows.first(), c), index(rows.last(), c), {Qt::DisplayRole});
}

void ListModel::setChecked(int r, bool on) {
    if (m_rows[r].checked == on) return;
    keepHeld();
    m_rows[r].checked = on;
    if (m_checkColumn >= 0) {
        const QModelIndex i = index(r, m_checkColumn);
        Q_EMIT dataChanged(i, i, {Qt::CheckStateRole});
    }
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) return shownText(cell(index.row(), index.column()));
    if (role == Qt::EditRole) return cell(index.row(), index.column());
    if (role == Qt::CheckStateRole && index.column() == m_checkColumn)
        return checked(index.row()) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole) {
        if (m_rightAligned.contains(index.column())) return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    if (role == Qt::CheckStateRole && index.column() == m_checkColumn) {
        setChecked(index.row(), value.toInt() == Qt::Checked);
        Q_EMIT checkToggled(index.row());
        return true;
    }
    return false;
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headings.size())
        return m_headings.at(section);
    return {};
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == m_checkColumn) f |= Qt::ItemIsUserCheckable;
    return f;
}

void ListModel::appendRow(ListRow row) {
    const int r = int(m_rows.size());
    beginInsertRows({}, r, r);
    m_rows.append(std::move(row));
    endInsertRows();
}

void ListModel::appendRows(QVector<ListRow> rows) {
    if (rows.isEmpty()) return;
    const int r = int(m_rows.size());
    beginInsertRows({}, r, r + int(rows.size()) - 1);
    // Into an empty list the rows come as they are, not moved one by one into new room: a
    // long listing fills its window at once.
    if (m_rows.isEmpty())
        m_rows = std::move(rows);
    else
        m_rows.append(std::move(rows));
    endInsertRows();
}

void ListModel::insertRowAt(int r, ListRow row) {
    beginInsertRows({}, r, r);
    m_rows.insert(r, std::move(row));
    endInsertRows();
}

void ListModel::removeRowAt(int r) {
    beginRemoveRows({}, r, r);
    m_rows.removeAt(r);
    endRemoveRows();
}

void ListModel::removeRowsFrom(int first) {
    first = std::max(first, 0);
    if (first >= m_rows.size()) return;
    beginRemoveRows({}, first, int(m_rows.size()) - 1);
    m_rows.resize(first);
    endRemoveRows();
}

void ListModel::replaceAll(QVector<ListRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ListModel::rewriteRows(QVector<ListRow> rows) {
    if (rows.size() != m_rows.size()) {
        replaceAll(std::move(rows));
        return;
    }
    keepHeld();
    m_rows = std::move(rows);
    // Another order of the rows: their table is written whole.
    m_fileRows.reordered();
    if (!m_rows.isEmpty()) Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, columnCount() - 1));
}

void ListModel::clear() {
    replaceAll({});
}

ListRow ListModel::padded(ListRow row) const {
    while (row.cells.size() < columnCount())
        row.cells.append(QString());
    return row;
}

// ------------------------------------------------------------------ journals

QStringList journalHeadings(const QString& listName) {
    if (listName == u"Sales")
        return {"Date",  "Description", "Ref",          "Acct",   "Debit",     "Credit", "Jnl",
                "Title", "Seconds",     "TaxableSales", "Jobref", "FolioDate", "Street", "City"};
    QStringList h{"Date",  "Description", "Ref",     "Acct", "Debit",  "Credit", "Jnl",
                  "Title", "Seconds",     "Taxable", "Memo", "Street", "City"};
    if (listName == u"Cash") {
        h[4] = QStringLiteral("Checks");
        h[5] = QStringLiteral("Deposits");
    }
    return h;
}

// ------------------------------------------------------------------ typed rows

namespace {
enum Cell { Date, Description, Ref, Acct, Debit, Credit, Jnl, Title, Seconds, More };

QString secondsText(qint64 seconds) {
    return seconds == TypedRow::NoSeconds ? QString() : QString::number(seconds).rightJustified(13, u'0');
}

int keptIndex(TypedRow::Kept k) {
    switch (k) {
    case TypedRow::KeptDate:
        return 0;
    case TypedRow::KeptDebit:
        return 1;
    case TypedRow::KeptCredit:
        return 2;
    case TypedRow::KeptSeconds:
        break;
    }
    return 3;
}
} // namespace

QString TypedRow::text(int c) const {
    auto keptOr = [&](Kept k, auto make) -> QString {
        return (kept & k) ? keptText().at(keptIndex(k)) : make();
    };
    switch (c) {
    case Date:
        return keptOr(KeptDate,
                      [&] { return day == NoDay ? QString() : shortDate(QDate::fromJulianDay(day)); });
    case Description:
        return description;
    case Ref:
        return ref;
    case Acct:
        return account;
    case Debit:
        return keptOr(KeptDebit, [&] { return journalAmount(debit); });
    case Credit:
        return keptOr(KeptCredit, [&] { return journalAmount(credit); });
    case Jnl:
        return jnl;
    case Title:
        return title;
    case Seconds:
        return keptOr(KeptSeconds, [&] { return secondsText(seconds); });
    default:
        return c > Seconds ? more().value(c - More) : QString();
    }
}

bool TypedRow::sameText(const TypedRow& other, int c) const {
    auto typed = [&](Kept k) { return !(kept & k) && !(other.kept & k); };
    switch (c) {
    case Date:
        return typed(KeptDate) && day == other.day;
    case Description:
        return description == other.description;
    case Ref:
        return ref == other.ref;
    case Acct:
        return account == other.account;
    case Debit:
        return typed(KeptDebit) && debit == other.debit;
    case Credit:
        return typed(KeptCredit) && credit == other.credit;
    case Jnl:
        return jnl == other.jnl;
    case Title:
        return title == other.title;
    case Seconds:
        return typed(KeptSeconds) && seconds == other.seconds;
    default:
        return false;
    }
}

void TypedRow::setText(int c, const QString& text) {
    // Keeps the text itself when its value would not give it back.
    auto keep = [&](Kept k, bool readsBack) {
        if (readsBack) {
            kept &= quint8(~k);
            // Asked of the shared texts first, so that a copy's own are not made only
            // to be emptied.
            if (kept == 0 && !keptText().isEmpty()) {
                extra().kept.clear();
                dropEmptyExtra();
            }
            return;
        }
        QStringList& texts = extra().kept;
        if (texts.isEmpty()) texts.resize(4);
        texts[keptIndex(k)] = text;
        kept |= k;
    };
    switch (c) {
    case Date: {
        const QDate d = parseDate(text);
        day = d.isValid() ? d.toJulianDay() : NoDay;
        keep(KeptDate, shortDate(d) == text);
        return;
    }
    case Description:
        description = text;
        return;
    case Ref:
        ref = text;
        return;
    case Acct:
        account = text;
        return;
    case Debit:
    case Credit: {
        Money& m = c == Debit ? debit : credit;
        m = readAmount(text);
        const bool back = m.isValid() && journalAmount(m) == text;
        if (!back) m = Money();
        keep(c == Debit ? KeptDebit : KeptCredit, back);
        return;
    }
    case Jnl:
        jnl = text;
        return;
    case Title:
        title = text;
        return;
    case Seconds: {
        bool ok = !text.isEmpty();
        const qint64 v = ok ? text.toLongLong(&ok) : NoSeconds;
        seconds = ok ? v : NoSeconds;
        keep(KeptSeconds, text.isEmpty() || (ok && secondsText(v) == text));
        return;
    }
    default: {
        if (c < More) return;
        const qsizetype at = c - More;
        if (at >= more().size() && text.isEmpty()) return;
        QStringList& cells = moreToWrite();
        if (cells.size() <= at) cells.resize(at + 1);
        cells[at] = text;
        return;
    }
    }
}

qint64 TypedRow::readDay() const {
    if (!(kept & KeptDate)) return day;
    const QDate d = parseDate(keptText().at(0));
    return d.isValid() ? d.toJulianDay() : NoDay;
}

Money TypedRow::amount(int c) const {
    const Kept k = c == Debit ? KeptDebit : KeptCredit;
    if (kept & k) return readAmount(keptText().at(keptIndex(k)));
    return c == Debit ? debit : credit;
}

bool TypedRow::amountEmpty(int c) const {
    const Kept k = c == Debit ? KeptDebit : KeptCredit;
    if (kept & k) return keptText().at(keptIndex(k)).isEmpty();
    return (c == Debit ? debit : credit).isZero();
}

bool TypedRow::keepsOnlyAPercent() const {
    // Most rows carry an amount: the description is read only for a row without one.
    return amount(Debit).isZero() && amount(Credit).isZero() &&
           ::keepsOnlyAPercent(description, Money(), Money());
}

TypedRow::Extra& TypedRow::extra() {
    if (!m_extra) m_extra = new Extra;
    return *m_extra;
}

void TypedRow::dropEmptyExtra() {
    if (m_extra && m_extra->more.isEmpty() && m_extra->kept.isEmpty()) m_extra.reset();
}

const QStringList& TypedRow::noTexts() {
    static const QStringList none;
    return none;
}

TypedRow TypedRow::fromCells(const QStringList& cells, bool checked) {
    TypedRow row;
    row.checked = checked;
    for (int c = 0; c < cells.size(); ++c)
        row.setText(c, cells.at(c));
    return row;
}

namespace {
// fromLine for a line given to share its texts with the row (`Line` a const line) or to
// give them to it (a line to move from).
template <class Line> TypedRow typedRowOf(Line&& line, bool sales) {
    // The texts' reading gives the values back exactly where the texts are written in the
    // lists' own forms: a date of four-digit year, an amount within the book's range, the
    // Seconds key of a day. Anything else takes the way through the texts.
    auto plainYear = [](const QDate& d) { return d.year() >= 1000 && d.year() <= 9999; };
    if (line.moment.isValid() || (line.date.isValid() && !plainYear(line.date)) || !line.debit.isValid() ||
        !line.credit.isValid())
        return TypedRow::fromCells(line.cells(sales), line.cleared);
    // Netted as cells() nets them, then rounded to the cent as the amount cells are.
    const auto [d, k] = line.nettedAmounts();
    TypedRow row;
    row.checked = line.cleared;
    if (line.date.isValid()) {
        row.day = line.date.toJulianDay();
        row.seconds = row.day * 86400;
    }
    row.debit = d.rounded(2);
    row.credit = k.rounded(2);
    row.description = std::forward<Line>(line).description;
    row.ref = std::forward<Line>(line).ref;
    row.account = std::forward<Line>(line).account;
    row.jnl = std::forward<Line>(line).jnl;
    row.title = std::forward<Line>(line).title;
    // The cells from Taxable on, up to the last one that holds a text.
    const QString* more[] = {&line.taxable, &line.memo, sales ? &line.folioDate : &line.street,
                             sales ? &line.street : &line.city, sales ? &line.city : nullptr};
    qsizetype count = 0;
    for (qsizetype i = 0; i < qsizetype(std::size(more)); ++i)
        if (more[i] && !more[i]->isEmpty()) count = i + 1;
    if (count > 0) {
        QStringList& cells = row.moreToWrite();
        cells.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            cells.append(*more[i]);
    }
    return row;
}
} // namespace

TypedRow TypedRow::fromLine(const JournalLine& line, bool sales) {
    return typedRowOf(line, sales);
}

TypedRow TypedRow::fromLine(JournalLine&& line, bool sales) {
    return typedRowOf(std::move(line), sales);
}

QStringList TypedRow::cells(int cellCount) const {
    const int n = std::max(cellCount, int(More + more().size()));
    QStringList c;
    c.reserve(n);
    for (int k = 0; k < n; ++k)
        c.append(text(k));
    return c;
}

// ------------------------------------------------------------------ journal rows

int Journal::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_typed.size());
}

QVector<ListRow> Journal::rows() const {
    QVector<ListRow> out;
    out.reserve(qsizetype(m_typed.size()));
    for (const TypedRow& r : m_typed)
        out.append(ListRow{r.cells(cellCount()), r.checked});
    return out;
}

ListRow Journal::row(int r) const {
    const TypedRow& t = m_typed.at(std::size_t(r));
    return ListRow{t.cells(cellCount()), t.checked};
}

QString Journal::cell(int r, int c) const {
    return m_typed.at(std::size_t(r)).text(c);
}

bool Journal::sameCell(int r, int other, int c) const {
    return m_typed.at(std::size_t(r)).sameText(m_typed.at(std::size_t(other)), c);
}

void Journal::writeCell(int r, int c, const QString& text) {
    m_typed.at(std::size_t(r)).setText(c, text);
}

void Journal::keepHeldRows() {
    // The rows the save holds stay where they lie and the journal goes on with a copy:
    // threads of the save may be reading them (a whole book's tables filled side by side).
    m_heldTyped = std::move(m_typed);
    m_typed = *m_heldTyped;
}

void Journal::dropHeldRows() {
    m_heldTyped.reset();
}

void Journal::setChecked(int r, bool on) {
    if (m_typed.at(std::size_t(r)).checked == on) return;
    keepHeld();
    m_typed[std::size_t(r)].checked = on;
    if (checkColumn() >= 0) {
        const QModelIndex i = index(r, checkColumn());
        Q_EMIT dataChanged(i, i, {Qt::CheckStateRole});
    }
}

void Journal::appendRow(ListRow row) {
    const int r = rowCount();
    beginInsertRows({}, r, r);
    m_typed.push_back(TypedRow::fromCells(row.cells, row.checked));
    endInsertRows();
}

void Journal::appendRows(QVector<ListRow> rows) {
    if (rows.isEmpty()) return;
    const int r = rowCount();
    beginInsertRows({}, r, r + int(rows.size()) - 1);
    reserveFor(rows.size());
    for (const ListRow& row : std::as_const(rows))
        m_typed.push_back(TypedRow::fromCells(row.cells, row.checked));
    endInsertRows();
}

void Journal::reserveFor(qsizetype more) {
    // Rows come in runs (an import's, a paste's): an exact reserve for each would move
    // every row of the journal again at every run.
    const std::size_t needed = m_typed.size() + std::size_t(more);
    if (needed > m_typed.capacity()) m_typed.reserve(std::max(needed, 2 * m_typed.capacity()));
}

void Journal::insertRowAt(int r, ListRow row) {
    beginInsertRows({}, r, r);
    m_typed.insert(m_typed.begin() + r, TypedRow::fromCells(row.cells, row.checked));
    endInsertRows();
}

void Journal::removeRowAt(int r) {
    beginRemoveRows({}, r, r);
    m_typed.erase(m_typed.begin() + r);
    endRemoveRows();
}

void Journal::removeRowsFrom(int first) {
    first = std::max(first, 0);
    if (std::size_t(first) >= m_typed.size()) return;
    beginRemoveRows({}, first, rowCount() - 1);
    m_typed.erase(m_typed.begin() + first, m_typed.end());
    endRemoveRows();
}

void Journal::replaceAll(QVector<ListRow> rows) {
    TypedRows typed;
    typed.reserve(std::size_t(rows.size()));
    for (const ListRow& row : std::as_const(rows))
        typed.push_back(TypedRow::fromCells(row.cells, row.checked));
    replaceAllTyped(std::move(typed));
}

void Journal::replaceAllTyped(TypedRows rows) {
    beginResetModel();
    m_typed = std::move(rows);
    endResetModel();
}

TypedRows Journal::takeTypedRows() {
    beginResetModel();
    TypedRows rows = std::move(m_typed);
    m_typed.clear();
    endResetModel();
    return rows;
}

void Journal::rewriteRows(QVector<ListRow> rows) {
    if (std::size_t(rows.size()) != m_typed.size()) {
        replaceAll(std::move(rows));
        return;
    }
    keepHeld();
    for (qsizetype r = 0; r < rows.size(); ++r)
        m_typed[std::size_t(r)] = TypedRow::fromCells(rows.at(r).cells, rows.at(r).checked);
    fileRows().reordered();
    if (!m_typed.empty()) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

namespace {

// The cells of each sort, in the order of the sort line's first 13 fields.
using CellOrder = std::array<int, 13>;
const CellOrder& cellOrder(SortKey key) {
    static const CellOrder account{3, 8, 2, 0, 1, 4, 5, 6, 7, 9, 10, 11, 12};
    static const CellOrder date{8, 2, 0, 1, 3, 4, 5, 6, 7, 9, 10, 11, 12};
    static const CellOrder description{1, 8, 0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12};
    static const CellOrder journal{6, 8, 2, 0, 1, 3, 4, 5, 7, 9, 10, 11, 12};
    switch (key) {
    case SortKey::Account:
        return account;
    case SortKey::Date:
        return date;
    case SortKey::Description:
        return description;
    case SortKey::Journal:
        break;
    }
    return journal;
}

// Cell 13 travels in a sort line only for rows of journal code "Sales".
QString salesCity(const TypedRow& row) {
    return textEq(row.jnl, u"Sales") ? row.text(13) : QString();
}

bool dated(const TypedRow& row) {
    return (row.kept & TypedRow::KeptDate) ? !row.keptText().at(0).isEmpty() : row.day != TypedRow::NoDay;
}

// The sort line of a row: its 13 cells in the sort's order, the cleared flag, and cell
// 13 of a "Sales" row, tab-joined; a tab inside a cell becomes a blank.
QString sortLineOf(const TypedRow& row, const CellOrder& order) {
    std::array<QString, 13> cells;
    const QString city = salesCity(row);
    qsizetype size = 15 + city.size();
    for (std::size_t i = 0; i < order.size(); ++i) {
        cells[i] = row.text(order[i]);
        size += cells[i].size();
    }
    QString line;
    line.reserve(size);
    for (const QString& c : cells)
        line.append(c).append(u'\t');
    line.append(row.checked ? u"true\t" : u"false\t").append(city);
    if (line.count(u'\t') != 14) {
        // Cells are kept free of tabs, but a line must never shift its fields.
        line.clear();
        for (QString& c : cells)
            line.append(c.replace(u'\t', u' ')).append(u'\t');
        line.append(row.checked ? u"true\t" : u"false\t").append(QString(city).replace(u'\t', u' '));
    }
    return line;
}

} // namespace

Journal::Journal(const QString& name, QObject* parent)
    : ListModel(journalHeadings(name), (name == u"Cash" || name == u"Folios") ? 6 : -1, parent), m_name(name),
      m_sales(name == u"Sales") {
    setObjectName(name);
    // Amounts right, everything else left.
    setRightAligned({Debit, Credit});
}

JournalLine Journal::line(int row) const {
    const TypedRow& r = typedRow(row);
    return JournalLine::fromCells(r.cells(cellCount()), r.checked, m_sales);
}

void Journal::appendLine(const JournalLine& line) {
    appendRow(ListRow{line.cells(m_sales), line.cleared});
}

void Journal::appendLines(const JournalLines& lines) {
    // A copy's texts are the lines' own, shared.
    appendLines(JournalLines(lines));
}

void Journal::appendLines(JournalLines&& lines) {
    if (lines.isEmpty()) return;
    const int r = rowCount();
    beginInsertRows({}, r, r + int(lines.size()) - 1);
    reserveFor(lines.size());
    for (JournalLine& l : lines)
        m_typed.push_back(TypedRow::fromLine(std::move(l), m_sales));
    lines.clear();
    endInsertRows();
}

QStringList Journal::sortLines(SortKey key, const std::function<bool(const TypedRow&)>& selects) const {
    const CellOrder& order = cellOrder(key);
    QStringList lines;
    for (const TypedRow& row : m_typed)
        if (dated(row) && (!selects || selects(row))) lines.append(sortLineOf(row, order));
    return lines;
}

bool Journal::isDated(int row) const {
    return dated(typedRow(row));
}

QString Journal::sortLine(int row, SortKey key) const {
    return sortLineOf(typedRow(row), cellOrder(key));
}

QStringList Journal::references(QStringView code) const {
    QStringList refs;
    for (const TypedRow& row : m_typed)
        if (textEq(row.jnl, code)) refs.append(row.ref);
    return refs;
}

QStringList Journal::sortLines(SortKey key) const {
    return sortLines(key, std::function<bool(const TypedRow&)>());
}

QStringList Journal::sortLines(SortKey key, qint64 firstDay, qint64 lastDay) const {
    return sortLines(key, [=](const TypedRow& row) {
        const qint64 day = row.readDay();
        return day != TypedRow::NoDay && day >= firstDay && day <= lastDay;
    });
}

namespace {
// A seconds key held as its number (13 digits or fewer): for those, number order is the
// order of their texts.
bool plainSeconds(const TypedRow& r) {
    return !(r.kept & TypedRow::KeptSeconds) && r.seconds >= 0 && r.seconds < 10'000'000'000'000;
}

// The member that keeps cell `c` as a text, when one does.
const QString TypedRow::*textMember(int c) {
    switch (c) {
    case JournalCells::Description:
        return &TypedRow::description;
    case JournalCells::Ref:
        return &TypedRow::ref;
    case JournalCells::Acct:
        return &TypedRow::account;
    case JournalCells::Jnl:
        return &TypedRow::jnl;
    case JournalCells::Title:
        return &TypedRow::title;
    default:
        return nullptr;
    }
}

// Compares rows `a` and `b` on the cells of `order` from `level` on, then on the cleared
// flag and the city of a "Sales" row, as their sort lines compare there: for the few rows
// tied on every packed key, without making a text that is the same for both (two dates of
// one day, two equal amounts).
int compareFrom(const TypedRow& a, const TypedRow& b, const CellOrder& order, std::size_t level) {
    for (std::size_t l = level; l < order.size(); ++l) {
        const int c = order[l];
        int cmp = 0;
        if (c == Seconds && plainSeconds(a) && plainSeconds(b)) {
            cmp = keyedsort::compareNumbers<qint64>(a.seconds, b.seconds);
        } else if (const QString TypedRow::*member = textMember(c)) {
            cmp = textCompare(a.*member, b.*member);
        } else {
            const TypedRow::Kept kept = c == Date     ? TypedRow::KeptDate
                                        : c == Debit  ? TypedRow::KeptDebit
                                        : c == Credit ? TypedRow::KeptCredit
                                                      : TypedRow::Kept(0);
            const bool sameValue = kept && !(a.kept & kept) && !(b.kept & kept) &&
                                   (c == Date    ? a.day == b.day
                                    : c == Debit ? a.debit == b.debit
                                                 : a.credit == b.credit);
            if (!sameValue) cmp = textCompare(a.text(c), b.text(c));
        }
        if (cmp != 0) return cmp;
    }
    if (a.checked != b.checked) return a.checked ? 1 : -1; // "false" before "true"
    return textCompare(salesCity(a), salesCity(b));
}

// The leading cells of a sort that the packed keys hold: those kept as texts and the
// seconds key, as far as they lead. A cell made from a value (a date's text, an amount's)
// is made only for the few rows still tied on every cell before it.
struct LeadCell {
    int cell;
    const QString TypedRow::*member; // where the row keeps it; none for the seconds key
    int words = 1;                   // 1 for the seconds key of every dated row held as a plain number
    bool number = false;
};

// The dated rows `dated` in the order of their leading cells `lead`, as the packed keys
// give it; rows tied on every leading cell go on to `sortFrom(rows, level)` from the
// level after them, in their own order.
template <std::size_t Words, class SortFrom>
std::vector<int> packedOrder(const TypedRows& rows, const std::vector<int>& dated,
                             const std::vector<LeadCell>& lead, SortFrom sortFrom) {
    using Key = packedkeys::Packed<Words>;
    std::vector<Key> keys(dated.size(), Key{});
    for (std::size_t i = 0; i < dated.size(); ++i)
        keys[i].item = quint32(dated[i]);
    std::vector<packedkeys::Level> levels;
    std::size_t word = 0;
    auto pack = [&](std::size_t from, std::size_t to, std::size_t level, qsizetype offset) {
        const std::span<Key> some = std::span<Key>(keys).subspan(from, to - from);
        const int l = int(level);
        const std::size_t w = levels[level].word;
        const int words = lead[level].words;
        const int c = lead[level].cell;
        if (const QString TypedRow::*member = lead[level].member)
            return packedkeys::packTexts(some, w, words, l, true, offset,
                                         [&](quint32 r) -> const QString& { return rows[r].*member; });
        return packedkeys::packTexts(some, w, words, l, true, offset,
                                     [&](quint32 r) { return rows[r].text(c); });
    };
    for (std::size_t l = 0; l < lead.size(); ++l) {
        levels.push_back({word, std::size_t(lead[l].words)});
        if (lead[l].number)
            for (Key& k : keys)
                k.words[word] = quint64(rows[k.item].seconds);
        else
            levels.back().units = pack(0, keys.size(), l, 0);
        word += std::size_t(lead[l].words);
    }
    packedkeys::radixSort(std::span<Key>(keys));
    packedkeys::orderTies<int>(
        keys, levels, pack, [&](std::vector<int>& run) { sortFrom(run, int(lead.size())); },
        [&](int r) { rowmemory::prefetch(rows[std::size_t(r)]); });
    std::vector<int> order(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        order[i] = int(keys[i].item);
    return order;
}
} // namespace

void Journal::sort(SortKey key) {
    // Rows order by their sort lines with letter case folded, compared cell by cell: the
    // seconds key as a number where it is one, the rest as texts, then the cleared flag and
    // the city of a "Sales" row. The leading cells go into packed keys, made once per row
    // in one pass down the rows and radix sorted; the cells after them are compared only
    // for the rows still tied, each cell's key made once per row.
    const CellOrder& order = cellOrder(key);
    // The leading cells the packed keys may hold: the texts a row keeps and the seconds
    // key, as far as they lead, at most three.
    std::vector<LeadCell> lead;
    for (int c : order) {
        const QString TypedRow::*member = textMember(c);
        if (lead.size() == 3 || (c != Seconds && !member)) break;
        lead.push_back({c, member});
    }
    // One pass down the rows gives what the keys are made from: the dated rows, whether
    // every seconds key is a plain number, and each leading text's longest, so that short
    // codes make short keys and most descriptions fit whole.
    std::vector<int> dated;
    std::vector<int> undated;
    dated.reserve(m_typed.size());
    bool plain = true;
    std::array<qsizetype, 3> longest{};
    for (int r = 0; r < int(m_typed.size()); ++r) {
        const TypedRow& row = m_typed[std::size_t(r)];
        if (!::dated(row)) {
            undated.push_back(r);
            continue;
        }
        dated.push_back(r);
        plain = plain && plainSeconds(row);
        for (std::size_t l = 0; l < lead.size(); ++l)
            if (lead[l].member) longest[l] = std::max(longest[l], (row.*lead[l].member).size());
    }
    std::size_t words = 0;
    for (std::size_t l = 0; l < lead.size(); ++l) {
        lead[l].number = !lead[l].member && plain;
        // A seconds key held as a text has at most 13 digits.
        lead[l].words = lead[l].number ? 1 : packedkeys::textWords(lead[l].member ? longest[l] : 13);
        words += std::size_t(lead[l].words);
    }

    using namespace keyedsort;
    auto rowOf = [this](int r) -> const TypedRow& { return m_typed[std::size_t(r)]; };
    auto byText = [](QStringView a, QStringView b) { return textCompare(a, b); };
    constexpr int CheckedLevel = int(std::tuple_size_v<CellOrder>);
    auto sortLevel = [&](int level, std::vector<int>& rows, Run run) {
        if (level == CheckedLevel)
            return sortRun(rows, run, compareNumbers<bool>, [&](int r) { return rowOf(r).checked; });
        if (level > CheckedLevel)
            return sortRun(rows, run, byText, [&](int r) { return salesCity(rowOf(r)); });
        const int c = order[std::size_t(level)];
        // Plain seconds keys order as numbers just as their texts do.
        if (c == Seconds && std::all_of(rows.begin() + qsizetype(run.from), rows.begin() + qsizetype(run.to),
                                        [&](int r) { return plainSeconds(rowOf(r)); }))
            return sortRun(rows, run, compareNumbers<qint64>, [&](int r) { return rowOf(r).seconds; });
        // A cell the row keeps as a text is compared where it is kept, without a copy.
        if (const QString TypedRow::*member = textMember(c))
            return sortRun(rows, run, byText, [&](int r) { return QStringView(rowOf(r).*member); });
        return sortRun(rows, run, byText, [&](int r) { return rowOf(r).text(c); });
    };
    auto sortFrom = [&](std::vector<int>& rows, int level) {
        // A handful of rows is compared row against row; more go level by level, each
        // level's key made once per row.
        if (rows.size() <= 16)
            std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
                return compareFrom(rowOf(a), rowOf(b), order, std::size_t(level)) < 0;
            });
        else
            sortByLevels(rows, CheckedLevel + 2, sortLevel, level);
    };
    const std::vector<int> keyed = packedkeys::withWords(
        words, [&](auto w) { return packedOrder<decltype(w)::value>(m_typed, dated, lead, sortFrom); });
    // Rows already in this order stay as they are, in the file too.
    bool inOrder = true;
    for (std::size_t i = 0; inOrder && i < keyed.size(); ++i)
        inOrder = keyed[i] == int(i);
    for (std::size_t i = 0; inOrder && i < undated.size(); ++i)
        inOrder = undated[i] == int(keyed.size() + i);
    if (inOrder) return;
    // The order is worked out before anything moves, so no row is ever lost. Each row
    // then moves once, in place, along the cycles of the new order: no second copy of the
    // journal is made (a journal of a million rows is some hundreds of MB).
    keepHeld();
    std::vector<int> from = std::move(keyed);
    from.insert(from.end(), undated.begin(), undated.end());
    std::vector<bool> placed(from.size(), false);
    for (std::size_t start = 0; start < from.size(); ++start) {
        if (placed[start]) continue;
        placed[start] = true;
        if (std::size_t(from[start]) == start) continue;
        TypedRow held = std::move(m_typed[start]);
        std::size_t at = start;
        // The rows along a cycle lie anywhere in the journal: each is asked for a few
        // moves before its turn, so that it has come by then.
        std::size_t ahead = start;
        for (int i = 0; i < 6; ++i)
            ahead = std::size_t(from[ahead]);
        for (std::size_t next = std::size_t(from[at]); next != start; next = std::size_t(from[at])) {
            rowmemory::prefetch(m_typed[ahead]);
            ahead = std::size_t(from[ahead]);
            m_typed[at] = std::move(m_typed[next]);
            placed[next] = true;
            at = next;
        }
        m_typed[at] = std::move(held);
    }
    fileRows().reordered();
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool Journal::rowMatches(int row, const QString& text, const QString& fieldWord) const {
    const TypedRow& r = typedRow(row);
    if (textEq(fieldWord, u"Description")) {
        if (m_name == u"Cash" || m_name == u"General") return textEq(r.description, text);
        // The other journals hold item descriptions: the item is matched.
        return textEq(itemDescriptionOf(r.description), text);
    }
    if (textEq(fieldWord, u"Reference")) return textEq(r.ref, text);
    if (textEq(fieldWord, u"Memo/Job#")) return textEq(r.text(Memo), text);
    return false;
}

int Journal::find(int start, const QString& text, const QString& fieldWord) const {
    for (int r = std::max(0, start); r < rowCount(); ++r) {
        if (rowMatches(r, text, fieldWord)) return r;
        yieldToEvents();
    }
    return -1;
}

QList<NameEntry> Journal::names() const {
    enum class Rule { Every, BalanceSheet, Items, None };
    const QString& name = m_name;
    const Rule rule = (name == u"Cash" || name == u"General")                           ? Rule::Every
                      : (name == u"Sales" || name == u"Purchases" || name == u"Folios") ? Rule::BalanceSheet
                      : name == u"Retail"                                               ? Rule::Items
                                                                                        : Rule::None;
    if (rule == Rule::None) return {};

    // The empty name stands first, so rows without a name never make an entry.
    QList<NameEntry> names{NameEntry{}};
    QHash<QString, qsizetype> where{{QString(), 0}};
    for (const TypedRow& row : m_typed) {
        const QString& account = row.account;
        const int cls = accountClass(account);
        QString n;
        if (rule == Rule::Every)
            n = row.description;
        else if (rule == Rule::BalanceSheet && cls < 4)
            n = row.description;
        else if (rule == Rule::Items && cls >= 4)
            n = splitItemDescription(row.description).description;
        else
            continue;
        // The later row's spelling and account win.
        const QString key = n.toCaseFolded();
        if (auto it = where.constFind(key); it != where.constEnd()) {
            names[*it] = NameEntry{n, account};
        } else {
            where.insert(key, names.size());
            names.append(NameEntry{n, account});
        }
    }
    std::sort(names.begin(), names.end(), [](const NameEntry& a, const NameEntry& b) {
        const int byName = textCompare(a.name, b.name);
        return byName != 0 ? byName < 0 : textLess(a.account, b.account);
    });
    names.removeFirst();
    return names;
}

void sortPayroll(ListModel& payroll) {
    // The key is the fixed-width seconds text, so text order is date order for every
    // date. Rows of one date follow their cells in order: the date text, the employee,
    // the reference, and so on.
    auto keyOf = [](const ListRow& row) -> std::optional<QString> {
        const QDate day = parseDate(row.cells.value(0));
        return day.isValid() ? std::optional<QString>(secondsKey(day)) : std::nullopt;
    };
    auto less = [](const QString& ka, const ListRow& a, const QString& kb, const ListRow& b) {
        if (const int cmp = QString::compare(ka, kb); cmp != 0) return cmp < 0;
        const QStringList& ca = a.cells;
        const QStringList& cb = b.cells;
        for (qsizetype c = 0; c < std::max(ca.size(), cb.size()); ++c)
            if (const int cmp = textCompare(ca.value(c), cb.value(c)); cmp != 0) return cmp < 0;
        return false;
    };
    if (payroll.rows().isEmpty()) return;
    payroll.rewriteRows(sortedUndatedLast(payroll.rows(), keyOf, less));
}

bool accountLineBefore(const TypedRow& a, const TypedRow& b) {
    if (plainSeconds(a) && plainSeconds(b)) {
        if (a.seconds != b.seconds) return a.seconds < b.seconds;
    } else if (const int cmp = QString::compare(a.text(JournalCells::Seconds), b.text(JournalCells::Seconds));
               cmp != 0) {
        return cmp < 0;
    }
    // The cells after the account and the seconds key, in the line's order.
    const CellOrder& order = cellOrder(SortKey::Account);
    for (auto c = order.begin() + 2; c != order.end(); ++c)
        if (const int cmp = QString::compare(a.text(*c), b.text(*c)); cmp != 0) return cmp < 0;
    if (a.checked != b.checked) return !a.checked; // "false" before "true"
    return QString::compare(salesCity(a), salesCity(b)) < 0;
}
