/*
 * Puts the shared LedgerWindow, Personnel and App objects into a known empty state, adds journal
 * rows from named cells, and hosts a check drawer in a window of its own. A case calls freshBook
 * first, then adds rows and fills the queues, and calls openDrawer last, since the drawer is drawn
 * once, as it opens. The state lives in those singletons, so whatever is not reset here carries
 * over from one case to the next.
 */
#include "CheckFixture.h"

#include "app/App.h"
#include "app/Window.h"
#include "book/PaycheckAdvice.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "payroll/Personnel.h"
#include "purchases/CheckDrawer.h"
#include "purchases/CheckTemplate.h"
#include "support/Harness.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QLabel>
#include <QPointer>

namespace checktest {

namespace {
// Becomes null by itself once the window is deleted, so closeAll and openDrawer can test it after
// a case has closed the host.
QPointer<KWindow> g_host;

class DrawerHost : public KWindow {
  public:
    DrawerHost() {
        setObjectName(QStringLiteral("Unpaids"));
        content()->setFixedSize(691, 442);
        drawer = CheckDrawer::build(content());
    }
    CheckDrawer* drawer;
};
} // namespace

// Asks for windows through existing(), so that closing does not first create them. The PayCheck
// template is not among them: its own tests close it.
void closeAll() {
    clearModalActions();
    if (FindMessage* m = FindMessage::existing()) m->close();
    if (CheckTemplate* t = CheckTemplate::existing()) t->close();
    if (g_host) g_host->close();
    spin();
}

LedgerWindow* freshBook() {
    closeAll();
    LedgerWindow* main = LedgerWindow::instance();
    for (JnlBox* j : main->journals())
        j->deleteAllRows();
    main->PayJnl->deleteAllRows();
    // A year an earlier case worked in is no fresh book's: its own year is this year.
    main->selectedYear = 0;
    // A queue with nothing in it still holds one empty string; entries start at index 1.
    main->checkList = QStringList{QString()};
    main->paycheckList = QStringList{QString()};
    main->checkLayout.clear();
    main->PayAccruals.clear();
    if (!main->TheDot) main->TheDot = new QLabel(main->content());
    if (!main->ChecksToPrint) main->ChecksToPrint = new QLabel(main->content());
    showPayroll(false);
    main->setChanged(false);
    Personnel::instance()->clearBook();
    App::instance()->aDropItem.clear();
    App::instance()->aCheckToPrint.clear();
    App::instance()->currencySymbol = QStringLiteral("$ ");
    return main;
}

void addBankRow(const QString& date, const QString& payee, const QString& ref, const QString& checks,
                const QString& deposits, const QString& street, const QString& city) {
    JnlBox* cash = LedgerWindow::instance()->Cash;
    // Sized to the whole row, so the columns not set below stay empty strings.
    QStringList cells(cash->cellCount());
    cells[JnlBox::Date] = date;
    cells[JnlBox::Description] = payee;
    cells[JnlBox::Ref] = ref;
    cells[JnlBox::Acct] = QStringLiteral("6100");
    cells[JnlBox::Debit] = checks;
    cells[JnlBox::Credit] = deposits;
    cells[JnlBox::Jnl] = QStringLiteral("Bank");
    cells[JnlBox::Title] = QStringLiteral("Rent Expense");
    cells[JnlBox::Memo] = QStringLiteral("March");
    cells[cash->streetCell()] = street;
    cells[cash->cityCell()] = city;
    cash->addRow(cells, false);
}

void addPaycheck(const QString& date, const QString& employee, const QString& ref, const QString& gross,
                 const QString& net, const QString& hours, const QString& regular) {
    QStringList cells(PayCell::Count);
    cells[PayCell::TransDate] = date;
    cells[PayCell::Employee] = employee;
    cells[PayCell::Ref] = ref;
    cells[PayCell::Gross] = gross;
    cells[PayCell::Net] = net;
    cells[PayCell::RegHours] = hours;
    cells[PayCell::Regular] = regular;
    LedgerWindow::instance()->PayJnl->addRow(cells);
}

void showPayroll(bool on) {
    LedgerWindow* main = LedgerWindow::instance();
    main->PayJnl->setVisible(on);
    // Just one of the two journals is visible at a time.
    main->Cash->setVisible(!on);
}

CheckDrawer* openDrawer() {
    // The pointer follows a single host, so the earlier one is closed before it is replaced.
    if (g_host) g_host->close();
    auto* host = new DrawerHost;
    g_host = host;
    host->drawer->drawCheckDrawer();
    host->show();
    return host->drawer;
}

} // namespace checktest
