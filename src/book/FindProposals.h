#pragma once

#include <QString>
#include <QStringList>

class Book;

// The find dialog's type-ahead, for the journal on show ("Cash", "General", "Sales",
// "Retail", "Purchases", "Folios" or "PayJnl") and the field looked in ("Description",
// "Reference" or "Memo/Job#"). Letter case is ignored throughout, as Find ignores it.

// The typed text with its first character in upper case, the rest as typed.
QString withCapitalFirst(const QString& typed);

// The values of the field in the journal's rows whose cell begins with `typed`, each once
// in the spelling met first, empty ones left out, in text order. A value is what Find
// compares, so every value offered finds its row: in Sales, Purchases, Retail and Folios a
// description offers its item (quantity and price taken off), elsewhere the whole cell
// (the employee in the payroll journal). The payroll journal has no memo or job: its
// "Memo/Job#" offers nothing. An empty text, an unknown journal or field offer nothing.
QStringList findProposals(const Book& book, const QString& journal, const QString& field,
                          const QString& typed);
