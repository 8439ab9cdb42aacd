#include "book/QuarterlyPayroll.h"

#include "book/DateText.h"
#include "book/ExactAmount.h"
#include "book/FamilyMark.h"
#include "book/FicaSplit.h"
#include "book/Journal.h"
#include "book/PaycheckAdvice.h"
#include "book/PayrollPrefs.h"
#include "book/PayrollPrintouts.h"
#include "book/PrintedPage.h"
#include "book/Text.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {
constexpr QStringView WideMask = u"##########0.00";
constexpr QStringView RateMask = u"#0.000";
constexpr QStringView CreditMask = u"##########0.00;(##########0.00)";
constexpr QStringView JournalCellMask = u"###########0.00";

// The month of the quarter (0 to 2) a month of the year falls in; -1 outside the quarter.
int monthOfQuarter(int month, int quarter) {
    const int m = month - (quarter - 1) * 3 - 1;
    return m >= 0 && m < 3 ? m : -1;
}

// The year and month of a paycheck's date; false when the date does not read.
bool paidIn(const QString& dateText, int* year, int* month) {
    const QDate date = parseDate(dateText);
    if (!date.isValid()) return false;
    date.getDate(year, month, nullptr);
    return true;
}

// A name of nothing but blanks is no name.
bool isBlank(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// What one employee's paychecks of the year up to the quarter's end add up to.
struct WageSums {
    int row = -1; // the employee's row of the report; -1 until a paycheck of the quarter
    Money ficaYearToDate, unempYearToDate;
    std::array<Money, 3> ficaMonth{}, unempMonth{};
};

// The quarter's wages taxable against an annual wage base: of the wages that carry the
// tax, those earned before the year's wages passed the base; never below zero.
Money taxableAgainstBase(Money quarterWages, Money yearToDate, Money base) {
    const Money excess = std::max(Money(), yearToDate - base);
    return std::max(Money(), quarterWages - excess);
}

Money prefAmount(const PayrollPrefs& prefs, int field) {
    return readAmount(prefs.field(field));
}

// A percent field exactly as typed: a rate rounded before it multiplies puts the tax
// wrong (3.822 % of 5,000.00 is 191.10, at 3.82 % 191.00).
ExactAmount exactPercent(const PayrollPrefs& prefs, int field) {
    return ExactAmount::fromText(prefs.field(field));
}

// A rate in percent as the report shows it, a fraction: 12.4 shows 0.124.
QString rateText(const ExactAmount& percent) {
    return formatMask(percent.dividedBy(100).rounded(3), RateMask);
}

QStringList summaryLine(const QString& label, const QString& amount = {}, const QString& wages = {},
                        const QString& rate = {}) {
    return {label, wages, rate, amount, QString()};
}

// A cell of a payroll row, read in place: the report passes over every paycheck, so it
// copies only the texts it keeps.
const QString& payCell(const QStringList& cells, int cell) {
    static const QString none;
    return cell < cells.size() ? cells.at(cell) : none;
}

// Calls `each` with the cells of every payroll row in order. The rows' texts lie scattered
// in memory and the reports read only a few cells of each, so waiting for memory would
// take most of the time: the cells of the rows a little ahead are fetched meanwhile.
template <class Each> void eachPayRow(const QVector<ListRow>& rows, Each each) {
    constexpr qsizetype Ahead = 16;
    const qsizetype n = rows.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i + Ahead < n) __builtin_prefetch(rows[i + Ahead].cells.constData());
        if (i + Ahead / 2 < n) {
            const QStringList& next = rows[i + Ahead / 2].cells;
            if (!next.isEmpty()) __builtin_prefetch(next.constData()->constData());
        }
        each(rows[i].cells);
    }
}

double step(double y, double h) {
    return double(int(y + h));
}
} // namespace

// ------------------------------------------------------------------ the quarterly report

Money QuarterlyPayroll::ficaTax() const {
    return ExactAmount::percentOf(ficaTaxable, ficaPercent).toCents();
}

Money QuarterlyPayroll::medicareTax() const {
    return ExactAmount::percentOf(medicareWages, medicarePercent).toCents();
}

