#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class PrintedPage;
struct PageFrame;

// The payroll journal report printed in Times 10, from the rows of the report window
// (13 cells a row, the totals row last). Every page begins with the company line, the
// title line and the column headings between two rules, and carries its number at its
// foot; each row takes one line, and a row whose baseline reaches the frame's height less
// one line height starts a new page under the same frame. A rule and the totals row end
// the report, on a new page of their own when they would reach that limit too.
//
// The per-paycheck layout prints the date, employee and reference, the summary layout
// (one row per employee) the name; both print the amounts with social security and
// Medicare apart, as the window shows them. Every column is as wide as its texts, the
// figures against the right edge; a report wider than its page is drawn smaller, down to
// seven tenths, and only then is a name shortened. The earned income credit prints
// between parentheses, no credit as 0.00. Positions are points from the corner of the
// printable area; `h` is the face's line height, and a line step moves y to the whole
// part of y + h. Returns the number of pages.
struct PayReportPrintout {
    QString company;
    QString title;
    QVector<QStringList> rows;
    bool summary = false;
};
int drawPayReport(PrintedPage& page, double h, const PageFrame& frame, const PayReportPrintout& report);
