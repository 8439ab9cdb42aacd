#include "documents/DocumentItemList.h"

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
