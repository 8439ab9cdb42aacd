#include "accounts/Chart.h"

#include "app/Text.h"
#include "ledger/LedgerWindow.h"
#include "ui/ListBox.h"

#include <QVBoxLayout>
#include <algorithm>

Chart::Chart() {
    setObjectName(QStringLiteral("Chart"));
    setWindowTitle(QStringLiteral("Chart of Accounts"));
    resize(420, 480);
    AccountChart =
        new ListBox(QStringLiteral("AccountChart"), {"Acct", "Title", "Tx", "Budget"}, 2, content());
    auto* layout = new QVBoxLayout(content());
    layout->addWidget(AccountChart);
    restoreFromCopy();
}

void Chart::restoreFromCopy() {
    LedgerWindow* main = LedgerWindow::existing();
    if (!main) return;
    QStringList& copy = main->accountChart;
    if (!copy.isEmpty()) copy.removeFirst();
    QVector<ListRow> rows;
    rows.reserve(copy.size());
    for (const QString& line : std::as_const(copy))
        rows.append(ListRow{{field(line, 1), field(line, 2), QString(), field(line, 4)}, field(line, 3) == u"Tx"});
    AccountChart->model()->appendRows(std::move(rows));
    copy = QStringList{QString()};
}

void Chart::closing() {
    LedgerWindow* main = LedgerWindow::existing();
    // A copy already held (more than the placeholder) is the chart; keep it.
    if (!main || main->accountChart.size() > 1) return;
    QStringList lines;
    lines.reserve(AccountChart->rowCount());
    for (int r = 0; r < AccountChart->rowCount(); ++r)
        lines.append(QStringList{AccountChart->cell(r, 0), AccountChart->cell(r, 1),
                                 AccountChart->cellCheck(r) ? QStringLiteral("Tx") : QString(),
                                 AccountChart->cell(r, 3)}
                         .join(u'\t'));
    std::sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) { return textLess(a, b); });
    main->accountChart = QStringList{QString()} + lines;
    main->accountArraySize = int(lines.size());
}

int Chart::rowCount() const {
    return AccountChart->rowCount();
}

QString Chart::cell(int row, int column) const {
    return AccountChart->cell(row, column);
}
