#pragma once

#include <QWidget>

// The wait cursor over a widget while a long step runs; the usual one again when the
// step ends, however it ends.
class WaitCursor {
  public:
    explicit WaitCursor(QWidget* over) : m_over(over) { m_over->setCursor(Qt::WaitCursor); }
    ~WaitCursor() { m_over->unsetCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    QWidget* m_over;
};
