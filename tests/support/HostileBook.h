#pragma once

#include <QString>

class LedgerWindow;

// A book from outside whose every text holds `markup`: the company's name and address, the
// chart's titles, the journals' descriptions, titles, memos and addresses, the employees'
// names, addresses and contacts, the payroll journal's names, the jobs, the remembered
// queries, the bills, the sales tax rates' names, the checks waiting to print and the Tax
// Tables' names. Its amounts, dates and account numbers read as the book needs them, and
// its payroll settings let every payroll window open.
void fillWithMarkup(LedgerWindow* main, const QString& markup);
