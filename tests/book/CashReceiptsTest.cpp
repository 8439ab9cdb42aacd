/*
 * Checks a day's cash receipts from the amounts on the form to the journal rows and back. The
 * receipts cases build a CashReceipts from short texts, then let totals() add it up,
 * checkReceipts() accept or refuse it, postReceipts() turn it into retail rows plus an optional
 * deposit row, and receiptsFromLines() rebuild it from those rows. The remaining cases cover the
 * cash on hand before a day, the accounts a paid-out may use and the next free reference. A slot
 * with a _data partner runs once for each row that partner adds.
 */
#include "book/CashReceipts.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// The expected rows below spell these numbers out: 102 takes the cash and deposit rows, 609 the
// short (over), 220 is the tax payable account, and 410 and 411 are the discounts and refunds.
// Changing one here means changing those literals too.
const InvoiceAccounts kAccounts =
    InvoiceAccounts::fromSettings(QStringLiteral("102\t110\t410\t609\t411\t220\t7.25\tVAToff\tnoFolioDates"));

// Passed to postReceipts() as its title lookup. The account is part of the text, so "Title 102"
// shows which account the deposit row was looked up with.
QString titleOf(const QString& account) {
    return QStringLiteral("Title ") + account;
}

// A missing amount shows as "-", which keeps it apart from a real zero, "0.00". A negative amount
// stands in parentheses.
QString shown(const std::optional<Money>& m) {
    return m ? formatMask(*m, u"#####0.00;(#####0.00)") : QStringLiteral("-");
}

// Same convention as shown(): "-" means no amount at all, so "no deposit" and "a deposit of 0" can
// be written as different cases.
std::optional<Money> optionalAmount(const QString& text) {
    if (text == u"-") return std::nullopt;
    return readAmount(text);
}

// Items written "amount[T]" and paid-outs "amount", separated by ";".
CashReceipts day(const QString& begin, const QString& itemList, const QString& paidList,
                 const QString& deposit, const QString& counted) {
    CashReceipts f;
    // The tests look for this date and reference again in the posted rows and in the form read
    // back.
    f.date = QDate(2026, 5, 8);
    f.reference = QStringLiteral("42");
    f.beginningCash = readAmount(begin);
    int n = 0;
    // Splitting an empty text gives one empty part, so without this check an empty list would
    // still add an item.
    if (!itemList.isEmpty())
        for (QString part : itemList.split(u';')) {
            const bool taxable = part.endsWith(u'T');
            if (taxable) part.chop(1);
            // Braced values are evaluated left to right, so ++n is done before n % 2 is read.
            // "200T;50" becomes Sale 1 on 401, taxable, and Sale 2 on 110. The count runs on into
            // the paid-outs, whose first is then Paid 3.
            f.items.append({QStringLiteral("Sale %1").arg(++n),
                            n % 2 ? QStringLiteral("401") : QStringLiteral("110"), readAmount(part),
                            QStringLiteral("Sales"), taxable});
        }
    if (!paidList.isEmpty())
        for (const QString& part : paidList.split(u';'))
            f.paidOut.append(
                {QStringLiteral("Paid %1").arg(++n), QStringLiteral("520"), readAmount(part), {}});
    f.deposit = optionalAmount(deposit);
    f.counted = optionalAmount(counted);
    return f;
}

// Each row as "account debit/credit" with the cells' amounts.
QStringList rowSummary(const JournalLines& lines) {
    QStringList out;
    for (const JournalLine& l : lines) {
        // Cells 3, 4 and 5 hold the account, debit and credit. The side without an amount is
        // empty, so a credit of 200 on 401 reads "401 /200.00" and a debit of 250 on 102 reads
        // "102 250.00/".
        const QStringList c = l.cells(false);
        out.append(c[3] + u' ' + c[4] + u'/' + c[5]);
    }
    return out;
}

// Builds one journal row with the fixed reference 9; a test that needs another reference sets it
// afterwards. The unused side is passed as an empty text.
JournalLine bookLine(const QString& date, const QString& account, const QString& debit, const QString& credit,
                     const QString& jnl) {
    JournalLine l;
    l.date = parseDate(date);
    l.description = QStringLiteral("Row");
    l.ref = QStringLiteral("9");
    l.account = account;
    l.debit = readAmount(debit);
    l.credit = readAmount(credit);
    l.jnl = jnl;
    return l;
}

} // namespace

