// The save under a failing disk: the fault library fails one file call of the save at
// a time (every write, sync, create, open, truncate, rename and delete of it in turn,
// with EIO or ENOSPC), and the helper then takes the user's next step with the disk
// sound again. Run in a process of its own, with the library put in front of the C
// library.

#include "support/Harness.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// One run of the helper: a book, the step after the fault, which points.
struct Run {
    QString book, next, points, share = QStringLiteral("1/1");
    QTemporaryDir folder;
    QProcess helper;
    ~Run() {
        // A check that failed early leaves the other runs going.
        if (helper.state() != QProcess::NotRunning) {
            helper.kill();
            helper.waitForFinished();
        }
    }
};

void start(Run& run) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KESTOL_FAULT_LIBRARY));
    // Under the address sanitizer the library comes before its runtime.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    run.helper.setProcessEnvironment(env);
    run.helper.start(QStringLiteral(KESTOL_FAULT_HELPER),
                     {run.folder.path(), run.book, run.next, run.points, run.share});
}
} // namespace

class SaveFaultTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        // The fault library interposes the same file calls the sanitizer intercepts, and
        // each fault point runs the whole save again, many times slower there: the
        // points are tried in the plain build.
        QSKIP("the fault points run in the build without sanitizers");
#endif
    }

    // Each fault point of a save, followed by Save As onto the book's own file, by a
    // second save in place, or by the opening, for a plain and a protected book: the
    // file opens with its password and holds the old or the new book whole, nothing of
    // the save is left beside it, and the next step says nothing but goes through.
    void everyFaultPointLeavesABookWhole_data() {
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("share");
        for (const char* next : {"saveas", "save", "open"})
            QTest::addRow("save, then %s", next) << next << "1/1";
    }
    void everyFaultPointLeavesABookWhole() {
        QFETCH(QString, next);
        QFETCH(QString, share);
        // The plain and the protected book side by side, each in a process of its own on
        // a folder of its own. A protected book's key derivation makes each point slow: a
        // sample of its points, and all of the last ones.
        Run plain, protectedBook;
        plain.book = QStringLiteral("plain");
        protectedBook.book = QStringLiteral("protected");
        for (Run* run : {&plain, &protectedBook}) {
            run->next = next;
            run->share = share;
            run->points = next == u"password" ? QStringLiteral("1000")
                          : run == &plain     ? QStringLiteral("2")
                                              : QStringLiteral("12");
            QVERIFY(run->folder.isValid());
            start(*run);
        }
        for (Run* run : {&plain, &protectedBook}) {
            const QString name = run->book + QStringLiteral(", then ") + run->next + QStringLiteral(": ");
            // The helper ends itself well within the test's watchdog.
            QVERIFY2(run->helper.waitForFinished(55000),
                     qPrintable(name + QStringLiteral("did not end: ") +
                                QString::fromUtf8(run->helper.readAllStandardError()).right(1000)));
            const QString out = QString::fromUtf8(run->helper.readAllStandardOutput());
            const QString err = QString::fromUtf8(run->helper.readAllStandardError());
            QVERIFY2(run->helper.exitStatus() == QProcess::NormalExit && run->helper.exitCode() == 0,
                     qPrintable(name + out.left(4000) + err.right(1000)));
            // The fault points were there to fail: a save makes dozens of file calls.
            const qsizetype at = out.indexOf(QStringLiteral(" tried "));
            QVERIFY2(at >= 0 && out.mid(at + 7).section(u' ', 0, 0).toInt() >= 12, qPrintable(name + out));
        }
    }

    // A text file (an export, the preferences, a report) written onto an old one while
    // each call of the writing fails, with EIO, ENOSPC, or a disk that fills up in the
    // middle of the text, and under a file-size limit: reported written only when it
    // holds the whole text, else reported with the system's reason and the old file
    // kept; the limit's signal does not end the program.
    void textFileOnAFailingDisk() {
        Run run;
        run.book = QStringLiteral("plain");
        run.next = QStringLiteral("text");
        run.points = QStringLiteral("every");
        QVERIFY(run.folder.isValid());
        start(run);
        QVERIFY(run.helper.waitForFinished(55000));
        const QString out = QString::fromUtf8(run.helper.readAllStandardOutput());
        QVERIFY2(run.helper.exitStatus() == QProcess::NormalExit && run.helper.exitCode() == 0,
                 qPrintable(out + QString::fromUtf8(run.helper.readAllStandardError()).right(1000)));
        const qsizetype at = out.indexOf(QStringLiteral(" tried "));
        QVERIFY2(at >= 0 && out.mid(at + 7).section(u' ', 0, 0).toInt() >= 9, qPrintable(out));
    }

    // The opening while one read of the file fails (EIO): the book opens whole, or the
    // message names a read error and asks to try again (never damage, never a wrong
    // password, and a plain book never asks for one), and it opens at the next try.
    void readErrorWhileOpeningIsSaidToBeOne() {
        Run plain, protectedBook;
        plain.book = QStringLiteral("plain");
        plain.points = QStringLiteral("2");
        protectedBook.book = QStringLiteral("protected");
        protectedBook.points = QStringLiteral("8");
        for (Run* run : {&plain, &protectedBook}) {
            run->next = QStringLiteral("read");
            QVERIFY(run->folder.isValid());
            start(*run);
        }
        for (Run* run : {&plain, &protectedBook}) {
            QVERIFY(run->helper.waitForFinished(55000));
            const QString out = QString::fromUtf8(run->helper.readAllStandardOutput());
            QVERIFY2(run->helper.exitStatus() == QProcess::NormalExit && run->helper.exitCode() == 0,
                     qPrintable(run->book + u' ' + out.left(4000) +
                                QString::fromUtf8(run->helper.readAllStandardError()).right(1000)));
            // Which read is the Nth depends on how the reading threads meet the disk, so
            // how many of the points end in a refusal varies from run to run; that some do
            // shows the faults reached the opening.
            const qsizetype at = out.indexOf(QStringLiteral(" refused "));
            QVERIFY2(at >= 0 && out.mid(at + 9).section(u' ', 0, 0).toInt() > 0, qPrintable(out));
        }
    }
};

KESTOL_TEST(SaveFaultTest)
#include "SaveFaultTest.moc"
