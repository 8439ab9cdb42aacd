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

QList<const Journal*> bankJournals(const Book& book) {
    return {book.Cash, book.Sales, book.General, book.Purchases, book.Retail};
}
