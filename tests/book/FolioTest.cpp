/*
 * Checks the folio calculations from the single line up to the journal: figures per kind of
 * document, billable lines, numbering, posting and replacing. Shared helpers build the folios,
 * with account numbers that stay the same throughout, so the expected rows can be read off the
 * tables. A FolioDocument goes through postFolio to journal rows, and folioFromRows must turn
 * those rows back into the same document. That round trip matters because writeFolio replaces the
 * stored rows of a folio, and whatever could not be read back would be lost.
 */
#include "book/Folio.h"
#include "book/DateText.h"
#include "book/Journal.h"
#include "support/TestRegistry.h"

#include <QTest>

// QTest carries column values through Qt's meta-type system, and these declarations make the folio
// types known to it for addColumn and QFETCH.
Q_DECLARE_METATYPE(FolioItem)
Q_DECLARE_METATYPE(FolioDocument)

namespace {
// The quantity is 1.0 and the price equals the credit, so quantity times price agrees with the
// amount. A test that changes the quantity or the price has to keep that true itself, as
// readBack_data does with 2.0 x 12.50 = 25.00.
FolioItem item(const QString& date, const QString& credit, bool completed = false, bool taxable = false,
               const QString& invoiced = {}) {
    FolioItem l;
    l.date = date;
    l.quantity = QStringLiteral("1.0");
    l.description = QStringLiteral("Work");
    l.price = credit;
    l.credit = credit;
    l.account = QStringLiteral("401");
    l.title = QStringLiteral("Sales");
    l.completed = completed;
    l.taxable = taxable;
    l.invoiced = invoiced;
    return l;
}

// An open line, a completed one, a billed completed one and a negative credit.
const FolioItems kMixed{item("3/1/2026", "100.00", false, true), item("3/2/2026", "50.00", true),
                        item("3/3/2026", "30.00", true, false, "88"), item("3/4/2026", "(10.00)")};

// As the postings below show, 101 is cash, 110 takes the balance, 402 the discount and 220 the
// tax.
const FolioAccounts kAccounts{"101", "110", "402", "220"};

// Gives each account a title that can be told from the "Sales" of the lines, so a test can see
// which titles came through this function.
QString titleOf(const QString& account) {
    return QStringLiteral("T") + account;
}

// The folio's date, 3/10/2026, is later than the line dates used here, so a posting date shows
// whether it came from the folio or from a line.
FolioDocument document(const FolioItems& lines, const QString& discount = {}, const QString& rate = {}) {
    FolioDocument f;
    f.date = QStringLiteral("3/10/2026");
    f.reference = QStringLiteral("12");
    f.customer = QStringLiteral("Ann Lee");
    f.street = QStringLiteral("1 Main St");
    f.city = QStringLiteral("Springfield");
    f.jobRef = QStringLiteral("J7");
    f.discount = discount;
    f.taxName = QStringLiteral("State");
    f.taxRate = rate;
    f.lines = lines;
    return f;
}
} // namespace

class FolioValuesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void totalsPerKind_data() {
        QTest::addColumn<FolioItems>("lines");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("figures"); // total, discount, net, taxable, tax, balance
        QTest::addColumn<QString>("lastDate");

