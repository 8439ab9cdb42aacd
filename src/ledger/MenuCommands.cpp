// The main window's menu commands and their enabling.

#include "app/App.h"
#include "app/MenuBar.h"
#include "book/Text.h"
#include "ledger/Commands.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalImport.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PasswordDialogs.h"
#include "ledger/PendingWindows.h"
#include "ui/dialogs/Questions.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPointer>

namespace {

// A window shown without modality, in front.

// Runs a command that has no window yet; the command counts as handled either way.
template <class Slot, class... Args> bool runPending(const Slot& slot, Args&&... args) {
    // An empty slot does nothing and still gives true. Callers name the slot inside their handler,
    // so it is looked up when the command runs: one filled after the handlers were registered is
    // still found.
    if (slot) slot(std::forward<Args>(args)...);
    return true;
}

} // namespace

// Ties each command name to a closure that does the work and returns whether the command was
// handled. The closures that capture this act on this very window, so they must not be run once it
// is gone. A name has to match the menu item's exactly, as it is the only link between the two.
void LedgerWindow::registerMenuHandlers() {
    // The false asks for a plain save, where Save As below passes true. The wait cursor is taken
    // off whether or not the save succeeded, as SaveFile reports nothing here; a save that failed
    // shows in Changed.
    addMenuHandler(QStringLiteral("FileSave"), [this] {
        setCursor(Qt::WaitCursor);
        SaveFile(windowTitle(), false);
        unsetCursor();
        return true;
    });
    addMenuHandler(QStringLiteral("FileSaveAs"), [this] {
        SaveFile(windowTitle(), true);
        return true;
    });
    addMenuHandler(QStringLiteral("FileRevert"), [this] {
        fileRevert();
        return true;
    });
    // The import's own result is passed on, so here the command can also count as not handled.
    addMenuHandler(QStringLiteral("FileImport"), [this] { return fileImport(*this); });
    addMenuHandler(QStringLiteral("FileExport"), [] { return runPending(pendingWindows().exportSelect); });
    addMenuHandler(QStringLiteral("EditFind"), [this] {
        findTransaction();
        return true;
    });
    addMenuHandler(QStringLiteral("EditFindAgain"), [this] {
        findAgain();
        return true;
    });

    // Entry commands: the journal is shown first (its side-bar row), then its blank entry.
    struct EntryCommand {
        const char* name;
        int sideBarRow;
        // A pointer to member, so one loop can register all the entry commands and each still
        // opens its own form on the window that runs it.
        void (LedgerWindow::*opener)();
    };
    // The row numbers follow the side bar's order, so a row moved there must be moved here too.
    // EntryInvoice, for example, selects row 3 and then calls invoiceForm.
    static const EntryCommand entries[] = {
        {"EntryCash", 1, &LedgerWindow::cashForm},         {"EntryGeneral", 2, &LedgerWindow::generalForm},
        {"EntryInvoice", 3, &LedgerWindow::invoiceForm},   {"EntryReceipts", 4, &LedgerWindow::receiptsForm},
        {"EntryPurchase", 5, &LedgerWindow::purchaseForm}, {"EntryPayroll", 6, &LedgerWindow::payrollForm},
        {"EntryFolio", 7, &LedgerWindow::folioForm},
    };
    for (const EntryCommand& e : entries) {
        // The entry is captured by value, since the loop's reference ends with each pass while the
        // handler runs much later.
        addMenuHandler(QString::fromLatin1(e.name), [this, e] {
            selectSideBarRow(*this, e.sideBarRow);
            (this->*e.opener)();
            return true;
        });
    }

    addMenuHandler(QStringLiteral("LedgerInfo"), [] { return runPending(pendingWindows().entityWindow); });
    addMenuHandler(QStringLiteral("LedgerSecurity"), [] {
        PassWSet::instance()->ShowModal();
        return true;
    });
    addMenuHandler(QStringLiteral("LedgerChart"), [this] {
        chartEditor();
        return true;
    });
    addMenuHandler(QStringLiteral("LedgerJobList"), [] { return runPending(pendingWindows().jobList); });
    addMenuHandler(QStringLiteral("LedgerPrices"),
                   [this] { return runPending(pendingWindows().loadPriceList, *this); });
    addMenuHandler(QStringLiteral("LedgerQuery"), [] { return runPending(pendingWindows().queryDialog); });

    // The Sort menu reorders the journal shown; the mode travels with the call, so
    // nothing of the command outlives it.
    addMenuHandler(QStringLiteral("SortByDate"), [this] {
        sortByTheDate(SortMode::Menu);
        return true;
    });
    addMenuHandler(QStringLiteral("SortByDescription"), [this] {
        sortByTheDescription(SortMode::Menu);
        return true;
    });
    addMenuHandler(QStringLiteral("SortByJournal"), [this] {
        sortByTheJournal(SortMode::Menu);
        return true;
    });
    addMenuHandler(QStringLiteral("SortByAccount"), [this] {
        sortByTheAccount(SortMode::Menu);
        return true;
    });
    addMenuHandler(QStringLiteral("LedgerYearEnd"),
                   [this] { return runPending(pendingWindows().closeBooks, *this); });

    // The reports come in two kinds: those run through a slot do nothing while it is empty, while
    // salesTax, trialBalance, balanceSheet and incomeStatement are the window's own methods and
    // run regardless.
    addMenuHandler(QStringLiteral("ReportBankReconcilement"),
                   [this] { return runPending(pendingWindows().bankReconcilement, *this); });
    addMenuHandler(QStringLiteral("ReportAccountsReceivable"),
                   [this] { return runPending(pendingWindows().accountsReceivable, *this); });
    addMenuHandler(QStringLiteral("ReportSalesTax"), [this] {
        salesTax();
        return true;
    });
    addMenuHandler(QStringLiteral("ReportAccountsPayable"),
                   [this] { return runPending(pendingWindows().accountsPayable, *this); });
    addMenuHandler(QStringLiteral("PayrollEmployees"),
                   [] { return runPending(pendingWindows().printRoster); });
    addMenuHandler(QStringLiteral("PayrollJournal"),
                   [] { return runPending(pendingWindows().payrollJournalReport); });
    addMenuHandler(QStringLiteral("PayrollQuarterly"),
                   [] { return runPending(pendingWindows().quarterlyReport); });
    addMenuHandler(QStringLiteral("PayrollPostMonth"),
                   [] { return runPending(pendingWindows().monthEntry); });
    addMenuHandler(QStringLiteral("ReportTrialBalance"), [this] {
        trialBalance();
        return true;
    });
    addMenuHandler(QStringLiteral("ReportBalanceSheet"), [this] {
        balanceSheet();
        return true;
    });
    addMenuHandler(QStringLiteral("ReportIncomeStatement"), [this] {
        incomeStatement();
        return true;
    });
    addMenuHandler(QStringLiteral("ReportMonthsBudget"),
                   [this] { return runPending(pendingWindows().monthlyBudget, *this); });
    // No item of the menu bar bears this name; it stays registered for the monthly budget
    // report.
    addMenuHandler(QStringLiteral("ReportMonthlyReport"),
                   [this] { return runPending(pendingWindows().monthlyBudget, *this); });
    addMenuHandler(QStringLiteral("ReportDynamicBudget"),
                   [this] { return runPending(pendingWindows().budgetReport, *this); });
    // Three commands share this one slot, and the text alone tells it which accounts are wanted,
    // so the words must stay as the slot's function expects them.
    addMenuHandler(QStringLiteral("MonthToMonthAll"),
                   [this] { return runPending(pendingWindows().moToMo, *this, QStringLiteral("All")); });
    addMenuHandler(QStringLiteral("MonthToMonthBalance"), [this] {
        return runPending(pendingWindows().moToMo, *this, QStringLiteral("BalanceSheet"));
    });
    addMenuHandler(QStringLiteral("MonthToMonthIncome"), [this] {
        return runPending(pendingWindows().moToMo, *this, QStringLiteral("IncomeStatement"));
    });
    addMenuHandler(QStringLiteral("HelpSettings"), [] { return runPending(pendingWindows().preferences); });
}

