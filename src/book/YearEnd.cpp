#include "book/YearEnd.h"

#include "book/AccountClass.h"
#include "book/BankSide.h"
#include "book/Book.h"
#include "book/CashReceipts.h"
#include "book/DateText.h"
#include "book/Invoice.h"
#include "book/Journal.h"
#include "book/PayrollPrefs.h"
#include "book/PurchaseOrder.h"
#include "book/StatementFigures.h"
#include "book/Text.h"

#include <QHash>
#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

namespace {

const QString OpeningRef = QStringLiteral("TB");

// Balances per name, the name's letter case ignored; the first spelling met is kept.
class NameSums {
  public:
    void add(const QString& name, Money amount) {
        const QString key = name.toCaseFolded();
        auto it = m_index.constFind(key);
        if (it == m_index.constEnd()) {
            it = m_index.insert(key, int(m_sums.size()));
            m_sums.append(NameBalance{name, Money()});
        }
        m_sums[*it].balance += amount;
    }

    QList<NameBalance> finish() const {
        QList<NameBalance> out;
        for (const NameBalance& n : m_sums)
            if (!n.balance.rounded(2).isZero()) out.append(n);
        std::sort(out.begin(), out.end(), [](const NameBalance& a, const NameBalance& b) {
            const int c = textCompare(a.name, b.name);
            return c != 0 ? c < 0 : a.name < b.name;
        });
        return out;
    }

  private:
    QHash<QString, int> m_index;
    QList<NameBalance> m_sums;
};

// Orders the rows from `from` on by date, then reference; rows of one day and reference
// keep their order. Only the keys are sorted; each row is then moved once, to its place.
void sortByDate(TypedRows& rows, std::size_t from) {
    if (rows.size() < from + 2) return;
    const std::size_t count = rows.size() - from;
    struct Key {
        qint64 day;
        const QString* ref;
        std::size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        keys.push_back(Key{rows[from + i].readDay(), &rows[from + i].ref, i});
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.day != b.day) return a.day < b.day;
        return textLess(*a.ref, *b.ref);
    });
    // Place p takes the row at keys[p].index: each cycle of places is gone round once.
    std::vector<bool> placed(count, false);
    for (std::size_t start = 0; start < count; ++start) {
        if (placed[start] || keys[start].index == start) continue;
        TypedRow held = std::move(rows[from + start]);
        std::size_t p = start;
        for (;;) {
            placed[p] = true;
            const std::size_t q = keys[p].index;
            if (q == start) {
                rows[from + p] = std::move(held);
                break;
            }
            rows[from + p] = std::move(rows[from + q]);
            p = q;
        }
    }
}

// The days whose short date reads back as the same day ("M/d/yyyy" with a year of four
// digits).
const qint64 FirstPlainDay = QDate(1000, 1, 1).toJulianDay();
const qint64 LastPlainDay = QDate(9999, 12, 31).toJulianDay();

// An amount whose journal text reads back as the same amount on the same side.
bool plainAmount(Money m) {
    return m.isValid() && !m.isNegative() && m.rounded(2) == m;
}

// A row as the close carries it into a year's book: its cells read back as a journal line
// and written again as a posting writes it. The Seconds key is the date's (the file keeps
// none: it is the date's whenever a book is read), an amount is read as a figure and
// netted to one side, a date that does not read is left empty, and only the cells of the
// journal's layout stay. Most rows have nothing to change but the Seconds key, and are
// copied, their texts shared.
TypedRow carried(const TypedRow& row, bool sales) {
    const int cellCount = sales ? 14 : 13;
    const bool plain = row.kept == 0 && row.day >= FirstPlainDay && row.day <= LastPlainDay &&
                       plainAmount(row.debit) && plainAmount(row.credit) &&
                       row.more().size() <= cellCount - JournalCells::Taxable;
    if (!plain) {
        const JournalLine line = JournalLine::fromCells(row.cells(cellCount), row.checked, sales);
        return TypedRow::fromCells(line.cells(sales), line.cleared);
    }
    TypedRow copy = row;
    // The day's seconds key as a posting writes it (secondsKey), held as its number.
    copy.seconds = row.day * 86400;
    return copy;
}

