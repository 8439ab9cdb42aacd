/*
 * Checks the value layer of the book: text read into Money and doubles, amounts formatted through
 * masks, arithmetic at the edge of the range, dates, sort keys and delimited text fields. Amounts
 * are compared as whole units of a ten-thousandth, so 12.50 is 125000 units and a cent is 100. The
 * readers differ in strictness: readAmount takes the leading number of a text, checkAmount wants
 * the whole text to be a plain number, and the typed readers also accept dollars and grouping. The
 * typed readers are checked against each other and against readAmount, so a change to one shows up
 * as a disagreement. No state passes from one test to the next.
 */
#include "book/DateText.h"
#include "book/ExactAmount.h"
#include "book/Money.h"
#include "book/Text.h"
#include "support/TestRegistry.h"

#include <QLocale>
#include <QTest>
#include <cmath>

// Lets Money be a column type: arithmeticStaysInRange keeps finished results in its rows and
// fetches them back. The macro specialises a Qt template, so it has to stand outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(Money)

namespace {
// No amount is multiplied or divided by a double: the compiler refuses every such use.
template <class T>
concept TakesADoubleFactor = requires(T m) {
    // Only asks whether the expression compiles; nothing is computed. Money does multiply by an
    // integer, and a plain integer parameter would take 1.5 and quietly cut it to 1, so the
    // concept turns true as soon as such a call is accepted.
    m * 1.5;
};
// The question has to sit in a template: there an expression that does not compile makes the
// concept false, while outside one it would be a compile error.
template <class T>
concept TakesADoubleDivisor = requires(T m) {
    m.dividedBy(1.5);
};
// Checked while building, so a new overload or an implicit conversion that lets a double through
// stops the build before a test runs.
static_assert(!TakesADoubleFactor<Money>);
static_assert(!TakesADoubleDivisor<Money>);
} // namespace

