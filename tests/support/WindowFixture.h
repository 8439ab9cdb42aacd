#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <initializer_list>
#include <memory>

class LedgerWindow;
class ListBox;

// What the window fixtures share: the chart of their books, the state a test starts
// from and the closing of windows left open.

// An account of a fixture book's chart.
struct ChartAccount {
    QString number;
    QString title;
    bool taxable = false;
};
// The chart of accounts window holds `accounts`, in order.
void fillChart(const QList<ChartAccount>& accounts);

// The main window's book emptied: no journal rows, no window settings, company data,
// logo, sales accounts or tax rates.
void emptyBook(LedgerWindow* main);
// The program as a window test finds it: the book unchanged, no drag payload, no
// refused close, the colours off.
void resetSession(LedgerWindow* main);

// Closes those of `windows` that are open (the others are null).
void closeOpen(std::initializer_list<QWidget*> windows);
// Closes the open window of class W without asking about its unposted work.
template <class W> void discardOpen() {
    if (W* w = W::existing()) {
        w->Changed = false;
        w->close();
    }
}

// Every row of a journal, its cells joined by "|".
QStringList rowTexts(const ListBox* journal);

// The next dialog is the question about an account the chart lacks. What it showed is
// kept in the returned text as "<first line>|<its default button>" (the default button's
// caption), and it is answered with `button` ("OKButton" creates the account,
// "CancelButton" keeps the entry open, an empty name presses Return).
std::shared_ptr<QString> answerNewAccount(const QString& button);
// The accounts of the chart as "<number> <title>" texts, in order.
QStringList chartTexts();
// Answers Create for each of `accounts` (distinct, letter case ignored) that the chart
// lacks, as a posting of an entry on them asks, in their order.
void createEveryNewAccount(const QStringList& accounts);
// The same for the accounts in column `column` of `list` (an entry's lines).
void createEveryNewAccount(const ListBox* list, int column);
