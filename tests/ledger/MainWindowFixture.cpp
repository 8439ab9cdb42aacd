/*
 * Puts the main window and the shared application state back to a known start, fills journals with
 * rows, and swaps callbacks of the pending windows for recorders. A test begins with freshWindow,
 * which closes leftover entry windows before it resets the App settings, the ledger and the
 * payroll book. While a SeamLog lives, the shared PendingWindows object holds lambdas that write
 * into that log. Its destructor puts the earlier callbacks back.
 */
#include "MainWindowFixture.h"

#include "app/App.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "entry/GenItem.h"
#include "payroll/PayEntry.h"
#include "payroll/Personnel.h"
#include "support/Harness.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>

namespace mainwindowtest {

void closeEntryWindows() {
    clearModalActions();
    if (GenItem* item = GenItem::existing()) item->close();
    if (GenEntry* g = GenEntry::existing()) {
        // With the flag dropped first, the entry counts as unchanged when it is closed.
        g->Changed = false;
        g->close();
    }
    if (EntryWindow* w = EntryWindow::existing()) {
        // Work typed into it goes without keeping the test: its question is answered OK.
        answerNext(QStringLiteral("OKButton"));
        w->close();
        // If the window closed without a question, the queued OK is still waiting and would answer
        // a later one.
        clearModalActions();
    }
    if (PayEntry* p = PayEntry::existing()) {
        p->clear();
        p->close();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{FindMessage::existing(), PayMessage::existing(),
                                                      DeleteRecord::existing()})
        if (w) w->close();
    spin();
}

LedgerWindow* freshWindow() {
    closeEntryWindows();
    App* app = App::instance();
    app->currencySymbol = QStringLiteral("$ ");
    app->transactionColors = QStringList{QStringLiteral("colorsOff")};
    app->aCheckToPrint.clear();
    app->stopClosing = false;
    LedgerWindow* w = freshLedger();
    Personnel::instance()->clearBook();
    return w;
}

void addBankRow(const QString& date, const QString& description, const QString& ref, const QString& account,
                const QString& checks, const QString& deposits, const QString& title, bool cleared) {
    // Seven texts become eight cells: "Bank" goes in as the journal code at index 6, which moves
    // the title to index 7.
    LedgerWindow::instance()->Cash->addRow(
        {date, description, ref, account, checks, deposits, QStringLiteral("Bank"), title}, cleared);
}

void addRow(JnlBox* list, const QString& date, const QString& description, const QString& ref,
            const QString& account, const QString& debit, const QString& credit, const QString& code,
            const QString& title) {
    list->addRow({date, description, ref, account, debit, credit, code, title});
}

// The slots are copied before the body overwrites them. The lambdas below hold this object's
// address, so the log must live as long as they can be called.
SeamLog::SeamLog() : m_saved(pendingWindows()) {
    PendingWindows& p = pendingWindows();
    p.salesAccountSettings = [this] {
        calls << QStringLiteral("salesSettings");
        // The text is read at the call, so a test may set salesSettings after the log is made.
        LedgerWindow::instance()->InvoiceAccts = salesSettings;
    };
    p.purchaseAccountSettings = [this] {
        calls << QStringLiteral("purchaseSettings");
        LedgerWindow::instance()->PurchaseAccts = purchaseSettings;
    };
    // Makes one recorder for slots that take a date: a call for an invoice with the current date
    // logs "invoice:today".
    auto blank = [this](const char* name) {
        return [this, name](const QDate& today) {
            calls << QString::fromLatin1(name) + u':' +
                         (today == QDate::currentDate() ? QStringLiteral("today") : QStringLiteral("other"));
        };
    };
    p.blankInvoice = blank("invoice");
    p.blankPurchase = blank("purchase");
    p.blankReceipts = blank("receipts");
    p.blankFolio = blank("folio");
    // Row 3 of "Bank" with date 3/1/2024 and ref 1041 logs "reopen|Bank|3|3/1/2024|1041".
    p.reopenEntry = [this](const QString& code, int row, const QString& date, const QString& ref) {
        calls << QStringList{QStringLiteral("reopen"), code, QString::number(row), date, ref}.join(u'|');
    };
    p.reopenPaycheck = [this](int row) { calls << QStringLiteral("paycheck|") + QString::number(row); };
    p.copyFolioLines = [this](const QList<FolioLine>& lines, const QDate& today) {
        calls << QStringLiteral("folioCopy:") +
                     (today == QDate::currentDate() ? QStringLiteral("today") : QStringLiteral("other"));
        // A second copy replaces these lines, whereas bills are added up.
        folioLines = lines;
    };
    p.showBills = [this] { calls << QStringLiteral("bills"); };
    p.billDraft = [this](const BillDraft& bill) {
        calls << QStringLiteral("billDraft");
        bills << bill;
    };
    p.checkQueued = [this](bool paycheck, const QString& date, const QString& ref, const QString& payee) {
        calls << QStringList{paycheck ? QStringLiteral("paycheckQueued") : QStringLiteral("checkQueued"),
                             date, ref, payee}
                     .join(u'|');
    };
}

SeamLog::~SeamLog() {
    // The whole set is put back, so slots changed by the test in the meantime are undone too.
    pendingWindows() = m_saved;
}

QMimeData* foreignText(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

const void* pictureOf(const QLabel* canvas) {
    // The result is an address to compare, not pixels; it is null if the property is not set.
    return canvas->property("picture").value<const void*>();
}

} // namespace mainwindowtest
