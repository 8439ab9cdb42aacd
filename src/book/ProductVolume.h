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

// One item row of the Sales, Retail or Purchases journal on an income (class 4) or cost
// (class 5) account, as the volume by customer or vendor gathers it.
struct VolumeLine {
    QString ref, product, acct, sold, purchased, income, cost;
    const Journal* journal = nullptr;
};
QVector<VolumeLine> gatherVolume(const Book& book, const VolumePeriod& period);

// The customer or vendor of the entry with this reference, read from the settlement row
// (receivables; on Retail also cash on hand; payables on Purchases) of the journal the
// line came from. "empty?" when that journal names nobody.
QString whoseInvoice(const Book& book, const Journal* journal, const QString& ref);

// The rows of the volume report by customer or vendor, seven cells each ("Source",
// "Description", "Acct", "Qty Sold", "Qty Purch", "Income", "Cost"): per name one row for
// each product, then a "Totals for" row, and a blank row between names.
QVector<QStringList> volumeByCustomerVendor(const Book& book, const VolumePeriod& period);

// The price summary rows, four cells each ("Account/Product", "Sold", "Pur", "+/-"):
// quantities sold (Sales, Retail, completed Folios rows) and purchased per account (with
// the account's title from the chart) or per product (with its account).
QVector<QStringList> priceSummary(const Book& book, const VolumePeriod& period, bool byAccount);
