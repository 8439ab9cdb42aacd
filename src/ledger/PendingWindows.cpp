/*
 * Hands out three independent shared objects, each built on its first call.
 */
#include "ledger/PendingWindows.h"

PendingWindows& pendingWindows() {
    static PendingWindows windows;
    return windows;
}

std::function<void()>& windowSlotsFiller() {
    // Empty until assigned; calling it before then throws std::bad_function_call.
    static std::function<void()> filler;
    return filler;
}

ChartWindowSlots& chartWindow() {
    static ChartWindowSlots chart;
    return chart;
}
