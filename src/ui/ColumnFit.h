#pragma once

#include <QVector>

class QTableView;
class QWidget;

// Column widths that show every heading and cell of a list whole.
namespace columnfit {

// The width each column's widest text (heading or cell) needs in the list's present
// fonts; 0 for a hidden column. Measured once per filling, not at every resize.
QVector<int> needs(const QTableView* list);
// Gives each column what it needs, and the column `fill` also what the list has left
// over. Returns the width all columns take together.
int spread(QTableView* list, const QVector<int>& needs, int fill);
// Widths for lists whose columns take shares of their width: each column its share
// (`percents` of `width`; the last the width the others leave when `lastTakesTheRest`),
// but never less than it `needs`. A column that needs more than its share takes the
// room the others have beyond their needs, leftmost first, so the last columns stay in
// view as long as every text can; past that the list scrolls sideways.
QVector<int> shareOut(const QVector<int>& percents, const QVector<int>& needs, int width,
                      bool lastTakesTheRest = false);
// Widens `window` so that `list` shows `columns` pixels of columns without scrolling
// sideways, as far as the screen allows; a window wide enough already stays as it is.
void widen(QWidget* window, const QTableView* list, int columns);

} // namespace columnfit
