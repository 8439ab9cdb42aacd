#pragma once

#include <QString>
#include <QStringView>

// An account's class, the one rule every statement, the close and the entry windows
// share: its first character read as a digit (1 assets, 2 liabilities, 3 capital,
// 4 revenue ... 9 other expenses); 0 for an empty number or one that does not start
// with a digit 1 to 9, which belongs to no class.
int accountClass(QStringView account);

// Whether a new row may be posted to the account: its first character names a class 1 to
// 9, and it holds no character a journal cannot keep (a tab, a line break or any other
// control character would break the row's record). The rest is free text compared as
// text, so "6100A", "1010.1" and "4000-01" are account numbers. An account of no class
// has no place on any statement, so the chart, the entry windows, the settings and the
// import refuse it rather than keep it out of a report.
bool classedAccount(QStringView account);

// Why no new row may be posted to `account`, as a phrase that names it ("the account
// "0500" is no account number of class 1 to 9"); empty when one may. A bank row
// (`bankRow`) names the other side of a bank movement, so it may not name the bank
// account itself: its two sides would cancel and it could never be reconciled.
QString accountRefusal(const QString& account, bool bankRow = false);
