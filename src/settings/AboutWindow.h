#pragma once

#include "app/Window.h"

class QLabel;
class QTimer;

// The about window, which also serves as the start-up splash: shown as the splash, its
// single-shot timer closes it two seconds after it was made and opens the start-up book.
// Only that one window, and only once, hands on to the start-up opening: the about box
// of the Help menu never opens or empties a book.
class AboutWindow : public KDialog, public SingleInstance<AboutWindow> {
    Q_OBJECT
  public:
    AboutWindow();
    using SingleInstance<AboutWindow>::instance;

    QLabel* Canvas1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* website = nullptr;
    QTimer* Timer1 = nullptr;

    void Timer1_Action();
    // A release on the rights notice or the web address opens the product page,
    // wherever the pointer is let go.
    void website_MouseUp();
    // The second line of the version label: the platform this program was built for.
    static QString platformLine();
    // Shows the window as the start-up splash (once, at start-up).
    void showSplash();
    // This window is the splash and has not yet handed on to the start-up opening.
    bool splashPending() const;
    // The splash hands on to the start-up opening, once; any other about window does
    // nothing.
    void openStartUpBook();

  protected:
    void closing() override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool m_splash = false;
    bool m_opened = false;
    bool m_wasActive = false;
};
