// The month's budget report, from the menu command to the filled budget window, on the
// open generated book: January of the working year.

#include "reports/budget/MonthlyBudget.h"
#include "SpeedFigures.h"
#include "ledger/LedgerWindow.h"
#include "reports/budget/BudgetDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {
// Presses Report in the month dialog as soon as it is up.
void answerMonthDialog() {
    auto* timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto* d = qobject_cast<BudgetDialog*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            d->OKButton->click();
            timer->deleteLater();
        }
    });
    timer->start();
}
} // namespace

KESTOL_SPEED_STEP([](LedgerWindow& main, int rows) {
    // The first run also builds the window; the figure is a run that refills it.
    answerMonthDialog();
    main.monthlyBudget();
    QList<Figure> figures{timedFigure(
        QStringLiteral("month's budget"), rows <= 100000 ? 0.05 : 0, [&] { main.monthlyBudget(); }, 3,
        [] { answerMonthDialog(); })};
    if (Monthly* w = Monthly::existing()) {
        w->Changed = false;
        w->close();
    }
    return figures;
});
