#pragma once

#include <QString>
#include <array>

// The invoice account settings of a book (LedgerWindow::InvoiceAccts): the accounts that
// invoices, cash receipts and folios post to, the default sales-tax rate and two options,
// kept as one record of nine tab-separated fields. An empty record means the sales side
// of the book is not set up yet.
struct InvoiceAccounts {
    // The six accounts, in field order (fields 1 to 6).
    enum Account { CashOnHand, Receivables, SalesDiscounts, ShortOver, Refunds, SalesTax, AccountCount };

    // The numbers a book starts from.
    std::array<QString, AccountCount> accounts{QStringLiteral("102"), QStringLiteral("110"),
                                               QStringLiteral("410"), QStringLiteral("609"),
                                               QStringLiteral("411"), QStringLiteral("220")};
    QString rate;            // field 7: percent as entered ("6.5"); empty for none
    bool vat = false;        // field 8: "VATon" or "VAToff"
    bool folioDates = false; // field 9: "useFolioDates" or "noFolioDates"

    // Reads a record. A missing or empty account field keeps the starting number; only
    // "VATon" and "useFolioDates" turn their options on.
    static InvoiceAccounts read(const QString& record);
    // The record: nine fields joined by tabs. Tabs and line ends inside a field become
    // blanks, so the record keeps its nine fields.
    QString record() const;

    bool operator==(const InvoiceAccounts&) const = default;
};
