/*
 * Checks the accounts typed into a settings window before they are stored. The caller first asks
 * firstUnfitAccount for a field to send the user back to, then hands the same list to
 * checkTheChart. That one compares each account with the chart, puts the caller's question on a
 * title clash, and writes to the chart only in its last step.
 */
#include "sales/AccountChecks.h"

#include "accounts/ChartAccounts.h"
#include "book/AccountClass.h"
#include "book/Book.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Questions.h"

ChartQuestion chartTitleQuestion() {
    return ChartQuestion{QStringLiteral("This account is already in the chart."),
                         [](const QString& chartTitle, const QString& shown) {
                             return QStringLiteral("Use ") + chartTitle + QStringLiteral(" for ") + shown +
                                    u'?';
                         }};
}

int firstUnfitAccount(const QList<SettingsAccount>& accounts) {
    for (int i = 0; i < accounts.size(); ++i)
        if (!classedAccount(accounts.at(i).number)) return i;
    return -1;
}

bool checkTheChart(QList<SettingsAccount>& accounts, const ChartQuestion& question) {
    Book& book = LedgerWindow::instance()->book();
    QList<SettingsAccount> additions;
    for (SettingsAccount& account : accounts) {
        QString chartTitle;
        bool known = false;
        if (const int row = book.findAccount(account.number); row >= 0) {
            chartTitle = book.chart->cell(row, 1);
            known = true;
        } else {
            for (const SettingsAccount& added : std::as_const(additions))
                if (textEq(added.number, account.number)) {
                    chartTitle = added.title;
                    known = true;
                    break;
                }
        }
        if (!known) {
            // Held back rather than added at once, so that a refusal at a later account leaves the
            // chart as it was.
            additions.append(account);
            continue;
        }
        if (textEq(chartTitle, account.title)) continue;
        const QString answer =
            InvMessage::instance()->ask(question.statement, question.question(chartTitle, account.title));
        // Titles replaced before the refusal stay replaced in `accounts`, so a caller should use
        // the list only after true.
        if (!textEq(answer, u"OK")) return false;
        account.title = chartTitle;
    }
    for (const SettingsAccount& added : std::as_const(additions))
        book.ensureAccount(added.number, added.title);
    if (!additions.isEmpty()) sortChartByAccount();
    return true;
}
