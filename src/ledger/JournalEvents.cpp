// Events of the journal lists: the cleared box, double-clicks that reopen or copy an
// entry, rows dragged out, bank rows moved by dragging, and the bank balance choice.

#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "book/ItemDescription.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/Commands.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalPayloads.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"

#include <QCheckBox>
#include <QGuiApplication>

namespace {
// Alt held with a double-click copies an entry; Ctrl does the same, since window
// managers take Alt with a click for themselves.
bool copyModifierHeld() {
    return QGuiApplication::keyboardModifiers() & (Qt::AltModifier | Qt::ControlModifier);
}

// The wait pointer over a list while a handler works on it.
class WaitPointer {
  public:
    explicit WaitPointer(JnlBox* list) : m_list(list) { m_list->viewport()->setCursor(Qt::WaitCursor); }
    ~WaitPointer() { m_list->viewport()->unsetCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

  private:
    JnlBox* m_list;
};

// An item line of a folio: a credit to an income account.
} // namespace

void LedgerWindow::Cash_CellAction(JnlBox* list, int row, int column) {
    Q_UNUSED(list);
    Q_UNUSED(row);
    Q_UNUSED(column);
    setChanged(true);
    if (MainMenuBar* bar = ownMenuBar())
        if (QAction* save = bar->item(QStringLiteral("FileSave"))) save->setEnabled(true);
    refreshBalance();
}

void LedgerWindow::Cash_CellTextChanged(JnlBox* list, int row, int column) {
    // No cell of a journal list can be edited.
    Q_UNUSED(list);
    Q_UNUSED(row);
    Q_UNUSED(column);
}

namespace {
void reopenSelected(LedgerWindow* w, JnlBox* list) {
    const WaitPointer wait(list);
    const int row = list->listIndex();
    if (row < 0) return;
    w->editTransaction(list->cell(row, JnlBox::Jnl), row, list->cell(row, JnlBox::Date),
                       list->cell(row, JnlBox::Ref));
}
} // namespace

void LedgerWindow::Cash_DoublePressed(JnlBox* list) {
    reopenSelected(this, list);
}

void LedgerWindow::Sales_DoublePressed(JnlBox* list) {
    reopenSelected(this, list);
}

void LedgerWindow::Purchases_DoublePressed(JnlBox* list) {
    reopenSelected(this, list);
}

void LedgerWindow::General_DoublePressed(JnlBox* list) {
    if (!copyModifierHeld()) {
        reopenSelected(this, list);
        return;
    }
    const WaitPointer wait(list);
    const int row = list->listIndex();
    if (row < 0) return;
    // The lines of the one entry the row belongs to, as a new entry dated today.
    if (const auto& copy = pendingWindows().copyGeneralEntry)
        copy(list->cell(row, JnlBox::Jnl), list->cell(row, JnlBox::Date), list->cell(row, JnlBox::Ref));
}

bool LedgerWindow::Cash_DragRow(JnlBox* list, int row) {
    startPayloadDrag(list, journalRowPayload(list, row));
    return true;
}

bool LedgerWindow::General_DragRow(JnlBox* list, int row) {
    startPayloadDrag(list, journalRowPayload(list, row), Qt::CopyAction);
    return true;
}

void LedgerWindow::Cash_DragReorderRows(JnlBox* list, int row, int newPosition) {
    if (list != Cash || row < 0 || row >= list->rowCount()) return;
    // Dropped on itself or just below itself: the row stays where it is.
    if (newPosition == row || newPosition == row + 1) return;
    const ListRow moved = list->model()->row(row);
    list->removeRow(row);
    const int to = std::clamp(newPosition > row ? newPosition - 1 : newPosition, 0, list->rowCount());
    list->insertRow(to, moved.cells, moved.checked);
    list->setListIndex(to);
    setChanged(true);
}

void LedgerWindow::BankButton_ValueChanged() {
    refreshBalance();
}

void LedgerWindow::Folios_CellAction(JnlBox* list, int row, int column) {
    // A folio line is marked completed in its folio, never in the journal: the click
    // is undone.
    if (column == JnlBox::Jnl) list->setCellCheck(row, !list->cellCheck(row));
}

void LedgerWindow::Folios_DoublePressed(JnlBox* list) {
    const QDate today = QDate::currentDate();
    const bool copy = copyModifierHeld();
    const WaitPointer wait(list);
    const int row = list->listIndex();
    if (row < 0) return;
    if (!copy) {
        editTransaction(list->cell(row, JnlBox::Jnl), row, list->cell(row, JnlBox::Date),
                        list->cell(row, JnlBox::Ref));
        return;
    }
    // The folio's item lines, wherever they stand in the list, as new lines.
    const QList<FolioLine> lines = folioItemLines(*list, list->cell(row, JnlBox::Ref));
    if (pendingWindows().copyFolioLines) pendingWindows().copyFolioLines(lines, today);
}
