/*
 * Hands every caller the same command slots, built empty on first use.
 */
#include "ledger/Pending.h"

PendingCommands& pendingCommands() {
    static PendingCommands commands;
    return commands;
}
