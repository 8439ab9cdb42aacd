// The save under a failing disk: the fault library fails one file call of the save at
// a time (every write, sync, create, open, truncate, rename and delete of it in turn,
// with EIO or ENOSPC), and the helper then takes the user's next step with the disk
// sound again. Run in a process of its own, with the library put in front of the C
// library.

#include "ledger/LedgerWindow.h"
#include "storage/BookFile.h"
#include "storage/Database.h"
#include "storage/ScratchFiles.h"
#include "support/BookBuilder.h"
#include "support/FormChecks.h"
#include "support/Harness.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <set>
#include <unistd.h>
#include <vector>

namespace {
// One run of the helper: a book, the step after the fault, which points.
struct Run {
    QString book, next, points, share = QStringLiteral("1/1");
    // What the run printed, once it has ended.
    QString out;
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

QProcessEnvironment faultEnvironment() {
    QProcessEnvironment env = helperEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KESTOL_FAULT_LIBRARY));
    // Under the address sanitizer the library comes before its runtime.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    return env;
}

void start(Run& run) {
    run.helper.setProcessEnvironment(faultEnvironment());
    run.helper.start(QStringLiteral(KESTOL_FAULT_HELPER),
                     {run.folder.path(), run.book, run.next, run.points, run.share});
}

// Waits for a run and says what went wrong with it, if anything; sets the number of
// fault points it tried.
QString finish(Run& run, long* tried) {
    const QString name =
        run.book + QStringLiteral(", then ") + run.next + u' ' + run.share + QStringLiteral(": ");
    // A point that does not end ends the helper (its alarm), which then says which point
    // it was at; a run of many points takes as long as the machine needs, within the
    // watchdog, which its test sets to fit (tests/CMakeLists.txt).
    if (!run.helper.waitForFinished(-1))
        return name + QStringLiteral("did not end: ") +
               QString::fromUtf8(run.helper.readAllStandardError()).right(1000);
    run.out = QString::fromUtf8(run.helper.readAllStandardOutput());
    const QString& out = run.out;
    const QString err = QString::fromUtf8(run.helper.readAllStandardError());
    if (run.helper.exitStatus() != QProcess::NormalExit || run.helper.exitCode() != 0)
        return name + out.left(4000) + err.right(1000);
    const qsizetype at = out.indexOf(QStringLiteral(" tried "));
    if (at < 0) return name + out;
    *tried = out.mid(at + 7).section(u' ', 0, 0).toLong();
    return {};
}

// The plain and the protected book side by side, each in processes of its own on folders
// of their own, every how manyeth point of each tried. A protected book's key derivation
// and verifier make each point slow: a sample of its points, and the last ones, shared
// among `protectedHelpers` processes.
void runBothBooks(const QString& next, const QString& plainPoints, const QString& protectedPoints,
                  int protectedHelpers) {
    std::vector<std::unique_ptr<Run>> runs;
    for (int k = 0; k <= protectedHelpers; ++k) {
        auto run = std::make_unique<Run>();
        run->book = k == 0 ? QStringLiteral("plain") : QStringLiteral("protected");
        run->next = next;
        run->points = k == 0 ? plainPoints : protectedPoints;
        if (k > 0) run->share = QStringLiteral("%1/%2").arg(k).arg(protectedHelpers);
        QVERIFY(run->folder.isValid());
        start(*run);
        runs.push_back(std::move(run));
    }
    long protectedTried = 0;
    for (auto& run : runs) {
        long tried = 0;
        const QString failed = finish(*run, &tried);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        if (run->book == u"protected") protectedTried += tried;
        // The fault points were there to fail: a save makes dozens of file calls.
        if (run->book == u"plain")
            QVERIFY2(tried >= 12, qPrintable(run->book + QStringLiteral(": %1 points tried").arg(tried)));
    }
    QVERIFY2(protectedTried >= 12,
             qPrintable(QStringLiteral("protected: %1 points tried").arg(protectedTried)));
}

