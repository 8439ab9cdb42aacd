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
// Widths for columns that want `wanted` (shares of the room, or widths in pixels) and
// need at least `needs` to show their texts whole, in `room` pixels. Every column gets its
// need; the room beyond the needs is shared in proportion to what the columns want, so the
// columns together take the room and no more. With `fill` false no column is made wider
// than it wants (widths a saved layout gives, kept while they fit). When the needs alone
// are wider than the room, each column gets its need and the list scrolls sideways. A
// column that wants nothing and needs nothing (a hidden one) gets 0.
QVector<int> share(const QVector<int>& wanted, const QVector<int>& needs, int room, bool fill = true);
// Sets the list's columns to those widths; hidden columns keep theirs.
void apply(QTableView* list, const QVector<int>& widths);
// Widens `window` so that `list` shows `columns` pixels of columns without scrolling
// sideways, as far as the screen allows, and keeps it on the screen; a window wide
// enough already stays as it is.
void widen(QWidget* window, const QTableView* list, int columns);

} // namespace columnfit
