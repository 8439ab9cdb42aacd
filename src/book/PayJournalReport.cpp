#include "book/PayJournalReport.h"

#include "book/DateText.h"
#include "book/FamilyMark.h"
#include "book/FicaSplit.h"
#include "book/Journal.h"
#include "book/Money.h"
#include "book/PaycheckAdvice.h"
#include "book/PayrollPrefs.h"
#include "book/QuarterlyPayroll.h"
#include "book/Text.h"

#include <QDate>
#include <QHash>
#include <algorithm>

QStringList payJournalHeadings() {
    return {QStringLiteral("Date"),     QStringLiteral("Name"),    QStringLiteral("Ref"),
            QStringLiteral("Gross"),    QStringLiteral("Federal"), QStringLiteral("FICA"),
            QStringLiteral("Medicare"), QStringLiteral("State"),   QStringLiteral("Benefits"),
            QStringLiteral("Advances"), QStringLiteral("EIC"),     QStringLiteral("Net"),
            QStringLiteral("NonTax")};
}

namespace {

// An amount as the mask "###########0.00" writes it (rounded half away from zero, "-"
// before a negative one), without reading the mask again for every cell of a long report.
QString amountText(Money m) {
    if (!m.isValid()) return formatMask(m, u"###########0.00");
    const qint64 cents = m.rounded(2).units() / 100;
    const qint64 whole = (cents < 0 ? -cents : cents) / 100;
    const int part = int((cents < 0 ? -cents : cents) % 100);
    QString text;
    text.reserve(24);
    if (cents < 0) text.append(u'-');
    text.append(QString::number(whole))
        .append(u'.')
        .append(QChar(u'0' + part / 10))
        .append(QChar(u'0' + part % 10));
    return text;
}

QString cellOf(const ListRow& row, int c) {
    return row.cells.value(c);
}

Money amountOf(const ListRow& row, int c) {
    return readAmount(cellOf(row, c));
}

// The Medicare part of a paycheck and the FICA left beside it; neither for a paycheck
// that carries no FICA (a family member under 18).
struct PaycheckSplit {
    bool carriesFica = false;
    Money fica; // the whole FICA withheld
    FicaParts parts;
};

PaycheckSplit splitPaycheck(const ListRow& row, Money medRate) {
    PaycheckSplit s;
    s.fica = amountOf(row, PayCell::FICA);
    if (!familyTaxes(cellOf(row, PayCell::FamExempt)).fica) return s;
    s.carriesFica = true;
    s.parts = splitFica(s.fica, amountOf(row, PayCell::Gross), medRate);
    return s;
}

// The ten running totals of one report, in the order of the report's amount columns.
struct PayTotals {
    Money gross, federal, fica, medicare, state, benefits, advances, eic, net, nonTax;

    PayTotals& operator+=(const PayTotals& o) {
        gross += o.gross;
        federal += o.federal;
        fica += o.fica;
        medicare += o.medicare;
        state += o.state;
        benefits += o.benefits;
        advances += o.advances;
        eic += o.eic;
        net += o.net;
        nonTax += o.nonTax;
        return *this;
    }
};

// An employee's sums over the year: what the summary row shows. FICA and Medicare are
// the sums of each paycheck's own split, what was withheld, so the summary agrees to the
// cent with every listing of the same paychecks.
struct EmployeeYear {
    QString name;
    PayTotals sums;
};

class ReportRows {
  public:
    explicit ReportRows(const QString& payPrefs)
        : m_medRate(readAmount(PayrollPrefs::read(payPrefs).field(PayrollPrefs::MedRate))) {}

    Money medRate() const { return m_medRate; }

    // One paycheck as the journal holds it, FICA split into its Medicare part and the rest.
    void addPaycheck(const ListRow& row) {
        QStringList cells(13);
        cells[0] = cellOf(row, PayCell::TransDate);
        cells[1] = cellOf(row, PayCell::Employee);
        cells[2] = cellOf(row, PayCell::Ref);
        cells[3] = cellOf(row, PayCell::Gross);
        cells[4] = cellOf(row, PayCell::Federal);
        const PaycheckSplit s = splitPaycheck(row, m_medRate);
        if (s.carriesFica) {
            cells[5] = amountText(s.parts.socialSecurity);
            cells[6] = amountText(s.parts.medicare);
        }
        cells[7] = cellOf(row, PayCell::State);
        cells[8] = cellOf(row, PayCell::Benefits);
        cells[9] = cellOf(row, PayCell::Advances);
        cells[10] = cellOf(row, PayCell::EIC);
        cells[11] = cellOf(row, PayCell::Net);
        cells[12] = cellOf(row, PayCell::ExemptPay);
        m_totals.gross += readAmount(cells[3]);
        m_totals.federal += readAmount(cells[4]);
        m_totals.fica += s.parts.socialSecurity + s.parts.medicare;
        m_totals.medicare += s.parts.medicare;
        m_totals.state += readAmount(cells[7]);
        m_totals.benefits += readAmount(cells[8]);
        m_totals.advances += readAmount(cells[9]);
        m_totals.eic += readAmount(cells[10]);
        m_totals.net += readAmount(cells[11]);
        m_totals.nonTax += readAmount(cells[12]);
        m_rows.append(std::move(cells));
    }

    void addSummary(const EmployeeYear& e) {
        const PayTotals& sums = e.sums;
        QStringList cells = amountCells(sums);
        cells[1] = e.name;
        m_totals += sums;
        m_rows.append(std::move(cells));
    }

    // The rows, the totals row last.
    QVector<QStringList> finish() {
        m_rows.append(amountCells(m_totals));
        return std::move(m_rows);
    }