// The points of one step shared among `helpers` runs side by side, each in a process of
// its own on a folder of its own; at least `fewest` of them tried in all. With `printed`,
// what each run printed.
void runShared(const QString& book, const QString& next, const QString& points, int helpers, long fewest,
               QStringList* printed = nullptr) {
    std::vector<std::unique_ptr<Run>> runs;
    for (int k = 1; k <= helpers; ++k) {
        auto run = std::make_unique<Run>();
        run->book = book;
        run->next = next;
        run->points = points;
        run->share = QStringLiteral("%1/%2").arg(k).arg(helpers);
        QVERIFY(run->folder.isValid());
        start(*run);
        runs.push_back(std::move(run));
    }
    long tried = 0;
    for (auto& run : runs) {
        long triedHere = 0;
        const QString failed = finish(*run, &triedHere);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        tried += triedHere;
        if (printed) printed->append(run->out);
    }
    QVERIFY2(tried >= fewest, qPrintable(QStringLiteral("%1 points tried").arg(tried)));
}

// A book's step killed at one call of its writing (a save written whole, a password set
// or removed), in a helper process whose notes of its scratch files are kept in `data`:
// what the helper printed, and whether the kill fell (a point past the step's calls
// lets it end). Killed at 0, it only counts the calls ("points N").
struct Killed {
    QString out;
    bool killed = false;
};
Killed killedAt(const QString& folder, const QString& book, const QString& step, long n, const QString& data) {
    QProcess helper;
    helper.setProcessEnvironment(faultEnvironment());
    helper.start(QStringLiteral(KESTOL_FAULT_HELPER),
                 {folder, book, QStringLiteral("kill"), QString::number(n), step, data});
    helper.waitForFinished(-1);
    return {QString::fromUtf8(helper.readAllStandardOutput()) +
                QString::fromUtf8(helper.readAllStandardError()).right(1000),
            helper.exitStatus() == QProcess::CrashExit};
}

// The files beside the book but the book and the one it is copied from, and the notes
// of scratch files that processes no longer running left.
QStringList leftBehind(const QString& folder, const QString& data) {
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    left.removeAll(QStringLiteral("base.ldg"));
    left.removeAll(QStringLiteral("b.ldg"));
    const QString own = QString::number(::getpid()) + u'.';
    for (const QString& note : QDir(data).entryList({QStringLiteral("*.list")}, QDir::Files))
        if (!note.startsWith(own)) left.append(QStringLiteral("Scratch files/") + note);
    return left;
}

void skipUnderSanitizers() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The fault library interposes the same file calls the sanitizer intercepts, and
    // each fault point runs the whole save again, many times slower there: the
    // points are tried in the plain build.
    QSKIP("the fault points run in the build without sanitizers");
#endif
}
} // namespace

class SaveFaultTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { skipUnderSanitizers(); }

    // A file written for the user onto an old one while each call of the writing fails,
    // with EIO, ENOSPC, or a disk that fills up in the middle of it: reported written only
    // when the file is whole, else reported with the system's reason and the old file kept,
    // no cut file left. A text file (an export, the preferences, a report) also under a
    // file-size limit, whose signal does not end the program; a printout into a PDF file
    // said not printed.
    void writtenFileOnAFailingDisk_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("a text file") << "text";
        QTest::newRow("a printout into a file") << "print";
    }
    void writtenFileOnAFailingDisk() {
        QFETCH(QString, file);
        Run run;
        run.book = QStringLiteral("plain");
        run.next = file;
        run.points = QStringLiteral("every");
        QVERIFY(run.folder.isValid());
        start(run);
        QVERIFY(run.helper.waitForFinished(-1));
        const QString out = QString::fromUtf8(run.helper.readAllStandardOutput());
        QVERIFY2(
            run.helper.exitStatus() == QProcess::NormalExit && run.helper.exitCode() == 0,
            qPrintable(out.left(4000) + QString::fromUtf8(run.helper.readAllStandardError()).right(1000)));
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
            QVERIFY(run->helper.waitForFinished(-1));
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

// Each fault point of a save, followed by Save As onto the book's own file, by a second
// save in place, or by the opening, for a plain and a protected book: the file opens with
// its password and holds the old or the new book whole, nothing of the save is left
// beside it, and the next step says nothing but goes through. A class for each next step:
// the test library's watchdog bounds a whole class (tests/CMakeLists.txt), and a protected
// book's points take a third of it.
class SaveFaultThenSaveAsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { skipUnderSanitizers(); }
    void everyFaultPointLeavesABookWhole() {
        runBothBooks(QStringLiteral("saveas"), QStringLiteral("2"), QStringLiteral("12"), 4);
    }
};

class SaveFaultThenSaveTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { skipUnderSanitizers(); }
    void everyFaultPointLeavesABookWhole() {
        runBothBooks(QStringLiteral("save"), QStringLiteral("2"), QStringLiteral("12"), 4);
    }
};

class SaveFaultThenOpenTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { skipUnderSanitizers(); }
    void everyFaultPointLeavesABookWhole() {
        runBothBooks(QStringLiteral("open"), QStringLiteral("2"), QStringLiteral("12"), 4);
    }
};

// Each fault point of a save written whole into a new file that takes the book's name
// (its journals put in another order), followed by a second save: the file holds the old
// or the new book whole, nothing of the failed save is left beside it, the failure names
// the book and tells the disk's fault as the disk's, and the second save goes through. A
// class of its own, for the watchdog.
class SaveFaultWrittenWholeTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { skipUnderSanitizers(); }
    void everyFaultPointLeavesABookWhole() {
        runBothBooks(QStringLiteral("anew"), QStringLiteral("2"), QStringLiteral("12"), 4);
    }
};

// Kills at each step of a writing that makes the book anew, in a class of its own
// for the watchdog and to run beside the others.
class KilledWriteTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { skipUnderSanitizers(); }

    // A kill at each step of a writing that makes the book anew (a save written whole,
    // the password set, removed or changed: a new file beside the book, its journal
    // beside that), and at points between, leaves nothing that the next start, or for a
    // protected book's save the next opening of the book with its password, does not
    // remove: not the scratch file half written or whole, not a journal before or after
    // its first sync, not the note of them. The book opens after each, as it was or as it
    // is after the step, under the password it then has.
    // The saves and the password's changes in functions of their own, for the watchdog
    // and to run side by side (tests/CMakeLists.txt): a password's change runs through
    // some nine hundred calls.
    void killedSavesLeaveNothingBehind_data() {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("step");
        QTest::newRow("a save written whole") << "plain" << "save";
        QTest::newRow("a protected book's save written whole") << "protected" << "save";
    }
    void killedSavesLeaveNothingBehind() {
        QFETCH(QString, book);
        QFETCH(QString, step);
        killedWritesLeaveNothingBehind(book, step);
    }
    void killedPasswordSetOrRemovedLeavesNothingBehind_data() {
        QTest::addColumn<QString>("book");
        QTest::newRow("setting a password") << "plain";
        QTest::newRow("removing the password") << "protected";
    }
    void killedPasswordSetOrRemovedLeavesNothingBehind() {
        QFETCH(QString, book);
        killedWritesLeaveNothingBehind(book, QStringLiteral("password"));
    }
    void killedPasswordChangeLeavesNothingBehind() {
        killedWritesLeaveNothingBehind(QStringLiteral("protected"), QStringLiteral("change"));
    }

  private:
    void killedWritesLeaveNothingBehind(const QString& book, const QString& step) {
        TempAppData data;
        const QString folder = data.path(QStringLiteral("books"));
        QVERIFY(QDir().mkpath(folder));
        const QString notes = data.path(QStringLiteral("Kestol/Scratch files"));
        const QString path = QDir(folder).filePath(QStringLiteral("b.ldg"));
        const Killed count = killedAt(folder, book, step, 0, data.root());
        QVERIFY2(!count.killed && count.out.contains(QStringLiteral("through a scratch file")),
                 qPrintable(count.out));
        const long points = count.out.section(QStringLiteral("points "), 1).section(u' ', 0, 0).toLong();
        QVERIFY2(points > 50, qPrintable(count.out));
        // The first call of each of its steps (the helper names them), some ten points
        // between, and every one of its last (the commit's last writes and syncs, the
        // journal's removal, the new file taking the book's name).
        std::set<long> at;
        for (const QString& n : count.out.section(QStringLiteral("steps "), 1).section(u'\n', 0, 0).split(u','))
            if (n.toLong() > 0) at.insert(n.toLong());
        QVERIFY2(at.size() >= 10, qPrintable(count.out));
        for (long n = 1; n <= points; n += std::max(1L, points / 10))
            at.insert(n);
        for (long n = std::max(1L, points - 15); n <= points; ++n)
            at.insert(n);
        long tried = 0;
        for (const long n : at) {
            const Killed run = killedAt(folder, book, step, n, data.root());
            if (!run.killed) {
                QVERIFY2(run.out.contains(QStringLiteral("points ")), qPrintable(run.out));
                continue;
            }
            ++tried;
            const QString point = QStringLiteral("killed at call %1 of %2: ").arg(n).arg(points);
            bookfile::removeRememberedScratch();
            // A protected book's file written anew keeps the book's key, which alone shows
            // the file's mark: the opening with the password finds it.
            if (!(book == u"protected" && step == u"save"))
                QVERIFY2(leftBehind(folder, notes).isEmpty(),
                         qPrintable(point + leftBehind(folder, notes).join(u' ')));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const bool plainFile = file.read(16).startsWith("SQLite format 3");
            file.close();
            QString password = plainFile ? QString() : QStringLiteral("Lion");
            if (!plainFile && book == u"protected") {
                // A change killed before the new file took the book's name leaves the old
                // password's.
                Database db;
                if (step != u"change" || bookfile::unlockBook(db, path, QStringLiteral("Tiger")) ==
                                             bookfile::Access::Readable)
                    password = QStringLiteral("Tiger");
            }
            if (!password.isEmpty())
                whenModal([password](QWidget* d) {
                    setFieldText(d, QStringLiteral("TextField1"), password);
                    click(d, QStringLiteral("PushButton1"));
                });
            LedgerWindow* w = openBookFile(path);
            QVERIFY2(w->Document == path && pendingModalActions() == 0, qPrintable(point));
            QVERIFY2(leftBehind(folder, notes).isEmpty(), qPrintable(point + leftBehind(folder, notes).join(u' ')));
            freshMainWindow();
        }
        QVERIFY2(tried >= 20, qPrintable(QStringLiteral("%1 points tried").arg(tried)));
    }
};

