/*
 * Looks up, adds and sorts accounts directly in the chart window's list, keeping no copy between
 * calls.
 */
#include "accounts/ChartAccounts.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "book/Text.h"
#include "ui/ListBox.h"

#include <algorithm>

ListBox* accountChart() {
    if (App* app = App::instance()) app->isChartOpen();
    return Chart::instance()->AccountChart;
}

int findAccount(const QString& account) {
    ListBox* chart = accountChart();
    for (int r = 0; r < chart->rowCount(); ++r)
        if (textEq(chart->cell(r, 0), account)) return r;
    return -1;
}

bool accountTaxable(const QString& account) {
    ListBox* chart = accountChart();
    // An unticked match does not end the search: with two rows numbered 4010, only the second
    // ticked, the answer is true, though findAccount returns the first.
    for (int r = 0; r < chart->rowCount(); ++r)
        if (textEq(chart->cell(r, 0), account) && chart->cellCheck(r)) return true;
    return false;
}

int addAccount(const QString& account, const QString& title) {
    ListBox* chart = accountChart();
    chart->addRow({account, title, QString(), QString()}, false);
    return chart->lastIndex();
}

void sortChartByAccount() {
    ListBox* chart = accountChart();
    QVector<ListRow> rows = chart->model()->rows();
    std::stable_sort(rows.begin(), rows.end(), [](const ListRow& a, const ListRow& b) {
        return textLess(a.cells.value(0), b.cells.value(0));
    });
    // Row numbers got from findAccount or addAccount before this may name other accounts
    // afterwards, so look them up again.
    chart->model()->replaceAll(std::move(rows));
}
