#pragma once

#include <QObject>
#include <functional>

class QEvent;

// Hands the events of a widget to a function before the widget sees them; the
// function returns true for an event it has taken.
class EventHook : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<bool(QObject* watched, QEvent* event)>;
    // Installs itself on `watched` and lives as long as it.
    EventHook(QObject* watched, Handler handler);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Handler m_handler;
};