TypedRow rowOf(const JournalLine& line) {
    return TypedRow::fromCells(line.cells(false), line.cleared);
}

JournalLine openingLine(const QDate& date, const QString& description, const QString& account,
                        const QString& title, Money debitLessCredit) {
    JournalLine l;
    l.date = date;
    l.description = description;
    l.ref = OpeningRef;
    l.account = account;
    if (debitLessCredit.isNegative())
        l.credit = -debitLessCredit;
    else
        l.debit = debitLessCredit;
    l.jnl = QStringLiteral("Trial Balance");
    l.title = title;
    return l;
}

// The opening entry: every carried account with a balance, the receivables and payables
// accounts name by name, and the capital row that balances them.
TypedRows openingEntry(const YearEndClose& close, const ClosingAccounts& accounts) {
    TypedRows entry;
    Money net;
    auto write = [&](const QString& description, const QString& account, const QString& title, Money amount) {
        if (amount.rounded(2).isZero()) return;
        entry.push_back(rowOf(openingLine(close.closingDate, description, account, title, amount)));
        net += amount;
    };
    for (const ClosingAccount& a : close.worksheet.accounts) {
        if (!carriedForward(a.account, accounts.capital)) continue;
        if (!accounts.receivables.isEmpty() && textEq(a.account, accounts.receivables)) {
            for (const NameBalance& n : close.receivables)
                write(n.name, a.account, QStringLiteral("Accounts Receivable"), n.balance);
        } else if (!accounts.payables.isEmpty() && textEq(a.account, accounts.payables)) {
            for (const NameBalance& n : close.payables)
                write(n.name, a.account, QStringLiteral("Accounts Payable"), -n.balance);
        } else {
            write(a.title, a.account, a.title, a.balance());
        }
    }
    if (!net.rounded(2).isZero())
        entry.push_back(rowOf(openingLine(close.closingDate, QStringLiteral("Beginning Capital"),
                                          accounts.capital, accounts.capitalTitle, -net)));
    return entry;
}

} // namespace

bool carriedForward(QStringView account, QStringView capital) {
    switch (accountClass(account)) {
    case 0:
    case 1:
    case 2:
        return true;
    case 3: {
        if (accountClass(capital) != 3) return false;
        // By their leading numbers, so 310 stands below 3000; two numbers that begin
        // alike ("3100" and "3100A") are two accounts, ordered as text.
        const double a = readNumber(account), c = readNumber(capital);
        return a != c ? a < c : textLess(account, capital);
    }
    default:
        return false;
    }
}

