// Running a ledger query from the main window and remembering it.

#include "accounts/Chart.h"
#include "app/App.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"

#include <QTreeWidget>

void LedgerWindow::extractReport(const QString& fieldName, const QString& value) {
    if (pendingWindows().queryReport) pendingWindows().queryReport(fieldName, value);
    if (textEq(fieldName, u"Range")) return;
    // An account is remembered by its title, which reads better in the side bar.
    QString remembered = value;
    if (textEq(fieldName, u"Account")) {
        App::instance()->isChartOpen();
        const Chart* chart = Chart::instance();
        for (int r = 0; r < chart->rowCount(); ++r) {
            if (textEq(chart->cell(r, 0), value)) {
                remembered = chart->cell(r, 1);
                break;
            }
        }
    }
    bool known = false;
    for (int k = 1; k < queryArray.size() && !known; ++k)
        known = textEq(field(queryArray.at(k), 1), remembered);
    if (!known) queryArray.append(remembered + u'\t' + fieldName);
    // An open QUERIES folder lists the queries afresh.
    if (QTreeWidgetItem* queries = SideBar->topLevelItem(9); queries && queries->isExpanded()) {
        queries->setExpanded(false);
        queries->setExpanded(true);
    }
}
