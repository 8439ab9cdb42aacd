// The one main of every test executable: builds the application object once, with a
// temporary application-data folder, and runs each registered test class.

#include "app/App.h"
#include "support/Harness.h"
#include "support/SaveCheck.h"

#include <QTemporaryDir>
#include <QTest>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir xdg;
    qputenv("XDG_DATA_HOME", xdg.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", xdg.path().toUtf8());
    App app(argc, argv);
    setUpTestApp(app, xdg.path());
    savecheck::install();

    return runRegisteredTests(app.arguments(), clearModalActions);
}
