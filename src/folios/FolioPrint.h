#pragma once

#include "book/Folio.h"

#include <QString>
#include <QStringList>

class QPainter;
class QPrinter;

// What a folio's printout shows: the document of one kind.
struct FolioPrintout {
    QString logoFile;    // empty or missing: no logo
    QStringList company; // name, address, city line, phone, e-mail
    QString title;       // the document's name
    int kind = 0;
    bool folioDates = false; // the Date column is printed
    QString customer, date, address, reference;
    FolioItems lines;
    // The totals block, as the folio window shows it.
    QString discountPercent, discount, total, net, taxable, taxRate, tax;
    QString subtotalCaption, netCaption, totalCaption;
    QString currency = QStringLiteral("$ ");
};

// Draws the printout in points from the printable area's origin (`left`, `top` the text
// origin): the company header, the document header, the kind's lines in columns with a
// page total on each page of a priced kind, and for the estimates and the full list the
// block of totals. Pages break before anything would run off one, headings repeated.
// Returns the pages used.
int printFolioDocument(QPrinter& printer, QPainter& painter, const FolioPrintout& doc, double left,
                       double top);