Money QuarterlyPayroll::futaTax() const {
    return ExactAmount(futaTaxable).timesPercent(futaPercent).toCents();
}

Money QuarterlyPayroll::sutaTax() const {
    return ExactAmount(sutaTaxable).timesPercent(sutaPercent).toCents();
}

Money QuarterlyPayroll::monthFederal(int month) const {
    if (month < 0 || month > 2) return {};
    return (ExactAmount(monthWithheld[std::size_t(month)]) + monthFicaTaxes[std::size_t(month)]).toCents();
}

QString QuarterlyPayroll::title() const {
    return QStringLiteral("Payroll Quarterly Report for Quarter ") + QString::number(quarter);
}

QString QuarterlyPayroll::name() const {
    return QStringLiteral("Quarterly-Qtr") + QString::number(quarter);
}

QVector<QStringList> QuarterlyPayroll::rows() const {
    const auto pay = [](Money m) { return formatMask(m, Mask::Payroll); };
    const auto wide = [](Money m) { return formatMask(m, WideMask); };
    QVector<QStringList> out;
    out.reserve(employees.size() + 26);
    out.append(summaryLine(QString()));
    for (const QuarterEmployee& e : employees)
        out.append({e.name, e.ssn, pay(e.hours), pay(e.wages), QString()});

    out.append(summaryLine(QString()));
    // The summary lines put wages, rate and amount where the employee rows have SSN,
    // hours and wages: they carry headings of their own.
    out.append(summaryLine(QuarterTotalsLabel.toString(), QStringLiteral("Amount"),
                           QStringLiteral("Taxable Wages"), QStringLiteral("Rate")));
    out.append(summaryLine(QStringLiteral("Total Wages"), wide(wages)));
    out.append(summaryLine(QStringLiteral("Federal Income Tax Withheld"), wide(federal)));
    out.append(summaryLine(QStringLiteral("FICA Wages and Tax"), pay(ficaTax()), pay(ficaTaxable),
                           rateText(ficaPercent)));
    out.append(summaryLine(QStringLiteral("Medicare Wages and Tax"), pay(medicareTax()), pay(medicareWages),
                           rateText(medicarePercent)));
    out.append(summaryLine(QStringLiteral("Total FICA and Medicare Taxes"), wide(ficaMedicareTax())));
    out.append(summaryLine(QStringLiteral("Total Taxes"), wide(totalTaxes())));
    out.append(summaryLine(QStringLiteral("Advanced Earned Income Credit"), formatMask(-eic, CreditMask)));
    out.append(summaryLine(QString()));
    out.append(summaryLine(QStringLiteral("Total Federal Tax Liability"), wide(federalLiability())));
    out.append(summaryLine(QString()));

    out.append(summaryLine(QStringLiteral("First Month's Federal Liability"), pay(monthFederal(0))));
    out.append(summaryLine(QStringLiteral("Second Month's Federal Liability"), pay(monthFederal(1))));
    out.append(summaryLine(QStringLiteral("Third Month's Federal Liability"), pay(monthFederal(2))));
    out.append(summaryLine(QString()));
    out.append(summaryLine(QStringLiteral("Total Federal Liability for the Quarter"),
                           pay(quarterFederalLiability())));
    out.append(summaryLine(QString()));
    out.append(summaryLine(QStringLiteral("First Month's State/Local Liability"), wide(monthState[0])));
    out.append(summaryLine(QStringLiteral("Second Month's State/Local Liability"), wide(monthState[1])));
    out.append(summaryLine(QStringLiteral("Third Month's State/Local Liability"), wide(monthState[2])));
    out.append(summaryLine(QString()));
    out.append(summaryLine(QStringLiteral("State Income Tax Withheld"), wide(state)));
    out.append(summaryLine(QString()));
    out.append(summaryLine(QStringLiteral("SUTA Wages and Tax"), pay(sutaTax()), pay(sutaTaxable),
                           rateText(sutaPercent)));
    out.append(summaryLine(QStringLiteral("FUTA Wages and Tax"), pay(futaTax()), pay(futaTaxable),
                           rateText(futaPercent)));
    return out;
}

