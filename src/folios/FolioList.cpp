/*
 * Shows a folio's lines as a table and turns mouse, keyboard and drag input into changes to them.
 * The model owns the items, and changes to them go through its methods, whose signals tell the
 * view what to redraw. A tick by mouse or Space passes through setData, which stores it and then
 * emits cellAction for whoever holds the list. The view asks the model for each row's account and
 * billed mark to choose colours, and the delegate paints with them. Row numbers are item indexes
 * throughout, so sorting or dragging rearranges the items themselves, and items() hands them out
 * in that order.
 */
#include "folios/FolioList.h"

#include "app/App.h"
#include "app/PlainText.h"
#include "book/Money.h"
#include "book/Text.h"
#include "ui/ColumnFit.h"
#include "ui/ItemListBox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

// ------------------------------------------------------------------ the model

int FolioLinesModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell, and cells of a table have no children, so the count is zero
    // there.
    return parent.isValid() ? 0 : int(m_items.size());
}

int FolioLinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString FolioLinesModel::cellText(const FolioItem& item, int column) {
    switch (column) {
    case Date:
        return item.date;
    case Qty:
        return item.quantity;
    case Description:
        return item.description;
    case Price:
        return item.price;
    case Credit:
        return item.credit;
    case Acct:
        return item.account;
    case Title:
        return item.title;
    case Invcd:
        return item.invoiced;
    default:
        // Tx lands here: it has only a check box, so it shows and sorts as an empty text.
        return QString();
    }
}

QVariant FolioLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_items.size()) return {};
    const FolioItem& item = m_items.at(index.row());
    const int c = index.column();
    // A text cut by a narrow column shows whole under the pointer.
    if (role == Qt::DisplayRole) return shownText(cellText(item, c));
    if (role == Qt::EditRole) return cellText(item, c);
    if (role == Qt::ToolTipRole) return plainTip(shownText(cellText(item, c)));
    // Columns other than these two fall through to the invalid value at the end, which makes the
    // view draw no box in them.
    if (role == Qt::CheckStateRole) {
        if (c == Acct) return item.completed ? Qt::Checked : Qt::Unchecked;
        if (c == Tx) return item.taxable ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::TextAlignmentRole)
        return int((c == Price || c == Credit ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

// Takes check states only; text cells are changed by replacing the whole item with setItem.
bool FolioLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole) return false;
    const int c = index.column();
    if (c != Acct && c != Tx) return false;
    // Anything but Checked counts as off, a partial check included.
    const bool on = value.toInt() == Qt::Checked;
    FolioItem& item = m_items[index.row()];
    (c == Acct ? item.completed : item.taxable) = on;
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    // Sent after the tick is stored, so a listener that reads the line sees its new state. setItem
    // emits only dataChanged, so the listener can write the line back without setting off another
    // cellAction.
    Q_EMIT cellAction(index.row(), c);
    return true;
}

QVariant FolioLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The order must match the Column enum, since the section number is the index. value() gives
    // an empty text for a section out of range.
    static const QStringList headings{"Date", "Qty",   "Description", "Price", "Credit",
                                      "Acct", "Title", "Tx",          "Invcd"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return headings.value(section);
    return {};
}

Qt::ItemFlags FolioLinesModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == Acct || index.column() == Tx) f |= Qt::ItemIsUserCheckable;
    return f;
}

void FolioLinesModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount) return;
    Q_EMIT layoutAboutToBeChanged();
    // Cells are compared as the texts cellText gives, amounts and dates included. Both directions
    // use a strict comparison, so lines with equal texts keep their order in a descending sort
    // too.
    std::stable_sort(m_items.begin(), m_items.end(), [&](const FolioItem& a, const FolioItem& b) {
        const int cmp = textCompare(cellText(a, column), cellText(b, column));
        return order == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
    });
    Q_EMIT layoutChanged();
}