  private:
    // A row with no date, name or reference and every amount of `t` written out; FICA
    // shows what is left beside Medicare.
    static QStringList amountCells(const PayTotals& t) {
        QStringList cells(13);
        const Money amounts[] = {t.gross, t.federal,  t.fica - t.medicare, t.medicare,
                                 t.state, t.benefits, t.advances,          t.eic,
                                 t.net,   t.nonTax};
        for (int i = 0; i < 10; ++i)
            cells[3 + i] = amountText(amounts[i]);
        return cells;
    }

    Money m_medRate;
    PayTotals m_totals;
    QVector<QStringList> m_rows;
};

// The paychecks `selects` takes by their pay date, in journal order.
template <class Selects>
QVector<QStringList> listPaychecks(const QVector<ListRow>& rows, const QString& payPrefs, Selects selects) {
    ReportRows report(payPrefs);
    for (const ListRow& row : rows) {
        const QDate date = parseDate(cellOf(row, PayCell::TransDate));
        if (date.isValid() && selects(date, row)) report.addPaycheck(row);
    }
    return report.finish();
}

// One row per employee record (a name listed twice once), then one per name of the
// year's paychecks that no record carries, in the order of its first paycheck.
QVector<QStringList> summaryRows(const QVector<ListRow>& rows, const ListModel& employees,
                                 const QString& payPrefs, int year) {
    ReportRows report(payPrefs);
    QVector<EmployeeYear> people;
    QHash<QString, qsizetype> index;   // a name, case folded, to its place in `people`
    QHash<QString, qsizetype> spelled; // a name as met, to the same place
    auto personOf = [&](const QString& name) -> EmployeeYear& {
        if (auto it = spelled.constFind(name); it != spelled.constEnd()) return people[*it];
        const QString key = name.toCaseFolded();
        auto it = index.constFind(key);
        if (it == index.constEnd()) {
            it = index.insert(key, people.size());
            people.append(EmployeeYear{name, {}});
        }
        spelled.insert(name, *it);
        return people[*it];
    };
    for (int r = 0; r < employees.rowCount(); ++r)
        personOf(employees.cell(r, 0));
    for (const ListRow& row : rows) {
        const QDate date = parseDate(cellOf(row, PayCell::TransDate));
        if (!date.isValid() || date.year() != year) continue;
        EmployeeYear& person = personOf(cellOf(row, PayCell::Employee));
        PayTotals& s = person.sums;
        s.gross += amountOf(row, PayCell::Gross);
        s.federal += amountOf(row, PayCell::Federal);
        // The paycheck's own split, as its listing row shows it.
        // A paycheck that carries no FICA counts what it holds, none of it Medicare.
        const PaycheckSplit split = splitPaycheck(row, report.medRate());
        s.fica += split.carriesFica ? split.parts.socialSecurity + split.parts.medicare : split.fica;
        s.medicare += split.parts.medicare;
        s.state += amountOf(row, PayCell::State);
        s.benefits += amountOf(row, PayCell::Benefits);
        s.advances += amountOf(row, PayCell::Advances);
        s.eic += amountOf(row, PayCell::EIC);
        s.net += amountOf(row, PayCell::Net);
        s.nonTax += amountOf(row, PayCell::ExemptPay);
    }
    for (const EmployeeYear& e : std::as_const(people))
        report.addSummary(e);
    return report.finish();
}

const QString TitlePrefix = QStringLiteral("Payroll Journal Report - ");

} // namespace

PayJournalReport payJournalReport(const ListModel& payJnl, const ListModel& employees,
                                  const QString& payPrefs, const PayJournalCriteria& criteria) {
    const QString& ref = criteria.ref;
    const int year = criteria.year;
    PayJournalReport report;
    if (textEq(criteria.field, u"Quarter")) return quarterJournalReport(payJnl, payPrefs, ref, year);

    const QVector<ListRow> rows = payJnl.rows();
    if (textEq(criteria.field, u"Description")) {
        report.title = TitlePrefix + ref;
        report.name = ref;
        report.byEmployee = true;
        if (textEq(ref, u"Summary")) {
            report.rows = summaryRows(rows, employees, payPrefs, year);
        } else {
            report.rows = listPaychecks(rows, payPrefs, [&](const QDate& d, const ListRow& row) {
                return d.year() == year && textEq(cellOf(row, PayCell::Employee), ref);
            });
        }
        return report;
    }

    if (textEq(criteria.field, u"Date")) {
        report.name = QStringLiteral("Payroll-") + ref;
        const QStringList& months = monthWords();
        const int month = int(std::find_if(months.cbegin(), months.cend(),
                                           [&](const QString& m) { return textEq(m, ref); }) -
                              months.cbegin()) +
                          1;
        if (month <= 12) {
            report.title = TitlePrefix + monthNames().at(month - 1);
            report.rows = listPaychecks(rows, payPrefs, [&](const QDate& d, const ListRow&) {
                return d.month() == month && d.year() == year;
            });
        } else if (textEq(ref, u"All")) {
            report.title = TitlePrefix + QStringLiteral("Year to Date");
            report.rows = listPaychecks(rows, payPrefs,
                                        [&](const QDate& d, const ListRow&) { return d.year() == year; });
        } else {
            report.title = TitlePrefix + ref;
            const QDate payDate = parseDate(ref);
            if (!payDate.isValid()) {
                report.refusal = QStringLiteral("\"") + ref +
                                 QStringLiteral("\" is not a date. Write the pay date as month/day/year, for "
                                                "example 3/15/2026.");
                return report;
            }
            report.rows =
                listPaychecks(rows, payPrefs, [&](const QDate& d, const ListRow&) { return d == payDate; });
        }
        return report;
    }

    // A choice the dialog does not make: nothing is listed.
    report.rows = ReportRows(payPrefs).finish();
    return report;
}