QuarterlyPayroll quarterlyPayroll(const ListModel& payJnl, const ListModel& employees,
                                  const QString& payPrefs, int quarter, int year) {
    QuarterlyPayroll q;
    q.quarter = quarter;
    q.year = year;
    // A ten-field record of an older book reads its employee rate as the employer rate.
    const PayrollPrefs prefs = PayrollPrefs::read(payPrefs);
    q.ficaPercent = prefAmount(prefs, PayrollPrefs::FICArate) + prefAmount(prefs, PayrollPrefs::eFICArate);
    q.medicarePercent = prefAmount(prefs, PayrollPrefs::MedRate) * 2;
    q.futaPercent = exactPercent(prefs, PayrollPrefs::FUTArate);
    q.sutaPercent = exactPercent(prefs, PayrollPrefs::SUTArate);
    const Money ficaBase = readAmount(prefs.field(PayrollPrefs::FICAbase));
    const Money futaBase = readAmount(prefs.field(PayrollPrefs::FUTAbase));
    const Money sutaBase = readAmount(prefs.field(PayrollPrefs::SUTAbase));
    if (quarter < 1 || quarter > 4) return q;
    const int lastMonth = quarter * 3;

    // The first employee record of each name gives the SSN.
    QHash<QString, QString> ssns;
    ssns.reserve(employees.rowCount());
    for (int r = 0; r < employees.rowCount(); ++r) {
        const QString name = employees.cell(r, 0);
        if (isBlank(name)) continue;
        const QString key = name.toCaseFolded();
        if (!ssns.contains(key)) ssns.insert(key, employees.cell(r, 4));
    }

    // One pass: each paycheck of the year up to the quarter's end into its employee's sums.
    QHash<QString, int> byName;
    std::vector<WageSums> sums;
    const QVector<ListRow> rows = payJnl.rows();
    eachPayRow(rows, [&](const QStringList& cells) {
        int paidYear = 0, paidMonth = 0;
        if (!paidIn(payCell(cells, PayCell::TransDate), &paidYear, &paidMonth)) return;
        if (paidYear != year || paidMonth > lastMonth) return;
        const QString& name = payCell(cells, PayCell::Employee);
        const bool named = !isBlank(name);
        const QString key = named ? name.toCaseFolded() : QString();
        auto at = byName.find(key);
        if (at == byName.end()) {
            at = byName.insert(key, int(sums.size()));
            sums.emplace_back();
        }
        WageSums& s = sums[std::size_t(*at)];
        const int month = monthOfQuarter(paidMonth, quarter);
        const Money gross = readAmount(payCell(cells, PayCell::Gross));
        const FamilyTaxes taxes = familyTaxes(payCell(cells, PayCell::FamExempt));
        if (taxes.fica) {
            s.ficaYearToDate += gross;
            if (month >= 0) s.ficaMonth[std::size_t(month)] += gross;
        }
        if (taxes.futaSuta) {
            s.unempYearToDate += gross;
            if (month >= 0) s.unempMonth[std::size_t(month)] += gross;
        }
        if (month < 0) return;

        const Money federal = readAmount(payCell(cells, PayCell::Federal));
        const Money state = readAmount(payCell(cells, PayCell::State));
        const Money eic = readAmount(payCell(cells, PayCell::EIC));
        q.wages += gross;
        q.federal += federal;
        q.state += state;
        q.eic += eic;
        q.monthWithheld[std::size_t(month)] += federal - eic;
        q.monthState[std::size_t(month)] += state;

        if (s.row < 0) {
            s.row = int(q.employees.size());
            QuarterEmployee e;
            e.name = named ? name : NoEmployeeName.toString();
            if (named) e.ssn = ssns.value(key);
            q.employees.append(e);
        }
        QuarterEmployee& e = q.employees[s.row];
        e.hours +=
            readAmount(payCell(cells, PayCell::RegHours)) + readAmount(payCell(cells, PayCell::OTHours));
        e.wages += gross;
    });

    // Each employee of the quarter against the wage bases, and the social security and
    // Medicare taxes of both sides into the month the wages were paid in.
    for (const WageSums& s : sums) {
        if (s.row < 0) continue;
        QuarterEmployee& e = q.employees[s.row];
        const Money ficaQuarter = s.ficaMonth[0] + s.ficaMonth[1] + s.ficaMonth[2];
        const Money unempQuarter = s.unempMonth[0] + s.unempMonth[1] + s.unempMonth[2];
        e.ficaTaxable = taxableAgainstBase(ficaQuarter, s.ficaYearToDate, ficaBase);
        e.futaTaxable = taxableAgainstBase(unempQuarter, s.unempYearToDate, futaBase);
        e.sutaTaxable = taxableAgainstBase(unempQuarter, s.unempYearToDate, sutaBase);
        q.ficaTaxable += e.ficaTaxable;
        q.futaTaxable += e.futaTaxable;
        q.sutaTaxable += e.sutaTaxable;
        q.medicareWages += ficaQuarter;

        Money remainder = e.ficaTaxable;
        for (std::size_t m = 0; m < 3; ++m) {
            q.monthFicaTaxes[m] += ExactAmount::percentOf(s.ficaMonth[m], q.medicarePercent);
            const Money part = std::min(s.ficaMonth[m], remainder);
            remainder -= part;
            q.monthFicaTaxes[m] += ExactAmount::percentOf(part, q.ficaPercent);
        }
    }
    return q;
}

