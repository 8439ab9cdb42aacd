#include "book/PayPosting.h"

#include "book/DateText.h"
#include "book/ExactAmount.h"
#include "book/FamilyMark.h"
#include "book/Journal.h"
#include "book/PaycheckAdvice.h"
#include "book/PayrollAccounts.h"
#include "book/PayrollPrefs.h"
#include "book/Text.h"

#include <QHash>
#include <array>
#include <vector>

namespace {
constexpr QStringView RateMask = u"##0.00";
constexpr QStringView PercentMask = u"##0.000";
constexpr QStringView DeductionsMask = u"##########0.00";
constexpr QStringView LineMask = u"###########0.00";
constexpr QStringView HoursMask = u"#####0.0#";

// Hours: the plain reading.
Money plain(const QString& text) {
    return readAmount(text);
}

// An amount as the form or a payroll cell shows it; "$" and grouping commas are read
// through, without the cost of the full reader for the usual plain cell.
Money amount(QStringView text) {
    if (text.contains(u',') || text.contains(u'$')) return readFormattedAmount(text);
    return readAmount(text);
}

// quantity times rate = earnings, so rate = earnings / quantity, shown with `mask`;
// `scale` 100 gives a percent. Empty without earnings or without a quantity.
QString rateOf(const QString& earnings, const QString& quantity, qint64 scale, QStringView mask) {
    const Money e = amount(earnings);
    const Money q = plain(quantity);
    if (e <= Money() || q.isZero() || !q.isValid()) return QString();
    return formatMask(e.mulDiv(Money::Scale * scale, q.units()), mask);
}

// "0" names no other pay.
QString otherPayName(const QString& cell) {
    return cell == u"0" ? QString() : cell;
}
} // namespace

// ------------------------------------------------------------------ the two rows

QString payrollCellText(int cell, Money value) {
    if (cell == PayCell::RegHours || cell == PayCell::OTHours) {
        if (!value.isValid()) return OutOfRangeText.toString();
        return value.rounded(2).isZero() ? QString() : formatMask(value, HoursMask);
    }
    return journalAmount(value);
}

bool isPayrollAmountCell(int cell) {
    switch (cell) {
    case PayCell::TransDate:
    case PayCell::Employee:
    case PayCell::Ref:
    case PayCell::Acct:
    case PayCell::PayEnd:
    case PayCell::Other1:
    case PayCell::Other2:
    case PayCell::FamExempt:
        return false;
    default:
        return cell >= 0 && cell < PayCell::Count;
    }
}

QStringList payrollRowCells(const Paycheck& p, const QString& payAcct, const QString& familyMark) {
    QStringList c(PayCell::Count);
    c[PayCell::TransDate] = p.PayDate;
    c[PayCell::Employee] = p.Employee;
    c[PayCell::Ref] = p.Ref;
    c[PayCell::Acct] = payAcct;
    c[PayCell::Gross] = p.GrossPay;
    c[PayCell::Federal] = p.Federal;
    c[PayCell::FICA] = p.FICA;
    c[PayCell::State] = p.State;
    c[PayCell::Benefits] = p.Benefits;
    c[PayCell::Advances] = p.Advances;
    c[PayCell::EIC] = p.EIC;
    c[PayCell::Net] = p.NetPay;
    c[PayCell::PayEnd] = p.PayEnd;
    // The hours columns take the fields, the money columns the earnings labels.
    c[PayCell::RegHours] = p.Regular;
    c[PayCell::Regular] = p.hrEarnings;
    c[PayCell::OTHours] = p.Overtime;
    c[PayCell::Overtime] = p.otEarnings;
    c[PayCell::Sales] = p.Sales;
    c[PayCell::Commission] = p.Commission;
    c[PayCell::Bonus] = p.Bonus;
    c[PayCell::Other1] = p.Other1;
    c[PayCell::OtherPay1] = p.OtherPay1;
    c[PayCell::Other2] = p.Other2;
    c[PayCell::OtherPay2] = p.OtherPay2;
    c[PayCell::ExemptPay] = p.ExemptPay;
    c[PayCell::FamExempt] = familyMark;
    // Hours read as plain numbers, as the form reads them.
    for (int k = 0; k < PayCell::Count; ++k)
        if (isPayrollAmountCell(k))
            c[k] = payrollCellText(k, k == PayCell::RegHours || k == PayCell::OTHours ? plain(c[k])
                                                                                      : amount(c[k]));
    return c;
}

