/*
 * Counts the live scopes, so an inner one ending leaves an outer active.
 */
#include "storage/BusyScope.h"

namespace bookfile {

namespace {
int g_busy = 0;

} // namespace

BusyScope::BusyScope() {
    ++g_busy;
}

BusyScope::~BusyScope() {
    --g_busy;
}

bool BusyScope::active() {
    return g_busy > 0;
}

} // namespace bookfile
