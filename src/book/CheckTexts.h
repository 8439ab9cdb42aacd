#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the check template prints for one check of the bank journal. Lines of the
// address and advice blocks are joined with "\n".
struct CheckTexts {
    QString theDate;
    QString payee;
    QString amount;
    QString spelledout;
    QString memo;
    QString memo2;
    QString acct;
    QString acctTitle;
    QString checkAmt; // the amount behind the currency sign
    QString postal;   // payee, street, city
    QString advice;   // date, payee, amount, account, title, memo

    bool operator==(const CheckTexts&) const = default;
};

// The texts of a bank row (its cells in the journal row layout; `streetCell` and
// `cityCell` where the list keeps the address). Nothing when the row's Checks amount is
// not above zero or larger than a check can carry: such a row is no check.
std::optional<CheckTexts> checkTexts(const QStringList& cells, int streetCell, int cityCell,
                                     const QString& currencySymbol);

// Whether a Checks cell holds an amount a check can be written for.
bool isCheckAmount(const QString& checksCell);

// The date a check or paycheck template shows where the check's date prints, until a check
// fills it: `day` of `month` in `year`, written as every date the program prints, so its
// sample is as wide as the widest date it will hold.
QString sampleCheckDate(int year, int month = 12, int day = 30);
