#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class Book;

// What the query dialog offers and queries while a value is typed into it, for the field
// it looks in: "Description", "Account", "Journal", "Memo/Job#", "Account Detail" or
// "Date". Texts compare without regard to letter case.
struct QueryTypeAhead {
    // The values whose cells begin with the typed text, each once in the spelling met
    // first, in text order: descriptions of the Cash, Sales, Purchases, Retail and
    // General journals, titles of the chart's accounts, or jobs and memos of the six
    // journals. A description, job or memo is offered up to its first "-" (an item
    // without its quantity and price), as the query compares it, so every value offered
    // finds its rows.
    QStringList offered;
    // The value the query looks for: the text itself for a description or a journal
    // code; for an account the number of the account whose title or number the text is;
    // for a job or memo the text up to its first "-"; for a month or range the value it
    // had. Empty when the text names nothing the query can look for.
    QString queryText;
    // Whether the query finds rows with that value: Query is pressed only then.
    bool matches = false;
    // The field afterwards: the account detail queries by date.
    QString field;
};

// `text`: the value box's text, typed or chosen; `queryText`: the value before the change,
// kept for a query by date, whose value the box does not hold. `shownJournal`, the name
// of the journal on show in the main window ("Cash" ... "Folios", "PayJnl"), narrows the
// descriptions, jobs and memos offered to that journal's (none from the payroll journal,
// and no description from the Folios journal); the value is still looked for in every
// journal the query reads.
QueryTypeAhead queryTypeAhead(const Book& book, const QString& field, const QString& text,
                              const QString& queryText,
                              const std::optional<QString>& shownJournal = std::nullopt);
