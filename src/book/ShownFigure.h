#pragma once

#include <QString>
#include <QStringView>

// A typed figure (a rate, a percent, a quantity, a unit price) as its field shows it once
// left: in the field's mask when the mask shows every digit of the number the one reader
// takes from the text ("6.20" in "#0.0#" is "6.2", "7" is "7.0"); otherwise that number
// as typed, without "$" or grouping commas ("3.822" stays "3.822", not "3.82"), so leaving
// a field by Tab, by a click or by OK never changes the figure it holds. Blank shows 0 in
// the mask; a text that is not one number is kept as typed, for its window to refuse.
QString shownFigure(QStringView typed, QStringView mask);