JournalLine paycheckBankLine(const Paycheck& p, const QString& netAcct, const QString& netTitle) {
    JournalLine l;
    l.date = parseDate(p.PayDate);
    l.description = p.Employee;
    l.ref = p.Ref;
    l.account = netAcct;
    l.debit = amount(p.NetPay);
    l.jnl = QStringLiteral("Bank");
    l.title = netTitle;
    return l;
}

Paycheck postedPaycheck(const QStringList& cells) {
    const auto cell = [&cells](int c) { return cells.value(c); };
    Paycheck p;
    p.PayDate = cell(PayCell::TransDate);
    p.Ref = cell(PayCell::Ref);
    p.PayEnd = cell(PayCell::PayEnd);
    p.Employee = cell(PayCell::Employee);
    p.Regular = cell(PayCell::RegHours);
    p.hrEarnings = cell(PayCell::Regular);
    p.Overtime = cell(PayCell::OTHours);
    p.otEarnings = cell(PayCell::Overtime);
    p.Sales = cell(PayCell::Sales);
    p.Commission = cell(PayCell::Commission);
    p.Bonus = cell(PayCell::Bonus);
    p.Other1 = otherPayName(cell(PayCell::Other1));
    p.OtherPay1 = cell(PayCell::OtherPay1);
    p.Other2 = otherPayName(cell(PayCell::Other2));
    p.OtherPay2 = cell(PayCell::OtherPay2);
    p.ExemptPay = cell(PayCell::ExemptPay);
    p.Federal = cell(PayCell::Federal);
    p.FICA = cell(PayCell::FICA);
    p.State = cell(PayCell::State);
    p.Benefits = cell(PayCell::Benefits);
    p.Advances = cell(PayCell::Advances);
    p.EIC = cell(PayCell::EIC);
    // Without rates the earnings stay as posted and only the totals are worked out.
    p = addEarnings(p);
    p.GrossPay = cell(PayCell::Gross);
    p = netCalc(p);
    p.NetPay = cell(PayCell::Net);
    p.hrRate = rateOf(p.hrEarnings, p.Regular, 1, RateMask);
    p.otRate = rateOf(p.otEarnings, p.Overtime, 1, RateMask);
    p.cmRate = rateOf(p.Commission, p.Sales, 100, PercentMask);
    return p;
}

Paycheck addEarningsKeeping(const Paycheck& p, const Paycheck& posted) {
    Paycheck q = p;
    if (plain(p.Regular) == plain(posted.Regular)) {
        q.hrRate.clear();
        q.hrEarnings = posted.hrEarnings;
    }
    if (plain(p.Overtime) == plain(posted.Overtime)) {
        q.otRate.clear();
        q.otEarnings = posted.otEarnings;
    }
    if (amount(p.Sales) == amount(posted.Sales)) {
        q.cmRate.clear();
        q.Commission = posted.Commission;
    }
    q = addEarnings(q);
    q.hrRate = p.hrRate;
    q.otRate = p.otRate;
    q.cmRate = p.cmRate;
    return q;
}

// ------------------------------------------------------------------ finding a paycheck

int findPayrollRow(const ListModel& payJnl, const QString& ref, const QString& employee) {
    for (int r = payJnl.rowCount() - 1; r >= 0; --r)
        if (textEq(payJnl.cell(r, PayCell::Ref), ref) && textEq(payJnl.cell(r, PayCell::Employee), employee))
            return r;
    return -1;
}

int findPaycheckOfDay(const ListModel& payJnl, const QString& employee, const QDate& payDate, int ownRow) {
    if (!payDate.isValid()) return -1;
    for (int r = payJnl.rowCount() - 1; r >= 0; --r)
        if (r != ownRow && textEq(payJnl.cell(r, PayCell::Employee), employee) &&
            parseDate(payJnl.cell(r, PayCell::TransDate)) == payDate)
            return r;
    return -1;
}

PaycheckKey paycheckKey(const QStringList& payrollCells) {
    return PaycheckKey{payrollCells.value(PayCell::Ref), payrollCells.value(PayCell::Employee),
                       parseDate(payrollCells.value(PayCell::TransDate)),
                       amount(payrollCells.value(PayCell::Net))};
}

