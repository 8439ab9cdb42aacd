/*
 * Replaces the tree's built-in drag with a signal carrying the current item; with no current item
 * nothing is sent.
 */
#include "ui/TreeList.h"

TreeList::TreeList(QWidget* parent) : QTreeWidget(parent) {}

void TreeList::startDrag(Qt::DropActions supportedActions) {
    Q_UNUSED(supportedActions);
    if (QTreeWidgetItem* item = currentItem()) Q_EMIT dragRow(item);
}
