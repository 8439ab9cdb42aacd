#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class LedgerWindow;
struct DateSpan;
class ListBox;
class PayEntry;
struct PaycheckAdvice;

// The one way the main window and its journal lists open other windows: the entry
// windows (bank, general, paycheck, invoice, receipts, purchase, folio), the account
// settings, the bills window, the export, company, price list, year-end and payroll
// windows and the reports of the Report menu. The main window calls them here, and only
// here, so ledger/ includes none of those windows; each window fills its slot when it
// is built (windowSlotsFiller, below). An empty slot
// does nothing.

// A bill the bills window is asked to start, already typed into its fields.
struct BillDraft {
    QString date;
    QString description;
    QString account;
    QString amount;
    QString memo;
    // Whether the window's Add button is enabled; unset leaves it to the window.
    std::optional<bool> addEnabled;
    bool operator==(const BillDraft&) const = default;
};

// An item line of a posted folio, copied as a new line.
struct FolioLine {
    QString quantity;
    QString description;
    QString price;
    QString credit;
    QString account;
    QString title;
    bool operator==(const FolioLine&) const = default;
};

struct PendingWindows {
    // ---- entry windows

    // A new bank item or general entry, shown in front; work not yet posted is asked
    // about first.
    std::function<void()> blankBank;
    std::function<void()> blankGeneral;
    // A new paycheck under the next check number; the window, or null when the user kept
    // unposted work in it.
    std::function<PayEntry*()> blankPaycheck;
    // A new paycheck for the employee of that name (a name dropped on the payroll
    // journal).
    std::function<void(const QString& employee)> paycheckForEmployee;
    // The lines of the posted general entry (code, date, reference) as a new entry dated
    // today.
    std::function<void(const QString& code, const QString& date, const QString& ref)> copyGeneralEntry;

    // A name dropped on a journal list. A null `name` means the payload carried no name:
    // the window opens blank.
    // Cash: a bank entry with DescriptionField = name, AccountField = account.
    std::function<void(const QString& name, const QString& account)> bankEntry;
    // General: a general entry's item dialog GenItem with Description / Account, modally.
    std::function<void(const QString& name, const QString& account)> generalItem;
    // Sales: invoiceForm, then Invoice.Customer = name when there is one.
    std::function<void(const QString& name)> invoice;
    // Purchases: purchaseForm, then Purchase.Customer = name when there is one.
    std::function<void(const QString& name)> purchase;
    // Retail: receiptsForm, then InvEntry.Description / Account, StaticText3 "Amount:",
    // theWindow "Receipts", InvEntry shown modally.
    std::function<void(const QString& name, const QString& account)> receiptsItem;
    // Folios: folioForm, then Folio.Customer = name when there is one.
    std::function<void(const QString& name)> folio;

    // ---- other windows

    // The sales (InvAccts) and purchase (PurchAccts) account settings, shown modally;
    // they store what the user confirms in InvoiceAccts or PurchaseAccts.
    std::function<void()> salesAccountSettings;
    std::function<void()> purchaseAccountSettings;

    // A new entry in the invoice, purchase, receipts or folio window dated `today`,
    // shown in front. Each window asks first about work not yet posted, leaves replace
    // mode and starts from an empty form.
    std::function<void(const QDate& today)> blankInvoice;
    std::function<void(const QDate& today)> blankPurchase;
    std::function<void(const QDate& today)> blankReceipts;
    std::function<void(const QDate& today)> blankFolio;

    // The invoice window shown in front (opened when none is open) with `taxRate` as its
    // tax rate and its totals computed again at that rate; the sales account settings
    // call it when the Sales journal is the one shown.
    std::function<void(const QString& taxRate)> retotalInvoice;
    // The receipts window shown in front, opened when none is open.
    std::function<void()> showReceipts;

    // A posted entry of journal code "Sales", "Cash", "Purchases" or "Folios" opened in
    // its entry window for replacement: the row's code, index, date and reference.
    std::function<void(const QString& code, int row, const QString& date, const QString& ref)> reopenEntry;
    // The paycheck at row `row` of the payroll journal opened for replacement.
    std::function<void(int row)> reopenPaycheck;
    // The bank item at row `row` of the bank journal opened for replacement.
    std::function<void(int row)> reopenBankItem;
    // The posted general entry (code, date, reference) opened for replacement.
    std::function<void(const QString& code, const QString& date, const QString& ref)> reopenGeneralEntry;

    // Item lines of a posted folio appended to the folio window as new lines dated
    // `today`, the folio totalled and shown.
    std::function<void(const QList<FolioLine>& lines, const QDate& today)> copyFolioLines;

