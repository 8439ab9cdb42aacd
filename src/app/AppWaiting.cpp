// The queue of commands that wait for the outermost event loop: a command that replaces
// or closes a window runs once the event that asked for it has returned, and windows
// given up go with it.

#include "app/App.h"

#include <QThread>
#include <QTimer>
#include <utility>

bool App::atOutermostLoop(int ownEvents) const {
    return m_eventDepth <= ownEvents && QThread::currentThread()->loopLevel() <= m_outermostLoopLevel;
}

void App::afterEvent(std::function<void()> command) {
    if (atOutermostLoop() && m_waitingCommands.isEmpty()) {
        command();
        for (const QPointer<QWidget>& w : std::exchange(m_disposedWindows, {}))
            delete w.data();
        return;
    }
    m_waitingCommands.append(std::move(command));
    scheduleWaitingCommands(0);
}

void App::disposeWindow(QWidget* window) {
    window->hide();
    m_disposedWindows.append(window);
    scheduleWaitingCommands(0);
}

void App::scheduleWaitingCommands(int delayMs) {
    if (m_waitingScheduled) return;
    m_waitingScheduled = true;
    QTimer::singleShot(delayMs, this, [this] { runWaitingCommands(); });
}

void App::runWaitingCommands() {
    m_waitingScheduled = false;
    // Reached from a nested loop (a modal dialog, a progress window's turn) or from inside
    // another event: looked at again shortly, once that has ended.
    if (!atOutermostLoop(1)) {
        scheduleWaitingCommands(10);
        return;
    }
    while (!m_waitingCommands.isEmpty()) {
        const std::function<void()> command = m_waitingCommands.takeFirst();
        // A command that fails is reported as any other error and the queue goes on: the
        // commands behind it would otherwise wait, with nothing to run them, until some
        // unrelated later command.
        try {
            command();
        } catch (...) {
            UnhandledException(std::current_exception());
        }
    }
    for (const QPointer<QWidget>& w : std::exchange(m_disposedWindows, {}))
        delete w.data();
}
