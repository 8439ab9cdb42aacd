#pragma once

class LedgerWindow;

// What the journal entry window's source files share; no other window includes this.
namespace gen_entry {
LedgerWindow* mainWindow();
} // namespace gen_entry
