// Imports a generated file of 100,000 bank lines, each with its own payee and its own
// account, so every line adds a remembered name and a chart account; exits non-zero
// when a line is not imported, or (judged at the full size) when the import takes a
// second or more.
//   bench_import [lines]      bench_import --smoke

#include "BenchSupport.h"
#include "accounts/Chart.h"
#include "book/Book.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalImport.h"
#include "ledger/LedgerWindow.h"

#include <QFile>
#include <cstdio>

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

int main(int argc, char** argv) {
    BenchApp bench(argc, argv);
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
    const double seconds = timed(
        "import (importTXT)", [&] { imported = importTXT(*main, path); }, Limit);
    const int rows = main->Cash->rowCount();
    const qsizetype names = main->descriptionArray.size();
    std::printf("rows %d, remembered names %lld, chart accounts %lld\n", rows, static_cast<long long>(names),
                static_cast<long long>(main->book().chart->rowCount()));
    main->Changed = false;
    return imported && rows == lines && names == lines && run.within(seconds, Limit) ? 0 : 1;
}
