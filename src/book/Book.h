#pragma once

#include "book/Journal.h"
#include "book/Money.h"
#include "book/Products.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

// An entry's identity: its date, reference and journal code. The date is the day its
// text names, so the same day written two ways is one identity.
struct EntryKey {
    QString date;
    QString ref;
    QString jnl;
};

// An account as an entry names it: its number and the title typed beside it.
struct TypedAccount {
    QString number;
    QString title;
    bool operator==(const TypedAccount&) const = default;
};

// The accounts a list of items names (any value with an account and a title: the items
// of an invoice, a purchase, a folio, a day's receipts), as typed into the item dialogs.
template <class Items> QList<TypedAccount> typedAccountsOf(const Items& items) {
    QList<TypedAccount> accounts;
    accounts.reserve(items.size());
    for (const auto& item : items)
        accounts.append(TypedAccount{item.account, item.title});
    return accounts;
}

// What the company file the book was last read from or written into holds, as far as
// the next save into that file needs it to write only what changed (where each journal
// and payroll row stands in the file is in their fileRows()). The storage fills it and
// reads it; a book without such a file keeps it empty.
struct SavedFile {
    // Which file it is and the state it was left in, as the storage tells them apart;
    // empty for none.
    QByteArray state;
    // The rows of each table written whole whenever it changed, as the file holds them,
    // by table name; a table not named here is written at the next save.
    QHash<QString, QList<QVariantList>> tables;
    // The file's price list was counted from the item rows as they stood at this
    // revision of theirs (Book::productRowsRevision).
    bool priceList = false;
    quint64 productRows = 0;
    // A digest of the price list's rows as the file holds them, when a save wrote
    // them; empty when not known. Rows counted again to the same list need no writing.
    QByteArray priceListRows;
    // The file's password verifier was written under the key the file has.
    bool verifier = false;
};

// The open book: its journals, the payroll journal, the chart, the employees and every
// book property, with the operations every window shares. Windows are views over it;
// storage reads a file into it and writes it to a file.
class Book : public QObject {
    Q_OBJECT
  public:
    explicit Book(QObject* parent = nullptr);
    ~Book() override;

    // ------------------------------------------------------------ journals
    Journal* const Cash;
    Journal* const General;
    Journal* const Sales;
    Journal* const Retail;
    Journal* const Purchases;
    Journal* const Folios;
    // The payroll journal: one row of 26 cells per paycheck.
    ListModel* const PayJnl;
    // The six journals in the order Cash, General, Sales, Retail, Purchases, Folios.
    QList<Journal*> journals() const;
    // The journal of that name ("Cash", "Sales", ...); null for none.
    Journal* journal(const QString& name) const;

    // ------------------------------------------------------------ chart and employees
    // The chart of accounts: cells 0 account number, 1 title, 2 the taxable box (its
    // check state), 3 the budget.
    ListModel* const chart;
    // One row per employee, 17 cells in the order of the Employees table.
    ListModel* const employees;
    static constexpr int TaxSlots = 22;
    static constexpr int EmployeeCells = 17;
    static constexpr int PayrollCells = 26;
    // The payroll preferences, eleven tab-separated fields; empty until payroll is set up.
    QString PayPrefs;
    // Slot 0 the table header, slots 1 to 20 the bracket rows; slot 21 is not used.
    QStringList Taxes;

    // ------------------------------------------------------------ properties
    bool Changed = false;
    QString entityData;
    QString LogoFile;
    // The names the bank journal remembers: "name<TAB>account".
    QStringList descriptionArray;
    QString windowSettings;
    QString PayExpAccts;
    QString PayAccruals;
    QString InvoiceAccts;
    QString PurchaseAccts;
    QStringList SalesTaxRates;
    // The lists below keep a placeholder in element 0.
    QStringList JobList{QString()};
    QStringList unpaidbills{QString()};
    QStringList checkList{QString()};
    QStringList paycheckList{QString()};
    QStringList queryArray{QString()};
    QString checkLayout;
    QString paycheckLayout;
    // The product statistics. Counted from the item rows when first needed (a book just
    // read leaves them until then), then kept in step a row at a time; the save writes
    // them as a count afresh gives them. Derived from the rows, so a const book may count
    // them (countedProducts).
    mutable ProductTally products;
    // Counts the statistics afresh from the item rows, unless nothing has changed them
    // or those rows since they were last counted.
    void countProducts();
    // The statistics as a count afresh would give them (a const book counts into the
    // same place: they are derived from the rows).
    const ProductTally& countedProducts() const;
    // The statistics as kept, counted first if they were put aside.
    const ProductTally& currentProducts() { return m_productsKept ? products : countedProducts(); }
    // False while the statistics are put aside: a changed row then needs no count of its
    // own, as the first count sees it.
    bool productsKept() const { return m_productsKept; }
    // Says the statistics were changed one row at a time, so they are no longer a count.
    void productsTouched() { m_productsCounted = false; }
    // Puts the statistics aside until they are first needed.
    void forgetProducts();
    // Moves on at every change of the item rows the statistics are counted from.
    quint64 productRowsRevision() const;

    // The company file the book was last read from or written into.
    SavedFile savedFile;

    // The list text size in points the window settings keep (their fourth field); 0 when
    // they keep none.
    int listTextSize() const;

