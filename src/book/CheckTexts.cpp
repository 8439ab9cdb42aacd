#include "book/CheckTexts.h"

#include "book/DateText.h"

#include "book/AmountWords.h"
#include "book/Money.h"

namespace {
// Columns of the journal row layout.
enum { Date = 0, Description = 1, Acct = 3, Checks = 4, Title = 7, Memo = 10 };
} // namespace

bool isCheckAmount(const QString& checksCell) {
    const Money amount = readFormattedAmount(checksCell).rounded(2);
    return amount.isValid() && amount > Money() && amount <= LargestCheckAmount;
}

std::optional<CheckTexts> checkTexts(const QStringList& cells, int streetCell, int cityCell,
                                     const QString& currencySymbol) {
    const QString amount = cells.value(Checks);
    if (!isCheckAmount(amount)) return std::nullopt;
    CheckTexts t;
    t.theDate = cells.value(Date);
    t.payee = cells.value(Description);
    t.amount = amount;
    t.spelledout = spellitout(amount);
    t.memo = cells.value(Memo);
    t.memo2 = t.memo;
    t.acct = cells.value(Acct);
    t.acctTitle = cells.value(Title);
    t.checkAmt = currencySymbol + amount;
    t.postal = QStringList{t.payee, cells.value(streetCell), cells.value(cityCell)}.join(u'\n');
    t.advice = QStringList{t.theDate, t.payee, amount, t.acct, t.acctTitle, t.memo}.join(u'\n');
    return t;
}

QString sampleCheckDate(int year, int month, int day) {
    const QDate date(year, month, day);
    return shortDate(date.isValid() ? date : QDate(QDate::currentDate().year(), 12, 30));
}
