// The harness's reading of a printout: a test that looks at a printout fails, with the
// reason, when the printout cannot be read (no PDF written, an empty PDF, no pdftotext
// to read it, a PDF without a word), so no such test passes without having looked.

#include "support/Harness.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>
#include <QTest>

namespace {
// A one-page PDF at `path`, with `words` on it (none: a blank page).
bool writePdf(const QString& path, const QString& words) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    if (!words.isEmpty()) painter.drawText(QPointF(600, 600), words);
    return painter.end();
}
} // namespace

class PrintoutReadingTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void aPrintoutThatCannotBeReadFailsItsTest_data() {
        QTest::addColumn<QString>("printout"); // "none", "empty", "blank" or "words"
        QTest::addColumn<bool>("withTool");
        QTest::newRow("no PDF written") << "none" << true;
        QTest::newRow("an empty PDF") << "empty" << true;
        QTest::newRow("a PDF without a word") << "blank" << true;
        QTest::newRow("no pdftotext to read it") << "words" << false;
    }
    void aPrintoutThatCannotBeReadFailsItsTest() {
        QFETCH(QString, printout);
        QFETCH(bool, withTool);
        TempAppData data;
        const QString path = data.path(QStringLiteral("printout.pdf"));
        if (printout == u"empty") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (printout != u"none") {
            QVERIFY(writePdf(path, printout == u"words" ? QStringLiteral("Balance Due") : QString()));
        }
        const QByteArray searched = qgetenv("PATH");
        const auto restore = qScopeGuard([&searched] { qputenv("PATH", searched); });
        if (!withTool) qputenv("PATH", "");
        const PdfTarget pdf(path);
        // Each reading fails the test: the failure is expected here, and a reading that
        // did not fail would leave it expected by the check after it, which then fails.
        QEXPECT_FAIL("", "the printout cannot be read", Continue);
        const QString text = pdf.text();
        QVERIFY(text.trimmed().isEmpty());
        QEXPECT_FAIL("", "the printout cannot be read", Continue);
        const QList<PdfTarget::Word> words = pdf.words();
        QVERIFY(words.isEmpty());
        QEXPECT_FAIL("", "the printout cannot be read", Continue);
        const QStringList outside = pdf.wordsOutside(QMarginsF(36, 36, 36, 36));
        QVERIFY(outside.isEmpty());
    }

    // A printout that can be read is read without a failure.
    void aPrintoutIsRead() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("printout.pdf"));
        QVERIFY(writePdf(path, QStringLiteral("Balance Due")));
        const PdfTarget pdf(path);
        QVERIFY(pdf.text().contains(QStringLiteral("Balance Due")));
        QStringList words;
        for (const PdfTarget::Word& w : pdf.words())
            words.append(w.text);
        QCOMPARE(words, (QStringList{"Balance", "Due"}));
    }
};

KESTOL_TEST(PrintoutReadingTest)
#include "PrintoutReadingTest.moc"
