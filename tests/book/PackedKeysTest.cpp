#include "book/PackedKeys.h"
#include "book/Text.h"
#include "support/TestRegistry.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <numeric>

namespace {
using packedkeys::Packed;
using packedkeys::TextKey;

// The pieces of a text's key, from the start until the piece that ends it, each with the
// fewest bytes per unit that hold it: what the sort compares, piece after piece, for two
// texts that agree so far.
struct Pieces {
    std::vector<std::array<quint64, packedkeys::TextWords>> words;
};
Pieces pieces(const QString& text, int unitBytes, int words) {
    Pieces p;
    for (qsizetype offset = 0;; offset += 8 * words / unitBytes) {
        const std::optional<TextKey> key = packedkeys::textKey(text, offset, unitBytes, words, true);
        if (!key) return {};
        p.words.push_back(key->words);
        if (key->whole) return p;
    }
}

int sign(int v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}
} // namespace

class PackedKeysTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every character, of the basic plane and of the next where the scripts with letter
    // case beyond it lie, orders by its key as the program's text order orders it: sorted
    // by their keys, each character compares with the next as the keys do.
    void charactersOrderAsTextsCompare() {
        QStringList texts;
        for (char32_t c = 1; c < 0x20000; ++c)
            if (!QChar::isSurrogate(c)) texts.append(QString::fromUcs4(&c, 1));
        std::vector<std::pair<std::array<quint64, packedkeys::TextWords>, qsizetype>> keyed;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const std::optional<TextKey> key = packedkeys::textKey(texts.at(i), 0, 4, 1, true);
            QVERIFY(key && key->whole);
            keyed.push_back({key->words, i});
        }
        std::sort(keyed.begin(), keyed.end());
        for (std::size_t i = 1; i < keyed.size(); ++i) {
            const QString& a = texts.at(keyed[i - 1].second);
            const QString& b = texts.at(keyed[i].second);
            const int byKeys = keyed[i - 1].first < keyed[i].first ? -1 : 0;
            if (sign(textCompare(a, b)) != byKeys)
                QFAIL(qPrintable(QStringLiteral("U+%1 and U+%2")
                                     .arg(a.toUcs4().front(), 4, 16, QLatin1Char('0'))
                                     .arg(b.toUcs4().front(), 4, 16, QLatin1Char('0'))));
        }
    }

    // Two texts order by their pieces as the program's text order orders them, however
    // far along they first differ, at each width a piece may take.
    void piecesOrderAsTextsCompare_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order"); // -1: a first, 0: equal, 1: b first
        QTest::newRow("empty before a letter") << ""
                                               << "a" << -1;
        QTest::newRow("letter case folded") << "Rent"
                                            << "rENT" << 0;
        QTest::newRow("a text before a longer one it begins") << "Rent"
                                                              << "Rent 2" << -1;
        QTest::newRow("fifteen letters and sixteen") << "abcdefghijklmno"
                                                     << "abcdefghijklmnop" << -1;
        QTest::newRow("sixteen letters and seventeen") << "abcdefghijklmnop"
                                                       << "abcdefghijklmnopq" << -1;
        QTest::newRow("equal past a piece") << "Customer account 0001"
                                            << "CUSTOMER ACCOUNT 0001" << 0;
        QTest::newRow("differ past two pieces") << "Customer account payable, 2024 Q1"
                                                << "Customer account payable, 2024 Q2" << -1;
        QTest::newRow("a blank before a letter") << "Customer account"
                                                 << "Customer-account" << -1;
        QTest::newRow("underscore after a folded capital") << "_"
                                                           << "Z" << -1;
        QTest::newRow("a NUL ends nothing") << QString("a") << QStringView(u"a\u0000", 2).toString() << -1;
        QTest::newRow("a NUL before a letter") << QStringView(u"a\u0000b", 3).toString() << "ab" << -1;
        QTest::newRow("umlaut folded") << "Äpfel"
                                       << "äPFEL" << 0;
        QTest::newRow("umlaut after the letter") << "Apfel"
                                                 << "Äpfel" << -1;
        QTest::newRow("y with diaeresis and its capital") << "ÿ"
                                                          << "Ÿ" << 0;
        QTest::newRow("sharp s is no double s") << "strasse"
                                                << "straße" << -1;
        QTest::newRow("final sigma folded") << "ΟΔΟΣ"
                                            << "οδος" << 0;
        QTest::newRow("sigma folded") << "ΟΔΟΣ"
                                      << "οδοσ" << 0;
        QTest::newRow("Cyrillic folded") << "Москва"
                                         << "МОСКВА" << 0;
        QTest::newRow("CJK") << "東京"
                             << "大阪" << 1;
        QTest::newRow("a supplementary letter folded") << "𐐀x"
                                                       << "𐐨X" << 0;
        // Compared unit by unit, a character beyond the basic plane begins with a unit below
        // the plane's last ones.
        QTest::newRow("an emoji before the basic plane's last") << "\uFFFD"
                                                                << "😀" << 1;
        QTest::newRow("the basic plane's last unit") << "\uFFFF"
                                                     << "\uFFFE" << 1;
        QTest::newRow("long shared beginning, then a wide letter") << "Customer account payable ÿ"
                                                                   << "Customer account payable z" << 1;
    }
    void piecesOrderAsTextsCompare() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        // The rule itself, so the table says what the sorts must follow.
        QCOMPARE(sign(textCompare(a, b)), order);
        for (int words = 1; words <= packedkeys::TextWords; ++words) {
            for (int unitBytes : {1, 2, 4}) {
                const Pieces pa = pieces(a, unitBytes, words);
                const Pieces pb = pieces(b, unitBytes, words);
                // A width that does not hold a text's units gives no pieces; the sort then
                // takes a wider one for every text of the run.
                if (pa.words.empty() || pb.words.empty()) continue;
                const int byPieces = pa.words < pb.words ? -1 : pb.words < pa.words ? 1 : 0;
                QCOMPARE(byPieces, order);
            }
            QVERIFY(!pieces(a, 4, words).words.empty() && !pieces(b, 4, words).words.empty());
        }
    }

    // The radix sort orders as a stable sort by the words does: keys that tie keep their
    // order, whichever bytes differ.
    void radixSortIsStable_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("distinct"); // keys to draw from, 0 for each its own
        QTest::newRow("a few keys") << 40 << 5;
        QTest::newRow("many ties") << 5000 << 7;
        QTest::newRow("all bytes differ") << 5000 << 0;
        QTest::newRow("all keys equal") << 500 << 1;
        // More keys than are sorted whole: shared out by their leading byte first, and
        // the shares that are still too many shared out again.
        QTest::newRow("many keys, many ties") << 200000 << 7;
        QTest::newRow("many keys, some ties") << 200000 << 5000;
        QTest::newRow("many keys, all bytes differ") << 200000 << 0;
    }
    void radixSortIsStable() {
        QFETCH(int, count);
        QFETCH(int, distinct);
        QRandomGenerator rng(87);
        // Keys that differ in a few bytes anywhere in their words.
        std::vector<std::array<quint64, 3>> drawn(std::size_t(distinct), std::array<quint64, 3>{});
        for (auto& words : drawn)
            for (int b = 0; b < 3; ++b)
                words[std::size_t(rng.bounded(3))] |= quint64(rng.bounded(256)) << (8 * rng.bounded(8));
        std::vector<Packed<3>> keys(std::size_t(count), Packed<3>{});
        for (int i = 0; i < count; ++i) {
            Packed<3>& k = keys[std::size_t(i)];
            if (distinct)
                k.words = drawn[std::size_t(rng.bounded(distinct))];
            else
                for (quint64& w : k.words)
                    w = rng.generate64();
            k.item = quint32(i);
        }
        std::vector<Packed<3>> expected = keys;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Packed<3>& a, const Packed<3>& b) { return a.words < b.words; });
        packedkeys::radixSort(std::span<Packed<3>>(keys));
        for (std::size_t i = 0; i < keys.size(); ++i) {
            QCOMPARE(keys[i].words, expected[i].words);
            QCOMPARE(keys[i].item, expected[i].item);
        }
    }
};

KESTOL_TEST(PackedKeysTest)
#include "PackedKeysTest.moc"
