#pragma once

#include "app/Window.h"

class QLabel;
class QTimer;

// The about window, which also serves as the start-up splash: its single-shot timer
// closes it two seconds after it was made and opens the start-up book.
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
    // The start-up book has not been opened yet by this window's timer.
    bool splashPending() const;

  protected:
    void closing() override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool m_opened = false;
    bool m_wasActive = false;
};
