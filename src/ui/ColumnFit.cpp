#include "ui/ColumnFit.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace columnfit {

QVector<int> needs(const QTableView* list) {
    const QAbstractItemModel* model = list->model();
    const int columns = model ? model->columnCount() : 0;
    QVector<int> out(columns, 0);
    if (!model) return out;
    const QFontMetrics cellFont(list->font());
    const QFontMetrics headingFont(list->horizontalHeader()->font());
    // The item's text margins and the grid line on either side.
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 6;
    for (int c = 0; c < columns; ++c) {
        if (list->isColumnHidden(c)) continue;
        int widest = headingFont.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString()) + 8;
        for (int r = 0; r < model->rowCount(); ++r)
            widest = std::max(widest, cellFont.horizontalAdvance(model->index(r, c).data().toString()));
        out[c] = widest + margin;
    }
    return out;
}

int spread(QTableView* list, const QVector<int>& needs, int fill) {
    int total = 0;
    for (int w : needs)
        total += w;
    const int room = list->viewport()->width();
    for (int c = 0; c < needs.size(); ++c) {
        if (list->isColumnHidden(c)) continue;
        list->setColumnWidth(c, c == fill ? needs.at(c) + std::max(0, room - total) : needs.at(c));
    }
    return total;
}

QVector<int> shareOut(const QVector<int>& percents, const QVector<int>& needs, int width,
                      bool lastTakesTheRest) {
    const qsizetype columns = std::min(percents.size(), needs.size());
    QVector<int> widths(columns, 0);
    int used = 0;
    for (qsizetype c = 0; c < columns; ++c) {
        const int share = lastTakesTheRest && c == columns - 1 ? width - used : width * percents.at(c) / 100;
        widths[c] = std::max(share, needs.at(c));
        used += widths[c];
    }
    for (qsizetype c = 0, over = used - width; c < columns && over > 0; ++c) {
        const int give = int(std::min<qsizetype>(over, widths.at(c) - needs.at(c)));
        widths[c] -= give;
        over -= give;
    }
    return widths;
}

void widen(QWidget* window, const QTableView* list, int columns) {
    const int missing = columns - list->viewport()->width();
    if (missing <= 0) return;
    int wanted = window->width() + missing;
    if (const QScreen* screen = window->screen())
        wanted = std::min(wanted, screen->availableGeometry().width());
    if (wanted > window->width()) window->resize(wanted, window->height());
}

} // namespace columnfit
