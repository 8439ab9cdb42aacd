#include "ui/ListBox.h"

#include "app/DragPayload.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>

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

ListBox::ListBox(const QString& name, const QStringList& headings, int checkColumn, QWidget* parent)
    : QTableView(parent), m_model(new ListModel(headings, checkColumn, this)) {
    setObjectName(name);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { Q_EMIT doublePressed(i.row()); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                Q_EMIT selectionChanged(current.isValid() ? current.row() : -1);
            });
}

void ListBox::addRow(const QStringList& cells, bool checked) {
    ListRow row{cells, checked};
    while (row.cells.size() < columnCount())
        row.cells.append(QString());
    m_model->appendRow(std::move(row));
}

void ListBox::insertRow(int row, const QStringList& cells, bool checked) {
    ListRow r{cells, checked};
    while (r.cells.size() < columnCount())
        r.cells.append(QString());
    m_model->insertRowAt(row, std::move(r));
}

void ListBox::removeRow(int row) {
    m_model->removeRowAt(row);
}

void ListBox::deleteAllRows() {
    m_model->clear();
}

int ListBox::listIndex() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBox::setListIndex(int row) {
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        return;
    }
    selectRow(row);
}

void ListBox::startDrag(Qt::DropActions supportedActions) {
    Q_UNUSED(supportedActions);
    const int row = currentIndex().isValid() ? currentIndex().row() : listIndex();
    if (row >= 0) Q_EMIT dragRow(row);
}

void ListBox::dragEnterEvent(QDragEnterEvent* event) {
    if (hasDragPayload(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ListBox::dragMoveEvent(QDragMoveEvent* event) {
    if (hasDragPayload(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ListBox::dropEvent(QDropEvent* event) {
    if (!hasDragPayload(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    payloadDropped(event->mimeData());
}