void FolioLinesModel::setItem(int row, const FolioItem& item) {
    if (row < 0 || row >= m_items.size()) return;
    m_items[row] = item;
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

// Returns the new line's row, which is the count before the append: with three lines present, the
// new one is row 3.
int FolioLinesModel::appendItem(const FolioItem& item) {
    const int r = int(m_items.size());
    beginInsertRows({}, r, r);
    m_items.append(item);
    endInsertRows();
    return r;
}

void FolioLinesModel::removeItem(int row) {
    if (row < 0 || row >= m_items.size()) return;
    beginRemoveRows({}, row, row);
    m_items.removeAt(row);
    endRemoveRows();
}

// The target is the row the line has once the move is done. With A B C D, moving 0 to 2 removes A,
// leaving B C D, and inserts it at 2, giving B C A D. Views see a removal and an insertion, so the
// selection does not follow the line; dropEvent selects it again.
void FolioLinesModel::moveItem(int from, int to) {
    if (from < 0 || from >= m_items.size()) return;
    // The last row before the removal equals the count after it, so the largest target still
    // appends correctly. The check on from has already ruled out an empty list, which would give
    // clamp a reversed range.
    to = std::clamp(to, 0, int(m_items.size()) - 1);
    if (from == to) return;
    // A copy, because a reference into the list would not outlive the removal.
    const FolioItem moved = m_items.at(from);
    removeItem(from);
    beginInsertRows({}, to, to);
    m_items.insert(to, moved);
    endInsertRows();
}

void FolioLinesModel::clear() {
    beginResetModel();
    m_items.clear();
    endResetModel();
}

// ------------------------------------------------------------------ the view

namespace {
class FolioLineDelegate : public QStyledItemDelegate {
  public:
    explicit FolioLineDelegate(FolioList* list) : QStyledItemDelegate(list), m_list(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        o.state &= ~QStyle::State_HasFocus;
        const bool selected = o.state.testFlag(QStyle::State_Selected);
        // Selected rows are left to the style, which fills them with the highlight colour.
        if (!selected) painter->fillRect(o.rect, m_list->rowBackground(index.row()));
        // The style draws text with one palette entry on plain rows and another on selected ones,
        // so both get the same colour. The model returns nothing for the foreground role, so the
        // base paint keeps it.
        const QColor text = m_list->textColour(index.row(), selected);
        o.palette.setColor(QPalette::Text, text);
        o.palette.setColor(QPalette::HighlightedText, text);
        QStyledItemDelegate::paint(painter, o, index);
    }
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        QStyleOptionViewItem o(option);
        // The option arrives without the cell's check state and text; filling it in lets the box
        // be located. The base class fills its own copy, so it gets the original option, and only
        // for events takeBoxClick did not take.
        initStyleOption(&o, index);
        return takeBoxClick(event, model, o, index) ||
               QStyledItemDelegate::editorEvent(event, model, option, index);
    }

  private:
    FolioList* m_list;
};
} // namespace

