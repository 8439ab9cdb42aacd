#include "folios/JobWindow.h"

#include "app/App.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "ui/ListBox.h"

#include <QVBoxLayout>

JobWindow::JobWindow() {
    setObjectName(QStringLiteral("JobWindow"));
    setWindowTitle(QStringLiteral("Job List"));
    resize(360, 320);
    JobList = new ListBox(QStringLiteral("JobList"), {QStringLiteral("Job"), QStringLiteral("Name")}, -1,
                          content());
    auto* layout = new QVBoxLayout(content());
    layout->addWidget(JobList);
}

void JobWindow::showEvent(QShowEvent* event) {
    loadJobs();
    KWindow::showEvent(event);
}

void JobWindow::loadJobs() {
    JobList->deleteAllRows();
    LedgerWindow* main = LedgerWindow::existing();
    if (!main) return;
    // Element 0 of the book's job list is a placeholder.
    for (int i = 1; i < main->JobList.size(); ++i)
        JobList->addRow({field(main->JobList.at(i), 1), field(main->JobList.at(i), 2)});
}

QString JobWindow::JobList_DragRow(int row) {
    if (row < 0 || row >= JobList->rowCount()) return QString();
    const QString payload =
        QStringLiteral("fromJobList\t") + JobList->cell(row, 0) + u'\t' + JobList->cell(row, 1);
    if (App* app = App::instance()) app->aDropItem = payload;
    return payload;
}
