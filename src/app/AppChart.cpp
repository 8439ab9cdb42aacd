// What the windows ask of the chart of accounts through the application object.

#include "app/App.h"
#include "app/AppWindows.h"

void App::isChartOpen() {
    chartOpen = false;
    for (QWidget* w : windowList())
        if (w->windowTitle() == QStringLiteral("Chart of Accounts")) chartOpen = true;
    if (!chartOpen) runSlot(appWindows().hideChart);
}

bool App::isNewAccount(const QString& account) {
    isChartOpen();
    if (account.isEmpty()) return false;
    return !(appWindows().chartHas && appWindows().chartHas(account));
}
