#pragma once

#include "app/Window.h"

// The help window.
class HelpWindow : public KWindow, public SingleInstance<HelpWindow> {
    Q_OBJECT
  public:
    HelpWindow();
    using SingleInstance<HelpWindow>::instance;
};
