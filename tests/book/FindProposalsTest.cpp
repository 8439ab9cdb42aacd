/*
 * Checks what the find dialog offers for a typed text, and that a journal's find accepts what was
 * offered. Each data table feeds the test of the same name, and the two tests that need a Book
 * build a fresh one per case, so no case sees another's entries. In proposals the typed text
 * passes through withCapitalFirst into findProposals, whose list must match in spelling and order.
 * Each offered value then goes back through find on the same journal, so a change to how one of
 * them splits an item line has to hold for the other too.
 */
#include "book/FindProposals.h"
#include "book/Book.h"
#include "support/BookRows.h"
#include "support/PayrollRows.h"
#include "support/TestRegistry.h"

#include <QTest>

// The find dialog's proposals, worked out on books of a few rows.
class FindProposalsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void capitalFirst_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first letter raised") << "off"
                                             << "Off";
        // One letter is raised and the others stay as they were typed: "oFFICE rent" gives "OFFICE
        // rent", not "Office rent".
        QTest::newRow("the rest as typed") << "oFFICE rent"
                                           << "OFFICE rent";
        QTest::newRow("already upper case") << "Office"
                                            << "Office";
        QTest::newRow("a digit stays") << "12 main"
                                       << "12 main";
        QTest::newRow("an accented letter") << QString::fromUtf8("écoles") << QString::fromUtf8("Écoles");
        QTest::newRow("empty") << ""
                               << "";
    }
    void capitalFirst() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(withCapitalFirst(typed), shown);
    }

    void proposals_data() {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("field");
        // Journal rows "description|ref|memo"; payroll rows "employee|ref|eic". The typed
        // text is looked for as the dialog shows it, its first letter raised.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offered");

        // "Office supplies" stands here twice in different letter case. The two count as one value
        // and the spelling met first is kept, so row 2 is offered and row 5 is not. "Office rent"
        // comes after it in the rows but before it in the offer, because the offer is sorted.
        const QStringList office{"Deposit|1|",     "Office supplies|2|", "Fees|3|",
                                 "Office rent|4|", "office supplies|5|", "Offices|6|"};
        QTest::newRow("prefix in any case, each once, in order")
            << "Cash"
            << "Description" << office << "off" << QStringList{"Office rent", "Office supplies", "Offices"};
        QTest::newRow("the whole value offers itself and its longer values")
            << "General"
            << "Description" << office << "Office"
            << QStringList{"Office rent", "Office supplies", "Offices"};
        QTest::newRow("no row begins with it") << "Cash"
                                               << "Description" << office << "Rent" << QStringList{};
        // The typed text begins with a whole cell, "Office supplies", and then goes on. A
        // comparison of just the shared letters would wrongly call that a match.
        QTest::newRow("a text longer than every cell")
            << "Cash"
            << "Description" << office << "Office supplies and more" << QStringList{};
        QTest::newRow("an empty journal") << "Purchases"
                                          << "Description" << QStringList{} << "W" << QStringList{};
        QTest::newRow("nothing typed") << "Cash"
                                       << "Description" << office << "" << QStringList{};

        // An item line reads item-quantity-price, split from the right because an item may hold
        // hyphens of its own. "-3-4.00" has an empty item, and "Acme-West" ends in no price, so it
        // is no item line at all.
        const QStringList widgets{"Widget-2-5.00|10|", "Widget-1-5.00|11|", "-3-4.00|12|",
                                  "T-shirt-4-6.25|13|", "Acme-West|14|"};
        QTest::newRow("items: the item once")
            << "Sales"
            << "Description" << widgets << "Widget" << QStringList{"Widget"};
        // The typed text is matched against the whole cell, "Widget-2-5.00", but what is offered
        // is the item. Matching against the item alone would offer nothing once the quantity is
        // typed.
        QTest::newRow("items: typed past the item")
            << "Sales"
            << "Description" << widgets << "Widget-2" << QStringList{"Widget"};
        // "-3-4.00" does begin with the typed hyphen, but its item is empty, and an empty text is
        // no proposal.
        QTest::newRow("items: a line without an item offers nothing")
            << "Retail"
            << "Description" << widgets << "-" << QStringList{};
        QTest::newRow("items: an item keeps its hyphen")
            << "Purchases"
            << "Description" << widgets << "T" << QStringList{"T-shirt"};
        QTest::newRow("items: a name that is no item line stays whole")
            << "Retail"
            << "Description" << widgets << "A" << QStringList{"Acme-West"};
        QTest::newRow("folios offer items") << "Folios"
                                            << "Description" << widgets << "W" << QStringList{"Widget"};
        // Outside the item journals the cell is not split, so the two Widget lines stay two
        // values, sorted with "Widget-1" first although it was entered second.
        QTest::newRow("the bank journal offers the whole cell")
            << "Cash"
            << "Description" << widgets << "W" << QStringList{"Widget-1-5.00", "Widget-2-5.00"};

        const QStringList refs{"Lunch|1001|job 7", "Lunch|1002|Job 12", "Lunch|1001|", "Lunch|2001|job 7-b"};
        QTest::newRow("references whole") << "Sales"
                                          << "Reference" << refs << "10" << QStringList{"1001", "1002"};
        // The typed "job" reaches findProposals as "Job" and still matches "job 7". Sorting
        // ignores letter case as well: a case-sensitive order would also put "Job 12" first, but a
        // lower-case "job" may not be lost for it.
        QTest::newRow("memos whole, lower case met first")
            << "General"
            << "Memo/Job#" << refs << "job" << QStringList{"Job 12", "job 7", "job 7-b"};

        const QStringList payroll{"Smith|2201|12.50", "Adams|2202|", "smith|2203|1.25", "Smithers|2204|"};
        QTest::newRow("payroll: the employee whole")
            << "PayJnl"
            << "Description" << payroll << "Smi" << QStringList{"Smith", "Smithers"};
        QTest::newRow("payroll: references")
            << "PayJnl"
            << "Reference" << payroll << "220" << QStringList{"2201", "2202", "2203", "2204"};
        // The third payroll column holds 12.50 and 1.25, which both begin with the typed "1".
        // Neither may be offered as a memo.
        QTest::newRow("payroll: no memo or job") << "PayJnl"
                                                 << "Memo/Job#" << payroll << "1" << QStringList{};
        // With no journal named, the loop in proposals fills all six journals, so the empty offer
        // comes from the missing name and not from a lack of rows.
        QTest::newRow("no journal on show") << ""
                                            << "Description" << office << "O" << QStringList{};
        // The descriptions would match "O", so it is the field name alone that leaves the offer
        // empty.
        QTest::newRow("an unknown field") << "Cash"
                                          << "Account" << office << "O" << QStringList{};
    }
    void proposals() {
        QFETCH(QString, journal);
        QFETCH(QString, field);
        QFETCH(QStringList, rows);
        QFETCH(QString, typed);
        QFETCH(QStringList, offered);
        Book book;
        for (const QString& row : rows) {
            // Each row text needs both bars even when its last part is empty, because f[2] is read
            // without a look at the size.
            const QStringList f = row.split(u'|');
            if (journal == u"PayJnl") {
                // Payroll rows are built by payRow and have no memo, so the third part goes into
                // the EIC cell instead.
                book.PayJnl->appendRow(
                    ListRow{payRow(QStringLiteral("3/15/2024"), f[0], f[1], {{PayCell::EIC, f[2]}}), false});
                continue;
            }
            // Every journal holds the rows, so only the one on show may offer them.
            for (const char* name : {"Cash", "General", "Sales", "Retail", "Purchases", "Folios"}) {
                // A row goes into the journal the case names and the other names are passed over.
                // An empty name passes none over.
                if (QLatin1String(name) != journal && !journal.isEmpty()) continue;
                putRows(book,
                        {QStringLiteral("%1|3/1/2024|%2|%3|6100|5.00").arg(QLatin1String(name), f[0], f[1])});
                Journal* j = book.journal(QLatin1String(name));
                // The text given to putRows has no place for a memo, so it is set afterwards on
                // the last row, the one just added.
                j->setCell(j->rowCount() - 1, Journal::Memo, f[2]);
            }
        }
        // The text goes through withCapitalFirst first, as in the dialog, so findProposals has to
        // match without regard to letter case: "off" arrives as "Off".
        QCOMPARE(findProposals(book, journal, field, withCapitalFirst(typed)), offered);
        // Whatever is offered, Find finds.
        if (const Journal* shown = book.journal(journal))
            for (const QString& value : std::as_const(offered))
                QVERIFY2(shown->find(0, value, field) >= 0, qPrintable(value));
    }

    // Find in a journal of item lines compares the item, in any letter case.
    void findComparesTheItem_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::newRow("the item") << "Widget-2-5.00"
                                  << "Widget" << true;
        QTest::newRow("another case") << "widget-2-5.00"
                                      << "WIDGET" << true;
        QTest::newRow("the whole line is no item") << "Widget-2-5.00"
                                                   << "Widget-2-5.00" << false;
        // Find wants the whole item, unlike the proposals, which are content with its beginning.
        QTest::newRow("a part of the item") << "Widget-2-5.00"
                                            << "Widge" << false;
        // The second of the two hyphens belongs to the price: item Widget, quantity 2.0, price
        // -5.00. A split at the last hyphen would leave "Widget-2.0-" over.
        QTest::newRow("a credit's negative price") << "Widget-2.0--5.00"
                                                   << "Widget" << true;
        // Here the two hyphens enclose an empty quantity, and the item is still "Note".
        QTest::newRow("a price without a quantity") << "Note--0.00"
                                                    << "Note" << true;
        QTest::newRow("an item's own hyphen") << "T-shirt-4-6.25"
                                              << "T-shirt" << true;
        QTest::newRow("not the part before that hyphen") << "T-shirt-4-6.25"
                                                         << "T" << false;
        QTest::newRow("a name without a price is whole") << "Acme-West"
                                                         << "Acme-West" << true;
        QTest::newRow("and not its first part") << "Acme-West"
                                                << "Acme" << false;
        // An empty search text equals the empty item, so the row is found. It does not count as
        // "nothing to look for".
        QTest::newRow("a line without an item") << "-3-4.00"
                                                << "" << true;
        QTest::newRow("a longer text") << "Nut-1-2.00"
                                       << "Nut and bolt" << false;
    }
    void findComparesTheItem() {
        QFETCH(QString, description);
        QFETCH(QString, text);
        QFETCH(bool, found);
        Book book;
        putRows(book, {QStringLiteral("Sales|3/1/2024|%1|101|4000||5.00").arg(description)});
        // The journal holds one row, so a find from row 0 must return 0. Any other result counts
        // as not found.
        QCOMPARE(book.Sales->find(0, text, QStringLiteral("Description")) == 0, found);
    }
};

KESTOL_TEST(FindProposalsTest)
#include "FindProposalsTest.moc"
