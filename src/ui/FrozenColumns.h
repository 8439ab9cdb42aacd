#pragma once

#include <QColor>
#include <QObject>
#include <functional>

class ListBox;
class QAbstractItemDelegate;

// Keeps a list's first columns in view while the others scroll sideways under them, so a
// row scrolled to its last figures still says whose it is. A second view of the same rows,
// drawn by `delegate` as the list draws them and sharing its selection, lies over the
// list's left edge while the list is scrolled. Past them the list scrolls by whole
// columns: the column beside them always starts at their edge, so no piece of a column
// scrolled under them shows beside them.
class FrozenColumns : public QObject {
    Q_OBJECT
  public:
    // `background`, when given, paints the positions below the last row as the list
    // paints them.
    FrozenColumns(ListBox* list, int count, QAbstractItemDelegate* delegate, const QString& name,
                  std::function<QColor(int row)> background = {});

    ListBox* view() const { return m_view; }
    int count() const { return m_count; }
    // What the frozen columns take together, in pixels.
    int width() const;
    // Lays the view over the list again: its columns, fonts and rows as the list's.
    void place();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The scroll positions at which a column starts at the frozen columns' edge.
    bool isStop(int value) const;
    int nextStop(int value, bool forward) const;
    void snap(int value);
    void reachLastStop();

    ListBox* m_list;
    ListBox* m_view;
    int m_count;
    std::function<QColor(int)> m_background;
    int m_lastValue = 0;
    bool m_adjusting = false;
};
