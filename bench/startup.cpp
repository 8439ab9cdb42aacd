// The program as a user starts it on a book: a process of its own, started on a company
// file, that opens it, runs the income statement of 2024 and leaves, timed from the start
// of the process to its end. The figures inside one process (bench_speed) leave out the
// loading of the program, its start-up, the first drawing of its windows and the first
// touch of the memory the rows take, which a user waits for all the same; these are the
// figures a comparison with another program sees.
//
// A user's start always follows a pause: the machine has done other things since the
// program last ran, and the memory a start asks for is not the memory the last run has
// just given back. Runs started back to back meet the system's memory as no user does, so
// each set of runs is timed both ways, on 2 cores and on 4 (the program kept to them as
// `taskset` would keep it): every run after a pause of its own, and the same number back
// to back after one run that is not counted. The runs after a pause are the figures; the
// run judges their middle against the middle of the runs back to back, which a start that
// pays for its memory only after a pause would be far above.
//   bench_startup [rows]        a generated book of that many rows (100,000 without),
//                               five runs each way on each set of cores, the best and
//                               the middle one
//   bench_startup --smoke       one run each way on 10,000 rows without a pause, which
//                               fails only when a run cannot end (no book opened,
//                               nothing listed)
//   bench_startup --detail ...  each run also lists the bank's account detail of 2024 and
//                               gives its time and the process's peak memory after it
//   bench_startup --run FILE [--detail]
//                               one run on FILE, as the runs above start themselves
//   bench_startup --floor       the toolkit's own start, timed beside the runs above: the
//                               same program, its libraries loaded as for a run, showing
//                               only a window with a list of a few rows and leaving once
//                               it is drawn; what a run takes above it is the program's

#include "BenchSupport.h"
#include "SpeedFigures.h"
#include "app/Platform.h"
#include "book/LedgerQuery.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "reports/ReportWindow.h"
#include "settings/AboutWindow.h"
#include "storage/JournalReaders.h"
#include "ui/ListBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sched.h>

namespace {

// One run, in the process the program would be: the splash is clicked away as soon as it
// shows, the period question of the statement answered at once. Prints one line of
// figures and leaves without tearing the book down, as the measure ends where the user
// sees the statement.
int runOnce(int argc, char** argv, const QString& file, bool detail) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    Platform::loadFontsAside();
    storage::beginReadingJournalsEarly(file);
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

// The floor under every run: the toolkit started, one window with a list drawn, nothing
// of the program's own made or read.
int floorOnce(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* list = new QTableWidget(30, 6, &window);
    for (int row = 0; row < list->rowCount(); ++row)
        for (int column = 0; column < list->columnCount(); ++column)
            list->setItem(row, column, new QTableWidgetItem(QStringLiteral("Cell %1 %2").arg(row).arg(column)));
    window.setCentralWidget(list);
    struct Drawn : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                QTimer::singleShot(0, [] {
                    std::printf("rows 0\n");
                    std::fflush(stdout);
                    std::_Exit(0);
                });
            return false;
        }
    } drawn;
    list->viewport()->installEventFilter(&drawn);
    window.resize(800, 600);
    window.show();
    return app.exec();
}

struct Run {
    double wall = 0;
    QMap<QString, double> figures;
};

// The first `count` of the processors this program may run on (all of them for 0 or more
// than there are); empty when there are fewer than `count`.
std::optional<cpu_set_t> firstCores(int count) {
    cpu_set_t all;
    CPU_ZERO(&all);
    if (sched_getaffinity(0, sizeof all, &all) != 0) return std::nullopt;
    if (count <= 0) return all;
    if (CPU_COUNT(&all) < count) return std::nullopt;
    cpu_set_t fewer;
    CPU_ZERO(&fewer);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &fewer);
            ++taken;
        }
    return fewer;
}

