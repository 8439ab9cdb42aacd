#pragma once

#include <QObject>
#include <atomic>

// While an opening (or a save) runs, the ways the user stops it: the Cancel of its progress window
// (Escape and the window's close box too), Ctrl+Q, and a close request to the main window
// (hidden for the opening, or standing while another book is read over it). The opening's
// turns hand the event loop the user's input (book/Yield) and this filter lets through
// only those, and whatever a question the opening asks (the password) takes; all other
// input is dropped, as a progress window drops it. Ctrl+Q and a close request are not
// lost: once the opening has ended, stopped or not, the program quits as Ctrl+Q asks,
// the questions about unsaved work first.
class StopGate : public QObject {
  public:
    StopGate();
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
    std::atomic<bool> m_stop = false;
    bool m_quitAfter = false;
    StopGate* m_outer = nullptr;
};
