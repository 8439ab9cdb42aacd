// The description search of the main window's search field.

#include "reports/ReportProgress.h"
#include "app/App.h"
#include "book/Report.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "reports/QueryDialog.h"
#include "reports/ReportWindow.h"
#include "ui/dialogs/Notices.h"

void LedgerWindow::extractSearch(const QString& searchField, const QString& text) {
    // Nothing typed asks for nothing.
    if (text.isEmpty()) return;
    if (noTransactions()) {
        showNoticeLater(EmptyBookText);
        return;
    }
    Report report;
    if (textEq(searchField, u"Description"))
        report = descriptionSearch(book(), text, field(entityData, 1), App::instance()->currencySymbol);
    if (QueryDialog* query = QueryDialog::existing()) query->close();
    if (report.rows.isEmpty()) {
        ReportError::instance()->Show();
        return;
    }
    ReportWindow::instance()->showReport(report);
}