FolioList::FolioList(QWidget* parent) : QTableView(parent), m_model(new FolioLinesModel(this)) {
    setObjectName(QStringLiteral("Entry"));
    setModel(m_model);
    setToolTip(QStringLiteral("Folio Items"));
    setItemDelegate(new FolioLineDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    // The list takes the focus, so Space reaches the selected line's box; it draws no focus
    // ring (the delegate leaves it out).
    setFocusPolicy(Qt::StrongFocus);
    // At the largest text sizes the columns may need more than the window gives.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lowered before the row height is set, so the style's own minimum does not hold small rows
    // up.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    // The table's built-in sorting stays off, so each click sorts ascending and a second click on
    // the same heading does not reverse the order.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { m_model->sort(column, Qt::AscendingOrder); });
    setColumnHidden(FolioLinesModel::Invcd, true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDropIndicatorShown(true);
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { Q_EMIT doublePressed(i.row()); });
    // setModel creates the selection model, so this connection has to come after it. Listeners get
    // -1 when the selection is cleared.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Q_EMIT selectionChanged(listIndex()); });
    // Every line shows whole, and dates and amounts have room for the widest they are
    // written; the form's shares divide what room is left. Where the screen is too narrow
    // for every text, the description and the title give way.
    columnfit::keepWhole(this, {10, 9, 30, 10, 14, 8, 15, 4, 0},
                         [this](QVector<int>& needs) {
                             // Measured inside the callback, so the needs follow the font in use
                             // at that moment, not the one at construction.
                             const QFontMetrics fm(font());
                             // Only ever raises a need: if the cells already need 80 pixels and
                             // the sample with its margin takes 70, the 80 stays.
                             auto least = [&](int column, const char* text, int extra) {
                                 needs[column] =
                                     std::max(needs.at(column),
                                              fm.horizontalAdvance(QString::fromLatin1(text)) + extra);
                             };
                             least(FolioLinesModel::Date, "12/31/2026", 10);
                             least(FolioLinesModel::Qty, "00000.00", 10);
                             least(FolioLinesModel::Price, "00000.00", 10);
                             least(FolioLinesModel::Credit, "(0000000.00)", 10);
                             // The account shares its cell with the check box, hence the wider
                             // margin than in the other columns.
                             least(FolioLinesModel::Acct, "0000", 34);
                         },
                         {FolioLinesModel::Description, FolioLinesModel::Title});
}

void FolioList::keyPressEvent(QKeyEvent* event) {
    const int row = listIndex();
    if (event->key() == Qt::Key_Space && row >= 0 &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Accepted before the repeat test, so repeats end here and are not handed on to the table.
        event->accept();
        // Once per press: a held key's repeats tick nothing.
        if (event->isAutoRepeat()) return;
        // The Tx box when the line was reached in its column (a click there, the arrow keys),
        // else the completed box. Through the model, as the mouse's tick goes, so a billed
        // line stays completed.
        const int column =
            currentIndex().column() == FolioLinesModel::Tx ? FolioLinesModel::Tx : FolioLinesModel::Acct;
        const QModelIndex box = m_model->index(row, column);
        m_model->setData(box,
                         box.data(Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                         Qt::CheckStateRole);
        return;
    }
    QTableView::keyPressEvent(event);
}

void FolioList::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    const bool byKey = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    // A click picks its own line, so only keyboard entry selects here, and an existing selection
    // is left as it is.
    if (!byKey || !model() || model()->rowCount() == 0 || listIndex() >= 0) return;
    const QModelIndex current = currentIndex();
    setListIndex(current.isValid() ? current.row() : 0);
}

// Goes by the selection, not the current cell, which can remain on a row after the selection is
// cleared. Gives -1 when nothing is selected.
int FolioList::listIndex() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void FolioList::setListIndex(int row) {
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        // The current cell goes too; left behind, it would make focusInEvent select that same row
        // again on the next Tab.
        setCurrentIndex(QModelIndex());
        return;
    }
    selectRow(row);
}

void FolioList::setTextSize(int points) {
    // The headings first: a list not yet shown does not hand its font on to them.
    QFont heading = horizontalHeader()->font();
    if (points > 0) heading.setPointSize(points);
    horizontalHeader()->setFont(heading);
    QFont f = font();
    if (points > 0) f.setPointSize(points);
    setFont(f);
    // Size 12 gives 20-pixel rows, the height set in the constructor. The floor of 1 keeps the
    // height positive for negative sizes.
    verticalHeader()->setDefaultSectionSize(std::max(1, points + 8));
}

int FolioList::textSize() const {
    return font().pointSize();
}

// Also asked for rows past the last line, which have no item to read and pass an empty account.
QColor FolioList::rowBackground(int row) const {
    return accountRowBackground(row, rowCount(), row < rowCount() ? m_model->item(row).account : QString());
}

QColor FolioList::textColour(int row, bool selected) const {
    // Tested before the selection, so a billed line stays grey even while selected.
    if (row < rowCount() && !m_model->item(row).invoiced.isEmpty()) return QColor(128, 128, 128);
    return selected ? QColor(Qt::white) : QColor(Qt::black);
}

void FolioList::paintEvent(QPaintEvent* event) {
    // The rows below the last line keep the list's bands.
    paintRowsBelow(this, [this](int row) { return rowBackground(row); });
    // Runs last, so the table's cells and grid are drawn over the bands.
    QTableView::paintEvent(event);
}

// The base handlers are not called for drag enter, drag move or drop, so the shared helpers alone
// decide which drags this list takes.
void FolioList::dragEnterEvent(QDragEnterEvent* event) {
    acceptOwnDrag(this, event);
}

void FolioList::dragMoveEvent(QDragMoveEvent* event) {
    acceptOwnDrag(this, event);
}

void FolioList::dropEvent(QDropEvent* event) {
    const int to = ownDropRow(this, event);
    if (to < 0) return;
    // The dragged line is the selected one. It is read before the move, which disturbs the
    // selection.
    const int from = listIndex();
    m_model->moveItem(from, to);
    // Clamped the same way as in moveItem, so the row selected is the one the line landed on.
    setListIndex(std::clamp(to, 0, rowCount() - 1));
    Q_EMIT reordered();
}
