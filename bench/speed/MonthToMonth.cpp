// The month-to-month report of the working year, from the menu command to the filled
// window, on the open generated book.

#include "SpeedFigures.h"
#include "ledger/LedgerWindow.h"
#include "reports/MonthlyWindow.h"

KESTOL_SPEED_STEP([](LedgerWindow& main, int rows) {
    // The first run also builds the window; the figure is a run that refills it.
    main.moToMo(QStringLiteral("All"));
    QList<Figure> figures{timedFigure(
        QStringLiteral("month to month (all accounts)"), rows <= 100000 ? 0.05 : 0,
        [&] { main.moToMo(QStringLiteral("All")); }, 3)};
    if (MonthlyWindow* w = MonthlyWindow::existing()) w->close();
    return figures;
});