// Starts this program with `arguments` (a run on a file, or the floor), kept to `cores`,
// and times it to its end; nullopt when it failed.
std::optional<Run> startRun(const QString& self, const QStringList& arguments, const QString& home,
                            const cpu_set_t& cores) {
    QProcess process;
    // Set in the child before the program is loaded: its threads, the opening's readers
    // among them, inherit the set and count it as their cores.
    process.setChildProcessModifier([cores] { sched_setaffinity(0, sizeof cores, &cores); });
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
    if (args.size() == 1 && args[0] == u"--floor") return floorOnce(argc, argv);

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
    // The smoke run only sees both kinds of run end; the pause is what a user's start
    // follows, long enough for the system to have put the last run's memory to other use.
    const int pauseSeconds = smoke ? 0 : 8;
    // The middle run after a pause against the middle one back to back: the gap that
    // memory made anew for a start alone would open.
    constexpr double PausedAgainstBackToBack = 1.25;
    int home = 0;
    // A run with `arguments` on `cores`, under a home folder of its own.
    auto startInOwnHome = [&](const QStringList& arguments, const cpu_set_t& cores) {
        const QString folder = dir.filePath(QStringLiteral("home%1").arg(home++));
        QDir().mkpath(folder);
        return startRun(self, arguments, folder, cores);
    };
    // `runs` runs of one kind on `cores`, sorted by the whole run's time; empty when one
    // failed.
    auto series = [&](const cpu_set_t& cores, bool paused) {
        QList<Run> done;
        for (int i = 0; i < runs + (paused ? 0 : 1); ++i) {
            if (paused) QThread::sleep(pauseSeconds);
            QStringList arguments{QStringLiteral("--run"), book};
            if (detail) arguments << QStringLiteral("--detail");
            const std::optional<Run> run = startInOwnHome(arguments, cores);
            if (!run || run->figures.value(QStringLiteral("rows")) < rows) {
                if (run)
                    std::printf("a run opened %.0f of %d rows\n", run->figures.value(QStringLiteral("rows")),
                                rows);
                return QList<Run>();
            }
            if (detail && run->figures.value(QStringLiteral("listed")) <= 0) {
                std::printf("the account detail listed nothing\n");
                return QList<Run>();
            }
            // The first run back to back follows whatever came before it.
            if (paused || i > 0) done.append(*run);
        }
        std::sort(done.begin(), done.end(), [](const Run& a, const Run& b) { return a.wall < b.wall; });
        return done;
    };
    // The middle of `runs` floor runs on `cores`, each after the pause; nullopt when one
    // failed.
    auto floorWall = [&](const cpu_set_t& cores) -> std::optional<double> {
        QList<double> walls;
        for (int i = 0; i < runs; ++i) {
            QThread::sleep(pauseSeconds);
            const std::optional<Run> run = startInOwnHome({QStringLiteral("--floor")}, cores);
            if (!run) return std::nullopt;
            walls.append(run->wall);
        }
        std::sort(walls.begin(), walls.end());
        return walls[walls.size() / 2];
    };
    auto show = [&](const QString& how, const char* which, const Run& run) {
        std::printf("%8d rows  %s  %-6s  whole run %.3f s  (book shown %.3f s, income statement %.3f s, "
                    "peak %.0f MB",
                    rows, qPrintable(how), which, run.wall, run.figures.value(QStringLiteral("opened")),
                    run.figures.value(QStringLiteral("statement")), run.figures.value(QStringLiteral("peak")));
        if (detail)
            std::printf("; account detail %.3f s, %.0f rows, peak %.0f MB",
                        run.figures.value(QStringLiteral("detail")),
                        run.figures.value(QStringLiteral("listed")),
                        run.figures.value(QStringLiteral("detailpeak")));
        std::printf(")\n");
    };
    bool within = true;
    bool ranAny = false;
    for (const int count : {2, 4}) {
        const std::optional<cpu_set_t> cores = firstCores(count);
        if (!cores) {
            std::printf("%8d rows  %d cores: the machine has fewer\n", rows, count);
            continue;
        }
        const QString on = QStringLiteral("%1 cores").arg(count);
        const QList<Run> paused = series(*cores, true);
        const QList<Run> backToBack = paused.isEmpty() ? QList<Run>() : series(*cores, false);
        if (paused.isEmpty() || backToBack.isEmpty()) return 1;
        ranAny = true;
        const QString afterPause = QStringLiteral("%1, each after a pause of %2 s").arg(on).arg(pauseSeconds);
        const QString inTurn = QStringLiteral("%1, back to back").arg(on).leftJustified(afterPause.size());
        show(afterPause, "best", paused.front());
        if (runs > 1) show(afterPause, "middle", paused[paused.size() / 2]);
        show(inTurn, "best", backToBack.front());
        if (runs > 1) show(inTurn, "middle", backToBack[backToBack.size() / 2]);
        const std::optional<double> floor = floorWall(*cores);
        if (!floor) return 1;
        const double middle = paused[paused.size() / 2].wall;
        std::printf("%8d rows  %s, the toolkit's own start (a window of a list drawn, each after the pause) "
                    "%.3f s; the middle run after a pause above it %.3f s\n",
                    rows, qPrintable(on), *floor, middle - *floor);
        const double ratio = middle / backToBack[backToBack.size() / 2].wall;
        const bool past = !smoke && ratio > PausedAgainstBackToBack;
        std::printf("%8d rows  %s, the middle run after a pause against back to back: x%.3f (at most x%.2f)%s\n",
                    rows, qPrintable(on), ratio, PausedAgainstBackToBack, past ? "  PAST ITS TARGET" : "");
        within = within && !past;
        // The smoke run sees one set of cores through.
        if (smoke) break;
    }
    if (!ranAny) {
        // A machine of one core: the runs on it, as they come.
        const std::optional<cpu_set_t> all = firstCores(0);
        const QList<Run> paused = all ? series(*all, true) : QList<Run>();
        if (paused.isEmpty()) return 1;
        show(QStringLiteral("all cores, each after a pause of %1 s").arg(pauseSeconds), "best", paused.front());
    }
    return within ? 0 : 1;
}