// Forms and books are locals of the slots, so nothing is left behind for the next one and a slot
// can be run alone.
class CashReceiptsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void totals_data() {
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("deposit");
        QTest::addColumn<QString>("counted");
        // receipts, taxable, paid out, available, ending cash, short (over)
        QTest::addColumn<QStringList>("expected");
        // Available is 100 + 250 = 350, and the ending cash is 350 - 30 - 200 = 120. With no count
        // the drawer is taken to hold just that, so the short (over) is zero.
        QTest::newRow("no count") << "100"
                                  << "200T;50"
                                  << "30"
                                  << "200"
                                  << "-"
                                  << QStringList{"250.00", "200.00", "30.00", "350.00", "120.00", "0.00"};
        // A count replaces the expected 120 as the ending cash, and the difference, 120 - 115 = 5,
        // is the shortage. The next row counts 125, which gives (5.00), an overage.
        QTest::newRow("short") << "100"
                               << "200T;50"
                               << "30"
                               << "200"
                               << "115"
                               << QStringList{"250.00", "200.00", "30.00", "350.00", "115.00", "5.00"};
        QTest::newRow("over") << "100"
                              << "200T;50"
                              << "30"
                              << "200"
                              << "125"
                              << QStringList{"250.00", "200.00", "30.00", "350.00", "125.00", "(5.00)"};
        // Zero is a real count, not a missing one: the whole expected 120 is short.
        QTest::newRow("counted zero")
            << "100"
            << "200T;50"
            << "30"
            << "200"
            << "0" << QStringList{"250.00", "200.00", "30.00", "350.00", "0.00", "120.00"};
        // Until a deposit is entered, neither the ending cash nor the short (over) has a value,
        // even though the drawer was counted. A deposit of zero, as in the row after this, is
        // enough to give both.
        QTest::newRow("no deposit") << "100"
                                    << "200T;50"
                                    << "30"
                                    << "-"
                                    << "115" << QStringList{"250.00", "200.00", "30.00", "350.00", "-", "-"};
        QTest::newRow("zero deposit")
            << "0"
            << "80"
            << ""
            << "0"
            << "-" << QStringList{"80.00", "0.00", "0.00", "80.00", "80.00", "0.00"};
        // Signs carry through: -12.50 - 30 = -42.50 available, and taking away a paid-out of -5
        // leaves -37.50.
        QTest::newRow("negative totals")
            << "(12.50)"
            << "(40);10T"
            << "(5)"
            << "0"
            << "-" << QStringList{"(30.00)", "10.00", "(5.00)", "(42.50)", "(37.50)", "0.00"};
    }
    void totals() {
        QFETCH(QString, begin);
        QFETCH(QString, items);
        QFETCH(QString, paid);
        QFETCH(QString, deposit);
        QFETCH(QString, counted);
        QFETCH(QStringList, expected);
        const ReceiptsTotals t = day(begin, items, paid, deposit, counted).totals();
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE((QStringList{shown(t.receipts), shown(t.taxable), shown(t.paidOut), shown(t.available),
                              shown(t.endingCash), shown(t.shortOver)}),
                 expected);
    }

    // A changed deposit moves the expected ending cash, never the short (over).
    void depositChangeKeepsShortOver() {
        CashReceipts f = day("100", "250", "30", "200", "-");
        // With 50 less deposited, 50 more should be in the drawer: 100 + 250 - 30 - 150 = 170.
        f.deposit = readAmount(u"150");
        QCOMPARE(shown(f.totals().shortOver), QStringLiteral("0.00"));
        QCOMPARE(shown(f.totals().endingCash), QStringLiteral("170.00"));
    }

    void posting_data() {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("deposit");
        QTest::addColumn<QString>("counted");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("bank");
        // The items are credited one by one and their sum, 250, debited to 102; the paid-out and
        // the shortage follow, each with its own cash row. The deposit is not among these rows but
        // comes back as a separate one. The 5 is 100 + 250 - 30 - 200 - 115.
        QTest::newRow("short") << "200T;50"
                               << "30"
                               << "200"
                               << "115"
                               << QStringList{"401 /200.00", "110 /50.00", "102 250.00/", "520 30.00/",
                                              "102 /30.00",  "609 5.00/",  "102 /5.00"}
                               << "102 /200.00";
        // An overage swaps the sides: 609 is credited and cash debited. Expected is 100 + 200 -
        // 150 = 150, so a count of 160 is 10 over.
        QTest::newRow("over") << "200"
                              << ""
                              << "150"
                              << "160"
                              << QStringList{"401 /200.00", "102 200.00/", "609 /10.00", "102 10.00/"}
                              << "102 /150.00";
        // A negative amount moves to the other side instead of being posted with a minus sign, and
        // the cash row takes the net, 100 - 20 = 80. A zero deposit gives no deposit row.
        QTest::newRow("negative item and paid-out")
            << "100;(20)"
            << "(5)"
            << "0"
            << "-" << QStringList{"401 /100.00", "110 20.00/", "102 80.00/", "520 /5.00", "102 5.00/"} << "";
        QTest::newRow("zero lines post nothing") << "0;60"
                                                 << "0"
                                                 << "-"
                                                 << "-" << QStringList{"110 /60.00", "102 60.00/"} << "";
        // When the items add up to less than zero, the cash row itself changes sides and becomes a
        // credit.
        QTest::newRow("negative receipts total") << "(70)"
                                                 << ""
                                                 << "-"
                                                 << "-" << QStringList{"401 70.00/", "102 /70.00"} << "";
    }
    void posting() {
        QFETCH(QString, items);
        QFETCH(QString, paid);
        QFETCH(QString, deposit);
        QFETCH(QString, counted);
        QFETCH(QStringList, rows);
        QFETCH(QString, bank);
        // The beginning cash of 100 gets no row of its own; it only enters the short (over).
        const CashReceipts f = day("100", items, paid, deposit, counted);
        QCOMPARE(checkReceipts(f), ReceiptsProblem::None);
        const ReceiptsPosting p = postReceipts(f, kAccounts, titleOf);
        QCOMPARE(rowSummary(p.retail), rows);
        QVERIFY(isBalanced(p.retail));
        QCOMPARE(Book::check(p.retail), Book::PostResult::Posted);
        // Without a deposit row the summary is an empty text, matching the empty "bank" column.
        QCOMPARE(p.deposit ? rowSummary({*p.deposit}).value(0) : QString(), bank);
        for (const JournalLine& l : p.retail) {
            QCOMPARE(l.jnl, QStringLiteral("Cash"));
            QCOMPARE(l.ref, QStringLiteral("42"));
        }
        if (p.deposit) {
            QCOMPARE(p.deposit->description, QStringLiteral("Deposit"));
            QCOMPARE(p.deposit->title, QStringLiteral("Title 102"));
        }
    }

    void taxPayableItemCarriesTaxableSales() {
        CashReceipts f = day("0", "100T", "", "-", "-");
        // Added by hand because day() has no way to place an item on 220, the tax payable account.
        // Its row must carry the taxable sales it is based on, 100.00, while the sale's own row
        // leaves that cell empty.
        f.items.append(
            {QStringLiteral("Sales tax"), QStringLiteral("220"), readAmount(u"7.25"), QString(), false});
        const JournalLines rows = postReceipts(f, kAccounts, titleOf).retail;
        QCOMPARE(rows.at(0).taxable, QString());
        QCOMPARE(rows.at(1).taxable, QStringLiteral("100.00"));
    }

    void refusals() {
        CashReceipts f = day("0", "10", "", "(5)", "-");
        QCOMPARE(checkReceipts(f), ReceiptsProblem::NegativeDeposit);
        // The deposit is put right first, so that the missing date is the only thing left to
        // refuse.
        f.deposit = Money();
        f.date = QDate();
        QCOMPARE(checkReceipts(f), ReceiptsProblem::NoDate);
        QCOMPARE(checkReceipts(day("0", "0", "", "-", "-")), ReceiptsProblem::Empty);
        // Cash counted below zero is no count: it would post a shortage larger than the drawer.
        QCOMPARE(checkReceipts(day("100", "250", "", "200", "(5.00)")), ReceiptsProblem::NegativeCount);
        QCOMPARE(checkReceipts(day("100", "250", "", "200", "0")), ReceiptsProblem::None);
    }

    void readBack_data() {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("deposit");
        QTest::addColumn<QString>("counted");
        QTest::newRow("short") << "200;50"
                               << "30;12.5"
                               << "200"
                               << "115";
        QTest::newRow("over, no paid-out") << "200"
                                           << ""
                                           << "150"
                                           << "160";
        QTest::newRow("negative item") << "100;(20)"
                                       << "5"
                                       << "0"
                                       << "-";
        QTest::newRow("paid-outs only") << ""
                                        << "30"
                                        << "0"
                                        << "-";
    }
    void readBack() {
        QFETCH(QString, items);
        QFETCH(QString, paid);
        QFETCH(QString, deposit);
        QFETCH(QString, counted);
        // Beginning cash is zero because the posted rows don't record it; with another value the
        // ending cash could not match. In the first row 250 - 42.50 - 200 = 7.50 is expected, so
        // the count of 115 must come back as (107.50) with 115.00 in the drawer.
        CashReceipts f = day("0", items, paid, deposit, counted);
        for (ReceiptsItem& i : f.items)
            i.taxable = false;
        const ReceiptsPosting p = postReceipts(f, kAccounts, titleOf);
        const CashReceipts back = receiptsFromLines(p.retail, p.deposit, kAccounts);
        QCOMPARE(back.date, f.date);
        QCOMPARE(back.reference, f.reference);
        QCOMPARE(back.items, f.items);
        QCOMPARE(back.paidOut, f.paidOut);
        // A zero deposit posts no row, so a missing one passes as zero here. The ending cash
        // compared below is stricter: totals() shows "-" without a deposit, so the form read back
        // must hold one.
        QCOMPARE(back.deposit.value_or(Money()), f.deposit.value_or(Money()));
        // The posted short (over) stands for the count until the drawer is counted again.
        QCOMPARE(shown(back.totals().shortOver), shown(f.totals().shortOver));
        QCOMPARE(shown(back.totals().endingCash), shown(f.totals().endingCash));
    }

    void beginningCash_data() {
        QTest::addColumn<QString>("through");
        QTest::addColumn<QString>("reopened"); // the reference of the day re-opened, dated 5/8
        QTest::addColumn<QString>("expected");
        // With no date limit: 300 - 200 - 5 + 50 + 80 - 60 - 200 = -35. Stopping at 5/8 drops the
        // last 200 and gives 165.
        QTest::newRow("every date") << ""
                                    << ""
                                    << "(35.00)";
        QTest::newRow("a new form counts the day's cash so far") << "5/8/2026"
                                                                 << ""
                                                                 << "165.00";
        // Leaves out the 80 collected and the 60 deposited under reference 10: 165 - 80 + 60 =
        // 145. The invoice's 50 has the same date and reference but the journal Sales, so it stays
        // in.
        QTest::newRow("a re-opened day leaves its own rows out, not the invoice's cash") << "5/8/2026"
                                                                                         << "10"
                                                                                         << "145.00";
        // Rows with reference 9 and journal Cash exist, but on 5/1 and 5/7. The one dated 5/8
        // belongs to Sales, so nothing is left out.
        QTest::newRow("another day of that reference is no part of it") << "5/8/2026"
                                                                        << "9"
                                                                        << "165.00";
        QTest::newRow("through the earlier day") << "5/7/2026"
                                                 << ""
                                                 << "100.00";
        QTest::newRow("before the deposit") << "5/6/2026"
                                            << ""
                                            << "300.00";
    }
    void beginningCash() {
        QFETCH(QString, through);
        QFETCH(QString, reopened);
        QFETCH(QString, expected);
        Book book;
        book.Retail->appendLine(bookLine("5/1/2026", "102", "300", "", "Cash"));
        book.Cash->appendLine(bookLine("5/7/2026", "102", "", "200", "Cash"));
        book.Sales->appendLine(bookLine("5/8/2026", "102", "", "5", "Sales"));
        // An invoice paid in cash on the day, and the day's own receipts and deposit.
        JournalLine paid = bookLine("5/8/2026", "102", "50", "", "Sales");
        paid.ref = QStringLiteral("10");
        book.Sales->appendLine(paid);
        JournalLine collected = bookLine("5/8/2026", "102", "80", "", "Cash");
        collected.ref = QStringLiteral("10");
        book.Retail->appendLine(collected);
        JournalLine deposit = bookLine("5/8/2026", "102", "", "60", "Cash");
        deposit.ref = QStringLiteral("10");
        book.Cash->appendLine(deposit);
        book.General->appendLine(bookLine("5/9/2026", "102", "", "200", "General"));
        // Two rows that must not count: one is on 102 but in Folios, the other is on a different
        // account. The odd amount 999 would show up at once in any of the sums.
        book.Folios->appendLine(bookLine("5/1/2026", "102", "999", "", "Folios"));
        book.Purchases->appendLine(bookLine("5/1/2026", "520", "999", "", "Purchases"));
        std::optional<EntryKey> key;
        if (!reopened.isEmpty()) key = EntryKey{QStringLiteral("5/8/2026"), reopened, QStringLiteral("Cash")};
        QCOMPARE(formatMask(cashOnHandThrough(book, QStringLiteral("102"), parseDate(through), key),
                            u"####0.00;(####0.00)"),
                 expected);
    }

    void paidOutAccounts_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("withSettings");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("expense, typed") << "6" << true << true;
        QTest::newRow("expense") << "601" << true << true;
        QTest::newRow("short (over)") << "609" << true << false;
        // A part typed so far is allowed while it can still grow into an allowed account: 22 leads
        // to 220 and 41 to 410 or 411, but 21 and 40 lead to none.
        QTest::newRow("tax payable, leading part") << "22" << true << true;
        QTest::newRow("tax payable") << "220" << true << true;
        QTest::newRow("other liability") << "21" << true << false;
        QTest::newRow("other liability, longer") << "201" << true << false;
        QTest::newRow("asset") << "1" << true << false;
        QTest::newRow("receivables") << "110" << true << false;
        QTest::newRow("income, leading part") << "41" << true << true;
        QTest::newRow("discounts") << "410" << true << true;
        QTest::newRow("refunds") << "411" << true << true;
        QTest::newRow("other income") << "40" << true << false;
        // Matching works only towards the full number; going on past 410 is refused.
        QTest::newRow("past the discounts") << "4101" << true << false;
        // Without settings there are no particular accounts to compare with, so an income account
        // such as 412 passes while the asset 110 is still refused.
        QTest::newRow("income without settings") << "412" << false << true;
        QTest::newRow("asset without settings") << "110" << false << false;
        QTest::newRow("letter") << "A5" << false << false;
        QTest::newRow("empty") << "" << true << false;
    }
    void paidOutAccounts() {
        QFETCH(QString, account);
        QFETCH(bool, withSettings);
        QFETCH(bool, allowed);
        QCOMPARE(paidOutAccountAllowed(account, withSettings ? &kAccounts : nullptr), allowed);
    }

    void nextReference() {
        Book book;
        // An empty book starts the numbering at 1.
        QCOMPARE(nextReceiptsReference(book), QStringLiteral("1"));
        JournalLine a = bookLine("5/1/2026", "102", "1", "", "Cash");
        a.ref = QStringLiteral("50");
        JournalLine b = a;
        b.ref = QStringLiteral("7");
        JournalLine other = a;
        other.ref = QStringLiteral("900");
        other.jnl = QStringLiteral("General");
        // The highest reference counts, not the last one appended, so 50 wins over 7. The 900 is
        // ignored because its journal is General, although it sits in the same list.
        book.Retail->appendLines({a, b, other});
        QCOMPARE(nextReceiptsReference(book), QStringLiteral("51"));
    }
};

// Registers the class with the test runner. Q_OBJECT inside a .cpp file also needs the generated
// .moc included after the class, or the build lacks its meta-object code.
KESTOL_TEST(CashReceiptsTest)

#include "CashReceiptsTest.moc"
