#pragma once

class LedgerWindow;

// What the bills window's source files share; no other window includes this.
namespace unpaids_window {
LedgerWindow* mainWindow();
} // namespace unpaids_window
