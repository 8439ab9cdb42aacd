#pragma once

#include "app/Window.h"

#include <QString>

class QDragEnterEvent;
class QDropEvent;

// An entry window that takes the program's own drags: a payload dropped on it, or left
// in App::aDropItem by a drop elsewhere, is entered by enterDropItem(payload). Drags of
// other programs carry no payload and are refused as they enter.
class DropEntryWindow : public KWindow {
    Q_OBJECT
  public:
    using KWindow::KWindow;
    // Takes the hand-over App::aDropItem (emptying it) and enters it.
    void enterDropItem();
    virtual void enterDropItem(const QString& payload) = 0;

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
