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
// Widens `window` so that `list` shows `columns` pixels of columns without scrolling
// sideways, as far as the screen allows; a window wide enough already stays as it is.
void widen(QWidget* window, const QTableView* list, int columns);

} // namespace columnfit
