/*
 * Declares a widget that turns clicks on its two child buttons into signals and leaves their
 * meaning to whoever connects to them.
 */
#pragma once

#include <QWidget>

class QToolButton;

// A pair of small arrow buttons, up above down.
class UpDownArrows : public QWidget {
    Q_OBJECT
  public:
    explicit UpDownArrows(QWidget* parent = nullptr);
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

  Q_SIGNALS:
    void upPressed();
    void downPressed();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

  Q_SIGNALS:
    void mouseEntered();

  private:
    // Both buttons are children of this widget and are deleted with it, so callers of the getters
    // must not delete them.
    QToolButton* m_up;
    QToolButton* m_down;
};
