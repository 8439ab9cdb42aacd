/*
 * Converts federal withholding tables between three layouts: the kept list of tab-separated
 * elements, the dialog's grid of 21 rows by eight cells, and the lines of a text file. List row r
 * is element r + 1 and file line r + 3, so most loops here are offset by one of these. fromTaxes
 * and taxes go from elements to grid and back, while readTaxTableFile checks a file's lines before
 * it fills a result. The pay period lookups search PayFrequencies without regard to letter case.
 */
#include "book/TaxTables.h"

#include "book/Money.h"
#include "book/Text.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
QStringList emptyRow() {
    return QStringList(TaxTables::Columns);
}

// Fields count from 1 and cells from 0. A short element is padded with empty cells and fields past
// the eighth are dropped, so callers can index all eight.
QStringList rowFields(const QString& element) {
    QStringList cells = emptyRow();
    for (int c = 0; c < TaxTables::Columns; ++c)
        cells[c] = field(element, c + 1);
    return cells;
}

bool numberOrEmpty(const QString& text) {
    return text.isEmpty() || isNumberText(text);
}
} // namespace

TaxTables::TaxTables() {
    rows.fill(emptyRow());
}

std::optional<int> paychecksPerYear(QStringView frequency) {
    for (const PayFrequency& f : PayFrequencies)
        if (textEq(frequency, f.name)) return f.paychecks;
    return std::nullopt;
}

// The longest period is gathered while the names are searched, and it is used when none matches:
// "Semimonthly" gives 16 * 24 = 384, an unknown name 31 * 24 = 744.
int periodHours(QStringView frequency) {
    int days = 0;
    for (const PayFrequency& f : PayFrequencies) {
        if (textEq(frequency, f.name)) return f.longestDays * 24;
        days = std::max(days, f.longestDays);
    }
    return days * 24;
}

// Unlike fromTaxes, which falls back to "Weekly", an unknown period gives an empty text here.
QString withholdingPeriod(const QStringList& taxes) {
    // Read as the withholding reads it: the period's field of the settings, as stored.
    const QString stored = field(taxes.value(0), 1);
    for (const PayFrequency& f : PayFrequencies)
        if (textEq(stored, f.name)) return f.name.toString();
    return QString();
}

const QStringList& TaxTables::periods() {
    static const QStringList names = [] {
        QStringList n;
        for (const PayFrequency& f : PayFrequencies)
            n.append(f.name.toString());
        return n;
    }();
    return names;
}

TaxTables TaxTables::fromTaxes(const QStringList& taxes) {
    TaxTables t;
    const QString settings = taxes.value(0);
    // A match takes the listed spelling, so a stored "weekly" becomes "Weekly"; without one, the
    // member's initial value stands.
    for (const QString& name : periods())
        if (textEq(field(settings, 1), name)) t.period = name;
    t.allowance = field(settings, 2);
    // The TAB is added even when both deductions are empty, which keeps the label in field 5 when
    // taxes() joins the settings again.
    t.stdDeduction = field(settings, 3) + u'\t' + field(settings, 4);
    t.label = field(settings, 5);
    for (int r = 0; r < ListRows; ++r) {
        const QString element = taxes.value(r + 1);
        if (r == 0)
            t.rows[r][0] = field(element, 1);
        else if (r == 10)
            t.rows[r][0] = element;
        else
            t.rows[r] = rowFields(element);
    }
    return t;
}

QStringList TaxTables::taxes() const {
    QStringList elements;
    // Four texts make five fields, because stdDeduction brings its own TAB.
    elements.append(period + u'\t' + allowance + u'\t' + stdDeduction + u'\t' + label);
    // List row 20 stands for element 21, which is never kept.
    for (int r = 0; r < ListRows - 1; ++r)
        elements.append(isHeadingRow(r) ? rows[r].value(0) : rows[r].join(u'\t'));
    return elements;
}

QString TaxTables::deductionsText(const QString& stdDeduction) {
    return QString(stdDeduction).replace(u'\t', u' ').trimmed();
}

