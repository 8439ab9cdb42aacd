/*
 * Changes the book's rows and lists and keeps what is derived from them in step. Posting and
 * replacing pass their lines through check() before a row is touched; afterwards balancesChanged
 * goes out if the journal can move the bank, and setChanged marks the book. Whole-book copies put
 * the rows in place first and then call copyListsAndPropertiesFrom, which notes the revision of
 * those rows for the price list. Product statistics are put aside by such copies and counted again
 * when first needed.
 */
#include "book/Book.h"

#include "book/BankSide.h"
#include "book/Bills.h"
#include "book/DateText.h"
#include "book/PrintQueue.h"
#include "book/Text.h"

#include <algorithm>

namespace {
QStringList employeeHeadings() {
    return {"Employee",   "Address",     "City",           "Phone",   "SSN",    "Exemptions", "Status",
            "HireDate",   "PayRate",     "ERcontact",      "ERphone", "Family", "AddWH",      "TwoJobs",
            "Dependents", "OtherIncome", "OtherDeductions"};
}

} // namespace

QStringList payrollHeadings() {
    return {"Date",      "Name",     "Ref",       "Acct",      "Gross",      "Federal", "FICA",
            "State",     "Benefits", "Advances",  "EIC",       "Net",        "PayEnd",  "RegHours",
            "Regular",   "OTHours",  "Overtime",  "Sales",     "Commission", "Bonus",   "Other1",
            "OtherPay1", "Other2",   "OtherPay2", "ExemptPay", "FamX"};
}

// Taxes starts with its 22 empty slots, not as an empty list; clearPayroll and clearProperties
// restore the same length.
Book::Book(QObject* parent)
    : QObject(parent), Cash(new Journal(QStringLiteral("Cash"), this)),
      General(new Journal(QStringLiteral("General"), this)),
      Sales(new Journal(QStringLiteral("Sales"), this)), Retail(new Journal(QStringLiteral("Retail"), this)),
      Purchases(new Journal(QStringLiteral("Purchases"), this)),
      Folios(new Journal(QStringLiteral("Folios"), this)), PayJnl(new ListModel(payrollHeadings(), -1, this)),
      chart(new ListModel({"Acct", "Title", "Tx", "Budget"}, 2, this)),
      employees(new ListModel(employeeHeadings(), -1, this)), Taxes(TaxSlots, QString()) {}

Book::~Book() = default;

// A journal missing from this list would be passed over by clear, the copies, the save hold and
// the lookup by name.
QList<Journal*> Book::journals() const {
    return {Cash, General, Sales, Retail, Purchases, Folios};
}

Journal* Book::journal(const QString& name) const {
    for (Journal* j : journals())
        if (j->name() == name) return j;
    return nullptr;
}

int Book::listTextSize() const {
    return int(readNumber(field(windowSettings, 4)));
}

void Book::clear() {
    for (Journal* j : journals())
        j->clear();
    PayJnl->clear();
    chart->clear();
    employees->clear();
    clearProperties();
    setChanged(false);
}

void Book::copyFrom(const Book& other) {
    if (&other == this) return;
    // Rows in the same places of the same file: a save of the copy writes what changed
    // since the file last held the book.
    for (Journal* j : journals()) {
        const Journal* from = other.journal(j->name());
        j->replaceAllTyped(from->typedRows());
        j->fileRows() = from->fileRows();
    }
    PayJnl->replaceAll(other.PayJnl->rows());
    PayJnl->fileRows() = other.PayJnl->fileRows();
    copyListsAndPropertiesFrom(other, other.priceListCurrent());
}

void Book::takeFrom(Book& other) {
    if (&other == this) return;
    // Asked before any row is taken: emptying the other book's item journals moves their
    // revisions, and its price list would then no longer count as current.
    const bool priceList = other.priceListCurrent();
    for (Journal* j : journals()) {
        Journal* from = other.journal(j->name());
        // Where the rows stand in the file, before the other journal, emptied, forgets it.
        RowMarks marks = from->fileRows();
        j->replaceAllTyped(from->takeTypedRows());
        j->fileRows() = std::move(marks);
    }
    // Paychecks are copied, not taken: only the journals of the other book end up empty.
    PayJnl->replaceAll(other.PayJnl->rows());
    PayJnl->fileRows() = other.PayJnl->fileRows();
    copyListsAndPropertiesFrom(other, priceList);
}

