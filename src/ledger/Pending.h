#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class LedgerWindow;

// The main window's commands whose windows and reports are not part of the program yet.
// Each command calls its slot here, and only here; the work that builds the window or
// report fills the slot (in Pending.cpp, or by installing a function when its window
// is built). An empty slot leaves the command without effect.
struct PendingCommands {
    // File > Export...: the export settings window ExportSelect, without modality.
    std::function<void()> exportSelect;
    // Ledger > Info...: the company information window EntityWindow, modally.
    std::function<void()> entityWindow;
    // Ledger > Prices: the price list window filled from the book's PriceList table.
    std::function<void(LedgerWindow&)> loadPriceList;
    // Ledger > Close Year: the year-end close with its own dialogs.
    std::function<void(LedgerWindow&)> closeBooks;
    // Report menu.
    std::function<void(LedgerWindow&)> bankReconcilement;
    std::function<void(LedgerWindow&)> accountsReceivable;
    std::function<void(LedgerWindow&)> accountsPayable;
    std::function<void(LedgerWindow&)> salesTax;
    std::function<void(LedgerWindow&)> trialBalance;
    std::function<void(LedgerWindow&)> monthlyBudget;
    std::function<void(LedgerWindow&)> budgetReport;
    // Month to month totals; kind "All", "BalanceSheet" or "IncomeStatement".
    std::function<void(LedgerWindow&, const QString& kind)> moToMo;
    // Payroll reports, each run by the pay entry window PayEntry.
    std::function<void()> printRoster;
    std::function<void()> payrollJournalReport;
    std::function<void()> quarterlyReport;
    std::function<void()> monthEntry;
    // The pay entry window in replace mode for the selected payroll journal row.
    std::function<void(LedgerWindow&)> editPayrollEntry;
    // The bills-and-payments window Unpaids.
    std::function<void()> unpaids;
    // A new folio dated `date` whose item list starts with `lines` (nine cells each:
    // date, quantity, description, price, credit, account, title, taxable, invoiced).
    std::function<void(const QList<QStringList>& lines, const QString& date)> newFolioFromLines;
    // A posted invoice ("Sales"), cash receipt ("Cash"), purchase ("Purchases") or folio
    // ("Folios") opened in its entry window in replace mode.
    std::function<void(const QString& journalCode, int row, const QString& date, const QString& reference)>
        editPostedEntry;
};

PendingCommands& pendingCommands();
