/*
 * Pins down how an employee's record is typed, stored, refused, renamed and handed to payroll.
 * Most tests start from the entry built by complete(), change a field or two, and compare the
 * result with literal values. An entry becomes a row of text cells through cells() and comes back
 * through fromCells(), and employeePay() works from that same row. The name tests run against
 * small lists from employeeList(), where the row number matters because employeeRefusal() is told
 * which row is being replaced.
 */
#include "book/Employee.h"
#include "book/Book.h"
#include "book/Money.h"
#include "book/Text.h"
#include "support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>
#include <tuple>

// Lets QVariant carry an EmployeeEntry, which the "entry" column of refusals_data and its QFETCH
// depend on. The macro has to stand outside any namespace and after the full definition of the
// type.
Q_DECLARE_METATYPE(EmployeeEntry)

namespace {
// A complete entry; tests take fields away or change them.
EmployeeEntry complete() {
    // Exemptions, family, the W-4 amounts and twoJobs are left at their defaults. An entry counts
    // as complete without them, as acceptedEntries shows.
    EmployeeEntry e;
    e.name = QStringLiteral("Ann Lee");
    e.address = QStringLiteral("12 Elm St");
    e.city = QStringLiteral("Dayton, OH 45402");
    e.phone = QStringLiteral("555-0100");
    e.ssn = QStringLiteral("123-45-6789");
    e.status = QStringLiteral("S");
    e.hire = QStringLiteral("3/1/2024");
    e.rate = QStringLiteral("15");
    e.emergency = QStringLiteral("Bo Lee");
    e.hotline = QStringLiteral("555-0101");
    return e;
}

// The list belongs to the parent, so callers keep a QObject alive as long as they use it and never
// delete the list. Names keep their order, so a name's index is also its row.
ListModel* employeeList(QObject* parent, const QStringList& names) {
    auto* list = new ListModel(QStringList(EmpCell::Count), -1, parent);
    for (const QString& n : names) {
        // Only the name cell is filled; the others stay empty, which is enough for comparing
        // names.
        QStringList cells(EmpCell::Count);
        cells[EmpCell::Employee] = n;
        list->appendRow(ListRow{cells, false});
    }
    return list;
}
} // namespace

