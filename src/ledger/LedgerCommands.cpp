// The main window's commands that open windows of the folders above this one: each runs
// the slot its window fills (PendingWindows), so the command is named here while its
// window lives with its own folder. Reopening a posted row and the print queue are the
// journals' own and stay here whole.

#include "app/App.h"
#include "app/Pictures.h"
#include "book/DateText.h"
#include "book/LedgerQuery.h"
#include "book/PrintQueue.h"
#include "book/Text.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalPayloads.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "ui/Canvas.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QCheckBox>
#include <QLabel>

namespace {
template <class Slot, class... Args> void run(const Slot& slot, Args&&... args) {
    if (slot) slot(std::forward<Args>(args)...);
}

void reopenThrough(const QString& code, int row, const QString& date, const QString& ref) {
    run(pendingWindows().reopenEntry, code, row, date, ref);
}

void reopenGeneral(const QString& code, const QString& date, const QString& ref) {
    run(pendingWindows().reopenGeneralEntry, code, date, ref);
}

void queue(LedgerWindow& w, bool paycheck, const QString& date, const QString& ref, const QString& payee) {
    // A ";" in the date or the reference would move the fields after it; the payee is
    // the last field, read to the end of the item, and keeps its text as typed.
    const PrintQueueItem item{QString(date).replace(u';', u','), QString(ref).replace(u';', u','), payee};
    QStringList& list = paycheck ? w.paycheckList : w.checkList;
    // A check in the queue twice would print twice.
    if (findQueueItem(list, item) >= 0) {
        showNotice(
            paycheck
                ? QStringLiteral("Paycheck %1 to %2 is already in the paychecks to print.").arg(ref, payee)
                : QStringLiteral("Check %1 to %2 is already in the checks to print.").arg(ref, payee),
            QStringLiteral("It prints once; nothing was added."));
        return;
    }
    list.append(item.text());
    run(pendingWindows().checkQueued, paycheck, date, ref, payee);
    w.checksToPrintIndication();
    w.setChanged(true);
}
} // namespace

// ------------------------------------------------------------------ reopening posted rows

void LedgerWindow::editTransaction(const QString& jnl, int row, const QString& date, const QString& ref) {
    // A bank row is reopened by its index in the bank journal, so the index has to name
    // that very row; a row of another journal that carries the code "Bank" is a general
    // entry of that name.
    if (textEq(jnl, u"Bank") && row >= 0 && row < Cash->rowCount() &&
        textEq(Cash->cell(row, JnlBox::Jnl), jnl) && sameDate(Cash->cell(row, JnlBox::Date), date) &&
        Cash->cell(row, JnlBox::Ref) == ref) {
        editTransaction(Cash, row);
        return;
    }
    for (const char16_t* code : {u"Sales", u"Cash", u"Purchases", u"Folios"}) {
        if (textEq(jnl, QStringView(code))) {
            App::instance()->isChartOpen();
            reopenThrough(jnl, row, date, ref);
            return;
        }
    }
    App::instance()->isChartOpen();
    reopenGeneral(jnl, date, ref);
}

void LedgerWindow::editTransaction(JnlBox* list, int row) {
    if (!list || row < 0 || row >= list->rowCount()) return;
    // The chart lookups that filling a window sets off need the chart list.
    App::instance()->isChartOpen();
    const QString jnl = list->cell(row, JnlBox::Jnl);
    const QString date = list->cell(row, JnlBox::Date);
    const QString ref = list->cell(row, JnlBox::Ref);
    // The list a row lives in says which window posted it; its code alone does not (an
    // imported or general entry may carry any code).
    if (list == Cash) {
        // The deposit a cash receipts entry posts belongs to that entry; every other row
        // of the bank journal is one bank item.
        if (textEq(jnl, u"Cash"))
            reopenThrough(QStringLiteral("Cash"), row, date, ref);
        else
            run(pendingWindows().reopenBankItem, row);
    } else if (list == Retail) {
        reopenThrough(QStringLiteral("Cash"), row, date, ref);
    } else if (list == Sales) {
        reopenThrough(QStringLiteral("Sales"), row, date, ref);
    } else if (list == Purchases) {
        reopenThrough(QStringLiteral("Purchases"), row, date, ref);
    } else if (list == Folios) {
        reopenThrough(QStringLiteral("Folios"), row, date, ref);
    } else {
        reopenGeneral(jnl, date, ref);
    }
}