YearEndClose closeYear(const Book& book, const QDate& newYear, const ClosingAccounts& accounts,
                       const CloseProgress& progress) {
    YearEndClose close;
    close.newYear = newYear;
    close.closingDate = newYear.addDays(-1);
    const qint64 closing = close.closingDate.isValid() ? close.closingDate.toJulianDay() : TypedRow::NoDay;

    // The bank as it clears on the closing date: its balance per bank opens the new
    // year and its outstanding rows are carried into it, so the new book's reconcilement
    // goes on from the old one's and its bank is the old book's bank figure.
    const BankClearing clearing = bankClearing(book, closing);
    close.clearedBalance = clearing.cleared;
    TypedRows uncleared; // the new-year bank rows of the closed year
    uncleared.reserve(std::size_t(clearing.outstanding.size()));
    for (const OutstandingBankRow& o : clearing.outstanding) {
        TypedRow row = carried(book.Cash->typedRow(o.row), false);
        row.account = accounts.capital;
        row.title = accounts.capitalTitle;
        row.checked = false;
        uncleared.push_back(std::move(row));
    }

    TrialSums worksheet;
    NameSums receivables, payables;
    qsizetype done = 0;

    const QList<std::pair<const Journal*, std::pair<TypedRows*, TypedRows*>>> journals{
        {book.Cash, {&close.priorYearBook.cash, &close.newYearBook.cash}},
        {book.Sales, {&close.priorYearBook.sales, &close.newYearBook.sales}},
        {book.General, {&close.priorYearBook.general, &close.newYearBook.general}},
        {book.Purchases, {&close.priorYearBook.purchases, &close.newYearBook.purchases}},
        {book.Retail, {&close.priorYearBook.retail, &close.newYearBook.retail}},
    };
    for (const auto& [journal, books] : journals) {
        const bool bank = journal == book.Cash;
        const bool sales = journal->isSales();
        const TypedRows& rows = journal->typedRows();
        // Each year's journal takes the room it needs at once: the rows are the book's
        // largest part, and a vector grown row by row would hold up to twice its room.
        std::size_t later = 0;
        for (const TypedRow& row : rows) {
            const qint64 day = row.readDay();
            later += day != TypedRow::NoDay && day > closing;
        }
        books.first->reserve(rows.size() - later);
        books.second->reserve(later);
        for (const TypedRow& row : rows) {
            if (progress && (done & 4095) == 0) progress(done);
            ++done;
            const qint64 day = row.readDay();
            if (day != TypedRow::NoDay && day > closing) {
                books.second->push_back(carried(row, sales));
                continue;
            }
            books.first->push_back(carried(row, sales));
            if (day == TypedRow::NoDay || row.keepsOnlyAPercent()) continue;
            worksheet.add(row, bank);
            const Money debit = row.amount(Journal::Debit);
            const Money credit = row.amount(Journal::Credit);
            if (!accounts.receivables.isEmpty() && textEq(row.account, accounts.receivables))
                receivables.add(row.description, debit - credit);
            if (!accounts.payables.isEmpty() && textEq(row.account, accounts.payables))
                payables.add(row.description, credit - debit);
        }
    }
    close.worksheet.bankDebits = worksheet.bankDeposits();
    close.worksheet.bankCredits = worksheet.bankChecks();
    for (const AccountTotal& a : worksheet.accounts())
        close.worksheet.accounts.append(ClosingAccount{a.account, a.title, a.debit, a.credit});
    close.worksheet.totalDebits = worksheet.totalDebits();
    close.worksheet.totalCredits = worksheet.totalCredits();
    close.receivables = receivables.finish();
    close.payables = payables.finish();

    // The new-year journals.
    JournalLine opening;
    opening.date = close.closingDate;
    opening.description = QStringLiteral("Beginning Balance");
    opening.ref = OpeningRef;
    opening.account = accounts.capital;
    opening.title = accounts.capitalTitle;
    if (close.clearedBalance.isNegative())
        opening.debit = -close.clearedBalance;
    else
        opening.credit = close.clearedBalance;
    opening.cleared = true;
    opening.jnl = QStringLiteral("Bank");
    TypedRow openingRow = rowOf(opening);
    // It states the cleared balance it carries even when that is zero: "0.00" in
    // Deposits, the one journal amount written at zero.
    if (close.clearedBalance.isZero()) openingRow.setText(Journal::Credit, QStringLiteral("0.00"));
    {
        TypedRows& later = close.newYearBook.cash;
        TypedRows cash;
        cash.reserve(1 + uncleared.size() + later.size());
        cash.push_back(std::move(openingRow));
        std::move(uncleared.begin(), uncleared.end(), std::back_inserter(cash));
        std::move(later.begin(), later.end(), std::back_inserter(cash));
        TypedRows().swap(uncleared);
        later = std::move(cash);
        sortByDate(later, 1);
    }
    for (TypedRows* later :
         {&close.newYearBook.sales, &close.newYearBook.purchases, &close.newYearBook.retail})
        sortByDate(*later, 0);
    {
        TypedRows entry = openingEntry(close, accounts);
        TypedRows& general = close.newYearBook.general;
        general.reserve(general.size() + entry.size());
        std::move(entry.begin(), entry.end(), std::back_inserter(general));
    }

    // The paychecks by their dates. The payroll's year is the calendar year, whatever
    // year the books close: its wage bases, withholding and quarters count every
    // paycheck since January 1. A close inside it (a fiscal year ending June 30) leaves
    // the new book in the middle of that year, so the year's paychecks before the close
    // go into the new book too, as the outstanding bank rows go into both.
    const qint64 payrollYear =
        newYear.isValid() ? QDate(newYear.year(), 1, 1).toJulianDay() : std::numeric_limits<qint64>::max();
    for (int r = 0; r < book.PayJnl->rowCount(); ++r) {
        const QStringList cells = book.PayJnl->row(r).cells;
        const QDate paid = parseDate(cells.value(0));
        const qint64 day = paid.isValid() ? paid.toJulianDay() : TypedRow::NoDay;
        if (day != TypedRow::NoDay && day >= payrollYear) close.newYearBook.payroll.append(cells);
        if (day == TypedRow::NoDay || day <= closing) close.priorYearBook.payroll.append(cells);
    }
    // The new book knows where its own paychecks begin: the earlier ones of the calendar
    // year are there only for its payroll to count, their bank rows and expense are the
    // prior year's. A close on January 1 keeps none of them, and an earlier close's date
    // goes.
    if (!book.PayPrefs.isEmpty()) {
        const bool insideTheYear = newYear.isValid() && newYear.dayOfYear() != 1;
        const QString prefs =
            withPayrollClosedThrough(book.PayPrefs, insideTheYear ? close.closingDate : QDate());
        if (prefs != book.PayPrefs) close.newYearBook.payPrefs = prefs;
    }
    // The new book holds only the later documents: the numbers they go on from are kept
    // in its settings. A side of the book not set up has posted no document.
    auto largestBefore = [](const QString& next) {
        const qint64 n = next.toLongLong() - 1;
        return n > 0 ? QString::number(n) : QString();
    };
    if (!book.InvoiceAccts.isEmpty()) {
        const QString invoices = largestBefore(nextInvoiceReference(book));
        const QString receipts = largestBefore(nextReceiptsReference(book));
        close.newYearBook.invoiceAccts =
            invoices.isEmpty() && receipts.isEmpty()
                ? book.InvoiceAccts
                : withField(withField(book.InvoiceAccts, 10, invoices), 11, receipts);
    }
    if (!book.PurchaseAccts.isEmpty()) {
        const QString purchases = largestBefore(nextPurchaseReference(book));
        close.newYearBook.purchaseAccts =
            purchases.isEmpty() ? book.PurchaseAccts : withField(book.PurchaseAccts, 8, purchases);
    }
    if (progress) progress(done);
    return close;
}

