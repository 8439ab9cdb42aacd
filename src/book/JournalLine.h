#pragma once

#include "book/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

// One journal row as a typed value: what an entry posts and what re-editing reads
// back. Its cells (the text a list shows and the company file stores) are made in one
// place, cells(), so every journal row of the program has the same form.
struct JournalLine {
    QDate date;
    QString description;
    QString ref;
    QString account;
    Money debit;  // Checks in the bank journal
    Money credit; // Deposits in the bank journal
    bool cleared = false;
    QString jnl; // the journal code of the entry kind: "Bank", "Cash", "Sales", ...
    QString title;
    QString taxable;   // Sales: the taxable amount; else the taxable mark
    QString memo;      // job number or memo
    QString folioDate; // Sales only
    QString street;
    QString city;
    // When set, the moment the Seconds key is taken from (a check written now); else the
    // key is the date's.
    QDateTime moment;

    // The row's cells in the journal row layout: 14 cells for Sales, else 13. Amounts
    // are netted so each cell holds an amount above zero or nothing.
    QStringList cells(bool sales) const;
    // The debit and credit as the row holds them: netted, so that each is above zero or
    // nothing, where either is negative.
    std::pair<Money, Money> nettedAmounts() const;
    // Reads a row's cells back; the inverse of cells().
    static JournalLine fromCells(const QStringList& cells, bool cleared, bool sales);
    // A discount row that only keeps its document's percent (keepsOnlyAPercent).
    bool keepsOnlyAPercent() const;

    bool operator==(const JournalLine&) const = default;
};

using JournalLines = QVector<JournalLine>;

// A document's discount row keeps the percent typed in its description: "Sales
// Discount-" (invoices and folios) or "Purchases Discount-" (purchases), then the percent.
inline const QString SalesDiscountPrefix = QStringLiteral("Sales Discount-");
inline const QString PurchasesDiscountPrefix = QStringLiteral("Purchases Discount-");

// A percent whose discount comes to 0.00 still lowers the document's taxable lines, so
// the document posts its discount row without an amount, and re-opened it works the same
// tax. Such a row moves nothing: the reports and the product statistics pass over it as
// over a discount of nothing. True for a row of no amount on either side whose
// description is a discount row's (letter case aside).
bool keepsOnlyAPercent(QStringView description, Money debit, Money credit);