void LedgerWindow::editPayrollEntry() {
    const int row = PayJnl->listIndex();
    if (row < 0) return;
    run(pendingWindows().reopenPaycheck, row);
}

// ------------------------------------------------------------------ the print queues

void LedgerWindow::addToCheckprint() {
    App* app = App::instance();
    QString s = app->aCheckToPrint;
    const bool bill = isBillPayload(s);
    if (bill) {
        const auto& pay = pendingWindows().payBillByCheck;
        const int row = pay ? pay(*this, s) : -1;
        s = row < 0 ? QString() : journalRowPayload(Cash, row);
    }
    if (isBankRowPayload(s))
        queue(*this, false, field(s, 1), field(s, 3), field(s, 2));
    else if (isPaycheckPayload(s))
        queue(*this, true, field(s, 2), field(s, 4), field(s, 3));
    if (!bill) form::setCanvasPicture(Canvas1, LaserCheck());
    app->aCheckToPrint.clear();
    app->aDropItem.clear();
}

void LedgerWindow::checksToPrintIndication() {
    // The count belongs to the journal on screen: paychecks while the payroll journal
    // is shown, checks otherwise. Element 0 of each queue is a placeholder, not a check.
    const bool payroll = PayJnl && PayJnl->isVisibleTo(this);
    const int queued = std::max(0, int((payroll ? paycheckList : checkList).size()) - 1);
    if (TheDot) {
        form::setCanvasPicture(TheDot, payroll ? copperdot() : reddot());
        TheDot->setVisible(queued > 0);
    }
    if (ChecksToPrint) {
        ChecksToPrint->setText(QString::number(queued));
        ChecksToPrint->setVisible(queued > 0);
    }
}

// ------------------------------------------------------------------ reports

bool LedgerWindow::noTransactions() const {
    for (JnlBox* j : journals())
        if (j->rowCount() > 0) return false;
    return true;
}

void LedgerWindow::balanceSheet() {
    run(pendingWindows().balanceSheet, *this);
}

void LedgerWindow::incomeStatement() {
    run(pendingWindows().incomeStatement, *this);
}

void LedgerWindow::trialBalance() {
    run(pendingWindows().trialBalance, *this);
}

void LedgerWindow::salesTax() {
    run(pendingWindows().salesTax, *this);
}

void LedgerWindow::bankReconcilement() {
    run(pendingWindows().bankReconcilement, *this);
}

void LedgerWindow::accountsPayable() {
    run(pendingWindows().accountsPayable, *this);
}

void LedgerWindow::accountsReceivable() {
    run(pendingWindows().accountsReceivable, *this);
}

void LedgerWindow::budgetReport() {
    run(pendingWindows().budgetReport, *this);
}

void LedgerWindow::monthlyBudget() {
    run(pendingWindows().monthlyBudget, *this);
}

void LedgerWindow::moToMo(const QString& kind) {
    run(pendingWindows().moToMo, *this, kind);
}

void LedgerWindow::jobDetail(const QString& job, const QString& name) {
    run(pendingWindows().jobDetail, job, name);
}

void LedgerWindow::closeBooks() {
    run(pendingWindows().closeBooks, *this);
}

void LedgerWindow::extractSearch(const QString& field, const QString& text) {
    run(pendingWindows().extractSearch, *this, field, text);
}

void LedgerWindow::extractReport(const QString& field, const QString& value) {
    run(pendingWindows().extractReport, *this, field, value, nullptr);
}

void LedgerWindow::extractReport(const QString& field, const QString& value, const DateSpan& range) {
    run(pendingWindows().extractReport, *this, field, value, &range);
}
