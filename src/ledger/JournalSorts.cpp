// The main window's journal sorts: the journal shown by date, description, journal code
// or account, and the payroll journal by pay date.

#include "app/DateText.h"
#include "app/Text.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ui/ListBox.h"

#include <algorithm>

namespace {

// Every journal list of the order that is shown gets the sort; the side bar shows one.
void sortShown(LedgerWindow& w, void (JnlBox::*sort)(SortMode), SortMode mode) {
    for (JnlBox* list : {w.Cash, w.Sales, w.General, w.Purchases, w.Retail, w.Folios})
        if (list->isVisibleTo(&w)) (list->*sort)(mode);
}

} // namespace

void LedgerWindow::sortByTheDate(SortMode mode) {
    sortShown(*this, &JnlBox::sortByDate, mode);
}

void LedgerWindow::sortByTheDescription(SortMode mode) {
    sortShown(*this, &JnlBox::sortByDescription, mode);
}

void LedgerWindow::sortByTheJournal(SortMode mode) {
    sortShown(*this, &JnlBox::sortByJournal, mode);
}

void LedgerWindow::sortByTheAccount(SortMode mode) {
    sortShown(*this, &JnlBox::sortByAccount, mode);
}

void LedgerWindow::sortPayrollByDate() {
    const QVector<ListRow>& rows = PayJnl->model()->rows();
    if (rows.isEmpty()) return;
    // The key is the fixed-width seconds text, so text order is date order for every
    // date. Rows of one date follow their cells in order: the date text, the employee,
    // the reference, and so on.
    struct Keyed {
        QString key;
        int row;
    };
    std::vector<Keyed> dated;
    QVector<int> undated;
    dated.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        const QDate day = parseDate(rows[r].cells.value(0));
        if (day.isValid())
            dated.push_back(Keyed{secondsKey(day), r});
        else
            undated.append(r);
    }
    std::stable_sort(dated.begin(), dated.end(), [&rows](const Keyed& a, const Keyed& b) {
        if (const int cmp = QString::compare(a.key, b.key); cmp != 0) return cmp < 0;
        const QStringList& ca = rows[a.row].cells;
        const QStringList& cb = rows[b.row].cells;
        for (qsizetype c = 0; c < std::max(ca.size(), cb.size()); ++c)
            if (const int cmp = textCompare(ca.value(c), cb.value(c)); cmp != 0) return cmp < 0;
        return false;
    });
    // The whole order is worked out before the list changes, and the list is rewritten
    // in one step: nothing can see it half rebuilt, and no row is lost.
    QVector<ListRow> sorted;
    sorted.reserve(rows.size());
    for (const Keyed& k : dated)
        sorted.append(rows[k.row]);
    for (int r : std::as_const(undated))
        sorted.append(rows[r]);
    PayJnl->model()->rewriteRows(std::move(sorted));
}
