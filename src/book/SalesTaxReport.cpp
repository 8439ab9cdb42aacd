#include "book/SalesTaxReport.h"

#include "book/DateText.h"
#include "book/Journal.h"
#include "book/Text.h"

#include <algorithm>

namespace {

QDate dateOf(qint64 julianDay) {
    return QDate::fromJulianDay(julianDay);
}

QStringList cells(const QString& c0 = {}, const QString& c1 = {}, const QString& c2 = {},
                  const QString& c3 = {}, const QString& c4 = {}) {
    return {c0, c1, c2, c3, c4};
}

// How the two sections differ.
struct Section {
    QString heading;  // above the column headings, with detail
    QString subtotal; // before a description
    QString total;    // before the period's words
    bool blankRowsAbove;
    // A detail row shows the line's Taxable and Debit cells as the journal holds them.
    bool amountsAsHeld;
    // With lines but none in the period, one subtotal of nothing still closes the section.
    bool emptySubtotal;
};

const Section SalesSection{QStringLiteral("Tax Collected On Sales:"),
                           QStringLiteral("Sales for "),
                           QStringLiteral("Total Taxable Sales & Tax for "),
                           false,
                           false,
                           true};
const Section PurchasesSection{QStringLiteral("Tax Paid On Purchases:"),
                               QStringLiteral("Purchases for "),
                               QStringLiteral("Total Taxable Purchases & Tax for "),
                               true,
                               true,
                               false};

class ReportWriter {
  public:
    ReportWriter(const SalesTaxPeriod& period, bool detail, const QString& currency)
        : m_period(period), m_detail(detail), m_currency(currency) {}

    QString amount(Money m) const { return m_currency + formatMask(m, Mask::Statement); }

    // The lines of one side, in period, grouped by description; nothing at all when the
    // side has no line in the report's scope.
    void section(QList<QStringList>& rows, const std::vector<TaxLine>& lines, const Section& s,
                 SalesTaxSums& sums) const {
        if (lines.empty()) return;
        if (m_detail) {
            if (s.blankRowsAbove) rows << cells() << cells();
            rows << cells({}, s.heading);
            rows << cells(QStringLiteral("Date"), QStringLiteral("Transaction"), QStringLiteral("Reference"),
                          QStringLiteral("Amount"), QStringLiteral("Tax"));
        }
        // The lines of one description stand together, in date order; the sort moves
        // pointers, not lines.
        std::vector<const TaxLine*> order;
        for (const TaxLine& line : lines)
            if (line.inPeriod) order.push_back(&line);
        std::stable_sort(order.begin(), order.end(), [](const TaxLine* a, const TaxLine* b) {
            if (const int c = textCompare(a->description, b->description); c != 0) return c < 0;
            if (const int c = textCompare(a->secondsKey, b->secondsKey); c != 0) return c < 0;
            return textLess(a->ref, b->ref);
        });

        bool open = false;
        QString name;
        Money groupTaxable, groupTax;
        auto closeGroup = [&] {
            rows << cells({}, s.subtotal + name, {}, amount(groupTaxable), amount(groupTax));
            if (m_detail) rows << cells();
            groupTaxable = groupTax = Money();
        };
        for (const TaxLine* line : order) {
            // An empty description is a group like any other, so its amounts never join
            // the next description's subtotal.
            if (open && !textEq(name, line->description)) closeGroup();
            open = true;
            name = line->description;
            if (m_detail)
                rows << (s.amountsAsHeld && !line->reversed
                             ? cells(line->date, line->description, line->ref, line->taxableText,
                                     line->taxText)
                             : cells(line->date, line->description, line->ref, amount(line->taxable),
                                     amount(line->tax)));
            groupTaxable += line->taxable;
            groupTax += line->tax;
            sums.taxable += line->taxable;
            sums.tax += line->tax;
            const std::size_t place = std::size_t((dateOf(line->day).month() - 1) % 3);
            sums.monthTaxable[place] += line->taxable;
            sums.monthTax[place] += line->tax;
        }
        if (open || s.emptySubtotal) closeGroup();
        if (m_detail)
            rows << cells({}, s.total + m_period.words(), {}, amount(sums.taxable), amount(sums.tax));
    }

    // The summary above the sections: a quarter's months, the totals and the net, then
    // two blank rows.
    QList<QStringList> summary(const SalesTaxReport& r, bool withPurchases) const {
        const QStringList months = m_period.quarterMonthNames();
        QList<QStringList> rows;
        auto monthRows = [&](const SalesTaxSums& sums) {
            for (qsizetype i = 0; i < months.size(); ++i)
                rows << cells({}, {}, months.at(i), amount(sums.monthTaxable.at(std::size_t(i))),
                              amount(sums.monthTax.at(std::size_t(i))));
        };
        if (months.isEmpty()) rows << cells();
        monthRows(r.sales);
        rows << cells({}, QStringLiteral("Total Sales:"), {}, amount(r.sales.taxable), amount(r.sales.tax));
        if (withPurchases) {
            if (!months.isEmpty()) rows << cells();
            monthRows(r.purchases);
            rows << cells({}, QStringLiteral("Total Purchases:"), {}, amount(r.purchases.taxable),
                          amount(r.purchases.tax));
            rows << cells();
            rows << cells({}, QStringLiteral("Net Transactions and Tax:"), {},
                          amount(r.sales.taxable - r.purchases.taxable),
                          amount(r.sales.tax - r.purchases.tax));
        }
        rows << cells() << cells();
        return rows;
    }

  private:
    const SalesTaxPeriod& m_period;
    bool m_detail;
    QString m_currency;
};

} // namespace

// ------------------------------------------------------------------ the period

