/*
 * Resets the shared ledger window to a small known book and builds folios on it for the folio test
 * classes. freshBook closes the folio windows an earlier test left, empties the journals and
 * settings, then fills the chart. The row and line helpers work on that same window afterwards, so
 * a test calls freshBook before them. folioWith goes through the folio's own line-writing calls,
 * which leaves the new folio marked as changed.
 */
#include "FolioFixture.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "book/DateText.h"
#include "book/Folio.h"
#include "folios/Folio.h"
#include "folios/FolioEntry.h"
#include "folios/FolioList.h"
#include "folios/JobEntry.h"
#include "folios/JobWindow.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "support/Harness.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace foliotest {

void closeFolioWindows() {
    clearModalActions();
    if (FolioEntry* d = FolioEntry::existing()) d->close();
    if (JobEntry* d = JobEntry::existing()) d->close();
    discardOpen<Folio>();
    if (JobWindow* j = JobWindow::existing()) {
        // Cleared before close(), so the window goes away as one with no pending change to the job
        // list.
        j->joblistChanged = false;
        j->close();
    }
    closeOpen(
        {FindMessage::existing(), FinishedMsg::existing(), InvMessage::existing(), DeleteRecord::existing()});
    spin();
}

LedgerWindow* freshBook(bool accountsSet) {
    closeFolioWindows();
    LedgerWindow* main = LedgerWindow::instance();
    // Emptying the journals restarts the numbering too: the next folio and invoice numbers are
    // worked out from rows in use.
    for (JnlBox* j : main->journals())
        j->deleteAllRows();
    // The list keeps one empty entry at its head; job tests expect it in front of the first real
    // job.
    main->JobList = QStringList{QString()};
    main->windowSettings.clear();
    main->LogoFile.clear();
    main->descriptionArray.clear();
    // Without the accounts Folio::newFolio returns null and asks for the settings instead of
    // opening a window.
    main->InvoiceAccts = accountsSet ? kInvoiceAccts : QString();
    // Name and rate are split at the hyphen; a new folio starts on the first, showing State and 5.
    main->SalesTaxRates = QStringList{QStringLiteral("State-5"), QStringLiteral("City-2.5")};
    resetSession(main);
    // Sales is the taxable account.
    fillChart({{"101", "Cash"},
               {"110", "Receivables"},
               {"220", "Sales Tax"},
               {"401", "Sales", true},
               {"402", "Discounts"},
               {"410", "Service"}});
    return main;
}

void addFolioRow(const QString& date, const QString& description, const QString& ref, const QString& account,
                 const QString& debit, const QString& credit, const QString& street, const QString& city) {
    // The date goes in twice, as the text given and as the key worked out from it.
    LedgerWindow::instance()->Folios->addRow(
        {date, description, ref, account, debit, credit, QStringLiteral("Folios"), QString(),
         secondsKey(parseDate(date)), QString(), QString(), street, city});
}

Folio* folioWith(const QString& customer, const QList<QStringList>& lines) {
    // The result is used without a null check, so the invoice accounts must be set before this
    // call.
    Folio* f = Folio::newFolio(QDate::currentDate());
    f->Customer->setText(customer);
    for (const QStringList& l : lines) {
        FolioItem item;
        // value() gives an empty string past the end of the list, so a short line leaves its last
        // cells empty.
        item.date = l.value(0);
        item.quantity = l.value(1);
        item.description = l.value(2);
        item.price = l.value(3);
        // A quantity of 2.0 at 30.00 gives a credit of 60.00.
        item.credit = folioLineCredit(item.quantity, item.price);
        item.account = l.value(4);
        item.title = QStringLiteral("Sales");
        // Row -1 adds a line, where the index of a present line rewrites it.
        f->writeItem(-1, item);
        f->isTaxable();
        f->itemDialogClosed(true);
    }
    return f;
}

QStringList credits(const Folio* f) {
    QStringList out;
    for (const FolioItem& i : f->Entry->lines()->items())
        out.append(i.credit);
    return out;
}

} // namespace foliotest
