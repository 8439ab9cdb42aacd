#pragma once

#include "book/Journal.h"
#include "book/JournalLine.h"
#include "book/Money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// A bill still to be paid: one element of the book's unpaid bills and one row of the
// company file's table Unpaids.
struct Bill {
    QString date;        // as typed, short-date text such as "8/5/2026"
    QString description; // the payee
    Money amount;
    QString account;
    QString title;
    QString memo;    // memo or job number
    QString mailing; // street line, carriage return, city line; empty for none

    // The stored record: seven tab-separated fields Date, Description, Amount (the list
    // mask), Acct, Title, Memo/Job#, Mailing.
    QString record() const;
    // Reads a record; missing fields read as empty, fields after the seventh are dropped.
    static Bill fromRecord(const QString& record);

    // The seven cells of the bills list, in its column order: Date, Description,
    // Memo/Job#, Amount (the list mask), Acct, Title, Mailing.
    QStringList cells() const;
    static Bill fromCells(const QStringList& cells);

    // The drag payload: the list's cells with the amount written without grouping
    // commas, then the tag "from unpaids"; eight tab-separated fields.
    QString payload() const;
    static bool isPayload(const QString& text);
    static Bill fromPayload(const QString& payload);

    // Every field holds text a record can carry: tabs and line breaks are replaced in the
    // single-line fields; the mailing address keeps its lines, joined by a carriage
    // return. Everything else, ";" included, is kept as typed.
    Bill cleaned() const;

    // What a bill needs before it can be kept: a date that reads as a date, a payee, an
    // account and an amount above zero within the book's range. Empty when it has them,
    // else the first lack.
    QString lack() const;

    bool operator==(const Bill&) const = default;
};

using Bills = QList<Bill>;

// The amount as the bills list and the bills total write it: "###,###,##0.00" (0.5 gives
// "0.50", zero "0.00", a negative sum a leading minus): a figure never starts at its point.
QString billAmountText(Money amount);

// A text typed into a single-line bill field, made safe for a record: tab, carriage
// return and line feed become a blank.
QString cleanBillText(const QString& text);
// A typed mailing address: each line cleaned, blank trailing lines dropped, lines joined
// by a carriage return.
QString cleanMailing(const QString& text);

// The book's unpaid bills (element 0 is a placeholder) as bills, skipping empty
// elements; and back.
Bills billsFromRecords(const QStringList& unpaidbills);
QStringList recordsFromBills(const Bills& bills);

// The index of the first bill equal to `bill`; -1 when there is none.
int findBill(const Bills& bills, const Bill& bill);

Money totalBills(const Bills& bills);

// Earliest date first. Bills of one date follow their texts (date, payee, memo), then
// the amount by value, then account, title and mailing; letter case is ignored. Bills
// whose date does not read keep their order after the dated ones.
Bills sortBillsByDate(Bills bills);
// By one column of the list, ascending or descending: the amount by value, the other
// columns by their text with letter case ignored. Equal bills keep their order.
Bills sortBillsByColumn(Bills bills, int column, bool ascending);

// The next check number of the bank journal, as a checkbook goes on from the last check
// written: scanning from the last row towards the first, the first row that pays money
// out (an amount in Checks: a check, a bill paid, a paycheck) with a reference whose
// leading number is above zero decides; that number cut to a whole number, plus one
// ("57A" gives 58; "3000" then "2210" gives 2211). A deposit's number never decides, so
// a cash receipts deposit "1" after check 1044 leaves the proposal at 1045. A number
// already a reference of the journal, of any row, is passed over for the next one that
// is not, so no check number is proposed twice. Empty when no check has a number above
// zero. Every check proposal takes it: the bank window, the bills paid by check and the
// paycheck.
QString nextCheckNumber(const Journal& bank);

// The bank journal row that pays a bill at the moment `when` under the reference `ref`.
JournalLine billPayment(const Bill& bill, const QDateTime& when, const QString& ref);
