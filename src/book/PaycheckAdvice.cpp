/*
 * Builds the texts of a paycheck's check and advice stub from one payroll journal row, the
 * employee's year-to-date sums and the payroll settings. The caller first sums the year with
 * yearToDate or earlierPay, which share sumYear and its row test paidInYearTo, then hands the
 * result to paycheckAdvice. Cells are read by their PayCell position, and a missing cell reads as
 * empty text. Each stub column is one text of joined lines, so a line's position in its column
 * decides which caption it faces.
 */
#include "book/PaycheckAdvice.h"

#include "book/AmountWords.h"
#include "book/DateText.h"
#include "book/Journal.h"
#include "book/PayrollPrefs.h"
#include "book/Text.h"

namespace {
// A figure below one dollar shows its leading zero ("0.50", "0.00"), never a bare point.
constexpr QStringView AmountMask = u"######0.00";
constexpr QStringView RateMask = u"#####0.00";

// References match as numbers only when both are number texts, so "0012" equals "12"; otherwise
// the trimmed texts are compared, and "0012A" does not equal "12A".
bool sameRef(const QString& a, const QString& b) {
    if (isNumberText(a) && isNumberText(b)) return readAmount(a) == readAmount(b);
    return textEq(a.trimmed(), b.trimmed());
}

// textEq, quick on the plain letters most names are written in: a payroll journal is
// searched name by name.
bool sameName(QStringView a, QStringView b) {
    // Names equal but for letter case are as long as each other.
    if (a.size() != b.size()) return false;
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y) continue;
        // Past plain ASCII, letter case is left to textEq, which compares the whole names again.
        // An ASCII pair that differs by more than case has already ended the search by then.
        if (x >= 128 || y >= 128) return textEq(a, b);
        if (lower(x) != lower(y)) return false;
    }
    return true;
}

QString amountText(Money m) {
    return formatMask(m.rounded(2), AmountMask);
}

QString lines(const QStringList& l) {
    return l.join(u'\n');
}
} // namespace

// Rows are tried from the top and the first match wins, so a later row with the same employee and
// reference is not reached.
int findPaycheckRow(const QVector<QStringList>& rows, const QString& ref, const QString& employee) {
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList& r = rows.at(i);
        if (textEq(r.value(PayCell::Employee), employee) && sameRef(r.value(PayCell::Ref), ref)) return i;
    }
    return -1;
}

bool paidInYearTo(const QStringList& cells, const QString& employee, const QDate& payDate) {
    static const QString none;
    // Binding to the cell, or to the shared empty string for a short row, avoids copying a name
    // for each row searched. The name is tested before the date so that other employees' rows cost
    // no date parsing.
    const QString& name = cells.size() > PayCell::Employee ? cells.at(PayCell::Employee) : none;
    if (!sameName(name, employee)) return false;
    const QDate d = parseDate(cells.value(PayCell::TransDate));
    // Both ends are inclusive within the calendar year: for a pay date in mid-March, a January
    // paycheck and one of the same day count, while one from last December or from April does not.
    return d.isValid() && payDate.isValid() && d <= payDate && d.year() == payDate.year();
}

namespace {
// These two overloads let sumYear walk plain rows and journal rows with the same code; another row
// type needs only its own cellsOf.
const QStringList& cellsOf(const QStringList& row) {
    return row;
}
const QStringList& cellsOf(const ListRow& row) {
    return row.cells;
}

// The one year-to-date sum: the printouts and the withholding count the same paychecks.
template <class Row>
YearToDate sumYear(const QVector<Row>& rows, const QString& employee, const QDate& payDate,
                   const QString* exceptRef) {
    YearToDate y;
    // Without a valid pay date there is no year to sum, so the fresh, unsummed record is returned.
    if (!payDate.isValid()) return y;
    for (const Row& row : rows) {
        const QStringList& r = cellsOf(row);
        if (!paidInYearTo(r, employee, payDate)) continue;
        // A null exceptRef leaves nothing out. Otherwise each of the employee's paychecks with
        // that reference in the period is skipped, not just the first.
        if (exceptRef && sameRef(r.value(PayCell::Ref), *exceptRef)) continue;
        const auto add = [&r](Money& sum, int cell) { sum += readAmount(r.value(cell)); };
        add(y.gross, PayCell::Gross);
        add(y.federal, PayCell::Federal);
        add(y.fica, PayCell::FICA);
        add(y.state, PayCell::State);
        add(y.benefits, PayCell::Benefits);
        add(y.advances, PayCell::Advances);
        add(y.eic, PayCell::EIC);
        add(y.net, PayCell::Net);
        add(y.exemptPay, PayCell::ExemptPay);
        add(y.regular, PayCell::Regular);
        add(y.overtime, PayCell::Overtime);
        add(y.commission, PayCell::Commission);
        add(y.bonus, PayCell::Bonus);
        add(y.otherPay1, PayCell::OtherPay1);
        add(y.otherPay2, PayCell::OtherPay2);
    }
    return y;
}
} // namespace

