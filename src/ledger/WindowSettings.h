#pragma once

#include <QString>

class QTableView;
class QWidget;

// The column-width text of a list as the window settings carry it: the widths of its
// columns in pixels, separated by commas; a hidden column counts 0.
QString columnWidthText(const QTableView* list);
// Applies such a text: a width above 0 shows the column at that width, 0 hides it.
void applyColumnWidthText(QTableView* list, const QString& text);

// The font size of a list in whole points; 0 when it has no point size.
int listFontSize(const QWidget* list);

// The height in pixels of a list's rows for its text size in points.
constexpr int listRowHeight(int size) {
    return size + 8;
}
// Gives a list the text size in points and rows listRowHeight(size) high.
void setListTextSize(QTableView* list, int size);
// Rows of `height` pixels, also when the list's font would ask for taller ones.
void setListRowHeight(QTableView* list, int height);
