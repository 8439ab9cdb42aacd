/*
 * Routes a payload to the subclass's enterDropItem(payload), whether it was dropped on this window
 * or left in App::aDropItem.
 */
#include "entry/DropEntryWindow.h"

#include "app/App.h"
#include "app/DragPayload.h"

#include <QDragEnterEvent>
#include <QDropEvent>

void DropEntryWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (hasDragPayload(event->mimeData())) event->acceptProposedAction();
}

void DropEntryWindow::dropEvent(QDropEvent* event) {
    if (const std::optional<QString> payload = takeDropPayload(event->mimeData())) {
        event->acceptProposedAction();
        enterDropItem(*payload);
    }
}

void DropEntryWindow::enterDropItem() {
    App* app = App::instance();
    if (app->aDropItem.isEmpty()) return;
    const QString payload = app->aDropItem;
    // Emptied before the payload is entered, so a repeated call during that work finds nothing to
    // enter twice.
    app->aDropItem.clear();
    enterDropItem(payload);
}
