// The sales tax report's figure: the year's report with every line listed, from the
// menu command to the filled statements window, on the generated book.

#include "SpeedFigures.h"
#include "book/Book.h"
#include "book/Text.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "reports/Financials.h"
#include "reports/PeriodDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

namespace {
// Chooses the whole year with detail and presses Report as soon as the dialog is up.
void answerYearWithDetail() {
    auto* timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto* d = qobject_cast<SalesTaxDialog*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            d->setChoice(2);
            d->IncludeDetail->setChecked(true);
            d->ReportButton->click();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Gives the rows on `account` of the four journals the report reads a taxable amount,
// twenty times their tax, as postings write it; false takes it off again.
void taxableCells(LedgerWindow& main, const QString& account, bool on) {
    for (JnlBox* list : {main.Sales, main.Purchases, main.Retail, main.General}) {
        Journal* j = list->journal();
        for (int r = 0; r < j->rowCount(); ++r) {
            const TypedRow& row = j->typedRow(r);
            if (!textEq(row.account, account)) continue;
            const Money tax = row.amount(JournalCells::Debit) + row.amount(JournalCells::Credit);
            j->setCell(r, JournalCells::Taxable, on ? journalAmount(tax * 20) : QString());
        }
    }
}
} // namespace

KESTOL_SPEED_STEP([](LedgerWindow& main, int rows) {
    const bool small = rows <= 100000;
    // One account of the generated chart stands for the sales tax account: about one
    // row in twenty is on it.
    const QString settings = main.InvoiceAccts;
    const QString account = QStringLiteral("201");
    main.InvoiceAccts = withField(settings, 6, account);
    const int year = main.selectedYear;
    main.selectedYear = 2024;
    taxableCells(main, account, true);
    // The main window's lists follow the changed cells on the event loop's next turn: not
    // a part of the report.
    QCoreApplication::processEvents();
    // Timed as the statements are: from the menu command to the filled window.
    QList<Figure> figures{timedFigure(
        QStringLiteral("sales tax report (year, detail)"), small ? 0.05 : 0,
        [&] {
            answerYearWithDetail();
            main.salesTax();
        },
        3)};
    // The window then fits its columns to the rows, on the event loop's next turn, and
    // again, from the widths it measured then, at every resize: figures without a target,
    // for they are the window's and grow with the rows listed.
    if (Financials* f = Financials::existing()) {
        StatementList* list = f->Statement;
        figures.append(timedFigure(QStringLiteral("  its column fit (%1 rows listed)").arg(list->rowCount()),
                                   0, [] { QCoreApplication::processEvents(); }));
        figures.append(timedFigure(QStringLiteral("  a resize of its window"), 0,
                                   [&] { f->resize(f->width() + 1, f->height()); }));
    }
    taxableCells(main, account, false);
    main.selectedYear = year;
    main.InvoiceAccts = settings;
    return figures;
});
