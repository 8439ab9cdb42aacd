// The payroll journal list and its events: sorting, the edit button, re-editing a
// paycheck, dragging a paycheck out, and an employee dropped on it.

#include "ledger/PayJournal.h"
#include "ledger/PendingWindows.h"

#include "app/DragPayload.h"
#include "app/Pictures.h"
#include "book/DateText.h"
#include "book/PaycheckAdvice.h"
#include "book/Text.h"
#include "ledger/Conversions.h"
#include "ledger/JournalPayloads.h"
#include "ledger/LedgerWindow.h"
#include "ui/ColumnFit.h"
#include "ui/FrozenColumns.h"
#include "ui/dialogs/Notices.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHash>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {
// Each cell on its row's background; in the dark appearance black text, white on the
// selected row.
class PayRowDelegate : public QStyledItemDelegate {
  public:
    explicit PayRowDelegate(PayJournalList* list) : QStyledItemDelegate(list), m_list(list) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = m_list->rowBackground(index.row());
        const QColor text = m_list->rowTextColor(index.row());
        if (!text.isValid()) return;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            option->palette.setColor(group, QPalette::Text, text);
            option->palette.setColor(group, QPalette::HighlightedText, text);
        }
    }

  private:
    PayJournalList* m_list;
};
} // namespace

PayJournalList::PayJournalList(ListModel* payroll, QWidget* parent)
    : ListBox(QStringLiteral("PayJnl"), payroll, parent) {
    setItemDelegate(new PayRowDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Where the amounts need more than the list has, they scroll under the date and the
    // name, so a scrolled row still says whose paycheck it is.
    m_frozen =
        new FrozenColumns(this, PayCell::Employee + 1, new PayRowDelegate(this),
                          QStringLiteral("PayJnlNames"), [this](int row) { return rowBackground(row); });
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
    setRowKeys(true);
    // The columns take what their texts need, so dates, references and amounts of any
    // size show whole; the list scrolls sideways when they need more than it has.
    connect(payroll, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { measureRows(first, last); });
    connect(payroll, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) { measureRows(from.row(), to.row()); });
    connect(payroll, &QAbstractItemModel::rowsRemoved, this, &PayJournalList::remeasureLater);
    connect(payroll, &QAbstractItemModel::modelReset, this, &PayJournalList::remeasureLater);
    connect(payroll, &QAbstractItemModel::layoutChanged, this, &PayJournalList::remeasureLater);
}

int PayJournalList::neededWidth(int c) const {
    return m_needs.value(c);
}

void PayJournalList::measureRows(int first, int last) {
    const int columns = columnCount();
    if (m_needs.size() != columns) {
        // Every row from the headings up.
        m_needs = QVector<int>(columns, 0);
        for (int c = 0; c < columns; ++c)
            m_needs[c] = horizontalHeader()->sectionSizeHint(c);
        first = 0;
        last = rowCount() - 1;
    }
    first = std::max(first, 0);
    last = std::min(last, rowCount() - 1);
    // Shaping text is slow and a column repeats itself: dates and amounts differ only in
    // their digits, which a list font draws alike, so each shape is measured once and a
    // text too short to be the widest is not measured at all; the delegate then measures
    // the widest cell with its margins.
    const QFontMetrics metrics(font());
    const int widestGlyph = std::max(1, metrics.maxWidth());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int c = 0; c < columns; ++c) {
        QHash<QString, int> shapes;
        int widest = -1, widestWidth = -1;
        for (int r = first; r <= last; ++r) {
            QString text = shownText(cell(r, c));
            if (text.size() * widestGlyph <= widestWidth) continue;
            for (QChar& ch : text)
                if (ch.isDigit()) ch = u'0';
            auto known = shapes.constFind(text);
            if (known == shapes.constEnd()) known = shapes.insert(text, metrics.horizontalAdvance(text));
            if (known.value() > widestWidth) {
                widestWidth = known.value();
                widest = r;
            }
        }
        if (widest < 0) continue;
        int cells = itemDelegate()->sizeHint(option, model()->index(widest, c)).width() + 1;
        // A reference or an account longer than any typed widens its column no further.
        if (c == PayCell::Ref || c == PayCell::Acct) cells = std::min(cells, columnfit::codeCellCap(this));
        m_needs[c] = std::max(m_needs.at(c), cells);
    }
    widenWindow();
    applyWidths();
}

void PayJournalList::widenWindow() {
    // The main window widens for the figures, as far as the screen allows.
    if (!isVisible() || m_needs.size() != columnCount()) return;
    int needed = 0;
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c)) needed += m_needs.at(c);
    columnfit::widen(window(), this, needed);
}

void PayJournalList::remeasureLater() {
    m_needs.clear();
    columnfit::onceQueued(this, m_remeasurePending, [this] {
        if (m_needs.isEmpty()) measureRows(0, rowCount() - 1);
    });
}