// Setting or removing the password while each file call of the change fails in turn,
// followed by a save of a further change: the window keeps the password the user was told
// the file has, the file opens with it and holds the book whole, and nothing of the change
// is left beside it. A class of its own: the test library's watchdog bounds a whole class
// (tests/CMakeLists.txt), and the save's fault points take half of it.
class PasswordFaultTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { skipUnderSanitizers(); }

    void everyFaultPointLeavesTheFileAndTheWindowAgreeing_data() {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("helpers");
        // Setting a password takes several times as long per point as removing one: its
        // points are shared among more helpers.
        QTest::newRow("setting a password") << "plain" << 4;
        QTest::newRow("removing the password") << "protected" << 2;
    }
    void everyFaultPointLeavesTheFileAndTheWindowAgreeing() {
        QFETCH(QString, book);
        QFETCH(int, helpers);
        // The change rewrites the whole file through some hundreds of calls (its new file
        // keeps no journal): every twentieth of them and all of the last ones (the flush,
        // the new file taking the name, the reconnection), shared among helpers side by
        // side, each in a process of its own on a folder of its own. Some 26 points in all,
        // of which the last few may lie past a run's own calls, whose number varies by a
        // few from one run to the next: most of them tried.
        runShared(book, QStringLiteral("password"), QStringLiteral("20"), helpers, 20);
    }
};

