/*
 * Colours, measures and reorders the rows of a list by the account each row carries. The delegate
 * behind each cell and paintEvent below the last row both ask rowBackground, so the colours run on
 * without a break. A drag passes acceptOwnDrag on entering and moving, then ownDropRow turns the
 * drop into a row number for moveItem, which takes the row out of the model and puts it back. The
 * helpers outside the classes work on plain Qt views and models and keep no state of their own.
 */
#include "ui/ItemListBox.h"

#include "app/App.h"
#include "app/DragPayload.h"
#include "app/PlainText.h"
#include "book/AccountClass.h"
#include "book/Money.h"
#include "book/Text.h"
#include "ui/ColumnFit.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTableView>
#include <QToolTip>
#include <algorithm>
#include <numeric>

QColor colourFromText(const QString& rgb) {
    // QColor becomes invalid when a part lies outside 0-255, hence the clamp: parts read as 300,
    // 40 and -5 give 255, 40 and 0.
    auto part = [&](int n) { return std::clamp(int(readNumber(field(rgb, n, u","))), 0, 255); };
    return QColor(part(1), part(2), part(3));
}

QColor accountRowBackground(int row, int rowCount, const QString& account) {
    // Entry 0 of the preferences is the mode and entry n the colour of class n, so all nine
    // classes need ten entries. Without a program instance the list is empty, value(0) still
    // answers, and the row ends up white.
    const QStringList colours = App::instance() ? App::instance()->transactionColors : QStringList();
    const QString mode = colours.value(0);
    // The bands take no notice of rowCount, which lets them go on below the last row.
    if (textEq(mode, u"colorsOff")) return row % 2 == 0 ? QColor(242, 234, 211) : QColor(Qt::white);
    if (textEq(mode, u"colorsOn") && row < rowCount) {
        const int cls = accountClass(account);
        // A colour list shorter than the class leaves the row white, not black under
        // black text.
        if (cls >= 1 && cls <= 9 && cls < colours.size()) return colourFromText(colours.at(cls));
    }
    return QColor(Qt::white);
}

void paintRowsBelow(QTableView* view, const std::function<QColor(int row)>& background) {
    QWidget* port = view->viewport();
    QPainter p(port);
    const int rows = view->model() ? view->model()->rowCount() : 0;
    const int h = view->verticalHeader()->defaultSectionSize();
    // The first free pixel in the viewport: five rows of 20, not scrolled, give 100, where row 5
    // would start. A list without rows is filled from its top.
    int y = rows > 0 ? view->rowViewportPosition(rows - 1) + view->rowHeight(rows - 1) : 0;
    // A row height of 0 would never bring y to the bottom, so the loop does not start with one.
    for (int r = rows; y < port->height() && h > 0; ++r, y += h)
        p.fillRect(QRect(0, y, port->width(), h), background(r));
}

bool acceptOwnDrag(QAbstractItemView* view, QDragMoveEvent* event) {
    // The source is the widget in this program that began the drag, and null for a drag from
    // another program, which is refused too.
    if (event->source() != view) {
        event->ignore();
        return false;
    }
    event->acceptProposedAction();
    return true;
}

int ownDropRow(QAbstractItemView* view, QDropEvent* event) {
    if (event->source() != view) {
        event->ignore();
        return -1;
    }
    // A row dragged within the list only moves; a payload it carried stays unread.
    takeDropPayload(event->mimeData());
    const QModelIndex at = view->indexAt(event->position().toPoint());
    const int rows = view->model() ? view->model()->rowCount() : 0;
    // The move is done by the list; the view must not remove anything afterwards.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // An empty list gives 0, not -1, since -1 tells the caller that the drop was refused; moveItem
    // then does nothing, having no row to move.
    return at.isValid() ? at.row() : std::max(0, rows - 1);
}

// ------------------------------------------------------------------ the row delegate

bool takeBoxClick(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                  const QModelIndex& index) {
    // The type is settled first: the cast to a mouse event further down is valid for these three
    // types only.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    const Qt::ItemFlags flags = model->flags(index);
    if (!flags.testFlag(Qt::ItemIsUserCheckable) || !flags.testFlag(Qt::ItemIsEnabled) ||
        !option.features.testFlag(QStyleOptionViewItem::HasCheckIndicator))
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The style says where it draws the box, so the area that answers is the one the user sees. A
    // click elsewhere in the cell is left to the caller.
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, widget);
    if (mouse->button() != Qt::LeftButton || !box.contains(mouse->position().toPoint())) return false;
    if (type == QEvent::MouseButtonPress) {
        // A partly checked box counts as not checked, so a press ticks it.
        const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    // Releases and double-clicks on the box are taken without a change: the standard delegate
    // toggles on the release, which would undo what the press did.
    return true;
}

ItemRowDelegate::ItemRowDelegate(ItemListBox* list, int centredColumn, bool tipsForCutText)
    : QStyledItemDelegate(list), m_list(list), m_centredColumn(centredColumn),
      m_tipsForCutText(tipsForCutText) {}

void ItemRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem o(option);
    const bool selected = o.state.testFlag(QStyle::State_Selected);
    // The fill comes before the base class draws the text over it. A selected row is left out so
    // that its highlight is not mixed with the account's colour.
    if (!selected) painter->fillRect(o.rect, m_list->rowBackground(index.row()));
    o.palette.setColor(QPalette::Text, selected ? Qt::white : Qt::black);
    o.palette.setColor(QPalette::HighlightedText, Qt::white);
    QStyledItemDelegate::paint(painter, o, index);
}

