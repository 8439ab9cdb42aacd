#pragma once

#include "app/Window.h"

// The account chart builder window.
class NewFile : public KWindow, public SingleInstance<NewFile> {
    Q_OBJECT
  public:
    NewFile();
    using SingleInstance<NewFile>::instance;
};
