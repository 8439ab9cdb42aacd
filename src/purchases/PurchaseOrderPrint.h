#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QPainter;
class QPrinter;

// What the printed purchase order shows: the window's texts as they stand.
struct OrderPrintout {
    QString logoFile;    // empty or missing: no logo
    QStringList company; // name, address, city line, phone, e-mail
    QString supplier;
    QString date;
    QString address; // its lines separated by line breaks
    QString reference;
    QList<QStringList> rows; // quantity, description, price, amount
    QString total, taxable, discountPercent, discount, net, taxRate, tax, paid, balance;
};

// Draws the purchase order on the printer's pages in points from the paper's corner:
// the company heading, the supplier block, the item lines with a page total on every
// page of a longer order, then the totals block, which moves to a page of its own when
// it would not fit below the last line. `left` and `top` are the form's origin,
// `height` the printable height. Returns the pages used.
int printPurchaseOrder(QPrinter& printer, QPainter& painter, const OrderPrintout& order, double left,
                       double top, double height);
