/*
 * Splits the widget's area between two tool buttons and passes their clicks, and the mouse's
 * entry, on as signals.
 */
#include "ui/UpDownArrows.h"

#include <QToolButton>

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
    }
    // With no focus policy on the buttons or on the widget, a click on an arrow leaves the
    // keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    connect(m_up, &QToolButton::clicked, this, &UpDownArrows::upPressed);
    connect(m_down, &QToolButton::clicked, this, &UpDownArrows::downPressed);
}

void UpDownArrows::resizeEvent(QResizeEvent*) {
    const int h = height() / 2;
    m_up->setGeometry(0, 0, width(), h);
    // The lower button takes the odd pixel: at height 23 the upper gets 11 and the lower 12, so no
    // strip stays uncovered.
    m_down->setGeometry(0, h, width(), height() - h);
}

void UpDownArrows::enterEvent(QEnterEvent*) {
    Q_EMIT mouseEntered();
}