// A book of 20,000 rows saved in place while the disk fills up: the write at the point is
// written half (the rollback journal's header among the first points), every later one is
// refused; then the book is saved in place again on a sound disk, which goes through and
// leaves the new book whole in the file. A class of its own, for the watchdog.
class FillingDiskTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { skipUnderSanitizers(); }
    void saveInPlaceAfterAFullDiskGoesThrough() {
        runBothBooks(QStringLiteral("fills"), QStringLiteral("211"), QStringLiteral("2011"), 3);
    }
};

// A plain book of some hundreds of pages, changed so that its save journals over 256 of
// them, saved in place while one write of the save is cut short: written to all but its
// last byte through SQLite's retries, that byte refused with ENOSPC or EIO, every later
// write refused with ENOSPC. Cut at the journal's header, the journal's page count keeps
// only its upper bytes, and the rollback restores only some of the pages. Each of a
// sample of the save's writes is cut, then the book is saved again on a sound disk; and
// the save cut at the journal's header is followed by a save failing at each of a sample
// of its calls, then one on a sound disk. The file is always the old or the new book,
// whole, a message that says the file holds the book as it was last saved is true, and
// the save on a sound disk leaves the new book. The sample takes the first and the last
// points of each step, every kind of call it makes on each file and both errors; every
// point of both is tried on demand (tests/CMakeLists.txt, "sh scripts/test.sh faults").
// A class of its own, for the watchdog.
class CutWriteTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { skipUnderSanitizers(); }

    void everyMessageTrueAndTheFileWhole_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("each write cut, then a save") << "cut";
        QTest::newRow("the journal's header cut, then a failing save") << "cutthen";
    }
    void everyMessageTrueAndTheFileWhole() {
        QFETCH(QString, step);
        QStringList printed;
        runShared(QStringLiteral("plain"), step, QStringLiteral("37"), 2, 30, &printed);
        // Every kind of call the step makes was cut in the sample, and each error at some.
        auto listed = [&printed](const QString& heading) {
            QStringList all;
            for (const QString& out : std::as_const(printed))
                for (const QString& line : out.split(u'\n'))
                    if (line.startsWith(heading))
                        all += line.mid(heading.size()).split(u' ', Qt::SkipEmptyParts);
            all.removeDuplicates();
            return all;
        };
        const QStringList kinds = listed(QStringLiteral("kinds of call: "));
        const QStringList sampled = listed(QStringLiteral("kinds sampled: "));
        QVERIFY2(kinds.size() >= 2, qPrintable(printed.join(u'\n')));
        for (const QString& kind : kinds)
            QVERIFY2(sampled.contains(kind + QStringLiteral("/ENOSPC")) ||
                         sampled.contains(kind + QStringLiteral("/EIO")),
                     qPrintable(kind + QStringLiteral(" was never cut; sampled: ") + sampled.join(u' ')));
        for (const QString& error : {QStringLiteral("/ENOSPC"), QStringLiteral("/EIO")})
            QVERIFY2(
                std::any_of(sampled.cbegin(), sampled.cend(),
                            [&error](const QString& s) { return s.endsWith(error); }),
                qPrintable(error.mid(1) + QStringLiteral(" was never met; sampled: ") + sampled.join(u' ')));
    }
};

// A year-end close with one write of its files failing (a full disk, a disk error), then
// a save of a change: nothing said of either takes the fault for another program's
// change, and the save goes through.
class YearEndFaultTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { skipUnderSanitizers(); }
    void closeUnderFaults() {
        runShared(QStringLiteral("plain"), QStringLiteral("close"), QStringLiteral("2"), 4, 100);
    }
};

KESTOL_TEST(SaveFaultTest)
KESTOL_TEST(SaveFaultThenSaveAsTest)
KESTOL_TEST(SaveFaultThenSaveTest)
KESTOL_TEST(SaveFaultThenOpenTest)
KESTOL_TEST(SaveFaultWrittenWholeTest)
KESTOL_TEST(KilledWriteTest)
KESTOL_TEST(FillingDiskTest)
KESTOL_TEST(CutWriteTest)
KESTOL_TEST(PasswordFaultTest)
KESTOL_TEST(YearEndFaultTest)
#include "SaveFaultTest.moc"
