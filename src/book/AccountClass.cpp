#include "book/AccountClass.h"

#include "book/BankSide.h"

#include <algorithm>

namespace {
// A character no journal record can keep: the records are tab-separated lines.
bool breaksARecord(QChar c) {
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}
} // namespace

int accountClass(QStringView account) {
    if (account.isEmpty()) return 0;
    const char16_t c = account.front().unicode();
    return c >= u'1' && c <= u'9' ? int(c - u'0') : 0;
}

bool classedAccount(QStringView account) {
    return accountClass(account) != 0 && std::none_of(account.begin(), account.end(), breaksARecord);
}

QString accountRefusal(const QString& account, bool bankRow) {
    // Said only for a refused account: an import asks this of every line.
    auto named = [&](const QString& why) { return QStringLiteral("the account \"") + account + u'"' + why; };
    if (accountClass(account) == 0) return named(QStringLiteral(" is no account number of class 1 to 9"));
    if (!classedAccount(account))
        return named(QStringLiteral(" holds a tab, a line break or another control character"));
    if (bankRow && isBankAccount(account))
        return named(QStringLiteral(" is the bank account itself, which a bank row cannot name"));
    return {};
}
