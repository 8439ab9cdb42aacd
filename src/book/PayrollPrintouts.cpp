#include "book/PayrollPrintouts.h"

#include "book/Employee.h"
#include "book/PrintedPage.h"
#include "book/Text.h"

#include <algorithm>
#include <array>

namespace {
// The room between a text and what follows it on its line.
constexpr double Gap = 4;
// The right edge of the paper's printed width (letter paper less half an inch).
constexpr double RightEdge = 576;
constexpr QStringView AdviceMask = u"##########0.00";

double step(double y, double h) {
    return double(int(y + h));
}

QString amountText(Money m) {
    return formatMask(m, AdviceMask);
}

// ------------------------------------------------------------------ roster
constexpr std::array<double, 7> RosterColumns{0, 120, 210, 270, 350, 410, 470};
constexpr std::size_t RosterColumnCount = RosterColumns.size();
// Cells of an employee record in the order of the roster's columns.
constexpr std::array<int, 7> RosterCells{0, 3, 7, 4, 6, 5, 8};
const std::array<QString, 7> RosterHeadings{"Name", "Phone", "Hire Date", "SSN", "Status", "Exempts", "Rate"};

// Where the roster's columns start (from the left margin) and the room of each.
struct RosterLayout {
    std::array<double, 7> start{};
    std::array<double, 7> room{};
    double right = RightEdge;
};

// Each column at its place on the form, or further right when the texts before it need
// the room. When that runs past the right edge, the columns close up to what their texts
// need and the names take what the others leave.
RosterLayout rosterLayout(const PrintedPage& page, double left, double right,
                          const QVector<QStringList>& employees) {
    std::array<double, 7> need{};
    for (std::size_t c = 0; c < RosterColumnCount; ++c) {
        need[c] = page.width(RosterHeadings[c]);
        for (const QStringList& employee : employees)
            need[c] = std::max(need[c], page.width(employee.value(RosterCells[c])));
    }
    RosterLayout l;
    l.right = right;
    const double room = right - left;
    const double Gap = page.columnGap();
    auto place = [&](bool atForm) {
        for (std::size_t c = 1; c < RosterColumnCount; ++c) {
            l.start[c] = l.start[c - 1] + need[c - 1] + Gap;
            if (atForm) l.start[c] = std::max(l.start[c], RosterColumns[c]);
        }
    };
    place(true);
    if (l.start.back() + need.back() > room) {
        double others = 0;
        for (std::size_t c = 1; c < RosterColumnCount; ++c)
            others += need[c] + Gap;
        need[0] = std::max(0.0, std::min(need[0], room - others - Gap));
        place(false);
    }
    for (std::size_t c = 0; c < RosterColumnCount; ++c)
        l.room[c] = c + 1 < RosterColumnCount ? l.start[c + 1] - l.start[c] - Gap : room - l.start[c];
    return l;
}

void rosterHeading(PrintedPage& page, double h, double left, double top, const QString& company,
                   const RosterLayout& l, double* y) {
    const double room = l.right - left;
    *y = step(top, h);
    // A long company name goes on over further lines, whole.
    *y += double(page.fitLines(left, *y, company, room, h) - 1) * h;
    *y = step(*y, h);
    page.text(left, *y, QStringLiteral("Employees Report"));
    *y = step(*y, h);
    for (std::size_t c = 0; c < RosterColumnCount; ++c)
        page.fit(left + l.start[c], *y, RosterHeadings[c], l.room[c]);
    *y += 3;
    page.line(left, *y, l.right, *y);
}
} // namespace

int drawRoster(PrintedPage& page, double h, const PageFrame& frame, const QString& company,
               const QVector<QStringList>& employees) {
    const double left = int(frame.pageLeft) + 36;
    const double top = int(frame.pageTop) + 36;
    const double bottom = int(frame.height - h);
    const RosterLayout l = rosterLayout(page, left, std::min(RightEdge, frame.width), employees);
    int pages = 1;
    double y = 0;
    page.pageNumber(l.right, frame.height, pages);
    rosterHeading(page, h, left, top, company, l, &y);
    y = step(y, h);
    for (const QStringList& employee : employees) {
        // A name longer than its column goes on over further lines of the row, whole.
        int lines = 1;
        for (std::size_t c = 0; c < RosterColumnCount; ++c)
            lines = std::max(lines, page.linesFor(employee.value(RosterCells[c]), l.room[c]));
        y = step(y, h);
        if (y + double(lines - 1) * h >= bottom) {
            page.newPage();
            page.pageNumber(l.right, frame.height, ++pages);
            rosterHeading(page, h, left, top, company, l, &y);
            y = step(y, h);
        }
        for (std::size_t c = 0; c < RosterColumnCount; ++c)
            page.fitLines(left + l.start[c], y, employee.value(RosterCells[c]), l.room[c], h);
        y += double(lines - 1) * h;
    }
    return pages;
}

