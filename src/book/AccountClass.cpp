#include "book/AccountClass.h"

#include "book/BankSide.h"

int accountClass(QStringView account) {
    if (account.isEmpty()) return 0;
    const char16_t c = account.front().unicode();
    return c >= u'1' && c <= u'9' ? int(c - u'0') : 0;
}

bool classedAccount(QStringView account) {
    if (accountClass(account) == 0) return false;
    for (const QChar c : account)
        if (c.unicode() < u'0' || c.unicode() > u'9') return false;
    return true;
}

QString accountRefusal(const QString& account, bool bankRow) {
    const QString named = QStringLiteral("the account \"") + account + u'"';
    if (!classedAccount(account)) return named + QStringLiteral(" is no account number of class 1 to 9");
    if (bankRow && isBankAccount(account))
        return named + QStringLiteral(" is the bank account itself, which a bank row cannot name");
    return {};
}
