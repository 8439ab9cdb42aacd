#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QPainter;
class QPrinter;

// What the printed invoice shows, taken from the invoice window as it stands.
struct InvoicePrintout {
    QImage logo;         // null: no logo
    QStringList company; // name, address, city line, phone, e-mail
    QString customer;
    QString date;
    QString address; // lines separated by "\n"
    QString reference;
    bool folioDates = false; // a date column before the descriptions

    struct Row {
        QString quantity, description, price, amount, folioDate;
    };
    QList<Row> rows;

    // The totals as the window shows them.
    QString totalSale, salesDiscount, discount, netSale, taxableSale, taxCaption, taxRate, salesTax, paid,
        balance;
    QImage paidStamp; // drawn under the totals when the balance reads "0.00"
};

// Draws the invoice in points from the printable area's origin: `left` and `top` are
// the text origin, `pageHeight` the printable height. A page that is full ends with its
// total and "Continued next page..."; the next repeats the header with its page number.
// The totals block and the stamp go to a new page when they do not fit. Returns the
// pages used.
int printInvoicePages(QPrinter& printer, QPainter& painter, const InvoicePrintout& invoice, double left,
                      double top, double pageHeight);
