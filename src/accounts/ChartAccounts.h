#pragma once

#include <QString>

class ListBox;

// Account upkeep on the live chart (Chart::AccountChart) for the windows that post.
// Each call makes sure the chart window exists first (App::isChartOpen), so the chart
// can be read and written whether or not the user has it open.

// The chart list.
ListBox* accountChart();
// The first row whose account number equals `account`, ignoring letter case; -1 when
// the chart has none.
int findAccount(const QString& account);
// Whether any chart row of the account has its taxable box ticked.
bool accountTaxable(const QString& account);
// Appends an account (taxable box clear, no budget) and returns its row.
int addAccount(const QString& account, const QString& title);
// Puts the chart in account-number order (text order, letter case ignored). Rows with
// equal numbers keep their order.
void sortChartByAccount();
