#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "support/WindowFixture.h"

class LedgerWindow;

// A clean book in memory for the entry-window tests: empty journals, a given chart,
// an empty check queue, no entry window open.
namespace entrytest {

using Account = ChartAccount;

LedgerWindow* freshBook(const QList<Account>& chart = {});
// Closes the entry windows and their dialogs without questions.
void closeEntryWindows();
void setChart(const QList<Account>& chart);
QList<Account> chartAccounts();

// A bank journal row: date, description, ref, account, checks, deposits, title, and
// optional street and city; `cleared` ticks its box.
void addBankRow(const QString& date, const QString& description, const QString& ref, const QString& account,
                const QString& checks, const QString& deposits, const QString& title = {},
                const QString& street = {}, const QString& city = {}, bool cleared = false);
// A General journal row: date, description, ref, account, debit, credit, journal code, title.
void addGeneralRow(const QString& date, const QString& description, const QString& ref,
                   const QString& account, const QString& debit, const QString& credit, const QString& code,
                   const QString& title = {});
// The cells of a journal row, 0 to the last.
QStringList rowCells(const QString& journal, int row);

} // namespace entrytest
