#include "reports/Budget.h"

#include "book/Book.h"
#include "book/DynamicBudget.h"
#include "ledger/LedgerWindow.h"
#include "ledger/WindowSettings.h"
#include "reports/Financials.h"
#include "reports/QueryDialog.h"
#include "reports/ReportCommands.h"
#include "ui/ColumnFit.h"
#include "ui/Form.h"

#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {
// The account (hidden), the title and the five amounts; the eighth column is never used.
constexpr int ListColumns = 8;
const QList<int> ColumnShares{0, 25, 15, 15, 15, 15, 15, 0};
} // namespace

Budget::Budget() : StatementWindow(QStringLiteral("Budget"), QStringLiteral("Dynamic Budget")) {
    QWidget* c = content();
    EntityField = form::label(c, "EntityField", QRect(95, 14, 350, 18), QString(), false);
    ReportName = form::label(c, "ReportName", QRect(95, 38, 430, 18), QString(), false);
    QStringList headings{"Account", "Title", " ", " ", " ", " ", " ", QString()};
    Statement = new StatementList(headings, ColumnShares, c);
    Statement->setColumnHidden(0, true);
    Statement->setColumnHidden(ListColumns - 1, true);
    Statement->setShowGrid(true);
    Statement->setStriped(true);
    // The statement keeps its order: a click on a heading sorts nothing.
    Statement->setGeometry(0, 71, 720, 305);
    applyTextSize();

    addButtons([this] { exportReport(theReport); }, [this] { printReport(); }, {});
    layoutControls();
}

void Budget::applyTextSize() {
    // The list's text size follows the main window's settings; the rows grow with it, so
    // no letter is cut.
    LedgerWindow* main = LedgerWindow::existing();
    if (!main || main->windowSettings.isEmpty()) return;
    const int size = main->book().listTextSize();
    if (size <= 0) return;
    setListTextSize(Statement, size);
    setListRowHeight(Statement, std::max(size + 8, QFontMetrics(Statement->font()).height() + 4));
}

void Budget::layoutControls() {
    // The labels as wide as the window lets them be and their text needs; the buttons at
    // the bottom right; the list between them, on all four edges.
    const QSize s = content()->size();
    for (QLabel* l : {EntityField, ReportName}) {
        const int form = l == EntityField ? 350 : 430;
        l->resize(std::max({form, l->sizeHint().width(), s.width() - l->x() - 8}),
                  std::max(18, l->sizeHint().height()));
    }
    ReportName->move(ReportName->x(), std::max(38, EntityField->y() + EntityField->height() + 4));
    placeButtons();
    const int top = std::max(71, ReportName->y() + ReportName->height() + 4);
    Statement->setGeometry(0, top, s.width(), std::max(0, PrintButton->y() - 2 - top));
    update();
}

bool Budget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Paint) {
        // The top band reaches under the list, the foot band behind the buttons.
        paintReportBands(content(), Statement->y() - 1, content()->height() - PrintButton->y() + 4);
    }
    return KWindow::eventFilter(watched, event);
}

void Budget::startReport(const QString& company) {
    theReport = QStringLiteral("Budget Report");
    setWindowTitle(QStringLiteral("Dynamic Budget"));
    Statement->deleteAllRows();
    EntityField->setText(company);
    Statement->setHeadings(BudgetHeadings.toString());
    layoutControls();
}

void Budget::showReport(const DynamicBudget& report, const QString& currency) {
    ReportName->setText(report.reportName);
    QVector<ListRow> rows;
    rows.reserve(report.rows.size());
    for (QStringList cells : report.cells(currency)) {
        cells.resize(ListColumns);
        rows.append(ListRow{cells, false});
    }
    Statement->model()->appendRows(std::move(rows));
    layoutControls();
    showInFront(this);
    // As wide as the screen allows for every column to show whole; beyond that it scrolls.
    columnfit::widen(this, Statement, Statement->neededWidth());
    columnfit::heighten(this, Statement);
}

void Budget::exportReport(const QString& name) {
    const QString path = exportListLines(this, name, *Statement->model(), BudgetColumns);
    if (QueryDialog* query = QueryDialog::existing()) query->close();
    if (path.isEmpty()) return;
    setWindowTitle(QFileInfo(path).fileName());
    Document = path;
}
