// The one place every window folder fills its slots of the main window's one way of opening
// windows: it stands above them all, so no window folder includes one above its own.

#include "entry/EntryValues.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "folios/FolioOpeners.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "openers/WindowSlots.h"
#include "payroll/PayEntry.h"
#include "payroll/Personnel.h"
#include "purchases/Unpaids.h"
#include "reports/QueryDialog.h"
#include "settings/Defaults.h"
#include "settings/EntityWindow.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include "book/Bill.h"
#include "book/Text.h"

// The purchase windows fill their slots here (purchases/Purchase.cpp).
void installPurchaseWindows();
// The payroll windows' slots (payroll/PayEntry.cpp).
void installPayrollWindows();
// The paycheck template's slots (payroll/PayCheck.cpp).
void installPaycheckTemplate();
// The quarterly payroll report's slot (payroll/QuarterlyReport.cpp).
void installQuarterlyReport();
// The dynamic budget report's slot (reports/BudgetReport.cpp).
void installBudgetReport();
// The financial statements' and the sales tax report's slots (reports/LedgerReports.cpp).
void installLedgerReports();
// The bank reconcilement, the receivables and payables reports and the job detail
// (reports/AccountReports.cpp).
void installAccountReports();
// The month-to-month report's slot (reports/MonthToMonthCommand.cpp).
void installMonthToMonth();
// The month's budget report's slot (reports/budget/MonthsBudgetCommand.cpp).
void installMonthlyBudget();
// The search field's description search (reports/DescriptionSearch.cpp).
void installDescriptionSearch();
// The ledger queries' report (reports/QueryReport.cpp).
void installQueryReport();
// The invoice and cash receipts windows' slots (sales/SalesWindows.cpp).
void installSalesWindows();
// The sales account settings dialog (sales/InvAccts.cpp).
void installSalesSettings();
// Ledger > Year End... (yearend/CloseBooks.cpp).
void installYearEnd();
// File > Export (exchange/ExportSelect.cpp).
void installExportSelect();

namespace {
// A name dropped on a journal list opens the bank or general entry through these, and
// the entry windows of every folder fill their slots.
void installEntryOpeners();
} // namespace

void installWindowSlots() {
    installBudgetReport();
    installEntryOpeners();
    installSalesWindows();
    installAccountReports();
    installSalesSettings();
    installMonthToMonth();
    installMonthlyBudget();
    installYearEnd();
    installExportSelect();
    installLedgerReports();
    installDescriptionSearch();
    installQueryReport();
}

namespace {

void installEntryOpeners() {
    installFolioWindows();
    installPurchaseWindows();
    installPayrollWindows();
    installPaycheckTemplate();
    installQuarterlyReport();
    installBillsWindow();
    installQueryDialog();
    installPreferences();
    // Ledger > Info...: the company information window.
    installEntityWindow();
    PendingWindows& open = pendingWindows();
    open.reopenBankItem = [](int row) { EntryWindow::replaceOpening(row); };
    open.reopenGeneralEntry = [](const QString& code, const QString& date, const QString& ref) {
        GenEntry::openForReplace(code, date, ref);
    };
    open.blankBank = [] { EntryWindow::blankOpening(); };
    open.blankGeneral = [] { GenEntry::newEntry(); };
    open.blankPaycheck = []() -> PayEntry* {
        LedgerWindow* main = LedgerWindow::existing();
        if (!main) return nullptr;
        // Paychecks and bank items share the check numbers: every paycheck also writes a
        // bank row under its reference.
        return PayEntry::blankOpening(nextCheckNumber(*main->book().Cash));
    };
    open.paycheckForEmployee = [](const QString& name) {
        LedgerWindow* main = LedgerWindow::existing();
        PayEntry* pay = main ? main->openPaycheck() : nullptr;
        if (!pay) return;
        Personnel* store = Personnel::instance();
        for (int r = 0; r < store->Data->rowCount(); ++r) {
            if (textEq(store->Data->cell(r, 0), name)) {
                pay->fillEmployee(store->Data, r, store->PayPrefs);
                return;
            }
        }
        showNotice(QStringLiteral("\"") + name + QStringLiteral("\" is not in the employee records."),
                   QStringLiteral("The paycheck has no employee filled in."));
    };
    open.copyGeneralEntry = [](const QString& code, const QString& date, const QString& ref) {
        GenEntry::copyEntry(code, date, ref);
    };
    open.bankEntry = [](const QString& name, const QString& account) {
        if (name.isNull())
            EntryWindow::blankOpening();
        else
            EntryWindow::openForName(name, account);
    };
    open.generalItem = [](const QString& name, const QString& account) {
        if (name.isNull())
            GenEntry::newEntry();
        else
            GenEntry::itemForName(name, account);
    };
}
} // namespace
