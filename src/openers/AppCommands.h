#pragma once

// Fills the application object's slots of the windows above it (app/AppWindows.h), makes
// the chart window's slots and gives the platform seam the save dialog's replace
// question. Called once, right after the application object is made.
void installAppWindows();
