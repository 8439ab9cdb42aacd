#pragma once

#include <QThread>

#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

// A piece of work begun on a thread of its own beside the program's start, joined by
// whatever needs what it makes (and at the latest as the program ends): a head start the
// start-up never has to wait for until it uses it.
class ThreadAside {
  public:
    ThreadAside() = default;
    ThreadAside(const ThreadAside&) = delete;
    ThreadAside& operator=(const ThreadAside&) = delete;
    ~ThreadAside() { join(); }

    // Runs `work` aside, once the work begun before has ended; here and now when no thread
    // can be made, as whoever needs it would wait for it anyway.
    void begin(const std::function<void()>& work) {
        // Qt takes the first thread that asks for its thread data as the program's main
        // thread. Work begun before the application object exists may make a QObject (a
        // file opened aside) before the thread that begins it ever asked; that thread asks
        // now, so the application it makes next is made in Qt's main thread.
        QThread::currentThread();
        const std::lock_guard held(m_lock);
        if (m_thread.joinable()) m_thread.join();
        try {
            m_thread = std::thread(work);
        } catch (const std::system_error&) {
            work();
        }
    }
    // Waits for the work begun aside, if any.
    void join() {
        const std::lock_guard held(m_lock);
        if (m_thread.joinable()) m_thread.join();
    }

  private:
    std::mutex m_lock;
    std::thread m_thread;
};
