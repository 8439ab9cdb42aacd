#pragma once

#include "book/ExactAmount.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

// The book's payroll preferences (Book::PayPrefs): eleven tab-separated fields, each the
// text of one field of the preferences window as it stood when OK stored it, and a twelfth
// in the new-year book of a close inside the calendar year (closedThrough). An empty
// record means payroll is not set up.
struct PayrollPrefs {
    // Field numbers, from 1.
    enum Field {
        OTrate = 1,     // overtime factor (1.5)
        CommissionRate, // percent of sales
        FICArate,       // employer FICA, percent
        FICAbase,       // FICA wage base
        MedRate,        // Medicare, percent
        FUTArate,       // percent
        FUTAbase,       // FUTA wage base
        SUTArate,       // percent
        SUTAbase,       // SUTA wage base; may be empty
        EINfield,       // employer identification number as typed; may be empty
        eFICArate,      // employee FICA, percent
        FieldCount = eFICArate
    };
    // The fields that hold a rate, in the order of the record.
    static constexpr std::array<int, 7> RateFields{OTrate,   CommissionRate, FICArate, MedRate,
                                                   FUTArate, SUTArate,       eFICArate};
    std::array<QString, FieldCount> fields;
    // Field 12: the closing date ("6/30/2026") of a year-end close inside the calendar
    // year, kept by the new-year book it made. That book holds the year's paychecks up to
    // that day only so that its payroll counts the whole calendar year; they are the prior
    // year's book's to change. Empty in every other book, and in one closed before the
    // date was kept; the preferences window does not show it and keeps it.
    QString closedThrough;

    // Reads a record. A record of ten fields, or one whose eleventh is empty, withholds
    // employee FICA at the employer rate: field 11 reads as field 3.
    static PayrollPrefs read(const QString& record);
    // The eleven fields joined by tabs, exactly as they stand; twelve when closedThrough
    // is kept.
    QString record() const;

    // What the notices call field n: "FICA tax rate", "SUTA wage base".
    static QString fieldName(int n);

    QString field(int n) const { return n >= 1 && n <= FieldCount ? fields[std::size_t(n - 1)] : QString(); }
    void setField(int n, const QString& text) {
        if (n >= 1 && n <= FieldCount) fields[std::size_t(n - 1)] = text;
    }

    bool operator==(const PayrollPrefs&) const = default;
};

// The closing date the payroll preferences keep (PayrollPrefs::closedThrough); invalid
// when they keep none. A paycheck dated on or before it, and a month's payroll entry of a
// month that ends on or before it, belong to the prior year's book.
QDate payrollClosedThrough(const QString& payPrefs);
// The preferences with `day` as their closing date; an invalid day takes it away. Empty
// preferences (payroll not set up) stay empty.
QString withPayrollClosedThrough(const QString& payPrefs, const QDate& day);

// The mask a rate field shows once left.
inline constexpr char16_t PayRateMask[] = u"#0.0#";
// The reformat of a rate field when it is left (PayRateMask, shownFigure): empty stays empty,
// any other text is read by the one reader of a typed figure (no number reads as 0, and is
// refused before). "6.20" gives "6.2", "7" "7.0"; "3.822" stays "3.822", so the rate kept is
// the one typed however the field is left.
QString payRateText(const QString& typed);

// A typed rate as the record keeps it, so that the payroll's plain reading of the record
// reads the rate the one reader reads in the typed text, with the decimals typed up to the
// four a rate keeps: "$6.2" is "6.2", "6.20 " "6.20", "2.71234" "2.7123"; blank is empty. A
// text that is not one number ("6.2 %", "6,2") is kept as typed, for OK to refuse.
QString keptPayRate(const QString& typed);

// The overtime rate that goes with an hourly rate: the rate times the overtime factor as
// typed in the preferences ("1.5"), read exactly, worked exactly and rounded once to the
// cent. The employee record, the pay advice and the preferences window all show it.
Money overtimeRate(const ExactAmount& hourlyRate, QStringView factorText);

// What the preferences' OK finds missing or not a number, as the notice's second line;
// empty when the preferences may be stored. In order: the withholding tables (`taxes`,
// see TaxTables::entered), the payroll accounts, then the fields overtime rate,
// commission rate, FICA rate and base, Medicare rate, FUTA rate and base, SUTA rate (each
// rate that is there must be one number), a SUTA wage base wherever a SUTA rate
// above zero is charged, and an employee FICA rate, when there is one, that is a number.
QString missingPreference(const PayrollPrefs& entered, const QStringList& taxes, const QString& payExpAccts,
                          const QString& payAccruals);