void PayJournalList::applyWidths() {
    if (m_needs.size() != columnCount()) return;
    // The form's widths while they hold the texts; no column narrower than its texts.
    const QList<int> form = columnWidths();
    QVector<int> wanted(columnCount(), 0);
    for (int c = 0; c < columnCount(); ++c)
        wanted[c] = isColumnHidden(c) ? 0 : form.value(c, m_needs.at(c));
    QVector<int> needs = m_needs;
    for (int c = 0; c < columnCount(); ++c)
        if (isColumnHidden(c)) needs[c] = 0;
    // Where the figures and the names need more than the list has, the names give way
    // (whole in their tooltips), so a long name never pushes the amounts out of view.
    const QList<int> names{PayCell::Employee, PayCell::Other1, PayCell::Other2};
    QVector<bool> isName(columnCount(), false);
    for (int c : names)
        if (c < columnCount()) isName[c] = true;
    const int room = viewport()->width();
    columnfit::apply(this, columnfit::shareBesideFrozen(wanted, needs,
                                                        columnfit::leastNameWidths(this, needs, names),
                                                        isName, m_frozen->count(), room / 2, room, false));
}

void PayJournalList::changeEvent(QEvent* event) {
    ListBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_needs.clear();
        measureRows(0, rowCount() - 1);
    }
}

void PayJournalList::resizeEvent(QResizeEvent* event) {
    ListBox::resizeEvent(event);
    applyWidths();
}

void PayJournalList::showEvent(QShowEvent* event) {
    ListBox::showEvent(event);
    if (m_needs.size() != columnCount()) {
        measureRows(0, rowCount() - 1);
    } else {
        widenWindow();
        applyWidths();
    }
}

QStringList PayJournalList::headings() {
    return payrollHeadings();
}

QList<int> PayJournalList::columnWidths() {
    return {70, 175, 45, 40, 70, 60, 60, 60,  60, 60,  60, 70, 70,
            60, 60,  60, 60, 60, 60, 60, 175, 60, 175, 60, 60, 20};
}

void PayJournalList::sortByText(int column, Qt::SortOrder order) {
    QVector<ListRow> rows = model()->rows();
    std::stable_sort(rows.begin(), rows.end(), [&](const ListRow& a, const ListRow& b) {
        const QString& x = a.cells.value(column);
        const QString& y = b.cells.value(column);
        return order == Qt::AscendingOrder ? textLess(x, y) : textLess(y, x);
    });
    model()->rewriteRows(std::move(rows));
}

QColor PayJournalList::rowBackground(int row) const {
    const int rows = rowCount();
    return journalRowColor(row, rows, row < rows ? cell(row, 3) : QString());
}

QColor PayJournalList::rowTextColor(int row) const {
    if (!darkAppearance()) return QColor();
    return row == listIndex() ? QColor(Qt::white) : QColor(Qt::black);
}

void PayJournalList::paintEvent(QPaintEvent* event) {
    // The shading goes on through the empty positions below the last row.
    {
        QPainter p(viewport());
        const int rows = rowCount();
        const int height = std::max(1, verticalHeader()->defaultSectionSize());
        int y = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
        for (int r = rows; y < viewport()->height(); ++r, y += height)
            p.fillRect(0, y, viewport()->width(), height, rowBackground(r));
    }
    ListBox::paintEvent(event);
}

// ------------------------------------------------------------------ events

void LedgerWindow::PayJnl_Opening() {
    QList<int> right;
    for (int c = 4; c <= 19; ++c)
        right.append(c);
    right << 21 << 23 << 24;
    PayJnl->model()->setRightAligned(right);
    PayJnl->setAcceptDrops(true);
    PayJnl->viewport()->setAcceptDrops(true);
}

bool LedgerWindow::PayJnl_ColumnSorted(int column) {
    if (column == 0) {
        sortPayrollByDate();
        return true;
    }
    // The names sort as text; no other heading sorts.
    return column != 1;
}

void LedgerWindow::PayJnl_SelectionChanged() {
    EditBtn->setEnabled(PayJnl->listIndex() >= 0);
}

void LedgerWindow::PayJnl_DoublePressed() {
    PayJnl->viewport()->setCursor(Qt::WaitCursor);
    editPayrollEntry();
    PayJnl->viewport()->unsetCursor();
}

bool LedgerWindow::PayJnl_DragRow(int row) {
    startPayloadDrag(PayJnl, payrollRowPayload(PayJnl, row), Qt::CopyAction);
    return true;
}

void LedgerWindow::PayJnl_DropObject(const QMimeData* item) {
    // Only a name dragged from the side bar starts a paycheck, and only the dropped
    // item says which.
    const std::optional<QString> payload = takeDropPayload(item);
    if (!payload || !isNamePayload(*payload)) return;
    if (const auto& open = pendingWindows().paycheckForEmployee) open(field(*payload, 2));
}

// ------------------------------------------------------------------ provided by the commands
