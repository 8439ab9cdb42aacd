/*
 * Checks how a chart of accounts is numbered, reviewed and filled with starter accounts. A chart
 * is an array of groups of rows; a row's number follows only from its group and its place, so the
 * numbering cases write lists of titles and compare what groupNumbers(), recount(),
 * groupTakesAccount() and misnumberedAccount() make of them. The later cases run starterChart()
 * with sets of options and check titles, numbers and row counts, including the numbers that the
 * invoice settings expect to find.
 */
#include "book/ChartBuilder.h"
#include "book/InvoiceAccounts.h"
#include "support/TestRegistry.h"

#include <QTest>

// Lets QTest keep a StarterOptions in a data column, which is stored as a QVariant. The macro must
// stand outside any namespace, hence its place above the helpers.
Q_DECLARE_METATYPE(StarterOptions)

namespace {

// A group of rows with the titles given, their numbers empty; "A" stands for an account.
BuilderGroup rowsTitled(const QStringList& titles) {
    // The numbers start out empty, so a number found after recount() was written by it.
    BuilderGroup rows;
    for (const QString& t : titles)
        rows.append(BuilderRow{QString(), t});
    return rows;
}

QStringList numbersOf(const BuilderGroup& rows) {
    QStringList out;
    for (const BuilderRow& r : rows)
        out.append(r.number);
    return out;
}

// A group as "number title" texts, "-- " for a separator.
QStringList texts(const BuilderGroup& rows) {
    QStringList out;
    for (const BuilderRow& r : rows)
        out.append(isSeparatorTitle(r.title) ? QStringLiteral("--") : r.number + u' ' + r.title);
    return out;
}

// Counts separators as well as accounts.
int rowCount(const BuilderChart& chart) {
    int n = 0;
    for (const BuilderGroup& g : chart)
        n += int(g.size());
    return n;
}

// The account number of the title in the chart; empty when the chart lacks it.
QString numberOf(const BuilderChart& chart, const QString& title) {
    // Groups are searched in order and the first match wins, so a title used in two groups gives
    // the number from the lower one.
    for (const BuilderGroup& g : chart)
        for (const BuilderRow& r : g)
            if (r.title == title) return r.number;
    return QString();
}

// A title the chart lacks leaves an empty text in its place, so the result still lines up with the
// titles asked for.
QStringList numbersOf(const BuilderChart& chart, const QStringList& titles) {
    QStringList out;
    for (const QString& t : titles)
        out.append(numberOf(chart, t));
    return out;
}

// Starts from the default options as a business, then switches the given members on and after that
// the others off; a member named in both lists ends up off. Options not named keep their defaults,
// which is why a test without sales has to turn it off.
StarterOptions business(std::initializer_list<bool StarterOptions::*> on,
                        std::initializer_list<bool StarterOptions::*> off = {}) {
    StarterOptions o;
    o.personal = false;
    for (bool StarterOptions::*f : on)
        o.*f = true;
    for (bool StarterOptions::*f : off)
        o.*f = false;
    return o;
}

// Sets exactly one kind of owner; the test that wants both adds the second one itself.
StarterOptions everyOption(bool corporation, bool scheduleC, bool payroll = true) {
    StarterOptions o = business({&StarterOptions::invoices, &StarterOptions::purchasing});
    o.corporation = corporation;
    o.proprietorship = !corporation;
    o.scheduleC = scheduleC;
    o.payroll = payroll;
    return o;
}

} // namespace

class ChartBuilderTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // ------------------------------------------------------------ numbering

    void recountNumbersFromTheOrderOfTheRows_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("numbers");
        // Group 0 starts at 101. After 102 the separator moves the next number up to 110; after
        // 110 the next one moves it to 120. The second separator in a row finds 120 already a full
        // ten and changes nothing.
        QTest::newRow("separators move on to the next ten")
            << 0 << QStringList{"A", "A", "--", "A", "--", "--", "A"}
            << QStringList{"101", "102", "", "110", "", "", "120"};
        // Nine accounts end at 109, so the next number is already 110 and the separator has
        // nothing to skip.
        QTest::newRow("nine accounts then a separator leave no gap")
            << 0 << QStringList(9, "A") + QStringList{"--", "A"}
            << QStringList{"101", "102", "103", "104", "105", "106", "107", "108", "109", "", "110"};
        // The first number of group 1 would be 201; a separator ahead of it moves that to 210.
        QTest::newRow("a leading separator") << 1 << QStringList{"--", "A"} << QStringList{"", "210"};
        QTest::newRow("an empty list") << 4 << QStringList() << QStringList();
        QTest::newRow("only separators") << 2 << QStringList{"--", "--"} << QStringList{"", ""};
        // Only the exact text "--" is a separator. Added spaces, a third dash or an empty title
        // make a row that uses up a number.
        QTest::newRow("look-alikes of the separator are accounts")
            << 8 << QStringList{" --", "---", "", "-- "} << QStringList{"901", "902", "903", "904"};
        // The 94 accounts take 101 to 194, so 195 is next. The separator moves that to 200, which
        // is past the group's last number, 199, and the account after it gets none.
        QStringList ninetyFive(94, "A");
        QTest::newRow("a separator at 195 ends the numbering")
            << 0 << ninetyFive + QStringList{"--", "A"} << QStringList(94, "x") + QStringList{"", ""};
        // Group 6 runs from 701 to 799, so the hundredth account stays without a number.
        QTest::newRow("the ninety-ninth account is the last")
            << 6 << QStringList(100, "A") << QStringList(99, "x") + QStringList{""};
    }
    void recountNumbersFromTheOrderOfTheRows() {
        QFETCH(int, group);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, numbers);
        // "x" stands for the next number in turn.
        int next = (group + 1) * 100 + 1;
        for (QString& n : numbers)
            if (n == u"x") n = QString::number(next++);
        // The same rules are reached two ways, from bare titles and from rows changed in place,
        // and both must agree.
        QCOMPARE(groupNumbers(group, titles), numbers);
        BuilderGroup rows = rowsTitled(titles);
        recount(group, rows);
        QCOMPARE(numbersOf(rows), numbers);
    }

    void recountLeavesWhatItCannotNumber() {
        // A separator keeps whatever its number cell held; so does a row past the end.
        BuilderGroup rows{{"105", "--"}, {"", "Cash"}};
        recount(0, rows);
        QCOMPARE(numbersOf(rows), QStringList({"105", "110"}));
        rows = rowsTitled(QStringList(99, "A"));
        // The 99 accounts before it use up 101 to 199, so this row can't be numbered and its old
        // 150 stays. An old number therefore doesn't prove that a row has a place.
        rows.append(BuilderRow{"150", "Late"});
        recount(0, rows);
        QCOMPARE(rows.last().number, QStringLiteral("150"));
        QCOMPARE(rows.at(98).number, QStringLiteral("199"));
    }

    void aGroupTakesAccountsUpToItsLastNumber() {
        // Group 3 holds 401 to 499. After 98 accounts 499 is still free; one more account takes
        // it.
        BuilderGroup rows = rowsTitled(QStringList(98, "A"));
        QVERIFY(groupTakesAccount(3, rows));
        rows.append(BuilderRow{QString(), "A"});
        QVERIFY(!groupTakesAccount(3, rows));
        // Separators use up numbers as well.
        rows = rowsTitled(QStringList(85, "A") + QStringList{"--"} + QStringList(8, "A"));
        QVERIFY(groupTakesAccount(3, rows));
        rows.insert(0, BuilderRow{QString(), "--"});
        QVERIFY(!groupTakesAccount(3, rows));
    }

    void anAccountWithoutItsOwnNumberIsFound() {
        BuilderChart chart;
        chart[0] = {{"101", "Bank Account"}, {"102", "Cash On Hand"}};
        chart[5] = {{"601", "Rent"}, {"602", ""}, {"603", "Travel"}};
        // A group of -1 means that every account has its right number.
        QCOMPARE(misnumberedAccount(chart).group, -1);

        // A title turned into a separator leaves the rows after it stale until renumbered.
        chart[5][0].title = QStringLiteral("--");
        // The new separator moves the rows after it to 610 and 611. Row 1 is stale too, but it has
        // no title and is passed over, so Travel in row 2 is the one named. It is reachable
        // because a recount can put it right.
        MisnumberedAccount m = misnumberedAccount(chart);
        QCOMPARE(m.group, 5);
        QCOMPARE(m.row, 2);
        QCOMPARE(m.title, QStringLiteral("Travel"));
        QVERIFY(m.reachable);
        recount(5, chart[5]);
        QCOMPARE(misnumberedAccount(chart).group, -1);

        // Past the group's last number an account has none of its own, even holding one.
        chart[7] = rowsTitled(QStringList(99, "A"));
        recount(7, chart[7]);
        // The first 99 rows hold 801 to 899, so this one repeats 899 and no number is left for it.
        // A recount wouldn't help, which is what reachable being false tells the caller.
        chart[7].append(BuilderRow{"899", "One Too Many"});
        // It is named before an earlier account whose number is only stale.
        chart[5][2].number = QStringLiteral("699");
        m = misnumberedAccount(chart);
        QCOMPARE(m.group, 7);
        QCOMPARE(m.row, 99);
        QCOMPARE(m.title, QStringLiteral("One Too Many"));
        QVERIFY(!m.reachable);
    }

    // ------------------------------------------------------------ hand-over

    void theReviewListsTheAccountsWithGroupSeparators() {
        BuilderChart chart;
        chart[0] = {{"101", "Bank Account"}, {"", "--"}, {"110", "Receivables"}};
        chart[2] = {{"301", "Capital"}};
        // A group of nothing but separators still adds its group separator, though it has no
        // account to list. That is why two of them stand side by side in the expected rows; a
        // group without rows adds none.
        chart[5] = {{"", "--"}, {"", "--"}};
        chart[7] = {{"801", " --"}, {"802", ""}};
        // The mark sits in the number cell and the title is empty, so a row titled "--" or " --"
        // can't be taken for a group separator.
        const BuilderRow group{QStringLiteral("\t--"), QString()};
        const BuilderGroup expected{{"101", "Bank Account"},
                                    {"110", "Receivables"},
                                    group,
                                    {"301", "Capital"},
                                    group,
                                    group,
                                    {"801", " --"},
                                    {"802", ""}};
        QCOMPARE(reviewRows(chart), expected);

        // Without assets the list begins with a group separator.
        BuilderChart capitalOnly;
        capitalOnly[2] = {{"301", "Capital"}};
        QCOMPARE(reviewRows(capitalOnly), BuilderGroup({group, {"301", "Capital"}}));
        QVERIFY(reviewRows(BuilderChart()).isEmpty());

        // The new file takes every row with a title, group separators never.
        const QVector<ListRow> rows = chartOfReview(expected);
        // Eight review rows give four: the three group separators and 802 have no title and are
        // dropped. Number and title fill the first two of the four cells.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0).cells, QStringList({"101", "Bank Account", "", ""}));
        QCOMPARE(rows.at(3).cells.value(1), QStringLiteral(" --"));
    }

    // ------------------------------------------------------------ starter charts

    void personalSets() {
        // The default options are a personal set, so the boxes ticked below must leave the four
        // rows unchanged.
        StarterOptions o;
        // The business boxes play no part in a personal set.
        o.corporation = o.payroll = o.invoices = true;
        BuilderChart c = starterChart(o);
        QCOMPARE(texts(c[0]), QStringList({"101 Bank Account"}));
        QCOMPARE(texts(c[2]),
                 QStringList({"301 Beginning Capital", "302 Drawing Account", "303 Net Earnings"}));
        QCOMPARE(rowCount(c), 4);

        // Replaces the drawing account by single spending accounts and adds a savings account: 2 +
        // 10 = 12 rows.
        o.capitalDetail = true;
        c = starterChart(o);
        QCOMPARE(texts(c[0]), QStringList({"101 Bank Account", "102 Savings Account"}));
        QCOMPARE(texts(c[2]),
                 QStringList({"301 Beginning Capital", "302 Groceries", "303 Transportation", "304 Clothing",
                              "305 Utilities", "306 Space Rent", "307 Miscellaneous", "308 Bank Charges",
                              "309 Dining", "310 Net Earnings"}));
        QCOMPARE(rowCount(c), 12);
    }

    void theBusinessDefaults() {
        StarterOptions o;
        o.personal = false;
        o.capitalDetail = true; // not read for a business
        const BuilderChart c = starterChart(o);
        // Shows the separator rule at work: 102 is followed by 110, 111 by 120 and 121 by 130. In
        // the expenses below the first separator comes right after 609 and so skips no number.
        QCOMPARE(texts(c[0]),
                 QStringList({"101 Bank Account", "102 Cash On Hand", "--", "110 Merchandise Inventory",
                              "111 Supplies Inventory", "--", "120 Office Equipment",
                              "121 Production Equipment", "--", "130 Accumulated Depreciation"}));
        QVERIFY(c[1].isEmpty());
        QCOMPARE(texts(c[2]),
                 QStringList({"301 Beginning Capital", "302 Drawing Account", "303 Additional Capital"}));
        QCOMPARE(texts(c[3]), QStringList({"401 Sales Income", "402 Services Income"}));
        QCOMPARE(texts(c[4]), QStringList({"501 Goods Purchases"}));
        QCOMPARE(texts(c[5]),
                 QStringList({"601 Utilities", "602 Telephone and Internet", "603 Postage and Delivery",
                              "604 Supplies", "605 Advertising", "606 Space Rent",
                              "607 Miscellaneous Expense", "608 Bank Charges", "609 Short (Over)", "--",
                              "610 Dues & Publications", "611 Licenses & Fees", "612 Repair & Maintenance",
                              "613 Insurance Expense", "614 Legal and Professional", "615 Business Travel",
                              "616 Meals and Lodging", "--", "620 Business Taxes"}));
        QVERIFY(c[6].isEmpty());
        QCOMPARE(texts(c[7]), QStringList({"801 Interest Income"}));
        QCOMPARE(texts(c[8]), QStringList({"901 Interest Expense", "902 Depreciation Expense"}));
    }

    void everyOptionNumbersTheSettingsAccounts_data() {
        QTest::addColumn<bool>("scheduleC");
        QTest::addColumn<bool>("payroll");
        QTest::addColumn<QString>("salesTax");
        // Sales tax follows the payroll liabilities when there are any. They start at 210, which
        // pushes it to the next ten, 220; without them it takes 210 itself. Schedule C makes no
        // difference to that.
        QTest::newRow("with payroll") << false << true << "220";
        QTest::newRow("with payroll and Schedule C") << true << true << "220";
        QTest::newRow("without payroll") << false << false << "210";
        QTest::newRow("Schedule C without payroll") << true << false << "210";
    }
    void everyOptionNumbersTheSettingsAccounts() {
        QFETCH(bool, scheduleC);
        QFETCH(bool, payroll);
        QFETCH(QString, salesTax);
        const BuilderChart c = starterChart(everyOption(false, scheduleC, payroll));
        QCOMPARE(numberOf(c, "Sales Tax Payable"), salesTax);
        // The settings use 220 for sales tax, which only the charts with payroll number that way.
        if (!payroll) return;
        // The sales and purchase account settings propose these numbers for a new book.
        const InvoiceAccounts sales = InvoiceAccounts::starting();
        const QStringList purchases{"102", "201", "510", "609", "511", "220"};
        QStringList numbers;
        for (const BuilderGroup& g : c)
            for (const BuilderRow& r : g)
                if (!isSeparatorTitle(r.title)) numbers.append(r.number);
        for (const QString& n : sales.reserved() + purchases)
            QVERIFY2(numbers.contains(n), qPrintable(n));
        QCOMPARE(numbersOf(c, {"Cash On Hand", "Accounts Receivable", "Accounts Payable", "Sales Discounts",
                               "Sales Refunds", "Purchases Discounts", "Purchases Returns", "Short (Over)",
                               "Federal Withholding Payable"}),
                 QStringList({"102", "110", "201", "410", "411", "510", "511", "609", "210"}));
    }

    void scheduleCExpenses_data() {
        QTest::addColumn<bool>("invoices");
        QTest::addColumn<QString>("shortOver");
        QTest::newRow("with invoices") << true << "609";
        QTest::newRow("without invoices") << false << "";
    }
    void scheduleCExpenses() {
        QFETCH(bool, invoices);
        QFETCH(QString, shortOver);
        // Invoices is set from the data row in both cases, so the test doesn't depend on its
        // default.
        StarterOptions o = business({&StarterOptions::scheduleC});
        o.invoices = invoices;
        const BuilderChart c = starterChart(o);
        QCOMPARE(numberOf(c, "Short (Over)"), shortOver);
        // These are the same with and without the Short (Over) account: Mortgage Interest stays at
        // 610 although 609 is gone. Leaving out one account must not shift those after it.
        QCOMPARE(numbersOf(c, {"Business Insurance", "Depreciation Expense", "Mortgage Interest",
                               "Interest Expense", "Utilities Expense", "Miscellaneous Expense"}),
                 QStringList({"608", "606", "610", "611", "622", "623"}));
        // Schedule C lists interest and depreciation among the expenses of group 5, so the other
        // expenses of group 8 stay empty.
        QVERIFY(c[8].isEmpty());
        QCOMPARE(c[5].size(), invoices ? 25 : 24);
    }

    void leadingSeparatorsOfTheOptions() {
        // Purchasing without sales: the costs begin with a separator.
        BuilderChart c = starterChart(business({&StarterOptions::purchasing}, {&StarterOptions::sales}));
        QCOMPARE(texts(c[4]), QStringList({"--", "510 Purchases Discounts", "511 Purchases Returns"}));
        // Merchandise Inventory goes with the sales option, so Supplies Inventory moves up from
        // 111 to 110.
        QCOMPARE(texts(c[0]).mid(2, 2), QStringList({"--", "110 Supplies Inventory"}));
        // Payroll without purchasing: the liabilities do.
        c = starterChart(business({&StarterOptions::payroll}));
        QCOMPARE(texts(c[1]).mid(0, 2), QStringList({"--", "210 Federal Withholding Payable"}));
        QCOMPARE(texts(c[6]),
                 QStringList({"701 Payroll Expense", "702 Payroll Taxes", "703 Worker Injury Insurance",
                              "704 Employee Benefits Expense", "705 Temporary Labor"}));
    }

    void sizesOfTheFullSets_data() {
        QTest::addColumn<StarterOptions>("options");
        QTest::addColumn<int>("rows");
        // The sizes include separators. They catch a row added or lost in any group, even one
        // whose titles no other test reads.
        QTest::newRow("Corporation, every option, Schedule C") << everyOption(true, true) << 68;
        QTest::newRow("Corporation, every option") << everyOption(true, false) << 64;
        QTest::newRow("Proprietor, every option") << everyOption(false, false) << 62;
        // Ticking both owners adds the second set to the first instead of replacing it: three more
        // rows than the 68 above.
        StarterOptions both = everyOption(true, true);
        both.proprietorship = true;
        QTest::newRow("both owners' sets") << both << 71;
    }
    void sizesOfTheFullSets() {
        QFETCH(StarterOptions, options);
        QFETCH(int, rows);
        const BuilderChart first = starterChart(options);
        QCOMPARE(rowCount(first), rows);
        // A second run gives the same lists, never longer ones.
        const BuilderChart second = starterChart(options);
        for (int g = 0; g < ChartGroupCount; ++g)
            QCOMPARE(second[g], first[g]);
        // The numbers starterChart() hands out must be those a recount would give, or a new chart
        // would be reported as misnumbered before anyone had edited it.
        QCOMPARE(misnumberedAccount(first).group, -1);
    }
};

KESTOL_TEST(ChartBuilderTest)
#include "ChartBuilderTest.moc"
