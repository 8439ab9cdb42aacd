#pragma once

#include "book/JournalLine.h"
#include "book/Money.h"

class Journal;

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

// A folio: the running record of goods and services supplied to one customer, usually
// for one job. Its lines are marked completed as the work is done and carry the
// reference of the invoice that billed them. The same lines serve several documents
// (estimate, work order, packing slip, invoice...): the document kind chooses which
// lines its totals count.

// One line of a folio.
struct FolioItem {
    QString date; // short-date text as typed
    QString quantity;
    QString description;
    QString price;
    QString credit; // quantity x price, "#####0.00;(#####0.00)"
    QString account;
    QString title;
    bool completed = false;
    bool taxable = false;
    QString invoiced; // reference of the invoice that billed the line; empty until then

    bool operator==(const FolioItem&) const = default;
};
using FolioItems = QVector<FolioItem>;

// The document kinds, by their row in the folio window's kind list. Rows 1, 7 and 10
// are separators.
namespace FolioKind {
inline constexpr int All = 0;
inline constexpr int Acknowledgement = 2;
inline constexpr int Estimate = 3;
inline constexpr int Proposal = 4;
inline constexpr int ToDo = 5;
inline constexpr int WorkOrder = 6;
inline constexpr int Completed = 8;
inline constexpr int PackingSlip = 9;
inline constexpr int Invoice = 11;
} // namespace FolioKind

// The rows of the kind list, separators included.
QStringList folioKindRows();

// What a document kind shows: its document title, the print button's caption and
// tooltip, and the captions of the subtotal, the net and the total.
struct FolioKindTexts {
    QString documentName;
    QString printCaption;
    QString printTip;
    QString subtotal;
    QString net;
    QString total;
};
// Nothing for a separator or a row outside the list.
std::optional<FolioKindTexts> folioKindTexts(int kind);

// Whether a line counts in the totals of a document kind: every line for "All Folio
// Items", the open lines for the kinds before the second separator, the completed lines
// after it, and for "Invoice" only the completed lines not yet billed.
bool folioLineCounts(int kind, const FolioItem& line);

// The lines an invoice of the folio bills, in folio order: those completed and not yet
// on an invoice. Any text in a line's invoice cell, blanks included, means billed, so a
// line is never billed twice.
QVector<int> billableFolioLines(const FolioItems& lines);

// The folio's figures for one document kind. Amount texts are in the entry mask
// "######0.00;(######0.00)"; the discount and tax amounts are empty when there is no
// percent (rate) or the total is zero.
struct FolioTotals {
    int count = 0;
    QString lastDate; // date of the last counted line; empty when none counted
    Money total;
    Money discount;
    Money net;
    Money taxable;
    Money tax;
    Money paid;
    Money balance;
    QString totalText, discountText, netText, taxableText, taxText, paidText, balanceText;
};
FolioTotals folioTotals(const FolioItems& lines, int kind, const QString& discountPercent,
                        const QString& taxRate);

// The percent a discount amount is of a total, "#0.0#"; nothing when the total is zero
// (the percent typed before stays).
std::optional<QString> folioDiscountPercent(Money discount, Money total);

// A line's amount: quantity x price in "#####0.00;(#####0.00)"; an empty text reads 0.
QString folioLineCredit(const QString& quantity, const QString& price);
// The masks the item dialog writes (shownFigure): quantity "#####0.0##", price "#####0.00#".
QString folioQuantityText(const QString& typed);
QString folioPriceText(const QString& typed);

// The next number of a list of references (folio numbers, job numbers), as every next
// document number is worked (nextReferenceNumber of Invoice.h).
QString nextFolioNumber(const QStringList& references);

// The sales account settings a folio posts to: fields 1, 2, 3 and 6 of InvoiceAccts.
struct FolioAccounts {
    QString cash;
    QString receivables;
    QString discounts;
    QString taxPayable;
    static FolioAccounts fromSettings(const QString& invoiceAccts);
};

// A whole folio: its header and its lines.
struct FolioDocument {
    QString date;
    QString reference;
    QString customer;
    QString street;
    QString city;
    QString jobRef;
    QString discount; // percent, as typed
    QString taxName;  // without a trailing ":"
    QString taxRate;
    FolioItems lines;

    bool operator==(const FolioDocument&) const = default;
};

// The journal rows of a folio, or why it cannot be posted.
struct FolioPosting {
    JournalLines rows;
    // The date of the settlement rows: that of the last completed line, else the
    // folio's date.
    QString postingDate;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Posts a folio into Folios journal rows: one item row per line (completed lines
// ticked, the invoice reference as the job cell), then the discount, the tax and the
// customer's balance row with the mailing address and the job number. The settlement
// is computed from every line, whatever document kind is shown, so the rows always
// balance; a negative amount lands on the other side. `title` gives an account's title.
FolioPosting postFolio(const FolioDocument& folio, const FolioAccounts& accounts,
                       const std::function<QString(const QString&)>& title);

// Reads a posted folio back from its journal rows (all rows of one reference, in
// journal order).
FolioDocument folioFromRows(const JournalLines& rows, const FolioAccounts& accounts);
// Whether every row of the folio has a place of its own in the folio window; a folio
// with two discount or tax rows would lose one if replaced.
bool folioReadsWhole(const JournalLines& rows, const FolioAccounts& accounts);

// The debits less the credits of rows; a posted folio comes to zero.
Money rowsImbalance(const JournalLines& rows);

// ------------------------------------------------------------ the Folios journal
// A folio lives in the Folios journal as the rows of its number, wherever they stand.

// The rows of folio `ref` as typed lines, in journal order; none for an empty number,
// which belongs to no folio.
JournalLines folioLines(const Journal& folios, const QString& ref);
// Removes the rows of folio `ref`; returns the place of the last row removed, -1 when
// none was (an empty number removes nothing).
int removeFolio(Journal& folios, const QString& ref);
// Writes a posted folio: the rows of the numbers in `replaced` go, and the new rows
// take the place of the last one removed, or go to the end when none was. Returns the
// row of the first new line.
int writeFolio(Journal& folios, const QStringList& replaced, const JournalLines& rows);
