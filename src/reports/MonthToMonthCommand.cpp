// Report > Month To Month: the working year's totals by month in the month-to-month
// window, all accounts, the balance sheet accounts or the income statement accounts.

#include "book/MonthToMonth.h"
#include "book/Yield.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "reports/MonthlyWindow.h"

#include <QDate>

namespace {
void moToMo(LedgerWindow& main, const QString& kind) {
    const int year = main.selectedYear != 0 ? main.selectedYear : QDate::currentDate().year();
    const Book& b = main.book();
    // One pass over the rows; it yields only to repaint (user input is held back), so the
    // rows stay as they are.
    MonthToMonth report = monthToMonth(*b.Cash, {b.Sales, b.General, b.Purchases, b.Retail}, *b.chart, year,
                                       [](qsizetype) { yieldToEvents(); });
    const std::optional<QString> label = keepReportKind(report.rows, kind);
    MonthlyWindow::instance()->showReport(report, label);
}
} // namespace

void installMonthToMonth() {
    pendingWindows().moToMo = moToMo;
}