    // The bills window ("Bills & Payments") shown in front, created when not open.
    std::function<void()> showBills;
    // A bill dropped on the bank journal (the payload its drag carried) paid there.
    std::function<void(LedgerWindow&, const QString& payload)> payDroppedBill;
    // A bill dropped on the checks-to-print icon paid by a check to be printed: the row
    // of the bank journal that pays it, or -1 when it was not paid.
    std::function<int(LedgerWindow&, const QString& payload)> payBillByCheck;
    // The bills window shown with a bill typed into its fields.
    std::function<void(const BillDraft& bill)> billDraft;
    // A check or paycheck joined its print queue (LedgerWindow::checkList or
    // paycheckList): the bills window's check drawer, when open, shows it.
    std::function<void(bool paycheck, const QString& date, const QString& ref, const QString& payee)>
        checkQueued;
    // A print queue changed elsewhere (a deleted entry took its queued check along): the
    // check drawer, when open, shows the queues again.
    std::function<void()> printQueueChanged;
    // The paycheck template (PayCheck) shown for editing.
    std::function<void()> showPaycheckTemplate;
    // One paycheck printed through the paycheck template: its check part and both advice
    // stubs. True when it printed (false when the user cancelled the printer dialog).
    std::function<bool(const PaycheckAdvice& advice)> printPaycheck;

    // ---- the main window's commands whose windows and reports are not built yet

    // File > Export...: the export settings window ExportSelect, without modality.
    std::function<void()> exportSelect;
    // Ledger > Info...: the company information window EntityWindow, modally.
    std::function<void()> entityWindow;
    // Ledger > Prices: the price list window filled from the book's PriceList table.
    std::function<void(LedgerWindow&)> loadPriceList;
    // Ledger > Close Year: the year-end close with its own dialogs.
    std::function<void(LedgerWindow&)> closeBooks;
    // Report menu.
    std::function<void(LedgerWindow&)> balanceSheet;
    std::function<void(LedgerWindow&)> incomeStatement;
    std::function<void(LedgerWindow&)> trialBalance;
    std::function<void(LedgerWindow&)> salesTax;
    std::function<void(LedgerWindow&)> bankReconcilement;
    std::function<void(LedgerWindow&)> accountsReceivable;
    std::function<void(LedgerWindow&)> accountsPayable;
    std::function<void(LedgerWindow&)> monthlyBudget;
    std::function<void(LedgerWindow&)> budgetReport;
    // Month to month totals; kind "All", "BalanceSheet" or "IncomeStatement".
    std::function<void(LedgerWindow&, const QString& kind)> moToMo;
    // Payroll reports, each run by the pay entry window PayEntry.
    std::function<void()> printRoster;
    std::function<void()> payrollJournalReport;
    std::function<void()> quarterlyReport;
    std::function<void()> monthEntry;

    // Ledger > Job List: the job list window JobWindow, shown in front.
    std::function<void()> jobList;
    // Ledger > Query... and the side bar's add-query button: the query dialog, modally.
    std::function<void()> queryDialog;
    // Help > Settings: the preferences window Defaults, shown in front.
    std::function<void()> preferences;

    // The "Job Detail" report of a job (its number and name) in the report window.
    std::function<void(const QString& job, const QString& name)> jobDetail;
    // The search field's description search: every journal row whose `field` holds
    // `text`, in the report window.
    std::function<void(LedgerWindow&, const QString& field, const QString& text)> extractSearch;
    // A ledger query run into the report window; `range` the dates the query dialog
    // asked for, null for none (the side bar's remembered queries).
    std::function<void(LedgerWindow&, const QString& field, const QString& value, const DateSpan* range)>
        extractReport;
};

PendingWindows& pendingWindows();

// What fills the slots above from the window folders: each new main window runs it as it
// is built, so every window finds them filled, also after a slot was emptied or replaced
// (the top folder sets it at start-up). Kept apart from the slots, so emptying them all
// leaves it.
std::function<void()>& windowSlotsFiller();

// The chart of accounts window (Chart). Its list shows the chart of the main window's
// book; the window is made, hidden, where it is first needed (never for a window being
// built, nor for an opening) and lives, hidden when not shown, until it is closed or its
// book goes: these slots are filled once when the application starts (installChartWindow)
// and are kept apart from the slots above, which belong to one main window and are
// emptied with it.
struct ChartWindowSlots {
    // The chart list; the window is made, hidden, when there is none.
    std::function<ListBox*()> list;
    // Whether the window is open (made and not closed since).
    std::function<bool()> isOpen;
    // The window made when there is none, then hidden.
    std::function<void()> hide;
    // The window closed when there is one.
    std::function<void()> close;
    // The window made when there is none and shown in front.
    std::function<void()> show;
};

ChartWindowSlots& chartWindow();
