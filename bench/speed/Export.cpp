// The journal export on the open generated book: every row of every journal from the
// Export button to the written file, in each format; and the journal menu of the export
// dialog over a General journal of 100,000 rows.

#include "SpeedFigures.h"
#include "app/Platform.h"
#include "book/JournalExport.h"
#include "exchange/ExportSelect.h"
#include "ledger/LedgerWindow.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

QList<Figure> exportStep(LedgerWindow& main, int rows) {
    const bool small = rows <= 100000;
    QTemporaryDir dir;
    // The name as the save dialog gives it back, with the format's extension: each run
    // writes over the file of the run before, as the dialog's own question allows.
    const char* endings[] = {".txt", ".csv", ".sql"};
    QString path;
    const Platform::FileChooser previous = Platform::fileChooser();
    Platform::setFileChooser([&](bool, const QString&, const QString&) { return path; });

    QList<Figure> figures;
    const char* formats[] = {"export all journals, tab text", "export all journals, comma text",
                             "export all journals, SQL"};
    for (int format = 0; format < 3; ++format) {
        path = dir.filePath(QStringLiteral("Ledger") + QLatin1String(endings[format]));
        ExportSelect* dialog = nullptr;
        // A new dialog for each run, as each export closes its own.
        auto open = [&] {
            dialog = ExportSelect::instance();
            dialog->FormatSelector->setCurrentIndex(format);
            dialog->EditField2->setText(QStringLiteral("Ledger"));
        };
        figures.append(timedFigure(
            QString::fromLatin1(formats[format]), small ? 0.3 : 0, [&] { dialog->PushButton2->click(); }, 3,
            open));
        if (QFile(path).size() == 0) figures.append(failedStep(QStringLiteral("export: nothing written")));
    }
    Platform::setFileChooser(previous);

    // A General journal of 100,000 rows whatever the book's size: the rows of every
    // journal, with their six journal codes, over again.
    Journal general(QStringLiteral("General"));
    TypedRows many;
    const std::size_t generalRows = std::size_t(stepRows(rows));
    many.reserve(generalRows);
    // Row by row from each journal in turn, so every journal code is among them however
    // large the book is.
    for (std::size_t i = 0, before = 0; many.size() < generalRows; ++i) {
        if (i > 0 && many.size() == before) break; // every journal is empty
        before = many.size();
        for (const Journal* j : main.book().journals()) {
            const TypedRows& rows = j->typedRows();
            if (!rows.empty() && many.size() < generalRows) many.push_back(rows.at(i % rows.size()));
        }
    }
    general.replaceAllTyped(std::move(many));
    QStringList names;
    figures.append(timedFigure(
        QStringLiteral("export journal menu (%1 general rows)").arg(groupedCount(qint64(generalRows))), 0.05,
        [&] { names = exportJournalNames(general); }, 3));
    if (names.size() < 6) figures.append(failedStep(QStringLiteral("export journal menu: no codes")));
    return figures;
}

} // namespace

KESTOL_SPEED_STEP(exportStep);