// QtTest pairs slots by name: X_data runs first and fills the table, then X runs once for each row
// and picks up its columns with QFETCH. A slot renamed without its partner loses its rows, and the
// names in QFETCH have to match the names and types given to addColumn.
class ValuesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // readNumber gives the double the written number converts to, exactly.
    void readNumberGivesTheConvertedValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("number");
        QTest::newRow("whole") << "12"
                               << "12";
        QTest::newRow("a fraction") << "12.5"
                                    << "12.5";
        QTest::newRow("a tenth") << "0.1"
                                 << "0.1";
        QTest::newRow("many places") << "3.14159265358979"
                                     << "3.14159265358979";
        QTest::newRow("fifteen digits") << "123456789012345"
                                        << "123456789012345";
        // Above 2^53 (9007199254740992) a double no longer holds every whole number: this one
        // becomes 12345678901234568, on both sides of the comparison.
        QTest::newRow("seventeen digits") << "12345678901234567"
                                          << "12345678901234567";
        QTest::newRow("negative") << "-2.50"
                                  << "-2.50";
        QTest::newRow("an exponent") << "1.5e3"
                                     << "1.5e3";
        // Reading stops at the first character that cannot belong to the number; with no number at
        // the start, as in the next row, the result is 0.
        QTest::newRow("text after") << "7 boxes"
                                    << "7";
        QTest::newRow("no number") << "boxes"
                                   << "0";
    }
    void readNumberGivesTheConvertedValue() {
        QFETCH(QString, text);
        QFETCH(QString, number);
        QCOMPARE(readNumber(text), number.toDouble());
    }

    // Each row is formatted twice, from Money and from double, and both have to give the same
    // text.
    void formatsWithMasks_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("expected");
        // The columns are QString, so the mask constants are turned into strings before they go
        // into the rows.
        const QString journal = Mask::Journal.toString();
        const QString entry = Mask::Entry.toString();
        const QString statement = Mask::Statement.toString();
        QTest::newRow("journal plain") << "12.5" << journal << "12.50";
        QTest::newRow("journal thousands no grouping") << "1234567.891" << journal << "1234567.89";
        QTest::newRow("journal negative") << "-3.005" << journal << "-3.01";
        QTest::newRow("journal zero") << "0" << journal << "0.00";
        QTest::newRow("journal below one") << "0.5" << journal << "0.50";
        // The nearest double to 2.675 lies slightly below it, so cutting or rounding its exact
        // binary value would give 2.67. The double path has to reach 2.68 as the Money path does.
        QTest::newRow("half away from zero up") << "2.675" << journal << "2.68";
        QTest::newRow("half away from zero down") << "-2.675" << journal << "-2.68";
        // The sign is settled after rounding: -0.004 becomes zero at two decimals and must not
        // print as -0.00.
        QTest::newRow("tiny negative is zero") << "-0.004" << journal << "0.00";
        QTest::newRow("entry negative parens") << "-12.5" << entry << "(12.50)";
        QTest::newRow("entry positive") << "99" << entry << "99.00";
        QTest::newRow("statement grouping") << "1234567.5" << statement << "1,234,567.50";
        QTest::newRow("statement negative") << "-1234.5" << statement << "(1,234.50)";
        QTest::newRow("statement small") << "12" << statement << "12.00";
        // A mask without a section of its own for negatives puts a minus in front, where the entry
        // and statement masks use parentheses.
        QTest::newRow("payroll single section negative") << "-7" << Mask::Payroll.toString() << "-7.00";
        // Quantity keeps at least one decimal, so 2 prints as 2.0, while ItemQuantity in the next
        // row drops decimals that are not needed. Both show a second decimal when there is one.
        QTest::newRow("quantity whole") << "2" << Mask::Quantity.toString() << "2.0";
        QTest::newRow("item quantity whole") << "4" << Mask::ItemQuantity.toString() << "4";
        QTest::newRow("item quantity half") << "2.5" << Mask::ItemQuantity.toString() << "2.5";
        QTest::newRow("item quantity two decimals") << "2.25" << Mask::ItemQuantity.toString() << "2.25";
        QTest::newRow("quantity one decimal") << "2.5" << Mask::Quantity.toString() << "2.5";
        QTest::newRow("quantity two decimals") << "2.25" << Mask::Quantity.toString() << "2.25";
        QTest::newRow("quantity rounds") << "2.255" << Mask::Quantity.toString() << "2.26";
        // Half goes away from zero here too: 4.5 gives 5, where rounding half to even would give
        // 4.
        QTest::newRow("no decimals") << "4.5"
                                     << "####0"
                                     << "5";
        // The percent sign in the mask scales the value by 100 before rounding: 0.125 becomes
        // 12.5.
        QTest::newRow("percent") << "0.125"
                                 << "##0.0%"
                                 << "12.5%";
        QTest::newRow("currency prefix") << "1500"
                                         << "$#,##0.00"
                                         << "$1,500.00";
        // The sections are positive, negative and zero, in that order. The C++ text "\\-" is a
        // backslash and a dash in the mask, and the backslash makes the dash a literal character.
        QTest::newRow("zero section") << "0"
                                      << "#0.00;(#0.00);\\-"
                                      << "-";
    }
    void formatsWithMasks() {
        QFETCH(QString, amount);
        QFETCH(QString, mask);
        QFETCH(QString, expected);
        // The first line formats a Money, the second a double; they are separate overloads and can
        // go wrong separately.
        QCOMPARE(formatMask(readAmount(amount), mask), expected);
        QCOMPARE(formatMask(readNumber(amount), mask), expected);
    }

    // The lenient reading: blanks in front are skipped, the number at the start is taken and what
    // follows it is ignored. The units stay ten-thousandths whatever "decimals" says; that column
    // only sets where the value is rounded.
    void readsAmounts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<qint64>("units");
        QTest::newRow("plain") << "12.50" << 4 << qint64(125000);
        QTest::newRow("leading blanks") << "   7" << 4 << qint64(70000);
        QTest::newRow("trailing text ignored") << "12abc" << 4 << qint64(120000);
        QTest::newRow("negative") << "-3.2" << 4 << qint64(-32000);
        QTest::newRow("parentheses") << "(12.50)" << 4 << qint64(-125000);
        QTest::newRow("parentheses with blanks") << "( 4 )" << 4 << qint64(-40000);
        QTest::newRow("empty") << "" << 4 << qint64(0);
        QTest::newRow("letters") << "abc" << 4 << qint64(0);
        // A comma ends the number here, so 1,234.50 reads as 1, which is 10000 units. Text with
        // grouping has to go through readTypedAmount or readFormattedAmount instead.
        QTest::newRow("grouping stops") << "1,234.50" << 4 << qint64(10000);
        QTest::newRow("dollar is not a number") << "$5" << 4 << qint64(0);
        QTest::newRow("leading point") << ".25" << 4 << qint64(2500);
        // 0.00005 is half a unit and rounds away from zero to 1 unit.
        QTest::newRow("rounds fifth decimal") << "0.00005" << 4 << qint64(1);
        QTest::newRow("exponent") << "1.5e3" << 4 << qint64(15000000);
        // Out of range is a marker value inside Money, not an exception, so it can be compared as
        // units like any other result.
        const qint64 outOfRange = Money::outOfRange().units();
        QTest::newRow("largest") << "999999999999.99" << 4 << Money::MaxUnits;
        QTest::newRow("largest negative") << "-999999999999.99" << 2 << -Money::MaxUnits;
        // The limit is 999999999999.99, so this whole number is just one cent above it.
        QTest::newRow("a cent too many") << "1000000000000" << 4 << outOfRange;
        QTest::newRow("fifteen digits") << "999999999999999" << 4 << outOfRange;
        QTest::newRow("huge in parentheses") << "(999999999999999)" << 4 << outOfRange;
        QTest::newRow("exponent beyond") << "1e14" << 4 << outOfRange;
        QTest::newRow("plus sign beyond") << "+100000000000000" << 4 << outOfRange;
        // 1e309 is larger than the largest double (about 1.8e308), and still has to end as out of
        // range, not as zero or as a number.
        QTest::newRow("beyond a double") << "1e309" << 4 << outOfRange;
        QTest::newRow("nineteen nines") << "9999999999999999999" << 2 << outOfRange;
        // A large exponent alone is not out of range: zero times any power of ten is zero. In the
        // same way 1e-400 below is too small to count and reads as 0.
        QTest::newRow("zero with a large exponent") << "0e400" << 4 << qint64(0);
        QTest::newRow("tiny exponent") << "1e-400" << 4 << qint64(0);
        // Size is judged by value and not by length: 400 zeros in front of 12.5 change nothing.
        QTest::newRow("many leading zeros") << QString(400, u'0') + "12.5" << 4 << qint64(125000);
        // An opening parenthesis promises a closing one. Without it the text reads as 0, not as 5
        // or -5, although plain trailing text such as in 12abc is ignored.
        QTest::newRow("unclosed parenthesis") << "(5" << 4 << qint64(0);
        QTest::newRow("unclosed parenthesis, blanks") << "( 5 x" << 4 << qint64(0);
        // Rounded once, from the digits as written.
        QTest::newRow("cent below half") << "0.00499" << 2 << qint64(0);
        // Rounding 0.00499 to four decimals first would give 0.0050 and then a whole cent; taken
        // from the digits it is 0. So is 0.0049, which is 49 units against the 50 that make half a
        // cent.
        QTest::newRow("cent below half, shorter") << "0.0049" << 2 << qint64(0);
        QTest::newRow("cent tenths") << "0.004" << 2 << qint64(0);
        QTest::newRow("cent half") << "0.005" << 2 << qint64(100);
        QTest::newRow("cent half negative") << "-0.005" << 2 << qint64(-100);
        // The exponent is applied before rounding: 5e-3 is 0.005, exactly half a cent, and goes up
        // to 100 units.
        QTest::newRow("cent half by exponent") << "5e-3" << 2 << qint64(100);
        QTest::newRow("cent exact") << "2.675" << 2 << qint64(26800);
        QTest::newRow("whole dollars") << "2.5" << 0 << qint64(30000);
    }
    void readsAmounts() {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(qint64, units);
        QCOMPARE(readAmount(text, decimals).units(), units);
    }

    // The one reading of what a user types into a field that takes a figure: the whole
    // text is one US number, or it is no number at all, never a part of it.
    void readsTypedAmounts_data() {
        // "number" says whether the text is a number at all; "units" is what readTypedAmount
        // returns, which is 0 for text it does not accept.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<bool>("number");
        QTest::newRow("grouped") << "1,200.00" << 2 << qint64(12000000) << true;
        QTest::newRow("dollars") << "$5" << 2 << qint64(50000) << true;
        QTest::newRow("parentheses") << "(12.50)" << 2 << qint64(-125000) << true;
        QTest::newRow("grouped again") << "2,450.00" << 2 << qint64(24500000) << true;
        QTest::newRow("plain") << "12.5" << 2 << qint64(125000) << true;
        // Rounding to the cent works on the size and the sign follows: 1234.567 becomes 1234.57,
        // then -12345700 units.
        QTest::newRow("dollars in parentheses") << "($1,234.567)" << 2 << qint64(-12345700) << true;
        QTest::newRow("dollars before parentheses") << "$ (1,490.00)" << 2 << qint64(-14900000) << true;
        QTest::newRow("minus dollars") << "-$7.25" << 2 << qint64(-72500) << true;
        QTest::newRow("dollars minus") << "$-7.25" << 2 << qint64(-72500) << true;
        QTest::newRow("plus") << "+3" << 2 << qint64(30000) << true;
        QTest::newRow("dollar and a blank") << "$ 12" << 2 << qint64(120000) << true;
        QTest::newRow("blanks inside parentheses") << "( 5 )" << 2 << qint64(-50000) << true;
        QTest::newRow("blanks around") << "  7.5 " << 2 << qint64(75000) << true;
        QTest::newRow("three groups") << "12,345,678.9" << 4 << qint64(123456789000) << true;
        QTest::newRow("point first") << ".5" << 2 << qint64(5000) << true;
        // Leading zeros are fine as long as there is no comma. Once there is one, the first group
        // may not start with 0, as the refused texts below show.
        QTest::newRow("a leading zero, no comma") << "0.500" << 2 << qint64(5000) << true;
        QTest::newRow("leading zeros, no comma") << "00500" << 2 << qint64(5000000) << true;
        QTest::newRow("a zero inside the first group") << "10,500" << 2 << qint64(105000000) << true;
        QTest::newRow("a zero group after the first") << "1,000,000" << 2 << qint64(10000000000) << true;
        QTest::newRow("point last") << "5." << 2 << qint64(50000) << true;
        QTest::newRow("long ungrouped") << "1234567" << 2 << qint64(12345670000) << true;
        // The caller's decimals decide what is kept: at 4 the price stays 1000.125, where 2 would
        // round it to 1000.13.
        QTest::newRow("unit price keeps decimals") << "$1,000.125" << 4 << qint64(10001250) << true;
        QTest::newRow("rounded once") << "2.675" << 2 << qint64(26800) << true;
        // Blank is not a number but is not an error either: it reads as 0, and typedAmount returns
        // a value for it.
        QTest::newRow("blank") << "" << 2 << qint64(0) << false;
        QTest::newRow("blanks") << "   " << 2 << qint64(0) << false;
        // Every text here has to be refused whole. Several start with a good number that
        // readAmount would take, such as 12abc or 1,5. The two with escapes use a minus sign and a
        // digit from outside ASCII, which are not accepted as - and 5.
        const char* const illFormed[] = {
            "abc", "1,5", "6,2", "1.2.3", "12abc", "(5", "--5", "5-", "1.234,50", "12 345", "1,2,3", "1,2345",
            ",123", "123,", "1,234,5", "$", "-", "()", "(-5)", "-(5)", "$$5", "$5$", "5$", "- 5", "1e3",
            "6.2 %", "(5))", "5)", ".", "1,200.00.5", "+-5", "\u22125", "\uff15", "1 ,200", "$4,300 a week",
            // A first group that starts with 0: a slip for a point, never 500 or 125.
            "0,500", "00,500", "0,125", "01,000", "000,000", "0,000.00", "$0,500", "(0,125)", "-0,5"};
        // The text is also the row's name, so a failure shows which one was accepted. It is
        // decoded as UTF-8 because not all of these texts are ASCII.
        for (const char* text : illFormed)
            QTest::addRow("refused %s", text) << QString::fromUtf8(text) << 2 << qint64(0) << false;
    }
    void readsTypedAmounts() {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(qint64, units);
        QFETCH(bool, number);
        QCOMPARE(readTypedAmount(text, decimals).units(), units);
        QCOMPARE(readsAsTypedAmount(text), number);
        // No number is told apart from a figure; blank reads as 0, for each field to decide.
        const std::optional<Money> read = typedAmount(text, decimals);
        // The optional is empty only for text that is neither a number nor blank, so a caller that
        // must have a figure has to test for blank itself.
        QCOMPARE(read.has_value(), number || text.trimmed().isEmpty());
        if (read) QCOMPARE(read->units(), units);
        const AmountCheck check = checkTypedAmount(text, decimals);
        QCOMPARE(check.ok(), read.has_value());
        if (!read) QCOMPARE(check.problem, AmountProblem::NotANumber);
    }
    // A text can be well formed and still too large. typedAmount then returns a value that is
    // present but not valid, so has_value() alone does not show that an amount can be used;
    // checkTypedAmount names the reason.
    void refusesTypedAmountsBeyondTheBook() {
        const QString text = QStringLiteral("$1,000,000,000,000,000.00");
        QVERIFY(readsAsTypedAmount(text));
        QCOMPARE(checkTypedAmount(text).problem, AmountProblem::OutOfRange);
        QVERIFY(!typedAmount(text)->isValid());
    }

    // A typed amount as a record keeps it: what the plain reading already reads stays as
    // typed; otherwise it is kept as the plain number it stands for.
    void keepsTypedAmountsPlain_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept"); // "refused": none
        QTest::newRow("plain") << "4300"
                               << "4300";
        QTest::newRow("cents") << "4300.50"
                               << "4300.50";
        // Kept with its blanks, because the plain reading skips them and gets the same amount.
        QTest::newRow("blanks around a plain number") << " 4300 "
                                                      << " 4300 ";
        // Parentheses alone stay as typed since readAmount knows them. With a dollar sign and a
        // comma, as in ($1,234.56) below, it does not, so that text is rewritten with a minus.
        QTest::newRow("parentheses") << "(12.50)"
                                     << "(12.50)";
        QTest::newRow("grouped") << "4,300"
                                 << "4300";
        QTest::newRow("dollars grouped") << "$4,300.00"
                                         << "4300.00";
        QTest::newRow("dollars, blanks around") << " $4,300 "
                                                << "4300";
        QTest::newRow("dollars in parentheses") << "($1,234.56)"
                                                << "-1234.56";
        QTest::newRow("blank") << ""
                               << "";
        QTest::newRow("blanks") << "  "
                                << "  ";
        QTest::newRow("a blank inside") << "4 300"
                                        << "refused";
        QTest::newRow("dollar alone") << "$"
                                      << "refused";
        QTest::newRow("words") << "abc"
                               << "refused";
        QTest::newRow("trailing word") << "$4,300 a week"
                                       << "refused";
        QTest::newRow("comma for a point") << "4300,50"
                                           << "refused";
        // readAmount takes an exponent, but a typed figure may not have one, so the stricter rule
        // decides.
        QTest::newRow("exponent") << "4.3e3"
                                  << "refused";
    }
    void keepsTypedAmountsPlain() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        const std::optional<QString> plain = plainAmountText(typed);
        // "refused" stands for an empty optional. That differs from the blank row, where the
        // optional is present and holds an empty text.
        QCOMPARE(plain.value_or(QStringLiteral("refused")), kept);
        // The record reads what the one reader reads in the typed text.
        if (plain) QCOMPARE(readAmount(*plain), readTypedAmount(typed, 4));
        // A text that is no number is kept as typed, for its check to refuse.
        QCOMPARE(keptAmountText(typed), plain.value_or(typed));
    }

    // A typed text as the plain number it stands for, when the whole of it is one.
    void takesTheNumberOfTypedText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken");
        QTest::newRow("plain") << "6.2"
                               << "6.2";
        // Unlike plainAmountText, this always gives the bare number: blanks are trimmed and
        // parentheses become a minus, even where the plain reading could have read the text as it
        // stood.
        QTest::newRow("blanks around") << " 6.20 "
                                       << "6.20";
        QTest::newRow("dollar sign") << "$6.2"
                                     << "6.2";
        QTest::newRow("grouped") << "$1,234.5"
                                 << "1234.5";
        QTest::newRow("parentheses") << "(1.5)"
                                     << "-1.5";
        QTest::newRow("percent sign") << "6.2 %"
                                      << "none";
        QTest::newRow("grouped, then a word") << "$1,234.5 each"
                                              << "none";
        QTest::newRow("comma for a point") << "6,2"
                                           << "none";
        QTest::newRow("words") << "abc"
                               << "none";
        QTest::newRow("dollar alone") << "$"
                                      << "none";
        // Blank counts as no number here, while plainAmountText keeps it as it is.
        QTest::newRow("blanks") << "  "
                                << "none";
        QTest::newRow("open parenthesis") << "(5"
                                          << "none";
    }
    void takesTheNumberOfTypedText() {
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        const std::optional<QString> number = typedNumberText(typed);
        QCOMPARE(number.value_or(QStringLiteral("none")), taken);
        // The plain reading of what is taken reads what the one reader reads in the text.
        if (number) QCOMPARE(readAmount(*number), readTypedAmount(typed, 4));
    }

    // A long date is the US one whatever the machine's locale.
    void longDates() {
        const QLocale before;
        // German has other day and month names and another order, so a longDate that used the
        // default locale would show at once.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString text = longDate(QDate(2026, 12, 19));
        // Restored before the comparison: a failing QCOMPARE returns from the function at once and
        // would leave German as the default for the tests that follow.
        QLocale::setDefault(before);
        QCOMPARE(text, QStringLiteral("Saturday, December 19, 2026"));
        QCOMPARE(longDate(QDate(2027, 1, 1)), QStringLiteral("Friday, January 1, 2027"));
    }

    // This reader takes back text as the masks write it, with dollar sign, grouping and
    // parentheses, where readAmount would stop at the first comma.
    void readsFormattedAmounts() {
        QCOMPARE(readFormattedAmount(u"$ 1,234.50").units(), 12345000);
        QCOMPARE(readFormattedAmount(u"(1,234.50)").units(), -12345000);
    }

    void checksWholeAmounts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("problem"); // AmountProblem
        QTest::addColumn<qint64>("units");
        // The enum is stored as int so that the column needs no metatype of its own.
        const int none = int(AmountProblem::None), notANumber = int(AmountProblem::NotANumber),
                  beyond = int(AmountProblem::OutOfRange);
        QTest::newRow("blank") << "  " << none << qint64(0);
        QTest::newRow("plain with blanks") << " 12.5 " << none << qint64(125000);
        // Called without decimals, checkAmount rounds to the cent: 0.00499 gives 0, not 50 units.
        QTest::newRow("to the cent") << "0.00499" << none << qint64(0);
        QTest::newRow("parentheses") << "(5)" << none << qint64(-50000);
        QTest::newRow("zero exponent") << "0e400" << none << qint64(0);
        QTest::newRow("largest") << "999999999999.99" << none << Money::MaxUnits;
        QTest::newRow("trailing text") << "12x" << notANumber << qint64(0);
        QTest::newRow("unclosed parenthesis") << "(5" << notANumber << qint64(0);
        QTest::newRow("dollar") << "$5" << notANumber << qint64(0);
        QTest::newRow("sign only") << "-" << notANumber << qint64(0);
        // Within the limit as written, but rounding to the cent lifts it to 1000000000000.00, so
        // the range has to be tested after rounding.
        QTest::newRow("beyond") << "999999999999.995" << beyond << qint64(0);
        QTest::newRow("exponent beyond") << "1e309" << beyond << qint64(0);
    }
    void checksWholeAmounts() {
        QFETCH(QString, text);
        QFETCH(int, problem);
        QFETCH(qint64, units);
        const AmountCheck check = checkAmount(text);
        QCOMPARE(int(check.problem), problem);
        // The value is compared only when there is no problem; the zeros in the failing rows are
        // not looked at.
        if (check.ok()) QCOMPARE(check.value.units(), units);
        // isNumberText judges form alone: an amount out of range is still a number, while a blank
        // text is not one although checkAmount accepts it.
        QCOMPARE(isNumberText(text), problem != int(AmountProblem::NotANumber) && !text.trimmed().isEmpty());
    }

    // The sums are done here, while the rows are built; the test itself only compares the finished
    // results.
    void arithmeticStaysInRange_data() {
        QTest::addColumn<Money>("result");
        QTest::addColumn<qint64>("units");
        const Money largest = Money::fromUnits(Money::MaxUnits);
        const Money cent = Money::fromCents(1);
        const qint64 outOfRange = Money::outOfRange().units();
        QTest::newRow("largest plus nothing") << largest + Money() << Money::MaxUnits;
        QTest::newRow("largest plus a cent") << largest + cent << outOfRange;
        QTest::newRow("most negative less a cent") << -largest - cent << outOfRange;
        QTest::newRow("largest less itself") << largest - largest << qint64(0);
        // Out of range sticks. Plain arithmetic would come back to one cent here and hide that the
        // sum had left the range.
        QTest::newRow("out of range stays") << (largest + cent) - largest << outOfRange;
        QTest::newRow("negated out of range") << -(largest + cent) << outOfRange;
        QTest::newRow("times a count") << cent * 3 << qint64(300);
        // About 1e16 units times 2^40 is near 1e28, far past 64 bits, so the overflow has to be
        // caught before a wrapped product could look like a valid amount.
        QTest::newRow("times beyond 64 bits") << largest * (qint64(1) << 40) << outOfRange;
        QTest::newRow("units beyond") << Money::fromUnits(Money::MaxUnits + 1) << outOfRange;
        QTest::newRow("whole dollars beyond") << Money::fromWhole(qint64(1) << 60) << outOfRange;
        QTest::newRow("cents beyond") << Money::fromCents(qint64(1) << 62) << outOfRange;
        QTest::newRow("double beyond") << Money::fromDouble(1e300) << outOfRange;
        QTest::newRow("not a number") << Money::fromDouble(std::nan("")) << outOfRange;
        // To whole dollars the largest amount rounds up to 1000000000000, which is beyond the
        // limit.
        QTest::newRow("rounded") << Money::fromUnits(Money::MaxUnits).rounded(0) << outOfRange;
        // Exact products and quotients, rounded half away from zero at the fourth decimal.
        QTest::newRow("a third") << Money::fromWhole(10).mulDiv(1, 3) << qint64(33333);
        QTest::newRow("half up") << Money::fromUnits(5).mulDiv(1, 10) << qint64(1);
        QTest::newRow("half away below zero") << Money::fromUnits(-5).mulDiv(1, 10) << qint64(-1);
        QTest::newRow("below half") << Money::fromUnits(4).mulDiv(1, 10) << qint64(0);
        // 15 / -10 is -1.5 and goes to -2: the sign comes from both operands, and the half is
        // judged on the size.
        QTest::newRow("negative divisor") << Money::fromUnits(15).mulDiv(1, -10) << qint64(-2);
        // Only the quotient has to be in range. The product in between does not fit 64 bits, so it
        // needs a wider form and must not be refused early.
        QTest::newRow("product beyond 64 bits, quotient within")
            << largest.mulDiv(Money::Scale, Money::Scale) << Money::MaxUnits;
        QTest::newRow("quotient beyond") << largest.mulDiv(2, 1) << outOfRange;
        // mulDiv reports a zero divisor as out of range, unlike dividedBy and shareOf, which give
        // 0.
        QTest::newRow("divided by zero") << cent.mulDiv(1, 0) << outOfRange;
        QTest::newRow("out of range stays divided") << (largest + cent).mulDiv(1, 2) << outOfRange;
    }
    void arithmeticStaysInRange() {
        QFETCH(Money, result);
        QFETCH(qint64, units);
        QCOMPARE(result.units(), units);
        QCOMPARE(result.isValid(), units != Money::outOfRange().units());
    }

    // The total leaves the range at the second addition and has to stay out through the other 998.
    void sumsNeverWrap() {
        // A thousand of the largest amount passes what 64 bits hold several times over.
        Money total;
        for (int i = 0; i < 1000; ++i)
            total += readAmount(u"999999999999.99");
        QVERIFY(!total.isValid());
        // A signed 64-bit sum that wrapped would end near -8.4e18 units, so the sign is tested as
        // well as the marker.
        QVERIFY(!total.isNegative());
        // An amount out of range prints a fixed text in place of digits, whatever the mask.
        QCOMPARE(formatMask(total, Mask::Statement), OutOfRangeText.toString());
        QCOMPARE(largestAmountText(), QStringLiteral("999,999,999,999.99"));
    }

    void numberTextIsWholeNumber() {
        QVERIFY(isNumberText(u" 12.5 "));
        QVERIFY(isNumberText(u"(3)"));
        QVERIFY(!isNumberText(u"(3"));
        QVERIFY(!isNumberText(u"12x"));
        QVERIFY(!isNumberText(u""));
        QVERIFY(!isNumberText(u"-"));
    }

    void balancedEntryComparesEqual() {
        // Three thirds typed as text balance exactly against the whole.
        Money sum = readAmount(u"33.33") + readAmount(u"33.33") + readAmount(u"33.34");
        QCOMPARE(sum, readAmount(u"100.00"));
        // As doubles 0.1 + 0.2 is not equal to 0.3. Each is turned into whole units first, so 1000
        // + 2000 is exactly 3000.
        Money d = Money::fromDouble(0.1) + Money::fromDouble(0.2);
        QCOMPARE(d, Money::fromDouble(0.3));
    }

    void moneyArithmetic() {
        QCOMPARE(readAmount(u"25").dividedBy(4).units(), 62500);
        // Without a second argument dividedBy rounds to the cent: 3.33 is 33300 units. With 4, as
        // further down, 1 / 3 keeps 3333 units.
        QCOMPARE(readAmount(u"10").dividedBy(3).units(), 33300);
        QCOMPARE(readAmount(u"10").dividedBy(0).units(), 0);
        // 0.0299 / 2 is 0.01495: once to the cent 0.01, never 0.0150 and then 0.02.
        QCOMPARE(readAmount(u"0.0299").dividedBy(2), readAmount(u"0.01"));
        QCOMPARE(readAmount(u"-0.0299").dividedBy(2), readAmount(u"-0.01"));
        QCOMPARE(readAmount(u"0.03").dividedBy(2), readAmount(u"0.02"));
        QCOMPARE(readAmount(u"1").dividedBy(3, 4).units(), 3333);
        // The product is kept exact until toCents rounds it: 100 times 0.0765 is 7.65, or 76500
        // units.
        QCOMPARE(
            ExactAmount(readAmount(u"100")).timesExact(ExactAmount::fromText(u"0.0765")).toCents().units(),
            76500);
        // -1.2345 is below the half and goes to -1.23; -1.2350 is exactly half a cent and goes
        // away from zero to -1.24.
        QCOMPARE(Money::fromUnits(-12345).rounded(2).units(), -12300);
        QCOMPARE(Money::fromUnits(-12350).rounded(2).units(), -12400);
    }

    // A share is amount * part / whole, rounded to the cent at the end: 10.00 * 1 / 3 is 3.33.
    void sharesRoundOnce_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("share");
        QTest::newRow("the whole") << "15.83"
                                   << "158.25"
                                   << "158.25"
                                   << "15.83";
        QTest::newRow("a third, down") << "10.00"
                                       << "1"
                                       << "3"
                                       << "3.33";
        QTest::newRow("half a cent, away from zero") << "0.01"
                                                     << "1"
                                                     << "2"
                                                     << "0.01";
        QTest::newRow("negative, away from zero") << "-0.01"
                                                  << "1"
                                                  << "2"
                                                  << "-0.01";
        // Two negatives cancel: 10.00 * -1 / -4 is 2.50.
        QTest::newRow("negative whole") << "10.00"
                                        << "-1"
                                        << "-4"
                                        << "2.50";
        // A zero whole has no shares to give, so the result is 0.00 rather than out of range.
        QTest::newRow("zero whole") << "10.00"
                                    << "5"
                                    << "0"
                                    << "0.00";
    }
    void sharesRoundOnce() {
        QFETCH(QString, amount);
        QFETCH(QString, part);
        QFETCH(QString, whole);
        QFETCH(QString, share);
        // The mask has its own negative section with a minus, so the sign of a share is part of
        // the comparison.
        QCOMPARE(formatMask(shareOf(readAmount(amount), readAmount(part), readAmount(whole)), u"0.00;-0.00"),
                 share);
    }

    void journalAmountCell_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("cell");
        QTest::newRow("zero") << "0"
                              << "";
        QTest::newRow("plain") << "1500"
                               << "1500.00";
        // Emptiness is decided after rounding: 0.004 is not zero, but at two decimals it would
        // show as 0.00, so the cell stays empty.
        QTest::newRow("below half a cent") << "0.004"
                                           << "";
        QTest::newRow("below half a cent negative") << "-0.0049"
                                                    << "";
        QTest::newRow("half a cent") << "0.005"
                                     << "0.01";
        QTest::newRow("negative") << "-2.675"
                                  << "-2.68";
        QTest::newRow("largest") << "999999999999.99"
                                 << "999999999999.99";
        QTest::newRow("cents alone") << "0.05"
                                     << "0.05";
        // The whole-dollar part is 0 and carries no sign, so the minus has to come from the amount
        // itself.
        QTest::newRow("cents alone negative") << "-0.5"
                                              << "-0.50";
        QTest::newRow("a dollar") << "1"
                                  << "1.00";
        QTest::newRow("tens of cents") << "10.1"
                                       << "10.10";
        QTest::newRow("largest negative") << "-999999999999.99"
                                          << "-999999999999.99";
    }
    void journalAmountCell() {
        QFETCH(QString, amount);
        QFETCH(QString, cell);
        QCOMPARE(journalAmount(readAmount(amount)), cell);
    }

    // Month and day are written without leading zeros, and the year in full. The rows lie on both
    // sides of 1970, 2001 and 2038, where a date kept as a count of seconds could go wrong.
    void shortDates_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("2026") << QDate(2026, 3, 7) << "3/7/2026";
        QTest::newRow("before 2001") << QDate(1999, 12, 31) << "12/31/1999";
        QTest::newRow("before 1970") << QDate(1965, 1, 2) << "1/2/1965";
        QTest::newRow("after 2038") << QDate(2040, 10, 11) << "10/11/2040";
        QTest::newRow("leap day") << QDate(2028, 2, 29) << "2/29/2028";
    }
    void shortDates() {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(shortDate(date), text);
        // The text has to read back as the same date, which also ties parseDate to month-first
        // order.
        QCOMPARE(parseDate(text), date);
    }

    void readsDates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        // A two-digit year is taken as a year of this century: 26 is 2026.
        QTest::newRow("two-digit year") << "4/5/26" << QDate(2026, 4, 5);
        QTest::newRow("dashes") << "4-5-2026" << QDate(2026, 4, 5);
        QTest::newRow("iso") << "2026-04-05" << QDate(2026, 4, 5);
        QTest::newRow("iso with time") << "2026-04-05 13:45:00" << QDate(2026, 4, 5);
        QTest::newRow("blanks") << " 4/5/2026 " << QDate(2026, 4, 5);
        QTest::newRow("not a date") << "Tuesday" << QDate();
        QTest::newRow("empty") << "" << QDate();
        // An impossible day gives an invalid date and is not carried over into March.
        QTest::newRow("impossible day") << "2/30/2026" << QDate();
        QTest::newRow("month 13") << "13/1/2026" << QDate();
        // Too long for a 32-bit integer, and the day in the next row is too long even for 64 bits:
        // an overflow must not wrap round to a month or day that exists.
        QTest::newRow("month of eleven digits") << "99999999999/1/2026" << QDate();
        QTest::newRow("day of twenty digits") << "1/99999999999999999999/2026" << QDate();
        QTest::newRow("iso year of letters") << "20x6-01-05" << QDate();
    }
    void readsDates() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(parseDate(text), date);
        // readsAsDate has to agree with parseDate on every row, so a field's check never accepts
        // what the reader then drops.
        QCOMPARE(readsAsDate(text), date.isValid());
    }

    void secondsKeySortsAsText() {
        // The moments are in rising order, since the loop compares neighbours. They include times
        // before 1970 and 2001, where a count from either point would be negative and its minus
        // sign would upset the order of the texts.
        const QList<QDateTime> moments{
            QDateTime(QDate(1899, 12, 31), QTime(0, 0)), QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59)),
            QDateTime(QDate(1970, 1, 1), QTime(0, 0)),   QDateTime(QDate(2000, 12, 31), QTime(0, 0)),
            QDateTime(QDate(2001, 1, 1), QTime(0, 0)),   QDateTime(QDate(2038, 1, 19), QTime(3, 14, 8)),
            QDateTime(QDate(2099, 6, 1), QTime(12, 0))};
        for (qsizetype i = 1; i < moments.size(); ++i) {
            const QString a = secondsKey(moments[i - 1]);
            const QString b = secondsKey(moments[i]);
            // Text compares from the left, so the keys sort as numbers only while they have the
            // same length: "9" comes after "10".
            QCOMPARE(a.size(), b.size());
            QVERIFY2(a < b, qPrintable(a + " !< " + b));
        }
        // A date alone has the key of its midnight, so dates and moments can be compared with each
        // other.
        QCOMPARE(secondsKey(QDate(2026, 1, 1)), secondsKey(QDateTime(QDate(2026, 1, 1), QTime(0, 0))));
        // 03:14:08 on that day is one second more than a signed 32-bit count from 1970 can hold in
        // UTC.
        QCOMPARE(momentFromSeconds(totalSeconds(moments[5])), moments[5]);
        QCOMPARE(secondsKey(QDate()), QString());
    }

    void textEqualityIgnoresCase() {
        QVERIFY(textEq(u"Bank", u"BANK"));
        QVERIFY(!textEq(u"Bank", u"Banks"));
        // By character code the capital B comes before the small a, so this order holds only when
        // case is ignored.
        QVERIFY(textLess(u"apple", u"Banana"));
    }

    // Fields count from 1 and are split at tabs unless another separator is given; a field past
    // the end is empty, not an error.
    void fields() {
        QCOMPARE(field("a\tb\tc", 2), QStringLiteral("b"));
        QCOMPARE(field("a\tb", 5), QString());
        QCOMPARE(field("1/2/2026;12;Jones", 3, u";"), QStringLiteral("Jones"));
        // An empty text is one empty field, and separators at the end count: two tabs make three
        // fields.
        QCOMPARE(countFields(""), 1);
        QCOMPARE(countFields("a\t\t"), 3);
        // Writing past the end adds the separators that are missing, so field 3 comes into being
        // empty.
        QCOMPARE(withField("a\tb", 4, "d"), QStringLiteral("a\tb\t\td"));
    }
};

KESTOL_TEST(ValuesTest)
#include "ValuesTest.moc"
