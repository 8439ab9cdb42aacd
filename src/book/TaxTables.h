#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>

// The pay periods the tax tables may name, in the order the Tax Tables dialog offers
// them, with the paychecks each makes in a year and the days of its longest period (a
// half month runs from the 16th to the 31st at the longest).
struct PayFrequency {
    QStringView name;
    int paychecks;
    int longestDays;
};
inline constexpr std::array<PayFrequency, 5> PayFrequencies{{
    {u"Weekly", 52, 7},
    {u"Biweekly", 26, 14},
    {u"Semimonthly", 24, 16},
    {u"Monthly", 12, 31},
    {u"Daily", 260, 1},
}};
// The paychecks a year of the named pay period (letter case aside); none for a name that
// is none of the five.
std::optional<int> paychecksPerYear(QStringView frequency);
// The most hours one paycheck of the named pay period can pay: every hour of its longest
// period. A name that is none of the five is taken as the longest period (a month).
int periodHours(QStringView frequency);
// The pay period the federal withholding of the kept tables (Book::Taxes) is worked out
// for, as the Tax Tables dialog names it ("Weekly"); empty when the tables name none of
// the five, and no withholding is worked out.
QString withholdingPeriod(const QStringList& taxes);

// The federal withholding tables for the percentage method (Book::Taxes): 22 texts, of
// which elements 0 to 20 are kept.
//   element 0      settings: pay period, exemption allowance, the two standard
//                  deductions, the label of the installed tables (five TAB fields)
//   element 1, 11  the heading of each set of schedules
//   2-10, 12-20    bracket rows of eight TAB fields: per filing status (single,
//                  married, head of household) the lower bounds, the base taxes and
//                  the rates in percent of eight brackets
// As the Tax Tables dialog shows them: the settings, and a list of 21 rows of eight
// cells, row r standing for element r + 1 (row 20 for element 21, never kept).
struct TaxTables {
    static constexpr int ListRows = 21;
    static constexpr int Columns = 8;
    // The list rows that hold a heading rather than brackets.
    static bool isHeadingRow(int row) { return row == 0 || row == 10; }

    QString period = QStringLiteral("Weekly");
    QString allowance;
    QString stdDeduction; // both deductions, one TAB between them
    QString label;
    std::array<QStringList, ListRows> rows; // each of `Columns` cells

    TaxTables();

    // The five pay periods, in the order the dialog offers them.
    static const QStringList& periods();

    // The dialog filled from the kept elements: a period it does not offer shows
    // "Weekly"; the standard deductions are fields 3 and 4 of element 0 with a TAB
    // between them; the first heading shows up to its first TAB, the second whole.
    static TaxTables fromTaxes(const QStringList& taxes);
    // The 21 kept elements: element 0 the period, allowance, deductions and label joined
    // by TABs; a heading row its first cell; a bracket row its eight cells joined by TABs.
    QStringList taxes() const;

    // The two standard deductions as the dialog's one field shows them, a blank between
    // them, and the field's text read back: exactly two amounts (the single, then the
    // married deduction) apart by blanks or a TAB, each read as every typed amount is
    // ("$12,950.00") and kept as plainAmountText keeps it, joined by one TAB, or a blank
    // field for neither; none for any other text, so a deduction can never take another
    // field's place.
    static QString deductionsText(const QString& stdDeduction);
    static std::optional<QString> readDeductions(const QString& text);

    // Why the kept settings (element 0) cannot be used for the withholding: the exemption
    // allowance or a standard deduction that is not a number (a record whose deductions
    // were stored one field short reads its label there). Empty when they read; an empty
    // figure counts as zero.
    static QString settingsProblem(const QStringList& taxes);

    // Whether the tables hold brackets: every bracket element has a number as its first
    // field and nothing but numbers in the others that are filled.
    static bool entered(const QStringList& taxes);

    bool operator==(const TaxTables&) const = default;
};

// What a tax-table text file holds.
//   line 1   employer FICA rate, FICA wage base, Medicare rate, FUTA rate, FUTA wage
//            base, and an employee FICA rate that may be left out
//   line 2   exemption allowance, the two standard deductions
//   line 3   heading of the first set; lines 4 to 23 the list rows 1 to 20, line 13
//            holding the second heading
struct TaxTableFile {
    QString ficaRate;
    QString ficaBase;
    QString medRate;
    QString futaRate;
    QString futaBase;
    QString employeeFicaRate; // the employer rate where the file gives none
    QString allowance;
    QString stdDeduction; // both deductions, one TAB between them
    std::array<QStringList, TaxTables::ListRows> rows;

    bool operator==(const TaxTableFile&) const = default;
};

// A file read, or why it was refused: the line at fault (from 1) and what is wrong.
struct TaxTableRead {
    std::optional<TaxTableFile> file;
    QString problem;
    bool operator==(const TaxTableRead&) const = default;
};
// Checks the whole file before anything is taken from it: at least 22 lines (line 23,
// the list's last row, is never kept); lines 1 and 2 and every bracket line hold numbers
// or nothing in the fields that are read, each figure read as a typed amount is. Texts
// are taken as the file writes them, but for a figure written with "$" or grouping
// commas, which is kept as plainAmountText keeps it ("4,300" as "4300").
TaxTableRead readTaxTableFile(const QStringList& lines);
