#include "BillsFixture.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "payroll/Personnel.h"
#include "purchases/Unpaids.h"
#include "support/Harness.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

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
    app->aDropItem.clear();
    app->aCheckToPrint.clear();
    app->stopClosing = false;
    if (LedgerWindow* old = LedgerWindow::existing()) {
        old->Changed = false;
        app->newFlag = true;
        old->close();
        app->newFlag = false;
        spin();
    }
    LedgerWindow* w = LedgerWindow::instance();
    Personnel::instance()->clearBook();
    app->isChartOpen();
    ListBox* chart = Chart::instance()->AccountChart;
    chart->deleteAllRows();
    for (const auto& [number, title] : QList<QPair<QString, QString>>{{"101", "Cash"},
                                                                      {"102", "Savings"},
                                                                      {"110", "Receivables"},
                                                                      {"610", "Rent"},
                                                                      {"6100", "Rent Expense"}})
        chart->addRow({number, title, QString(), QString()});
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
    LedgerWindow::instance()->Cash->addRow({date, payee, ref, account, checks, QString(),
                                            QStringLiteral("Bank"), title, QString(), QString(), QString(),
                                            street, city});
}

void typeBill(Unpaids* u, const QString& date, const QString& payee, const QString& account,
              const QString& amount, const QString& memo) {
    u->DateField->setText(date);
    u->Description->setEditText(payee);
    u->AccountField->setEditText(account);
    u->Amount->setText(amount);
    u->Memo->setText(memo);
}

bool dropOn(QWidget* target, QMimeData* data) {
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    const bool accepted = enter.isAccepted();
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    delete data;
    return accepted;
}

QString payloadOfDrag(const std::function<void()>& startDrag) {
    // Drags end at once on a display without a pointer; the drag object stays until the
    // event loop deletes it, with the data it carried.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    startDrag();
    QString payload;
    for (QWidget* w : QApplication::allWidgets())
        for (QDrag* drag : w->findChildren<QDrag*>(Qt::FindDirectChildrenOnly))
            if (const std::optional<QString> p = takeDropPayload(drag->mimeData())) payload = *p;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return payload;
}

LedgerWindow* openBook(const QString& path) {
    closeBills();
    App* app = App::instance();
    app->openFlag = true;
    app->openData = path;
    if (LedgerWindow* old = LedgerWindow::existing()) {
        old->Changed = false;
        old->close();
    }
    spin();
    LedgerWindow* w = LedgerWindow::instance();
    w->openFile();
    app->openFlag = false;
    return w;
}

void saveAs(LedgerWindow* w, const QString& path) {
    FileChooserStub chooser;
    chooser.queue(path);
    w->SaveFile(w->windowTitle(), true);
}

} // namespace billstest
