#pragma once

#include <atomic>
#include <functional>

// Long loops call this once per row. It hands the event loop a turn at most every few
// milliseconds (the clock is read at most every few thousand calls), with user input held back, so progress
// windows repaint while nothing can act on a half-rebuilt list or book.
void yieldToEvents();
// For loops that report every few thousand rows: true when the event loop's last turn
// was a tenth of a second ago, so a fast loop moves its bar and yields only then instead
// of spending its time repainting.
bool turnDue();
// Hands the event loop a turn now, user input held back.
void yieldNow();

// Runs `work` on a thread of its own while this thread, the one of the event loop, hands
// the loop turns (user input held back) until it is done, so the windows repaint and
// answer meanwhile: for the slow steps that wait on no window (hashing a password). Off
// the event loop's thread it runs `work` there and then. An exception `work` throws comes
// out here.
void runAside(const std::function<void()>& work);
// Runs `work` aside as runAside does, `turn` run at each turn of the wait (a few times a
// second: the opening's, which shows its progress window), and stops waiting once `stop`
// is set (never for null). True when the work ended, an exception it threw coming out
// here. False when the stop came first: the work then runs on to its end on its thread,
// alone, so it must own all it touches (nothing of the caller's frame) and wipe there
// whatever secret it made; nothing of it reaches the event loop after.
bool runAsideUnlessStopped(std::function<void()> work, const std::atomic<bool>* stop,
                           const std::function<void()>& turn);

// Hands the event loop turns, user input held back, until `done` is set by another
// thread, which then wakes the loop (eventLoopWaker). With `turn`, the loop also wakes a
// few times a second for it (a watch's turn, which shows the progress window and hears
// its stops). Off the event loop's thread it only waits.
void turnUntil(const std::atomic<bool>& done, const std::function<void()>& turn = {});
// What wakes the event loop out of its wait for the next event (turnUntil's), from any
// thread; asked for on the event loop's thread. It does nothing where there is no loop.
std::function<void()> eventLoopWaker();

// While on, the turns also hand the event loop the user's input, for a filter of the
// application's (ui/StopGate) to let through only what stops the work under way; off,
// user input waits until the work is done.
void letInputThrough(bool on);