        // On a zero total the discount and tax texts are blank although both percents are given.
        // The other figures show 0.00.
        QTest::newRow("empty folio") << FolioItems{} << 0 << "10"
                                     << "5" << 0 << QStringList{"0.00", "", "0.00", "0.00", "", "0.00"} << "";
        // 200.00 less 10 % is 180.00. One of the two lines is taxable, 100.00 x 0.9 = 90.00, and 5
        // % of that is 4.50, which gives 184.50.
        const FolioItems two{item("1/1/2026", "100.00", false, true), item("1/2/2026", "100.00")};
        QTest::newRow("discount and tax")
            << two << 0 << "10"
            << "5" << 2 << QStringList{"200.00", "20.00", "180.00", "90.00", "4.50", "184.50"} << "1/2/2026";
        // The lines less the percent: 158.25 x 0.9 = 142.425, shown 142.43 beside the net
        // of 142.42; taxed at 5 %, 7.12125.
        QTest::newRow("every line taxable: the taxable figure follows the percent")
            << FolioItems{item("1/1/2026", "100.00", false, true), item("1/2/2026", "58.25", false, true)}
            << 0 << "10"
            << "5" << 2 << QStringList{"158.25", "15.83", "142.42", "142.43", "7.12", "149.54"} << "1/2/2026";
        // 100.00 + 50.00 + 30.00 - 10.00 = 170.00. The taxable figure is 100.00 because the first
        // line alone carries the mark.
        QTest::newRow("all counts the negative line")
            << kMixed << 0 << ""
            << "" << 4 << QStringList{"170.00", "", "170.00", "100.00", "", "170.00"} << "3/4/2026";
        // The open lines are 100.00 and (10.00), and the completed ones are left out. The last
        // date is that of the last line counted, here 3/4/2026.
        QTest::newRow("estimate: open lines")
            << kMixed << 3 << ""
            << "" << 2 << QStringList{"90.00", "", "90.00", "100.00", "", "90.00"} << "3/4/2026";
        QTest::newRow("separator 1 acts as the open kinds")
            << kMixed << 1 << ""
            << "" << 2 << QStringList{"90.00", "", "90.00", "100.00", "", "90.00"} << "3/4/2026";
        QTest::newRow("separator 7 counts nothing")
            << kMixed << 7 << ""
            << "" << 0 << QStringList{"0.00", "", "0.00", "0.00", "", "0.00"} << "";
        // 50.00 + 30.00: a line that is already billed still counts as completed, and the last
        // date stops at 3/3/2026.
        QTest::newRow("completed: billed ones too")
            << kMixed << 8 << ""
            << "" << 2 << QStringList{"80.00", "", "80.00", "0.00", "", "80.00"} << "3/3/2026";
        // A rate on a total that is not zero gives a tax figure even if nothing is taxable, so the
        // tax reads "0.00" here. It is blank when the rate is missing.
        QTest::newRow("invoice: completed, not billed")
            << kMixed << 11 << ""
            << "7" << 1 << QStringList{"50.00", "", "50.00", "0.00", "0.00", "50.00"} << "3/2/2026";
        QTest::newRow("no selection counts open lines")
            << kMixed << -1 << ""
            << "" << 2 << QStringList{"90.00", "", "90.00", "100.00", "", "90.00"} << "3/4/2026";
        // 50.00 and (50.00) cancel out, but the taxable figure is taken from the first line alone:
        // 50.00 x 0.9 = 45.00. No tax is worked out on it, since the total is zero.
        QTest::newRow("percent on a zero total still lowers taxable")
            << FolioItems{item("1/1/2026", "50.00", false, true), item("1/1/2026", "(50.00)")} << 0 << "10"
            << "5" << 2 << QStringList{"0.00", "", "0.00", "45.00", "", "0.00"} << "1/1/2026";
        QTest::newRow("negative total in parentheses")
            << FolioItems{item("1/1/2026", "(40.00)")} << 0 << ""
            << "" << 1 << QStringList{"(40.00)", "", "(40.00)", "0.00", "", "(40.00)"} << "1/1/2026";
    }
    void totalsPerKind() {
        QFETCH(FolioItems, lines);
        QFETCH(int, kind);
        QFETCH(QString, discount);
        QFETCH(QString, rate);
        QFETCH(int, count);
        QFETCH(QStringList, figures);
        QFETCH(QString, lastDate);
        const FolioTotals t = folioTotals(lines, kind, discount, rate);
        QCOMPARE(t.count, count);
        QCOMPARE(
            (QStringList{t.totalText, t.discountText, t.netText, t.taxableText, t.taxText, t.balanceText}),
            figures);
        // The folio totals take no payment as input, so the paid text stays at zero in each case
        // and the balance is net plus tax.
        QCOMPARE(t.paidText, QStringLiteral("0.00"));
        QCOMPARE(t.lastDate, lastDate);
    }

    void billableLines_data() {
        QTest::addColumn<FolioItems>("lines");
        QTest::addColumn<QVector<int>>("billable");
        QTest::newRow("none") << FolioItems{} << QVector<int>{};
        // Of the four lines, index 1 is the one both completed and without an invoice number.
        // Index 2 is completed but billed on 88.
        QTest::newRow("mixed") << kMixed << QVector<int>{1};
        // The reference is a single blank, not an empty text. It already marks the line as billed,
        // so a trimmed comparison would bill it a second time.
        QTest::newRow("blank reference counts as billed")
            << FolioItems{item("3/1/2026", "5.00", true, false, " "), item("3/2/2026", "6.00", true)}
            << QVector<int>{1};
        // The first line is open and so not billable, whatever its reference says. A negative
        // amount does not keep a completed line out.
        QTest::newRow("open line with a reference")
            << FolioItems{item("3/1/2026", "5.00", false, false, "4"), item("3/2/2026", "(6.00)", true),
                          item("3/3/2026", "7.00", true, true)}
            << QVector<int>{1, 2};
    }

    void billableLines() {
        QFETCH(FolioItems, lines);
        QFETCH(QVector<int>, billable);
        QCOMPARE(billableFolioLines(lines), billable);
        // The lines the invoice kind totals are the ones billed.
        for (int r = 0; r < lines.size(); ++r)
            QCOMPARE(folioLineCounts(FolioKind::Invoice, lines.at(r)), billable.contains(r));
    }

    void kindTexts() {
        // The twelve rows count the separators too, so a kind's number is its row in the list.
        QCOMPARE(folioKindRows().size(), 12);
        // 1, 7 and 10 are separators inside the list, while 12 and -1 lie outside it. Both yield
        // no texts, so a caller has to test the result before using it.
        for (int sep : {1, 7, 10, 12, -1})
            QVERIFY(!folioKindTexts(sep));
        QCOMPARE(folioKindTexts(0)->documentName, QStringLiteral("List of Folio Items"));
        // The three order kinds word their net caption differently, so it cannot be built from one
        // pattern.
        QCOMPARE(folioKindTexts(5)->net, QStringLiteral("Net Order"));
        QCOMPARE(folioKindTexts(2)->net, QStringLiteral("Net Order:"));
        QCOMPARE(folioKindTexts(6)->net, QStringLiteral("Order Net:"));
        QCOMPARE(folioKindTexts(11)->printCaption, QStringLiteral("Invoice"));
        QCOMPARE(folioKindTexts(11)->total, QStringLiteral("Balance Due:"));
    }

    void lineFigures_data() {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QStringList>("written"); // qty, price, credit
        QTest::newRow("whole numbers") << "2"
                                       << "12.5" << QStringList{"2.0", "12.50", "25.00"};
        QTest::newRow("quarters") << "1.25"
                                  << "3" << QStringList{"1.25", "3.00", "3.75"};
        // 0.3333 x 3 = 0.9999, which rounds to 1.00. With the quantity cut to 0.33 the credit
        // would be 0.99.
        QTest::newRow("third, its decimals kept") << "0.3333"
                                                  << "3" << QStringList{"0.3333", "3.00", "1.00"};
        // 1.01 x 0.995 = 1.00495, rounded once to 1.00. Rounding the price to 1.00 beforehand
        // would make it 1.01.
        QTest::newRow("rounded once") << "1.01"
                                      << "0.995" << QStringList{"1.01", "0.995", "1.00"};
        // The two signs are written differently: the price keeps its minus, the credit goes into
        // parentheses.
        QTest::newRow("negative price") << "2"
                                        << "-5" << QStringList{"2.0", "-5.00", "(10.00)"};
    }
    void lineFigures() {
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QStringList, written);
        const QString q = folioQuantityText(qty);
        const QString p = folioPriceText(price);
        // The credit is worked out from the texts as written, not from what was typed, so the line
        // shown always multiplies out.
        QCOMPARE((QStringList{q, p, folioLineCredit(q, p)}), written);
    }

    void discountPercent() {
        // 10 of 300 is 3.333... %, cut to the two decimals the field holds.
        QCOMPARE(folioDiscountPercent(Money::fromWhole(10), Money::fromWhole(300)).value(),
                 QStringLiteral("3.33"));
        // No percent can come of a zero total: the one typed before stays.
        QVERIFY(!folioDiscountPercent(Money::fromWhole(10), Money()));
    }

    void nextNumbers_data() {
        QTest::addColumn<QStringList>("refs");
        QTest::addColumn<QString>("next");
        QTest::newRow("none") << QStringList{} << "1";
        QTest::newRow("leading zeros") << QStringList{"0041"} << "42";
        // The number is read up to the point: 12.9 counts as 12, so 13 follows.
        QTest::newRow("fraction cut") << QStringList{"12.9"} << "13";
        // A reference that does not begin with a digit gives no number, so counting starts at 1.
        // "17B" below does begin with one and counts as 17.
        QTest::newRow("letters first") << QStringList{"Q7"} << "1";
        QTest::newRow("letters after") << QStringList{"17B"} << "18";
        QTest::newRow("negative") << QStringList{"-3"} << "1";
        // 40 is the largest, although 12 and "A7" come after it.
        QTest::newRow("largest, not last") << QStringList{"5", "40", "12", "A7"} << "41";
        // A number of sixteen digits goes on, never back to a 1 that is in use.
        QTest::newRow("sixteen digits") << QStringList{"1", "1000000000000000"} << "1000000000000001";
    }
    void nextNumbers() {
        QFETCH(QStringList, refs);
        QFETCH(QString, next);
        QCOMPARE(nextFolioNumber(refs), next);
    }

    void posting_data() {
        QTest::addColumn<FolioDocument>("folio");
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<QString>("balanceDebit");
        QTest::addColumn<QString>("postingDate");
        const FolioItems two{item("1/1/2026", "100.00", false, true), item("1/2/2026", "100.00")};
        // One row for each line, then discount, tax and balance, in this order. No line is
        // completed, so the folio's own date is the posting date.
        QTest::newRow("discount and tax")
            << document(two, "10", "5") << QStringList{"401", "401", "402", "220", "110"} << "184.50"
            << "3/10/2026";
        // Posting takes open, completed and billed lines alike, hence 170.00. The posting date is
        // that of the last completed line, 3/3/2026; the open line of 3/4 does not move it.
        QTest::newRow("mixed kinds all count")
            << document(kMixed) << QStringList{"401", "401", "401", "401", "110"} << "170.00"
            << "3/3/2026";
        // A balance of (12.50) is posted as a credit, so the debit cell stays empty.
        QTest::newRow("negative balance")
            << document({item("1/1/2026", "(12.50)")}) << QStringList{"401", "110"} << ""
            << "3/10/2026";
        // A zero line is posted all the same, with both amount cells empty. The folio could not be
        // read back whole if the row were dropped.
        QTest::newRow("zero balance")
            << document({item("1/1/2026", "0.00")}) << QStringList{"401", "110"} << ""
            << "3/10/2026";
        // A percent of -10 adds 20.00 to the 200.00. The discount row then stands on the credit
        // side, and the balance is 220.00. Without a rate there is no tax row.
        QTest::newRow("negative discount still balances")
            << document(two, "-10", "") << QStringList{"401", "401", "402", "110"} << "220.00"
            << "3/10/2026";
    }
    void posting() {
        QFETCH(FolioDocument, folio);
        QFETCH(QStringList, accounts);
        QFETCH(QString, balanceDebit);
        QFETCH(QString, postingDate);
        const FolioPosting p = postFolio(folio, kAccounts, titleOf);
        QVERIFY(p.ok());
        QStringList posted;
        for (const JournalLine& row : p.rows) {
            posted.append(row.account);
            QCOMPARE(row.ref, folio.reference);
            QCOMPARE(row.jnl, QStringLiteral("Folios"));
            // No amount cell holds a negative or a zero amount.
            const QStringList cells = row.cells(false);
            // Cells 4 and 5 are debit and credit. A negative amount moves to the other side with
            // its sign turned, and zero leaves the cell empty.
            for (int c : {4, 5})
                QVERIFY2(cells[c].isEmpty() || readAmount(cells[c]) > Money(), qPrintable(cells[c]));
        }
        QCOMPARE(posted, accounts);
        QVERIFY(rowsImbalance(p.rows).isZero());
        // The balance row comes last and carries what belongs to the folio as a whole: customer,
        // job and address.
        const JournalLine& balance = p.rows.last();
        QCOMPARE(balance.cells(false)[4], balanceDebit);
        QCOMPARE(balance.description, QStringLiteral("Ann Lee"));
        QCOMPARE(balance.memo, QStringLiteral("J7"));
        QCOMPARE(balance.street, QStringLiteral("1 Main St"));
        QCOMPARE(balance.title, QStringLiteral("T110"));
        QCOMPARE(p.postingDate, postingDate);
        QCOMPARE(shortDate(balance.date), postingDate);
    }

    void postingRows() {
        // One line of 100.00 less 10 % leaves 90.00 taxable, and 5 % of that is the 4.50 checked
        // below. The line is completed and billed, so its marks have to show in its row.
        FolioDocument f = document({item("1/1/2026", "100.00", true, true, "88")}, "10", "5");
        f.taxName = QStringLiteral("State:");
        f.lines[0].account = QStringLiteral("101"); // the cash account: the customer's name
        const FolioPosting p = postFolio(f, kAccounts, titleOf);
        QCOMPARE(p.rows.size(), 4);
        QCOMPARE(p.rows[0].description, QStringLiteral("Ann Lee"));
        // A completed line is posted as a cleared row, and its invoice number goes into the memo.
        // The line's state survives in the journal through these two cells.
        QVERIFY(p.rows[0].cleared);
        QCOMPARE(p.rows[0].memo, QStringLiteral("88"));
        QCOMPARE(p.rows[1].description, QStringLiteral("Sales Discount-10"));
        QCOMPARE(p.rows[1].cells(false)[4], QStringLiteral("10.00"));
        // A tax chosen from the menu carries a ":" the posting leaves out.
        QCOMPARE(p.rows[2].description, QStringLiteral("State-5"));
        QCOMPARE(p.rows[2].cells(false)[5], QStringLiteral("4.50"));
        QCOMPARE(p.rows[2].taxable, QStringLiteral("90.00"));
        // The cleared mark belongs to the line rows. Discount and balance rows stay without it
        // even if the whole folio is completed.
        QVERIFY(!p.rows[1].cleared && !p.rows[3].cleared);
    }

    void refusedPostings() {
        // Four reasons to refuse a posting: no lines, a line date that cannot be read, a blank
        // number and a missing folio date.
        QVERIFY(!postFolio(document({}), kAccounts, titleOf).ok());
        QVERIFY(!postFolio(document({item("soon", "5.00")}), kAccounts, titleOf).ok());
        FolioDocument noNumber = document({item("1/1/2026", "5.00")});
        noNumber.reference = QStringLiteral(" ");
        QVERIFY(!postFolio(noNumber, kAccounts, titleOf).ok());
        FolioDocument noDate = document({item("1/1/2026", "5.00")});
        // The line still has a date of its own, but it does not stand in for the folio's missing
        // one.
        noDate.date.clear();
        QVERIFY(!postFolio(noDate, kAccounts, titleOf).ok());
    }

    void readBack_data() {
        QTest::addColumn<FolioDocument>("folio");
        // Completed, taxable and billed at once, with a hyphen in the name: the line has to come
        // back with its marks, and "T-shirt" must not be split at its own hyphen.
        FolioItem hyphen = item("2/2/2026", "25.00", true, true, "88");
        hyphen.description = QStringLiteral("T-shirt");
        hyphen.quantity = QStringLiteral("2.0");
        hyphen.price = QStringLiteral("12.50");
        FolioDocument plain = document({item("2/1/2026", "10.00")});
        // The tax name lives in the tax row. Without a rate there is no such row, so a name left
        // here could not be read back.
        plain.taxName.clear();
        QTest::newRow("plain") << plain;
        QTest::newRow("discount, tax, hyphens, marks")
            << document({item("2/1/2026", "100.00"), hyphen, item("2/3/2026", "(5.00)")}, "10", "5");
        // A credit at a negative price, a line without quantity or price, a price alone.
        FolioItem credit = item("2/4/2026", "(10.00)");
        credit.description = QStringLiteral("Widget");
        credit.quantity = QStringLiteral("2.0");
        credit.price = QStringLiteral("-5.00");
        FolioItem freight = item("2/5/2026", "25.00");
        freight.description = QStringLiteral("Freight");
        // With quantity and price both empty, the amount of 25.00 has to come back from the credit
        // cell alone.
        freight.quantity = freight.price = QString();
        FolioItem note = item("2/6/2026", "0.00");
        note.description = QStringLiteral("Note");
        note.quantity = QString();
        note.price = QStringLiteral("0.00");
        QTest::newRow("credit, no quantity, a price alone")
            << document({item("2/1/2026", "100.00", false, true), credit, freight, note}, "", "5");
    }
    void readBack() {
        QFETCH(FolioDocument, folio);
        const FolioPosting p = postFolio(folio, kAccounts, titleOf);
        QVERIFY(p.ok());
        FolioDocument expected = folio;
        // The rows carry the posting date, so that is the date read back: 2/2/2026 for the folio
        // with the completed T-shirt line, not its 3/10/2026.
        expected.date = p.postingDate;
        // Cells go through the journal form and back, as a saved book does.
        JournalLines reread;
        // The cleared mark is no part of the cells and has to be handed over beside them.
        for (const JournalLine& row : p.rows)
            reread.append(JournalLine::fromCells(row.cells(false), row.cleared, false));
        QCOMPARE(folioFromRows(reread, kAccounts), expected);
        QVERIFY(folioReadsWhole(reread, kAccounts));
        // Posted again, the folio writes the same rows.
        const FolioPosting again = postFolio(folioFromRows(reread, kAccounts), kAccounts, titleOf);
        QCOMPARE(again.rows, p.rows);
        // A second tax row has no field to show in.
        JournalLines twoTaxes = reread;
        for (const JournalLine& row : std::as_const(reread))
            if (row.account == kAccounts.taxPayable) twoTaxes.append(row);
        // Where the folio has no tax row, nothing was appended and the rows still read whole.
        // Where one was doubled, the check must say no.
        QCOMPARE(folioReadsWhole(twoTaxes, kAccounts), twoTaxes.size() == reread.size());
    }

    void folioInTheJournal() {
        Journal folios(QStringLiteral("Folios"));
        auto row = [](const QString& ref, const QString& description) {
            JournalLine l;
            l.date = QDate(2026, 1, 1);
            l.ref = ref;
            l.description = description;
            l.jnl = QStringLiteral("Folios");
            return l;
        };
        // Folio 5 stands at rows 0 and 2 with another folio between them, so its rows cannot be
        // treated as one block.
        for (const JournalLine& l :
             {row("5", "a"), row("6", "b"), row("5", "c"), row("", "loose"), row("7", "d")})
            folios.appendLine(l);
        QCOMPARE(folioLines(folios, QStringLiteral("5")).size(), 2);
        // A number that is empty names no folio: nothing is read or removed.
        QVERIFY(folioLines(folios, QString()).isEmpty());
        // -1 says that no row was removed. Row 3 has an empty number, and matching it would delete
        // an entry that belongs to no folio.
        QCOMPARE(removeFolio(folios, QString()), -1);
        QCOMPARE(folios.rowCount(), 5);
        // A replaced folio takes the place of its last old row.
        QCOMPARE(writeFolio(folios, {QStringLiteral("5")}, {row("5", "new1"), row("5", "new2")}), 1);
        QStringList order;
        for (int r = 0; r < folios.rowCount(); ++r)
            order.append(folios.cell(r, JournalCells::Description));
        QCOMPARE(order, (QStringList{"b", "new1", "new2", "loose", "d"}));
        // One whose old rows are gone goes to the end.
        QCOMPARE(writeFolio(folios, {QStringLiteral("9")}, {row("9", "x")}), 5);
        // Rows 1 and 2 go, and the result is again the place of the last one after the removal: 2
        // less the one row taken out before it.
        QCOMPARE(removeFolio(folios, QStringLiteral("5")), 1);
        QCOMPARE(folios.rowCount(), 4);
    }
};

KESTOL_TEST(FolioValuesTest)
#include "FolioTest.moc"
