#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "support/WindowFixture.h"

class LedgerWindow;
class Purchase;

// A clean book in memory for the purchase window tests: empty journals, a given chart,
// the purchase settings stored, no purchase window open.
namespace purchasetest {

using Account = ChartAccount;

// The chart most tests use: cash, payables, tax, cost of goods and expenses.
QList<Account> standardChart();
inline const QString kSettings = QStringLiteral("102\t201\t510\t609\t511\t220\t");

LedgerWindow* freshBook(const QList<Account>& chart = standardChart(), const QString& settings = kSettings);
// Closes the purchase windows and their dialogs without questions.
void closePurchaseWindows();
void setChart(const QList<Account>& chart);
int chartRow(const QString& account);
bool chartTaxable(const QString& account);

// A new purchase with item lines: quantity, description, price, account, title.
Purchase* composed(const QString& date, const QString& ref, const QString& supplier,
                   const QList<QStringList>& lines);
// The cells of a Purchases journal row.
QStringList rowCells(int row);
// Each Purchases row as "account debit credit".
QStringList journalShape();

} // namespace purchasetest
