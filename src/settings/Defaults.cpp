#include "settings/Defaults.h"

Defaults::Defaults() {
    setObjectName(QStringLiteral("Defaults"));
    setWindowTitle(QStringLiteral("Settings"));
    resize(480, 360);
}
