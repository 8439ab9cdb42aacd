#include "book/BankSide.h"

#include "book/Book.h"
#include "book/Journal.h"

bool isBankAccount(QStringView account) {
    // Asked of every row when the balance is shown: digits have no letter case, so the
    // text is "101" itself.
    return account.size() == 3 && account[0] == u'1' && account[1] == u'0' && account[2] == u'1';
}

BankMove bankMove(QStringView account, Money debit, Money credit, bool bankJournal) {
    BankMove move;
    if (bankJournal) {
        move.in += credit;
        move.out += debit;
        move.moves = true;
    }
    if (isBankAccount(account)) {
        move.in += debit;
        move.out += credit;
        move.moves = true;
        move.bankAccount = true;
    }
    return move;
}

BankMove bankMove(const TypedRow& row, bool bankJournal) {
    return bankMove(row.account, row.amount(JournalCells::Debit), row.amount(JournalCells::Credit),
                    bankJournal);
}

BankTotals& BankTotals::operator+=(const BankTotals& other) {
    side += other.side;
    sideCleared += other.sideCleared;
    own += other.own;
    ownCleared += other.ownCleared;
    return *this;
}

Money bankRowAmount(const TypedRow& row) {
    if (!row.amountEmpty(JournalCells::Debit)) return -row.amount(JournalCells::Debit);
    return row.amount(JournalCells::Credit);
}

bool journalMovesBank(QStringView journal) {
    // Folio lines are documents waiting to be billed, not postings.
    return journal != u"Folios";
}

BankTotals bankTotals(QStringView journal, const TypedRow* rows, std::size_t count) {
    BankTotals totals;
    if (!journalMovesBank(journal)) return totals;
    const bool bankJournal = journal == u"Cash";
    for (std::size_t i = 0; i < count; ++i) {
        const TypedRow& row = rows[i];
        const bool cleared = bankJournal && row.checked;
        if (bankJournal) {
            const Money amount = bankRowAmount(row);
            totals.side += amount;
            if (cleared) totals.sideCleared += amount;
        }
        if (!isBankAccount(row.account)) continue;
        const BankMove own = bankMove(row, false);
        totals.own += own.in - own.out;
        if (cleared) totals.ownCleared += own.in - own.out;
    }
    return totals;
}

QList<const Journal*> bankJournals(const Book& book) {
    return {book.Cash, book.Sales, book.General, book.Purchases, book.Retail};
}