void Book::copySetupFrom(const Book& other) {
    if (&other == this) return;
    for (Journal* j : journals()) {
        // Folios keeps its rows as part of the setup; the other five journals are emptied, as
        // PayJnl is below.
        if (j != Folios) {
            j->clear();
            continue;
        }
        j->replaceAllTyped(other.Folios->typedRows());
        j->fileRows() = other.Folios->fileRows();
    }
    PayJnl->clear();
    copyListsAndPropertiesFrom(other, other.priceListCurrent());
}

// Both parts must hold: the file's list was counted from the item rows, and the revision noted
// then equals today's. One changed Sales, Purchases or Retail row is enough to make this false.
bool Book::priceListCurrent() const {
    return savedFile.priceList && savedFile.productRows == productRowsRevision();
}

// Call this once the book's rows are in place: it notes their revision, and rows changed later
// would make the price list count as out of date. The flag is a parameter because takeFrom has
// already emptied the other's journals by now.
void Book::copyListsAndPropertiesFrom(const Book& other, bool priceListCurrent) {
    savedFile = other.savedFile;
    // A revision counts the changes of one book's rows: the price list follows this
    // book's rows as they are now when it followed the other's.
    savedFile.priceList = priceListCurrent;
    savedFile.productRows = productRowsRevision();
    chart->replaceAll(other.chart->rows());
    employees->replaceAll(other.employees->rows());
    // Every property that clearProperties empties.
    PayPrefs = other.PayPrefs;
    Taxes = other.Taxes;
    entityData = other.entityData;
    LogoFile = other.LogoFile;
    descriptionArray = other.descriptionArray;
    windowSettings = other.windowSettings;
    PayExpAccts = other.PayExpAccts;
    PayAccruals = other.PayAccruals;
    InvoiceAccts = other.InvoiceAccts;
    PurchaseAccts = other.PurchaseAccts;
    SalesTaxRates = other.SalesTaxRates;
    JobList = other.JobList;
    unpaidbills = other.unpaidbills;
    checkList = other.checkList;
    paycheckList = other.paycheckList;
    queryArray = other.queryArray;
    checkLayout = other.checkLayout;
    paycheckLayout = other.paycheckLayout;
    // The tally may still describe the rows held before the copy; put aside, it is counted from
    // the new ones on first need.
    forgetProducts();
    Q_EMIT balancesChanged();
    setChanged(false);
}

SaveHold::SaveHold(Book& book) : m_book(book) {
    for (ListModel* list : lists())
        list->holdForSave();
}

// The lists are gathered again here, not remembered. The book's list pointers are const, so the
// same nine that were held are released. The book must outlive this object, which keeps only a
// reference.
SaveHold::~SaveHold() {
    for (ListModel* list : lists())
        list->releaseSave();
}

QList<ListModel*> SaveHold::lists() const {
    QList<ListModel*> all{m_book.PayJnl, m_book.chart, m_book.employees};
    for (Journal* j : m_book.journals())
        all.append(j);
    return all;
}

// The paychecks in PayJnl and the changed flag are left as they are.
void Book::clearPayroll() {
    employees->clear();
    PayPrefs.clear();
    Taxes = QStringList(TaxSlots, QString());
}

void Book::clearProperties() {
    savedFile = SavedFile();
    PayPrefs.clear();
    Taxes = QStringList(TaxSlots, QString());
    entityData.clear();
    LogoFile.clear();
    descriptionArray.clear();
    windowSettings.clear();
    PayExpAccts.clear();
    PayAccruals.clear();
    InvoiceAccts.clear();
    PurchaseAccts.clear();
    SalesTaxRates.clear();
    // These five lists go back to one empty element, not to none. Readers such as findBill start
    // at index 1, so without the placeholder the first real item would be passed over.
    JobList = QStringList{QString()};
    unpaidbills = QStringList{QString()};
    checkList = QStringList{QString()};
    paycheckList = QStringList{QString()};
    queryArray = QStringList{QString()};
    checkLayout.clear();
    paycheckLayout.clear();
    forgetProducts();
}

