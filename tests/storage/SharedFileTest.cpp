// A company file that other programs (or another copy of this one) read, write or leave
// things beside while the book is open.

#include "StorageSupport.h"

#include "book/DateText.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "storage/BookWriter.h"
#include "storage/FileReplace.h"
#include "storage/Database.h"
#include "storage/ScratchFiles.h"
#include "storage/Security.h"
#include "support/BookBuilder.h"
#include "support/FormChecks.h"
#include "support/Harness.h"
#include "support/copies/OtherProcesses.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace storagetest;

namespace {
// The head of a rollback journal as SQLite begins one.
QByteArray journalBytes() {
    return QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) + QByteArray(504, '\0');
}
} // namespace

class SharedFileTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { clearModalActions(); }

    void openingWritesNothingWhileAnotherProgramReads() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Shared.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        const QByteArray before = fileBytes(path);

        // Another program is in the middle of reading the file while the book opens.
        {
            Database reader;
            QVERIFY(reader.open(path));
            QVERIFY(reader.exec(QStringLiteral("begin")));
            Statement rows = reader.prepare(QStringLiteral("select * from Cash"));
            QVERIFY(rows.next());
            w = openBookFile(path);
            QCOMPARE(w->Cash->rowCount(), 3);
            QCOMPARE(fileBytes(path), before);
        }

        // Once it is done, every save of the session goes through.
        for (int round = 0; round < 2; ++round) {
            w->Cash->addRow({"4/1/2024", "Later row", "1003", "6100", "5.00", "", "Bank"});
            w->setChanged();
            w->SaveFile(w->windowTitle(), false);
            QCOMPARE(pendingModalActions(), 0);
            QVERIFY(!w->Changed);
        }
        QCOMPARE(openBookFile(path)->Cash->rowCount(), 5);
    }

    void fileChangedByAnotherProgramIsNotOverwritten_data() {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("written in place") << false;
        QTest::newRow("replaced by another file") << true;
    }
    void fileChangedByAnotherProgramIsNotOverwritten() {
        QFETCH(bool, replaced);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Twice.ldg"));
        filledBookSavedAs(path);
        LedgerWindow* first = openBookFile(path);

        // The other copy saves its own rows first.
        if (replaced) {
            const QString other = data.path(QStringLiteral("other.ldg"));
            QVERIFY(QFile::copy(path, other));
            execOn(other, {QStringLiteral("insert into Cash (TransDate, Description) "
                                          "values ('2024-05-01', 'From the other copy')")});
            QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
        } else {
            execOn(path, {QStringLiteral("insert into Cash (TransDate, Description) "
                                         "values ('2024-05-01', 'From the other copy')")});
        }
        const QByteArray theirs = fileBytes(path);

        first->Cash->addRow({"4/1/2024", "Mine", "1003", "6100", "5.00", "", "Bank"});
        first->setChanged();
        QString question;
        whenModal([&question](QWidget* d) {
            question = d->objectName();
            click(d, QStringLiteral("CancelButton"));
        });
        first->SaveFile(first->windowTitle(), false);
        QCOMPARE(question, QStringLiteral("FileChanged"));
        QVERIFY(first->Changed);
        QCOMPARE(fileBytes(path), theirs);

        // Save As puts this book beside theirs.
        const QString mine = data.path(QStringLiteral("Mine.ldg"));
        whenModal([](QWidget* d) { click(d, QStringLiteral("SaveAsButton")); });
        {
            FileChooserStub chooser;
            chooser.queue(mine);
            first->SaveFile(first->windowTitle(), false);
        }
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!first->Changed);
        QCOMPARE(first->Document, mine);
        QCOMPARE(fileBytes(path), theirs);
        QCOMPARE(tableRows(mine, QStringLiteral("Cash")).size(), 4);
        QVERIFY(tableRows(path, QStringLiteral("Cash")).join(u' ').contains(QStringLiteral("other copy")));

        // Saved here since, the book saves over its new file without a question.
        first->setChanged();
        first->SaveFile(first->windowTitle(), false);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!first->Changed);
    }

    // Another copy of the book, of the same size and change count, written over the open
    // file in place (the same inode): what identifies the file's contents has changed,
    // and where the other program set the file's first bytes and its times back as they
    // were, the rows still tell. A change of its permissions or its times alone asks
    // nothing.
    void bookCopiedInPlaceOverTheFileIsNotOverwritten_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("password");
        QTest::newRow("copied over it") << "copied"
                                        << "";
        QTest::newRow("copied over it, its head and times set back") << "times set back"
                                                                     << "";
        QTest::newRow("its permissions changed") << "permissions"
                                                 << "";
        QTest::newRow("its permissions changed, under a password") << "permissions"
                                                                   << "Tiger";
        QTest::newRow("touched") << "touched"
                                 << "";
        QTest::newRow("touched, under a password") << "touched"
                                                   << "Tiger";
    }
    void bookCopiedInPlaceOverTheFileIsNotOverwritten() {
        QFETCH(QString, how);
        QFETCH(QString, password);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Copied.ldg"));
        const QString other = data.path(QStringLiteral("other.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        w->password = password;
        saveAs(w, path);
        if (!password.isEmpty())
            whenModal([password](QWidget* d) {
                setFieldText(d, QStringLiteral("TextField1"), password);
                click(d, QStringLiteral("PushButton1"));
            });
        w = openBookFile(path);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(QFile::copy(path, other));
        // One commit on each: the same change count, and the same size.
        w->setChanged();
        w->SaveFile(w->windowTitle(), false);
        QVERIFY(!w->Changed);
        const QByteArray encodedPath = QFile::encodeName(path);
        struct stat before {};
        QCOMPARE(::stat(encodedPath.constData(), &before), 0);
        // Whatever changes lands after the clock the file times come from has moved on.
        const QDateTime saved = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
        const QString probe = data.path(QStringLiteral("probe"));
        QVERIFY(waitFor([&] {
            QFile p(probe);
            p.open(QIODevice::WriteOnly);
            p.write("x");
            p.close();
            return QFileInfo(probe).fileTime(QFileDevice::FileModificationTime) > saved;
        }));
        QByteArray theirs = fileBytes(path);
        const bool rowsKept = how == u"permissions" || how == u"touched";
        if (how == u"permissions") {
            QCOMPARE(::chmod(encodedPath.constData(), 0640), 0);
            QCOMPARE(::chmod(encodedPath.constData(), before.st_mode & 07777), 0);
        } else if (how == u"touched") {
            QCOMPARE(::utimensat(AT_FDCWD, encodedPath.constData(), nullptr, 0), 0);
        } else {
            execOn(other,
                   {QStringLiteral("update Cash set Description = 'Tenant' where Description = 'Refund'")});
            QCOMPARE(QFileInfo(other).size(), QFileInfo(path).size());
            QByteArray copied = fileBytes(other);
            QCOMPARE(copied.mid(24, 4), theirs.mid(24, 4));
            if (how == u"times set back") copied.replace(0, 100, theirs.left(100));
            theirs = copied;
            {
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadWrite));
                QCOMPARE(f.write(theirs), theirs.size());
            }
            if (how == u"times set back") {
                const struct timespec times[2] = {before.st_atim, before.st_mtim};
                QCOMPARE(::utimensat(AT_FDCWD, encodedPath.constData(), times, 0), 0);
                struct stat after {};
                QCOMPARE(::stat(encodedPath.constData(), &after), 0);
                QCOMPARE(after.st_size, before.st_size);
                QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
                QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
            }
            QVERIFY(tableRows(path, QStringLiteral("Cash")).join(u' ').contains(QStringLiteral("Tenant")));
        }

        w->Cash->addRow({"4/1/2024", "Mine", "1003", "6100", "5.00", "", "Bank"});
        w->setChanged();
        QString question;
        whenModal([&question](QWidget* d) {
            question = d->objectName();
            click(d, QStringLiteral("CancelButton"));
        });
        w->SaveFile(w->windowTitle(), false);
        if (rowsKept) {
            // Nothing but the permissions or the times changed: the save goes through,
            // asking nothing.
            QCOMPARE(pendingModalActions(), 1);
            clearModalActions();
            QVERIFY(!w->Changed);
            QCOMPARE(tableRows(path, QStringLiteral("Cash"), security::passwordKey(password)).size(), 4);
            return;
        }
        QCOMPARE(question, QStringLiteral("FileChanged"));
        QVERIFY(w->Changed);
        QCOMPARE(fileBytes(path), theirs);
    }

    // A second copy of the program that opens a book the first has open is told since
    // when, and opens it read-only or not at all; only the first writes the file.
    void aSecondCopyIsToldAndNeverWritesTheBook_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("opened read-only") << "ReadOnlyButton";
        QTest::newRow("not opened") << "CancelButton";
    }
    void aSecondCopyIsToldAndNeverWritesTheBook() {
        QFETCH(QString, answer);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Shared.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        w->newFile();

        OtherCopy first;
        QCOMPARE(first.start(path), QStringLiteral("open"));
        QCOMPARE(first.ask(QStringLiteral("save First copy's row")), QStringLiteral("saved"));

        QString question, text;
        whenModal([&](QWidget* d) {
            question = d->objectName();
            if (auto* box = qobject_cast<QMessageBox*>(d)) text = box->text();
            click(d, answer);
        });
        w = openBookFile(path);
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(question, QStringLiteral("BookInUse"));
        QVERIFY2(
            text.contains(QStringLiteral("\"Shared.ldg\" is open in another copy of the program since ")),
            qPrintable(text));
        if (answer == u"CancelButton") {
            QVERIFY(w->Document.isEmpty());
            QCOMPARE(first.ask(QStringLiteral("save Later row")), QStringLiteral("saved"));
            first.quit();
            QCOMPARE(tableRows(path, QStringLiteral("Cash")).filter(QStringLiteral("Later row")).size(), 1);
            return;
        }
        QCOMPARE(w->Document, path);
        QVERIFY(w->readOnlyBook());
        QCOMPARE(w->windowTitle(), QStringLiteral("Shared (read-only)"));
        QCOMPARE(w->Cash->rowCount(), 4);

        // Save says why it goes to Save As; the book's own file chosen there is refused.
        w->Cash->addRow({"4/2/2024", "Second copy's row", "1004", "6100", "7.00", "", "Bank"});
        w->setChanged();
        QString why;
        whenModal([&](QWidget* d) {
            question = d->objectName();
            if (auto* box = qobject_cast<QMessageBox*>(d)) why = box->text() + u' ' + box->informativeText();
            click(d, QStringLiteral("SaveAsButton"));
        });
        QString refusal;
        answerMessageBox(&refusal);
        {
            FileChooserStub chooser;
            chooser.queue(path);
            w->SaveFile(w->windowTitle(), false);
            QCOMPARE(chooser.saveSeen, QList<bool>{true});
            QCOMPARE(chooser.suggestedSeen, QStringList{QStringLiteral("Shared")});
        }
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(question, QStringLiteral("ReadOnlySave"));
        QVERIFY2(
            why.contains(QStringLiteral("\"Shared.ldg\" is open in another copy of the program since ")) &&
                why.contains(
                    QStringLiteral("It is open read-only here, so this copy cannot save into it.")) &&
                why.contains(QStringLiteral("Keep your changes in another file with Save As")),
            qPrintable(why));
        QVERIFY(w->Changed);
        QVERIFY2(refusal.contains(QStringLiteral("is open in another copy of the program")),
                 qPrintable(refusal));
        QVERIFY2(!refusal.contains(QStringLiteral("damaged")), qPrintable(refusal));

        // The first copy's saves are kept, before and after.
        QCOMPARE(first.ask(QStringLiteral("save Later row")), QStringLiteral("saved"));
        first.quit();
        const QStringList rows = tableRows(path, QStringLiteral("Cash"));
        QCOMPARE(rows.filter(QStringLiteral("First copy's row")).size(), 1);
        QCOMPARE(rows.filter(QStringLiteral("Later row")).size(), 1);
        QCOMPARE(rows.filter(QStringLiteral("Second copy's row")).size(), 0);

        // The first copy has closed: Save As onto the book's own name asks what a save
        // into it asks, for the first copy saved there since this one read it.
        const QByteArray firstsBytes = fileBytes(path);
        QStringList questions2;
        whenModal([&questions2](QWidget* d) {
            questions2 << d->objectName();
            click(d, QStringLiteral("SaveAsButton"));
        });
        whenModal([&questions2](QWidget* d) {
            questions2 << d->objectName();
            click(d, QStringLiteral("CancelButton"));
        });
        {
            FileChooserStub chooser;
            chooser.queue(path);
            w->SaveFile(w->windowTitle(), false);
        }
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(questions2, (QStringList{"ReadOnlySave", "FileChanged"}));
        QVERIFY(w->Changed);
        QCOMPARE(fileBytes(path), firstsBytes);

        // Saved under another name, the book is this copy's to write.
        const QString mine = data.path(QStringLiteral("Mine.ldg"));
        saveAs(w, mine);
        QVERIFY(!w->Changed);
        QCOMPARE(w->Document, mine);
        QVERIFY(!w->readOnlyBook());
        QCOMPARE(w->windowTitle(), QStringLiteral("Mine"));
        QCOMPARE(tableRows(mine, QStringLiteral("Cash")).filter(QStringLiteral("Second copy's row")).size(),
                 1);
    }

    // The system drops a copy's hold on the book with its process: the next copy takes
    // the book over without a question, and saves into it.
    void theBookOfAKilledCopyIsTakenOver() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Killed.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        w->newFile();
        {
            OtherCopy gone;
            QCOMPARE(gone.start(path), QStringLiteral("open"));
            gone.kill();
        }
        QString question;
        whenModal([&question](QWidget* d) {
            question = d->objectName();
            d->close();
        });
        w = openBookFile(path);
        QCOMPARE(question, QString());
        clearModalActions();
        QCOMPARE(w->Document, path);
        QVERIFY(!w->readOnlyBook());
        w->Cash->addRow({"4/2/2024", "After the kill", "1004", "6100", "7.00", "", "Bank"});
        w->setChanged();
        w->SaveFile(w->windowTitle(), false);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!w->Changed);
        QCOMPARE(tableRows(path, QStringLiteral("Cash")).filter(QStringLiteral("After the kill")).size(), 1);

        // And a copy started now is told of this one.
        OtherCopy next;
        QCOMPARE(next.start(path), QStringLiteral("read-only"));
        QCOMPARE(next.ask(QStringLiteral("save Not here")).left(10), QStringLiteral("not saved:"));
        next.quit();
        QCOMPARE(tableRows(path, QStringLiteral("Cash")).filter(QStringLiteral("Not here")).size(), 0);
    }

    // Another program that holds the file locked has changed nothing: the save is told
    // to wait, not that the file was changed, and goes through once the lock is gone.
    void aFileLockedByAnotherProgramIsInUseNotChanged() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Locked.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        w->Cash->addRow({"4/1/2024", "Mine", "1003", "6100", "5.00", "", "Bank"});
        w->setChanged();
        QString message;
        {
            Database other;
            QVERIFY(other.open(path));
            QVERIFY(other.exec(QStringLiteral("begin exclusive")));
            answerMessageBox(&message);
            w->SaveFile(w->windowTitle(), false);
            QCOMPARE(pendingModalActions(), 0);
            QVERIFY(other.exec(QStringLiteral("rollback")));
        }
        QVERIFY2(message.startsWith(QStringLiteral("The book was not saved. ") + storage::FileInUseMessage),
                 qPrintable(message));
        QVERIFY(w->Changed);
        w->SaveFile(w->windowTitle(), false);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!w->Changed);
        QCOMPARE(tableRows(path, QStringLiteral("Cash")).filter(QStringLiteral("Mine")).size(), 1);
    }

    // After a save whose check of the file could not be done, another program adds a row:
    // the next save asks before it replaces the file, saying what would be lost, and the
    // row stays unless the user replaces the file. The questions show whole at the default
    // and the largest screen text.
    void theSaveAfterADoubtAsksFirst_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("answer");
        QTest::newRow("default text, cancelled") << 0 << "CancelButton";
        QTest::newRow("largest text, cancelled") << 16 << "CancelButton";
        QTest::newRow("saved elsewhere") << 0 << "SaveAsButton";
        QTest::newRow("replaced") << 0 << "ReplaceButton";
    }
    void theSaveAfterADoubtAsksFirst() {
        QFETCH(int, points);
        QFETCH(QString, answer);
        ScreenTextSize size(points);
        TempAppData data;
        const QString path =
            data.path(QStringLiteral("The household accounts of the Whitfield-Oyelaran family.ldg"));
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        for (int r = 0; r < 300; ++r)
            w->General->addRow({"4/2/2024", QStringLiteral("Accrual %1 of the year, long description").arg(r),
                                "G9", "3000", QStringLiteral("-%1.25").arg(r), "", "General"});
        saveAs(w, path);

        // The save fails, and what stands where its journal would be keeps the check from
        // running then.
        w->Cash->addRow({"4/1/2024", "Mine", "1003", "6100", "5.00", "", "Bank"});
        w->setChanged();
        const QString journal = path + QStringLiteral("-journal");
        Database::setStatementFault([&](const QString& sql) {
            if (sql != u"BEGIN IMMEDIATE") return QString();
            QDir().mkdir(journal);
            return QStringLiteral("disk I/O error");
        });
        QString message;
        answerMessageBox(&message);
        w->SaveFile(w->windowTitle(), false);
        Database::setStatementFault({});
        QVERIFY(QDir().rmdir(journal));
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY2(message.contains(QStringLiteral("could not be checked")), qPrintable(message));

        execOn(path, {QStringLiteral("insert into Cash (TransDate, Description) values ('2024-05-01', "
                                     "'From the other program')")});
        QString question, asked;
        QStringList cut;
        whenModal([&](QWidget* d) {
            question = d->objectName();
            if (auto* box = qobject_cast<QMessageBox*>(d)) asked = box->text();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            if (const QString folder = qEnvironmentVariable("KESTOL_PICTURES"); !folder.isEmpty())
                d->grab().save(QDir(folder).filePath(QStringLiteral("replace-doubted-%1.png").arg(points)));
            cut = cutTexts(d);
            click(d, answer);
        });
        const QString mine = data.path(QStringLiteral("Mine.ldg"));
        {
            FileChooserStub chooser;
            chooser.queue(mine);
            w->SaveFile(w->windowTitle(), false);
        }
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(question, QStringLiteral("ReplaceDoubted"));
        QCOMPARE(cut, QStringList());
        QVERIFY2(
            asked.contains(QStringLiteral("could not be checked")) &&
                asked.contains(QStringLiteral("It holds rows that this book does not have (its Cash table "
                                              "holds 4 rows, where it was last saved with 3)")) &&
                asked.contains(QStringLiteral("replacing the file loses them")),
            qPrintable(asked));
        const QStringList rows = tableRows(path, QStringLiteral("Cash"));
        QCOMPARE(rows.filter(QStringLiteral("From the other program")).size(),
                 answer == u"ReplaceButton" ? 0 : 1);
        QCOMPARE(rows.filter(QStringLiteral("Mine")).size(), answer == u"ReplaceButton" ? 1 : 0);
        QCOMPARE(w->Changed, answer == u"CancelButton");
        if (answer == u"SaveAsButton") {
            QCOMPARE(w->Document, mine);
            QCOMPARE(tableRows(mine, QStringLiteral("Cash")).filter(QStringLiteral("Mine")).size(), 1);
        }
    }

    // A second copy's questions (at the opening, and at a Save of the book it opened
    // read-only) show whole at the default and the largest screen text.
    void theQuestionsOfASecondCopyShowWhole_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 16;
    }
    void theQuestionsOfASecondCopyShowWhole() {
        QFETCH(int, points);
        ScreenTextSize size(points);
        TempAppData data;
        const QString path =
            data.path(QStringLiteral("The household accounts of the Whitfield-Oyelaran family.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        w->newFile();
        OtherCopy first;
        QCOMPARE(first.start(path), QStringLiteral("open"));
        QStringList questions, cut;
        const auto look = [&](const QString& picture, const QString& answer) {
            whenModal([&, picture, answer](QWidget* d) {
                questions << d->objectName();
                QVERIFY(QTest::qWaitForWindowExposed(d));
                if (const QString folder = qEnvironmentVariable("KESTOL_PICTURES"); !folder.isEmpty())
                    d->grab().save(
                        QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(picture).arg(points)));
                cut += cutTexts(d);
                click(d, answer);
            });
        };
        look(QStringLiteral("book-in-use"), QStringLiteral("ReadOnlyButton"));
        w = openBookFile(path);
        QCOMPARE(w->windowTitle(), QStringLiteral("The household accounts of the Whitfield-Oyelaran family "
                                                  "(read-only)"));
        spin();
        keepPicture(w, QStringLiteral("read-only-window-%1").arg(points));
        w->Cash->addRow({"4/2/2024", "Second copy's row", "1004", "6100", "7.00", "", "Bank"});
        w->setChanged();
        look(QStringLiteral("read-only-save"), QStringLiteral("CancelButton"));
        {
            FileChooserStub chooser;
            w->SaveFile(w->windowTitle(), false);
            QCOMPARE(chooser.saveSeen, QList<bool>());
        }
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(questions, (QStringList{"BookInUse", "ReadOnlySave"}));
        QCOMPARE(cut, QStringList());
        QVERIFY(w->Changed);
        first.quit();
    }

    void passwordIsNotSetOnAFileChangedByAnotherProgram() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Theirs.ldg"));
        filledBookSavedAs(path);
        LedgerWindow* opened = openBookFile(path);
        execOn(path, {QStringLiteral("insert into Cash (TransDate) values ('2024-05-01')")});
        const QByteArray theirs = fileBytes(path);
        QString error;
        opened->password = QStringLiteral("owl");
        QVERIFY(!opened->setSecurity(path, &error));
        QCOMPARE(error, storage::FileChangedMessage);
        QCOMPARE(fileBytes(path), theirs);
    }

    // What killed saves, Save As, password changes and year-end closes of a file left
    // beside it goes at the next opening of that book or the next write of that file: its
    // scratch files that carry the program's mark for their names, and their journals.
    // Files of other names stay, the scratch files of other files stay for those, a copy
    // of a book under a scratch file's name stays with its journal, and so does a scratch
    // file that a writing claims right now.
    void leftoversInTheFolderAreRemoved_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("opening a book there") << "open";
        QTest::newRow("saving a book in place there") << "save";
        QTest::newRow("saving another file there") << "saveas";
        QTest::newRow("setting a book's password there") << "password";
    }
    void leftoversInTheFolderAreRemoved() {
        QFETCH(QString, step);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Book.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        const QString target = step == u"saveas" ? QStringLiteral("Copy.ldg") : QStringLiteral("Book.ldg");
        const QString other = step == u"saveas" ? QStringLiteral("Book.ldg") : QStringLiteral("Copy.ldg");
        const QString dot = u'.' + target;
        const QStringList leftovers{dot + QStringLiteral(".1a2b3c4d.saving"),
                                    dot + QStringLiteral(".1a2b3c4d.saving-journal"),
                                    dot + QStringLiteral(".99887766.saving-journal")};
        const QStringList others{dot + QStringLiteral(".notes.saving"),
                                 dot + QStringLiteral(".0badf00d.saving"),
                                 dot + QStringLiteral(".0badf00d.saving-journal"),
                                 target + QStringLiteral(".saving"),
                                 dot + QStringLiteral(".1A2B3C4D.saving"),
                                 u'.' + other + QStringLiteral(".1a2b3c4d.saving"),
                                 u'.' + other + QStringLiteral(".1a2b3c4d.saving-journal"),
                                 QStringLiteral(".Book NewYear.ldg.0f0f0f0f.saving"),
                                 QStringLiteral(".1a2b3c4d.probe"),
                                 QStringLiteral("1a2b3c4d.probe"),
                                 QStringLiteral(".notes.probe")};
        const QString claimed = dot + QStringLiteral(".77777777.saving");
        // The scratch files the program would have made carry its mark; the others hold a
        // copy of the book.
        const QStringList marked{leftovers.first(), claimed, u'.' + other + QStringLiteral(".1a2b3c4d.saving")};
        for (const QString& name : leftovers + others + QStringList{claimed}) {
            if (marked.contains(name)) {
                leaveScratch(data.path(name), fileBytes(path));
                continue;
            }
            QFile f(data.path(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(name.endsWith(QStringLiteral("-journal")) ? journalBytes() : fileBytes(path));
        }
        const bookfile::ScratchClaim claim(data.path(claimed));
        if (step == u"open") {
            openBookFile(path);
        } else if (step == u"save") {
            w->setChanged();
            w->SaveFile(w->windowTitle(), false);
        } else if (step == u"saveas") {
            saveAs(w, data.path(QStringLiteral("Copy.ldg")));
        } else {
            w->password = QStringLiteral("owl");
            QVERIFY(w->setSecurity(path));
        }
        QCOMPARE(pendingModalActions(), 0);
        QStringList expected = others + QStringList{claimed, QStringLiteral("Book.ldg")};
        if (step == u"saveas") expected.append(QStringLiteral("Copy.ldg"));
        expected.sort();
        QStringList found = QDir(data.root()).entryList(QDir::Files | QDir::Hidden);
        found.sort();
        QCOMPARE(found, expected);
    }

    // What a killed save, Save As or year-end close left beside a file goes at the next
    // save of that file, in place or written anew.
    void leftoversOfInterruptedSavesAreRemovedAtTheNextSave_data() {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("saved in place") << true;
        QTest::newRow("written anew") << false;
    }
    void leftoversOfInterruptedSavesAreRemovedAtTheNextSave() {
        QFETCH(bool, inPlace);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Book.ldg"));
        const QString target = inPlace ? path : data.path(QStringLiteral("ny.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        const QString prefix = u'.' + QFileInfo(target).fileName();
        leaveScratch(data.path(prefix + QStringLiteral(".1a2b3c4d.saving")), fileBytes(path));
        QFile journal(data.path(prefix + QStringLiteral(".1a2b3c4d.saving-journal")));
        QVERIFY(journal.open(QIODevice::WriteOnly));
        journal.write(journalBytes());
        journal.close();
        w->setChanged();
        if (inPlace)
            w->SaveFile(w->windowTitle(), false);
        else
            saveAs(w, target);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!w->Changed);
        QStringList expected{QStringLiteral("Book.ldg")};
        if (!inPlace) expected.append(QStringLiteral("ny.ldg"));
        QStringList found = QDir(data.root()).entryList(QDir::Files | QDir::Hidden);
        found.sort();
        QCOMPARE(found, expected);
    }

    // A file of the user's that is only named like a scratch file stays, whatever
    // the program opens or writes beside it: a name made for another file, or content
    // without the program's mark for that name (a user's own SQLite file, even one with
    // the book's tables, or a copy of a book).
    void filesThatOnlyLookLikeScratchFilesStay_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content");
        const QStringList names{
            QStringLiteral(".notes.txt.1234abcd.saving"), QStringLiteral(".Budget 2024.ldg.0badf00d.saving"),
            QStringLiteral(".tax.pdf.abcdef12.saving"),
            QStringLiteral(".Budget 2024.ldg.0badf00d.saving-journal"), QStringLiteral(".abcdef12.probe")};
        for (const QString& name : names) {
            for (const char* content : {"text", "empty", "database", "cash", "book"})
                QTest::addRow("%s, %s", qPrintable(name), content) << name << QString::fromLatin1(content);
        }
        QTest::addRow("a journal named for another file")
            << QStringLiteral(".notes.txt.1234abcd.saving-journal") << QStringLiteral("journal");
        // Read through the book's own key at its opening and saves, as a scratch file
        // written under it is.
        QTest::addRow("a copy of the protected book under a scratch name of its own")
            << QStringLiteral(".Budget 2024.ldg.0badf00d.saving") << QStringLiteral("protected book");
    }
    void filesThatOnlyLookLikeScratchFilesStay() {
        QFETCH(QString, name);
        QFETCH(QString, content);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Budget 2024.ldg"));
        const QString password = content == u"protected book" ? QStringLiteral("Tiger") : QString();
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        w->password = password;
        saveAs(w, path);
        const QString file = data.path(name);
        if (content == u"database") {
            execOn(file,
                   {QStringLiteral("create table notes (line)"),
                    QStringLiteral("insert into notes values ('x')")},
                   true);
        } else if (content == u"cash") {
            // A file of the user's own that has a table of the book's name.
            execOn(file,
                   {QStringLiteral("create table Cash (TransDate, Description, Amount)"),
                    QStringLiteral("insert into Cash values ('2024-01-05', 'Petty cash', '12.50')")},
                   true);
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (content == u"text") f.write("My own notes\n");
            if (content.endsWith(u"book")) f.write(fileBytes(path));
            if (content == u"journal") f.write(journalBytes());
        }
        const QByteArray before = fileBytes(file);

        if (!password.isEmpty())
            whenModal([password](QWidget* d) {
                setFieldText(d, QStringLiteral("TextField1"), password);
                click(d, QStringLiteral("PushButton1"));
            });
        w = openBookFile(path);
        QCOMPARE(w->Document, path);
        QCOMPARE(pendingModalActions(), 0);
        w->setChanged();
        w->SaveFile(w->windowTitle(), false);
        saveAs(w, path);
        QVERIFY(!w->Changed);
        bookfile::removeRememberedScratch();
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(fileBytes(file), before);
    }

    // A save that would rewrite nearly every row of the book in the file (every journal
    // sorted) writes a new file that takes the book's place, written once instead of
    // journaled page by page first. The new file is the old one to everyone: its mode, its
    // key, its lock. A save that writes less (one journal sorted, however large, or a row
    // changed), or of a file that a new one would not stand for, writes into the file.
    void aSaveOfMostOfTheBookWritesANewFile_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("anew");
        QTest::newRow("sorted") << "sort" << "" << true;
        QTest::newRow("sorted, under a password") << "sort" << "password" << true;
        QTest::newRow("the bank journal alone sorted") << "sort bank" << "" << false;
        QTest::newRow("one row changed") << "row" << "" << false;
        QTest::newRow("a small file") << "sort" << "small" << false;
        QTest::newRow("a second name") << "sort" << "link" << false;
        QTest::newRow("opened through a symbolic link") << "sort" << "symbolic link" << false;
        QTest::newRow("a table of another program's") << "sort" << "table" << false;
        QTest::newRow("a row in Descriptionary") << "sort" << "descriptionary" << false;
        QTest::newRow("an extended attribute") << "sort" << "attribute" << false;
        QTest::newRow("changed by another program") << "sort" << "changed" << false;
    }
    void aSaveOfMostOfTheBookWritesANewFile() {
        QFETCH(QString, change);
        QFETCH(QString, file);
        QFETCH(bool, anew);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Sorted.ldg"));
        const QByteArray encoded = QFile::encodeName(path);
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        // Most of the book's rows in the bank and the general journal, half each, the latest
        // first in both.
        constexpr int Entries = 60;
        const int bankRows = w->Cash->rowCount() + Entries;
        for (int k = Entries; k >= 1; --k) {
            const QDate day = QDate(2024, 1, 1).addDays(k - 1);
            w->Cash->addRow({shortDate(day), QStringLiteral("Check %1").arg(k), QString::number(2000 + k), "6100",
                             "1.00", "", "Bank", "", secondsKey(day)});
            w->General->addRow({shortDate(day), QStringLiteral("Accrual %1").arg(k), QStringLiteral("G%1").arg(k),
                                "6100", "1.00", "", "General", "", secondsKey(day)});
        }
        saveAs(w, path);
        const QString password = file == u"password" ? QStringLiteral("Heron") : QString();
        if (!password.isEmpty())
            QCOMPARE(setPassword(password, password),
                     QStringLiteral("\"Sorted.ldg\" was encrypted at once with the new password."));
        QVERIFY(!w->Changed);
        const QByteArray key = password.isEmpty() ? QByteArray() : security::passwordKey(password).bytes();

        if (file != u"small") storage::setWrittenAnewFrom(0);
        const auto restore = qScopeGuard([] { storage::setWrittenAnewFrom(qint64(4) << 20); });
        QVERIFY(::chmod(encoded.constData(), 0640) == 0);
        const QString link = data.path(QStringLiteral("Second name.ldg"));
        if (file == u"link") QCOMPARE(::link(encoded.constData(), QFile::encodeName(link).constData()), 0);
        if (file == u"symbolic link") QVERIFY(QFile::link(path, link));
        if (file == u"table")
            execOn(path, {QStringLiteral("create table Notes (text)"),
                          QStringLiteral("insert into Notes values ('kept')")});
        if (file == u"descriptionary")
            execOn(path, {QStringLiteral("insert into Descriptionary default values")});
        // The book as the file now holds it.
        if (QStringList{"symbolic link", "table", "descriptionary"}.contains(file)) {
            w = openBookFile(file == u"symbolic link" ? link : path);
            QCOMPARE(w->Cash->rowCount(), bankRows);
        }
        if (file == u"attribute" &&
            ::setxattr(encoded.constData(), "user.note", "kept", 4, 0) != 0)
            QSKIP("The folder's file system keeps no extended attributes.");
        QByteArray theirs;
        if (file == u"changed") {
            execOn(path, {QStringLiteral("update Cash set Description = 'Theirs' where rowid = (select min(rowid) "
                                         "from Cash)")});
            theirs = fileBytes(path);
        }
        struct stat before {};
        QCOMPARE(::stat(encoded.constData(), &before), 0);

        if (change == u"sort") {
            for (JnlBox* journal : w->journals())
                journal->sortByDate(SortMode::Menu);
        } else if (change == u"sort bank") {
            w->Cash->sortByDate(SortMode::Menu);
        } else {
            w->Cash->setCell(0, Journal::Description, QStringLiteral("Rent, changed"));
            w->setChanged();
        }
        QVERIFY(w->Changed);
        const int derived = security::keysDerived();
        QString question;
        whenModal([&question](QWidget* d) {
            question = d->objectName();
            click(d, QStringLiteral("CancelButton"));
        });
        w->SaveFile(w->windowTitle(), false);
        if (file == u"changed") {
            QCOMPARE(question, QStringLiteral("FileChanged"));
            QVERIFY(w->Changed);
            QCOMPARE(fileBytes(path), theirs);
            return;
        }
        QCOMPARE(pendingModalActions(), 1);
        clearModalActions();
        QVERIFY(!w->Changed);
        QVERIFY(!w->readOnlyBook());
        // The key the book was opened with serves the new file: none is derived.
        QCOMPARE(security::keysDerived(), derived);

        struct stat after {};
        QCOMPARE(::stat(encoded.constData(), &after), 0);
        QCOMPARE(after.st_ino != before.st_ino, anew);
        QCOMPARE(after.st_mode & 07777, mode_t(0640));
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        QCOMPARE(QDir(data.root()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("Sorted")),
                 QStringList{QStringLiteral("Sorted.ldg")});
        const QStringList cash = tableRows(path, QStringLiteral("Cash"), key);
        QCOMPARE(cash.size(), bankRows);
        QVERIFY2(cash.first().startsWith(change.startsWith(u"sort") ? QStringLiteral("2024-01-01|Check 1")
                                                                    : QStringLiteral("2024-03-05|Rent, changed")),
                 qPrintable(cash.first()));
        if (file == u"table") QCOMPARE(tableRows(path, QStringLiteral("Notes")), QStringList{"kept"});
        if (file == u"descriptionary") QCOMPARE(tableRows(path, QStringLiteral("Descriptionary")).size(), 1);
        if (file == u"link") QCOMPARE(fileBytes(link), fileBytes(path));
        if (file == u"attribute") {
            char kept[8] = {};
            QCOMPARE(::getxattr(encoded.constData(), "user.note", kept, sizeof kept), ssize_t(4));
        }

        // The book goes on in the file it is saved in: saved again into it, and its own to
        // write while it is open.
        w->Cash->addRow({"4/2/2024", "After the sort", "1004", "6100", "7.00", "", "Bank", "",
                         secondsKey(QDate(2024, 4, 2))});
        w->setChanged();
        w->SaveFile(w->windowTitle(), false);
        QVERIFY(!w->Changed);
        struct stat again {};
        QCOMPARE(::stat(encoded.constData(), &again), 0);
        QCOMPARE(again.st_ino, after.st_ino);
        QCOMPARE(tableRows(path, QStringLiteral("Cash"), key).filter(QStringLiteral("After the sort")).size(), 1);
        if (password.isEmpty()) {
            OtherCopy next;
            QCOMPARE(next.start(path), QStringLiteral("read-only"));
            next.quit();
            const QStringList book = snapshot(w);
            QCOMPARE(snapshot(openBookFile(path)), book);
        }
    }

    // What a copy of the program killed while it wrote left, wherever it left it, goes
    // at the next start; a running copy's stays.
    void scratchFilesOfAKilledCopyGoAtTheNextStart() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Book.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        w->newFile();
        const QString elsewhere = data.path(QStringLiteral("Other folder"));
        QVERIFY(QDir().mkpath(elsewhere));
        const QString target = elsewhere + QStringLiteral("/Year 2024.ldg");

        OtherCopy copy;
        QCOMPARE(copy.start(path, data.root()), QStringLiteral("open"));
        const QString made = copy.ask(QStringLiteral("scratch ") + target);
        QVERIFY2(made.startsWith(QStringLiteral("made ")), qPrintable(made));
        const QString scratch = made.mid(5);
        QVERIFY(QFileInfo::exists(scratch));
        bookfile::removeRememberedScratch();
        QVERIFY(QFileInfo::exists(scratch));

        copy.kill();
        bookfile::removeRememberedScratch();
        QVERIFY(!QFileInfo::exists(scratch));
        QVERIFY(!QFileInfo::exists(scratch + QStringLiteral("-journal")));
        QCOMPARE(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(QFileInfo::exists(path));
    }

    // A note the program made and was killed before its first line is empty: it goes at
    // the next start; an empty file under another name, or one that is not empty, stays.
    void anEmptyNoteGoes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("goes");
        QTest::newRow("an empty note") << "4242.0badf00d.list" << QByteArray() << true;
        QTest::newRow("an empty file of another name") << "notes.list" << QByteArray() << false;
        QTest::newRow("another program's line") << "4242.0badf00d.list" << QByteArray("x\n") << false;
    }
    void anEmptyNoteGoes() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, goes);
        TempAppData data;
        const QDir notes(data.path(QStringLiteral("Kestol/Scratch files")));
        QVERIFY(QDir().mkpath(notes.path()));
        const QString note = notes.filePath(name);
        {
            QFile f(note);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), bytes.size());
        }
        bookfile::removeRememberedScratch();
        QCOMPARE(QFileInfo::exists(note), !goes);
    }

    // A note of scratch files in the program's folder removes nothing but files that
    // carry the program's mark for their names: a note of another program's making
    // removes nothing at all, and lines added to a note of the program's own remove none
    // of what they name, not a user's "Archive copy.ldg", not a copy of a book under a
    // scratch file's name, not a user's own SQLite file with a table named Cash.
    void aNoteOfScratchFilesRemovesOnlyTheProgramsOwn_data() {
        QTest::addColumn<bool>("programsNote");
        QTest::newRow("a note of another program's") << false;
        QTest::newRow("lines added to the program's own note") << true;
    }
    void aNoteOfScratchFilesRemovesOnlyTheProgramsOwn() {
        QFETCH(bool, programsNote);
        TempAppData data;
        const QString path = data.path(QStringLiteral("Book.ldg"));
        LedgerWindow* w = filledBookSavedAs(path);
        w->newFile();
        const QString archive = data.path(QStringLiteral("Archive copy.ldg"));
        const QString copy = data.path(QStringLiteral(".Book.ldg.12345678.saving"));
        const QString cash = data.path(QStringLiteral(".Accounts.db.abcdef12.saving"));
        QVERIFY(QFile::copy(path, archive));
        QVERIFY(QFile::copy(path, copy));
        execOn(cash,
               {QStringLiteral("create table Cash (TransDate, Description, Amount)"),
                QStringLiteral("insert into Cash values ('2024-01-05', 'Petty cash', '12.50')")},
               true);
        const QDir notes(data.path(QStringLiteral("Kestol/Scratch files")));
        QString note, scratch;
        if (programsNote) {
            OtherCopy other;
            QCOMPARE(other.start(path, data.root()), QStringLiteral("open"));
            const QString made = other.ask(QStringLiteral("scratch ") + path);
            QVERIFY2(made.startsWith(QStringLiteral("made ")), qPrintable(made));
            scratch = made.mid(5);
            other.kill();
            // This process's own note is there too, held while it runs.
            QStringList dead = notes.entryList({QStringLiteral("*.list")}, QDir::Files);
            dead.erase(std::remove_if(dead.begin(), dead.end(),
                                      [](const QString& n) {
                                          return n.startsWith(QString::number(::getpid()) + u'.');
                                      }),
                       dead.end());
            QCOMPARE(dead.size(), 1);
            note = notes.filePath(dead.first());
        } else {
            QVERIFY(QDir().mkpath(notes.path()));
            note = notes.filePath(QStringLiteral("4242.0badf00d.list"));
        }
        const QStringList named{archive, copy, cash};
        {
            QFile f(note);
            QVERIFY(f.open(QIODevice::Append));
            for (const QString& file : named + QStringList{archive + QStringLiteral("-journal")})
                f.write((u'+' + file + u'\n').toUtf8());
        }
        QList<QByteArray> before;
        for (const QString& file : named)
            before.append(fileBytes(file));

        bookfile::removeRememberedScratch();
        for (qsizetype i = 0; i < named.size(); ++i)
            QVERIFY2(fileBytes(named.at(i)) == before.at(i), qPrintable(named.at(i)));
        // The program's own note goes with the scratch file it named; another's is not the
        // program's to remove.
        QCOMPARE(QFileInfo::exists(note), !programsNote);
        if (programsNote) QVERIFY(!QFileInfo::exists(scratch));
    }
};

KESTOL_TEST(SharedFileTest)
#include "SharedFileTest.moc"
