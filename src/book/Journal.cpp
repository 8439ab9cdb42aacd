#include "book/Journal.h"

#include "book/DateText.h"
#include "book/ItemDescription.h"
#include "book/Names.h"
#include "book/Text.h"
#include "book/Yield.h"

#include <QHash>
#include <array>

ListModel::ListModel(const QStringList& headings, int checkColumn, QObject* parent)
    : QAbstractTableModel(parent), m_headings(headings), m_checkColumn(checkColumn) {}

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_headings.size());
}

void ListModel::setHeadings(const QStringList& headings) {
    beginResetModel();
    m_headings = headings;
    endResetModel();
}

QString ListModel::cell(int r, int c) const {
    const QStringList& cells = m_rows.at(r).cells;
    return c < cells.size() ? cells.at(c) : QString();
}

void ListModel::setCell(int r, int c, const QString& text) {
    QStringList& cells = m_rows[r].cells;
    while (cells.size() <= c)
        cells.append(QString());
    cells[c] = text;
    const QModelIndex i = index(r, c);
    Q_EMIT dataChanged(i, i, {Qt::DisplayRole});
}

void ListModel::setChecked(int r, bool on) {
    if (m_rows[r].checked == on) return;
    m_rows[r].checked = on;
    if (m_checkColumn >= 0) {
        const QModelIndex i = index(r, m_checkColumn);
        Q_EMIT dataChanged(i, i, {Qt::CheckStateRole});
    }
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return cell(index.row(), index.column());
    if (role == Qt::CheckStateRole && index.column() == m_checkColumn)
        return m_rows.at(index.row()).checked ? Qt::Checked : Qt::Unchecked;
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
    m_rows = std::move(rows);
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

void journalAmounts(Money debit, Money credit, QString& debitCell, QString& creditCell) {
    if (debit.isNegative() || credit.isNegative()) {
        const Money net = debit - credit;
        debit = net.isNegative() ? Money() : net;
        credit = net.isNegative() ? -net : Money();
    }
    debitCell = journalAmount(debit);
    creditCell = journalAmount(credit);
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

const QString& cellOf(const ListRow& row, int c) {
    static const QString empty;
    return c < row.cells.size() ? row.cells.at(c) : empty;
}

// Cell 13 travels in a sort line only for rows of journal code "Sales".
const QString& salesCity(const ListRow& row) {
    static const QString empty;
    return textEq(cellOf(row, JournalCells::Jnl), u"Sales") ? cellOf(row, 13) : empty;
}

// The sort line of a row: its 13 cells in the sort's order, the cleared flag, and cell
// 13 of a "Sales" row, tab-joined; a tab inside a cell becomes a blank.
QString sortLine(const ListRow& row, const CellOrder& order) {
    const QString& city = salesCity(row);
    qsizetype size = 15 + city.size();
    for (int c : order)
        size += cellOf(row, c).size();
    QString line;
    line.reserve(size);
    for (int c : order)
        line.append(cellOf(row, c)).append(u'\t');
    line.append(row.checked ? u"true\t" : u"false\t").append(city);
    if (line.count(u'\t') != 14) {
        // Cells are kept free of tabs, but a line must never shift its fields.
        line.clear();
        for (int c : order)
            line.append(QString(cellOf(row, c)).replace(u'\t', u' ')).append(u'\t');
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
    const ListRow& r = this->row(row);
    return JournalLine::fromCells(r.cells, r.checked, m_sales);
}

void Journal::appendLine(const JournalLine& line) {
    appendRow(ListRow{line.cells(m_sales), line.cleared});
}

void Journal::appendLines(const JournalLines& lines) {
    QVector<ListRow> rows;
    rows.reserve(lines.size());
    for (const JournalLine& l : lines)
        rows.append(ListRow{l.cells(m_sales), l.cleared});
    appendRows(std::move(rows));
}

QStringList Journal::sortLines(SortKey key) const {
    const CellOrder& order = cellOrder(key);
    QStringList lines;
    lines.reserve(rows().size());
    for (const ListRow& row : rows())
        if (!cellOf(row, Date).isEmpty()) lines.append(sortLine(row, order));
    return lines;
}

void Journal::sort(SortKey key) {
    // The first three fields of the sort line, folded, make a key that settles most
    // comparisons; rows whose keys are equal compare on the rest of their lines.
    const CellOrder& order = cellOrder(key);
    constexpr int KeyFields = 3;
    auto keyOf = [&](const ListRow& row) -> std::optional<QString> {
        if (cellOf(row, Date).isEmpty()) return std::nullopt;
        QString k;
        k.reserve(cellOf(row, order[0]).size() + cellOf(row, order[1]).size() + cellOf(row, order[2]).size() +
                  3);
        for (int f = 0; f < KeyFields; ++f)
            k.append(cellOf(row, order[f])).append(u'\t');
        return std::move(k).toCaseFolded();
    };
    auto less = [&](const QString& ka, const ListRow& a, const QString& kb, const ListRow& b) {
        if (const int cmp = QStringView(ka).compare(QStringView(kb)); cmp != 0) return cmp < 0;
        for (int f = KeyFields; f < int(order.size()); ++f)
            if (const int cmp = textCompare(cellOf(a, order[f]), cellOf(b, order[f])); cmp != 0)
                return cmp < 0;
        if (a.checked != b.checked) return !a.checked; // "false" before "true"
        return textLess(salesCity(a), salesCity(b));
    };
    rewriteRows(sortedUndatedLast(rows(), keyOf, less));
}

bool Journal::rowMatches(int row, const QString& text, const QString& fieldWord) const {
    if (textEq(fieldWord, u"Description")) {
        if (m_name == u"Cash" || m_name == u"General") return textEq(cell(row, Description), text);
        // The other journals hold item descriptions: the item is matched.
        return textEq(splitItemDescription(cell(row, Description)).description, text);
    }
    if (textEq(fieldWord, u"Reference")) return textEq(cell(row, Ref), text);
    if (textEq(fieldWord, u"Memo/Job#")) return textEq(cell(row, Memo), text);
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
    for (const ListRow& row : rows()) {
        const QString& account = cellOf(row, Acct);
        const int cls = accountClass(account);
        QString n;
        if (rule == Rule::Every)
            n = cellOf(row, Description);
        else if (rule == Rule::BalanceSheet && cls < 4)
            n = cellOf(row, Description);
        else if (rule == Rule::Items && cls >= 4)
            n = splitItemDescription(cellOf(row, Description)).description;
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
