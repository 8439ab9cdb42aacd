// The tool strip and bottom strip of the main window: what its buttons, icons, arrows
// and search field do.

#include "ledger/LedgerWindow.h"

void LedgerWindow::BevelButton1_Pressed() {}
void LedgerWindow::BevelButton2_Pressed() {}
void LedgerWindow::BevelButton3_Pressed() {}
bool LedgerWindow::Canvas6_MouseDown() { return true; }
void LedgerWindow::Canvas6_MouseUp() {}
void LedgerWindow::Canvas6_Opening() {}
void LedgerWindow::Canvas9_Opening() {}
void LedgerWindow::Canvas9_MouseUp() {}
void LedgerWindow::ChartBtn_Pressed() {}
void LedgerWindow::EditBtn_Pressed() {}
void LedgerWindow::UpDownArrows1_UpPressed() {}
void LedgerWindow::UpDownArrows1_DownPressed() {}
void LedgerWindow::UpDownArrows1_MouseEnter() {}
void LedgerWindow::CashBalance_MouseDrag() {}
bool LedgerWindow::SearchText_KeyDown(int key) {
    Q_UNUSED(key);
    return false;
}
void LedgerWindow::SearchText_FocusLost() {}
void LedgerWindow::SearchText_Opening() {}
void LedgerWindow::SearchText_DropObject(const QString& text) {
    Q_UNUSED(text);
}
void LedgerWindow::ChecksToPrint_MouseUp() {}
