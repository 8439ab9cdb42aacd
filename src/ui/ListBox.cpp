/*
 * Shows a ListModel's rows as a table with single-row selection, and turns keys, double-clicks,
 * drags and drops into signals or model changes. Row numbers pass between the view and its
 * callers, with -1 standing for no row. Painting, the headings and the edge tests share one
 * judgement: figureSpan says where a text stands, cutAtEdge whether the viewport's edge cuts it,
 * and both paintEvent and showsNothingAtEdge follow that answer. A subclass that draws its figures
 * elsewhere therefore needs to override figureSpan alone to keep cells and headings in agreement.
 */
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
#include <QScrollBar>
#include <QStyleOption>
#include <QStyleOptionViewItem>
#include <QToolTip>
#include <algorithm>

// The model has to exist before the other constructor can run, so it is created without a parent
// and handed to the list here, which then deletes it. A model passed to the other constructor gets
// no such parent.
ListBox::ListBox(const QString& name, const QStringList& headings, int checkColumn, QWidget* parent)
    : ListBox(name, new ListModel(headings, checkColumn), parent) {
    m_model->setParent(this);
}

namespace {
// The list's headings: the heading of a column the list's edge cuts so far that it shows
// nothing of its rows shows no piece of itself either ("Federa" over blank cells would
// read as a column of no figures).
class EdgeHeader : public QHeaderView {
  public:
    explicit EdgeHeader(ListBox* list) : QHeaderView(Qt::Horizontal, list), m_list(list) {
        // As a table's own heading.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

  protected:
    // The list is asked at each painting, so the answer follows scrolling and resizing. For a
    // blanked column the option is left without a text, and the style draws the section's frame
    // and background only.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (!m_list->showsNothingAtEdge(logicalIndex)) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = logicalIndex;
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
    }

  private:
    ListBox* m_list;
};
} // namespace

ListBox::ListBox(const QString& name, ListModel* model, QWidget* parent, int rowHeight)
    : QTableView(parent), m_model(model) {
    setObjectName(name);
    // Replaced before the connection below, which takes its viewport from horizontalHeader() and
    // would otherwise update the default header.
    setHorizontalHeader(new EdgeHeader(this));
    // Other rows scrolled into view may show what the edge left of a column.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, horizontalHeader()->viewport(),
            qOverload<>(&QWidget::update));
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
    // Made after setModel, which gives the view a new selection model. The signal follows the
    // current row and not the selection: clearSelection, as setListIndex(-1) calls it, leaves the
    // current row alone and so sends nothing.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                Q_EMIT selectionChanged(current.isValid() ? current.row() : -1);
            });
}

// A short row is filled up with empty cells, so two texts in a list of four columns get two
// blanks; a longer row goes to the model uncut.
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

// Reads the selection, not the current row: a row can be current, holding the keyboard's place,
// while none is selected.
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
    // The key answers only while this very list has the focus, so two lists in one window can use
    // the same key without making it ambiguous.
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
    // Enter on the numeric keypad arrives with the keypad modifier, which is masked out so that it
    // counts as plain. With Shift, Ctrl or Alt held, or with no row selected, the key goes to the
    // base class.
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

// The base class goes first, as it may give the view a current index, which is read below. A focus
// gained by the mouse selects nothing here, and a selection already made is kept.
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
        // Only a cell without a tooltip of its own is handled here; others go to the base class.
        // The delegate's wanted width is compared with the column's: a text needing 120 pixels in
        // a column of 80 gets a tip, while one needing 70 hides any tip left from another cell.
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

// Starts no drag itself: it only names the row, and without a listener for dragRow nothing is
// dragged. The current row is preferred to the selected one.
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

// Answered afresh at each move without the base class, which would judge the drop by the model's
// own rules.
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

