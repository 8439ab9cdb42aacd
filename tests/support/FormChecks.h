#pragma once

#include <QFont>
#include <QList>
#include <QStringList>

class QWidget;

// The screen's text size for one test: the application's font at `points` (0 leaves the
// default), the font before given back at the end of the scope.
class ScreenTextSize {
  public:
    explicit ScreenTextSize(int points);
    ~ScreenTextSize();
    ScreenTextSize(const ScreenTextSize&) = delete;
    ScreenTextSize& operator=(const ScreenTextSize&) = delete;

  private:
    QFont m_before;
};

// Every visible caption, menu item and field text of the window that does not show whole
// (a wrapped label in its height), and
// every control that stands past the window's edges, by object name. The controls in
// `leaveOut` are not measured (they are still kept inside the window).
QStringList cutTexts(QWidget* window, const QList<QWidget*>& leaveOut = {});
