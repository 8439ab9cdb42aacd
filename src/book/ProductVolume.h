#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class Book;
class Journal;

// "Jan" to "Dec" give 1 to 12; any other text gives 0, which means every date.
int whatMonth(const QString& word);

// The period of a product volume report, in the working year: every date (month 0), one
// month of that year, or, year to date, January 1 of that year to the month's end.
struct VolumePeriod {
    int month = 0;
    bool yearToDate = false;
    int year = 0;
    bool contains(const QDate& date) const;
};
VolumePeriod volumePeriod(const QString& word, bool yearToDate, int year);

// The customer or vendor of the entry with this reference, read from the settlement row
// of the journal the line came from: receivables on Sales, payables on Purchases, and on
// Retail cash on hand only, since a day's cash sales belong to no invoice's customer (a
// collection on account in the same entry names the customer who paid, not the buyers).
// "empty?" when that journal names nobody.
QString whoseInvoice(const Book& book, const Journal* journal, const QString& ref);

// The rows of the volume report by customer or vendor, seven cells each ("Source",
// "Description", "Acct", "Qty Sold", "Qty Purch", "Income", "Cost"): every item row of the
// Sales, Retail and Purchases journals on an income (class 4) or cost (class 5) account,
// named after its entry's customer or vendor; per name one row for each product, then a
// "Totals for" row, and a blank row between names. One pass over the rows: the names come
// from an index of the settlement rows and the sums from a table per name and product.
QVector<QStringList> volumeByCustomerVendor(const Book& book, const VolumePeriod& period);

// The price summary rows, four cells each ("Account/Product", "Sold", "Pur", "+/-"):
// quantities sold (Sales, Retail, completed Folios rows) and purchased per account (with
// the account's title from the chart) or per product (with its account).
QVector<QStringList> priceSummary(const Book& book, const VolumePeriod& period, bool byAccount);