bool ItemRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!m_tipsForCutText || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    // A text of 95 pixels in a cell of 100 counts as cut, since 103 is more than 100; one of 92
    // just fits.
    if (QFontMetrics(option.font).horizontalAdvance(text) + 8 > option.rect.width())
        QToolTip::showText(event->globalPos(), plainTip(text), view);
    else
        QToolTip::hideText();
    // Taken in both cases, so the base class does not go on to show a tooltip of its own.
    return true;
}

bool ItemRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    QStyleOptionViewItem o(option);
    // The option handed in does not yet describe the cell's contents. Without this step it would
    // lack the check indicator feature, and takeBoxClick would turn down each click.
    initStyleOption(&o, index);
    return takeBoxClick(event, model, o, index) ||
           QStyledItemDelegate::editorEvent(event, model, option, index);
}

void ItemRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Set after the base class, which fills in the alignment from the model and would overwrite
    // it.
    if (index.column() == m_centredColumn) option->displayAlignment = Qt::AlignCenter;
}

// ------------------------------------------------------------------ the item list

ItemListBox::ItemListBox(const QString& name, const QStringList& headings, int checkColumn, int accountColumn,
                         QWidget* parent)
    : ListBox(name, headings, checkColumn, parent), m_accountColumn(accountColumn) {
    setItemDelegate(new ItemRowDelegate(this));
    // With the bar always shown, the viewport keeps its width as rows are added, and the columns
    // fitted to it stay right.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(20);
}

QColor ItemListBox::rowBackground(int row) const {
    // A row past the last has no cell to read, so it is asked for with an empty account.
    return accountRowBackground(row, rowCount(), row < rowCount() ? cell(row, m_accountColumn) : QString());
}

void ItemListBox::moveItem(int from, int to) {
    if (from < 0 || from >= rowCount()) return;
    // The check above ensures at least one row, so the upper bound is never below 0.
    to = std::clamp(to, 0, rowCount() - 1);
    if (from == to) return;
    // Copied before the removal, which takes the row out of the model. `to` is the place in the
    // finished list: moving row 0 of A B C D to 2 leaves B C D, then B C A D; moving row 3 to 1
    // gives A D B C.
    const ListRow row = model()->row(from);
    model()->removeRowAt(from);
    model()->insertRowAt(to, row);
    setListIndex(to);
}

void ItemListBox::applyTextSize(int points) {
    // Without a size the list keeps its own font and row height, never rows too low
    // for their text.
    if (points <= 0) return;
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
    verticalHeader()->setMinimumSectionSize(1);
    // A size of 12 gives rows of 20 pixels, the height the constructor sets.
    verticalHeader()->setDefaultSectionSize(points + 8);
}

int ItemListBox::headingWidth(int column) const {
    const QFontMetrics hm(horizontalHeader()->font());
    return hm.horizontalAdvance(model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) + 12;
}

int ItemListBox::textNeed(int column) const {
    const QFontMetrics fm(font());
    // Starting from the heading keeps a list without rows wide enough for it. A heading that needs
    // 72 and a widest cell of 90 give 102.
    int need = headingWidth(column);
    for (int r = 0; r < rowCount(); ++r)
        need = std::max(need, fm.horizontalAdvance(cell(r, column)) + 12);
    return need;
}

void ItemListBox::fitNamesLast(const QVector<int>& shares, const QVector<int>& needs,
                               const QVector<int>& least, const QVector<bool>& names) {
    // Widening comes before the viewport's width is read below, so the columns share the room just
    // gained. A window not yet visible is left at its size.
    if (!m_settled && window()->isVisible())
        columnfit::widen(window(), this, std::accumulate(needs.begin(), needs.end(), 0));
    columnfit::apply(this, columnfit::shareNamesLast(shares, needs, least, names, viewport()->width()));
}

void ItemListBox::showEvent(QShowEvent* event) {
    ListBox::showEvent(event);
    m_settled = false;
    // The queued call waits until control is back in the event loop, so fits made while the window
    // opens still find m_settled false. Each new showing starts this over.
    QMetaObject::invokeMethod(this, [this] { m_settled = true; }, Qt::QueuedConnection);
}

void ItemListBox::paintEvent(QPaintEvent* event) {
    // The rows below the last item keep the list's bands.
    paintRowsBelow(this, [this](int row) { return rowBackground(row); });
    ListBox::paintEvent(event);
}

void ItemListBox::dragEnterEvent(QDragEnterEvent* event) {
    if (!m_reordersRows) return ListBox::dragEnterEvent(event);
    // A drag refused on entering gets no move or drop events from Qt, so the same test is needed
    // here as in dragMoveEvent.
    acceptOwnDrag(this, event);
}

void ItemListBox::dragMoveEvent(QDragMoveEvent* event) {
    if (!m_reordersRows) return ListBox::dragMoveEvent(event);
    acceptOwnDrag(this, event);
}

void ItemListBox::dropEvent(QDropEvent* event) {
    if (!m_reordersRows) return ListBox::dropEvent(event);
    const int to = ownDropRow(this, event);
    // The row to move is the list's current index, not something read from the drag. A refused
    // drop gives -1 and leaves the order alone.
    if (to >= 0) moveItem(listIndex(), to);
}
