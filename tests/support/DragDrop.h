#pragma once

#include <QString>
#include <functional>

class QMimeData;
class QWidget;

// Drags and drops as the window system makes them, for the tests of every window.

// Drops data on a widget (a list's viewport for a list) as the window system does; true
// when the drag was taken on entering. Takes ownership of `data`.
bool dropOn(QWidget* target, QMimeData* data);

// Runs `startDrag`, which starts a drag, and returns the payload the drag carried in
// its own data; empty when no drag of this program was started.
QString payloadOfDrag(const std::function<void()>& startDrag);
