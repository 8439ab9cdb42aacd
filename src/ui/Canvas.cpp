/*
 * Passes mouse and drag events to whichever handlers are set, with positions in the canvas's own
 * coordinates. The answer to a press is kept in m_claimed, which gates the moves and the release
 * after it.
 */
#include "ui/Canvas.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>

Canvas::Canvas(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    m_claimed = event->button() == Qt::LeftButton && MouseDown && MouseDown(event->position().toPoint());
    if (m_claimed)
        event->accept();
    else
        event->ignore();
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    if (!m_claimed || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    if (MouseDrag) MouseDrag(event->position().toPoint());
    event->accept();
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_claimed || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Cleared before the handler runs, so events arriving while MouseUp is still working find no
    // claimed press.
    m_claimed = false;
    if (MouseUp) MouseUp(event->position().toPoint());
    event->accept();
}

void Canvas::dragEnterEvent(QDragEnterEvent* event) {
    // Without DropObject every drag is refused and DragEnter is not asked; without DragEnter every
    // drag is taken.
    if (DropObject && (!DragEnter || DragEnter(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void Canvas::dragLeaveEvent(QDragLeaveEvent* event) {
    if (DragExit) DragExit();
    event->accept();
}

void Canvas::dropEvent(QDropEvent* event) {
    if (!DropObject) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    DropObject(event->mimeData());
}
