#include "book/Book.h"
#include "book/PayrollAccounts.h"
#include "book/PayrollPrefs.h"
#include "book/TaxTables.h"
#include "support/TestRegistry.h"

#include <QTest>

// Lets a Verdict be the type of a data column: addColumn and QFETCH find the cell type through
// Qt's metatype system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ChartCheck::Verdict)

namespace {
// A complete record of the preferences window, field by field.
PayrollPrefs filledPrefs() {
    // The values stand in field order, 1 to 11, and the tests pick fields by that number: 3 is the
    // FICA rate, 8 the SUTA rate, 11 the employee FICA rate. The SUTA rate of 2.7 is above zero,
    // so a test that empties field 9 gets a complaint unless it also sets the rate to zero.
    return PayrollPrefs::read(
        QStringLiteral("1.5\t5\t6.2\t137700\t1.45\t0.6\t7000\t2.7\t9000\t12-3456789\t6.2"));
}

// Tables whose eighteen bracket rows hold numbers.
QStringList enteredTables() {
    // Creates the slots as empty strings up front, since the code below assigns by index and never
    // appends.
    QStringList taxes(Book::TaxSlots);
    taxes[0] = QStringLiteral("Weekly\t4300\t12400\t24800\tfed.txt installed");
    // Slots 1 and 11 are headings, so 2 to 10 and 12 to 20 are the bracket rows. The trailing TABs
    // fill a row up to eight fields; storing writes eight, so a shorter text here would not come
    // back equal in storedTablesReadBackAsStored.
    for (int e = 1; e <= 20; ++e)
        taxes[e] = e == 1 || e == 11 ? QStringLiteral("Heading") : QStringLiteral("0\t3800\t13675\t\t\t\t\t");
    return taxes;
}

// A tax-table file of `count` lines.
QStringList taxFile(int count) {
    QStringList lines{QStringLiteral("6.2\t137700\t1.45\t0.6\t7000"), QStringLiteral("4300\t12400\t24800"),
                      QStringLiteral("Single\tTables for 2020")};
    for (int line = 4; line <= count; ++line) {
        if (line == 13)
            lines.append(QStringLiteral("Two jobs"));
        else
            lines.append(QStringLiteral("%1\t3800\t13675\t50000\t80000\t170000\t215000\t525000").arg(line));
    }
    // The cut matters for a count below 3, as the first three lines are put in regardless.
    return lines.mid(0, count);
}
} // namespace

