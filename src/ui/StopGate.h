#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>

// While an opening (a save, an import) runs, the ways the user stops it: the Cancel of its
// progress window (Escape and the window's close box too), Ctrl+Q, and a close request to
// the main window (hidden for the opening, or standing while another book is read over
// it). The work's turns hand the event loop the user's input (book/Yield) and this filter
// lets through only those, and whatever a question the work asks (the password) takes;
// all other input, close requests to other windows among it, is dropped, as a progress
// window drops it. Ctrl+Q and a close request are not lost: once the work has ended,
// stopped or not, the program quits as Ctrl+Q asks, the questions about unsaved work
// first.
class StopGate : public QObject {
  public:
    // `progress` is the work's progress window; without one, the opening's (OpenProgress).
    explicit StopGate(QWidget* progress = nullptr);
    ~StopGate() override;
    StopGate(const StopGate&) = delete;
    StopGate& operator=(const StopGate&) = delete;

    // The gate of the opening under way; null between openings.
    static StopGate* current();
    // Set once the user has asked to stop; the opening's statements watch it.
    const std::atomic<bool>& stopRequest() const { return m_stop; }
    bool stopped() const { return m_stop.load(); }
    // The progress window's Cancel.
    void stop() { m_stop = true; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* progressWindow() const;

    std::atomic<bool> m_stop = false;
    QPointer<QWidget> m_progress;
    bool m_progressGiven = false;
    bool m_quitAfter = false;
    StopGate* m_outer = nullptr;
};