int findPaycheckBankRow(const Journal& cash, const ListModel& payJnl, const PaycheckKey& key) {
    const TypedRows& rows = cash.typedRows();
    const qint64 payDay = key.payDate.isValid() ? key.payDate.toJulianDay() : TypedRow::NoDay;
    const auto asPosted = [&](const TypedRow& t) {
        return payDay != TypedRow::NoDay && t.readDay() == payDay &&
               t.amount(Journal::Debit) - t.amount(Journal::Credit) == key.net;
    };
    int named = -1, namedAsPosted = -1, unnamedAsPosted = -1, unnamedCount = 0;
    for (int r = int(rows.size()) - 1; r >= 0; --r) {
        const TypedRow& t = rows[std::size_t(r)];
        if (!textEq(t.ref, key.ref) || !textEq(t.jnl, u"Bank")) continue;
        if (textEq(t.description, key.employee)) {
            if (named < 0) named = r;
            if (namedAsPosted < 0 && asPosted(t)) namedAsPosted = r;
        } else if (asPosted(t)) {
            if (unnamedAsPosted < 0) unnamedAsPosted = r;
            ++unnamedCount;
        }
    }
    if (namedAsPosted >= 0) return namedAsPosted;
    if (named >= 0) return named;
    // A row whose payee was edited is taken only when nothing else could be meant.
    if (unnamedCount != 1) return -1;
    const QString& payee = rows[std::size_t(unnamedAsPosted)].description;
    for (int r = 0; r < payJnl.rowCount(); ++r)
        if (textEq(payJnl.cell(r, PayCell::Ref), key.ref) && textEq(payJnl.cell(r, PayCell::Employee), payee))
            return -1;
    return unnamedAsPosted;
}

QString paycheckProblem(const Paycheck& p, const ListModel& payJnl, const Journal& cash, int ownPayRow,
                        int ownBankRow) {
    if (p.Employee.isEmpty()) return QStringLiteral("Select an employee for this transaction.");
    if (p.Ref.isEmpty()) return QStringLiteral("Enter a reference number for this transaction.");
    if (p.PayEnd.isEmpty()) return QStringLiteral("Enter pay period ending date for this transaction.");
    if (!readsAsDate(p.PayDate))
        return QStringLiteral("Enter the pay date as month/day/year, for example 3/15/2026.");
    if (!readsAsDate(p.PayEnd))
        return QStringLiteral("Enter pay period ending date as month/day/year, for example 3/15/2026.");
    // A replacement that keeps its number brings no number into use: another row that
    // already carries it (written before numbers were checked) does not stop it.
    if (ownPayRow >= 0 && ownPayRow < payJnl.rowCount() &&
        textEq(payJnl.cell(ownPayRow, PayCell::Ref), p.Ref))
        return QString();
    for (int r = 0; r < payJnl.rowCount(); ++r)
        if (r != ownPayRow && textEq(payJnl.cell(r, PayCell::Ref), p.Ref))
            return QStringLiteral("This transaction is already in the payroll journal.");
    const TypedRows& bank = cash.typedRows();
    for (std::size_t r = 0; r < bank.size(); ++r)
        if (int(r) != ownBankRow && textEq(bank[r].ref, p.Ref))
            return QStringLiteral("This reference is already in the bank journal.");
    return QString();
}

// ------------------------------------------------------------------ the month's entry

