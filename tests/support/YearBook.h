#pragma once

#include "book/Book.h"
#include "book/DateText.h"

#include <QStringList>

// Rows written "journal|date|description|ref|account|debit|credit|code|c", the code
// being the journal's own when left out and "c" marking a cleared row. Titles are
// "Title of " and the account.
inline void putLines(Book& book, const QStringList& rows) {
    for (const QString& text : rows) {
        const QStringList f = text.split(u'|');
        Journal* j = book.journal(f.value(0));
        JournalLine l;
        l.date = parseDate(f.value(1));
        l.description = f.value(2);
        l.ref = f.value(3);
        l.account = f.value(4);
        l.debit = readAmount(f.value(5));
        l.credit = readAmount(f.value(6));
        l.jnl = f.value(7);
        if (l.jnl.isEmpty())
            l.jnl = j == book.Cash     ? QStringLiteral("Bank")
                    : j == book.Retail ? QStringLiteral("Cash")
                                       : j->name();
        l.title = QStringLiteral("Title of ") + l.account;
        l.cleared = f.value(8) == u"c";
        j->appendLine(l);
    }
}

// A year of a small business closed on December 31, 2024: capital paid in, a sale paid
// and one open, rent, a supplier paid and one open, receipts deposits (code "Cash")
// cleared and not, a folio, and rows and paychecks of the new year. Worked by hand with
// capital account 301, receivables 120 and payables 201: cleared bank balance 4,350.00
// (5,000 + 300 - 1,200 + 250), the bank 4,100.00 with the uncleared check of 400 and
// deposit of 150; assets 4,380.00 (the bank and 280 owed by Acme 200 and Bolt Ltd 80),
// liabilities 90.00 (owed to Widget Inc), capital 4,290.00 (5,000 paid in, 980 of sales
// less 490 of stock and 1,200 of rent).
inline const QStringList& smallBusinessYear() {
    static const QStringList rows{
        "Cash|1/5/2024|Opening deposit|D1|301||5000.00||c",
        "Cash|3/10/2024|Acme|D2|120||300.00||c",
        "Cash|6/1/2024|Landlord|1001|610|1200.00|||c",
        "Cash|12/30/2024|Supplier Co|1002|201|400.00",
        "Cash|12/31/2024|Deposit|D3|401||250.00|Cash|c",
        "Cash|12/20/2024|Deposit|D4|401||150.00|Cash",
        "Cash|1/1/2025|Landlord|1003|610|1200.00|||c",
        "Cash|1/3/2025|Acme|D5|120||200.00",
        "Sales|2/1/2024|Acme|1|120|500.00",
        "Sales|2/1/2024|Item-1-500.00|1|401||500.00",
        "Sales|11/15/2024|Bolt Ltd|2|120|80.00",
        "Sales|11/15/2024|Item-1-80.00|2|401||80.00",
        "Sales|1/1/2025|ACME|3|120|60.00",
        "Sales|1/1/2025|Item-1-60.00|3|401||60.00",
        "Purchases|12/1/2024|Supplier Co|P1|201||400.00",
        "Purchases|12/1/2024|Stock-1-400.00|P1|510|400.00",
        "Purchases|12/2/2024|Widget Inc|P2|201||90.00",
        "Purchases|12/2/2024|Stock-1-90.00|P2|510|90.00",
        "Folios|12/5/2024|Acme|F1|401||35.00",
    };
    return rows;
}

// Its paychecks, in the payroll journal's order: two of each year.
inline void putPaychecks(Book& book) {
    for (const QStringList& p :
         {QStringList{"1/15/2025", "Pat", "56"}, QStringList{"12/31/2024", "Pat", "55"},
          QStringList{"6/30/2024", "Lee", "40"}, QStringList{"1/1/2025", "Lee", "57"}}) {
        QStringList cells = p;
        while (cells.size() < Book::PayrollCells)
            cells.append(QStringLiteral("%1.00").arg(cells.size()));
        cells[12] = p.value(0); // PayEnd
        // Hours as the pay entry writes them.
        cells[13] = QStringLiteral("13.0");
        cells[15] = QStringLiteral("15.0");
        cells[25] = QStringLiteral("18");
        book.PayJnl->appendRow(ListRow{cells, false});
    }
}