SalesTaxPeriod SalesTaxPeriod::fromWord(const QString& timePeriod, int year, const QString& startText,
                                        const QString& endText) {
    SalesTaxPeriod p;
    p.year = year;
    for (int m = 1; m <= 12; ++m)
        if (textEq(timePeriod, monthWords().at(m - 1))) {
            p.kind = Kind::Month;
            p.month = m;
            p.label = monthNames().at(m - 1);
            return p;
        }
    for (int q = 1; q <= 4; ++q)
        if (textEq(timePeriod, QStringLiteral("Qtr %1").arg(q))) {
            p.kind = Kind::Quarter;
            p.quarter = q;
            p.label = QStringLiteral("Quarter %1").arg(q);
            return p;
        }
    if (textEq(timePeriod, u"All")) return p;
    if (textEq(timePeriod, u"Dates")) {
        p.kind = Kind::Range;
        p.start = parseDate(startText);
        p.end = parseDate(endText);
        p.label = QStringLiteral("Transactions between ") + startText + QStringLiteral(" and ") + endText;
        return p;
    }
    // A word that names no period: a month that holds no day.
    p.kind = Kind::Month;
    return p;
}

bool SalesTaxPeriod::inScope(qint64 julianDay) const {
    if (kind == Kind::Range)
        return start.isValid() && end.isValid() && julianDay >= start.toJulianDay() &&
               julianDay <= end.toJulianDay();
    return dateOf(julianDay).year() == year;
}

bool SalesTaxPeriod::contains(qint64 julianDay) const {
    if (!inScope(julianDay)) return false;
    const int m = dateOf(julianDay).month();
    switch (kind) {
    case Kind::Month:
        return m == month;
    case Kind::Quarter:
        return (m - 1) / 3 + 1 == quarter;
    default:
        return true;
    }
}

QString SalesTaxPeriod::title() const {
    if (kind == Kind::Year) return QStringLiteral("Sales Tax Report: Year to Date ") + QString::number(year);
    if (kind == Kind::Range) return QStringLiteral("Sales Tax Report:  ") + label;
    return QStringLiteral("Sales Tax Report:  ") + label + u' ' + QString::number(year);
}

QString SalesTaxPeriod::words() const {
    if (kind == Kind::Year) return QStringLiteral("Year to Date ") + QString::number(year);
    return label;
}

QStringList SalesTaxPeriod::quarterMonthNames() const {
    if (kind != Kind::Quarter || quarter < 1 || quarter > 4) return {};
    return monthNames().mid((quarter - 1) * 3, 3);
}

// ------------------------------------------------------------------ the lines

namespace {
// The block a tax row belongs to. A row of a sales journal (Sales, Retail) is a sale,
// and one of the Purchases journal a purchase, on whichever side it stands: a return is
// a sale or a purchase with a negative amount, its tax refunded. A row of any other
// journal goes by its side: a credit with no debit is tax collected, anything else tax
// paid.
enum class TaxSide { Collected, Paid };

TaxSide sideOf(const QString& journal, const TypedRow& row) {
    if (textEq(journal, u"Sales") || textEq(journal, u"Retail")) return TaxSide::Collected;
    if (textEq(journal, u"Purchases")) return TaxSide::Paid;
    return row.amountEmpty(JournalCells::Debit) ? TaxSide::Collected : TaxSide::Paid;
}
} // namespace

TaxLines salesTaxLines(const SalesTaxJournals& journals, const QString& taxAccount,
                       const SalesTaxPeriod& period, const RowProgress& progress) {
    TaxLines lines;
    eachDatedRow(journals, progress, [&](const Journal& journal, const TypedRow& row, qint64 day) {
        if (!textEq(row.account, taxAccount) || !period.inScope(day)) return;
        const bool collected = sideOf(journal.name(), row) == TaxSide::Collected;
        // The tax on its block's own side (a credit collected, a debit paid), less
        // any on the other: a returned sale's refunded tax lowers the tax collected.
        const int own = collected ? JournalCells::Credit : JournalCells::Debit;
        const int other = collected ? JournalCells::Debit : JournalCells::Credit;
        TaxLine line;
        line.description = row.description;
        line.secondsKey = row.text(JournalCells::Seconds);
        line.ref = row.ref;
        line.date = row.text(JournalCells::Date);
        line.day = day;
        line.taxableText = row.text(JournalCells::Taxable);
        line.taxable = readAmount(line.taxableText);
        line.tax = row.amount(own) - row.amount(other);
        // A row on the other side (a return) is listed through the amount mask, as
        // its figures are counted, never as its cells hold them.
        line.reversed = row.amountEmpty(own) && !row.amountEmpty(other);
        line.taxText = row.text(line.reversed ? other : own);
        line.inPeriod = period.contains(day);
        (collected ? lines.collected : lines.paid).push_back(std::move(line));
    });
    return lines;
}

// ------------------------------------------------------------------ the report

SalesTaxReport salesTaxReport(const TaxLines& lines, const SalesTaxPeriod& period, bool detail,
                              const QString& currency) {
    SalesTaxReport report;
    report.title = period.title();
    const ReportWriter writer(period, detail, currency);
    QList<QStringList> body{cells()};
    writer.section(body, lines.collected, SalesSection, report.sales);
    writer.section(body, lines.paid, PurchasesSection, report.purchases);
    report.rows = writer.summary(report, !lines.paid.empty());
    report.rows += body;
    return report;
}

SalesTaxReport salesTaxReport(const SalesTaxJournals& journals, const QString& taxAccount,
                              const SalesTaxPeriod& period, bool detail, const QString& currency,
                              const RowProgress& progress) {
    return salesTaxReport(salesTaxLines(journals, taxAccount, period, progress), period, detail, currency);
}