// Sets which items can be chosen from the window's present state. Items named in neither list,
// apart from FileSave, keep the state they had.
void LedgerWindow::menuBarSelected(MainMenuBar& bar) {
    // A name the bar has no item for is passed over without a word, so a misspelt one goes
    // unnoticed.
    auto enable = [&bar](const char* name, bool on) {
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(on);
    };
    static const char* const always[] = {
        "FileSaveAs",
        "FileExport",
        "EditFind",
        "EditFindAgain",
        "HelpSettings",
        "LedgerInfo",
        "LedgerSecurity",
        "LedgerChart",
        "LedgerJobList",
        "LedgerPrices",
        "LedgerQuery",
        "LedgerYearEnd",
        "LedgerSort",
        "SortbyDate",
        "SortbyDescription",
        "SortbyJournal",
        "SortbyAccount",
        "EntryCash",
        "EntryInvoice",
        "EntryReceipts",
        "EntryGeneral",
        "EntryPurchase",
        "EntryPayroll",
        "EntryFolio",
        "ReportBankReconcilement",
        "ReportAccountsReceivable",
        "ReportSalesTax",
        "ReportAccountsPayable",
        "ReportTrialBalance",
        "ReportBalanceSheet",
        "ReportIncomeStatement",
        "ReportMonthToMonth",
    };
    for (const char* name : always)
        enable(name, true);
    // Save needs unsaved changes; Save As, in the list above, is offered for an unchanged book
    // too.
    enable("FileSave", Changed);
    // Asks whether the list would show if the window did, so a window that is hidden for the
    // moment does not turn the payroll items off. EntryPayroll is not among them: it stays enabled
    // as a way to reach that journal.
    const bool payroll = PayJnl->isVisibleTo(this);
    for (const char* name :
         {"ReportPayroll", "PayrollEmployees", "PayrollJournal", "PayrollQuarterly", "PayrollPostMonth"})
        enable(name, payroll);
}

void LedgerWindow::fileRevert() {
    const QString answer = PayMessage::instance()->askBeforeLosing(
        QStringLiteral("Revert to last saved transactions?"),
        QStringLiteral("Continuing will discard all changes and reopen the file as last saved."));
    // A book never saved has no path, so there is nothing to go back to and even OK changes
    // nothing.
    if (!textEq(answer, u"OK") || Document.isEmpty()) return;
    // The window is replaced once the menu's event has returned.
    App::instance()->afterEvent(
        [self = QPointer<LedgerWindow>(this), path = QDir::toNativeSeparators(Document)] {
            // The window may have been closed or destroyed between the question and this call; the
            // guarded pointer is then null. The path was copied beforehand, so it does not depend
            // on the window.
            if (!self || self->isClosed()) return;
            // The changes are thrown away, so the close asks no save question.
            const bool wasChanged = self->Changed;
            // With the mark off, askToGiveUp answers Unchanged. Left on, it would offer to save,
            // and Save would write the very changes to be discarded into the file about to be read
            // again.
            self->Changed = false;
            // The pointer is tested again after the hand-over, which may have closed and destroyed
            // this window before it failed.
            if (!handOver(HandOver::Open, path) && self) {
                // The close was refused or the file could not be read: the book stays, with its
                // changes still marked.
                self->setChanged(wasChanged);
            }
        });
}
