#pragma once

// Every window folder fills its slots of the main window's one way of opening windows
// (ledger/PendingWindows.h); each new main window runs this as it is built, so a slot a
// window emptied or replaced is filled again for the next main window.
void installWindowSlots();
