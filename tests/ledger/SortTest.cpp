/*
 * Checks the four sorts of a journal list by date, account, description and journal, in the modes
 * Menu, Report and YearEnd. A Menu sort reorders the rows and marks the book changed. In the other
 * two modes the date and account sorts leave the rows in place and append a tab-separated line for
 * each dated row to the window's reportArray, and YearEnd copies the account lines to finalArray
 * as well. Tests therefore set reportArray first and compare it, the row order and the changed
 * mark afterwards.
 */
#include "LedgerFixture.h"

#include "book/DateText.h"

#include <QLabel>
#include <QTest>

namespace {
// Builds the date key with the same function as fill(), so expected lines need no written-out
// number.
QString key(int y, int m, int d) {
    return secondsKey(QDate(y, m, d));
}

// Rows across 1970 and 2001, equal dates, and rows without a date; cell 1 names each.
void fill(JnlBox* list) {
    const QList<QStringList> rows{
        {"3/5/2001", "B", "9", "102", "1.00", "", "Bank", "T"},
        {"", "U1", "5", "101", "", "", "Bank", "T"},
        {"12/31/1969", "A", "1", "1010", "", "2.00", "Bank", "T"},
        {"3/5/2001", "C", "10", "101", "", "", "Adjusting", "T"},
        {"1/1/1970", "D", "2", "2000", "", "", "Bank", "T"},
        {"", "U2", "6", "100", "", "", "Bank", "T"},
        {"6/30/2000", "E", "3", "101", "", "", "General", "T"},
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QStringList cells = rows[i];
        // The row is padded to the full cell count before the date key and the memo are set by
        // index; the short rows above do not reach that far.
        while (cells.size() < list->cellCount())
            cells.append(QString());
        cells[JnlBox::Seconds] = secondsKey(parseDate(cells[0]));
        cells[JnlBox::Memo] = QStringLiteral("memo") + cells[1];
        // Rows at even positions are checked and the others are not, so B and A carry "true" in
        // their report lines and C carries "false".
        list->addRow(cells, i % 2 == 0);
    }
}
} // namespace

class SortTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshLedger(); }

    void menuSortsOrderEveryRow_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("order");
        // Undated rows keep their order after the dated ones.
        QTest::newRow("date: 1969, 1970, 2000, then ref 10 before 9")
            << int(SortKey::Date) << QStringList{"A", "D", "E", "C", "B", "U1", "U2"};
        // Accounts compare as text, so "1010" falls between "101" and "102". U2 has 100, the
        // lowest account of all, and still goes last because it has no date.
        QTest::newRow("account: 101 by date, 1010, 102, 2000")
            << int(SortKey::Account) << QStringList{"E", "C", "A", "B", "D", "U1", "U2"};
        QTest::newRow("description") << int(SortKey::Description)
                                     << QStringList{"A", "B", "C", "D", "E", "U1", "U2"};
        // C is Adjusting, then A, D and B are Bank in date order, then E is General. U1 and U2 are
        // Bank too, but the missing date puts them at the end.
        QTest::newRow("journal code, then date")
            << int(SortKey::Journal) << QStringList{"C", "A", "D", "B", "E", "U1", "U2"};
    }
    void menuSortsOrderEveryRow() {
        QFETCH(int, key);
        QFETCH(QStringList, order);
        LedgerWindow* w = LedgerWindow::instance();
        JnlBox* cash = w->Cash;
        fill(cash);
        // Each row's content, to check that nothing is lost, doubled or mixed.
        QHash<QString, QPair<QStringList, bool>> before;
        for (int r = 0; r < cash->rowCount(); ++r)
            before.insert(cash->cell(r, 1), {rowCells(cash, r), cash->cellCheck(r)});
        w->reportArray = QStringList{QString(), QStringLiteral("left by a report")};
        cash->setListIndex(2);

        switch (SortKey(key)) {
        case SortKey::Date:
            cash->sortByDate(SortMode::Menu);
            break;
        case SortKey::Account:
            cash->sortByAccount(SortMode::Menu);
            break;
        case SortKey::Description:
            cash->sortByDescription(SortMode::Menu);
            break;
        case SortKey::Journal:
            cash->sortByJournal(SortMode::Menu);
            break;
        }

        QCOMPARE(columnOf(cash, 1), order);
        for (int r = 0; r < cash->rowCount(); ++r) {
            QCOMPARE(rowCells(cash, r), before.value(cash->cell(r, 1)).first);
            QCOMPARE(cash->cellCheck(r), before.value(cash->cell(r, 1)).second);
        }
        QVERIFY(w->Changed);
        QVERIFY(w->Canvas6->isVisibleTo(w));
        QCOMPARE(cash->listIndex(), 2); // the selected position stays
        // Menu sorts by date and account reset reportArray to its one empty entry. Those by
        // description and journal do not touch it, so both seeded entries remain.
        const bool reportSort = SortKey(key) == SortKey::Date || SortKey(key) == SortKey::Account;
        QCOMPARE(w->reportArray.size(), reportSort ? 1 : 2);
    }

    void salesCityTravelsWithSalesRows() {
        JnlBox* sales = LedgerWindow::instance()->Sales;
        sales->addRow({"2/1/2026", "Z", "2", "4000", "", "5.00", "Sales", "T", key(2026, 2, 1), "", "", "",
                       "", "Zcity"});
        sales->addRow({"1/1/2026", "Y", "1", "4000", "", "5.00", "Sales", "T", key(2026, 1, 1), "", "", "",
                       "", "Ycity"});
        // All four sorts put Y first: by date and description directly, by journal and account
        // through the date, as those cells are equal. The city in cell 13 has to move with its
        // row.
        for (auto sort : {&JnlBox::sortByDate, &JnlBox::sortByJournal, &JnlBox::sortByDescription,
                          &JnlBox::sortByAccount}) {
            (sales->*sort)(SortMode::Menu);
            QCOMPARE(sales->cell(0, 13), QStringLiteral("Ycity"));
            QCOMPARE(sales->cell(1, 13), QStringLiteral("Zcity"));
        }
    }

    void reportSortsAppendLinesAndLeaveTheList() {
        LedgerWindow* w = LedgerWindow::instance();
        JnlBox* cash = w->Cash;
        fill(cash);
        const QStringList names = columnOf(cash, 1);
        w->reportArray = QStringList{QString(), QStringLiteral("earlier")};
        cash->sortByAccount(SortMode::Report);
        QCOMPARE(columnOf(cash, 1), names);
        QVERIFY(!w->Changed);
        QVERIFY(w->finalArray.isEmpty());
        // One line per dated row, in row order, after what was there.
        QCOMPARE(w->reportArray.size(), 2 + 5);
        QCOMPARE(w->reportArray.at(1), QStringLiteral("earlier"));
        // An account line starts with what it is ordered by, account, date key and reference, and
        // the other cells follow. The check mark is the last field but one, and the last is empty
        // because this is not a sales row.
        QCOMPARE(w->reportArray.at(2), QStringList({"102", key(2001, 3, 5), "9", "3/5/2001", "B", "1.00", "",
                                                    "Bank", "T", "", "memoB", "", "", "true", ""})
                                           .join(u'\t'));
        QCOMPARE(w->reportArray.at(3), QStringList({"1010", key(1969, 12, 31), "1", "12/31/1969", "A", "",
                                                    "2.00", "Bank", "T", "", "memoA", "", "", "true", ""})
                                           .join(u'\t'));
        QVERIFY(w->reportArray.at(4).endsWith(QStringLiteral("\tfalse\t")));

        cash->sortByDate(SortMode::Report);
        QCOMPARE(w->reportArray.size(), 2 + 10);
        // The date lines begin at entry 7, after the 2 seeded entries and 5 account lines. Here
        // the date key leads and the account comes fifth.
        QCOMPARE(w->reportArray.at(7).section(u'\t', 0, 4),
                 QStringList({key(2001, 3, 5), "9", "3/5/2001", "B", "102"}).join(u'\t'));
        QVERIFY(w->finalArray.isEmpty());

        // The year-end close also keeps the account lines in finalArray.
        w->reportArray = QStringList{QString()};
        cash->sortByAccount(SortMode::YearEnd);
        QCOMPARE(w->finalArray, w->reportArray.mid(1));
        // The date sort adds its lines to reportArray but not to finalArray, which stays at the 5
        // account lines.
        cash->sortByDate(SortMode::YearEnd);
        QCOMPARE(w->finalArray.size(), 5);
        QVERIFY(!w->Changed);
    }

    void descriptionAndJournalSortsLeaveReportLinesAlone() {
        LedgerWindow* w = LedgerWindow::instance();
        fill(w->General);
        w->reportArray = QStringList{QString(), QStringLiteral("mine")};
        w->General->sortByDescription(SortMode::Report);
        // Unlike the date and account sorts, this one reorders the rows in Report mode too, though
        // without marking the book changed.
        QCOMPARE(columnOf(w->General, 1), (QStringList{"A", "B", "C", "D", "E", "U1", "U2"}));
        w->General->sortByJournal(SortMode::Report);
        QCOMPARE(w->reportArray, (QStringList{QString(), QStringLiteral("mine")}));
        QVERIFY(!w->Changed);
    }

    void sortLinesProtectTheirFields() {
        JnlBox* sales = LedgerWindow::instance()->Sales;
        sales->addRow({"1/1/2026", "Tab\there", "1", "4000", "", "5.00", "Sales", "T", key(2026, 1, 1), "",
                       "", "", "", "City"});
        sales->addRow({"1/1/2026", "Other", "2", "4000", "", "5.00", "Adjusting", "T", key(2026, 1, 1), "",
                       "", "", "", "Not carried"});
        const QStringList lines = sales->sortLines(SortKey::Description);
        QCOMPARE(lines.size(), 2);
        // Fifteen fields need 14 tabs. The tab typed in the description would make a 15th and
        // shift the fields after it, so it is turned into a space.
        QCOMPARE(lines[0].count(u'\t'), 14);
        QCOMPARE(lines[0].section(u'\t', 0, 0), QStringLiteral("Tab here"));
        QCOMPARE(lines[0].section(u'\t', 14), QStringLiteral("City"));
        // The city is carried when the row's journal is Sales. The second row is Adjusting, so its
        // last field is empty although it stands in the same list and has a city.
        QVERIFY(lines[1].endsWith(u'\t'));
    }

    void emptyListMenuSortStillMarksTheBook() {
        LedgerWindow* w = LedgerWindow::instance();
        // Emptied completely, so the check shows that the sort puts the leading empty entry back
        // and does not rely on finding it.
        w->reportArray.clear();
        w->Retail->sortByDate(SortMode::Menu);
        QCOMPARE(w->reportArray, QStringList{QString()});
        // The menu sort marks the book even with no row to move.
        QVERIFY(w->Changed);
        QCOMPARE(w->Retail->rowCount(), 0);
    }
};

KESTOL_TEST(SortTest)
#include "SortTest.moc"
