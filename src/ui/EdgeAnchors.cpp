/*
 * Watches the container's resize events and shifts or stretches the followed controls by the
 * change in size. The size last laid out for is the one shared state: each resize, and each
 * scaling, moves it on, so no difference is applied twice.
 */
#include "ui/EdgeAnchors.h"

#include <QEvent>
#include <QWidget>
#include <cmath>

EdgeAnchors::EdgeAnchors(QWidget* container, QSize designSize)
    : QObject(container), m_container(container), m_laidOut(designSize) {
    container->installEventFilter(this);
}

void EdgeAnchors::follow(QWidget* control, Qt::Edges edges) {
    m_anchors.append(Anchor{control, edges});
}

void EdgeAnchors::scale(double factor) {
    m_laidOut =
        QSize(int(std::lround(m_laidOut.width() * factor)), int(std::lround(m_laidOut.height() * factor)));
}

bool EdgeAnchors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_container && event->type() == QEvent::Resize) apply(m_container->size());
    return false;
}

void EdgeAnchors::apply(QSize size) {
    // From 400 to 460 wide, dw is 60: a control on the right edge at x 300 goes to 360, one on
    // both edges grows from 200 to 260.
    const int dw = size.width() - m_laidOut.width();
    const int dh = size.height() - m_laidOut.height();
    if (dw == 0 && dh == 0) return;
    m_laidOut = size;
    for (const Anchor& a : std::as_const(m_anchors)) {
        if (!a.control) continue;
        QRect r = a.control->geometry();
        const bool left = a.edges & Qt::LeftEdge, right = a.edges & Qt::RightEdge;
        const bool top = a.edges & Qt::TopEdge, bottom = a.edges & Qt::BottomEdge;
        if (right && left)
            r.setWidth(r.width() + dw);
        else if (right)
            r.translate(dw, 0);
        if (bottom && top)
            r.setHeight(r.height() + dh);
        else if (bottom)
            r.translate(0, dh);
        a.control->setGeometry(r);
    }
}
