/*
 * Checks how row colours, the company record and help addresses are turned into text and back, and
 * which malformed texts are repaired, cut or refused. Apart from the check of the topic table,
 * each test is a pair: QTest calls the slot ending in _data to fill a table, then runs its partner
 * once for each row. QFETCH finds values by column name, so names and types must agree in both
 * halves of a pair. The class has no fields, so no test depends on another having run.
 */
#include "book/CompanyRecord.h"
#include "book/HelpPages.h"
#include "book/RowColours.h"
#include "support/TestRegistry.h"

#include <QTest>

// QTest stores column values by their Qt metatype. These declarations stand at global scope and
// ahead of the class, because the templates that look them up are used inside it.
Q_DECLARE_METATYPE(RowColour)
Q_DECLARE_METATYPE(CompanyFields)

namespace {
// Gives each class a colour whose parts identify it, so a shifted class or a swapped part shows in
// the text. With base 1 the first class is 1,0,255 and the ninth 9,8,247, the texts
// savedArray_data expects. A base above 247 would push the first part past 255.
ClassColours everyClass(int base) {
    ClassColours colours;
    for (int n = 0; n < RowColourClasses; ++n)
        colours.at(n) = {base + n, n, 255 - n};
    return colours;
}
} // namespace

// The values behind the preferences, the company information and the help window.
class PreferenceValuesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Reading has no failure result: whatever the text, a colour comes back, and each part is
    // repaired by itself. In "12.9,abc,7" the fraction is cut rather than rounded to 13, the
    // letters give 0, and the 7 after them is still read.
    void colourTextsRead_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<RowColour>("colour");
        QTest::newRow("three parts") << "204,204,153" << RowColour{204, 204, 153};
        QTest::newRow("two parts: blue 0") << "10,20" << RowColour{10, 20, 0};
        QTest::newRow("fraction cut, letters 0") << "12.9,abc,7" << RowColour{12, 0, 7};
        QTest::newRow("leading zeros") << "012,5,7" << RowColour{12, 5, 7};
        QTest::newRow("empty: black") << "" << RowColour{0, 0, 0};
        QTest::newRow("parts past 255 or below 0 held to the range")
            << "300,-5,255" << RowColour{255, 0, 255};
        QTest::newRow("a fourth part is not read") << "1,2,3,4" << RowColour{1, 2, 3};
    }
    void colourTextsRead() {
        QFETCH(QString, text);
        QFETCH(RowColour, colour);
        QCOMPARE(readRowColour(text), colour);
    }

    void colourTextsWritten_data() {
        QTest::addColumn<RowColour>("colour");
        QTest::addColumn<QString>("text");
        QTest::newRow("ends of the range") << RowColour{5, 0, 255} << "5,0,255";
        QTest::newRow("a default") << RowColour{204, 204, 153} << "204,204,153";
        // Writing works from the numbers and not from the text once read, so the leading zero of
        // "012" does not survive a round trip.
        QTest::newRow("read back plain") << readRowColour(u"012,5,7") << "12,5,7";
    }
    void colourTextsWritten() {
        QFETCH(RowColour, colour);
        QFETCH(QString, text);
        QCOMPARE(rowColourText(colour), text);
    }

    void startingColours_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("coloursOn");
        QTest::addColumn<RowColour>("class1");
        QTest::addColumn<RowColour>("class9");
        // Element 0 is the switch and elements 1 to 9 are the classes, so class 1 comes from
        // element 1 but sits at index 0 of ClassColours. Only the first and last classes get a
        // text here, since those two are compared.
        const QStringList nine{"", "10,20", "", "", "", "", "", "", "", "12.9,abc,40"};
        QStringList on = nine;
        on[0] = QStringLiteral("colorsOn");
        QStringList off = nine;
        off[0] = QStringLiteral("colorsOff");
        QStringList shouting = nine;
        shouting[0] = QStringLiteral("COLORSON");
        // A list holding one null string, which is not the same as an empty list: element 0 exists
        // but says nothing about colours.
        QTest::newRow("no preferences file")
            << QStringList{QString()} << false << RowColour{204, 204, 153} << RowColour{225, 225, 225};
        QTest::newRow("on") << on << true << RowColour{10, 20, 0} << RowColour{12, 0, 40};
        QTest::newRow("COLORSON reads as on")
            << shouting << true << RowColour{10, 20, 0} << RowColour{12, 0, 40};
        QTest::newRow("off: the defaults")
            << off << false << RowColour{204, 204, 153} << RowColour{225, 225, 225};
        // The switch alone is not enough. With the array too short for nine classes the colours
        // count as off, and even the readable "1,2,3" of class 1 is ignored.
        QTest::newRow("on but two elements: the defaults")
            << QStringList{"colorsOn", "1,2,3"} << false << RowColour{204, 204, 153}
            << RowColour{225, 225, 225};
    }
    void startingColours() {
        QFETCH(QStringList, stored);
        QFETCH(bool, coloursOn);
        QFETCH(RowColour, class1);
        QFETCH(RowColour, class9);
        QCOMPARE(storedColoursOn(stored), coloursOn);
        const ClassColours colours = startingRowColours(stored);
        QCOMPARE(colours.at(0), class1);
        QCOMPARE(colours.at(8), class9);
    }

    void savedArray_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QStringList>("after");
        const QStringList pickedTexts{"1,0,255", "2,1,254", "3,2,253", "4,3,252", "5,4,251",
                                      "6,5,250", "7,6,249", "8,7,248", "9,8,247"};
        // Switching on writes element 0, the nine colour texts and an empty eleventh element,
        // whatever the size before. The next row starts from ten elements and must also end with
        // eleven.
        QTest::newRow("on from one element: eleven, the last empty")
            << QStringList{QString()} << true
            << QStringList{"colorsOn"} + pickedTexts + QStringList{QString()};
        QTest::newRow("on from ten read from the file")
            << QStringList{"colorsOff", "a", "b", "c", "d", "e", "f", "g", "h", "i"} << true
            << QStringList{"colorsOn"} + pickedTexts + QStringList{QString()};
        QTest::newRow("on again keeps eleven")
            << QStringList{"colorsOn"} + pickedTexts + QStringList{QString()} << true
            << QStringList{"colorsOn"} + pickedTexts + QStringList{QString()};
        QTest::newRow("off from one element: element 0 only")
            << QStringList{QString()} << false << QStringList{"colorsOff"};
        // When switching off, the colours passed in must not be written: everyClass(1) would give
        // 1,0,255 for class 1, but the stored 1,1,1 has to stay so that switching on later can
        // find it.
        QTest::newRow("off keeps the stored colours and the size")
            << QStringList{"colorsOn", "1,1,1", "2,2,2", "3,3,3", "4,4,4", "5,5,5",
                           "6,6,6",    "7,7,7", "8,8,8", "9,9,9", ""}
            << false << QStringList{"colorsOff", "1,1,1", "2,2,2", "3,3,3", "4,4,4", "5,5,5",
                                    "6,6,6",     "7,7,7", "8,8,8", "9,9,9", ""};
    }
    void savedArray() {
        QFETCH(QStringList, before);
        QFETCH(bool, on);
        QFETCH(QStringList, after);
        QCOMPARE(savedRowColours(before, on, everyClass(1)), after);
    }

    void companyRecordSplit_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<CompanyFields>("fields");
        QTest::newRow("empty record") << "" << CompanyFields{};
        QTest::newRow("one field") << "Acme Tools" << CompanyFields{"Acme Tools", "", "", "", "", ""};
        // Fields are taken by position, and those after the sixth are ignored. A record with too
        // few TABs leaves the remaining fields empty, as the row above shows.
        QTest::newRow("eight fields: six read")
            << "a\tb\tc\td\te\tf\tg\th" << CompanyFields{"a", "b", "c", "d", "e", "f"};
        QTest::newRow("blanks kept") << "  Acme  \t\t\t\t\t" << CompanyFields{"  Acme  ", "", "", "", "", ""};
    }
    void companyRecordSplit() {
        QFETCH(QString, record);
        QFETCH(CompanyFields, fields);
        QCOMPARE(splitCompanyRecord(record), fields);
    }

    void companyRecordJoin_data() {
        QTest::addColumn<CompanyFields>("fields");
        QTest::addColumn<QString>("record");
        QTest::newRow("all empty: five TABs") << CompanyFields{} << "\t\t\t\t\t";
        QTest::newRow("one field") << CompanyFields{"Acme Tools", "", "", "", "", ""}
                                   << "Acme Tools\t\t\t\t\t";
        QTest::newRow("eight fields read, six written")
            << splitCompanyRecord(QStringLiteral("a\tb\tc\td\te\tf\tg\th")) << "a\tb\tc\td\te\tf";
        // A TAB left inside a field would move every later field one place on the next split. Each
        // separator character becomes one blank, so the pair \r\n leaves two blanks between Main
        // and St.
        QTest::newRow("separators inside a field become blanks")
            << CompanyFields{"Acme\tTools", "1 Main\r\nSt", "", "", "", ""}
            << "Acme Tools\t1 Main  St\t\t\t\t";
    }
    void companyRecordJoin() {
        QFETCH(CompanyFields, fields);
        QFETCH(QString, record);
        QCOMPARE(joinCompanyRecord(fields), record);
    }

    void helpAddresses_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("address");
        const QString base = QStringLiteral("https://help.example/kestol/");
        QTest::newRow("subtopic") << "  Account Chart" << base + "Account%20Chart.html";
        // The two leading blanks mark a subtopic row and do not reach the address. Two rows do not
        // lead to a page of their own name: Other Income and Other Expenses share the page Other
        // Items.
        QTest::newRow("other income") << "  Other Income" << base + "Other%20Items.html";
        QTest::newRow("other expenses") << "  Other Expenses" << base + "Other%20Items.html";
        QTest::newRow("topic row with an ampersand")
            << "Invoices & Receivables" << base + "Invoices%20%26%20Receivables.html";
        QTest::newRow("topic row") << "Personalizing Kestol" << base + "Personalizing%20Kestol.html";
        QTest::newRow("price list under either topic") << "  Price List" << base + "Price%20List.html";
    }
    void helpAddresses() {
        QFETCH(QString, row);
        QFETCH(QString, address);
        QCOMPARE(
            helpPageAddress(QStringLiteral("https://help.example/kestol/"), row).toString(QUrl::FullyEncoded),
            address);
    }

    void helpBases_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https folder") << "https://help.example/kestol/" << true;
        QTest::newRow("http refused") << "http://help.example/kestol/" << false;
        QTest::newRow("no closing slash") << "https://help.example/kestol" << false;
        QTest::newRow("a file address") << "file:///usr/share/help/" << false;
        QTest::newRow("relative") << "help/" << false;
        QTest::newRow("empty") << "" << false;
    }
    void helpBases() {
        QFETCH(QString, base);
        QFETCH(bool, accepted);
        QCOMPARE(isHelpBase(base), accepted);
        // Building an address applies the same rule as isHelpBase, so a refused base yields an
        // invalid QUrl and not a half-built address.
        QCOMPARE(helpPageAddress(base, QStringLiteral("  Sorting")).isValid(), accepted);
    }

    void helpFolder_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("inside");
        QTest::newRow("a page of the folder") << "https://help.example/kestol/Sorting.html" << true;
        QTest::newRow("a page below it") << "https://help.example/kestol/img/a.html" << true;
        // As plain text this address begins with the folder's address, so comparing prefixes is
        // not enough. The ".." has to be resolved first, which gives /other/a.html, outside the
        // folder.
        QTest::newRow("climbing out") << "https://help.example/kestol/../other/a.html" << false;
        QTest::newRow("another folder") << "https://help.example/other/a.html" << false;
        QTest::newRow("another host") << "https://evil.example/kestol/a.html" << false;
        QTest::newRow("plain http") << "http://help.example/kestol/a.html" << false;
        QTest::newRow("mail") << "mailto:help@help.example" << false;
    }
    void helpFolder() {
        QFETCH(QString, address);
        QFETCH(bool, inside);
        QCOMPARE(isInHelpFolder(QUrl(address), QStringLiteral("https://help.example/kestol/")), inside);
    }

    void helpTopicTable() {
        const QList<HelpTopic>& topics = helpTopics();
        QCOMPARE(topics.size(), 10);
        QList<int> counts;
        for (const HelpTopic& t : topics)
            counts.append(int(t.subtopics.size()));
        // The subtopic counts are compared in topic order, so moving a subtopic to another topic
        // fails here even though the total stays the same.
        QCOMPARE(counts, (QList<int>{2, 11, 9, 3, 6, 5, 2, 6, 3, 9}));
        QCOMPARE(helpTopicIndex(QStringLiteral("creating accounts")), 1);
        // Only topic rows have an index, counted from 0. A subtopic row, with its leading blanks,
        // gives -1, so callers must test for that before using the result.
        QCOMPARE(helpTopicIndex(QStringLiteral("  Account Chart")), -1);
        QCOMPARE(helpInstructions(), QStringLiteral("*  Click triangles to view subtopics.\n\n"
                                                    "*  Click subtopics to learn more about them.\n\n"));
    }
};

// The class with Q_OBJECT is declared in a source file, so the moc output has to be included after
// it, at the end.
KESTOL_TEST(PreferenceValuesTest)
#include "PreferenceValuesTest.moc"
