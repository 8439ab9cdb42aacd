#include "StorageSupport.h"

#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "payroll/Personnel.h"
#include "storage/Database.h"
#include "storage/Security.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace storagetest;

// Books this program did not write, kept as the statements that make them
// (tests/storage/books): the layout the program this one replaces saves, a new file as
// the chart's builder first makes it, and the layouts earlier versions wrote. Every rule
// the opening's check of a schema ever gains must let each of them through.
namespace {

QString corpusFolder() {
    return QStringLiteral(KESTOL_BOOK_CORPUS);
}

// The book's statements, one a line: each ends with its semicolon.
QStringList statementsOf(const QString& name) {
    QFile f(QDir(corpusFolder()).filePath(name + QStringLiteral(".sql")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList statements;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(QStringLiteral("--"))) continue;
        QString sql = line;
        if (sql.endsWith(u';')) sql.chop(1);
        statements.append(sql);
    }
    return statements;
}

void answerPassword(const QString& text) {
    whenModal([text](QWidget* d) {
        setFieldText(d, QStringLiteral("TextField1"), text);
        click(d, QStringLiteral("PushButton1"));
    });
}

LedgerWindow* openWith(const QString& path, const QString& password) {
    if (!password.isEmpty()) answerPassword(password);
    return openBookFile(path);
}

} // namespace

class BookCorpusTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { clearModalActions(); }
    void cleanup() { clearModalActions(); }

    // Each opens with every row of its file, saves in place after a change and again
    // whole into a new file, and opens again from each with every row as it was.
    void everyLayoutOpensAndSaves_data() {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("protection");
        const QStringList books{QStringLiteral("parts-layout"), QStringLiteral("new-file"),
                                QStringLiteral("twelve-employee-columns")};
        const QStringList protections{QString(),
                                      QStringLiteral("earlier"),
                                      QStringLiteral("former"),
                                      QStringLiteral("first head"),
                                      QStringLiteral("second head"),
                                      QStringLiteral("present")};
        for (const QString& book : books)
            for (const QString& protection : protections)
                QTest::newRow(
                    qPrintable(book + u' ' + (protection.isEmpty() ? QStringLiteral("plain") : protection)))
                    << book << protection;
    }
    void everyLayoutOpensAndSaves() {
        QFETCH(QString, book);
        QFETCH(QString, protection);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Corpus.ldg"));
        const QStringList statements = statementsOf(book);
        QVERIFY(!statements.isEmpty());
        execOn(path, statements, true);
        const QString password = protection.isEmpty() ? QString() : QStringLiteral("Owl");
        if (!protection.isEmpty() && protection != u"present")
            protectAsEarlierVersions(path, protection, password);

        LedgerWindow* w = openWith(path, protection == u"present" ? QString() : password);
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(w->Document, path);
        // Every row of the file reached the book.
        QCOMPARE(w->Cash->rowCount(), 4);
        QCOMPARE(w->Cash->cell(2, JnlBox::Description), QStringLiteral("Refund to O'Brien"));
        QCOMPARE(w->Sales->rowCount(), 3);
        QCOMPARE(w->General->rowCount(), 2);
        QCOMPARE(w->PayJnl->rowCount(), 2);
        QCOMPARE(w->PayJnl->cell(0, 1), QStringLiteral("Ann Lee"));
        QCOMPARE(Personnel::instance()->Data->rowCount(), 1);
        QCOMPARE(Personnel::instance()->Data->cell(0, 10), QStringLiteral("555-0199"));
        QCOMPARE(w->JobList.size(), 3);
        QCOMPARE(w->unpaidbills.value(1).section(u'\t', 1, 1), QStringLiteral("Power Co"));
        if (protection == u"present") {
            setPassword(password, password);
            QVERIFY(security::isBookHead(headOf(path)));
        }

        // In place, after a change: every row the file held comes back, and the new one.
        const QStringList opened = snapshot(w);
        w->General->addRow({"1/31/2024", "Accrued interest", "G2", "6900", "12.50", "", "Adjusting"});
        w->SaveFile(w->Document, false);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!w->Changed);
        LedgerWindow* again = openWith(path, password);
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(again->Document, path);
        const QStringList saved = snapshot(again);
        for (const QString& line : opened)
            QVERIFY2(saved.contains(line), qPrintable(line));
        QCOMPARE(again->General->rowCount(), 3);
        QCOMPARE(again->General->cell(2, JnlBox::Description), QStringLiteral("Accrued interest"));

        // Whole, into a new file.
        const QString whole = data.path(QStringLiteral("Whole.ldg"));
        saveAs(again, whole);
        QCOMPARE(again->Document, whole);
        LedgerWindow* fromWhole = openWith(whole, password);
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(fromWhole->Document, whole);
        QCOMPARE(snapshot(fromWhole), saved);
        // And the first file once more, as the save in place left it.
        QCOMPARE(snapshot(openWith(path, password)), saved);
    }
};

KESTOL_TEST(BookCorpusTest)
#include "BookCorpusTest.moc"
