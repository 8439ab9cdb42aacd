/*
 * Sets up the item list shared by the trade documents and fits its columns. Each resize reaches
 * the subclass's fitColumns, which can pass its shares to fitToTexts for measuring.
 */
#include "documents/DocumentItemList.h"

#include <QFontMetrics>
#include <algorithm>

DocumentItemList::DocumentItemList(const QString& amountHeading, QWidget* parent)
    : ItemListBox(QStringLiteral("Entry"),
                  {QStringLiteral("Qty"), QStringLiteral("Description"), QStringLiteral("Price"),
                   amountHeading, QStringLiteral("Acct"), QStringLiteral("Title"), QStringLiteral("Tx"),
                   QStringLiteral("FolioDate")},
                  Tx, Acct, parent) {
    setToolTip(QStringLiteral("Invoice Items"));
    setFrameShape(QFrame::NoFrame);
    // Out of sight, the column still carries text for each row, which items() reads back.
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
    // Columns are measured from Qty up to the number of shares, so a column past that count takes
    // no part.
    const int columns = int(shares.size());
    QVector<int> needs(columns, 0), least(columns, 0);
    QVector<bool> names(columns, false);
    for (int c = 0; c < columns; ++c) {
        const int heading = headingWidth(c);
        needs[c] = textNeed(c);
        names[c] = c == Description || c == Title;
        // Description may not shrink below a sample text: with a heading of 70 pixels and a sample
        // of 110, its least width is 110.
        least[c] = c == Description
                       ? std::max(heading, fm.horizontalAdvance(QStringLiteral("Description wide")))
                       : heading;
    }
    fitNamesLast(shares, needs, least, names);
}