// ------------------------------------------------------------------ employee information page

void drawEmployeeSheet(PrintedPage& page, double h, const PageFrame& frame, const EmployeeSheet& s) {
    constexpr double Right = 500;
    const double left = int(frame.pageLeft) + 36;
    const double top = int(frame.pageTop) + 36;
    const double textsRight = textsRightEdge(frame, RightEdge);
    double y = step(top, h);
    y += double(page.fitLines(left, y, s.company, textsRight - left, h) - 1) * h;
    y = step(y, h);
    page.text(left, y, QStringLiteral("Employee Information Page"));
    y += 3;
    page.line(left, y, Right, y);
    y = step(step(y, h), h);

    // The lines the entries of the row being drawn take: a value too long for its room
    // goes on over further lines, whole, and the next row starts under its last.
    int rowLines = 1;
    auto nextRow = [&](int rows = 1) {
        y += double(rowLines - 1) * h;
        rowLines = 1;
        for (int i = 0; i < rows; ++i)
            y = step(y, h);
    };
    // A right-hand entry: its caption ending where its field begins on the window.
    auto rightEntry = [&](double fieldWidth, const QString& caption, const QString& value) {
        const double anchor = Right - fieldWidth;
        page.rightText(anchor, y, caption);
        rowLines = std::max(rowLines, page.fitLines(anchor + 3, y, value, textsRight - anchor - 3, h));
        return anchor - page.width(caption);
    };
    // A left-hand entry, its value kept to the room before `end`.
    auto leftEntry = [&](double captionWidth, const QString& caption, const QString& value, double end) {
        const double anchor = left + captionWidth;
        page.rightText(anchor, y, caption);
        rowLines = std::max(rowLines, page.fitLines(anchor + 3, y, value, end - anchor - 3 - Gap, h));
    };
    const double hireCaption = rightEntry(s.hireWidth, s.hireCaption, s.hire);
    leftEntry(s.nameCaptionWidth, s.nameCaption, s.name, hireCaption);
    nextRow();
    const double rateCaption = rightEntry(s.rateWidth, s.rateCaption, s.rate);
    leftEntry(s.addressCaptionWidth, s.addressCaption, s.address, rateCaption);
    nextRow();
    const double otCaption = rightEntry(s.otRateWidth, s.otCaption, s.otRate);
    leftEntry(s.cityCaptionWidth, s.cityCaption, s.city, otCaption);
    nextRow();
    leftEntry(s.phoneCaptionWidth, s.phoneCaption, s.phone, textsRight + Gap);
    nextRow(2);
    const double ssnCaption = rightEntry(s.hireWidth, s.ssnCaption, s.ssn);
    leftEntry(s.emergencyCaptionWidth, s.emergencyCaption, s.emergency, ssnCaption);
    nextRow();
    const double exemptionsCaption = rightEntry(s.hireWidth, s.exemptionsCaption, s.exemptions);
    leftEntry(s.emergencyCaptionWidth, s.hotlineCaption, s.hotline, exemptionsCaption);
    nextRow();
    rightEntry(s.hireWidth, QStringLiteral("Status:"), s.status);
}

// ------------------------------------------------------------------ pay advice

QString totalHoursText(const QString& regular, const QString& overtime) {
    return formatMask(readNumber(regular) + readNumber(overtime), u"#########0.00");
}

