#pragma once

#include <QList>
#include <QString>
#include <functional>

// The account fields of the sales and purchase account settings, checked against the
// live chart of accounts (Chart::AccountChart) before the settings are stored.

// One account field: the number typed and the title its label shows.
struct SettingsAccount {
    QString number;
    QString title;
    bool operator==(const SettingsAccount&) const = default;
};

// The question asked when an account is in the chart under another title than the one
// shown: its first line, and its second made from the chart's title and the shown one.
struct ChartQuestion {
    QString statement;
    std::function<QString(const QString& chartTitle, const QString& shownTitle)> question;
};

// The question both settings windows ask: "Use <chart title> for <shown title>?".
ChartQuestion chartTitleQuestion();

// The index of the first account whose number is no account number (classedAccount of
// book/AccountClass.h); -1 when all are.
int firstUnfitAccount(const QList<SettingsAccount>& accounts);

// Checks the accounts in order. One the chart holds under the title shown passes. One it
// holds under another title asks the question: OK passes it with the chart's title put
// into `accounts`; Cancel (or the close box) refuses the whole setup and stops. Numbers
// the chart lacks are added to it, with the title shown, only once every account has
// passed; a number that comes twice is added once and checked the second time against
// the title it is added with. True when the setup is accepted.
bool checkTheChart(QList<SettingsAccount>& accounts, const ChartQuestion& question);
