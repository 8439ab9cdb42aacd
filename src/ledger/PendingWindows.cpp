#include "ledger/PendingWindows.h"

PendingWindows& pendingWindows() {
    static PendingWindows windows;
    return windows;
}
