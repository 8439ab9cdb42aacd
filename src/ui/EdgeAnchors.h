#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>

class QWidget;

// Keeps controls at their distance from the edges of their container when it is
// resized, the way a form designer's edge locks do: a control that follows the right
// (bottom) edge moves with it, one that follows both left and right (top and bottom)
// stretches. Changes are applied as the difference from the last size, so a control
// the program moved or resized meanwhile keeps that place and size and goes on from it.
class EdgeAnchors : public QObject {
    Q_OBJECT
  public:
    // `designSize`: the container size the controls' places were given for.
    EdgeAnchors(QWidget* container, QSize designSize);

    void follow(QWidget* control, Qt::Edges edges);
    // The container's size the controls stand placed for now.
    QSize laidOut() const { return m_laidOut; }
    // The form was scaled by `factor`, its controls and the size they were placed for
    // alike (form::scaleForm): the anchors go on from the scaled size.
    void scale(double factor);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void apply(QSize size);

    struct Anchor {
        QPointer<QWidget> control;
        Qt::Edges edges;
    };
    QWidget* m_container;
    QSize m_laidOut;
    QList<Anchor> m_anchors;
};