YearToDate yearToDate(const QVector<QStringList>& rows, const QString& employee, const QDate& payDate) {
    return sumYear(rows, employee, payDate, nullptr);
}

YearToDate earlierPay(const QVector<QStringList>& rows, const QString& employee, const QDate& payDate,
                      const QString& ref) {
    // The pointer to `ref` is used only during this call, so sumYear keeps nothing of the caller's
    // string.
    return sumYear(rows, employee, payDate, &ref);
}

YearToDate yearToDate(const QVector<ListRow>& rows, const QString& employee, const QDate& payDate) {
    return sumYear(rows, employee, payDate, nullptr);
}

YearToDate earlierPay(const QVector<ListRow>& rows, const QString& employee, const QDate& payDate,
                      const QString& ref) {
    return sumYear(rows, employee, payDate, &ref);
}

bool isPaycheckAmount(const QStringList& cells) {
    // Rounding comes before the comparisons, so a net of 0.004 becomes 0.00 and is no paycheck
    // amount.
    const Money net = readAmount(cells.value(PayCell::Net)).rounded(2);
    return net.isValid() && net > Money() && net <= LargestCheckAmount;
}

PaycheckAdvice paycheckAdvice(const QStringList& c, const YearToDate& y, const PaycheckSettings& s) {
    const auto cell = [&c](int i) { return c.value(i); };
    const auto value = [&c](int i) { return readAmount(c.value(i)); };

    PaycheckAdvice a;
    a.theDate = cell(PayCell::TransDate);
    a.payee = cell(PayCell::Employee);
    a.amount = cell(PayCell::Net);
    a.spelledout = spellitout(a.amount);

    a.employer = lines({QStringLiteral("Employer ID#: ") + field(s.payPrefs, 10),
                        QStringLiteral("Employee Payroll Advice")});
    a.dates =
        lines({cell(PayCell::TransDate), QStringLiteral("Pay period ended:  ") + cell(PayCell::PayEnd)});
    a.employee = QStringLiteral("Employee Name:  ") + cell(PayCell::Employee);
    // Only the last four characters of the number are printed; without an employee record the
    // whole line is empty.
    a.empSSN = s.ssn ? QStringLiteral("SSN#:  ###-##-") + s.ssn->right(4) : QString();

    // Rates: a paycheck without regular hours has no hourly rate to show.
    // Both rates are worked from the regular pay and hours exactly, each rounded once.
    const ExactAmount hours = ExactAmount::fromText(cell(PayCell::RegHours));
    QString regularRate, otRate;
    // The test also guards the division below: with zero hours both rates stay empty strings, yet
    // keep their lines in the rates column.
    if (hours > ExactAmount()) {
        const ExactAmount rate = ExactAmount(value(PayCell::Regular)).dividedByExact(hours);
        regularRate = formatMask(rate.toCents(), RateMask);
        // The overtime rate starts from the exact quotient, not from the regular rate as printed.
        // For 100.00 over 3 hours the stub shows 33.33, but overtimeRate receives the unrounded
        // rate, so no cent rounding is carried into it.
        otRate = formatMask(overtimeRate(rate, field(s.payPrefs, PayrollPrefs::OTrate)), RateMask);
    }
    const QString commissionRate = formatMask(readNumber(field(s.payPrefs, 2)), u"#0.0##") + u'%';

    const QString totalPay =
        amountText(value(PayCell::Regular) + value(PayCell::Overtime) + value(PayCell::Commission) +
                   value(PayCell::Bonus) + value(PayCell::OtherPay1) + value(PayCell::OtherPay2));
    const QString taxablePay = amountText(value(PayCell::Gross));
    const QString totalDeductions =
        amountText(value(PayCell::Federal) + value(PayCell::FICA) + value(PayCell::State) +
                   value(PayCell::Benefits) + value(PayCell::Advances));
    // Subtracts the deductions as printed, already rounded to the cent, so the figure agrees with
    // the total shown above it. The year-to-date net below is worked the same way.
    const Money netBeforeEIC = value(PayCell::Gross) - readAmount(totalDeductions);
    const QString ytdTotalPay =
        amountText(y.regular + y.overtime + y.commission + y.bonus + y.otherPay1 + y.otherPay2);
    // The year's taxable pay is its total pay less the exempt pay, while the current column takes
    // its own from the Gross cell.
    const QString ytdTaxablePay = amountText(readAmount(ytdTotalPay) - y.exemptPay);
    const QString ytdDeductions = amountText(y.federal + y.fica + y.state + y.benefits + y.advances);
    const Money ytdNetBeforeEIC = y.gross - readAmount(ytdDeductions);

    const auto caption = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("Other Pay") : text;
    };
    // Ten lines, heading included, matching currentE and ytdE line for line; a line added to or
    // dropped from one column must change in the others too. The commission stands on the "Sales"
    // line.
    a.earnings = lines({QStringLiteral("Earnings"), QStringLiteral("Regular"), QStringLiteral("Overtime"),
                        QStringLiteral("Sales"), QStringLiteral("Bonus"), caption(cell(PayCell::Other1)),
                        caption(cell(PayCell::Other2)), QStringLiteral("Total Pay"),
                        QStringLiteral("Elected Pre-Tax Deductions"), QStringLiteral("Taxable Pay")});
    // Four lines that face the first four captions: the sales figure takes the hours' place on the
    // "Sales" line, and the commission percentage stands beside it in the rates.
    a.hrs =
        lines({QStringLiteral("Hrs"), cell(PayCell::RegHours), cell(PayCell::OTHours), cell(PayCell::Sales)});
    a.rates = lines({QStringLiteral("Rates"), regularRate, otRate, commissionRate});
    a.currentE = lines({QStringLiteral("Current"), cell(PayCell::Regular), cell(PayCell::Overtime),
                        cell(PayCell::Commission), cell(PayCell::Bonus), cell(PayCell::OtherPay1),
                        cell(PayCell::OtherPay2), totalPay, cell(PayCell::ExemptPay), taxablePay});
    a.ytdE = lines({QStringLiteral("Year To Date"), amountText(y.regular), amountText(y.overtime),
                    amountText(y.commission), amountText(y.bonus), amountText(y.otherPay1),
                    amountText(y.otherPay2), ytdTotalPay, amountText(y.exemptPay), ytdTaxablePay});

    // Six lines here and in the two columns below. The last two captions come from the settings
    // and must stay in the order benefits, advances to face their amounts.
    a.deductions =
        lines({QStringLiteral("Deductions"), QStringLiteral("Federal W/H"), QStringLiteral("FICA/Medicare"),
               QStringLiteral("State W/H"), s.benefitsCaption, s.advancesCaption});
    a.currentD = lines({QStringLiteral("Current"), cell(PayCell::Federal), cell(PayCell::FICA),
                        cell(PayCell::State), cell(PayCell::Benefits), cell(PayCell::Advances)});
    a.ytdD = lines({QStringLiteral("Year To Date"), amountText(y.federal), amountText(y.fica),
                    amountText(y.state), amountText(y.benefits), amountText(y.advances)});

    // Five lines that read downwards as a sum: gross, less deductions, net before the credit, the
    // credit, net. The last is the stored Net cell, not worked out here.
    a.currentNet = lines({cell(PayCell::Gross), totalDeductions, amountText(netBeforeEIC), cell(PayCell::EIC),
                          cell(PayCell::Net)});
    a.ytdNet = lines({amountText(y.gross), ytdDeductions, amountText(ytdNetBeforeEIC), amountText(y.eic),
                      amountText(y.net)});
    return a;
}
