#pragma once

#include <QString>

class JnlBox;
class LedgerWindow;

// What the entry window's source files share; no other window includes this.
namespace entry_window {
extern const QString kDuplicateTitle;

LedgerWindow* mainWindow();

// The check number the window proposes: the next one, "1" for a book's first check.
QString proposedCheckNumber(const JnlBox* cash);
} // namespace entry_window
