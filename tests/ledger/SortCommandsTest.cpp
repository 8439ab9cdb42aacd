/*
 * Runs the sort commands of the ledger window and checks the row order, the changed mark and the
 * report lines they leave. The menu items go by name through the application or the window to the
 * journal shown, and must leave the other lists alone. The payroll journal is outside those
 * commands: it is sorted by a click on its headings or by sortPayrollByDate(), which the later
 * tests call. Each test fills its lists out of order first, or in order where it checks that
 * nothing changes.
 */
#include "CommandsFixture.h"

#include <QHeaderView>
#include <QTest>

namespace {

// Rows of two years, two of one date with references 10 and 9, and a row without a date;
// cell 1 names each row.
void fillJournal(JnlBox* list) {
    // The rows are added in an order that none of the four sorts gives, so a sort that did nothing
    // would fail. The undated row has account 101, which would bring it near the top by account if
    // its missing date did not put it last.
    addJournalRow(list, {"3/5/2024", "Beta", "9", "610", "1.00", "", "General", "Supplies"});
    addJournalRow(list, {"", "Undated", "7", "101", "", "", "General", "Cash"});
    addJournalRow(list, {"1/2/2023", "Alpha", "1", "401", "", "2.00", "Adjusting", "Sales"});
    addJournalRow(list, {"3/5/2024", "Gamma", "10", "101", "", "", "General", "Cash"});
    addJournalRow(list, {"12/31/2023", "Delta", "2", "2000", "", "", "Adjusting", "Loan"});
}

QStringList descriptions(const ListBox* list) {
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r)
        out.append(list->cell(r, 1));
    return out;
}

} // namespace

class SortCommandsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { freshCommandsWindow(); }

    void sortCommandsOrderTheJournalShown_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("order");
        // Keys as text: reference 10 comes before 9 on one date; the undated row follows.
        QTest::newRow("by date") << "SortbyDate" << QStringList{"Alpha", "Delta", "Gamma", "Beta", "Undated"};
        QTest::newRow("by description")
            << "SortbyDescription" << QStringList{"Alpha", "Beta", "Delta", "Gamma", "Undated"};
        // Adjusting comes before General, and within one journal the date order holds. That
        // happens to give the same result as the sort by date.
        QTest::newRow("by journal") << "SortbyJournal"
                                    << QStringList{"Alpha", "Delta", "Gamma", "Beta", "Undated"};
        // Accounts compare as text too: "101", "2000", "401", "610". As numbers Delta's 2000 would
        // come last of the dated rows instead of second.
        QTest::newRow("by account") << "SortbyAccount"
                                    << QStringList{"Gamma", "Delta", "Alpha", "Beta", "Undated"};
    }
    void sortCommandsOrderTheJournalShown() {
        QFETCH(QString, item);
        QFETCH(QStringList, order);
        LedgerWindow* w = LedgerWindow::instance();
        fillJournal(w->General);
        // The bank journal gets the same unsorted rows, so a command that reached a list not shown
        // would be noticed.
        fillJournal(w->Cash);
        const QStringList cashBefore = descriptions(w->Cash);
        showList(w, QStringLiteral("General"));
        // The item names differ from the handlers' in letter case only.
        QVERIFY(App::instance()->dispatchMenu(item));
        QCOMPARE(descriptions(w->General), order);
        QCOMPARE(descriptions(w->Cash), cashBefore);
        QVERIFY(w->Changed && w->Canvas6->isVisibleTo(w));
        QCOMPARE(w->reportArray, QStringList{QString()});
        // Twice in a row: the same order, no row lost.
        QVERIFY(w->handleMenu(item));
        QCOMPARE(descriptions(w->General), order);
        // A report run afterwards only collects lines: the sort left nothing behind.
        const QStringList sorted = descriptions(w->General);
        w->sortByTheDate(SortMode::Report);
        QCOMPARE(descriptions(w->General), sorted);
        // One empty leading entry and a line for each of the four dated rows; the undated row
        // gives no line.
        QCOMPARE(w->reportArray.size(), 1 + 4);
    }

    void withThePayrollJournalShownNothingIsSorted() {
        LedgerWindow* w = LedgerWindow::instance();
        fillJournal(w->General);
        // Zed is entered first but paid later than Amy, so a sort by date and a sort by name would
        // both swap the two rows.
        addPayRow(w, QStringLiteral("3/1/2024"), QStringLiteral("Zed"), QStringLiteral("2"),
                  QStringLiteral("101"));
        addPayRow(w, QStringLiteral("1/1/2024"), QStringLiteral("Amy"), QStringLiteral("1"),
                  QStringLiteral("101"));
        showList(w, QStringLiteral("PayJnl"));
        const QStringList before = descriptions(w->General);
        // The handler still reports the items as handled. It must sort neither the payroll rows
        // nor those of General, which is filled but not shown.
        for (const char* item : {"SortbyDate", "SortbyDescription", "SortbyJournal", "SortbyAccount"})
            QVERIFY(w->handleMenu(QString::fromLatin1(item)));
        QCOMPARE(descriptions(w->General), before);
        QCOMPARE(descriptions(w->PayJnl), (QStringList{"Zed", "Amy"}));
        QVERIFY(!w->Changed);
        QCOMPARE(w->reportArray, QStringList{QString()});
    }

    // A heading of the payroll journal that reorders its rows changes what the next save
    // writes: the book is marked changed, as by the Sort menu; rows already in that order
    // leave it unchanged.
    void payrollHeadingsMarkTheBookWhenTheyReorder_data() {
        QTest::addColumn<int>("heading");
        QTest::addColumn<QStringList>("order"); // the names, dates in order
        QTest::addColumn<bool>("changed");
        QTest::newRow("Date, out of order") << 0 << QStringList{"Zed", "Amy"} << true;
        QTest::newRow("Date, in order") << 0 << QStringList{"Amy", "Zed"} << false;
        QTest::newRow("Employee, out of order") << 1 << QStringList{"Zed", "Amy"} << true;
        QTest::newRow("Employee, in order") << 1 << QStringList{"Amy", "Zed"} << false;
        QTest::newRow("a heading that sorts nothing") << 2 << QStringList{"Zed", "Amy"} << false;
    }
    void payrollHeadingsMarkTheBookWhenTheyReorder() {
        QFETCH(int, heading);
        QFETCH(QStringList, order);
        QFETCH(bool, changed);
        LedgerWindow* w = LedgerWindow::instance();
        const QStringList dates{QStringLiteral("1/1/2024"), QStringLiteral("3/1/2024")};
        // Amy has the January date whichever row she is in, so date order and name order agree on
        // Amy, Zed. Whether a heading has something to reorder then depends on the starting order
        // alone.
        for (int i = 0; i < order.size(); ++i) {
            // Amy is paid first.
            const int day = order.at(i) == u"Amy" ? 0 : 1;
            addPayRow(w, dates.at(day), order.at(i), QString::number(i + 1), QStringLiteral("101"));
        }
        showList(w, QStringLiteral("PayJnl"));
        // Cleared after the rows are in, so that the mark can come from nothing but the heading.
        w->setChanged(false);
        // Emitting the header's own signal runs what is connected to a click on that heading,
        // without needing a mouse position.
        Q_EMIT w->PayJnl->horizontalHeader()->sectionClicked(heading);
        const QStringList sorted{"Amy", "Zed"};
        QCOMPARE(descriptions(w->PayJnl), changed ? sorted : order);
        QCOMPARE(w->Changed, changed);
    }

    void payrollSortByDate_data() {
        QTest::addColumn<QList<QStringList>>("rows"); // date, name, ref
        QTest::addColumn<QStringList>("order");       // name + ref
        QTest::newRow("empty") << QList<QStringList>{} << QStringList{};
        QTest::newRow("one row") << QList<QStringList>{{"2/1/2024", "Ann", "5"}} << QStringList{"Ann5"};
        // Adams comes before Smith on the same date, and the two Smith rows are settled by
        // reference, "10" before "9" as text.
        QTest::newRow("date, then name, then reference as text")
            << QList<QStringList>{{"3/1/2024", "Smith", "9"},
                                  {"3/1/2024", "Smith", "10"},
                                  {"3/1/2024", "Adams", "11"},
                                  {"1/15/2024", "Young", "3"}}
            << QStringList{"Young3", "Adams11", "Smith10", "Smith9"};
        // Compared as text "1/1/2001" would come first; the order expected is 1969, 2000, 2001.
        QTest::newRow("across years and digit counts")
            << QList<QStringList>{{"1/1/2001", "B", "2"}, {"12/31/1969", "A", "1"}, {"6/1/2000", "C", "3"}}
            << QStringList{"A1", "C3", "B2"};
        // An empty date and one that cannot be read are treated alike: both follow the dated row,
        // and Nodate stays ahead of Odd as entered.
        QTest::newRow("rows without a readable date keep their order after the others")
            << QList<QStringList>{{"", "Nodate", "1"}, {"5/1/2024", "May", "2"}, {"garbled", "Odd", "3"}}
            << QStringList{"May2", "Nodate1", "Odd3"};
    }
    void payrollSortByDate() {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, order);
        LedgerWindow* w = LedgerWindow::instance();
        for (const QStringList& r : rows)
            addPayRow(w, r[0], r[1], r[2], QStringLiteral("101"));
        // Every cell travels with its row.
        for (int r = 0; r < w->PayJnl->rowCount(); ++r)
            w->PayJnl->setCell(r, 25, w->PayJnl->cell(r, 1) + QStringLiteral("-last"));
        w->sortPayrollByDate();
        QStringList got;
        for (int r = 0; r < w->PayJnl->rowCount(); ++r) {
            // Name and reference are joined, as in "Smith10", because a name alone would not tell
            // the two Smith rows apart.
            got.append(w->PayJnl->cell(r, 1) + w->PayJnl->cell(r, 2));
            QCOMPARE(w->PayJnl->cell(r, 25), w->PayJnl->cell(r, 1) + QStringLiteral("-last"));
        }
        QCOMPARE(got, order);
        // Sorting by this call does not mark the book; the mark comes with the heading click
        // tested above.
        QVERIFY(!w->Changed);
    }
};

KESTOL_TEST(SortCommandsTest)
#include "SortCommandsTest.moc"