// Has no fields, so one test leaves nothing behind for the next. Qt Test runs the private slots;
// one ending in _data fills a table, and the slot of the same name then runs once for each row of
// it.
class EmployeeTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void maskedSSNShowsTheLastFour_data() {
        QTest::addColumn<QString>("ssn");
        QTest::addColumn<QString>("masked");
        QTest::newRow("with dashes") << "123-45-6789"
                                     << "XXX-XX-6789";
        // Text shorter than four characters is shown whole after the mask, so nothing is padded or
        // cut.
        QTest::newRow("two characters") << "12"
                                        << "XXX-XX-12";
        QTest::newRow("empty") << ""
                               << "XXX-XX-";
    }
    void maskedSSNShowsTheLastFour() {
        QFETCH(QString, ssn);
        QFETCH(QString, masked);
        QCOMPARE(maskedSSN(ssn), masked);
    }

    void storedCells() {
        EmployeeEntry e = complete();
        e.exemptions = QStringLiteral("2");
        e.addlWH = QStringLiteral("12.5");
        // The same 12.5 is typed into two fields, yet the expected row holds it once as 12.50 and
        // once as 12.5: the two are not stored in the same form.
        e.dependents = QStringLiteral("12.5");
        // Text that is no number stays as typed (the record refuses it before it is kept).
        e.otherIncome = QStringLiteral("abc");
        e.family = QStringLiteral("21");
        const QStringList cells = e.cells();
        QCOMPARE(cells.size(), 17);
        // Position is what identifies a cell. The first eleven match the eleven-cell record in
        // loadedRecordShowsWhatTheFormKnows, so a cell inserted among them would shift the meaning
        // of such older rows.
        QCOMPARE(cells, (QStringList{"Ann Lee", "12 Elm St", "Dayton, OH 45402", "555-0100", "123-45-6789",
                                     "2", "S", "3/1/2024", "15", "Bo Lee", "555-0101", "21", "12.50", "NO",
                                     "12.5", "abc", ""}));
    }

    void familyAndTwoJobsCells_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("twoJobs");
        QTest::addColumn<QString>("familyCell");
        QTest::addColumn<QString>("twoJobsCell");
        QTest::newRow("under 18") << "18" << false << "18"
                                  << "NO";
        QTest::newRow("18 to 21, two jobs") << "21" << true << "21"
                                            << "YES";
        // An empty family stays an empty cell rather than turning into 0, while twoJobs is written
        // out as YES or NO in either case.
        QTest::newRow("no family member") << "" << false << ""
                                          << "NO";
    }
    void familyAndTwoJobsCells() {
        QFETCH(QString, family);
        QFETCH(bool, twoJobs);
        QFETCH(QString, familyCell);
        QFETCH(QString, twoJobsCell);
        EmployeeEntry e = complete();
        e.family = family;
        e.twoJobs = twoJobs;
        QCOMPARE(e.cells().at(EmpCell::Family), familyCell);
        QCOMPARE(e.cells().at(EmpCell::TwoJobs), twoJobsCell);
    }

    void loadedRecordShowsWhatTheFormKnows() {
        // A record of an older file: eleven cells, an unknown status.
        const QStringList old{"Cy", "1 Oak",    "Troy", "555", "987-65-4321", "1",
                              "X",  "1/2/2020", "9.5",  "Di",  "556"};
        // Cells past the end of a short row read as empty, and as false for twoJobs, so a row of
        // eleven is accepted.
        const EmployeeEntry e = EmployeeEntry::fromCells(old);
        // The unknown "X" is dropped instead of carried along. An empty status is one
        // employeeRefusal() turns down, so it has to be chosen before the entry can be kept.
        QCOMPARE(e.status, QString());
        QCOMPARE(e.family, QString());
        QVERIFY(!e.twoJobs);
        QCOMPARE(e.rate, QStringLiteral("9.5"));
        EmployeeEntry full = complete();
        full.family = QStringLiteral("18");
        full.twoJobs = true;
        // Given with two decimals because cells() may rewrite an amount, as 12.5 becomes 12.50 in
        // storedCells; rewritten text would not compare equal after the round trip.
        full.addlWH = QStringLiteral("12.50");
        QCOMPARE(EmployeeEntry::fromCells(full.cells()), full);
    }

    void refusals_data() {
        QTest::addColumn<EmployeeEntry>("entry");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("explanation");
        EmployeeEntry e = complete();
        e.name.clear();
        e.hotline.clear();
        // Two fields are missing but one refusal comes back, so the order of the checks decides
        // the message: the name is asked for before the emergency phone.
        QTest::newRow("name and emergency phone missing") << e << "This entry is not complete."
                                                          << "Enter the employee's name.";
        e = complete();
        e.status.clear();
        QTest::newRow("only the status") << e << "This entry is not complete."
                                         << "Hilite employee's marital status.";
        e = complete();
        e.hire.clear();
        e.rate.clear();
        QTest::newRow("hire date before rate") << e << "This entry is not complete."
                                               << "Enter the employee's date of Hire.";
        e = complete();
        e.name = QStringLiteral("BO CHAN");
        // Differs from "Bo Chan" in row 1 only by letter case, and still counts as taken. The
        // message repeats the name as typed, not as listed.
        QTest::newRow("a name another employee carries")
            << e << "This name is already taken."
            << "Another employee is named \"BO CHAN\". Give each employee a name of their own.";
        e = complete();
        e.addlWH = QStringLiteral("-5");
        QTest::newRow("negative extra withholding") << e << "The W-4 amounts cannot be negative."
                                                    << "Enter the Extra Withholding as zero or more.";
        e = complete();
        e.dependents = QStringLiteral("(2000)");
        // Parentheses mean below zero, so (2000) is read as -2000 and refused for its sign, not as
        // text that is no number.
        QTest::newRow("negative dependents") << e << "The W-4 amounts cannot be negative."
                                             << "Enter the Dependents as zero or more.";
        e = complete();
        e.deductions = QStringLiteral("-0.01");
        // One cent below zero is already too little; the limit is zero itself.
        QTest::newRow("negative deductions") << e << "The W-4 amounts cannot be negative."
                                             << "Enter the Yearly Deductions as zero or more.";
        e = complete();
        e.otherIncome = QStringLiteral("-1");
        QTest::newRow("negative other income") << e << "The W-4 amounts cannot be negative."
                                               << "Enter the EIC Income as zero or more.";
        // A figure that is not one number is no figure: "6,2" is not read as 62.
        const QList<std::tuple<QString EmployeeEntry::*, const char*, const char*>> figures{
            {&EmployeeEntry::rate, "Rate of Pay", "6,2"},
            {&EmployeeEntry::dependents, "Dependents", "2.000,00"},
            {&EmployeeEntry::otherIncome, "EIC Income", "1.2.3"},
            {&EmployeeEntry::deductions, "Yearly Deductions", "12abc"},
            {&EmployeeEntry::addlWH, "Extra Withholding", "5-"}};
        // Pointers to members let one loop spoil a different field each time while the rest of the
        // entry stays complete, so the refusal can only come from that figure.
        for (const auto& [member, caption, typed] : figures) {
            e = complete();
            e.*member = QString::fromLatin1(typed);
            // The expected text comes from the same helpers the book offers, so these rows fix
            // which caption and typed text are reported, not the wording.
            QTest::addRow("%s not a number", caption)
                << e << notAnAmountText(QString::fromLatin1(caption), e.*member) << howFiguresAreWritten();
        }
    }
    void refusals() {
        QFETCH(EmployeeEntry, entry);
        QFETCH(QString, statement);
        QFETCH(QString, explanation);
        QObject owner;
        const ListModel* list = employeeList(&owner, {"Ann Lee", "Bo Chan"});
        // Row 0, Ann Lee, is the record being replaced and is left out of the name comparison.
        // Without that, the rows still named "Ann Lee" could be refused as duplicates.
        const auto refusal = employeeRefusal(entry, *list, 0);
        // QVERIFY leaves the slot when it fails, so the lines below never look into an absent
        // refusal.
        QVERIFY(refusal);
        QCOMPARE(refusal->statement, statement);
        QCOMPARE(refusal->explanation, explanation);
    }

    void acceptedEntries() {
        QObject owner;
        const ListModel* list = employeeList(&owner, {"Ann Lee", "Bo Chan"});
        // Replacing Ann Lee's own record, the name retyped in small letters.
        EmployeeEntry e = complete();
        e.name = QStringLiteral("ann lee");
        QVERIFY(!employeeRefusal(e, *list, 0));
        // A name of blanks is a name; empty amounts are no amounts.
        e.name = QStringLiteral("  ");
        // -1 means that no listed row is being replaced, so every name in the list counts as
        // another employee's.
        QVERIFY(!employeeRefusal(e, *list, -1));
        // A new employee may not take Ann Lee's name.
        e.name = QStringLiteral("Ann Lee");
        // The same name passes with row 0 and is refused with -1; the row argument alone makes the
        // difference.
        QVERIFY(employeeRefusal(e, *list, -1));
    }

    void paychecksAreFoundWhateverTheLetterCase() {
        QObject owner;
        // Declared after its parent, so it is destroyed first and detaches itself. In the opposite
        // order the owner would try to delete an object on the stack.
        ListModel pay(QStringList(26), -1, &owner);
        QStringList row(26);
        row[1] = QStringLiteral("ANN LEE");
        pay.appendRow(ListRow{row, false});
        QVERIFY(hasPaychecks(pay, QStringLiteral("Ann Lee")));
        // The whole name has to match: "Ann Le" is only the start of the one in the row.
        QVERIFY(!hasPaychecks(pay, QStringLiteral("Ann Le")));
        // The first match wins, even when a later row has the exact spelling: "ann lee" in row 1
        // is found before "Ann Lee" in row 2.
        QCOMPARE(findEmployee(*employeeList(&owner, {"Bo", "ann lee", "Ann Lee"}), "Ann Lee"), 1);
    }

    void renameReachesBankPayrollAndQueue() {
        Book book;
        // The name goes into cell 1 and the other cells are the same in all four rows, so only the
        // name can decide which are renamed.
        auto bankRow = [&](const QString& description) {
            book.Cash->appendRow(ListRow{
                {"1/5/2024", description, "101", "216", "400.00", "", "Bank", "Wages Payable"}, false});
        };
        bankRow(QStringLiteral("Ann Lee"));
        bankRow(QStringLiteral("ann lee"));
        bankRow(QStringLiteral("Ann Lee Jr"));
        bankRow(QStringLiteral("Bo Chan"));
        QStringList paycheck(26);
        paycheck[0] = QStringLiteral("1/5/2024");
        paycheck[1] = QStringLiteral("ANN LEE");
        book.PayJnl->appendRow(ListRow{paycheck, false});
        // A queued paycheck is one string with parts split by semicolons, the name last. The
        // second entry checks that a longer name beginning with "Ann Lee" is not touched.
        book.paycheckList << QStringLiteral("1/5/2024;101;Ann Lee")
                          << QStringLiteral("1/5/2024;102;Ann Lee Jr");
        // Clears the flag after the book is filled, so that Changed at the end can only come from
        // the rename.
        book.setChanged(false);
        QSignalSpy bankChanges(book.Cash, &QAbstractItemModel::dataChanged);
        QSignalSpy payrollChanges(book.PayJnl, &QAbstractItemModel::dataChanged);

        const RenameCount count = renameEmployee(book, QStringLiteral("Ann Lee"), QStringLiteral("Ann Park"));
        // Two bank rows match, one of them in small letters, along with one paycheck and one queue
        // entry.
        QCOMPARE(count, (RenameCount{2, 1, 1}));
        // The lists hear of the rename once, however many rows it reaches: the payroll
        // list measures every row it is told of, and told row by row it measured a large
        // book's paychecks one at a time.
        QCOMPARE(bankChanges.count(), 1);
        // The single signal spans rows 0 to 1 of the name column, from the first renamed row to
        // the last; rows 2 and 3 lie outside it.
        QCOMPARE(bankChanges.at(0).at(0).value<QModelIndex>(), book.Cash->index(0, 1));
        QCOMPARE(bankChanges.at(0).at(1).value<QModelIndex>(), book.Cash->index(1, 1));
        QCOMPARE(payrollChanges.count(), 1);
        QCOMPARE(book.Cash->cell(0, 1), QStringLiteral("Ann Park"));
        QCOMPARE(book.Cash->cell(1, 1), QStringLiteral("Ann Park"));
        QCOMPARE(book.Cash->cell(2, 1), QStringLiteral("Ann Lee Jr"));
        QCOMPARE(book.Cash->cell(3, 1), QStringLiteral("Bo Chan"));
        QCOMPARE(book.PayJnl->cell(0, 1), QStringLiteral("Ann Park"));
        // Besides the two entries added above, a blank one stands first, so code walking this list
        // has to cope with an empty string.
        QCOMPARE(book.paycheckList, (QStringList{"", "1/5/2024;101;Ann Park", "1/5/2024;102;Ann Lee Jr"}));
        QVERIFY(book.Changed);
    }

    // The preferences are split by tabs: the overtime factor comes first and the commission
    // second. The checks here never depend on a third part, and one row leaves it out. Commission
    // keeps its decimals but shows at least one, so 5 becomes 5.0 and 2.125 stays.
    void handOver_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("prefs");
        QTest::addColumn<QString>("hourly");
        QTest::addColumn<QString>("overtime");
        QTest::addColumn<QString>("commission");
        QTest::newRow("rate 15, factor 1.5, commission 5") << "15"
                                                           << "1.5\t5\t6.2"
                                                           << "15.00"
                                                           << "22.50"
                                                           << "5.0";
        // 10.0033 x 1.5 = 15.00495: once to the cent 15.00, never 15.0050 and then 15.01.
        QTest::newRow("overtime rate rounded once") << "10.0033"
                                                    << "1.5\t5\t6.2"
                                                    << "10.00"
                                                    << "15.00"
                                                    << "5.0";
        // 12.35 x 1.5 = 18.525, half a cent: away from zero.
        QTest::newRow("overtime rate on the half cent") << "12.35"
                                                        << "1.5\t5\t6.2"
                                                        << "12.35"
                                                        << "18.53"
                                                        << "5.0";
        // Without preferences the factor counts as zero, so overtime comes to 0.00 and does not
        // fall back to the hourly rate.
        QTest::newRow("no preferences") << "15"
                                        << ""
                                        << "15.00"
                                        << "0.00"
                                        << "0.0";
        // The rate as it was typed into the employee's form.
        QTest::newRow("a grouped rate in dollars") << "$1,250.00"
                                                   << "1.5\t5"
                                                   << "1250.00"
                                                   << "1875.00"
                                                   << "5.0";
        // An unreadable rate gives zero for both pay rates, while the commission is still read
        // from the preferences.
        QTest::newRow("a rate that is no number") << "abc"
                                                  << "1.5\t2.125"
                                                  << "0.00"
                                                  << "0.00"
                                                  << "2.125";
    }
    void handOver() {
        QFETCH(QString, rate);
        QFETCH(QString, prefs);
        QFETCH(QString, hourly);
        QFETCH(QString, overtime);
        QFETCH(QString, commission);
        EmployeeEntry e = complete();
        e.rate = rate;
        e.exemptions = QStringLiteral("1");
        // The four W-4 amounts all differ, so two of them swapped on the way to payroll would show
        // up below.
        e.addlWH = QStringLiteral("12.5");
        e.dependents = QStringLiteral("2000");
        e.otherIncome = QStringLiteral("150.25");
        e.deductions = QStringLiteral("75");
        e.family = QStringLiteral("18");
        // Goes through cells() rather than the entry itself, so the stored form and its reading
        // are tested together.
        const EmployeePay pay = employeePay(e.cells(), prefs);
        QCOMPARE(pay.hrRate, hourly);
        QCOMPARE(pay.otRate, overtime);
        QCOMPARE(pay.cmRate, commission);
        QCOMPARE(pay.name, QStringLiteral("Ann Lee"));
        QCOMPARE(pay.ssn, QStringLiteral("123-45-6789"));
        QCOMPARE(pay.exemptions, QStringLiteral("1"));
        QCOMPARE(pay.status, QStringLiteral("S"));
        QCOMPARE(pay.family, QStringLiteral("18"));
        QCOMPARE(pay.twoJobs, QStringLiteral("NO"));
        // Compared as Money, so it makes no difference whether the cell says 12.5 or 12.50.
        QCOMPARE(pay.additionalWH, Money::fromCents(1250));
        QCOMPARE(pay.dependents, Money::fromWhole(2000));
        QCOMPARE(pay.otherIncome, Money::fromCents(15025));
        QCOMPARE(pay.optDeductions, Money::fromWhole(75));
    }
};

// Stays below the class, together with the moc include: Q_OBJECT is used in a .cpp file, so the
// generated code has to be compiled here, where the class is defined.
KESTOL_TEST(EmployeeTest)
#include "EmployeeTest.moc"
