/*
 * Passes each watched event to the handler; an empty one takes nothing.
 */
#include "ui/EventHook.h"

EventHook::EventHook(QObject* watched, Handler handler) : QObject(watched), m_handler(std::move(handler)) {
    watched->installEventFilter(this);
}

bool EventHook::eventFilter(QObject* watched, QEvent* event) {
    return m_handler && m_handler(watched, event);
}
