/*
 * Puts the chart, book and session into a known state, reads rows back as plain text to compare,
 * and queues answers for dialogs. The chart and session state live in shared instances, so they
 * last from one step to the next until set again. Answers go to whenModal, so they must be queued
 * before the step that opens the dialogs.
 */
#include "support/WindowFixture.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QPushButton>

void fillChart(const QList<ChartAccount>& accounts) {
    App::instance()->isChartOpen();
    ListBox* list = Chart::instance()->AccountChart;
    list->deleteAllRows();
    // Number and title go into columns 0 and 1, where chartTexts reads them back.
    for (const ChartAccount& a : accounts)
        list->addRow({a.number, a.title, QString(), QString()}, a.taxable);
}

void emptyBook(LedgerWindow* main) {
    for (JnlBox* j : main->journals())
        j->deleteAllRows();
    main->windowSettings.clear();
    main->entityData.clear();
    main->LogoFile.clear();
    main->InvoiceAccts.clear();
    main->SalesTaxRates.clear();
}

void resetSession(LedgerWindow* main) {
    main->setChanged(false);
    App* app = App::instance();
    app->aDropItem.clear();
    app->stopClosing = false;
    app->transactionColors = QStringList{QStringLiteral("colorsOff")};
}

void closeOpen(std::initializer_list<QWidget*> windows) {
    for (QWidget* w : windows)
        if (w) w->close();
}

QStringList rowTexts(const ListBox* journal) {
    QStringList rows;
    // Empty cells keep their place: cells "a", "" and "b" give "a||b".
    for (int r = 0; r < journal->rowCount(); ++r)
        rows.append(journal->model()->row(r).cells.join(u'|'));
    return rows;
}

// The text comes back empty and is filled once the dialog shows. The queued action shares
// ownership, so a caller may drop the result.
std::shared_ptr<QString> answerNewAccount(const QString& button) {
    auto seen = std::make_shared<QString>();
    whenModal([seen, button](QWidget* w) {
        QString shownDefault;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->isDefault()) shownDefault = b->text();
        *seen = labelText(w, QStringLiteral("StaticText1")) + u'|' + shownDefault;
        // Return goes to the focused widget, or to the dialog itself when nothing has focus.
        if (button.isEmpty())
            pressKey(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Return);
        else
            click(w, button);
    });
    return seen;
}

QStringList chartTexts() {
    QStringList out;
    ListBox* chart = Chart::instance()->AccountChart;
    for (int r = 0; r < chart->rowCount(); ++r)
        out.append(chart->cell(r, 0) + u' ' + chart->cell(r, 1));
    return out;
}

void createEveryNewAccount(const QStringList& accounts) {
    const Book& book = LedgerWindow::instance()->book();
    QStringList asked;
    for (const QString& account : accounts) {
        // One answer is queued per expected question, since a surplus one would wait for some
        // later dialog. With 6100 not in the chart, "6100", "" and "6100" queue one answer.
        if (account.isEmpty() || book.findAccount(account) >= 0 ||
            asked.contains(account, Qt::CaseInsensitive))
            continue;
        asked.append(account);
        answerNewAccount(QStringLiteral("OKButton"));
    }
}

void createEveryNewAccount(const ListBox* list, int column) {
    QStringList accounts;
    for (int r = 0; r < list->rowCount(); ++r)
        accounts.append(list->cell(r, column));
    createEveryNewAccount(accounts);
}
