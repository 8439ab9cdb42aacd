#pragma once

#include <QString>
#include <QStringList>

class ListModel;

// The first account of the chart (rows of number and title) titled `roleTitle`, letter
// case ignored, as "number<TAB>title"; empty when the chart holds none. The settings
// dialogs propose it for a book not set up yet, so a chart that already holds an account
// for a role (a new company's, say) gets no second one beside it.
QString chartAccountForRole(const ListModel& chart, const QString& roleTitle);

// The sales account settings of a book (LedgerWindow::InvoiceAccts): the accounts that
// invoices, cash receipts and folios post to, the default sales-tax rate and two options,
// kept as one record of nine tab-separated fields, and two more in a book made by a
// year-end close. An empty record means the sales side of the book is not set up yet.
struct InvoiceAccounts {
    QString cash;            // 1 cash on hand
    QString receivables;     // 2
    QString discounts;       // 3 sales discounts
    QString shortOver;       // 4 short (over)
    QString refunds;         // 5 sales refunds
    QString taxPayable;      // 6 sales tax payable
    QString taxRate;         // 7 percent as entered ("6.5"); empty for none
    bool vat = false;        // 8 "VATon"
    bool folioDates = false; // 9 "useFolioDates": printed invoices show the folio dates
    // 10 and 11: the largest invoice and cash receipts numbers of the books closed before
    // this one, which the year-end close carries so the new year's numbers go on from
    // them; empty in a book never closed.
    QString invoicesBefore;
    QString receiptsBefore;

    static constexpr int AccountCount = 6;

    // The settings as the record holds them, for posting: a field the record lacks is
    // empty, and so is every account of an empty record.
    static InvoiceAccounts fromSettings(const QString& record);
    // The numbers a book starts from (102, 110, 410, 609, 411, 220), no rate, both
    // options off.
    static InvoiceAccounts starting();
    // The settings as the settings dialog shows them: a missing or empty account field
    // keeps its starting number.
    static InvoiceAccounts read(const QString& record);
    // The captions of the six accounts' roles in field order ("Cash on Hand", ...).
    static QStringList roleTitles();
    // The record: nine fields joined by tabs, eleven when numbers of the books closed
    // before are kept. Tabs and line ends inside a field become blanks, so the record
    // keeps its fields.
    QString record() const;

    // Account field i + 1 (0 to 5).
    QString& account(int i);
    const QString& account(int i) const;
    // Fields 1 to 6 in order.
    QStringList reserved() const { return {cash, receivables, discounts, shortOver, refunds, taxPayable}; }

    bool operator==(const InvoiceAccounts&) const = default;
};