namespace {
// The three employer taxes that have a wage base.
enum Tax { FicaTax, FutaTax, SutaTax, TaxCount };

struct EmployeeWages {
    // The year's wages through the month, and the month's own, of the rows subject to
    // each tax.
    std::array<Money, TaxCount> toDate;
    std::array<Money, TaxCount> month;
};

// A percent field exactly as typed: a rate rounded before it multiplies puts the tax
// wrong (3.822 % of 5,000.00 is 191.10, at 3.82 % 191.00).
ExactAmount rateField(const PayrollPrefs& prefs, int field) {
    return ExactAmount::fromText(prefs.field(field));
}

ExactAmount times(Money wages, const ExactAmount& percent) {
    return ExactAmount(wages).timesPercent(percent);
}

// The day a payroll date cell names; an invalid date when it does not read. Rows
// written by the program carry "M/d/yyyy", read here without the general reader's cost.
QDate payDate(const QString& text) {
    const qsizetype n = text.size();
    if (n >= 8 && n <= 10) {
        int part[3] = {0, 0, 0};
        int digits[3] = {0, 0, 0};
        int k = 0;
        bool plainForm = true;
        for (QChar ch : text) {
            if (ch == u'/') {
                if (++k > 2) {
                    plainForm = false;
                    break;
                }
            } else if (ch >= u'0' && ch <= u'9') {
                part[k] = part[k] * 10 + (ch.unicode() - u'0');
                ++digits[k];
            } else {
                plainForm = false;
                break;
            }
        }
        if (plainForm && k == 2 && digits[0] >= 1 && digits[0] <= 2 && digits[1] >= 1 && digits[1] <= 2 &&
            digits[2] == 4)
            return QDate(part[2], part[0], part[1]);
    }
    return parseDate(text);
}

// Whether a line of the month's entry with a total of zero is shown: the lines every
// month has show "0.00"; the others stand only for a month that has their figure.
enum class AtZero { Shown, Left };

// Appends the line of a month total to the side it stands on for a positive total; a
// negative total stands, as its amount above zero, on the other side, so the entry
// still balances whatever the sign of each figure.
void addEntryLine(QVector<PayrollEntryLine>& lines, const QString& description, const QString& account,
                  Money value, bool debit, AtZero atZero = AtZero::Shown) {
    if (value.isZero() && atZero == AtZero::Left) return;
    if (value.isNegative()) {
        value = -value;
        debit = !debit;
    }
    const QString text = formatMask(value, LineMask);
    lines.append(PayrollEntryLine{description, account, debit ? text : QString(), debit ? QString() : text});
}
} // namespace

PayrollMonthFigures payrollMonthFigures(const QVector<ListRow>& payroll, const QString& payPrefs, int month,
                                        int year, const QDate& paidAfter) {
    PayrollMonthFigures f;
    const PayrollPrefs prefs = PayrollPrefs::read(payPrefs);
    const std::array<Money, TaxCount> bases{readAmount(prefs.field(PayrollPrefs::FICAbase)),
                                            readAmount(prefs.field(PayrollPrefs::FUTAbase)),
                                            readAmount(prefs.field(PayrollPrefs::SUTAbase))};

    // One pass: the month's totals, and each employee's wages found in the rows, the
    // same name in any letter case being one employee.
    std::vector<EmployeeWages> wages;
    QHash<QString, int> byName;   // as written
    QHash<QString, int> byFolded; // letter case folded
    const auto employeeOf = [&](const QString& name) -> EmployeeWages& {
        auto at = byName.constFind(name);
        if (at != byName.constEnd()) return wages[std::size_t(*at)];
        const QString folded = name.toCaseFolded();
        int index = byFolded.value(folded, -1);
        if (index < 0) {
            index = int(wages.size());
            wages.emplace_back();
            byFolded.insert(folded, index);
        }
        byName.insert(name, index);
        return wages[std::size_t(index)];
    };

    for (const ListRow& row : payroll) {
        const QStringList& c = row.cells;
        const QDate date = payDate(c.value(PayCell::TransDate));
        if (!date.isValid() || date.year() != year || date.month() > month) continue;
        const Money gross = amount(c.value(PayCell::Gross));
        const FamilyTaxes taxes = familyTaxes(c.value(PayCell::FamExempt));
        const bool inMonth = date.month() == month && (!paidAfter.isValid() || date > paidAfter);
        if (inMonth) {
            f.gross += gross;
            f.federal += amount(c.value(PayCell::Federal));
            f.fica += amount(c.value(PayCell::FICA));
            f.state += amount(c.value(PayCell::State));
            f.benefits += amount(c.value(PayCell::Benefits));
            f.advances += amount(c.value(PayCell::Advances));
            f.eic += amount(c.value(PayCell::EIC));
            f.net += amount(c.value(PayCell::Net));
            f.exemptPay += amount(c.value(PayCell::ExemptPay));
            if (taxes.fica) f.medicareWages += gross;
        }
        if (!taxes.fica && !taxes.futaSuta) continue;
        EmployeeWages& w = employeeOf(c.value(PayCell::Employee));
        const std::array<bool, TaxCount> subject{taxes.fica, taxes.futaSuta, taxes.futaSuta};
        for (int t = 0; t < TaxCount; ++t) {
            if (!subject[std::size_t(t)]) continue;
            w.toDate[std::size_t(t)] += gross;
            if (inMonth) w.month[std::size_t(t)] += gross;
        }
    }

    // Each employee's part of the month under each base: all of it while the year's
    // wages stay within the base, the rest of the base in the month it is crossed,
    // nothing after.
    std::array<Money, TaxCount> taxable;
    for (const EmployeeWages& w : wages) {
        for (std::size_t t = 0; t < TaxCount; ++t) {
            const Money over = w.toDate[t] - bases[t];
            Money part = over > Money() ? w.month[t] - over : w.month[t];
            if (part < Money()) part = Money();
            taxable[t] += part;
        }
    }
    f.ficaWages = taxable[FicaTax];
    f.futaWages = taxable[FutaTax];
    f.sutaWages = taxable[SutaTax];

    // Each tax is exact until it is rounded once, to the cent: social security and
    // Medicare together are the one employer FICA figure.
    f.employerFica = (times(f.ficaWages, rateField(prefs, PayrollPrefs::FICArate)) +
                      times(f.medicareWages, rateField(prefs, PayrollPrefs::MedRate)))
                         .toCents();
    f.futa = times(f.futaWages, rateField(prefs, PayrollPrefs::FUTArate)).toCents();
    f.suta = times(f.sutaWages, rateField(prefs, PayrollPrefs::SUTArate)).toCents();
    return f;
}

