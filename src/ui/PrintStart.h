#pragma once

#include <QString>

class QPainter;
class QPrinter;

// Starts painting on the printer. A printer that does not take the page is said so
// ("The <what> could not be printed.") and false comes back: nothing is printed.
bool startPrinting(QPainter& painter, QPrinter& printer, const QString& what);

// Where a printed form's text starts, half an inch inside the paper's edge, in points
// from the corner of the printable area; and that area's height. Taken before the print
// dialog, so the form keeps the page setup it was laid out for.
struct FormOrigin {
    double left;
    double top;
    double height;
};
FormOrigin formOrigin(const QPrinter& printer);
