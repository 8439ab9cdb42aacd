#pragma once

#include "book/PaycheckLayout.h"

#include <QString>
#include <array>
#include <functional>

class PrintedPage;
struct PageFrame;

// One label of the paycheck template as its printout reads it: its text and its place
// on the page, in whole points.
struct PaycheckPrintLabel {
    QString text;
    int left = 0;
    int top = 0;
    int width = 0;
};

// The paycheck page as the template holds it: the check face (date, payee, amount,
// amount in words) and both advice stubs, and the face sizes of each part.
struct PaycheckSheet {
    enum CheckFaceLabel { TheDate, Payee, Amount, SpelledOut, CheckFaceCount };
    std::array<PaycheckPrintLabel, CheckFaceCount> checkFace;
    std::array<PaycheckPrintLabel, PaycheckLayout::LabelCount> stubs;
    double checkFaceSize = 12;
    double stubSize = 11;
};

// Sets the page's face to `points` and answers the height of one line in it.
using PrintFaceSize = std::function<double(double points)>;

// How many lines the printout draws of each column of a stub (the date block, the hours,
// rates and amounts), one below the other, right-aligned at the label's right edge; 0
// for the labels drawn from their left edge, and for the SSN, drawn once to its right
// edge. A paycheck fills each column with as many lines.
int paycheckColumnLines(PaycheckLayout::Label label);

// One paycheck on one page, text only. Every label is drawn from its own text and
// place: its lines (split at CR LF, CR or LF) one line height apart, each step moving y
// to the whole part of y + the line height; the check face in its size, both stubs in
// the stubs' size. The paper's edges (frame.pageLeft, frame.pageTop) are added to every
// place; y is the baseline.
void drawPaycheck(PrintedPage& page, const PageFrame& frame, const PaycheckSheet& sheet,
                  const PrintFaceSize& useSize);
