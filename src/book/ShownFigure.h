#pragma once

#include <QString>
#include <QStringView>

// A typed figure (a rate, a percent, a quantity, a unit price, hours) as its field shows it
// once left: the figure the one reader keeps from the text, `decimals` (0 to 4) of them,
// in the field's mask where the mask shows every one of its digits ("6.20" in "#0.0#" is
// "6.2", "7" is "7.0"); otherwise as a plain number with the decimals kept ("3.822" stays
// "3.822", not "3.82"; "37.45678" is "37.4568"), so the field never shows a figure other
// than the one worked, however it is left. Blank shows 0 in the mask; a text that is not
// one number, or one beyond the book's range, is kept as typed, for its window to refuse.
QString shownFigure(QStringView typed, QStringView mask, int decimals = 4);
