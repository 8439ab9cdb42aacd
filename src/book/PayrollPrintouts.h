#pragma once

#include "book/Money.h"
#include "book/Paycheck.h"
#include "book/PaycheckAdvice.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <algorithm>

class PrintedPage;

// The payroll printouts laid out on a PrintedPage in Times 12: the employee roster, the
// employee information page and the pay advice. Each takes the line height of the
// page's face as given (h); a line step moves y to the whole part of y + h.

// Where the pay entry window's header fields stand (their left edges); the pay advice
// puts the paycheck's date, reference, pay end date, employee and SSN at the same places.
namespace PayEntryLeft {
inline constexpr int PayDate = 47;
inline constexpr int Employee = 95;
inline constexpr int Ref = 165;
inline constexpr int SSN = 332;
inline constexpr int PayEnd = 401;
} // namespace PayEntryLeft

// Where a printout is drawn, in points: the paper's left and top edges as seen from the
// printable area's corner (zero or less), read before the printer dialog, and the
// printable area's size, read after it.
struct PageFrame {
    double pageLeft = 0;
    double pageTop = 0;
    double width = 0;
    double height = 0;
    // The paper's width; 0 when the printout is not told it.
    double paperWidth = 0;
};
// The least room a printout keeps inside the paper's side edges: 0.4 inch.
inline constexpr double PaperEdgeRoom = 28.8;
// Where a printout's texts end at the right: at `edge`, or half an inch inside the
// paper's right edge when that comes first (a frame that is told the paper's width).
inline double textsRightEdge(const PageFrame& frame, double edge) {
    return frame.paperWidth > 0 ? std::min(edge, frame.paperWidth + frame.pageLeft - 36) : edge;
}

// ------------------------------------------------------------------ the roster
// "Employees Report": the company name, the title, the seven headings over a rule, then
// one line per employee record (name, phone, hire date, SSN in full, status, exemptions,
// rate) from page left + 36; a line at or past the frame's height less h starts a new
// page under the headings again, and every page carries its number at its foot. Each
// column stands at its place on the form or further right when the texts before it need
// the room; when the page has no more room, the columns close up and the names take what
// the others leave. Each text is fitted to its column. Returns the pages.
int drawRoster(PrintedPage& page, double h, const PageFrame& frame, const QString& company,
               const QVector<QStringList>& employees);

// ------------------------------------------------------------------ the employee information page
// The employee window's captions, texts and the widths of the controls that place them.
struct EmployeeSheet {
    QString company;
    QString nameCaption, name, addressCaption, address, cityCaption, city, phoneCaption, phone;
    QString hireCaption, hire, rateCaption, rate, otCaption, otRate;
    QString emergencyCaption, emergency, hotlineCaption, hotline;
    QString ssnCaption, ssn, exemptionsCaption, exemptions;
    QString status; // "S", "M" or "H"
    // Widths on the window: the captions of name, address, city, phone and emergency
    // contact; the fields of hire date, rate and overtime rate.
    double nameCaptionWidth = 60, addressCaptionWidth = 60, cityCaptionWidth = 60, phoneCaptionWidth = 60;
    double emergencyCaptionWidth = 75;
    double hireWidth = 80, rateWidth = 80, otRateWidth = 80;
};
// "Employee Information Page": left-hand captions end at page left + 36 + their width on
// the window, right-hand ones at 500 less their field's width; values 3 points on.
void drawEmployeeSheet(PrintedPage& page, double h, const PageFrame& frame, const EmployeeSheet& sheet);

// ------------------------------------------------------------------ the pay advice
// The texts of the pay entry window the advice prints: the paycheck, and the captions
// named as their controls.
struct PayAdviceForm : Paycheck {
    QString company;    // field 1 of the company record
    QString employerId; // field 10 of the payroll preferences
    QString CalBtn, StaticText4, BevelButton1, StaticText27;
    QString StaticText7, StaticText10, StaticText12, StaticText8, StaticText11, StaticText13;
    QString StaticText9, StaticText14, StaticText15, StaticText16, StaticText17;
    QString StaticText18, StaticText110, StaticText19, ExemptPayLbl, StaticText20;
    QString FedLbl, FICALbl, StateLbl, BenefitsLbl, AdvLbl, DeductsLbl, EICLbl;
};

// The total of hours the advice prints: the regular and overtime hours read as plain
// numbers, "#########0.00".
QString totalHoursText(const QString& regular, const QString& overtime);

// Every figure of the advice that is not a text of the window.
struct PayAdviceFigures {
    YearToDate ytd; // the earlier paychecks plus the window's own figures
    Money currentWages, ytdWages;
    Money ytdEarnings; // regular, overtime, commission, bonus and both other pays
    Money ytdDeductions;
    Money currentNetBeforeEIC, ytdNetBeforeEIC;
    // The other-pay rows printed: those with a description or an amount, now or earlier
    // in the year.
    bool otherRow1 = false, otherRow2 = false;
    // The total pay and pre-tax deduction rows: printed when this paycheck or an earlier
    // one of the year has pre-tax deductions.
    bool preTaxRows = false;
    bool operator==(const PayAdviceFigures&) const = default;
};
PayAdviceFigures payAdviceFigures(const PayAdviceForm& form, const YearToDate& earlier);

// "Employee's Payroll Advice", one page from page left + 72 and page top + 36: the
// heading at the window's own places, then the hours, earnings and deductions blocks
// with a Current and a Year to Date column.
void drawPayAdvice(PrintedPage& page, double h, const PageFrame& frame, const PayAdviceForm& form,
                   const PayAdviceFigures& figures);
