// The book's speed targets, measured on generated books of 100,000 and 1,000,000 rows:
// open, save in place (after one changed row, a thousand, a sort of every journal and an
// import of 100,000 lines, with what each writes against the file's size and the memory
// it takes), save as a new file, each statement, each menu sort, and the peak memory of a
// process that opened the book. Each time is printed with its ratio to a
// reference timed in the same run just before it (a plain read of the same file through
// the sqlite3 C API, or for a figure that writes a company file a plain copy of it,
// PlainRead.h) and judged by that ratio, so a slower or busy machine judges it as a quiet
// one would: the median of five runs, each paired with its own reference, the spread of
// their ratios printed beside it. The exit status is non-zero when a figure is past its
// target. Times are the processor time of the process (the clock time is printed beside
// it): on a shared machine the clock also counts waiting for a core. The opening, which
// reads on several threads, is judged on the clock against the reference's clock time,
// and so are the saves, timed as the user waits for them from the command chosen in the
// File menu to the window's answer, every check and flush included. The writes of a
// whole book are also set beside SQLite's own write of the same file (its export into a new
// file) and a copy of its bytes, both flushed.
//   bench_speed                 both sizes
//   bench_speed ROWS            one size
//   bench_speed --smoke         once through on a book of 10,000 rows, each figure timed
//                               once and none judged: fails only when a step cannot run
//                               to its end (what the test suite runs)
// The opening runs in a fresh process of this program (bench_speed --open FILE ROWS), so
// its peak memory is that of opening the book, not of generating it; bench_speed --write
// FILE ROWS only writes the book, bench_speed --steps FILE ROWS [STEP] opens it and runs
// only the steps of bench/speed/ (or only that of bench/speed/STEP.cpp), and bench_speed
// --opening FILE ROWS times only its opening against the reference, bench_speed --saves
// FILE ROWS only the saves in place and the save as, bench_speed --detail FILE ROWS [RUNS]
// only the year's account detail, RUNS times (3 unless told). The opening is timed
// as the user waits for it, from the file chosen in File > Open to the main window
// showing the book, for the book and for a copy of it under a password, on one core, two
// and all of them (the program kept to them as `taskset` would keep it), back to back in
// this process; and as the user meets it, in a fresh process after a pause of 8 s, on 2
// cores, 4 and all of them, which is the opening judged against its target.

#include "BenchSupport.h"
#include "PlainRead.h"
#include "SpeedFigures.h"
#include "app/App.h"
#include "app/Platform.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/LedgerQuery.h"
#include "book/Money.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PasswordDialogs.h"
#include "app/MenuBar.h"
#include "reports/PeriodDialogs.h"
#include "reports/ReportWindow.h"
#include "storage/BookWriter.h"
#include "storage/BusyScope.h"
#include "storage/Database.h"
#include "storage/Security.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sched.h>

namespace {

// The targets in seconds were set on another machine; the reference read of the
// 100,000-row book took 0.12 s of processor time on the machine that turned them into
// ratios (the best of several runs on a quiet moment). A target in seconds is divided by
// that time, rounded to two significant figures, and applies to the 100,000-row book.
constexpr double ReferenceWhereSet = 0.12;

double ratioTargetOf(const Figure& f) {
    if (f.ratioTarget > 0) return f.ratioTarget;
    if (f.target <= 0) return 0;
    const double ratio = f.target / ReferenceWhereSet;
    const double scale = std::pow(10.0, std::floor(std::log10(ratio)) - 1);
    return std::round(ratio / scale) * scale;
}

// The reference workloads timed on the open book's file, each the best of two runs.
struct References {
    double readCpu = 0, readWall = 0;
    double copyCpu = 0, copyWall = 0;
    double vacuumWall = 0, bytesWall = 0;
    bool failed = false;