// Each revision counts its journal's changes, so the sum moves when any of the three does, and an
// equal sum means the item rows have not changed.
quint64 Book::productRowsRevision() const {
    return Sales->revision() + Purchases->revision() + Retail->revision();
}

void Book::forgetProducts() {
    products.clear();
    m_productsKept = false;
    m_productsCounted = false;
}

void Book::countProducts() {
    countedProducts();
}

// Two flags work here: kept means there is a tally to use, counted means it came from a full
// count. productsTouched clears only the second, so currentProducts goes on returning the stepwise
// tally while this method counts afresh. A moved revision forces a new count too.
const ProductTally& Book::countedProducts() const {
    const quint64 now = productRowsRevision();
    if (!m_productsCounted || m_productsCountedAt != now) {
        products = tallyProducts(*this);
        m_productsKept = true;
        m_productsCounted = true;
        m_productsCountedAt = now;
    }
    return products;
}

// The signal goes out on every call, even when the flag already had this value.
void Book::setChanged(bool changed) {
    Changed = changed;
    Q_EMIT changedFlag(changed);
}

// ------------------------------------------------------------------ entries

namespace {
// Both sides must be zero: a line with debit 5 and credit 5 is not a zero line, though it adds
// nothing to the imbalance.
bool isZero(const JournalLine& l) {
    return l.debit.isZero() && l.credit.isZero();
}

// A zero line posts nothing, but for a discount row that keeps its document's percent.
bool posts(const JournalLine& l, Book::Balance balance) {
    return balance == Book::Balance::BankItem || !isZero(l) || l.keepsOnlyAPercent();
}
} // namespace

// A debit of 100 with credits of 60 and 40 gives 0; with credits of 60 and 30 it gives 10, the
// amount still to be credited.
Money Book::imbalance(const JournalLines& lines) {
    Money sum;
    for (const JournalLine& l : lines)
        sum += l.debit - l.credit;
    return sum;
}

// The first failure found is the one reported: an entry that is both undated and out of balance
// gives Undated. For a bank item, no line gives Empty and two or more give Unbalanced.
Book::PostResult Book::check(const JournalLines& lines, Balance balance) {
    if (balance == Balance::BankItem) {
        // One line against the bank; at zero it is a voided check, which keeps its number.
        if (lines.size() != 1) return lines.isEmpty() ? PostResult::Empty : PostResult::Unbalanced;
        return lines.first().date.isValid() ? PostResult::Posted : PostResult::Undated;
    }
    bool any = false;
    for (const JournalLine& l : lines) {
        // Zero lines are skipped before the date test, so a blank line without a date does not
        // make the entry Undated.
        if (isZero(l)) continue;
        any = true;
        if (!l.date.isValid()) return PostResult::Undated;
    }
    if (!any) return PostResult::Empty;
    if (!imbalance(lines).isZero()) return PostResult::Unbalanced;
    return PostResult::Posted;
}

// Rows come back in ascending order, which replaceEntry and removeEntry rely on when they delete
// from the last one up. A null journal has no rows.
QList<int> Book::findEntry(const Journal* journal, const EntryKey& key) const {
    QList<int> rows;
    if (!journal) return rows;
    // The date is a day however it is written ("3/12/24", "03/12/2024", "3/12/2024"); only
    // a date that reads as none is matched by its text.
    const QDate date = parseDate(key.date);
    const qint64 day = date.isValid() ? date.toJulianDay() : TypedRow::NoDay;
    for (int r = 0; r < journal->rowCount(); ++r) {
        const TypedRow& t = journal->typedRow(r);
        if (!textEq(t.ref, key.ref) || !textEq(t.jnl, key.jnl)) continue;
        const qint64 rowDay = t.readDay();
        if (rowDay == day && (day != TypedRow::NoDay || textEq(t.text(Journal::Date), key.date)))
            rows.append(r);
    }
    return rows;
}

