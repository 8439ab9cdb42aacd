#pragma once

// What every benchmark starts with: a headless application object whose data lives in
// a temporary folder, a timer that prints each step, and the size it was asked to run at.

#include "app/App.h"
#include "app/Platform.h"
#include "openers/AppCommands.h"
#include "reports/PeriodDialogs.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

// How a benchmark was asked to run. `bench_NAME [ROWS]` measures at that size (its own
// size without one) and judges its figures against their limits; `bench_NAME --smoke`
// runs it once at a small size only to see every step run to its end: the figures are
// printed but not judged, for at that size they are mostly fixed costs. Either way the
// run fails when a step cannot finish (an abort, a question no step answers, a wrong
// row count).
struct BenchRun {
    static constexpr int SmokeRows = 10000;
    int rows;
    bool judged;

    static BenchRun of(int argc, char** argv, int defaultRows) {
        if (argc > 1 && QByteArray(argv[1]) == "--smoke") return {SmokeRows, false};
        const int asked = argc > 1 ? std::atoi(argv[1]) : 0;
        return {asked > 0 ? asked : defaultRows, true};
    }
    // Whether a step that took `seconds` against its limit lets the run pass.
    bool within(double seconds, double limit) const { return !judged || seconds < limit; }
};

class BenchApp {
  public:
    BenchApp(int& argc, char** argv) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        app = std::make_unique<App>(argc, argv);
        // The windows every folder registers, as the program itself fills them at start-up.
        installAppWindows();
        app->install();
        app->quitEnabled = false;
        Platform::setAppDataRoot(dir.path());
        watchForStrayDialogs();
        current() = this;
    }
    ~BenchApp() { current() = nullptr; }
    QString path(const QString& name) const { return dir.filePath(name); }

    // Ends the run at once with `code`, as a measure that leaves putting the book away
    // out of it ends: what is printed goes out, and the temporary folder, which no
    // destructor will remove, goes first.
    [[noreturn]] static void endNow(int code) {
        std::fflush(stdout);
        if (BenchApp* bench = current()) bench->dir.remove();
        std::_Exit(code);
    }

    QTemporaryDir dir;
    std::unique_ptr<App> app;

  private:
    // A question no step answers would leave the run waiting for ever: after half a
    // minute the dialog's text is printed and the run ends as failed.
    void watchForStrayDialogs() {
        auto* timer = new QTimer(app.get());
        timer->setInterval(1000);
        QObject::connect(timer, &QTimer::timeout, timer, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != m_modal) {
                m_modal = modal;
                m_modalSince.start();
                return;
            }
            if (!modal || m_modalSince.elapsed() < 30000) return;
            std::printf("a dialog no step answers stopped the run (%s):\n", qPrintable(modal->objectName()));
            for (const QLabel* label : modal->findChildren<QLabel*>())
                if (!label->text().isEmpty()) std::printf("  %s\n", qPrintable(label->text()));
            endNow(2);
        });
        timer->start();
    }
    static BenchApp*& current() {
        static BenchApp* running = nullptr;
        return running;
    }
    QPointer<QWidget> m_modal;
    QElapsedTimer m_modalSince;
};

// Presses Report in the period dialog of the statement run next as soon as it is up.
inline void answerReportDialog() {
    auto* timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto* d = qobject_cast<ReportDialog*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            d->ReportButton->click();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Runs one step and prints its time, marking a step over `limit` seconds.
inline double timed(const char* step, const std::function<void()>& run, double limit = 0.5) {
    QElapsedTimer t;
    t.start();
    run();
    const double seconds = t.nsecsElapsed() / 1e9;
    std::printf("%-52s %7.3f s%s\n", step, seconds, seconds < limit ? "" : "   (over the limit)");
    return seconds;
}
