/*
 * Lays a second table view over the left edge of a list and keeps the two in step. Both views work
 * on one model and one selection model, so what has to be copied is layout, fonts, palette and
 * scroll positions. A sideways scroll of the list goes to snap, which moves the bar on to a
 * column's start and then has place show and fit the overlay; a changed range goes to
 * reachLastStop. While m_adjusting is set, the bar is being moved from here, and the signals this
 * raises must not be corrected again.
 */
#include "ui/FrozenColumns.h"

#include "ui/ListBox.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <limits>

FrozenColumns::FrozenColumns(ListBox* list, int count, QAbstractItemDelegate* delegate, const QString& name,
                             std::function<QColor(int row)> background)
    : QObject(list), m_list(list), m_view(new ListBox(name, list->model(), list)), m_count(count),
      m_background(std::move(background)) {
    m_view->setItemDelegate(delegate);
    // Qt takes a selection model only when it belongs to the view's own model, so both views must
    // be on the same model by now. Sharing it lights up a selected row across both.
    m_view->setSelectionModel(list->selectionModel());
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setShowGrid(list->showGrid());
    m_view->setGridStyle(list->gridStyle());
    m_view->setPalette(list->palette());
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setSortIndicatorShown(false);
    m_view->horizontalHeader()->setStretchLastSection(false);
    m_view->setSortingEnabled(false);
    m_view->setDragEnabled(false);
    m_view->setAcceptDrops(false);
    // Columns are counted once, here, so the list's model must already have its columns.
    for (int c = count; c < list->model()->columnCount(); ++c)
        m_view->setColumnHidden(c, true);
    m_view->hide();
    // Scrolled by the pixel, so the list can stand with any column at the frozen edge.
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // The two views scroll up and down together, whichever the wheel turns.
    connect(list->verticalScrollBar(), &QAbstractSlider::valueChanged, m_view->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // The pair of connections cannot run in circles: a scroll bar given the value it already has
    // sends no signal.
    connect(m_view->verticalScrollBar(), &QAbstractSlider::valueChanged, list->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(list->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, &FrozenColumns::snap);
    // The list works out its range afresh whenever its layout changes, which drops an end moved on
    // earlier, so each new range is looked at again.
    connect(list->horizontalScrollBar(), &QAbstractSlider::rangeChanged, this, &FrozenColumns::reachLastStop);
    // A changed width shifts the stops, so the end of the range is put right before the overlay is
    // laid out.
    connect(list->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        reachLastStop();
        place();
    });
    // A row or heading of the frozen columns answers as the list's own.
    connect(m_view, &ListBox::doublePressed, list, &ListBox::doublePressed);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, list->horizontalHeader(),
            &QHeaderView::sectionClicked);
    list->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
}

// Hidden columns take no room: frozen columns of 40 and 100 pixels give 140, or 100 with the first
// one hidden.
int FrozenColumns::width() const {
    int w = 0;
    for (int c = 0; c < m_count; ++c)
        if (!m_list->isColumnHidden(c)) w += m_list->columnWidth(c);
    return w;
}

void FrozenColumns::place() {
    const bool scrolled = m_list->horizontalScrollBar()->value() > 0;
    m_view->setVisible(scrolled);
    if (!scrolled) return;
    m_view->setFont(m_list->font());
    m_view->horizontalHeader()->setFont(m_list->horizontalHeader()->font());
    m_view->horizontalHeader()->setVisible(!m_list->horizontalHeader()->isHidden());
    // Row heights and the heading's height must equal the list's to the pixel, or the rows of the
    // two views would not line up.
    m_view->verticalHeader()->setMinimumSectionSize(m_list->verticalHeader()->minimumSectionSize());
    m_view->verticalHeader()->setDefaultSectionSize(m_list->verticalHeader()->defaultSectionSize());
    m_view->horizontalHeader()->setFixedHeight(m_list->horizontalHeader()->height());
    for (int c = 0; c < m_count; ++c) {
        m_view->setColumnHidden(c, m_list->isColumnHidden(c));
        if (!m_list->isColumnHidden(c)) m_view->setColumnWidth(c, m_list->columnWidth(c));
    }
    const int heading = m_list->horizontalHeader()->isHidden() ? 0 : m_list->horizontalHeader()->height();
    // The overlay covers the heading as well as the rows: a heading of 20 over a viewport of 300
    // makes it 320 high, starting just inside the list's frame.
    m_view->setGeometry(m_list->viewport()->x(), m_list->frameWidth(), width(),
                        heading + m_list->viewport()->height());
    // Set after the geometry, since a scroll bar cuts a value to its range and the range depends
    // on the view's height.
    m_view->verticalScrollBar()->setValue(m_list->verticalScrollBar()->value());
    m_view->raise();
}

