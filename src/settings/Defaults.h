#pragma once

#include "app/Window.h"

// The settings window.
class Defaults : public KWindow, public SingleInstance<Defaults> {
    Q_OBJECT
  public:
    Defaults();
    using SingleInstance<Defaults>::instance;
};

// Fills the main window's seam for the settings window.
void installPreferences();
