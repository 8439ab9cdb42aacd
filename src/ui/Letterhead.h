#pragma once

#include <QImage>
#include <QRectF>
#include <QStringList>

class PointPainter;

// The company block that heads the printed business forms (invoice, purchase order,
// folio documents, general entry): the logo at the top left and the company lines
// beside it, in points from the printable area's origin.
namespace letterhead {

// The company's five lines (name, address, city line, phone, e-mail) of the book's
// entity record.
QStringList companyLines(const QString& entityData);
// The logo of the book's logo path: a regular picture file only; anything else, or a
// file that does not read as a picture, is no logo (a null picture).
QImage logoImage(const QString& path);

// The company lines start this far right of the left margin.
constexpr double CompanyColumn = 146;
// The right edge every form's texts end at.
constexpr double RightEdge = 540;

// The logo's box at (left, top): up to the company lines beside it, with a gap, and down
// to the top of a 24-point title nine 12-point lines below the top, where the forms put
// their title on the pages after the first. A logo never reaches a text.
QRectF logoBox(const PointPainter& pp, double left, double top);
// The logo scaled down to fit its box, its proportions kept; a smaller one at its own
// size (a pixel a point). Nothing for a null picture.
void drawLogo(PointPainter& pp, double left, double top, const QImage& logo);
// A company line at x on baseline y, going on over further lines before the right edge
// where it is longer; the baseline of its last line, so what follows moves down with it.
double drawCompanyLine(PointPainter& pp, double x, double y, const QString& text);
// A form's title at 24 points from x on baseline y, going on over further lines before
// `right` where it is longer; the 12-point face again after it. Returns the baseline of
// its last line.
double drawTitle(PointPainter& pp, double x, double y, const QString& title, double right = RightEdge);
// A user's text (a customer's or supplier's name) from x on baseline y, going on over
// further lines `h` apart before `right`; the baseline of its last line.
double drawWrapped(PointPainter& pp, double x, double y, double h, const QString& text, double right);
// A user's text of several lines (a mailing address) from x on baseline y, one below the
// other `h` apart, each going on over further lines before `right` where it is longer;
// the baseline of the last.
double drawLines(PointPainter& pp, double x, double y, double h, const QString& text, double right);

} // namespace letterhead