    References& keepBest(const References& other) {
        auto best = [](double a, double b) { return a <= 0 ? b : b <= 0 ? a : std::min(a, b); };
        readCpu = best(readCpu, other.readCpu);
        readWall = best(readWall, other.readWall);
        copyCpu = best(copyCpu, other.copyCpu);
        copyWall = best(copyWall, other.copyWall);
        vacuumWall = best(vacuumWall, other.vacuumWall);
        bytesWall = best(bytesWall, other.bytesWall);
        failed = failed || other.failed;
        return *this;
    }
    // Gives the time figures among `figures` the reference of their kind.
    void judge(QList<Figure>& figures) const {
        for (Figure& f : figures) {
            if (f.reference > 0) continue; // judged run by run
            f.reference = f.writes ? copyCpu : readCpu;
            f.referenceWall = f.writes ? copyWall : readWall;
        }
    }
    // The times of one run of the reference of that kind, as a figure's run is set beside.
    ReferenceTimes times(Against against) const {
        if (against == Against::Read) return {readCpu, readWall};
        return {copyCpu, copyWall, against == Against::WholeBook ? vacuumWall : 0.0,
                against == Against::WholeBook ? bytesWall : 0.0};
    }
};

// One run of the reference of that kind on the file at `path` (encrypted under `key`):
// for a whole book, the plain copy, SQLite's own write and the byte copy in turn.
References timeReference(const QString& path, Against against, const QByteArray& key = {}) {
    References once;
    if (against == Against::Read) {
        once.readCpu = seconds([&] { once.failed = plainRead(path, key) < 0; }, &once.readWall);
        return once;
    }
    const QString copy = path + QStringLiteral(".reference.ldg");
    once.copyCpu = seconds([&] { once.failed = !plainCopy(path, copy); }, &once.copyWall);
    if (against == Against::WholeBook) {
        seconds([&] { once.failed = !vacuumInto(path, copy) || once.failed; }, &once.vacuumWall);
        seconds([&] { once.failed = !byteCopy(path, copy) || once.failed; }, &once.bytesWall);
    }
    QFile::remove(copy);
    return once;
}

// Both references, each the best of two runs.
References timeReferences(const QString& path) {
    References r;
    for (int i = 0; i < 2; ++i)
        r.keepBest(timeReference(path, Against::Read)).keepBest(timeReference(path, Against::Copy));
    return r;
}

// Prints the figures; false when a step failed, or when this run judges its figures and
// one is past its target.
bool printFigures(int rows, const QList<Figure>& figures) {
    bool within = true;
    for (const Figure& f : figures) {
        if (f.failed) {
            std::printf("%9d rows  %s  FAILED\n", rows, qPrintable(f.name));
            within = false;
            continue;
        }
        const bool time = QByteArrayView(f.unit) == "s" && f.reference > 0;
        const double ratio = !time ? 0 : f.byClock ? f.wall / f.referenceWall : f.value / f.reference;
        const double goal = time ? ratioTargetOf(f) : f.target;
        const bool over = goal > 0 && (time ? ratio : f.value) >= goal;
        within = within && (!over || !figuresJudged());
        const QString target = goal <= 0 ? QStringLiteral("-")
                               : time
                                   ? QStringLiteral("x%1").arg(goal, 0, 'f', goal < 0.1 ? 3 : 2)
                                   : QStringLiteral("%1 %2").arg(goal, 0, 'f', 3).arg(QLatin1String(f.unit));
        const QString wall = f.wall >= 0 ? QStringLiteral("(clock %1 s)").arg(f.wall, 0, 'f', 3) : QString();
        const QString times = time ? QStringLiteral("x%1%2")
                                         .arg(ratio, 0, 'f', 3)
                                         .arg(f.byClock ? QStringLiteral(" on the clock") : QString())
                                   : QString();
        std::printf("%9d rows  %-44s %9.3f %-2s %-17s %-20s target %-10s%s\n", rows, qPrintable(f.name),
                    f.value, f.unit, qPrintable(wall), qPrintable(times), qPrintable(target),
                    !over             ? ""
                    : figuresJudged() ? "  PAST THE TARGET"
                                      : "  past the target (not judged)");
        if (time && f.spread.pairs > 1)
            std::printf("%9s       median of %d paired runs, from x%.3f to x%.3f\n", "", f.spread.pairs,
                        f.spread.lowest, f.spread.highest);
        // A whole book's write beside SQLite's own write of the file and the copy of its
        // bytes, both flushed, on the clock.
        if (f.againstVacuum.pairs > 0) {
            const bool pastVacuum = f.vacuumTarget > 0 && f.againstVacuum.median >= f.vacuumTarget;
            within = within && (!pastVacuum || !figuresJudged());
            std::printf("%9s       x%.3f of SQLite's own export (x%.3f to x%.3f), target %s%s\n", "",
                        f.againstVacuum.median, f.againstVacuum.lowest, f.againstVacuum.highest,
                        f.vacuumTarget > 0 ? qPrintable(QStringLiteral("x%1").arg(f.vacuumTarget, 0, 'f', 2)) : "-",
                        !pastVacuum ? "" : figuresJudged() ? "  PAST THE TARGET" : "  past the target (not judged)");
        }
        if (f.againstBytes.pairs > 0)
            std::printf("%9s       x%.3f of the byte copy with its flush (x%.3f to x%.3f)\n", "",
                        f.againstBytes.median, f.againstBytes.lowest, f.againstBytes.highest);
    }
    std::fflush(stdout);
    return within;
}

// The bytes this process has handed the system to write so far.
qint64 bytesWritten() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("wchar:")) return line.mid(6).trimmed().toLongLong();
    return 0;
}

// What a step hands the system to write, in bytes, and how far it raises the resident
// memory above what the process held before it, in MB.
struct StepCost {
    qint64 written = 0;
    double memory = 0;
};
StepCost costOf(const std::function<void()>& step) {
    resetPeakMemory();
    const double before = residentMegabytes();
    const qint64 writtenBefore = bytesWritten();
    step();
    StepCost cost;
    cost.written = bytesWritten() - writtenBefore;
    cost.memory = std::max(0.0, peakMegabytes() - before);
    return cost;
}

// Rows as an import of as many lines adds them to the general journal: pairs of a debit
// and a credit of 12.50 on days through a year, their references from `first` on.
QVector<ListRow> importedLines(int count, int first) {
    QVector<ListRow> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const bool debit = i % 2 != 0;
        QStringList cells{shortDate(QDate(2024, 1, 1).addDays(i % 366)),
                          QStringLiteral("Imported line %1").arg(first + i),
                          QString::number(first + i),
                          debit ? QStringLiteral("6100") : QStringLiteral("101"),
                          debit ? QStringLiteral("12.50") : QString(),
                          debit ? QString() : QStringLiteral("12.50"),
                          QStringLiteral("General")};
        lines.append(ListRow{std::move(cells), false});
    }
    return lines;
}

// A book spread over the six journals, as a few years of a small business would give:
// a few hundred customers and products, a chart of twenty accounts, two years of dates.
void generate(LedgerWindow* main, int rows) {
    QRandomGenerator rng(7);
    const QStringList accounts{"101",  "102",  "120",  "150",  "1000", "201",  "210",  "301",  "302", "4000",
                               "4100", "5000", "5100", "6000", "6100", "6200", "7000", "8000", "9000"};
    const QList<JnlBox*> lists{main->Cash,      main->Sales,  main->General,
                               main->Purchases, main->Retail, main->Folios};
    const QStringList codes{"Bank", "Sales", "General", "Purchases", "Cash", "Folio"};
    const QDate first(2023, 1, 1);
    QList<QVector<ListRow>> made(lists.size());
    for (int i = 0; i < rows; ++i) {
        const int j = rng.bounded(int(lists.size()));
        const QDate date = first.addDays(rng.bounded(730));
        const QString amount = journalAmount(Money::fromCents(rng.bounded(1, 1000000)));
        const bool debit = rng.bounded(2) == 0;
        const bool items = j == 1 || j == 3 || j == 4;
        QStringList cells(lists[j]->cellCount());
        cells[JnlBox::Date] = shortDate(date);
        cells[JnlBox::Description] = items ? QStringLiteral("Product %1-%2-%3.50")
                                                 .arg(rng.bounded(300))
                                                 .arg(1 + rng.bounded(9))
                                                 .arg(10 + rng.bounded(90))
                                           : QStringLiteral("Customer %1").arg(rng.bounded(400));
        cells[JnlBox::Ref] = QString::number(1000 + rng.bounded(50000));
        cells[JnlBox::Acct] = accounts.at(rng.bounded(int(accounts.size())));
        cells[debit ? JnlBox::Debit : JnlBox::Credit] = amount;
        cells[JnlBox::Jnl] = codes.at(j);
        cells[JnlBox::Title] = QStringLiteral("Title of ") + cells[JnlBox::Acct];
        cells[JnlBox::Seconds] = secondsKey(date);
        cells[JnlBox::Memo] = rng.bounded(8) == 0 ? QStringLiteral("Job %1").arg(rng.bounded(50)) : QString();
        made[j].append(ListRow{cells, j == 0 && rng.bounded(2) == 0});
    }
    for (qsizetype j = 0; j < lists.size(); ++j)
        lists[j]->model()->appendRows(std::move(made[j]));
}

