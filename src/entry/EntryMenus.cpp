#include "entry/EntryMenus.h"

#include "accounts/Chart.h"
#include "book/Money.h"
#include "book/Text.h"
#include "folios/JobWindow.h"
#include "ledger/LedgerWindow.h"
#include "ui/ListBox.h"

namespace entry {

bool forwardToMain(const QString& itemName) {
    if (LedgerWindow* main = LedgerWindow::existing()) main->handleMenu(itemName);
    return true;
}

bool saveBook(bool saveAs) {
    if (LedgerWindow* main = LedgerWindow::existing()) main->SaveFile(main->windowTitle(), saveAs);
    return true;
}

bool showChart() {
    LedgerWindow* main = LedgerWindow::existing();
    // The main window's own command when it has one; it knows the chart's settings.
    if (main && main->handleMenu(QStringLiteral("LedgerChart"))) return true;
    Chart* chart = Chart::instance();
    if (const int size = main ? main->book().listTextSize() : 0; size > 0) {
        QFont f = chart->AccountChart->font();
        f.setPointSize(size);
        chart->AccountChart->setFont(f);
    }
    showInFront(chart);
    return true;
}

bool showJobList() {
    JobWindow* jobs = JobWindow::instance();
    showInFront(jobs);
    return true;
}

bool bookChanged() {
    LedgerWindow* main = LedgerWindow::existing();
    return main && main->Changed;
}

} // namespace entry
