/*
 * Posts, replaces, removes and pays entries in a fresh Book for each case and checks the result
 * code, the rows left behind, the changed flag and the balances. Entries are written as short
 * texts split at ";", which line() and lines() turn into journal lines, and rowsOf() turns a
 * journal back into short texts to compare. An entry is found by its date, ref and code together,
 * while a single bank row is reached by its index. Refused calls matter as much as accepted ones:
 * they must leave the rows as they were.
 */
#include "book/Book.h"
#include "book/Bills.h"
#include "book/DateText.h"
#include "support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {

Money dollars(qint64 whole) {
    return Money::fromCents(whole * 100);
}

// A line of an entry: "date;ref;code;account;debit;credit" with amounts in dollars.
JournalLine line(const QString& described) {
    // value() gives an empty string past the last field, so a text may stop early. An empty amount
    // becomes a zero Money, and "-40" is read as a negative one.
    const QStringList f = described.split(u';');
    JournalLine l;
    // A day that does not exist, such as 2/30/2026, gives a date that post() refuses as Undated.
    l.date = parseDate(f.value(0));
    l.ref = f.value(1);
    l.jnl = f.value(2);
    l.account = f.value(3);
    l.description = QStringLiteral("Item ") + f.value(3);
    l.debit = f.value(4).isEmpty() ? Money() : dollars(f.value(4).toLongLong());
    l.credit = f.value(5).isEmpty() ? Money() : dollars(f.value(5).toLongLong());
    return l;
}

JournalLines lines(const QStringList& rows) {
    JournalLines out;
    for (const QString& s : rows)
        out.append(line(s));
    return out;
}

// The refs of a journal's rows, in order, as "ref/account".
QStringList rowsOf(const Journal* j) {
    // "7/6100" stands for ref 7 on account 6100. Row order is part of the comparison, so an entry
    // put back in the wrong place shows up.
    QStringList out;
    for (int r = 0; r < j->rowCount(); ++r)
        out.append(j->cell(r, Journal::Ref) + u'/' + j->cell(r, Journal::Acct));
    return out;
}

} // namespace

// QTest carries the values of a data table by their meta type, so the enum is declared as one
// before addColumn() and QFETCH use it.
Q_DECLARE_METATYPE(Book::PostResult)

class BookTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The rows column is the size of the journal afterwards: a refused entry leaves 0, never the
    // part of it that was good.
    void postingChecksTheEntry_data() {
        QTest::addColumn<QStringList>("entry");
        QTest::addColumn<Book::PostResult>("result");
        QTest::addColumn<int>("rows");
        QTest::newRow("balanced") << QStringList{"1/5/2026;7;General;6100;40;", "1/5/2026;7;General;1010;;40"}
                                  << Book::PostResult::Posted << 2;
        QTest::newRow("zero line posts nothing")
            << QStringList{"1/5/2026;7;General;6100;40;", "1/5/2026;7;General;6200;;",
                           "1/5/2026;7;General;1010;;40"}
            << Book::PostResult::Posted << 2;
        // A debit of -40 is stored as a credit of 40.00, so it balances the debit of 40 in the
        // first line.
        QTest::newRow("negative line on the other side")
            << QStringList{"1/5/2026;7;General;6100;40;", "1/5/2026;7;General;1010;-40;"}
            << Book::PostResult::Posted << 2;
        QTest::newRow("no lines") << QStringList{} << Book::PostResult::Empty << 0;
        QTest::newRow("all zero") << QStringList{"1/5/2026;7;General;6100;;"} << Book::PostResult::Empty << 0;
        // Debits of 40 against credits of 39 are one dollar apart, and neither line is kept.
        QTest::newRow("unbalanced") << QStringList{"1/5/2026;7;General;6100;40;",
                                                   "1/5/2026;7;General;1010;;39"}
                                    << Book::PostResult::Unbalanced << 0;
        QTest::newRow("undated") << QStringList{"2/30/2026;7;General;6100;40;",
                                                "2/30/2026;7;General;1010;;40"}
                                 << Book::PostResult::Undated << 0;
    }
    void postingChecksTheEntry() {
        QFETCH(QStringList, entry);
        QFETCH(Book::PostResult, result);
        QFETCH(int, rows);
        Book book;
        // The spy is connected before the post, or the signal of that post would be missed.
        QSignalSpy changed(&book, &Book::changedFlag);
        QCOMPARE(book.post(book.General, lines(entry)), result);
        QCOMPARE(book.General->rowCount(), rows);
        QCOMPARE(book.Changed, rows > 0);
        // One signal for the whole entry, however many rows it adds, and none when it is refused.
        QCOMPARE(changed.count(), rows > 0 ? 1 : 0);
        // Row 1 is the 1010 line in each posted case; in the case with a zero line, the 6200 line
        // between the two was dropped.
        if (rows > 0) {
            // Each amount cell holds an amount above zero or nothing.
            QCOMPARE(book.General->cell(1, Journal::Credit), QStringLiteral("40.00"));
            QCOMPARE(book.General->cell(1, Journal::Debit), QString());
        }
    }

    // The general and sales columns list what each journal holds after the replacement. The old
    // entry 7 stands between 6 and 9, so its position can be told from the order.
    void replacingAndRemovingByIdentity_data() {
        QTest::addColumn<QString>("oldKey"); // date;ref;code
        QTest::addColumn<bool>("toSales");
        QTest::addColumn<Book::PostResult>("result");
        QTest::addColumn<QStringList>("general");
        QTest::addColumn<QStringList>("sales");
        // The new lines go where the old entry stood, between 6 and 9, and not to the end of the
        // journal.
        QTest::newRow("in place") << "1/5/2026;7;General" << false << Book::PostResult::Posted
                                  << QStringList{"6/1010", "8/6300", "8/1010", "9/6100", "9/1010"}
                                  << QStringList{};
        QTest::newRow("to the other journal's end")
            << "1/5/2026;7;General" << true << Book::PostResult::Posted
            << QStringList{"6/1010", "9/6100", "9/1010"} << QStringList{"8/6300", "8/1010"};
        // NotFound also means that the new lines are not added: entry 8 appears in neither
        // journal.
        QTest::newRow("same ref, other code: nothing")
            << "1/5/2026;7;Adjusting" << false << Book::PostResult::NotFound
            << QStringList{"6/1010", "7/6100", "7/1010", "9/6100", "9/1010"} << QStringList{};
        QTest::newRow("same ref, other date: nothing")
            << "1/6/2026;7;General" << false << Book::PostResult::NotFound
            << QStringList{"6/1010", "7/6100", "7/1010", "9/6100", "9/1010"} << QStringList{};
        // The date of an identity is a day, however it is written.
        QTest::newRow("two-digit year")
            << "1/5/26;7;General" << false << Book::PostResult::Posted
            << QStringList{"6/1010", "8/6300", "8/1010", "9/6100", "9/1010"} << QStringList{};
        QTest::newRow("leading zeros")
            << "01/05/2026;7;General" << false << Book::PostResult::Posted
            << QStringList{"6/1010", "8/6300", "8/1010", "9/6100", "9/1010"} << QStringList{};
    }

    // A row kept with its date as it was typed or imported ("03/12/2024") and a key
    // written the program's way name one day; a date that reads as none is its text.
    void entriesAreFoundByTheirDay_data() {
        QTest::addColumn<QString>("rowDate");
        QTest::addColumn<QString>("keyDate");
        QTest::addColumn<bool>("found");
        QTest::newRow("as written") << "3/12/2024"
                                    << "3/12/2024" << true;
        QTest::newRow("short year typed") << "3/12/2024"
                                          << "3/12/24" << true;
        QTest::newRow("zeros typed") << "3/12/2024"
                                     << "03/12/2024" << true;
        QTest::newRow("kept with zeros") << "03/12/2024"
                                         << "3/12/2024" << true;
        QTest::newRow("another day") << "3/12/2024"
                                     << "3/13/2024" << false;
        // Dates that cannot be read are compared as text with case ignored.
        QTest::newRow("no date, same text") << "someday"
                                            << "SOMEDAY" << true;
        QTest::newRow("no date, a date") << "someday"
                                         << "3/12/2024" << false;
        QTest::newRow("a date, no date") << "3/12/2024"
                                         << "someday" << false;
    }
    // Finding and removing must agree on which rows a key names, so both are asked with the same
    // key; the removal comes second because it takes the row away.
    void entriesAreFoundByTheirDay() {
        QFETCH(QString, rowDate);
        QFETCH(QString, keyDate);
        QFETCH(bool, found);
        Book book;
        // Thirteen empty cells make a full journal row, of which only the ones needed are filled
        // by column.
        QStringList cells(13);
        cells[Journal::Date] = rowDate;
        cells[Journal::Ref] = QStringLiteral("7");
        cells[Journal::Acct] = QStringLiteral("4010");
        cells[Journal::Credit] = QStringLiteral("10.00");
        cells[Journal::Jnl] = QStringLiteral("Sales");
        // Put in as cells because a JournalLine holds a QDate, which could not keep "03/12/2024"
        // as typed or "someday" at all.
        book.Sales->appendRow(ListRow{cells, false});
        QCOMPARE(book.findEntry(book.Sales, EntryKey{keyDate, "7", "Sales"}).size(), found ? 1 : 0);
        QCOMPARE(book.removeEntry(book.Sales, EntryKey{keyDate, "7", "Sales"}), found ? 1 : 0);
    }
    void replacingAndRemovingByIdentity() {
        QFETCH(QString, oldKey);
        QFETCH(bool, toSales);
        QFETCH(Book::PostResult, result);
        QFETCH(QStringList, general);
        QFETCH(QStringList, sales);
        Book book;
        // A one-sided row, put in with appendLine(), which unlike post() does not ask for a
        // balanced entry.
        book.General->appendLine(line("1/4/2026;6;General;1010;1;"));
        QCOMPARE(
            book.post(book.General, lines({"1/5/2026;7;General;6100;40;", "1/5/2026;7;General;1010;;40"})),
            Book::PostResult::Posted);
        QCOMPARE(book.post(book.General, lines({"1/9/2026;9;General;6100;5;", "1/9/2026;9;General;1010;;5"})),
                 Book::PostResult::Posted);
        // The posts above set the flag; it is cleared here so that the check of Changed below
        // speaks for replaceEntry() alone.
        book.setChanged(false);
        const QStringList key = oldKey.split(u';');
        const QString code = toSales ? QStringLiteral("Sales") : QStringLiteral("General");
        // The code of the new lines follows the journal they go to, while the key still carries
        // the code of the old entry.
        const JournalLines fresh =
            lines({"1/5/2026;8;" + code + ";6300;12;", "1/5/2026;8;" + code + ";1010;;12"});
        QCOMPARE(book.replaceEntry(book.General, EntryKey{key[0], key[1], key[2]},
                                   toSales ? book.Sales : book.General, fresh),
                 result);
        QCOMPARE(rowsOf(book.General), general);
        QCOMPARE(rowsOf(book.Sales), sales);
        QCOMPARE(book.Changed, result == Book::PostResult::Posted);

        // Removing matches all three parts of the identity.
        const int before = book.General->rowCount();
        // Date and ref fit entry 9 but the code does not, so nothing goes. The next call differs
        // from the stored code only in case and removes both rows.
        QCOMPARE(book.removeEntry(book.General, EntryKey{"1/9/2026", "9", "Adjusting"}), 0);
        QCOMPARE(book.removeEntry(book.General, EntryKey{"1/9/2026", "9", "general"}), 2);
        QCOMPARE(book.General->rowCount(), before - 2);
    }

    void bankLinesKeepTheirClearedMark() {
        Book book;
        JournalLine check = line("3/1/2026;1041;Bank;6100;900;");
        QCOMPARE(book.post(book.Cash, {check}, Book::Balance::BankItem), Book::PostResult::Posted);
        book.Cash->setChecked(0, true);
        // The replacement line never had its cleared mark set, so the mark found afterwards was
        // kept by replaceLine() from the old row.
        check.debit = dollars(950);
        QCOMPARE(book.replaceLine(book.Cash, 0, check), Book::PostResult::Posted);
        QVERIFY(book.Cash->checked(0));
        QCOMPARE(book.Cash->cell(0, Journal::Debit), QStringLiteral("950.00"));
        // A cleared bank row is not deleted.
        QCOMPARE(book.removeLine(book.Cash, 0), Book::PostResult::Cleared);
        QCOMPARE(book.Cash->rowCount(), 1);
        // A voided check at zero keeps its number.
        QCOMPARE(book.post(book.Cash, {line("3/2/2026;1042;Bank;6100;;")}, Book::Balance::BankItem),
                 Book::PostResult::Posted);
        // With BankItem a line of zero is kept as a row; with the default balance the same line
        // would post as Empty.
        QCOMPARE(book.Cash->rowCount(), 2);
    }

    // A replaced bank row takes its queued checks along: each item that named the row's
    // date and number names the row as it is now; other items stay.
    void aReplacedBankRowKeepsItsQueuedCheck_data() {
        // The queue column is what the check list must hold afterwards, without its leading empty
        // element. Check 1043 has the same date as 1042 but another number, so it must come
        // through untouched.
        QTest::addColumn<QString>("replaced"); // the row's new "date;ref;description"
        QTest::addColumn<QStringList>("queue");
        QTest::newRow("re-dated") << "12/28/2025;1042;Water"
                                  << QStringList{"12/28/2025;1042;Water", "3/1/2026;1043;Power Co"};
        QTest::newRow("renumbered, payee renamed")
            << "3/1/2026;2001;Water Board"
            << QStringList{"3/1/2026;2001;Water Board", "3/1/2026;1043;Power Co"};
        // A queue item separates its fields with ";", so the ref "20;01" is written there as
        // "20,01"; otherwise it would read as two fields.
        QTest::newRow("a ; in the new number")
            << "3/1/2026;20;01;Water" << QStringList{"3/1/2026;20,01;Water", "3/1/2026;1043;Power Co"};
        // Even when nothing about the row changes, its item is written anew: "03/01/26" in the
        // queue becomes "3/1/2026".
        QTest::newRow("unchanged") << "3/1/2026;1042;Water"
                                   << QStringList{"3/1/2026;1042;Water", "3/1/2026;1043;Power Co"};
    }
    void aReplacedBankRowKeepsItsQueuedCheck() {
        QFETCH(QString, replaced);
        QFETCH(QStringList, queue);
        // line() cannot serve here: it splits at ";" and makes up the description, while these
        // cases need a ref containing ";" and a chosen payee.
        auto check = [](const QString& date, const QString& ref, const QString& payee) {
            JournalLine l;
            l.date = parseDate(date);
            l.ref = ref;
            l.description = payee;
            l.jnl = QStringLiteral("Bank");
            l.account = QStringLiteral("6100");
            l.debit = dollars(20);
            return l;
        };
        Book book;
        QCOMPARE(book.post(book.Cash, {check("3/1/2026", "1042", "Water")}, Book::Balance::BankItem),
                 Book::PostResult::Posted);
        QCOMPARE(book.post(book.Cash, {check("3/1/2026", "1043", "Power Co")}, Book::Balance::BankItem),
                 Book::PostResult::Posted);
        // The queue wrote the check's date as typed, another text of the same day.
        book.checkList = {QString(), QStringLiteral("03/01/26;1042;Water"),
                          QStringLiteral("3/1/2026;1043;Power Co")};
        // The first field is the date and the last the payee; whatever lies between is joined
        // again as the ref. "3/1/2026;20;01;Water" has four fields, so the middle two give
        // "20;01".
        const QStringList f = replaced.split(u';');
        QCOMPARE(
            book.replaceLine(book.Cash, 0, check(f.first(), f.mid(1, f.size() - 2).join(u';'), f.last())),
            Book::PostResult::Posted);
        // The empty element at the head of the list is no check and stays where it is.
        QCOMPARE(book.checkList, QStringList{QString()} + queue);
    }

    void balances_data() {
        // On a bank line the debit is money out and the credit money in. Cash counts each row,
        // cleared only the rows marked 1.
        QTest::addColumn<QStringList>("bank"); // "check;deposit;cleared"
        QTest::addColumn<qint64>("cash");
        QTest::addColumn<qint64>("cleared");
        QTest::newRow("empty") << QStringList{} << qint64(0) << qint64(0);
        // Cash is 1000 - 900 - 50 = 50. The check of 900 is not cleared, so the cleared balance is
        // 1000 - 50 = 950.
        QTest::newRow("deposits and checks")
            << QStringList{";1000;1", "900;;0", "50;;1"} << qint64(50) << qint64(950);
        // Balances may fall below zero: -100 - 25 = -125 in all, and -100 for the cleared check
        // alone.
        QTest::newRow("overdrawn") << QStringList{"100;;1", "25;;0"} << qint64(-125) << qint64(-100);
    }
    void balances() {
        QFETCH(QStringList, bank);
        QFETCH(qint64, cash);
        QFETCH(qint64, cleared);
        Book book;
        QSignalSpy changes(&book, &Book::balancesChanged);
        for (const QString& described : bank) {
            const QStringList f = described.split(u';');
            JournalLine l = line("3/1/2026;1;Bank;6100;" + f[0] + u';' + f[1]);
            // The mark travels on the line itself, so post() must carry it into the row for
            // bankBalance() to count it.
            l.cleared = f[2] == u"1";
            QCOMPARE(book.post(book.Cash, {l}, Book::Balance::BankItem), Book::PostResult::Posted);
        }
        // Each post announces the balances once; the empty case posts nothing and expects no
        // signal.
        QCOMPARE(changes.count(), bank.size());
        QCOMPARE(book.cashBalance(), dollars(cash));
        QCOMPARE(book.bankBalance(), dollars(cleared));
    }

    // Follows one bill from its payload text to a check in the bank journal, then tries to pay it
    // again.
    void payingABill() {
        Book book;
        // Eight fields parted by tabs: the memo J4 stands third, before the amount, and the
        // mailing address holds its own line break as "\r".
        const QString payload = QStringLiteral("1/2/2026\tPaper Co\tJ4\t1,250.00\t2100\tPayables\t"
                                               "1 Mill Rd\rTown\tfrom unpaids");
        // The payload is turned into the record text that the unpaid list holds, since payBill()
        // is given that text to say which bill is meant.
        const QString bill = billFromPayload(payload);
        book.unpaidbills.append(bill);
        // A fixed time, so that the Seconds cell can be compared with secondsKey() of the same
        // moment.
        const QDateTime now(QDate(2026, 3, 4), QTime(10, 30));
        QVERIFY(book.payBill(bill, billCheck(payload, QStringLiteral("101"), now)));
        // The bill is gone, and what remains is the empty element that a new book's list starts
        // with.
        QCOMPARE(book.unpaidbills, QStringList{QString()});
        QCOMPARE(book.Cash->rowCount(), 1);
        const JournalLine paid = book.Cash->line(0);
        QCOMPARE(paid.debit, Money::fromCents(125000));
        QCOMPARE(paid.account, QStringLiteral("2100"));
        QCOMPARE(paid.ref, QStringLiteral("101"));
        // The mailing address is split at its "\r": the first part becomes the street, the second
        // the city.
        QCOMPARE((QStringList{paid.street, paid.city}), (QStringList{"1 Mill Rd", "Town"}));
        QCOMPARE(book.Cash->cell(0, Journal::Seconds), secondsKey(now));
        // The check is the only bank row, so the balance is its amount taken from zero: -1,250.00.
        QCOMPARE(book.cashBalance(), -Money::fromCents(125000));
        // A bill already paid is never paid twice.
        QVERIFY(!book.payBill(bill, billCheck(payload, QStringLiteral("102"), now)));
        QCOMPARE(book.Cash->rowCount(), 1);
    }

    // ensureAccount() returns the row of the account in the chart, counted from 0, whether it has
    // just been added or was already there.
    void accountsJoinTheChartOnce() {
        Book book;
        QCOMPARE(book.ensureAccount("6100", "Rent"), 0);
        QCOMPARE(book.ensureAccount("6200", "Utilities"), 1);
        // A known account number gives back its row and ignores the new title, so the chart stays
        // at two rows and 6100 is still "Rent".
        QCOMPARE(book.ensureAccount("6100", "Other title"), 0);
        QCOMPARE(book.chart->rowCount(), 2);
        QCOMPARE(book.chart->cell(0, 1), QStringLiteral("Rent"));
        QVERIFY(book.Changed);
    }
};

// The class has Q_OBJECT in a .cpp file, so the .moc include must follow it to bring in its
// meta-object code; QTest finds the private slots through that.
KESTOL_TEST(BookTest)
#include "BookTest.moc"
