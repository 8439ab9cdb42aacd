/*
 * Tests how a paycheck is posted, using payroll rows and journals built in memory. A paycheck form
 * is turned into a payroll row and a bank line and read back from its row; it is then checked
 * against the rows already in both journals, and its bank row is looked up again. The later tests
 * build rows of paychecks and pass them, with tab-separated preferences and account numbers, to
 * the functions that work out a month's figures and its journal entry. Those entries are compared
 * line by line as text, since order, account and the side of the amount all matter.
 */
#include "book/PayPosting.h"
#include "book/Book.h"
#include "book/Journal.h"
#include "book/PaycheckAdvice.h"
#include "support/PayrollRows.h"
#include "support/TestRegistry.h"

#include <QTest>

using PayCells = QList<std::pair<int, QString>>;
// Lets a type serve as a column of a test table. The macro must stand outside any namespace, and
// it takes a single argument, so the list of pairs needs the alias: its comma would split the
// argument in two.
Q_DECLARE_METATYPE(Money)
Q_DECLARE_METATYPE(PayCells)
Q_DECLARE_METATYPE(QVector<ListRow>)

// A paycheck into its payroll row and bank row and back, the checks before it is
// written, and the month's payroll entry. Every expected figure is worked by hand.

namespace {
// 6.2 % FICA up to 168,600; Medicare 1.45 %; FUTA 0.6 % up to 7,000; SUTA 2.7 % up to 7,000.
const QString Prefs = QStringLiteral("1.5\t5\t6.2\t168600\t1.45\t0.6\t7000\t2.7\t7000\t12-3456789\t6.2");
// The account debited with the gross pay and, on a line of its own, with the pre-tax deductions.
const QString Expense = QStringLiteral("701");
// Accounts by position: federal tax and EIC, FICA withheld and the employer's, state tax,
// benefits, advances, net pay, payroll tax expense, FUTA, SUTA, pre-tax deductions. Swapping two
// of them moves amounts to the wrong lines of the expected entries.
const QString Accruals = QStringLiteral("210\t211\t212\t704\t109\t216\t702\t213\t214\t217");

// A payroll row with a gross amount and whatever other cells a test needs. The net pay is not
// worked out here, so a test that compares the net line or the balance has to give it. The rows
// share reference "1" unless told otherwise.
ListRow paid(const QString& date, const QString& employee, const QString& gross, const PayCells& cells = {},
             const QString& ref = QStringLiteral("1")) {
    // Gross comes first and the test's own cells follow it.
    PayCells all{{PayCell::Gross, gross}};
    all += cells;
    return ListRow{payRow(date, employee, ref, all), false};
}

// The entry's lines as "description|account|debit|credit".
QStringList lineTexts(const PayrollMonthEntry& e) {
    // The blank side stays empty between the bars, so "210|12.00|" is a debit and "210||12.00" a
    // credit.
    QStringList lines;
    for (const PayrollEntryLine& l : e.lines)
        lines.append(QStringList{l.description, l.account, l.debit, l.credit}.join(u'|'));
    return lines;
}

// The entry balances, and each line fills one amount cell, with an amount not below zero
// (a line every month has shows 0.00).
bool balancesOnOneSideEach(const PayrollMonthEntry& e) {
    // The two sums start at zero, so an entry without lines counts as balanced; the tests that use
    // this compare the lines as well.
    Money debits, credits;
    for (const PayrollEntryLine& l : e.lines) {
        const Money debit = readAmount(l.debit), credit = readAmount(l.credit);
        // The two emptiness tests are equal when both cells are filled or both are blank, and
        // either breaks the rule. They look at the text and not the amount, so a line showing 0.00
        // passes. A negative amount fails even if the sums would still agree.
        if (debit.isNegative() || credit.isNegative() || l.debit.isEmpty() == l.credit.isEmpty())
            return false;
        debits += debit;
        credits += credit;
    }
    return debits == credits;
}

// The paycheck of 40 hours at 15.00 as the form shows it once worked out.
Paycheck fortyHours() {
    // Only what the form holds before the sums is set here. The deductions, 52.00 + 45.90 + 12.00
    // = 109.90, leave 490.10 of the 600.00.
    Paycheck p;
    p.PayDate = QStringLiteral("1/12/2024");
    p.Ref = QStringLiteral("1041");
    p.PayEnd = QStringLiteral("1/10/2024");
    p.Employee = QStringLiteral("Ann Lee");
    p.Regular = QStringLiteral("40.0");
    p.hrRate = QStringLiteral("15.00");
    p.hrEarnings = QStringLiteral("600.00");
    p.Federal = QStringLiteral("52.00");
    p.FICA = QStringLiteral("45.90");
    p.State = QStringLiteral("12.00");
    // The earnings are added up first and the result goes on to `netCalc`, which fills in the net
    // pay.
    p = netCalc(addEarnings(p));
    return p;
}
} // namespace

