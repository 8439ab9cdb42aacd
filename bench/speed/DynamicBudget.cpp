// The dynamic budget of the bank journal's latest month, from the menu command to the
// filled window, on the open generated book.

#include "SpeedFigures.h"
#include "ledger/LedgerWindow.h"
#include "reports/Budget.h"
#include "reports/Financials.h"

namespace {

QList<Figure> dynamicBudgetStep(LedgerWindow& main, int rows) {
    // The first run also builds the window; the figure is a run that refills it.
    main.budgetReport();
    QList<Figure> figures{timedFigure(
        QStringLiteral("dynamic budget"), rows <= 100000 ? 0.05 : 0, [&main] { main.budgetReport(); }, 3)};
    Budget* window = Budget::existing();
    if (!window || window->Statement->rowCount() == 0)
        figures = {failedStep(QStringLiteral("dynamic budget: no rows shown"))};
    if (window) window->close();
    return figures;
}

} // namespace

KESTOL_SPEED_STEP(dynamicBudgetStep);
