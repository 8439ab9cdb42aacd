/*
 * Gives the entry-window tests a known starting book and lets them write and read its lists
 * directly, without typing into a window. freshBook closes what an earlier test left open, takes a
 * fresh main window, resets the session and fills the chart, in that order. The row helpers reach
 * the journals through LedgerWindow::instance(), so freshBook has to run before them.
 * closeEntryWindows is both its first step and part of the tests' own cleanup.
 */
#include "EntryFixture.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "book/DateText.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "entry/GenItem.h"
#include "folios/JobWindow.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/QtyEntry.h"
#include "ui/dialogs/Questions.h"

#include <QCheckBox>
#include <QLabel>

namespace entrytest {

void closeEntryWindows() {
    // Handlers left by an earlier test go first, or they could answer a question raised by the
    // closes below.
    clearModalActions();
    if (GenItem* item = GenItem::existing()) item->close();
    discardOpen<GenEntry>();
    if (EntryWindow* w = EntryWindow::existing()) {
        // Work typed into it goes without keeping the test: its question is answered OK.
        answerNext(QStringLiteral("OKButton"));
        w->close();
        // Had the window closed without asking, the OK would still be queued for some later
        // dialog.
        clearModalActions();
    }
    if (JobWindow* j = JobWindow::existing()) j->close();
    closeOpen({FindMessage::existing(), PayMessage::existing(), QtyEntry::existing()});
    spin();
}

void setChart(const QList<Account>& chart) {
    fillChart(chart);
}

QList<Account> chartAccounts() {
    ListBox* list = Chart::instance()->AccountChart;
    QList<Account> out;
    for (int r = 0; r < list->rowCount(); ++r)
        out.append({list->cell(r, 0), list->cell(r, 1)});
    return out;
}

LedgerWindow* freshBook(const QList<Account>& chart) {
    closeEntryWindows();
    LedgerWindow* main = freshMainWindow();
    // Stand-ins for the main window's balance switch and check-queue indicators.
    if (!main->BankButton) main->BankButton = new QCheckBox(main->content());
    // Made only where the main window has none; as a child of content() the label is deleted along
    // with it.
    if (!main->TheDot) main->TheDot = new QLabel(main->content());
    if (!main->ChecksToPrint) main->ChecksToPrint = new QLabel(main->content());
    main->BankButton->setChecked(false);
    resetSession(main);
    setChart(chart);
    return main;
}

void addBankRow(const QString& date, const QString& description, const QString& ref, const QString& account,
                const QString& checks, const QString& deposits, const QString& title, const QString& street,
                const QString& city, bool cleared) {
    // Thirteen cells in column order. The date goes in twice, as text in cell 0 and as the
    // secondsKey made from it in cell 8, so the two cannot disagree.
    LedgerWindow::instance()->Cash->addRow({date, description, ref, account, checks, deposits,
                                            QStringLiteral("Bank"), title, secondsKey(parseDate(date)),
                                            QString(), QString(), street, city},
                                           cleared);
}

void addGeneralRow(const QString& date, const QString& description, const QString& ref,
                   const QString& account, const QString& debit, const QString& credit, const QString& code,
                   const QString& title) {
    LedgerWindow::instance()->General->addRow(
        {date, description, ref, account, debit, credit, code, title, secondsKey(parseDate(date))});
}

QStringList rowCells(const QString& journal, int row) {
    JnlBox* j = LedgerWindow::instance()->journal(journal);
    QStringList cells;
    for (int c = 0; c < j->cellCount(); ++c)
        cells.append(j->cell(row, c));
    return cells;
}

} // namespace entrytest
