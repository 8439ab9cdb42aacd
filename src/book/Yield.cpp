#include "book/Yield.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
QElapsedTimer& yieldClock() {
    static QElapsedTimer t;
    if (!t.isValid()) t.start();
    return t;
}
} // namespace

void yieldToEvents() {
    if (yieldClock().elapsed() < 15) return;
    yieldNow();
}

void yieldNow() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    yieldClock().restart();
}
