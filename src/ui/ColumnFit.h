#pragma once

#include <QVector>
#include <functional>

class QTableView;
class QWidget;

// Column widths that show every heading and cell of a list whole.
namespace columnfit {

// The width each column's widest text (heading or cell) needs in the list's present
// fonts; 0 for a hidden column. Measured once per filling, not at every resize.
QVector<int> needs(const QTableView* list);
// The same measured as the list draws its cells: its item delegate's measure of every
// cell (check boxes and margins included) and the heading's. For lists of a few hundred
// rows at most: every cell is measured.
QVector<int> cellNeeds(const QTableView* list);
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

// Keeps `list`'s columns showing their texts whole from now on: whenever the list is
// resized or shown, its font changes or its rows change, the columns take what their
// texts need (cellNeeds(), raised by `least` when given) and share what room is left by
// `shares`. On every change but a resize the window also widens as far as the screen
// allows (widen()), so a window the user narrows stays narrow and its list scrolls.
void keepWhole(QTableView* list, const QVector<int>& shares,
               const std::function<void(QVector<int>& needs)>& least = {});

} // namespace columnfit
