/*
 * Fills the main window's hooks with functions that open the folio and job windows. The hook for
 * reopening entries is chained: posted folios open here, and other journal codes pass to the
 * function set before.
 */
#include "folios/FolioOpeners.h"

#include "book/Text.h"
#include "folios/Folio.h"
#include "folios/JobWindow.h"
#include "ledger/PendingWindows.h"

#include <QLineEdit>

namespace {
using Reopen = std::function<void(const QString&, int, const QString&, const QString&)>;

// Reopens a posted folio; the other journals go on to the opener that was there.
struct ReopenFolio {
    Reopen next;
    void operator()(const QString& code, int row, const QString& date, const QString& ref) const {
        if (textEq(code, u"Folios")) {
            Folio::openPosted(ref);
            return;
        }
        if (next) next(code, row, date, ref);
    }
};
} // namespace

void installFolioWindows() {
    PendingWindows& pending = pendingWindows();
    pending.blankFolio = [](const QDate& today) { Folio::newFolio(today); };
    pending.copyFolioLines = [](const QList<FolioLine>& lines, const QDate& today) {
        Folio::copyLines(lines, today);
    };
    // Without this test a second call would wrap the opener in another copy of itself.
    if (!pending.reopenEntry || !pending.reopenEntry.target<ReopenFolio>())
        pending.reopenEntry = ReopenFolio{pending.reopenEntry};
    pending.jobList = [] { showInFront(JobWindow::instance()); };
    pendingWindows().folio = [](const QString& name) {
        Folio* folio = Folio::newFolio(QDate::currentDate());
        // A null name leaves the customer field alone, while an empty one is still written.
        if (folio && !name.isNull()) folio->Customer->setText(name);
    };
}
