#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <source_location>
#include <utility>

class JnlBox;
class QLineEdit;
class QWidget;
class PdfTarget;

// The ways a user leaves a field that takes a figure, and what a form offers each of them.
// The figures a form shows follow what its fields hold, whichever way is taken, and
// whether or not the field is left at all.
enum class Leaving {
    Tab,         // Tab, to the next stop of the form's tab order
    CheckBox,    // a click on a check box of the form
    OtherField,  // a click into another field
    InertButton, // a click on a button that does nothing (the focus stays in the field)
    Return,      // Return in the field
};

// Each way with its name for a data row.
QList<std::pair<const char*, Leaving>> leavingWays();
// The way of the running data row, whose name ends with the way's name.
Leaving wayOfDataRow();

// What a form offers the ways: the check box, the other field and the inert button to
// click (null where the form has none, and the way is not offered), and what answers a
// dialog that Return brings up (empty: none comes up).
struct LeavingPlaces {
    QWidget* checkBox = nullptr;
    QWidget* otherField = nullptr;
    QWidget* inertButton = nullptr;
    std::function<void()> answerReturn;
};

// Whether the form offers the way.
bool offers(const LeavingPlaces& places, Leaving how);
// Whether the way takes the focus out of the field: a click on a button that does not act
// leaves it where it is, and so does Return where it brings up a dialog; Return that goes
// on to the next field (`returnMoves`) leaves it.
bool leavesTheField(const LeavingPlaces& places, Leaving how, bool returnMoves = false);

// Empties the field, types `typed` into it key by key as a user does (the window made the
// active one, the focus in the field first) and ends the typing `how`. False (with the
// test failed) when the window cannot be made active.
bool typeAndLeave(QLineEdit* field, const QString& typed, Leaving how, const LeavingPlaces& places);

// The text of a printout with its blanks run together ("Balance Due: 93.60"); empty, with
// the test failed at the caller's line, when the printout cannot be read.
QString printedText(const PdfTarget& pdf, std::source_location at = std::source_location::current());
// The lines of `expected` that the printout does not show, each as it is missing.
QStringList missingFrom(const QString& printed, const QStringList& expected);
// The figures a form shows that are not those `shown` gives ("ObjectName=text" each, a
// label's or a field's text), each as "Name shows "text", not "expected"".
QStringList shownOtherwise(QWidget* form, const QStringList& shown);
// The rows of `journal` on `account`, debits less credits, in cents as its cells show them.
qint64 postedCents(const JnlBox* journal, const QString& account);

// The figure a printout shows after `caption` ("Balance Due:"), read as a statement shows
// it ("(896.00)" is -896.00); false when the caption is not there.
bool printedFigure(const QString& printed, const QString& caption, qint64* cents);
