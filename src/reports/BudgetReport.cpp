// Report > Dynamic Budget: the month of the bank journal's latest income or expense row
// against the months before it, in the Budget window.

#include "app/App.h"
#include "book/AccountNames.h"
#include "book/Book.h"
#include "book/DynamicBudget.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "reports/Budget.h"
#include "reports/ReportProgress.h"
#include "ui/dialogs/Notices.h"

namespace {
void budgetReport(LedgerWindow& main) {
    // Whatever way the run ends, no sort line is left for another report.
    main.reportArray = QStringList{QString()};
    if (main.noTransactions()) {
        showNoticeLater(EmptyBookText);
        return;
    }
    Budget* window = Budget::instance();
    window->startReport(field(main.entityData, 1));
    const Book& b = main.book();
    const BudgetMonth month = budgetMonth(*b.Cash);
    if (!month.monthStart.isValid()) {
        ReportError::instance()->Show();
        return;
    }

    const QList<const Journal*> others{b.Sales, b.General, b.Purchases, b.Retail};
    qsizetype count = qsizetype(b.Cash->typedRows().size());
    for (const Journal* j : others)
        count += qsizetype(j->typedRows().size());
    ReportProgress progress(QStringLiteral("Sorting transactions for the budget report..."), count);
    progress.selecting(QStringLiteral("Selecting transactions for the budget report..."));
    // One pass over the rows; it yields only to repaint (user input is held back), so the
    // rows stay as they are.
    DynamicBudget report = dynamicBudget(month, *b.Cash, others, [&progress, count](qsizetype row) {
        progress.step(count + row);
        yieldToEvents();
    });
    const ChartTitles titles(b);
    for (BudgetRow& row : report.rows)
        if (row.kind == BudgetRow::Kind::Account) row.title = titles.named(row.account, row.title);
    progress.close();
    window->showReport(report, App::instance()->currencySymbol);
}
} // namespace

void installBudgetReport() {
    pendingWindows().budgetReport = budgetReport;
}