// ------------------------------------------------------------------ the quarter journal

PayJournalReport quarterJournalReport(const ListModel& payJnl, const QString& payPrefs,
                                      const QString& quarter, int year) {
    PayJournalReport report;
    int chosen = 0;
    for (int n = 1; n <= 4; ++n)
        if (textEq(quarter, QStringLiteral("Qtr %1").arg(n))) chosen = n;
    if (chosen > 0) report.title = QStringLiteral("Payroll Journal Report - Quarter %1").arg(chosen);
    report.name = QStringLiteral("Payroll-") + quarter;

    const Money medicareRate = readAmount(PayrollPrefs::read(payPrefs).field(PayrollPrefs::MedRate));
    // The totals of columns 3 to 12, summed from the amounts the rows show.
    constexpr int FirstAmount = 3, Columns = 13;
    std::array<Money, Columns - FirstAmount> totals{};
    const QVector<ListRow> rows = payJnl.rows();
    if (chosen > 0)
        eachPayRow(rows, [&](const QStringList& p) {
            int paidYear = 0, paidMonth = 0;
            if (!paidIn(payCell(p, PayCell::TransDate), &paidYear, &paidMonth)) return;
            if (paidYear != year || monthOfQuarter(paidMonth, chosen) < 0) return;
            QStringList cells{payCell(p, PayCell::TransDate), payCell(p, PayCell::Employee),
                              payCell(p, PayCell::Ref), payCell(p, PayCell::Gross),
                              payCell(p, PayCell::Federal)};
            if (familyTaxes(payCell(p, PayCell::FamExempt)).fica) {
                const FicaParts parts = splitFica(readAmount(payCell(p, PayCell::FICA)),
                                                  readAmount(payCell(p, PayCell::Gross)), medicareRate);
                cells << formatMask(parts.socialSecurity, JournalCellMask)
                      << formatMask(parts.medicare, JournalCellMask);
            } else {
                cells << QStringLiteral("0.00") << QStringLiteral("0.00");
            }
            cells << payCell(p, PayCell::State) << payCell(p, PayCell::Benefits)
                  << payCell(p, PayCell::Advances) << payCell(p, PayCell::EIC) << payCell(p, PayCell::Net)
                  << payCell(p, PayCell::ExemptPay);
            for (int c = FirstAmount; c < Columns; ++c)
                totals[std::size_t(c - FirstAmount)] += readAmount(cells.at(c));
            report.rows.append(cells);
        });
    QStringList totalsRow(Columns);
    for (int c = FirstAmount; c < Columns; ++c)
        totalsRow[c] = formatMask(totals[std::size_t(c - FirstAmount)], JournalCellMask);
    report.rows.append(totalsRow);
    return report;
}

// ------------------------------------------------------------------ the printout

