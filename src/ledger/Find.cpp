// Edit > Find and Find Again in the journal the main window shows.

#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/FindDialog.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QLabel>

namespace {

// The payroll journal's cell for a find field; -1 for a field it cannot search.
int payrollCell(const QString& field) {
    if (textEq(field, u"Description")) return 1;
    if (textEq(field, u"Reference")) return 2;
    if (textEq(field, u"Memo/Job#")) return 10;
    return -1;
}

// The first row from `start` whose cell equals `text`; -1 for none. The row count is
// read before each row, so rows removed meanwhile are never passed.
int findPayRow(const ListBox& list, int start, const QString& text, const QString& field) {
    const int cell = payrollCell(field);
    if (cell < 0) return -1;
    for (int r = std::max(0, start); r < list.rowCount(); ++r) {
        if (textEq(list.cell(r, cell), text)) return r;
        yieldToEvents();
    }
    return -1;
}

void showPayRow(ListBox& list, int row) {
    list.scrollTo(list.model()->index(std::max(0, row - 1), 0), QAbstractItemView::PositionAtTop);
    list.setListIndex(row);
}

void notFound(const QString& text) {
    FindMessage* notice = FindMessage::instance();
    notice->StaticText1->setText(text);
    notice->StaticText2->clear();
    notice->ShowModal();
}

} // namespace

void LedgerWindow::findTransaction() {
    FindDialog* dialog = FindDialog::instance();
    dialog->ShowModal();
    const QString word = dialog->ButtonPressed;
    if (textEq(word, u"Cancel")) {
        dialog->close();
        return;
    }
    // Closed by its close box: nothing is kept and nothing is searched.
    if (!textEq(word, u"Find")) return;
    FindField = dialog->FindField;
    FindText = dialog->FindText;
    dialog->close();
    for (JnlBox* list : {Cash, Sales, Purchases, General, Retail})
        if (list->isVisibleTo(this)) list->findEntry(FindText, FindField);
    if (PayJnl->isVisibleTo(this)) findPayEntry(FindText, FindField);
    if (Folios->isVisibleTo(this)) Folios->findEntry(FindText, FindField);
}

void LedgerWindow::findAgain() {
    if (FindText.isEmpty()) return;
    for (JnlBox* list : {Cash, Sales, Purchases, General, Retail})
        if (list->isVisibleTo(this)) list->findEntryAgain(FindText, FindField);
    if (PayJnl->isVisibleTo(this)) findPayEntryAgain(FindText, FindField);
    if (Folios->isVisibleTo(this)) Folios->findEntryAgain(FindText, FindField);
}

void LedgerWindow::findPayEntry(const QString& text, const QString& field) {
    const int row = findPayRow(*PayJnl, 0, text, field);
    if (row >= 0)
        showPayRow(*PayJnl, row);
    else
        notFound(text + QStringLiteral(" was not found."));
}

void LedgerWindow::findPayEntryAgain(const QString& text, const QString& field) {
    const int row = findPayRow(*PayJnl, PayJnl->listIndex() + 1, text, field);
    if (row >= 0)
        showPayRow(*PayJnl, row);
    else
        notFound(QStringLiteral("No more transactions that match ") + text + QStringLiteral(" were found."));
}
