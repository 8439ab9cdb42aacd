#pragma once

#include "book/DateText.h"
#include "book/Journal.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QVector>

// The sets the cells of generated rows are drawn from.
struct RowValues {
    QStringList dates, descriptions, refs, accounts, amounts, codes, titles;
};

// A row of `cellCount` cells with its cells from Date to Title drawn from `values` (a
// credit on one row in three), the others empty.
inline QStringList drawnCells(QRandomGenerator& rng, const RowValues& values, int cellCount) {
    auto pick = [&rng](const QStringList& from) { return from.at(rng.bounded(int(from.size()))); };
    QStringList cells(cellCount);
    cells[JournalCells::Date] = pick(values.dates);
    cells[JournalCells::Description] = pick(values.descriptions);
    cells[JournalCells::Ref] = pick(values.refs);
    cells[JournalCells::Acct] = pick(values.accounts);
    cells[JournalCells::Debit] = pick(values.amounts);
    cells[JournalCells::Credit] = rng.bounded(3) == 0 ? pick(values.amounts) : QString();
    cells[JournalCells::Jnl] = pick(values.codes);
    cells[JournalCells::Title] = pick(values.titles);
    return cells;
}

// Journal rows drawn from small sets of look-alike values, so that most rows tie with
// others on their first cells and the sorts must go far along their lines: three days, a
// date that does not read and no date; references, descriptions, accounts and codes
// that differ only in letter case; amounts as the program writes them and as typed
// ("12.5", "1,000.00"); seconds keys of odd texts; both cleared flags; a city on "Sales"
// rows. `cellCount` cells each (14 for the Sales journal).
inline QVector<ListRow> tiedRows(int count, int cellCount, quint32 seed) {
    QRandomGenerator rng(seed);
    auto pick = [&rng](const QStringList& values) { return values.at(rng.bounded(int(values.size()))); };
    const RowValues values{{"3/5/2024", "3/5/2024", "12/31/2023", "10/1/2024", "13/45/2024", ""},
                           {"apple", "Apple", "APPLE", "apple-2-1.50", "Äpfel", "äpfel", "banana", ""},
                           {"1", "10", "2", "", "A", "a", "1"},
                           {"101", "1010", "abc", "ABC", "4000", "4000", ""},
                           {"", "", "1.00", "12.50", "12.5", "1,000.00", "100.00", "2.00"},
                           {"General", "general", "Sales", "Bank", "General"},
                           {"Rent", "rent", ""}};
    const QStringList memos{"", "", "Job 1", "job 1", "Job 1-a"};
    const QStringList cities{"", "Springfield", "springfield", "Shelbyville"};
    QVector<ListRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        QStringList cells = drawnCells(rng, values, cellCount);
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

// Journal rows whose texts are hard on keys made of a text's first units: texts that share
// a long beginning, texts that begin one another, letters beyond ASCII (folded, of every
// width, beyond the basic plane), a NUL; references and accounts alike but for a blank, a
// letter's case or a digit of another script; journal codes alike but for letter case;
// negative and huge amounts; several dates to a seconds key. One row in ten repeats one
// row in letters of another case, so some rows tie on every cell; `oddSeconds` gives some
// rows seconds keys that are no plain number.
inline QVector<ListRow> hardTextRows(int count, int cellCount, quint32 seed, bool oddSeconds) {
    QRandomGenerator rng(seed);
    auto pick = [&rng](const QStringList& values) { return values.at(rng.bounded(int(values.size()))); };
    const QString nul = QStringView(u"Rent\u0000x", 6).toString();
    const QStringList descriptions{"Customer account payable, 2024 first quarter",
                                   "Customer account payable, 2024 first quarter.",
                                   "CUSTOMER ACCOUNT PAYABLE, 2024 FIRST QUARTER",
                                   "Customer account payable, 2024 second quarter",
                                   "Customer account payable ÿ",
                                   "Customer account payable z",
                                   "Customer account",
                                   "Customer accoun",
                                   "Customer account ",
                                   "",
                                   "a",
                                   "A",
                                   "ab",
                                   "Apfel",
                                   "Äpfel",
                                   "äPFEL",
                                   "ÿ",
                                   "Ÿ",
                                   "strasse",
                                   "straße",
                                   "ΟΔΟΣ",
                                   "οδος",
                                   "Москва",
                                   "東京",
                                   "😀 party",
                                   "𐐀 letter",
                                   "𐐨 LETTER",
                                   "\uFFFF",
                                   "Rent",
                                   nul,
                                   "Product 12-3-45.50"};
    const QStringList refs{"1",
                           "01",
                           "1 ",
                           "10",
                           "1a",
                           "1A",
                           "١",
                           "INV-2024-000000001",
                           "INV-2024-000000002",
                           "inv-2024-000000001",
                           "",
                           "2"};
    const QStringList accounts{"101", "1010", "101a", "101A", "4000", "Ä1", "ä1", "ÿ", ""};
    const QStringList amounts{
        "",     "",     "1.00",  "-7.25", "-1,000.00", "92233720368547.58", "999999999999.99",
        "0.00", "12.5", "100.00"};
    const QStringList codes{"Sales", "sales", "SALES", "General", "Bank", "Ｓａｌｅｓ"};
    const QStringList dates{"3/5/2024", "3/6/2024", "10/1/2024", "03/05/2024", "3/5/24", "12/31/1999", ""};
    const QStringList seconds{"abc", "-5", "12345678901234", "0000000000000"};
    // The titles from the descriptions.
    const RowValues values{dates, descriptions, refs, accounts, amounts, codes, descriptions};
    QVector<ListRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (i > 0 && rng.bounded(10) == 0) {
            ListRow again = rows.at(0);
            for (QString& cell : again.cells)
                cell = rng.bounded(2) ? cell.toUpper() : cell.toLower();
            rows.append(again);
            continue;
        }
        QStringList cells = drawnCells(rng, values, cellCount);
        // Mostly the seconds key of the row's day or of a day next to it, so that dates of
        // one key differ.
        const QDate day = parseDate(cells[JournalCells::Date]);
        cells[JournalCells::Seconds] =
            oddSeconds && rng.bounded(20) == 0
                ? pick(seconds)
                : secondsKey((day.isValid() ? day : QDate(2024, 3, 5)).addDays(rng.bounded(2)));
        cells[JournalCells::Memo] = pick(refs);
        if (cellCount > 13) cells[13] = pick(accounts);
        rows.append(ListRow{cells, rng.bounded(2) == 0});
    }
    return rows;
}
