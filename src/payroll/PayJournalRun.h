#pragma once

#include "book/PayJournalReport.h"

#include <QString>
#include <functional>
#include <optional>

class Book;

// One run of the payroll journal report: the criteria asked for in the year `year`
// (nothing when the user cancels), the report worked out from `book`, and the report
// shown in the report window with the company's name. An empty payroll journal is
// refused before anything is asked; a pay date that does not read after.
using PayJournalAsk = std::function<std::optional<PayJournalCriteria>(int year)>;
using PayJournalShow = std::function<void(const PayJournalReport& report, const QString& company)>;
void runPayJournalReport(const Book& book, int year, const PayJournalAsk& ask, const PayJournalShow& show);