std::unique_ptr<Book> bookOfYear(const Book& book, YearJournals&& journals) {
    auto year = std::make_unique<Book>();
    year->copySetupFrom(book);
    const QList<std::pair<Journal*, TypedRows*>> parts{
        {year->Cash, &journals.cash},       {year->Sales, &journals.sales},
        {year->General, &journals.general}, {year->Purchases, &journals.purchases},
        {year->Retail, &journals.retail},
    };
    for (const auto& [journal, rows] : parts)
        journal->replaceAllTyped(std::move(*rows));
    QVector<ListRow> paychecks;
    paychecks.reserve(journals.payroll.size());
    for (const QStringList& cells : journals.payroll)
        paychecks.append(ListRow{cells, false});
    year->PayJnl->replaceAll(std::move(paychecks));
    if (journals.invoiceAccts) year->InvoiceAccts = *journals.invoiceAccts;
    if (journals.purchaseAccts) year->PurchaseAccts = *journals.purchaseAccts;
    if (journals.payPrefs) year->PayPrefs = *journals.payPrefs;
    year->setChanged(false);
    return year;
}

std::unique_ptr<Book> bookOfYear(const Book& book, const YearJournals& journals) {
    return bookOfYear(book, YearJournals(journals));
}

QDate bookYearBegins(const Book& book, const QDate& payrollClosed) {
    QDate opened = payrollClosed;
    const Journal& general = *book.General;
    for (int r = 0; r < general.rowCount(); ++r) {
        if (!textEq(general.cell(r, Journal::Ref), OpeningRef) ||
            !textEq(general.cell(r, Journal::Jnl), u"Trial Balance"))
            continue;
        const QDate day = parseDate(general.cell(r, Journal::Date));
        if (day.isValid() && (!opened.isValid() || day > opened)) opened = day;
    }
    return opened.isValid() ? opened.addDays(1) : QDate();
}
