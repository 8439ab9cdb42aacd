/*
 * Checks the figures and lookups the ledger window derives from its journals: cash and bank
 * balance, colours and encoding read from or written as text, account titles, employee names and
 * their icons, description entries, and whether a book has transactions. Nearly all are tables of
 * input and expected result, with a fresh window set up before each row. The tests put rows
 * straight into the journals and then call the calculation themselves. Both balances appear in one
 * label, so the order of the calls decides which text is read.
 */
#include "CommandsFixture.h"

#include "app/Pictures.h"
#include "ledger/Commands.h"
#include "ledger/Conversions.h"
#include "ledger/Lookups.h"

#include <QTest>

namespace {

// A bank row: checks, deposits, cleared.
struct BankRow {
    // Amounts are the text of the journal cells, and an empty text means that the row has no
    // amount in that column.
    QString checks;
    QString deposits;
    bool cleared;
};

} // namespace

// Lets a list of bank rows be stored in a test data column. The macro has to stand at global
// scope, which is why it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(QList<BankRow>)

class BalancesLookupsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { freshCommandsWindow(); }

    // ------------------------------------------------------------ balances

    void balances_data() {
        QTest::addColumn<QList<BankRow>>("rows");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("bank");
        QTest::newRow("empty bank journal") << QList<BankRow>{} << "Cash Balance:  $ 0.00"
                                            << "Bank Balance:  $ 0.00";
        // Cash counts all rows: 1500.00 - 200.00 - 1400.00 = -100.00. The bank leaves out the
        // uncleared check: 1500.00 - 200.00 = 1300.00.
        QTest::newRow("cleared deposit and check, uncleared check")
            << QList<BankRow>{{"", "1500.00", true}, {"200.00", "", true}, {"1400.00", "", false}}
            << "Cash Balance:  $ (100.00)"
            << "Bank Balance:  $ 1,300.00";
        // When both columns are filled the deposit of 99.00 is ignored; the result is -40.00, not
        // 59.00.
        QTest::newRow("a check and a deposit on one row count as the check")
            << QList<BankRow>{{"40.00", "99.00", true}} << "Cash Balance:  $ (40.00)"
            << "Bank Balance:  $ (40.00)";
        // The cleared row has no amount and the deposit is not cleared, so the bank balance stays
        // at zero while cash shows 12.34.
        QTest::newRow("a row without amounts adds nothing")
            << QList<BankRow>{{"", "", true}, {"", "12.34", false}} << "Cash Balance:  $ 12.34"
            << "Bank Balance:  $ 0.00";
        QTest::newRow("negative in parentheses, grouped")
            << QList<BankRow>{{"1234.50", "", true}} << "Cash Balance:  $ (1,234.50)"
            << "Bank Balance:  $ (1,234.50)";
        // The sum passes through -10.00 on its way to zero and must end as a plain 0.00, without
        // parentheses.
        QTest::newRow("to zero") << QList<BankRow>{{"10.00", "", false}, {"", "10.00", false}}
                                 << "Cash Balance:  $ 0.00"
                                 << "Bank Balance:  $ 0.00";
        // A single one of these deposits is already above the largest amount, 999,999,999,999.99,
        // so the text replaces the figure.
        QTest::newRow("deposits beyond the book each")
            << QList<BankRow>{{"", "500000000000000", true}, {"", "500000000000000", true}}
            << "Cash Balance:  out of range"
            << "Bank Balance:  out of range";
        // The largest amount itself is still shown. It is not cleared, so the bank balance stays
        // at zero.
        QTest::newRow("largest deposits")
            << QList<BankRow>{{"", "999999999999.99", false}} << "Cash Balance:  $ 999,999,999,999.99"
            << "Bank Balance:  $ 0.00";
        // A thousand of the largest amount would wrap 64 bits several times over.
        QTest::newRow("sum beyond the book")
            << QList<BankRow>(1000, BankRow{"", "999999999999.99", true}) << "Cash Balance:  out of range"
            << "Bank Balance:  out of range";
        // 999,999,999,999.99 - 0.99 + 0.50 = 999,999,999,999.50, close below the limit and exact
        // to the cent.
        QTest::newRow("sum back within the book")
            << QList<BankRow>{{"", "999999999999.99", true}, {"0.99", "", true}, {"", "0.50", true}}
            << "Cash Balance:  $ 999,999,999,999.50"
            << "Bank Balance:  $ 999,999,999,999.50";
    }
    void balances() {
        QFETCH(QList<BankRow>, rows);
        QFETCH(QString, cash);
        QFETCH(QString, bank);
        LedgerWindow* w = LedgerWindow::instance();
        // Only the amounts and the cleared mark differ from row to row; the other cells play no
        // part in the balances.
        for (const BankRow& r : rows)
            addJournalRow(w->Cash, {"3/1/2024", "Item", "1", "601", r.checks, r.deposits, "Bank", "T"},
                          r.cleared);
        // cashTotal and bankTotal write to the same label, so the first text has to be compared
        // before the second call replaces it.
        w->cashTotal();
        QCOMPARE(w->CashBalance->text(), cash);
        w->bankTotal();
        QCOMPARE(w->CashBalance->text(), bank);
        // The check box chooses which of the two shows.
        w->BankButton->setChecked(false);
        // The label still shows the bank balance here. With the box unchecked the refresh must
        // bring the cash balance back.
        w->refreshBalance();
        QCOMPARE(w->CashBalance->text(), cash);
    }

    void togglingAClearedBoxChangesOnlyTheBankBalance() {
        LedgerWindow* w = LedgerWindow::instance();
        addJournalRow(w->Cash, {"3/1/2024", "Deposit", "1", "401", "", "50.00", "Bank", "Sales"});
        w->BankButton->setChecked(true);
        w->refreshBalance();
        // The deposit is in the journal but not cleared, so the bank balance does not count it
        // yet.
        QCOMPARE(w->CashBalance->text(), QStringLiteral("Bank Balance:  $ 0.00"));
        // Clearing the row is the only change between the two refreshes, so the 50.00 comes from
        // it alone.
        w->Cash->setCellCheck(0, true);
        w->refreshBalance();
        QCOMPARE(w->CashBalance->text(), QStringLiteral("Bank Balance:  $ 50.00"));
    }

    // ------------------------------------------------------------ conversions

    void colours_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("white") << "255,255,255" << QColor(Qt::white);
        QTest::newRow("black") << "0,0,0" << QColor(Qt::black);
        // A missing field counts as 0, so an empty text gives 0,0,0, which is black.
        QTest::newRow("empty is black") << "" << QColor(Qt::black);
        // The fraction is dropped, not rounded: 12.9 gives 12, where rounding would give 13.
        QTest::newRow("fraction cut") << "12.9,0,0" << QColor(12, 0, 0);
        // Reading a field stops at the first character that is no part of a number, so "12abc"
        // still counts as 12.
        QTest::newRow("leading number") << "12abc,0,0" << QColor(12, 0, 0);
        QTest::newRow("two fields: pure red") << "255,0" << QColor(255, 0, 0);
        QTest::newRow("fourth field ignored") << "1,2,3,4" << QColor(1, 2, 3);
    }
    void colours() {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(getColor(text), colour);
        QCOMPARE(getColor(text).alpha(), 255);
    }

    void plainTextKeepsItsBytesInTheSystemEncoding() {
        const QString text = QStringLiteral("Payroll\tJan 2024\t1,234.50");
        // The text holds plain ASCII characters and tabs, whose bytes are the same in Latin-1 as
        // in the usual system encodings, so the expectation does not depend on the machine.
        QCOMPARE(encodeSysDefault(text), text.toLatin1());
    }

    // ------------------------------------------------------------ lookups

    void accountTitle_data() {
        QTest::addColumn<QList<QStringList>>("chart");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("title");
        const QList<QStringList> chart{{"101", "Cash Account"}, {"401", "Sales"}};
        QTest::newRow("found") << chart << "401"
                               << "Sales";
        QTest::newRow("missing") << chart << "402"
                                 << "Missing";
        // Account numbers are compared as text: 0401 and 401 would be equal as numbers but are two
        // accounts here.
        QTest::newRow("a number is text") << chart << "0401"
                                          << "Missing";
        QTest::newRow("first of two equal numbers")
            << QList<QStringList>{{"401", "Sales"}, {"401", "Later"}} << "401"
            << "Sales";
        // An empty number finds nothing in a chart whose rows are all numbered. The lookup has no
        // special case for it, as the row without a number below shows.
        QTest::newRow("empty number") << chart << ""
                                      << "Missing";
        QTest::newRow("empty number on a row without one")
            << QList<QStringList>{{"", "No number"}, {"401", "Sales"}} << ""
            << "No number";
    }
    void accountTitle() {
        QFETCH(QList<QStringList>, chart);
        QFETCH(QString, account);
        QFETCH(QString, title);
        setChartRows(chart);
        // The second argument is what comes back when no row matches.
        QCOMPARE(LedgerWindow::instance()->getAccountTitle(account, QStringLiteral("Missing")), title);
    }

    void accountTitleMakesTheChartWhenClosed() {
        LedgerWindow* w = LedgerWindow::instance();
        setChartRows({{"610", "Supplies"}});
        Chart::instance()->close();
        // Lets the closed chart window go away completely; without it the check below could still
        // find it open.
        spin();
        QVERIFY(!Chart::isOpen());
        // The fallback is empty, so "Supplies" can only have been read from a chart that was made
        // again.
        QCOMPARE(w->getAccountTitle(QStringLiteral("610"), QString()), QStringLiteral("Supplies"));
        // The chart made for the lookup exists but stays hidden, so asking for a title puts no
        // window on the user's screen.
        QVERIFY(Chart::isOpen() && !Chart::instance()->isVisible());
    }

    void employeeRowsUnderNames() {
        LedgerWindow* w = LedgerWindow::instance();
        // Smith occurs with 701, with 702 and, in capitals, with 703. One entry is expected for
        // all three, with the account of the first.
        addPayRow(w, "1/5/2024", "Smith", "1", "701");
        addPayRow(w, "1/5/2024", "Adams", "2", "102");
        addPayRow(w, "1/12/2024", "Smith", "3", "702");
        addPayRow(w, "1/12/2024", "SMITH", "4", "703");
        addPayRow(w, "1/12/2024", "", "5", "704");
        // The position in the tree is fixed, and the text is checked next so that a moved branch
        // fails clearly.
        QTreeWidgetItem* names = w->SideBar->topLevelItem(8);
        QCOMPARE(names->text(0), QStringLiteral("NAMES"));
        w->getEmployeeNames();
        // Five paychecks give two names: the spellings of Smith count as one and the row without a
        // name is skipped. They are sorted, so Adams comes before Smith.
        QCOMPARE(names->childCount(), 2);
        QCOMPARE(names->child(0)->text(0), QStringLiteral("Adams"));
        QCOMPARE(names->child(0)->text(1), QStringLiteral("102"));
        QCOMPARE(names->child(1)->text(0), QStringLiteral("Smith"));
        QCOMPARE(names->child(1)->text(1), QStringLiteral("701"));
        // Checked first because two missing icons would have equal cache keys and pass the
        // comparisons below.
        QVERIFY(!names->child(0)->icon(0).isNull());
        QCOMPARE(names->child(0)->icon(0).cacheKey(), PersonTan()->cacheKey());
        QCOMPARE(names->child(1)->icon(0).cacheKey(), PersonRose()->cacheKey());
        // takeChildren hands the items over to the caller, who must delete them. The branch has to
        // be empty so that the last count shows what the second call adds.
        qDeleteAll(names->takeChildren());
        // No paychecks, no rows.
        w->PayJnl->deleteAllRows();
        w->getEmployeeNames();
        QCOMPARE(names->childCount(), 0);
    }

    void personIcons_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("picture");
        QTest::newRow("7") << "701"
                           << "PersonRose";
        // The first digit of the account picks the picture, and 8 and 9 share one.
        QTest::newRow("8") << "801"
                           << "PersonGrey";
        QTest::newRow("9") << "901"
                           << "PersonGrey";
        // Accounts that start with 0 or a letter, and the empty one, have no picture; the lookup
        // returns null for them.
        QTest::newRow("leading zero") << "0100"
                                      << "";
        QTest::newRow("letter") << "X10"
                                << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void personIcons() {
        QFETCH(QString, account);
        QFETCH(QString, picture);
        // The leading colons are needed because the local variable picture hides the function of
        // that name.
        QCOMPARE(LedgerWindow::getCicn(account), picture.isEmpty() ? nullptr : ::picture(picture));
    }

    void descriptionEntries_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("entry");
        // For an income account the quantity and price are cut from item-quantity-price, so
        // "Widget-2-5.00" becomes "Widget".
        QTest::newRow("income keeps the item") << "Widget-2-5.00"
                                               << "401"
                                               << "Widget\t401";
        QTest::newRow("asset keeps it whole") << "Widget-2-5.00"
                                              << "101"
                                              << "Widget-2-5.00\t101";
        // The cut is made from the end: the last two parts go and the hyphen inside "T-shirt"
        // stays.
        QTest::newRow("hyphen in the item") << "T-shirt-2-5.00"
                                            << "401"
                                            << "T-shirt\t401";
        // A single hyphen does not make an item with quantity and price, so the name stays whole.
        QTest::newRow("no item description") << "Smith-Jones"
                                             << "601"
                                             << "Smith-Jones\t601";
        // The item before the first hyphen is empty, and the entry keeps an empty name in front of
        // the tab.
        QTest::newRow("leading dash") << "-2-5.00"
                                      << "601"
                                      << "\t601";
        QTest::newRow("letter account") << "A-B"
                                        << "X1"
                                        << "A-B\tX1";
    }
    void descriptionEntries() {
        QFETCH(QString, description);
        QFETCH(QString, account);
        QFETCH(QString, entry);
        QCOMPARE(aDescription(description, account), entry);
    }

    void emptyBook_data() {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<bool>("empty");
        QTest::newRow("new book") << "" << true;
        QTest::newRow("one folio row") << "Folios" << false;
        QTest::newRow("one bank row") << "Cash" << false;
        // Paychecks alone do not count as transactions, so the book still passes as empty.
        QTest::newRow("paychecks only") << "PayJnl" << true;
    }
    void emptyBook() {
        QFETCH(QString, journal);
        QFETCH(bool, empty);
        LedgerWindow* w = LedgerWindow::instance();
        // Payroll rows have their own layout and helper; the other journals are found by name.
        // With an empty name nothing is added.
        if (journal == u"PayJnl")
            addPayRow(w, "1/5/2024", "Smith", "1", "701");
        else if (!journal.isEmpty())
            addJournalRow(w->journal(journal), {"1/5/2024", "Row", "1", "101", "1.00", "", "Bank", "T"});
        QCOMPARE(w->noTransactions(), empty);
    }
};

KESTOL_TEST(BalancesLookupsTest)
#include "BalancesLookupsTest.moc"
