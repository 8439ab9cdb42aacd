// The one main of every test executable: builds the application object once, with a
// temporary application-data folder, and runs each registered test class.

#include "app/App.h"
#include "app/Platform.h"
#include "openers/AppCommands.h"
#include "support/Harness.h"
#include "support/SaveCheck.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir xdg;
    qputenv("XDG_DATA_HOME", xdg.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", xdg.path().toUtf8());
    App app(argc, argv);
    installAppWindows();
    app.install();
    app.quitEnabled = false;
    Platform::setAppDataRoot(xdg.path());
    // Nothing in a test may reach a real browser or printer.
    Platform::setUrlOpener([](const QUrl&) { return true; });
    // No native file dialog ever comes up in a test: unanswered choosers are cancelled.
    Platform::setFileChooser([](bool, const QString&, const QString&) { return QString(); });
    Platform::setPageSetupAnswer([](QPrinter&) { return false; });
    // Nor a colour picker or a web fetch: pickers are cancelled, fetches fail.
    Platform::setColorPicker([](const QColor&, const QString&) { return std::nullopt; });
    Platform::setPageFetcher(
        [](const QUrl&, const Platform::PageDone& done) { done({}, QStringLiteral("offline")); });
    savecheck::install();

    return runRegisteredTests(app.arguments(), clearModalActions);
}
