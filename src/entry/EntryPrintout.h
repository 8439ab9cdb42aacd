#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QPainter;
class QPrinter;

namespace entry {

// What the general entry's printout shows.
struct EntryPrintout {
    QString logoFile;    // empty or missing: no logo
    QStringList company; // the company's name, address, city line, phone and e-mail
    QString journal;     // the title
    QString date;
    QString reference;
    QList<QStringList> rows; // description, account, debit, credit
};

// Draws the printout on the printer's pages, in points from the printable area's
// origin: the company header, the title, date and reference, then the items between
// rules; a long description goes on over further lines within its column. Items that do
// not fit go on further pages, each starting with the column headings again. `left` and `top` are the page's
// text origin. Returns the pages used.
int printEntry(QPrinter& printer, QPainter& painter, const EntryPrintout& entry, double left, double top);

} // namespace entry