// Generates a book and saves it; the measuring runs in a process that opens the file.
bool measure(BenchApp& bench, const char* program, int rows) {
    const QString path = bench.path(QStringLiteral("Speed%1.ldg").arg(rows));
    Platform::setFileChooser([&](bool, const QString&, const QString&) { return path; });
    LedgerWindow* main = LedgerWindow::instance();
    generate(main, rows);
    main->SaveFile(main->windowTitle(), true);
    main->Changed = false;
    main->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bool within = true;

    QProcess opening;
    opening.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList arguments{QStringLiteral("--open"), path, QString::number(rows)};
    if (!figuresJudged()) arguments.append(QStringLiteral("--smoke"));
    opening.start(QString::fromLocal8Bit(program), arguments);
    opening.waitForFinished(-1);
    within = within && opening.exitStatus() == QProcess::NormalExit && opening.exitCode() == 0;
    QFile::remove(path);
    return within;
}

// The processors the program runs on, fewer of them for a while: the threads it starts
// meanwhile (the opening's readers) inherit them, and the opening counts them as its cores
// as it does under `taskset`.
class CoreSet {
  public:
    CoreSet() {
        CPU_ZERO(&m_all);
        sched_getaffinity(0, sizeof m_all, &m_all);
    }
    int all() const { return CPU_COUNT(&m_all); }
    // The first `cores` of them; all of them for 0.
    bool use(int cores) const {
        if (cores <= 0 || cores >= all()) return sched_setaffinity(0, sizeof m_all, &m_all) == 0;
        cpu_set_t fewer;
        CPU_ZERO(&fewer);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu)
            if (CPU_ISSET(cpu, &m_all)) {
                CPU_SET(cpu, &fewer);
                ++taken;
            }
        return sched_setaffinity(0, sizeof fewer, &fewer) == 0;
    }

  private:
    cpu_set_t m_all;
};

