// The payroll journal list and its events: sorting, the edit button, re-editing a
// paycheck, dragging a paycheck out, and an employee dropped on it.

#include "ledger/PayJournal.h"
#include "ledger/PendingWindows.h"

#include "app/App.h"
#include "app/DragPayload.h"
#include "app/Pictures.h"
#include "book/DateText.h"
#include "book/Text.h"
#include "ledger/Conversions.h"
#include "ledger/JournalPayloads.h"
#include "ledger/LedgerWindow.h"
#include "ui/dialogs/Notices.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {
const QStringList& noColors() {
    static const QStringList none;
    return none;
}

const QStringList& transactionColors() {
    App* app = App::instance();
    return app ? app->transactionColors : noColors();
}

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
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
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
    return journalRowColor(row, rows, row < rows ? cell(row, 3) : QString(), transactionColors());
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
