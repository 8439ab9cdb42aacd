#pragma once

// What every benchmark starts with: a headless application object whose data lives in
// a temporary folder, and a timer that prints each step.

#include "app/App.h"
#include "app/Platform.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

class BenchApp {
  public:
    BenchApp(int& argc, char** argv) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        app = std::make_unique<App>(argc, argv);
        app->install();
        app->quitEnabled = false;
        Platform::setAppDataRoot(dir.path());
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    std::unique_ptr<App> app;
};

// Runs one step and prints its time, marking a step over `limit` seconds.
inline double timed(const char* step, const std::function<void()>& run, double limit = 0.5) {
    QElapsedTimer t;
    t.start();
    run();
    const double seconds = t.nsecsElapsed() / 1e9;
    std::printf("%-52s %7.3f s%s\n", step, seconds, seconds < limit ? "" : "   (over the limit)");
    return seconds;
}
