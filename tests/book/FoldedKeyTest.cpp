#include "book/Text.h"

#include "support/TestRegistry.h"

#include <QHash>
#include <QSet>
#include <QTest>

// The keys that look names and account numbers up by the million fold letters one by one
// themselves: they must find alike exactly the texts whose case-folded forms are alike.
class FoldedKeyTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void alikeAsTheirFoldedForms_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("alike");
        QTest::newRow("capitals") << QStringLiteral("Acme Supply") << QStringLiteral("ACME supply") << true;
        QTest::newRow("other letters") << QStringLiteral("Acme") << QStringLiteral("Acne") << false;
        QTest::newRow("a blank more") << QStringLiteral("Acme") << QStringLiteral("Acme ") << false;
        QTest::newRow("umlaut") << QStringLiteral("Ärzte GmbH") << QStringLiteral("ärzte gmbh") << true;
        QTest::newRow("umlaut against its plain letter")
            << QStringLiteral("Ärzte") << QStringLiteral("Arzte") << false;
        // Capital dotted I has no one-letter folding and stays itself, as does the dotless i.
        QTest::newRow("Turkish dotted I") << QStringLiteral("İzmir") << QStringLiteral("izmir") << false;
        QTest::newRow("Turkish dotless i") << QStringLiteral("ılık") << QStringLiteral("ILIK") << false;
        QTest::newRow("Turkish dotted I in both") << QStringLiteral("İZMİR") << QStringLiteral("İzmİr") << true;
        // One letter for one: the sharp s is not two.
        QTest::newRow("sharp s") << QStringLiteral("Straße") << QStringLiteral("STRASSE") << false;
        QTest::newRow("capital sharp s") << QStringLiteral("STRAẞE") << QStringLiteral("straße") << true;
        QTest::newRow("Kelvin sign") << QStringLiteral("\u212Aelvin") << QStringLiteral("kelvin") << true;
        QTest::newRow("final sigma") << QStringLiteral("ΟΔΟΣ") << QStringLiteral("οδος") << true;
        QTest::newRow("beyond the first plane")
            << QString::fromUcs4(U"\U00010400x") << QString::fromUcs4(U"\U00010428X") << true;
        QTest::newRow("a lone surrogate") << QStringView(u"\xD801" "A").toString() << QStringView(u"\xD801" "a").toString() << true;
        QTest::newRow("a lone surrogate against a pair")
            << QStringView(u"\xD801" "A").toString() << QString::fromUcs4(U"\U00010400") << false;
        QTest::newRow("empty") << QString() << QStringLiteral("") << true;
    }
    void alikeAsTheirFoldedForms() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, alike);
        QCOMPARE(a.toCaseFolded() == b.toCaseFolded(), alike);
        QCOMPARE(foldedEqual(a, b), alike);
        QCOMPARE(foldedEqual(b, a), alike);
        QCOMPARE(FoldedKey(a) == FoldedKey(b), alike);
        if (alike) {
            QCOMPARE(foldedHash(a, 7), foldedHash(b, 7));
            QCOMPARE(qHash(FoldedKey(a), 7), qHash(FoldedKey(b), 7));
        }
        // The hash is the folded text's, so a table of folded texts and one of keys agree.
        QCOMPARE(foldedHash(a, 7), qHash(a.toCaseFolded(), 7));
        QSet<FoldedKey> set{FoldedKey(a)};
        QCOMPARE(set.contains(FoldedKey(b)), alike);
        set.insert(FoldedKey(b));
        QCOMPARE(set.size(), alike ? 1 : 2);
    }

    // A key of a text's first letters alone: a remembered name keyed inside its entry.
    void aKeyOfTheFirstLetters() {
        const QString entry = QStringLiteral("Ärzte\t6100");
        QCOMPARE(FoldedKey(entry, 5).view(), QStringView(u"Ärzte"));
        QVERIFY(FoldedKey(entry, 5) == FoldedKey(QStringLiteral("ÄRZTE")));
        QVERIFY(!(FoldedKey(entry, 4) == FoldedKey(QStringLiteral("ÄRZTE"))));
        QHash<FoldedKey, int> at;
        at.insert(FoldedKey(entry, 5), 1);
        QCOMPARE(at.value(FoldedKey(QStringLiteral("ärzte")), -1), 1);
        // Past the end, or none given, the whole text is the key.
        QCOMPARE(FoldedKey(entry, 99).view(), QStringView(entry));
        QCOMPARE(FoldedKey(entry).view(), QStringView(entry));
        // The key holds its text: the text it came from may change afterwards.
        QString name = QStringLiteral("Acme");
        const FoldedKey key(name);
        name[0] = u'X';
        QCOMPARE(key.view(), QStringView(u"Acme"));
    }
};

KESTOL_TEST(FoldedKeyTest)
#include "FoldedKeyTest.moc"
