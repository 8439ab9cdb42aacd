#pragma once

class LedgerWindow;

// The one way a test starts from a known book: the main window before (if any) is
// closed without questions and without ending the program, and a new main window with
// an empty book is returned. With `closeOtherWindows` every other window goes first.
LedgerWindow* freshMainWindow(bool closeOtherWindows = false);