Book::PostResult Book::post(Journal* journal, const JournalLines& lines, Balance balance) {
    // A refused entry returns before anything is appended, so the journal, the signals and the
    // changed flag stay untouched.
    if (const PostResult r = check(lines, balance); r != PostResult::Posted) return r;
    JournalLines posted;
    for (const JournalLine& l : lines)
        if (posts(l, balance)) posted.append(l);
    journal->appendLines(posted);
    if (movesBank(journal)) Q_EMIT balancesChanged();
    setChanged(true);
    return PostResult::Posted;
}

Book::PostResult Book::replaceEntry(Journal* from, const EntryKey& key, Journal* to,
                                    const JournalLines& lines, Balance balance) {
    // Both refusals, a failed check and a missing old entry, come before the first removal, so the
    // old entry is never lost to a replacement that cannot be posted.
    if (const PostResult r = check(lines, balance); r != PostResult::Posted) return r;
    const QList<int> old = findEntry(from, key);
    if (old.isEmpty()) return PostResult::NotFound;
    // The new rows go where the last old row was, once the old rows are out.
    int place = -1;
    // Removed from the bottom up: taking out a row shifts those below it, which would make the
    // remaining indexes wrong in the other direction.
    for (qsizetype i = old.size() - 1; i >= 0; --i)
        from->removeRowAt(old.at(i));
    // Old rows 4, 5 and 7 give 7 - 3 + 1 = 5: with the three gone, former row 6 stands at 4 and
    // the new lines start right after it.
    place = old.last() - int(old.size()) + 1;
    if (from != to) place = -1;
    for (const JournalLine& l : lines) {
        if (!posts(l, balance)) continue;
        // The cleared mark comes from the new line, not from the row it replaces.
        ListRow row{l.cells(to->isSales()), l.cleared};
        if (place >= 0)
            to->insertRowAt(place++, std::move(row));
        else
            to->appendRow(std::move(row));
    }
    if (movesBank(from) || movesBank(to)) Q_EMIT balancesChanged();
    setChanged(true);
    return PostResult::Posted;
}

int Book::removeEntry(Journal* journal, const EntryKey& key) {
    const QList<int> rows = findEntry(journal, key);
    for (qsizetype i = rows.size() - 1; i >= 0; --i)
        journal->removeRowAt(rows.at(i));
    if (!rows.isEmpty()) {
        if (movesBank(journal)) Q_EMIT balancesChanged();
        setChanged(true);
    }
    return int(rows.size());
}

Book::PostResult Book::replaceLine(Journal* journal, int row, const JournalLine& line, Balance balance) {
    if (row < 0 || row >= journal->rowCount()) return PostResult::NotFound;
    if (const PostResult r = check({line}, balance); r != PostResult::Posted) return r;
    const bool cleared = journal->checked(row);
    // Read before the cells are overwritten: the print queue knows the check by the date and
    // number the row had until now.
    const PrintQueueItem was{journal->cell(row, Journal::Date), journal->cell(row, Journal::Ref), QString()};
    ListRow replaced{line.cells(journal->isSales()), cleared};
    QStringList& cells = replaced.cells;
    // Cells the line does not carry (the taxable cell of a bank row) stay as they were.
    if (line.taxable.isEmpty()) cells[Journal::Taxable] = journal->cell(row, Journal::Taxable);
    for (int c = 0; c < cells.size(); ++c)
        journal->setCell(row, c, cells.at(c));
    // A check waiting to be printed is the bank row it was queued from: it prints the
    // row's date, number and payee as they are now.
    if (journal == Cash)
        followBankRow(checkList, was,
                      PrintQueueItem{journal->cell(row, Journal::Date), journal->cell(row, Journal::Ref),
                                     journal->cell(row, Journal::Description)});
    if (movesBank(journal)) Q_EMIT balancesChanged();
    setChanged(true);
    return PostResult::Posted;
}

