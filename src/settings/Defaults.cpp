#include "settings/Defaults.h"

#include "ledger/PendingWindows.h"

Defaults::Defaults() {
    setObjectName(QStringLiteral("Defaults"));
    setWindowTitle(QStringLiteral("Settings"));
    resize(480, 360);
}

void installPreferences() {
    pendingWindows().preferences = [] { showInFront(Defaults::instance()); };
}
