// The program as a user starts it on a book: a process of its own, started on a company
// file, that opens it, runs the income statement of 2024 and leaves, timed from the start
// of the process to its end. The figures inside one process (bench_speed) leave out the
// loading of the program, its start-up, the first drawing of its windows and the first
// touch of the memory the rows take, which a user waits for all the same; these are the
// figures a comparison with another program sees.
//   bench_startup [rows]        a generated book of that many rows (100,000 without),
//                               five runs on it, the best and the middle one
//   bench_startup --smoke       one run on 10,000 rows, which fails only when the run
//                               cannot end (no book opened, nothing listed)
//   bench_startup --detail ...  each run also lists the bank's account detail of 2024 and
//                               gives its time and the process's peak memory after it
//   bench_startup --run FILE [--detail]
//                               one run on FILE, as the runs above start themselves

#include "BenchSupport.h"
#include "SpeedFigures.h"
#include "book/LedgerQuery.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "reports/ReportWindow.h"
#include "settings/AboutWindow.h"
#include "storage/JournalReaders.h"
#include "ui/ListBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// One run, in the process the program would be: the splash is clicked away as soon as it
// shows, the period question of the statement answered at once. Prints one line of
// figures and leaves without tearing the book down, as the measure ends where the user
// sees the statement.
int runOnce(int argc, char** argv, const QString& file, bool detail) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    storage::readJournalsEarly(file);
    App app(argc, argv);
    installAppWindows();
    const QString name = QFileInfo(file).completeBaseName();
    app.start({file});
    auto* splashAway = new QTimer(&app);
    splashAway->setInterval(1);
    QObject::connect(splashAway, &QTimer::timeout, [splashAway] {
        if (AboutWindow* splash = AboutWindow::existing();
            splash && splash->isVisible() && splash->splashPending()) {
            splash->close();
            splashAway->stop();
        }
    });
    splashAway->start();
    auto* poll = new QTimer(&app);
    poll->setInterval(1);
    bool ran = false;
    QObject::connect(poll, &QTimer::timeout, [&] {
        LedgerWindow* main = LedgerWindow::instance();
        if (sinceStart.elapsed() > 120000) {
            std::printf("the book was not opened within two minutes\n");
            std::fflush(stdout);
            std::_Exit(2);
        }
        if (ran || !main || !main->isVisible() || !main->windowTitle().contains(name) ||
            QApplication::activeModalWidget())
            return;
        ran = true;
        const double opened = sinceStart.nsecsElapsed() / 1e9;
        int rows = 0;
        for (const JnlBox* j : main->journals())
            rows += j->rowCount();
        main->selectedYear = 2024;
        answerReportDialog();
        main->incomeStatement();
        const double stated = sinceStart.nsecsElapsed() / 1e9;
        std::printf("rows %d opened %.3f statement %.3f peak %.1f", rows, opened, stated - opened,
                    peakMegabytes());
        if (detail) {
            main->extractReport(QStringLiteral("Date"), QStringLiteral("All"),
                                DateSpan{QDate(2024, 1, 1), QDate(2024, 12, 31)});
            const ReportWindow* report = ReportWindow::existing();
            std::printf(" detail %.3f listed %d detailpeak %.1f", sinceStart.nsecsElapsed() / 1e9 - stated,
                        report ? report->ReportList->rowCount() : 0, peakMegabytes());
        }
        std::printf("\n");
        std::fflush(stdout);
        std::_Exit(rows > 0 ? 0 : 1);
    });
    poll->start();
    return app.exec();
}

struct Run {
    double wall = 0;
    QMap<QString, double> figures;
};

// Starts this program on `file` and times it to its end; nullopt when it failed.
std::optional<Run> startRun(const QString& self, const QString& file, bool detail, const QString& home) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program keeps its preferences and last book under the home folder: a folder
    // of the run's own, so that no earlier use of the machine shows in the figures.
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    if (env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral("--run"), file};
    if (detail) arguments << QStringLiteral("--detail");
    QElapsedTimer clock;
    clock.start();
    process.start(self, arguments);
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
        std::printf("a run did not end within three minutes\n");
        return std::nullopt;
    }
    Run run;
    run.wall = clock.nsecsElapsed() / 1e9;
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::printf("a run failed: %s\n", qPrintable(out));
        return std::nullopt;
    }
    const QStringList words = out.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < words.size(); i += 2)
        run.figures.insert(words[i], words[i + 1].toDouble());
    return run;
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const bool detail = args.removeAll(QStringLiteral("--detail")) > 0;
    if (args.size() == 2 && args[0] == u"--run") return runOnce(argc, argv, args[1], detail);

    const bool smoke = args.value(0) == u"--smoke";
    const int rows =
        smoke ? BenchRun::SmokeRows : std::max(1, args.value(0).toInt() > 0 ? args.value(0).toInt() : 100000);
    const QString self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("Startup.ldg"));
    {
        // The same generated book as bench_speed's, written by it.
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedChannels);
        writer.start(QFileInfo(self).dir().filePath(QStringLiteral("bench_speed")),
                     {QStringLiteral("--write"), book, QString::number(rows)});
        if (!writer.waitForFinished(600000) || writer.exitCode() != 0 || !QFileInfo::exists(book)) {
            std::printf("the book of %d rows could not be written\n", rows);
            return 1;
        }
    }
    const int runs = smoke ? 1 : 5;
    QList<Run> done;
    for (int i = 0; i < runs; ++i) {
        const QString home = dir.filePath(QStringLiteral("home%1").arg(i));
        QDir().mkpath(home);
        const std::optional<Run> run = startRun(self, book, detail, home);
        if (!run || run->figures.value(QStringLiteral("rows")) < rows) {
            if (run)
                std::printf("a run opened %.0f of %d rows\n", run->figures.value(QStringLiteral("rows")),
                            rows);
            return 1;
        }
        if (detail && run->figures.value(QStringLiteral("listed")) <= 0) {
            std::printf("the account detail listed nothing\n");
            return 1;
        }
        done.append(*run);
    }
    // Sorted by the whole run's time: the best and the middle one.
    std::sort(done.begin(), done.end(), [](const Run& a, const Run& b) { return a.wall < b.wall; });
    auto show = [&](const char* which, const Run& run) {
        std::printf(
            "%8d rows  %-6s  whole run %.3f s  (book shown %.3f s, income statement %.3f s, peak %.0f MB",
            rows, which, run.wall, run.figures.value(QStringLiteral("opened")),
            run.figures.value(QStringLiteral("statement")), run.figures.value(QStringLiteral("peak")));
        if (detail)
            std::printf("; account detail %.3f s, %.0f rows, peak %.0f MB",
                        run.figures.value(QStringLiteral("detail")),
                        run.figures.value(QStringLiteral("listed")),
                        run.figures.value(QStringLiteral("detailpeak")));
        std::printf(")\n");
    };
    show("best", done.front());
    if (runs > 1) show("middle", done[done.size() / 2]);
    return 0;
}
