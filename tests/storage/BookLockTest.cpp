// Who holds a book, as another process finds it: the lock stays with the window from the
// opening through every kind of save, another program's lock is told as that program's,
// a user who only reads the file holds nothing back, and a disk that cannot lock is told
// as such while the book opens.

#include "StorageSupport.h"

#include "app/App.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "storage/BookWriter.h"
#include "storage/FileReplace.h"
#include "storage/Security.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "support/copies/OtherProcesses.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>
#include <sys/stat.h>

using namespace storagetest;

namespace {
// What the opening or a save showed, each dialog as "<its name>: <its text> <its
// informative text>", each answered: an offer to open read-only taken, anything else
// closed.
struct Shown {
    QStringList dialogs;
    QString all() const { return dialogs.join(u'\n'); }
};
void answerAll(Shown* shown, int dialogs = 3) {
    for (int i = 0; i < dialogs; ++i)
        whenModal([shown](QWidget* d) {
            auto* box = qobject_cast<QMessageBox*>(d);
            shown->dialogs << d->objectName() + QStringLiteral(": ") +
                                  (box ? box->text() + u' ' + box->informativeText() : QString());
            if (d->findChild<QWidget*>(QStringLiteral("ReadOnlyButton")))
                click(d, QStringLiteral("ReadOnlyButton"));
            else
                d->close();
        });
}

quint64 inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

// Empty when another copy of the program finds the book at `path` held by this one;
// otherwise what it found.
QString notHeld(const QString& path) {
    const QString found = lockFromAnotherProcess(path);
    const QString held = QStringLiteral("refused: \"%1\" is open in another copy of the program since ")
                             .arg(QFileInfo(path).fileName());
    return found.startsWith(held) ? QString() : path + QStringLiteral(": ") + found;
}

// The environment of a process on a disk that cannot lock: every lock call answered with
// ENOLCK (`which` "all"), or only those of locks of the open file ("open-file").
QStringList withoutLocks(const QString& which) {
    return {QStringLiteral("LD_PRELOAD=" KESTOL_NO_LOCKS_LIBRARY), QStringLiteral("KESTOL_NO_LOCKS=") + which,
            // Under the address sanitizer the library comes before its runtime.
            QStringLiteral("ASAN_OPTIONS=") + qEnvironmentVariable("ASAN_OPTIONS") +
                QStringLiteral(":verify_asan_link_order=0")};
}
} // namespace

class BookLockTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { clearModalActions(); }

    // After each kind of save (one into the file, Save As, one that writes the whole book
    // into a new file in the file's place, the password set, changed and removed, a new
    // book's first save) a second process finds the book held by this window; a file the
    // window left is free.
    void theBookStaysHeldThroughEverySave_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("saved into the file") << QStringList{"save", "save"};
        QTest::newRow("saved as another file") << QStringList{"save as", "save"};
        QTest::newRow("saved as another file twice") << QStringList{"save as", "save as", "save"};
        QTest::newRow("saved as over another book's file") << QStringList{"save over", "save"};
        QTest::newRow("opened from its file, then saved as") << QStringList{"open", "save as", "save"};
        QTest::newRow("a new file made and saved") << QStringList{"new", "save"};
        QTest::newRow("saved as another file, then a new file made") << QStringList{"save as", "new", "save"};
        QTest::newRow("password set, then a new file made") << QStringList{"set", "new", "set", "save"};
        QTest::newRow("written anew in the file's place") << QStringList{"sort", "save"};
        QTest::newRow("written anew where the file had gone") << QStringList{"gone", "save"};
        QTest::newRow("password set") << QStringList{"set", "save"};
        QTest::newRow("password changed") << QStringList{"set", "change", "save"};
        QTest::newRow("password removed") << QStringList{"set", "remove", "save"};
        QTest::newRow("password set, then saved as") << QStringList{"set", "save as"};
    }
    void theBookStaysHeldThroughEverySave() {
        QFETCH(QStringList, steps);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Held.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        // Most of the book in the bank journal, the latest first: sorted, the whole book is
        // better written anew.
        for (int day = 120; day > 0; --day)
            w->Cash->addRow({QDate(2024, 1, 1).addDays(day).toString(QStringLiteral("M/d/yyyy")),
                             QStringLiteral("Check %1").arg(day), QString::number(2000 + day), "6100", "1.00", "",
                             "Bank"});
        // A new book's first save.
        saveAs(w, path);
        QString free = notHeld(path);
        QVERIFY2(free.isEmpty(), qPrintable(free));
        int row = 0, saved = 0;
        for (const QString& step : steps) {
            const QString before = w->Document;
            const quint64 inode = inodeOf(before);
            if (step == u"save" || step == u"gone") {
                if (step == u"gone") QVERIFY(QFile::remove(before));
                w->Cash->addRow(
                    {"4/1/2024", QStringLiteral("Row %1").arg(++row), "1003", "6100", "5.00", "", "Bank"});
                w->setChanged();
                w->SaveFile(w->windowTitle(), false);
            } else if (step == u"save as" || step == u"save over") {
                const QString other = data.path(QStringLiteral("Other %1.ldg").arg(++saved));
                // Another book of the user's already there, not held by anyone.
                if (step == u"save over") QVERIFY(QFile::copy(before, other));
                saveAs(w, other);
                QCOMPARE(lockFromAnotherProcess(before), QStringLiteral("taken"));
            } else if (step == u"open") {
                w = openBookFile(before);
                QCOMPARE(pendingModalActions(), 0);
                QCOMPARE(w->Document, before);
            } else if (step == u"new") {
                // File > New gives the window's place to a new book, which is saved where
                // the user chooses: the old file is let go, the new one held.
                QVERIFY(App::instance()->dispatchMenu(QStringLiteral("FileNew")));
                spin();
                w = LedgerWindow::existing();
                QVERIFY(w && w->Document.isEmpty());
                QCOMPARE(lockFromAnotherProcess(before), QStringLiteral("taken"));
                fillBook(w);
                FileChooserStub chooser;
                chooser.queue(data.path(QStringLiteral("New %1.ldg").arg(++saved)));
                w->SaveFile(w->windowTitle(), false);
                QCOMPARE(chooser.saveSeen, QList<bool>{true});
            } else if (step == u"sort") {
                storage::setWrittenAnewFrom(0);
                const auto restore = qScopeGuard([] { storage::setWrittenAnewFrom(qint64(4) << 20); });
                w->Cash->sortByDate(SortMode::Menu);
                w->SaveFile(w->windowTitle(), false);
                QVERIFY(inodeOf(before) != inode);
            } else {
                const QString password = step == u"set"      ? QStringLiteral("Heron")
                                         : step == u"change" ? QStringLiteral("Egret")
                                                             : QString();
                const QString said = setPassword(password, password);
                QVERIFY2(said.contains(password.isEmpty() ? QStringLiteral("was decrypted at once")
                                                          : QStringLiteral("was encrypted at once")),
                         qPrintable(said));
                QVERIFY(inodeOf(before) != inode);
            }
            QCOMPARE(pendingModalActions(), 0);
            QVERIFY2(!w->Changed, qPrintable(step));
            QVERIFY(QFileInfo::exists(w->Document));
            free = notHeld(w->Document);
            QVERIFY2(free.isEmpty(), qPrintable(step + QStringLiteral(": ") + free));
        }
        // And once the book is closed, it is free.
        const QString last = w->Document;
        w->newFile();
        QCOMPARE(lockFromAnotherProcess(last), QStringLiteral("taken"));
    }

    // A lock of another program's kind (a backup tool's, the sqlite3 shell's) is told as
    // that program's, never as a copy of this program with a user and a time made of its
    // bytes: the book opens read-only, or, where that lock keeps even readers out, the
    // user is told it cannot be opened until that program is done with it.
    void aLockOfAnotherProgramIsToldAsThatProgramsLock_data() {
        QTest::addColumn<QString>("lock");
        QTest::newRow("over the whole file") << "whole";
        QTest::newRow("over the lock's bytes only") << "bytes";
    }
    void aLockOfAnotherProgramIsToldAsThatProgramsLock() {
        QFETCH(QString, lock);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Locked.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        w->newFile();

        LockProbe other;
        QCOMPARE(other.start({lock, path}), QStringLiteral("holding"));
        Shown shown;
        answerAll(&shown);
        w = openBookFile(path);
        QCOMPARE(pendingModalActions(), 2);
        clearModalActions();
        QCOMPARE(shown.dialogs.size(), 1);
        const QString text = shown.dialogs.value(0);
        QVERIFY2(
            text.contains(QStringLiteral("\"Locked.ldg\" is not free: another program holds a lock on this "
                                         "file.")),
            qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("copy of the program")) &&
                     !text.contains(QStringLiteral("1970")),
                 qPrintable(text));
        if (lock == u"whole") {
            QVERIFY2(text.startsWith(QStringLiteral("MsgBox: ")) &&
                         text.contains(QStringLiteral("It cannot be opened, not even read-only, while that "
                                                      "program holds it")),
                     qPrintable(text));
            QVERIFY(w->Document.isEmpty());
        } else {
            QVERIFY2(
                text.startsWith(QStringLiteral("BookInUse: ")) &&
                    text.contains(QStringLiteral("It cannot be saved into while that program holds it.")),
                qPrintable(text));
            QCOMPARE(w->Document, path);
            QVERIFY(w->readOnlyBook());
            QCOMPARE(w->windowTitle(), QStringLiteral("Locked (read-only)"));
            QCOMPARE(w->Cash->rowCount(), 3);
        }
        other.quit();
    }

    // A user who may only read the book (its mode 0644, as a desktop's umask gives it)
    // takes read locks on the bytes of the book's lock, and on a mark that would name
    // another holder and a time of their choosing. With no copy at the book, the owner is
    // named nobody, opens the book as its writer, is told that a second copy will not be
    // stopped, and saves; beside a copy that holds the book, that copy's own mark names it.
    void aReaderKeepsTheOwnerFromNothing_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("copyHolds");
        QTest::newRow("read locks on the lock and on a mark") << "read" << false;
        QTest::newRow("a read lock over all of the lock's bytes") << "readall" << false;
        QTest::newRow("a mark beside a copy that holds the book") << "read" << true;
    }
    void aReaderKeepsTheOwnerFromNothing() {
        QFETCH(QString, mode);
        QFETCH(bool, copyHolds);
        const UmaskScope desktop(022);
        TempAppData data;
        QVERIFY(QFile::setPermissions(data.root(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                       QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                       QFileDevice::ExeOther));
        const QString path = data.path(QStringLiteral("Read.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        w->newFile();
        OtherCopy writer;
        if (copyHolds) QCOMPARE(writer.start(path), QStringLiteral("open"));

        LockProbe reader;
        // Another user, and a time long past, named by the mark's place.
        const QString started = reader.start(mode == u"read" ? QStringList{mode, path, "4242", "1577836800"}
                                                             : QStringList{mode, path});
        if (started == u"cannot read") QSKIP("Another user cannot reach the test's temporary folder.");
        QCOMPARE(started, QStringLiteral("holding"));
        const auto done = qScopeGuard([&] {
            reader.quit();
            writer.quit();
        });
        if (copyHolds) {
            const QString found = lockFromAnotherProcess(path);
            QVERIFY2(found.startsWith(
                         QStringLiteral("refused: \"Read.ldg\" is open in another copy of the program "
                                        "since ") +
                         QDate::currentDate().toString(QStringLiteral("M/d/yyyy"))) &&
                         !found.contains(QStringLiteral("4242")),
                     qPrintable(found));
            return;
        }

        Shown shown;
        answerAll(&shown);
        w = openBookFile(path);
        clearModalActions();
        QCOMPARE(w->Document, path);
        QVERIFY(!w->readOnlyBook());
        QCOMPARE(w->windowTitle(), QStringLiteral("Read"));
        QCOMPARE(shown.dialogs.size(), 1);
        const QString told = shown.all();
        QVERIFY2(told.contains(QStringLiteral("Another program that reads \"Read.ldg\" holds a lock")) &&
                     told.contains(QStringLiteral("a second copy of the program will not be stopped")),
                 qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("4242")) && !told.contains(QStringLiteral("2020")),
                 qPrintable(told));

        w->Cash->addRow({"4/1/2024", "The owner's row", "1003", "6100", "5.00", "", "Bank"});
        w->setChanged();
        w->SaveFile(w->windowTitle(), false);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!w->Changed);
        QCOMPARE(tableRows(path, QStringLiteral("Cash")).filter(QStringLiteral("The owner's row")).size(), 1);
        // A second copy is told the same, and is not named a holder either.
        const QString second = lockFromAnotherProcess(path);
        QVERIFY2(second.startsWith(QStringLiteral("taken, holding nothing back: Another program that reads")),
                 qPrintable(second));
    }

    // On a disk that cannot lock (a network file system without its lock service answers
    // every lock with ENOLCK), the book opens in each copy, each told that a second copy
    // will not be stopped, and every kind of save goes through: SQLite goes without its
    // locks there too, where it would otherwise take the file for locked by another
    // program.
    void aDiskThatCannotLockIsToldAndTheBookOpens_data() {
        QTest::addColumn<QString>("locks");
        QTest::newRow("no locks at all") << "all";
        QTest::newRow("no locks of the open file") << "open-file";
    }
    void aDiskThatCannotLockIsToldAndTheBookOpens() {
        QFETCH(QString, locks);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Network.ldg"));
        const QString other = data.path(QStringLiteral("Network copy.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        w->newFile();

        const QString notice = QStringLiteral("\"Network.ldg\" lies on a disk that cannot lock its files");
        const QString after =
            QStringLiteral("a second copy of the program will not be stopped from opening it too");
        OtherCopy first;
        QCOMPARE(first.start(path, {}, withoutLocks(locks)), QStringLiteral("open"));
        QString told = first.ask(QStringLiteral("told"));
        QVERIFY2(told.contains(notice) && told.contains(after), qPrintable(told));
        QCOMPARE(first.ask(QStringLiteral("save The first copy's row")), QStringLiteral("saved"));
        {
            OtherCopy second;
            QCOMPARE(second.start(path, {}, withoutLocks(locks)), QStringLiteral("open"));
            told = second.ask(QStringLiteral("told"));
            QVERIFY2(told.contains(notice) && told.contains(after), qPrintable(told));
            second.quit();
        }
        QCOMPARE(first.ask(QStringLiteral("protect Heron")), QStringLiteral("protected"));
        QCOMPARE(first.ask(QStringLiteral("save After the password")), QStringLiteral("saved"));
        QCOMPARE(first.ask(QStringLiteral("saveas ") + other), QStringLiteral("saved"));
        QCOMPARE(first.ask(QStringLiteral("save In the copy")), QStringLiteral("saved"));
        first.quit();
        const QStringList rows =
            tableRows(other, QStringLiteral("Cash"), security::passwordKey("Heron").bytes());
        for (const char* row : {"The first copy's row", "After the password", "In the copy"})
            QVERIFY2(rows.filter(QString::fromUtf8(row)).size() == 1, row);
    }
};

KESTOL_TEST(BookLockTest)
#include "BookLockTest.moc"
