#include "book/AccountClass.h"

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

QString unclassedAccountMessage(const QString& account) {
    return QStringLiteral("The account \"%1\" is not an account number of class 1 to 9. Account numbers "
                          "begin with the digit of their class (1 assets ... 9 other expenses) and hold "
                          "only digits.")
        .arg(account);
}

QString bankOnBankMessage(const QString& account) {
    return QStringLiteral("The account \"%1\" is the bank account itself. A bank row's account is the "
                          "other side of the bank movement; a row of the bank on the bank moves nothing "
                          "and can never be reconciled.")
        .arg(account);
}
