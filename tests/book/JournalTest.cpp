/*
 * Checks the journal's rows from four sides: cells that read back as set, lines that become the
 * same row by two routes, sorts by four keys, and lookups by text. Most tests are a pair, a table
 * of cases and the test that runs once for each of them, with a journal of its own for the run.
 * The sort tests on generated rows hand their journal to one helper, which works out the expected
 * order from the sort lines before it sorts, since the sort changes the rows in place.
 */
#include "book/Journal.h"
#include "book/DateText.h"
#include "book/Text.h"
#include "support/TestRegistry.h"
#include "support/TiedRows.h"

#include <QTest>
#include <algorithm>

namespace {
// Fields without a parameter here, such as the memo, the street and the folio date, keep their
// defaults until a test sets them.
JournalLine line(const QDate& date, const QString& description, const QString& ref, const QString& account,
                 Money debit, Money credit, const QString& code) {
    JournalLine l;
    l.date = date;
    l.description = description;
    l.ref = ref;
    l.account = account;
    l.debit = debit;
    l.credit = credit;
    l.jnl = code;
    return l;
}

// Sorts `j` by `key` and checks the rows against the rule: the dated rows in the order of
// their sort lines compared field by field, each field in the program's text order
// (letter case ignored), rows whose lines tie in their order, then the rows without a date
// in theirs.
void sortsAsItsLines(Journal& j, SortKey key) {
    // Taken before the sort, because the row numbers gathered below are places in the unsorted
    // journal and are looked up here once the journal has changed.
    const QVector<ListRow> before = j.rows();
    std::vector<int> dated;
    QVector<int> undated;
    QHash<int, QStringList> fields;
    for (int r = 0; r < j.rowCount(); ++r) {
        if (!j.isDated(r)) {
            undated.append(r);
            continue;
        }
        dated.push_back(r);
        // Each line is split once and kept by row number, since the comparison below asks for the
        // same row many times.
        fields.insert(r, j.sortLine(r, key).split(u'\t'));
    }
    // The stable sort gives tied rows their expected order: the row numbers go in ascending, and
    // rows that compare equal leave that way.
    std::stable_sort(dated.begin(), dated.end(), [&](int a, int b) {
        const QStringList& x = fields[a];
        const QStringList& y = fields[b];
        // The first field that differs decides. The loop runs over the fields of the first line,
        // so it counts on the second having at least as many.
        for (qsizetype f = 0; f < x.size(); ++f)
            if (const int c = textCompare(x.at(f), y.at(f)); c != 0) return c < 0;
        return false;
    });
    // Gives the checks below their meaning: with hardly any undated or dated rows, one of the two
    // rules would go untried. A failed check returns from this helper and not from its caller, so
    // the callers make it their last step.
    QVERIFY(undated.size() > 100 && dated.size() > 2000);

    j.sort(key);
    QCOMPARE(j.rowCount(), before.size());
    int at = 0;
    // The position moves on in the second comparison, so both look at the same sorted row. The
    // mark is checked beside the cells, as a row has to move whole.
    for (int r : dated) {
        QCOMPARE(j.row(at).cells, before.at(r).cells);
        QCOMPARE(j.row(at++).checked, before.at(r).checked);
    }
    for (int r : std::as_const(undated)) {
        QCOMPARE(j.row(at).cells, before.at(r).cells);
        QCOMPARE(j.row(at++).checked, before.at(r).checked);
    }
}
} // namespace

