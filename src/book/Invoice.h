#pragma once

#include "book/InvoiceAccounts.h"
#include "book/JournalLine.h"
#include "book/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

// One item line of an invoice: the quantity and unit price as the item list shows them
// (they become part of the posted item description), and the line amount.
class Book;

struct InvoiceItem {
    QString quantity;
    QString description;
    QString price;
    Money amount;
    QString account;
    QString title;
    bool taxable = false;
    QString folioDate; // the folio line the item was invoiced from, else empty

    bool operator==(const InvoiceItem&) const = default;
};

// What an invoice's totals block shows. Every figure is exact to the cent, rounded
// half away from zero.
struct InvoiceTotals {
    int itemCount = 0;
    Money total;
    bool hasDiscount = false; // a discount percent is given
    Money discount;
    Money net;           // total less the discount
    Money taxable;       // the taxable lines less the discount percent
    bool hasTax = false; // a tax rate is given
    Money tax;           // the rate applied to the taxable figure
    Money paid;
    Money balance; // net + tax - paid; below zero for an overpayment

    bool operator==(const InvoiceTotals&) const = default;
};

// The totals of a list of items. `discountPercent` and `taxRate` are the texts of the
// percent and rate fields: empty means no discount or no tax. Every text is read by the
// program's one amount reader, so "(5.00)" counts as minus five.
InvoiceTotals totalInvoice(const QVector<InvoiceItem>& items, const QString& discountPercent,
                           const QString& taxRate, Money paid);

// A line's amount: quantity times unit price, in fixed point, to the cent.
Money lineAmount(const QString& quantity, const QString& price);

// The price of one unit when `quantity` units cost `amount`, to the cent; zero for a
// zero quantity.
Money unitPrice(Money amount, Money quantity);

// A text made fit for one cell of a tab-separated record: tabs, carriage returns and
// line feeds become blanks.
QString cellText(const QString& text);

// The discount percent that a discount amount stands for, to two decimals; none on a
// zero total, where no percent gives that amount.
std::optional<Money> discountPercentFor(Money discount, Money total);

// A composed invoice as the window holds it.
struct SalesInvoice {
    QDate date;
    QString reference;
    QString customer;
    QString job;
    QString street; // the two lines of the mailing address
    QString city;
    QVector<InvoiceItem> items;
    QString discountPercent; // as shown; empty for no discount
    QString taxName;         // the tax caption as shown ("Sales Tax:", "County:")
    QString taxRate;         // as shown; empty for no tax
    Money paid;

    InvoiceTotals totals() const { return totalInvoice(items, discountPercent, taxRate, paid); }
    bool operator==(const SalesInvoice&) const = default;
};

// The Sales journal rows of an invoice: one credit per item line (a return line, below
// zero, on the debit side; a line of zero posts nothing), then the discount (debit on
// the discounts account), the tax (credit on the tax account, with the taxable sales),
// the payment (debit on cash) and the balance due (debit on receivables, with the
// mailing address; an overpayment is a credit there, the customer's credit). The rows
// always balance. Texts are made fit for their cells. `titleOf` gives an account's
// chart title.
JournalLines postInvoice(const SalesInvoice& invoice, const InvoiceAccounts& accounts,
                         const std::function<QString(const QString&)>& titleOf);

// The invoice whose rows these are (one entry: the rows of one date and reference),
// for re-editing. Each item comes back taxed as its row was posted (rows posted before
// items carried the mark come back untaxed, with the entry's tax rate).
SalesInvoice invoiceFromLines(const JournalLines& lines, const InvoiceAccounts& accounts);

// Whether the invoice read from these rows posts every one of them again: each row has
// a line of its own in the window. An entry whose rows the window merges or cannot
// show (two payments, a second balance row...) would lose rows if replaced.
bool invoiceReadsWhole(const JournalLines& lines, const InvoiceAccounts& accounts);

// Debits equal credits, counting each row as its cells show it.
bool isBalanced(const JournalLines& lines);

// The next number of a kind of entry (an invoice, a purchase, a folio, a cash receipts
// entry, a job): the largest reference that reads as a number above zero, cut to a whole
// number, plus one, so it never repeats one in use; "1" when there is none. A number too
// large for one more to be a 64-bit whole number is passed over.
QString nextReferenceNumber(const QStringList& references);
// The next invoice number of the book: past every invoice of its Sales journal and the
// largest number of the books closed before it.
QString nextInvoiceReference(const Book& book);
