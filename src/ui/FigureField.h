#pragma once

#include "book/Money.h"

#include <QString>
#include <QStringView>
#include <optional>

class QObject;

class QLineEdit;

// The one refusal of a figure (an amount, a rate, a quantity, a price, hours) typed in a
// form that is not one number as typedAmount reads it: "The Debit "1.2.3" is not an
// amount.", with how a figure is written. Nothing else is said while one such notice is
// up, so the focus moving with it refuses nothing twice.
void refuseFigure(const QString& fieldName, const QString& typed);

// The figure typed into the field, as typedAmount reads it (blank reads as 0). None when
// it is no number: the notice names the field and the text, and the field keeps its text
// and takes the focus back.
std::optional<Money> typedFigure(QLineEdit* field, const QString& fieldName, int decimals = 2);
// Leaving a field that takes a figure: the figure in the field's mask; blank stays blank,
// one beyond the book's range stays as typed for its window to refuse, and text that is
// no number is refused as typedFigure refuses it.
void showTypedFigure(QLineEdit* field, const QString& fieldName, QStringView mask, int decimals = 2);
// Leaving a field whose figure is kept with every decimal typed (a rate, a percent, a
// quantity, a price, hours): as showTypedFigure, but shown as shownFigure shows it, so the
// figure kept is the one typed however the field is left.
void showKeptFigure(QLineEdit* field, const QString& fieldName, QStringView mask, int decimals = 4);
// The focus leaving such a field for `focusReason`: where the leaving is checked
// (checksFigureOnLeaving), as showKeptFigure; else (the focus going to a button of the
// form, or with the window) one number is still shown as it is kept, and anything else is
// left for the button's own check, so no notice is given twice.
void leaveKeptFigure(QLineEdit* field, const QString& fieldName, QStringView mask, int focusReason);
// typedFigure as a yes or no: whether the field is blank or holds one number.
bool figureAccepted(QLineEdit* field, const QString& fieldName, int decimals = 2);

// Whether the focus leaving a field is a leaving at which its figure is checked: not
// when it goes with the window (a notice or a menu coming up over it) nor to a button of
// the form, whose own action (Add, OK, Post; Cancel) decides what becomes of the text.
// `from` is the field left: the focus on a button of another window does not count.
bool checksFigureOnLeaving(int focusReason, const QObject* from = nullptr);
