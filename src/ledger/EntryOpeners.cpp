/*
 * Holds the one set of openers, built on first call.
 */
#include "ledger/EntryOpeners.h"

EntryOpeners& entryOpeners() {
    static EntryOpeners openers;
    return openers;
}
