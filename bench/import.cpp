// Imports a generated file of 100,000 bank lines, each with its own payee and its own
// account, so every line adds a remembered name and a chart account; exits non-zero
// when a line is not imported, or (judged at the full size) when the import takes a
// second or more.
//   bench_import [lines]      bench_import --smoke
// `bench_import --memory MB` gives instead the memory an import of about MB megabytes
// takes, the reading alone and with its rows.

#include "BenchSupport.h"
#include "accounts/Chart.h"
#include "book/Book.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalImport.h"
#include "ledger/LedgerWindow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ctime>
#include <sys/resource.h>

namespace {
constexpr double Limit = 1.0;

QString writeImportFile(const QString& path, int lines) {
    QByteArray text;
    text.reserve(qsizetype(lines) * 80);
    for (int i = 0; i < lines; ++i) {
        const bool check = i % 2 == 0;
        text += QStringLiteral("%1/%2/2026\tPayee %3\t%4\t%5\t%6\t%7\t\tBank\tAccount %3\t\t\n")
                    .arg(1 + i % 12)
                    .arg(1 + i % 28)
                    .arg(i)
                    .arg(1000 + i)
                    .arg(100000 + i)
                    .arg(check ? QStringLiteral("%1.%2").arg(1 + i % 900).arg(i % 100, 2, 10, QChar(u'0'))
                               : QString())
                    .arg(check ? QString() : QStringLiteral("%1.25").arg(1 + i % 700))
                    .toUtf8();
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) return QString();
    return path;
}
} // namespace

// The processor time this process has used so far, in seconds: on a busy machine the
// clock also counts the waits for a core.
double processorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The largest memory the process has held so far, in bytes.
qint64 peakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

// Writes about `megabytes` of bank lines whose payees and accounts repeat, as a bank's
// export's do; with `refused`, every line has one field too few, so the import reads and
// checks all of it and adds nothing. Returns the lines written, 0 when it failed.
qint64 writeLargeFile(const QString& path, qint64 megabytes, bool refused) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return 0;
    QByteArray chunk;
    qint64 lines = 0;
    for (qint64 written = 0; written < megabytes << 20; ++lines) {
        chunk += QStringLiteral("%1/%2/2026\tPayee %3\t%4\t%5\t%6.%7\t\t%8")
                     .arg(1 + lines % 12)
                     .arg(1 + lines % 28)
                     .arg(lines % 400)
                     .arg(lines)
                     .arg(6000 + lines % 50)
                     .arg(1 + lines % 900)
                     .arg(lines % 100, 2, 10, QChar(u'0'))
                     .arg(refused ? QString() : QStringLiteral("\tBank\tAccount %1").arg(lines % 50))
                     .toUtf8() +
                 '\n';
        if (chunk.size() >= 1 << 20) {
            if (f.write(chunk) != chunk.size()) return 0;
            written += chunk.size();
            chunk.clear();
        }
    }
    return lines;
}

// `bench_import --memory MB`: the memory an import of a file of about MB megabytes takes,
// the size limit lifted to it; first a file whose lines are all refused (the reading
// alone), then one whose lines all come in. Nothing is judged.
int measureMemory(BenchApp& bench, qint64 megabytes) {
    setImportFileLimit(std::numeric_limits<qint64>::max());
    LedgerWindow* main = LedgerWindow::instance();
    // The refusal's notice is read and dismissed.
    QTimer answer;
    answer.setInterval(100);
    QObject::connect(&answer, &QTimer::timeout, &answer, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("OKButton"))) ok->click();
    });
    answer.start();
    for (const bool refused : {true, false}) {
        const QString path = bench.path(QStringLiteral("large.txt"));
        const qint64 lines = writeLargeFile(path, megabytes, refused);
        if (lines == 0) return 1;
        const qint64 size = QFileInfo(path).size();
        const qint64 before = peakMemory();
        QElapsedTimer clock;
        clock.start();
        const bool imported = importTXT(*main, path);
        const double seconds = clock.elapsed() / 1000.0;
        const qint64 after = peakMemory();
        std::printf("%s: %.0f MB, %lld lines, %s in %.1f s; peak memory %.0f MB before, %.0f MB after: "
                    "%.2f bytes for each byte of the file, %.0f for each line\n",
                    refused ? "every line refused" : "every line imported", size / 1048576.0,
                    static_cast<long long>(lines), imported ? "imported" : "not imported", seconds,
                    before / 1048576.0, after / 1048576.0, double(after - before) / double(size),
                    double(after - before) / double(lines));
        std::fflush(stdout);
        QFile::remove(path);
        if (imported == refused) return 1;
    }
    main->Changed = false;
    return 0;
}

int main(int argc, char** argv) {
    BenchApp bench(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "--memory") return measureMemory(bench, std::atoll(argv[2]));
    const BenchRun run = BenchRun::of(argc, argv, 100000);
    const int lines = run.rows;
    const QString path = writeImportFile(bench.path(QStringLiteral("import.txt")), lines);
    if (path.isEmpty()) {
        std::printf("the import file could not be written\n");
        return 1;
    }
    LedgerWindow* main = LedgerWindow::instance();
    std::printf("Import of %d bank lines with distinct names and accounts\n", lines);
    bool imported = false;
    const double processor = processorSeconds();
    const double seconds = timed(
        "import (importTXT)", [&] { imported = importTXT(*main, path); }, Limit);
    std::printf("  its processor time %.3f s\n", processorSeconds() - processor);
    const int rows = main->Cash->rowCount();
    const qsizetype names = main->descriptionArray.size();
    std::printf("rows %d, remembered names %lld, chart accounts %lld\n", rows, static_cast<long long>(names),
                static_cast<long long>(main->book().chart->rowCount()));
    main->Changed = false;
    return imported && rows == lines && names == lines && run.within(seconds, Limit) ? 0 : 1;
}
