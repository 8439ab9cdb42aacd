#pragma once

#include "book/Book.h"
#include "book/Invoice.h"
#include "book/JournalLine.h"
#include "book/Money.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

// The journal code of a cash receipts entry, in the Retail and in the bank journal.
inline constexpr QStringView kCashCode = u"Cash";

// One cash sale or collection of the day.
struct ReceiptsItem {
    QString description;
    QString account;
    Money amount;
    QString title;
    bool taxable = false;
    bool operator==(const ReceiptsItem&) const = default;
};

// Cash paid out of the drawer.
struct PaidOutItem {
    QString description;
    QString account;
    Money amount;
    // The title typed beside an account the chart does not hold yet; a chart account
    // posts under its chart title.
    QString title;
    bool operator==(const PaidOutItem&) const = default;
};

// What the form's totals block shows.
struct ReceiptsTotals {
    Money receipts;
    Money taxable;
    Money paidOut;
    Money available; // beginning cash + receipts
    // Filled only once a deposit is entered.
    std::optional<Money> endingCash; // the count, or the expected ending cash
    std::optional<Money> shortOver;  // above zero short, below zero over
    bool operator==(const ReceiptsTotals&) const = default;
};

// One day's cash drawer.
struct CashReceipts {
    QDate date;
    QString reference;
    QVector<ReceiptsItem> items;
    QVector<PaidOutItem> paidOut;
    Money beginningCash;
    std::optional<Money> deposit; // none until one is entered; 0.00 is a deposit of nothing
    std::optional<Money> counted; // the cash the user counted; 0.00 is a real count
    // The short (over) of the posted entry being re-edited; zero for a new one. Until the
    // drawer is counted again it stands for the count made then.
    Money postedShortOver;

    ReceiptsTotals totals() const;
    bool operator==(const CashReceipts&) const = default;
};

// The rows one posting writes: balanced Retail rows and the bank deposit, if any.
struct ReceiptsPosting {
    JournalLines retail;
    std::optional<JournalLine> deposit;
};

// Why a form cannot be posted; None when it can.
enum class ReceiptsProblem { None, NoDate, NegativeDeposit, NegativeCount, Empty };
ReceiptsProblem checkReceipts(const CashReceipts& form);

// The Retail rows (journal code "Cash") of a day: each item credited to its account,
// "Total Cash Collections" debited to cash on hand, each paid-out debited to its
// account, "Petty Cash Disbursements" credited to cash on hand, and the short (over)
// between the short/over account and cash on hand; a negative amount posts on the
// opposite side and zero posts nothing, so the rows always balance. The deposit is a
// credit of cash on hand in the bank journal. `titleOf` gives an account's chart title
// (empty for an account the chart lacks, whose paid-out line keeps its typed title).
ReceiptsPosting postReceipts(const CashReceipts& form, const InvoiceAccounts& accounts,
                             const std::function<QString(const QString&)>& titleOf);

// The form whose rows these are, for re-editing (items come back untaxed: the window
// marks them from the chart). The beginning cash is left at zero.
CashReceipts receiptsFromLines(const JournalLines& retail, const std::optional<JournalLine>& deposit,
                               const InvoiceAccounts& accounts);

// The cash in the drawer when a day's receipts form is made out: the balance of the
// cash-on-hand account over the bank, Sales, General, Purchases and Retail journals, from
// the rows dated on or before `through` (every dated row when it is null), so cash taken
// earlier that day on an invoice counts. The rows of the receipts entry `reopened` (the
// one being re-edited, in the Retail and bank journals) are left out: the form stands for
// them.
Money cashOnHandThrough(const Book& book, const QString& cashAccount, const QDate& through,
                        const std::optional<EntryKey>& reopened = std::nullopt);

// The next receipts reference: past the largest numeric reference of a "Cash" Retail row
// and the largest number of the books closed before it.
QString nextReceiptsReference(const Book& book);

// Whether an account may be charged with cash paid out: expense accounts (classes 5 to
// 9 but the short (over) account), the sales discounts and refunds accounts and the
// sales tax payable account. A leading part of an allowed account passes too, so the
// check can run while the number is typed. Without sales account settings (`accounts`
// null) any account of classes 4 to 9 is allowed.
bool paidOutAccountAllowed(const QString& account, const InvoiceAccounts* accounts);
