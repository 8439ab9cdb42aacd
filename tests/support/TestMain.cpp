// The one main of every test executable: builds the application object once, with a
// temporary application-data folder, and runs each registered test class.

#include "app/App.h"
#include "app/Platform.h"
#include "support/Harness.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir xdg;
    qputenv("XDG_DATA_HOME", xdg.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", xdg.path().toUtf8());
    App app(argc, argv);
    app.install();
    app.quitEnabled = false;
    Platform::setAppDataRoot(xdg.path());
    // Nothing in a test may reach a real browser or printer.
    Platform::setUrlOpener([](const QUrl&) { return true; });
    // No native file dialog ever comes up in a test: unanswered choosers are cancelled.
    Platform::setFileChooser([](bool, const QString&, const QString&) { return QString(); });
    Platform::setPageSetupAnswer([](QPrinter&) { return false; });

    // "-only Name" runs one test class; other arguments go to Qt Test.
    QStringList args = app.arguments();
    QString only;
    if (const qsizetype i = args.indexOf(QStringLiteral("-only")); i >= 0 && i + 1 < args.size()) {
        only = args.at(i + 1);
        args.remove(i, 2);
    }
    int failures = 0;
    for (auto& [name, factory] : testRegistry()) {
        if (!only.isEmpty() && only != QLatin1String(name)) continue;
        QObject* test = factory();
        failures += QTest::qExec(test, args);
        delete test;
        clearModalActions();
    }
    return failures == 0 ? 0 : 1;
}