PayAdviceFigures payAdviceFigures(const PayAdviceForm& f, const YearToDate& earlier) {
    PayAdviceFigures p;
    YearToDate& y = p.ytd;
    y = earlier;
    const auto add = [](Money& sum, const QString& text) { sum += readAmount(text); };
    add(y.regular, f.hrEarnings);
    add(y.overtime, f.otEarnings);
    add(y.commission, f.Commission);
    add(y.bonus, f.Bonus);
    // An amount without a description still counts: the block adds up to the total pay.
    add(y.otherPay1, f.OtherPay1);
    add(y.otherPay2, f.OtherPay2);
    add(y.exemptPay, f.ExemptPay);
    add(y.gross, f.GrossPay);
    add(y.federal, f.Federal);
    add(y.fica, f.FICA);
    add(y.state, f.State);
    add(y.benefits, f.Benefits);
    add(y.advances, f.Advances);
    add(y.eic, f.EIC);
    add(y.net, f.NetPay);
    // Every kind of pay the year holds has its row, so the rows add up to the taxable pay
    // below them: an earlier paycheck's other pay or pre-tax deductions show although
    // this paycheck has none.
    p.otherRow1 = !f.Other1.isEmpty() || !readAmount(f.OtherPay1).isZero() || !earlier.otherPay1.isZero();
    p.otherRow2 = !f.Other2.isEmpty() || !readAmount(f.OtherPay2).isZero() || !earlier.otherPay2.isZero();
    p.preTaxRows = !f.ExemptPay.isEmpty() || !earlier.exemptPay.isZero();
    p.currentWages = readAmount(f.hrEarnings) + readAmount(f.otEarnings);
    p.ytdWages = y.regular + y.overtime;
    p.ytdEarnings = y.regular + y.overtime + y.commission + y.bonus + y.otherPay1 + y.otherPay2;
    p.ytdDeductions = y.federal + y.fica + y.state + y.benefits + y.advances;
    p.currentNetBeforeEIC = readAmount(f.GrossPay) - readAmount(f.Deductions);
    p.ytdNetBeforeEIC = y.gross - y.federal - y.fica - y.state - y.benefits - y.advances;
    return p;
}

