#pragma once

#include <QString>
#include <QStringList>

class Folio;
class LedgerWindow;

// A clean book for the folio tests: a small chart (401 taxable), the invoice accounts
// set (cash 101, receivables 110, discounts 402, tax 220), no folio window open.
namespace foliotest {

inline const QString kInvoiceAccts = QStringLiteral("101\t110\t402\t4010\t5010\t220\t\t\tnoFolioDates");

LedgerWindow* freshBook(bool accountsSet = true);
void closeFolioWindows();
// A Folios journal row: date, description, ref, account, debit, credit; street and city.
void addFolioRow(const QString& date, const QString& description, const QString& ref, const QString& account,
                 const QString& debit, const QString& credit, const QString& street = {},
                 const QString& city = {});
// A new folio with the given customer and lines (date, qty, description, price, account).
Folio* folioWith(const QString& customer, const QList<QStringList>& lines);
// The folio's lines as their credit cells.
QStringList credits(const Folio* f);

} // namespace foliotest
