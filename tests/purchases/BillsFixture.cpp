/*
 * Puts the application, the ledger window and the chart into one known state for the bills
 * window's tests, and fills the window's entry fields. Both freshBook and openBook run closeBills
 * first, so that no bills window from an earlier test stays open while the book under it is
 * replaced. Bank rows are added after freshBook, since addBankRow writes to the ledger window that
 * is current when it is called.
 */
#include "BillsFixture.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "payroll/Personnel.h"
#include "purchases/Unpaids.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QComboBox>
#include <QLineEdit>

namespace billstest {

void closeBills() {
    clearModalActions();
    if (Unpaids* u = Unpaids::existing()) u->close();
    if (FindMessage* m = FindMessage::existing()) m->close();
    spin();
}

LedgerWindow* freshBook(const Bills& bills) {
    closeBills();
    App* app = App::instance();
    app->currencySymbol = QStringLiteral("$ ");
    app->transactionColors = QStringList{QStringLiteral("colorsOff")};
    app->aCheckToPrint.clear();
    app->stopClosing = false;
    LedgerWindow* w = freshMainWindow();
    Personnel::instance()->clearBook();
    app->isChartOpen();
    ListBox* chart = Chart::instance()->AccountChart;
    chart->deleteAllRows();
    // 610 is also the beginning of 6100, so a look-up of 610 has to prefer the whole number to the
    // longer one.
    for (const auto& [number, title] : QList<QPair<QString, QString>>{{"101", "Cash"},
                                                                      {"102", "Savings"},
                                                                      {"110", "Receivables"},
                                                                      {"610", "Rent"},
                                                                      {"6100", "Rent Expense"}})
        chart->addRow({number, title, QString(), QString()});
    // The records are put in directly, so the main window's bill count is refreshed by hand.
    // Clearing the changed flag comes last: a test that finds it set then knows its own step set
    // it.
    w->unpaidbills = recordsFromBills(bills);
    w->billsToPayIndication();
    w->setChanged(false);
    return w;
}

Bill bill(const QString& date, const QString& payee, const QString& amount, const QString& memo,
          const QString& mailing) {
    return Bill{
        date, payee,  readFormattedAmount(amount), QStringLiteral("6100"), QStringLiteral("Rent Expense"),
        memo, mailing};
}

void addBankRow(const QString& date, const QString& payee, const QString& ref, const QString& account,
                const QString& checks, const QString& title, const QString& street, const QString& city) {
    // The cells go by position, counted from 0: the title is cell 7, the street 11 and the city
    // 12. The blanks keep those places.
    LedgerWindow::instance()->Cash->addRow({date, payee, ref, account, checks, QString(),
                                            QStringLiteral("Bank"), title, QString(), QString(), QString(),
                                            street, city});
}

void typeBill(Unpaids* u, const QString& date, const QString& payee, const QString& account,
              const QString& amount, const QString& memo) {
    u->DateField->setText(date);
    // The payee goes in before the account, because its look-up can fill in an account, which the
    // typed one then replaces.
    u->Description->setEditText(payee);
    u->AccountField->setEditText(account);
    u->Amount->setText(amount);
    u->Memo->setText(memo);
}

LedgerWindow* openBook(const QString& path) {
    closeBills();
    LedgerWindow* w = openBookFile(path);
    // openFile leaves the request standing when it stops short; the bills tests go on
    // from a book with no request pending.
    App::instance()->openFlag = false;
    return w;
}

void saveAs(LedgerWindow* w, const QString& path) {
    saveBookAs(w, path);
}

} // namespace billstest