// File > Open as the user gives it: the command from the main window's menu bar, the file
// chosen in the file dialog, the password typed as soon as the book asks for it. Ends when
// the main window shows the book's rows; false when it does not within a minute.
bool openThroughFileMenu(const QString& path, const QString& password, int rows) {
    Platform::setFileChooser([path](bool, const QString&, const QString&) { return path; });
    LedgerWindow* before = LedgerWindow::existing();
    QAction* command = before ? before->findChild<QAction*>(QStringLiteral("FileOpen")) : nullptr;
    if (!command) return false;
    QTimer answer;
    if (!password.isEmpty()) {
        answer.setInterval(0);
        QObject::connect(&answer, &QTimer::timeout, &answer, [&answer, password] {
            auto* ask = qobject_cast<PassWAsk*>(QApplication::activeModalWidget());
            if (!ask || !ask->isVisible()) return;
            answer.stop();
            ask->TextField1->setText(password);
            ask->PushButton1->click();
        });
        answer.start();
    }
    command->trigger();
    auto shown = [rows] {
        LedgerWindow* main = LedgerWindow::existing();
        if (!main || !main->isVisible() || bookfile::BusyScope::active()) return false;
        qint64 read = 0;
        for (const JnlBox* j : main->journals())
            read += j->rowCount();
        return read == rows;
    };
    QElapsedTimer waited;
    waited.start();
    while (!shown()) {
        if (waited.elapsed() > 60000) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// A command of one of the main window's menus as the user gives it: the window in front, the
// menu opened, which sets its items by the book's state, and the item chosen; it ends with the window's
// answer. False when the command is not there to choose.
bool chooseFromMenu(const QString& menuName, const char* name) {
    LedgerWindow* main = LedgerWindow::existing();
    auto* bar = main ? main->findChild<MainMenuBar*>() : nullptr;
    QMenu* menu = bar ? bar->menu(menuName) : nullptr;
    QAction* command = bar ? bar->item(QString::fromLatin1(name)) : nullptr;
    if (!menu || !command) return false;
    // The main window in front, as the user's click on it puts it before the command.
    main->activateWindow();
    QEvent activated(QEvent::WindowActivate);
    QCoreApplication::sendEvent(main, &activated);
    Q_EMIT menu->aboutToShow();
    if (!command->isEnabled()) return false;
    command->trigger();
    QCoreApplication::processEvents();
    return true;
}

bool chooseFromFileMenu(const char* name) {
    return chooseFromMenu(QStringLiteral("FileMenu"), name);
}

// The password of the protected copy the opening is timed on.
const QString BenchPassword = QStringLiteral("Bench Password");
// The protected copy's opening on 2 cores, less its one derivation of the key, against the
// plain book's opening on the same cores, for the book of 1,000,000 rows.
constexpr double ProtectedAgainstPlain = 1.5;

// What the user waits for from choosing the file in File > Open to the main window
// showing the book, for the book as it is and for a copy of it under a password, on one
// core, on two and on all of them, each judged on the clock against the plain read of the
// same file (with its key) timed on the same cores, the two taking turns so that both meet
// the machine's load alike; each judged by the median of those pairs. Each opening starts from an empty book,
// as the program's first does: putting the open book away is not part of opening the next.
// The book as it is stays open afterwards. On one core the journals are read through the
// book's one connection: the reading that the others must not be slower than, each judged
// against it as well. The target against the plain read was set on a machine of many
// cores and applies on all the cores of such a machine: on two, the opening's own work
// (the plain read's, and the file's check, the rows built and the window) shared
// perfectly between the cores would already come to about that figure. The opening of
// the protected copy also derives the file's key from the password, once, timed alone
// beside it: its target is the same share of the plain read with that one derivation on
// top, so that the reading pays nothing more for the password than the key. On more than
// one core that opening, less the derivation, is also set against the book's own opening
// on the same cores: what the password costs the reading itself.
QList<Figure> timeOpenings(const QString& path, int rows, double openingTarget) {
    const int runs = figuresJudged() ? PairedRuns : 1;
    const QString locked = path + QStringLiteral(".protected.ldg");
    // Written anew before each of its openings: a new salt, so that no key derived for an
    // earlier opening is at hand, as none is when the user opens the file.
    Book copy;
    for (Journal* journal : copy.journals())
        journal->replaceAllTyped(
            TypedRows(LedgerWindow::instance()->book().journal(journal->name())->typedRows()));
    auto writeCopy = [&] {
        QString error;
        if (storage::writeBookFile(copy, locked, QString(), BenchPassword, &error)) return true;
        std::printf("the protected copy could not be written: %s\n", qPrintable(error));
        return false;
    };
    if (!writeCopy()) return {};
    const CoreSet cores;
    QList<int> counts{1, 2, cores.all()};
    counts.removeIf([&](int n) { return n > cores.all(); });
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    QList<Figure> figures;
    bool failed = false;
    // The openings on one core, with a password and without.
    Figure oneConnection[2]{};
    // The protected copy's opening and derivation on the cores at hand, for the plain
    // opening that follows to be set against.
    Figure lockedOpening{};
    Figure lockedDerivation{};
    for (const int n : std::as_const(counts)) {
        if (!cores.use(n)) {
            std::printf("the program cannot be kept to %d cores here\n", n);
            continue;
        }
        const QString on = n == 1 ? QStringLiteral("1 core") : QStringLiteral("%1 cores").arg(n);
        for (const bool protectedCopy : {true, false}) {
            const QString& file = protectedCopy ? locked : path;
            const QString password = protectedCopy ? BenchPassword : QString();
            // The plain read takes the file's key as derived already: it reads what the
            // opening reads, and the derivation the opening pays once shows in its figure.
            auto fileKey = [&] {
                Database keyed;
                return protectedCopy && keyed.open(file, false, security::passwordKey(password))
                           ? QByteArray(keyed.keySpec().constData(), keyed.keySpec().size())
                           : QByteArray();
            };
            const QString what = protectedCopy ? QStringLiteral(", password") : QString();
            // One core is the one connection's reading: shown, not judged.
            Figure opening{QStringLiteral("File > Open%1, %2").arg(what, on), 0, 0, "s", 0, true,
                           n > 2 && n == cores.all() ? openingTarget : 0.0};
            Figure plain{QStringLiteral("plain read%1, %2 (reference)").arg(what, on), 0, 0, "s", 0};
            Figure derivation{
                QStringLiteral("the key derived from the password, %1").arg(on), 0, 0, "s", 0, true};
            References reference;
            std::vector<PairedRun> openings;
            std::vector<double> derivationWalls, derivationCpus;
            for (int i = 0; i < runs; ++i) {
                if (protectedCopy && !writeCopy()) return figures;
                const References once = timeReference(file, Against::Read, fileKey());
                reference.keepBest(once);
                PairedRun paired;
                paired.reference = once.times(Against::Read);
                if (protectedCopy) {
                    const security::SecretBytes passphrase = security::passwordKey(password);
                    QFile head(file);
                    const QByteArray bytes = head.open(QIODevice::ReadOnly) ? head.read(16) : QByteArray();
                    double wall = 0;
                    bool made = false;
                    const double cpu = seconds(
                        [&] { made = !security::bookKey(passphrase.bytes(), bytes).isEmpty(); }, &wall);
                    if (!made) {
                        std::printf("the key of %s could not be derived\n", qPrintable(file));
                        failed = true;
                    }
                    derivationWalls.push_back(wall);
                    derivationCpus.push_back(cpu);
                    if (opening.ratioTarget > 0) {
                        // Judged against the target's share of the read and one derivation:
                        // the reference the target multiplies is the read and the derivation
                        // over the target.
                        paired.reference.cpu += cpu / opening.ratioTarget;
                        paired.reference.wall += wall / opening.ratioTarget;
                    }
                }
                LedgerWindow* main = LedgerWindow::instance();
                main->Changed = false;
                for (JnlBox* j : main->journals())
                    j->journal()->replaceAllTyped({});
                main->newFile();
                bool opened = false;
                paired.cpu = seconds([&] { opened = openThroughFileMenu(file, password, rows); }, &paired.wall);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                if (!opened) {
                    std::printf("File > Open of %s did not show its %d rows\n", qPrintable(file), rows);
                    failed = true;
                }
                openings.push_back(paired);
            }
            failed = failed || reference.failed;
            plain.value = plain.reference = reference.readCpu;
            plain.wall = plain.referenceWall = reference.readWall;
            judgeByMedian(opening, openings);
            // The derivation's own time is shown as the median of its runs.
            derivation.wall = spreadOf(derivationWalls).median;
            derivation.value = spreadOf(derivationCpus).median;
            figures << plain;
            if (protectedCopy) {
                derivation.reference = reference.readCpu;
                derivation.referenceWall = reference.readWall;
                figures << derivation;
            }
            figures << opening;
            if (protectedCopy) {
                lockedOpening = opening;
                lockedDerivation = derivation;
            } else if (n > 1 && opening.wall > 0 && lockedOpening.wall > 0) {
                figures << Figure{QStringLiteral("File > Open, password against none, %1, key apart").arg(on),
                                  (lockedOpening.wall - lockedDerivation.wall) / opening.wall,
                                  n == 2 && rows >= 1000000 ? ProtectedAgainstPlain : 0.0, ""};
            }
            // Side by side on more cores against the one connection's reading on one.
            Figure& one = protectedCopy ? oneConnection[0] : oneConnection[1];
            if (n == 1) {
                one = opening;
            } else if (one.wall > 0) {
                Figure against{QStringLiteral("File > Open%1, %2 against 1 core").arg(what, on),
                               opening.value,
                               0,
                               "s",
                               opening.wall,
                               true,
                               1.0};
                against.reference = one.value;
                against.referenceWall = one.wall;
                figures << against;
            }
        }
    }
    cores.use(0);
    QFile::remove(locked);
    if (failed) figures.append(failedStep(QStringLiteral("openings that failed")));
    return figures;
}

// File > Open as a user meets it: in a process of its own that has done nothing before but
// start, and after a pause, as a user's start always follows one. Back to back, the runs
// above reuse memory the process and the system have just given back, which no user's
// opening finds; after a pause the system makes the rows' memory anew. On 2 cores, on 4
// and on all of them (where there are more), each run after its own pause, each set
// against a plain read of the file timed just before it on the same cores; each judged by
// the median of those pairs. These carry the opening's target on all the cores of a machine of more than two.
QList<Figure> timeFreshOpenings(const char* program, const QString& path, int rows, double openingTarget) {
    const int runs = figuresJudged() ? PairedRuns : 1;
    const int pauseSeconds = figuresJudged() ? 8 : 0;
    const CoreSet cores;
    QList<int> counts{2, 4, cores.all()};
    counts.removeIf([&](int n) { return n > cores.all(); });
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    // The smoke run sees one fresh opening through.
    if (!figuresJudged()) counts = {counts.isEmpty() ? cores.all() : counts.back()};
    QList<Figure> figures;
    bool failed = false;
    // The book is put away here while the fresh processes open it: a copy of the program
    // that has a book open keeps every other copy from writing it, and asks them first.
    LedgerWindow* main = LedgerWindow::instance();
    main->Changed = false;
    for (JnlBox* j : main->journals())
        j->journal()->replaceAllTyped({});
    main->newFile();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const int n : std::as_const(counts)) {
        if (!cores.use(n)) {
            std::printf("the program cannot be kept to %d cores here\n", n);
            continue;
        }
        const QString on = QStringLiteral("%1 cores").arg(n);
        Figure opening{QStringLiteral("File > Open, a fresh process after a pause of %1 s, %2")
                           .arg(pauseSeconds)
                           .arg(on),
                       0,
                       0,
                       "s",
                       0,
                       true,
                       n > 2 && n == cores.all() ? openingTarget : 0.0};
        References reference;
        std::vector<PairedRun> openings;
        for (int i = 0; i < runs; ++i) {
            QThread::sleep(pauseSeconds);
            const References once = timeReference(path, Against::Read);
            reference.keepBest(once);
            // The process inherits the cores this one is kept to.
            QProcess fresh;
            fresh.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            fresh.start(QString::fromLocal8Bit(program),
                        {QStringLiteral("--fresh-open"), path, QString::number(rows)});
            const bool ended = fresh.waitForFinished(180000);
            const QStringList words =
                QString::fromLocal8Bit(fresh.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
            if (!ended || fresh.exitStatus() != QProcess::NormalExit || fresh.exitCode() != 0 ||
                words.size() != 3 || words[0] != u"opened") {
                if (!ended) fresh.kill();
                std::printf("a fresh process did not open %s: %s\n", qPrintable(path),
                            qPrintable(words.join(u' ')));
                failed = true;
                continue;
            }
            PairedRun paired;
            paired.reference = once.times(Against::Read);
            paired.wall = words[1].toDouble();
            paired.cpu = words[2].toDouble();
            openings.push_back(paired);
        }
        judgeByMedian(opening, openings);
        failed = failed || reference.failed;
        figures << opening;
    }
    cores.use(0);
    // Open again for the steps that follow.
    if (!openThroughFileMenu(path, QString(), rows)) {
        std::printf("File > Open of %s did not show its %d rows again\n", qPrintable(path), rows);
        failed = true;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (failed) figures.append(failedStep(QStringLiteral("fresh openings that failed")));
    return figures;
}

// The one opening of a fresh process (bench_speed --fresh-open FILE ROWS): File > Open
// from the blank main window the program starts with, timed to the book shown. Prints
// "opened WALL CPU".
int openFresh(const QString& path, int rows) {
    LedgerWindow::instance();
    QCoreApplication::processEvents();
    double wall = 0;
    bool opened = false;
    const double cpu = seconds([&] { opened = openThroughFileMenu(path, QString(), rows); }, &wall);
    if (!opened) return 1;
    std::printf("opened %.4f %.4f\n", wall, cpu);
    // The measure ends with the book shown; putting it away is no part of it.
    BenchApp::endNow(0);
}

// What a run of openAndReport measures: everything, or for looking at one part quickly,
// the opening alone, the steps alone or the saves alone.
enum class Measured { All, Opening, Steps, Saves };

// Opens the file, saves it in place and as a new file, runs the statements and every
// step, and reports the peak memory after the opening.
int openAndReport(BenchApp& bench, const char* program, const QString& path, int rows,
                  Measured measured = Measured::All, const QString& onlyStep = QString()) {
    const bool small = rows <= 100000;
    App* app = bench.app.get();
    app->currencySymbol = QStringLiteral("$ ");
    app->progressFlag = false;
    LedgerWindow* main = LedgerWindow::instance();
    QList<Figure> figures;
    const int runs = figuresJudged() ? PairedRuns : 1;
    auto open = [&] {
        app->openFlag = true;
        app->openData = path;
        main->openFile();
    };
    // The first opening gives the peak memory.
    open();
    const double peak = peakMegabytes();
    // The opening's goal in time on the machine where it was set: 0.15 of a widely used
    // command-line ledger's time on the same transactions at 100,000 rows and 0.10 at
    // 1,000,000, where the plain read took 0.17 of that program's time.
    // Judged as the user meets it, in a fresh process after a pause; the openings back to
    // back in this process are shown beside it.
    if (measured == Measured::All || measured == Measured::Opening) {
        figures << timeOpenings(path, rows, 0.0);
        figures << timeFreshOpenings(program, path, rows, small ? 0.88 : 0.59);
    }
    // The opening replaced the main window.
    main = LedgerWindow::instance();
    if (measured == Measured::Opening) {
        figures.append({QStringLiteral("peak memory after opening"), peak, 0, "MB"});
        return printFigures(rows, figures) ? 0 : 1;
    }
    // Each block of figures is judged against the references timed just before and just
    // after it, the better of the two: a moment when the machine is busy slows both alike.
    References last = timeReferences(path);
    References run = last;
    // Where the targets apply, each run of a timed figure is judged against a reference
    // timed just before it: the machine's speed changes from one second to the next.
    const ReferenceTimer justBefore = [&](Against against) {
        const References once = timeReference(path, against);
        run.keepBest(once);
        return once.times(against);
    };
    if (small) referenceTimer() = justBefore;
    auto block = [&](QList<Figure> timed) {
        const References next = timeReferences(path);
        References beside = last;
        beside.keepBest(next);
        beside.judge(timed);
        run.keepBest(next);
        last = next;
        figures << timed;
    };
    int loaded = 0;
    for (const JnlBox* j : main->journals())
        loaded += j->rowCount();
    main->selectedYear = 2024;

    QStringList copies;
    // Each save is timed as the user waits for it: from File > Save (or Save As) chosen in
    // the main window's menu to the window's answer, every check and flush included.
    bool unsaved = false;
    auto saveBy = [&](const char* command) {
        unsaved = !chooseFromFileMenu(command) || main->Changed || unsaved;
    };
    auto saveInPlace = [&] { saveBy("FileSave"); };
    if (measured == Measured::All || measured == Measured::Saves) {
        // The book as opened saved in place after a change of one bank row, of a thousand
        // of them, and after every journal was sorted, then as a new file beside it. A save
        // writes what changed: the change of one row is written alone, in a few pages of
        // the file; the sorted journals are written whole, and their item rows changed the
        // product statistics, which are counted afresh.
        // Two of them are judged on the large book too, so there as well each run is timed
        // beside a copy of its own.
        referenceTimer() = justBefore;
        int edits = 0;
        Journal* bank = main->book().Cash;
        auto changeBankRows = [&](int count) {
            ++edits;
            for (int k = 0; k < count; ++k)
                bank->setCell(int(qint64(k) * bank->rowCount() / count), Journal::Description,
                              QStringLiteral("Changed %1 of %2").arg(edits).arg(k));
            main->Changed = true;
        };
        bool byDate = false;
        auto sortEveryJournal = [&] {
            byDate = !byDate;
            for (Journal* journal : main->book().journals())
                journal->sort(byDate ? SortKey::Date : SortKey::Description);
            main->Changed = true;
        };
        Figure oneChange = timedFigure(
            QStringLiteral("save of one changed bank row (in place)"), 0, saveInPlace, runs,
            [&] { changeBankRows(1); }, Against::Copy, true);
        Figure thousand = timedFigure(
            QStringLiteral("save of 1,000 changed bank rows (in place)"), 0, saveInPlace, runs,
            [&] { changeBankRows(1000); }, Against::Copy, true);
        // A sort of every journal has the whole book written into a new file that takes
        // the file's place, as Save As writes one.
        Figure afterSort = timedFigure(QStringLiteral("save after every journal was sorted (in place)"), 0,
                                       saveInPlace, runs, sortEveryJournal, Against::WholeBook, true);
        // What each of those saves hands the system to write, the journal beside the file
        // included, against the file's size, and the memory it takes beyond what the open
        // book holds.
        QList<Figure> costs;
        const std::pair<const char*, std::function<void()>> changes[] = {
            {"one change", [&] { changeBankRows(1); }},
            {"1,000 changes", [&] { changeBankRows(1000); }},
            {"a sort", sortEveryJournal},
        };
        for (const auto& [what, change] : changes) {
            change();
            const StepCost cost = costOf(saveInPlace);
            const bool one = QByteArrayView(what) == "one change";
            costs.append({QStringLiteral("written by the save of %1, of the file").arg(QLatin1String(what)),
                          100.0 * double(cost.written) / double(QFileInfo(path).size()), one ? 1.0 : 0.0,
                          "%"});
            costs.append({QStringLiteral("memory the save of %1 takes").arg(QLatin1String(what)), cost.memory,
                          0, "MB"});
        }
        // Each run saves as a file of its own: the book stays open on the one it saved last.
        Platform::setFileChooser([&](bool, const QString&, const QString&) {
            copies.append(path + QStringLiteral(".copy%1.ldg").arg(copies.size()));
            return copies.last();
        });
        Figure savedAs = timedFigure(
            QStringLiteral("save as (a new file)"), 0, [&] { saveBy("FileSaveAs"); }, runs,
            [&] { main->Changed = true; }, Against::WholeBook, true);
        // The saves of one change and of a sort are judged at both sizes (a sort writes
        // every journal whole, as a whole save does); the others where the targets apply.
        oneChange.ratioTarget = OneChangeAgainstCopy;
        thousand.ratioTarget = small ? SaveAgainstCopy : 0;
        afterSort.ratioTarget = small ? SaveAgainstCopy : SortedSaveAgainstCopy;
        savedAs.ratioTarget = small ? SaveAgainstCopy : 0;
        // The writes of a whole book, on the large book, within twice SQLite's own write
        // of the same file.
        afterSort.vacuumTarget = small ? 0 : WholeBookAgainstVacuum;
        savedAs.vacuumTarget = small ? 0 : WholeBookAgainstVacuum;
        block({oneChange, thousand, afterSort, savedAs});
        if (unsaved) figures << failedStep(QStringLiteral("a save that left the book unsaved"));
        figures << costs;
        if (!small) referenceTimer() = {};
    }
    if (measured == Measured::All) {
        // Each statement twice: the first also builds its window.
        for (int pass = 0; pass < 2; ++pass) {
            answerReportDialog();
            const Figure balance =
                timedFigure(QStringLiteral("balance sheet"), small ? 0.05 : 0, [&] { main->balanceSheet(); });
            answerReportDialog();
            const Figure income = timedFigure(QStringLiteral("income statement"), small ? 0.05 : 0,
                                              [&] { main->incomeStatement(); });
            answerReportDialog();
            const Figure trial =
                timedFigure(QStringLiteral("trial balance"), small ? 0.05 : 0, [&] { main->trialBalance(); });
            if (pass == 1) block({balance, income, trial});
        }
    }

    // The reports, queries, exports and payroll figures of the other windows, each on the
    // same open book.
    for (const NamedStep& step : speedSteps())
        if (measured != Measured::Saves && (onlyStep.isEmpty() || step.name == onlyStep))
            block(step.step(*main, rows));
    // Last, as it leaves the book larger: 100,000 general rows added at each run (as many
    // as the book has, on a smaller one), as an import of as many lines adds them, then
    // saved in place, which writes those rows. The save of the whole book the file then
    // holds would take about the plain copy of that file: each run is judged against the
    // copy of the file it wrote.
    if (measured == Measured::All) {
        const int lines = std::min(rows, 100000);
        Figure afterImport{QStringLiteral("save after %1 rows were added (in place)")
                               .arg(QLocale(QLocale::English).toString(lines)),
                           0, 0, "s", 0};
        afterImport.writes = true;
        afterImport.byClock = true;
        std::vector<PairedRun> saves;
        for (int i = 0; i < runs; ++i) {
            main->book().General->appendRows(importedLines(lines, 500000 + lines * i));
            main->Changed = true;
            PairedRun paired;
            paired.cpu = seconds(saveInPlace, &paired.wall);
            const References copied = timeReference(path, Against::Copy);
            run.failed = run.failed || copied.failed;
            paired.reference = copied.times(Against::Copy);
            saves.push_back(paired);
        }
        judgeByMedian(afterImport, saves);
        if (unsaved) figures << failedStep(QStringLiteral("a save after the rows were added that left them unsaved"));
        afterImport.ratioTarget = small ? SaveAgainstCopy : 0;
        figures << afterImport;
    }
    QList<Figure> copy{
        {QStringLiteral("plain copy of the file (reference)"), run.copyCpu, 0, "s", run.copyWall}};
    copy.first().writes = true;
    run.judge(copy);
    figures.insert(std::min<qsizetype>(1, figures.size()), copy.first());
    referenceTimer() = {};
    figures.append({QStringLiteral("peak memory after opening"), peak, small ? 0.0 : 600.0, "MB"});
    main->Changed = false;
    for (const QString& copied : std::as_const(copies))
        QFile::remove(copied);
    bool within = printFigures(rows, figures) && !run.failed;
    if (loaded != rows) {
        std::printf("%d rows loaded of %d\n", loaded, rows);
        within = false;
    }
    return within ? 0 : 1;
}


// The year's account detail alone, `runs` times on the book opened through File > Open
// (bench_speed --detail FILE ROWS [RUNS]), for a profiler to look at that listing without
// the opening or the other steps around it; then as often the account detail of the
// generated book's two years (2023 and 2024), which lists every row of it, as a year of a
// book of that size would. Prints each run's clock and processor time and the peak memory.
int timeDetailAlone(const QString& path, int rows, int runs) {
    LedgerWindow::instance();
    QCoreApplication::processEvents();
    if (!openThroughFileMenu(path, QString(), rows)) return 1;
    LedgerWindow* main = LedgerWindow::instance();
    main->selectedYear = 2024;
    const struct {
        const char* name;
        DateSpan span;
    } spans[] = {{"year", {QDate(2024, 1, 1), QDate(2024, 12, 31)}},
                 {"both years", {QDate(2023, 1, 1), QDate(2024, 12, 31)}}};
    for (const auto& [name, span] : spans) {
        resetPeakMemory();
        for (int i = 0; i < runs; ++i) {
            double wall = 0;
            const double cpu = seconds(
                [&] { main->extractReport(QStringLiteral("Date"), QStringLiteral("All"), span); }, &wall);
            const ReportWindow* report = ReportWindow::existing();
            std::printf("account detail (%s), %d rows listed: clock %.3f s, processor %.3f s, peak %.0f MB\n",
                        name, report ? report->ReportList->rowCount() : 0, wall, cpu, peakMegabytes());
            std::fflush(stdout);
        }
    }
    // Putting the book away is no part of the measure.
    BenchApp::endNow(0);
}

// One write of the whole book in a process of its own (bench_speed --save-alone FILE ROWS
// KIND), on a copy of the file made first, so that every run meets the book as generated,
// opened through File > Open. KIND is what the user does then:
//   sorted    every journal sorted by date from the Sort menu, then File > Save;
//   bank      the bank journal alone sorted by date, then File > Save;
//   saveas    File > Save As into a new file beside it;
//   untitled  File > Save of the book as if it had no file yet, into a new one beside it;
//   password  Ledger > Security..., a new password typed twice and OK.
// Each is timed from the command to the window's answer (the message of the password's
// change shown), every check and flush included; then SQLite's own write of the file
// written (vacuumInto), flushed, for the ratio (for the password, of the plain book it
// was made from: the same rows, without their encryption; and beside it, of those rows
// into a file encrypted as the program encrypts one). The first write after an opening, as the
// user meets it, where the saves of openAndReport follow others.
int saveAlone(const QString& generated, int rows, const QByteArray& what) {
    const QString path = generated + QStringLiteral(".alone.ldg");
    QFile::remove(path);
    if (!QFile::copy(generated, path)) return 1;
    LedgerWindow::instance();
    QCoreApplication::processEvents();
    if (!openThroughFileMenu(path, QString(), rows)) return 1;
    LedgerWindow* main = LedgerWindow::instance();
    const QString copy = path + QStringLiteral(".saved-as.ldg");
    const bool intoCopy = what == "saveas" || what == "untitled";
    QString menu = QStringLiteral("FileMenu");
    const char* command = "FileSave";
    QString name;
    if (what == "sorted") {
        name = QStringLiteral("save after every journal was sorted");
        for (JnlBox* list : main->journals())
            list->sortByDate(SortMode::Menu);
    } else if (what == "bank") {
        name = QStringLiteral("save after the bank journal was sorted");
        main->journals().first()->sortByDate(SortMode::Menu);
    } else if (intoCopy) {
        name = what == "saveas" ? QStringLiteral("save as") : QStringLiteral("save of a book without a file");
        Platform::setFileChooser([copy](bool, const QString&, const QString&) { return copy; });
        if (what == "untitled") main->Document.clear();
        if (what == "saveas") command = "FileSaveAs";
        main->Changed = true;
    } else if (what == "password") {
        name = QStringLiteral("password change");
        menu = QStringLiteral("LedgerMenu");
        command = "LedgerSecurity";
    } else {
        return 2;
    }
    // The password typed as soon as its dialog shows; the message after it ends the wait.
    QElapsedTimer clock;
    double answered = -1;
    QString said;
    bool typed = false;
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* ask = qobject_cast<PassWSet*>(modal); ask && ask->isVisible() && !typed) {
            typed = true;
            ask->NewPass->setText(BenchPassword);
            ask->VerifyPass->setText(BenchPassword);
            // Pressed outside this turn of the timer, which the change's message runs inside.
            QTimer::singleShot(0, ask->PushButton1, &QPushButton::click);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
            if (answered < 0) answered = double(clock.nsecsElapsed()) / 1e9;
            said = box->text();
            box->accept();
        }
    });
    if (what == "password") answer.start();
    double wall = 0;
    bool chosen = false;
    clock.start();
    const double cpu = seconds([&] { chosen = chooseFromMenu(menu, command); }, &wall);
    answer.stop();
    if (what == "password") wall = answered;
    // The change tells that the file was encrypted, or why it was not.
    const bool done = chosen && !main->Changed && (what != "password" || said.contains(u"was encrypted"));
    double vacuum = 0;
    const QString reference = path + QStringLiteral(".reference.ldg");
    bool vacuumed = false;
    // The file as written; for the password's change the book as it was, plain, whose rows
    // the protected file holds.
    const QString written = what == "password" ? generated : intoCopy ? copy : path;
    seconds([&] { vacuumed = vacuumInto(written, reference); }, &vacuum);
    // For the password, also SQLite's own write of the rows into a file encrypted as the
    // program encrypts one (its key made first, outside the time).
    double keyedVacuum = 0;
    bool keyed = false;
    if (what == "password") {
        const security::SecretBytes key =
            security::bookKey(security::passwordKey(BenchPassword).bytes(), security::newBookHead());
        seconds([&] { keyed = vacuumInto(written, reference, key.bytes()); }, &keyedVacuum);
    }
    for (const QString& made : {reference, copy, path})
        QFile::remove(made);
    std::printf("%s, %d rows: clock %.3f s, processor %.3f s; SQLite's own write %.3f s, x%.2f%s\n",
                qPrintable(name), rows, wall, cpu, vacuum, vacuumed ? wall / vacuum : 0.0,
                done && vacuumed ? "" : "  (NOT DONE)");
    if (keyed)
        std::printf("  SQLite's own write of the rows encrypted as the program encrypts them %.3f s, x%.2f\n",
                    keyedVacuum, wall / keyedVacuum);
    if (!done)
        std::printf("  %s\n", qPrintable(said));
    BenchApp::endNow(done && vacuumed ? 0 : 1);
}
} // namespace

