#include "book/Yield.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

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
// Each thread's own: a loop that also runs on a thread of a save's (a table filled
// aside) counts its calls there, and never hands a turn of the loop from there.
Pace& pace() {
    thread_local Pace p;
    return p;
}
bool onEventThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
constexpr unsigned MaxStride = 4096;
constexpr qint64 TurnMs = 40;

bool& inputLetThrough() {
    static bool on = false;
    return on;
}

QEventLoop::ProcessEventsFlags turnFlags() {
    return inputLetThrough() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
}
} // namespace

void yieldToEvents() {
    Pace& p = pace();
    if (++p.calls < p.stride) return;
    p.calls = 0;
    if (!onEventThread()) {
        p.stride = MaxStride;
        return;
    }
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
    QCoreApplication::processEvents(turnFlags());
    yieldClock().restart();
}

void letInputThrough(bool on) {
    inputLetThrough() = on;
}

void turnUntil(const std::atomic<bool>& done, const std::function<void()>& turn) {
    if (!onEventThread()) {
        while (!done.load())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        return;
    }
    // Only its events wake the loop for `turn`.
    QTimer wake;
    if (turn) wake.start(int(TurnMs));
    // Each turn waits for the next event; the wake-up that comes with `done` set ends it
    // (one that comes before the wait ends it at once).
    while (!done.load()) {
        QCoreApplication::processEvents(turnFlags() | QEventLoop::WaitForMoreEvents);
        // A turn given keeps the clock of the turns itself (turnDue): its own are due
        // every tenth of a second however often the loop woke.
        if (!turn)
            yieldClock().restart();
        else if (!done.load())
            turn();
    }
}

void runAside(const std::function<void()>& work) {
    QCoreApplication* app = QCoreApplication::instance();
    QAbstractEventDispatcher* dispatcher = app ? QAbstractEventDispatcher::instance(app->thread()) : nullptr;
    if (!dispatcher || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    std::atomic<bool> done = false;
    std::exception_ptr failure;
    std::thread aside;
    try {
        aside = std::thread([&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            done = true;
            dispatcher->wakeUp();
        });
    } catch (const std::system_error&) {
        // No thread to be had: here, the loop waiting.
        work();
        return;
    }
    turnUntil(done);
    aside.join();
    if (failure) std::rethrow_exception(failure);
}

std::function<void()> eventLoopWaker() {
    const QCoreApplication* app = QCoreApplication::instance();
    QAbstractEventDispatcher* dispatcher = app ? QAbstractEventDispatcher::instance(app->thread()) : nullptr;
    return [dispatcher] {
        if (dispatcher) dispatcher->wakeUp();
    };
}

bool runAsideUnlessStopped(std::function<void()> work, const std::atomic<bool>* stop,
                           const std::function<void()>& turn) {
    QCoreApplication* app = QCoreApplication::instance();
    QAbstractEventDispatcher* dispatcher = app ? QAbstractEventDispatcher::instance(app->thread()) : nullptr;
    if (!stop || !dispatcher || QThread::currentThread() != app->thread()) {
        runAside(work);
        return true;
    }
    // What the work's thread and this one share; the last of the two to let go frees it.
    struct Shared {
        std::mutex mutex;
        bool done = false;
        bool abandoned = false;
        std::exception_ptr failure;
    };
    auto shared = std::make_shared<Shared>();
    std::thread aside;
    try {
        aside = std::thread([shared, dispatcher, work = std::move(work)]() mutable {
            std::exception_ptr failure;
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            // What the work holds goes here, on its thread, before the end is told.
            work = nullptr;
            const std::lock_guard lock(shared->mutex);
            shared->done = true;
            shared->failure = failure;
            // A wait that was given up may have left with the event loop: it is not woken.
            if (!shared->abandoned) dispatcher->wakeUp();
        });
    } catch (const std::system_error&) {
        // No thread to be had: here, the loop waiting.
        work();
        return true;
    }
    // The turns come a few times a second whether or not anything else wakes the loop.
    QTimer beat;
    beat.start(25);
    for (;;) {
        {
            const std::lock_guard lock(shared->mutex);
            if (shared->done) break;
            if (stop->load()) {
                shared->abandoned = true;
                aside.detach();
                return false;
            }
        }
        QCoreApplication::processEvents(turnFlags() | QEventLoop::WaitForMoreEvents);
        if (turn) turn();
    }
    aside.join();
    if (shared->failure) std::rethrow_exception(shared->failure);
    return true;
}
