#include "accounts/Chart.h"

#include "app/Text.h"
#include "app/Yield.h"
#include "ledger/LedgerWindow.h"
#include "ui/ListBox.h"

#include <algorithm>

#include <QVBoxLayout>

Chart::Chart() {
    setObjectName(QStringLiteral("Chart"));
    setWindowTitle(QStringLiteral("Chart of Accounts"));
    resize(420, 480);
    AccountChart = new ListBox(QStringLiteral("AccountChart"), {"Acct", "Title", "Tx", "Budget"}, 2, content());
    auto* layout = new QVBoxLayout(content());
    layout->addWidget(AccountChart);
    loadChartFromArray();
}

int Chart::rowCount() const {
    return AccountChart->rowCount();
}

QString Chart::cell(int row, int column) const {
    return AccountChart->cell(row, column);
}

void Chart::loadChartArray() {
    LedgerWindow* main = LedgerWindow::existing();
    if (!main) return;
    main->accountArraySize = rowCount();
    for (int r = 0; r < main->accountArraySize; ++r) {
        const QString tx = AccountChart->cellCheck(r) ? QStringLiteral("Tx") : QString();
        main->accountChart.append(cell(r, 0) + u'\t' + cell(r, 1) + u'\t' + tx + u'\t' + cell(r, 3));
        yieldToEvents();
    }
    std::sort(main->accountChart.begin(), main->accountChart.end());
}

void Chart::loadChartFromArray() {
    LedgerWindow* main = LedgerWindow::existing();
    if (!main) return;
    QStringList& copy = main->accountChart;
    if (!copy.isEmpty()) copy.removeFirst();
    for (int i = 0; i < main->accountArraySize && !copy.isEmpty(); ++i) {
        const QString line = copy.first();
        if (line.isEmpty()) continue;
        AccountChart->addRow({field(line, 1), field(line, 2), QString(), field(line, 4)},
                             field(line, 3) == u"Tx");
        copy.removeFirst();
        yieldToEvents();
    }
    copy.append(QString());
}

void Chart::closing() {
    LedgerWindow* main = LedgerWindow::existing();
    // A copy already held is kept; one is taken only into an empty copy.
    if (main && main->accountChart.size() <= 1) loadChartArray();
}
