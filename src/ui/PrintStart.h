#pragma once

#include <QString>
#include <functional>
#include <optional>

class PrinterPage;
class QPainter;
class QPrinter;
class QWidget;
struct PageFrame;

// Starts painting on the printer. A printer that does not take the page is said so
// ("The <what> could not be printed.") and false comes back: nothing is printed.
// A print into a file (a PDF) is drawn into memory first and written by
// finishPrinting, so that the file is written as every file of the program is.
bool startPrinting(QPainter& painter, QPrinter& printer, const QString& what);
// Ends the painting that startPrinting began, each one: for a print into a file, the
// printout is written whole into a file beside it, synced and its size checked, and
// only then takes the file's name. A file that cannot be written is said so with the
// system's reason ("The <what> could not be printed."), and no part of it is left.
// Whether the printer finished the pages.
bool finishPrinting(QPainter& painter, QPrinter& printer, const QString& what);

// One form printed through the printer dialog (over `dialogParent`): the printer set up
// from the stored page setup, the page's frame taken before the dialog so the form keeps
// the setup it was laid out for, then `draw` on the printer's page. Nothing when the user
// cancelled the dialog or the printer took no page (said as startPrinting says it);
// otherwise whether the printer finished the page.
std::optional<bool> printForm(QWidget* dialogParent, const QString& what,
                              const std::function<void(PrinterPage&, const PageFrame&)>& draw);

// Where a printed form's text starts, half an inch inside the paper's edge, in points
// from the corner of the printable area; and that area's height. Taken before the print
// dialog, so the form keeps the page setup it was laid out for.
struct FormOrigin {
    double left;
    double top;
    double height;
};
FormOrigin formOrigin(const QPrinter& printer);

// The frame a report is laid out in: the paper's left and top edges from the corner of
// the printer's printable area, and as width and height the right edge and the foot of
// its rows: half an inch inside the paper's right edge and foot (the printable area's
// edge where the page setup's margins are wider), the foot less the room of the page's
// number (PageNumberRoom). Points from the printable area's corner.
PageFrame reportFrame(const QPrinter& printer);

// One document printed through the printer dialog (over `dialogParent`) as printForm
// prints a form, its drawing given the printer, its painter and the form's origin of the
// stored page setup. False when the user cancelled the dialog or the printer took no
// page; otherwise true once the document is drawn.
bool printDocument(QWidget* dialogParent, const QString& what,
                   const std::function<void(QPrinter&, QPainter&, const FormOrigin&)>& draw);
