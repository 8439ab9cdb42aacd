#pragma once

#include "book/JournalLine.h"
#include "book/Money.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <QVector>
#include <functional>

// A supplier bill or purchase order: the value the purchase window composes, posts
// into the Purchases journal and reads back for re-editing.

// One item line, as the purchase window's item list shows it.
class Book;

struct PurchaseItem {
    QString quantity;    // "#####0.0#"; may be empty
    QString description; // as typed, without the quantity and price suffix
    QString price;       // the unit price, "#####0.00#"
    Money amount;        // quantity times price in cents; below zero for a return
    QString account;
    QString title;
    bool taxable = false;
    QString job;

    bool operator==(const PurchaseItem&) const = default;
};

// The purchase account settings (LedgerWindow::PurchaseAccts): seven tab-separated
// fields. An empty record means the settings were never stored.
struct PurchaseAccounts {
    QString cashOnHand; // 1
    QString payables;   // 2
    QString discounts;  // 3
    QString shortOver;  // 4
    QString returns;    // 5
    QString salesTax;   // 6
    QString rate;       // 7, the tax rate in percent as text
    // 8: the largest purchase number of the books closed before this one, which the
    // year-end close carries so the new year's numbers go on from it; empty in a book
    // never closed.
    QString purchasesBefore;

    static PurchaseAccounts fromRecord(const QString& record);
    // Seven fields joined by six tabs; eight when a number of the books closed before is
    // kept.
    QString record() const;
    // Field n, numbered from 1; empty outside 1-8.
    QString field(int n) const;

    bool operator==(const PurchaseAccounts&) const = default;
};

struct PurchaseOrder {
    QDate date;
    QString ref;
    QString supplier;
    QString street;
    QString city;
    QVector<PurchaseItem> items;
    QString discountPercent; // as shown; empty means no discount
    QString taxName;
    QString taxRate; // as shown; empty means no tax
    Money paid;

    bool operator==(const PurchaseOrder&) const = default;
};

// The figures the purchase window shows. The discount percent drives the discount
// amount; the tax is taken on the taxable lines less the same percent, worked exactly.
struct PurchaseTotals {
    int itemCount = 0;
    Money total;
    bool hasDiscount = false; // a percent was given
    Money discount;           // rounded to cents
    Money net;
    Money taxable;       // the taxable lines less the discount percent
    bool hasTax = false; // a rate was given
    Money tax;           // rounded to cents
    Money balance;       // tax + net - paid; below zero when overpaid
};

PurchaseTotals purchaseTotals(const QVector<PurchaseItem>& items, QStringView discountPercent,
                              QStringView taxRate, Money paid);
inline PurchaseTotals purchaseTotals(const PurchaseOrder& p) {
    return purchaseTotals(p.items, p.discountPercent, p.taxRate, p.paid);
}

// An item's amount: quantity times unit price rounded to cents; an empty quantity is 0.
Money purchaseLineAmount(QStringView quantity, QStringView price);

// Whether a purchase line may be posted to `account`: the payables and sales tax
// accounts of the settings always; otherwise a cost of goods (5) or expense (6) account
// that is none of the cash, discounts, short (over) and returns accounts.
bool isPurchaseLineAccount(const QString& account, const PurchaseAccounts& settings);

// The reference proposed for a new purchase, from the references of the posted
// purchases, as every next document number is worked (nextReferenceNumber of Invoice.h).
QString nextPurchaseReference(const QStringList& references);
// The next purchase number of the book: past every purchase of its Purchases journal and
// the largest number of the books closed before it.
QString nextPurchaseReference(const Book& book);

// The rows a purchase posts into the Purchases journal, in order: one debit per item
// line with its taxable mark (a negative line is a return and posts as a credit; a zero
// line posts nothing), then the discount (credit), the tax (debit, on `taxAccount`), the
// amount paid (credit, on the cash account) and the balance due (credit on payables; an
// overpayment posts its excess as a debit there). Every row carries an amount above zero
// and the rows always balance. `titleOf` gives an account's title in the chart. The date
// must be valid.
JournalLines postPurchase(const PurchaseOrder& purchase, const PurchaseAccounts& settings,
                          const QString& taxAccount, const std::function<QString(const QString&)>& titleOf);

// The purchase that posted these rows (one entry's rows, in journal order), for
// re-editing. Each item comes back taxed as its row was posted (rows posted before items
// carried the mark come back untaxed).
PurchaseOrder purchaseFromLines(const JournalLines& lines, const PurchaseAccounts& settings,
                                const QString& taxAccount);

// Whether every row of the entry has a place of its own in the purchase window: an
// entry with two payments, two balance rows... would lose rows if replaced.
bool purchaseReadsWhole(const JournalLines& lines, const PurchaseAccounts& settings,
                        const QString& taxAccount);

// The text with tabs and line breaks made blanks, so a cell never breaks the
// tab-joined records the journals are saved, sorted and dragged as.
QString singleLineText(const QString& text);
