#include "support/WindowFixture.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ui/ListBox.h"

void fillChart(const QList<ChartAccount>& accounts) {
    App::instance()->isChartOpen();
    ListBox* list = Chart::instance()->AccountChart;
    list->deleteAllRows();
    for (const ChartAccount& a : accounts)
        list->addRow({a.number, a.title, QString(), QString()}, a.taxable);
}

void emptyBook(LedgerWindow* main) {
    for (JnlBox* j : main->journals())
        j->deleteAllRows();
    main->windowSettings.clear();
    main->entityData.clear();
    main->LogoFile.clear();
    main->InvoiceAccts.clear();
    main->SalesTaxRates.clear();
}

void resetSession(LedgerWindow* main) {
    main->setChanged(false);
    App* app = App::instance();
    app->aDropItem.clear();
    app->stopClosing = false;
    app->transactionColors = QStringList{QStringLiteral("colorsOff")};
}

void closeOpen(std::initializer_list<QWidget*> windows) {
    for (QWidget* w : windows)
        if (w) w->close();
}

QStringList rowTexts(const ListBox* journal) {
    QStringList rows;
    for (int r = 0; r < journal->rowCount(); ++r)
        rows.append(journal->model()->row(r).cells.join(u'|'));
    return rows;
}
