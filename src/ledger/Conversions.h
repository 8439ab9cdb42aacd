#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

// A colour from its text "red,green,blue": each part read as a number, a missing part or
// one without a number counting 0, fractions cut off toward zero, and each held to 0-255.
// Used by the journal lists, the main window and the other lists painted by account class.
QColor getColor(const QString& text);

// The fixed colours of the journal rows.
inline QColor bandColor() {
    return QColor(242, 234, 211);
}

// The background of a journal row, painted by the user's colour preferences
// (App::transactionColors): "colorsOff" bands the rows (also the empty positions below the
// last row); "colorsOn" takes the colour of the account's class (elements 1-9). Rows
// whose account does not start with 1-9, positions past the last row, and any other
// setting are white.
QColor journalRowColor(int row, int rowCount, const QString& account, const QStringList& colors);
// The same with the colours the preferences hold now (none where no application object
// runs): what every journal list paints its rows with.
QColor journalRowColor(int row, int rowCount, const QString& account);

// Text in the system's default encoding, as the report exports write their lines; a
// character the encoding lacks is the platform conversion's choice.
QByteArray encodeSysDefault(const QString& text);
