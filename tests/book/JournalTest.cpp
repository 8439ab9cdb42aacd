#include "book/Journal.h"
#include "book/DateText.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {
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
} // namespace

class JournalTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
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
        l.folioDate = journal == u"Sales" ? QStringLiteral("3/1/2026") : QString();
        j.appendLine(l);
        QCOMPARE(j.rowCount(), 1);
        QCOMPARE(j.cell(0, Journal::Seconds), secondsKey(QDate(2026, 3, 5)));
        QCOMPARE(j.line(0), l);
    }

    void sortKeepsUndatedRowsLast_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("refs");
        QTest::newRow("date") << int(SortKey::Date) << QStringList{"3", "1", "2", "u1", "u2"};
        QTest::newRow("account") << int(SortKey::Account) << QStringList{"1", "2", "3", "u1", "u2"};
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
        QCOMPARE(j.sortLines(SortKey(key)).size(), 3);
    }

    void findsAndIndexesNames() {
        Journal retail("Retail");
        retail.appendLine(
            line(QDate(2026, 1, 1), "T-shirt-2-5.00", "1", "4000", {}, Money::fromCents(1000), "Cash"));
        retail.appendLine(
            line(QDate(2026, 1, 2), "Deposit", "2", "1010", Money::fromCents(1000), {}, "Cash"));
        QCOMPARE(retail.find(0, "t-shirt", "Description"), 0);
        QCOMPARE(retail.find(1, "t-shirt", "Description"), -1);
        QCOMPARE(retail.find(0, "2", "Reference"), 1);
        QCOMPARE(retail.names(), (QList<NameEntry>{{"T-shirt", "4000"}}));
    }
};

KESTOL_TEST(JournalTest)
#include "JournalTest.moc"
