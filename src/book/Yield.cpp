#include "book/Yield.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
QElapsedTimer& yieldClock() {
    static QElapsedTimer t;
    if (!t.isValid()) t.start();
    return t;
}

// Loops call in once per row, often millions of times: the clock is read only every
// `stride` calls. The stride grows while calls come quickly (up to a few thousand rows)
// and shrinks when the rows between two readings took long, so a slow loop still yields
// every few milliseconds.
struct Pace {
    unsigned stride = 1;
    unsigned calls = 0;
};
Pace& pace() {
    static Pace p;
    return p;
}
constexpr unsigned MaxStride = 4096;
constexpr qint64 TurnMs = 40;
} // namespace

void yieldToEvents() {
    Pace& p = pace();
    if (++p.calls < p.stride) return;
    p.calls = 0;
    const qint64 since = yieldClock().elapsed();
    if (since < TurnMs) {
        if (since * 4 < TurnMs && p.stride < MaxStride) p.stride *= 2;
        return;
    }
    if (since > 2 * TurnMs && p.stride > 1) p.stride /= 2;
    yieldNow();
}

bool turnDue() {
    // A bar moves ten times a second; painting it more often only slows what it shows.
    constexpr qint64 BarMs = 100;
    return yieldClock().elapsed() >= BarMs;
}

void yieldNow() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    yieldClock().restart();
}
