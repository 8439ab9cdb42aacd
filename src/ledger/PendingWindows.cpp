#include "ledger/PendingWindows.h"

PendingWindows& pendingWindows() {
    static PendingWindows windows;
    return windows;
}

ChartWindowSlots& chartWindow() {
    static ChartWindowSlots chart;
    return chart;
}
