#include "ui/ListBox.h"

#include "app/DragPayload.h"
#include "app/PlainText.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QToolTip>
#include <algorithm>

ListBox::ListBox(const QString& name, const QStringList& headings, int checkColumn, QWidget* parent)
    : ListBox(name, new ListModel(headings, checkColumn), parent) {
    m_model->setParent(this);
}

ListBox::ListBox(const QString& name, ListModel* model, QWidget* parent, int rowHeight)
    : QTableView(parent), m_model(model) {
    setObjectName(name);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    if (rowHeight > 0) {
        verticalHeader()->setMinimumSectionSize(rowHeight);
        verticalHeader()->setDefaultSectionSize(rowHeight);
    }
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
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

QAction* ListBox::addRowCommand(const QString& name, const QString& caption, const QKeySequence& key) {
    auto* command = new QAction(caption, this);
    command->setObjectName(name);
    command->setShortcut(key);
    command->setShortcutContext(Qt::WidgetShortcut);
    command->setShortcutVisibleInContextMenu(true);
    // A key held down acts once: its repeats would act on whatever row the first press left
    // selected.
    command->setAutoRepeat(false);
    addAction(command);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    return command;
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    const int row = listIndex();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool opens = m_rowKeys && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
    const bool ticks = event->key() == Qt::Key_Space && m_model->checkColumn() >= 0;
    if (plain && (opens || ticks) && row >= 0) {
        // Once per press, on the row the user selected: a held key's repeats do nothing.
        event->accept();
        if (event->isAutoRepeat()) return;
        if (opens) {
            Q_EMIT doublePressed(row);
            return;
        }
        // Through the model, as the mouse's tick goes, so the list's own rules for the box
        // (what it marks changed, what it refuses) apply alike.
        m_model->setData(m_model->index(row, m_model->checkColumn()),
                         m_model->checked(row) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return;
    }
    QTableView::keyPressEvent(event);
}

void ListBox::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    const bool byKey = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (!byKey || m_model->checkColumn() < 0 || rowCount() == 0 || listIndex() >= 0) return;
    const QModelIndex current = currentIndex();
    setListIndex(current.isValid() ? current.row() : 0);
}

bool ListBox::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && index.data(Qt::ToolTipRole).toString().isEmpty()) {
            const QString text = index.data(Qt::DisplayRole).toString();
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            option.rect = visualRect(index);
            const QAbstractItemDelegate* delegate = itemDelegateForIndex(index);
            if (!text.isEmpty() && delegate &&
                delegate->sizeHint(option, index).width() > option.rect.width())
                QToolTip::showText(help->globalPos(), plainTip(text), viewport(), option.rect);
            else
                QToolTip::hideText();
            return true;
        }
    }
    return QTableView::viewportEvent(event);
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

std::pair<int, int> ListBox::figureSpan(const QModelIndex& index) const {
    if (!(index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight)) return {0, 0};
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return {0, 0};
    // The style's margin on either side of an item's text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : this->font());
    const int right = visualRect(index).right() + 1 - margin;
    return {right - metrics.horizontalAdvance(text), right};
}

void ListBox::paintEvent(QPaintEvent* event) {
    QAbstractItemModel* rows = QTableView::model();
    const int edge = viewport()->width();
    QRegion blank;
    if (rows && rows->rowCount() > 0 && edge > 0) {
        const int top = std::max(0, rowAt(0));
        int bottom = rowAt(viewport()->height() - 1);
        if (bottom < 0) bottom = rows->rowCount() - 1;
        for (const int c : {columnAt(0), columnAt(edge - 1)}) {
            if (c < 0) continue;
            const int left = columnViewportPosition(c);
            if (left >= 0 && left + columnWidth(c) <= edge) continue;
            for (int r = top; r <= bottom; ++r) {
                const QModelIndex index = rows->index(r, c);
                const auto [from, to] = figureSpan(index);
                // A figure wider than the list never shows whole: it shows what it can.
                if (from >= to || (from >= 0 && to <= edge) || to - from > edge) continue;
                blank += visualRect(index).intersected(viewport()->rect());
            }
        }
    }
    if (blank.isEmpty()) {
        QTableView::paintEvent(event);
        return;
    }
    QPaintEvent shown(event->region().subtracted(blank));
    QTableView::paintEvent(&shown);
    QPainter painter(viewport());
    painter.setClipRegion(event->region() & blank);
    painter.fillRect(blank.boundingRect(), palette().brush(QPalette::Base));
}
