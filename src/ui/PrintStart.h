#pragma once

#include <QString>

class QPainter;
class QPrinter;

// Starts painting on the printer. A printer that does not take the page is said so
// ("The <what> could not be printed.") and false comes back: nothing is printed.
bool startPrinting(QPainter& painter, QPrinter& printer, const QString& what);
