#pragma once

#include "book/DateText.h"
#include "book/Journal.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QVector>

// Journal rows drawn from small sets of look-alike values, so that most rows tie with
// others on their first cells and the sorts must go far along their lines: three days, a
// date that does not read and no date; references, descriptions, accounts and codes
// that differ only in letter case; amounts as the program writes them and as typed
// ("12.5", "1,000.00"); seconds keys of odd texts; both cleared flags; a city on "Sales"
// rows. `cellCount` cells each (14 for the Sales journal).
inline QVector<ListRow> tiedRows(int count, int cellCount, quint32 seed) {
    QRandomGenerator rng(seed);
    auto pick = [&rng](const QStringList& values) { return values.at(rng.bounded(int(values.size()))); };
    const QStringList dates{"3/5/2024", "3/5/2024", "12/31/2023", "10/1/2024", "13/45/2024", ""};
    const QStringList descriptions{"apple", "Apple", "APPLE", "apple-2-1.50", "Äpfel", "äpfel", "banana", ""};
    const QStringList refs{"1", "10", "2", "", "A", "a", "1"};
    const QStringList accounts{"101", "1010", "abc", "ABC", "4000", "4000", ""};
    const QStringList amounts{"", "", "1.00", "12.50", "12.5", "1,000.00", "100.00", "2.00"};
    const QStringList codes{"General", "general", "Sales", "Bank", "General"};
    const QStringList titles{"Rent", "rent", ""};
    const QStringList memos{"", "", "Job 1", "job 1", "Job 1-a"};
    const QStringList cities{"", "Springfield", "springfield", "Shelbyville"};
    QVector<ListRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        QStringList cells(cellCount);
        cells[JournalCells::Date] = pick(dates);
        cells[JournalCells::Description] = pick(descriptions);
        cells[JournalCells::Ref] = pick(refs);
        cells[JournalCells::Acct] = pick(accounts);
        cells[JournalCells::Debit] = pick(amounts);
        cells[JournalCells::Credit] = rng.bounded(3) == 0 ? pick(amounts) : QString();
        cells[JournalCells::Jnl] = pick(codes);
        cells[JournalCells::Title] = pick(titles);
        const QDate day = parseDate(cells[JournalCells::Date]);
        const int odd = rng.bounded(12);
        cells[JournalCells::Seconds] = odd == 0   ? QStringLiteral("abc")
                                       : odd == 1 ? QStringLiteral("123")
                                       : odd == 2 ? QStringLiteral("12345678901234")
                                       : odd == 3 ? QString()
                                                  : secondsKey(day.isValid() ? day : QDate(2024, 3, 5));
        cells[JournalCells::Memo] = pick(memos);
        if (cellCount > 13) cells[13] = pick(cities);
        rows.append(ListRow{cells, rng.bounded(2) == 0});
    }
    return rows;
}
