#pragma once

#include <QTreeWidget>

// A hierarchical list whose row drags are started by its window: dragging a row out
// only reports the row, and the window decides whether and what to drag.
class TreeList : public QTreeWidget {
    Q_OBJECT
  public:
    explicit TreeList(QWidget* parent = nullptr);

  Q_SIGNALS:
    void dragRow(QTreeWidgetItem* item);

  protected:
    void startDrag(Qt::DropActions supportedActions) override;
};