PayrollMonthEntry monthlyPayrollEntry(const QVector<ListRow>& payroll, const QString& payPrefs,
                                      const QString& payExpAccts, const QString& payAccruals, int month,
                                      int year, const QDate& paidAfter) {
    PayrollMonthEntry e;
    e.date = QDate(year, month, 1).addMonths(1).addDays(-1);
    e.reference = QString::number(month);
    e.figures = payrollMonthFigures(payroll, payPrefs, month, year, paidAfter);
    const PayrollMonthFigures& f = e.figures;
    const PayrollAccounts a = PayrollAccounts::read(payExpAccts, payAccruals);
    const auto account = [&a](PayrollAccounts::Account k) { return a.accounts[std::size_t(k)]; };
    QVector<PayrollEntryLine>& lines = e.lines;

    constexpr bool Debit = true, Credit = false;
    const auto add = [&](const QString& description, PayrollAccounts::Account k, Money value, bool debit,
                         AtZero atZero = AtZero::Shown) {
        addEntryLine(lines, description, account(k), value, debit, atZero);
    };

    add(QStringLiteral("Gross Payroll"), PayrollAccounts::PayAcct, f.gross, Debit);
    // The net pay counts the EIC, the benefits and the advances whatever their sign, so
    // a month whose total is negative (an advance paid out with the paycheck, a benefit
    // refunded) still has its line, on the other side; only a total of 0 has none.
    add(QStringLiteral("Advanced EIC Payments"), PayrollAccounts::FederalAcct, f.eic, Debit, AtZero::Left);
    add(QStringLiteral("Federal Taxes Withheld"), PayrollAccounts::FederalAcct, f.federal, Credit);
    add(QStringLiteral("FICA Taxes Withheld"), PayrollAccounts::FICAacct, f.fica, Credit);
    add(QStringLiteral("State Taxes Withheld"), PayrollAccounts::StateAcct, f.state, Credit);
    add(QStringLiteral("Employee Benefits"), PayrollAccounts::BenefitsAcct, f.benefits, Credit, AtZero::Left);
    add(QStringLiteral("Employee Advances"), PayrollAccounts::AdvAcct, f.advances, Credit, AtZero::Left);
    add(QStringLiteral("Net Payroll"), PayrollAccounts::NetAcct, f.net, Credit);

    // The expense debits exactly what the three accruals credit, so the four lines
    // balance to the cent.
    add(QStringLiteral("Payroll Taxes"), PayrollAccounts::PayTaxes, f.employerFica + f.futa + f.suta, Debit);
    add(QStringLiteral("Employer's FICA Taxes"), PayrollAccounts::FICAacct, f.employerFica, Credit);
    add(QStringLiteral("Employer's FUTA Tax"), PayrollAccounts::FUTA, f.futa, Credit);
    add(QStringLiteral("Employer's SUTA Tax"), PayrollAccounts::SUTA, f.suta, Credit);

    // The payroll expense takes the month's whole pay: the gross (the taxable part) and
    // the pre-tax deductions, which the deductions account owes. A month whose
    // deductions were refunded (a negative total) lowers the expense by the refund.
    const QString preTax = QStringLiteral("Employee Elected Pre-Tax Deductions");
    add(preTax, PayrollAccounts::PayAcct, f.exemptPay, Debit, AtZero::Left);
    add(preTax, PayrollAccounts::ExemptPayAcct, f.exemptPay, Credit, AtZero::Left);
    return e;
}
