/*
 * Converts between the stored list of colour preferences and the nine class colours. Element 0
 * decides the path: only when it says on, in a list longer than two elements, are the stored texts
 * parsed; otherwise the built-in table answers. Saving goes the other way and formats the picked
 * colours back into the same positions.
 */
#include "book/RowColours.h"

#include "book/Money.h"
#include "book/Text.h"

#include <algorithm>
#include <cmath>

namespace {
// The clamp comes before the cast, so a huge number never reaches int out of range: "300" gives
// 255, "-4.7" gives 0.
int colourPart(QStringView text) {
    const double value = std::trunc(readNumber(text));
    return int(std::clamp(value, 0.0, 255.0));
}

constexpr std::array<RowColour, RowColourClasses> kDefaults{{{204, 204, 153},
                                                             {204, 204, 255},
                                                             {255, 255, 204},
                                                             {153, 255, 153},
                                                             {255, 204, 153},
                                                             {153, 255, 255},
                                                             {255, 204, 204},
                                                             {204, 204, 204},
                                                             {225, 225, 225}}};
} // namespace

RowColour readRowColour(QStringView text) {
    const QString record = text.toString();
    return {colourPart(field(record, 1, u",")), colourPart(field(record, 2, u",")),
            colourPart(field(record, 3, u","))};
}

QString rowColourText(const RowColour& colour) {
    return QStringLiteral("%1,%2,%3").arg(colour.red).arg(colour.green).arg(colour.blue);
}

bool isColoursOnWord(QStringView word) {
    return textEq(word, u"colorsOn");
}

bool storedColoursOn(const QStringList& colours) {
    return colours.size() > 2 && isColoursOnWord(colours.at(0));
}

RowColour defaultRowColour(int accountClass) {
    // Classes count from 1 and the table from 0; a class outside 1 to 9 gets black.
    if (accountClass < 1 || accountClass > RowColourClasses) return {};
    return kDefaults.at(accountClass - 1);
}

ClassColours startingRowColours(const QStringList& colours) {
    const bool on = storedColoursOn(colours);
    ClassColours result;
    // A stored list that is on but short leaves the classes past its end black, not at their
    // defaults.
    for (int n = 1; n <= RowColourClasses; ++n)
        result.at(n - 1) = on ? readRowColour(colours.value(n)) : defaultRowColour(n);
    return result;
}

QStringList savedRowColours(QStringList colours, bool on, const ClassColours& picked) {
    if (colours.isEmpty()) colours.append(QString());
    // The colour texts stay in the list, yet startingRowColours gives the defaults while the word
    // is off.
    if (!on) {
        colours[0] = QStringLiteral("colorsOff");
        return colours;
    }
    constexpr int kElements = RowColourClasses + 2;
    // Padding lengthens a short list and the resize cuts a long one, so element 10 survives if it
    // was there.
    while (colours.size() < kElements)
        colours.append(QString());
    colours.resize(kElements);
    colours[0] = QStringLiteral("colorsOn");
    for (int n = 1; n <= RowColourClasses; ++n)
        colours[n] = rowColourText(picked.at(n - 1));
    return colours;
}