// Qt Test runs a slot once for each row of the table that the slot with the same name and _data
// fills. The names given to QFETCH must match the column names there.
class JournalTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A row keeps typed values, yet every cell reads back exactly as it was set: a text
    // its value would write otherwise is kept as given.
    void cellsReadBackAsSet_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dated");
        QTest::newRow("a date") << int(Journal::Date) << "3/1/2026" << true;
        QTest::newRow("a two-digit year") << int(Journal::Date) << "3/1/26" << true;
        // The zeros have to survive, although the same day is also written 3/1/2026.
        QTest::newRow("a padded date") << int(Journal::Date) << "03/01/2026" << true;
        QTest::newRow("no date") << int(Journal::Date) << "" << false;
        QTest::newRow("not a date") << int(Journal::Date) << "someday" << false;
        QTest::newRow("an amount") << int(Journal::Debit) << "1234.50" << true;
        QTest::newRow("an amount typed short") << int(Journal::Debit) << "12.5" << true;
        QTest::newRow("a negative amount") << int(Journal::Credit) << "-7.25" << true;
        // Zero typed out and the empty cell of the next case are different texts, so a row that
        // kept just an amount of zero could not tell them apart.
        QTest::newRow("zero as typed") << int(Journal::Credit) << "0.00" << true;
        QTest::newRow("no amount") << int(Journal::Credit) << "" << true;
        // The row still counts as dated: its date was set beforehand and this case leaves it
        // alone.
        QTest::newRow("words for an amount") << int(Journal::Debit) << "five" << true;
        QTest::newRow("a seconds key") << int(Journal::Seconds) << "0212345667200" << true;
        QTest::newRow("a short seconds key") << int(Journal::Seconds) << "42" << true;
        QTest::newRow("a seconds key with a blank") << int(Journal::Seconds) << " 0212345667200" << true;
        QTest::newRow("a memo") << int(Journal::Memo) << "Job 7" << true;
        QTest::newRow("a city") << 12 << "Springfield" << true;
    }
    void cellsReadBackAsSet() {
        QFETCH(int, cell);
        QFETCH(QString, text);
        QFETCH(bool, dated);
        Journal j(QStringLiteral("General"));
        // All cells start empty but the date. That date is why the cases for other cells expect a
        // dated row, while the date cases overwrite it.
        QStringList cells(j.cellCount());
        cells[Journal::Date] = QStringLiteral("1/2/2025");
        j.appendRow(ListRow{cells, false});
        j.setCell(0, cell, text);
        QCOMPARE(j.cell(0, cell), text);
        QCOMPARE(j.row(0).cells.value(cell), text);
        QCOMPARE(j.row(0).cells.size(), j.cellCount());
        QCOMPARE(j.typedRow(0).readDay() != TypedRow::NoDay, dated);
        // The sums read the amount the cell shows.
        if (cell == Journal::Debit || cell == Journal::Credit)
            QCOMPARE(j.typedRow(0).amount(cell), readAmount(text));
        // A row built from the cells gives the same cells.
        j.appendRow(j.row(0));
        QCOMPARE(j.row(1).cells, j.row(0).cells);
        // A copy of the row, as an undo keeps one, keeps its cells when the row changes.
        const TypedRow copy = j.typedRow(0);
        // x9 reads as no date, amount or number, so in the typed cells a value gives way to a kept
        // text here. The copy made before must share neither with the row.
        j.setCell(0, cell, QStringLiteral("x9"));
        QCOMPARE(j.cell(0, cell), QStringLiteral("x9"));
        QCOMPARE(copy.text(cell), text);
    }

    // A line becomes the row its cells would make, typed values, kept texts and the cells
    // from Taxable on alike, whatever the line holds.
    void aLineMakesTheRowItsCellsMake_data() {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<JournalLine>("given");
        const JournalLine plain =
            line(QDate(2026, 3, 5), "Acme", "7", "1200", Money::fromCents(1250), Money(), "Bank");
        // Makes the named change on a copy of the plain line, so a failing case points at what was
        // changed.
        auto with = [&](auto change) {
            JournalLine l = plain;
            change(l);
            return l;
        };
        QTest::newRow("plain") << false << plain;
        QTest::newRow("cleared") << false << with([](JournalLine& l) { l.cleared = true; });
        QTest::newRow("no date") << false << with([](JournalLine& l) { l.date = QDate(); });
        QTest::newRow("a three-digit year") << false << with([](JournalLine& l) { l.date = QDate(999, 12, 31); });
        QTest::newRow("a five-digit year") << false << with([](JournalLine& l) { l.date = QDate(10000, 1, 1); });
        // The line carries a time of day beside its date, so both routes must come to the same
        // seconds key.
        QTest::newRow("a moment") << false << with([](JournalLine& l) {
            l.moment = QDateTime(QDate(2026, 3, 5), QTime(14, 30, 7));
        });
        QTest::newRow("both amounts") << false << with([](JournalLine& l) { l.credit = Money::fromCents(99); });
        QTest::newRow("a negative debit") << false << with([](JournalLine& l) { l.debit = Money::fromCents(-1250); });
        QTest::newRow("a negative credit") << false << with([](JournalLine& l) {
            l.debit = Money();
            l.credit = Money::fromCents(-3);
        });
        // An amount given in units rather than cents: the debit taken straight from the line has
        // to equal the one read back from the cell's text.
        QTest::newRow("past the cent") << false << with([](JournalLine& l) { l.debit = Money::fromUnits(12345); });
        QTest::newRow("rounds to nothing") << false << with([](JournalLine& l) { l.debit = Money::fromUnits(49); });
        QTest::newRow("the largest amount") << false << with([](JournalLine& l) {
            l.debit = Money::fromUnits(Money::MaxUnits);
        });
        QTest::newRow("out of range") << false << with([](JournalLine& l) { l.credit = Money::outOfRange(); });
        QTest::newRow("taxable and memo") << false << with([](JournalLine& l) {
            l.taxable = "Tx";
            l.memo = "J1";
        });
        QTest::newRow("a city alone") << false << with([](JournalLine& l) { l.city = "Springfield"; });
        // The same folio date as in the next case, but in a row that is not for Sales. The flag
        // goes to both routes, which must treat it alike.
        QTest::newRow("a folio date out of Sales") << false << with([](JournalLine& l) { l.folioDate = "3/1/2026"; });
        QTest::newRow("Sales, a folio date alone") << true << with([](JournalLine& l) { l.folioDate = "3/1/2026"; });
        QTest::newRow("Sales, a street and a city") << true << with([](JournalLine& l) {
            l.street = "1 Main St";
            l.city = "Springfield";
        });
        QTest::newRow("Sales, every cell") << true << with([](JournalLine& l) {
            l.title = "Sales";
            l.taxable = "12.50";
            l.memo = "J1";
            l.folioDate = "3/1/2026";
            l.street = "1 Main St";
            l.city = "Springfield";
        });
    }
    // Builds the row twice, straight from the line and by way of the line's cells. The second
    // route is handed the cleared mark separately, because the cells are texts alone.
    void aLineMakesTheRowItsCellsMake() {
        QFETCH(bool, sales);
        QFETCH(JournalLine, given);
        const TypedRow made = TypedRow::fromLine(given, sales);
        const TypedRow read = TypedRow::fromCells(given.cells(sales), given.cleared);
        QCOMPARE(made.cells(14), read.cells(14));
        // Equal cells would not prove equal rows, since a value and a kept text can read the same
        // in a cell. The stored parts are therefore compared one by one.
        QCOMPARE(made.day, read.day);
        QCOMPARE(made.seconds, read.seconds);
        QCOMPARE(made.debit, read.debit);
        QCOMPARE(made.credit, read.credit);
        QCOMPARE(made.checked, read.checked);
        QCOMPARE(made.kept, read.kept);
        QCOMPARE(made.keptText(), read.keptText());
        QCOMPARE(made.more(), read.more());
    }

    void linesRoundTripThroughRows_data() {
        QTest::addColumn<QString>("journal");
        QTest::newRow("Cash") << "Cash";
        QTest::newRow("Sales") << "Sales";
        QTest::newRow("General") << "General";
    }
    void linesRoundTripThroughRows() {
        QFETCH(QString, journal);
        Journal j(journal);
        JournalLine l =
            line(QDate(2026, 3, 5), "Acme", "7", "1200", Money::fromCents(1250), Money(), "Sales");
        l.memo = "J1";
        l.street = "1 Main St";
        l.city = "Springfield";
        // Left empty outside Sales, so that the comparison of whole lines does not count on the
        // other journals giving a folio date back.
        l.folioDate = journal == u"Sales" ? QStringLiteral("3/1/2026") : QString();
        j.appendLine(l);
        QCOMPARE(j.rowCount(), 1);
        // The line was given no moment, so the key is that of its date alone.
        QCOMPARE(j.cell(0, Journal::Seconds), secondsKey(QDate(2026, 3, 5)));
        QCOMPARE(j.line(0), l);
    }

    void sortKeepsUndatedRowsLast_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("refs");
        QTest::newRow("date") << int(SortKey::Date) << QStringList{"3", "1", "2", "u1", "u2"};
        QTest::newRow("account") << int(SortKey::Account) << QStringList{"1", "2", "3", "u1", "u2"};
        // Bolt, Fee, Rent. The undated row u2 has the description aa and would lead if its missing
        // date were ignored.
        QTest::newRow("description") << int(SortKey::Description) << QStringList{"2", "3", "1", "u1", "u2"};
    }
    void sortKeepsUndatedRowsLast() {
        QFETCH(int, key);
        QFETCH(QStringList, refs);
        Journal j("General");
        j.appendLine(line({}, "zz", "u1", "100", Money::fromCents(1), {}, "General"));
        j.appendLine(line(QDate(2026, 2, 1), "Rent", "1", "100", Money::fromCents(1), {}, "General"));
        j.appendLine(line(QDate(2026, 3, 1), "Bolt", "2", "200", Money::fromCents(1), {}, "General"));
        j.appendLine(line({}, "aa", "u2", "000", Money::fromCents(1), {}, "General"));
        j.appendLine(line(QDate(2025, 12, 1), "Fee", "3", "300", Money::fromCents(1), {}, "General"));
        j.sort(SortKey(key));
        QStringList got;
        for (int r = 0; r < j.rowCount(); ++r)
            got << j.cell(r, Journal::Ref);
        QCOMPARE(got, refs);
        // Just the dated rows have sort lines: two of the five rows are undated, which leaves
        // three.
        QCOMPARE(j.sortLines(SortKey(key)).size(), 3);
    }

    // The menu sorts put the rows in the order of their sort lines compared field by
    // field, each field in the program's text order (letter case ignored); rows whose
    // lines tie keep their order, and rows without a date follow in theirs. Worked here
    // on the lines themselves, on rows that tie far along them.
    void sortFollowsItsLinesField_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("journal");
        QTest::addColumn<int>("rows");
        for (const char* journal : {"General", "Sales"}) {
            QTest::addRow("account, %s", journal) << int(SortKey::Account) << journal << 3000;
            QTest::addRow("date, %s", journal) << int(SortKey::Date) << journal << 3000;
            QTest::addRow("description, %s", journal) << int(SortKey::Description) << journal << 3000;
            QTest::addRow("journal, %s", journal) << int(SortKey::Journal) << journal << 3000;
        }
        // Megabytes of rows, grown from a smaller block: the rows move along a sort's
        // cycles past the caches too.
        QTest::addRow("description, General, megabytes of rows")
            << int(SortKey::Description) << "General" << int((std::size_t(8) << 20) / sizeof(TypedRow));
    }
    void sortFollowsItsLinesField() {
        QFETCH(int, key);
        QFETCH(QString, journal);
        QFETCH(int, rows);
        Journal j(journal);
        j.appendRows(tiedRows(3000, j.cellCount(), 87));
        // The large case adds its other rows in a second call with another seed, so they are not
        // asked for as a repeat of the first 3000.
        if (rows > 3000) j.appendRows(tiedRows(rows - 3000, j.cellCount(), 88));
        sortsAsItsLines(j, SortKey(key));
    }

    // The same on texts that keys made of a text's first units could get wrong, with the
    // seconds keys all plain numbers and with some that are not.
    void sortFollowsItsLinesOnHardTexts_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("journal");
        QTest::addColumn<bool>("oddSeconds");
        for (const char* journal : {"General", "Sales"})
            for (bool odd : {false, true}) {
                const char* seconds = odd ? "odd seconds" : "plain seconds";
                QTest::addRow("account, %s, %s", journal, seconds) << int(SortKey::Account) << journal << odd;
                QTest::addRow("date, %s, %s", journal, seconds) << int(SortKey::Date) << journal << odd;
                QTest::addRow("description, %s, %s", journal, seconds)
                    << int(SortKey::Description) << journal << odd;
                QTest::addRow("journal, %s, %s", journal, seconds) << int(SortKey::Journal) << journal << odd;
            }
    }
    void sortFollowsItsLinesOnHardTexts() {
        QFETCH(int, key);
        QFETCH(QString, journal);
        QFETCH(bool, oddSeconds);
        Journal j(journal);
        j.appendRows(hardTextRows(4000, j.cellCount(), 87, oddSeconds));
        sortsAsItsLines(j, SortKey(key));
    }

    void findsAndIndexesNames() {
        Journal retail("Retail");
        retail.appendLine(
            line(QDate(2026, 1, 1), "T-shirt-2-5.00", "1", "4000", {}, Money::fromCents(1000), "Cash"));
        retail.appendLine(
            line(QDate(2026, 1, 2), "Deposit", "2", "1010", Money::fromCents(1000), {}, "Cash"));
        // The first argument is the row to search from: from row 0 the search meets the item, from
        // row 1 it is already past it and gives -1. Letter case is ignored, and a part of the
        // description is enough.
        QCOMPARE(retail.find(0, "t-shirt", "Description"), 0);
        QCOMPARE(retail.find(1, "t-shirt", "Description"), -1);
        // The first row has a 2 in its description, but the search reads the references, so the
        // second row answers.
        QCOMPARE(retail.find(0, "2", "Reference"), 1);
        // The name is the description without its quantity and price: T-shirt-2-5.00 gives
        // T-shirt, with the name's own dash kept. The deposit row gives no entry.
        QCOMPARE(retail.names(), (QList<NameEntry>{{"T-shirt", "4000"}}));
    }
};

KESTOL_TEST(JournalTest)
#include "JournalTest.moc"
