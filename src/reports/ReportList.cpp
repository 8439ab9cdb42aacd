/*
 * Shows a report's rows in a list with fixed columns, its own colours and no sorting. Rows arrive
 * through showRows, and the columns are fitted again whenever the rows, the text size or the
 * list's size change. The delegate paints each cell with the list's band, text colour and
 * alignment, and shares textRoom with figureSpan so that both measure from the same edges.
 */
#include "reports/ReportList.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

ReportList::ReportList(const QString& name, const QStringList& headings, QWidget* parent)
    : ReportList(name, new ListModel(headings), parent) {}

ReportList::ReportList(const QString& name, ListModel* model, QWidget* parent)
    : ListBox(name, model, parent) {
    // The list becomes the model's parent and deletes it with itself, so a model passed in must
    // not be shared with a longer-lived owner.
    model->setParent(this);
    setUp();
}

void ReportList::setUp() {
    setItemDelegate(new ReportListDelegate(this));
    setShowGrid(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every column shows its texts whole; a window too narrow for them scrolls sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The user cannot drag the columns; their widths are left to fitColumns.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setStretchLastSection(false);
    setSortingEnabled(false);
    // The report's colours are its own whatever the appearance: below the last row white.
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
}

// Zero or less keeps the application font's own size. Rows are 8 taller than the font: a font
// height of 16 gives rows of 24.
void ReportList::setTextSize(int points) {
    QFont f = QApplication::font(this);
    if (points > 0) f.setPointSize(points);
    setFont(f);
    const int height = QFontMetrics(f).height() + 8;
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
    fitColumns();
}

// The columns are fitted after the new rows are in, and the view then returns to the top left,
// wherever the last report was scrolled to.
void ReportList::showRows(QVector<ListRow> rows) {
    model()->replaceAll(std::move(rows));
    fitColumns();
    scrollToTop();
    horizontalScrollBar()->setValue(0);
}

void ReportList::resizeEvent(QResizeEvent* event) {
    ListBox::resizeEvent(event);
    fitColumns();
}

// A cell 100 wide at x 100 with a right inset of 10 leaves room from 104, 82 wide.
QRect ReportList::textRoom(const QRect& cell, int column) const {
    return cell.adjusted(4, 0, -4 - rightInset(column), 0);
}

// The left edge and the edge just past the right of a right-aligned text; an empty text or another
// alignment gives 0, 0. QRect::right() is the last pixel inside, hence the 1 added: in room from
// 104, 82 wide, a text of 30 spans 156 to 186. A text too wide for the room spans all of it.
std::pair<int, int> ReportList::figureSpan(const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!(side(index.column()) & Qt::AlignRight) || text.isEmpty()) return {0, 0};
    const QRect room = textRoom(visualRect(index), index.column());
    const int right = room.right() + 1;
    return {right - std::min(room.width(), fontMetrics().horizontalAdvance(text)), right};
}

void ReportListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    const QString text = o.text;
    // Emptied after the copy is taken, so the style draws only the selection and the text is not
    // painted twice.
    o.text.clear();
    const bool selected = o.state & QStyle::State_Selected;
    if (selected) {
        const QWidget* w = o.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);
    } else {
        painter->fillRect(o.rect, m_list->band(index.row()));
    }
    // Saved and restored around the text so that this cell's clip, pen and font do not carry over
    // to the next.
    painter->save();
    painter->setClipRect(o.rect);
    painter->setPen(selected ? o.palette.color(QPalette::HighlightedText)
                             : m_list->textColour(index.column(), text));
    painter->setFont(o.font);
    const QRect room = m_list->textRoom(o.rect, index.column());
    // A name cut to its column ends in an ellipsis; its tooltip shows it whole.
    painter->drawText(room, m_list->side(index.column()) | Qt::AlignVCenter,
                      QFontMetrics(o.font).elidedText(text, Qt::ElideRight, room.width()));
    painter->restore();
}
