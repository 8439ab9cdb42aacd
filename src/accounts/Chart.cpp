#include "accounts/Chart.h"

#include "ui/ListBox.h"

#include <QVBoxLayout>

Chart::Chart() {
    setObjectName(QStringLiteral("Chart"));
    setWindowTitle(QStringLiteral("Chart of Accounts"));
    resize(420, 480);
    AccountChart =
        new ListBox(QStringLiteral("AccountChart"), {"Acct", "Title", "Tx", "Budget"}, 2, content());
    auto* layout = new QVBoxLayout(content());
    layout->addWidget(AccountChart);
}

int Chart::rowCount() const {
    return AccountChart->rowCount();
}

QString Chart::cell(int row, int column) const {
    return AccountChart->cell(row, column);
}
