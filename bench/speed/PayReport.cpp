// The payroll journal window's figures: a report of one row per bank row of the book,
// shown in the window, and its export lines and clipboard text.

#include "payroll/PayReport.h"
#include "SpeedFigures.h"
#include "book/Book.h"
#include "book/Journal.h"
#include "book/PayJournalReport.h"
#include "book/PayReportText.h"
#include "ledger/LedgerWindow.h"

namespace {
QList<Figure> payReportFigures(LedgerWindow& main, int rows) {
    const Journal* bank = main.book().Cash;
    PayJournalReport report;
    report.title = QStringLiteral("Payroll Journal Report - Year to Date");
    report.name = QStringLiteral("Payroll-All");
    // One more than the bank rows, for the closing row appended after the loop.
    report.rows.reserve(bank->rowCount() + 1);
    // Only the date, description and reference come from the book. The ten cells after them are
    // the same in every row, two of them empty, so text lengths vary with the first three alone.
    for (int r = 0; r < bank->rowCount(); ++r)
        report.rows.append(QStringList{
            bank->cell(r, Journal::Date), bank->cell(r, Journal::Description), bank->cell(r, Journal::Ref),
            QStringLiteral("1234.50"), QStringLiteral("120.00"), QStringLiteral("58.90"),
            QStringLiteral("17.90"), QStringLiteral("40.00"), QString(), QStringLiteral("25.00"), QString(),
            QStringLiteral("972.70"), QStringLiteral("0.00")});
    // The closing row has four cells where the others have thirteen, so whatever reads the rows
    // meets a short one. Its amount is a fixed text, not a sum of the rows above.
    report.rows.append(QStringList{QString(), QString(), QString(), QStringLiteral("1234.50")});
    const bool target = rows <= 100000;
    QList<Figure> figures;
    // The lines are dropped, as only the time counts. The row count in the name includes the
    // closing row: 500 bank rows read as 501.
    figures.append(
        timedFigure(QStringLiteral("payroll report export lines (%1 rows)").arg(report.rows.size()),
                    target ? 0.1 : 0, [&] { payReportExportLines(report.rows); }));
    figures.append(
        timedFigure(QStringLiteral("payroll report clipboard text (%1 rows)").arg(report.rows.size()),
                    target ? 0.1 : 0, [&] { payReportClipboardText(report.rows, QStringLiteral("$ ")); }));
    // Timed without a target at any size.
    figures.append(timedFigure(QStringLiteral("payroll report shown (%1 rows)").arg(report.rows.size()), 0,
                               [&] { PayReport::instance()->showReport(report, QStringLiteral("Kestol")); }));
    PayReport::instance()->close();
    return figures;
}
} // namespace

KESTOL_SPEED_STEP(payReportFigures);
