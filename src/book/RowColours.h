#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

// The journal row colours of the user's preferences (App::transactionColors): element 0
// is the colouring word "colorsOn" or "colorsOff", elements 1 to 9 the colour of account
// classes 1 to 9 as the text "red,green,blue".

// One row colour, each part 0 to 255.
struct RowColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const RowColour&) const = default;
};

inline constexpr int RowColourClasses = 9;
using ClassColours = std::array<RowColour, RowColourClasses>;

// The colour a text names: fields 1 to 3 separated by ",", each read as the number it
// begins with, its fraction cut off toward zero; a missing field or one without a number
// counts 0, and each part is held to 0-255 (only a hand-edited file holds others).
RowColour readRowColour(QStringView text);
// The stored text of a colour: three plain decimal numbers joined by "," ("5,0,255").
QString rowColourText(const RowColour& colour);

// Whether the colouring word says on, in any letter case.
bool isColoursOnWord(QStringView word);
// Whether the stored colours are in force: more than two elements and element 0 on.
bool storedColoursOn(const QStringList& colours);
// The colour account class `accountClass` (1 to 9) has while no colours are stored.
RowColour defaultRowColour(int accountClass);
// The nine class colours the colour preferences start from: the stored ones while
// colouring is on, else the defaults.
ClassColours startingRowColours(const QStringList& colours);

// The preference elements after a Save: with colouring on, exactly eleven elements
// (element 0 "colorsOn", 1 to 9 the colours, element 10 kept or empty); with colouring
// off only element 0 changes, to "colorsOff".
QStringList savedRowColours(QStringList colours, bool on, const ClassColours& picked);
