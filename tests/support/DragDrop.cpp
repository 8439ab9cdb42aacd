#include "support/DragDrop.h"

#include "app/DragPayload.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

bool dropOn(QWidget* target, QMimeData* data) {
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    const bool accepted = enter.isAccepted();
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    delete data;
    return accepted;
}

QString payloadOfDrag(const std::function<void()>& startDrag) {
    // Drags end at once on a display without a pointer; the drag object stays until
    // the event loop deletes it, with the data it carried.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    startDrag();
    QString payload;
    for (QWidget* w : QApplication::allWidgets())
        for (QDrag* drag : w->findChildren<QDrag*>(Qt::FindDirectChildrenOnly))
            if (const std::optional<QString> p = takeDropPayload(drag->mimeData())) payload = *p;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return payload;
}
