/*
 * Feeds account texts to accountClass, accountRefusal and classedAccount and compares the class
 * digit and the refusal sentence character for character. Each data row carries the text, the
 * class expected, whether a bank row asks, and the refusal, and accountNumbers runs once for each.
 * No Book is built, so the text and the bank flag are all the input there is.
 */
#include "book/AccountClass.h"
#include "support/TestRegistry.h"

#include <QTest>

// The one rule of what an account number is, which the chart, the entry windows, the
// settings and the import share: a class digit first, then any text a journal row keeps.
class AccountNumberTest : public QObject {
    Q_OBJECT
  private slots:
    void accountNumbers_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("cls");
        QTest::addColumn<bool>("bankRow");
        QTest::addColumn<QString>("refusal"); // empty: an account number
        const auto noClass = [](const QString& a) {
            return QStringLiteral("the account \"") + a +
                   QStringLiteral("\" is no account number of class 1 to 9");
        };
        const auto control = [](const QString& a) {
            return QStringLiteral("the account \"") + a +
                   QStringLiteral("\" holds a tab, a line break or another control character");
        };
        QTest::newRow("digits") << "6100" << 6 << false << "";
        QTest::newRow("a letter after") << "6100A" << 6 << false << "";
        QTest::newRow("a decimal point") << "1010.1" << 1 << false << "";
        QTest::newRow("a hyphen") << "4000-01" << 4 << false << "";
        QTest::newRow("a blank inside") << "61 00" << 6 << false << "";
        QTest::newRow("a class, then a word") << "6Misc" << 6 << false << "";
        QTest::newRow("one digit") << "9" << 9 << false << "";
        QTest::newRow("a bank row's other side") << "1010.1" << 1 << true << "";
        QTest::newRow("empty") << "" << 0 << false << noClass("");
        QTest::newRow("leading zero") << "0500" << 0 << false << noClass("0500");
        QTest::newRow("a letter first") << "A100" << 0 << false << noClass("A100");
        QTest::newRow("a blank first") << " 6100" << 0 << false << noClass(" 6100");
        QTest::newRow("a sign first") << "-6100" << 0 << false << noClass("-6100");
        QTest::newRow("a digit of another script")
            << QString::fromUtf8("\u0666100") << 0 << false << noClass(QString::fromUtf8("\u0666100"));
        // The class stays 6 although the text is refused: the class comes from the first
        // character, and a control character later on shows only in the refusal. A caller that
        // looks at accountClass alone would miss it.
        QTest::newRow("a tab") << "61\t00" << 6 << false << control("61\t00");
        QTest::newRow("a line break") << "6100\n" << 6 << false << control("6100\n");
        QTest::newRow("a carriage return") << "6100\r" << 6 << false << control("6100\r");
        QTest::newRow("another control character") << "6100\x01" << 6 << false << control("6100\x01");
        QTest::newRow("a Unicode line separator")
            << QString::fromUtf8("6100\u2028") << 6 << false << control(QString::fromUtf8("6100\u2028"));
        QTest::newRow("the bank on a bank row")
            << "101" << 1 << true
            << "the account \"101\" is the bank account itself, which a bank row cannot name";
        QTest::newRow("the bank elsewhere") << "101" << 1 << false << "";
    }
    void accountNumbers() {
        QFETCH(QString, account);
        QFETCH(int, cls);
        QFETCH(bool, bankRow);
        QFETCH(QString, refusal);
        QCOMPARE(accountClass(account), cls);
        QCOMPARE(accountRefusal(account, bankRow), refusal);
        // classedAccount is not told about bank rows: it accepts 101, which accountRefusal turns
        // down on a bank row. The two agree only where bankRow is false.
        if (!bankRow) QCOMPARE(classedAccount(account), refusal.isEmpty());
    }
};

KESTOL_TEST(AccountNumberTest)
#include "AccountNumberTest.moc"