// The span runs from its first pixel to one past its last, hence the added 1, as QRect::right() is
// the last pixel inside. In a cell covering pixels 0 to 99 with a margin of 3, a right-aligned
// text 40 wide spans 57 to 97. A left-aligned code is held to the room between the margins, so one
// too long for its column is not taken as cut by the list's edge.
std::pair<int, int> ListBox::figureSpan(const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return {0, 0};
    const bool right = index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight;
    // A left-aligned name shows what fits; a code (an account, a reference, a date: a
    // text of no blanks) would read as another code ("50" of 501).
    if (!right && std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); })) return {0, 0};
    // The style's margin on either side of an item's text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : this->font());
    const QRect cell = visualRect(index);
    if (right) return {cell.right() + 1 - margin - metrics.horizontalAdvance(text), cell.right() + 1 - margin};
    const int left = cell.left() + margin;
    return {left, left + std::min(metrics.horizontalAdvance(text), std::max(0, cell.width() - 2 * margin))};
}

// In a viewport 300 wide, a span of 270 to 310 is cut, and so is -10 to 30. One of -20 to 320 is
// not: at 340 wide it could never be scrolled whole into view, and would stay blank for good.
bool ListBox::cutAtEdge(const QModelIndex& index) const {
    const auto [from, to] = figureSpan(index);
    // A figure wider than the list never shows whole: it shows what it can.
    return from < to && !(from >= 0 && to <= viewport()->width()) && to - from <= viewport()->width();
}

bool ListBox::showsNothingAtEdge(int column) const {
    // ListBox::model() hides the view's function of that name; the qualified call gives the model
    // the view is showing, whose indexes visualRect expects.
    const QAbstractItemModel* rows = QTableView::model();
    const int edge = viewport()->width();
    const int left = columnViewportPosition(column);
    const int right = left + columnWidth(column);
    // Whole in view, or out of it.
    if (!rows || rows->rowCount() == 0 || isColumnHidden(column) || (left >= 0 && right <= edge) || right <= 0 ||
        left >= edge)
        return false;
    // rowAt gives -1 where no row lies. At the bottom that means the rows end above the viewport's
    // edge, so the last row closes the range.
    const int top = std::max(0, rowAt(0));
    int bottom = rowAt(viewport()->height() - 1);
    if (bottom < 0) bottom = rows->rowCount() - 1;
    // Stays false if every cell in view is empty, so such a column keeps its heading. One text
    // that is not cut is enough to keep it too.
    bool blank = false;
    for (int r = top; r <= bottom; ++r) {
        const QModelIndex index = rows->index(r, column);
        if (index.data(Qt::DisplayRole).toString().isEmpty()) continue;
        if (!cutAtEdge(index)) return false;
        blank = true;
    }
    return blank;
}

void ListBox::paintEvent(QPaintEvent* event) {
    QAbstractItemModel* rows = QTableView::model();
    const int edge = viewport()->width();
    QRegion blank;
    if (rows && rows->rowCount() > 0 && edge > 0) {
        const int top = std::max(0, rowAt(0));
        int bottom = rowAt(viewport()->height() - 1);
        if (bottom < 0) bottom = rows->rowCount() - 1;
        // Only the columns under the first and last pixel can be cut by an edge. When one wide
        // column lies under both it is visited twice, which adds nothing to the region.
        for (const int c : {columnAt(0), columnAt(edge - 1)}) {
            if (c < 0) continue;
            const int left = columnViewportPosition(c);
            if (left >= 0 && left + columnWidth(c) <= edge) continue;
            for (int r = top; r <= bottom; ++r) {
                const QModelIndex index = rows->index(r, c);
                if (cutAtEdge(index)) blank += visualRect(index).intersected(viewport()->rect());
            }
        }
    }
    if (blank.isEmpty()) {
        QTableView::paintEvent(event);
        return;
    }
    // The blank cells are taken out of the region, so the base class does not draw them; they are
    // then filled with the base colour, or old pixels would remain there.
    QPaintEvent shown(event->region().subtracted(blank));
    QTableView::paintEvent(&shown);
    QPainter painter(viewport());
    // The clip is needed because the bounding rectangle can cover far more than the blank cells:
    // with one at each edge of a row, it takes in the whole row between them.
    painter.setClipRegion(event->region() & blank);
    painter.fillRect(blank.boundingRect(), palette().brush(QPalette::Base));
}