void drawPayAdvice(PrintedPage& page, double h, const PageFrame& frame, const PayAdviceForm& f,
                   const PayAdviceFigures& p) {
    constexpr double YtdRight = 526;
    constexpr double RuleEnd = 536;
    const double left = int(frame.pageLeft) + 72;
    const double top = int(frame.pageTop) + 36;
    const double textsRight = textsRightEdge(frame, RightEdge);
    const double current = left + 380;
    double y = step(top, h);
    // The lines the texts of the row being drawn take: a text too long for its room goes
    // on over further lines, whole, and the next row starts under its last line.
    int rowLines = 1;
    const auto wrapped = [&](double x, const QString& text, double room) {
        rowLines = std::max(rowLines, page.fitLines(x, y, text, room, h));
    };
    const auto next = [&](int lines = 1) {
        y += double(rowLines - 1) * h;
        rowLines = 1;
        for (int i = 0; i < lines; ++i)
            y = step(y, h);
    };
    const auto rule = [&] {
        y += double(rowLines - 1) * h + 3;
        rowLines = 1;
        page.line(left, y, RuleEnd, y);
    };
    // A caption at x and a figure ending at `right`, the caption kept clear of the figure.
    const auto captioned = [&](double x, const QString& caption, double right, const QString& figure) {
        wrapped(x, caption, right - page.width(figure) - Gap - x);
        page.rightText(right, y, figure);
    };
    // A rate and its caption between the hours or sales figure (ending at `after`) and
    // the earnings caption: the rate ends at its place, or further right as far as its
    // caption needs, and the caption moves left when a wide rate still needs the room.
    const auto rateCaptioned = [&](double after, const QString& caption, const QString& rate) {
        const double earnings = left + 210 - Gap;
        const double need = page.width(caption) + Gap + page.width(rate);
        const double right = std::min(earnings, std::max(left + 180, left + 125 + need));
        const double x = std::max(after + Gap, std::min(left + 125, right - need));
        captioned(x, caption, right, rate);
    };
    // A row's label and its two amounts.
    const auto amountRow = [&](double x, const QString& label, const QString& now, Money ytd) {
        captioned(x, label, current, now);
        page.rightText(YtdRight, y, amountText(ytd));
    };

    // Heading: the fields stand where the window has them.
    wrapped(left, f.company, textsRight - left);
    next();
    wrapped(left, QStringLiteral("Employer ID:  ") + f.employerId, textsRight - left);
    next();
    page.text(left, y, QStringLiteral("Employee's Payroll Advice"));
    rule();
    next(2);
    const double payDate = left + PayEntryLeft::PayDate, ref = left + PayEntryLeft::Ref;
    const double payEnd = left + PayEntryLeft::PayEnd;
    page.rightText(payDate, y, f.CalBtn);
    wrapped(payDate + 3, f.PayDate, ref - page.width(f.StaticText4) - Gap - payDate - 3);
    page.rightText(ref, y, f.StaticText4);
    wrapped(ref + 3, f.Ref, payEnd - page.width(f.BevelButton1) - Gap - ref - 3);
    page.rightText(payEnd, y, f.BevelButton1);
    wrapped(payEnd + 3, f.PayEnd, textsRight - payEnd - 3);
    next(2);
    const double employee = left + PayEntryLeft::Employee, ssn = left + PayEntryLeft::SSN;
    page.rightText(employee, y, QStringLiteral("Employee:  "));
    wrapped(employee + 3, f.Employee, ssn - page.width(f.StaticText27) - Gap - employee - 3);
    page.rightText(ssn, y, f.StaticText27);
    wrapped(ssn + 3, maskedSSN(f.SSN), textsRight - ssn - 3);

    // Hours worked and wages earned.
    next(2);
    page.text(left, y, QStringLiteral("Hours Worked and Wages Earned"));
    page.rightText(current, y, QStringLiteral("Current"));
    page.rightText(YtdRight, y, QStringLiteral("Year to Date"));
    const auto hoursRow = [&](const QString& caption, const QString& hours, const QString& rateCaption,
                              const QString& rate, const QString& earningsCaption, const QString& earnings,
                              Money ytd) {
        captioned(left + 10, caption, left + 95, hours);
        rateCaptioned(left + 95, rateCaption, rate);
        amountRow(left + 210, earningsCaption, earnings, ytd);
    };
    next();
    hoursRow(f.StaticText7, f.Regular, f.StaticText10, f.hrRate, f.StaticText12, f.hrEarnings, p.ytd.regular);
    next();
    hoursRow(f.StaticText8, f.Overtime, f.StaticText11, f.otRate, f.StaticText13, f.otEarnings,
             p.ytd.overtime);
    next();
    captioned(left + 10, f.StaticText9, left + 95, f.hrTotal);
    amountRow(left + 210, f.StaticText14, amountText(p.currentWages), p.ytdWages);

    // Sales commissions, bonuses and other earnings.
    next(2);
    page.text(left, y, QStringLiteral("Sales Commissions, Bonuses and Other Earnings"));
    next();
    captioned(left + 10, f.StaticText15, left + 105, f.Sales);
    rateCaptioned(left + 105, f.StaticText16, f.cmRate);
    amountRow(left + 210, f.StaticText17, f.Commission, p.ytd.commission);
    next();
    amountRow(left + 210, f.StaticText18, f.Bonus, p.ytd.bonus);
    const auto otherRow = [&](bool drawn, const QString& description, const QString& amount, Money ytd) {
        if (!drawn) return;
        next();
        amountRow(left + 210, description.isEmpty() ? f.StaticText110 : description, amount, ytd);
    };
    otherRow(p.otherRow1, f.Other1, f.OtherPay1, p.ytd.otherPay1);
    otherRow(p.otherRow2, f.Other2, f.OtherPay2, p.ytd.otherPay2);
    if (p.preTaxRows) {
        rule();
        next();
        amountRow(left, f.StaticText19, f.TotalPay, p.ytdEarnings);
        next();
        amountRow(left, f.ExemptPayLbl, f.ExemptPay, p.ytd.exemptPay);
    }
    rule();
    next();
    amountRow(left, f.StaticText20, f.GrossPay, p.ytd.gross);

    // Deductions.
    next(2);
    page.text(left, y, QStringLiteral("Deductions"));
    const double label = left + 160;
    amountRow(label, f.FedLbl, f.Federal, p.ytd.federal);
    next();
    amountRow(label, f.FICALbl, f.FICA, p.ytd.fica);
    next();
    amountRow(label, f.StateLbl, f.State, p.ytd.state);
    next();
    amountRow(label, f.BenefitsLbl, f.Benefits, p.ytd.benefits);
    next();
    amountRow(label, f.AdvLbl, f.Advances, p.ytd.advances);
    rule();
    next();
    amountRow(label, f.DeductsLbl, f.Deductions, p.ytdDeductions);
    next(2);
    amountRow(label, QStringLiteral("Net Pay before EIC"), amountText(p.currentNetBeforeEIC),
              p.ytdNetBeforeEIC);
    next();
    amountRow(label, f.EICLbl, f.EIC, p.ytd.eic);
    rule();
    next();
    amountRow(left, QStringLiteral("Net Pay:"), f.NetPay, p.ytd.net);
}
