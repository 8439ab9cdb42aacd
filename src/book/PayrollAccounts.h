#pragma once

#include <QString>
#include <array>

class Book;

// The book's payroll accounts: PayExpAccts holds the payroll expense account, PayAccruals
// the ten accrual and deduction accounts joined by TABs, in the order of Account below
// (FederalAcct first, ExemptPayAcct last). Only account numbers are kept; titles come
// from the chart. Either text empty means payroll accounts are not set up.
struct PayrollAccounts {
    enum Account {
        PayAcct,       // PayExpAccts: payroll expense
        FederalAcct,   // PayAccruals field 1: federal withholding (and the earned income credit)
        FICAacct,      // 2
        StateAcct,     // 3
        BenefitsAcct,  // 4
        AdvAcct,       // 5
        NetAcct,       // 6: wages payable
        PayTaxes,      // 7: the employer's payroll taxes
        FUTA,          // 8
        SUTA,          // 9
        ExemptPayAcct, // 10: pre-tax deductions
        AccountCount
    };
    // The numbers the payroll accounts dialog proposes, and the role each names.
    static const std::array<QString, AccountCount>& defaults();
    static const std::array<QString, AccountCount>& roles();
    // The title an account of number `number` takes when it joins the chart for the role
    // `role`: the role named as the account's class keeps it ("Employee Benefits
    // Payable" for a liability, "Employee Benefits Expense" for an expense, the role
    // alone for an asset or capital account).
    static QString titleFor(Account role, const QString& number);

    // Empty where the book keeps no account.
    std::array<QString, AccountCount> accounts;

    // The accounts of the two texts: field 1 of PayExpAccts, fields 1 to 10 of PayAccruals.
    static PayrollAccounts read(const QString& payExpAccts, const QString& payAccruals);
    QString payExpAccts() const { return accounts[PayAcct]; }
    // The ten accrual accounts joined by nine TABs.
    QString payAccruals() const;

    bool operator==(const PayrollAccounts&) const = default;
};

// How an account settles against the chart of accounts, numbers compared trimmed and
// without regard to letter case.
struct ChartCheck {
    enum Verdict {
        Unfit,  // no account number of class 1 to 9 (classedAccount)
        Append, // the chart lacks it: it joins the chart under the title shown
        Same,   // the chart has it under the title shown (letter case ignored)
        Differs // the chart has it under another title, `chartTitle`: ask
    };
    Verdict verdict = Unfit;
    QString account; // trimmed
    QString chartTitle;
    bool operator==(const ChartCheck&) const = default;
};
ChartCheck checkPayrollAccount(const Book& book, const QString& account, const QString& title);
