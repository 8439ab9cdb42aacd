#pragma once

#include <QString>

class LedgerWindow;

// Closes every window of the application but the main window.
void closeAllButTheMainWindow();
// Closes every window, the main window last, without questions and without ending the
// program, so no window is left for the next test.
void closeEveryWindow();

// The one way a test starts from a known book: the main window before (if any) is
// closed without questions and without ending the program, and a new main window with
// an empty book is returned. With `closeOtherWindows` every other window goes first.
LedgerWindow* freshMainWindow(bool closeOtherWindows = false);

// Saves the main window's book into the company file at `path`, as File > Save As does
// with that file chosen.
void saveBookAs(LedgerWindow* w, const QString& path);

// Opens the company file at `path` as File > Open does: the request flags, then openFile
// on a fresh main window, which is returned. The flags are left as openFile leaves them.
LedgerWindow* openBookFile(const QString& path);
