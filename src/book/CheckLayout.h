#pragma once

#include <QPoint>
#include <QString>
#include <array>

// Where the check template puts each printed item, kept with the book as one text of
// thirteen ";"-joined fields: the check picture's path, then the position ("x,y", whole
// points of the page from its top-left corner) of each label in the order of Label.
struct CheckLayout {
    enum Label {
        TheDate,
        Payee,
        Amount,
        SpelledOut,
        Acct,
        AcctTitle,
        CheckAmt,
        Postal,
        Label1,
        Advice,
        Memo,
        Memo2,
        LabelCount
    };

    QString picture;
    // Each label's position text as stored; empty when the record has none.
    std::array<QString, LabelCount> positions;

    // Reads a record; missing fields read as empty, fields past the thirteenth are
    // dropped.
    static CheckLayout parse(const QString& record);
    // The record: always thirteen fields.
    QString build() const;

    // The first four labels sit at 0,0 when their field is empty; the others keep the
    // place the form gives them.
    static bool emptyMeansOrigin(Label label) { return label <= SpelledOut; }

    bool operator==(const CheckLayout&) const = default;
};

// A position text read as a point: "250.9,70" is 250,70 (decimals cut toward zero), a
// part that is not a number reads as 0, a text without "," has y 0.
QPoint readPosition(const QString& text);
// The position text of a point: "-12,40".
QString positionText(QPoint point);

// A picture path the record can hold: the record has no escaping, so a path with ";"
// cannot be kept.
bool isStorablePicturePath(const QString& path);