std::optional<QString> TaxTables::readDeductions(const QString& text) {
    // Any run of blanks or TABs parts the amounts: "4,300  8,600" is kept as "4300", a TAB and
    // "8600".
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Tables not entered yet have neither.
    if (parts.isEmpty()) return QStringLiteral("\t");
    if (parts.size() != 2) return std::nullopt;
    const std::optional<QString> single = plainAmountText(parts.at(0));
    const std::optional<QString> married = plainAmountText(parts.at(1));
    if (!single || !married) return std::nullopt;
    return *single + u'\t' + *married;
}

QString TaxTables::settingsProblem(const QStringList& taxes) {
    const QString settings = taxes.value(0);
    if (!numberOrEmpty(field(settings, 2)))
        return notAnAmountText(QStringLiteral("exemption allowance"), field(settings, 2));
    for (int f : {3, 4})
        if (!numberOrEmpty(field(settings, f)))
            return notAnAmountText(f == 3 ? QStringLiteral("single standard deduction")
                                          : QStringLiteral("married standard deduction"),
                                   field(settings, f));
    return QString();
}

bool TaxTables::entered(const QStringList& taxes) {
    for (int element = 2; element <= 20; ++element) {
        if (element == 11) continue;
        const QString row = taxes.value(element);
        if (!isNumberText(field(row, 1))) return false;
        // Starts at field 2 because field 1, the first lower bound, must be filled and has just
        // been tested.
        for (int c = 2; c <= Columns; ++c)
            if (!numberOrEmpty(field(row, c))) return false;
    }
    return true;
}

TaxTableRead readTaxTableFile(const QStringList& lines) {
    constexpr int Needed = 22;
    if (lines.size() < Needed)
        return {std::nullopt, QStringLiteral("The file has %1 lines; a tax table file has at least %2.")
                                  .arg(lines.size())
                                  .arg(Needed)};
    auto problem = [&lines](int line, int fields) -> QString {
        const QString text = lines.at(line - 1);
        for (int f = 1; f <= fields; ++f)
            if (!plainAmountText(field(text, f)))
                return QStringLiteral("Line %1: ").arg(line) +
                       notAnAmountText(QStringLiteral("figure"), field(text, f));
        return QString();
    };
    for (int line = 1; line <= Needed; ++line) {
        int fields = TaxTables::Columns;
        if (line == 1)
            fields = 6;
        else if (line == 2)
            fields = 3;
        else if (TaxTables::isHeadingRow(line - 3))
            continue;
        if (const QString p = problem(line, fields); !p.isEmpty()) return {std::nullopt, p};
    }

    TaxTableFile f;
    const QString& rates = lines.at(0);
    f.ficaRate = keptAmountText(field(rates, 1));
    f.ficaBase = keptAmountText(field(rates, 2));
    f.medRate = keptAmountText(field(rates, 3));
    f.futaRate = keptAmountText(field(rates, 4));
    f.futaBase = keptAmountText(field(rates, 5));
    // The fallback copies the employer rate already converted above, so ficaRate has to be set
    // first.
    f.employeeFicaRate = field(rates, 6).isEmpty() ? f.ficaRate : keptAmountText(field(rates, 6));
    f.allowance = keptAmountText(field(lines.at(1), 1));
    f.stdDeduction = keptAmountText(field(lines.at(1), 2)) + u'\t' + keptAmountText(field(lines.at(1), 3));
    f.rows.fill(emptyRow());
    f.rows[0][0] = lines.at(2);
    // Line n holds list row n - 3; a file of 22 lines leaves the last row empty.
    for (int r = 1; r < TaxTables::ListRows; ++r) {
        // Index r + 2 is line r + 3. The second heading, row 10, also passes through here, but
        // skips the conversion of figures below.
        f.rows[r] = rowFields(lines.value(r + 2));
        if (TaxTables::isHeadingRow(r)) continue;
        for (QString& cell : f.rows[r])
            cell = keptAmountText(cell);
    }
    return {f, QString()};
}