bool isSpacedQuarterlyLabel(const QString& label) {
    static const QStringList spaced{
        QStringLiteral("Total Wages"),
        QStringLiteral("Federal Income Tax Withheld"),
        QStringLiteral("Total FICA and Medicare Taxes"),
        QStringLiteral("Total Federal Tax Liability"),
        QStringLiteral("Total Federal Liability for the Quarter"),
        QStringLiteral("State Income Tax Withheld"),
    };
    return std::any_of(spaced.begin(), spaced.end(), [&](const QString& s) { return textEq(s, label); });
}

int drawQuarterlyReport(PrintedPage& page, double h, const PageFrame& frame, const QString& company,
                        const QString& title, const QVector<QStringList>& rows) {
    constexpr double RuleEnd = 540;
    constexpr double Gap = 6;
    const double left = int(frame.pageLeft) + 36;
    const double top = int(frame.pageTop) + 36;
    const double bottom = int(frame.height - h);
    const double room = textsRightEdge(frame, std::max(RuleEnd, frame.width)) - left;

    // Right-aligned texts in a chain: each ends `gap` after where the one before it ends.
    // Returns where the first non-empty one starts (the room of the text left of them);
    // drawn only when `draw`.
    const auto chain = [&](double y, double firstEdge, const QList<double>& gaps, const QStringList& texts,
                           bool draw = true) {
        double edge = firstEdge;
        double start = -1;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (i > 0) edge += gaps.at(i - 1);
            const double x = int(edge - page.width(texts.at(i)));
            if (!texts.at(i).isEmpty()) {
                if (draw) page.text(x, y, texts.at(i));
                if (start < 0) start = x;
            }
            edge = x + page.width(texts.at(i));
        }
        return start;
    };
    int pages = 1;
    bool ruled = false;
    // A page's column headings: the employees', or once the summary lines have begun,
    // theirs.
    QStringList headings{QStringLiteral("Employee"), QStringLiteral("SSN"), QStringLiteral("Hours"),
                         QStringLiteral("Earnings")};
    const auto heading = [&] {
        // A long company name or title goes on over further lines, whole.
        double y = step(top, h);
        y += double(page.fitLines(left, y, company, room, h) - 1) * h;
        y = step(y, h);
        y += double(page.fitLines(left, y, title, room, h) - 1) * h;
        y += 3;
        page.line(left, y, RuleEnd, y);
        y = step(step(y, h), h);
        page.text(left, y, headings.at(0));
        // Each heading ends where its column's figures end.
        chain(y, left + 320, {80, 80}, headings.mid(1, 3));
        page.pageNumber(RuleEnd, frame.height, pages);
        ruled = false;
        return y;
    };
    double y = heading();
    for (const QStringList& row : rows) {
        if (row.value(0).isEmpty()) {
            // Two rules never meet: a page's first rule already stands under its headings.
            if (ruled) continue;
            y += 3;
            page.line(left, y, RuleEnd, y);
            ruled = true;
            continue;
        }
        // A name longer than its room goes on over further lines of its row, whole.
        const QStringList figures{row.value(1), row.value(2), row.value(3)};
        const double start = chain(0, left + 320, {80, 80}, figures, false);
        const double nameRoom = (start < 0 ? left + room : start) - Gap - left;
        const double more = double(page.linesFor(row.value(0), nameRoom) - 1) * h;
        y = step(y, h);
        if (y + more >= bottom) {
            page.newPage();
            ++pages;
            y = heading() + 3;
            page.line(left, y, RuleEnd, y);
            ruled = true;
            y = step(y, h);
        }
        ruled = false;
        chain(y, left + 320, {80, 80}, figures);
        page.fitLines(left, y, row.value(0), nameRoom, h);
        y += more;
        if (row.value(0) == QuarterTotalsLabel) {
            // The summary lines' headings: ruled off as the page's are, and repeated at
            // the top of every page the summary lines go on to.
            headings = row.mid(0, 4);
            y += 3;
            page.line(left, y, RuleEnd, y);
            ruled = true;
            continue;
        }
        if (isSpacedQuarterlyLabel(row.value(0))) y = step(y, h);
    }
    return pages;
}
