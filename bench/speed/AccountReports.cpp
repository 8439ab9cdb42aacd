// The account reports on the generated book: a job's detail, the bank reconcilement,
// one customer's and one vendor's account and both summaries, each from its command to
// its filled window (the option dialogs answered at once), and every customer's
// statements of a month built, printing aside.

#include "SpeedFigures.h"
#include "app/App.h"
#include "book/AccountLedgers.h"
#include "book/Book.h"
#include "ledger/LedgerWindow.h"
#include "reports/AccountQueries.h"
#include "reports/Financials.h"
#include "reports/ReportWindow.h"
#include "ui/ListBox.h"
#include "ui/RadioButtonClass.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Acts on the option dialog as soon as it is up: turns on `option` (none: the dialog as
// it opens), picks `name` from its list, and presses `report`.
template <class Dialog>
void answerOptions(RadioButtonClass* Dialog::*option, const QString& name, QPushButton* Dialog::*report) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        if (option) (d->*option)->click();
        if (!name.isEmpty()) {
            const int row = d->PopupMenu2->findText(name);
            d->PopupMenu2->setCurrentIndex(row);
            Q_EMIT d->PopupMenu2->activated(row);
        }
        (d->*report)->click();
        timer->deleteLater();
    });
    timer->start();
}

QList<Figure> accountReports(LedgerWindow& main, int rows) {
    const double target = rows <= 100000 ? 0.1 : 0;
    Book& book = main.book();
    // The generated book's receivables (120) and payables (210) accounts; the settings
    // are put back afterwards, so the other steps see the book as it opened.
    const QString invoiceAccts = book.InvoiceAccts;
    const QString purchaseAccts = book.PurchaseAccts;
    book.InvoiceAccts = QStringLiteral("102\t120");
    book.PurchaseAccts = QStringLiteral("5000\t210");
    QList<Figure> figures;
    const std::function<qsizetype()> reportRows = [] {
        return ReportWindow::existing() ? ReportWindow::existing()->ReportList->rowCount() : 0;
    };
    const std::function<qsizetype()> statementRows = [] {
        return Financials::existing() ? Financials::existing()->Statement->rowCount() : 0;
    };
    struct Run {
        const char* name;
        std::function<void()> run;
        const std::function<qsizetype()>& listed;
    };
    const QList<Run> runs{
        {"job detail", [&] { main.jobDetail(QStringLiteral("Job 12"), QStringLiteral("Bench")); },
         reportRows},
        {"bank reconcilement", [&] { main.bankReconcilement(); }, statementRows},
        {"customer's account",
         [&] {
             answerOptions<AccrualQuery>(&AccrualQuery::AcctRecord, QStringLiteral("Customer 12"),
                                         &AccrualQuery::ReportBtn);
             main.accountsReceivable();
         },
         reportRows},
        {"vendor's account",
         [&] {
             answerOptions<PayablesQuery>(&PayablesQuery::RadioButton2, QStringLiteral("Customer 7"),
                                          &PayablesQuery::ReportButton);
             main.accountsPayable();
         },
         reportRows},
        {"receivables summary",
         [&] {
             answerOptions<AccrualQuery>(&AccrualQuery::Balances, QString(), &AccrualQuery::ReportBtn);
             main.accountsReceivable();
         },
         statementRows},
        {"payables summary",
         [&] {
             answerOptions<PayablesQuery>(nullptr, QString(), &PayablesQuery::ReportButton);
             main.accountsPayable();
         },
         statementRows},
    };
    qsizetype listed = 1;
    for (const Run& r : runs) {
        figures.append(timedFigure(QString::fromLatin1(r.name), target, r.run, 3));
        const qsizetype rowsListed = r.listed();
        figures.last().name += QStringLiteral(" (%1 rows)").arg(rowsListed);
        listed = std::min(listed, rowsListed);
    }

    qsizetype statements = 0;
    figures.append(timedFigure(
        QStringLiteral("every customer's statements"), rows <= 100000 ? 0.5 : 0,
        [&] { statements = customerStatements(book, 12, 2024, App::instance()->currencySymbol).size(); }, 3));
    figures.last().name += QStringLiteral(" (%1)").arg(statements);

    book.InvoiceAccts = invoiceAccts;
    book.PurchaseAccts = purchaseAccts;
    if (listed == 0 || statements == 0)
        figures.append(failedStep(QStringLiteral("an account report listed nothing")));
    return figures;
}

KESTOL_SPEED_STEP(accountReports);

} // namespace
