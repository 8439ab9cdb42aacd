#include "book/BankSide.h"

#include "book/Book.h"
#include "book/Journal.h"
#include "book/Text.h"

bool isBankAccount(QStringView account) {
    return textEq(account, u"101");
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
