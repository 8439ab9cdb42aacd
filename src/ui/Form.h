#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <functional>

class QIcon;
class QPlainTextEdit;

// Small builders for the forms: each control gets its name, place and size in one call.
namespace form {
// A label; `wraps` for several lines, `pointSize` 0 for the standard size. Its text shows
// as written, never as markup: labels show names from the book and files' names.
QLabel* label(QWidget* parent, const char* name, QRect r, const QString& text = {}, bool wraps = true,
              int pointSize = 0);
// The same for a one-line caption whose text may be longer than its place (a tax rate's
// name the user typed): a text that does not fit ends in an ellipsis, whole in its
// tooltip, and text() still gives the whole text.
QLabel* elidingLabel(QWidget* parent, const char* name, QRect r, const QString& text);
QPushButton* button(QWidget* parent, const char* name, QRect r, const QString& caption);
// A bevel button: a flat push button with an optional icon.
QPushButton* bevel(QWidget* parent, const char* name, QRect r, const QString& caption = {},
                   const QIcon* icon = nullptr, const QString& tooltip = {});
// A canvas showing a picture as its backdrop; takes no focus.
QLabel* canvas(QWidget* parent, const char* name, QRect r, const QIcon* picture);
void setCanvasPicture(QLabel* canvas, const QIcon* picture);
QLineEdit* field(QWidget* parent, const char* name, QRect r, const QString& text = {});
QCheckBox* checkBox(QWidget* parent, const char* name, QRect r, const QString& caption = {});
QComboBox* comboBox(QWidget* parent, const char* name, QRect r, bool editable = false);
// The mailing address beside a form's Mail box ("AddressField"): off until the box is
// checked, its lines wrapped, Tab moving on rather than typing a tab. `frameless` where
// the form paints a well behind it.
QPlainTextEdit* addressField(QWidget* parent, QRect r, Qt::ScrollBarPolicy verticalBar,
                             bool frameless = true);
// Black text on white, whatever the appearance: a field the user types into.
void blackOnWhite(QWidget* field);
// Fixed-size window frame of a dialog or window.
void frame(QWidget* window, int width, int height, const QString& title, bool resizable = false);
// Makes each wrapping label tall enough for its whole text: what lies below it moves
// down by the height it gains, and the window grows by as much. Labels are taken top to
// bottom; a label already tall enough changes nothing.
void growToShow(QWidget* window, const QList<QLabel*>& labels);
// Makes each one-line caption of the window at least as tall as its font's line, where the
// form's box is lower than this screen's text, so no letter is cut at its top or foot.
void tallEnoughLabels(QWidget* window);
// Gives every one-line caption of the window (labels that hold a text, check boxes,
// radio buttons, push buttons) the width its text needs in the screen's font where its
// place is narrower: a right-aligned label and a button (which stands before the field
// it serves or at the end of a row) grow to the left, the others to the right, never
// past the window's left edge. Run once the form is built.
void showCaptionsWhole(QWidget* window);
// The least size a push button needs to show its caption whole in its font.
QSize buttonNeeds(const QPushButton* button);
// The buttons of one row at the foot of a fixed window take the size their captions need
// at a larger text: each keeps its right edge, the buttons to its left move left by what
// it widens (the window widens when they would pass its left edge), all take the tallest
// height, and the window grows by the height they gain.
void growButtonRow(QWidget* window, QList<QPushButton*> row);
// The one factor by which the window's form must grow, all of it alike, for every
// one-line caption (labels, boxes, buttons), popup menu item and field text to show whole
// in the screen's font: at least 1. The controls in `leaveOut` do not count.
double scaleToShow(QWidget* window, const QList<QWidget*>& leaveOut = {});
// Multiplies every place and size of the window's form (and a fixed window size) by
// `factor`; fonts keep their point sizes.
void scaleForm(QWidget* window, double factor);
// Sets a one-line label's text, in a smaller face (down to three quarters of the
// label's own size) where the text would not fit its width otherwise; the whole text is
// also its tooltip then. The label's text stays the text given.
void fitText(QLabel* label, const QString& text);
// Centres a window over the frontmost window of the program, else on the main screen.
void centreOverFront(QWidget* window);

// Every caption and button of `dialog` at its form's size times the chosen text size over
// the standard one where the chosen one is larger, at its form's size otherwise. Run as
// the dialog shows, before its texts are laid out.
void followChosenTextSize(QWidget* dialog);

// Calls `typed` each time the user changes a field that `form` holds now: text typed,
// pasted or cut in a text field (whether or not the focus left it since), a choice made in
// a list, a box ticked or cleared. What the program itself writes into a field does not
// count. The windows ask before such work is lost.
void onTyping(QWidget* form, const std::function<void()>& typed);
// The same, `typed` told the field the user changed.
void onTyping(QWidget* form, const std::function<void(QWidget* field)>& typed);
} // namespace form