// A stop is a column's start less the frozen width: with 140 frozen, a column starting at 220 has
// its stop at 80. Section positions count from the heading's own start, so stops do not change as
// the list scrolls.
bool FrozenColumns::isStop(int value) const {
    if (value <= 0) return true;
    const QHeaderView* header = m_list->horizontalHeader();
    const int edge = width();
    for (int c = m_count; c < m_list->model()->columnCount(); ++c)
        if (!m_list->isColumnHidden(c) && header->sectionPosition(c) - edge == value) return true;
    return false;
}

// The value itself counts as a stop in both directions. With stops at 0, 80 and 150, a value of
// 100 gives 150 forward and 80 backward; 160 forward gives -1, while backward never falls below 0.
int FrozenColumns::nextStop(int value, bool forward) const {
    const QHeaderView* header = m_list->horizontalHeader();
    const int edge = width();
    int best = forward ? std::numeric_limits<int>::max() : 0;
    for (int c = m_count; c < m_list->model()->columnCount(); ++c) {
        if (m_list->isColumnHidden(c)) continue;
        const int stop = header->sectionPosition(c) - edge;
        if (forward && stop >= value && stop < best) best = stop;
        if (!forward && stop <= value && stop > best) best = stop;
    }
    return best == std::numeric_limits<int>::max() ? -1 : best;
}

void FrozenColumns::snap(int value) {
    QScrollBar* bar = m_list->horizontalScrollBar();
    if (!m_adjusting && !isStop(value)) {
        int stop = -1;
        if (bar->isSliderDown()) {
            // A dragged thumb goes to the column nearest the pointer.
            const int before = nextStop(value, false);
            const int after = nextStop(value, true);
            // With stops at 80 and 150, a thumb at 115 is equally far from both and goes back to
            // 80; at 116 it goes on to 150.
            stop = after < 0 || value - before <= after - value ? before : after;
        } else {
            // Wheel, keys and arrows follow their direction, not the nearest stop, or a small step
            // would fall back to where it began: from 80, a step to 100 ends at 150.
            stop = nextStop(value, value > m_lastValue);
            if (stop < 0) stop = nextStop(value, false);
        }
        // setValue calls snap again before it returns; the flag makes that inner call accept the
        // value as it is.
        m_adjusting = true;
        bar->setValue(stop);
        m_adjusting = false;
    }
    // Read from the bar, as the value passed in may have been replaced above.
    m_lastValue = bar->value();
    place();
}

void FrozenColumns::reachLastStop() {
    // The list's own end would leave a column cut at the frozen edge: the end moves on to
    // where that column starts there, the room after the last column left empty.
    QScrollBar* bar = m_list->horizontalScrollBar();
    // A maximum of 0 means that all columns fit, and nothing needs to move. With stops at 80 and
    // 150, a maximum of 110 becomes 150.
    if (m_adjusting || bar->maximum() <= 0 || isStop(bar->maximum())) return;
    const int stop = nextStop(bar->maximum(), true);
    if (stop < 0) return;
    m_adjusting = true;
    bar->setMaximum(stop);
    m_adjusting = false;
}

// The answer is false for every event, so the list and the overlay still handle their events
// themselves.
bool FrozenColumns::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::Show:
        case QEvent::PaletteChange:
            if (event->type() == QEvent::PaletteChange) m_view->setPalette(m_list->palette());
            place();
            break;
        default:
            break;
        }
    } else if (watched == m_view->viewport() && event->type() == QEvent::Paint && m_background) {
        // The positions below the last row on the bands the list paints there.
        QPainter p(m_view->viewport());
        // This runs ahead of the view's own painting, and the painter is gone by the end of the
        // block, before the view opens one on the same viewport.
        const int rows = m_view->model()->rowCount();
        // At least 1, so that the loop below moves on and ends.
        const int height = std::max(1, m_view->verticalHeader()->defaultSectionSize());
        int y = rows > 0 ? m_view->rowViewportPosition(rows - 1) + m_view->rowHeight(rows - 1) : 0;
        for (int r = rows; y < m_view->viewport()->height(); ++r, y += height) {
            const QColor c = m_background(r);
            if (c.isValid()) p.fillRect(0, y, m_view->viewport()->width(), height, c);
        }
    }
    return false;
}
