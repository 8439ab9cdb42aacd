/*
 * Feeds hand-made byte strings through TextFileReader and compares what comes back with the
 * expected lines, line ends, counts and errors. The bytes go to disk through writeBytes, readAll
 * drains a reader over that file into a ReadBack, and the slots compare its members. The decoding
 * and NUL cases are repeated with several block sizes, so a result that depends on where a block
 * ends shows up as a failure. The size limit and the refusals are checked on a reader directly,
 * since they concern open() and not the lines. The last slots check the wording of sizes and of
 * the Windows-1252 notice, and need no file.
 */
#include "app/TextFile.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The file is closed, and its buffer flushed, when f goes out of scope, so a reader opened on the
// returned path sees all the bytes. An empty path means that the write failed. The name is fixed:
// a second call with the same folder replaces the first file.
QString writeBytes(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("file.txt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return QString();
    return path;
}

// What one reading gave. lines and ends run in parallel: ends[i] is what closed lines[i]. Line
// numbers count from 1, so 0 means that there is no such line. If the file could not be opened,
// only error is set.
struct ReadBack {
    QStringList lines;
    QList<TextFileReader::LineEnd> ends;
    int windows1252Lines = 0;
    int firstWindows1252Line = 0;
    QString error;
    int nulLine = 0;
    qint64 largestRead = 0;
};

// The default limit of 1 GB keeps the size check out of the way of tests that are about something
// else.
ReadBack readAll(const QString& path, qint64 block, qint64 limit = qint64(1) << 30) {
    ReadBack back;
    TextFileReader file(path, limit, block);
    if (!file.open()) {
        back.error = file.error();
        return back;
    }
    QString line;
    TextFileReader::LineEnd end = TextFileReader::LineEnd::None;
    // The loop stops in the same way at the end of the file and at an error, so error and the
    // counts are read after it, when they cover the whole reading.
    while (file.readLine(line, &end)) {
        back.lines.append(line);
        back.ends.append(end);
    }
    back.windows1252Lines = file.windows1252Lines();
    back.firstWindows1252Line = file.firstWindows1252Line();
    back.error = file.error();
    back.nulLine = file.nulLine();
    back.largestRead = file.largestRead();
    return back;
}

using End = TextFileReader::LineEnd;
} // namespace

class TextFileReaderTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every block size gives the same lines: a line, a CR LF, a UTF-8 sequence or the
    // byte-order mark may run over the end of a block. Each line is UTF-8 where it is
    // UTF-8 text, else Windows-1252, and the reader counts those and names the first.
    void linesAreTheSameWhateverTheBlock_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<End>>("ends");
        QTest::addColumn<int>("windows1252Lines");
        QTest::addColumn<int>("firstWindows1252Line");
        QTest::newRow("LF, CR LF and CR")
            << QByteArray("one\ntwo\r\nthree\rfour") << QStringList{"one", "two", "three", "four"}
            << QList<End>{End::Lf, End::CrLf, End::Cr, End::None} << 0 << 0;
        // The second CR LF closes an empty line in the middle, which is kept; the last one closes
        // "two" and opens nothing.
        QTest::newRow("a final line end makes no empty line")
            << QByteArray("one\r\n\r\ntwo\r\n") << QStringList{"one", "", "two"}
            << QList<End>{End::CrLf, End::CrLf, End::CrLf} << 0 << 0;
        // The final CR is also the file's last byte, so it has to be settled as Cr with no
        // following byte to look at.
        QTest::newRow("CR then LF are one end, LF then CR two")
            << QByteArray("a\r\nb\n\rc\r") << QStringList{"a", "b", "", "c"}
            << QList<End>{End::CrLf, End::Lf, End::Cr, End::Cr} << 0 << 0;
        // The literal is split after \xBF because C, a and f are hex digits, and the escape would
        // otherwise swallow them.
        QTest::newRow("UTF-8 with its byte-order mark")
            << QByteArray("\xEF\xBB\xBF"
                          "Caf\xC3\xA9\t\xE2\x80\x9CLe Bon\xE2\x80\x9D \xE2\x80\x94 d\xC3\xA9p\xC3\xB4t\n"
                          "\xF0\x9F\x92\xB0\n")
            << QStringList{QStringLiteral("Café\t“Le Bon” — dépôt"), QStringLiteral("💰")}
            << QList<End>{End::Lf, End::Lf} << 0 << 0;
        // The second line tells Windows-1252 from Latin-1, where 0x80 to 0x9F are control
        // characters. Windows-1252 has no character for 0x81, which is expected to come through as
        // U+0081.
        QTest::newRow("Windows-1252")
            << QByteArray("Caf\xE9 \x93Le Bon\x94 \x97 d\xE9p\xF4t\r\n\x80\x85\x8A\x9F\x81")
            << QStringList{QStringLiteral("Café “Le Bon” — dépôt"), QStringLiteral("€…ŠŸ\u0081")}
            << QList<End>{End::CrLf, End::None} << 2 << 1;
        // One wrong byte makes its own line Windows-1252, and no other: the letters of the
        // lines before and after it stay as written.
        QTest::newRow("UTF-8 but for one byte")
            << QByteArray("\xC3\xA9\n\xE9\n\xC3\xA9")
            << QStringList{QStringLiteral("é"), QStringLiteral("é"), QStringLiteral("é")}
            << QList<End>{End::Lf, End::Lf, End::None} << 1 << 2;
        QTest::newRow("stray bytes among UTF-8 lines")
            << QByteArray("Caf\xC3\xA9\r\nplain\r\n\x93Le Bon\x94\r\nd\xC3\xA9p\xC3\xB4t\r\nd\xE9p\xF4t\r\n")
            << QStringList{QStringLiteral("Café"), "plain", QStringLiteral("“Le Bon”"),
                           QStringLiteral("dépôt"), QStringLiteral("dépôt")}
            << QList<End>{End::CrLf, End::CrLf, End::CrLf, End::CrLf, End::CrLf} << 2 << 3;
        // A sequence is UTF-8 only whole inside its line.
        QTest::newRow("a sequence cut by a line end")
            << QByteArray("\xC3\n\xA9") << QStringList{QStringLiteral("Ã"), QStringLiteral("©")}
            << QList<End>{End::Lf, End::None} << 2 << 1;
        // 0xE2 0x80 lacks its third byte, so each byte is read as a character of its own: "â" and
        // "€".
        QTest::newRow("a sequence cut off at the end")
            << QByteArray("ok\n\xE2\x80") << QStringList{"ok", QStringLiteral("â€")}
            << QList<End>{End::Lf, End::None} << 1 << 2;
        // Decoded loosely, these two bytes would give "/", which UTF-8 allows only as the single
        // byte 0x2F.
        QTest::newRow("an overlong form is no UTF-8")
            << QByteArray("\xC0\xAF") << QStringList{QStringLiteral("À¯")} << QList<End>{End::None} << 1 << 1;
        // The three bytes would encode U+D800, half of a surrogate pair.
        QTest::newRow("a surrogate is no UTF-8")
            << QByteArray("\xED\xA0\x80") << QStringList{QStringLiteral("í\u00A0€")} << QList<End>{End::None}
            << 1 << 1;
        // The mark is dropped before the line is judged; kept as Windows-1252 text it would read
        // "ï»¿" in front of "été".
        QTest::newRow("the byte-order mark of a Windows-1252 file is no text")
            << QByteArray("\xEF\xBB\xBF\xE9t\xE9") << QStringList{QStringLiteral("été")}
            << QList<End>{End::None} << 1 << 1;
        // An empty file has no line at all, not one empty line.
        QTest::newRow("empty") << QByteArray() << QStringList{} << QList<End>{} << 0 << 0;
    }
    void linesAreTheSameWhateverTheBlock() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(QList<End>, ends);
        QFETCH(int, windows1252Lines);
        QFETCH(int, firstWindows1252Line);
        QTemporaryDir dir;
        const QString path = writeBytes(dir, bytes);
        // A block of 1 parts every CR from its LF and every byte of a sequence from the next; 2, 3
        // and 5 move the cut to other places.
        for (const qint64 block :
             {qint64(1), qint64(2), qint64(3), qint64(5), TextFileReader::DefaultBlock}) {
            const ReadBack back = readAll(path, block);
            QCOMPARE(back.error, QString());
            QCOMPARE(back.lines, lines);
            QCOMPARE(back.ends, ends);
            QCOMPARE(back.windows1252Lines, windows1252Lines);
            QCOMPARE(back.firstWindows1252Line, firstWindows1252Line);
            // The file is read a block at a time, never more.
            QVERIFY(back.largestRead <= block);
        }
    }

    void aLineLongerThanABlockIsGathered() {
        QTemporaryDir dir;
        const QByteArray longLine(10000, 'x');
        // 10000 bytes are 156 blocks of 64 and 16 bytes more, so the first line has to be put
        // together from 157 reads.
        const ReadBack back = readAll(writeBytes(dir, longLine + "\r\nshort\r\n" + longLine), 64);
        QCOMPARE(back.lines,
                 (QStringList{QString::fromLatin1(longLine), "short", QString::fromLatin1(longLine)}));
        QCOMPARE(back.largestRead, qint64(64));
    }

    void aNulByteStopsTheReadingAtItsLine_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        // The lengths are given because QByteArray would otherwise end the literal at its first
        // NUL. Here they are 5 bytes for the first line, 6 for the second with its NUL, and 6 for
        // the third: 17.
        QTest::newRow("in the middle of a line") << QByteArray("one\r\ntw\0o\r\nthree\n", 17) << 2;
        QTest::newRow("alone on the first line") << QByteArray("\0\nmore", 6) << 1;
        QTest::newRow("at the end of a last line without an end") << QByteArray("a\nb\nc\0", 6) << 3;
    }
    void aNulByteStopsTheReadingAtItsLine() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QTemporaryDir dir;
        const QString path = writeBytes(dir, bytes);
        for (const qint64 block : {qint64(1), qint64(4), TextFileReader::DefaultBlock}) {
            const ReadBack back = readAll(path, block);
            QCOMPARE(back.nulLine, line);
            QCOMPARE(back.lines.size(), line - 1);
            QCOMPARE(
                back.error,
                QStringLiteral("Line %1: it holds a NUL byte, which a text file does not hold.").arg(line));
        }
    }

    void aFileOverTheLimitIsRefusedBeforeItIsRead_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("error");
        // The limit itself is still allowed. An empty error in a row stands for a file that must
        // open.
        QTest::newRow("at the limit") << 100 << qint64(100) << QString();
        QTest::newRow("a byte over")
            << 101 << qint64(100)
            << QStringLiteral("It holds 101 bytes, more than the 100 bytes an import may read.");
        // 1.5 MB over 1 MB, as the notice counts them (1024 bytes to a KB).
        QTest::newRow("megabytes") << 1572864 << (qint64(1) << 20)
                                   << QStringLiteral(
                                          "It holds 1.5 MB, more than the 1 MB an import may read.");
        // A byte over a limit of megabytes is told in bytes: "1 MB, more than the 1 MB"
        // would say nothing.
        QTest::newRow("a megabyte and a byte")
            << (1 << 20) + 1 << (qint64(1) << 20)
            << QStringLiteral("It holds 1,048,577 bytes, more than the 1 MB an import may read.");
    }
    void aFileOverTheLimitIsRefusedBeforeItIsRead() {
        QFETCH(int, size);
        QFETCH(qint64, limit);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString path = writeBytes(dir, QByteArray(size, 'a'));
        TextFileReader file(path, limit, 16);
        QCOMPARE(file.open(), error.isEmpty());
        QCOMPARE(file.error(), error);
        QCOMPARE(file.tooLarge(), !error.isEmpty());
        // Refused on its size alone: nothing of it was read.
        if (!error.isEmpty()) QCOMPARE(file.largestRead(), 0);
    }

    void whatIsNoFileIsRefused() {
        QTemporaryDir dir;
        TextFileReader missing(dir.filePath(QStringLiteral("missing.txt")), 100);
        QVERIFY(!missing.open());
        // Only the presence of a message is checked here, while the folder below, which does
        // exist, must get its exact wording.
        QVERIFY(!missing.error().isEmpty());
        TextFileReader folder(dir.path(), 100);
        QVERIFY(!folder.open());
        QCOMPARE(folder.error(), QStringLiteral("It is not a file."));
    }

    void fileSizes_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // A size is told exactly: in KB or MB where a figure with at most one decimal is
        // the size, else in bytes.
        QTest::newRow("bytes") << qint64(1023) << "1,023 bytes";
        QTest::newRow("a few bytes") << qint64(12) << "12 bytes";
        QTest::newRow("a kilobyte") << qint64(1024) << "1 KB";
        QTest::newRow("a kilobyte and a half") << qint64(1536) << "1.5 KB";
        // 1127 / 1024 is about 1.1006, and "1.1 KB" would not be exact. A tenth of a KB is 102.4
        // bytes, so among the tenths only .5 ever comes to whole bytes.
        QTest::newRow("no whole tenth of a kilobyte") << qint64(1024 + 103) << "1,127 bytes";
        QTest::newRow("64 MB") << (qint64(64) << 20) << "64 MB";
        QTest::newRow("64 MB and a byte") << (qint64(64) << 20) + 1 << "67,108,865 bytes";
        QTest::newRow("a byte short of 64 MB") << (qint64(64) << 20) - 1 << "67,108,863 bytes";
        // MB is the largest unit, so a gigabyte stays in MB, with its thousands grouped.
        QTest::newRow("a gigabyte in megabytes") << (qint64(1) << 30) << "1,024 MB";
    }
    void fileSizes() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(fileSizeText(bytes), text);
    }

    // The notice counts its lines as every count is shown; a file's name is taken as it is.
    void windows1252NoticeCountsItsLines() {
        // The name holds "%3" on purpose: if it were put in before the other values by chained
        // arg() calls, a later value could land inside it.
        QCOMPARE(windows1252Heading(QStringLiteral("bank %3.txt"), 227328, 12),
                 QStringLiteral("227,328 lines of the file \"bank %3.txt\" were read as Windows-1252 text, "
                                "the first of them line 12."));
    }
};

// The class is defined in a .cpp file, so the moc output is included below it; it holds the
// meta-object through which Qt Test finds the slots.
KESTOL_TEST(TextFileReaderTest)
#include "TextFileReaderTest.moc"
