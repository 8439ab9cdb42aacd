#pragma once

#include <QPoint>
#include <QString>
#include <array>

// Where the paycheck template puts the labels of its two advice stubs, kept with the book
// as one text of thirty ";"-joined position texts ("x,y", whole points of the page): the
// upper stub's fifteen labels in the order of Label, then the lower stub's. The lower
// stub is the upper one 247 points further down the page.
struct PaycheckLayout {
    enum Label {
        Employer,
        Dates,
        Employee,
        EmpSSN,
        Earnings,
        Hrs,
        Rates,
        CurrentE,
        YTDE,
        Deductions,
        CurrentD,
        YTDD,
        NetPay,
        CurrentNet,
        YTDNet,
        StubLabelCount
    };
    // A stub label's index in the record: the upper stub's labels first, then the lower's.
    static constexpr int LabelCount = 2 * StubLabelCount;
    static constexpr int index(Label label, bool lower) { return lower ? label + StubLabelCount : label; }
    static constexpr int LowerStubDrop = 247;

    // Each label's position text as the book keeps it (the window's employerLoc ...
    // YTDNetLoc1): written back as it was read, so a record that is only looked at
    // returns unchanged.
    std::array<QString, LabelCount> locs;
    // Where each label stands on the page now: read from its text, the net-pay row set
    // right when the record puts it left of its column, or moved with its stub.
    std::array<QPoint, LabelCount> places;

    // Where the form puts a label.
    static QPoint designPosition(int index);
    // Every label at its design position.
    static PaycheckLayout design();
    // The layout a stored record gives. An empty record is the design. A record of fewer
    // than thirty fields is completed: a missing lower label goes 247 points below its
    // upper twin, a missing upper one to its design position. Fields past the thirtieth
    // are dropped.
    static PaycheckLayout open(const QString& record);
    // The record: always thirty fields, built from the position texts.
    QString record() const;

    // The upper stub (moveAdvice) or the lower one (moveAdvice1) with its header row at
    // `top`: every label keeps its left and its row's distance below the header, and its
    // position text becomes where it now stands.
    void moveAdvice(int top);
    void moveAdvice1(int top);

    bool operator==(const PaycheckLayout&) const = default;

  private:
    void placeNetRow(bool lower);
    void moveStub(bool lower, int top);
};

// The check record as the paycheck template writes it back: the picture and the four
// check-face positions it holds, the check template's own fields as `stored` has them,
// always thirteen fields.
QString paycheckCheckRecord(const QString& stored, const QString& picture,
                            const std::array<QString, 4>& checkFaceLocs);