// Qt Test runs the private slots as tests and calls a slot named with _data first, to fill the
// rows for the slot of the same name. The class has no fields, so a test can't depend on what
// another left behind.
class PayrollSetupTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // ------------------------------------------------------------ preferences
    void rateReformat_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("trailing zero dropped") << "6.20"
                                               << "6.2";
        QTest::newRow("leading point") << ".08"
                                       << "0.08";
        QTest::newRow("whole") << "7"
                               << "7.0";
        QTest::newRow("decimals past the mask kept") << "1.456"
                                                     << "1.456";
        // A text that is no number is kept as typed, for OK to refuse; a number with text
        // after it is no number.
        QTest::newRow("no number") << "abc"
                                   << "abc";
        QTest::newRow("empty stays") << ""
                                     << "";
        QTest::newRow("text after a number") << "1.5x"
                                             << "1.5x";
    }
    // The result is compared as text, not as a number: "7" has to come out as "7.0", and an answer
    // of "7" would fail although it is the same rate.
    void rateReformat() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(payRateText(typed), shown);
    }

    // What OK keeps of a rate field still being typed in: the number the reformat on
    // leaving would find, with the decimals typed.
    void rateKeptAtOk_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "6.2"
                               << "6.2";
        QTest::newRow("trailing blank") << "6.20 "
                                        << "6.20";
        QTest::newRow("dollar sign") << "$6.2"
                                     << "6.2";
        // A dollar sign is dropped but a percent sign is not, so the text stays as typed and the
        // later check can quote it in its message.
        QTest::newRow("percent sign, kept for OK to refuse") << "6.2 %"
                                                             << "6.2 %";
        QTest::newRow("more decimals") << "3.822"
                                       << "3.822";
        // A rate keeps four decimals, half away from zero: 2.71235 is 2.7124.
        QTest::newRow("more decimals than a rate keeps") << "2.71235"
                                                         << "2.7124";
        // Dropping the comma as grouping would turn this into 125, so a lone zero before a comma
        // doesn't count as a group.
        QTest::newRow("a first group of zeros, kept for OK to refuse") << "0,125"
                                                                       << "0,125";
        QTest::newRow("text after a number, kept for OK to refuse") << "1.5x"
                                                                    << "1.5x";
        // Read as grouping, this would become 62, ten times the likely rate. Two digits or fewer
        // after a comma make no group.
        QTest::newRow("a comma for a point, kept for OK to refuse") << "6,2"
                                                                    << "6,2";
        QTest::newRow("empty stays") << ""
                                     << "";
        QTest::newRow("blanks are empty") << "  "
                                          << "";
        QTest::newRow("no number, kept for OK to refuse") << "abc"
                                                          << "abc";
    }
    // The second comparison runs where the kept text is neither empty nor what was typed, which is
    // the case for "6.20 ", "$6.2" and "2.71235". Both sides go through readAmount because the
    // texts may differ while the rate is the same: "6.20" is kept at OK, "6.2" is shown on leaving
    // the field.
    void rateKeptAtOk() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(keptPayRate(typed), kept);
        // The same rate as leaving the field shows.
        if (!kept.isEmpty() && kept != typed)
            QCOMPARE(readAmount(kept, 2), readAmount(payRateText(typed), 2));
    }

    void tenFieldRecordReadsEmployeeFicaAsEmployers() {
        // The eleventh field is absent here. Reading fills it from field 3, so the record written
        // back has eleven fields, not ten.
        const PayrollPrefs ten =
            PayrollPrefs::read(QStringLiteral("1.5\t5\t6.2\t137700\t1.45\t0.6\t7000\t2.7\t9000\t12-3456789"));
        QCOMPARE(ten.field(PayrollPrefs::eFICArate), QStringLiteral("6.2"));
        QCOMPARE(ten.record(),
                 QStringLiteral("1.5\t5\t6.2\t137700\t1.45\t0.6\t7000\t2.7\t9000\t12-3456789\t6.2"));
        // The closing TAB makes an eleventh field that is present but empty; it is filled in the
        // same way as an absent one.
        const PayrollPrefs emptyEleventh = PayrollPrefs::read(
            QStringLiteral("1.5\t5\t6.2\t137700\t1.45\t0.6\t7000\t2.7\t9000\t12-3456789\t"));
        QCOMPARE(emptyEleventh.field(PayrollPrefs::eFICArate), QStringLiteral("6.2"));
        // The employer's rate is 7.65 here, so a stored employee rate of 6.2 that was overwritten
        // by the copy would be noticed.
        const PayrollPrefs own = PayrollPrefs::read(QStringLiteral("1.5\t5\t7.65\t\t\t\t\t\t\t\t6.2"));
        QCOMPARE(own.field(PayrollPrefs::eFICArate), QStringLiteral("6.2"));
        // Nothing stored: every field empty, and the record of empty fields is ten TABs.
        QCOMPARE(PayrollPrefs::read(QString()).record(), QString(10, u'\t'));
    }

    void okChecksInPriority_data() {
        QTest::addColumn<QList<int>>("emptied"); // fields left empty
        QTest::addColumn<bool>("tables");
        QTest::addColumn<bool>("accounts");
        QTest::addColumn<QString>("message");
        const QList<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        // Tables, accounts and fields are all wanting in this row, which proves that the tables
        // are asked for before the rest.
        QTest::newRow("no tables, whatever else")
            << all << false << false << "The federal withholding tables need to be entered.";
        QTest::newRow("no accounts") << QList<int>{} << true << false
                                     << "The payroll accounts need to be activated.";
        // With tables and accounts in place the fields are gone through from 1 upward, so field 1
        // is the one named.
        QTest::newRow("every field empty")
            << all << true << true << "The overtime pay rate needs to entered.";
        QTest::newRow("FUTA rate only")
            << QList<int>{6} << true << true << "The FUTA tax rate needs to entered.";
        QTest::newRow("FUTA base only")
            << QList<int>{7} << true << true << "The FUTA wage base needs to be entered.";
        QTest::newRow("FUTA rate and base")
            << QList<int>{6, 7} << true << true << "The FUTA tax rate needs to entered.";
        // The SUTA base is needed because the rate in filledPrefs is 2.7; okAcceptsWhatItNeeds has
        // the same gap with a rate of 0.0 and passes.
        QTest::newRow("SUTA rate above zero without a base")
            << QList<int>{9} << true << true << "The SUTA wage base needs to be entered.";
        QTest::newRow("SUTA rate 2.7 with the base, employer number and employee FICA empty")
            << QList<int>{9, 10, 11} << true << true << "The SUTA wage base needs to be entered.";
        // Field 8 is emptied as well, to show that the Medicare rate in field 5 is reported before
        // it.
        QTest::newRow("medicare") << QList<int>{5, 8} << true << true
                                  << "The Medicare tax rate needs to be entered.";
    }
    void okChecksInPriority() {
        QFETCH(QList<int>, emptied);
        QFETCH(bool, tables);
        QFETCH(bool, accounts);
        QFETCH(QString, message);
        PayrollPrefs p = filledPrefs();
        for (int n : emptied)
            p.setField(n, QString());
        // No tables means a list of the full length with empty slots, not an empty list. Accounts
        // that aren't activated are given as two empty texts.
        QCOMPARE(missingPreference(p, tables ? enteredTables() : QStringList(Book::TaxSlots),
                                   accounts ? QStringLiteral("701") : QString(),
                                   accounts ? QStringLiteral("210\t211") : QString()),
                 message);
    }

    // A rate with no number would be read as 0: OK refuses it in the order of the fields.
    void okRefusesARateWithNoNumber_data() {
        QTest::addColumn<QList<int>>("emptied");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("FICA rate") << QList<int>{} << 3 << "abc"
                                   << "The FICA tax rate \"abc\" is not an amount.";
        // Empty and unreadable fields are found in one pass: the empty field 2 is reported before
        // the "abc" in field 3. Two separate passes could give another order.
        QTest::newRow("an empty field before it") << QList<int>{2} << 3 << "abc"
                                                  << "The sales commission rate needs to be entered.";
        QTest::newRow("overtime rate, a dollar sign alone")
            << QList<int>{} << 1 << "$"
            << "The overtime pay rate \"$\" is not an amount.";
        QTest::newRow("SUTA rate") << QList<int>{} << 8 << "x2.7"
                                   << "The SUTA tax rate \"x2.7\" is not an amount.";
        QTest::newRow("employee FICA rate") << QList<int>{} << 11 << "six"
                                            << "The employee FICA rate \"six\" is not an amount.";
        // Field 11 may be empty, but a text in it must be a number. It is looked at last, so the
        // missing base in field 9 wins.
        QTest::newRow("employee FICA rate, after the SUTA base") << QList<int>{9} << 11 << "six"
                                                                 << "The SUTA wage base needs to be entered.";
        QTest::newRow("a number and a word is no rate") << QList<int>{} << 3 << "6.2 %"
                                                        << "The FICA tax rate \"6.2 %\" is not an amount.";
        QTest::newRow("a comma for a point") << QList<int>{} << 8 << "2,7"
                                             << "The SUTA tax rate \"2,7\" is not an amount.";
        QTest::newRow("FUTA wage base") << QList<int>{} << 7 << "lots"
                                        << "The FUTA wage base \"lots\" is not an amount.";
        QTest::newRow("SUTA wage base") << QList<int>{} << 9 << "none"
                                        << "The SUTA wage base \"none\" is not an amount.";
        // An empty message means that OK goes through. The comma is followed by three digits here,
        // so it is grouping, unlike the one in "2,7".
        QTest::newRow("a wage base with grouping") << QList<int>{} << 4 << "168,600" << QString();
    }
    // Emptying comes first and the typed text second, so one record can hold both kinds of trouble
    // and the message tells which is found first.
    void okRefusesARateWithNoNumber() {
        QFETCH(QList<int>, emptied);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        PayrollPrefs p = filledPrefs();
        for (int n : emptied)
            p.setField(n, QString());
        p.setField(field, typed);
        QCOMPARE(missingPreference(p, enteredTables(), "701", "210"), message);
    }

    void okAcceptsWhatItNeeds() {
        PayrollPrefs p = filledPrefs();
        // The SUTA base, the employer number and the employee FICA rate may be empty once the SUTA
        // rate is zero.
        for (int n : {9, 10, 11})
            p.setField(n, QString());
        p.setField(PayrollPrefs::SUTArate, QStringLiteral("0.0"));
        QCOMPARE(missingPreference(p, enteredTables(), "701", "210"), QString());
        // A blank is an entry.
        p.setField(PayrollPrefs::OTrate, QStringLiteral(" "));
        QCOMPARE(missingPreference(p, enteredTables(), "701", "210"), QString());
        // The emptied field 11 stays empty in the record. The employer's rate is filled in by
        // read, not by setField or record.
        QCOMPARE(p.record(), QStringLiteral(" \t5\t6.2\t137700\t1.45\t0.6\t7000\t0.0\t\t\t"));
    }

    // ------------------------------------------------------------ tax tables
    void tablesOpenFromTheStore() {
        QStringList taxes(Book::TaxSlots);
        // Slot 0 holds the period, the allowance, the two deductions and the label. The period is
        // recognised in any letter case and shown in its own spelling, hence "Semimonthly" below.
        taxes[0] = QStringLiteral("semimonthly\t4300\t8600\t12900\tfed.txt installed");
        taxes[1] = QStringLiteral("Single\tignored");
        taxes[2] = QStringLiteral("0\t3800\t13675");
        taxes[11] = QStringLiteral("Second\tset");
        // Nine figures for eight columns: the ninth is dropped on opening, as the check of
        // rows[11] shows.
        taxes[12] = QStringLiteral("1\t2\t3\t4\t5\t6\t7\t8\t9");
        const TaxTables t = TaxTables::fromTaxes(taxes);
        QCOMPARE(t.period, QStringLiteral("Semimonthly"));
        QCOMPARE(t.allowance, QStringLiteral("4300"));
        QCOMPARE(t.stdDeduction, QStringLiteral("8600\t12900"));
        QCOMPARE(t.label, QStringLiteral("fed.txt installed"));
        // The first heading ends at its TAB, while the second, in rows[10], keeps its TAB inside a
        // single cell. Short rows are padded with empty cells up to eight.
        QCOMPARE(t.rows[0], (QStringList{"Single", "", "", "", "", "", "", ""}));
        QCOMPARE(t.rows[1], (QStringList{"0", "3800", "13675", "", "", "", "", ""}));
        QCOMPARE(t.rows[10].value(0), QStringLiteral("Second\tset"));
        QCOMPARE(t.rows[11], (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
        QCOMPARE(t.rows[20], QStringList(8));
    }

    void emptyStoreOpensAndStores() {
        const TaxTables t = TaxTables::fromTaxes(QStringList(Book::TaxSlots));
        // An empty slot 0 opens as Weekly, and storing then writes that word, so the stored slot
        // is no longer empty.
        QCOMPARE(t.period, QStringLiteral("Weekly"));
        QCOMPARE(t.allowance, QString());
        QCOMPARE(t.stdDeduction, QStringLiteral("\t"));
        QCOMPARE(t.label, QString());
        for (const QStringList& row : t.rows)
            QCOMPARE(row, QStringList(8));
        const QStringList stored = t.taxes();
        // Slots 0 to 20 are written, which covers rows[0] to rows[19]. The last row, rows[20], has
        // no slot among them.
        QCOMPARE(stored.size(), 21);
        QCOMPARE(stored.at(0), QStringLiteral("Weekly\t\t\t\t"));
        // A heading is stored as one text, so an empty one is an empty string. An empty bracket
        // row is eight empty fields and so seven TABs.
        QCOMPARE(stored.at(1), QString());
        QCOMPARE(stored.at(11), QString());
        for (int e : {2, 6, 10, 12, 20})
            QCOMPARE(stored.at(e), QString(7, u'\t'));
        // Rows of TABs are no tables.
        QVERIFY(!TaxTables::entered(stored));
        QVERIFY(TaxTables::entered(enteredTables()));
    }

    void storedTablesReadBackAsStored() {
        QStringList taxes = enteredTables();
        taxes[1] = QStringLiteral("Heading\twith a TAB");
        const QStringList again = TaxTables::fromTaxes(taxes).taxes();
        taxes[1] = QStringLiteral("Heading"); // only the heading's first field shows
        // The input is cut to 21 slots because that is the length taxes() gives back, whatever the
        // length of the store.
        QCOMPARE(again, taxes.mid(0, 21));
    }

    // One bad row among the eighteen is enough for the tables not to count as entered. A word in
    // the second column fails, and so does an empty first column with a number after it.
    void enteredNeedsNumbers() {
        QStringList taxes = enteredTables();
        taxes[7] = QStringLiteral("0\tabc");
        QVERIFY(!TaxTables::entered(taxes));
        taxes[7] = QStringLiteral("\t3800");
        QVERIFY(!TaxTables::entered(taxes));
    }

    void importReadsAWholeFile() {
        const TaxTableRead read = readTaxTableFile(taxFile(23));
        // QVERIFY2 leaves the test when there is no file, so the dereference below is reached only
        // with one present. The reader's own message is printed as the reason.
        QVERIFY2(read.file, qPrintable(read.problem));
        const TaxTableFile& f = *read.file;
        QCOMPARE(f.ficaRate, QStringLiteral("6.2"));
        QCOMPARE(f.ficaBase, QStringLiteral("137700"));
        QCOMPARE(f.medRate, QStringLiteral("1.45"));
        QCOMPARE(f.futaRate, QStringLiteral("0.6"));
        QCOMPARE(f.futaBase, QStringLiteral("7000"));
        QCOMPARE(f.employeeFicaRate, QStringLiteral("6.2")); // five fields: the employer's rate
        QCOMPARE(f.allowance, QStringLiteral("4300"));
        QCOMPARE(f.stdDeduction, QStringLiteral("12400\t24800"));
        QCOMPARE(f.rows[0].value(0), QStringLiteral("Single\tTables for 2020"));
        QCOMPARE(f.rows[1].value(0), QStringLiteral("4"));
        QCOMPARE(f.rows[10].value(0), QStringLiteral("Two jobs"));
        QCOMPARE(f.rows[19],
                 (QStringList{"22", "3800", "13675", "50000", "80000", "170000", "215000", "525000"}));
        QCOMPARE(f.rows[20].value(0), QStringLiteral("23"));

        QStringList own = taxFile(22);
        own[0] += QStringLiteral("\t5.5");
        const TaxTableRead twentyTwo = readTaxTableFile(own);
        QVERIFY(twentyTwo.file);
        QCOMPARE(twentyTwo.file->employeeFicaRate, QStringLiteral("5.5"));
        QCOMPARE(twentyTwo.file->rows[20], QStringList(8));
    }

    // A figure written with "$" or grouping commas is read as a typed amount is, and
    // kept as a plain number, as the withholding reads it.
    void importReadsFiguresAsTyped() {
        QStringList lines = taxFile(23);
        lines[0] = QStringLiteral("6.2\t$137,700\t1.45\t0.6\t7,000.00\t6.2");
        lines[1] = QStringLiteral("$4,300\t12,400\t$24,800.00");
        lines[4] = QStringLiteral("0\t$3,800\t13,675\t\t(1.5)");
        const TaxTableRead read = readTaxTableFile(lines);
        QVERIFY2(read.file, qPrintable(read.problem));
        const TaxTableFile& f = *read.file;
        QCOMPARE(f.ficaBase, QStringLiteral("137700"));
        // Only the sign and the commas go; the decimals stay as written, so "7,000.00" becomes
        // "7000.00" and not "7000".
        QCOMPARE(f.futaBase, QStringLiteral("7000.00"));
        QCOMPARE(f.allowance, QStringLiteral("4300"));
        QCOMPARE(f.stdDeduction, QStringLiteral("12400\t24800.00"));
        QCOMPARE(f.rows[2], (QStringList{"0", "3800", "13675", "", "(1.5)", "", "", ""}));
        // The headings are text, kept whole.
        QCOMPARE(f.rows[0].value(0), QStringLiteral("Single\tTables for 2020"));
        QCOMPARE(f.rows[10].value(0), QStringLiteral("Two jobs"));
    }

    void importRefusesABadFile_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("problem");
        // One line short of the smallest file that is accepted; importReadsAWholeFile covers 22
        // lines.
        QTest::newRow("21 lines") << taxFile(21)
                                  << "The file has 21 lines; a tax table file has at least 22.";
        QStringList bad = taxFile(23);
        bad[4] = QStringLiteral("0\t3800 a");
        QTest::newRow("a bracket that is no number")
            << bad << "Line 5: The figure \"3800 a\" is not an amount.";
        bad = taxFile(23);
        bad[4] = QStringLiteral("0\t3,80");
        QTest::newRow("a bracket with a comma for a point")
            << bad << "Line 5: The figure \"3,80\" is not an amount.";
        bad = taxFile(23);
        bad[0] = QStringLiteral("6,2\t137700");
        QTest::newRow("a rate with a comma for a point")
            << bad << "Line 1: The figure \"6,2\" is not an amount.";
        bad = taxFile(23);
        bad[0] = QStringLiteral("6.2\tlots");
        QTest::newRow("a wage base that is no number")
            << bad << "Line 1: The figure \"lots\" is not an amount.";
        bad = taxFile(23);
        bad[1] = QStringLiteral("4300\t12400\tmarried");
        QTest::newRow("a deduction that is no number")
            << bad << "Line 2: The figure \"married\" is not an amount.";
    }
    void importRefusesABadFile() {
        QFETCH(QStringList, lines);
        QFETCH(QString, problem);
        const TaxTableRead read = readTaxTableFile(lines);
        // A refusal gives no file at all, not one holding the lines read before the bad figure.
        QVERIFY(!read.file);
        QCOMPARE(read.problem, problem);
    }

    void importTakesAnyHeading() {
        QStringList lines = taxFile(23);
        // Indexes 2, 12 and 22 are the two headings and the optional last line. None of them is
        // checked for figures, so words there don't make the import fail.
        lines[2] = QStringLiteral("any text at all");
        lines[12] = QStringLiteral("2020: Form W-4 with step 2 checked");
        lines[22] = QStringLiteral("never kept\tx");
        QVERIFY(readTaxTableFile(lines).file);
    }

    // ------------------------------------------------------------ accounts
    void accountTexts() {
        PayrollAccounts a;
        a.accounts = PayrollAccounts::defaults();
        QCOMPARE(a.payExpAccts(), QStringLiteral("701"));
        QCOMPARE(a.payAccruals(), QStringLiteral("210\t211\t212\t704\t109\t216\t702\t213\t214\t217"));
        // Writing the accounts to their two texts and reading them back must lose nothing; the ten
        // accruals are told apart only by their position in the text.
        QCOMPARE(PayrollAccounts::read(a.payExpAccts(), a.payAccruals()), a);
        const PayrollAccounts partial =
            PayrollAccounts::read(QStringLiteral("\t702"), QStringLiteral("220\t\t230"));
        // An empty field leaves its account empty and doesn't move the later ones up: "220",
        // nothing and "230" go to federal, FICA and state. The 702 after the TAB does not slide
        // into the empty pay account either.
        QCOMPARE(partial.accounts[PayrollAccounts::PayAcct], QString());
        QCOMPARE(partial.accounts[PayrollAccounts::FederalAcct], QStringLiteral("220"));
        QCOMPARE(partial.accounts[PayrollAccounts::FICAacct], QString());
        QCOMPARE(partial.accounts[PayrollAccounts::StateAcct], QStringLiteral("230"));
        QCOMPARE(partial.accounts[PayrollAccounts::ExemptPayAcct], QString());
    }

    void chartCheck_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("title");
        QTest::addColumn<ChartCheck::Verdict>("verdict");
        QTest::addColumn<QString>("chartTitle");
        QTest::newRow("same title") << "701"
                                    << "Payroll Expense" << ChartCheck::Same << "Payroll Expense";
        QTest::newRow("title in other letter case")
            << "701"
            << "payroll expense" << ChartCheck::Same << "Payroll Expense";
        QTest::newRow("another title") << "210"
                                       << "Federal Withholding" << ChartCheck::Differs << "Fed W/H Payable";
        // The title is compared without trimming, although the account number is trimmed before it
        // is looked up.
        QTest::newRow("a trailing blank in the title differs")
            << "701"
            << "Payroll Expense " << ChartCheck::Differs << "Payroll Expense";
        QTest::newRow("missing") << "702"
                                 << "Payroll Taxes" << ChartCheck::Append << "";
        QTest::newRow("blanks around the number")
            << " 701 "
            << "Payroll Expense" << ChartCheck::Same << "Payroll Expense";
        QTest::newRow("empty") << ""
                               << "Payroll Taxes" << ChartCheck::Unfit << "";
        QTest::newRow("blanks only") << "  "
                                     << "Payroll Taxes" << ChartCheck::Unfit << "";
        // Only the first character has to be a digit other than zero. The number is well formed
        // but not on the chart, so the verdict is Append; "a70" and "0702" are Unfit.
        QTest::newRow("a letter after its class") << "70a"
                                                  << "Payroll Taxes" << ChartCheck::Append << "";
        QTest::newRow("a letter first") << "a70"
                                        << "Payroll Taxes" << ChartCheck::Unfit << "";
        QTest::newRow("a tab") << "70\t2"
                               << "Payroll Taxes" << ChartCheck::Unfit << "";
        QTest::newRow("leading zero") << "0702"
                                      << "Payroll Taxes" << ChartCheck::Unfit << "";
    }
    void chartCheck() {
        QFETCH(QString, account);
        QFETCH(QString, title);
        QFETCH(ChartCheck::Verdict, verdict);
        QFETCH(QString, chartTitle);
        Book book;
        book.chart->appendRow(ListRow{{"701", "Payroll Expense", "", ""}, false});
        book.chart->appendRow(ListRow{{"210", "Fed W/H Payable", "", ""}, false});
        // A number that is on the chart twice is answered by its first row: the "another title"
        // case expects "Fed W/H Payable", not this title.
        book.chart->appendRow(ListRow{{"210", "Second 210", "", ""}, false});
        const ChartCheck c = checkPayrollAccount(book, account, title);
        QCOMPARE(c.verdict, verdict);
        QCOMPARE(c.chartTitle, chartTitle);
        // The number comes back trimmed whatever the verdict, so blanks alone give an empty
        // account. A TAB inside the number is not removed.
        QCOMPARE(c.account, account.trimmed());
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a .cpp file; without
// it the class's meta-object would be undefined at link time.
KESTOL_TEST(PayrollSetupTest)
#include "PayrollSetupTest.moc"
