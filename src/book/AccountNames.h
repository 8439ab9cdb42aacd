#pragma once

#include "book/Text.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Book;
class Journal;

// The names that the journals show on one account (the receivables or the payables
// account): the Description of every row whose account equals `account` as text, letter
// case ignored. Each name is offered once, spelled as first met, in the order first met
// (journal after journal, row after row); an empty description is no name. Names that
// differ in their blanks are different names.
QStringList namesOnAccount(const QList<const Journal*>& journals, const QString& account);

// Names in the order of their last word (the text after the last blank; empty for a name
// that ends with a blank), then of the whole name, letter case ignored.
QStringList sortedByLastWord(QStringList names);

// The customers the receivables report offers: the names on the receivables account
// (field 2 of the invoice account settings) in Sales, General and the bank journal,
// sorted by last word.
QStringList customerNames(const Book& book);
// The vendors the payables report offers: the names on the payables account (field 2 of
// the purchase account settings) in Purchases, General and the bank journal, in the
// order first met.
QStringList vendorNames(const Book& book);

// The chart's titles, looked up by account number (letter case ignored), for a report
// that names its accounts: a row's own title where it has one, else the chart's, so rows
// posted without a title (an imported file's) still name their account.
class ChartTitles {
  public:
    explicit ChartTitles(const Book& book);
    QString named(const QString& account, const QString& rowTitle) const;
    // Every row of five or more cells whose account (cell 0) has no title (cell 1).
    void nameRows(QList<QStringList>& rows) const;

  private:
    QHash<FoldedKey, QString> m_titles;
};
