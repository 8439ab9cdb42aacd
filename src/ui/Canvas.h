#pragma once

#include <QLabel>
#include <QPoint>
#include <functional>

class QMimeData;

// A picture or text area whose mouse and drop events are handed to its window's
// handlers. A press reaches MouseUp and MouseDrag only when MouseDown claimed it
// (returned true); an unclaimed press goes on to the control underneath.
class Canvas : public QLabel {
    Q_OBJECT
  public:
    explicit Canvas(QWidget* parent = nullptr);

    // Returns true to claim the press.
    std::function<bool(QPoint)> MouseDown;
    std::function<void(QPoint)> MouseUp;
    // Each move with the button held after a claimed press.
    std::function<void(QPoint)> MouseDrag;
    // A drag entered: returns whether the canvas takes it (a refused drag shows that
    // it cannot be dropped here).
    std::function<bool(const QMimeData*)> DragEnter;
    std::function<void()> DragExit;
    std::function<void(const QMimeData*)> DropObject;

    // Takes drops from now on (the drag and drop handlers decide what they act on).
    void acceptDrops() { setAcceptDrops(true); }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    bool m_claimed = false;
};