// Each test makes its own journals, rows and paychecks, so none depends on another having run
// before it.
class PayPostingTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // ------------------------------------------------------------ the two rows

    void aPaycheckBecomesItsTwoRows() {
        const Paycheck p = fortyHours();
        // The two sums the rows below are built from; if they were wrong, the comparisons after
        // them would fail for a reason outside the posting.
        QCOMPARE(p.GrossPay, QStringLiteral("600.00"));
        QCOMPARE(p.NetPay, QStringLiteral("490.10"));
        const QStringList row = payrollRowCells(p, QStringLiteral("701"), QStringLiteral("18"));
        QCOMPARE(row.size(), int(PayCell::Count));
        // The first thirteen cells, date to period end. Benefits, advances and EIC were left blank
        // on the form and stay blank in the row; they do not become 0.00.
        QCOMPARE(row.mid(0, 13), (QStringList{"1/12/2024", "Ann Lee", "1041", "701", "600.00", "52.00",
                                              "45.90", "12.00", "", "", "", "490.10", "1/10/2024"}));
        // Hours go to RegHours, money to Regular.
        QCOMPARE(row.at(PayCell::RegHours), QStringLiteral("40.0"));
        // The names cross over here: the form's Regular field holds the hours and hrEarnings the
        // money, while the row's Regular cell holds the money.
        QCOMPARE(row.at(PayCell::Regular), QStringLiteral("600.00"));
        QCOMPARE(row.at(PayCell::FamExempt), QStringLiteral("18"));

        const JournalLine bank = paycheckBankLine(p, QStringLiteral("216"), QStringLiteral("Wages Payable"));
        // The net pay fills the fifth cell, the payment side, and the sixth, the deposit side,
        // stays blank. The account and the description are the ones given to the call.
        QCOMPARE(bank.cells(false).mid(0, 8),
                 (QStringList{"1/12/2024", "Ann Lee", "1041", "216", "490.10", "", "Bank", "Wages Payable"}));
        QVERIFY(!bank.cleared);
        // A negative net pay is money coming back: a deposit.
        Paycheck back = p;
        // The minus sign becomes a change of side: the fifth cell is blank and the sixth shows
        // 5.00.
        back.NetPay = QStringLiteral("-5.00");
        QCOMPARE(paycheckBankLine(back, "216", "").cells(false).mid(4, 2), (QStringList{"", "5.00"}));
    }

    void aPostedRowShowsAsPosted_data() {
        QTest::addColumn<PayCells>("cells");
        // Only the fields a case is about are listed. Nothing after the equals sign means that the
        // field must be blank.
        QTest::addColumn<QStringList>("shown"); // field=text
        // A row has the hours and the money but the form shows a rate as well, so it is worked
        // back: 600.00 / 40 = 15.00.
        QTest::newRow("40 h for 600.00")
            << PayCells{{PayCell::RegHours, "40"}, {PayCell::Regular, "600.00"}}
            << QStringList{"hrRate=15.00", "hrEarnings=600.00", "TotalPay=600.00"};
        // The rate shows to the cent; the earnings stay as posted, not 3 x 33.33.
        QTest::newRow("3 h for 100.00")
            << PayCells{{PayCell::RegHours, "3"}, {PayCell::Regular, "100.00"}}
            << QStringList{"hrRate=33.33", "hrEarnings=100.00", "TotalEarnings=100.00"};
        // Overtime has its own hours and rate: 225.00 / 10 = 22.50.
        QTest::newRow("10 h overtime for 225.00")
            << PayCells{{PayCell::OTHours, "10"}, {PayCell::Overtime, "225.00"}}
            << QStringList{"otRate=22.50", "otEarnings=225.00"};
        // A percent of the sales: 12.50 on 250.00 is 5 %.
        QTest::newRow("commission 12.50 on 250.00")
            << PayCells{{PayCell::Sales, "250.00"}, {PayCell::Commission, "12.50"}}
            << QStringList{"cmRate=5.000", "Commission=12.50", "TotalPay=12.50"};
        // 50.00 / 1,000.00 = 5 %; a commission rate shows three decimals, unlike the hourly rates
        // with two.
        QTest::newRow("commission 50.00 on 1000.00")
            << PayCells{{PayCell::Sales, "1000.00"}, {PayCell::Commission, "50.00"}}
            << QStringList{"cmRate=5.000"};
        // Earnings without hours have no rate to show.
        QTest::newRow("earnings without hours")
            << PayCells{{PayCell::Regular, "300.00"}} << QStringList{"hrRate=", "hrEarnings=300.00"};
        // Hours without money give no rate and no earnings, both blank rather than 0.00.
        QTest::newRow("no earnings") << PayCells{{PayCell::RegHours, "8"}}
                                     << QStringList{"hrRate=", "hrEarnings="};
        // A name of "0" shows as blank, but its 10.00 still counts: 10.00 + 5.00 + 20.00 = 35.00,
        // less the 15.00 before tax leaves 20.00 taxable.
        QTest::newRow("other pays and pre-tax")
            << PayCells{{PayCell::Other1, "0"},    {PayCell::OtherPay1, "10.00"},
                        {PayCell::Other2, "Tips"}, {PayCell::OtherPay2, "5.00"},
                        {PayCell::Bonus, "20.00"}, {PayCell::ExemptPay, "15.00"}}
            << QStringList{"Other1=", "Other2=Tips", "TotalPay=35.00", "TaxablePay=20.00"};
    }
    void aPostedRowShowsAsPosted() {
        QFETCH(PayCells, cells);
        QFETCH(QStringList, shown);
        const Paycheck p = postedPaycheck(payRow("1/12/2024", "Ann Lee", "1041", cells));
        // Ties each name used in the table to the member it stands for. A new field in the table
        // needs an entry here.
        const std::pair<const char*, QString Paycheck::*> fields[] = {
            {"hrRate", &Paycheck::hrRate},         {"hrEarnings", &Paycheck::hrEarnings},
            {"otRate", &Paycheck::otRate},         {"otEarnings", &Paycheck::otEarnings},
            {"cmRate", &Paycheck::cmRate},         {"Commission", &Paycheck::Commission},
            {"TotalPay", &Paycheck::TotalPay},     {"TotalEarnings", &Paycheck::TotalEarnings},
            {"TaxablePay", &Paycheck::TaxablePay}, {"Other1", &Paycheck::Other1},
            {"Other2", &Paycheck::Other2}};
        for (const QString& s : shown) {
            // Without this flag a misspelled field name would match nothing and the case would
            // pass unchecked.
            bool found = false;
            for (const auto& [name, member] : fields) {
                if (s.section(u'=', 0, 0) != QLatin1String(name)) continue;
                found = true;
                // The text after the first equals sign must match exactly, down to the decimals;
                // the message names the field and what it shows instead.
                QVERIFY2(p.*member == s.section(u'=', 1),
                         qPrintable(s + QStringLiteral(" shows ") + p.*member));
            }
            QVERIFY2(found, qPrintable(s));
        }
    }

    void aPostedRowKeepsItsGrossDeductionsAndNet() {
        const Paycheck posted = fortyHours();
        const QStringList row = payrollRowCells(posted, "701", "");
        // The rate takes the way back through the money, 600.00 / 40.0 = 15.00, and so matches the
        // form only because this division comes out even.
        const Paycheck back = postedPaycheck(row);
        // The loop goes through pointers to members, so the same comparison serves for every field
        // listed. A field left out of the list is not checked by it.
        for (QString Paycheck::*f :
             {&Paycheck::PayDate, &Paycheck::Ref, &Paycheck::PayEnd, &Paycheck::Employee, &Paycheck::Regular,
              &Paycheck::hrRate, &Paycheck::hrEarnings, &Paycheck::GrossPay, &Paycheck::Federal,
              &Paycheck::FICA, &Paycheck::State, &Paycheck::Deductions, &Paycheck::NetPay,
              &Paycheck::TotalPay})
            QCOMPARE(back.*f, posted.*f);
        // The net pay is the one posted, even where the row's figures do not add up to it.
        QStringList odd = row;
        // The deductions of 109.90 would still give 490.10, so 480.00 can only come from the row's
        // own Net cell.
        odd[PayCell::Net] = QStringLiteral("480.00");
        QCOMPARE(postedPaycheck(odd).NetPay, QStringLiteral("480.00"));
    }

    void untouchedHoursKeepTheirPostedEarnings() {
        // 100.00 over 3 hours shows as a rate of 33.33, and working the earnings again from it
        // would give 99.99. That cent is what the test watches.
        const Paycheck posted = postedPaycheck(
            payRow("1/12/2024", "Ann Lee", "1041", {{PayCell::RegHours, "3"}, {PayCell::Regular, "100.00"}}));
        Paycheck now = posted;
        now.Bonus = QStringLiteral("10");
        // Only the bonus differs from the posted paycheck, so the earnings for the hours stay at
        // 100.00 and the total is 100.00 + 10.00.
        Paycheck worked = addEarningsKeeping(now, posted);
        QCOMPARE(worked.hrEarnings, QStringLiteral("100.00"));
        QCOMPARE(worked.TotalPay, QStringLiteral("110.00"));
        QCOMPARE(worked.hrRate, QStringLiteral("33.33"));
        // Changed hours earn at the rate shown: 4 x 33.33.
        now.Regular = QStringLiteral("4");
        // The bonus of 10 is still set from before: 133.32 + 10.00 = 143.32. The comparison is
        // still with the posted paycheck and its 3 hours, not with the result worked out above.
        worked = addEarningsKeeping(now, posted);
        QCOMPARE(worked.hrEarnings, QStringLiteral("133.32"));
        QCOMPARE(worked.TotalPay, QStringLiteral("143.32"));
    }

    // ------------------------------------------------------------ the checks

    void theChecksBeforeWriting_data() {
        QTest::addColumn<QStringList>("change"); // field=text
        // The row that the paycheck replaces in the payroll journal, and next to it the one in the
        // bank journal; -1 stands for a new paycheck or for no such row. An empty problem means
        // that the paycheck may be written.
        QTest::addColumn<int>("ownPayRow");
        QTest::addColumn<int>("ownBankRow");
        QTest::addColumn<QString>("problem");
        // 1042 is in neither journal. The other cases that are not about the reference use it too,
        // so that no duplicate gets in the way.
        QTest::newRow("complete") << QStringList{"Ref=1042"} << -1 << -1 << "";
        // The unchanged form has 1041, which both journals carry; the payroll journal's message
        // comes first. The pay dates differ, 1/12 and 1/5, and that does not help.
        QTest::newRow("reference in the payroll journal")
            << QStringList{} << -1 << -1 << "This transaction is already in the payroll journal.";
        // The A7 in the journal is Bo Chan's, so a reference counts as taken whoever the employee
        // is and however its letters are written.
        QTest::newRow("another letter case")
            << QStringList{"Ref=a7"} << -1 << -1 << "This transaction is already in the payroll journal.";
        // The blank tests win over the duplicate.
        QTest::newRow("no employee, a duplicate")
            << QStringList{"Employee="} << -1 << -1 << "Select an employee for this transaction.";
        // With both blank, the employee is asked for first.
        QTest::newRow("no employee, no reference")
            << QStringList{"Employee=", "Ref="} << -1 << -1 << "Select an employee for this transaction.";
        // A blank reference gets its own message and is not looked up as a duplicate.
        QTest::newRow("no reference")
            << QStringList{"Ref="} << -1 << -1 << "Enter a reference number for this transaction.";
        QTest::newRow("no period end") << QStringList{"Ref=1042", "PayEnd="} << -1 << -1
                                       << "Enter pay period ending date for this transaction.";
        QTest::newRow("a pay date that is no date")
            << QStringList{"Ref=1042", "PayDate=1/32/2024"} << -1 << -1
            << "Enter the pay date as month/day/year, for example 3/15/2026.";
        // A blank date and one that does not read get the same message.
        QTest::newRow("no pay date") << QStringList{"Ref=1042", "PayDate="} << -1 << -1
                                     << "Enter the pay date as month/day/year, for example 3/15/2026.";
        QTest::newRow("a period end that is no date")
            << QStringList{"Ref=1042", "PayEnd=Friday"} << -1 << -1
            << "Enter pay period ending date as month/day/year, for example 3/15/2026.";
        // A check in the bank journal already carries 2001.
        QTest::newRow("reference of a bank check")
            << QStringList{"Ref=2001"} << -1 << -1 << "This reference is already in the bank journal.";
        // A replacement's own rows are no conflict; the others still are. Water Co's bill
        // was paid under 1041 too: a replacement keeping that number may still be written.
        QTest::newRow("replacement keeping its reference") << QStringList{} << 0 << 1 << "";
        // Payroll row 1 holds A7. It is the row being replaced, so the same reference in another
        // letter case is no duplicate.
        QTest::newRow("replacement keeping its reference, another letter case")
            << QStringList{"Ref=a7"} << 1 << -1 << "";
        // The paycheck's own bank row is row 1, but 2001 stands in row 0, so the reference belongs
        // to someone else's check.
        QTest::newRow("replacement taking a bank check's reference")
            << QStringList{"Ref=2001"} << 0 << 1 << "This reference is already in the bank journal.";
        // Row 0 is being replaced and A7 stands in row 1, so leaving out the own row does not hide
        // this duplicate.
        QTest::newRow("replacement taking another paycheck's reference")
            << QStringList{"Ref=A7"} << 0 << 1 << "This transaction is already in the payroll journal.";
    }
    void theChecksBeforeWriting() {
        QFETCH(QStringList, change);
        QFETCH(int, ownPayRow);
        QFETCH(int, ownBankRow);
        QFETCH(QString, problem);
        ListModel payJnl(payrollHeadings());
        // The row numbers in the table refer to these rows in the order they are added: payroll 0
        // is 1041 and 1 is A7. A row put in front would shift them.
        payJnl.appendRow(ListRow{payRow("1/5/2024", "Ann Lee", "1041"), false});
        payJnl.appendRow(ListRow{payRow("1/5/2024", "Bo Chan", "A7"), false});
        Journal cash(QStringLiteral("Cash"));
        // Bank row 0 is a check of another payee, row 1 the paycheck's own, and row 2 a bill with
        // the same reference as the paycheck.
        cash.appendRow(ListRow{{"1/3/2024", "Power Co", "2001", "6100", "80.00", "", "Bank"}, false});
        cash.appendRow(ListRow{{"1/5/2024", "Ann Lee", "1041", "216", "490.10", "", "Bank"}, false});
        cash.appendRow(ListRow{{"1/6/2024", "Water Co", "1041", "6200", "30.00", "", "Bank"}, false});
        Paycheck p = fortyHours();
        // Each change is laid over the complete paycheck, so a case differs from it only in the
        // fields it names. A name other than these four changes nothing; a new one needs its own
        // line here.
        for (const QString& c : change) {
            const QString name = c.section(u'=', 0, 0), text = c.section(u'=', 1);
            if (name == u"Ref") p.Ref = text;
            if (name == u"Employee") p.Employee = text;
            if (name == u"PayEnd") p.PayEnd = text;
            if (name == u"PayDate") p.PayDate = text;
        }
        QCOMPARE(paycheckProblem(p, payJnl, cash, ownPayRow, ownBankRow), problem);
    }

    void aPaychecksBankRowIsItsOwn_data() {
        // Bank rows "date|payee|ref|account|debit|journal code"; the paycheck is Ann Lee's
        // 1041 of 1/5/2024 for 490.10.
        QTest::addColumn<QStringList>("bank");
        QTest::addColumn<bool>("boChanHas1041");
        // The number of the row in the bank journal, or -1 when no row is surely the paycheck's.
        QTest::addColumn<int>("found");
        const QString own = QStringLiteral("1/5/2024|Ann Lee|1041|216|490.10|Bank");
        // The reference alone does not decide: one of the other rows has another payee, and the
        // last one has Ann Lee's name but another date, account and amount.
        QTest::newRow("among other rows of its reference")
            << QStringList{own, "1/6/2024|Power Co|1041|216|80.00|Bank",
                           "1/6/2024|Ann Lee|1041|6100|20.00|Bank"}
            << false << 0;
        // Everything but the reference agrees, and that is not enough.
        QTest::newRow("another reference")
            << QStringList{"1/5/2024|Ann Lee|1042|216|490.10|Bank"} << false << -1;
        // The account is 215 instead of 216. Payee, date and amount still agree, so the account is
        // not needed to know the row.
        QTest::newRow("the net-pay account changed since")
            << QStringList{"1/3/2024|Power Co|2001|6100|80.00|Bank", "1/5/2024|Ann Lee|1041|215|490.10|Bank"}
            << false << 1;
        // With the payee still the employee, in any letter case, a changed amount does not lose
        // the row.
        QTest::newRow("its amount edited")
            << QStringList{"1/5/2024|ann lee|1041|216|500.00|Bank"} << false << 0;
        // The payee no longer matches, but reference, date and amount do, and no other row has all
        // three.
        QTest::newRow("its payee edited")
            << QStringList{"1/3/2024|Power Co|2001|6100|80.00|Bank", "1/5/2024|A. Lee|1041|216|490.10|Bank"}
            << false << 1;
        // Two rows fit equally well once the payee is no help, so neither is taken; picking the
        // first could change someone else's check.
        QTest::newRow("payee edited, another row alike")
            << QStringList{"1/5/2024|A. Lee|1041|216|490.10|Bank", "1/5/2024|Lee|1041|216|490.10|Bank"}
            << false << -1;
        // Without the payee the amount must match to the cent; the next case asks the same of the
        // date.
        QTest::newRow("payee edited and another amount")
            << QStringList{"1/5/2024|A. Lee|1041|216|490.00|Bank"} << false << -1;
        QTest::newRow("payee edited and another date")
            << QStringList{"1/6/2024|A. Lee|1041|216|490.10|Bank"} << false << -1;
        // Date and amount agree, so this would pass for a row whose payee was edited. The payroll
        // journal has a paycheck of Bo Chan under the same reference, though, so the row is taken
        // as his.
        QTest::newRow("the row of another paycheck of the reference")
            << QStringList{"1/5/2024|Bo Chan|1041|216|490.10|Bank"} << true << -1;
        // Everything agrees except the journal code, and a row that is not of the bank journal
        // does not count.
        QTest::newRow("not a bank row")
            << QStringList{"1/5/2024|Ann Lee|1041|216|490.10|General"} << false << -1;
    }
    void aPaychecksBankRowIsItsOwn() {
        QFETCH(QStringList, bank);
        QFETCH(bool, boChanHas1041);
        QFETCH(int, found);
        Journal cash(QStringLiteral("Cash"));
        for (const QString& row : bank) {
            // Six pieces become seven cells: the blank one put in before the code is the deposit
            // side.
            const QStringList c = row.split(u'|');
            cash.appendRow(ListRow{{c[0], c[1], c[2], c[3], c[4], "", c[5]}, false});
        }
        ListModel payJnl(payrollHeadings());
        // The Net cell is what the bank row's amount is compared with, so here it must be filled,
        // unlike in the tests that look only at references.
        payJnl.appendRow(ListRow{payRow("1/5/2024", "Ann Lee", "1041", {{PayCell::Net, "490.10"}}), false});
        if (boChanHas1041) payJnl.appendRow(ListRow{payRow("1/5/2024", "Bo Chan", "1041"), false});
        // The key is made of reference, employee, pay date and net pay. The date and the amount
        // are kept as values, not as the text of the cells.
        QCOMPARE(paycheckKey(payJnl.row(0).cells),
                 (PaycheckKey{"1041", "Ann Lee", QDate(2024, 1, 5), readAmount(u"490.10")}));
        // The payroll journal goes along so that rows belonging to other paychecks with the same
        // reference can be told apart.
        QCOMPARE(findPaycheckBankRow(cash, payJnl, paycheckKey(payJnl.row(0).cells)), found);
    }

    void aPaychecksPayrollRowIsItsOwn() {
        ListModel payJnl(payrollHeadings());
        payJnl.appendRow(ListRow{payRow("1/5/2024", "Ann Lee", "1041"), false});
        // The same reference twice, so the employee has to decide between the rows.
        payJnl.appendRow(ListRow{payRow("1/5/2024", "Bo Chan", "1041"), false});
        QCOMPARE(findPayrollRow(payJnl, "1041", "Ann Lee"), 0);
        // A reference that is found does not help when no row has both it and the employee.
        QCOMPARE(findPayrollRow(payJnl, "1041", "Cy Dunn"), -1);
    }

    // ------------------------------------------------------------ the month's entry

    void theMonthsEntryIsDatedItsLastDay_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("date");
        // The month's number as text, without a leading zero: "2", not "02".
        QTest::addColumn<QString>("reference");
        QTest::newRow("February of a leap year") << 2 << 2024 << QDate(2024, 2, 29) << "2";
        QTest::newRow("February") << 2 << 2023 << QDate(2023, 2, 28) << "2";
        QTest::newRow("April") << 4 << 2024 << QDate(2024, 4, 30) << "4";
        QTest::newRow("October") << 10 << 2024 << QDate(2024, 10, 31) << "10";
        QTest::newRow("December") << 12 << 2024 << QDate(2024, 12, 31) << "12";
    }
    void theMonthsEntryIsDatedItsLastDay() {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QDate, date);
        QFETCH(QString, reference);
        // No paychecks are passed: date and reference come from the month and the year alone.
        const PayrollMonthEntry e = monthlyPayrollEntry({}, Prefs, Expense, Accruals, month, year);
        QCOMPARE(e.date, date);
        QCOMPARE(e.reference, reference);
    }

    void januaryOfTwoEmployees() {
        // Net pay by hand: 1,000.00 - 100.00 - 76.50 - 30.00 - 20.00 = 773.50 and 500.00 - 40.00 -
        // 38.25 - 10.00 = 411.75, together 1,185.25. The 50.00 of pre-tax deductions is not taken
        // off here; it gets a pair of lines of its own at the end of the entry.
        const QVector<ListRow> rows{
            paid("1/12/2024", "A", "1000.00",
                 {{PayCell::Federal, "100.00"},
                  {PayCell::FICA, "76.50"},
                  {PayCell::State, "30.00"},
                  {PayCell::Benefits, "20.00"},
                  {PayCell::Net, "773.50"},
                  {PayCell::ExemptPay, "50.00"}}),
            paid("1/19/2024", "B", "500.00",
                 {{PayCell::Federal, "40.00"},
                  {PayCell::FICA, "38.25"},
                  {PayCell::State, "10.00"},
                  {PayCell::Net, "411.75"}}),
            // Another month and another year count in nothing.
            paid("2/2/2024", "A", "900.00", {{PayCell::Federal, "90.00"}}),
            paid("1/12/2023", "B", "800.00", {{PayCell::Federal, "80.00"}}),
        };
        const PayrollMonthEntry e = monthlyPayrollEntry(rows, Prefs, Expense, Accruals, 1, 2024);
        // FICA 1,500.00 x 6.2 % = 93.00 + Medicare 1,500.00 x 1.45 % = 21.75: 114.75;
        // FUTA 1,500.00 x 0.6 % = 9.00; SUTA 1,500.00 x 2.7 % = 40.50; 164.25 in all.
        QCOMPARE(lineTexts(e),
                 (QStringList{"Gross Payroll|701|1500.00|", "Federal Taxes Withheld|210||140.00",
                              "FICA Taxes Withheld|211||114.75", "State Taxes Withheld|212||40.00",
                              "Employee Benefits|704||20.00", "Net Payroll|216||1185.25",
                              "Payroll Taxes|702|164.25|", "Employer's FICA Taxes|211||114.75",
                              "Employer's FUTA Tax|213||9.00", "Employer's SUTA Tax|214||40.50",
                              "Employee Elected Pre-Tax Deductions|701|50.00|",
                              "Employee Elected Pre-Tax Deductions|217||50.00"}));
        // Debits count up and credits down, and a blank side adds nothing, so a balanced entry
        // ends at zero. 1,714.25 stands on each side.
        Money balance;
        for (const PayrollEntryLine& l : e.lines)
            balance += readAmount(l.debit) - readAmount(l.credit);
        QCOMPARE(balance, Money());
    }

    void eicAndAdvancesHaveLinesOnlyWhenPaid() {
        // 400.00 + 12.00 - 25.00 = 387.00: the EIC is paid on top of the wages, and the advance is
        // taken back out of them.
        const QVector<ListRow> rows{
            paid("3/8/2024", "A", "400.00",
                 {{PayCell::EIC, "12.00"}, {PayCell::Advances, "25.00"}, {PayCell::Net, "387.00"}})};
        const QStringList lines = lineTexts(monthlyPayrollEntry(rows, Prefs, Expense, Accruals, 3, 2024));
        // Only the lines up to the net pay are compared. The EIC is debited to 210, the account
        // the federal tax is credited to, and comes before the withheld taxes.
        QCOMPARE(lines.mid(0, 7),
                 (QStringList{"Gross Payroll|701|400.00|", "Advanced EIC Payments|210|12.00|",
                              "Federal Taxes Withheld|210||0.00", "FICA Taxes Withheld|211||0.00",
                              "State Taxes Withheld|212||0.00", "Employee Advances|109||25.00",
                              "Net Payroll|216||387.00"}));
        // A month without paychecks still shows the lines that are always written.
        const QStringList empty = lineTexts(monthlyPayrollEntry(rows, Prefs, Expense, Accruals, 4, 2024));
        // Nine lines are written whatever the month holds. The EIC, the benefits, the advances and
        // the pre-tax pair are missing, since their totals are 0.
        QCOMPARE(empty, (QStringList{"Gross Payroll|701|0.00|", "Federal Taxes Withheld|210||0.00",
                                     "FICA Taxes Withheld|211||0.00", "State Taxes Withheld|212||0.00",
                                     "Net Payroll|216||0.00", "Payroll Taxes|702|0.00|",
                                     "Employer's FICA Taxes|211||0.00", "Employer's FUTA Tax|213||0.00",
                                     "Employer's SUTA Tax|214||0.00"}));
    }

    // The net pay counts the EIC, the benefits and the advances whatever their sign: a
    // negative month total stands on the other side of its own line, in its place, so
    // the entry balances; a total of 0 has no line. 400.00 gross, 40.00 withheld.
    void aNegativeMonthTotalStandsOnTheOtherSide_data() {
        QTest::addColumn<PayCells>("cells");
        QTest::addColumn<QStringList>("lines"); // up to "Net Payroll"
        // The lines that stay the same in these cases. A case puts its own line before or after
        // the withheld taxes, where the entry has it.
        const QString gross = QStringLiteral("Gross Payroll|701|400.00|");
        const QStringList withheld{"Federal Taxes Withheld|210||40.00", "FICA Taxes Withheld|211||0.00",
                                   "State Taxes Withheld|212||0.00"};
        // 400.00 - 40.00 - 12.00 = 348.00. The line keeps its place and its account 210 and moves
        // from debit to credit.
        QTest::newRow("EIC negative") << PayCells{{PayCell::EIC, "-12.00"}, {PayCell::Net, "348.00"}}
                                      << QStringList{gross, "Advanced EIC Payments|210||12.00"} + withheld +
                                             QStringList{"Net Payroll|216||348.00"};
        // A cell that says 0.00 is treated as no EIC: no line appears, and the net pay is 360.00.
        QTest::newRow("EIC zero") << PayCells{{PayCell::EIC, "0.00"}, {PayCell::Net, "360.00"}}
                                  << QStringList{gross} + withheld + QStringList{"Net Payroll|216||360.00"};
        QTest::newRow("EIC positive") << PayCells{{PayCell::EIC, "12.00"}, {PayCell::Net, "372.00"}}
                                      << QStringList{gross, "Advanced EIC Payments|210|12.00|"} + withheld +
                                             QStringList{"Net Payroll|216||372.00"};
        // 400.00 - 40.00 + 25.00 = 385.00: benefits given back raise the net pay, and their
        // account is debited instead of credited.
        QTest::newRow("benefits negative")
            << PayCells{{PayCell::Benefits, "-25.00"}, {PayCell::Net, "385.00"}}
            << QStringList{gross} + withheld +
                   QStringList{"Employee Benefits|704|25.00|", "Net Payroll|216||385.00"};
        QTest::newRow("benefits zero")
            << PayCells{{PayCell::Benefits, "0.00"}, {PayCell::Net, "360.00"}}
            << QStringList{gross} + withheld + QStringList{"Net Payroll|216||360.00"};
        QTest::newRow("benefits positive")
            << PayCells{{PayCell::Benefits, "25.00"}, {PayCell::Net, "335.00"}}
            << QStringList{gross} + withheld +
                   QStringList{"Employee Benefits|704||25.00", "Net Payroll|216||335.00"};
        // A negative advance is debited to 109, the reverse of one taken back.
        QTest::newRow("advances negative")
            << PayCells{{PayCell::Advances, "-25.00"}, {PayCell::Net, "385.00"}}
            << QStringList{gross} + withheld +
                   QStringList{"Employee Advances|109|25.00|", "Net Payroll|216||385.00"};
        QTest::newRow("advances zero")
            << PayCells{{PayCell::Advances, "0.00"}, {PayCell::Net, "360.00"}}
            << QStringList{gross} + withheld + QStringList{"Net Payroll|216||360.00"};
        QTest::newRow("advances positive")
            << PayCells{{PayCell::Advances, "25.00"}, {PayCell::Net, "335.00"}}
            << QStringList{gross} + withheld +
                   QStringList{"Employee Advances|109||25.00", "Net Payroll|216||335.00"};
        // 400.00 - 40.00 + 10.00 + 20.00 - 5.00 = 385.00.
        QTest::newRow("all three negative")
            << PayCells{{PayCell::EIC, "-5.00"},
                        {PayCell::Benefits, "-10.00"},
                        {PayCell::Advances, "-20.00"},
                        {PayCell::Net, "385.00"}}
            << QStringList{gross, "Advanced EIC Payments|210||5.00"} + withheld +
                   QStringList{"Employee Benefits|704|10.00|", "Employee Advances|109|20.00|",
                               "Net Payroll|216||385.00"};
    }
    void aNegativeMonthTotalStandsOnTheOtherSide() {
        QFETCH(PayCells, cells);
        QFETCH(QStringList, lines);
        // Every case has the 40.00 of federal tax, so the table leaves it out of its cells.
        PayCells all{{PayCell::Federal, "40.00"}};
        all += cells;
        const PayrollMonthEntry e =
            monthlyPayrollEntry({paid("5/10/2024", "A", "400.00", all)}, Prefs, Expense, Accruals, 5, 2024);
        const QStringList shown = lineTexts(e);
        // `value` gives an empty text when there is no such line, so an entry that is too short
        // fails the comparison and does not read past its end.
        QCOMPARE(shown.mid(0, lines.size()), lines);
        // The employer's taxes follow, as for every month.
        QCOMPARE(shown.value(lines.size()), QStringLiteral("Payroll Taxes|702|43.80|"));
        // The four are the payroll tax expense and the employer's FICA, FUTA and SUTA. The count
        // also shows that no pre-tax lines were added.
        QCOMPARE(shown.size(), lines.size() + 4);
        QVERIFY(balancesOnOneSideEach(e));
    }

    // Every line of the month's entry follows the one rule: a negative month total
    // stands, as its amount above zero, on the other side of its own line, in its place.
    // One paycheck of May; the employer's taxes are 7.65 % FICA and Medicare, 0.6 % FUTA
    // and 2.7 % SUTA of the gross.
    void eachLineOfANegativeTotalStandsOnTheOtherSide_data() {
        QTest::addColumn<QString>("gross");
        QTest::addColumn<PayCells>("cells");
        QTest::addColumn<QStringList>("lines"); // the whole entry
        // 400.00 gross: FICA 24.80 + Medicare 5.80, FUTA 2.40, SUTA 10.80: 43.80.
        const QStringList employer{"Payroll Taxes|702|43.80|", "Employer's FICA Taxes|211||30.60",
                                   "Employer's FUTA Tax|213||2.40", "Employer's SUTA Tax|214||10.80"};
        // The usual form of each line. A case writes out only the lines that differ from it, so
        // the line that changed sides stands out.
        const QString gross = QStringLiteral("Gross Payroll|701|400.00|");
        const QString federal = QStringLiteral("Federal Taxes Withheld|210||40.00");
        const QString fica = QStringLiteral("FICA Taxes Withheld|211||0.00");
        const QString state = QStringLiteral("State Taxes Withheld|212||0.00");
        const QString preTax = QStringLiteral("Employee Elected Pre-Tax Deductions");
        // A refund of 10.20 of pre-tax deductions: the expense gets 400.00 - 10.20 in all
        // (the gross and the deductions, as the payroll journal has them), and the
        // deductions account is debited the 10.20 it no longer owes.
        QTest::newRow("pre-tax deductions negative")
            << "400.00"
            << PayCells{{PayCell::Federal, "40.00"}, {PayCell::ExemptPay, "-10.20"}, {PayCell::Net, "360.00"}}
            << QStringList{gross, federal, fica, state, "Net Payroll|216||360.00"} + employer +
                   QStringList{preTax + "|701||10.20", preTax + "|217|10.20|"};
        // A total of 0.00 leaves out both lines of the pair.
        QTest::newRow("pre-tax deductions zero")
            << "400.00"
            << PayCells{{PayCell::Federal, "40.00"}, {PayCell::ExemptPay, "0.00"}, {PayCell::Net, "360.00"}}
            << QStringList{gross, federal, fica, state, "Net Payroll|216||360.00"} + employer;
        // The expense is debited and the deductions account credited, the mirror image of the
        // refund.
        QTest::newRow("pre-tax deductions positive")
            << "400.00"
            << PayCells{{PayCell::Federal, "40.00"}, {PayCell::ExemptPay, "10.20"}, {PayCell::Net, "360.00"}}
            << QStringList{gross, federal, fica, state, "Net Payroll|216||360.00"} + employer +
                   QStringList{preTax + "|701|10.20|", preTax + "|217||10.20"};
        // Withholding refunded: 400.00 + 40.00 = 440.00 net.
        QTest::newRow("federal negative")
            << "400.00" << PayCells{{PayCell::Federal, "-40.00"}, {PayCell::Net, "440.00"}}
            << QStringList{gross, "Federal Taxes Withheld|210|40.00|", fica, state,
                           "Net Payroll|216||440.00"} +
                   employer;
        // 400.00 - 40.00 + 30.60 = 390.60.
        QTest::newRow("FICA negative")
            << "400.00"
            << PayCells{{PayCell::Federal, "40.00"}, {PayCell::FICA, "-30.60"}, {PayCell::Net, "390.60"}}
            << QStringList{gross, federal, "FICA Taxes Withheld|211|30.60|", state,
                           "Net Payroll|216||390.60"} +
                   employer;
        // 400.00 - 40.00 + 12.00 = 372.00.
        QTest::newRow("state negative")
            << "400.00"
            << PayCells{{PayCell::Federal, "40.00"}, {PayCell::State, "-12.00"}, {PayCell::Net, "372.00"}}
            << QStringList{gross, federal, fica, "State Taxes Withheld|212|12.00|",
                           "Net Payroll|216||372.00"} +
                   employer;
        // Benefits past the pay: 400.00 - 40.00 - 450.00 = -90.00 net, owed by the employee.
        QTest::newRow("net negative")
            << "400.00"
            << PayCells{{PayCell::Federal, "40.00"}, {PayCell::Benefits, "450.00"}, {PayCell::Net, "-90.00"}}
            << QStringList{gross,
                           federal,
                           fica,
                           state,
                           "Employee Benefits|704||450.00",
                           "Net Payroll|216|90.00|"} +
                   employer;
        // A paycheck reversed: -400.00 gross, -40.00 withheld, -360.00 net. Medicare is
        // due on the whole gross, -5.80; the wages under the other bases are none.
        QTest::newRow("gross and employer's taxes negative")
            << "-400.00" << PayCells{{PayCell::Federal, "-40.00"}, {PayCell::Net, "-360.00"}}
            << QStringList{"Gross Payroll|701||400.00",
                           "Federal Taxes Withheld|210|40.00|",
                           fica,
                           state,
                           "Net Payroll|216|360.00|",
                           "Payroll Taxes|702||5.80",
                           "Employer's FICA Taxes|211|5.80|",
                           "Employer's FUTA Tax|213||0.00",
                           "Employer's SUTA Tax|214||0.00"};
    }
    void eachLineOfANegativeTotalStandsOnTheOtherSide() {
        QFETCH(QString, gross);
        QFETCH(PayCells, cells);
        QFETCH(QStringList, lines);
        const PayrollMonthEntry e =
            monthlyPayrollEntry({paid("5/10/2024", "A", gross, cells)}, Prefs, Expense, Accruals, 5, 2024);
        // The whole entry is compared, so a line too many or out of place fails as well.
        QCOMPARE(lineTexts(e), lines);
        // A check on the table too: expected lines that do not balance would fail here even if the
        // entry matched them.
        QVERIFY(balancesOnOneSideEach(e));
    }

    void wagesUnderEachBase_data() {
        // The rows cover the months up to and including the one asked for, since what was paid
        // earlier in the year uses up the bases.
        QTest::addColumn<QVector<ListRow>>("rows");
        QTest::addColumn<int>("month");
        QTest::addColumn<Money>("fica");
        QTest::addColumn<Money>("futa");
        QTest::addColumn<Money>("suta");
        // FUTA base 7,000: 6,500.00 before leaves 500.00 of the month's 1,000.00; a month
        // later nothing. FICA and SUTA (7,000) alike: 1,000.00 x 6.2 % + 1,000.00 x 1.45 %.
        const QVector<ListRow> crossing{paid("1/31/2024", "A", "3000.00"), paid("2/29/2024", "A", "3500.00"),
                                        paid("3/29/2024", "A", "1000.00"), paid("4/30/2024", "A", "1000.00")};
        // Only 500.00 of the month is taxed: 500.00 x 0.6 % = 3.00 and 500.00 x 2.7 % = 13.50.
        // Several rows are dated on the last day of a month and still count in it.
        QTest::newRow("FUTA crossed in March")
            << crossing << 3 << Money::fromCents(7650) << Money::fromCents(300) << Money::fromCents(1350);
        // 7,500.00 was paid before April, more than the base of 7,000, so nothing is left to tax
        // for either; FICA goes on as before.
        QTest::newRow("FUTA past in April") << crossing << 4 << Money::fromCents(7650) << Money() << Money();
        // Past the FICA base, Medicare is still due: 10,000.00 x 1.45 % = 145.00.
        QTest::newRow("past the FICA base")
            << QVector<ListRow>{paid("1/31/2024", "A", "170000.00"), paid("2/29/2024", "A", "10000.00")} << 2
            << Money::fromCents(14500) << Money() << Money();
        // "21" pays FICA and Medicare only, "18" none.
        QTest::newRow("family mark 21")
            << QVector<ListRow>{paid("1/31/2024", "A", "1000.00", {{PayCell::FamExempt, "21"}})} << 1
            << Money::fromCents(7650) << Money() << Money();
        // The whole employer's side is zero for this mark, Medicare included.
        QTest::newRow("family mark 18")
            << QVector<ListRow>{paid("1/31/2024", "A", "1000.00", {{PayCell::FamExempt, "18"}})} << 1
            << Money() << Money() << Money();
        // An "18" month earlier counts toward no base: all 1,000.00 is under FUTA's.
        QTest::newRow("18 earlier counts toward no base")
            << QVector<ListRow>{paid("1/31/2024", "A", "6500.00", {{PayCell::FamExempt, "18"}}),
                                paid("2/29/2024", "A", "1000.00")}
            << 2 << Money::fromCents(7650) << Money::fromCents(600) << Money::fromCents(2700);
        // One employee however the name is written: 4,000.00 + 4,000.00 crosses the
        // FUTA and SUTA bases by 1,000.00, so 7,000.00 is taxed (as two employees, 8,000.00).
        QTest::newRow("one employee in two letter cases")
            << QVector<ListRow>{paid("1/31/2024", "Ann Lee", "4000.00"),
                                paid("1/31/2024", "ANN LEE", "4000.00")}
            << 1 << Money::fromCents(61200) << Money::fromCents(4200) << Money::fromCents(18900);
        // Each tax exact, rounded once. FICA 1,000.98 x 6.2 % = 62.06076 and x 1.45 % =
        // 14.51421: 76.57497, where parts to the ten-thousandth make 76.5750, 76.58. FUTA
        // 6.00588, SUTA 27.02646.
        QTest::newRow("FICA on the half-cent edge")
            << QVector<ListRow>{paid("1/31/2024", "A", "1000.98")} << 1 << Money::fromCents(7657)
            << Money::fromCents(601) << Money::fromCents(2703);
        // SUTA 1,006.85 x 2.7 % = 27.18495, not the 27.19 of 27.1850. FICA 77.024025,
        // FUTA 6.0411.
        QTest::newRow("SUTA on the half-cent edge")
            << QVector<ListRow>{paid("1/31/2024", "A", "1006.85")} << 1 << Money::fromCents(7702)
            << Money::fromCents(604) << Money::fromCents(2718);
        // Rows whose date does not read count nowhere.
        QTest::newRow("an undated row")
            << QVector<ListRow>{paid("someday", "A", "1000.00")} << 1 << Money() << Money() << Money();
    }
    void wagesUnderEachBase() {
        QFETCH(QVector<ListRow>, rows);
        QFETCH(int, month);
        QFETCH(Money, fica);
        QFETCH(Money, futa);
        QFETCH(Money, suta);
        // The year is fixed at 2024, so a new case needs its rows dated in that year.
        const PayrollMonthFigures f = payrollMonthFigures(rows, Prefs, month, 2024);
        QCOMPARE(f.employerFica, fica);
        QCOMPARE(f.futa, futa);
        QCOMPARE(f.suta, suta);
    }

    // The month of a year-end close inside it, in the new book: the paychecks up to the
    // close (7/14) were the prior year's, so only the one of 7/24 is the month's, and the
    // one of 7/10 counts as earlier wages. 6,000.00 + 500.00 before leaves 500.00 of the
    // 1,000.00 under the FUTA and SUTA bases of 7,000: 3.00 and 13.50; FICA and Medicare on
    // 1,000.00, 76.50. The whole month: 1,500.00 paid, 114.75 of FICA, and 1,000.00 of it
    // under the two bases after the 6,000.00 of March: 6.00 and 27.00.
    void theMonthOfACloseCountsOnlyThePaychecksAfterIt_data() {
        // An invalid date means that no close falls in the month and every paycheck of it counts.
        QTest::addColumn<QDate>("paidAfter");
        QTest::addColumn<Money>("gross");
        QTest::addColumn<Money>("fica");
        QTest::addColumn<Money>("futa");
        QTest::addColumn<Money>("suta");
        QTest::newRow("after the close")
            << QDate(2024, 7, 14) << Money::fromCents(100000) << Money::fromCents(7650)
            << Money::fromCents(300) << Money::fromCents(1350);
        // Both July paychecks count: 1,500.00 x 7.65 % = 114.75, and after 6,000.00 in March only
        // 1,000.00 fits under the bases.
        QTest::newRow("the whole month") << QDate() << Money::fromCents(150000) << Money::fromCents(11475)
                                         << Money::fromCents(600) << Money::fromCents(2700);
        // With the close on the last day of July, no paycheck is left for the month and every
        // figure is zero.
        QTest::newRow("a close after the month's paychecks")
            << QDate(2024, 7, 31) << Money() << Money() << Money() << Money();
    }
    void theMonthOfACloseCountsOnlyThePaychecksAfterIt() {
        QFETCH(QDate, paidAfter);
        QFETCH(Money, gross);
        QFETCH(Money, fica);
        QFETCH(Money, futa);
        QFETCH(Money, suta);
        // The row of 7/10 changes its part with the close: a wage of the month in one case, an
        // earlier wage that uses up the bases in the other.
        const QVector<ListRow> rows{paid("3/15/2024", "A", "6000.00"), paid("7/10/2024", "A", "500.00"),
                                    paid("7/24/2024", "A", "1000.00")};
        const PayrollMonthFigures f = payrollMonthFigures(rows, Prefs, 7, 2024, paidAfter);
        QCOMPARE(f.gross, gross);
        QCOMPARE(f.employerFica, fica);
        QCOMPARE(f.futa, futa);
        QCOMPARE(f.suta, suta);
        // No accounts are given: the figures inside the entry do not need them, and they must be
        // the same as those worked out on their own.
        const PayrollMonthEntry e = monthlyPayrollEntry(rows, Prefs, {}, {}, 7, 2024, paidAfter);
        QCOMPARE(e.figures, f);
    }

    // A rate is read as typed and not rounded before it multiplies: 5,000.00 at 3.822 %
    // is 191.10, where the rate kept to hundredths of a percent gave 191.00.
    void aRateWithMoreDecimalsIsNotRoundedFirst_data() {
        QTest::addColumn<QString>("prefs");
        QTest::addColumn<Money>("futa");
        QTest::addColumn<Money>("suta");
        // The items are replaced by position, counted from 0: 5 is the FUTA rate and 7 the SUTA
        // rate.
        QStringList f = Prefs.split(u'\t');
        f[7] = QStringLiteral("3.822");
        // FUTA keeps its 0.6 %, 5,000.00 x 0.6 % = 30.00, so only the one tax shows the changed
        // rate.
        QTest::newRow("SUTA 3.822 %") << f.join(u'\t') << Money::fromCents(3000) << Money::fromCents(19110);
        // FUTA 0.625 % of 5,000.00 = 31.25.
        f = Prefs.split(u'\t');
        // The list was split afresh, so SUTA is back at 2.7 %: 5,000.00 x 2.7 % = 135.00.
        f[5] = QStringLiteral("0.625");
        QTest::newRow("FUTA 0.625 %") << f.join(u'\t') << Money::fromCents(3125) << Money::fromCents(13500);
    }
    void aRateWithMoreDecimalsIsNotRoundedFirst() {
        QFETCH(QString, prefs);
        QFETCH(Money, futa);
        QFETCH(Money, suta);
        // 5,000.00 is below both bases of 7,000, so the whole wage is multiplied and the rate
        // alone decides the result.
        const PayrollMonthFigures f =
            payrollMonthFigures({paid("1/31/2024", "A", "5000.00")}, prefs, 1, 2024);
        QCOMPARE(f.futa, futa);
        QCOMPARE(f.suta, suta);
    }

    void payrollTaxesAreTheCreditsAsShown() {
        // Each tax is 1 % of 100.40 = 1.004, shown 1.00; the expense debits 3.00, not 3.01.
        const QString onePercent = QStringLiteral("0\t0\t1\t168600\t0\t1\t7000\t1\t7000");
        // The sum before rounding is 3 x 1.004 = 3.012, which would show as 3.01. Adding the three
        // credits as shown gives 3.00, and only that lets the entry balance. The Medicare rate is
        // 0, so FICA is 1 % as well.
        const QVector<ListRow> rows{paid("1/31/2024", "A", "100.40", {{PayCell::Net, "100.40"}})};
        const QStringList lines =
            lineTexts(monthlyPayrollEntry(rows, onePercent, Expense, Accruals, 1, 2024));
        // The gross, the three withheld taxes and the net pay come first, so the payroll taxes
        // begin at index 5.
        QCOMPARE(lines.mid(5, 4),
                 (QStringList{"Payroll Taxes|702|3.00|", "Employer's FICA Taxes|211||1.00",
                              "Employer's FUTA Tax|213||1.00", "Employer's SUTA Tax|214||1.00"}));
    }

    void withoutSettingsTheLinesStillShow() {
        const QVector<ListRow> rows{paid("1/31/2024", "A", "100.00", {{PayCell::Net, "100.00"}})};
        // Empty preferences and empty account lists, as in a book where payroll was not set up.
        const PayrollMonthEntry e = monthlyPayrollEntry(rows, QString(), QString(), QString(), 1, 2024);
        // The nine lines every month has; missing accounts do not drop a line.
        QCOMPARE(e.lines.size(), 9);
        for (const PayrollEntryLine& l : e.lines)
            QCOMPARE(l.account, QString());
        // The amounts from the paychecks are still there, only the accounts are blank.
        QCOMPARE(e.lines.at(0).debit, QStringLiteral("100.00"));
        // Index 5 is the payroll tax expense. Rates that are missing count as 0, so it shows 0.00.
        QCOMPARE(e.lines.at(5).debit, QStringLiteral("0.00"));
    }
};

KESTOL_TEST(PayPostingTest)
#include "PayPostingTest.moc"
