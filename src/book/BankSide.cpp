/*
 * Decides what each journal row does to the bank and sums it in two ways: as totals for the cash
 * balance, and split into cleared money and rows still outstanding. Both rest on the same account
 * test and on bankRowAmount, so a change to either reaches both figures. A bank-journal row posted
 * to the bank account itself is counted from both sides.
 */
#include "book/BankSide.h"

#include "book/Book.h"
#include "book/Journal.h"

bool isBankAccount(QStringView account) {
    // Asked of every row when the balance is shown: digits have no letter case, so the
    // text is "101" itself.
    return account.size() == 3 && account[0] == u'1' && account[1] == u'0' && account[2] == u'1';
}

QStringList bankSettingRefusal(const QString& account, const QString& role, const QString& holds) {
    // Blanks are trimmed here because isBankAccount compares the exact three characters.
    if (!isBankAccount(QStringView(account).trimmed())) return {};
    return {role + QStringLiteral(" cannot be the bank account."),
            QStringLiteral("The account \"") + account.trimmed() +
                QStringLiteral("\" is the bank account itself. Please enter the account that ") + holds +
                u'.'};
}

BankMove bankMove(QStringView account, Money debit, Money credit, bool bankJournal) {
    BankMove move;
    if (bankJournal) {
        move.in += credit;
        move.out += debit;
        move.moves = true;
    }
    // Not an alternative to the test above: a bank-journal row on "101" with a debit of 50.00 gets
    // 50.00 out and 50.00 in, which cancel.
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
    own += other.own;
    return *this;
}

Money bankRowAmount(const TypedRow& row) {
    // A filled debit cell decides alone: a debit of 80.00 beside a credit of 30.00 gives -80.00.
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
        if (bankJournal) totals.side += bankRowAmount(row);
        if (!isBankAccount(row.account)) continue;
        // Passing false leaves out the bank-journal side, which `side` has already taken; true
        // would count it twice.
        const BankMove own = bankMove(row, false);
        totals.own += own.in - own.out;
    }
    return totals;
}

BankClearing bankClearing(const Book& book, std::optional<qint64> through) {
    BankClearing clearing;
    for (const Journal* journal : bankJournals(book)) {
        const bool bank = journal == book.Cash;
        const TypedRows& rows = journal->typedRows();
        for (int r = 0; r < int(rows.size()); ++r) {
            const TypedRow& row = rows[std::size_t(r)];
            if (!bank && !isBankAccount(row.account)) continue;
            if (through) {
                const qint64 day = row.readDay();
                // Once a last day is given, a row whose date does not read cannot be placed before
                // it and is left out.
                if (day == TypedRow::NoDay || day > *through) continue;
            }
            const BankMove move = bankMove(row, bank);
            // Only bank-journal rows get in here, so the stored row number needs no journal beside
            // it. The `continue` keeps an outstanding amount out of the cleared balance.
            if (bank && !row.checked && !move.bankAccount) {
                clearing.outstanding.append(OutstandingBankRow{r, move});
                continue;
            }
            // As in the cash balance: a bank row filled on both sides counts as its check.
            if (bank) clearing.cleared += bankRowAmount(row);
            // Added on top of the bank-journal amount, not instead of it: a debit of 50.00 on
            // "101" gives -50.00 and then +50.00.
            if (move.bankAccount)
                clearing.cleared += row.amount(JournalCells::Debit) - row.amount(JournalCells::Credit);
        }
    }
    return clearing;
}

QList<const Journal*> postingJournals(const Book& book) {
    return {book.Cash, book.Sales, book.General, book.Purchases, book.Retail};
}

QList<const Journal*> bankJournals(const Book& book) {
    return postingJournals(book);
}
