// Every save dialog that adds an extension asks before replacing the file that carries
// it: a name chosen without the extension is the file with it, and Cancel leaves that
// file as it was.

#include "accounts/NewFile.h"
#include "accounts/Review.h"
#include "app/App.h"
#include "app/Platform.h"
#include "exchange/ExportSelect.h"
#include "ledger/LedgerWindow.h"
#include "reports/ReportWindow.h"
#include "support/BookBuilder.h"
#include "support/BookRows.h"
#include "support/Harness.h"
#include "yearend/CloseYearDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Put into the existing file before each save; finding it unchanged afterwards shows that Cancel
// wrote nothing.
const QByteArray Kept("a file the user keeps\n");

// A file that cannot be opened reads as empty, so in the Cancel rows a deleted file fails the
// comparison too.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the save through `command`, the chooser answering `typed`; `question` queues the
// answer to the replace question, after the answers to the command's own dialogs.
void runSave(const QString& command, const QString& typed, const QString& folder,
             const std::function<void()>& question) {
    LedgerWindow* w = LedgerWindow::instance();
    putRows(w->book(), {"Cash|3/1/2024|Rent|1001|601|25.00"});
    if (command == u"year-end close") {
        // A saved book to close; its file is not the one asked about.
        w->book().ensureAccount(QStringLiteral("301"), QStringLiteral("Owner's Capital"));
        saveBookAs(w, QDir(folder).filePath(QStringLiteral("Shop.ldg")));
    }
    // The chooser's answer has to be queued before the command starts, since the command asks for
    // it while it runs.
    FileChooserStub chooser;
    chooser.queue(typed);
    if (command == u"File > Save As") {
        w->setChanged(true);
        question();
        w->SaveFile(w->windowTitle(), true);
    } else if (command == u"new-company builder") {
        App::instance()->dispatchMenu(QStringLiteral("HelpAccountChartBuilder"));
        NewFile* builder = NewFile::existing();
        QVERIFY(builder);
        // The review is answered from a turn of its own, so the question its Initialize
        // raises is answered by the queue.
        whenModal([](QWidget* d) {
            QPointer<Review> review(qobject_cast<Review*>(d));
            // The dialog is the timer's context, so the clicks are dropped if it is destroyed
            // first. The first click may also end the review, hence the second look at the
            // pointer.
            QTimer::singleShot(0, d, [review] {
                if (review) review->PushButton1->click();
                if (review) review->PushButton2->click();
            });
        });
        question();
        builder->PushButton2_Pressed();
    } else if (command == u"year-end close") {
        // Queued before question(): the close dialog comes up first, and answers are used in the
        // order they were queued.
        whenModal([](QWidget* d) {
            auto* dialog = qobject_cast<CloseYearDialog*>(d);
            QVERIFY(dialog);
            dialog->EditField1->setText(QStringLiteral("1/1/2025"));
            const int i = dialog->AcctSelect->findText(QStringLiteral("Owner's Capital"));
            dialog->AcctSelect->setCurrentIndex(i);
            // setCurrentIndex() does not emit activated(), which Qt sends only for a user's
            // choice, so it is emitted by hand for the dialog to notice the account.
            Q_EMIT dialog->AcctSelect->activated(i);
            click(d, QStringLiteral("OKButton"));
        });
        question();
        w->closeBooks();
    } else if (command == u"journal export") {
        w->handleMenu(QStringLiteral("FileExport"));
        ExportSelect* d = ExportSelect::existing();
        QVERIFY(d);
        // The export dialog is already open and is driven directly, so the replace question is the
        // only answer to queue.
        question();
        click(d, QStringLiteral("PushButton2"));
    } else if (command == u"ledger report export") {
        question();
        ReportWindow::instance()->exportQuery(QStringLiteral("Rent"));
    }
    // One entry, and it is true: the chooser came up once, for saving. A command that asked for
    // the name again would make the list longer.
    QCOMPARE(chooser.saveSeen, QList<bool>{true});
}

} // namespace

class SaveQuestionTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { freshMainWindow(true); }
    // Runs after each data row. Answers left over from a row that failed halfway are dropped
    // first, so they cannot answer a dialog of the next row.
    void cleanup() {
        clearModalActions();
        closeAllButTheMainWindow();
        spin();
    }

    void aNameWithoutTheExtensionAsksAboutTheFileWithIt_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("replace");
        QTest::newRow("File > Save As, Cancel") << "File > Save As"
                                                << ".ldg" << false;
        QTest::newRow("File > Save As, Replace") << "File > Save As"
                                                 << ".ldg" << true;
        QTest::newRow("new-company builder") << "new-company builder"
                                             << ".ldg" << false;
        QTest::newRow("year-end close") << "year-end close"
                                        << ".ldg" << false;
        QTest::newRow("journal export") << "journal export"
                                        << ".txt" << false;
        QTest::newRow("ledger report export") << "ledger report export"
                                              << ".txt" << false;
    }
    void aNameWithoutTheExtensionAsksAboutTheFileWithIt() {
        QFETCH(QString, command);
        QFETCH(QString, extension);
        QFETCH(bool, replace);
        TempAppData data;
        // For ".ldg" the chooser answers with the path ending in "Acme", while the file on disk is
        // "Acme.ldg". Only a command that adds the extension before it looks for the file will
        // ask.
        const QString typed = data.path(QStringLiteral("Acme"));
        const QString existing = typed + extension;
        {
            // The inner block closes the file, so its bytes are on disk before the command runs.
            QFile f(existing);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(Kept);
        }
        QStringList asked;
        // The texts are recorded when the question appears; if it never does, asked stays empty
        // and the comparison below fails.
        runSave(command, typed, data.root(), [&asked, replace] {
            whenModal([&asked, replace](QWidget* d) {
                asked = {labelText(d, QStringLiteral("StaticText1")),
                         labelText(d, QStringLiteral("StaticText2"))};
                click(d, replace ? QStringLiteral("OKButton") : QStringLiteral("CancelButton"));
            });
        });
        QCOMPARE(asked, (QStringList{QStringLiteral("\"Acme%1\" already exists.").arg(extension),
                                     QStringLiteral("Do you want to replace it?")}));
        // No answer may be left in the queue: each dialog that was expected did come up.
        QCOMPARE(pendingModalActions(), 0);
        // Only the second Save As row replaces; the other rows cancel and must find the old bytes.
        if (replace)
            QVERIFY(bytesOf(existing) != Kept);
        else
            QCOMPARE(bytesOf(existing), Kept);
        // Nothing was written under the name as typed either.
        QVERIFY(!QFile::exists(typed));
    }
};

KESTOL_TEST(SaveQuestionTest)
#include "SaveQuestionTest.moc"