    // Empties the book for another one: every row, list and property; not changed.
    void clear();
    // Makes this book a copy of `other`: every row, list and property; not changed.
    void copyFrom(const Book& other);
    // copyFrom, the journals' rows taken from `other` instead of copied: `other`, a book
    // about to go, is left with empty journals.
    void takeFrom(Book& other);
    // Makes this book a copy of `other` but for the rows of the bank, Sales, General,
    // Purchases and Retail journals and the paychecks, which it empties: the setup a book
    // of other postings starts from (a year of the close). Not changed.
    void copySetupFrom(const Book& other);
    // Empties the employee records, the payroll preferences and all 22 tax slots.
    void clearPayroll();

    // ------------------------------------------------------------ changed flag
    // Marks the book changed (or saved) and says so once.
    void setChanged(bool changed = true);

    // ------------------------------------------------------------ entries
    // Why a posting was refused; Posted when it was not.
    enum class PostResult { Posted, Empty, Undated, Unbalanced, NotFound, Cleared };
    // How the lines of an entry must add up: a double-entry entry balances on its own; a
    // bank item is one line against the bank, a check or a deposit.
    enum class Balance { Required, BankItem };

    // What an entry's lines fail, or Posted when they may be posted: an entry without a
    // line above zero is Empty, a line whose date does not read makes it Undated, and
    // debits and credits that differ make it Unbalanced. A bank item is one dated line;
    // at zero it is a voided check.
    static PostResult check(const JournalLines& lines, Balance balance = Balance::Required);
    // Debits minus credits of the lines: zero for a balanced entry.
    static Money imbalance(const JournalLines& lines);

    // The rows of the entry with this identity (the day, reference, journal code), in order.
    QList<int> findEntry(const Journal* journal, const EntryKey& key) const;
    // Appends the entry's lines (zero lines of an entry post nothing, but a discount row
    // that keeps its percent) and marks the book changed.
    PostResult post(Journal* journal, const JournalLines& lines, Balance balance = Balance::Required);
    // Replaces the entry `key` of `from` by `lines` in `to`: the new rows take the place of
    // the old ones in the same journal and go to the end of another. NotFound, with
    // nothing changed, when the old entry is not there.
    PostResult replaceEntry(Journal* from, const EntryKey& key, Journal* to, const JournalLines& lines,
                            Balance balance = Balance::Required);
    // Removes every row of the entry; the number removed (0: nothing changed).
    int removeEntry(Journal* journal, const EntryKey& key);
    // Rewrites one row from a line; the row keeps its cleared mark.
    PostResult replaceLine(Journal* journal, int row, const JournalLine& line,
                           Balance balance = Balance::BankItem);
    // Removes one row; a cleared bank row is refused.
    PostResult removeLine(Journal* journal, int row);

    // Pays the bill (in unpaidbills' form) by the check `check` in the bank journal: the bill
    // leaves the list and the check is appended (an account the chart lacks is the
    // caller's to create, once the user agreed). False, with nothing changed, when the
    // book no longer holds the bill, so a bill is never paid twice.
    bool payBill(const QString& bill, const JournalLine& check);

    // The chart row of the account, adding it with this title when the chart lacks it.
    int ensureAccount(const QString& account, const QString& title);
    // The accounts of `used` (numbers with the titles typed beside them) that the chart
    // lacks, each number once with its first title, in the order they come; empty numbers
    // are none. A number typed into an entry joins the chart only through these, after
    // the user has agreed to create it, and only once the entry is posted.
    QList<TypedAccount> accountsToCreate(const QList<TypedAccount>& used) const;
    // The same for the accounts an entry's lines post to.
    QList<TypedAccount> accountsToCreate(const JournalLines& lines) const;
    // Adds each account the chart still lacks, in its place by account number (so a
    // chart kept in number order stays so), taxable box clear, no budget, and marks the
    // book changed when one was added.
    void createAccounts(const QList<TypedAccount>& accounts);
    // The chart row of the account (letter case ignored); -1 for none.
    int findAccount(const QString& account) const;

    // ------------------------------------------------------------ balances
    // What one bank row adds to the balance: a check counts only as the check.
    Money bankRowAmount(int row) const;
    // Deposits minus checks of every bank row, with the rows of any journal posted to the
    // bank account (the bank rule of BankSide.h): the statements' bank figure.
    Money cashBalance() const;
    // The balance per bank of the reconcilement (bankClearing of BankSide.h).
    Money bankBalance() const;
    // Whether rows of this journal may move the bank (every journal but Folios).
    bool movesBank(const Journal* journal) const;

  Q_SIGNALS:
    // The changed flag was set or cleared.
    void changedFlag(bool changed);
    // The bank journal's rows changed, so its balances did.
    void balancesChanged();

  private:
    void clearProperties();
    // What copyFrom copies besides the journals' and the paychecks' rows: the chart, the
    // employees, every property and where the file stands.
    // `priceListCurrent`: whether the other's product statistics in its file followed its
    // rows as they were.
    void copyListsAndPropertiesFrom(const Book& other, bool priceListCurrent);
    bool priceListCurrent() const;
    mutable bool m_productsKept = false;
    mutable bool m_productsCounted = false;
    mutable quint64 m_productsCountedAt = 0;
};

// Holds every list of the book for a save while it lives (ListModel::holdForSave): what
// the save writes stays the book as it began, whatever the turns it hands the event loop
// change.
class SaveHold {
  public:
    explicit SaveHold(Book& book);
    ~SaveHold();
    SaveHold(const SaveHold&) = delete;
    SaveHold& operator=(const SaveHold&) = delete;

  private:
    QList<ListModel*> lists() const;
    Book& m_book;
};

// Headings of the payroll journal's 26 cells.
QStringList payrollHeadings();