int main(int argc, char** argv) {
    BenchApp bench(argc, argv);
    const bool smoke = (argc > 1 && QByteArray(argv[1]) == "--smoke") ||
                       (argc > 4 && QByteArray(argv[1]) == "--open" && QByteArray(argv[4]) == "--smoke");
    figuresJudged() = !smoke;
    if (argc > 3 && QByteArray(argv[1]) == "--open")
        return openAndReport(bench, argv[0], QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    if (argc > 3 && QByteArray(argv[1]) == "--opening")
        return openAndReport(bench, argv[0], QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]),
                             Measured::Opening);
    if (argc > 3 && QByteArray(argv[1]) == "--fresh-open")
        return openFresh(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    if (argc > 4 && QByteArray(argv[1]) == "--save-alone")
        return saveAlone(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), QByteArray(argv[4]));
    if (argc > 3 && QByteArray(argv[1]) == "--detail")
        return timeDetailAlone(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]),
                               argc > 4 ? std::max(1, std::atoi(argv[4])) : 3);
    if (argc > 3 && QByteArray(argv[1]) == "--steps")
        return openAndReport(bench, argv[0], QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]),
                             Measured::Steps, argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString());
    if (argc > 3 && QByteArray(argv[1]) == "--saves")
        return openAndReport(bench, argv[0], QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]),
                             Measured::Saves);
    if (argc > 3 && QByteArray(argv[1]) == "--write") {
        // Only the book, for looking at one step on its own: bench_speed --write FILE ROWS.
        const QString path = QString::fromLocal8Bit(argv[2]);
        Platform::setFileChooser([&](bool, const QString&, const QString&) { return path; });
        LedgerWindow* main = LedgerWindow::instance();
        generate(main, std::atoi(argv[3]));
        main->SaveFile(main->windowTitle(), true);
        main->Changed = false;
        return 0;
    }
    QList<int> sizes{100000, 1000000};
    if (argc > 1) sizes = {BenchRun::of(argc, argv, 100000).rows};
    bool within = true;
    for (int rows : sizes)
        within = measure(bench, argv[0], rows) && within;
    if (smoke)
        std::printf(within ? "every step ran to its end\n" : "a step did not run to its end\n");
    else
        std::printf(within ? "every figure within its target\n" : "a figure is past its target\n");
    return within ? 0 : 1;
}
