// Report > Month's Budget: the month asked in BudgetDialog, the month's rows of the five
// journals summed per account against the chart's budgets, shown in the budget window.

#include "app/App.h"
#include "book/MonthBudget.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "reports/ReportProgress.h"
#include "reports/budget/BudgetDialog.h"
#include "reports/budget/MonthlyBudget.h"
#include "ui/dialogs/Notices.h"

#include <QDate>
#include <QPointer>

namespace {
void monthlyBudget(LedgerWindow& main) {
    if (main.noTransactions()) {
        showNoticeLater(EmptyBookText);
        return;
    }
    // However the run ends, the dialog is closed, so the next run starts from January.
    struct DialogEnd {
        QPointer<BudgetDialog> dialog;
        ~DialogEnd() {
            if (dialog) dialog->close();
        }
    } end{BudgetDialog::instance()};
    end.dialog->setWindowTitle(QStringLiteral("Monthly Budget"));
    end.dialog->ShowModal();
    if (!end.dialog || !textEq(end.dialog->ButtonPressed, u"Report")) return;
    const QDate today = QDate::currentDate();
    int month = monthOfName(end.dialog->TimePeriod);
    if (month == 0) month = today.month();

    const Book& b = main.book();
    const QList<const Journal*> journals{b.Cash, b.Sales, b.General, b.Purchases, b.Retail};
    qsizetype count = 0;
    for (const Journal* j : journals)
        count += j->rowCount();
    ReportProgress progress(QStringLiteral("Selecting transactions for the budget report..."), count);
    // One pass over the rows; it yields only to repaint (user input is held back), so the
    // rows stay as they are.
    const MonthBudget report = monthBudget(journals, *b.chart, month, main.selectedYear, today,
                                           App::instance()->currencySymbol, [&progress, count](qsizetype i) {
                                               progress.step(count + i);
                                               yieldToEvents();
                                           });
    progress.close();
    if (report.nothingToReport()) {
        ReportError::instance()->Show();
        return;
    }
    Monthly::instance()->showReport(report, field(main.entityData, 1));
}
} // namespace

void installMonthlyBudget() {
    pendingWindows().monthlyBudget = monthlyBudget;
}
