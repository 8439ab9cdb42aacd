// The ledger queries on the generated book, each from the main window's call to the
// filled and shown report window: a query of every field, and the account detail of a
// month and of the whole working year.

#include "SpeedFigures.h"
#include "book/LedgerQuery.h"
#include "ledger/LedgerWindow.h"
#include "reports/ReportWindow.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <cstdio>

namespace {

QList<Figure> queryReports(LedgerWindow& main, int rows) {
    const bool small = rows <= 100000;
    const int year = main.selectedYear;
    const QStringList remembered = main.queryArray;
    main.selectedYear = 2024;
    struct Run {
        const char* name;
        QString field;
        QString value;
        std::optional<DateSpan> range;
        double target;
    };
    // The generated book's names: customers and products in the descriptions, nineteen
    // accounts, one journal code per journal, fifty jobs.
    const QList<Run> runs{
        {"query by description", QStringLiteral("Description"), QStringLiteral("Customer 12"), {}, 0.1},
        {"query by account", QStringLiteral("Account"), QStringLiteral("4000"), {}, 0.1},
        {"query by journal", QStringLiteral("Journal"), QStringLiteral("Bank"), {}, 0.1},
        {"query by memo or job", QStringLiteral("Memo/Job#"), QStringLiteral("Job 3"), {}, 0.1},
        {"account detail (month)", QStringLiteral("Date"), QStringLiteral("Mar"), {}, 0.1},
        {"account detail (year)", QStringLiteral("Date"), QStringLiteral("All"),
         DateSpan{QDate(2024, 1, 1), QDate(2024, 12, 31)}, 0.3},
    };
    QList<Figure> figures;
    for (const Run& run : runs) {
        figures.append(timedFigure(
            QString::fromLatin1(run.name), small ? run.target : 0,
            [&] {
                if (run.range)
                    main.extractReport(run.field, run.value, *run.range);
                else
                    main.extractReport(run.field, run.value);
            },
            3));
        ReportWindow* window = ReportWindow::existing();
        if (!window || !window->isVisible() || window->ReportList->rowCount() == 0)
            figures.append(failedStep(QStringLiteral("%1: nothing listed").arg(QLatin1String(run.name))));
        else if (rows <= 100000)
            std::printf("  (%s: %d rows listed)\n", run.name, window->ReportList->rowCount());
    }
    if (ReportWindow* window = ReportWindow::existing()) window->close();
    if (ReportError* notice = ReportError::existing()) notice->close();
    main.selectedYear = year;
    main.queryArray = remembered;
    main.Changed = false;
    return figures;
}

KESTOL_SPEED_STEP(queryReports);

} // namespace
