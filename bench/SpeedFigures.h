#pragma once

// The figures bench_speed prints, and the steps other files add to it: a file in
// bench/speed/ registers a step that measures its window's work on the open generated
// book (KESTOL_SPEED_STEP), and bench_speed runs every step after the saves and the
// statements.

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <algorithm>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <utility>
#include <vector>

class LedgerWindow;

// The ratios of a figure's paired runs to the references timed beside them: their
// median, by which the figure is judged (half the runs took more, half less, whatever
// moment of the machine's load one of them met), and the least and the most of them.
struct Spread {
    double median = 0;
    double lowest = 0;
    double highest = 0;
    int pairs = 0;
};

// The judgment of `ratios` (one a run); the median run's place among them in `at`.
inline Spread spreadOf(const std::vector<double>& ratios, std::size_t* at = nullptr) {
    Spread s;
    if (ratios.empty()) return s;
    std::vector<std::size_t> order(ratios.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ratios[a] < ratios[b]; });
    // Of an even count, the lower of the middle two, so that the figure's times are
    // those of a run.
    const std::size_t middle = order[(order.size() - 1) / 2];
    if (at) *at = middle;
    s.median = ratios[middle];
    s.lowest = ratios[order.front()];
    s.highest = ratios[order.back()];
    s.pairs = int(ratios.size());
    return s;
}

// What a figure must stay under; 0 for a figure shown without a target. A time is judged
// as a ratio to a reference workload timed in the same run beside it (PlainRead.h): the
// plain read of the file, or for a figure that writes a company file (`writes`) the plain
// copy of it. `target` in seconds is the time the figure was first given on the machine
// where the targets were set, and bench_speed turns it into a ratio; `ratioTarget`, where
// given, is the ratio itself.
struct Figure {
    QString name;
    double value; // for a time, the processor time of this process
    double target;
    const char* unit;
    double wall = -1; // for a time, the time on the clock
    // A time spread over several threads is judged on the clock: their processor times
    // add up beyond the time anyone waits.
    bool byClock = false;
    double ratioTarget = 0;
    bool writes = false;
    // The reference's processor and clock times, timed beside the figure (by
    // timedFigure, or by bench_speed around the figure's group); for a figure judged
    // by paired runs, those of the run of the median ratio.
    double reference = 0;
    double referenceWall = 0;
    // The ratios of the paired runs the figure was judged by; none for one timed once.
    Spread spread{};
    // For a figure that writes a whole book (Against::WholeBook): its ratios on the clock
    // to SQLite's own write of the same file (its export into a new file, flushed) and to a
    // copy of the file's bytes with its flush, the floor the disk sets, each timed beside
    // every run; and the most it may take of the first.
    Spread againstVacuum{};
    Spread againstBytes{};
    double vacuumTarget = 0;
    // Not a measure: a step that could not do its work (it listed nothing, found the
    // wrong row, wrote no file). It fails the run whether or not the figures are judged.
    bool failed = false;
};

// The failure of a step, named by what went wrong.
inline Figure failedStep(const QString& what) {
    Figure f{what, 1, 0, ""};
    f.failed = true;
    return f;
}

// Whether this run judges its figures against their targets. The smoke run (bench_speed
// --smoke) does not: it only sees every step run to its end on a small book, and times
// each figure once.
inline bool& figuresJudged() {
    static bool judged = true;
    return judged;
}

// The rows a step makes of its own (paychecks, a long listing, a bank journal): 100,000,
// or as many as the book has where it has fewer (the smoke run's small book).
inline int stepRows(int bookRows) {
    return std::min(bookRows, 100000);
}

// A count as a figure's name gives it, "100,000".
inline QString groupedCount(qint64 n) {
    QString digits = QString::number(n);
    for (qsizetype at = digits.size() - 3; at > (n < 0 ? 1 : 0); at -= 3)
        digits.insert(at, u',');
    return digits;
}

// How many paired runs judge a figure where the figures are judged: each run of the step
// beside its reference, reference and step taking turns.
constexpr int PairedRuns = 5;

// A figure that writes a company file (a save, a year-end file) against the plain copy of
// the open book's file, measured on the machine that set the ratios: the save of the
// 100,000-row book took 0.89 of the copy, and the target gives it the room the target in
// seconds gave the save where it was set.
constexpr double SaveAgainstCopy = 1.1;
// The save in place after every journal was sorted at 1,000,000 rows, which writes the
// journals whole: no slower against the copy than the whole save into a new file was
// measured there (x1.12).
constexpr double SortedSaveAgainstCopy = 1.12;
// A write of a whole book (Save As, a save that writes the book into a new file) on the
// large book, against SQLite's own whole write of the same file (its export), on the
// clock: the program fills its new file row by row from the book in memory, SQLite copies
// records as they stand, and the one need not take more than twice the other.
constexpr double WholeBookAgainstVacuum = 2.0;
// The save of one changed row against the plain copy of the file: 50 ms on a book of a
// million rows, whose copy took 1.3 s where the target was set.
constexpr double OneChangeAgainstCopy = 0.04;

// The processor time of this process, in seconds.
inline double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs a step and gives its processor time, and its clock time in `wall`. The targets
// are judged on processor time: on a shared machine the clock also counts the time the
// process waited for a core.
inline double seconds(const std::function<void()>& run, double* wall = nullptr) {
    QElapsedTimer t;
    t.start();
    const double cpu = processSeconds();
    run();
    const double used = processSeconds() - cpu;
    if (wall) *wall = double(t.nsecsElapsed()) / 1e9;
    return used;
}