Book::PostResult Book::removeLine(Journal* journal, int row) {
    // The row is tested first, since the lines below read it by index.
    if (row < 0 || row >= journal->rowCount()) return PostResult::NotFound;
    // A cleared bank row has been reconciled with the bank; it stays.
    if (journal == Cash && journal->checked(row)) return PostResult::Cleared;
    journal->removeRowAt(row);
    if (movesBank(journal)) Q_EMIT balancesChanged();
    setChanged(true);
    return PostResult::Posted;
}

bool Book::payBill(const QString& bill, const JournalLine& check) {
    // The search starts after the placeholder, so element 0 is never removed. Of two equal bills
    // only the first leaves the list, and the other can still be paid.
    const int at = findBill(unpaidbills, bill);
    if (at < 0) return false;
    unpaidbills.removeAt(at);
    Cash->appendLine(check);
    Q_EMIT balancesChanged();
    setChanged(true);
    return true;
}

int Book::findAccount(const QString& account) const {
    for (int r = 0; r < chart->rowCount(); ++r)
        if (textEq(chart->row(r).cells.value(0), account)) return r;
    return -1;
}

// An account already in the chart keeps its own title. A new one goes to the end of the chart,
// unlike in createAccounts, which inserts by number.
int Book::ensureAccount(const QString& account, const QString& title) {
    if (const int r = findAccount(account); r >= 0) return r;
    chart->appendRow(ListRow{{account, title, QString(), QString()}, false});
    setChanged(true);
    return chart->rowCount() - 1;
}

// With 4000 not in the chart, "4000 Sales", an empty number and "4000 Other" give one account,
// 4000 titled Sales.
QList<TypedAccount> Book::accountsToCreate(const QList<TypedAccount>& used) const {
    QList<TypedAccount> fresh;
    for (const TypedAccount& account : used) {
        if (account.number.isEmpty() || findAccount(account.number) >= 0) continue;
        const bool named = std::any_of(fresh.cbegin(), fresh.cend(), [&account](const TypedAccount& f) {
            return textEq(f.number, account.number);
        });
        if (!named) fresh.append(account);
    }
    return fresh;
}

QList<TypedAccount> Book::accountsToCreate(const JournalLines& lines) const {
    QList<TypedAccount> used;
    used.reserve(lines.size());
    for (const JournalLine& line : lines)
        used.append(TypedAccount{line.account, line.title});
    return accountsToCreate(used);
}

void Book::createAccounts(const QList<TypedAccount>& accounts) {
    bool added = false;
    for (const TypedAccount& account : accounts) {
        // The chart is asked again for each account, so a number added since the list was made, or
        // earlier in this loop, is not added twice.
        if (account.number.isEmpty() || findAccount(account.number) >= 0) continue;
        int at = 0;
        // Stops at the first row whose number sorts after the new one: 3000 into 1000, 2000, 4000
        // goes in at row 2. When none sorts after it, it goes to the end.
        while (at < chart->rowCount() && !textLess(account.number, chart->cell(at, 0)))
            ++at;
        chart->insertRowAt(at, ListRow{{account.number, account.title, QString(), QString()}, false});
        added = true;
    }
    if (added) setChanged(true);
}

// ------------------------------------------------------------------ balances

Money Book::bankRowAmount(int row) const {
    // The leading :: is needed because this method's own name hides the free function.
    return ::bankRowAmount(Cash->typedRow(row));
}

// Both parts of the totals are summed over all the bank journals before they are joined into one
// figure.
Money Book::cashBalance() const {
    BankTotals totals;
    for (const Journal* journal : bankJournals(*this)) {
        const TypedRows& rows = journal->typedRows();
        totals += bankTotals(journal->name(), rows.data(), rows.size());
    }
    return totals.side + totals.own;
}

Money Book::bankBalance() const {
    return bankClearing(*this).cleared;
}

// A null journal moves nothing, which gives callers false without a test of their own.
bool Book::movesBank(const Journal* journal) const {
    // Any of these may post to the bank account, which the balances count.
    return journal && journalMovesBank(journal->name());
}
