#pragma once

// Long loops call this once per row. It hands the event loop a turn at most every few
// milliseconds (the clock is read at most every few thousand calls), with user input held back, so progress
// windows repaint while nothing can act on a half-rebuilt list or book.
void yieldToEvents();
// For loops that report every few thousand rows: true when the event loop's last turn
// was a tenth of a second ago, so a fast loop moves its bar and yields only then instead
// of spending its time repainting.
bool turnDue();
// Hands the event loop a turn now, user input held back.
void yieldNow();
