#pragma once

#include <QString>
#include <QStringView>

// An account's class, the one rule every statement, the close and the entry windows
// share: its first character read as a digit (1 assets, 2 liabilities, 3 capital,
// 4 revenue ... 9 other expenses); 0 for an empty number or one that does not start
// with a digit 1 to 9, which belongs to no class.
int accountClass(QStringView account);

// Whether a new row may be posted to the account: a number (digits only) whose first
// digit names a class 1 to 9. An account of no class has no place on any statement, so
// the entry windows and the import refuse it rather than keep it out of a report.
bool classedAccount(QStringView account);

// The message that refuses `account` because it is no number of class 1 to 9.
QString unclassedAccountMessage(const QString& account);

// The message that refuses the bank account as the other side of a bank row: a row of
// the bank on the bank itself moves nothing and can never be reconciled.
QString bankOnBankMessage(const QString& account);
