#include "ledger/JnlBox.h"

#include "app/DateText.h"
#include "app/Money.h"
#include "app/Text.h"

QStringList journalHeadings(const QString& listName) {
    if (listName == u"Sales")
        return {"Date",  "Description", "Ref",          "Acct",   "Debit",     "Credit", "Jnl",
                "Title", "Seconds",     "TaxableSales", "Jobref", "FolioDate", "Street", "City"};
    QStringList h{"Date",  "Description", "Ref",     "Acct", "Debit",  "Credit", "Jnl",
                  "Title", "Seconds",     "Taxable", "Memo", "Street", "City"};
    if (listName == u"Cash") {
        h[4] = QStringLiteral("Checks");
        h[5] = QStringLiteral("Deposits");
    }
    return h;
}

JnlBox::JnlBox(const QString& name, QWidget* parent)
    : ListBox(name, journalHeadings(name), (name == u"Cash" || name == u"Folios") ? 6 : -1, parent),
      m_sales(name == u"Sales") {
    model()->setRightAligned({4, 5});
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 8; c < columnCount(); ++c)
        setColumnHidden(c, true);
}

void JnlBox::addEntry(const QString& line) {
    // Fields: date, description, ref, account, debit, credit, cleared, journal code,
    // title, taxable sales, job or memo, folio date.
    const QStringList f = line.split(u'\t');
    auto at = [&](int n) { return n - 1 < f.size() ? f.at(n - 1) : QString(); };
    QStringList cells(cellCount());
    cells[Date] = at(1);
    cells[Description] = at(2);
    cells[Ref] = at(3);
    cells[Acct] = at(4);
    cells[Debit] = journalAmount(readAmount(at(5)));
    cells[Credit] = journalAmount(readAmount(at(6)));
    cells[Jnl] = at(8);
    cells[Title] = at(9);
    cells[Seconds] = secondsKey(parseDate(at(1)));
    cells[Taxable] = at(10);
    cells[Memo] = at(11);
    if (m_sales) cells[11] = at(12);
    addRow(cells, textEq(at(7), u"true"));
}
