#include "settings/HelpWindow.h"

HelpWindow::HelpWindow() {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Kestol Help"));
    resize(640, 480);
}
