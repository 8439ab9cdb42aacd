// The description search of the main window's search field.

#include "app/App.h"
#include "book/Report.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "reports/QueryDialog.h"
#include "reports/ReportProgress.h"
#include "reports/ReportWindow.h"
#include "ui/dialogs/Notices.h"

namespace {
void extractSearch(LedgerWindow& main, const QString& searchField, const QString& text) {
    // Nothing typed asks for nothing.
    if (text.isEmpty()) return;
    // Tested after the empty text, so an empty search field brings up no notice even when the book
    // has no transactions.
    if (main.noTransactions()) {
        showNoticeLater(EmptyBookText);
        return;
    }
    Report report;
    // Any other field name leaves the report without rows and so ends in the same error window as
    // a search that finds nothing.
    if (textEq(searchField, u"Description"))
        report =
            descriptionSearch(main.book(), text, field(main.entityData, 1), App::instance()->currencySymbol);
    // Closed ahead of the row check, so an open query dialog goes away whether or not rows were
    // found; the early returns above leave it open.
    if (QueryDialog* query = QueryDialog::existing()) query->close();
    if (report.rows.isEmpty()) {
        ReportError::instance()->Show();
        return;
    }
    ReportWindow::instance()->showReport(report);
}
} // namespace

// The search function is local to this file, so other code reaches it through the pointer stored
// here.
void installDescriptionSearch() {
    pendingWindows().extractSearch = extractSearch;
}
