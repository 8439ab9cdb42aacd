/*
 * Keeps the one SaveWatch pointer the program shares: null until set, never deleted here.
 */
#include "storage/SaveWatch.h"

namespace storage {

namespace {
SaveWatch*& watching() {
    static SaveWatch* watch = nullptr;
    return watch;
}
} // namespace

void setSaveWatch(SaveWatch* watch) {
    watching() = watch;
}

SaveWatch* saveWatch() {
    return watching();
}

} // namespace storage
