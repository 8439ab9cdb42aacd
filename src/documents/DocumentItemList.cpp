#include "documents/DocumentItemList.h"

#include "ui/ColumnFit.h"

#include <QHeaderView>
#include <numeric>

DocumentItemList::DocumentItemList(const QString& amountHeading, QWidget* parent)
    : ItemListBox(QStringLiteral("Entry"),
                  {QStringLiteral("Qty"), QStringLiteral("Description"), QStringLiteral("Price"),
                   amountHeading, QStringLiteral("Acct"), QStringLiteral("Title"), QStringLiteral("Tx"),
                   QStringLiteral("FolioDate")},
                  Tx, Acct, parent) {
    setToolTip(QStringLiteral("Invoice Items"));
    setFrameShape(QFrame::NoFrame);
    setColumnHidden(Hidden, true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
}

void DocumentItemList::resizeEvent(QResizeEvent* event) {
    ListBox::resizeEvent(event);
    fitColumns();
}

void DocumentItemList::fitToTexts(const QVector<int>& shares) {
    const QFontMetrics fm(font());
    const QFontMetrics hm(horizontalHeader()->font());
    const int columns = int(shares.size());
    QVector<int> needs(columns, 0), least(columns, 0);
    QVector<bool> names(columns, false);
    for (int c = 0; c < columns; ++c) {
        const int heading =
            hm.horizontalAdvance(model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 12;
        int need = heading;
        for (int r = 0; r < rowCount(); ++r)
            need = std::max(need, fm.horizontalAdvance(cell(r, c)) + 12);
        needs[c] = need;
        names[c] = c == Description || c == Title;
        least[c] = c == Description
                       ? std::max(heading, fm.horizontalAdvance(QStringLiteral("Description wide")))
                       : heading;
    }
    if (window()->isVisible())
        columnfit::widen(window(), this, std::accumulate(needs.begin(), needs.end(), 0));
    columnfit::apply(this, columnfit::shareNamesLast(shares, needs, least, names, viewport()->width()));
}
