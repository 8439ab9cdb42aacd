#pragma once

#include <QString>

class QWidget;

// What the payroll entry windows share of their look and their closing.

// Two bands of one colour across the content's width, behind the controls: `top` high
// from the top, `bottom` high at the bottom.
void paintPayrollBands(QWidget* content, int top, int bottom);

// The entry windows' question whether to discard the work in `window` (`editing`: a
// posted entry re-opened), the window brought to the front first; true when the user
// chooses OK.
bool askDiscardEntry(QWidget* window, bool editing = false);

// A question about a step that cannot be undone, about `window` (brought to the front
// first): OK recaptioned `action` ("Delete", "Post"), Cancel the default button, so
// Return or the close box leaves everything as it was. True when the user chooses
// `action`.
bool confirmWithCancelFirst(QWidget* window, const QString& action, const QString& line1,
                            const QString& line2);