// A memory line of this process's status ("VmHWM:", "VmRSS:") in MB.
inline double statusMegabytes(QByteArrayView field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The peak resident memory of this process in MB, since it started or since the last
// resetPeakMemory.
inline double peakMegabytes() {
    return statusMegabytes("VmHWM:");
}

// The memory this process holds now, in MB.
inline double residentMegabytes() {
    return statusMegabytes("VmRSS:");
}

// Starts the peak anew from what the process holds now, the memory freed by the steps
// before given back first, so that the next peak is that of the next step over the book.
inline void resetPeakMemory() {
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// The reference a figure is judged against: the plain read of the file, or for a figure
// that writes a company file the plain copy of it; for one that writes a whole book, also
// SQLite's own write of the file and the copy of its bytes (PlainRead.h).
enum class Against { Read, Copy, WholeBook };
// One run of the reference of a kind: its processor and clock times, and for a whole
// book the clock times of SQLite's write and of the byte copy.
struct ReferenceTimes {
    double cpu = 0;
    double wall = 0;
    double vacuumWall = 0;
    double bytesWall = 0;
};
// Times the reference of that kind once. While bench_speed sets it, each run of a timed
// figure is judged against the reference timed just before it, so that a run and its
// reference meet the machine alike.
using ReferenceTimer = std::function<ReferenceTimes(Against)>;
inline ReferenceTimer& referenceTimer() {
    static ReferenceTimer timer;
    return timer;
}

// One run of a figure and the reference timed beside it.
struct PairedRun {
    double cpu = 0;
    double wall = 0;
    ReferenceTimes reference;
};

// The figure judged by its paired runs: the run of the median ratio gives its times and
// those of its reference, and the ratios' spread is kept beside it; on the clock for a
// figure judged there. A whole book's write also gets its ratios to SQLite's write and to
// the byte copy, on the clock, as the user waits for both.
inline void judgeByMedian(Figure& f, const std::vector<PairedRun>& runs) {
    if (runs.empty()) return;
    std::vector<double> ratios, vacuum, bytes;
    for (const PairedRun& r : runs) {
        const double step = f.byClock ? r.wall : r.cpu;
        const double reference = f.byClock ? r.reference.wall : r.reference.cpu;
        ratios.push_back(reference > 0 ? step / reference : step);
        if (r.reference.vacuumWall > 0) vacuum.push_back(r.wall / r.reference.vacuumWall);
        if (r.reference.bytesWall > 0) bytes.push_back(r.wall / r.reference.bytesWall);
    }
    std::size_t at = 0;
    f.spread = spreadOf(ratios, &at);
    f.value = runs[at].cpu;
    f.wall = runs[at].wall;
    f.reference = runs[at].reference.cpu;
    f.referenceWall = runs[at].reference.wall;
    f.againstVacuum = spreadOf(vacuum);
    f.againstBytes = spreadOf(bytes);
}

// A timed figure: `runs` runs (at least PairedRuns where the figures are judged), each
// timed just after its reference, and judged by the median of their ratios, as this
// machine's speed varies from moment to moment with what else it is doing. `before` runs
// untimed ahead of each run and of its reference.
inline Figure timedFigure(const QString& name, double target, const std::function<void()>& run, int runs = 1,
                          const std::function<void()>& before = {}, Against against = Against::Read,
                          bool byClock = false) {
    Figure f{name, 0, target, "s", 0, byClock};
    f.writes = against != Against::Read;
    runs = figuresJudged() ? std::max(runs, PairedRuns) : 1;
    std::vector<PairedRun> paired;
    for (int i = 0; i < runs; ++i) {
        if (before) before();
        PairedRun r;
        if (referenceTimer()) r.reference = referenceTimer()(against);
        r.cpu = seconds(run, &r.wall);
        paired.push_back(r);
    }
    judgeByMedian(f, paired);
    return f;
}

// A step measures on the open book of `rows` rows and gives its figures; a target
// applies to the 100,000-row book (rows <= 100000), elsewhere a figure is shown only.
using SpeedStep = std::function<QList<Figure>(LedgerWindow& main, int rows)>;

// A step with the name of the file that registers it ("YearEnd" for bench/speed/YearEnd.cpp),
// by which a run may pick it alone.
struct NamedStep {
    QString name;
    SpeedStep step;
};

inline QList<NamedStep>& speedSteps() {
    static QList<NamedStep> steps;
    return steps;
}

struct SpeedStepRegistration {
    SpeedStepRegistration(SpeedStep step, const char* file) {
        QString name = QString::fromUtf8(file);
        name = name.mid(name.lastIndexOf(u'/') + 1);
        name.truncate(name.lastIndexOf(u'.'));
        speedSteps().append({name, std::move(step)});
    }
};

#define KESTOL_SPEED_CONCAT2(a, b) a##b
#define KESTOL_SPEED_CONCAT(a, b) KESTOL_SPEED_CONCAT2(a, b)
// KESTOL_SPEED_STEP([](LedgerWindow& main, int rows) { ... return figures; });
#define KESTOL_SPEED_STEP(step)                                                                              \
    static const SpeedStepRegistration KESTOL_SPEED_CONCAT(speedStep, __LINE__) {                            \
        step, __FILE__                                                                                       \
    }
