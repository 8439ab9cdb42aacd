#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "support/WindowFixture.h"

class Invoice;
class InvEntry;
class LedgerWindow;

// A clean book in memory for the sales window tests: empty journals, a chart, the sales
// account settings, no sales window open.
namespace salestest {

using Account = ChartAccount;

// 102 Cash on Hand, 110 Receivables, 220 Sales Tax Payable, 410 Sales Discounts,
// 411 Sales Refunds, 609 Short (Over), 4010 Product Sales (taxable), 4020 Services.
QList<Account> standardChart();
// No default rate: an invoice is taxed only at the rate a test chooses.
inline const QString kSettings = QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates");

LedgerWindow* freshBook(const QList<Account>& chart = standardChart(), const QString& settings = kSettings);
void closeSalesWindows();

// A Sales journal row: date, description, ref, account, debit, credit, journal code.
void addSalesRow(const QString& date, const QString& description, const QString& ref, const QString& account,
                 const QString& debit, const QString& credit, const QString& code = QStringLiteral("Sales"),
                 const QString& street = {}, const QString& city = {});

// Adds an item through the item dialog as a user would: the add button, the fields,
// then Add. Returns the notice shown, if any (a refused account).
QString addItem(Invoice* w, const QString& qty, const QString& description, const QString& price,
                const QString& account, const QString& title = {});

// A blank invoice with its header filled.
Invoice* newInvoice(const QString& date, const QString& ref, const QString& customer);

// Column `cell` of every Sales row.
QStringList salesColumn(int cell);
// Debits equal credits over the Sales journal.
bool salesBalanced();

} // namespace salestest
